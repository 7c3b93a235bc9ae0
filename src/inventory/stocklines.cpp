#include "inventory/stocklines.h"

#include "engine/cursor.h"
#include "engine/session.h"

using namespace Qt::StringLiterals;

namespace inventory {

framework::DocumentViews stockDocumentViews(engine::DataSession &session, const QString &headerView,
                                            const QString &header, const QString &linesView, const QString &lines)
{
    if (!session.isUsed(header)) {
        session.useView(headerView, header, engine::Buffering::Row);
        session.useView(linesView, lines, engine::Buffering::Table);
    }
    framework::DocumentViews v;
    v.session = &session;
    v.header = header;
    v.details[0] = lines;
    v.mainField = u"tradeno"_s;
    v.potom = true;
    v.pviewdbf = true;
    return v;
}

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

void setDocumentNumber(const framework::DocumentViews &views, const QString &number)
{
    if (engine::Cursor *h = views.headerCursor(); h && !h->eof())
        h->setValue(u"tradeno"_s, number);
    if (engine::ViewCursor *d = views.detail(1)) {
        for (bool more = d->first(); more; more = d->next())
            d->setValue(u"tradeno"_s, number);
        d->first();
    }
}

void dropLines(engine::ViewCursor &lines, const std::function<bool(engine::ViewCursor &)> &drop)
{
    for (bool removed = true; removed;) {
        removed = false;
        for (bool more = lines.first(); more; more = lines.next())
            if (drop(lines)) {
                lines.deleteRow();
                removed = true;
                break;
            }
    }
    lines.first();
}

bool hasNoGoods(engine::ViewCursor &lines)
{
    return lines.text(u"goodno"_s).trimmed().isEmpty();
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
    return kind;
}

} // namespace inventory
