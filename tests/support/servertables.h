#pragma once

// The database server's tables filled from the local ones, for the tests and benchmarks of the server road.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace engine {
class Database;
}
namespace runtime {
class SqlConnection;
}
namespace platform {
class SqlServer;
}

namespace testsupport {

class PgServer;
class ScopedEnvironment;

// Every row of each local table, in recno order, into its server table (database::serverTableName, made by the
// schema statements) in one transaction: C values without their trailing blanks, the empty date NULL. False with
// the reason when a table cannot be read or the server refuses a row.
bool copyTablesToServer(engine::Database &db, runtime::SqlConnection &server, const QStringList &tables,
                        QString *error);

// The program's connection to a database server with the local tables on it, for a test or a benchmark: connect
// installs the program's server driver, makes a new account of `server` (its password in libpq's password file of a
// folder of its own, PGPASSFILE set while the object lives), connects `_xconnectionid` by getcnt as that login
// (`_xnowuser`), runs the schema statements and copies `tables` from `db`. close (and the destructor) closes every
// connection and takes the driver away again.
struct ServerLogin
{
    QString server, database, user, password;
};
class ServerTables
{
public:
    ServerTables();
    ~ServerTables();
    ServerTables(const ServerTables &) = delete;
    ServerTables &operator=(const ServerTables &) = delete;

    bool connect(PgServer &server, engine::Database &db, const QStringList &tables, QString *error);
    void close();
    // The account of the last connect.
    const ServerLogin &login() const { return m_login; }

private:
    std::unique_ptr<platform::SqlServer> m_driver;
    QTemporaryDir m_dir;
    std::unique_ptr<ScopedEnvironment> m_env;
    ServerLogin m_login;
};

} // namespace testsupport
