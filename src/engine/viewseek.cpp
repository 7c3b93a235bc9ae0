// The soft seek of a paged view whose order no index serves (a browse sorted by a computed key such as the
// customer's name looked up per row): every page query there is a pass over the whole list, and a soft seek
// reads three of them (the page found, the count before it, the page a grid shows above it). One statement
// computes the order key once per row and gives all three.

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/viewkeys.h"

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace engine {

bool ViewCursor::sortsEveryRow() const
{
    if (!m_sortsEveryRow) {
        // The plan of the soft seek's page query: a sort of the statement itself (not of a sub-select) means
        // no index gives the order.
        bool sorts = false;
        Statement s = m_session.database().prepare(u"EXPLAIN QUERY PLAN "_s + keysetSql(1, true, true, false));
        while (s && s.step()) {
            const auto *detail = reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 3));
            if (sqlite3_column_int(s.get(), 1) == 0 && detail && qstrcmp(detail, "USE TEMP B-TREE FOR ORDER BY") == 0)
                sorts = true;
        }
        m_sortsEveryRow = sorts;
    }
    return *m_sortsEveryRow;
}

bool ViewCursor::seekInOnePass(const std::vector<KeyValue> &key, bool *found)
{
    const Keyset &k = *m_keyset;
    const int m = int(k.order.size());
    const int keyLen = int(key.size());
    QStringList keys, names, up, down, order;
    for (int i = 0; i < m; ++i) {
        const bool desc = k.desc[size_t(i)];
        names << u"__k%1"_s.arg(i);
        keys << u"(%1) AS %2"_s.arg(k.order[i], names.last());
        up << names.last() + (desc ? u" DESC"_s : QString());
        down << names.last() + (desc ? QString() : u" DESC"_s);
        order << k.order[i] + (desc ? u" DESC"_s : QString());
    }
    const QString from = k.from.trimmed();
    const QString where = k.where.isEmpty() ? QString() : u'(' + k.where + u')';
    const QString before = keyCondition(keyLen, false, false, names);
    const QString limit = u" LIMIT ?%1"_s.arg(k.marks + m + 1);
    const QString recno = u"__k%1"_s.arg(m - 1); // the tie-break: the base table's recno
    // The keys once per row; the page from the key and the page before it by recno; their rows read again
    // by recno (a few hundred rows with all their columns), in the view's order; after them the rows before
    // the key, the rows of the page before it and every row, counted.
    const QString sql =
        u"WITH __keys AS MATERIALIZED (SELECT "_s + keys.join(u", "_s) + u" FROM "_s + from +
        (where.isEmpty() ? QString() : u" WHERE "_s + where) + u"), __page AS (SELECT "_s + recno +
        u" AS __r FROM __keys WHERE "_s + keyCondition(keyLen, true, true, names) + u" ORDER BY "_s + up.join(u", "_s) +
        limit + u"), __above AS MATERIALIZED (SELECT "_s + recno + u" AS __r FROM __keys WHERE "_s + before +
        u" ORDER BY "_s + down.join(u", "_s) + limit + u") SELECT "_s + k.list.trimmed() + u", "_s +
        keys.join(u", "_s) + u", (SELECT COUNT(*) FROM __keys WHERE "_s + before +
        u"), (SELECT COUNT(*) FROM __above), (SELECT COUNT(*) FROM __keys) FROM "_s + from + u" WHERE "_s +
        (where.isEmpty() ? QString() : where + u" AND "_s) + u'(' + k.order.last() +
        u") IN (SELECT __r FROM __page UNION ALL SELECT __r FROM __above) ORDER BY "_s + order.join(u", "_s);
    Statement s = m_session.database().prepare(sql);
    if (!s)
        return false;
    bindViewParameters(s, m_params);
    for (int i = 0; i < keyLen; ++i)
        bindKey(s.get(), k.marks + 1 + i, key[size_t(i)]);
    sqlite3_bind_int64(s.get(), k.marks + m + 1, m_fetchSize);
    std::vector<qint64> counts(3, 0); // before the key, in the page before it, every row
    std::vector<Row> rows;
    if (!readRows(s, m, &rows, nullptr, &counts) || rows.empty())
        return false; // an empty list: the plain seek says so as cheaply
    holdSeekWindow(std::move(rows), counts, key, found);
    return true;
}

void ViewCursor::holdSeekWindow(std::vector<Row> &&rows, const std::vector<qint64> &counts,
                                const std::vector<KeyValue> &key, bool *found)
{
    const size_t above = size_t(std::clamp<qint64>(counts[1], 0, qint64(rows.size())));
    const size_t page = rows.size() - above;
    m_rows = std::move(rows); // a read-only view: no row is kept aside
    m_offset = counts[0] - qint64(above);
    m_atStart = m_offset == 0;
    m_atEnd = page < size_t(m_fetchSize);
    if (m_total < 0)
        m_total = counts[2];
    m_bof = false;
    if (page == 0) {
        // Past the last row: eof, holding the last page so that the pointer can go back from there.
        m_pos = -1;
        *found = false;
        return;
    }
    m_pos = int(above);
    *found = true;
    for (size_t i = 0; i < key.size(); ++i)
        *found = *found && m_rows[above].keys[i] == key[i];
}

} // namespace engine
