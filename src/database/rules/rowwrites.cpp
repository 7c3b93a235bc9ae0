// The row writes of tablerows.h (setRow, appendRow, rewriteRows): each form of a write has its statement built once
// and bound per row.

#include "database/rules/tablerows.h"

#include "engine/value.h"

#include <QStringEncoder>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

namespace database::rules::detail {

namespace {

bool stepDone(engine::Statement &st, QString *error)
{
    st.step();
    return st.ok() || fail(error, st.error());
}

// The catalogued fields the values are for, in their order; nullopt (with error) when one is missing.
std::optional<std::vector<const engine::FieldDef *>> fieldsOf(engine::Database &db, const QString &table,
                                                              const std::vector<FieldValue> &values, QString *error)
{
    std::vector<const engine::FieldDef *> defs;
    for (const FieldValue &v : values) {
        const engine::FieldDef *f = fieldOf(db, table, v.field, error);
        if (!f)
            return std::nullopt;
        defs.push_back(f);
    }
    return defs;
}

// Binds the values to parameters 1 … n, each normalised by its field; false naming the field that refuses one.
bool bindValues(engine::Statement &st, const QString &table, const std::vector<FieldValue> &values,
                const std::vector<const engine::FieldDef *> &defs, QString *error)
{
    for (size_t i = 0; i < values.size(); ++i) {
        QString why;
        if (!engine::bindField(st.get(), int(i) + 1, values[i].value, *defs[i], &why))
            return fail(error, u"%1.%2: %3"_s.arg(table, defs[i]->name, why));
    }
    return true;
}

// The statement of a row write (setRow's UPDATE by recno or appendRow's INSERT) for the fields `defs`, in their
// order: the text built and the statement borrowed from the cache once; a run of writes naming the same fields binds
// and steps it for each row.
struct RowWrite
{
    std::vector<const engine::FieldDef *> defs;
    bool update = false;
    engine::Statement statement;
};

std::optional<RowWrite> rowWrite(engine::Database &db, const QString &table, std::vector<const engine::FieldDef *> defs,
                                 bool byRecno, QString *error)
{
    RowWrite w;
    w.update = byRecno;
    QString sql;
    if (byRecno) {
        QStringList sets;
        for (const engine::FieldDef *f : defs)
            sets << u"%1 = ?"_s.arg(f->name);
        sql = u"UPDATE %1 SET %2 WHERE recno = ?"_s.arg(table, sets.join(u", "_s));
    } else {
        QStringList names;
        QStringList marks;
        for (const engine::FieldDef *f : defs) {
            names << f->name;
            marks << u"?"_s;
        }
        sql = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, names.join(u", "_s), marks.join(u", "_s));
    }
    w.defs = std::move(defs);
    w.statement = db.prepare(sql, error);
    if (!w.statement)
        return std::nullopt;
    return w;
}

// Steps a write whose values (and recno, for an update) are bound; the statement is reset for the next row.
bool stepRowWrite(RowWrite &w, QString *error)
{
    const bool done = stepDone(w.statement, error);
    w.statement.reset();
    return done;
}

// Binds the row's values (and its recno for an update) and steps.
bool runRowWrite(RowWrite &w, const QString &table, const std::vector<FieldValue> &values, qint64 recno, QString *error)
{
    if (!bindValues(w.statement, table, values, w.defs, error))
        return false;
    if (w.update)
        sqlite3_bind_int64(w.statement.get(), int(values.size()) + 1, recno);
    return stepRowWrite(w, error);
}

std::optional<RowWrite> rowWrite(engine::Database &db, const QString &table, const std::vector<FieldValue> &values,
                                 bool byRecno, QString *error)
{
    auto defs = fieldsOf(db, table, values, error);
    if (!defs)
        return std::nullopt;
    return rowWrite(db, table, std::move(*defs), byRecno, error);
}

} // namespace

bool setRow(engine::Database &db, const QString &table, qint64 recno, const std::vector<FieldValue> &values,
            QString *error)
{
    if (values.empty())
        return true;
    std::optional<RowWrite> w = rowWrite(db, table, values, true, error);
    return w && runRowWrite(*w, table, values, recno, error);
}

bool appendRow(engine::Database &db, const QString &table, const std::vector<FieldValue> &values, QString *error)
{
    std::optional<RowWrite> w = rowWrite(db, table, values, false, error);
    return w && runRowWrite(*w, table, values, 0, error);
}

namespace {

// A value in the form the file stores it for its field, what bindField binds for it: a whole number (N, L, I), or
// the UTF-8 bytes of a text (C without its trailing blanks, M, D and T as their text), held inline for the usual
// field. Made once, it is compared with the stored column and, where that differs, bound as it is.
struct StoredValue
{
    bool whole = false;
    qint64 units = 0;
    QVarLengthArray<char, 64> text;

    // Anything else stored there (another type, a foreign file's form) differs, and is written again.
    bool equals(sqlite3_value *stored) const
    {
        switch (sqlite3_value_type(stored)) {
        case SQLITE_INTEGER:
            return whole && sqlite3_value_int64(stored) == units;
        case SQLITE_TEXT: {
            const unsigned char *p = sqlite3_value_text(stored);
            const int n = sqlite3_value_bytes(stored);
            return !whole && n == text.size() && std::memcmp(p, text.constData(), size_t(n)) == 0;
        }
        default:
            return false;
        }
    }
    // Bound without a copy: the value must stay as it is until the statement has stepped.
    void bind(sqlite3_stmt *st, int index) const
    {
        if (whole)
            sqlite3_bind_int64(st, index, units);
        else // never a null pointer, which would bind NULL: an empty text is bound as one
            sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_STATIC);
    }
};

// The text of a C field of ASCII characters as the field stores it (big5::key: cut at its width, one byte a
// character, trailing blanks dropped), without the padded text normalize makes first; false when a character
// within the width is not ASCII.
bool storeAscii(QStringView text, int width, StoredValue &out)
{
    qsizetype n = std::min<qsizetype>(text.size(), std::max(width, 0));
    for (qsizetype i = 0; i < n; ++i)
        if (text[i].unicode() >= 0x80)
            return false;
    while (n > 0 && text[n - 1] == u' ')
        --n;
    out.whole = false;
    out.text.resize(n);
    for (qsizetype i = 0; i < n; ++i)
        out.text[i] = char(text[i].unicode());
    return true;
}

// Sets `out` to the stored form of `value` for `field`, the bytes bindField would bind; false with `why` when the
// field refuses the value (normalize's refusal). A C text of ASCII and a figure that fits its field (the usual values)
// are put into that form directly; any other goes through normalize and storedForm.
bool store(const QVariant &value, const engine::FieldDef &field, StoredValue &out, QString *why)
{
    if (field.type == engine::FieldType::Char && value.metaType() == QMetaType::fromType<QString>()) {
        if (storeAscii(*static_cast<const QString *>(value.constData()), field.width, out))
            return true;
    } else if (field.type == engine::FieldType::Numeric && value.metaType() == QMetaType::fromType<engine::Decimal>()) {
        // normalize's figure (at the field's decimals, when it fits) and storedForm's units of it.
        const auto *held = static_cast<const engine::Decimal *>(value.constData());
        const std::optional<engine::Decimal> r = held->rescaled(field.decimals);
        if (r && r->fits(field.width, field.decimals)) {
            out.whole = true;
            out.units = r->unitsAt(field.decimals);
            return true;
        }
    }
    QVariant normal;
    if (!engine::normalize(value, field, &normal, why))
        return false;
    const QVariant stored = engine::storedForm(normal, field);
    out.whole = stored.typeId() == QMetaType::LongLong;
    if (out.whole) {
        out.units = stored.toLongLong();
        return true;
    }
    // Encoded as bindField's binding encodes it.
    const QString text = stored.toString();
    out.text.resize(text.size() * 3);
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    char *end = encoder.appendToBuffer(out.text.data(), text);
    out.text.resize(end - out.text.data());
    return true;
}

// A stored row that differs from its given row: the fields to write, in the table's order, and their values.
struct Change
{
    qint64 recno = 0;
    std::vector<const engine::FieldDef *> defs;
    std::vector<StoredValue> values;
};

// The fields the given rows name, by position, found once: the rows name the same fields in the same order.
class FieldPlaces
{
public:
    explicit FieldPlaces(const engine::TableDef &table) : m_table(table) {}
    // The field of the v-th value of a row, -1 when the table lacks it.
    int of(size_t v, const QString &name)
    {
        if (m_at.size() <= v)
            m_at.push_back({name, m_table.fieldIndex(name)});
        else if (m_at[v].first != name)
            m_at[v] = {name, m_table.fieldIndex(name)};
        return m_at[v].second;
    }
    // The field `of` last found for the v-th value.
    int at(size_t v) const { return m_at[v].second; }

private:
    const engine::TableDef &m_table;
    std::vector<std::pair<QString, int>> m_at;
};

// The stored rows of `table` (`t`) that `where` finds, in file order, the n-th compared with the n-th given row field
// by field (a field the given row leaves out must hold its empty value): the rows that differ, with the fields that do;
// the row numbers past the given rows; and how many given rows stand on stored ones. False (with error) when a given
// row names a field the table lacks or a value its field refuses: the first in the order of the rows and their values.
bool compareStored(engine::Database &db, const QString &table, const engine::TableDef &t, const QString &where,
                   const QVariantList &params, const std::vector<std::vector<FieldValue>> &rows, FieldPlaces &places,
                   std::vector<Change> &changes, QStringList &surplus, size_t &matched, QString *error)
{
    const size_t width = t.fields.size();
    // Each field's value as a row appended without it holds it.
    std::vector<StoredValue> empty(width);
    QStringList names;
    for (size_t i = 0; i < width; ++i) {
        store(engine::emptyValue(t.fields[i]), t.fields[i], empty[i], nullptr);
        names << t.fields[i].name;
    }
    // Only the row numbers are sorted (the rows `where` finds come in the order of the index it seeks); each row is
    // then read whole by its number.
    engine::Statement st =
        db.prepare(u"SELECT recno, %1 FROM %2 WHERE recno IN (SELECT recno FROM %2 WHERE %3) ORDER BY recno"_s.arg(
                       names.join(u", "_s), table, where),
                   error);
    if (!st)
        return false;
    st.bindAll(params);
    matched = 0;
    std::vector<StoredValue> want;     // the given row's values, stored form, in its order
    std::vector<int> given(width, -1); // the place in `want` of each field the given row names
    while (st.step()) {
        const qint64 recno = sqlite3_column_int64(st.get(), 0);
        if (matched >= rows.size()) {
            surplus << QString::number(recno);
            continue;
        }
        const std::vector<FieldValue> &row = rows[matched++];
        if (want.size() < row.size())
            want.resize(row.size());
        for (size_t v = 0; v < row.size(); ++v) {
            const int i = places.of(v, row[v].field);
            if (i < 0)
                return fail(error, u"unknown field %1.%2"_s.arg(table, row[v].field));
            const engine::FieldDef &f = t.fields[size_t(i)];
            QString why;
            if (!store(row[v].value, f, want[v], &why))
                return fail(error, u"%1.%2: %3"_s.arg(table, f.name, why));
            given[size_t(i)] = int(v); // a field named twice takes its last value
        }
        Change c;
        for (size_t i = 0; i < width; ++i) {
            const StoredValue &w = given[i] >= 0 ? want[size_t(given[i])] : empty[i];
            if (!w.equals(sqlite3_column_value(st.get(), int(i) + 1))) {
                c.defs.push_back(&t.fields[i]);
                c.values.push_back(w);
            }
        }
        for (size_t v = 0; v < row.size(); ++v)
            given[size_t(places.at(v))] = -1;
        if (!c.defs.empty()) {
            c.recno = recno;
            changes.push_back(std::move(c));
        }
    }
    return st.ok() || fail(error, st.error());
}

// The statements of a run of row writes: the writes name the same fields for the most part (a document's lines: the
// same fields changed, every appended line the same fields), so each set of fields keeps its statement for the rows
// after it, up to eight sets; a row of another set beyond them is written by a statement of its own.
class KeptWrites
{
public:
    KeptWrites(engine::Database &db, const QString &table) : m_db(db), m_table(table) { m_kept.reserve(kKept); }
    // The write of `defs` (an update by recno or an insert); nullptr with error when its statement fails.
    RowWrite *of(const std::vector<const engine::FieldDef *> &defs, bool byRecno, QString *error)
    {
        for (RowWrite &w : m_kept)
            if (w.update == byRecno && w.defs == defs)
                return &w;
        std::optional<RowWrite> w = rowWrite(m_db, m_table, defs, byRecno, error);
        if (!w)
            return nullptr;
        if (m_kept.size() < kKept)
            return &m_kept.emplace_back(std::move(*w));
        m_own = std::move(w);
        return &*m_own;
    }

private:
    static constexpr size_t kKept = 8;
    engine::Database &m_db;
    const QString &m_table;
    std::vector<RowWrite> m_kept;
    std::optional<RowWrite> m_own;
};

} // namespace

bool rewriteRows(engine::Database &db, const QString &table, const QString &where, const QVariantList &params,
                 const std::vector<std::vector<FieldValue>> &rows, QString *error)
{
    const engine::TableDef *t = db.table(table);
    if (!t)
        return fail(error, u"unknown table %1"_s.arg(table));
    FieldPlaces places(*t);
    std::vector<Change> changes;
    QStringList surplus;
    size_t n = 0;
    if (!compareStored(db, table, *t, where, params, rows, places, changes, surplus, n, error))
        return false;
    {
        // The values bound without a copy outlive the statements, which go back to the cache first.
        std::vector<const engine::FieldDef *> defs;
        std::vector<StoredValue> values;
        KeptWrites writes(db, table);
        for (const Change &c : changes) {
            RowWrite *w = writes.of(c.defs, true, error);
            if (!w)
                return false;
            for (size_t i = 0; i < c.values.size(); ++i)
                c.values[i].bind(w->statement.get(), int(i) + 1);
            sqlite3_bind_int64(w->statement.get(), int(c.values.size()) + 1, c.recno);
            if (!stepRowWrite(*w, error))
                return false;
        }
        for (; n < rows.size(); ++n) {
            const std::vector<FieldValue> &row = rows[n];
            defs.clear();
            for (size_t v = 0; v < row.size(); ++v) {
                const int i = places.of(v, row[v].field);
                if (i < 0)
                    return fail(error, u"unknown field %1.%2"_s.arg(table, row[v].field));
                defs.push_back(&t->fields[size_t(i)]);
            }
            RowWrite *w = writes.of(defs, false, error);
            if (!w)
                return false;
            if (values.size() < row.size())
                values.resize(row.size());
            for (size_t v = 0; v < row.size(); ++v) {
                QString why;
                if (!store(row[v].value, *defs[v], values[v], &why))
                    return fail(error, u"%1.%2: %3"_s.arg(table, defs[v]->name, why));
                values[v].bind(w->statement.get(), int(v) + 1);
            }
            if (!stepRowWrite(*w, error))
                return false;
        }
    } // the statements go back to the cache before the surplus rows' delete
    return surplus.isEmpty() || db.exec(u"DELETE FROM %1 WHERE recno IN (SELECT value FROM json_each(?))"_s.arg(table),
                                        {u'[' + surplus.join(u',') + u']'}, error);
}

} // namespace database::rules::detail
