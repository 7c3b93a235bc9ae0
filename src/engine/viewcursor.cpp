#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/schema.h"
#include "engine/session.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace engine {

namespace {

QString q(const QString &name) { return u'"' + name + u'"'; }

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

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
}

bool ViewCursor::resolveParameters(QVariantList *values, QString *) const
{
    for (const QString &p : m_view.parameters)
        *values << m_session.parameter(p);
    return true;
}

void ViewCursor::clear()
{
    m_rows.clear();
    m_pos = -1;
    m_bof = true;
}

void ViewCursor::setFetchSize(int rows) { m_fetchSize = std::max(0, rows); }

bool ViewCursor::requery(QString *error)
{
    QVariantList params;
    if (!resolveParameters(&params, error))
        return false;
    m_params = std::move(params);
    m_rows.clear();
    m_complete = false;
    m_total = -1;
    m_pos = -1;
    m_bof = true;
    if (!fetch(error))
        return false;
    m_pos = m_rows.empty() ? -1 : 0;
    m_bof = m_rows.empty();
    return true;
}

namespace {
// Parameters bind in the stored form of what they are compared with: text trimmed, numbers as units.
void bindViewParameters(Statement &s, const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &p = params[i];
        if (p.metaType() == QMetaType::fromType<Decimal>())
            sqlite3_bind_int64(s.get(), i + 1, p.value<Decimal>().units());
        else
            s.bind(i + 1, p);
    }
}
} // namespace

bool ViewCursor::fetch(QString *error)
{
    if (m_complete)
        return true;
    Database &db = m_session.database();
    const bool page = paged();
    const QString sql = page ? u"SELECT * FROM (%1) LIMIT ? OFFSET ?"_s.arg(schema::viewSelect(m_view))
                             : schema::viewSelect(m_view);
    Statement s = db.prepare(sql, error);
    if (!s)
        return false;
    bindViewParameters(s, m_params);
    if (page) {
        sqlite3_bind_int64(s.get(), int(m_params.size()) + 1, m_fetchSize);
        sqlite3_bind_int64(s.get(), int(m_params.size()) + 2, qint64(m_rows.size()));
    }
    sqlite3_stmt *stmt = s.get();
    const int n = sqlite3_column_count(stmt);
    std::vector<int> columns; // result column of each view field
    int recnoCol = -1;
    for (int c = 0; c < n; ++c) {
        const char *name = sqlite3_column_name(stmt, c);
        if (qstricmp(name, "__recno") == 0)
            recnoCol = c;
        if (!hiddenColumn(name))
            columns.push_back(c);
    }
    qint64 read = 0;
    while (s.step()) {
        Row r;
        r.recno = recnoCol >= 0 ? sqlite3_column_int64(stmt, recnoCol) : 0;
        r.current.reserve(m_fields.size());
        for (size_t i = 0; i < m_fields.size() && i < columns.size(); ++i)
            r.current.push_back(readColumn(stmt, columns[i], m_fields[i]));
        m_rows.push_back(std::move(r)); // original stays empty: a clean row is its own original
        ++read;
    }
    if (!s.ok())
        return fail(error, s.error());
    m_complete = !page || read < m_fetchSize;
    return true;
}

bool ViewCursor::ensureRow(size_t i)
{
    while (i >= m_rows.size() && !m_complete) {
        const size_t before = m_rows.size();
        if (!fetch(nullptr) || m_rows.size() == before)
            m_complete = true;
    }
    return i < m_rows.size();
}

const std::vector<QVariant> &ViewCursor::originalOf(const Row &row)
{
    return row.original.empty() ? row.current : row.original;
}

bool ViewCursor::visible(const Row &row) const
{
    return row.state != Row::Deleted && row.state != Row::AppendedDeleted;
}

bool ViewCursor::leaveRow(QString *error)
{
    if (m_buffering != Buffering::Row || m_pos < 0 || size_t(m_pos) >= m_rows.size())
        return true;
    if (m_rows[size_t(m_pos)].state == Row::Clean)
        return true;
    return tableUpdate(false, false, error);
}

bool ViewCursor::first()
{
    if (!leaveRow(nullptr))
        return false;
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
    while (!m_complete && ensureRow(m_rows.size())) {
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
    if (!leaveRow(nullptr))
        return false;
    for (size_t i = size_t(m_pos) + 1; ensureRow(i); ++i)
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
    if (!leaveRow(nullptr))
        return false;
    size_t start = m_pos < 0 ? m_rows.size() : size_t(m_pos);
    for (size_t i = start; i-- > 0;)
        if (visible(m_rows[i])) {
            m_pos = int(i);
            m_bof = false;
            return true;
        }
    m_bof = true;
    return false;
}

bool ViewCursor::eof() const { return m_pos < 0; }
bool ViewCursor::bof() const { return m_bof; }

qint64 ViewCursor::recno() const
{
    if (m_pos < 0)
        return 0;
    const Row &r = m_rows[size_t(m_pos)];
    return r.recno;
}

qint64 ViewCursor::rowCount() const
{
    if (!m_complete) {
        // A paged view holds no changes: the query's count is the number of rows.
        if (m_total < 0) {
            Statement st = m_session.database().prepare(u"SELECT COUNT(*) FROM (%1)"_s.arg(schema::viewSelect(m_view)));
            if (st) {
                bindViewParameters(st, m_params);
                m_total = st.step() ? sqlite3_column_int64(st.get(), 0) : qint64(m_rows.size());
            }
        }
        return std::max(m_total, qint64(m_rows.size()));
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
    return p;
}

bool ViewCursor::goPosition(int position)
{
    if (!leaveRow(nullptr))
        return false;
    int p = 0;
    for (size_t i = 0; ensureRow(i); ++i) {
        if (!visible(m_rows[i]))
            continue;
        if (p == position) {
            m_pos = int(i);
            m_bof = false;
            return true;
        }
        ++p;
    }
    return false;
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
    for (size_t i = 0; ensureRow(i); ++i) {
        if (visible(m_rows[i]) && storedForm(m_rows[i].current[size_t(f)], m_fields[size_t(f)]) == key) {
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

QVariant ViewCursor::valueAt(int position, int field)
{
    if (field < 0 || size_t(field) >= m_fields.size() || position < 0)
        return {};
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

QVariant ViewCursor::originalValue(int field) const
{
    if (field < 0 || size_t(field) >= m_fields.size() || m_pos < 0)
        return {};
    return originalOf(m_rows[size_t(m_pos)])[size_t(field)];
}

bool ViewCursor::setValue(int field, const QVariant &v, QString *error)
{
    if (field < 0 || size_t(field) >= m_fields.size())
        return fail(error, u"欄位不存在"_s);
    if (m_pos < 0)
        return fail(error, u"沒有目前的記錄"_s);
    QVariant n;
    if (!normalize(v, m_fields[size_t(field)], &n, error))
        return false;
    Row &r = m_rows[size_t(m_pos)];
    if (r.original.empty())
        r.original = r.current; // first change: keep what was read, for the conflict check and revert
    r.current[size_t(field)] = n;
    if (r.state == Row::Clean)
        r.state = Row::Modified;
    return true;
}

void ViewCursor::appendRow()
{
    leaveRow(nullptr);
    Row r;
    for (const FieldDef &f : m_fields)
        r.current.push_back(emptyValue(f));
    r.original = r.current;
    r.state = Row::Appended;
    m_rows.push_back(std::move(r));
    m_pos = int(m_rows.size()) - 1;
    m_bof = false;
}

bool ViewCursor::deleteRow(QString *error)
{
    if (m_pos < 0)
        return fail(error, u"沒有目前的記錄"_s);
    Row &r = m_rows[size_t(m_pos)];
    // The pointer stays on the deleted row until it moves, so an update of "the current row" removes it.
    r.state = r.state == Row::Appended ? Row::AppendedDeleted : Row::Deleted;
    return true;
}

bool ViewCursor::isRowModified() const
{
    return m_pos >= 0 && m_rows[size_t(m_pos)].state != Row::Clean;
}

bool ViewCursor::isModified() const
{
    for (const Row &r : m_rows)
        if (r.state != Row::Clean)
            return true;
    return false;
}

bool ViewCursor::writeRow(Row &row, bool force, QString *error)
{
    Database &db = m_session.database();
    const QString table = q(m_base->name);
    switch (row.state) {
    case Row::Clean:
    case Row::AppendedDeleted:
        return true;
    case Row::Modified: {
        QStringList sets, checks;
        QVariantList setValues, checkValues;
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const int b = m_fieldToBase[i];
            if (b < 0)
                continue;
            const FieldDef &bf = m_base->fields[size_t(b)];
            const QVariant now = storedForm(row.current[i], bf);
            const QVariant was = storedForm(originalOf(row)[i], bf);
            if (now == was)
                continue;
            sets << q(bf.name) + u" = ?"_s;
            setValues << now;
            checks << q(bf.name) + u" = ?"_s;
            checkValues << was;
        }
        if (sets.isEmpty())
            return true;
        QString sql = u"UPDATE %1 SET %2 WHERE recno = ?"_s.arg(table, sets.join(u','));
        if (!force && !checks.isEmpty())
            sql += u" AND "_s + checks.join(u" AND "_s);
        QVariantList params = setValues;
        params << (row.pending ? row.pendingRecno : row.recno);
        if (!force)
            params << checkValues;
        if (!db.exec(sql, params, error))
            return false;
        if (db.changes() == 0)
            return fail(error, u"資料已被其他使用者變更或刪除"_s);
        return true;
    }
    case Row::Appended: {
        QStringList cols, marks;
        QVariantList values;
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const int b = m_fieldToBase[i];
            if (b < 0)
                continue;
            const FieldDef &bf = m_base->fields[size_t(b)];
            cols << q(bf.name);
            marks << u"?"_s;
            values << storedForm(row.current[i], bf);
        }
        const QString sql = cols.isEmpty() ? u"INSERT INTO %1 DEFAULT VALUES"_s.arg(table)
                                           : u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, cols.join(u','),
                                                                                      marks.join(u','));
        if (!db.exec(sql, values, error))
            return false;
        row.pendingRecno = db.lastInsertRowid();
        return true;
    }
    case Row::Deleted: {
        QString sql = u"DELETE FROM %1 WHERE recno = ?"_s.arg(table);
        QVariantList params{row.recno};
        if (!force) {
            for (const QString &k : m_view.keyFields) {
                const int vi = fieldIndex(k);
                const int b = vi < 0 ? -1 : m_base->fieldIndex(k);
                if (b < 0)
                    continue;
                sql += u" AND %1 = ?"_s.arg(q(m_base->fields[size_t(b)].name));
                params << storedForm(originalOf(row)[size_t(vi)], m_base->fields[size_t(b)]);
            }
        }
        if (!db.exec(sql, params, error))
            return false;
        if (!force && db.changes() == 0 &&
            db.scalar(u"SELECT COUNT(*) FROM %1 WHERE recno = ?"_s.arg(table), {row.recno}).toLongLong() > 0)
            return fail(error, u"資料已被其他使用者變更"_s);
        return true;
    }
    }
    return true;
}

bool ViewCursor::tableUpdate(bool allRows, bool force, QString *error)
{
    if (!m_view.sendUpdates || !m_base)
        return fail(error, u"檢視 %1 不可更新"_s.arg(m_view.name));
    std::vector<size_t> todo;
    if (allRows) {
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].state != Row::Clean)
                todo.push_back(i);
    } else if (m_pos >= 0 && m_rows[size_t(m_pos)].state != Row::Clean) {
        todo.push_back(size_t(m_pos));
    }
    if (todo.empty())
        return true;

    Database &db = m_session.database();
    const bool own = !db.inTransaction();
    if (own && !db.begin(error))
        return false;
    if (!m_pendingHook) {
        m_pendingHook = true;
        std::weak_ptr<int> alive = m_alive;
        db.onTransactionEnd([this, alive](bool committed) {
            if (alive.lock())
                finalise(committed);
        });
    }
    for (size_t i : todo) {
        Row &r = m_rows[i];
        if (!writeRow(r, force, error)) {
            if (own)
                db.rollback();
            return false;
        }
        r.pending = true;
    }
    if (own)
        return db.commit(error);
    return true;
}

void ViewCursor::finalise(bool committed)
{
    m_pendingHook = false;
    const Row *keepRow = m_pos >= 0 ? &m_rows[size_t(m_pos)] : nullptr;
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    int newPos = -1;
    for (Row &r : m_rows) {
        const bool wasCurrent = &r == keepRow;
        if (r.pending) {
            r.pending = false;
            if (committed) {
                if (r.state == Row::Deleted || r.state == Row::AppendedDeleted)
                    continue; // gone from the table and from the buffer
                if (r.state == Row::Appended)
                    r.recno = r.pendingRecno;
                r.state = Row::Clean;
                r.original.clear();
            }
            r.pendingRecno = 0;
        }
        if (wasCurrent)
            newPos = int(rows.size());
        rows.push_back(std::move(r));
    }
    m_rows = std::move(rows);
    // A current row deleted for good leaves the pointer at the end; the window requeries and moves on.
    m_pos = newPos;
}

void ViewCursor::tableRevert(bool allRows)
{
    auto revert = [](Row &r) {
        if (!r.original.empty())
            r.current = std::move(r.original);
        r.original.clear();
        r.state = Row::Clean;
    };
    if (!allRows) {
        if (m_pos < 0)
            return;
        Row &r = m_rows[size_t(m_pos)];
        if (r.state == Row::Appended || r.state == Row::AppendedDeleted) {
            m_rows.erase(m_rows.begin() + m_pos);
            m_pos = -1;
            first();
            return;
        }
        revert(r);
        return;
    }
    std::vector<Row> rows;
    for (Row &r : m_rows) {
        if (r.state == Row::Appended || r.state == Row::AppendedDeleted)
            continue;
        revert(r);
        rows.push_back(std::move(r));
    }
    const int oldPos = m_pos;
    m_rows = std::move(rows);
    m_pos = m_rows.empty() ? -1 : std::min(std::max(oldPos, 0), int(m_rows.size()) - 1);
    m_bof = m_rows.empty();
}

} // namespace engine
