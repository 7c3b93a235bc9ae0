#include "consignment/consignmentkinds.h"

#include "engine/cursor.h"
#include "engine/session.h"

#include <QSet>

namespace consignment {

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

documents::DocumentKindRules consignmentKind(const QString &headerTable, const QString &itemTable,
                                             const QString &keyField, const QString &dateField)
{
    documents::DocumentKindRules kind;
    kind.headerTable = headerTable;
    kind.itemTable = itemTable;
    kind.keyField = keyField;
    kind.dateField = dateField;
    return kind;
}

std::vector<int> copiedLines(engine::ViewCursor &d)
{
    const int keep = d.position();
    QSet<qint64> keys;
    std::vector<int> copies;
    for (bool more = d.first(); more; more = d.next()) {
        const qint64 key = d.value(QStringLiteral("pkno")).toLongLong();
        if (key != 0 && keys.contains(key))
            copies.push_back(d.position());
        keys.insert(key);
    }
    if (keep >= 0)
        d.goPosition(keep);
    return copies;
}

void dropLines(engine::ViewCursor &d, const std::function<bool(engine::ViewCursor &)> &keep)
{
    for (bool removed = true; removed;) {
        removed = false;
        for (bool more = d.first(); more; more = d.next())
            if (!keep(d)) {
                d.deleteRow();
                removed = true;
                break;
            }
    }
}

LineTotals lineTotals(engine::ViewCursor &d, int amountDecimals,
                      const std::function<bool(engine::ViewCursor &)> &counts)
{
    LineTotals t;
    const int keep = d.position();
    for (bool more = d.first(); more; more = d.next()) {
        if (!counts(d))
            continue;
        const engine::Decimal q = d.number(QStringLiteral("tradeqty"));
        t.totqty += q;
        t.tamount += (q * d.number(QStringLiteral("saleprice2"))).round(amountDecimals);
    }
    if (keep >= 0)
        d.goPosition(keep);
    return t;
}

void setHeaderTotals(engine::Cursor &header, const LineTotals &totals)
{
    header.setValue(QStringLiteral("tamount"), QVariant::fromValue(totals.tamount));
    header.setValue(QStringLiteral("totqty"), QVariant::fromValue(totals.totqty));
}

void setDocumentNumber(const framework::DocumentViews &views, const QString &keyField, const QString &number)
{
    if (engine::Cursor *h = views.headerCursor(); h && !h->eof())
        h->setValue(keyField, number);
    for (int n = 1; n <= int(views.details.size()); ++n)
        if (engine::ViewCursor *d = views.detail(n)) {
            for (bool more = d->first(); more; more = d->next())
                d->setValue(keyField, number);
            d->first();
        }
}

} // namespace consignment
