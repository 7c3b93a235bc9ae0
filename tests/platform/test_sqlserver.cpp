/*
 * Checks how SqlServerConnection turns a login into libpq values, numbers placeholders, converts
 * values and rows, and treats statements and transactions when time runs out or the connection
 * drops. The fixture gives each of its tests an account of its own on a shared PostgreSQL server,
 * so that one test can create tables and end sessions without disturbing another. run fills an
 * SqlRows and returns false on failure, with the reason in lastError. The last test starts a
 * private server, since it has to stop it.
 */
#include "engine/decimal.h"
#include "platform/sqlserver.h"
#include "support/pgserver.h"
#include "support/scopedenv.h"

#include <QDate>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using engine::Decimal;
using platform::SqlServerConnection;
using runtime::SqlLogin;
using runtime::SqlRows;
using testsupport::PgServer;

namespace {

// An account of its own on the run's server, and the login that opens it.
class SqlServerTest : public ::testing::Test
{
protected:
    // A failed ASSERT here ends SetUp, and GoogleTest then skips the test's body, so the tests use
    // server and login without checking them again.
    void SetUp() override
    {
        QString error;
        server = PgServer::shared(&error);
        ASSERT_TRUE(server) << error.toStdString();
        const auto a = server->newAccount(&error);
        ASSERT_TRUE(a) << error.toStdString();
        account = *a;
        login.server = server->socketFolder();
        login.database = account.database;
        login.user = account.user;
        login.password = account.password;
        login.timeoutSeconds = 5;
    }
    // Uses the login as it stands at the call, so a test changes a field such as timeoutSeconds
    // beforehand. A failure is recorded here but null is still returned, which is why callers
    // assert the result before using it.
    std::unique_ptr<SqlServerConnection> open(QString *error = nullptr)
    {
        QString e;
        auto c = SqlServerConnection::open(login, &e);
        if (error)
            *error = e;
        EXPECT_TRUE(c) << e.toStdString();
        return c;
    }
    // The first column of the first row of a query.
    static QVariant scalar(SqlServerConnection &c, const QString &sql, const QVariantList &params = {})
    {
        SqlRows rows;
        // A failure or an empty result comes back as text holding lastError, so a comparison by
        // toString shows the server's reason.
        if (!c.run(sql, params, &rows) || rows.rows.empty())
            return QVariant(u"<failed: %1>"_s.arg(c.lastError()));
        return rows.rows.front().front();
    }

    PgServer *server = nullptr;
    PgServer::Account account;
    SqlLogin login;
};

TEST(SqlServerValues, ConnectionValuesNameTheServerAndKeepThePasswordOutWhenNoneIsGiven)
{
    // A server starting with a slash is a socket folder. Colons inside brackets belong to an IPv6
    // address, so [::1]:6000 splits into ::1 and 6000 while [fe80::2] has no port. Blanks around
    // the name are dropped.
    struct Case
    {
        const char *server;
        const char *host;
        const char *port; // "" for none
    } cases[] = {
        {"/tmp/sock", "/tmp/sock", ""}, {"db1", "db1", ""},           {"db1:6543", "db1", "6543"},
        {"[::1]:6000", "::1", "6000"},  {"[fe80::2]", "fe80::2", ""}, {" 127.0.0.1:5433 ", "127.0.0.1", "5433"},
    };
    for (const Case &c : cases) {
        SqlLogin login{QString::fromLatin1(c.server), u"VEZIZ"_s, u"clerk"_s, QString(), 10, false};
        std::map<QByteArray, QByteArray> values;
        for (const auto &[k, v] : platform::connectionValues(login))
            values[k] = v;
        EXPECT_EQ(values["host"], QByteArray(c.host)) << c.server;
        EXPECT_EQ(values.count("port") ? values["port"] : QByteArray(), QByteArray(c.port)) << c.server;
        // Asked with count, because operator[] would add an empty entry and hide whether the key
        // was there.
        EXPECT_EQ(values.count("password"), 0u) << "libpq's password file or the server's authentication serves";
        EXPECT_EQ(values["sslmode"], "prefer");
        EXPECT_EQ(values["dbname"], "VEZIZ");
    }
    // One timeout of 1 s gives two limits: statements keep 1000 ms, while the connect limit is
    // raised to 2 s. The final true changes sslmode from prefer to require.
    SqlLogin strict{u"db1"_s, u"VEZIZ"_s, u"clerk"_s, u"typed"_s, 1, true};
    std::map<QByteArray, QByteArray> values;
    for (const auto &[k, v] : platform::connectionValues(strict))
        values[k] = v;
    EXPECT_EQ(values["sslmode"], "require");
    EXPECT_EQ(values["password"], "typed");
    EXPECT_EQ(values["connect_timeout"], "2") << "libpq waits at least 2 s";
    EXPECT_EQ(values["options"], "-c statement_timeout=1000");
}

TEST(SqlServerValues, PlaceholdersOutsideQuotesAreNumbered)
{
    EXPECT_EQ(SqlServerConnection::numberedPlaceholders(u"SELECT a FROM t WHERE b = ? AND c = ?"_s),
              u"SELECT a FROM t WHERE b = $1 AND c = $2"_s);
    // A question mark in a string, a quoted name or a line comment takes no number, and the
    // comment ends at the newline. The last mark is therefore $2; counting every mark would make
    // it $5, which no longer matches the second bound value.
    EXPECT_EQ(SqlServerConnection::numberedPlaceholders(u"SELECT '?', \"a?\" FROM t WHERE b = ? -- c = ?\n AND d=?"_s),
              u"SELECT '?', \"a?\" FROM t WHERE b = $1 -- c = ?\n AND d=$2"_s);
    EXPECT_EQ(SqlServerConnection::numberedPlaceholders(u"SELECT 'it''s ?' WHERE x = ?"_s),
              u"SELECT 'it''s ?' WHERE x = $1"_s);
}

TEST_F(SqlServerTest, LoginsByPasswordFileByTypedPasswordAndRefusals)
{
    QTemporaryDir dir;
    const QString passfile = dir.filePath(u"pgpass"_s);
    testsupport::ScopedEnvironment env;
    env.set("PGPASSFILE", passfile.toUtf8());
    QString error;

    // No password in the login: libpq's password file has it.
    ASSERT_TRUE(PgServer::writePassFile(passfile, account, account.password, &error)) << error.toStdString();
    // The same login is used again after the file is rewritten, so the file's content alone
    // decides between entry and refusal.
    SqlLogin fromFile = login;
    fromFile.password.clear();
    auto c = SqlServerConnection::open(fromFile, &error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_EQ(scalar(*c, u"SELECT current_user"_s).toString(), account.user);
    EXPECT_FALSE(c->usesTls()) << "a Unix socket carries no TLS";

    // A wrong password in the file, or typed: refused, and the password is in no text of the failure.
    ASSERT_TRUE(PgServer::writePassFile(passfile, account, u"wrong-secret-1"_s, &error));
    EXPECT_FALSE(SqlServerConnection::open(fromFile, &error));
    EXPECT_TRUE(error.contains(u"password authentication failed"_s)) << error.toStdString();
    EXPECT_FALSE(error.contains(u"wrong-secret-1"_s));
    SqlLogin typed = login;
    typed.password = u"wrong-secret-2"_s;
    EXPECT_FALSE(SqlServerConnection::open(typed, &error));
    EXPECT_FALSE(error.contains(u"wrong-secret-2"_s));

    // A host that does not exist, a database that does not.
    SqlLogin nowhere = login;
    // The .invalid domain is reserved and never resolves, so the attempt fails at the name lookup.
    nowhere.server = u"no-such-host.invalid"_s;
    EXPECT_FALSE(SqlServerConnection::open(nowhere, &error));
    EXPECT_FALSE(error.isEmpty());
    SqlLogin noDatabase = login;
    noDatabase.database = u"nosuchdb"_s;
    EXPECT_FALSE(SqlServerConnection::open(noDatabase, &error));
}

TEST(SqlServerTimeout, AServerThatDoesNotAnswerEndsTheConnectAttempt)
{
    // A listener that takes connections and never answers: the connect waits its timeout, then fails.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // The zeroed address leaves the port at 0, which lets the system pick a free one; getsockname
    // reads it back for the login.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    // The kernel completes connections to a listening socket without an accept, so the client does
    // connect and then waits for a reply that never comes.
    ASSERT_EQ(::listen(fd, 4), 0);
    socklen_t len = sizeof a;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len), 0);
    SqlLogin login{u"127.0.0.1:%1"_s.arg(ntohs(a.sin_port)), u"VEZIZ"_s, u"clerk"_s, u"x"_s, 2, false};
    QString error;
    EXPECT_FALSE(SqlServerConnection::open(login, &error));
    EXPECT_TRUE(error.contains(u"timeout"_s)) << error.toStdString();
    ::close(fd);
}

TEST_F(SqlServerTest, StatementsBindTheirValuesAndRowsComeBackAsTheEngineHoldsThem)
{
    auto c = open();
    ASSERT_TRUE(c);
    SqlRows rows;
    ASSERT_TRUE(c->run(u"CREATE TABLE ctm (ctmno CHAR(10), ctmname VARCHAR(40), debt NUMERIC(12,2), "
                       u"since DATE, stopped BOOLEAN, visits INTEGER, note TEXT)"_s,
                       {}, &rows));
    EXPECT_FALSE(rows.hasRowSet);
    // Holds both quote marks, a placeholder, a statement end and a comment mark: pasted into the
    // SQL it would break the statement, bound it is only data. Its first ten characters, O'B"r?;
    // DR, fill CHAR(10) exactly and end in no blank, so they can come back unchanged.
    const QString quoted = u"O'B\"r?; DROP TABLE ctm; --"_s;
    ASSERT_TRUE(c->run(u"INSERT INTO ctm VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                       {quoted.left(10), quoted, QVariant::fromValue(Decimal::fromString(u"-1234.50"_s)),
                        QDate(2025, 3, 7), true, QVariant(), u"台北 商行"_s},
                       &rows))
        << c->lastError().toStdString();
    EXPECT_EQ(rows.changed, 1);

    ASSERT_TRUE(c->run(u"SELECT * FROM ctm WHERE ctmno = ?"_s, {quoted.left(10)}, &rows));
    ASSERT_TRUE(rows.hasRowSet);
    ASSERT_EQ(rows.rows.size(), 1u) << "the code, cut to its width by the test, arrives unchanged";
    ASSERT_EQ(rows.columns.size(), 7u);
    EXPECT_EQ(rows.columns[0].type, engine::FieldType::Char);
    EXPECT_EQ(rows.columns[0].width, 10);
    EXPECT_EQ(rows.columns[1].width, 40);
    EXPECT_EQ(rows.columns[2].type, engine::FieldType::Numeric);
    EXPECT_EQ(rows.columns[2].decimals, 2);
    EXPECT_EQ(rows.columns[3].type, engine::FieldType::Date);
    EXPECT_EQ(rows.columns[4].type, engine::FieldType::Logical);
    EXPECT_EQ(rows.columns[5].type, engine::FieldType::Integer);
    // A reference into rows, so rows must not go to run again until the last cell is read; scalar
    // has an SqlRows of its own.
    const auto &row = rows.rows.front();
    EXPECT_EQ(row[0].toString(), quoted.left(10));
    EXPECT_EQ(row[1].toString(), quoted);
    EXPECT_EQ(row[2].value<Decimal>(), Decimal::fromString(u"-1234.5"_s));
    EXPECT_EQ(row[3].toDate(), QDate(2025, 3, 7));
    EXPECT_TRUE(row[4].toBool());
    EXPECT_FALSE(row[5].isValid()) << "NULL";
    EXPECT_EQ(row[6].toString(), u"台北 商行"_s);
    EXPECT_EQ(scalar(*c, u"SELECT count(*) FROM ctm"_s).toLongLong(), 1) << "the table is still there";

    // A padded key finds the stored code (trailing blanks do not count), a prefix does not.
    EXPECT_EQ(scalar(*c, u"SELECT count(*) FROM ctm WHERE ctmno = ?"_s, {quoted.left(10) + u"  "_s}).toLongLong(), 1);
    EXPECT_EQ(scalar(*c, u"SELECT count(*) FROM ctm WHERE ctmno = ?"_s, {quoted.left(4)}).toLongLong(), 0);

    // A refused statement: false, the server's text kept for the log.
    EXPECT_FALSE(c->run(u"SELECT nosuchfield FROM ctm"_s, {}, &rows));
    EXPECT_TRUE(c->lastError().contains(u"nosuchfield"_s)) << c->lastError().toStdString();
}

TEST_F(SqlServerTest, AStatementPastTheTimeoutFailsAndTheNextOneRunsOnANewConnection)
{
    // Set before open, which reads it when connecting. The sleep of 30 s is far past this limit,
    // so the statement can only end by failing.
    login.timeoutSeconds = 1;
    auto c = open();
    ASSERT_TRUE(c);
    SqlRows rows;
    EXPECT_FALSE(c->run(u"SELECT pg_sleep(30)"_s, {}, &rows));
    EXPECT_FALSE(c->lastError().isEmpty());
    EXPECT_EQ(scalar(*c, u"SELECT 41 + 1"_s).toLongLong(), 42);
}

TEST_F(SqlServerTest, ManualModeHoldsTheChangesUntilCommitAndALostConnectionCommitsNothing)
{
    auto c = open();
    ASSERT_TRUE(c);
    SqlRows rows;
    // Created before manual mode starts, so the table is already committed and survives the
    // rollback.
    ASSERT_TRUE(c->run(u"CREATE TABLE t (n INTEGER)"_s, {}, &rows));
    ASSERT_TRUE(c->setManual(true));
    ASSERT_TRUE(c->run(u"INSERT INTO t VALUES (1)"_s, {}, &rows));
    ASSERT_TRUE(c->rollback());
    ASSERT_TRUE(c->run(u"INSERT INTO t VALUES (2)"_s, {}, &rows));
    ASSERT_TRUE(c->commit());
    ASSERT_TRUE(c->commit()) << "nothing open: a commit on a live connection succeeds";
    EXPECT_EQ(scalar(*c, u"SELECT string_agg(n::text, ',') FROM t"_s).toString(), u"2"_s);
    // Ends any transaction the read left open, so that the insert of 3 begins its own.
    ASSERT_TRUE(c->commit());

    // The server drops the connection in the middle of a transaction: the commit fails however often it is tried,
    // and the next statement runs on a new connection.
    ASSERT_TRUE(c->run(u"INSERT INTO t VALUES (3)"_s, {}, &rows));
    QString error;
    // Selecting by the account's user name ends only this test's sessions on the shared server,
    // and the uncommitted 3 is lost with them.
    ASSERT_TRUE(server->admin(
        u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = '%1'"_s.arg(account.user), &error))
        << error.toStdString();
    EXPECT_FALSE(c->commit());
    // A second try must not succeed the way a commit with nothing open does, or a caller that
    // retries would take the lost insert for stored.
    EXPECT_FALSE(c->commit());
    ASSERT_TRUE(c->setManual(false));
    EXPECT_EQ(scalar(*c, u"SELECT string_agg(n::text, ',') FROM t"_s).toString(), u"2"_s);

    // Outside a transaction a dropped connection is opened again for the statement.
    ASSERT_TRUE(server->admin(
        u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = '%1'"_s.arg(account.user), &error));
    EXPECT_EQ(scalar(*c, u"SELECT count(*) FROM t"_s).toLongLong(), 1);
}

} // namespace

namespace {

// A write that ended while the server was down leaves the connection in automatic mode: the next statement, once
// the server is back, commits by itself instead of waiting in a transaction nobody will commit.
TEST(SqlServerModes, LeavingManualModeWhileTheServerIsDownLeavesTheNextStatementCommitted)
{
    QString error;
    // Declared before the connections, so it is destroyed after them.
    std::unique_ptr<PgServer> own = PgServer::startPrivate(&error);
    ASSERT_TRUE(own) << error.toStdString();
    const auto account = own->newAccount(&error);
    ASSERT_TRUE(account) << error.toStdString();
    SqlLogin login;
    login.server = own->socketFolder();
    login.database = account->database;
    login.user = account->user;
    login.password = account->password;
    login.timeoutSeconds = 5;
    auto c = SqlServerConnection::open(login, &error);
    ASSERT_TRUE(c) << error.toStdString();
    SqlRows rows;
    ASSERT_TRUE(c->run(u"CREATE TABLE t (n INTEGER)"_s, {}, &rows));
    ASSERT_TRUE(c->setManual(true));
    ASSERT_TRUE(c->run(u"INSERT INTO t VALUES (1)"_s, {}, &rows));

    ASSERT_TRUE(own->stop(&error)) << error.toStdString();
    // The result is not checked: the uncommitted 1 is lost with the server's stop whatever this
    // returns.
    c->rollback();
    // The call reports failure, yet the connection must remember automatic mode, because the
    // insert after the restart depends on it.
    EXPECT_FALSE(c->setManual(false)) << "the server did not answer";
    ASSERT_TRUE(own->start(&error)) << error.toStdString();

    ASSERT_TRUE(c->run(u"INSERT INTO t VALUES (2)"_s, {}, &rows)) << c->lastError().toStdString();
    // The check reads through a second connection, which sees only committed rows; c would see its
    // own 2 even if it were still uncommitted.
    auto other = SqlServerConnection::open(login, &error);
    ASSERT_TRUE(other) << error.toStdString();
    ASSERT_TRUE(other->run(u"SELECT string_agg(n::text, ',') FROM t"_s, {}, &rows));
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows.front().front().toString(), u"2"_s);
}

} // namespace
