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

// What the consignment documents' kinds share: their views as the save unit takes them, the header fields the
// kit reads, and the removal of the lines a save does not keep.
namespace consignment {

// The views of a document in `session`: the header view (row-buffered) and its line views as detail views 1, 2 …
// (table-buffered), each a (view, alias) pair, opened when the header's alias is not yet.
framework::DocumentViews documentViews(engine::DataSession &session, const std::pair<QString, QString> &header,
                                       std::initializer_list<std::pair<QString, QString>> details,
                                       const QString &mainField);

// A kind stored in `headerTable`/`itemTable` by `keyField` and dated by `dateField`, its customer `ctmno`, total
// `tamount` and warehouse `stno` as the kit's defaults name them.
documents::DocumentKindRules consignmentKind(const QString &headerTable, const QString &itemTable,
                                             const QString &keyField, const QString &dateField);

// The positions of the lines of `d` whose key (`pkno`, not 0) an earlier line already has: lines copied by the
// grid's copy button, which carry their source's key. The current line stays current.
std::vector<int> copiedLines(engine::ViewCursor &d);

// Removes every line of `d` that `keep` refuses.
void dropLines(engine::ViewCursor &d, const std::function<bool(engine::ViewCursor &)> &keep);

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

// After the number was taken: `keyField` of the header and of every line of the detail views gets it.
void setDocumentNumber(const framework::DocumentViews &views, const QString &keyField, const QString &number);

} // namespace consignment
