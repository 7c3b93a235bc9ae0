/*
 * Moves local tables onto a database server and points the program's SQL layer at them. Connecting
 * goes driver, password file and login name, connection, schema, then rows, each step relying on
 * the ones before it. Failures come back as false, with the reason in the optional error string. A
 * failed connect leaves the driver installed until close or the destructor removes it.
 */
#include "support/servertables.h"

#include "database/rules/tablerows.h"
#include "database/serverschema.h"
#include "engine/big5.h"
#include "engine/catalogue.h"
#include "engine/database.h"
#include "engine/value.h"
#include "platform/sqlserver.h"
#include "runtime/env.h"
#include "runtime/sqlaccess.h"
#include "support/pgserver.h"
#include "support/scopedenv.h"

using namespace Qt::StringLiterals;

namespace testsupport {

bool copyTablesToServer(engine::Database &db, runtime::SqlConnection &server, const QStringList &tables, QString *error)
{
    // Ends a failed copy: the rollback drops the rows of the earlier tables too, and manual mode
    // is switched off again. It returns false so that callers can return its result directly.
    const auto refused = [&](const QString &why) {
        if (error)
            *error = why;
        server.rollback();
        server.setManual(false);
        return false;
    };
    if (!server.setManual(true))
        return refused(server.lastError());
    for (const QString &table : tables) {
        const engine::TableDef *def = db.table(table);
        if (!def)
            return refused(u"no table "_s + table);
        // Both lists follow the order of def->fields, so value i of a selected row belongs to
        // field i and to the i-th "?".
        QStringList names, marks;
        for (const engine::FieldDef &f : def->fields) {
            names << f.name;
            marks << u"?"_s;
        }
        QString err;
        const auto rows = database::rules::detail::selectRows(db, table, names, u"ORDER BY recno"_s, {}, &err);
        if (!rows)
            return refused(err);
        // Fields a and b give "(a, b) VALUES (?, ?)".
        const QString insert = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(database::serverTableName(table),
                                                                        names.join(u", "_s), marks.join(u", "_s));
        // Each row is a copy because its values are changed before they are bound.
        for (QVariantList row : *rows) {
            for (int i = 0; i < row.size(); ++i) {
                const engine::FieldDef &f = def->fields.at(i);
                if (f.type == engine::FieldType::Char)
                    row[i] = engine::big5::rtrim(row[i].toString());
                else if ((f.type == engine::FieldType::Date || f.type == engine::FieldType::DateTime) &&
                         engine::isEmptyValue(row[i], f))
                    row[i] = QVariant();
            }
            runtime::SqlRows done;
            if (!server.run(insert, row, &done))
                return refused(table + u": "_s + server.lastError());
        }
    }
    if (!server.commit())
        return refused(server.lastError());
    // refused runs only when the switch fails; the rows are already committed by then.
    return server.setManual(false) || refused(server.lastError());
}

ServerTables::ServerTables() = default;

ServerTables::~ServerTables()
{
    close();
}

void ServerTables::close()
{
    if (!m_driver)
        return;
    // Connections go first, then the runtime's raw pointer, and the driver object last, so the
    // pointer never outlives it.
    runtime::sqldisconnectAll();
    runtime::setSqlDriver(nullptr);
    m_driver.reset();
}

bool ServerTables::connect(PgServer &server, engine::Database &db, const QStringList &tables, QString *error)
{
    const auto failed = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // A repeated connect keeps the installed driver.
    if (!m_driver) {
        m_driver = std::make_unique<platform::SqlServer>();
        runtime::setSqlDriver(m_driver.get());
    }
    if (!m_env)
        m_env = std::make_unique<ScopedEnvironment>();
    QString err;
    const QString passFile = m_dir.filePath(u"pgpass"_s);
    const auto account = server.newAccount(&err);
    if (!account || !PgServer::writePassFile(passFile, *account, account->password, &err))
        return failed(err);
    m_env->set("PGPASSFILE", passFile.toUtf8());
    runtime::env()._xnowuser = engine::big5::pad(account->user, 10);
    // Drops connections of an earlier connect, which belong to another account.
    runtime::sqldisconnectAll();
    if (runtime::getcnt(server.socketFolder(), account->database) < 1)
        return failed(u"getcnt gave no connection"_s);
    runtime::SqlConnection *c = runtime::sqlConnection(runtime::currentSqlHandle());
    for (const QString &statement : database::serverSchemaStatements()) {
        runtime::SqlRows rows;
        if (!c->run(statement, {}, &rows))
            return failed(c->lastError());
    }
    // The copy has already filled in error.
    if (!copyTablesToServer(db, *c, tables, error))
        return false;
    // Reached only on success, so a failed connect leaves the previous login in place.
    m_login = {server.socketFolder(), account->database, account->user, account->password};
    return true;
}

} // namespace testsupport
