// The soft seek of a browse ordered by a partner's name looked up per row (ViewDef::lookupOrder). The plain seek
// of such an order computes the name of every row, one look-up each, to find the few hundred rows a grid shows.
// Read from the partner's side instead, the names from the key on come in order through the partner table's
// index on the name, and each name's rows through the listed table's index on the partner code, so the page is
// a few index ranges; only the count of the rows before the key still walks the code index (no row is read).

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/viewkeys.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace engine {

namespace {

QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

} // namespace

bool ViewCursor::lookupIndexed() const
{
    if (!m_lookupIndexed) {
        const ViewDef::LookupOrder &l = *m_view.lookupOrder;
        Database &db = m_session.database();
        // An index of the table whose first column is the field, in the table's own schema.
        auto leads = [&db](const QString &table, const QString &field) {
            const QString schema = Database::schemaFor(db.databaseOf(table));
            QString error;
            return db
                .scalar(u"SELECT 1 FROM pragma_index_list(?1, ?2) l, pragma_index_info(l.name, ?2) i "
                        u"WHERE i.seqno = 0 AND i.name = ?3 COLLATE NOCASE LIMIT 1"_s,
                        {table, schema, field}, &error)
                .isValid();
        };
        m_lookupIndexed = leads(l.table, l.field) && leads(l.table, l.key) && leads(l.baseTable, l.code);
    }
    return *m_lookupIndexed;
}

bool ViewCursor::seekByLookup(const std::vector<KeyValue> &key, bool *found)
{
    if (!m_view.lookupOrder || !m_keyset)
        return false;
    const Keyset &k = *m_keyset;
    const ViewDef::LookupOrder &l = *m_view.lookupOrder;
    // The order must be the look-up column then the recno, ascending, over every row, and the key a name: the
    // blank name is every row whose partner is missing, which no index lists.
    const int lead = leadingOrderField();
    if (k.order.size() != 2 || !k.recnoLast || k.desc[0] || k.desc[1] || !k.where.trimmed().isEmpty() || k.marks != 0 ||
        lead < 0 || m_fields[size_t(lead)].name.compare(l.column, Qt::CaseInsensitive) != 0 || key.size() != 1 ||
        key[0].type != SQLITE_TEXT || key[0].bytes.isEmpty() || !lookupIndexed())
        return false;

    const QString t = quoted(l.table), b = quoted(l.baseTable), code = quoted(l.code), pk = quoted(l.key),
                  name = quoted(l.field);
    // A partner row counts when it is the first of its code (the look-up finds that one).
    const QString first = u"n.recno = (SELECT min(m.recno) FROM %1 m WHERE m.%2 = n.%2)%3"_s.arg(
        t, pk, l.blankIsNone ? u" AND n.%1 <> ''"_s.arg(pk) : QString());
    const QString join = u"%1 n CROSS JOIN %2 o ON o.%3 = n.%4"_s.arg(t, b, code, pk);
    // ?1 the key, ?2 the page size. The page from the key and the page before it: first the named rows before the
    // key, then (the blank name sorting first) the rows without a partner's name, latest first.
    const QString sql =
        u"WITH __page AS MATERIALIZED (SELECT o.recno AS __r FROM %1 WHERE n.%2 >= ?1 AND %3 "
        u"ORDER BY n.%2, o.recno LIMIT ?2), "
        u"__above AS MATERIALIZED (SELECT o.recno AS __r FROM %1 WHERE n.%2 < ?1 AND n.%2 <> '' AND %3 "
        u"ORDER BY n.%2 DESC, o.recno DESC LIMIT ?2), "
        u"__blank AS MATERIALIZED (SELECT o.recno AS __r FROM %4 o WHERE NOT EXISTS (SELECT 1 FROM %5 n WHERE "
        u"n.%6 = o.%7 AND n.%2 <> '' AND %3) ORDER BY o.recno DESC LIMIT ?2 - (SELECT COUNT(*) FROM __above)), "
        u"__named AS MATERIALIZED (SELECT COUNT(*) AS __all, COUNT(CASE WHEN n.%2 < ?1 THEN 1 END) AS __less "
        u"FROM %1 WHERE n.%2 <> '' AND %3), "
        u"__rows AS MATERIALIZED (SELECT COUNT(*) AS __all FROM %4) "_s.arg(join, name, first, b, t, pk, code);
    QStringList keys, order;
    for (int i = 0; i < int(k.order.size()); ++i) {
        keys << u"(%1) AS __k%2"_s.arg(k.order[i]).arg(i);
        order << k.order[i];
    }
    // The rows of both pages read again with every column, in the view's order; after them the rows before the
    // key (the unnamed ones and the named before it), the rows of the page before it and every row.
    const QString select =
        sql + u"SELECT "_s + k.list.trimmed() + u", "_s + keys.join(u", "_s) +
        u", (SELECT __all FROM __rows) - (SELECT __all FROM __named) + (SELECT __less FROM __named), "
        u"(SELECT COUNT(*) FROM __above) + (SELECT COUNT(*) FROM __blank), (SELECT __all FROM __rows) FROM "_s +
        k.from.trimmed() + u" WHERE ("_s + k.order.last() +
        u") IN (SELECT __r FROM __page UNION ALL SELECT __r FROM __above UNION ALL SELECT __r FROM __blank) "
        u"ORDER BY "_s +
        order.join(u", "_s);
    Statement s = m_session.database().prepare(select);
    if (!s)
        return false;
    bindKey(s.get(), 1, key[0]);
    sqlite3_bind_int64(s.get(), 2, m_fetchSize);
    std::vector<qint64> counts(3, 0); // before the key, in the page before it, every row
    std::vector<Row> rows;
    if (!readRows(s, int(k.order.size()), &rows, nullptr, &counts) || rows.empty())
        return false; // an empty list: the plain seek says so as cheaply
    holdSeekWindow(std::move(rows), counts, key, found);
    return true;
}

} // namespace engine
