// The Database's temporary tables and views: their unique names, the private and cursor tables a window
// works in, and their removal.

#include "engine/database.h"

#include "engine/databaseparts.h"
#include "engine/schema.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace engine {

using detail::fail;
using detail::q;

QString Database::uniqueTempName(const QString &prefix) const
{
    for (;;) {
        // Takes 24 random bits as six padded hex digits: prefix "t" and 0x2AF give "T0002AF". The
        // name is not reserved, only unused at this moment.
        const QString name =
            (prefix + u"%1"_s.arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16, QChar(u'0'))).toUpper();
        if (!table(name))
            return name;
    }
}

bool Database::createPrivateTable(const TableDef &table, const QString &schemaName, QString *error)
{
    // The check covers catalogue tables too, so a temporary table cannot take the name of a
    // permanent one.
    if (this->table(table.name))
        return fail(error, u"資料表 %1 已存在"_s.arg(table.name));
    if (!exec(schema::createTable(table, schemaName), {}, error))
        return false;
    TableDef t = table;
    // The key is in upper case because the lookups convert their name the same way.
    t.name = table.name.toUpper();
    m_tableIndex.clear();
    m_tempTables[t.name] = std::move(t);
    return true;
}

bool Database::createTempTable(const TableDef &table, QString *error)
{
    return createPrivateTable(table, u"xtemp"_s, error);
}

bool Database::createCursorTable(const TableDef &table, QString *error)
{
    // temp is SQLite's own schema for temporary objects, private to this connection.
    return createPrivateTable(table, u"temp"_s, error);
}

bool Database::dropTempTable(const QString &name, QString *error)
{
    auto it = m_tempTables.find(name.toUpper());
    if (it == m_tempTables.end())
        return fail(error, u"找不到暫存資料表 %1"_s.arg(name));
    purgeStatements(q(it->first));
    if (!exec(u"DROP TABLE IF EXISTS %1"_s.arg(q(it->first)), {}, error))
        return false;
    // The record goes only after the DROP succeeded, so a failed drop leaves the table known. The
    // index is cleared because it may point at the entry being erased.
    m_tableIndex.clear();
    m_tempTables.erase(it);
    return true;
}

bool Database::isTempTable(const QString &name) const
{
    return m_tempTables.count(name.toUpper()) > 0;
}

bool Database::createTempView(const QString &name, const QString &select, QString *error)
{
    // The view is not recorded in m_tempTables, so isTempTable() and table() do not find it.
    return exec(u"CREATE TEMP VIEW %1 AS %2"_s.arg(q(name), select), {}, error);
}

bool Database::dropTempView(const QString &name, QString *error)
{
    // The statements read through the view are named after it: none would run again.
    purgeStatements(q(name));
    return exec(u"DROP VIEW IF EXISTS temp.%1"_s.arg(q(name)), {}, error);
}

} // namespace engine
