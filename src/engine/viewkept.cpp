// The rows a whole save of a document's lines stored, kept as the view's rows after the commit. A whole save makes the
// stored lines exactly the cursor's, so when nothing but this cursor wrote the base table inside the transaction, no
// other connection committed to its file since the transaction read it, and every value reads back as the cursor holds
// it, the requery after the commit reads only the rows' numbers, in the view's order with its ties, and keeps the rows
// held instead of reading every value of every line again. Anything else reads the rows as before.

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/schema.h"
#include "engine/session.h"
#include "engine/value.h"
#include "engine/viewkeys.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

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
        if (field != m_fields.size())
            return false;
        m_keptOrder = keptOrderOf(*keyset);
        return true;
    }();
    return *m_readsAsStored;
}

std::optional<ViewCursor::KeptOrder> ViewCursor::keptOrderOf(const Keyset &keyset) const
{
    // The view's own order (keysetOf adds the recno as the tie-break where the view does not end with it), read from
    // the base table alone by a condition of its own columns and parameters: a subquery or a function could give
    // other rows after the save's writes elsewhere.
    if (!keyset.recnoLast || keyset.seekable != int(keyset.order.size()) || keyset.listHasMarks ||
        keyset.where.contains(u'(') || keyset.where.contains(u"CURRENT_"_s, Qt::CaseInsensitive))
        return std::nullopt;
    Database &db = m_session.database();
    const QString home = db.databaseOf(m_base->name);
    if (home.isEmpty())
        return std::nullopt;
    const QByteArray schema = Database::schemaFor(home).toUtf8(), table = m_base->name.toUtf8();
    const QString alias = m_view.baseAlias.isEmpty() ? m_base->name : m_view.baseAlias;
    static const QRegularExpression column(u"^(?:\"?([A-Za-z_][A-Za-z0-9_]*)\"?\\.)?\"?([A-Za-z_][A-Za-z0-9_]*)\"?$"_s);
    KeptOrder k;
    for (qsizetype t = 0; t + 1 < keyset.order.size(); ++t) {
        const auto m = column.match(keyset.order[t].trimmed());
        if (!m.hasMatch() || (m.hasCaptured(1) && m.captured(1).compare(alias, Qt::CaseInsensitive) != 0))
            return std::nullopt; // an expression, a collation named in the order, another table's column
        const int f = fieldIndex(m.captured(2));
        if (f < 0 || m_fieldToBase[size_t(f)] < 0)
            return std::nullopt;
        // How SQLite compares the column: its declared type and collation, as the file's schema holds them.
        const QByteArray name = m_base->fields[size_t(m_fieldToBase[size_t(f)])].name.toUtf8();
        const char *type = nullptr, *collation = nullptr;
        if (sqlite3_table_column_metadata(db.handle(), schema.constData(), table.constData(), name.constData(), &type,
                                          &collation, nullptr, nullptr, nullptr) != SQLITE_OK ||
            !type || !collation)
            return std::nullopt;
        KeptOrder::Term term{f, keyset.desc[size_t(t)], false};
        switch (m_fields[size_t(f)].type) {
        case FieldType::Char:
            if (qstricmp(type, "TEXT") != 0 || qstricmp(collation, "BIG5") != 0)
                return std::nullopt;
            term.text = true;
            break;
        case FieldType::Numeric:
        case FieldType::Logical:
        case FieldType::Integer:
            if (qstricmp(type, "INTEGER") != 0)
                return std::nullopt;
            break;
        default:
            return std::nullopt;
        }
        k.terms.push_back(term);
    }
    k.recnoDesc = keyset.desc.back();
    k.count = u"SELECT COUNT(*) FROM %1%2"_s.arg(keyset.from.trimmed(),
                                                 keyset.where.isEmpty() ? QString() : u" WHERE "_s + keyset.where);
    return k;
}

qint64 ViewCursor::dataVersion(const QString &schema) const
{
    QString error;
    const QVariant v = m_session.database().scalar(u"PRAGMA %1.data_version"_s.arg(schema), {}, &error);
    return error.isEmpty() && v.isValid() ? v.toLongLong() : -1;
}

void ViewCursor::keepWholeSave(bool clean, const QVariantList &params, bool inserted)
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
    m_kept.params = params;
    m_kept.inserted = inserted;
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

bool ViewCursor::heldInKeptOrder(const QVariantList &params, std::vector<size_t> *order) const
{
    if (!m_kept.inserted || !m_keptOrder || params != m_kept.params)
        return false;
    const KeptOrder &k = *m_keptOrder;
    Database &db = m_session.database();
    // Every stored row the condition gives is one the save wrote (the stored rows it did not hold it removed, and
    // nothing else wrote the table): as many as are held are the rows held.
    {
        Statement count = db.prepare(k.count);
        if (!count)
            return false;
        bindViewParameters(count, params);
        if (!count.step() || sqlite3_column_int64(count.get(), 0) != qint64(m_rows.size()))
            return false;
    }
    // Each row's terms as the save bound them: a text without its trailing blanks in UTF-8, a figure in its units. The
    // texts' bytes go into one buffer (most are codes of ASCII characters, their own UTF-8).
    const size_t width = k.terms.size();
    struct Key
    {
        qint64 number = 0; // a figure's units, or where the text's bytes start
        int size = 0;      // the text's bytes
    };
    std::vector<Key> keys(m_rows.size() * width);
    QByteArray bytes;
    bytes.reserve(qsizetype(keys.size()) * 24);
    for (size_t r = 0; r < m_rows.size(); ++r)
        for (size_t t = 0; t < width; ++t) {
            const KeptOrder::Term &term = k.terms[t];
            const QVariant &v = m_rows[r].current[size_t(term.field)];
            Key &key = keys[r * width + t];
            if (!term.text) {
                key.number = storedForm(v, m_base->fields[size_t(m_fieldToBase[size_t(term.field)])]).toLongLong();
                continue;
            }
            QStringView text(*static_cast<const QString *>(v.constData())); // a read's type: readsBackAsHeld
            while (!text.isEmpty() && text.back() == u' ')
                text.chop(1);
            key.number = bytes.size();
            qsizetype ascii = 0;
            while (ascii < text.size() && text[ascii].unicode() < 0x80)
                ++ascii;
            if (ascii == text.size()) {
                const qsizetype at = bytes.size();
                bytes.resize(at + text.size());
                char *out = bytes.data() + at;
                for (qsizetype i = 0; i < text.size(); ++i)
                    out[i] = char(text[i].unicode());
            } else {
                bytes.append(text.toUtf8());
            }
            key.size = int(bytes.size() - key.number);
        }
    order->resize(m_rows.size());
    for (size_t i = 0; i < order->size(); ++i)
        (*order)[i] = i;
    // The last term, the recno, gives each row a place of its own: no two rows compare equal, so the order is the one
    // any plan of the view's query gives.
    std::sort(order->begin(), order->end(), [&](size_t a, size_t b) {
        for (size_t t = 0; t < width; ++t) {
            const Key &x = keys[a * width + t], &y = keys[b * width + t];
            const int c = k.terms[t].text ? big5::compareUtf8(bytes.constData() + x.number, x.size,
                                                              bytes.constData() + y.number, y.size)
                                          : (x.number < y.number   ? -1
                                             : x.number > y.number ? 1
                                                                   : 0);
            if (c != 0)
                return k.terms[t].desc ? c > 0 : c < 0;
        }
        return k.recnoDesc ? m_rows[a].recno > m_rows[b].recno : m_rows[a].recno < m_rows[b].recno;
    });
    return true;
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
    if (!heldInKeptOrder(params, &order)) {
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
