#include "engine/database.h"

#include "engine/big5.h"
#include "engine/csv.h"
#include "engine/value.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

// Maintenance and data moves of the connection: pack, re-index, zap, appends by field name from tables, other
// database files and CSV, copies to CSV and exact sums.
namespace engine {

namespace {

QString q(const QString &name)
{
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

// --- maintenance ------------------------------------------------------------------------------------------

bool Database::pack(const QString &databaseName, QString *error)
{
    return exec(u"VACUUM %1"_s.arg(schemaFor(databaseName)), {}, error);
}

bool Database::reindex(const QString &table, QString *error)
{
    const QString db = databaseOf(table);
    if (db.isEmpty())
        return fail(error, u"找不到資料表 %1"_s.arg(table));
    return exec(u"REINDEX %1.%2"_s.arg(schemaFor(db), q(table.toUpper())), {}, error);
}

bool Database::zap(const QString &table, QString *error)
{
    const TableDef *t = this->table(table);
    if (!t)
        return fail(error, u"找不到資料表 %1"_s.arg(table));
    return exec(u"DELETE FROM %1"_s.arg(q(t->name)), {}, error);
}

namespace {

// Every append lands whole or not at all: in its own transaction (one commit for the whole load), or inside
// the caller's transaction as a savepoint, so a refused row undoes only this append's rows and leaves the
// caller's work and transaction as they were.
class AppendScope
{
public:
    explicit AppendScope(Database &db) : m_db(db)
    {
        if (db.inTransaction()) {
            m_savepoint = true;
            m_ok = db.exec(u"SAVEPOINT engine_append"_s, {}, &m_error);
        } else {
            m_transaction = std::make_unique<Transaction>(db);
            m_ok = m_transaction->ok();
            m_error = m_transaction->error();
        }
    }
    ~AppendScope()
    {
        if (m_savepoint && m_ok && !m_done) {
            m_db.exec(u"ROLLBACK TO engine_append"_s);
            m_db.exec(u"RELEASE engine_append"_s);
        }
    }
    AppendScope(const AppendScope &) = delete;
    AppendScope &operator=(const AppendScope &) = delete;

    bool ok(QString *error) const { return m_ok || fail(error, m_error); }
    bool commit(QString *error)
    {
        m_done = true;
        if (m_savepoint)
            return m_db.exec(u"RELEASE engine_append"_s, {}, error);
        return m_transaction->commit() || fail(error, m_transaction->error());
    }

private:
    Database &m_db;
    std::unique_ptr<Transaction> m_transaction;
    bool m_savepoint = false;
    bool m_ok = false;
    bool m_done = false;
    QString m_error;
};

// The INSERT of a whole row of the table, every field bound in stored order.
Statement insertRow(Database &db, const TableDef &table, QString *error)
{
    QStringList cols, marks;
    for (const FieldDef &f : table.fields) {
        cols << q(f.name);
        marks << u"?"_s;
    }
    return db.prepare(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(q(table.name), cols.join(u','), marks.join(u',')),
                      error);
}

bool insertBound(Statement &ins, QString *error)
{
    ins.step();
    const bool ok = ins.ok();
    sqlite3_reset(ins.get());
    return ok || fail(error, ins.error());
}

// One stored value of a source row, checked against the type its own catalogue gives it (`sf`), or read as
// outside text when the source has no catalogue. A value that is not one of that type (a day that does not
// exist, a number stored as text, text that is not UTF-8) is refused, never carried over as an empty value.
bool readSourceValue(sqlite3_stmt *src, int c, const FieldDef *sf, const FieldDef &target, QVariant *out,
                     QString *error)
{
    const int type = sqlite3_column_type(src, c);
    const bool integral =
        sf && (sf->type == FieldType::Numeric || sf->type == FieldType::Logical || sf->type == FieldType::Integer);
    // A number column holding a number needs no text; anything else is read as UTF-8 and checked.
    const char *p = nullptr;
    int n = 0;
    auto readText = [&] {
        p = reinterpret_cast<const char *>(sqlite3_column_text(src, c));
        n = sqlite3_column_bytes(src, c);
    };
    auto refuse = [&](const QString &what) {
        if (!p)
            readText();
        const QString name = sf ? sf->name : QString::fromUtf8(sqlite3_column_name(src, c));
        // Bytes that are not UTF-8 show as U+FFFD; a long value shows its start.
        return fail(error, u"欄位 %1 的值不是%2: %3"_s.arg(name, what, QString::fromUtf8(p, std::min(n, 200))));
    };
    if (!integral || type != SQLITE_INTEGER) {
        readText();
        if (type == SQLITE_BLOB || !big5::measureUtf8(p, n))
            return refuse(u"有效的 UTF-8 文字"_s);
    }
    if (!sf) {
        FieldDef as = target;
        as.name = QString::fromUtf8(sqlite3_column_name(src, c));
        return fromText(QString::fromUtf8(p, n), as, out, error);
    }
    switch (sf->type) {
    case FieldType::Char:
    case FieldType::Memo:
        *out = QString::fromUtf8(p, n);
        return true;
    case FieldType::Numeric:
    case FieldType::Logical:
    case FieldType::Integer: {
        const sqlite3_int64 v = sqlite3_column_int64(src, c);
        if (type != SQLITE_INTEGER)
            return refuse(sf->type == FieldType::Numeric   ? u"數字"_s
                          : sf->type == FieldType::Logical ? u"邏輯值"_s
                                                           : u"整數"_s);
        if (sf->type == FieldType::Logical) {
            if (v != 0 && v != 1)
                return refuse(u"邏輯值"_s);
            *out = v == 1;
        } else if (sf->type == FieldType::Integer) {
            if (v < INT32_MIN || v > INT32_MAX)
                return refuse(u"整數"_s);
            *out = int(v);
        } else {
            if (v == INT64_MIN)
                return refuse(u"數字"_s);
            *out = QVariant::fromValue(Decimal(v, sf->decimals));
        }
        return true;
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        if (type != SQLITE_TEXT)
            return refuse(sf->type == FieldType::Date ? u"日期"_s : u"日期時間"_s);
        return fromText(QString::fromUtf8(p, n), *sf, out, error);
    }
    }
    return refuse(u"已知型態"_s);
}

// Copies rows from a prepared SELECT whose result columns carry field names into a target table, converting
// each value by the target field's rules (missing fields empty, text cut, decimals rounded). A value that
// cannot be carried over refuses the whole load, naming the source row (1-based, in the order read).
std::optional<qint64> copyRows(Database &db, const TableDef &target, sqlite3_stmt *src,
                               const std::vector<const FieldDef *> &srcFields, QString *error)
{
    const int n = sqlite3_column_count(src);
    std::vector<int> map(target.fields.size(), -1);
    for (int c = 0; c < n; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(src, c));
        const int ti = target.fieldIndex(name);
        if (ti >= 0 && name.compare(u"recno"_s, Qt::CaseInsensitive) != 0)
            map[size_t(ti)] = c;
    }
    Statement ins = insertRow(db, target, error);
    if (!ins)
        return std::nullopt;
    qint64 count = 0;
    int rc;
    // Fields no source column fills (or a NULL) take their empty value, normalized once.
    std::vector<QVariant> empty(target.fields.size());
    for (size_t i = 0; i < target.fields.size(); ++i)
        normalize(emptyValue(target.fields[i]), target.fields[i], &empty[i], nullptr);
    QVariant v, nv;
    QString err;
    while ((rc = step(src)) == SQLITE_ROW) {
        for (size_t i = 0; i < target.fields.size(); ++i) {
            const FieldDef &tf = target.fields[i];
            const int c = map[i];
            if (c < 0 || sqlite3_column_type(src, c) == SQLITE_NULL) {
                bindNormalized(ins.get(), int(i) + 1, empty[i], tf);
                continue;
            }
            if (!readSourceValue(src, c, srcFields.empty() ? nullptr : srcFields[size_t(c)], tf, &v, &err) ||
                !normalize(v, tf, &nv, &err)) {
                fail(error, u"來源第 %1 筆: %2"_s.arg(count + 1).arg(err));
                return std::nullopt;
            }
            bindNormalized(ins.get(), int(i) + 1, nv, tf);
        }
        if (!insertBound(ins, error))
            return std::nullopt;
        ++count;
    }
    if (rc != SQLITE_DONE) {
        fail(error, QString::fromUtf8(sqlite3_errmsg(db.handle())));
        return std::nullopt;
    }
    return count;
}

std::optional<qint64> copyAll(Database &db, const TableDef &target, const QString &sql,
                              const std::vector<const FieldDef *> &srcFields, QString *error,
                              const QVariantList &params = {})
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        fail(error, db.lastError());
        return std::nullopt;
    }
    for (int i = 0; i < params.size(); ++i)
        bindParameter(stmt, i + 1, params.at(i));
    std::optional<qint64> r;
    {
        AppendScope scope(db);
        if (scope.ok(error)) {
            r = copyRows(db, target, stmt, srcFields, error);
            sqlite3_reset(stmt); // no read left open across the commit or rollback
            if (r && !scope.commit(error))
                r.reset();
        }
    }
    sqlite3_finalize(stmt);
    return r;
}

} // namespace

std::optional<qint64> Database::appendFrom(const QString &table, const QString &source, QString *error)
{
    return appendFrom(table, source, {}, {}, error);
}

std::optional<qint64> Database::appendFrom(const QString &table, const QString &source, const QString &where,
                                           const QVariantList &params, QString *error)
{
    const TableDef *t = this->table(table);
    const TableDef *s = this->table(source);
    if (!t || !s) {
        fail(error, u"找不到資料表 %1"_s.arg(!t ? table : source));
        return std::nullopt;
    }
    QStringList cols;
    std::vector<const FieldDef *> srcFields;
    for (const FieldDef &f : s->fields) {
        cols << q(f.name);
        srcFields.push_back(&f);
    }
    const QString filter = where.isEmpty() ? QString() : u" WHERE "_s + where;
    return copyAll(*this, *t, u"SELECT %1 FROM %2%3 ORDER BY recno"_s.arg(cols.join(u','), q(s->name), filter),
                   srcFields, error, params);
}

bool Database::withFileTable(const QString &file, const QString &sourceTable,
                             const std::function<bool(const TableDef &source)> &use, QString *error)
{
    if (!QFileInfo::exists(file))
        return fail(error, u"找不到檔案 %1"_s.arg(file));
    if (!exec(u"ATTACH DATABASE ? AS xsrc"_s, {file}, error))
        return false;
    bool ok = false;
    {
        auto has = [&](const QString &name) {
            return scalar(u"SELECT COUNT(*) FROM xsrc.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"_s,
                          {name})
                       .toInt() > 0;
        };
        // The old file's catalogue gives the stored types (and is checked like our own); without one columns are
        // read as text.
        TableDef src;
        src.name = sourceTable;
        QString err;
        if (!has(sourceTable))
            fail(error, u"檔案 %1 沒有資料表 %2"_s.arg(file, sourceTable));
        else if (has(u"_cat_fields"_s) && !readFields(u"xsrc"_s, sourceTable, &src.fields, &err))
            fail(error, err);
        else
            ok = use(src);
    }
    // Cached statements may reference the attached file; drop them before detaching.
    purgeStatements(u"xsrc"_s);
    exec(u"DETACH DATABASE xsrc"_s);
    return ok;
}

std::optional<qint64> Database::appendFromFile(const QString &table, const QString &file, const QString &sourceTable,
                                               QString *error)
{
    const TableDef *t = this->table(table);
    if (!t) {
        fail(error, u"找不到資料表 %1"_s.arg(table));
        return std::nullopt;
    }
    std::optional<qint64> result;
    withFileTable(
        file, sourceTable,
        [&](const TableDef &src) {
            QStringList cols;
            std::vector<const FieldDef *> srcFields;
            for (const FieldDef &fd : src.fields) {
                cols << q(fd.name);
                srcFields.push_back(&fd);
            }
            const QString sel = src.fields.empty() ? u"*"_s : cols.join(u',');
            result = copyAll(*this, *t, u"SELECT %1 FROM xsrc.%2"_s.arg(sel, q(sourceTable)), srcFields, error);
            return result.has_value();
        },
        error);
    return result;
}

std::optional<QStringList> Database::fieldsInFile(const QString &file, const QString &sourceTable, QString *error)
{
    std::optional<QStringList> names;
    withFileTable(
        file, sourceTable,
        [&](const TableDef &src) {
            QStringList out;
            for (const FieldDef &fd : src.fields)
                out << fd.name.toLower();
            if (src.fields.empty()) {
                // No catalogue: the columns the table was made with.
                Statement s = prepare(u"SELECT name FROM pragma_table_info(?, 'xsrc')"_s, error);
                if (!s)
                    return false;
                s.bind(1, sourceTable);
                while (s.step())
                    out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 0))).toLower();
                if (!s.ok())
                    return fail(error, s.error());
                out.removeAll(u"recno"_s);
            }
            names = out;
            return true;
        },
        error);
    return names;
}

namespace {

QString csvField(const QString &v)
{
    if (v.contains(u',') || v.contains(u'"') || v.contains(u'\n') || v.contains(u'\r'))
        return u'"' + QString(v).replace(u'"', u"\"\""_s) + u'"';
    return v;
}

} // namespace

std::optional<qint64> Database::appendFromCsv(const QString &table, const QString &csvFile, QString *error,
                                              TextEncoding encoding)
{
    const TableDef *t = this->table(table);
    if (!t) {
        fail(error, u"找不到資料表 %1"_s.arg(table));
        return std::nullopt;
    }
    QFile f(csvFile);
    if (!f.open(QIODevice::ReadOnly)) {
        fail(error, u"無法開啟檔案 %1"_s.arg(csvFile));
        return std::nullopt;
    }
    CsvOptions options;
    options.encoding = encoding;
    CsvReader in(&f, options);
    auto refuse = [&](const QString &why) {
        fail(error, u"檔案 %1 %2"_s.arg(csvFile, why));
        return std::nullopt;
    };
    QStringList header;
    if (!in.next(&header))
        return refuse(in.failed() ? in.error() : u"沒有標題列"_s);
    // The target field each column fills; columns naming no field are dropped, fields no column names stay empty.
    std::vector<int> column(t->fields.size(), -1);
    for (int c = 0; c < header.size(); ++c) {
        const int fi = t->fieldIndex(header[c].trimmed());
        if (fi >= 0)
            column[size_t(fi)] = c;
    }
    // A header naming none of the table's fields (another table's file, a file without a header) would load
    // rows of empty values.
    if (std::all_of(column.begin(), column.end(), [](int c) { return c < 0; }))
        return refuse(u"的標題列沒有資料表 %1 的欄位"_s.arg(t->name));
    std::vector<QVariant> empty;
    for (const FieldDef &fd : t->fields) {
        QVariant v;
        normalize(emptyValue(fd), fd, &v, nullptr);
        empty.push_back(v);
    }
    AppendScope scope(*this);
    if (!scope.ok(error))
        return std::nullopt;
    Statement ins = insertRow(*this, *t, error);
    if (!ins)
        return std::nullopt;
    qint64 count = 0;
    QStringList values;
    QVariant nv;
    QString err;
    while (in.next(&values)) {
        if (values.size() != header.size())
            return refuse(u"第 %1 行有 %2 欄, 標題列有 %3 欄"_s.arg(in.line()).arg(values.size()).arg(header.size()));
        for (size_t i = 0; i < t->fields.size(); ++i) {
            const FieldDef &fd = t->fields[i];
            if (column[i] < 0) {
                bindNormalized(ins.get(), int(i) + 1, empty[i], fd);
                continue;
            }
            if (!fromText(values[column[i]], fd, &nv, &err))
                return refuse(u"第 %1 行: %2"_s.arg(in.line()).arg(err));
            bindNormalized(ins.get(), int(i) + 1, nv, fd);
        }
        if (!insertBound(ins, &err))
            return refuse(u"第 %1 行: %2"_s.arg(in.line()).arg(err));
        ++count;
    }
    if (in.failed())
        return refuse(in.error());
    if (!scope.commit(error))
        return std::nullopt;
    return count;
}

bool Database::copyToCsv(const QString &table, const QString &csvFile, QString *error, const QString &orderBy)
{
    const TableDef *t = this->table(table);
    if (!t)
        return fail(error, u"找不到資料表 %1"_s.arg(table));
    QStringList cols;
    for (const FieldDef &fd : t->fields)
        cols << q(fd.name);
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql =
        u"SELECT %1 FROM %2 ORDER BY %3"_s.arg(cols.join(u','), q(t->name), orderBy.isEmpty() ? u"recno"_s : orderBy)
            .toUtf8();
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return fail(error, lastError());
    QSaveFile out(csvFile);
    if (!out.open(QIODevice::WriteOnly)) {
        sqlite3_finalize(stmt);
        return fail(error, u"無法寫入檔案 %1"_s.arg(csvFile));
    }
    QStringList header;
    for (const FieldDef &fd : t->fields)
        header << fd.name;
    out.write((header.join(u',') + u"\r\n"_s).toUtf8());
    while (step(stmt) == SQLITE_ROW) {
        QStringList line;
        for (size_t i = 0; i < t->fields.size(); ++i) {
            const FieldDef &fd = t->fields[i];
            const QVariant v = readColumn(stmt, int(i), fd);
            switch (fd.type) {
            case FieldType::Char:
                line << csvField(big5::rtrim(v.toString()));
                break;
            case FieldType::Numeric:
                line << v.value<Decimal>().toString();
                break;
            case FieldType::Logical:
                line << (v.toBool() ? u"T"_s : u"F"_s);
                break;
            default:
                line << csvField(storedForm(v, fd).toString());
                break;
            }
        }
        out.write((line.join(u',') + u"\r\n"_s).toUtf8());
    }
    sqlite3_finalize(stmt);
    if (!out.commit())
        return fail(error, u"無法寫入檔案 %1"_s.arg(csvFile));
    return true;
}

std::optional<Decimal> Database::sum(const QString &table, const QString &field, const QString &where,
                                     const QVariantList &params, QString *error)
{
    const TableDef *t = this->table(table);
    const FieldDef *f = t ? t->field(field) : nullptr;
    if (!f || (f->type != FieldType::Numeric && f->type != FieldType::Integer)) {
        fail(error, u"找不到數值欄位 %1.%2"_s.arg(table, field));
        return std::nullopt;
    }
    // SUM over the stored integers is exact; SQLite reports an overflow instead of going inexact.
    const QString sql =
        u"SELECT SUM(%1) FROM %2%3"_s.arg(q(f->name), q(t->name), where.isEmpty() ? QString() : u" WHERE "_s + where);
    QString err;
    const QVariant v = scalar(sql, params, &err);
    if (!err.isEmpty()) {
        fail(error, err);
        return std::nullopt;
    }
    return Decimal(v.toLongLong(), f->type == FieldType::Numeric ? f->decimals : 0);
}

} // namespace engine
