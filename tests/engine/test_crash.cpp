#include "enginefixture.h"

#include "support/childprocess.h"

#include <QRandomGenerator>
#include <QThread>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<engine::Database> openFolder(const QString &path)
{
    QString err;
    auto db = testsupport::openDataFolder(path, u"childtmp"_s, &err);
    if (!db)
        qWarning("%s", qPrintable(err));
    return db;
}

// Writes transactions that each put the same batch of rows into ST and CS, and says when each committed.
// With "hold" it stops inside an open transaction after writing both databases and waits to be killed.
TESTSUPPORT_CHILD(crossWriter)
{
    auto db = openFolder(args.value(0));
    if (!db)
        return 2;
    const bool hold = args.value(1) == u"hold"_s;
    engine::DataSession session(*db);
    auto *goods = session.useTable(u"GOODS"_s);
    auto *cg = session.useTable(u"CGOODS"_s);
    for (int n = 1;; ++n) {
        if (!db->begin({u"ST"_s, u"CS"_s}))
            return 3;
        for (int k = 0; k < 40; ++k) {
            const QString key = u"%1-%2"_s.arg(n).arg(k);
            if (!goods->append({key}) || !cg->append({u"C"_s, key}))
                return 4;
        }
        if (hold) {
            testsupport::childSendLine(u"WRITTEN"_s);
            while (testsupport::childReadLine()) {
            }
            return 0;
        }
        if (!db->commit())
            return 5;
        testsupport::childSendLine(u"DONE %1"_s.arg(n));
    }
}

QStringList keys(engine::Database &db, const QString &table)
{
    QStringList out;
    engine::Statement st = db.prepare(u"SELECT goodno FROM %1 ORDER BY goodno"_s.arg(table));
    while (st.step())
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
    return out;
}

} // namespace

TEST_F(EngineTest, KilledWriterLeavesAllOrNothingOfItsTransactionInEveryDatabase)
{
    const QString path = folder.path();
    // A transaction open when the process dies is rolled back in both databases.
    {
        auto child = testsupport::startChild(u"crossWriter"_s, {path, u"hold"_s});
        ASSERT_TRUE(child);
        ASSERT_TRUE(testsupport::waitForLine(*child, u"WRITTEN"_s));
        child->kill();
        ASSERT_TRUE(testsupport::waitForExit(*child));
        folder.reopen();
        EXPECT_EQ(keys(db(), u"GOODS"_s).size(), 0);
        EXPECT_EQ(keys(db(), u"CGOODS"_s).size(), 0);
    }
    // Killed at a random moment while committing one transaction after another: whatever survived is
    // the same set of whole transactions in both databases.
    for (int round = 0; round < 6; ++round) {
        auto child = testsupport::startChild(u"crossWriter"_s, {path});
        ASSERT_TRUE(child);
        ASSERT_TRUE(testsupport::waitForLine(*child, u"DONE 3"_s));
        QThread::usleep(QRandomGenerator::global()->bounded(20000));
        child->kill();
        ASSERT_TRUE(testsupport::waitForExit(*child));
        folder.reopen();
        const QStringList a = keys(db(), u"GOODS"_s);
        const QStringList b = keys(db(), u"CGOODS"_s);
        EXPECT_EQ(a, b) << "round " << round;
        EXPECT_EQ(a.size() % 40, 0) << "a transaction was cut in half, round " << round;
        ASSERT_TRUE(db().zap(u"GOODS"_s));
        ASSERT_TRUE(db().zap(u"CGOODS"_s));
    }
}

TEST_F(EngineTest, WorkstationsSeeEachOthersPresenceAndTableOpening)
{
    auto other = folder.openAnother();
    ASSERT_TRUE(other);
    EXPECT_TRUE(db().othersPresent(u"ST"_s));
    QString err;
    engine::DataSession mine(db());
    ASSERT_TRUE(mine.useTable(u"GOODS"_s));
    // The table is open here: another workstation cannot open it exclusively.
    EXPECT_FALSE(other->acquireTable(u"GOODS"_s, true, &err));
    EXPECT_EQ(err, u"W檔案使用中"_s);
    EXPECT_TRUE(other->acquireTable(u"OUTP"_s, true, &err));
    mine.close(u"GOODS"_s);
    EXPECT_TRUE(other->acquireTable(u"GOODS"_s, true, &err));
    other->releaseTable(u"GOODS"_s);

    // Record locks: the same row is refused, another row is free; giving up ends the wait.
    int attempts = 0;
    ASSERT_TRUE(db().lockRecord(u"GOODS"_s, 7, nullptr));
    EXPECT_FALSE(other->lockRecord(u"GOODS"_s, 7, [&](int) {
        return ++attempts < 2 ? engine::LockWait::Retry : engine::LockWait::GiveUp;
    }));
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(other->lockRecord(u"GOODS"_s, 8, nullptr));
    // A file lock waits while anybody holds a record lock of the table.
    EXPECT_FALSE(db().lockFile(u"GOODS"_s, [](int) { return engine::LockWait::GiveUp; }));
    db().unlockTable(u"GOODS"_s);
    EXPECT_TRUE(other->lockRecord(u"GOODS"_s, 7, nullptr));
    other->unlockTable(u"GOODS"_s);
    EXPECT_TRUE(db().lockFile(u"GOODS"_s, nullptr));
    EXPECT_TRUE(db().lockRecord(u"GOODS"_s, 1, nullptr)); // own file lock stays exclusive
    EXPECT_FALSE(other->lockRecord(u"GOODS"_s, 2, [](int) { return engine::LockWait::GiveUp; }));
    other.reset();
    EXPECT_FALSE(db().othersPresent(u"ST"_s));
}
