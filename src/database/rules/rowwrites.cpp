// The row writes of tablerows.h (setRow, appendRow, rewriteRows): each form of a write has its statement built once
// and bound per row.

#include "database/rules/tablerows.h"

#include "engine/value.h"

#include <sqlite3.h>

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

// The statement of a row write (setRow's UPDATE by recno or appendRow's INSERT) for the fields `values` name, in
// their order: the fields found, the text built and the statement borrowed from the cache once; a run of writes
// naming the same fields binds and steps it for each row.
struct RowWrite
{
    QStringList fields;
    std::vector<const engine::FieldDef *> defs;
    bool update = false;
    engine::Statement statement;

    bool writes(const std::vector<FieldValue> &values, bool byRecno) const
    {
        if (update != byRecno || size_t(fields.size()) != values.size())
            return false;
        for (size_t i = 0; i < values.size(); ++i)
            if (fields.at(qsizetype(i)) != values[i].field)
                return false;
        return true;
    }
};

std::optional<RowWrite> rowWrite(engine::Database &db, const QString &table, const std::vector<FieldValue> &values,
                                 bool byRecno, QString *error)
{
    auto defs = fieldsOf(db, table, values, error);
    if (!defs)
        return std::nullopt;
    RowWrite w;
    w.update = byRecno;
    for (const FieldValue &v : values)
        w.fields << v.field;
    QString sql;
    if (byRecno) {
        QStringList sets;
        for (const engine::FieldDef *f : *defs)
            sets << u"%1 = ?"_s.arg(f->name);
        sql = u"UPDATE %1 SET %2 WHERE recno = ?"_s.arg(table, sets.join(u", "_s));
    } else {
        QStringList names;
        QStringList marks;
        for (const engine::FieldDef *f : *defs) {
            names << f->name;
            marks << u"?"_s;
        }
        sql = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, names.join(u", "_s), marks.join(u", "_s));
    }
    w.defs = std::move(*defs);
    w.statement = db.prepare(sql, error);
    if (!w.statement)
        return std::nullopt;
    return w;
}

// Binds the row's values (and its recno for an update) and steps; the statement is reset for the next row.
bool runRowWrite(RowWrite &w, const QString &table, const std::vector<FieldValue> &values, qint64 recno, QString *error)
{
    if (!bindValues(w.statement, table, values, w.defs, error))
        return false;
    if (w.update)
        sqlite3_bind_int64(w.statement.get(), int(values.size()) + 1, recno);
    const bool done = stepDone(w.statement, error);
    w.statement.reset();
    return done;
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

// A field's value as the file stores it (storedForm), ready to compare with a stored column without converting the
// column: a whole number, or the UTF-8 bytes of a text.
struct StoredValue
{
    bool whole = false;
    qint64 units = 0;
    QByteArray text;

    explicit StoredValue(const QVariant &stored)
        : whole(stored.typeId() == QMetaType::LongLong), units(whole ? stored.toLongLong() : 0),
          text(whole ? QByteArray() : stored.toString().toUtf8())
    {
    }
    // Anything else stored there (another type, a foreign file's form) differs, and is written again.
    bool equals(sqlite3_stmt *st, int col) const
    {
        switch (sqlite3_column_type(st, col)) {
        case SQLITE_INTEGER:
            return whole && sqlite3_column_int64(st, col) == units;
        case SQLITE_TEXT: {
            const int n = sqlite3_column_bytes(st, col);
            return !whole && n == text.size() &&
                   std::memcmp(sqlite3_column_text(st, col), text.constData(), size_t(n)) == 0;
        }
        default:
            return false;
        }
    }
};

} // namespace

bool rewriteRows(engine::Database &db, const QString &table, const QString &where, const QVariantList &params,
                 const std::vector<std::vector<FieldValue>> &rows, QString *error)
{
    const engine::TableDef *t = db.table(table);
    if (!t)
        return fail(error, u"unknown table %1"_s.arg(table));
    // Each field's value as a row appended without it holds it.
    std::vector<QVariant> empty;
    std::vector<StoredValue> emptyStored;
    QStringList names;
    for (const engine::FieldDef &f : t->fields) {
        empty.push_back(engine::emptyValue(f));
        emptyStored.emplace_back(engine::storedForm(empty.back(), f));
        names << f.name;
    }
    engine::Statement st =
        db.prepare(u"SELECT recno, %1 FROM %2 WHERE %3 ORDER BY recno"_s.arg(names.join(u", "_s), table, where), error);
    if (!st)
        return false;
    st.bindAll(params);
    // The rows' fields by position, found once: the rows name the same fields in the same order.
    std::vector<std::pair<QString, int>> at;
    size_t n = 0;
    std::vector<std::pair<qint64, std::vector<FieldValue>>> changes;
    QStringList surplus;
    while (st.step()) {
        const qint64 recno = sqlite3_column_int64(st.get(), 0);
        if (n >= rows.size()) {
            surplus << QString::number(recno);
            continue;
        }
        const std::vector<FieldValue> &row = rows[n++];
        std::vector<const QVariant *> want(t->fields.size(), nullptr);
        std::vector<std::optional<StoredValue>> wantStored(t->fields.size());
        for (size_t v = 0; v < row.size(); ++v) {
            if (at.size() <= v)
                at.push_back({row[v].field, t->fieldIndex(row[v].field)});
            else if (at[v].first != row[v].field)
                at[v] = {row[v].field, t->fieldIndex(row[v].field)};
            const int i = at[v].second;
            if (i < 0)
                return fail(error, u"unknown field %1.%2"_s.arg(table, row[v].field));
            const engine::FieldDef &f = t->fields[size_t(i)];
            QVariant normal;
            QString why;
            if (!engine::normalize(row[v].value, f, &normal, &why))
                return fail(error, u"%1.%2: %3"_s.arg(table, f.name, why));
            want[size_t(i)] = &row[v].value;
            wantStored[size_t(i)].emplace(engine::storedForm(normal, f));
        }
        std::vector<FieldValue> changed;
        for (size_t i = 0; i < t->fields.size(); ++i) {
            const StoredValue &w = wantStored[i] ? *wantStored[i] : emptyStored[i];
            if (!w.equals(st.get(), int(i) + 1))
                changed.push_back({t->fields[i].name, want[i] ? *want[i] : empty[i]});
        }
        if (!changed.empty())
            changes.emplace_back(recno, std::move(changed));
    }
    if (!st.ok())
        return fail(error, st.error());
    // The rows' writes name the same fields for the most part (a document's lines: the same fields changed, every
    // appended line the same fields): each set of fields keeps its statement for the rows after it.
    constexpr size_t kKeptWrites = 8;
    std::vector<RowWrite> kept;
    const auto write = [&](const std::vector<FieldValue> &values, bool byRecno, qint64 recno) {
        for (RowWrite &w : kept)
            if (w.writes(values, byRecno))
                return runRowWrite(w, table, values, recno, error);
        std::optional<RowWrite> w = rowWrite(db, table, values, byRecno, error);
        if (!w)
            return false;
        if (kept.size() >= kKeptWrites)
            return runRowWrite(*w, table, values, recno, error);
        kept.push_back(std::move(*w));
        return runRowWrite(kept.back(), table, values, recno, error);
    };
    for (const auto &[recno, changed] : changes)
        if (!write(changed, true, recno))
            return false;
    for (; n < rows.size(); ++n)
        if (!write(rows[n], false, 0))
            return false;
    kept.clear();
    return surplus.isEmpty() || db.exec(u"DELETE FROM %1 WHERE recno IN (SELECT value FROM json_each(?))"_s.arg(table),
                                        {u'[' + surplus.join(u',') + u']'}, error);
}

} // namespace database::rules::detail
