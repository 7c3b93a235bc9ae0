#include "engine/locks.h"
#include "support/childprocess.h"
#include "support/lockqueue.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <vector>

using namespace Qt::StringLiterals;
using engine::LockFile;
using engine::LockWait;

// Another workstation: opens the lock file given as argument, says "READY", then obeys stdin commands
//   ex <byte> / sh <byte>       try the lock once           -> "LOCKED" or "BUSY"
//   unlock <byte>                                           -> "UNLOCKED"
//   unlock-when-queued <byte>   unlock once another's request on the file waits in the kernel's queue
//                                                           -> "UNLOCKED" ("UNLOCKED UNQUEUED" when none came)
//   line <byte>                 wait in the file's line for it exclusive, without end -> "LOCKED"
//   again <byte>                unlock it and at once wait in line for it again       -> "LOCKED"
//   exit                        (or EOF)
TESTSUPPORT_CHILD(locker)
{
    LockFile file(args.value(0));
    if (!file.isOpen()) {
        testsupport::childSendLine(u"ERROR "_s + file.errorString());
        return 2;
    }
    testsupport::childSendLine(u"READY"_s);
    while (const std::optional<QString> command = testsupport::childReadLine()) {
        const QStringList words = command->split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString verb = words.value(0);
        const int64_t byte = words.constLast().toLongLong();
        if (verb == u"ex" || verb == u"sh") {
            const bool ok = verb == u"ex" ? file.tryExclusive(byte) : file.tryShared(byte);
            testsupport::childSendLine(ok ? u"LOCKED"_s : u"BUSY"_s);
        } else if (verb == u"unlock" || verb == u"unlock-when-queued") {
            if (verb == u"unlock-when-queued" && !testsupport::waitForQueuedLockRequest(args.value(0))) {
                file.unlock(byte); // let the other side go on, but say that it never queued its request
                testsupport::childSendLine(u"UNLOCKED UNQUEUED"_s);
                continue;
            }
            file.unlock(byte);
            testsupport::childSendLine(u"UNLOCKED"_s);
        } else if (verb == u"line" || verb == u"again") {
            if (verb == u"again")
                file.unlock(byte);
            testsupport::childSendLine(file.waitInLine(byte, true, nullptr, 1) ? u"LOCKED"_s : u"BUSY"_s);
        } else if (verb == u"exit") {
            return 0;
        } else {
            testsupport::childSendLine(u"UNKNOWN "_s + *command);
        }
    }
    return 0;
}

namespace {

class LockFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(u"st.lck"_s);
    }

    std::unique_ptr<QProcess> startLocker()
    {
        std::unique_ptr<QProcess> child = testsupport::startChild(u"locker"_s, {m_path});
        if (child && !testsupport::waitForLine(*child, u"READY"_s))
            child.reset();
        return child;
    }

    // One command to the locker and its answer.
    static QString ask(QProcess &child, const QString &command)
    {
        if (!testsupport::sendLine(child, command))
            return u"<not sent>"_s;
        return testsupport::readLine(child).value_or(u"<no answer>"_s);
    }
    static QString ask(QProcess &child, const char *verb, int64_t byte)
    {
        return ask(child, QLatin1String(verb) + u' ' + QString::number(byte));
    }

    QTemporaryDir m_dir;
    QString m_path;
};

struct HeldByOtherCase
{
    const char *childMode; // how the other workstation holds the byte
    bool sharedAllowed;    // whether this workstation may then take it shared
};

void PrintTo(const HeldByOtherCase &c, std::ostream *os)
{
    *os << "other holds " << c.childMode;
}

class LockHeldByOtherProcess : public LockFileTest, public ::testing::WithParamInterface<HeldByOtherCase>
{
};

TEST_P(LockHeldByOtherProcess, ConflictsOnlyOnThatByteUntilReleased)
{
    const HeldByOtherCase c = GetParam();
    const int64_t byte = LockFile::tableByte(7);
    auto child = startLocker();
    ASSERT_TRUE(child);
    ASSERT_EQ(ask(*child, c.childMode, byte), u"LOCKED"_s);

    LockFile me(m_path);
    ASSERT_TRUE(me.isOpen()) << qPrintable(me.errorString());
    EXPECT_TRUE(me.isLockedByOther(byte, true));
    EXPECT_EQ(me.isLockedByOther(byte, false), !c.sharedAllowed);
    EXPECT_EQ(me.tryShared(byte), c.sharedAllowed);
    // Never exclusive while another holds it; with a shared hold of our own this is a refused conversion,
    // which must keep our shared hold (checked from the other side below).
    EXPECT_FALSE(me.tryExclusive(byte));
    if (c.sharedAllowed) {
        EXPECT_EQ(ask(*child, "ex", byte), u"BUSY"_s);
    }
    // The neighbouring bytes are free.
    for (int64_t other : {byte - 1, byte + 1}) {
        EXPECT_FALSE(me.isLockedByOther(other, true)) << other;
        EXPECT_TRUE(me.tryExclusive(other)) << other;
    }

    ASSERT_EQ(ask(*child, "unlock", byte), u"UNLOCKED"_s);
    EXPECT_FALSE(me.isLockedByOther(byte, true));
    EXPECT_TRUE(me.tryExclusive(byte));
    // And now the other workstation sees ours.
    EXPECT_EQ(ask(*child, "sh", byte), u"BUSY"_s);
}

INSTANTIATE_TEST_SUITE_P(Modes, LockHeldByOtherProcess,
                         ::testing::Values(HeldByOtherCase{"ex", false}, HeldByOtherCase{"sh", true}),
                         [](const auto &info) { return std::string(info.param.childMode); });

TEST_F(LockFileTest, PresenceExclusiveOnlyWhenEverybodyElseHasLeft)
{
    const int64_t presence = LockFile::PresenceByte;
    LockFile me(m_path);
    ASSERT_TRUE(me.tryShared(presence));
    auto other = startLocker();
    ASSERT_TRUE(other);
    ASSERT_EQ(ask(*other, "sh", presence), u"LOCKED"_s); // two programs present at once

    EXPECT_TRUE(me.isLockedByOther(presence, true));
    EXPECT_FALSE(me.tryExclusive(presence));

    ASSERT_TRUE(testsupport::sendLine(*other, u"exit"_s));
    ASSERT_TRUE(testsupport::waitForExit(*other));
    EXPECT_TRUE(me.tryExclusive(presence)); // own shared converted: we are alone

    // Nobody can come in while we hold it exclusive; back to shared lets them in again.
    auto late = startLocker();
    ASSERT_TRUE(late);
    EXPECT_EQ(ask(*late, "sh", presence), u"BUSY"_s);
    ASSERT_TRUE(me.tryShared(presence));
    EXPECT_EQ(ask(*late, "sh", presence), u"LOCKED"_s);
}

TEST_F(LockFileTest, KilledHolderReleasesItsLocks)
{
    const int64_t table = LockFile::tableByte(2);
    const int64_t record = LockFile::recordByte(2, 42);
    auto child = startLocker();
    ASSERT_TRUE(child);
    ASSERT_EQ(ask(*child, "ex", table), u"LOCKED"_s);
    ASSERT_EQ(ask(*child, "ex", record), u"LOCKED"_s);

    LockFile me(m_path);
    ASSERT_FALSE(me.tryExclusive(table));
    ASSERT_FALSE(me.tryExclusive(record));

    child->kill(); // SIGKILL: no destructor, no unlock
    ASSERT_TRUE(testsupport::waitForExit(*child));
    EXPECT_EQ(child->exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(me.tryExclusive(table));
    EXPECT_TRUE(me.tryExclusive(record));
}

TEST_F(LockFileTest, ChildProgramsDoNotKeepALockAlive)
{
    const int64_t byte = LockFile::fileByte(3);
    auto mine = std::make_unique<LockFile>(m_path);
    ASSERT_TRUE(mine->tryExclusive(byte));
    // Started while the lock is held: it must not inherit the lock file's descriptor.
    auto child = startLocker();
    ASSERT_TRUE(child);
    EXPECT_EQ(ask(*child, "ex", byte), u"BUSY"_s);
    mine.reset();
    EXPECT_EQ(ask(*child, "ex", byte), u"LOCKED"_s);
}

// A wait against another process that holds the byte exclusive.
class LockWaitTest : public LockFileTest
{
protected:
    void SetUp() override
    {
        LockFileTest::SetUp();
        m_child = startLocker();
        ASSERT_TRUE(m_child);
        ASSERT_EQ(ask(*m_child, "ex", m_byte), u"LOCKED"_s);
    }

    const int64_t m_byte = LockFile::fileByte(9);
    std::unique_ptr<QProcess> m_child;
};

TEST_F(LockWaitTest, GivingUpEndsTheWaitWithoutTheLock)
{
    for (const bool inLine : {false, true}) {
        for (const bool exclusive : {false, true}) {
            SCOPED_TRACE(std::string(inLine ? "in line, " : "") + (exclusive ? "exclusive" : "shared"));
            LockFile me(m_path);
            std::vector<int> attempts;
            const auto callback = [&](int attempt) {
                attempts.push_back(attempt);
                return attempt >= 3 ? LockWait::GiveUp : LockWait::Retry;
            };
            const bool got = inLine      ? me.waitInLine(m_byte, exclusive, callback, 1)
                             : exclusive ? me.waitExclusive(m_byte, callback, 1)
                                         : me.waitShared(m_byte, callback, 1);
            EXPECT_FALSE(got);
            EXPECT_EQ(attempts, (std::vector<int>{1, 2, 3}));
            EXPECT_FALSE(me.errorString().isEmpty());
            EXPECT_EQ(testsupport::waitersInLine(m_path), 0); // a waiter that gave up has left the line
        }
    }
    EXPECT_EQ(ask(*m_child, "ex", m_byte), u"LOCKED"_s); // still the child's
}

// Waiters are served in the order they joined the line, and the holder that lets go and asks again at once goes
// behind them, though the byte is free the moment it asks.
TEST_F(LockWaitTest, WaitersInLineAreServedFirstComeFirstServed)
{
    std::vector<std::unique_ptr<QProcess>> waiters;
    for (int i = 0; i < 2; ++i) {
        waiters.push_back(startLocker());
        ASSERT_TRUE(waiters.back());
        ASSERT_TRUE(testsupport::sendLine(*waiters.back(), u"line "_s + QString::number(m_byte)));
        ASSERT_TRUE(testsupport::waitForWaitersInLine(m_path, i + 1));
    }
    ASSERT_TRUE(testsupport::sendLine(*m_child, u"again "_s + QString::number(m_byte)));
    // Each holds the byte until told, so the next "LOCKED" can only come from the next in line.
    EXPECT_EQ(testsupport::readLine(*waiters[0]), u"LOCKED"_s);
    EXPECT_EQ(ask(*waiters[0], "unlock", m_byte), u"UNLOCKED"_s);
    EXPECT_EQ(testsupport::readLine(*waiters[1]), u"LOCKED"_s);
    EXPECT_EQ(ask(*waiters[1], "unlock", m_byte), u"UNLOCKED"_s);
    EXPECT_EQ(testsupport::readLine(*m_child), u"LOCKED"_s);
}

// A waiter that dies in line holds nobody up: the one behind it is served when the holder lets go.
TEST_F(LockWaitTest, AWaiterKilledInLineHoldsNobodyUp)
{
    auto first = startLocker();
    ASSERT_TRUE(first);
    ASSERT_TRUE(testsupport::sendLine(*first, u"line "_s + QString::number(m_byte)));
    ASSERT_TRUE(testsupport::waitForWaitersInLine(m_path, 1));
    LockFile me(m_path);
    QElapsedTimer waited;
    waited.start();
    bool killed = false, released = false;
    const bool got = me.waitInLine(
        m_byte, true,
        [&](int) {
            if (!killed) {
                killed = true;
                first->kill();
                EXPECT_TRUE(testsupport::waitForExit(*first));
            } else if (!released) {
                released = true;
                EXPECT_EQ(ask(*m_child, "unlock", m_byte), u"UNLOCKED"_s);
            }
            return waited.elapsed() < testsupport::kEventTimeoutMs ? LockWait::Retry : LockWait::GiveUp;
        },
        1);
    EXPECT_TRUE(got);
    EXPECT_TRUE(released);
    EXPECT_EQ(ask(*m_child, "sh", m_byte), u"BUSY"_s);
}

TEST_F(LockWaitTest, WaitSucceedsOnceTheHolderReleases)
{
    LockFile me(m_path);
    std::vector<int> attempts;
    const bool got = me.waitExclusive(
        m_byte,
        [&](int attempt) {
            attempts.push_back(attempt);
            if (attempt > 1)
                return LockWait::GiveUp; // the release after the first attempt was not seen
            EXPECT_EQ(ask(*m_child, "unlock", m_byte), u"UNLOCKED"_s);
            return LockWait::Retry;
        },
        1);
    EXPECT_TRUE(got);
    EXPECT_EQ(attempts, std::vector<int>{1});
    EXPECT_EQ(ask(*m_child, "sh", m_byte), u"BUSY"_s);
}

TEST_F(LockWaitTest, WaitWithoutCallbackWaitsUntilReleased)
{
    LockFile me(m_path);
    // The child lets go once this workstation's request waits in the kernel's queue: the wait ends with the lock.
    ASSERT_TRUE(testsupport::sendLine(*m_child, u"unlock-when-queued "_s + QString::number(m_byte)));
    EXPECT_TRUE(me.waitExclusive(m_byte, nullptr));
    EXPECT_TRUE(testsupport::waitForLine(*m_child, u"UNLOCKED"_s));
    EXPECT_EQ(ask(*m_child, "sh", m_byte), u"BUSY"_s);
}

// Two LockFile objects in one process behave as two workstations.
TEST_F(LockFileTest, SecondObjectInSameProcessIsAnotherWorkstation)
{
    LockFile a(m_path);
    LockFile b(m_path);
    const int64_t record = LockFile::recordByte(1, 5);
    ASSERT_TRUE(a.tryShared(LockFile::PresenceByte));
    ASSERT_TRUE(a.tryExclusive(record));
    EXPECT_FALSE(a.isLockedByOther(record, true)); // own locks are not another's
    EXPECT_TRUE(b.isLockedByOther(record, false));
    EXPECT_FALSE(b.tryShared(record));
    EXPECT_FALSE(b.tryExclusive(record));

    // Bytes that must not meet record 5 of table 1: other records, other tables, the table's own bytes,
    // and the low byte with the same number (an offset cut to 32 bits would land there).
    const int64_t free[] = {LockFile::recordByte(1, 4),
                            LockFile::recordByte(1, 6),
                            LockFile::recordByte(0, 5),
                            LockFile::recordByte(2, 5),
                            LockFile::recordByte(0, 0xFFFFFFFFLL),
                            LockFile::tableByte(1),
                            LockFile::fileByte(1),
                            5};
    for (int64_t byte : free)
        EXPECT_TRUE(b.tryExclusive(byte)) << byte;
    b.unlockAll();

    a.unlock(record);
    EXPECT_TRUE(b.tryExclusive(record));
    b.unlockAll();

    // Every record lock of one table goes at once; other tables keep theirs.
    for (int64_t recno : {1, 2, 3})
        ASSERT_TRUE(a.tryExclusive(LockFile::recordByte(1, recno)));
    ASSERT_TRUE(a.tryExclusive(LockFile::recordByte(2, 1)));
    a.unlockRange(LockFile::recordByte(1, 0), int64_t(1) << 32);
    for (int64_t recno : {1, 2, 3})
        EXPECT_TRUE(b.tryExclusive(LockFile::recordByte(1, recno))) << recno;
    EXPECT_FALSE(b.tryExclusive(LockFile::recordByte(2, 1)));
    EXPECT_FALSE(b.tryExclusive(LockFile::PresenceByte));
    a.unlockAll();
    EXPECT_TRUE(b.tryExclusive(LockFile::recordByte(2, 1)));
    EXPECT_TRUE(b.tryExclusive(LockFile::PresenceByte)); // presence goes too
}

TEST_F(LockFileTest, SharedToExclusiveConvertsWhenTheOtherHolderGoes)
{
    LockFile a(m_path);
    auto b = std::make_unique<LockFile>(m_path);
    const int64_t byte = LockFile::tableByte(4);
    ASSERT_TRUE(a.tryShared(byte));
    ASSERT_TRUE(b->tryShared(byte));
    EXPECT_FALSE(a.tryExclusive(byte));
    b.reset(); // closing releases
    EXPECT_TRUE(a.tryExclusive(byte));
    LockFile c(m_path);
    EXPECT_FALSE(c.tryShared(byte));
}

TEST_F(LockFileTest, MissingLockFileIsCreatedForEveryUserAndAMissingFolderIsAnError)
{
    const mode_t oldMask = ::umask(022);
    {
        LockFile created(m_path);
        ::umask(oldMask);
        ASSERT_TRUE(created.isOpen()) << qPrintable(created.errorString());
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(m_path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u);
    }

    LockFile missing(m_dir.filePath(u"no-such-folder/st.lck"_s));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_TRUE(missing.errorString().contains(u"no-such-folder"_s)) << qPrintable(missing.errorString());
    EXPECT_FALSE(missing.tryExclusive(1));
    EXPECT_FALSE(missing.isLockedByOther(1, true));
    // Not a lock held by somebody: a wait must not ask the user to retry for ever.
    int calls = 0;
    EXPECT_FALSE(missing.waitExclusive(1, [&](int) {
        ++calls;
        return LockWait::GiveUp;
    }));
    EXPECT_EQ(calls, 0);
}

// The helper the lock tests stand on: a child that ends without the awaited line fails the wait at once.
TEST(ChildProcess, ChildThatEndsBeforeTheLineFailsTheWait)
{
    auto child = testsupport::startChild(u"noSuchChild"_s);
    ASSERT_TRUE(child);
    EXPECT_FALSE(testsupport::waitForLine(*child, u"READY"_s, 60000));
    ASSERT_TRUE(testsupport::waitForExit(*child));
    EXPECT_EQ(child->exitCode(), 127);
}

} // namespace
