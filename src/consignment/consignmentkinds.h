#pragma once

#include "documents/stockdocument.h"
#include "engine/decimal.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {
class Cursor;
class DataSession;
class ViewCursor;
} // namespace engine

// What the consignment documents' kinds share: the header fields the kit reads, the lines copied by the grid and
// the lines' totals.
namespace consignment {

// A kind stored in `headerTable`/`itemTable` by `keyField` and dated by `dateField`, its customer `ctmno`, total
// `tamount` and warehouse `stno` as the kit's defaults name them.
documents::DocumentKindRules consignmentKind(const QString &headerTable, const QString &itemTable,
                                             const QString &keyField, const QString &dateField);

// The positions of the lines of `d` whose key (`pkno`, not 0) an earlier line already has: lines copied by the
// grid's copy button, which carry their source's key. The current line stays current.
std::vector<int> copiedLines(engine::ViewCursor &d);

// The totals of a consignment document's lines, as its header holds them.
struct LineTotals
{
    engine::Decimal tamount; // Σ tradeqty × saleprice2, each rounded to the amount decimals
    engine::Decimal totqty;  // Σ tradeqty
};
// The totals over the lines of `d` that `counts` takes; the current line stays current.
LineTotals lineTotals(engine::ViewCursor &d, int amountDecimals,
                      const std::function<bool(engine::ViewCursor &)> &counts);
// Writes the totals into the header's tamount and totqty.
void setHeaderTotals(engine::Cursor &header, const LineTotals &totals);

} // namespace consignment
