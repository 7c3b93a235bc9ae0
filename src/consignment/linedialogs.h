#pragma once

#include "documents/bulkfill.h"
#include "engine/decimal.h"

#include <QString>

namespace engine {
class DataSession;
}
namespace framework {
class stdforms;
}

// The line dialogs of the placement and return windows, each told the view it works on, so a window wires them
// to its own aliases: the line remarks `cabrem` and `upobrem`, the placement's long remark `editrem` and the bulk
// fill `cagoodadd`.
namespace consignment {

// Registers cabrem, upobrem, editrem and cagoodadd.
void registerLineDialogs();

// The line remark of the current line of `alias` (cabrem over a placement line's `rem`, upobrem over a return
// line's `rem1`): opened only while the window adds or edits (states 1 and 3); false when it was not opened.
bool editCounterLineRemark(const QString &name, int state, const QString &alias, framework::stdforms *opener);

// The placement's long remark: `editrem` opened with the state, `alias`.`field` (the header's rem2) and the
// number; its text is written back only in states 1 and 3. True when it was written.
bool editLongRemark(int state, const QString &alias, const QString &field, const QString &number,
                    framework::stdforms *opener);

// --- the bulk fill of placement lines ------------------------------------------------------------------------

// The placement's bulk fill over `header` and `lines` (the window's aliases).
documents::BulkFillTable placementBulkFill(const QString &header, const QString &lines);

// The prices of a bulk-filled line for customer `ctmno`: the counter's standard price and discount when the
// customer's CGOODS row of the goods exists, else the goods' list price (0 for a goods not on file) and the
// customer's discount (0 for no customer); a discount of 0 becomes 100; the unit price is the standard price ×
// the discount %, rounded to the price decimals, as every other entry path derives it.
struct CounterLinePrices
{
    engine::Decimal saleprice, discrate, saleprice2;
};
CounterLinePrices bulkFillPrices(engine::DataSession &session, const QString &ctmno, const QString &goodno,
                                 int priceDecimals);

// Turns the ticked rows of `list` into lines of the table's line view: the lines without a goods code or without
// a quantity are removed first, the ticked rows appended in list order (goods, quantity, prices), every line
// numbered 1 … n, the header's tamount and totqty recomputed; with getNmark('3',90,1) "0" a line discount still
// 0 becomes 100.
documents::BulkFillResult applyPlacementBulkFill(engine::DataSession &session, const documents::BulkFillTable &table,
                                                 const QString &list);

} // namespace consignment
