/*
 * Drives the repair of damaged tables and memo files against real files in a temporary folder and
 * compares their bytes before and after. A typical test takes a sound table from oldTable(),
 * damages the bytes, writes them with writeBytes(), runs UFIXDBF or FixTable, and then looks at
 * the file, the backup beside it and the RepairReport. UFIXDBF corrects the stored record count,
 * FixTable also corrects the type byte and can show its steps, and UFIXFPT corrects a memo file's
 * header. A child process plays the other program that has a file open or locked. The last two
 * tests need no folder: they cover the byte-order helpers and the error notice.
 */
#include "platform/dbf.h"
#include "platform/dbfrepair.h"
#include "runtime/settings.h"
#include "support/childprocess.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::DbfField;
using platform::DbfFile;
using platform::RepairReport;

namespace {

// A file that cannot be opened reads as empty, so a missing backup fails a comparison with the
// non-empty bytes it should hold, without a check of its own.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT leaves just this helper, not the test that called it; the test goes on with
// whatever is on disk. Truncate matters where a case writes a shorter file over a longer one.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Gives the count as it stands at offset 4 of the header: four bytes, lowest first, so 9 becomes
// 09 00 00 00.
QByteArray le32(quint32 v)
{
    return platform::dbfCountBytes(v);
}

// An import table of old data: 65-byte header, 16-byte records "1"…"n", and a closing end-of-file byte.
// Damages are applied to the bytes before they are written.
QByteArray oldTable(int records)
{
    // The table lives in a folder of its own that goes away on return, so building it never adds a
    // file to the folder under test.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.dbf"_s);
    // One byte for the deletion flag, 10 for goodno and 5 for qty make the 16-byte record on which
    // the counts in the tests rest.
    DbfFile::create(path, {{u"goodno"_s, u'C', 10, 0}, {u"qty"_s, u'N', 5, 0}});
    auto t = DbfFile::open(path, true);
    for (int i = 1; i <= records; ++i)
        t->append({{u"goodno"_s, QString::number(i)}, {u"qty"_s, i}});
    // The table is closed before its bytes are read, so they are those of a finished file.
    t.reset();
    return bytesOf(path);
}

// GoogleTest builds a new fixture object for each test, so every test starts with an empty folder
// of its own.
class DbfRepairTest : public ::testing::Test
{
protected:
    QString path(const QString &name = u"OUTP.DBF"_s) const { return QDir(m_dir.path()).filePath(name); }
    // Hidden files are listed too, so a temporary file left behind by a repair would show up in
    // others() and fail the checks for an empty or exact listing.
    QStringList folder() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }
    // The folder's files other than the table.
    QStringList others() const
    {
        QStringList l = folder();
        l.removeAll(u"OUTP.DBF"_s);
        return l;
    }
    QTemporaryDir m_dir;
    testsupport::ScopedRuntimeState m_state;
};

// One kind of damage and what UFIXDBF makes of it. The damage works on the bytes of a three-record
// table, whose records take 48 bytes.
struct DbfCase
{
    const char *what;
    std::function<void(QByteArray &)> damage;
    int result;   // of UFIXDBF
    qint64 count; // stored afterwards; -1: the file must be unchanged
    bool noted;   // a record cut short is reported
};

// The result is 0 when the count was right, the table's type byte when the count was changed, and
// negative when the file is refused: -11 for too short, -12 for a type it does not take, -13 for
// header or record lengths that cannot be used.
TEST_F(DbfRepairTest, UfixdbfSetsTheCountFromTheSizeOrRefusesAndReportsWhatItChanged)
{
    // The count comes from the whole records after the header. Cutting 5 bytes takes the
    // end-of-file byte and 4 bytes of record 3, which leaves 44 bytes: 44 / 16 gives 2 whole
    // records, and the 12 bytes over are what the note reports.
    const DbfCase cases[] = {
        {"count right", [](QByteArray &) {}, 0, -1, false},
        {"count too high", [](QByteArray &b) { b.replace(4, 4, le32(9)); }, 0x03, 3, false},
        {"count too low", [](QByteArray &b) { b.replace(4, 4, le32(1)); }, 0x03, 3, false},
        {"no end-of-file byte",
         [](QByteArray &b) {
             // Without the closing byte the 48 record bytes still divide into 3 records; the wrong
             // count of 7 makes sure there is something to repair.
             b.chop(1);
             b.replace(4, 4, le32(7));
         },
         0x03, 3, false},
        {"last record cut short", [](QByteArray &b) { b.chop(5); }, 0x03, 2, true},
        {"type 31 accepted",
         [](QByteArray &b) {
             // UFIXDBF leaves this type as it is and returns it; FixTable, further down, turns the
             // same byte into 30.
             b[0] = char(0x31);
             b.replace(4, 4, le32(0));
         },
         0x31, 3, false},
        {"type F5 accepted",
         [](QByteArray &b) {
             b[0] = char(0xF5);
             b.replace(4, 4, le32(0));
         },
         0xF5, 3, false},
        {"type 05 refused",
         [](QByteArray &b) {
             // The count is wrong as well, so the unchanged file shows that the type is judged
             // before anything is repaired.
             b[0] = char(0x05);
             b.replace(4, 4, le32(0));
         },
         -12, -1, false},
        {"64 bytes", [](QByteArray &b) { b.truncate(64); }, -11, -1, false},
        {"header past the end", [](QByteArray &b) { b.replace(8, 2, QByteArray("\xff\x00", 2)); }, -13, -1, false},
        {"header of 64", [](QByteArray &b) { b.replace(8, 2, QByteArray("\x40\x00", 2)); }, -13, -1, false},
        {"record length 0", [](QByteArray &b) { b.replace(10, 2, QByteArray(2, '\0')); }, -13, -1, false},
    };
    for (const DbfCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The backup of the case before must go, since others() is expected to hold nothing or
        // exactly one file. The folder itself is removed too and has to be made again.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        QByteArray before = oldTable(3);
        c.damage(before);
        writeBytes(path(), before);

        RepairReport report;
        EXPECT_EQ(platform::UFIXDBF(path(), &report), c.result);
        const QByteArray after = bytesOf(path());
        // Covers both the refusals and the sound table: neither may leave a backup or a reported
        // change.
        if (c.count < 0) {
            EXPECT_EQ(after, before);
            EXPECT_TRUE(others().isEmpty()) << others().join(u' ').toStdString();
            EXPECT_TRUE(report.changes.isEmpty());
            continue;
        }
        // Only the count changed; the original is kept beside it, as it was.
        QByteArray expected = before;
        // The expected file is built from the damaged bytes, with offsets 4 to 7 replaced. So a
        // missing end-of-file byte is not added, and the remains of a record cut short stay where
        // they were.
        expected.replace(4, 4, le32(quint32(c.count)));
        EXPECT_EQ(after, expected);
        ASSERT_EQ(others().size(), 1) << others().join(u' ').toStdString();
        EXPECT_EQ(report.backup, path(others().at(0)));
        EXPECT_EQ(bytesOf(report.backup), before);
        EXPECT_EQ(report.changes.size(), 1);
        // A record cut short goes into the notes, not into the changes, which still hold the one
        // entry for the count.
        EXPECT_EQ(!report.notes.isEmpty(), c.noted);
        // Opening the table again shows that the new count can be used: record n carries "n" in
        // goodno, so with a count of 3 the last record must read "3".
        auto t = DbfFile::open(path());
        ASSERT_TRUE(t);
        EXPECT_EQ(t->recordCount(), c.count);
        EXPECT_EQ(t->value(c.count, u"goodno"_s).toString(), QString::number(c.count));
    }
    // A missing file gives the negated system error, and the report may be left out.
    EXPECT_EQ(platform::UFIXDBF(path(u"MISSING.DBF"_s)), -ENOENT);
}

TEST_F(DbfRepairTest, SeventyThousandRecordsAreCountedInFourBytesLowestFirst)
{
    QByteArray bytes = oldTable(0);
    // The end-of-file byte of the empty table has to come off first, or it would be counted as the
    // first byte of record 1.
    bytes.chop(1);
    bytes += QByteArray(70000 * 16, ' ');
    bytes += char(0x1a);
    bytes.replace(4, 4, le32(12));
    writeBytes(path(), bytes);
    EXPECT_EQ(platform::UFIXDBF(path()), 0x03);
    // 70000 is 0x00011170, stored as 70 11 01 00. The bytes are written out here instead of coming
    // from le32(), so the check does not lean on the library's own conversion; a count of two
    // bytes would end up as 4464.
    EXPECT_EQ(bytesOf(path()).mid(4, 4), QByteArray("\x70\x11\x01\x00", 4));

    // The first repair mended the file, so the wrong count of 12 is put back for FixTable.
    writeBytes(path(), bytes);
    EXPECT_EQ(platform::FixTable(path()), 1);
    EXPECT_EQ(bytesOf(path()).mid(4, 4), QByteArray("\x70\x11\x01\x00", 4));
}

// FixTable returns the number of repairs, where UFIXDBF returns the type byte. A type it does not
// keep becomes 30 and counts as one repair, the record count as another, so type 31 with a wrong
// count gives 2.
TEST_F(DbfRepairTest, FixTableShowsEachStepAndCountsItsRepairs)
{
    // What the damage leads to: the returned number, the notices in their order, the closing
    // message, and the type byte and count then in the file.
    struct Case
    {
        const char *what;
        std::function<void(QByteArray &)> damage;
        int repairs;
        QStringList notices;
        QString end;
        QString type; // the file-type byte afterwards, hex
        quint32 count;
    };
    const QString start = u"------開始檢查文件錯誤\n1、檢查文件類型字節"_s;
    const QString right = u"2、檢查表記錄數目     正常"_s;
    const QString mended = u"2、檢查表記錄數目     錯誤！！已修復！"_s;
    // A changed type has no notice of its own: with the unknown type 99 the count is still shown
    // as right, yet one repair is reported. A table cut to 50 bytes has no records left, so its
    // count goes from 3 to 0.
    const Case cases[] = {
        {"sound table", [](QByteArray &) {}, 0, {start, right}, u"S檢查無誤,或無法修覆"_s, u"03"_s, 3},
        {"count wrong",
         [](QByteArray &b) { b.replace(4, 4, le32(40)); },
         1,
         {start, mended, u"kept"_s},
         u"S共修覆    1個錯誤,修覆完成"_s,
         u"03"_s,
         3},
        {"type 31 and count wrong",
         [](QByteArray &b) {
             b[0] = char(0x31);
             b.replace(4, 4, le32(0));
         },
         2,
         {start, mended, u"kept"_s},
         u"S共修覆    2個錯誤,修覆完成"_s,
         u"30"_s,
         3},
        {"unknown type",
         [](QByteArray &b) { b[0] = char(0x99); },
         1,
         {start, right, u"kept"_s},
         u"S共修覆    1個錯誤,修覆完成"_s,
         u"30"_s,
         3},
        {"shorter than its header",
         [](QByteArray &b) { b.truncate(50); },
         1,
         {start, mended, u"kept"_s},
         u"S共修覆    1個錯誤,修覆完成"_s,
         u"03"_s,
         0},
        // Without a record length the records cannot be counted: the count stays, nothing is claimed.
        {"record length 0",
         [](QByteArray &b) { b.replace(10, 2, QByteArray(2, '\0')); },
         0,
         {start},
         u"S檢查無誤,或無法修覆"_s,
         u"03"_s,
         3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScopedMessageUi ui;
        QByteArray before = oldTable(3);
        c.damage(before);
        writeBytes(path(), before);
        RepairReport report;
        // The third argument turns the display on; the second, 0 here, would ask for the .FIX
        // copy.
        EXPECT_EQ(platform::FixTable(path(), 0, 1, &report), c.repairs);
        QStringList notices;
        for (const auto &n : ui.notices()) {
            EXPECT_TRUE(n.pause);
            // The third notice ends with the backup's name, which the case table cannot know, so
            // it is shortened to "kept" here and its ending is compared with report.backup below.
            notices << (n.text.startsWith(u"3、原檔保留為 "_s) ? u"kept"_s : n.text);
        }
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(ui.texts(), QStringList{c.end});
        const QByteArray after = bytesOf(path());
        // The type 3 gives "3" in hex and is padded to "03" to match the table of cases.
        EXPECT_EQ(QString::number(quint8(after[0]), 16).rightJustified(2, u'0').toUpper(), c.type);
        EXPECT_EQ(after.mid(4, 4), le32(c.count));
        EXPECT_EQ(report.changes.size(), c.repairs);
        if (c.repairs > 0) {
            EXPECT_EQ(bytesOf(report.backup), before);
            EXPECT_TRUE(ui.notices().last().text.endsWith(report.backup));
            // Removed so that the folder holds just the table again before the second run.
            QFile::remove(report.backup);
        } else {
            EXPECT_EQ(after, before);
            EXPECT_TRUE(others().isEmpty());
        }
        // Without the display flag the same repair shows nothing.
        writeBytes(path(), before);
        ui.reset();
        EXPECT_EQ(platform::FixTable(path()), c.repairs);
        EXPECT_TRUE(ui.notices().isEmpty() && ui.messages().isEmpty());
        // A silent repair may leave a backup too. It has to go before the next case, which may
        // expect an empty others().
        for (const QString &f : others())
            QFile::remove(path(f));
    }
}

TEST_F(DbfRepairTest, FixTableSpeaksEnglishWhenTheLibrarysSwitchIsSet)
{
    // This mark is the switch that makes FixTable use its English texts; it must be set before the
    // call.
    runtime::Settings::instance().setMark(u'0', 97, 1, u"!"_s);
    testsupport::ScopedMessageUi ui;
    QByteArray before = oldTable(2);
    before.replace(4, 4, le32(5));
    writeBytes(path(), before);
    EXPECT_EQ(platform::FixTable(path(), 0, 1), 1);
    // Stops the test here if notices are missing, since at(1) below needs two of them.
    ASSERT_GE(ui.notices().size(), 2);
    EXPECT_EQ(ui.notices().at(0).text, u"------Start check the file error\n1、check file type"_s);
    EXPECT_EQ(ui.notices().at(1).text, u"2、Check the number of table records     error！！fiexed！"_s);
    EXPECT_EQ(ui.texts(), QStringList{u"STotal fiexed    1errors,revised cover is complete"_s});

    ui.reset();
    // A table that cannot be opened gives -2 and a single message, not a repair count.
    EXPECT_EQ(platform::FixTable(path(u"NONE.DBF"_s), 0, 1), -2);
    EXPECT_EQ(ui.texts(), QStringList{u"WTable open error!"_s});
}

TEST_F(DbfRepairTest, FixTableKeepsItsCopyUnderTheFixNameBeforeAnyRepair)
{
    QByteArray before = oldTable(3);
    before.replace(4, 4, le32(0));
    writeBytes(path(), before);
    // An older file of that name is there on purpose: the copy must replace it and not fail or
    // take another name.
    writeBytes(path(u"OUTP.FIX"_s), "an earlier copy");
    RepairReport report;
    EXPECT_EQ(platform::FixTable(path(), 1, 0, &report), 1);
    // The copy holds the damaged count, so it was made before the repair.
    EXPECT_EQ(bytesOf(path(u"OUTP.FIX"_s)), before);
    EXPECT_EQ(report.backup, path(u"OUTP.FIX"_s));
    EXPECT_EQ(others(), QStringList{u"OUTP.FIX"_s}); // no second backup
    EXPECT_EQ(bytesOf(path()).mid(4, 4), le32(3));

    // A sound table still gets its copy; nothing else changes.
    const QByteArray sound = bytesOf(path());
    // Without this the copy of the first run would still be there, and its presence would prove
    // nothing about the second run.
    QFile::remove(path(u"OUTP.FIX"_s));
    EXPECT_EQ(platform::FixTable(path(), 1), 0);
    EXPECT_EQ(bytesOf(path(u"OUTP.FIX"_s)), sound);
    EXPECT_EQ(bytesOf(path()), sound);

    // A .dbf ending in upper or lower case is replaced by .FIX, and otherwise .FIX is added to the
    // whole name. So X.fix becomes X.fix.FIX and cannot fall together with its own copy, and the
    // dot in the folder a.b is not taken for the start of an ending.
    const std::pair<QString, QString> names[] = {{u"/d/OUTP.DBF"_s, u"/d/OUTP.FIX"_s},
                                                 {u"/d/old.dbf"_s, u"/d/old.FIX"_s},
                                                 {u"/d/TABLE"_s, u"/d/TABLE.FIX"_s},
                                                 {u"/d/a.b/TAB"_s, u"/d/a.b/TAB.FIX"_s},
                                                 {u"/d/X.fix"_s, u"/d/X.fix.FIX"_s}};
    for (const auto &[file, backup] : names)
        EXPECT_EQ(platform::fixBackupName(file), backup) << file.toStdString();
}

TEST_F(DbfRepairTest, FixTableWithoutANameAsksTheChooser)
{
    QByteArray before = oldTable(2);
    before.replace(4, 4, le32(9));
    writeBytes(path(), before);
    QList<platform::TableFileChoice> asked;
    QString answer;
    // The chooser holds references to asked and answer. Changing answer later changes what the
    // next call receives, and the chooser must be taken out again before the two go out of scope.
    platform::setTableFileChooser([&](const platform::TableFileChoice &c) {
        asked << c;
        return answer;
    });
    // An empty answer from the chooser means that nothing was picked: -1, with no file touched.
    EXPECT_EQ(platform::FixTable(), -1);
    // A name of blanks counts as no name, so the chooser is asked again; with the copy and display
    // flags set, the result is still -1 and no .FIX file appears.
    EXPECT_EQ(platform::FixTable(u"   "_s, 1, 1), -1);
    EXPECT_EQ(bytesOf(path()), before);
    EXPECT_TRUE(others().isEmpty());
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(0).title, u"選擇需要修復的表格"_s);
    EXPECT_EQ(asked.at(0).label, u"表格名稱"_s);
    EXPECT_EQ(asked.at(0).button, u"選定"_s);

    answer = path();
    EXPECT_EQ(platform::FixTable(), 1);
    EXPECT_EQ(bytesOf(path()).mid(4, 4), le32(2));

    // With no chooser set there is nobody to ask, and the result is the same -1.
    platform::setTableFileChooser({});
    EXPECT_EQ(platform::FixTable(), -1);
}

// Runs as a process of its own, since the file has to be held by another program. A non-zero
// return means it could not be held, and then HELD is never sent.
TESTSUPPORT_CHILD(holdTableFile)
{
    // args: path, "lock" (the whole-file lock an appending program takes) or "open" (a reader without a lock)
    const int fd = ::open(QFile::encodeName(args.value(0)).constData(), O_RDWR);
    if (fd < 0)
        return 1;
    // Declared outside the branch so that the lock lasts until the process returns; in "open" mode
    // it stays empty and the open descriptor alone marks the file as in use.
    std::unique_ptr<platform::WholeFileLock> lock;
    if (args.value(1) == u"lock"_s) {
        lock = std::make_unique<platform::WholeFileLock>(fd);
        if (!lock->locked())
            return 2;
    }
    // Sent once the file is open and, if asked for, locked. The parent waits for this line, so its
    // repair cannot run too early.
    testsupport::childSendLine(u"HELD"_s);
    // Ends on EXIT, and also when no more lines can be read, so the child does not outlive a
    // parent that is gone.
    while (auto cmd = testsupport::childReadLine())
        if (*cmd == u"EXIT"_s)
            break;
    return 0;
}

TEST_F(DbfRepairTest, AFileAnotherProgramHasIsNeverTouched)
{
    QByteArray table = oldTable(3);
    // Both files are left in need of repair, so bytes that stay the same mean a refusal and not a
    // lack of work.
    table.replace(4, 4, le32(8));
    writeBytes(path(), table);
    QByteArray memo(512, '\0');
    // Sets the block size to 64 in the high-byte-first header. The file is 612 bytes long, which
    // takes 10 blocks, while the stored pointer is 0.
    memo[7] = 64;
    memo += QByteArray(100, 'x');
    writeBytes(path(u"OUTP.FPT"_s), memo);

    // Compares the folder listing as well, so a .FIX copy or a backup made before the refusal
    // would be noticed.
    const auto untouched = [&] {
        EXPECT_EQ(bytesOf(path()), table);
        EXPECT_EQ(bytesOf(path(u"OUTP.FPT"_s)), memo);
        EXPECT_EQ(folder(), (QStringList{u"OUTP.DBF"_s, u"OUTP.FPT"_s}));
    };
    for (const QString &mode : {u"lock"_s, u"open"_s}) {
        SCOPED_TRACE(mode.toStdString());
        auto tableHolder = testsupport::startChild(u"holdTableFile"_s, {path(), mode});
        auto memoHolder = testsupport::startChild(u"holdTableFile"_s, {path(u"OUTP.FPT"_s), mode});
        ASSERT_TRUE(tableHolder && testsupport::waitForLine(*tableHolder, u"HELD"_s));
        ASSERT_TRUE(memoHolder && testsupport::waitForLine(*memoHolder, u"HELD"_s));
        testsupport::ScopedMessageUi ui;
        RepairReport report;
        EXPECT_EQ(platform::UFIXDBF(path(), &report), -EBUSY);
        EXPECT_TRUE(report.inUse);
        // The copy flag is set on purpose: even the .FIX copy may not be made while the file is in
        // use.
        EXPECT_EQ(platform::FixTable(path(), 1, 1), -2);
        EXPECT_EQ(ui.texts(), QStringList{u"W檔案使用中,請其他程式關閉後再修復"_s});
        EXPECT_EQ(platform::UFIXFPT(path(u"OUTP.FPT"_s)), -EBUSY);
        untouched();
        // Both children must have ended before the next mode starts, or the old holders would
        // still be the cause of its refusals.
        testsupport::sendLine(*tableHolder, u"EXIT"_s);
        testsupport::sendLine(*memoHolder, u"EXIT"_s);
        testsupport::waitForExit(*tableHolder);
        testsupport::waitForExit(*memoHolder);
    }
    {
        // This program's own reader counts as well.
        auto reader = DbfFile::open(path());
        ASSERT_TRUE(reader);
        EXPECT_EQ(platform::UFIXDBF(path()), -EBUSY);
        untouched();
    }
    EXPECT_EQ(platform::UFIXDBF(path()), 0x03);
    EXPECT_EQ(platform::UFIXFPT(path(u"OUTP.FPT"_s)), 0);
}

TEST_F(DbfRepairTest, WhenNoCopyCanBeMadeTheOriginalStaysAsItWas)
{
    // The folder is closed to writing but the table is not: writing in place would work, a copy cannot be made.
    QByteArray table = oldTable(3);
    table.replace(4, 4, le32(8));
    writeBytes(path(), table);
    // Owner and others get the same rights on the table and on the folder, so they also hold for
    // an account that does not own the files.
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadOther | QFileDevice::WriteOther));
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                        QFileDevice::ReadOther | QFileDevice::ExeOther));
    {
        // The superuser is not stopped by permission bits, so the calls run without those rights;
        // the block gives them back before the folder is opened again.
        testsupport::Unprivileged nobody;
        ASSERT_TRUE(nobody.ok()) << nobody.error().toStdString();
        testsupport::ScopedMessageUi ui;
        EXPECT_EQ(platform::UFIXDBF(path()), -EACCES);
        EXPECT_EQ(platform::FixTable(path(), 0, 1), -2);
        // One message after two calls: UFIXDBF reports through its result alone, and FixTable
        // shows the failure once.
        ASSERT_EQ(ui.texts().size(), 1);
        EXPECT_TRUE(ui.texts().at(0).startsWith(u"W表格修復失敗,原檔未變更: "_s));
        EXPECT_EQ(platform::FixTable(path(), 1, 0), -2); // nor its .FIX copy
    }
    // The folder needs its write permission back, or the temporary folder could not be emptied at
    // the end.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(bytesOf(path()), table);
    EXPECT_TRUE(others().isEmpty()) << others().join(u' ').toStdString();
}

TEST_F(DbfRepairTest, TheRepairedFileKeepsItsPermissionsAndALinkStaysALink)
{
    QByteArray table = oldTable(1);
    table.replace(4, 4, le32(0));
    writeBytes(path(), table);
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0640), 0);
    EXPECT_EQ(platform::UFIXDBF(path()), 0x03);
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &st), 0);
    // The mask drops the file-kind bits that stat puts into the same field and leaves the
    // permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // Through a symbolic link the table it names is repaired, and the link stays a link.
    QByteArray linked = oldTable(2);
    linked.replace(4, 4, le32(7));
    writeBytes(path(u"REAL.DBF"_s), linked);
    ASSERT_TRUE(QFile::link(path(u"REAL.DBF"_s), path(u"LINK.DBF"_s)));
    RepairReport report;
    EXPECT_EQ(platform::UFIXDBF(path(u"LINK.DBF"_s), &report), 0x03);
    EXPECT_TRUE(QFileInfo(path(u"LINK.DBF"_s)).isSymLink());
    EXPECT_EQ(bytesOf(path(u"REAL.DBF"_s)).mid(4, 4), le32(2));
    // The backup is named after the table the link points to and lies beside it, not after the
    // link.
    EXPECT_TRUE(report.backup.startsWith(path(u"REAL.DBF."_s))) << report.backup.toStdString();
    EXPECT_EQ(bytesOf(report.backup), linked);
}

// The pointer to the next free block is the file size divided by the block size, rounded up. It
// returns 0 whether or not it changed something, so the report and the bytes have to tell the two
// apart.
TEST_F(DbfRepairTest, UfixfptPointsPastTheLastBlockInUse)
{
    struct Case
    {
        const char *what;
        QByteArray head;     // the 8 header bytes
        int extra;           // bytes after the 512-byte header block
        QByteArray expected; // header afterwards; empty: unchanged
        int result;
    };
    // The header is stored highest byte first, unlike the table's count: 4 bytes for the next
    // block, 2 reserved, 2 for the block size.
    const auto head = [](quint32 next, quint16 reserved, quint16 block) {
        return platform::ToMSBLSB(next, 4) + platform::ToMSBLSB(reserved, 2) + platform::ToMSBLSB(block, 2);
    };
    // With 128 bytes after the header block, 640 / 64 gives 10; with 100 bytes, 612 / 64 is
    // rounded up to 10 as well. Block size 0 counts in single bytes, so 522 bytes give 522, and
    // the stored 0 is kept.
    const Case cases[] = {
        {"pointer right", head(10, 0, 64), 128, {}, 0},
        {"pointer behind", head(3, 0, 64), 128, head(10, 0, 64), 0},
        {"pointer ahead", head(99, 0, 64), 128, head(10, 0, 64), 0},
        {"last block partly used counts whole", head(8, 0, 64), 100, head(10, 0, 64), 0},
        {"reserved bytes cleared", head(10, 0x0102, 64), 128, head(10, 0, 64), 0},
        {"block size 0 read as 1", head(0, 0, 0), 10, head(522, 0, 0), 0},
        {"block size 512", head(1, 0, 512), 512, head(2, 0, 512), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString memo = path(u"NOTES.FPT"_s);
        // The 8 header bytes and 504 zeros fill the 512-byte header block, so extra begins exactly
        // at its end.
        const QByteArray before = c.head + QByteArray(504, '\0') + QByteArray(c.extra, 'm');
        writeBytes(memo, before);
        RepairReport report;
        EXPECT_EQ(platform::UFIXFPT(memo, &report), c.result);
        const QByteArray after = bytesOf(memo);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(after, before);
            EXPECT_TRUE(report.backup.isEmpty());
        } else {
            EXPECT_EQ(after.left(8), c.expected);
            // Past the first 8 bytes nothing may change, neither the rest of the header block nor
            // the memo texts.
            EXPECT_EQ(after.mid(8), before.mid(8));
            EXPECT_EQ(bytesOf(report.backup), before);
            EXPECT_FALSE(report.changes.isEmpty());
        }
        for (const QString &f : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(path(f));
    }
    writeBytes(path(u"SHORT.FPT"_s), "\0\0\0\1\0\0\0");
    EXPECT_EQ(platform::UFIXFPT(path(u"SHORT.FPT"_s)), -11);
    EXPECT_EQ(platform::UFIXFPT(path(u"NONE.FPT"_s)), -ENOENT);
}

TEST(DbfByteOrder, HelpersReadAndWriteBothOrders)
{
    EXPECT_EQ(platform::ToMSBLSB(258, 2), QByteArray("\x01\x02", 2));
    EXPECT_EQ(platform::UnMSBLSB(QByteArray("\x01\x02", 2)), 258u);
    EXPECT_EQ(platform::Dec2Word(258), QByteArray("\x02\x01", 2));
    EXPECT_EQ(platform::Word2Dec(QByteArray("\x02\x01", 2)), 258);

    // The count is a variant and may be a fraction, a text or nothing at all. Bytes are dropped
    // from the high end: 258 is 0x0102, so one byte leaves 02.
    const std::tuple<qint64, QVariant, QByteArray> to[] = {
        {258, 1, QByteArray("\x02", 1)},             // higher bytes dropped
        {258, 4, QByteArray("\x00\x00\x01\x02", 4)}, //
        {258, 2.9, QByteArray("\x01\x02", 2)},       // a fraction is cut off
        {258, u"x"_s, QByteArray("\x02", 1)},        // not a number: 1
        {258, QVariant(), QByteArray("\x02", 1)},    //
        {258, 0, QByteArray()},                      //
        {70000, 3, QByteArray("\x01\x11\x70", 3)},   //
    };
    for (const auto &[number, count, bytes] : to)
        EXPECT_EQ(platform::ToMSBLSB(number, count), bytes) << number << " " << count.toString().toStdString();
    // A single byte is taken as the low one, and bytes after the second are ignored: 01 02 03
    // reads as 0x0201, which is 513.
    EXPECT_EQ(platform::Word2Dec(QByteArray("\x05", 1)), 5);
    EXPECT_EQ(platform::Word2Dec(QByteArray("\x01\x02\x03", 3)), 0x0201);
    EXPECT_EQ(platform::Word2Dec(QByteArray()), 0);
    EXPECT_EQ(platform::Dec2Word(65535), QByteArray("\xff\xff", 2));
    EXPECT_EQ(platform::Dec2Word(0), QByteArray(2, '\0'));
    EXPECT_EQ(platform::UnMSBLSB(QByteArray()), 0u);
    EXPECT_EQ(platform::UnMSBLSB(QByteArray("\x00\x01\x11\x70", 4)), 70000u);
}

// The program comes before the line number in the call but after it in the text, so mixing the two
// up would show here.
TEST(DbfErrorReport, ClearsTheNoticesAndShowsFiveLinesThatWaitForAKey)
{
    testsupport::ScopedMessageUi ui;
    platform::errHandler(1234, u"File is in use"_s, u"use outp excl"_s, u"IMPORTOLD"_s, 42);
    EXPECT_EQ(ui.clearCount(), 1);
    ASSERT_EQ(ui.notices().size(), 1);
    EXPECT_TRUE(ui.notices().at(0).pause);
    EXPECT_EQ(ui.notices().at(0).text, u"Error number: 1234\nError message: File is in use\nLine of code with error: "
                                       u"use outp excl\nLine number of error: 42\nProgram with error: IMPORTOLD"_s);
}

} // namespace
