/*
 * Numbers the lines of a stock document and describes such a document to the document kit.
 * giveLineKey() continues from the header's `imaxno`, while keyLinesInOrder() starts again from 1
 * and resets that counter to match.
 */
#include "inventory/stocklines.h"

#include "engine/cursor.h"
#include "engine/session.h"

using namespace Qt::StringLiterals;

namespace inventory {

LineKeyFields::LineKeyFields(const engine::Cursor &header, const engine::Cursor &lines)
    : imaxno(header.fieldIndex(u"imaxno"_s)), pkno(lines.fieldIndex(u"pkno"_s))
{
}

int giveLineKey(engine::ViewCursor &header, engine::ViewCursor &lines)
{
    return giveLineKey(header, lines, LineKeyFields(header, lines));
}

int giveLineKey(engine::ViewCursor &header, engine::ViewCursor &lines, const LineKeyFields &at)
{
    // A line that has a key keeps it, and off the rows nothing is written. With imaxno 7 and pkno
    // 0, both become 8, and the next unkeyed line gets 9.
    int key = int(lines.number(at.pkno).unitsAt(0));
    if (key != 0 || lines.eof() || lines.bof())
        return key;
    key = int(header.number(at.imaxno).unitsAt(0)) + 1;
    header.setValue(at.imaxno, key);
    lines.setValue(at.pkno, key);
    return key;
}

void keyLinesInOrder(engine::ViewCursor &header, engine::ViewCursor &lines)
{
    // Existing keys are overwritten. An empty view leaves n at 0, which then becomes the header's
    // imaxno.
    int n = 0;
    for (bool more = lines.first(); more; more = lines.next())
        lines.setValue(u"pkno"_s, ++n);
    if (!header.eof() && !header.bof())
        header.setValue(u"imaxno"_s, n);
    lines.first();
}

documents::DocumentKindRules stockDocumentRules(const QString &headerTable, const QString &itemTable, int keyWidth,
                                                const QString &dateField)
{
    documents::DocumentKindRules kind;
    kind.headerTable = headerTable;
    kind.itemTable = itemTable;
    kind.keyField = u"tradeno"_s;
    kind.keyWidth = keyWidth;
    kind.dateField = dateField;
    kind.partnerField.clear();
    kind.totalField.clear();
    kind.warehouseField = u"stno"_s;
    kind.writes = {u"ST"_s}; // the lines' stock, beside the document's own tables
    return kind;
}

} // namespace inventory
