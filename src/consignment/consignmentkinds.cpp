/*
 * Sets up the rules of a consignment document kind, finds copied lines and adds up the lines'
 * totals. Both walks move the view's current line and then go back to it; setHeaderTotals stores
 * what lineTotals returns.
 */
#include "consignment/consignmentkinds.h"

#include "engine/cursor.h"
#include "engine/session.h"

#include <QSet>

namespace consignment {

documents::DocumentKindRules consignmentKind(const QString &headerTable, const QString &itemTable,
                                             const QString &keyField, const QString &dateField)
{
    documents::DocumentKindRules kind;
    kind.headerTable = headerTable;
    kind.itemTable = itemTable;
    kind.keyField = keyField;
    kind.dateField = dateField;
    kind.writes = {QStringLiteral("ST"), QStringLiteral("CS")}; // the warehouse and the counter stock
    return kind;
}

std::vector<int> copiedLines(engine::ViewCursor &d)
{
    const int keep = d.position();
    QSet<qint64> keys;
    std::vector<int> copies;
    for (bool more = d.first(); more; more = d.next()) {
        const qint64 key = d.value(QStringLiteral("pkno")).toLongLong();
        // A key of 0 is never a copy: keys 5, 0, 5, 0 yield only the third line's position.
        if (key != 0 && keys.contains(key))
            copies.push_back(d.position());
        keys.insert(key);
    }
    if (keep >= 0)
        d.goPosition(keep);
    return copies;
}

LineTotals lineTotals(engine::ViewCursor &d, int amountDecimals,
                      const std::function<bool(engine::ViewCursor &)> &counts)
{
    LineTotals t;
    const int keep = d.position();
    for (bool more = d.first(); more; more = d.next()) {
        // The callback sees the view standing on the line and must leave it there, because next()
        // goes on from that position.
        if (!counts(d))
            continue;
        const engine::Decimal q = d.number(QStringLiteral("tradeqty"));
        t.totqty += q;
        // Rounding comes before adding: two lines of 0.4 at 0 decimals total 0, where rounding
        // their sum 0.8 would give 1.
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

} // namespace consignment
