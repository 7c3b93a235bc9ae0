#include "engine/database.h"

#include "engine/big5.h"
#include "engine/value.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

// Maintenance and data moves of the connection: pack, re-index, zap, appends by field name from tables, other
// database files and CSV, copies to CSV and exact sums.
namespace engine {

namespace {

QString q(const QString &name) { return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"'; }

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

// Copies rows from a prepared SELECT whose result columns carry field names into a target table, converting
// each value by the target field's rules (missing fields empty, text cut, decimals rounded).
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
    QStringList cols, marks;
    for (const FieldDef &f : target.fields) {
        cols << q(f.name);
        marks << u"?"_s;
    }
    Statement ins = db.prepare(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(q(target.name), cols.join(u','),
                                                                       marks.join(u',')),
                               error);
    if (!ins)
        return std::nullopt;
    qint64 count = 0;
    int rc;
    while ((rc = sqlite3_step(src)) == SQLITE_ROW) {
        for (size_t i = 0; i < target.fields.size(); ++i) {
            const FieldDef &tf = target.fields[i];
            QVariant v = emptyValue(tf);
            const int c = map[i];
            if (c >= 0 && sqlite3_column_type(src, c) != SQLITE_NULL) {
                const FieldDef *sf = srcFields.empty() ? nullptr : srcFields[size_t(c)];
                if (sf) {
                    v = readColumn(src, c, *sf);
                } else {
                    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(src, c));
                    v = QString::fromUtf8(p, sqlite3_column_bytes(src, c));
                }
                if (tf.type == FieldType::Numeric && !sf) {
                    if (auto d = Decimal::parse(v.toString()))
                        v = QVariant::fromValue(*d);
                }
            }
            QVariant nv;
            QString err;
            if (!normalize(v, tf, &nv, &err)) {
                // A value that cannot be carried over (a number too wide) is refused for the whole load.
                if (error)
                    *error = err;
                return std::nullopt;
            }
            bindNormalized(ins.get(), int(i) + 1, nv, tf);
        }
        ins.step();
        if (!ins.ok()) {
            if (error)
                *error = ins.error();
            return std::nullopt;
        }
        sqlite3_reset(ins.get());
        ++count;
    }
    if (rc != SQLITE_DONE) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db.handle()));
        return std::nullopt;
    }
    return count;
}

} // namespace

std::optional<qint64> Database::appendFrom(const QString &table, const QString &source, QString *error)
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
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = u"SELECT %1 FROM %2 ORDER BY recno"_s.arg(cols.join(u','), q(s->name)).toUtf8();
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        fail(error, lastError());
        return std::nullopt;
    }
    auto r = copyRows(*this, *t, stmt, srcFields, error);
    sqlite3_finalize(stmt);
    return r;
}

std::optional<qint64> Database::appendFromFile(const QString &table, const QString &file, const QString &sourceTable,
                                               QString *error)
{
    const TableDef *t = this->table(table);
    if (!t) {
        fail(error, u"找不到資料表 %1"_s.arg(table));
        return std::nullopt;
    }
    if (!QFileInfo::exists(file)) {
        fail(error, u"找不到檔案 %1"_s.arg(file));
        return std::nullopt;
    }
    if (!exec(u"ATTACH DATABASE ? AS xsrc"_s, {file}, error))
        return std::nullopt;
    std::optional<qint64> result;
    {
        // The old file's catalogue gives the stored types; without one columns are read as text.
        TableDef src;
        readFields(u"xsrc"_s, sourceTable, &src.fields, nullptr);
        QStringList cols;
        std::vector<const FieldDef *> srcFields;
        for (const FieldDef &fd : src.fields) {
            cols << q(fd.name);
            srcFields.push_back(&fd);
        }
        const QString sel = src.fields.empty() ? u"*"_s : cols.join(u',');
        sqlite3_stmt *stmt = nullptr;
        const QByteArray sql = u"SELECT %1 FROM xsrc.%2"_s.arg(sel, q(sourceTable)).toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            fail(error, lastError());
        } else {
            result = copyRows(*this, *t, stmt, srcFields, error);
            sqlite3_finalize(stmt);
        }
    }
    // Cached statements may reference the attached file; drop them before detaching.
    purgeStatements(u"xsrc."_s);
    exec(u"DETACH DATABASE xsrc"_s);
    return result;
}

namespace {

QStringList parseCsvLine(const QString &line)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                cur += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

QString csvField(const QString &v)
{
    if (v.contains(u',') || v.contains(u'"') || v.contains(u'\n') || v.contains(u'\r'))
        return u'"' + QString(v).replace(u'"', u"\"\""_s) + u'"';
    return v;
}

} // namespace

std::optional<qint64> Database::appendFromCsv(const QString &table, const QString &csvFile, QString *error)
{
    const TableDef *t = this->table(table);
    if (!t) {
        fail(error, u"找不到資料表 %1"_s.arg(table));
        return std::nullopt;
    }
    QFile f(csvFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(error, u"無法開啟檔案 %1"_s.arg(csvFile));
        return std::nullopt;
    }
    QTextStream in(&f);
    const QStringList header = parseCsvLine(in.readLine());
    std::vector<int> map;
    for (const QString &h : header)
        map.push_back(t->fieldIndex(h.trimmed()));
    QStringList cols, marks;
    for (const FieldDef &fd : t->fields) {
        cols << q(fd.name);
        marks << u"?"_s;
    }
    Statement ins =
        prepare(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(q(t->name), cols.join(u','), marks.join(u',')), error);
    if (!ins)
        return std::nullopt;
    qint64 count = 0;
    while (!in.atEnd()) {
        QString line = in.readLine();
        // A quoted field may hold line breaks.
        while (line.count(u'"') % 2 == 1 && !in.atEnd())
            line += u'\n' + in.readLine();
        if (line.isEmpty())
            continue;
        const QStringList values = parseCsvLine(line);
        std::vector<QVariant> row;
        for (const FieldDef &fd : t->fields)
            row.push_back(emptyValue(fd));
        for (int i = 0; i < values.size() && i < int(map.size()); ++i)
            if (map[size_t(i)] >= 0)
                row[size_t(map[size_t(i)])] = values[i];
        for (size_t i = 0; i < t->fields.size(); ++i)
            if (!bindField(ins.get(), int(i) + 1, row[i], t->fields[i], error))
                return std::nullopt;
        ins.step();
        if (!ins.ok()) {
            fail(error, ins.error());
            return std::nullopt;
        }
        sqlite3_reset(ins.get());
        ++count;
    }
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
    const QByteArray sql = u"SELECT %1 FROM %2 ORDER BY %3"_s
                               .arg(cols.join(u','), q(t->name), orderBy.isEmpty() ? u"recno"_s : orderBy)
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
    while (sqlite3_step(stmt) == SQLITE_ROW) {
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
    const QString sql = u"SELECT SUM(%1) FROM %2%3"_s.arg(q(f->name), q(t->name),
                                                        where.isEmpty() ? QString() : u" WHERE "_s + where);
    QString err;
    const QVariant v = scalar(sql, params, &err);
    if (!err.isEmpty()) {
        fail(error, err);
        return std::nullopt;
    }
    return Decimal(v.toLongLong(), f->type == FieldType::Numeric ? f->decimals : 0);
}

} // namespace engine
