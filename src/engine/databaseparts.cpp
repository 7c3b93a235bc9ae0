/*
 * Doubles embedded quotes so a name stays one SQL identifier, and lets callers report an error and
 * return false in one statement.
 */
#include "engine/databaseparts.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace engine::detail {

QString q(const QString &name)
{
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

QString sqliteError(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace engine::detail
