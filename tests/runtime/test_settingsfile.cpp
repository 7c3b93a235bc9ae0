/*
 * Checks saving the runtime's values to a settings file and restoring them, and that a failed
 * write or an unreadable file leaves both the old file and the values in memory as they were. Env
 * gathers the stored values, including the settings strings held by Settings, and save and restore
 * move them through the file; some tests call the serializing and parsing functions directly to
 * control the exact bytes. The file is a header line, records that carry a type letter, name and
 * content length, and an end record with a count and a SHA-256 checksum. Env and Settings are
 * shared instances, so tests reset or overwrite values before a restore to see what it really
 * changed.
 */
#include "runtime/env.h"
#include "runtime/settings.h"
#include "runtime/settingsfile.h"
#include "support/childprocess.h"
#include "support/runtimestate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using runtime::Env;
using runtime::Settings;
using runtime::SettingsFileResult;
using Status = runtime::SettingsFileResult::Status;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty one look
// alike to the caller.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the bytes exactly as given, past the runtime's own writer, which is how damaged files get
// onto the disk. A short write counts as failure, and the file is closed on return, before a test
// reads it.
bool writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

class SettingsFile : public ::testing::Test
{
protected:
    // The path lies in a fresh temporary folder and no file exists there yet; a test that needs
    // one must save or write it first.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(u"sysinit.ovl"_s);
        env().resetToDeclared();
    }
    static Env &env() { return Env::instance(); }

    // A run's values with the awkward cases: Chinese counted in bytes, line breaks, text that looks like
    // the file's own records, characters Big5 lacks, trailing blanks.
    static void fillSample()
    {
        // The marks go into Settings and the other values into Env, yet one call of save stores
        // both.
        Settings &s = Settings::instance();
        s.setMark(u'1', 1, 10, u"中文設定"_s);
        s.setMark(u'1', 31, 1, u"2"_s);
        s.setMark(u'2', 100, 12, u"END 3 abc"_s);
        s.setMark(u'0', 97, 1, u"!"_s);
        s.setString(u'a', u"C _xtitle 3\nabc"_s);
        Env &e = env();
        // 500 characters but 501 Big5 bytes, so a writer or reader that cut this snapshot to 500
        // bytes would lose part of the last character.
        e._ysysmark[3] = QString(499, u'1') + u"中"_s;
        e._xtitle = u"測試股份有限公司  "_s;
        e._xaddress = u"台北市\r\n中正路 1 號\n"_s;
        e._xetitle = u"Caf\u00e9 \U0001F600 Ltd."_s;
        e._xtemppath = u"/tmp/x y/"_s;
        e._xoldverno = u"06.00.0020"_s;
        e._xformrgb = 255;
        e._xtop3 = -12;
        e._xsyspwd = QString(96, u'a');
        e._xnowuser = u"ADMIN"_s; // a value of the run: never stored
    }

    QTemporaryDir m_dir;
    QString m_path;
    testsupport::ScopedRuntimeState m_state;
};

TEST_F(SettingsFile, RoundTripIsExact)
{
    fillSample();
    // Taken before the save, so it holds what the file ought to contain and not what a restore
    // made of it.
    const runtime::SettingsValues before = env().storedValues();
    ASSERT_TRUE(env().save(m_path).ok());
    const QByteArray bytes = readAll(m_path);

    // Clears the values first; without this the comparison below would also pass if restore did
    // nothing.
    env().resetToDeclared();
    const SettingsFileResult r = env().restore(m_path);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const runtime::SettingsValues after = env().storedValues();
    ASSERT_EQ(after.size(), before.size());
    // Compares position by position, so the order of the stored values must stay the same as well
    // as their content.
    for (qsizetype i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_TRUE(after[i].value == before[i].value) << before[i].name.toStdString();
    }
    EXPECT_EQ(env()._xaddress, u"台北市\r\n中正路 1 號\n"_s);
    EXPECT_EQ(env()._xtop3, -12);
    // Four Chinese characters take 8 of the 10 bytes; the two blanks that setMark added must come
    // back too.
    EXPECT_EQ(runtime::getmark(1, 10), u"中文設定  "_s);
    EXPECT_EQ(env()._xnowuser, QString()); // not in the file
    EXPECT_FALSE(bytes.contains("ADMIN"));

    ASSERT_TRUE(env().save(m_path).ok()); // saving what was restored writes the same bytes
    EXPECT_EQ(readAll(m_path), bytes);
}

TEST_F(SettingsFile, EveryStoredValueIsWrittenAndNoValueOfTheRun)
{
    runtime::SettingsValues values;
    ASSERT_TRUE(env().save(m_path).ok());
    ASSERT_TRUE(runtime::readSettingsFile(m_path, &values).ok());
    QStringList names;
    for (const auto &nv : values)
        names.append(nv.name);
    // Comparing whole lists checks the order and finds both missing and surplus names. The two
    // loops below pin single names, so a mistake in storedNames itself is also noticed.
    EXPECT_EQ(names, Env::storedNames());
    for (const char16_t *name : {u"_xsysmark", u"_xsysmarkj", u"_ysysmark0", u"_xtitle", u"_xeaddress2", u"_xtemppath",
                                 u"_xsyspath", u"_xbkdisk", u"_xbkdir", u"_xprogram", u"_xverno", u"_xoldverno",
                                 u"_xprgver", u"_xformrgb", u"_xtop4", u"_xleft4", u"_xtouchmode", u"_xsyspwd"})
        EXPECT_TRUE(names.contains(QString::fromUtf16(name))) << QString::fromUtf16(name).toStdString();
    // Values that belong to the current run, such as the user and password, must not reach the
    // file.
    for (const char16_t *name : {u"_xnowuser", u"_xnowpwd", u"_xcostmark", u"_xtelidno", u"_xurt", u"_xtoday"})
        EXPECT_FALSE(names.contains(QString::fromUtf16(name)));
}

// A value's content may hold anything; its length, not a separator, ends it.
TEST_F(SettingsFile, TypedValuesSurviveTheFormat)
{
    // The text in _a holds a line break and a line that looks like an end record. The number in _b
    // is -(2^53 + 1), which a double cannot hold exactly, so a detour through floating point would
    // change it. An invalid date and an empty text must also come back as equal values.
    const runtime::SettingsValues values = {
        {u"_a"_s, runtime::SettingsValue::ofText(u"line\nEND 1 00\n"_s)},
        {u"_b"_s, runtime::SettingsValue::ofNumber(-9007199254740993LL)},
        {u"_c"_s, runtime::SettingsValue::ofDate(QDate(2025, 2, 28))},
        {u"_d"_s, runtime::SettingsValue::ofDate(QDate())},
        {u"_e"_s, runtime::SettingsValue::ofLogical(true)},
        {u"_f"_s, runtime::SettingsValue::ofText(QString())},
    };
    ASSERT_TRUE(runtime::writeSettingsFile(m_path, values).ok());
    runtime::SettingsValues back;
    ASSERT_TRUE(runtime::readSettingsFile(m_path, &back).ok());
    ASSERT_EQ(back.size(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_TRUE(back[i].value == values[i].value) << values[i].name.toStdString();
}

TEST_F(SettingsFile, FailedWriteLeavesTheOldFile)
{
    env()._xtitle = u"舊公司"_s;
    ASSERT_TRUE(env().save(m_path).ok());
    const QByteArray old = readAll(m_path);

    env()._xtitle = u"新公司"_s;
    // The function passed to save receives the open QSaveFile before it replaces the target;
    // returning false abandons the write, which stands in for a failure at the last moment.
    const SettingsFileResult r = env().save(m_path, [](QSaveFile &) { return false; });
    EXPECT_EQ(r.status, Status::WriteFailed);
    EXPECT_TRUE(r.message.contains(u"sysinit.ovl"_s));
    EXPECT_EQ(readAll(m_path), old);
    // Lists the whole folder, so a leftover under whatever visible name would show up as a second
    // entry.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{u"sysinit.ovl"_s}); // no temporary left

    // A folder that cannot hold the file (its parent is a plain file): refused, nothing written.
    const QString blocker = m_dir.filePath(u"blocker"_s);
    ASSERT_TRUE(writeRaw(blocker, "x"));
    EXPECT_EQ(env().save(blocker + u"/sysinit.ovl"_s).status, Status::WriteFailed);
    EXPECT_EQ(readAll(blocker), QByteArray("x"));
}

// The writer is killed after writing the new file's contents but before they replace the old file.
TESTSUPPORT_CHILD(settingsWriterKilled)
{
    // Runs in a process of its own with its own Env, so the new title reaches the parent only if
    // the file is replaced.
    Env &e = Env::instance();
    e.resetToDeclared();
    e._xtitle = u"新公司"_s;
    e.save(args.value(0), [](QSaveFile &) {
        testsupport::childSendLine(u"WRITTEN"_s);
        // Holds the child at this point, before the replacement, until the parent kills it. If its
        // input ends instead, the function returns false and the write is abandoned, so the old
        // file is kept on that path too.
        while (testsupport::childReadLine()) {
        }
        return false;
    });
    return 0;
}

TEST_F(SettingsFile, CrashWhileWritingLeavesTheOldFile)
{
    env()._xtitle = u"舊公司"_s;
    ASSERT_TRUE(env().save(m_path).ok());
    const QByteArray old = readAll(m_path);

    // Waiting for the child's line ensures that the kill comes after the new contents were
    // written. Killing earlier would test a writer that had not yet done anything.
    auto child = testsupport::startChild(u"settingsWriterKilled"_s, {m_path});
    ASSERT_TRUE(child && testsupport::waitForLine(*child, u"WRITTEN"_s));
    child->kill();
    // The child must be gone before the file is read, or the check could look at it too early. A
    // killed process runs no destructors, so this test looks at the old file alone and not at what
    // else is in the folder.
    child->waitForFinished();

    EXPECT_EQ(readAll(m_path), old);
    env().resetToDeclared();
    ASSERT_TRUE(env().restore(m_path).ok());
    EXPECT_EQ(env()._xtitle, u"舊公司"_s);
}

struct BadFileCase
{
    const char *name;
    // Builds the bad bytes from the good file, so a case differs from a readable file only in the
    // one thing its name tells.
    std::function<QByteArray(const QByteArray &good)> make;
    Status status;
};

TEST_F(SettingsFile, BadFilesChangeNothing)
{
    env()._xtitle = u"原公司"_s;
    ASSERT_TRUE(env().save(m_path).ok());
    const QByteArray good = readAll(m_path);
    // The offset just after the header line. "VEZIZ-SETTINGS 1" and its line break are 17 bytes,
    // so the cut at 7 bytes falls inside the header and the cut at firstRecord keeps exactly the
    // header.
    const qsizetype firstRecord = good.indexOf('\n') + 1;
    // Searches from the end because a text value may itself contain such a line. Adding 1 keeps
    // the line break that ends the last record, so the cut file lacks the end record and nothing
    // else.
    const qsizetype endRecord = good.lastIndexOf("\nEND ") + 1;
    // The good file with one value replaced by a value of another type.
    const auto withValue = [&](const QString &name, const runtime::SettingsValue &value) {
        // Parses and serializes again, so the length and checksum fit the replaced value. The
        // refusal must then come from the type not matching what Env keeps, not from the checksum.
        runtime::SettingsValues v;
        EXPECT_TRUE(runtime::parseSettingsFile(good, m_path, &v).ok());
        for (auto &nv : v)
            if (nv.name == name)
                nv.value = value;
        return runtime::serializeSettingsFile(v);
    };
    const BadFileCase cases[] = {
        {"empty file", [](const QByteArray &) { return QByteArray(); }, Status::Truncated},
        {"cut in the header", [](const QByteArray &g) { return g.left(7); }, Status::Truncated},
        {"header only", [&](const QByteArray &g) { return g.left(firstRecord); }, Status::Truncated},
        {"cut inside a record", [&](const QByteArray &g) { return g.left(firstRecord + 300); }, Status::Truncated},
        {"cut before the end record", [&](const QByteArray &g) { return g.left(endRecord); }, Status::Truncated},
        {"last byte missing", [](const QByteArray &g) { return g.chopped(1); }, Status::Truncated},
        {"one byte changed",
         [&](const QByteArray &g) {
             QByteArray b = g;
             // Only this byte changes and the length stays the same, so the file looks complete
             // and the checksum has to give it away. The byte must not already be an X, or the
             // file would still be good.
             b[firstRecord + 40] = 'X';
             return b;
         },
         Status::Damaged},
        {"data after the end", [](const QByteArray &g) { return g + "C _x 1\na\n"; }, Status::Damaged},
        {"not a settings file", [](const QByteArray &) { return QByteArray("[General]\ntitle=x\n"); }, Status::Damaged},
        {"a number stored as text",
         [&](const QByteArray &) { return withValue(u"_xformrgb"_s, runtime::SettingsValue::ofText(u"1"_s)); },
         Status::Damaged},
        {"a string stored as a number",
         [&](const QByteArray &) { return withValue(u"_xsysmark2"_s, runtime::SettingsValue::ofNumber(1)); },
         Status::Damaged},
        {"a newer layout",
         [](const QByteArray &g) {
             // The checksum covers the header line and is not renewed here, so it no longer fits.
             // The expected status is still NewerVersion, which means the version must be judged
             // before the checksum; otherwise the file would be reported as damaged.
             QByteArray b = g;
             b.replace("VEZIZ-SETTINGS 1\n", "VEZIZ-SETTINGS 2\n");
             return b;
         },
         Status::NewerVersion},
        {"an unknown older layout",
         [](const QByteArray &g) {
             // A lower version is refused with its own status, again ahead of the checksum that no
             // longer fits.
             QByteArray b = g;
             b.replace("VEZIZ-SETTINGS 1\n", "VEZIZ-SETTINGS 0\n");
             return b;
         },
         Status::OlderVersion},
    };
    for (const BadFileCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bad = c.make(good);
        ASSERT_TRUE(writeRaw(m_path, bad));
        // Differs from the title in the good file, so a restore that took over some values before
        // finding the fault would be noticed. The mark below does the same for the strings in
        // Settings.
        env()._xtitle = u"記憶體中"_s;
        Settings::instance().setMark(u'2', 5, 1, u"7"_s);
        const SettingsFileResult r = env().restore(m_path);
        EXPECT_EQ(r.status, c.status) << r.message.toStdString();
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_EQ(env()._xtitle, u"記憶體中"_s);
        EXPECT_EQ(runtime::get2mark(5, 1), u"7"_s);
        EXPECT_EQ(readAll(m_path), bad); // reading never repairs or removes the file
    }
}

TEST_F(SettingsFile, MissingFileChangesNothing)
{
    env()._xtitle = u"記憶體中"_s;
    // No file was saved in this test, so the path does not exist. The result is a status of its
    // own, and the values in memory stay instead of going back to defaults.
    const SettingsFileResult r = env().restore(m_path);
    EXPECT_EQ(r.status, Status::Missing);
    EXPECT_TRUE(r.message.contains(u"sysinit.ovl"_s));
    EXPECT_EQ(env()._xtitle, u"記憶體中"_s);
}

// A file that knows fewer values (written before strings 11 to 20 existed) or names the runtime does not
// keep: the missing values take their defaults, the unknown ones are ignored.
TEST_F(SettingsFile, FileOfFewerValues)
{
    // The upper-case name must still find its string, as names are matched without regard to case.
    // The lengths exercise the normalising after a restore: 1 character, 300 characters and 500
    // blanks.
    const runtime::SettingsValues values = {
        {u"_xsysmark"_s, runtime::SettingsValue::ofText(u"1"_s)},
        {u"_XSYSMARK2"_s, runtime::SettingsValue::ofText(QString(300, u'1'))},
        {u"_xsysmark3"_s, runtime::SettingsValue::ofText(QString(500, u' '))},
        {u"_xtitle"_s, runtime::SettingsValue::ofText(u"舊檔公司"_s)},
        {u"_xnowuser"_s, runtime::SettingsValue::ofText(u"ADMIN"_s)}, // never taken from the file
        {u"_xsomethingelse"_s, runtime::SettingsValue::ofLogical(true)},
    };
    ASSERT_TRUE(runtime::writeSettingsFile(m_path, values).ok());
    // Set to something other than the default, so the 0 expected after the restore shows that a
    // string absent from a readable file is reset rather than left as it was in memory.
    Settings::instance().setMark(u'a', 241, 1, u"9"_s);
    // The opposite rule holds for a value of the run: it keeps what memory had, even though the
    // file carries a record with its name.
    env()._xnowuser = u"U1"_s;
    ASSERT_TRUE(env().restore(m_path).ok());
    EXPECT_EQ(runtime::getNmark(u'a', 241, 1), u"0"_s);
    EXPECT_EQ(Settings::instance().string(u'j'), QString(500, u'0'));
    // The second string held 300 characters, so positions 301 to 400 are the blanks it was padded
    // with, whereas the fully blank third string below becomes its default.
    EXPECT_EQ(runtime::get2mark(301, 100), QString(100, u' '));
    EXPECT_EQ(runtime::getNmark(u'3', 1, 500), QString(400, u'0') + QString(100, u' '));
    EXPECT_EQ(runtime::getmark(1, 3), u"1  "_s);
    EXPECT_EQ(env()._xtitle, u"舊檔公司"_s);
    EXPECT_EQ(env()._xnowuser, u"U1"_s);
    EXPECT_EQ(env()._ysysmark.value(9), QString(500, u'0'));
    EXPECT_EQ(env()._xbkdir, u"QV_BACK"_s);
}

TEST(EnvValues, ByNameWithoutRegardToCase)
{
    // This test does not use the fixture, so it holds the scoped state itself and resets Env by
    // hand.
    testsupport::ScopedRuntimeState state;
    Env &e = Env::instance();
    e.resetToDeclared();
    EXPECT_TRUE(e.setValue(u"_XTITLE"_s, u"公司"_s));
    EXPECT_EQ(e._xtitle, u"公司"_s);
    EXPECT_TRUE(e.setValue(u"_xformrgb"_s, 255));
    EXPECT_EQ(e.value(u"_xFormRgb"_s).toLongLong(), 255);
    // Text that is not a number is refused for a numeric value, and the refused call must leave
    // the 255 from above in place.
    EXPECT_FALSE(e.setValue(u"_xformrgb"_s, u"red"_s));
    EXPECT_EQ(e._xformrgb, 255);
    // The name leads into Settings, to the string with key 0. The text is stored as given, without
    // padding to 500.
    EXPECT_TRUE(e.setValue(u"_xsysmark0"_s, u"abc"_s));
    EXPECT_EQ(Settings::instance().string(u'0'), u"abc"_s);
    // The number in the name counts from 1 and the list from 0, so _ysysmark2 is the element at
    // index 1.
    EXPECT_TRUE(e.setValue(u"_ysysmark2"_s, u"snap"_s));
    EXPECT_EQ(e._ysysmark.at(1), u"snap"_s);
    EXPECT_FALSE(e.setValue(u"_xnosuchvalue"_s, 1));
    EXPECT_FALSE(e.value(u"_xnosuchvalue"_s).isValid());
}

} // namespace

// Only a regular file of a size a settings file can have is read at all: a device, a pipe or a huge file
// under the settings file's name is refused at once, without reading (and without waiting for a writer).
TEST_F(SettingsFile, WhatIsNotASettingsFileIsRefusedUnread)
{
    struct Case
    {
        const char *name;
        std::function<bool(const QString &)> make;
        Status status;
        QString says;
    };
    // The limit is inclusive: a file of exactly this size is read and fails on its content, one
    // byte more is refused by size. The 3 in the 3 GB case is widened before the shift, since 3 <<
    // 30 does not fit in a 32-bit int.
    const qint64 limit = runtime::kMaxSettingsFileBytes;
    const auto sized = [](qint64 size) {
        return [size](const QString &p) {
            QFile f(p);
            return f.open(QIODevice::WriteOnly) && f.resize(size); // sparse: nothing is really written
        };
    };
    const Case cases[] = {
        {"3 GB file", sized(qint64(3) << 30), Status::TooLarge, u"過大"_s},
        {"one byte over the limit", sized(limit + 1), Status::TooLarge, u"過大"_s},
        {"exactly the limit (read, then found damaged)", sized(limit), Status::Damaged, u"已損壞"_s},
        {"link to /dev/zero", [](const QString &p) { return QFile::link(u"/dev/zero"_s, p); }, Status::NotAFile,
         u"不是一般檔案"_s},
        {"named pipe", [](const QString &p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         Status::NotAFile, u"不是一般檔案"_s},
        {"folder", [](const QString &p) { return QDir().mkdir(p); }, Status::NotAFile, u"不是一般檔案"_s},
    };
    // Gives every case a path of its own, sysinit1.ovl and onward. Reusing one would make mkfifo
    // or mkdir fail on the existing name, and opening an earlier pipe for writing could block.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.filePath(u"sysinit%1.ovl"_s.arg(++n));
        ASSERT_TRUE(c.make(path));
        env()._xtitle = u"記憶體中"_s;
        const SettingsFileResult r = env().restore(path);
        EXPECT_EQ(r.status, c.status) << r.message.toStdString();
        // The message must name the full path as well as the reason, so the two checks together
        // tell a wrong reason from a missing one.
        EXPECT_TRUE(r.message.contains(path)) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(c.says)) << r.message.toStdString();
        EXPECT_EQ(env()._xtitle, u"記憶體中"_s);
    }
}

namespace {

// A file's records with a correct end record for them: the checksum of `body`, the count as given.
QByteArray signedFile(const QByteArray &body, const QByteArray &count)
{
    // The hash runs over everything before the end record, header line included. The count is
    // passed as text, so a caller can spell it in a form such as 05 that the writer would not
    // produce.
    return body + "END " + count + ' ' + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
}

} // namespace

// The reader takes only what the writer writes, so reading a file and saving it again gives the same bytes;
// every other spelling of a number, even with a correct checksum, is refused and says what is wrong.
TEST_F(SettingsFile, OnlyTheWritersOwnFormIsReadSoAReSaveGivesTheSameBytes)
{
    const runtime::SettingsValues values = {
        {u"_xsysmark"_s, runtime::SettingsValue::ofText(QString(500, u'0'))},
        {u"_xtitle"_s, runtime::SettingsValue::ofText(u"甲公司"_s)},
        {u"_xformrgb"_s, runtime::SettingsValue::ofNumber(14215660)},
        {u"_xday"_s, runtime::SettingsValue::ofDate(QDate(2024, 1, 5))},
        {u"_xon"_s, runtime::SettingsValue::ofLogical(true)},
    };
    const QByteArray good = runtime::serializeSettingsFile(values);
    runtime::SettingsValues read;
    ASSERT_TRUE(runtime::parseSettingsFile(good, m_path, &read).ok());
    EXPECT_EQ(runtime::serializeSettingsFile(read), good);
    // Header and five records without the end record, ready for signedFile to add one. Adding 1
    // keeps the line break of the last record.
    const QByteArray body = good.left(good.lastIndexOf("\nEND ") + 1);

    // Alters the records and signs them anew, so the checksum fits and only the odd spelling can
    // cause the refusal. Where a replacement changes the content's length, the length in the
    // record changes with it: 014215660 has 9 characters instead of 8.
    const auto variant = [&](const QByteArray &from, const QByteArray &to) {
        QByteArray b = body;
        // If the text to replace were not found, the case would sign and test an unchanged file;
        // this check points to the cause.
        EXPECT_TRUE(b.contains(from)) << from.toStdString();
        b.replace(from, to);
        return signedFile(b, "5");
    };
    struct Case
    {
        const char *name;
        QByteArray file;
        QString says;
    };
    const Case cases[] = {
        {"version 01", variant("VEZIZ-SETTINGS 1\n", "VEZIZ-SETTINGS 01\n"), u"格式版本「01」"_s},
        {"length 0500", variant("C _xsysmark 500\n", "C _xsysmark 0500\n"), u"第 1 筆記錄的長度「0500」"_s},
        {"end count 05", signedFile(body, "05"), u"結尾記錄的筆數「05」"_s},
        {"end count 0000 of an empty file", signedFile("VEZIZ-SETTINGS 1\n", "0000"), u"結尾記錄的筆數「0000」"_s},
        {"number 014215660", variant("N _xformrgb 8\n14215660\n", "N _xformrgb 9\n014215660\n"), u"_xformrgb"_s},
        {"number +14215660", variant("N _xformrgb 8\n14215660\n", "N _xformrgb 9\n+14215660\n"), u"_xformrgb"_s},
        {"date 2024-1-5", variant("D _xday 10\n2024-01-05\n", "D _xday 8\n2024-1-5\n"), u"_xday"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runtime::SettingsValues out;
        const SettingsFileResult r = runtime::parseSettingsFile(c.file, m_path, &out);
        EXPECT_EQ(r.status, Status::Damaged) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(m_path));
        EXPECT_TRUE(r.message.contains(c.says)) << r.message.toStdString();
        // Nothing is handed out from a refused file, not even the valid records ahead of the
        // fault, such as the three before the date.
        EXPECT_TRUE(out.isEmpty());
    }
    // The canonical empty file reads.
    EXPECT_TRUE(runtime::parseSettingsFile(signedFile("VEZIZ-SETTINGS 1\n", "0"), m_path, &read).ok());
}
