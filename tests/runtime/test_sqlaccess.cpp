#include "runtime/env.h"
#include "runtime/lookups.h"
#include "runtime/settings.h"
#include "runtime/sqlaccess.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/logrecorder.h"
#include "support/pgserver.h"
#include "support/runtimestate.h"
#include "support/scopedenv.h"
#include "support/toolbox.h"

#include "database/serverschema.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "platform/sqlserver.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using engine::Decimal;
using testsupport::num;
using testsupport::PgServer;

namespace {

// The program as it runs on the server road: the PostgreSQL driver installed, a logged-in user whose password
// is in libpq's password file (the runtime keeps none), an account of its own on the run's server.
class ServerRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        server = PgServer::shared(&error);
        ASSERT_TRUE(server) << error.toStdString();
        useServer(*server);
    }
    // Removes the driver from the runtime while the member driver still exists; the members are
    // destroyed only after TearDown.
    void TearDown() override { runtime::setSqlDriver(nullptr); }

    // Makes an account on s and points the runtime at it. SetUp calls this for the shared server,
    // and the transaction test calls it again for a private one, which replaces account, socket
    // and password file.
    void useServer(PgServer &s)
    {
        QString error;
        const auto a = s.newAccount(&error);
        ASSERT_TRUE(a) << error.toStdString();
        account = *a;
        socket = s.socketFolder();
        ASSERT_TRUE(PgServer::writePassFile(passfile, account, account.password, &error)) << error.toStdString();
        // libpq finds the password through this variable, so the runtime itself never has to be
        // given one.
        env.set("PGPASSFILE", passfile.toUtf8());
        runtime::env()._xnowuser = engine::big5::pad(account.user, 10);
        runtime::setSqlDriver(&driver);
    }
    // Returns a handle of 1 or more, or a negative number when the connection fails.
    int connect() { return runtime::getcnt(socket, account.database); }
    // Statements of the test itself, on the open connection.
    void exec(const QString &sql, const QVariantList &params = {})
    {
        // Goes straight to the connection and past sqlrun, so preparing a test shows no boxes. A
        // connection must be open.
        runtime::SqlConnection *c = runtime::sqlConnection(runtime::currentSqlHandle());
        ASSERT_TRUE(c);
        runtime::SqlRows rows;
        ASSERT_TRUE(c->run(sql, params, &rows)) << c->lastError().toStdString();
    }
    // Needs an open connection. The CHAR columns come back padded to their width, which is why the
    // tests compare with padded text, and the code O'B1 carries a quote to show that parameters
    // are not pasted into the SQL.
    void makeCustomers()
    {
        exec(u"CREATE TABLE ctm (ctmno CHAR(10) NOT NULL, ctmname CHAR(40) NOT NULL, debt NUMERIC(12,2) NOT NULL)"_s);
        exec(u"CREATE TABLE dgoods (goodno CHAR(20), stno CHAR(10), quantity NUMERIC(14,4))"_s);
        for (const auto &[no, name, debt] : {std::tuple{"C001", "甲公司", "100.5"}, {"O'B1", "quoted code", "7"}})
            exec(u"INSERT INTO ctm VALUES (?, ?, ?)"_s, {QString::fromUtf8(no), QString::fromUtf8(name), num(debt)});
        exec(u"INSERT INTO dgoods VALUES ('G1', 'A01', 5), ('G1', 'A02', 7.5)"_s);
    }

    testsupport::ScopedRuntimeState state;
    testsupport::ScopedMessageUi ui;
    testsupport::ScopedEnvironment env;
    testsupport::TempDataFolder folder;
    // Initialised from folder.db(), so it must stay declared after folder; passfile depends on dir
    // in the same way.
    engine::DataSession session{folder.db(), u"window"_s};
    QTemporaryDir dir;
    QString passfile = dir.filePath(u"pgpass"_s);
    platform::SqlServer driver;
    PgServer *server = nullptr;
    PgServer::Account account;
    QString socket;
};

TEST_F(ServerRoadTest, GetcntOpensAsTheLoggedInUserAndLeavesTheHandleInXconnectionid)
{
    testsupport::LogRecorder log;
    const int handle = connect();
    EXPECT_GE(handle, 1);
    // The same handle is kept twice: as text in _xconnectionid and as the number that
    // currentSqlHandle() gives.
    EXPECT_EQ(runtime::env()._xconnectionid, QString::number(handle));
    EXPECT_EQ(runtime::currentSqlHandle(), handle);
    EXPECT_TRUE(runtime::env()._xnowpwd.isEmpty());

    // Each case has one thing wrong and the rest right, so the failure can be traced to it.
    struct Case
    {
        const char *name;
        QString server, database, filePassword;
    } cases[] = {
        {"bad password", socket, account.database, u"not-the-password-9"_s},
        {"unknown host", u"no-such-host.invalid:5432"_s, account.database, account.password},
        {"no such database", socket, u"nosuchdb"_s, account.password},
    };
    for (const Case &c : cases) {
        // The password file is written anew for each case, so the wrong password of the first does
        // not spoil the next two.
        ASSERT_TRUE(PgServer::writePassFile(passfile, account, c.filePassword));
        // A failed getcnt also gives up the current connection: the environment holds "-1" and the
        // current handle is 0, although connect() had succeeded above.
        EXPECT_LT(runtime::getcnt(c.server, c.database), 0) << c.name;
        EXPECT_EQ(runtime::env()._xconnectionid, u"-1"_s) << c.name;
        EXPECT_EQ(runtime::currentSqlHandle(), 0) << c.name;
    }
    EXPECT_TRUE(log.holds(u"password authentication failed"_s)) << "the server's text is kept for the log";
    EXPECT_FALSE(log.holds(u"not-the-password-9"_s));
    EXPECT_FALSE(log.holds(account.password));
    EXPECT_TRUE(ui.messages().isEmpty()) << "getcnt shows nothing; its caller says what failed";

    runtime::setSqlDriver(nullptr);
    EXPECT_EQ(runtime::sqlConnection(handle), nullptr) << "the driver's connections close with it";
    EXPECT_LT(connect(), 0) << "no driver, no connection";
}

TEST_F(ServerRoadTest, SqlrunPutsTheRowsIntoACursorOfTheSessionOrJustRunsTheStatement)
{
    ASSERT_GE(connect(), 1);
    makeCustomers();
    const QString typed = u"O'B1"_s; // as the clerk typed it
    // Without a cursor name the statement is just run. The row O'B1 goes from 7 to 8.25, which the
    // cursor read below confirms.
    ASSERT_TRUE(
        runtime::sqlrun(session, u"UPDATE ctm SET debt = debt + ? WHERE ctmno = ?"_s, {}, {num("1.25"), typed}));
    // The columns cover the kinds to be mapped: fixed text, a number with 2 decimals, a comparison
    // and an unnamed expression. The last is fifth in the list and so becomes exp_5.
    ASSERT_TRUE(runtime::sqlrun(
        session, u"SELECT ctmno, ctmname, debt, debt > 50 AS big, 1 + 1 FROM ctm ORDER BY ctmno"_s, u"c_ctm"_s));
    engine::TableCursor *c = session.tableCursor(u"c_ctm"_s);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->fields().size(), 5u);
    EXPECT_EQ(c->fields()[0].width, 10);
    EXPECT_EQ(c->fields()[1].width, 40);
    EXPECT_EQ(c->fields()[2].type, engine::FieldType::Numeric);
    EXPECT_EQ(c->fields()[2].decimals, 2);
    EXPECT_EQ(c->fields()[3].type, engine::FieldType::Logical);
    EXPECT_EQ(c->fields()[4].name, u"exp_5"_s) << "a computed column the server names ?column?";
    ASSERT_TRUE(c->first());
    EXPECT_EQ(c->value(0).toString(), engine::big5::pad(u"C001"_s, 10));
    EXPECT_EQ(c->value(1).toString(), engine::big5::pad(u"甲公司"_s, 40));
    EXPECT_EQ(c->value(2).value<Decimal>(), Decimal::fromString(u"100.5"_s));
    EXPECT_TRUE(c->value(3).toBool());
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->value(0).toString().trimmed(), typed) << "the quote arrived unchanged";
    EXPECT_EQ(c->value(2).value<Decimal>(), Decimal::fromString(u"8.25"_s));

    // The same cursor again: replaced by the new rows.
    ASSERT_TRUE(runtime::sqlrun(session, u"SELECT ctmname FROM ctm WHERE ctmno = ?"_s, u"c_ctm"_s, {u"C001"_s}));
    // Fetched again, because the pointer from before belonged to the cursor that was just
    // replaced.
    c = session.tableCursor(u"c_ctm"_s);
    ASSERT_TRUE(c && c->first());
    EXPECT_EQ(c->fields().size(), 1u);
    EXPECT_FALSE(c->next());
    EXPECT_TRUE(ui.messages().isEmpty());

    // Refused by the server, a cursor asked of a statement without rows, no connection: the message, false.
    testsupport::LogRecorder log;
    EXPECT_FALSE(runtime::sqlrun(session, u"SELECT nosuchfield FROM ctm"_s, u"c_bad"_s));
    // Valid SQL, but an UPDATE returns no rows to fill the cursor, so asking for one is a failure.
    // WHERE false keeps the data as it is.
    EXPECT_FALSE(runtime::sqlrun(session, u"UPDATE ctm SET debt = 0 WHERE false"_s, u"c_bad"_s));
    EXPECT_FALSE(session.isUsed(u"c_bad"_s));
    // Writing "-1" here is enough to make sqlrun act as if there were no connection.
    runtime::env()._xconnectionid = u"-1"_s;
    EXPECT_FALSE(runtime::sqlrun(session, u"SELECT 1"_s));
    EXPECT_EQ(ui.texts(), QStringList(3, u"W通道無法建立,請重新進入"_s));
    EXPECT_TRUE(log.holds(u"nosuchfield"_s)) << "the server's text goes to the log, not to the clerk";
}

TEST_F(ServerRoadTest, LookupsRunOnTheServerWhileAConnectionIsOpenElseOnTheLocalTables)
{
    engine::Database &db = folder.db();
    const auto name = [&] {
        return runtime::getsqlname(db, u"C001"_s, u"ctm"_s, u"ctmno"_s, u"ctmno,ctmname"_s, u"ctmname"_s);
    };
    // Has to run before connect(): the choice between the local tables and the server is made by
    // whether a connection is open.
    EXPECT_EQ(name(), u" "_s) << "no connection: the local road, whose CTM has no tables built here";
    ASSERT_GE(connect(), 1);
    makeCustomers();
    EXPECT_EQ(name(), engine::big5::pad(u"甲公司"_s, 40));
    EXPECT_EQ(runtime::getsqlname(db, u"C001   "_s, u"ctm"_s, u"ctmno"_s, u"ctmname"_s, u"ctmname"_s), name())
        << "trailing blanks do not count";
    EXPECT_EQ(runtime::getsqlname(db, u"O'B1"_s, u"ctm"_s, u"ctmno"_s, u"ctmname"_s, u"ctmname"_s).toString().trimmed(),
              u"quoted code"_s);
    EXPECT_EQ(runtime::getsqlname(db, u"C00"_s, u"ctm"_s, u"ctmno"_s, u"ctmname"_s, u"ctmname"_s), u" "_s)
        << "a prefix of a code finds nothing: one blank";
    EXPECT_EQ(runtime::getsqlname(db, u"C999"_s, u"ctm"_s, u"ctmno"_s, u"debt"_s, u"debt"_s).value<Decimal>(),
              Decimal());
    EXPECT_EQ(runtime::getsqlname(db, QVariant(), u"ctm"_s, u"ctmno"_s, u"ctmname"_s, u"ctmname"_s), u" "_s);
    // Both rows have goodno G1, so the second key decides: A02 gives 7.5 where A01 would give 5.
    EXPECT_EQ(
        runtime::get2sqlname(db, u"G1"_s, u"A02"_s, u"dgoods"_s, u"goodno"_s, u"stno"_s, u"quantity"_s, u"quantity"_s)
            .value<Decimal>(),
        Decimal::fromString(u"7.5"_s));
    EXPECT_EQ(runtime::get3sqlname(db, u"G1"_s, u"A01"_s, num("5"), u"dgoods"_s, u"goodno"_s, u"stno"_s, u"quantity"_s,
                                   u"quantity"_s, u"quantity"_s)
                  .value<Decimal>(),
              Decimal::fromString(u"5"_s))
        << "a numeric key compares as a number";
    // Names that are no plain names are never sent.
    EXPECT_EQ(runtime::getsqlname(db, u"C001"_s, u"ctm; DROP TABLE ctm"_s, u"ctmno"_s, u"ctmname"_s, u"ctmname"_s),
              u" "_s);
    EXPECT_EQ(name(), engine::big5::pad(u"甲公司"_s, 40));
    EXPECT_TRUE(ui.notices().isEmpty());
}

TEST_F(ServerRoadTest, ALookupThatFailsShowsItsNoticeAndRepeatsUpToTheLimitOrUntilTab)
{
    engine::Database &db = folder.db();
    ASSERT_GE(connect(), 1);
    makeCustomers();
    // Positions 101 to 103 of string 1 hold the number of attempts. With "003" a failing look-up
    // shows three notices, one for each failed attempt.
    runtime::Settings::instance().setMark(u'1', 101, 3, u"003"_s);
    // Puts the pause flag in front of each text as D or C, so one list comparison checks both.
    const auto notices = [&] {
        QStringList n;
        for (const auto &notice : ui.notices())
            n << (notice.pause ? u"D"_s : u"C"_s) + notice.text;
        return n;
    };
    // The server refuses (no such table): #3; the result field is not in the select list: #1.
    EXPECT_EQ(runtime::getsqlname(db, u"C001"_s, u"nosuch"_s, u"ctmno"_s, u"ctmname"_s, u"ctmname"_s), u" "_s);
    // The digit after # tells the kind of failure, not the attempt: it stays 3 in all three
    // notices.
    EXPECT_EQ(notices(), QStringList(3, u"C遠端存取中.........#3"_s));
    ui.reset();
    EXPECT_EQ(runtime::getsqlname(db, u"C001"_s, u"ctm"_s, u"ctmno"_s, u"ctmno"_s, u"ctmname"_s), u" "_s);
    EXPECT_EQ(notices(), QStringList(3, u"C遠端存取中.........#1"_s));

    // No limit: the repeats go on until Tab is pressed (here at the third ask, after two failures).
    runtime::Settings::instance().setMark(u'1', 101, 3, u"000"_s);
    int asked = 0;
    // The callback stands in for the key: it is asked after a failure and answers yes the third
    // time, which leaves two notices.
    runtime::setSqlRetryBreak([&] { return ++asked == 3; });
    ui.reset();
    runtime::Settings::instance().setMark(u'0', 97, 1, u"!"_s); // English
    EXPECT_EQ(runtime::getsqlname(db, u"C001"_s, u"nosuch"_s, u"ctmno"_s, u"ctmname"_s, u"ctmname"_s), u" "_s);
    EXPECT_EQ(notices(), QStringList(2, u"CRemote Access.........#3"_s));
    // Without anything to press Tab on, no limit means one attempt.
    runtime::setSqlRetryBreak({});
    ui.reset();
    EXPECT_EQ(runtime::getsqlname(db, u"C001"_s, u"nosuch"_s, u"ctmno"_s, u"ctmname"_s, u"ctmname"_s), u" "_s);
    EXPECT_EQ(notices().size(), 1);
}

// A connection whose statements succeed without rows: the look-up's "no result" failure.
class RowlessConnection : public runtime::SqlConnection
{
public:
    // Writes through rows without a check, so it can only serve callers that ask for a result.
    bool run(const QString &, const QVariantList &, runtime::SqlRows *rows) override
    {
        *rows = runtime::SqlRows();
        return true;
    }
    bool setManual(bool) override { return true; }
    bool commit() override { return true; }
    bool rollback() override { return true; }
    QString lastError() const override { return QString(); }
};
// Ignores the login and hands out a new connection each time, so getcnt succeeds without a server.
// The caller owns the connection.
class RowlessDriver : public runtime::SqlDriver
{
public:
    std::unique_ptr<runtime::SqlConnection> connect(const runtime::SqlLogin &, QString *) override
    {
        return std::make_unique<RowlessConnection>();
    }
};

// Needs no PostgreSQL server and therefore not the fixture, so it sets up the runtime state itself
// and has to take its local driver out again at the end.
TEST(ServerLookupNotices, AStatementThatBringsNoRowSetIsTheSecondFailure)
{
    testsupport::ScopedRuntimeState state;
    testsupport::ScopedMessageUi ui;
    testsupport::TempDataFolder folder;
    RowlessDriver driver;
    runtime::setSqlDriver(&driver);
    runtime::Settings::instance().setMark(u'1', 101, 3, u"002"_s);
    ASSERT_GE(runtime::getcnt(u"server"_s, u"VEZIZ"_s), 1);
    EXPECT_EQ(runtime::getsqlname(folder.db(), u"C001"_s, u"ctm"_s, u"ctmno"_s, u"ctmname"_s, u"ctmname"_s), u" "_s);
    // Two attempts are allowed, so there are two notices. The #2 in the text is again the kind of
    // failure and would be the same in the first.
    ASSERT_EQ(ui.notices().size(), 2);
    EXPECT_EQ(ui.notices().at(1).text, u"遠端存取中.........#2"_s);
    EXPECT_FALSE(ui.notices().at(1).pause);
    runtime::setSqlDriver(nullptr);
}

TEST_F(ServerRoadTest, TransactionStepsRepeatWhileTheServerIsDownAndSayWhenTheyGiveUp)
{
    QString error;
    // A private server, because stopping the shared one would break the other tests.
    std::unique_ptr<PgServer> own = PgServer::startPrivate(&error); // this one is stopped and started again
    ASSERT_TRUE(own) << error.toStdString();
    useServer(*own);
    const int handle = connect();
    ASSERT_GE(handle, 1);
    exec(u"CREATE TABLE t (n INTEGER)"_s);
    // Positions 81 to 83 of string 1 limit the attempts of the transaction steps, separately from
    // the look-ups' limit at 101.
    runtime::Settings::instance().setMark(u'1', 81, 3, u"003"_s);

    // Manual mode, a row, the server stops before the commit: three attempts, the notices between them numbering
    // the coming attempt, then the stop message; nothing was committed.
    ASSERT_EQ(runtime::sqlsettrans(handle, 2), 1);
    ASSERT_TRUE(runtime::sqlrun(session, u"INSERT INTO t VALUES (1)"_s));
    ASSERT_TRUE(own->stop(&error)) << error.toStdString();
    // Three attempts give two notices, since a notice announces the attempt to come (2, then 3).
    // After the last failure the stop message appears instead.
    EXPECT_EQ(runtime::sqlsetcomi(handle), -1);
    QStringList notices;
    for (const auto &n : ui.notices())
        notices << n.text;
    EXPECT_EQ(notices, QStringList({u"通道品質不良,請檢查通道<commimt error>...#    2"_s,
                                    u"通道品質不良,請檢查通道<commimt error>...#    3"_s}));
    EXPECT_EQ(ui.texts(), QStringList{u"W存檔通道連結不成功(Set Commit. Error),請重存"_s});

    // The mode step while the server is down: the same, with its own texts.
    ui.reset();
    EXPECT_EQ(runtime::sqlsettrans(handle, 2), -1);
    EXPECT_EQ(ui.notices().size(), 2);
    EXPECT_EQ(ui.notices().at(0).text, u"通道品質不良,請檢查通道<trans error>.....#    2"_s);
    EXPECT_EQ(ui.texts(), QStringList{u"W通道連結不成功(Set Trans. Error),請重存"_s});

    // The server comes back while the first notice shows: the second attempt reconnects, the save is made again.
    testsupport::WatchingMessageUi watching;
    runtime::setMessageUi(&watching);
    watching.onNotice = [&](const QString &) {
        // Starts the server on the first notice only. The notice is shown between two attempts, so
        // the next attempt finds the server running.
        if (watching.notices().size() == 1) {
            EXPECT_TRUE(own->start(&error)) << error.toStdString();
        }
    };
    EXPECT_EQ(runtime::sqlsettrans(handle, 2), 1);
    EXPECT_EQ(watching.notices().size(), 1);
    // The first insert was lost with the stopped server, so the row has to be sent again after
    // reconnecting; the handle stays the same.
    ASSERT_TRUE(runtime::sqlrun(session, u"INSERT INTO t VALUES (2)"_s));
    EXPECT_EQ(runtime::sqlsetcomi(handle), 1);
    EXPECT_TRUE(watching.texts().isEmpty());
    // Puts the fixture's UI back, because watching is a local that ends with this test.
    runtime::setMessageUi(&ui);
    ASSERT_EQ(runtime::sqlsettrans(handle, 1), 1);
    ASSERT_TRUE(runtime::sqlrun(session, u"SELECT n FROM t"_s, u"c_t"_s));
    engine::TableCursor *c = session.tableCursor(u"c_t"_s);
    ASSERT_TRUE(c && c->first());
    EXPECT_EQ(c->value(0).toLongLong(), 2) << "only the save made again is on the server";
    EXPECT_FALSE(c->next());
}

TEST_F(ServerRoadTest, SettingsStringsGoToTheServerAndComeBack)
{
    const int handle = connect();
    ASSERT_GE(handle, 1);
    // The tables must exist before the settings can be stored, so the program's own schema is
    // created first.
    for (const QString &statement : database::serverSchemaStatements())
        exec(statement);
    runtime::Settings &settings = runtime::Settings::instance();
    const QString keys = runtime::Settings::keys();
    QStringList names;
    for (const QChar key : keys) {
        // String 1 is stored under the plain name sysmark; the others add their key, such as
        // sysmark0 or sysmarkc.
        names << (key == u'1' ? u"sysmark"_s : u"sysmark"_s + key);
        // Each string different, with two-byte characters where positions count Big5 bytes.
        settings.setString(key,
                           engine::big5::pad(u"%1:設定%2"_s.arg(key).arg(QString(key.unicode() % 7 + 1, u'x')), 500));
    }
    QStringList stored;
    for (const QChar key : keys)
        stored << settings.string(key);

    // The negative results tell the causes apart: -2 for a missing row, -4 for a field name that
    // is not one of the strings, and -1, at the end, for no connection.
    EXPECT_EQ(runtime::getsqlmark(u"VEZIZ"_s), -2) << "no row yet";
    EXPECT_EQ(runtime::savesqlmark(u"VEZIZ"_s, u"sysmarkz"_s), -4);
    for (const QString &name : names)
        EXPECT_EQ(runtime::savesqlmark(u"VEZIZ"_s, name), 1) << name.toStdString(); // insert, then updates
    // Clears the strings in memory first, so the comparison below sees what came back from the
    // server.
    settings.resetToDefaults();
    EXPECT_EQ(runtime::getsqlmark(u"VEZIZ"_s), 1);
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(settings.string(keys.at(i)), stored.at(i)) << names.at(i).toStdString();

    // Strings a to j the server holds no text for become 500 "0".
    exec(u"UPDATE sysinit SET sysmarkc = NULL, sysmarkd = '' WHERE prgname = ?"_s, {u"VEZIZ"_s});
    EXPECT_EQ(runtime::getsqlmark(u"VEZIZ"_s), 1);
    EXPECT_EQ(settings.string(u'c'), QString(500, u'0'));
    EXPECT_EQ(settings.string(u'd'), QString(500, u'0'));

    runtime::sqldisconnect(handle);
    EXPECT_EQ(runtime::getsqlmark(u"VEZIZ"_s), -1);
    EXPECT_EQ(runtime::savesqlmark(u"VEZIZ"_s, u"sysmark"_s), -1);
}

} // namespace
