#pragma once

#include "engine/decimal.h"
#include "touchkit/promotions/promotionrules.h"

#include <QString>

#include <vector>

namespace touchkit {

class SecondScreen;
class tshost;

namespace promotions {

// The offer the add-on picker `getitemg` shows, under the dish order's names: the main dish's name, the add-on's
// goods code, name, list price, cost and kind key, the row's price and discount, its tradeqty and tradeqty2, the
// counted quantity and the most that may be given.
struct AddOnOffer
{
    QString lcMgoodname2, lcRet_goodno, lcRet_goodname;
    engine::Decimal lnRet_listprice, lnRet_gcost;
    int lnRet_kpkno = 0;
    engine::Decimal lnPromprice, lnPromdis, lnSelqty, lnSelqty2, lnTot_tsqty, lnMaxqty;
};
// What `getitemg` hands back: the quantity taken (1 before it opens) and whether the guest took the add-on.
struct AddOnAnswer
{
    engine::Decimal lnRet_gqty = engine::Decimal::fromInt(1);
    int lnRet_ok = 0;
};

// A row of a companion promotion as the picker `gettsmenui2` gets it: the promotion row, the companion dish's name,
// mkdname and list price, its price (promprice, or saleprice × promdis % where the row has none), and the two
// columns the picker sets: chkmark 1 on a row the guest picks, selqty (preset to tradeqty2) the quantity.
struct CompanionRow
{
    PromotionRow row;
    QString goodname2, mkdname;
    engine::Decimal saleprice, promprice;
    int chkmark = 0;
    engine::Decimal selqty;
};

// The two pickers of the pass. In the program they are the modal windows `getitemg` and `gettsmenui2`; the tests
// script them.
class PromotionPickers
{
public:
    virtual ~PromotionPickers() = default;
    virtual AddOnAnswer getitemg(const AddOnOffer &offer) = 0;
    // The rows back with chkmark and selqty as the guest left them (rows added or dropped are not read).
    virtual std::vector<CompanionRow> gettsmenui2(const std::vector<CompanionRow> &rows) = 0;
};

// The dish the pass works on: the key of its line in opitem_v (its pkno), its book, kind and dish keys, the chosen
// size name (empty: none), the seasoning and combo extra prices on its line and its order group.
struct PassDish
{
    qint64 linePkno = 0;
    QString tsmno;
    int tskno = 0, tsgno = 0;
    QString sizeName;
    engine::Decimal oaddprice, paddprice;
    qint64 group = 0;
};

struct PassResult
{
    // "S 此商品為限時銷售" / "S 此商品為限時促銷": the dish order shows the message and takes the line back.
    bool saleRefused = false, promotionRefused = false;
    // The host refused an add-on line (tshost::appendLine showed why: the order is full); the pass stopped there and
    // the dish order takes back everything the touch wrote.
    bool lineRefused = false;
    bool refused() const { return saleRefused || promotionRefused || lineRefused; }
};

// The promotion pass of a dish order, run once right after the dish line was written with its customer discount,
// on the host's opitem_v under outp_v, now = runtime::Env::now(). The kinds, each with its switch of string 8:
// 1. the time-limited sale (362, PROMOTION3): outside the first row's window the dish is refused, inside it the
//    price rule with the size rule's price;
// 2. the time-limited promotion (363, PROMOTION1): of the rows inside their window the first decides; valid today
//    (day flags all 0 or the day rule), the price rule with the size rule's price; else with day10 the dish is
//    refused; the dish's row on the second screen refreshed either way;
// 3. the quantity promotion (364, PROMOTION2): with the order holding tradeqty of the dish (the counted quantity),
//    `getitemg` offers the add-on up to addOnMost; taken, the dish's lines get gnote15 "Y" and an add-on line is
//    added (its price promprice, else the add-on's list price × promdis %, "促", gnote15 "Y");
// 4. the amount-threshold promotion (365, PROMOTION4 with dstype 2): the rest of the order (not "刪", not the dish's
//    group) at setamo or above, the price rule with the first row's price; the dish's row refreshed either way;
// 5. the companion promotion (366, PROMOTION5): with the order holding tradeqty, `gettsmenui2` offers the rows of
//    the promotion number at their prices; each picked row gives the dish's lines gnote15 "Y" and adds its line.
// Kinds 3 to 5 run only when nothing refused. Add-on lines are written through tshost::appendLine, each in its own
// group, and added to the second screen's list; an add-on line the host refuses stops the pass (lineRefused). The
// pass walks the order's lines by the pointer and leaves opitem_v on the dish line.
class PromotionPass
{
public:
    PromotionPass(tshost &host, PromotionPickers &pickers, SecondScreen &screen);
    PassResult run(const PassDish &dish);

private:
    tshost &m_host;
    PromotionPickers &m_pickers;
    SecondScreen &m_screen;
};

} // namespace promotions
} // namespace touchkit
