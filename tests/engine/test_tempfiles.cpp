#include "engine/database.h"
#include "engine/tempfiles.h"
#include "support/childprocess.h"
#include "support/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Another running program with its temporary database in the shared folder.
TESTSUPPORT_CHILD(tempFileHolder)
{
    return testsupport::holdDataFolder(args.value(0), args.value(1));
}

QString startHolder(QProcess &child)
{
    const std::optional<QString> line = testsupport::readLine(child);
    return line && line->startsWith(u"FILE qvtmp_"_s) ? line->mid(5) : QString();
}

} // namespace

// A program that is killed cannot remove its temporary database; its lock goes with it, so the next clean-up
// removes the file, while a running program's file stays however often the clean-up runs.
TEST(TempFiles, TheCleanUpRemovesOnlyTheFilesOfEndedPrograms)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString temp = root.filePath(u"temp"_s);
    auto killed = testsupport::startChild(u"tempFileHolder"_s, {root.filePath(u"a"_s), temp});
    auto running = testsupport::startChild(u"tempFileHolder"_s, {root.filePath(u"b"_s), temp});
    ASSERT_TRUE(killed && running);
    const QString killedFile = startHolder(*killed);
    const QString runningFile = startHolder(*running);
    ASSERT_FALSE(killedFile.isEmpty());
    ASSERT_FALSE(runningFile.isEmpty());
    QFile journal(QDir(temp).filePath(killedFile + u"-journal"_s));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.close();

    killed->kill(); // as SIGTERM or a crash: no destructor runs
    ASSERT_TRUE(testsupport::waitForExit(*killed));
    EXPECT_TRUE(QFile::exists(QDir(temp).filePath(killedFile)));

    // A name that only looks like a temporary database is not touched.
    QFile other(QDir(temp).filePath(u"qvtmp_notes.txt"_s));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    QStringList removed = engine::removeEndedTempFiles(temp);
    removed.sort();
    EXPECT_EQ(removed, (QStringList{killedFile, killedFile + u"-journal"_s}));
    EXPECT_TRUE(engine::removeEndedTempFiles(temp).isEmpty());
    QStringList left = QDir(temp).entryList({u"qvtmp_*"_s}, QDir::Files);
    QStringList expected{u"qvtmp_notes.txt"_s, runningFile};
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);

    // A program started meanwhile never gets the name of a file still held.
    QString err;
    auto claim = engine::TempFileClaim::claim(temp, &err);
    ASSERT_TRUE(claim) << err.toStdString();
    EXPECT_NE(QFileInfo(claim->path()).fileName(), runningFile);

    ASSERT_TRUE(testsupport::sendLine(*running, u"EXIT"_s));
    EXPECT_TRUE(testsupport::waitForExit(*running));
    EXPECT_FALSE(QFile::exists(QDir(temp).filePath(runningFile))); // ended in order: removed its own
}
