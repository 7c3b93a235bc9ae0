/*
 * Runs SQL statements on a PostgreSQL server through libpq and turns the answers into the
 * runtime's columns and values. A login becomes keyword/value pairs and open connects with them;
 * run, setManual, commit and rollback send their statements through exec, which first asks alive
 * for a working connection. In manual mode run opens a transaction ahead of the first statement,
 * and commit or rollback ends it. Three flags carry state between calls: m_lost for a connection
 * to be replaced, m_transactionOpen and m_transactionLost for the transaction.
 */
#include "platform/sqlserver.h"

#include "engine/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>

#include <libpq-fe.h>

#include <poll.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// Type numbers of the server's built-in types (pg_type.oid), as the server sends them with a row set.
enum : Oid {
    kBool = 16,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

// libpq's messages usually end in a line break, which the trimming takes off.
QString clientText(const char *text)
{
    return QString::fromUtf8(text).trimmed();
}

runtime::SqlColumn columnOf(const PGresult *r, int i)
{
    runtime::SqlColumn c;
    c.name = QString::fromUtf8(PQfname(r, i)).toLower();
    const int mod = PQfmod(r, i);
    switch (PQftype(r, i)) {
    case kBpchar:
    case kVarchar:
        c.type = engine::FieldType::Char;
        // The modifier of a character column is its length plus 4: varchar(20) arrives as 24 and
        // gives 20. Without a declared length it is -1 and the width becomes 0.
        c.width = mod >= 4 ? mod - 4 : 0;
        break;
    case kText:
        c.type = engine::FieldType::Char;
        break;
    case kNumeric:
        c.type = engine::FieldType::Numeric;
        if (mod >= 4) {
            // numeric(10,2) arrives as (10 << 16 | 2) + 4 = 655366. Less 4, the upper half holds
            // 10 digits and the lower half 2 decimals, so the width is 10 + 1 + 1 = 12.
            const int digits = ((mod - 4) >> 16) & 0xffff;
            c.decimals = (mod - 4) & 0xffff;
            c.width = digits + (c.decimals > 0 ? 1 : 0) + 1; // room for the point and the sign
        }
        break;
    case kInt2:
    case kInt4:
    case kInt8:
        c.type = engine::FieldType::Integer;
        break;
    case kDate:
        c.type = engine::FieldType::Date;
        break;
    case kTimestamp:
    case kTimestampTz:
        c.type = engine::FieldType::DateTime;
        break;
    case kBool:
        c.type = engine::FieldType::Logical;
        break;
    default:
        c.type = engine::FieldType::Memo; // any other type as the server writes it
        break;
    }
    return c;
}

QVariant valueOf(const PGresult *r, int row, int column, const runtime::SqlColumn &c)
{
    // PQgetvalue returns an empty string for SQL NULL too, so without this test a NULL integer
    // would come out as 0.
    if (PQgetisnull(r, row, column))
        return QVariant();
    const QString text = QString::fromUtf8(PQgetvalue(r, row, column), PQgetlength(r, row, column));
    switch (c.type) {
    case engine::FieldType::Numeric:
        if (const std::optional<engine::Decimal> d = engine::Decimal::parse(text))
            return QVariant::fromValue(*d);
        // A number that Decimal cannot parse is handed on as the server's text.
        return text;
    case engine::FieldType::Integer:
        return text.toLongLong();
    case engine::FieldType::Date:
        return QDate::fromString(text, Qt::ISODate);
    case engine::FieldType::DateTime:
        // The first 19 characters reach to the second: "2024-05-01 10:20:30.25+08" loses ".25+08".
        // A time with a zone therefore keeps the clock time the server wrote, without conversion.
        return QDateTime::fromString(text.left(19), u"yyyy-MM-dd HH:mm:ss"_s);
    case engine::FieldType::Logical:
        return text == u"t"_s;
    default:
        return text;
    }
}

// A value as its parameter text; nullopt for SQL NULL (no value, the empty date).
std::optional<QByteArray> parameterText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // A custom type gets its metatype number at run time, so Decimal cannot be a case label in the
    // switch below.
    if (v.metaType() == QMetaType::fromType<engine::Decimal>())
        return v.value<engine::Decimal>().toString().toUtf8();
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return QByteArray(v.toBool() ? "t" : "f");
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s).toUtf8();
    default:
        return v.toString().toUtf8();
    }
}

} // namespace

// Copies quoted stretches and line comments whole and numbers the rest from 1: "a = ? AND b = '?'
// AND c = ?" becomes "a = $1 AND b = '?' AND c = $2". An unclosed quote runs to the end of the
// statement.
QString SqlServerConnection::numberedPlaceholders(const QString &statement)
{
    QString out;
    out.reserve(statement.size() + 8);
    int n = 0;
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar ch = statement.at(i);
        if (ch == u'\'' || ch == u'"') { // a literal or a quoted name, its doubled quotes included
            // A doubled quote needs no case of its own: 'it''s' is copied as two neighbouring
            // pieces, 'it' and 's', which give the same text again.
            const qsizetype end = statement.indexOf(ch, i + 1);
            const qsizetype stop = end < 0 ? statement.size() - 1 : end;
            out += QStringView(statement).mid(i, stop - i + 1);
            i = stop;
        } else if (ch == u'-' && i + 1 < statement.size() && statement.at(i + 1) == u'-') {
            const qsizetype end = statement.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? statement.size() - 1 : end;
            out += QStringView(statement).mid(i, stop - i + 1);
            i = stop;
        } else if (ch == u'?') {
            out += u'$' + QString::number(++n);
        } else {
            out += ch;
        }
    }
    return out;
}

std::vector<std::pair<QByteArray, QByteArray>> connectionValues(const runtime::SqlLogin &login)
{
    std::vector<std::pair<QByteArray, QByteArray>> values;
    QString host = login.server.trimmed();
    QString port;
    if (host.startsWith(u'[')) { // [v6 address] or [v6 address]:port
        const qsizetype close = host.indexOf(u']');
        // In "[::1]:5433" the bracket closes at index 4, so the port starts at 6 and the host is
        // the 3 characters from 1. The port is taken first because the next step overwrites host.
        if (close > 0) {
            if (host.mid(close + 1).startsWith(u':'))
                port = host.mid(close + 2);
            host = host.mid(1, close - 1);
        }
    } else if (!host.startsWith(u'/') && host.count(u':') == 1) {
        // "db1:5433" is split at its single colon. A bare v6 address such as ::1 has more than one
        // and stays whole, as does a socket folder.
        port = host.section(u':', 1);
        host = host.section(u':', 0, 0);
    }
    values.emplace_back("host", host.toUtf8());
    if (!port.isEmpty())
        values.emplace_back("port", port.toUtf8());
    values.emplace_back("dbname", login.database.trimmed().toUtf8());
    values.emplace_back("user", login.user.trimmed().toUtf8());
    if (!login.password.isEmpty())
        values.emplace_back("password", login.password.toUtf8());
    // Zero or a negative timeout counts as 1. At 1 the connection may take 2 seconds, while the
    // statement limit stays at 1000 ms.
    const int timeout = std::max(login.timeoutSeconds, 1);
    values.emplace_back("connect_timeout", QByteArray::number(std::max(timeout, 2))); // libpq's least
    // The server ends a statement that runs past the wait too, so nothing is left running there.
    values.emplace_back("options", "-c statement_timeout=" + QByteArray::number(timeout * 1000));
    values.emplace_back("sslmode", login.requireTls ? "require" : "prefer");
    values.emplace_back("client_encoding", "UTF8");
    values.emplace_back("application_name", "veziz");
    return values;
}

// Takes over conn, which the destructor closes. The timeout gets the same floor of one second as
// in connectionValues, because open passes the login's raw value.
SqlServerConnection::SqlServerConnection(pg_conn *conn, int timeoutSeconds)
    : m_conn(conn), m_timeoutSeconds(std::max(timeoutSeconds, 1))
{
}

SqlServerConnection::~SqlServerConnection()
{
    if (m_conn)
        PQfinish(m_conn);
}

std::unique_ptr<SqlServerConnection> SqlServerConnection::open(const runtime::SqlLogin &login, QString *error)
{
    auto values = connectionValues(login);
    // These hold only pointers into `values`, which must therefore stay alive and unchanged until
    // PQconnectdbParams has returned.
    std::vector<const char *> keys, texts;
    for (const auto &[k, v] : values) {
        keys.push_back(k.constData());
        texts.push_back(v.constData());
    }
    // libpq finds the end of the list by a null keyword.
    keys.push_back(nullptr);
    texts.push_back(nullptr);
    // The final 0 makes libpq take the database name literally, not as a connection string.
    pg_conn *conn = PQconnectdbParams(keys.data(), texts.data(), 0);
    // The typed password is not kept here longer than libpq needs it.
    for (auto &[k, v] : values)
        if (k == "password")
            v.fill('\0');
    // libpq can hand back an object for a failed attempt too. Its message has to be copied before
    // PQfinish frees it.
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        if (error)
            *error = conn ? clientText(PQerrorMessage(conn)) : u"out of memory"_s;
        if (conn)
            PQfinish(conn);
        return nullptr;
    }
    return std::unique_ptr<SqlServerConnection>(new SqlServerConnection(conn, login.timeoutSeconds));
}

bool SqlServerConnection::usesTls() const
{
    return m_conn && PQsslInUse(m_conn);
}

void SqlServerConnection::fail(const QString &why)
{
    m_error = why;
}

bool SqlServerConnection::alive()
{
    // After a timeout PQstatus can still report a good connection while the late answer is under
    // way. m_lost keeps that connection from being used for the next statement.
    if (!m_lost && PQstatus(m_conn) == CONNECTION_OK)
        return true;
    PQreset(m_conn); // the same connection values, within connect_timeout
    if (PQstatus(m_conn) != CONNECTION_OK) {
        fail(clientText(PQerrorMessage(m_conn)));
        return false;
    }
    m_lost = false;
    // With no transaction open this stays false, and work simply goes on over the new connection.
    m_transactionLost = m_transactionOpen; // what it held went with the old connection
    return true;
}

// Uses libpq's asynchronous calls, so that the wait for the answer can end at a deadline. `rows`
// is filled only on success and is left as it was on failure; success also clears m_error.
bool SqlServerConnection::exec(const QString &statement, const QVariantList &params, runtime::SqlRows *rows)
{
    if (!alive())
        return false;
    // Without parameters the statement goes out as written, so a `?` in it can still be an
    // operator.
    const QByteArray sql = (params.isEmpty() ? statement : numberedPlaceholders(statement)).toUtf8();
    std::vector<std::optional<QByteArray>> texts;
    std::vector<const char *> values;
    for (const QVariant &p : params)
        texts.push_back(parameterText(p));
    // A null pointer stands for SQL NULL, while an empty text keeps a valid pointer. The pointers
    // lead into `texts`, which must outlive the send.
    for (const auto &t : texts)
        values.push_back(t ? t->constData() : nullptr);
    // The null type list leaves the parameter types to the server; the final 0 asks for results as
    // text, which valueOf parses.
    if (!PQsendQueryParams(m_conn, sql.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0)) {
        fail(clientText(PQerrorMessage(m_conn)));
        return false;
    }
    // One deadline serves the whole statement: if 3 of 10 seconds are gone, the next poll gets 7.
    // A reconnect in alive happens earlier and does not count.
    const QDeadlineTimer deadline(qint64(m_timeoutSeconds) * 1000);
    const auto wait = [&](short events) {
        pollfd p{PQsocket(m_conn), events, 0};
        for (;;) {
            const int r = poll(&p, 1, int(std::max<qint64>(deadline.remainingTime(), 0)));
            if (r > 0)
                return true;
            // A signal can interrupt poll with EINTR, and then the wait resumes with the time that
            // is left.
            if (r == 0 || errno != EINTR)
                return false;
        }
    };
    const auto timedOut = [&] {
        fail(u"the server did not answer within %1 s"_s.arg(m_timeoutSeconds));
        m_lost = true; // PQreset closes it before the next statement
        return false;
    };
    for (int r; (r = PQflush(m_conn)) != 0;) {
        if (r < 0) {
            fail(clientText(PQerrorMessage(m_conn)));
            return false;
        }
        if (!wait(POLLIN | POLLOUT))
            return timedOut();
        PQconsumeInput(m_conn);
    }
    PGresult *last = nullptr;
    QString refused;
    // libpq wants PQgetResult called until it returns null before the next statement can be sent.
    // Only the last result is kept, but an error seen on the way stays in `refused`.
    for (;;) {
        while (PQisBusy(m_conn)) {
            if (!wait(POLLIN)) {
                PQclear(last);
                return timedOut();
            }
            if (!PQconsumeInput(m_conn))
                break; // the connection is gone: PQgetResult reports it
        }
        PGresult *r = PQgetResult(m_conn);
        if (!r)
            break;
        const ExecStatusType s = PQresultStatus(r);
        if (s == PGRES_FATAL_ERROR || s == PGRES_BAD_RESPONSE || s == PGRES_NONFATAL_ERROR)
            refused = clientText(PQresultErrorMessage(r));
        PQclear(last);
        last = r;
        if (PQstatus(m_conn) == CONNECTION_BAD)
            break;
    }
    if (PQstatus(m_conn) == CONNECTION_BAD && refused.isEmpty())
        refused = clientText(PQerrorMessage(m_conn));
    // No result at all counts as a failure.
    const ExecStatusType status = last ? PQresultStatus(last) : PGRES_FATAL_ERROR;
    if (!refused.isEmpty() || (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)) {
        fail(refused.isEmpty() ? clientText(PQerrorMessage(m_conn)) : refused);
        PQclear(last);
        return false;
    }
    if (rows) {
        *rows = runtime::SqlRows();
        rows->hasRowSet = status == PGRES_TUPLES_OK;
        // For commands without a row count PQcmdTuples gives an empty string, which turns into 0.
        rows->changed = QByteArray(PQcmdTuples(last)).toLongLong();
        if (rows->hasRowSet) {
            const int columns = PQnfields(last);
            for (int c = 0; c < columns; ++c)
                rows->columns.push_back(columnOf(last, c));
            const int count = PQntuples(last);
            rows->rows.reserve(size_t(count));
            for (int i = 0; i < count; ++i) {
                std::vector<QVariant> row;
                row.reserve(size_t(columns));
                for (int c = 0; c < columns; ++c)
                    row.push_back(valueOf(last, i, c, rows->columns[size_t(c)]));
                rows->rows.push_back(std::move(row));
            }
        }
    }
    PQclear(last);
    m_error.clear();
    return true;
}

bool SqlServerConnection::run(const QString &statement, const QVariantList &params, runtime::SqlRows *rows)
{
    // Further statements would run without the earlier ones of the same transaction, so they are
    // refused until setManual or rollback clears the flag.
    if (m_transactionLost) {
        fail(u"the transaction was lost with the connection"_s);
        return false;
    }
    // BEGIN waits for the first statement, so manual mode without statements leaves nothing to
    // commit. After a commit the next statement opens a new transaction.
    if (m_manual && !m_transactionOpen) {
        if (!exec(u"BEGIN"_s, {}, nullptr))
            return false;
        m_transactionOpen = true;
    }
    if (exec(statement, params, rows))
        return true;
    // A connection the server dropped between two statements outside a transaction: once more on a new one.
    if (!m_manual && PQstatus(m_conn) == CONNECTION_BAD && alive())
        return exec(statement, params, rows);
    return false;
}

bool SqlServerConnection::setManual(bool manual)
{
    // Leaving manual mode commits what is still open. If that fails, manual mode stays on and the
    // caller can still roll back.
    if (!manual && m_transactionOpen && !m_transactionLost && !commit())
        return false;
    if (!manual || m_transactionLost) // a new save starts afresh
        m_transactionOpen = m_transactionLost = false;
    // Leaving manual mode with nothing open needs no answer: whatever the server held went with its connection, and
    // a statement after it must commit by itself, never wait in a transaction nobody will commit. Entering manual
    // mode takes effect only on a connection that answers.
    if (!manual)
        m_manual = false;
    if (!exec(u"SELECT 1"_s, {}, nullptr))
        return false;
    m_manual = manual;
    return true;
}

bool SqlServerConnection::commit()
{
    // This comes first because a reconnect here sets m_transactionLost, which is tested below.
    if (!alive())
        return false;
    // With nothing to commit, the call only checks that the server answers.
    if (!m_transactionOpen)
        return exec(u"SELECT 1"_s, {}, nullptr);
    if (m_transactionLost) {
        fail(u"the connection was lost before the commit"_s);
        return false;
    }
    if (exec(u"COMMIT"_s, {}, nullptr)) {
        m_transactionOpen = false;
        return true;
    }
    if (PQstatus(m_conn) == CONNECTION_BAD || m_lost)
        m_transactionLost = true; // gone with the connection, whatever the server did with it
    return false;
}

bool SqlServerConnection::rollback()
{
    const bool open = m_transactionOpen && !m_transactionLost;
    // Cleared before ROLLBACK is sent, because alive copies m_transactionOpen into
    // m_transactionLost when it reconnects, and a transaction being given up must not block later
    // statements. `open` keeps the earlier state.
    m_transactionOpen = m_transactionLost = false;
    if (open && !m_lost && PQstatus(m_conn) == CONNECTION_OK)
        return exec(u"ROLLBACK"_s, {}, nullptr);
    // The server drops an uncommitted transaction when its connection ends, so here a working
    // connection is enough.
    return alive();
}

std::unique_ptr<runtime::SqlConnection> SqlServer::connect(const runtime::SqlLogin &login, QString *error)
{
    return SqlServerConnection::open(login, error);
}

void installSqlServer()
{
    // Static, because the runtime is given only the address and the driver has to outlive this
    // call.
    static SqlServer server;
    runtime::setSqlDriver(&server);
}

} // namespace platform
