#pragma once

#include "engine/big5.h"
#include "engine/catalogue.h"
#include "engine/schema.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

#include <memory>
#include <vector>

// An in-memory SQLite connection with the tables and tags of a catalogue created as the builder creates them,
// for checking the catalogue's view SQL without a data folder.
namespace sttest {

using namespace Qt::StringLiterals;

struct SqliteCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, SqliteCloser>;

inline bool exec(sqlite3 *db, const QString &sql, QString *error)
{
    char *msg = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg) == SQLITE_OK)
        return true;
    if (error)
        *error = QString::fromUtf8(msg ? msg : "?") + u" in: "_s + sql;
    sqlite3_free(msg);
    return false;
}

// Opens ":memory:" with the BIG5 collation and every table and tag of `def`; empty with `error` on failure.
inline Connection openCatalogue(const engine::DatabaseDef &def, QString *error)
{
    sqlite3 *raw = nullptr;
    if (sqlite3_open(":memory:", &raw) != SQLITE_OK) {
        sqlite3_close(raw);
        *error = QStringLiteral("cannot open :memory:");
        return {};
    }
    Connection db(raw);
    if (!engine::big5::registerCollation(db.get())) {
        *error = QStringLiteral("cannot register BIG5");
        return {};
    }
    for (const engine::TableDef &t : def.tables)
        if (!exec(db.get(), engine::schema::createTable(t, QStringLiteral("main")), error))
            return {};
    for (const engine::TagDef &t : def.tags)
        if (!exec(db.get(), engine::schema::createIndex(t, QStringLiteral("main")), error))
            return {};
    return db;
}

struct Statement
{
    sqlite3_stmt *stmt = nullptr;
    Statement() = default;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Prepares a view's SELECT as the engine runs it (with __recno injected); error text when it does not compile.
inline bool prepareView(sqlite3 *db, const engine::ViewDef &view, Statement &st, QString *error)
{
    const QByteArray sql = engine::schema::viewSelect(view).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st.stmt, nullptr) == SQLITE_OK)
        return true;
    *error = QString::fromUtf8(sqlite3_errmsg(db)) + u" in: "_s + QString::fromUtf8(sql);
    return false;
}

// Result column names of a prepared view, without the engine's __recno.
inline QStringList viewColumns(sqlite3_stmt *stmt)
{
    QStringList cols;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        if (name != u"__recno"_s)
            cols << name;
    }
    return cols;
}

// Runs a view with its parameters bound as texts; each row as the list of its column texts (without __recno).
inline std::vector<QStringList> runView(sqlite3 *db, const engine::ViewDef &view, const QStringList &params,
                                        QString *error)
{
    Statement st;
    if (!prepareView(db, view, st, error))
        return {};
    for (int i = 0; i < params.size(); ++i) {
        const QByteArray v = params[i].toUtf8();
        sqlite3_bind_text(st.stmt, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    std::vector<QStringList> rows;
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(st.stmt); ++c) {
            if (QString::fromUtf8(sqlite3_column_name(st.stmt, c)) == u"__recno"_s)
                continue;
            row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.stmt, c)));
        }
        rows.push_back(row);
    }
    if (rc != SQLITE_DONE)
        *error = QString::fromUtf8(sqlite3_errmsg(db));
    return rows;
}

} // namespace sttest
