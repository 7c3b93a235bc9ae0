#pragma once

#include "database/rules/stock.h"
#include "documents/stockdocument.h"
#include "inventory/stocklines.h"

#include <QString>

#include <vector>

namespace engine {
class DataSession;
class ViewCursor;
} // namespace engine

// The warehouse transfer as a kind of stock document, and what its save does to the lines before the unit writes
// them; no widgets. A transfer moves stock between warehouses in DGOODS only: each line takes its quantity out of
// its `stno` (the header's from-warehouse) and puts it into its own to-warehouse `istno`; GOODS never moves.
namespace inventory {

// The aliases the transfer window opens its views under.
inline constexpr QStringView kTransferHeader = u"tran_v";
inline constexpr QStringView kTransferLines = u"tritem_v";

// The transfer's views in `session` as the save unit takes them: TRAN_V (row-buffered) and TRITEM_V as detail
// view 1 (table-buffered), opened when they are not yet.
framework::DocumentViews transferViews(engine::DataSession &session);

// The rules of a transfer saved from `views`: TRAN/TRITEM by `tradeno`, the date `tradedate`, the from-warehouse
// `stno`, no partner and no total. Each line takes its quantity out of its own `stno` and puts it into its `istno`,
// in DGOODS only: the save undoes the stored lines (with the warehouses stored on them) and applies the viewed
// ones, the very lines the unit then writes; the delete undoes the stored lines. A warehouse without a DGOODS row for
// the goods gets one, both ways, so a save and its delete cancel out.
documents::DocumentKindRules transferRules(const framework::DocumentViews &views);

// The save options of a transfer: new or not (a number stored meanwhile fails the save), no stock refusal, the
// unit writing ST only.
documents::DocumentSaveOptions transferSaveOptions(bool isNew);

// Whether a line is kept by the save: it has a goods code, a quantity other than 0 and a to-warehouse.
bool keepsTransferLine(engine::ViewCursor &lines);

// Readies the transfer the views hold for its save: drops the lines the save does not keep; copies the header's
// number, date and from-warehouse into every kept line; numbers them 1, 2, 3 … in view order; gives each line
// without a key the next one of the header's imaxno.
void prepareTransfer(const framework::DocumentViews &views);

// Numbers `line_no` 1, 2, 3 … over every line of the view in view order and leaves it on its first line.
void renumberLines(engine::ViewCursor &lines);

} // namespace inventory
