// The rows a whole save of a document's lines stored, kept as the view's rows after the commit. A whole save makes the
// stored lines exactly the cursor's, so when nothing but this cursor wrote the base table inside the transaction, no
// other connection committed to its file since the transaction read it, and every value reads back as the cursor holds
// it, the requery after the commit reads only the rows' numbers, in the view's order with its ties, and keeps the rows
// held instead of reading every value of every line again. Anything else reads the rows as before.

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/schema.h"
#include "engine/session.h"
#include "engine/value.h"
#include "engine/viewkeys.h"

#include <QHash>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace engine {

bool ViewCursor::readsAsStored() const
{
    if (m_readsAsStored)
        return *m_readsAsStored;
    m_readsAsStored = [&] {
        if (!m_base || !m_view.sendUpdates || !m_view.computedFields.empty() || m_fields.empty())
            return false;
        for (size_t i = 0; i < m_fields.size(); ++i)
            if (m_fieldToBase[i] < 0 || m_fields[i].type == FieldType::DateTime)
                return false; // a field the save leaves as stored; a time read back without what it held below seconds
        // The base table alone: in a join, even of the table with itself, a column may be another row's.
        const QString sql = schema::viewSelect(m_view);
        const auto keyset = keysetOf(m_view, sql);
        if (!keyset || keyset->from.trimmed().compare(m_base->name, Qt::CaseInsensitive) != 0)
            return false;
        Statement s = m_session.database().prepare(sql);
        if (!s)
            return false;
        sqlite3_stmt *stmt = s.get();
        const QByteArray base = m_base->name.toUtf8();
        size_t field = 0;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const char *name = sqlite3_column_name(stmt, c);
            const char *table = sqlite3_column_table_name(stmt, c);
            const char *origin = sqlite3_column_origin_name(stmt, c);
            if (!table || !origin || qstricmp(table, base.constData()) != 0)
                return false;
            if (qstricmp(name, "__recno") == 0 || qstricmp(name, "recno") == 0) {
                if (qstricmp(origin, "recno") != 0)
                    return false;
                continue;
            }
            if (field >= m_fields.size() || m_base->fields[size_t(m_fieldToBase[field])].name.compare(
                                                QString::fromUtf8(origin), Qt::CaseInsensitive) != 0)
                return false;
            ++field;
        }
        return field == m_fields.size();
    }();
    return *m_readsAsStored;
}

qint64 ViewCursor::dataVersion(const QString &schema) const
{
    QString error;
    const QVariant v = m_session.database().scalar(u"PRAGMA %1.data_version"_s.arg(schema), {}, &error);
    return error.isEmpty() && v.isValid() ? v.toLongLong() : -1;
}

void ViewCursor::keepWholeSave(bool clean)
{
    m_kept.stage = KeptRows::None;
    if (!clean || !m_held.empty() || !readsAsStored())
        return;
    Database &db = m_session.database();
    const QString home = db.databaseOf(m_base->name);
    if (home.isEmpty())
        return;
    const QString schema = Database::schemaFor(home);
    // Inside the transaction, which holds the file's write lock: the file as this save read and wrote it.
    const qint64 version = dataVersion(schema);
    if (version < 0)
        return;
    if (!m_kept.watching) {
        const QString table = m_base->name;
        db.watchWrites(table);
        m_kept.watching = true;
        std::weak_ptr<int> alive = m_alive;
        db.onTransactionEnd([this, alive, &db, table](bool committed) {
            const qint64 writes = db.writesTo(table);
            db.unwatchWrites(table);
            if (!alive.lock())
                return;
            m_kept.watching = false;
            const bool kept = committed && m_kept.stage == KeptRows::Saving && writes == m_kept.writes;
            m_kept.stage = kept ? KeptRows::Committed : KeptRows::None;
        });
    }
    m_kept.stage = KeptRows::Saving;
    m_kept.schema = schema;
    m_kept.version = version;
    m_kept.writes = db.writesTo(m_base->name);
}

void ViewCursor::keepOwnWrites(bool starting)
{
    if (m_kept.stage != KeptRows::Saving)
        return;
    const qint64 writes = m_session.database().writesTo(m_base->name);
    if (starting && writes != m_kept.writes)
        m_kept.stage = KeptRows::None; // something else of the connection wrote the table since
    else
        m_kept.writes = writes;
}

bool ViewCursor::readsBackAsHeld(const std::vector<QVariant> &values) const
{
    if (values.size() != m_fields.size())
        return false;
    for (size_t i = 0; i < values.size(); ++i) {
        const QVariant &v = values[i];
        const FieldDef &f = m_fields[i];
        switch (f.type) {
        case FieldType::Char:
        case FieldType::Memo: {
            if (v.metaType() != QMetaType::fromType<QString>())
                return false;
            const QString &text = *static_cast<const QString *>(v.constData());
            // A memo is stored without its trailing blanks (a text field is read back padded to its width again).
            if (f.type == FieldType::Memo && !text.isEmpty() && text.back() == u' ')
                return false;
            // A lone surrogate is stored as U+FFFD; a character beyond the first plane is left to the read. Most texts
            // are codes and blanks: Qt's check of Latin-1 tells them apart without a loop over each character here.
            if (!QtPrivate::isLatin1(text))
                for (const QChar c : text)
                    if (c.isSurrogate())
                        return false;
            break;
        }
        case FieldType::Numeric:
            if (v.metaType() != QMetaType::fromType<Decimal>() ||
                static_cast<const Decimal *>(v.constData())->scale() != f.decimals)
                return false;
            break;
        case FieldType::Date: {
            if (v.metaType() != QMetaType::fromType<QDate>())
                return false;
            // Not stored as yyyy-MM-dd outside the years 1 to 9999: told by the day's number, which orders the days as
            // their years do, without working out the year of each.
            static const qint64 firstDay = QDate(1, 1, 1).toJulianDay(), lastDay = QDate(9999, 12, 31).toJulianDay();
            const QDate d = *static_cast<const QDate *>(v.constData());
            if (d.isValid() && (d.toJulianDay() < firstDay || d.toJulianDay() > lastDay))
                return false;
            break;
        }
        case FieldType::Logical:
            if (v.metaType() != QMetaType::fromType<bool>())
                return false;
            break;
        case FieldType::Integer:
            if (v.metaType() != QMetaType::fromType<int>())
                return false;
            break;
        case FieldType::DateTime:
            return false;
        }
    }
    return true;
}

namespace {

// SQLite's plan of a query with its parameters bound: the lines of EXPLAIN QUERY PLAN, compiled now. An index read
// with the table's rows or without them (covering) is read in the same order: the two are one step of the plan here.
std::optional<QStringList> planOf(Database &db, const QString &sql, const QVariantList &params)
{
    const QByteArray text = (u"EXPLAIN QUERY PLAN "_s + sql).toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db.handle(), text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK || !raw) {
        sqlite3_finalize(raw);
        return std::nullopt;
    }
    Statement s(raw, nullptr); // owned: finalised here
    bindViewParameters(s, params);
    QStringList lines;
    while (s.step())
        lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(raw, 3)))
                     .replace(u"USING COVERING INDEX "_s, u"USING INDEX "_s);
    if (!s.ok())
        return std::nullopt;
    return lines;
}

} // namespace

std::optional<bool> ViewCursor::numbersInViewOrder(const Statement &numbers, const QVariantList &params,
                                                   qint64 schemaVersion, bool ask) const
{
    // SQLite compiles a kept statement again after a schema change of a file it reads, as it steps it.
    Database &db = m_session.database();
    const QString view = schema::viewSelect(m_view);
    Database::RecnoOrder &known = db.recnoOrder(view);
    const Database::RecnoOrder now{numbers.get(), sqlite3_stmt_status(numbers.get(), SQLITE_STMTSTATUS_REPREPARE, 0),
                                   schemaVersion, false};
    if (schemaVersion >= 0 && known.numbers == now.numbers && known.compiles == now.compiles &&
        known.schemaVersion == now.schemaVersion)
        return known.same;
    if (!ask)
        return std::nullopt;
    const auto a = planOf(db, view, params);
    const auto b = planOf(db, u"SELECT __recno FROM (%1)"_s.arg(view), params);
    known = now;
    known.same = a && b && *a == *b;
    return known.same;
}

bool ViewCursor::heldInOrder(Statement &s, const QVariantList &params, std::vector<size_t> *order) const
{
    bindViewParameters(s, params);
    sqlite3_stmt *stmt = s.get();
    int recnoCol = -1;
    for (int c = 0; c < sqlite3_column_count(stmt) && recnoCol < 0; ++c)
        if (qstricmp(sqlite3_column_name(stmt, c), "__recno") == 0)
            recnoCol = c;
    if (recnoCol < 0)
        return false;
    order->clear();
    order->reserve(m_rows.size());
    std::vector<bool> taken(m_rows.size(), false);
    QHash<qint64, size_t> byRecno; // made at the first row that does not follow the one before in the held order
    size_t next = 0;
    while (s.step()) {
        const qint64 recno = sqlite3_column_int64(stmt, recnoCol);
        size_t at = next;
        if (at >= m_rows.size() || m_rows[at].recno != recno) {
            if (byRecno.isEmpty())
                for (size_t i = 0; i < m_rows.size(); ++i)
                    byRecno.insert(m_rows[i].recno, i);
            const auto it = byRecno.constFind(recno);
            if (it == byRecno.cend())
                return false; // a row the cursor does not hold
            at = *it;
        }
        if (taken[at])
            return false;
        taken[at] = true;
        order->push_back(at);
        next = at + 1;
    }
    return s.ok();
}

bool ViewCursor::requeryKept(const QVariantList &params, std::vector<Row> *out)
{
    if (m_kept.stage != KeptRows::Committed)
        return false;
    m_kept.stage = KeptRows::None; // one requery takes it
    if (paged() || !m_held.empty() || !m_atStart || !m_atEnd)
        return false;
    for (const Row &r : m_rows)
        if (r.state != Row::Clean || r.pending || r.recno <= 0)
            return false; // changed since the commit, or not stored by it
    Database &db = m_session.database();
    // The rows' numbers alone, where SQLite reads them as it reads the view's query (the same plan: the same index, the
    // same sort, whose sorter keeps equal keys in the order it was given them), so that they come in its order with its
    // ties; else from the view's query itself.
    const QString view = schema::viewSelect(m_view);
    std::vector<size_t> order; // the held row of each row of the query, in its order
    {
        const QVariant version = db.scalar(u"PRAGMA %1.schema_version"_s.arg(m_kept.schema));
        const qint64 schemaVersion = version.isValid() ? version.toLongLong() : -1;
        Statement numbers = db.prepare(u"SELECT __recno FROM (%1)"_s.arg(view));
        if (!numbers)
            return false;
        // Known to differ: the view's query at once. Otherwise the numbers, and the plans compared after their run.
        bool byNumbers = numbersInViewOrder(numbers, params, schemaVersion, false).value_or(true);
        if (byNumbers) {
            if (!heldInOrder(numbers, params, &order))
                return false;
            numbers.reset();
            byNumbers = *numbersInViewOrder(numbers, params, schemaVersion, true);
        }
        if (!byNumbers) {
            Statement rows = db.prepare(view);
            if (!rows || !heldInOrder(rows, params, &order))
                return false;
        }
    }
    // After the read: the rows' numbers are this save's only when no other connection committed to the file between
    // the transaction's read of it and now.
    if (dataVersion(m_kept.schema) != m_kept.version)
        return false;
    out->clear();
    out->reserve(order.size());
    for (const size_t i : order)
        out->push_back(std::move(m_rows[i]));
    return true;
}

} // namespace engine
