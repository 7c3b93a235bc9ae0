/*
 * Checks the weekly backup on two levels: the functions that work out its paths and progress text,
 * and whole runs against a temporary program folder. The fixture pins the clock, points the
 * environment at a disk folder and puts something in each place the run copies from. A run then
 * reads those settings, may ask before it creates the root, and fills the folder of the weekday.
 * In these cases it returns true when it went on to request the program's exit, even after a
 * failed copy, and false when it stopped before copying.
 */
#include "maintenancefixture.h"

#include "maintenance/backup7.h"
#include "maintenance/core/weeklybackup.h"

using namespace maintenancetest;

namespace {

// Parent folders are created first, so a test can place a file deep in a backup tree that does not
// exist yet. The ASSERT only leaves this helper; the calling test runs on after a failure.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Hidden entries are included, so an exact comparison also catches leftovers. Sorting is
// case-sensitive, which puts SYSINIT.OVL before data. A missing folder gives an empty list too, so
// emptiness alone does not prove that a folder exists.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class Backup7Test : public MaintenanceTest
{
protected:
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        auto &e = runtime::env();
        // Monday counts as 1, so this date makes 3 the day folder that the tests below look into.
        e.setClock([] { return QDateTime(QDate(2026, 12, 30), QTime(18, 0)); }); // a Wednesday
        e._xbkdisk = programPath(u"disk"_s);
        e._xbkdir = u"QV_BACK"_s;
        e._xprogram = u"01QV_CSV60"_s;
        // Only the disk folder is made here. The root below it stays absent, so that a first run
        // has to ask for it.
        QDir().mkpath(programPath(u"disk"_s));
        writeFile(programPath(u"rpt/poutput.json"_s), "layout");
        writeFile(programPath(u"prg/Scr_output.js"_s), "// adjust");
        writeFile(programPath(u"sysinit.ovl"_s), "settings");
        addCustomer(u"C001"_s, u"甲"_s);
    }
    // Has to agree with the settings in SetUp: disk, then directory, then the product without its
    // first two characters (01QV_CSV60 becomes QV_CSV60).
    QString root() const { return programPath(u"disk/QV_BACK/QV_CSV60"_s); }
    QStringList progressNotices() const
    {
        QStringList out;
        // The step marks contain '>' and the waiting notice does not, which is how the two are
        // told apart.
        for (const auto &n : m_ui.notices())
            if (n.text.contains(u'>'))
                out << n.text;
        return out;
    }
};

TEST(WeeklyBackupPaths, RootAndDayFolderFromTheSettings)
{
    // The expected folder is the ISO weekday: 28 December 2026 is a Monday and gives 1, 3 January
    // 2027 is a Sunday and gives 7. Backslashes in the directory become slashes, and an empty
    // directory drops its level without leaving a double slash.
    struct Case
    {
        QString disk, dir, product;
        QDate day;
        QString root, dayFolder;
    };
    const Case cases[] = {
        {u"/mnt/b"_s, u"QV_BACK"_s, u"01QV_CSV60"_s, QDate(2026, 12, 28), u"/mnt/b/QV_BACK/QV_CSV60"_s,
         u"/mnt/b/QV_BACK/QV_CSV60/1"_s},
        {u"/mnt/b"_s, u"QV_BACK"_s, u"01QV_CSV60"_s, QDate(2026, 12, 30), u"/mnt/b/QV_BACK/QV_CSV60"_s,
         u"/mnt/b/QV_BACK/QV_CSV60/3"_s},
        {u"/mnt/b"_s, u"備份 資料\\週"_s, u"01QV_CSV60"_s, QDate(2027, 1, 3), u"/mnt/b/備份 資料/週/QV_CSV60"_s,
         u"/mnt/b/備份 資料/週/QV_CSV60/7"_s},
        // No backup disk: beside the data folder, never at the root of the disk.
        {QString(), u"QV_BACK"_s, u"01QV_CSV60"_s, QDate(2026, 12, 31), u"/srv/veziz/QV_BACK/QV_CSV60"_s,
         u"/srv/veziz/QV_BACK/QV_CSV60/4"_s},
        {u"/mnt/b"_s, QString(), u"01QV_CSV60"_s, QDate(2027, 1, 1), u"/mnt/b/QV_CSV60"_s, u"/mnt/b/QV_CSV60/5"_s},
    };
    for (const Case &c : cases) {
        const auto p = maintenance::weeklyBackupPaths(c.disk, c.dir, c.product, c.day, u"/srv/veziz/data/"_s);
        EXPECT_EQ(p.root, c.root) << c.dir.toStdString();
        EXPECT_EQ(p.dayFolder, c.dayFolder) << c.dir.toStdString();
    }
    // Nor without a data folder: then under the user's home folder.
    EXPECT_EQ(maintenance::weeklyBackupPaths({}, u"QV_BACK"_s, u"01QV_CSV60"_s, QDate(2026, 12, 31)).root,
              QDir::homePath() + u"/QV_BACK/QV_CSV60"_s);
    // The argument is the step reached: joints before it turn to >> and the rest stay --. For 3,
    // the joints after 1 and 2 are turned; 8 turns all seven.
    EXPECT_EQ(maintenance::weeklyStepMarks(1), u"C資料整理中>1--2--3--4--5--6--7--OK"_s);
    EXPECT_EQ(maintenance::weeklyStepMarks(3), u"C資料整理中>1>>2>>3--4--5--6--7--OK"_s);
    EXPECT_EQ(maintenance::weeklyStepMarks(8), u"C資料整理中>1>>2>>3>>4>>5>>6>>7>>OK"_s);
}

// A first run asks once, creates the root with its seven day folders, fills today's and ends the program through
// the orderly exit; a later run replaces only today's folder's contents.
TEST_F(Backup7Test, FirstRunCreatesTheWeekAndFillsTodaysFolder)
{
    // The trailing backslash must be gone from the environment itself after the run, not just from
    // the path built with it.
    runtime::env()._xbkdir = u"QV_BACK\\"_s;
    m_ui.answer({runtime::AnswerYes});
    EXPECT_TRUE(maintenance::backup7());
    EXPECT_EQ(runtime::env()._xbkdir, u"QV_BACK"_s);
    EXPECT_EQ(m_ui.texts(),
              (QStringList{u"Y備份目錄不存,產生備份目錄"_s + root(), u"S備份完成,請離開系統,重新進入!"_s}));
    EXPECT_EQ(m_exitRequests, 1);
    EXPECT_EQ(entries(root()), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}));
    EXPECT_EQ(entries(root() + u"/3"_s), (QStringList{u"SYSINIT.OVL"_s, u"data"_s, u"prg"_s, u"rpt"_s}));
    EXPECT_EQ(entries(root() + u"/3/rpt"_s), QStringList{u"poutput.json"_s});
    EXPECT_EQ(entries(root() + u"/3/prg"_s), QStringList{u"Scr_output.js"_s});
    EXPECT_EQ(rowsIn(root() + u"/3/data/st.db"_s, u"CTM"_s), 1);
    EXPECT_FALSE(entries(root() + u"/3/data"_s).join(u' ').contains(u".lck"_s));
    for (const QString &d : {u"1"_s, u"2"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s})
        EXPECT_TRUE(entries(root() + u'/' + d).isEmpty()) << d.toStdString();
    // One notice for each value from 1 to 8, the last with every joint turned.
    EXPECT_EQ(progressNotices().size(), 8);
    EXPECT_EQ(progressNotices().last(), u"資料整理中>1>>2>>3>>4>>5>>6>>7>>OK"_s);

    // A week later the day folder holds only that day's copies.
    writeFile(root() + u"/3/rpt/stale.json"_s, "old");
    // The clock has not moved, so the second run lands in folder 3 again. One stale file sits in a
    // copied subfolder and one beside them; both must vanish, which merely overwriting files would
    // not achieve.
    writeFile(root() + u"/3/leftover.txt"_s, "old");
    QFile::remove(programPath(u"rpt/poutput.json"_s));
    writeFile(programPath(u"rpt/pinput.json"_s), "layout");
    m_ui.reset();
    EXPECT_TRUE(maintenance::backup7());
    EXPECT_EQ(m_ui.texts(), QStringList{u"S備份完成,請離開系統,重新進入!"_s});
    EXPECT_EQ(entries(root() + u"/3"_s), (QStringList{u"SYSINIT.OVL"_s, u"data"_s, u"prg"_s, u"rpt"_s}));
    EXPECT_EQ(entries(root() + u"/3/rpt"_s), QStringList{u"pinput.json"_s});
    // Still seven entries, so the replacement leaves no working folder behind in the root.
    EXPECT_EQ(entries(root()).size(), 7);
}

// The week's copy holds every database with a builder, the ledger's, the receipts-and-payments' and the touch
// database among them.
TEST_F(Backup7Test, TheDayFolderHoldsTheLedger)
{
    {
        engine::DataSession s(db());
        ASSERT_TRUE(s.useTable(u"ITEMS"_s)->append({u"1101-000"_s, u"現金"_s}));
        ASSERT_TRUE(s.useTable(u"CASH"_s)->append({u"R000000001"_s}));
        ASSERT_TRUE(s.useTable(u"TSMENU"_s)->append({u"A"_s}));
    }
    m_ui.answer({runtime::AnswerYes});
    ASSERT_TRUE(maintenance::backup7());
    EXPECT_TRUE(entries(root() + u"/3/data"_s).contains(u"ga.db"_s));
    EXPECT_EQ(rowsIn(root() + u"/3/data/ga.db"_s, u"ITEMS"_s), 1);
    // Compared with the live count because a new ledger already holds account classes.
    EXPECT_EQ(rowsIn(root() + u"/3/data/ga.db"_s, u"KIND"_s), rows(u"KIND"_s));
    EXPECT_EQ(rowsIn(root() + u"/3/data/rc.db"_s, u"CASH"_s), 1);
    EXPECT_EQ(rowsIn(root() + u"/3/data/ts.db"_s, u"TSMENU"_s), 1);
}

TEST_F(Backup7Test, StopsBeforeCopyingWithoutEndingTheProgram)
{
    struct Case
    {
        const char *name;
        QString disk;
        int answer; // 0: a message without a question
        QString message;
    };
    const Case cases[] = {
        {"no backup disk", programPath(u"nodisk"_s), 0, u"S 設定備份磁碟不存在,請檢查設定"_s},
        {"root declined", programPath(u"disk"_s), runtime::AnswerNo, u"Y備份目錄不存,產生備份目錄"_s + root()},
    };
    for (const Case &c : cases) {
        m_ui.reset();
        runtime::env()._xbkdisk = c.disk;
        // An answer is queued only for the case that reaches the question.
        if (c.answer)
            m_ui.answer({c.answer});
        EXPECT_FALSE(maintenance::backup7()) << c.name;
        // The first character is the message kind; the text after it is expected trimmed, so "S
        // 設定" is compared as "S設定".
        EXPECT_EQ(m_ui.texts().last(), c.message.at(0) + c.message.mid(1).trimmed()) << c.name;
        EXPECT_EQ(m_exitRequests, 0) << c.name;
        EXPECT_FALSE(QFileInfo::exists(root())) << c.name;
    }
}

// A copy that fails (here the program folder has no `prg`) keeps last week's copies and still ends the program.
TEST_F(Backup7Test, AFailedCopyKeepsLastWeeksFolder)
{
    QDir(programPath(u"prg"_s)).removeRecursively();
    // Writing this file also creates the root, so the run has no question to ask and no answer is
    // queued.
    writeFile(root() + u"/3/rpt/lastweek.json"_s, "old");
    EXPECT_TRUE(maintenance::backupcld());
    EXPECT_EQ(m_ui.texts().last(), u"S["_s + root() + u"]資料被暫用或是檔案不存在，請確定其他人都退出系統或檢查目錄"_s);
    EXPECT_EQ(m_exitRequests, 1);
    EXPECT_EQ(entries(root() + u"/3/rpt"_s), QStringList{u"lastweek.json"_s});
    // Neither a partial copy nor the other six day folders may appear.
    EXPECT_EQ(entries(root()), QStringList{u"3"_s});
}

TEST_F(Backup7Test, EnglishMessagesWithTheSwitch)
{
    runtime::Settings::instance().setMark(u'0', 97, 1, u"!"_s);
    m_ui.answer({runtime::AnswerYes});
    EXPECT_TRUE(maintenance::backupcld());
    EXPECT_EQ(m_ui.texts(), (QStringList{u"YBackup directory not exist, generate backup directory["_s + root() + u"]"_s,
                                         u"SBackup is complete,please leave the system,re-enter!"_s}));
    EXPECT_EQ(m_ui.notices().first().text, u"Please wait while the backup execution......"_s);
    // The waiting notice comes first and is filtered out here, so the first progress text is step
    // 1.
    EXPECT_EQ(progressNotices().first(), u"Data compilation>1--2--3--4--5--6--7--OK"_s);
}

} // namespace
