#pragma once

#include "database/rules/stock.h"
#include "documents/stockdocument.h"

#include <QString>

namespace engine {
class Cursor;
class ViewCursor;
} // namespace engine

// What the stock documents of this subsystem (the transfer, the stock count) do alike to the lines in their line
// view's buffers: the line keys `pkno` given out from the header's `imaxno`; their kind and save options.
namespace inventory {

// A stock document of ST as a kind of the document kit: `headerTable` over `itemTable` by `tradeno` (`keyWidth`
// wide), dated by `dateField`, no partner, no total, the header's warehouse `stno`; the caller gives it its steps.
documents::DocumentKindRules stockDocumentRules(const QString &headerTable, const QString &itemTable, int keyWidth,
                                                const QString &dateField);

// Gives the current line of `lines` its key when it has none (pkno 0): the header's imaxno + 1, and imaxno is
// raised to it, so a key once given is never given again. Returns the line's key.
int giveLineKey(engine::ViewCursor &header, engine::ViewCursor &lines);
// The fields giveLineKey reads and writes, found once for a walk that keys every line.
struct LineKeyFields
{
    LineKeyFields(const engine::Cursor &header, const engine::Cursor &lines);
    int imaxno, pkno;
};
int giveLineKey(engine::ViewCursor &header, engine::ViewCursor &lines, const LineKeyFields &at);

// Keys every line 1, 2, 3 … in view order and sets the header's imaxno to the number of lines; the view is left on
// its first line.
void keyLinesInOrder(engine::ViewCursor &header, engine::ViewCursor &lines);

} // namespace inventory
