#include "inventory/stocklines.h"

#include "engine/cursor.h"
#include "engine/session.h"

using namespace Qt::StringLiterals;

namespace inventory {

documents::DocumentSaveOptions stockDocumentSaveOptions(bool isNew)
{
    documents::DocumentSaveOptions o;
    o.isNew = isNew;
    o.extra.writes = {u"ST"_s};
    return o;
}

int giveLineKey(engine::ViewCursor &header, engine::ViewCursor &lines)
{
    int key = int(lines.number(u"pkno"_s).unitsAt(0));
    if (key != 0 || lines.eof() || lines.bof())
        return key;
    key = int(header.number(u"imaxno"_s).unitsAt(0)) + 1;
    header.setValue(u"imaxno"_s, key);
    lines.setValue(u"pkno"_s, key);
    return key;
}

void keyLinesInOrder(engine::ViewCursor &header, engine::ViewCursor &lines)
{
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
