#pragma once

#include <QString>

struct sqlite3;

// The small helpers shared by the files of Database (its core, catalogue, transactions, temporary tables and
// locks): a name quoted for SQL, SQLite's last message, and the failure that fills an optional error text, which
// the files of ViewCursor use too.
namespace engine::detail {

QString q(const QString &name);
QString sqliteError(sqlite3 *db);
bool fail(QString *error, const QString &text);

} // namespace engine::detail
