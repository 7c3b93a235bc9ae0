#include "documents/documentlines.h"

#include "documents/fieldwrites.h"

#include "engine/cursor.h"
#include "engine/session.h"

namespace documents {

framework::DocumentViews documentViews(engine::DataSession &session, const std::pair<QString, QString> &header,
                                       std::initializer_list<std::pair<QString, QString>> details,
                                       const QString &mainField)
{
    const bool open = session.isUsed(header.second);
    if (!open)
        session.useView(header.first, header.second, engine::Buffering::Row);
    framework::DocumentViews v;
    v.session = &session;
    v.header = header.second;
    size_t n = 0;
    for (const auto &[view, alias] : details) {
        if (!open)
            session.useView(view, alias, engine::Buffering::Table);
        v.details[n++] = alias;
    }
    v.mainField = mainField;
    v.potom = true;
    v.pviewdbf = true;
    return v;
}

void setDocumentNumber(const framework::DocumentViews &views, const QString &keyField, const QString &number)
{
    if (engine::Cursor *h = views.headerCursor(); h && !h->eof())
        h->setValue(keyField, number);
    for (int n = 1; n <= int(views.details.size()); ++n)
        if (engine::ViewCursor *d = views.detail(n)) {
            // The field found and the number normalized for it once for all the lines (a view that lacks the field
            // takes nothing, as by name).
            const FieldWrites::Value value = FieldWrites::value(*d, FieldWrites::field(*d, keyField), number);
            for (bool more = d->first(); more; more = d->next())
                if (value.fits)
                    d->setNormalized(value.field.index, value.normalized);
            d->first();
        }
}

void dropLines(engine::ViewCursor &lines, const std::function<bool(engine::ViewCursor &)> &drop)
{
    // One pass: a deleted line stays current until the pointer moves on, and the next move skips it.
    for (bool more = lines.first(); more; more = lines.next())
        if (drop(lines))
            lines.deleteRow();
    lines.first();
}

bool hasNoGoods(engine::ViewCursor &lines)
{
    return lines.text(QStringLiteral("goodno")).trimmed().isEmpty();
}

} // namespace documents
