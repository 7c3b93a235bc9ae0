// The floor plan's writes on the road of the moment: one write transaction (the engine's on TS, or the server
// connection's manual mode with the written tables locked) and the row writes the floor commands make inside it.
#include "engine/big5.h"
#include "engine/value.h"
#include "runtime/sqlaccess.h"
#include "touchkit/tables/touchdata.h"

#include <QDebug>

#include <algorithm>

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace touchkit {

namespace {

// The server road's failure: the server's text to the log, the channel message to the caller.
bool serverFailed(const QString &why, QString *error)
{
    qWarning().noquote() << "touch write on the database server failed:" << why;
    return detail::fail(error, TouchData::serverFailureMessage());
}

} // namespace

// Opens the transaction on the road in force. On failure m_ok stays false and m_error holds the
// message, so a caller must look at the state before writing. On the server road `tables` must
// name at least one table, as LOCK TABLE needs a name. Without a commit, destruction rolls the
// work back.
TouchData::Write::Write(TouchData &data, const std::vector<const char *> &tables) : m_data(data)
{
    if (!data.serverRoad()) {
        m_local.emplace(data.database(), QStringList{u"TS"_s});
        m_ok = m_local->ok();
        m_error = m_local->error();
        return;
    }
    m_connection = runtime::sqlConnection(runtime::currentSqlHandle());
    if (!m_connection) {
        serverFailed(u"_xconnectionid holds no open connection"_s, &m_error);
        return;
    }
    // Manual mode has to come before the lock: a table lock lasts until its transaction ends, so
    // in automatic mode it would not cover the writes that follow.
    if (!m_connection->setManual(true)) {
        serverFailed(m_connection->lastError(), &m_error);
        // With the pointer cleared, end() does not roll back on a connection that never entered
        // manual mode.
        m_connection = nullptr;
        return;
    }
    // The written tables in one order on every station, so two writers wait for each other and never deadlock.
    QStringList names;
    for (const char *t : tables)
        names << data.table(t);
    // Sorting makes the order independent of the caller's: tables given as B, A, B are locked as
    // A, B.
    std::sort(names.begin(), names.end());
    names.removeDuplicates();
    runtime::SqlRows rows;
    // This mode lets one writer in at a time while plain reads of the tables go on.
    if (!m_connection->run(u"LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE"_s.arg(names.join(u", "_s)), {}, &rows)) {
        // The error text is read before end() runs its rollback over the same connection.
        serverFailed(m_connection->lastError(), &m_error);
        end();
        return;
    }
    m_ok = true;
}

TouchData::Write::~Write()
{
    end();
}

void TouchData::Write::end()
{
    // A failed lock, a failed commit and the destructor all come through here; m_done makes the
    // second call do nothing.
    if (m_done)
        return;
    m_done = true;
    // The local transaction rolls back in its own destructor.
    if (m_connection) {
        if (!m_connection->rollback() || !m_connection->setManual(false))
            qWarning().noquote() << "touch write on the database server not ended:" << m_connection->lastError();
    }
}

bool TouchData::Write::commit()
{
    if (!m_ok || m_done)
        return false;
    if (m_local) {
        // Set before the attempt, so a local commit that failed cannot be tried again on this
        // object.
        m_done = true;
        if (!m_local->commit()) {
            m_error = m_local->error();
            return false;
        }
        return true;
    }
    if (!m_connection->commit()) {
        serverFailed(m_connection->lastError(), &m_error);
        end();
        return false;
    }
    // The rows are committed from here on, so the destructor must not roll back. Trouble in
    // leaving manual mode is only logged and the answer stays true.
    m_done = true;
    if (!m_connection->setManual(false))
        qWarning().noquote() << "touch connection not back in automatic mode:" << m_connection->lastError();
    return true;
}

std::optional<QVariantList> TouchData::writeValues(const char *name, const std::vector<detail::FieldValue> &values,
                                                   QStringList *names, QString *error) const
{
    // Field definitions come from the local table of that name, even for rows bound for the
    // server. `names` and the returned values run in step, one entry per field; on failure `names`
    // may be partly filled and must be dropped.
    const QString local = QString::fromLatin1(name);
    QVariantList out;
    for (const detail::FieldValue &v : values) {
        const engine::FieldDef *f = detail::fieldOf(m_db, local, v.field, error);
        if (!f)
            return std::nullopt;
        QVariant value;
        QString why;
        if (!engine::normalize(v.value, *f, &value, &why)) {
            detail::fail(error, u"%1.%2: %3"_s.arg(local, f->name, why));
            return std::nullopt;
        }
        // Trailing blanks are cut, so "A1  " is stored as "A1" and matches the trimmed keys that
        // moveOrder and releaseOrdersOf compare with.
        if (f->type == engine::FieldType::Char)
            value = engine::big5::rtrim(value.toString());
        else if (f->type == engine::FieldType::Date || f->type == engine::FieldType::DateTime)
            value = engine::isEmptyValue(value, *f) ? QVariant() : value; // the server's empty date is NULL
        names->push_back(f->name);
        out << value;
    }
    return out;
}

bool TouchData::setRow(const char *name, qint64 recno, const std::vector<detail::FieldValue> &values, QString *error)
{
    if (!m_server)
        return detail::setRow(m_db, table(name), recno, values, error);
    // Nothing to set counts as success, because an UPDATE with an empty SET list would not parse.
    if (values.empty())
        return true;
    QStringList names;
    auto params = writeValues(name, values, &names, error);
    if (!params)
        return false;
    QStringList sets;
    for (const QString &n : std::as_const(names))
        sets << n + u" = ?"_s;
    // The row number is appended last, as its placeholder stands after those of the SET list.
    return execute(u"UPDATE %1 SET %2 WHERE recno = ?"_s.arg(table(name), sets.join(u", "_s)), *params << recno, error)
        .has_value();
}

bool TouchData::appendRow(const char *name, const std::vector<detail::FieldValue> &values, QString *error)
{
    if (!m_server)
        return detail::appendRow(m_db, table(name), values, error);
    QStringList names;
    const auto params = writeValues(name, values, &names, error);
    if (!params)
        return false;
    // One placeholder per column: three names give "?, ?, ?".
    const QStringList marks(names.size(), u"?"_s);
    return execute(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table(name), names.join(u", "_s), marks.join(u", "_s)),
                   *params, error)
        .has_value();
}

bool TouchData::deleteRow(const char *name, qint64 recno, QString *error)
{
    return execute(u"DELETE FROM %1 WHERE recno = ?"_s.arg(table(name)), {recno}, error).has_value();
}

bool TouchData::addToRow(const char *name, qint64 recno, const std::vector<detail::FieldDelta> &deltas, QString *error)
{
    if (!m_server)
        return detail::addToRow(m_db, table(name), recno, deltas, error);
    QStringList sets;
    QVariantList params;
    for (const detail::FieldDelta &d : deltas) {
        const engine::FieldDef *f = detail::fieldOf(m_db, QString::fromLatin1(name), d.field, error);
        if (!f)
            return false;
        // The database does the adding, so the caller needs no earlier reading of the value, and a
        // negative delta subtracts. Each delta is first rounded to the column's decimals: 2.346
        // becomes 2.35 for two.
        sets << u"%1 = %1 + ?"_s.arg(f->name);
        params << QVariant::fromValue(d.delta.round(f->decimals));
    }
    // A sum wider than its NUMERIC column is the server's refusal: the write rolls back.
    return deltas.empty() ||
           execute(u"UPDATE %1 SET %2 WHERE recno = ?"_s.arg(table(name), sets.join(u", "_s)), params << recno, error)
               .has_value();
}

bool TouchData::moveOrder(const QString &tradeno, const QString &tableno, QString *error)
{
    QStringList names;
    // The table number passes through the same field checks as any other write; if it does not fit
    // deskno, no UPDATE is sent and `error` tells why.
    const auto desk = writeValues("TOUTP", {{u"deskno"_s, tableno}}, &names, error);
    return desk && execute(u"UPDATE %1 SET deskno = ? WHERE tradeno = ?"_s.arg(table("TOUTP")),
                           {desk->front(), engine::big5::rtrim(tradeno)}, error)
                       .has_value();
}

bool TouchData::releaseOrdersOf(const QString &tableno, QString *error)
{
    // Frees all orders on the table at once, however many there are.
    return execute(u"UPDATE %1 SET deskno = '' WHERE deskno = ?"_s.arg(table("TOUTP")), {engine::big5::rtrim(tableno)},
                   error)
        .has_value();
}

} // namespace touchkit
