#pragma once

// The database server's tables filled from the local ones, for the tests and benchmarks of the server road.

#include <QString>
#include <QStringList>

namespace engine {
class Database;
}
namespace runtime {
class SqlConnection;
}

namespace testsupport {

class PgServer;
class ScopedEnvironment;

// Every row of each local table, in recno order, into its server table (database::serverTableName, made by the
// schema statements) in one transaction: C values without their trailing blanks, the empty date NULL. False with
// the reason when a table cannot be read or the server refuses a row.
bool copyTablesToServer(engine::Database &db, runtime::SqlConnection &server, const QStringList &tables,
                        QString *error);

// The logged-in user's connection in `_xconnectionid` on a new account of `server`: its password in libpq's password
// file `passFile` (PGPASSFILE set through `env`), `_xnowuser` its login, getcnt on the server's socket; then the
// schema statements run on it and `tables` copied from `db`. False with the reason when any of it fails.
struct ServerLogin
{
    QString server, database, user, password;
};
bool connectWithTables(PgServer &server, engine::Database &db, const QStringList &tables, const QString &passFile,
                       ScopedEnvironment &env, ServerLogin *login, QString *error);

} // namespace testsupport
