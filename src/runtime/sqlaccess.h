#pragma once

#include "engine/catalogue.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class DataSession;
}

namespace runtime {

// The database-server road: an installation whose data outgrow one shared folder keeps its tables on a database
// server, reached through a connection the program opens by `getcnt` (or the service console's test) and whose
// handle sits in `_xconnectionid`. The runtime declares here what it needs of a connection; the platform layer
// installs the real one at start-up (platform::installSqlServer), tests may install a scripted one. Without a
// driver every connection fails, and nothing of this road runs while no connection is open.

// What a connection is opened with. The password is only for the service console's test, which uses what the
// technician typed for that one connection; the program's own connections leave it empty and authenticate through
// the client library's password file (PGPASSFILE, kept 0600) or the server's peer or certificate authentication.
struct SqlLogin
{
    QString server; // "host", "host:port", "[v6 address]:port" or a socket folder (an absolute path)
    QString database;
    QString user;
    QString password;
    int timeoutSeconds = 10; // how long a connect or a statement waits for the server's answer
    bool requireTls = false; // TLS is used when the server offers it; true refuses a connection without it
};

// One column of a statement's row set, in the terms of the local catalogue: C with the server's declared width in
// characters (0 when it declares none), N with its precision and scale, I, D, T, L, and M for anything else.
struct SqlColumn
{
    QString name; // lower case
    engine::FieldType type = engine::FieldType::Memo;
    int width = 0;
    int decimals = 0;
};

// What a statement brought back. Values are as the local engine holds them: C and M a QString as the server sent
// it, N an engine::Decimal, I a qint64, D a QDate, T a QDateTime, L a bool; a SQL NULL is an invalid QVariant.
struct SqlRows
{
    bool hasRowSet = false; // the statement answered with rows (a query), even none
    std::vector<SqlColumn> columns;
    std::vector<std::vector<QVariant>> rows;
    qint64 changed = 0; // rows an INSERT, UPDATE or DELETE changed
};

class SqlConnection
{
public:
    virtual ~SqlConnection();
    // Runs one statement; `params` are bound to its placeholders (`?` in order, outside quotes), never written
    // into it. A connection the server dropped is opened again first. In manual mode a transaction is opened
    // before the first statement and stays open until commit() or rollback(). False when the server refused the
    // statement, did not answer in time or the connection is lost: lastError() says why.
    virtual bool run(const QString &statement, const QVariantList &params, SqlRows *rows) = 0;
    // Automatic (every statement commits by itself) or manual mode. Leaving manual mode commits the transaction
    // that is open.
    virtual bool setManual(bool manual) = 0;
    // Commits the open transaction (true when none is open and the connection is alive). A transaction the
    // server lost with its connection does not commit: false.
    virtual bool commit() = 0;
    virtual bool rollback() = 0;
    // The server's or the client library's text of the last failure, for the log; never shown to the user as it is.
    virtual QString lastError() const = 0;
};

class SqlDriver
{
public:
    virtual ~SqlDriver();
    // An open connection, or nullptr with `error` (for the log) when it cannot be opened.
    virtual std::unique_ptr<SqlConnection> connect(const SqlLogin &login, QString *error) = 0;
};

// Installs the driver (not owned; nullptr removes it and closes every connection opened through it).
void setSqlDriver(SqlDriver *driver);
SqlDriver *sqlDriver();

// Tab pressed while a server look-up repeats stops the repeats: the framework installs what tells whether Tab was
// pressed since it was last asked. Without one, a look-up whose retry limit is 0 (no limit) makes one attempt only,
// since nobody could stop it.
void setSqlRetryBreak(std::function<bool()> tabPressed);
bool hasSqlRetryBreak();
// Whether Tab was pressed since the last time this was asked (false without anything installed).
bool sqlRetryBreakPressed();

// How long a connection waits for the server: 1/84-86 in seconds, 10 when 0 or blank.
int sqlTimeoutSeconds();
// Whether connections refuse a server without TLS: 1/87 "1".
bool sqlRequiresTls();
// Retries of a server look-up (1/101-103; 0 or blank: no limit) and of a transaction step (1/81-83; 0 or blank: 20).
int sqlLookupRetryLimit();
int sqlTransactionRetryLimit();

// --- connections -------------------------------------------------------------------------------------------------
// Opens a connection and returns its handle (1, 2, … in the order opened), or -1 when it cannot be opened (why goes
// to the debug log). The handle stays valid until sqldisconnect or the end of the run.
int sqlconnect(const SqlLogin &login);
// getcnt(server, database): a connection as the logged-in user (`_xnowuser`, trimmed) without a password (see
// SqlLogin), with the timeout and TLS of the settings; the handle (negative on failure) is also left in
// `_xconnectionid`.
int getcnt(const QString &server, const QString &database);
// The connection of a handle, nullptr when it names none open.
SqlConnection *sqlConnection(int handle);
// The handle `_xconnectionid` holds when it names an open connection, else 0.
int currentSqlHandle();
void sqldisconnect(int handle);
void sqldisconnectAll();

// --- the procedures ----------------------------------------------------------------------------------------------
// Runs `command` with `params` on the connection of `_xconnectionid`. With a cursor name the row set becomes a
// temporary table of the caller's session (a file named by tempfile), open under that alias, replacing a cursor of
// that name: text columns as wide as their widest value or their declared width, numbers as exact decimals. On any
// failure shows "W通道無法建立,請重新進入" and returns false.
bool sqlrun(engine::DataSession &session, const QString &command, const QString &cursor = QString(),
            const QVariantList &params = {});
// Transaction mode of a connection: 1 automatic, 2 manual. 1 on success, else the last attempt's result (-1);
// between attempts the notice "通道品質不良,請檢查通道<trans error>.....#" with the coming attempt's number, after the
// last "W通道連結不成功(Set Trans. Error),請重存".
int sqlsettrans(int handle, int mode);
// Commits the open transaction, with the same retries ("<commimt error>...#", "W存檔通道連結不成功(Set Commit.
// Error),請重存").
int sqlsetcomi(int handle);
// The settings strings of the server's `sysinit` row of the program: 1, -1 the query failed, -2 no such row.
int getsqlmark(const QString &program);
// Stores one settings string (by its name: sysmark, sysmark2 … sysmark9, sysmark0, sysmarka … sysmarkj) in the
// program's `sysinit` row: 1 done, -1 the look-up failed, -2 the update failed, -3 the insert failed, -4 no such name.
int savesqlmark(const QString &program, const QString &stringName);

// The server look-up of getsqlname/get2sqlname/get3sqlname: nullopt when `_xconnectionid` holds no open connection
// (the caller then looks up on the local tables). Table and field names must be plain names; keys are bound.
std::optional<QVariant> serverLookup(const QVariantList &keys, const QString &table, const QStringList &keyFields,
                                     const QString &selectList, const QString &resultField);

} // namespace runtime
