#pragma once

#include "engine/decimal.h"
#include "touchkit/tables/touchdata.h"

#include <QString>

#include <functional>
#include <vector>

// What a touch on a size, seasoning or combo item does to the choices, and the texts and extra prices of what is
// chosen, without the tiles: the memo is the record of the choices, so the limits of a set count its chosen items
// in the memo (those on another page of the row as well), and a touch that takes a choice back is never refused.
namespace touchkit {

// The outcome of an item touch: refused by the set's limit (the memo unchanged), or the memo after it.
struct ItemTouch
{
    bool refused = false;
    int limit = 0; // the limit that refused it
    QString memo;
};

// The refusal: "S 最多只能選" + the limit + "項".
QString limitMessage(int limit);

// A size: the touched size chosen, or taken back when it was the chosen one (at most one size).
QString touchSize(const QString &sizeChoice, qint64 pkno);
// A seasoning item of the set: single choice drops the set's other choices; otherwise at most maxflag of the set.
ItemTouch touchSeasoning(const QString &memo, const QString &setCode, qint64 pkno, const ItemLimits &limits);
// A combo item of the group, as a seasoning item; choosing it asks its quantity through `askQuantity` when its
// qtyflag is 1 (else 1); taking it back asks nothing.
ItemTouch touchCombo(const QString &memo, const QString &setCode, qint64 pkno, const ItemLimits &limits,
                     const std::function<int()> &askQuantity);

// The text and the extra price of what is chosen: for each item in the order given whose key is in the memo, its
// trimmed caption and, for an extra price not 0, "(+" the price rounded to a whole number ")", joined by commas.
struct ChoiceText
{
    QString text;
    engine::Decimal total;
};
ChoiceText seasoningText(const std::vector<ChoiceItemRow> &items, const QString &memo);
// Combo items: with the open group's addmark not 0 each price counts times its entry's quantity (the product
// rounded to the amount decimals); a taddpri above 0 is the total whatever is chosen.
ChoiceText comboText(const std::vector<ChoiceItemRow> &items, const QString &memo, const GroupRule &openGroup,
                     int amountDecimals);

} // namespace touchkit
