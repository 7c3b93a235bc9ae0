// The dial request into the telephone host's two status tables: the row both take, the refusals that write
// nothing to either, and the two tables taking the row together or not at all (a locked table, a failing second
// append taken back on the first).
#include "platform/dbf.h"
#include "platform/dialrequest.h"
#include "support/childprocess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::DbfField;
using platform::DbfFile;
using platform::writeDialRequest;

namespace {

const QDateTime kNow(QDate(2026, 3, 7), QTime(9, 5, 59));

// The host's table as a host lays it out: more fields than a dial request writes, in its own order.
QList<DbfField> hostFields(int telidWidth = 5)
{
    return {{u"datem"_s, u'C', 14, 0},  {u"telidno"_s, u'C', telidWidth, 0}, {u"wstatus"_s, u'C', 1, 0},
            {u"callid"_s, u'C', 20, 0}, {u"datadate"_s, u'D', 0, 0},         {u"ttime"_s, u'C', 5, 0},
            {u"rem"_s, u'C', 10, 0}};
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DialRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const QString &name : {u"fstatus.dbf"_s, u"tfstatus.dbf"_s}) {
            ASSERT_TRUE(DbfFile::create(path(name), hostFields()));
            // A row of the host's own, so a table taken back shows it kept.
            auto t = DbfFile::open(path(name), true);
            ASSERT_TRUE(t && t->append({{u"telidno"_s, u"102"_s}, {u"wstatus"_s, u"1"_s}, {u"callid"_s, u"0800"_s}}));
        }
    }
    QString folder() const { return m_dir.path(); }
    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    // Each table's rows after the host's own: callid, telidno, wstatus, datadate, ttime.
    QStringList requests(const QString &name) const
    {
        QStringList out;
        auto t = DbfFile::open(path(name));
        for (qint64 r = 2; t && r <= t->recordCount(); ++r) {
            const QVariantMap m = t->record(r);
            out << QStringList{m.value(u"callid"_s).toString(), m.value(u"telidno"_s).toString(),
                               m.value(u"wstatus"_s).toString(), m.value(u"datadate"_s).toDate().toString(Qt::ISODate),
                               m.value(u"ttime"_s).toString()}
                       .join(u':');
        }
        return out;
    }
    QTemporaryDir m_dir;
};

TEST_F(DialRequestTest, TheNumberWithoutItsHyphensGoesToBothTables)
{
    // The folder with and without its closing separator.
    for (const QString &f : {folder(), folder() + u"/"_s}) {
        const auto r = writeDialRequest(f, u" 02-2345-6789 "_s, u"101"_s, kNow);
        EXPECT_TRUE(r.written);
        EXPECT_EQ(r.message, QString());
    }
    const QString row = u"0223456789:101:2:2026-03-07:09:05"_s;
    EXPECT_EQ(requests(u"fstatus.dbf"_s), QStringList({row, row}));
    EXPECT_EQ(requests(u"tfstatus.dbf"_s), QStringList({row, row}));
    // Keys a keypad gives are dialled as they are.
    EXPECT_TRUE(writeDialRequest(folder(), u"9,*21#"_s, u"101"_s, kNow).written);
    EXPECT_EQ(requests(u"tfstatus.dbf"_s).last(), u"9,*21#:101:2:2026-03-07:09:05"_s);
}

TEST_F(DialRequestTest, ARefusedRequestWritesNothingToEitherTable)
{
    struct Case
    {
        const char *name;
        QString number;
        bool removeSecond;
        QString message; // empty: nothing shown
    };
    const Case cases[] = {
        {"the second table missing", u"02-1"_s, true, u"S 撥號主機設定錯誤,請檢查"_s},
        {"only hyphens, tables missing", u"--"_s, true, u"S 撥號主機設定錯誤,請檢查"_s},
        {"only hyphens", u" - - "_s, false, {}},
        {"a character that is no key", u"02-12a4"_s, false, u"S 撥出號碼只能有數字、*、# 及逗號: 0212a4"_s},
        {"a blank inside", u"02 1"_s, false, u"S 撥出號碼只能有數字、*、# 及逗號: 02 1"_s},
        {"longer than the host's callid", u"0-12345678901234567890"_s, false,
         u"S 撥出號碼超過電話主機可存的 20 碼: 012345678901234567890"_s},
    };
    const QByteArray first = bytesOf(path(u"fstatus.dbf"_s)), second = bytesOf(path(u"tfstatus.dbf"_s));
    for (const Case &c : cases) {
        if (c.removeSecond) {
            ASSERT_TRUE(QFile::rename(path(u"tfstatus.dbf"_s), path(u"away.dbf"_s)));
        }
        const auto r = writeDialRequest(folder(), c.number, u"101"_s, kNow);
        EXPECT_FALSE(r.written) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        EXPECT_EQ(bytesOf(path(u"fstatus.dbf"_s)), first) << c.name;
        if (c.removeSecond) {
            ASSERT_TRUE(QFile::rename(path(u"away.dbf"_s), path(u"tfstatus.dbf"_s)));
        }
        EXPECT_EQ(bytesOf(path(u"tfstatus.dbf"_s)), second) << c.name;
    }
    EXPECT_EQ(writeDialRequest(QString(), u"021"_s, u"101"_s, kNow).message, u"S 撥號主機設定錯誤,請檢查"_s);
}

TEST_F(DialRequestTest, ASecondTableThatRefusesTheRowTakesTheFirstBack)
{
    // The host's second table keeps extensions of two characters: a three-character one does not fit it.
    ASSERT_TRUE(DbfFile::create(path(u"tfstatus.dbf"_s), hostFields(2)));
    const QByteArray first = bytesOf(path(u"fstatus.dbf"_s));
    const auto r = writeDialRequest(folder(), u"02-1"_s, u"101"_s, kNow);
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(r.message.startsWith(u"W 撥號資料無法寫入電話主機: "_s)) << r.message.toStdString();
    EXPECT_EQ(bytesOf(path(u"fstatus.dbf"_s)), first);
    EXPECT_EQ(DbfFile::open(path(u"tfstatus.dbf"_s))->recordCount(), 0);
    // Another extension fits both.
    EXPECT_TRUE(writeDialRequest(folder(), u"02-1"_s, u"11"_s, kNow).written);
    EXPECT_EQ(requests(u"fstatus.dbf"_s), QStringList({u"021:11:2:2026-03-07:09:05"_s}));
}

TEST_F(DialRequestTest, ATableAnotherProgramKeepsLockedIsWaitedForABoundedTime)
{
    const QByteArray first = bytesOf(path(u"fstatus.dbf"_s)), second = bytesOf(path(u"tfstatus.dbf"_s));
    // The holder of the repair tests: the whole-file lock an appending program takes, until told to leave.
    auto holder = testsupport::startChild(u"holdTableFile"_s, {path(u"tfstatus.dbf"_s), u"lock"_s});
    ASSERT_TRUE(holder && testsupport::waitForLine(*holder, u"HELD"_s));
    const auto r = writeDialRequest(folder(), u"02-1"_s, u"101"_s, kNow, {3, 1});
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.message, u"S 電話主機資料表使用中,請稍後再撥: "_s + path(u"tfstatus.dbf"_s));
    EXPECT_EQ(bytesOf(path(u"fstatus.dbf"_s)), first);
    EXPECT_EQ(bytesOf(path(u"tfstatus.dbf"_s)), second);
    // Once the other program has let go, the request goes through.
    testsupport::sendLine(*holder, u"EXIT"_s);
    ASSERT_TRUE(testsupport::waitForExit(*holder));
    EXPECT_TRUE(writeDialRequest(folder(), u"02-1"_s, u"101"_s, kNow, {3, 1}).written);
    EXPECT_EQ(requests(u"tfstatus.dbf"_s).size(), 1);
}

TEST(DbfUndo, TheLastAppendUnderTheHeldLockIsTakenBackByteForByte)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(u"t.dbf"_s);
    ASSERT_TRUE(DbfFile::create(file, hostFields()));
    auto t = DbfFile::open(file, true);
    ASSERT_TRUE(t);
    QString error;
    EXPECT_FALSE(t->undoLastAppend(&error)); // no lock held
    ASSERT_TRUE(t->lockWhole(1, 0, &error)) << error.toStdString();
    EXPECT_FALSE(t->undoLastAppend(&error)); // nothing appended under it
    ASSERT_TRUE(t->append({{u"callid"_s, u"1"_s}}));
    const QByteArray afterOne = bytesOf(file);
    ASSERT_TRUE(t->append({{u"callid"_s, u"2"_s}}));
    ASSERT_TRUE(t->undoLastAppend(&error)) << error.toStdString();
    EXPECT_EQ(bytesOf(file), afterOne);
    EXPECT_EQ(t->recordCount(), 1);
    EXPECT_FALSE(t->undoLastAppend(&error)); // one append, one undo
    t->unlockWhole();
    // A read-only table takes no lock.
    EXPECT_FALSE(DbfFile::open(file)->lockWhole(1, 0, &error));
}

} // namespace
