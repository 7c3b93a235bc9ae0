// The server-only lending tiles' reads and writes on the server road (the members' names of me_meb, a lending or a
// return stored in one server transaction) and the server catalogue's answer whether a table has a field.
#include "touchkit/tables/touchdata.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "runtime/sqlaccess.h"

#include <QDebug>
#include <QHash>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace touchkit {

std::optional<QString> TouchData::membersName(const QString &ctmno, QString *error)
{
    if (!m_server)
        return memberName(ctmno, error);
    // The members keep the customer master's layout: their rows read in its shapes.
    const auto rows = onServer("CTM", {u"ctmname"_s},
                               u"SELECT ctmname FROM %1 WHERE ctmno = ? ORDER BY recno LIMIT 1"_s.arg(table("MEB")),
                               {engine::big5::rtrim(ctmno)}, error);
    if (!rows)
        return std::nullopt;
    return rows->empty() ? QString() : detail::trimmed(rows->front()[0]);
}

bool TouchData::storeLending(const LendingEntry &entry, bool refuseLent, QString *error)
{
    const auto failed = [error](const QString &why) {
        qWarning().noquote() << "lending on the database server not stored:" << why;
        if (error)
            *error = serverFailureMessage();
        return false;
    };
    if (!m_server)
        return failed(u"the local road stores the lending through the form's own save"_s);
    runtime::SqlConnection *connection = runtime::sqlConnection(runtime::currentSqlHandle());
    if (!connection)
        return failed(u"_xconnectionid holds no open connection"_s);
    if (!connection->setManual(true))
        return failed(connection->lastError());
    bool committed = false;
    // However the store ends, the connection goes back to committing each statement; unstored, nothing stays.
    const auto end = qScopeGuard([&] {
        if (!committed)
            connection->rollback();
        connection->setManual(false);
    });
    const QString goodno = engine::big5::rtrim(entry.goodno);
    // The item's goods row is held until the end, so a second workstation storing the item waits for this one.
    if (!select("GOODS", {u"goodno"_s}, u"WHERE goodno = ? ORDER BY recno LIMIT 1 FOR UPDATE"_s, {goodno}, error))
        return false;
    const auto lent =
        select("TSGOODS", {u"ctmno"_s}, u"WHERE goodno = ? ORDER BY recno LIMIT 1 FOR UPDATE"_s, {goodno}, error);
    if (!lent)
        return false;
    if (refuseLent && !lent->empty() && !detail::trimmed(lent->front()[0]).isEmpty()) {
        if (error)
            *error = u"此物品已借給會員 %1,請重新整理"_s.arg(detail::trimmed(lent->front()[0]));
        return false;
    }
    // The empty date is NULL on the server.
    const QVariantList values{engine::big5::rtrim(entry.ctmno), engine::big5::rtrim(entry.btradeno),
                              entry.bedate.isValid() ? QVariant(entry.bedate) : QVariant(), goodno};
    const std::optional<qint64> changed = execute(
        u"UPDATE %1 SET ctmno = ?, btradeno = ?, bedate = ? WHERE goodno = ?"_s.arg(table("TSGOODS")), values, error);
    if (!changed)
        return false;
    if (*changed == 0 &&
        !execute(u"INSERT INTO %1 (ctmno, btradeno, bedate, goodno) VALUES (?, ?, ?, ?)"_s.arg(table("TSGOODS")),
                 values, error))
        return false;
    if (!connection->commit())
        return failed(connection->lastError());
    committed = true;
    return true;
}

std::optional<bool> TouchData::hasField(const char *name, const char *field, QString *error)
{
    if (!m_server)
        return true;
    // The catalogue's answers of each connection (handles are not used twice in a run).
    static QHash<QString, bool> answers;
    const QString key = u"%1 %2.%3"_s.arg(runtime::currentSqlHandle()).arg(table(name), QString::fromLatin1(field));
    if (const auto known = answers.constFind(key); known != answers.constEnd())
        return *known;
    const auto rows = onServer(name, {},
                               u"SELECT to_regclass(?::text) IS NULL OR EXISTS (SELECT 1 FROM pg_attribute WHERE "
                               "attrelid = to_regclass(?::text) AND attname = ? AND attnum > 0 AND NOT attisdropped)"_s,
                               {table(name), table(name), QString::fromLatin1(field).toLower()}, error);
    if (!rows)
        return std::nullopt;
    const bool has = rows->empty() || rows->front().isEmpty() || rows->front().front().toBool();
    answers.insert(key, has);
    return has;
}

} // namespace touchkit
