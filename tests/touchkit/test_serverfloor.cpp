// The floor plan on the server road, on a real PostgreSQL: the tiles of both floors (one row per table, read from
// st_tstable; one row per area, from ts_tstable) the same as on the local road, and the checkout lock of the
// ordering touch: switched by the lock processing request, refusing the ordering window while it stands, read as
// unlocked from a server table without it, unknown to the local road, and a refused statement ending the touch with
// the channel message and the table as it was.
#include "floorfixture.h"

#include "database/indexts.h"
#include "database/serverschema.h"
#include "platform/sqlserver.h"
#include "runtime/sqlaccess.h"
#include "support/pgserver.h"
#include "support/scopedenv.h"
#include "support/servertables.h"

#include <QTemporaryDir>

namespace {

using namespace touchtest;
using testsupport::PgServer;

class ServerFloor : public FloorTest
{
protected:
    void SetUp() override
    {
        FloorTest::SetUp();
        setTable(u"A"_s, u"A3"_s, u"nowcond = ?, intime = ?, inpeople = 4, tamount = 1234"_s,
                 {u"用餐中"_s, u"10:00"_s});
        QString err;
        PgServer *server = PgServer::shared(&err);
        ASSERT_TRUE(server) << err.toStdString();
        runtime::setSqlDriver(&m_driver);
        const auto account = server->newAccount(&err);
        ASSERT_TRUE(account) << err.toStdString();
        ASSERT_TRUE(PgServer::writePassFile(m_passfile, *account, account->password, &err)) << err.toStdString();
        m_env.set("PGPASSFILE", m_passfile.toUtf8());
        const QString user = runtime::env()._xnowuser;
        runtime::env()._xnowuser = account->user;
        runtime::sqldisconnectAll();
        ASSERT_GE(runtime::getcnt(server->socketFolder(), account->database), 1);
        runtime::env()._xnowuser = user;
        for (const QString &statement : database::serverSchemaStatements())
            serverExec(statement);
        ASSERT_TRUE(testsupport::copyTablesToServer(db(), *connection(),
                                                    {u"TSTABLE"_s, u"TSAREA"_s, u"PSUSERMARK"_s, u"TOUTP"_s}, &err))
            << err.toStdString();
        // The floor of one row per area keeps its own copy in the touch database.
        serverExec(u"INSERT INTO ts_tstable SELECT * FROM st_tstable"_s);
    }
    void TearDown() override
    {
        runtime::sqldisconnectAll();
        runtime::setSqlDriver(nullptr);
        FloorTest::TearDown();
    }
    static runtime::SqlConnection *connection() { return runtime::sqlConnection(runtime::currentSqlHandle()); }
    void serverExec(const QString &sql, const QVariantList &params = {})
    {
        runtime::SqlRows rows;
        ASSERT_TRUE(connection() && connection()->run(sql, params, &rows)) << sql.toStdString();
    }
    QVariant serverValue(const QString &sql)
    {
        runtime::SqlRows rows;
        EXPECT_TRUE(connection()->run(sql, {}, &rows)) << sql.toStdString();
        return rows.rows.empty() ? QVariant() : rows.rows.front().front();
    }
    int serverLock(const QString &tableno)
    {
        return serverValue(u"SELECT paylock::int FROM st_tstable WHERE tableno = '%1'"_s.arg(tableno)).toInt();
    }
    int serverMark(const QString &tableno)
    {
        return serverValue(u"SELECT opmark::int FROM st_tstable WHERE tableno = '%1'"_s.arg(tableno)).toInt();
    }
    AnsweredFloor *openOn(bool server, touchkit::tsfloor::Tiles tiles = touchkit::tsfloor::Tiles::Tables)
    {
        auto *w = new AnsweredFloor(nullptr, tiles);
        w->psqlquery = server;
        EXPECT_TRUE(w->open());
        w->dialog = [](const QString &, const QVariantList &) { return QString(); };
        return w;
    }
    // Every tile of the area shown: key, number, state, open time, people and amount.
    static QStringList faces(touchkit::tsfloor *w)
    {
        QStringList out;
        for (int key : {1, 3, 7, 10}) {
            touchkit::TableTile *t = tile(w, key);
            if (!t)
                continue;
            out << u"%1 %2 %3 %4 %5"_s.arg(key).arg(t->tbname()->text(), t->tbnowcond()->text(), t->tbintime()->text(),
                                                    t->tbinpno()->text());
        }
        return out;
    }

    QTemporaryDir m_dir;
    QString m_passfile = m_dir.filePath(u"pgpass"_s);
    testsupport::ScopedEnvironment m_env;
    platform::SqlServer m_driver;
};

TEST_F(ServerFloor, BothFloorsShowTheSameTilesOnBothRoads)
{
    for (const auto tiles : {touchkit::tsfloor::Tiles::Tables, touchkit::tsfloor::Tiles::AreaRows}) {
        SCOPED_TRACE(tiles == touchkit::tsfloor::Tiles::Tables ? "one row per table" : "one row per area");
        std::unique_ptr<AnsweredFloor> local(openOn(false, tiles));
        std::unique_ptr<AnsweredFloor> server(openOn(true, tiles));
        const QStringList shown = faces(local.get());
        ASSERT_EQ(shown.size(), 4) << shown.join(u'|').toStdString();
        EXPECT_TRUE(shown.join(u'|').contains(u"用餐中"_s)) << shown.join(u'|').toStdString();
        EXPECT_EQ(faces(server.get()), shown);
        EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    }
    // The area-row floor reads the touch database's copy: a change there shows, one in st_tstable does not.
    serverExec(u"UPDATE ts_tstable SET inpeople = 9 WHERE tableno = 'A3'"_s);
    serverExec(u"UPDATE st_tstable SET inpeople = 7 WHERE tableno = 'A3'"_s);
    std::unique_ptr<AnsweredFloor> rows(openOn(true, touchkit::tsfloor::Tiles::AreaRows));
    EXPECT_TRUE(faces(rows.get()).join(u'|').contains(u"9人"_s)) << faces(rows.get()).join(u'|').toStdString();
}

TEST_F(ServerFloor, LockProcessingSwitchesTheCheckoutLockAndAStandingLockRefusesTheOrder)
{
    std::unique_ptr<AnsweredFloor> w(openOn(true));
    touchkit::FloorState &s = w->floorState();
    // The request locks an open table: no ordering window, the request and paddlock reset.
    s.stextbox1 = u"鎖定處理"_s;
    s.paddlock = true;
    touch(w.get(), 1);
    EXPECT_TRUE(w->calls.isEmpty()) << w->calls.join(u'|').toStdString();
    EXPECT_EQ(serverLock(u"A1"_s), 1);
    EXPECT_EQ(serverMark(u"A1"_s), 0) << "the mark taken for the touch is given back";
    EXPECT_EQ(s.stextbox1, QString());
    EXPECT_FALSE(s.paddlock);
    ASSERT_FALSE(texts().isEmpty());
    EXPECT_TRUE(texts().constLast().endsWith(u"A1用餐結帳鎖定,目前無法再加點餐!"_s))
        << texts().constLast().toStdString();
    // A standing lock refuses the order.
    s.paddlock = true;
    touch(w.get(), 1);
    EXPECT_TRUE(w->calls.isEmpty());
    EXPECT_TRUE(texts().constLast().endsWith(u"A1目前此桌用餐結帳鎖定,無法加點餐!"_s))
        << texts().constLast().toStdString();
    EXPECT_FALSE(s.paddlock);
    EXPECT_EQ(serverLock(u"A1"_s), 1);
    // The request again unlocks it, and ordering goes on.
    s.stextbox1 = u"鎖定處理"_s;
    touch(w.get(), 1);
    EXPECT_EQ(serverLock(u"A1"_s), 0);
    EXPECT_TRUE(texts().constLast().endsWith(u"A1用餐結帳鎖定已解鎖,目前可再加點餐!"_s))
        << texts().constLast().toStdString();
    EXPECT_EQ(w->calls, QStringList{u"output4"_s});
    EXPECT_EQ(serverMark(u"A1"_s), 0);
}

// A server table made without the lock's column reads as unlocked: the order goes on, the lock processing request
// says the table is unlocked and writes nothing; the column's presence comes from the server's catalogue.
TEST_F(ServerFloor, AServerTableWithoutTheLockReadsUnlocked)
{
    serverExec(u"ALTER TABLE st_tstable DROP COLUMN paylock"_s);
    std::unique_ptr<AnsweredFloor> w(openOn(true));
    touch(w.get(), 1);
    EXPECT_EQ(w->calls, QStringList{u"output4"_s});
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    EXPECT_EQ(w->floorData().payLock(u"A"_s, u"A1"_s), 0);

    touchkit::FloorState &s = w->floorState();
    s.stextbox1 = u"鎖定處理"_s;
    s.paddlock = true;
    touch(w.get(), 1);
    ASSERT_EQ(texts().size(), 1) << texts().join(u'|').toStdString();
    EXPECT_TRUE(texts().constLast().endsWith(u"A1用餐結帳鎖定已解鎖,目前可再加點餐!"_s))
        << texts().constLast().toStdString();
    EXPECT_EQ(w->calls, (QStringList{u"output4"_s, u"output4"_s}));
    EXPECT_EQ(s.stextbox1, QString());
    EXPECT_FALSE(s.paddlock);
    EXPECT_EQ(serverMark(u"A1"_s), 0);
}

TEST_F(ServerFloor, TheLocalRoadHasNoLock)
{
    setTable(u"A"_s, u"A1"_s, u"paylock = 1"_s, {});
    std::unique_ptr<AnsweredFloor> w(openOn(false));
    w->floorState().stextbox1 = u"鎖定處理"_s;
    touch(w.get(), 1);
    EXPECT_EQ(w->calls, QStringList{u"output4"_s});
    EXPECT_EQ(touchkit::TouchData(db()).payLock(u"A"_s, u"A1"_s), 1);
    EXPECT_EQ(w->floorState().stextbox1, u"鎖定處理"_s);
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
}

TEST_F(ServerFloor, ARefusedLockStatementEndsTheTouchWithTheChannelMessageAndTheTableAsItWas)
{
    std::unique_ptr<AnsweredFloor> w(openOn(true));
    // The lock's column stays; reading it is refused (every other column of the table may still be read).
    QStringList readable{u"recno"_s};
    for (const engine::FieldDef &f : database::tsDatabase().table(u"TSTABLE"_s)->fields)
        if (f.name.compare(u"paylock"_s, Qt::CaseInsensitive) != 0)
            readable << f.name.toLower();
    serverExec(u"REVOKE SELECT ON st_tstable FROM CURRENT_USER"_s);
    serverExec(u"GRANT SELECT (%1) ON st_tstable TO CURRENT_USER"_s.arg(readable.join(u", "_s)));
    w->floorState().stextbox1 = u"鎖定處理"_s;
    touch(w.get(), 1);
    EXPECT_TRUE(w->calls.isEmpty());
    ASSERT_FALSE(texts().isEmpty());
    EXPECT_EQ(texts().constLast(), u"S無法建立通道,請重新進入系統"_s);
    EXPECT_EQ(serverMark(u"A1"_s), 0);
    EXPECT_EQ(w->floorState().stextbox1, u"鎖定處理"_s);
}

} // namespace
