// The ViewCursor itself: its fields, its query and parameters, the rows it reads (all at once or a window by key),
// and the moves, positions and values of the pointer. Its reading by key is in viewkeys.cpp, its paging in
// viewpaging.cpp, its changes in viewupdate.cpp.

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/databaseparts.h"
#include "engine/schema.h"
#include "engine/session.h"
#include "engine/viewkeys.h"

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace engine {

using detail::fail;

namespace {

bool hiddenColumn(const char *name)
{
    return qstricmp(name, "__recno") == 0 || qstricmp(name, "recno") == 0;
}

// The view's fields: each result column takes the type of the table field it reads, or its declared
// computed type; an undeclared expression is a memo.
std::vector<FieldDef> viewFields(DataSession &session, const ViewDef &view)
{
    std::vector<FieldDef> out;
    Database &db = session.database();
    Statement s = db.prepare(schema::viewSelect(view));
    if (!s)
        return out;
    sqlite3_stmt *stmt = s.get();
    const int n = sqlite3_column_count(stmt);
    for (int c = 0; c < n; ++c) {
        const char *name = sqlite3_column_name(stmt, c);
        if (hiddenColumn(name))
            continue;
        FieldDef fd;
        fd.name = QString::fromUtf8(name);
        bool typed = false;
        for (const FieldDef &cf : view.computedFields)
            if (cf.name.compare(fd.name, Qt::CaseInsensitive) == 0) {
                fd = cf;
                typed = true;
            }
        if (!typed) {
            const char *table = sqlite3_column_table_name(stmt, c);
            const char *origin = sqlite3_column_origin_name(stmt, c);
            const TableDef *t = table ? db.table(QString::fromUtf8(table)) : nullptr;
            const FieldDef *f = t && origin ? t->field(QString::fromUtf8(origin)) : nullptr;
            if (f) {
                const QString keep = fd.name;
                fd = *f;
                fd.name = keep;
            } else {
                fd.type = FieldType::Memo;
                fd.width = 4;
            }
        }
        out.push_back(fd);
    }
    return out;
}

} // namespace

ViewCursor::ViewCursor(DataSession &session, const ViewDef &view, const QString &alias, Buffering buffering)
    : Cursor(alias, viewFields(session, view)), m_session(session), m_view(view), m_buffering(buffering),
      m_alive(std::make_shared<int>(0))
{
    Database &db = m_session.database();
    m_base = m_view.baseTable.isEmpty() ? nullptr : db.table(m_view.baseTable);
    m_fieldToBase.assign(m_fields.size(), -1);
    if (m_base && m_view.sendUpdates) {
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const QString &name = m_fields[i].name;
            if (!m_view.updatableFields.isEmpty() && !m_view.updatableFields.contains(name, Qt::CaseInsensitive))
                continue;
            m_fieldToBase[i] = m_base->fieldIndex(name);
        }
    }
    // Search, look-up and browse lists, document headers and master tables read pages by key unless their
    // caller asks for every row. An updatable view the engine cannot read by key holds every row.
    const bool rowBuffered = m_view.sendUpdates && m_buffering == Buffering::Row && m_base;
    if (!m_view.sendUpdates || rowBuffered) {
        m_keyset = keysetOf(m_view, schema::viewSelect(m_view));
        if (m_keyset && !db.prepare(keysetSql(int(m_keyset->order.size()), true, false, false)))
            m_keyset.reset(); // an order the page query cannot name (e.g. a result column's alias)
        if (!m_view.sendUpdates || m_keyset)
            m_fetchSize = kDefaultFetchSize;
    }
}

bool ViewCursor::resolveParameters(QVariantList *values, QString *) const
{
    for (const QString &p : m_view.parameters) {
        // Text is bound without its trailing blanks; a parameter marked "=" keeps them (bound as the bytes of its
        // text, which the view reads back with CAST(? AS TEXT)).
        if (p.startsWith(u'='))
            *values << m_session.parameter(p.mid(1)).toString().toUtf8();
        else
            *values << m_session.parameter(p);
    }
    return true;
}

void ViewCursor::clear()
{
    m_rows.clear();
    m_held.clear();
    m_peek.clear();
    m_pos = -1;
    m_bof = true;
    m_atStart = m_atEnd = true;
    m_offset = 0;
}

void ViewCursor::setFetchSize(int rows)
{
    m_fetchSize = std::max(0, rows);
}

void ViewCursor::restartRead(QVariantList params)
{
    m_params = std::move(params);
    m_rows.clear();
    m_held.clear();
    m_peek.clear();
    m_atStart = true;
    m_atEnd = false;
    m_offset = 0;
    m_total = -1;
    m_pos = -1;
    m_bof = true;
}

bool ViewCursor::requery(QString *error)
{
    QVariantList params;
    if (!resolveParameters(&params, error))
        return false;
    // The lines a whole save just stored are the rows held (viewkept.cpp): only their order is read.
    if (std::vector<Row> kept; m_kept.stage == KeptRows::Committed && requeryKept(params, &kept)) {
        restartRead(std::move(params));
        m_rows = std::move(kept);
        m_atEnd = true;
        m_pos = m_rows.empty() ? -1 : 0;
        m_bof = m_rows.empty();
        return true;
    }
    m_kept.stage = KeptRows::None;
    // A view read whole reads its rows into those it held: a document's lines read back after each save would
    // otherwise give back every text and figure of the lines and take them anew.
    std::vector<Row> held;
    if (!paged())
        held.swap(m_rows);
    restartRead(std::move(params));
    if (pagedByKey()) {
        if (!readPage(Page::First, {}, 0, 0, &m_rows, error))
            return false;
        m_atEnd = m_rows.size() < size_t(m_fetchSize);
    } else {
        m_rows.swap(held);
        if (!fetch(error, m_rows.size()))
            return false;
    }
    m_pos = m_rows.empty() ? -1 : 0;
    m_bof = m_rows.empty();
    return true;
}

bool ViewCursor::requeryLast(QString *error)
{
    if (!pagedByKey()) {
        if (!requery(error))
            return false;
        last();
        return true;
    }
    QVariantList params;
    if (!resolveParameters(&params, error))
        return false;
    restartRead(std::move(params));
    // As few rows as goAfter reads: the window shows one.
    constexpr int kLastRows = 2;
    QString e;
    if (!loadWindow(Page::Last, {}, 0, 0, kLastRows, &e)) {
        if (!e.isEmpty())
            return fail(error, e);
        m_atEnd = true; // no rows: eof, as a requery leaves an empty view
        return true;
    }
    last();
    return true;
}

bool ViewCursor::readRows(Statement &s, int keys, std::vector<Row> *out, QString *error, std::vector<qint64> *tail,
                          size_t readInto) const
{
    sqlite3_stmt *stmt = s.get();
    const int trailing = tail ? int(tail->size()) : 0;
    const int n = sqlite3_column_count(stmt) - keys - trailing;
    std::vector<int> columns; // result column of each view field
    int recnoCol = -1;
    for (int c = 0; c < n; ++c) {
        const char *name = sqlite3_column_name(stmt, c);
        if (qstricmp(name, "__recno") == 0)
            recnoCol = c;
        if (!hiddenColumn(name))
            columns.push_back(c);
    }
    // Without the engine's recno column the tie-break of the order is the row's recno.
    const bool recnoFromKey = recnoCol < 0 && keys > 0 && m_keyset && m_keyset->recnoLast;
    const size_t values = std::min(m_fields.size(), columns.size());
    const size_t end = out->size();
    size_t into = end - std::min(readInto, end);
    while (s.step()) {
        Row fresh;
        Row &r = into < end ? (*out)[into++] : fresh;
        if (&r != &fresh) {
            // The row's other copies of its values (its original, its last write) go before the values are read.
            fresh.current.swap(r.current);
            r = std::move(fresh);
            r.current.resize(values);
            for (size_t i = 0; i < values; ++i)
                readColumnInto(stmt, columns[i], m_fields[i], r.current[i]);
        } else {
            r.current.reserve(m_fields.size());
            for (size_t i = 0; i < values; ++i)
                r.current.push_back(readColumn(stmt, columns[i], m_fields[i]));
        }
        r.recno = recnoCol >= 0 ? sqlite3_column_int64(stmt, recnoCol) : 0;
        for (int k = 0; k < keys; ++k)
            r.keys.push_back(readKey(stmt, n + k));
        if (recnoFromKey)
            r.recno = r.keys.back().i;
        for (int t = 0; t < trailing; ++t)
            (*tail)[size_t(t)] = sqlite3_column_int64(stmt, n + keys + t);
        if (&r == &fresh)
            out->push_back(std::move(r)); // original stays empty: a clean row is its own original
    }
    out->erase(out->begin() + qsizetype(into), out->begin() + qsizetype(end));
    return s.ok() || fail(error, s.error());
}

bool ViewCursor::fetch(QString *error, size_t readInto)
{
    if (m_atEnd)
        return true;
    Database &db = m_session.database();
    const bool page = paged();
    const QString sql =
        page ? u"SELECT * FROM (%1) LIMIT ? OFFSET ?"_s.arg(schema::viewSelect(m_view)) : schema::viewSelect(m_view);
    Statement s = db.prepare(sql, error);
    if (!s) {
        m_rows.resize(m_rows.size() - std::min(readInto, m_rows.size())); // none of the rows held is read
        return false;
    }
    bindViewParameters(s, m_params);
    if (page) {
        sqlite3_bind_int64(s.get(), int(m_params.size()) + 1, m_fetchSize);
        sqlite3_bind_int64(s.get(), int(m_params.size()) + 2, qint64(m_rows.size()));
    }
    const size_t before = m_rows.size();
    if (!readRows(s, 0, &m_rows, error, nullptr, readInto))
        return false;
    m_atEnd = !page || m_rows.size() - before < size_t(m_fetchSize);
    return true;
}

bool ViewCursor::ensureRow(size_t i)
{
    while (i >= m_rows.size() && !m_atEnd) {
        const size_t before = m_rows.size();
        if (!fetch(nullptr) || m_rows.size() == before)
            m_atEnd = true;
    }
    return i < m_rows.size();
}

const std::vector<QVariant> &ViewCursor::originalOf(const Row &row) const
{
    if (!row.original.empty())
        return row.original;
    // An appended row was read as the empty row (which it keeps no copy of); any other is its own original.
    return row.state == Row::Appended || row.state == Row::AppendedDeleted ? m_emptyRow : row.current;
}

bool ViewCursor::visible(const Row &row) const
{
    return row.state != Row::Deleted && row.state != Row::AppendedDeleted;
}

bool ViewCursor::leaveRow(QString *error)
{
    if (m_buffering != Buffering::Row || m_pos < 0 || size_t(m_pos) >= m_rows.size())
        return true;
    // A row written inside the open transaction and not changed since is not written again (its own write
    // would then look like another user's change).
    const Row &r = m_rows[size_t(m_pos)];
    if (r.state == Row::Clean || (r.pending && !r.touched))
        return true;
    return tableUpdate(false, false, error);
}

bool ViewCursor::first()
{
    if (!leaveRow(nullptr))
        return false;
    if (pagedByKey() && !m_atStart)
        loadWindow(Page::First, {}, 0, 0);
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (visible(m_rows[i])) {
            m_pos = int(i);
            m_bof = false;
            return true;
        }
    m_pos = -1;
    m_bof = true;
    return false;
}

bool ViewCursor::last()
{
    if (!leaveRow(nullptr))
        return false;
    if (pagedByKey()) {
        if (!m_atEnd)
            loadWindow(Page::Last, {}, 0, 0);
    } else {
        while (!m_atEnd && ensureRow(m_rows.size())) {
        }
    }
    for (size_t i = m_rows.size(); i-- > 0;)
        if (visible(m_rows[i])) {
            m_pos = int(i);
            m_bof = false;
            return true;
        }
    m_pos = -1;
    m_bof = true;
    return false;
}

bool ViewCursor::next()
{
    if (m_pos < 0)
        return false;
    m_gone = -1;
    if (!leaveRow(nullptr))
        return false;
    // A row deleted and removed for good as it was left: on from the row that followed it.
    const size_t from = m_pos >= 0 ? size_t(m_pos) + 1 : m_gone >= 0 ? size_t(m_gone) : m_rows.size();
    m_gone = -1;
    if (pagedByKey()) {
        for (size_t i = from;; ++i) {
            if (i >= m_rows.size()) {
                const size_t before = m_rows.size();
                const size_t added = extendForward();
                if (added == 0)
                    break;
                i -= before + added - m_rows.size(); // rows the window dropped at its front
            }
            if (visible(m_rows[i])) {
                m_pos = int(i);
                m_bof = false;
                return true;
            }
        }
        m_pos = -1; // eof, the window still ends with the last rows
        return false;
    }
    for (size_t i = from; ensureRow(i); ++i)
        if (visible(m_rows[i])) {
            m_pos = int(i);
            m_bof = false;
            return true;
        }
    m_pos = -1; // eof
    return false;
}

bool ViewCursor::previous()
{
    m_gone = -1;
    if (!leaveRow(nullptr))
        return false;
    // From eof the last row; from a row removed for good as it was left, the row before it.
    size_t start = m_pos >= 0 ? size_t(m_pos) : m_gone >= 0 ? size_t(m_gone) : m_rows.size();
    m_gone = -1;
    for (;;) {
        for (size_t i = start; i-- > 0;)
            if (visible(m_rows[i])) {
                m_pos = int(i);
                m_bof = false;
                return true;
            }
        const size_t added = pagedByKey() ? extendBackward() : 0;
        if (added == 0)
            break;
        start = m_pos >= 0 ? size_t(m_pos) : std::min(start + added, m_rows.size());
    }
    m_bof = true;
    return false;
}

bool ViewCursor::eof() const
{
    return m_pos < 0;
}
bool ViewCursor::bof() const
{
    return m_bof;
}

qint64 ViewCursor::recno() const
{
    if (m_pos < 0)
        return 0;
    const Row &r = m_rows[size_t(m_pos)];
    return r.recno;
}

qint64 ViewCursor::rowCount() const
{
    if (!m_atStart || !m_atEnd) {
        // The stored rows, with the rows this cursor appended or deleted and has not written yet.
        if (m_total < 0) {
            if (m_keyset && paged()) {
                m_total = countRows(nullptr);
            } else {
                Statement st =
                    m_session.database().prepare(u"SELECT COUNT(*) FROM (%1)"_s.arg(schema::viewSelect(m_view)));
                if (st) {
                    bindViewParameters(st, m_params);
                    m_total = st.step() ? sqlite3_column_int64(st.get(), 0) : -1;
                }
            }
        }
        return std::max(m_total + unwrittenDelta(), qint64(m_rows.size()));
    }
    qint64 n = 0;
    for (const Row &r : m_rows)
        n += visible(r) ? 1 : 0;
    return n;
}

int ViewCursor::position() const
{
    if (m_pos < 0)
        return -1;
    int p = 0;
    for (int i = 0; i < m_pos; ++i)
        p += visible(m_rows[size_t(i)]) ? 1 : 0;
    return int(windowOffset()) + p;
}

ViewCursor::Place ViewCursor::place() const
{
    Place p;
    if (m_pos < 0)
        return p;
    const Row &row = m_rows[size_t(m_pos)];
    if (pagedByKey()) {
        p.key = row.keys;
        // A row this cursor appended and wrote has no key yet: the stored row gives it.
        if (p.key.empty() && row.recno > 0 && m_keyset->recnoLast) {
            const Keyset &k = *m_keyset;
            QStringList keys;
            for (int i = 0; i < int(k.order.size()); ++i)
                keys << u"(%1) AS __k%2"_s.arg(k.order[i]).arg(i);
            Statement s = m_session.database().prepare(
                u"SELECT %1, %2 FROM %3 WHERE %4(%5) = ?%6"_s
                    .arg(k.list.trimmed(), keys.join(u", "_s), k.from.trimmed(),
                         k.where.isEmpty() ? QString() : u'(' + k.where + u") AND "_s, k.order.last())
                    .arg(k.marks + 1));
            std::vector<Row> stored;
            if (s) {
                bindViewParameters(s, m_params);
                sqlite3_bind_int64(s.get(), k.marks + 1, row.recno);
                if (readRows(s, int(k.order.size()), &stored, nullptr) && !stored.empty())
                    p.key = stored.front().keys;
            }
        }
        if (!p.key.empty())
            return p;
    }
    p.position = position();
    return p;
}

bool ViewCursor::goAfter(const Place &place)
{
    if (place.key.empty())
        return place.position >= 0 && goPosition(place.position);
    if (!leaveRow(nullptr))
        return false;
    m_gone = -1;
    // The rows just after the key, as few as a window showing one row needs: the rest of the page is read as the
    // pointer goes on (the window extends past its last row by key), and the rows before it only when the
    // pointer goes back there.
    constexpr int kFollowing = 2;
    if (pagedByKey() && loadWindow(Page::After, place.key, int(place.key.size()), 0, kFollowing)) {
        m_pos = 0;
        if (visible(m_rows.front()))
            return true;
        return next();
    }
    m_pos = -1;
    return false;
}

bool ViewCursor::goPosition(int position)
{
    if (!leaveRow(nullptr) || position < 0)
        return false;
    const bool byKey = pagedByKey();
    qint64 p = byKey ? windowOffset() : 0;
    for (size_t i = 0; (byKey ? i < m_rows.size() : ensureRow(i)) && p <= position; ++i) {
        if (!visible(m_rows[i]))
            continue;
        if (p == position) {
            m_pos = int(i);
            m_bof = false;
            return true;
        }
        ++p;
    }
    // Outside the window of a view read by key: a jump to a position (a scroll bar) reads the page there. A
    // position on the last page (Ctrl+End) reads that page backwards from the end: an order without an index
    // would otherwise sort every row up to the offset.
    if (!byKey)
        return false;
    if (m_total >= 0 && position < m_total && position >= m_total - m_fetchSize && loadWindow(Page::Last, {}, 0, 0)) {
        if (m_offset >= 0) {
            p = m_offset;
            for (size_t i = 0; i < m_rows.size(); ++i)
                if (visible(m_rows[i]) && p++ == position) {
                    m_pos = int(i);
                    return true;
                }
        }
        // The stored rows changed meanwhile: the page at the position, as the count now stands.
    }
    if (loadWindow(Page::At, {}, 0, position))
        return true;
    // Past the stored rows: rows appended here and not yet written follow the last page.
    const bool appended =
        std::any_of(m_held.begin(), m_held.end(), [](const Row &r) { return r.state == Row::Appended; });
    if (!appended || !loadWindow(Page::Last, {}, 0, 0))
        return false;
    p = windowOffset();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!visible(m_rows[i]))
            continue;
        if (p++ == position) {
            m_pos = int(i);
            return true;
        }
    }
    m_pos = -1;
    return false;
}

bool ViewCursor::skip(int rows)
{
    for (int i = 0; i < rows; ++i)
        if (!next()) {
            last();
            return false;
        }
    for (int i = 0; i > rows; --i)
        if (!previous())
            return false;
    return true;
}

bool ViewCursor::softSeek(const QVariantList &key)
{
    std::vector<KeyValue> k;
    if (!pagedByKey() || !keyFor(key, &k) || !leaveRow(nullptr))
        return false;
    bool found = false;
    if (!m_view.sendUpdates && seekByLookup(k, &found))
        return found;
    if (!m_view.sendUpdates && sortsEveryRow() && seekInOnePass(k, &found))
        return found;
    if (!loadWindow(Page::From, k, int(k.size()), 0)) {
        // Past the last row: eof, holding the last page so that the pointer can go back from there.
        if (!m_atEnd || m_rows.empty())
            loadWindow(Page::Last, {}, 0, 0);
        m_pos = -1;
        m_bof = false;
        return false;
    }
    for (size_t i = 0; i < k.size(); ++i)
        if (!(m_rows.front().keys[i] == k[i]))
            return false;
    return true;
}

bool ViewCursor::locate(const QString &field, const QVariant &value)
{
    const int f = fieldIndex(field);
    if (f < 0)
        return false;
    QVariant want;
    if (!normalize(value, m_fields[size_t(f)], &want, nullptr))
        return false;
    const QVariant key = storedForm(want, m_fields[size_t(f)]);
    auto matches = [&](const Row &r) {
        return visible(r) && storedForm(r.current[size_t(f)], m_fields[size_t(f)]) == key;
    };
    if (pagedByKey()) {
        // From the first row page by page, holding a few pages at a time.
        std::vector<KeyValue> anchor;
        qint64 anchorOffset = -1;
        if (m_pos >= 0) {
            if (!leaveRow(nullptr))
                return false;
            anchor = m_rows[size_t(m_pos)].keys;
            anchorOffset = m_offset >= 0 ? m_offset + m_pos : -1;
        }
        // On the view's leading order field the rows from the value on, one page (the first exact match in
        // the order is there); on another field the pages from the first row.
        std::vector<KeyValue> k;
        const bool byValue = leadingOrderField() == f && keyFor({want}, &k);
        if (byValue)
            loadWindow(Page::From, k, 1, 0); // none from the value on: none of the rows held matches either
        else if (!m_atStart)
            loadWindow(Page::First, {}, 0, 0);
        for (size_t i = 0;; ++i) {
            if (i >= m_rows.size()) {
                const size_t before = m_rows.size();
                const size_t added = byValue ? 0 : extendForward();
                if (added == 0)
                    break;
                i -= before + added - m_rows.size();
            }
            if (matches(m_rows[i])) {
                m_pos = int(i);
                m_bof = false;
                return true;
            }
        }
        // Not found: the pointer stays on its row.
        if (!anchor.empty() && loadWindow(Page::From, anchor, int(anchor.size()), 0))
            m_offset = anchorOffset;
        return false;
    }
    for (size_t i = 0; ensureRow(i); ++i) {
        if (matches(m_rows[i])) {
            if (!leaveRow(nullptr))
                return false;
            m_pos = int(i);
            m_bof = false;
            return true;
        }
    }
    return false;
}

QVariant ViewCursor::value(int field) const
{
    if (field < 0 || size_t(field) >= m_fields.size())
        return {};
    if (m_pos < 0)
        return emptyValue(m_fields[size_t(field)]);
    return m_rows[size_t(m_pos)].current[size_t(field)];
}

const QVariant *ViewCursor::heldValue(int field) const
{
    if (field < 0 || size_t(field) >= m_fields.size() || m_pos < 0)
        return nullptr;
    return &m_rows[size_t(m_pos)].current[size_t(field)];
}

QVariant ViewCursor::valueAt(int position, int field)
{
    if (field < 0 || size_t(field) >= m_fields.size() || position < 0)
        return {};
    if (pagedByKey())
        return pagedValueAt(position, field);
    int p = 0;
    for (size_t i = 0; ensureRow(i); ++i) {
        if (!visible(m_rows[i]))
            continue;
        if (p == position)
            return m_rows[i].current[size_t(field)];
        ++p;
    }
    return {};
}

// A row of a view read by key, counted from the first row of the query: from the window when it holds the
// row, else from a few pages kept beside it (the rows a grid shows above or below the window, or where its
// scroll bar was dragged), read by key next to the window and by offset further away. The pointer and the
// window stay as they are.
QVariant ViewCursor::pagedValueAt(int position, int field)
{
    const qint64 start = windowOffset();
    qint64 p = start;
    for (const Row &r : m_rows) {
        if (!visible(r))
            continue;
        if (p == position)
            return r.current[size_t(field)];
        ++p;
    }
    const qint64 end = p; // one past the window's last row
    for (const PeekPage &page : m_peek)
        if (position >= page.offset && position < page.offset + qint64(page.rows.size()))
            return page.rows[size_t(position - page.offset)].current[size_t(field)];
    PeekPage page;
    const int m = int(m_keyset->order.size());
    bool ok = false;
    if (position >= end && position < end + m_fetchSize && !m_rows.empty() && !m_rows.back().keys.empty() && !m_atEnd) {
        ok = readPage(Page::After, m_rows.back().keys, m, 0, &page.rows, nullptr);
        page.offset = end;
    } else if (position < start && position >= start - m_fetchSize && !m_rows.empty() && !m_rows.front().keys.empty()) {
        ok = readPage(Page::Before, m_rows.front().keys, m, 0, &page.rows, nullptr);
        page.offset = start - qint64(page.rows.size());
    } else {
        page.offset = qint64(position) - qint64(position) % m_fetchSize;
        ok = readPage(Page::At, {}, 0, page.offset, &page.rows, nullptr);
    }
    if (!ok || page.rows.empty() || position < page.offset || position >= page.offset + qint64(page.rows.size())) {
        // Past the stored rows: the rows appended here and kept aside while the window stands elsewhere.
        std::vector<const Row *> appended;
        for (const Row &r : m_held)
            if (r.state == Row::Appended && !r.pending)
                appended.push_back(&r);
        const qint64 from = rowCount() - qint64(appended.size());
        if (!appended.empty() && position >= from && position - from < qint64(appended.size()))
            return appended[size_t(position - from)]->current[size_t(field)];
        return {};
    }
    // A row kept aside shows its entries, not what is stored.
    for (Row &r : page.rows)
        for (const Row &h : m_held)
            if (h.recno != 0 && h.recno == r.recno)
                r.current = h.current;
    const QVariant out = page.rows[size_t(position - page.offset)].current[size_t(field)];
    if (m_peek.size() >= 4)
        m_peek.erase(m_peek.begin());
    m_peek.push_back(std::move(page));
    return out;
}

} // namespace engine
