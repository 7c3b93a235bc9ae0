#include "enginefixture.h"

#include "engine/big5.h"
#include "support/childprocess.h"
#include "support/lockqueue.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// A file system layer over the default one that counts, per file name, the syncs, and the super-journals
// SQLite opens (it does so only for a commit that writes several database files).
struct CountingVfs
{
    static inline sqlite3_vfs *real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline int superJournals = 0;
    static inline std::map<std::string, int> syncs; // by file name without folder

    struct File
    {
        sqlite3_file base;
        sqlite3_file *real;
        std::string name;
    };
    static sqlite3_file *inner(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }

    static const sqlite3_io_methods *methods()
    {
        static const sqlite3_io_methods m = {
            1,
            [](sqlite3_file *f) {
                const int rc = inner(f)->pMethods->xClose(inner(f));
                reinterpret_cast<File *>(f)->name.~basic_string();
                return rc;
            },
            [](sqlite3_file *f, void *b, int n, sqlite3_int64 o) {
                return inner(f)->pMethods->xRead(inner(f), b, n, o);
            },
            [](sqlite3_file *f, const void *b, int n, sqlite3_int64 o) {
                return inner(f)->pMethods->xWrite(inner(f), b, n, o);
            },
            [](sqlite3_file *f, sqlite3_int64 n) { return inner(f)->pMethods->xTruncate(inner(f), n); },
            [](sqlite3_file *f, int flags) {
                ++syncs[reinterpret_cast<File *>(f)->name];
                return inner(f)->pMethods->xSync(inner(f), flags);
            },
            [](sqlite3_file *f, sqlite3_int64 *n) { return inner(f)->pMethods->xFileSize(inner(f), n); },
            [](sqlite3_file *f, int l) { return inner(f)->pMethods->xLock(inner(f), l); },
            [](sqlite3_file *f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); },
            [](sqlite3_file *f, int *r) { return inner(f)->pMethods->xCheckReservedLock(inner(f), r); },
            [](sqlite3_file *f, int op, void *a) { return inner(f)->pMethods->xFileControl(inner(f), op, a); },
            [](sqlite3_file *f) { return inner(f)->pMethods->xSectorSize(inner(f)); },
            [](sqlite3_file *f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); },
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
        };
        return &m;
    }

    static int open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
    {
        auto *file = reinterpret_cast<File *>(f);
        file->base.pMethods = nullptr;
        file->real = reinterpret_cast<sqlite3_file *>(file + 1);
        const int rc = real->xOpen(real, name, file->real, flags, outFlags);
        if (rc != SQLITE_OK)
            return rc;
        if (flags & SQLITE_OPEN_SUPER_JOURNAL)
            ++superJournals;
        new (&file->name) std::string(name ? QFileInfo(QString::fromUtf8(name)).fileName().toStdString() : "");
        file->base.pMethods = methods();
        return SQLITE_OK;
    }

    static void install()
    {
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.iVersion = std::min(real->iVersion, 3);
        vfs.szOsFile = int(sizeof(File)) + real->szOsFile;
        vfs.zName = "counting";
        vfs.xOpen = &open;
        sqlite3_vfs_register(&vfs, 1);
    }
    static void remove()
    {
        sqlite3_vfs_register(real, 1);
        sqlite3_vfs_unregister(&vfs);
    }
    static void reset()
    {
        superJournals = 0;
        syncs.clear();
    }
    static int syncsOf(const char *prefix)
    {
        int n = 0;
        for (const auto &[name, count] : syncs)
            n += name.rfind(prefix, 0) == 0 ? count : 0;
        return n;
    }
};

class CommitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CountingVfs::install();
        folder = std::make_unique<testsupport::TempDataFolder>();
        buildDatabase(folder->db(), testST());
        buildDatabase(folder->db(), testCS());
    }
    void TearDown() override
    {
        folder.reset(); // every connection through the counting layer is closed before it goes
        CountingVfs::remove();
    }
    engine::Database &db() { return folder->db(); }
    std::unique_ptr<testsupport::TempDataFolder> folder;
};

int txnState(engine::Database &db, const QString &database)
{
    return sqlite3_txn_state(db.handle(), engine::Database::schemaFor(database).toUtf8().constData());
}

} // namespace

TEST_F(CommitTest, ATransactionLocksAndCommitsOnlyTheDatabasesItWrites)
{
    struct Case
    {
        const char *what;
        QStringList declared; // empty: begin() without a list
        bool writeSt, writeCs;
        QStringList locked; // databases write-locked after the writes
        int superJournals;
    };
    const QStringList all = engine::Database::databaseNames();
    const Case cases[] = {
        {"ST alone", {u"ST"_s}, true, false, {u"ST"_s}, 0},
        {"CS alone", {u"CS"_s}, false, true, {u"CS"_s}, 0},
        {"ST and CS declared", {u"ST"_s, u"CS"_s}, true, true, {u"ST"_s, u"CS"_s}, 1},
        {"CS written without being declared", {u"ST"_s}, true, true, {u"ST"_s, u"CS"_s}, 1},
        {"declared but nothing written", {u"CS"_s}, false, false, {u"CS"_s}, 0},
        {"every database (no list)", {}, true, false, all, 1},
    };
    engine::DataSession session(db());
    auto *goods = session.useTable(u"GOODS"_s);
    auto *cg = session.useTable(u"CGOODS"_s);
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString err;
        ASSERT_TRUE(c.declared.isEmpty() ? db().begin(&err) : db().begin(c.declared, &err)) << s(err);
        // The rows a save undoes are read inside its transaction, from both files.
        EXPECT_TRUE(db().scalar(u"SELECT COUNT(*) FROM GOODS"_s).isValid());
        EXPECT_TRUE(db().scalar(u"SELECT COUNT(*) FROM CGOODS"_s).isValid());
        const QString key = u"K%1"_s.arg(++n);
        if (c.writeSt) {
            ASSERT_TRUE(goods->append({key}));
        }
        if (c.writeCs) {
            ASSERT_TRUE(cg->append({u"C"_s, key}));
        }
        for (const QString &name : all)
            EXPECT_EQ(txnState(db(), name) == SQLITE_TXN_WRITE, c.locked.contains(name)) << s(name);
        CountingVfs::reset();
        ASSERT_TRUE(db().commit(&err)) << s(err);
        EXPECT_EQ(CountingVfs::superJournals, c.superJournals);
        if (!c.locked.contains(u"CS"_s)) {
            EXPECT_EQ(CountingVfs::syncsOf("cs.db"), 0);
        }
        if (!c.locked.contains(u"ST"_s)) {
            EXPECT_EQ(CountingVfs::syncsOf("st.db"), 0);
        }
        for (const QString &name : all)
            EXPECT_EQ(txnState(db(), name), SQLITE_TXN_NONE) << s(name);
    }
    // Every write landed, also the one to a database the transaction had not declared.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM GOODS"_s).toInt(), 4);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM CGOODS"_s).toInt(), 3);
}

TEST_F(CommitTest, AnotherProgramWritesAFileTheOpenTransactionDoesNotWrite)
{
    ASSERT_TRUE(db().begin({u"ST"_s}));
    ASSERT_TRUE(db().exec(u"INSERT INTO GOODS (goodno) VALUES ('A')"_s));
    // Plain SQLite on each file, without waiting: cs.db is free, st.db is write-locked.
    for (const auto &[file, free] : {std::pair{"cs.db", true}, std::pair{"st.db", false}}) {
        sqlite3 *other = nullptr;
        const QByteArray path = QFile::encodeName(folder->db().dataFolder() + u'/' + QString::fromLatin1(file));
        ASSERT_EQ(sqlite3_open_v2(path.constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const int rc =
            sqlite3_exec(other, "BEGIN IMMEDIATE; CREATE TABLE probe (x); COMMIT", nullptr, nullptr, nullptr);
        EXPECT_EQ(rc == SQLITE_OK, free) << file << ": " << sqlite3_errmsg(other);
        sqlite3_close(other);
    }
    EXPECT_FALSE(db().begin({u"XX"_s})); // an unknown database is refused, the open transaction stays
    EXPECT_TRUE(db().inTransaction());
    ASSERT_TRUE(db().commit());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM GOODS"_s).toInt(), 1);
}

// The receipts-and-payments database takes its write lock last: a transaction declaring RC before ST holds ST while
// it waits for RC, which another program has, and has both once RC is free.
TEST_F(CommitTest, ATransactionDeclaringRcLocksItLast)
{
    const auto rawOpen = [&](const char *file) {
        sqlite3 *raw = nullptr;
        const QByteArray path = QFile::encodeName(folder->db().dataFolder() + u'/' + QString::fromLatin1(file));
        EXPECT_EQ(sqlite3_open_v2(path.constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        return raw;
    };
    sqlite3 *rcHolder = rawOpen("rc.db");
    ASSERT_EQ(sqlite3_exec(rcHolder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto other = folder->openAnother();
    ASSERT_TRUE(other);
    std::atomic<bool> done = false;
    bool began = false;
    std::thread saver([&] {
        began = other->begin({u"RC"_s, u"ST"_s});
        done = true;
    });
    // ST is write-locked by the waiting transaction before RC is free (or never, and the wait times out).
    sqlite3 *stProbe = rawOpen("st.db");
    bool stLockedWhileWaiting = false;
    while (!done && !stLockedWhileWaiting) {
        stLockedWhileWaiting = sqlite3_exec(stProbe, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_BUSY;
        if (!stLockedWhileWaiting)
            sqlite3_exec(stProbe, "ROLLBACK", nullptr, nullptr, nullptr);
        std::this_thread::yield();
    }
    sqlite3_close(stProbe);
    EXPECT_TRUE(stLockedWhileWaiting);
    sqlite3_exec(rcHolder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(rcHolder);
    saver.join();
    ASSERT_TRUE(began);
    EXPECT_EQ(txnState(*other, u"ST"_s), SQLITE_TXN_WRITE);
    EXPECT_EQ(txnState(*other, u"RC"_s), SQLITE_TXN_WRITE);
    EXPECT_EQ(txnState(*other, u"GA"_s), SQLITE_TXN_NONE);
    EXPECT_TRUE(other->commit());
}

// A run of reads keeps ST's read lock from its first statement to its end, so another program cannot commit a write
// in between (the reads see one state of the file); no write transaction begins under it, and inside a transaction it
// leaves the transaction alone.
TEST_F(CommitTest, AReadKeepsItsReadLockToItsEnd)
{
    const auto otherCommits = [&] {
        sqlite3 *other = nullptr;
        const QByteArray path = QFile::encodeName(folder->db().dataFolder() + u"/st.db"_s);
        EXPECT_EQ(sqlite3_open_v2(path.constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const int rc = sqlite3_exec(
            other, "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS probe (x); INSERT INTO probe VALUES (1); COMMIT",
            nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        return rc == SQLITE_OK;
    };
    {
        engine::ReadTransaction read(db());
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM GOODS"_s).toInt(), 0);
        EXPECT_EQ(txnState(db(), u"ST"_s), SQLITE_TXN_READ);
        EXPECT_FALSE(otherCommits());
        QString error;
        EXPECT_FALSE(db().begin({u"ST"_s}, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(db().inTransaction());
    }
    EXPECT_EQ(txnState(db(), u"ST"_s), SQLITE_TXN_NONE);
    EXPECT_TRUE(otherCommits());

    ASSERT_TRUE(db().begin({u"ST"_s}));
    {
        engine::ReadTransaction read(db());
        ASSERT_TRUE(db().exec(u"INSERT INTO GOODS (goodno) VALUES ('A')"_s));
    }
    EXPECT_TRUE(db().inTransaction());
    ASSERT_TRUE(db().commit());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM GOODS"_s).toInt(), 1);
}

namespace {

// Saves `count` documents one transaction after another: "st" writes ST alone, "stcs" ST and CS, "cs" CS
// alone. Each reads the stored rows of both files inside its transaction first, as a save reads what it
// undoes, so the readers of one file wait for the writers of the other if the locks allowed a circle.
TESTSUPPORT_CHILD(documentSaver)
{
    QString err;
    auto db = testsupport::openDataFolder(args.value(0), u"tmp_"_s + args.value(1), &err);
    if (!db) {
        qWarning("%s", qPrintable(err));
        return 2;
    }
    const QString mode = args.value(1);
    const int count = args.value(2).toInt();
    const bool st = mode.startsWith(u"st"_s), cs = mode.endsWith(u"cs"_s);
    QStringList writes;
    if (st)
        writes << u"ST"_s;
    if (cs)
        writes << u"CS"_s;
    engine::DataSession session(*db);
    auto *goods = session.useTable(u"GOODS"_s);
    auto *cg = session.useTable(u"CGOODS"_s);
    testsupport::childSendLine(u"READY"_s);
    if (testsupport::childReadLine() != u"GO"_s)
        return 3;
    for (int n = 0; n < count; ++n) {
        engine::Transaction t(*db, writes);
        if (!t.ok()) {
            qWarning("%s begin: %s", qPrintable(mode), qPrintable(t.error()));
            return 4;
        }
        db->scalar(u"SELECT COUNT(*) FROM GOODS"_s);
        db->scalar(u"SELECT COUNT(*) FROM CGOODS"_s);
        const QString key = u"%1-%2"_s.arg(mode).arg(n);
        if ((st && !goods->append({key}, &err)) || (cs && !cg->append({mode, key}, &err))) {
            qWarning("%s write: %s", qPrintable(mode), qPrintable(err));
            return 5;
        }
        if (!t.commit()) {
            qWarning("%s commit: %s", qPrintable(mode), qPrintable(t.error()));
            return 6;
        }
    }
    testsupport::childSendLine(u"DONE"_s);
    return 0;
}

} // namespace

TEST_F(EngineTest, WorkstationsSavingOneAndTwoFilesNeverWaitForEachOtherInACircle)
{
    constexpr int kSaves = 300;
    const QStringList modes{u"st"_s, u"stcs"_s, u"cs"_s, u"st"_s};
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < modes.size(); ++i) {
        children.push_back(testsupport::startChild(
            u"documentSaver"_s, {folder.path(), modes[i] + (i == 3 ? u"2"_s : QString()), QString::number(kSaves)}));
        ASSERT_TRUE(children.back());
        ASSERT_TRUE(testsupport::waitForLine(*children.back(), u"READY"_s));
    }
    for (auto &c : children)
        ASSERT_TRUE(testsupport::sendLine(*c, u"GO"_s));
    // A circle of waits would end only by the busy timeout (10 s), as a failed save.
    for (auto &c : children) {
        EXPECT_TRUE(testsupport::waitForLine(*c, u"DONE"_s, 60000));
        ASSERT_TRUE(testsupport::waitForExit(*c));
        EXPECT_EQ(c->exitCode(), 0);
    }
    folder.reopen();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM GOODS"_s).toInt(), 3 * kSaves);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM CGOODS"_s).toInt(), 2 * kSaves);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM GOODS WHERE goodno LIKE 'stcs-%'"_s).toInt(),
              db().scalar(u"SELECT COUNT(*) FROM CGOODS WHERE goodno LIKE 'stcs-%'"_s).toInt());
}

namespace {

// A workstation that saves when told, one GOODS row per save (its key), so the rows' order is the order of the
// commits. Commands: "begin" -> "OPEN" (a save's transaction open, the writer held); "save <key>" -> "SAVED"
// (a whole save: begin, the row, commit); "commit-then-save <key> <key2>" -> "SAVED" (the open transaction's row
// and commit, then at once the next save); "read" -> "COUNT <rows of GOODS>".
TESTSUPPORT_CHILD(lineSaver)
{
    QString err;
    auto db = testsupport::openDataFolder(args.value(0), u"tmp_"_s + args.value(1), &err);
    if (!db) {
        qWarning("%s", qPrintable(err));
        return 2;
    }
    engine::DataSession session(*db);
    auto *goods = session.useTable(u"GOODS"_s);
    std::unique_ptr<engine::Transaction> open;
    const auto save = [&](const QString &key) {
        if (!open)
            open = std::make_unique<engine::Transaction>(*db, QStringList{u"ST"_s});
        const bool ok = open->ok() && goods->append({key}, &err) && open->commit();
        if (!ok)
            qWarning("save %s: %s %s", qPrintable(key), qPrintable(open->error()), qPrintable(err));
        open.reset();
        return ok;
    };
    testsupport::childSendLine(u"READY"_s);
    while (const std::optional<QString> command = testsupport::childReadLine()) {
        const QStringList words = command->split(u' ');
        if (words[0] == u"begin") {
            open = std::make_unique<engine::Transaction>(*db, QStringList{u"ST"_s});
            testsupport::childSendLine(open->ok() ? u"OPEN"_s : u"FAILED"_s);
        } else if (words[0] == u"save" || words[0] == u"commit-then-save") {
            const bool ok = save(words.value(1)) && (words.size() < 3 || save(words.value(2)));
            testsupport::childSendLine(ok ? u"SAVED"_s : u"FAILED"_s);
        } else if (words[0] == u"read") {
            const QVariant n = db->scalar(u"SELECT COUNT(*) FROM GOODS"_s, {}, &err);
            testsupport::childSendLine(n.isValid() ? u"COUNT "_s + n.toString() : u"FAILED "_s + err);
        }
    }
    return 0;
}

// Another workstation's commit under way ("COMMITTING"): the writer byte and SQLite's exclusive lock of st.db held
// by a plain connection over the row C1. On "commit-then-save C2" that commit ends and, at once, the engine saves
// the row C2 as lineSaver does (-> "SAVED").
TESTSUPPORT_CHILD(committer)
{
    QString err;
    auto db = testsupport::openDataFolder(args.value(0), u"tmp_committer"_s, &err);
    if (!db)
        return 3;
    engine::DataSession session(*db);
    auto *goods = session.useTable(u"GOODS"_s);
    const QString data = args.value(0) + u"/data"_s;
    engine::LockFile lck(data + u"/st.lck"_s);
    sqlite3 *raw = nullptr;
    if (!lck.tryExclusive(engine::LockFile::WriterByte) ||
        sqlite3_open(QFile::encodeName(data + u"/st.db"_s).constData(), &raw) != SQLITE_OK ||
        !engine::big5::registerCollation(raw) ||
        sqlite3_exec(raw, "BEGIN EXCLUSIVE; INSERT INTO GOODS (goodno) VALUES ('C1')", nullptr, nullptr, nullptr) !=
            SQLITE_OK)
        return 2;
    testsupport::childSendLine(u"COMMITTING"_s);
    if (testsupport::childReadLine() != u"commit-then-save C2"_s)
        return 4;
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    lck.unlock(engine::LockFile::WriterByte);
    engine::Transaction t(*db, {u"ST"_s});
    const bool ok = t.ok() && goods->append({u"C2"_s}, &err) && t.commit();
    testsupport::childSendLine(ok ? u"SAVED"_s : u"FAILED"_s);
    return ok ? 0 : 5;
}

struct LineFixture : EngineTest
{
    std::unique_ptr<QProcess> start(const QString &child, const QString &name, const QString &started = u"READY"_s)
    {
        auto p = testsupport::startChild(child, {folder.path(), name});
        return p && testsupport::waitForLine(*p, started) ? std::move(p) : nullptr;
    }
    QString lockPath() const { return folder.path() + u"/data/st.lck"_s; }
    QStringList storedKeys()
    {
        QStringList keys;
        engine::Statement s = db().prepare(u"SELECT goodno FROM GOODS ORDER BY recno"_s);
        while (s.step())
            keys << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 0))).trimmed();
        return keys;
    }
};

} // namespace

// Saves that wait for the writer are served in the order they began to wait; the workstation that held it and
// saves again at once, while the writer is free for a moment, goes behind them.
TEST_F(LineFixture, SavesWaitingForTheWriterCommitFirstComeFirstServed)
{
    auto holder = start(u"lineSaver"_s, u"holder"_s);
    ASSERT_TRUE(holder);
    ASSERT_TRUE(testsupport::sendLine(*holder, u"begin"_s));
    ASSERT_TRUE(testsupport::waitForLine(*holder, u"OPEN"_s));
    std::vector<std::unique_ptr<QProcess>> waiters;
    for (int i = 1; i <= 2; ++i) {
        waiters.push_back(start(u"lineSaver"_s, u"w%1"_s.arg(i)));
        ASSERT_TRUE(waiters.back());
        ASSERT_TRUE(testsupport::sendLine(*waiters.back(), u"save W%1"_s.arg(i)));
        ASSERT_TRUE(testsupport::waitForWaitersInLine(lockPath(), i));
    }
    ASSERT_TRUE(testsupport::sendLine(*holder, u"commit-then-save H1 H2"_s));
    for (auto *p : {waiters[0].get(), waiters[1].get(), holder.get()})
        EXPECT_TRUE(testsupport::waitForLine(*p, u"SAVED"_s, testsupport::kEventTimeoutMs));
    folder.reopen();
    EXPECT_EQ(storedKeys(), (QStringList{u"H1"_s, u"W1"_s, u"W2"_s, u"H2"_s}));
}

// A read that meets another workstation's commit waits in the same line: it reads what that commit wrote, before
// the same workstation's next save, which follows at once. (SQLite's own wait sleeps longer and longer between
// attempts, and a workstation saving one document after another got in during each sleep.)
TEST_F(LineFixture, AReadThatMeetsACommitGetsInBeforeTheNextSave)
{
    auto reader = start(u"lineSaver"_s, u"reader"_s);
    auto committer = start(u"committer"_s, u"committer"_s, u"COMMITTING"_s);
    ASSERT_TRUE(reader && committer);
    ASSERT_TRUE(testsupport::sendLine(*reader, u"read"_s));
    EXPECT_TRUE(testsupport::waitForWaitersInLine(lockPath(), 1));
    ASSERT_TRUE(testsupport::sendLine(*committer, u"commit-then-save C2"_s));
    EXPECT_EQ(testsupport::readLine(*reader, testsupport::kEventTimeoutMs), u"COUNT 1"_s);
    EXPECT_TRUE(testsupport::waitForLine(*committer, u"SAVED"_s, testsupport::kEventTimeoutMs));
    folder.reopen();
    EXPECT_EQ(storedKeys(), (QStringList{u"C1"_s, u"C2"_s}));
}
