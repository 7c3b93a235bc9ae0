// The changes through a ViewCursor: the values set, rows appended and deleted, and their writing to the view's
// base table (tableUpdate) or their undoing (tableRevert), with the end of the transaction that keeps or drops
// what was written.

#include "engine/cursor.h"

#include "engine/database.h"
#include "engine/databaseparts.h"
#include "engine/schema.h"
#include "engine/session.h"

#include <QHash>

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace engine {

using detail::fail;

namespace {

QString q(const QString &name)
{
    return u'"' + name + u'"';
}

// Binds a field's value as the base table stores it (what binding its storedForm gives), without the
// intermediate value: a memo without trailing blanks, like every text bound as a parameter.
void bindStored(sqlite3_stmt *stmt, int index, const QVariant &value, const FieldDef &field)
{
    if (field.type == FieldType::Memo)
        bindParameter(stmt, index, storedForm(value, field));
    else
        bindNormalized(stmt, index, value, field);
}

// One field's values normalised for many rows (ViewCursor::appendRows). normalize gives equal values equal results,
// so a value equal to the one before it in the field, or a text met before in it, takes the result made for that one:
// the rows share one copy of it (a code scanned many times, the same warehouse on every line) instead of each padding
// its own. An empty text is always normalised itself (a null and an empty text compare equal but are kept apart).
// A value normalize would give back as it is (a figure at its field's decimals) is taken from the caller into the row
// instead of copied. The values and the results stay where the caller put them while it is used.
class FieldValues
{
public:
    explicit FieldValues(const FieldDef &field) : m_field(field) {}

    bool normalized(QVariant &v, QVariant *out, QString *error)
    {
        // Taken first: moving a figure into the row costs less than copying the one before, and holds the same.
        if (isOwnNormalForm(v, m_field)) {
            out->swap(v);
            m_lastIn = m_lastOut = out; // the row's value is the one taken
            return true;
        }
        if (m_lastIn && same(v, *m_lastIn)) {
            *out = *m_lastOut;
            return true;
        }
        const QString *text =
            v.metaType() == QMetaType::fromType<QString>() ? static_cast<const QString *>(v.constData()) : nullptr;
        if (text && text->isEmpty())
            text = nullptr;
        if (const auto it = text ? m_texts.constFind(*text) : m_texts.cend(); it != m_texts.cend()) {
            *out = *it;
        } else {
            if (!normalize(v, m_field, out, error))
                return false;
            if (text)
                m_texts.insert(*text, *out);
        }
        m_lastIn = &v;
        m_lastOut = out;
        return true;
    }

private:
    template <typename T> static const T &held(const QVariant &v) { return *static_cast<const T *>(v.constData()); }

    // The same value as far as normalize can tell: the same type and equal (a figure at the same scale).
    static bool same(const QVariant &a, const QVariant &b)
    {
        if (a.metaType() != b.metaType())
            return false;
        if (a.metaType() == QMetaType::fromType<Decimal>()) {
            const auto *x = static_cast<const Decimal *>(a.constData());
            const auto *y = static_cast<const Decimal *>(b.constData());
            return x->units() == y->units() && x->scale() == y->scale();
        }
        switch (a.typeId()) {
        case QMetaType::QString: {
            const auto *x = static_cast<const QString *>(a.constData());
            return !x->isEmpty() && *x == *static_cast<const QString *>(b.constData());
        }
        case QMetaType::Int:
            return held<int>(a) == held<int>(b);
        case QMetaType::LongLong:
            return held<qlonglong>(a) == held<qlonglong>(b);
        case QMetaType::Bool:
            return held<bool>(a) == held<bool>(b);
        default:
            return false;
        }
    }

    const FieldDef &m_field;
    // The value before and its result, where the caller holds them (both live as long as this).
    const QVariant *m_lastIn = nullptr, *m_lastOut = nullptr;
    QHash<QString, QVariant> m_texts;
};

} // namespace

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
    storeNormalized(field, std::move(n));
    return true;
}

bool ViewCursor::setNormalized(int field, const QVariant &normalized, QString *error)
{
    if (field < 0 || size_t(field) >= m_fields.size())
        return fail(error, u"欄位不存在"_s);
    if (m_pos < 0)
        return fail(error, u"沒有目前的記錄"_s);
    storeNormalized(field, QVariant(normalized));
    return true;
}

void ViewCursor::storeNormalized(int field, QVariant &&normalized)
{
    Row &r = m_rows[size_t(m_pos)];
    m_peek.clear();
    touch(r);
    if (r.original.empty() && r.state != Row::Appended && r.state != Row::AppendedDeleted)
        r.original = r.current; // first change: keep what was read, for the conflict check and revert
    r.current[size_t(field)] = std::move(normalized);
    if (r.state == Row::Clean)
        r.state = Row::Modified;
}

const std::vector<QVariant> &ViewCursor::emptyRow()
{
    if (m_emptyRow.empty() && !m_fields.empty()) {
        m_emptyRow.reserve(m_fields.size());
        for (const FieldDef &f : m_fields)
            m_emptyRow.push_back(emptyValue(f));
    }
    return m_emptyRow;
}

void ViewCursor::appendRow()
{
    appendRowOf(std::vector<QVariant>(emptyRow()));
}

void ViewCursor::appendRowOf(std::vector<QVariant> &&current)
{
    leaveRow(nullptr);
    // A new row of an updatable view follows the last stored row: the window goes to the last page.
    if (m_view.sendUpdates && pagedByKey() && !m_atEnd)
        loadWindow(Page::Last, {}, 0, 0);
    m_peek.clear();
    Row &r = m_rows.emplace_back();
    r.current = std::move(current);
    r.state = Row::Appended; // its original is the empty row (originalOf)
    m_pos = int(m_rows.size()) - 1;
    m_bof = false;
}

bool ViewCursor::appendRows(const std::vector<int> &fields, std::vector<QVariant> values, QString *error)
{
    if (values.empty())
        return true;
    if (fields.empty() || values.size() % fields.size() != 0)
        return fail(error, u"新增的值不足一列"_s);
    std::vector<FieldValues> normalizers;
    normalizers.reserve(fields.size());
    for (const int f : fields) {
        if (f < 0 || size_t(f) >= m_fields.size())
            return fail(error, u"欄位不存在"_s);
        normalizers.emplace_back(m_fields[size_t(f)]);
    }
    // Every row made and checked first, so that a refusal leaves the view as it was.
    // A field given a value starts null rather than as a copy of its empty value that the value would replace.
    const size_t width = fields.size(), count = values.size() / width;
    std::vector<QVariant> blank = emptyRow();
    for (const int f : fields)
        blank[size_t(f)] = QVariant();
    std::vector<std::vector<QVariant>> rows(count, blank);
    for (size_t r = 0; r < count; ++r)
        for (size_t i = 0; i < width; ++i)
            if (!normalizers[i].normalized(values[r * width + i], &rows[r][size_t(fields[i])], error))
                return false;
    m_rows.reserve(m_rows.size() + count);
    for (std::vector<QVariant> &row : rows)
        appendRowOf(std::move(row));
    return true;
}

bool ViewCursor::deleteRow(QString *error)
{
    if (m_pos < 0)
        return fail(error, u"沒有目前的記錄"_s);
    Row &r = m_rows[size_t(m_pos)];
    m_peek.clear();
    touch(r);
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
    for (const auto *rows : {&m_rows, &m_held})
        for (const Row &r : *rows)
            if (r.state != Row::Clean)
                return true;
    return false;
}

Statement *ViewCursor::updateStatement(Writes &writes, bool checked, QString *error)
{
    for (Writes::Update &u : writes.updates)
        if (u.checked == checked && u.columns == writes.columns)
            return &u.statement;
    QStringList sets;
    for (const int b : writes.columns)
        sets << q(m_base->fields[size_t(b)].name) + u" = ?"_s;
    QString sql = u"UPDATE %1 SET %2 WHERE recno = ?"_s.arg(q(m_base->name), sets.join(u','));
    if (checked)
        sql += u" AND "_s + sets.join(u" AND "_s);
    Statement s = m_session.database().prepare(sql, error);
    if (!s)
        return nullptr;
    if (writes.updates.size() >= Writes::kForms) {
        writes.spare = std::move(s);
        return &writes.spare;
    }
    writes.updates.push_back({writes.columns, checked, std::move(s)});
    return &writes.updates.back().statement;
}

bool ViewCursor::writeRow(Row &row, bool force, QString *error, Writes &writes)
{
    Database &db = m_session.database();
    switch (row.state) {
    case Row::Clean:
        return true;
    case Row::AppendedDeleted:
        if (row.pending && row.pendingRecno != 0) {
            // Inserted by an earlier write of the transaction still open: that row goes again.
            if (!db.exec(u"DELETE FROM %1 WHERE recno = ?"_s.arg(q(m_base->name)), {row.pendingRecno}, error))
                return false;
            row.pendingRecno = 0;
        }
        return true;
    case Row::Modified: {
        // Written inside the open transaction and not changed since (a setValue marks it touched): its values are
        // the ones that write left it with, so no field differs from it.
        if (row.pending && !row.touched && writeKnown(row))
            return true;
        // Written already inside the open transaction: the table holds that write, not what was read.
        // (A touched row's write was kept aside when it changed: `written` holds it.)
        const std::vector<QVariant> &stored = row.pending && !row.written.empty() ? row.written : originalOf(row);
        std::vector<int> changed; // view fields whose stored form changed
        writes.columns.clear();
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const int b = m_fieldToBase[i];
            if (b < 0)
                continue;
            const FieldDef &bf = m_base->fields[size_t(b)];
            if (storedForm(row.current[i], bf) == storedForm(stored[i], bf))
                continue;
            changed.push_back(int(i));
            writes.columns.push_back(b);
        }
        if (changed.empty())
            return true;
        Statement *s = updateStatement(writes, !force, error);
        if (!s)
            return false;
        int idx = 1;
        for (int i : changed)
            bindStored(s->get(), idx++, row.current[size_t(i)], m_base->fields[size_t(m_fieldToBase[size_t(i)])]);
        sqlite3_bind_int64(s->get(), idx++, row.recno);
        if (!force)
            for (int i : changed)
                bindStored(s->get(), idx++, stored[size_t(i)], m_base->fields[size_t(m_fieldToBase[size_t(i)])]);
        s->step();
        const bool ok = s->ok();
        const QString failure = ok ? QString() : s->error();
        s->reset();
        if (!ok)
            return fail(error, failure);
        if (db.changes() == 0)
            return fail(error, u"資料已被其他使用者變更或刪除"_s);
        return true;
    }
    case Row::Appended: {
        if (row.pending && row.pendingRecno != 0) {
            // Inserted already by an earlier write of the transaction still open: that row takes the changes.
            return updateEveryField(row, row.pendingRecno, error, writes);
        }
        // The INSERT of every updatable field is the same for each new row: made once, taken from the cache once
        // for the run.
        if (!writes.insert) {
            if (m_insertSql.isEmpty()) {
                const QString table = q(m_base->name);
                QStringList cols, marks;
                for (size_t i = 0; i < m_fields.size(); ++i)
                    if (const int b = m_fieldToBase[i]; b >= 0) {
                        cols << q(m_base->fields[size_t(b)].name);
                        marks << u"?"_s;
                    }
                m_insertSql = cols.isEmpty()
                                  ? u"INSERT INTO %1 DEFAULT VALUES"_s.arg(table)
                                  : u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, cols.join(u','), marks.join(u','));
            }
            writes.insert = db.prepare(m_insertSql, error);
            if (!writes.insert)
                return false;
        }
        Statement &s = writes.insert;
        int idx = 1;
        for (size_t i = 0; i < m_fields.size(); ++i)
            if (const int b = m_fieldToBase[i]; b >= 0)
                bindStored(s.get(), idx++, row.current[i], m_base->fields[size_t(b)]);
        s.step();
        const bool ok = s.ok();
        const QString failure = ok ? QString() : s.error();
        s.reset();
        if (!ok)
            return fail(error, failure);
        row.pendingRecno = db.lastInsertRowid();
        return true;
    }
    case Row::Deleted: {
        const QString table = q(m_base->name);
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
    std::vector<Row *> todo;
    if (allRows) {
        for (auto *rows : {&m_rows, &m_held})
            for (Row &r : *rows)
                if (r.state != Row::Clean)
                    todo.push_back(&r);
    } else if (m_pos >= 0 && m_rows[size_t(m_pos)].state != Row::Clean) {
        todo.push_back(&m_rows[size_t(m_pos)]);
    }
    if (todo.empty())
        return true;
    m_peek.clear();

    Database &db = m_session.database();
    const bool own = !db.inTransaction();
    // A save of this view alone writes the base table's database only: it commits with that file's syncs.
    const QString home = db.databaseOf(m_base->name);
    if (own && !db.begin(home.isEmpty() ? QStringList() : QStringList{home}, error))
        return false;
    if (!m_pendingHook) {
        m_pendingHook = true;
        std::weak_ptr<int> alive = m_alive;
        db.onTransactionEnd([this, alive](bool committed) {
            if (alive.lock())
                finalise(committed);
        });
    }
    keepOwnWrites(true);
    // A forced update deletes its removed rows by their recnos in one statement (a document's delete removes all its
    // lines): nothing of theirs is compared, so one statement does what one per row would.
    std::vector<Row *> removed;
    if (force) {
        QString recnos;
        for (Row *row : todo)
            if (row->state == Row::Deleted && !row->pending) {
                recnos += (recnos.isEmpty() ? u"["_s : u","_s) + QString::number(row->recno);
                removed.push_back(row);
            }
        if (removed.size() > 1) {
            if (!db.exec(u"DELETE FROM %1 WHERE recno IN (SELECT value FROM json_each(?))"_s.arg(q(m_base->name)),
                         {recnos + u']'}, error)) {
                m_kept.stage = KeptRows::None;
                if (own)
                    db.rollback();
                return false;
            }
            for (Row *row : removed) {
                if (m_total >= 0)
                    --m_total;
                row->pending = true;
                row->touched = false;
            }
        } else {
            removed.clear();
        }
    }
    size_t nextRemoved = 0; // `removed` keeps the order of `todo`
    Writes writes;
    for (Row *row : todo) {
        Row &r = *row;
        if (nextRemoved < removed.size() && removed[nextRemoved] == row) {
            ++nextRemoved;
            continue; // removed by the statement above
        }
        const bool inserts = r.state == Row::Appended && !r.pending;
        const bool deletes = (r.state == Row::Deleted && !r.pending) ||
                             (r.state == Row::AppendedDeleted && r.pending && r.pendingRecno != 0);
        if (!writeRow(r, force, error, writes)) {
            m_kept.stage = KeptRows::None;
            if (own) {
                writes = {};
                db.rollback();
            }
            return false;
        }
        // The stored count as this connection sees it now (put back if the transaction rolls back).
        if (m_total >= 0)
            m_total += inserts ? 1 : deletes ? -1 : 0;
        r.pending = true;
        r.touched = false;
        if (r.state == Row::Appended || r.state == Row::Modified) {
            wroteCurrent(r);
            if (m_kept.stage == KeptRows::Saving && !readsBackAsHeld(r.current))
                m_kept.stage = KeptRows::None;
        }
    }
    keepOwnWrites(false);
    writes = {}; // given back before the transaction ends
    if (own)
        return db.commit(error);
    return true;
}

void ViewCursor::finalise(bool committed)
{
    m_pendingHook = false;
    m_peek.clear();
    // Rows kept aside: once stored for good the table holds them as they are; after a rollback they stay.
    bool aside = false;
    for (auto it = m_held.begin(); it != m_held.end();) {
        Row &r = *it;
        if (!r.pending) {
            ++it;
            continue;
        }
        if (!committed) {
            undoPending(r);
            ++it;
            continue;
        }
        aside = aside || r.state != Row::Modified;
        if (keepUnwritten(r)) {
            ++it;
            continue;
        }
        it = m_held.erase(it);
    }
    // A row stored or removed outside the window may stand before it.
    if (aside && !m_atStart)
        m_offset = -1;
    const Row *keepRow = m_pos >= 0 ? &m_rows[size_t(m_pos)] : nullptr;
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    int newPos = -1;
    m_gone = -1;
    for (Row &r : m_rows) {
        const bool wasCurrent = &r == keepRow;
        if (r.pending && !committed) {
            undoPending(r);
        } else if (r.pending && !keepUnwritten(r)) {
            const Row::State state = r.state;
            const qint64 inserted = r.pendingRecno;
            r.pending = false;
            r.touched = false;
            r.pendingRecno = 0;
            r.written.clear();
            r.writtenAsCurrent = false;
            if (state == Row::Deleted || state == Row::AppendedDeleted) {
                if (wasCurrent)
                    m_gone = int(rows.size());
                continue; // gone from the table and from the buffer
            }
            if (state == Row::Appended)
                r.recno = inserted;
            r.state = Row::Clean;
            r.original.clear();
        }
        if (wasCurrent)
            newPos = int(rows.size());
        rows.push_back(std::move(r));
    }
    m_rows = std::move(rows);
    // A current row deleted for good leaves the pointer at the end; the window requeries and moves on.
    m_pos = newPos;
}

void ViewCursor::undoPending(Row &r)
{
    // The stored count as it was before the transaction: its insert (still standing) and its delete go back.
    if (m_total >= 0)
        m_total += (r.state == Row::Appended || r.state == Row::AppendedDeleted) && r.pendingRecno != 0 ? -1
                   : r.state == Row::Deleted                                                            ? 1
                                                                                                        : 0;
    r.pending = false;
    r.touched = false;
    r.pendingRecno = 0;
    r.written.clear();
    r.writtenAsCurrent = false;
}

bool ViewCursor::keepUnwritten(Row &r)
{
    if (!r.touched)
        return false;
    const bool inserted = r.pendingRecno != 0;
    switch (r.state) {
    case Row::Appended:
    case Row::Modified:
        if (r.state == Row::Appended)
            r.recno = r.pendingRecno;
        r.state = Row::Modified;
        break;
    case Row::AppendedDeleted:
        if (!inserted)
            return false; // its delete was written: nothing of it is stored
        r.recno = r.pendingRecno;
        r.state = Row::Deleted;
        break;
    default:
        return false;
    }
    r.original = std::move(r.written); // kept aside by the touch
    r.pending = false;
    r.touched = false;
    r.pendingRecno = 0;
    r.written.clear();
    r.writtenAsCurrent = false;
    return true;
}

void ViewCursor::keepWritten(Row &r)
{
    if (!r.writtenAsCurrent)
        return;
    r.written = r.current;
    r.writtenAsCurrent = false;
}

void ViewCursor::touch(Row &r)
{
    if (r.pending)
        keepWritten(r);
    r.touched = r.pending;
}

void ViewCursor::wroteCurrent(Row &r)
{
    r.written.clear();
    r.writtenAsCurrent = true;
}

void ViewCursor::tableRevert(bool allRows)
{
    m_peek.clear();
    auto revert = [](Row &r) {
        keepWritten(r); // a row this transaction wrote: the table holds that write until it ends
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
    // Rows kept aside are as stored again: the table's copy serves once the window reaches them.
    std::erase_if(m_held, [&](Row &r) {
        if (r.state == Row::Appended || r.state == Row::AppendedDeleted)
            return true;
        revert(r);
        return !r.pending;
    });
    const int oldPos = m_pos;
    m_rows = std::move(rows);
    m_pos = m_rows.empty() ? -1 : std::min(std::max(oldPos, 0), int(m_rows.size()) - 1);
    m_bof = m_rows.empty();
}

} // namespace engine
