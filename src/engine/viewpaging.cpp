// The paging of a ViewCursor by key: the page statements before and after a key, the window of rows kept in
// memory (loaded, trimmed, extended at either end), the rows appended meanwhile, and the row counts and offsets
// that place the window in the whole query.

#include "engine/cursor.h"

#include "engine/database.h"
#include "engine/session.h"
#include "engine/viewkeys.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace engine {

QString ViewCursor::keyCondition(int keyLen, bool forward, bool inclusive, const QStringList &order) const
{
    const Keyset &k = *m_keyset;
    // "After the key" in the order: (a, b, recno) > (x, y, r) written so that its leading term is a range
    // on the first order field, which the order's index serves.
    QString cond;
    for (int i = keyLen - 1; i >= 0; --i) {
        const bool up = forward != k.desc[size_t(i)];
        const QString gt = up ? u">"_s : u"<"_s;
        const QString ge = gt + u'=';
        const QString e = u'(' + order[i] + u')';
        const QString mark = u"?%1"_s.arg(k.marks + 1 + i);
        cond = cond.isEmpty() ? e + u' ' + (inclusive ? ge : gt) + u' ' + mark
                              : u"%1 %2 %3 AND (%1 %4 %3 OR %5)"_s.arg(e, ge, mark, gt, cond);
    }
    return cond;
}

QString ViewCursor::keysetWhere(int keyLen, bool forward, bool inclusive) const
{
    const Keyset &k = *m_keyset;
    const QString cond = keyCondition(keyLen, forward, inclusive, k.order);
    // The key's range comes first: of two bounds on the same column SQLite's planner takes the first, and
    // the key's bound is the narrower one (the row it names passed the view's condition).
    QStringList conds;
    if (!cond.isEmpty())
        conds << u'(' + cond + u')';
    if (!k.where.isEmpty())
        conds << u'(' + k.where + u')';
    return conds.isEmpty() ? QString() : u" WHERE "_s + conds.join(u" AND "_s);
}

QString ViewCursor::keysetSql(int keyLen, bool forward, bool inclusive, bool withOffset) const
{
    const Keyset &k = *m_keyset;
    const int m = int(k.order.size());
    QStringList keys, order;
    for (int i = 0; i < m; ++i) {
        keys << u"(%1) AS __k%2"_s.arg(k.order[i]).arg(i);
        const bool desc = k.desc[size_t(i)] == forward; // reading backwards turns every direction round
        order << (desc ? k.order[i] + u" DESC"_s : k.order[i]);
    }
    QString sql = u"SELECT %1, %2 FROM %3"_s.arg(k.list.trimmed(), keys.join(u", "_s), k.from.trimmed()) +
                  keysetWhere(keyLen, forward, inclusive);
    sql += u" ORDER BY "_s + order.join(u", "_s) + u" LIMIT ?%1"_s.arg(k.marks + m + 1);
    if (withOffset)
        sql += u" OFFSET ?%1"_s.arg(k.marks + m + 2);
    return sql;
}

bool ViewCursor::readPage(Page page, const std::vector<KeyValue> &key, int keyLen, qint64 offset, std::vector<Row> *out,
                          QString *error, int rows) const
{
    const Keyset &k = *m_keyset;
    const bool forward = page != Page::Last && page != Page::Before;
    if (page == Page::First || page == Page::Last || page == Page::At)
        keyLen = 0;
    const QString sql = keysetSql(keyLen, forward, page == Page::From, page == Page::At);
    Statement s = m_session.database().prepare(sql, error);
    if (!s)
        return false;
    bindViewParameters(s, m_params);
    for (int i = 0; i < keyLen; ++i)
        bindKey(s.get(), k.marks + 1 + i, key[size_t(i)]);
    const int m = int(k.order.size());
    sqlite3_bind_int64(s.get(), k.marks + m + 1, rows < 0 ? m_fetchSize : rows);
    if (page == Page::At)
        sqlite3_bind_int64(s.get(), k.marks + m + 2, offset);
    const size_t before = out->size();
    if (!readRows(s, m, out, error))
        return false;
    if (!forward)
        std::reverse(out->begin() + qsizetype(before), out->end());
    return true;
}

bool ViewCursor::loadWindow(Page page, const std::vector<KeyValue> &key, int keyLen, qint64 offset, int count,
                            QString *error)
{
    std::vector<Row> rows;
    if (!readPage(page, key, keyLen, offset, &rows, error, count) || rows.empty())
        return false;
    const size_t read = rows.size();
    const bool full = read >= size_t(count < 0 ? m_fetchSize : count);
    release(m_rows.begin(), m_rows.end());
    m_rows.clear();
    adopt(rows);
    m_rows = std::move(rows);
    switch (page) {
    case Page::First:
        m_atStart = true;
        m_atEnd = !full;
        m_offset = 0;
        break;
    case Page::Last:
        m_atEnd = true;
        m_atStart = !full;
        m_offset = !full ? 0 : m_total >= 0 ? m_total - qint64(read) : -1;
        break;
    case Page::At:
        m_atStart = offset == 0;
        m_atEnd = !full;
        m_offset = offset;
        break;
    default: // from a key: whether rows come before it is found out when the pointer goes there
        m_atStart = false;
        m_atEnd = !full;
        m_offset = -1;
    }
    if (m_atEnd)
        attachAppended();
    m_pos = 0;
    m_bof = false;
    return true;
}

void ViewCursor::trimWindow(bool dropFront)
{
    const size_t keep = size_t(m_fetchSize) * 3;
    if (m_rows.size() <= keep)
        return;
    const size_t drop = m_rows.size() - keep;
    if (dropFront) {
        release(m_rows.begin(), m_rows.begin() + qsizetype(drop));
        m_rows.erase(m_rows.begin(), m_rows.begin() + qsizetype(drop));
        m_pos = m_pos < 0 ? m_pos : std::max(0, m_pos - int(drop));
        m_atStart = false;
        if (m_offset >= 0)
            m_offset += qint64(drop);
    } else {
        release(m_rows.end() - qsizetype(drop), m_rows.end());
        m_rows.erase(m_rows.end() - qsizetype(drop), m_rows.end());
        if (m_pos >= int(m_rows.size()))
            m_pos = int(m_rows.size()) - 1;
        m_atEnd = false;
    }
}

size_t ViewCursor::extendForward()
{
    if (m_atEnd)
        return 0;
    std::vector<Row> rows;
    // After the last row read (a row appended here has no key yet).
    const auto read = std::find_if(m_rows.rbegin(), m_rows.rend(), [](const Row &r) { return !r.keys.empty(); });
    const bool ok = read == m_rows.rend()
                        ? readPage(Page::First, {}, 0, 0, &rows, nullptr)
                        : readPage(Page::After, read->keys, int(m_keyset->order.size()), 0, &rows, nullptr);
    if (!ok)
        return 0;
    m_atEnd = rows.size() < size_t(m_fetchSize);
    adopt(rows);
    const size_t before = m_rows.size();
    std::move(rows.begin(), rows.end(), std::back_inserter(m_rows));
    if (m_atEnd)
        attachAppended();
    const size_t added = m_rows.size() - before;
    trimWindow(true);
    return added;
}

size_t ViewCursor::extendBackward()
{
    if (m_atStart || m_rows.empty() || m_rows.front().keys.empty())
        return 0;
    std::vector<Row> rows;
    if (!readPage(Page::Before, m_rows.front().keys, int(m_keyset->order.size()), 0, &rows, nullptr))
        return 0;
    const size_t read = rows.size();
    adopt(rows);
    const size_t added = rows.size();
    if (read < size_t(m_fetchSize)) {
        m_atStart = true;
        m_offset = 0;
    } else if (m_offset >= 0) {
        m_offset -= qint64(added);
    }
    m_rows.insert(m_rows.begin(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    if (m_pos >= 0)
        m_pos += int(added);
    trimWindow(false);
    return added;
}

void ViewCursor::release(std::vector<Row>::iterator from, std::vector<Row>::iterator to)
{
    if (!m_view.sendUpdates)
        return; // a read-only list keeps nothing of what it showed
    for (auto it = from; it != to; ++it)
        if (unfinished(*it))
            m_held.push_back(std::move(*it));
}

void ViewCursor::adopt(std::vector<Row> &rows)
{
    if (!m_view.sendUpdates)
        return;
    auto same = [](const Row &a, const Row &stored) {
        return (a.recno != 0 && a.recno == stored.recno) || (a.pendingRecno != 0 && a.pendingRecno == stored.recno);
    };
    std::vector<Row> out;
    out.reserve(rows.size());
    for (Row &r : rows) {
        if (std::any_of(m_rows.begin(), m_rows.end(), [&](const Row &w) { return same(w, r); }))
            continue;
        const auto held = std::find_if(m_held.begin(), m_held.end(), [&](const Row &h) { return same(h, r); });
        if (held == m_held.end()) {
            out.push_back(std::move(r));
            continue;
        }
        Row kept = std::move(*held);
        m_held.erase(held);
        kept.keys = std::move(r.keys); // where the row stands in the table now
        out.push_back(std::move(kept));
    }
    rows = std::move(out);
}

void ViewCursor::attachAppended()
{
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it->state == Row::Appended || it->state == Row::AppendedDeleted) {
            m_rows.push_back(std::move(*it));
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
}

qint64 ViewCursor::unwrittenDelta() const
{
    qint64 n = 0;
    for (const auto *rows : {&m_rows, &m_held})
        for (const Row &r : *rows)
            if (!r.pending)
                n += r.state == Row::Appended ? 1 : r.state == Row::Deleted ? -1 : 0;
            else if (r.state == Row::AppendedDeleted && r.pendingRecno != 0)
                --n; // inserted by the open transaction, its delete not written yet
    return n;
}

int ViewCursor::leadingOrderField() const
{
    if (!m_keyset || m_keyset->seekable < 1)
        return -1;
    QString name = m_keyset->order.first();
    name = name.mid(name.lastIndexOf(u'.') + 1).remove(u'"').trimmed();
    return fieldIndex(name);
}

bool ViewCursor::ordersFirstBy(const QString &field) const
{
    const int f = fieldIndex(field);
    return f >= 0 && leadingOrderField() == f && !m_keyset->desc.empty() && !m_keyset->desc.front();
}

bool ViewCursor::keyFor(const QVariantList &key, std::vector<KeyValue> *out) const
{
    const Keyset &k = *m_keyset;
    if (key.isEmpty() || key.size() > k.seekable)
        return false;
    for (int i = 0; i < key.size(); ++i) {
        // An order expression naming a view field takes the field's rules (width, decimals, date form).
        QString name = k.order[i];
        name = name.mid(name.lastIndexOf(u'.') + 1).remove(u'"').trimmed();
        const int f = fieldIndex(name);
        QVariant stored = key[i];
        if (f >= 0) {
            QVariant n;
            if (!normalize(key[i], m_fields[size_t(f)], &n, nullptr))
                return false;
            stored = storedForm(n, m_fields[size_t(f)]);
        }
        out->push_back(keyValue(stored));
    }
    return true;
}

qint64 ViewCursor::countRows(const std::vector<KeyValue> *before) const
{
    const Keyset &k = *m_keyset;
    const QString where = before              ? keysetWhere(int(before->size()), false, false)
                          : k.where.isEmpty() ? QString()
                                              : u" WHERE "_s + k.where;
    // The view's tables and condition alone: the columns it shows (joined names …) are not computed. A
    // select list holding parameters stays, so that they keep their numbers.
    const QString sql = k.listHasMarks
                            ? u"SELECT COUNT(*) FROM (SELECT %1 FROM %2%3)"_s.arg(k.list, k.from.trimmed(), where)
                            : u"SELECT COUNT(*) FROM %1%2"_s.arg(k.from.trimmed(), where);
    Statement st = m_session.database().prepare(sql);
    if (!st)
        return -1;
    bindViewParameters(st, m_params);
    if (before)
        for (size_t i = 0; i < before->size(); ++i)
            bindKey(st.get(), k.marks + 1 + int(i), (*before)[i]);
    return st.step() ? sqlite3_column_int64(st.get(), 0) : -1;
}

qint64 ViewCursor::windowOffset() const
{
    // The rows before the window, counted once (a window of rows appended here alone starts the list).
    if (m_offset < 0)
        m_offset = m_rows.empty() || m_rows.front().keys.empty() ? 0 : countRows(&m_rows.front().keys);
    return m_offset;
}

} // namespace engine
