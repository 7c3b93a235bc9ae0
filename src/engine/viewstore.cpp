// The whole save of a document's lines: the last writer's version becomes the stored one, whatever another
// workstation stored meanwhile (lines it added are removed, lines it removed come back, lines it changed take this
// cursor's values), so that the stock moves computed from the cursor's rows are the moves of what is stored.

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/schema.h"
#include "engine/session.h"
#include "engine/value.h"
#include "engine/viewkeys.h"

#include <sqlite3.h>

#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace engine {

namespace {

// A column as SQLite stores it, in the form storedForm gives a value: integers as qlonglong, texts as QString;
// anything else (a real, a blob, a NULL: not written by this engine) as no value, which equals none.
QVariant storedColumn(sqlite3_stmt *s, int col)
{
    switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(s, col));
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, col)),
                                 sqlite3_column_bytes(s, col));
    default:
        return {};
    }
}

// Whether a field's value is stored so already, told without making its stored form: a text field's text without its
// trailing blanks against a stored text, a figure's units against a stored integer. Anything else (another type on
// either side) is not told here: false, and the caller compares the stored forms.
bool storedAlready(const QVariant &current, const FieldDef &field, const QVariant &stored)
{
    switch (field.type) {
    case FieldType::Char: {
        if (current.metaType() != QMetaType::fromType<QString>() || stored.metaType() != QMetaType::fromType<QString>())
            return false;
        QStringView text(*static_cast<const QString *>(current.constData()));
        while (!text.isEmpty() && text.back() == u' ')
            text.chop(1);
        return text == *static_cast<const QString *>(stored.constData());
    }
    case FieldType::Numeric:
        if (current.metaType() != QMetaType::fromType<Decimal>() ||
            stored.metaType() != QMetaType::fromType<qlonglong>())
            return false;
        return qlonglong(static_cast<const Decimal *>(current.constData())->unitsAt(field.decimals)) ==
               *static_cast<const qlonglong *>(stored.constData());
    default:
        return false;
    }
}

} // namespace

bool ViewCursor::updateEveryField(const Row &row, qint64 recno, QString *error, Writes &writes,
                                  const std::vector<bool> *moved, const std::vector<QVariant> *stored, bool *stale)
{
    writes.columns.clear();
    writes.values.clear();
    const std::vector<QVariant> &read = originalOf(row);
    size_t at = 0; // the base column's place among the stored values
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const int b = m_fieldToBase[i];
        if (b < 0)
            continue;
        const FieldDef &bf = m_base->fields[size_t(b)];
        const QVariant *now = stored && at < stored->size() ? &(*stored)[at] : nullptr;
        ++at;
        if (now && storedAlready(row.current[i], bf, *now))
            continue; // as below: stored so already
        QVariant value = storedForm(row.current[i], bf);
        if (moved && (*moved)[i] && value == storedForm(read[i], bf)) {
            if (stale && !(now && now->isValid() && *now == value))
                *stale = true; // stored otherwise than the cursor holds it
            continue;          // another document's relative move stands
        }
        if (now && now->isValid() && *now == value)
            continue; // stored so already: writing it again would change nothing but cost the row's index updates

        writes.columns.push_back(b);
        writes.values.push_back(std::move(value));
    }
    if (writes.columns.empty())
        return true;
    Statement *s = updateStatement(writes, false, error);
    if (!s)
        return false;
    int idx = 1;
    for (const QVariant &value : writes.values)
        bindParameter(s->get(), idx++, value);
    sqlite3_bind_int64(s->get(), idx, recno);
    s->step();
    const bool ok = s->ok();
    if (!ok && error)
        *error = s->error();
    s->reset();
    return ok;
}

bool ViewCursor::prepareWholeSave(QString *error)
{
    if (!m_view.sendUpdates || !m_base) {
        if (error)
            *error = u"檢視 %1 不可更新"_s.arg(m_view.name);
        return false;
    }
    Database &db = m_session.database();
    if (!db.inTransaction()) {
        if (error)
            *error = u"%1: a whole save needs the caller's transaction"_s.arg(m_view.name);
        return false;
    }
    m_kept.stage = KeptRows::None; // what an earlier save kept is not this one's
    if (paged() || !m_atStart || !m_atEnd)
        return true; // rows of the query the cursor never read are not its to remove
    // Rows written before in the transaction were not compared with what is stored: the save does not make the stored
    // rows the cursor's then, as far as the rows kept after the commit go.
    bool clean = std::none_of(m_rows.cbegin(), m_rows.cend(), [](const Row &r) { return r.pending; });

    // The rows the query gives now, read under the save's write lock.
    QVariantList params;
    if (!resolveParameters(&params, error))
        return false;
    // With each row's updatable fields as stored, so that only the fields that differ from the cursor's are written
    // (a delete, whose rows all go, needs none of them).
    const bool compares = std::any_of(m_rows.cbegin(), m_rows.cend(), [](const Row &r) {
        return !r.pending && (r.state == Row::Clean || r.state == Row::Modified);
    });
    QStringList columns;
    for (size_t i = 0; compares && i < m_fields.size(); ++i)
        if (const int b = m_fieldToBase[i]; b >= 0)
            columns << u'"' + m_base->fields[size_t(b)].name + u'"';
    // Without columns to compare the view's own row numbers are the stored rows (each is a base row read by the same
    // statement), so the query is read as it stands: an index on its condition gives them without the base rows.
    // Only which rows the query gives counts here, not their order. Where an index gives the view's order (a line view
    // by its number and line number) the query is read in that order; where SQLite sorts for it (the stock count's
    // lines by their line key, an index on the number alone) the rows are taken in row number order instead, which
    // that index gives without the sort or the base rows. The statement kept by the connection tells which: it counts
    // the sorts of its runs.
    const auto statement = [&](const QString &order) {
        const QString rowNumbers = u"SELECT __recno FROM (%1)%2"_s.arg(schema::viewSelect(m_view), order);
        return db.prepare(
            compares ? u"SELECT recno%1 FROM \"%2\" WHERE recno IN (%3)"_s.arg(
                           columns.isEmpty() ? QString() : u", "_s + columns.join(u", "_s), m_base->name, rowNumbers)
                     : rowNumbers,
            error);
    };
    Statement s = statement(QString());
    if (s && sqlite3_stmt_status(s.get(), SQLITE_STMTSTATUS_SORT, 0) > 0)
        s = statement(u" ORDER BY __recno"_s);
    if (!s)
        return false;
    bindViewParameters(s, params);
    QSet<qint64> storedNow;
    QHash<qint64, std::vector<QVariant>> storedRows;
    while (s.step()) {
        if (sqlite3_column_type(s.get(), 0) == SQLITE_NULL)
            continue; // a view row without a base row (an outer join) names no stored row
        const qint64 recno = sqlite3_column_int64(s.get(), 0);
        storedNow << recno;
        if (!compares)
            continue;
        std::vector<QVariant> &values = storedRows[recno];
        values.reserve(size_t(columns.size()));
        for (int c = 1; c <= int(columns.size()); ++c)
            values.push_back(storedColumn(s.get(), c));
    }
    if (!s.ok()) {
        if (error)
            *error = s.error();
        return false;
    }

    const QString exists = u"SELECT COUNT(*) FROM \"%1\" WHERE recno = ?"_s.arg(m_base->name);
    // The figures other documents move, by view field, found once for every row.
    std::vector<bool> moved(m_fields.size(), false);
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (const int b = m_fieldToBase[i]; b >= 0)
            moved[i] = m_view.movedElsewhere.contains(m_base->fields[size_t(b)].name, Qt::CaseInsensitive);
    Writes writes;
    QSet<qint64> held;
    for (Row &r : m_rows) {
        if (r.pending) {
            held << r.recno << r.pendingRecno; // written already by this transaction
            continue;
        }
        if (r.state == Row::Appended || r.state == Row::AppendedDeleted)
            continue;
        held << r.recno;
        if (r.state == Row::Deleted)
            continue; // tableUpdate removes it (already gone: nothing to do)
        // A row the query no longer gives may still be stored (another connection changed its number).
        if (storedNow.contains(r.recno) || db.scalar(exists, {r.recno}).toLongLong() > 0) {
            const auto stored = storedRows.constFind(r.recno);
            bool stale = false;
            if (!updateEveryField(r, r.recno, error, writes, &moved, stored == storedRows.cend() ? nullptr : &*stored,
                                  &stale))
                return false;
            clean = clean && !stale;
            if (r.state == Row::Modified) {
                // Written whole already: the update that follows has nothing left to write for it.
                r.pending = true;
                r.touched = false;
                wroteCurrent(r);
            }
            continue;
        }
        // Removed by another connection: stored again as a new row, with what the cursor shows.
        if (r.original.empty())
            r.original = r.current;
        r.recno = 0;
        r.state = Row::Appended;
    }
    for (qint64 recno : std::as_const(storedNow))
        if (!held.contains(recno) &&
            !db.exec(u"DELETE FROM \"%1\" WHERE recno = ?"_s.arg(m_base->name), {recno}, error))
            return false;
    m_peek.clear();
    keepWholeSave(clean, params, !compares);
    return true;
}

} // namespace engine
