#pragma once

#include "runtime/sqlaccess.h"

#include <QString>

#include <memory>

struct pg_conn;

namespace platform {

// The database server of the server road: PostgreSQL through its client library libpq.
//
// A connection is opened with host (or a socket folder), port, database, user and, only when the caller gives one,
// a password passed to libpq as a connection value; otherwise libpq takes it from its password file (PGPASSFILE,
// ~/.pgpass) or the server authenticates by peer or certificate. No password ever goes into a statement or the log.
// TLS: sslmode "prefer", or "require" when asked. Statements are sent with their values bound as parameters, and
// every wait for the server (connecting, a statement's answer) ends after the login's timeout, so a server that
// does not answer never holds the program: a statement that timed out is cancelled and its connection closed (the
// next statement opens it again).
class SqlServerConnection : public runtime::SqlConnection
{
public:
    ~SqlServerConnection() override;

    // An open connection, or nullptr with the client library's text in `error`.
    static std::unique_ptr<SqlServerConnection> open(const runtime::SqlLogin &login, QString *error);

    bool run(const QString &statement, const QVariantList &params, runtime::SqlRows *rows) override;
    bool setManual(bool manual) override;
    bool commit() override;
    bool rollback() override;
    QString lastError() const override { return m_error; }

    // Whether the connection is open and TLS protects it.
    bool usesTls() const;
    // The statement with each `?` outside quotes, quoted names and comments turned into $1, $2 … (libpq's form).
    static QString numberedPlaceholders(const QString &statement);

private:
    SqlServerConnection(pg_conn *conn, int timeoutSeconds);
    // The connection alive, opened again when the server dropped it; false when it cannot be.
    bool alive();
    // Sends one statement and waits for its last result; false on a refusal, a timeout or a lost connection.
    bool exec(const QString &statement, const QVariantList &params, runtime::SqlRows *rows);
    void fail(const QString &why);

    pg_conn *m_conn = nullptr;
    int m_timeoutSeconds = 10;
    bool m_manual = false;
    bool m_lost = false;            // a statement timed out: the connection is opened again before the next one
    bool m_transactionOpen = false; // manual mode opened a transaction that is not committed or rolled back
    bool m_transactionLost = false; // … and the connection it was on is gone: nothing runs until a new save
    QString m_error;
};

// Opens connections for the runtime (runtime::SqlDriver).
class SqlServer : public runtime::SqlDriver
{
public:
    std::unique_ptr<runtime::SqlConnection> connect(const runtime::SqlLogin &login, QString *error) override;
};

// The libpq connection values of a login, as keyword/value pairs: host (the socket folder or the host),
// port when the server names one, dbname, user, password only when given, connect_timeout, sslmode,
// client_encoding UTF8 and application_name.
std::vector<std::pair<QByteArray, QByteArray>> connectionValues(const runtime::SqlLogin &login);

// Installs the PostgreSQL driver for the rest of the run (the start-up calls it once).
void installSqlServer();

} // namespace platform
