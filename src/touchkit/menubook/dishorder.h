#pragma once

#include "engine/decimal.h"
#include "touchkit/choices/choicememo.h"
#include "touchkit/choices/choicescreen.h"

#include <QString>

#include <optional>

namespace touchkit {

class gmenubtn;
class tshost;

namespace promotions {
class PromotionPickers;
}

// What a dish tile hands its touch: its goods code, dish name, price, and the book, kind and dish keys of its row.
struct DishTouch
{
    QString pgoodno, pgoodname, ptsmenuno;
    engine::Decimal pprice;
    int ptskno = 0, ptsgno = 0;

    static DishTouch of(const gmenubtn &tile);
};

// The size-and-seasoning and combo screens a dish order opens (tsbomadd1, tsbomadd2, and mtsbomadd1, mtsbomadd2 on
// a mobile station). The program opens the registered windows through framework::callDialog; the tests answer as a
// script. The state as the guest confirmed it, or nothing when the screen was not confirmed.
class DishScreens
{
public:
    virtual ~DishScreens() = default;
    virtual std::optional<ChoiceState> choose(const QString &screen, const ChoiceScreenCall &call) = 0;
};

// How a dish order ended.
enum class DishOutcome {
    Nothing,          // an empty dish name: nothing done
    Stopped,          // "S 此商品已停售": nothing written
    NotConfirmed,     // the choices given up: nothing written
    Refused,          // a line the order could not take (the 1,000th, a value too wide): the dish taken back whole
    Failed,           // a query failed (its message shown)
    Ordered,          // the dish and its lines written
    PromotionRefused, // "S 此商品為限時銷售" / "S 此商品為限時促銷": the dish line taken back
};

// The touch of a dish tile (`gmenubtn`'s Shape3): one portion of the dish ordered into the host's order, widget-free
// over the host's views outp_v and opitem_v and its boxes by name. In order: the dish's flags (a stopped dish
// refused), its kind's seasoning sets when it has none, the goods' list price and cost, the tile's price, the size
// and seasoning screen (a size price not 0 replacing the price) or the combo screen (one "附" line per chosen item:
// "-" + the item's name, its quantity, 0 read as 1, price 0), given up when nothing was confirmed; the dish line at
// the base price plus the seasoning and combo extras, the customer's discount (8/317, not on a `notdis` dish),
// `rem` the size then "/" and the seasonings; the promotion pass; the combo lines; the totals; the quantity keypad
// `shape7` for a `kbmark` dish (not on a mobile station, the host's `_xMobilemark` 1); the order shown on the
// customer display. Every line goes through the host's line-append routine, so each takes the header's next keys
// (used up by a refused dish too) and the next line number; a line it refuses takes the whole dish back.
class DishOrder
{
public:
    DishOrder(tshost &host, DishScreens &screens, promotions::PromotionPickers &pickers);

    // Shape3.Click: false when the touch ended early (empty name, stopped, not confirmed, a line refused), true
    // otherwise, also after a promotion refused the dish.
    bool touch(const DishTouch &tile);
    DishOutcome outcome() const { return m_outcome; }

private:
    bool end(DishOutcome outcome, bool result);

    tshost &m_host;
    DishScreens &m_screens;
    promotions::PromotionPickers &m_pickers;
    DishOutcome m_outcome = DishOutcome::Nothing;
};

// The total quantity a host shows (stextbox5): each line's quantity rounded to a whole number, leaving out the
// "折" and "刪" lines, the service charge "服務費" and the lines whose name starts with "-" (combo items), the sum
// rounded to a whole number.
engine::Decimal shownQuantity(tshost &host);

} // namespace touchkit
