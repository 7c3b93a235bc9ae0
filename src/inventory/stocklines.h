#pragma once

#include "database/rules/stock.h"
#include "documents/stockdocument.h"

#include <QString>

#include <functional>

namespace engine {
class DataSession;
class ViewCursor;
} // namespace engine

// What the stock documents of this subsystem (the transfer, the stock count) do alike to the lines in their line
// view's buffers: the line keys `pkno` given out from the header's `imaxno`, and lines dropped by a rule.
namespace inventory {

// A document's views in `session` as the save unit takes them: the header view `headerView` (row-buffered) under
// `header` and the line view `linesView` (table-buffered) under `lines` as detail view 1, main field `tradeno`;
// opened when they are not yet.
framework::DocumentViews stockDocumentViews(engine::DataSession &session, const QString &headerView,
                                            const QString &header, const QString &linesView, const QString &lines);

// A stock document of ST as a kind of the document kit: `headerTable` over `itemTable` by `tradeno` (`keyWidth`
// wide), dated by `dateField`, no partner, no total, the header's warehouse `stno`; the caller gives it its steps.
documents::DocumentKindRules stockDocumentRules(const QString &headerTable, const QString &itemTable, int keyWidth,
                                                const QString &dateField);

// The save options of a document of ST: new or not (a stored row of the number fails the save inside its
// transaction), no stock refusal, the unit writing ST only.
documents::DocumentSaveOptions stockDocumentSaveOptions(bool isNew);

// Gives the current line of `lines` its key when it has none (pkno 0): the header's imaxno + 1, and imaxno is
// raised to it, so a key once given is never given again. Returns the line's key.
int giveLineKey(engine::ViewCursor &header, engine::ViewCursor &lines);

// Keys every line 1, 2, 3 … in view order and sets the header's imaxno to the number of lines; the view is left on
// its first line.
void keyLinesInOrder(engine::ViewCursor &header, engine::ViewCursor &lines);

// After the number was taken: the header's `tradeno` and every line's get it.
void setDocumentNumber(const framework::DocumentViews &views, const QString &number);

// Deletes every line for which `drop` holds; the view is left on its first line.
void dropLines(engine::ViewCursor &lines, const std::function<bool(engine::ViewCursor &)> &drop);

// Whether a line names no goods.
bool hasNoGoods(engine::ViewCursor &lines);

} // namespace inventory
