#pragma once

#include "consignment/consignmentkinds.h"
#include "database/rules/counterstock.h"
#include "documents/stockdocument.h"
#include "engine/decimal.h"

#include <QString>

#include <optional>
#include <vector>

namespace engine {
class DataSession;
class Database;
class ViewCursor;
} // namespace engine

// The counter return (goods taken off a customer's counter back into a warehouse) as a kind of stock document,
// and what its save does to the lines before the unit writes them; no widgets.
namespace consignment {

// The aliases the return window opens its views under.
inline constexpr QStringView kReturnHeader = u"upob_v";
inline constexpr QStringView kReturnLines = u"upitem_v";

// The return's views in `session` as the save unit takes them: UPOB_V (row-buffered) and UPITEM_V as detail
// view 1 (table-buffered), opened when they are not yet.
framework::DocumentViews counterReturnViews(engine::DataSession &session);

// The rules of a return saved from `views`: UPOB/UPITEM by `upno`, the date `tradedate`, the customer `ctmno`,
// the total `tamount`, the warehouse `stno`. Its moves undo the stored lines read inside the transaction (each
// with its own customer, warehouse and dispatch line) and apply the lines of the views: a line of quantity q puts
// q into GOODS and its warehouse's DGOODS row, takes q off its customer's CGOODS row (a missing row appended with
// the line's prices) and raises upbqty of the dispatch line dsno + dpkno; a delete undoes only the
// stored lines, whatever the window shows. The stock refusal is the kit's counterShortfalls: each goods summed
// against the header customer's counter, the stored lines counted back, decided inside the transaction. A delete
// failing inside says "S 刪除不成功,請重存!".
documents::DocumentKindRules counterReturnRules(const framework::DocumentViews &views);

// The save options of a return: new or not, the counter-stock refusal by the settings, the unit writing ST and CS.
documents::DocumentSaveOptions counterReturnSaveOptions(bool isNew);

// The totals of the lines the save keeps (a goods code and a quantity).
LineTotals counterReturnTotals(engine::ViewCursor &lines, int amountDecimals);

// Readies the return the views hold for its save: drops the lines without a goods code or without a quantity;
// numbers the kept lines 1, 2, 3 … in view order; copies the header's number, date, customer and warehouse into
// each; sets the header's tamount and totqty over the kept lines.
void prepareCounterReturn(const framework::DocumentViews &views, int amountDecimals);

// After the number was taken: the header and every line get it.
void setCounterReturnNumber(const framework::DocumentViews &views, const QString &number);

} // namespace consignment
