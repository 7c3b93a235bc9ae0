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

// Every row of each local table, in recno order, into its server table (database::serverTableName, made by the
// schema statements) in one transaction: C values without their trailing blanks, the empty date NULL. False with
// the reason when a table cannot be read or the server refuses a row.
bool copyTablesToServer(engine::Database &db, runtime::SqlConnection &server, const QStringList &tables,
                        QString *error);

} // namespace testsupport
