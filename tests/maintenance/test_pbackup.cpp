/*
 * Tests the window that copies the database folder, opened as pbackup to back up and as preduce to
 * restore. Each test lays out small files under the program folder, fills the source and target
 * boxes, queues the answer to the warning question and presses OK. The result is judged by the
 * last message and by which files the folders then hold. The folder dialog is replaced by a
 * function that returns m_chosen, so no real dialog appears.
 */
#include "maintenancefixture.h"

#include "support/keyboard.h"

#include "framework/inputboxes.h"
#include "maintenance/pbackup.h"

#include <QPushButton>

using namespace maintenancetest;
using maintenance::pbackup;

namespace {

// Opening a file for writing does not create its folders, so they are made first. The content is
// flushed and the file closed when f goes out of scope.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A missing file reads as empty, just like a file without content, so callers compare with text
// that is not empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden and system entries are listed too, so that a leftover working file would show up.
// Sub-folders are not listed, and the order by name makes the lists comparable.
QStringList filesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class PbackupTest : public MaintenanceTest
{
protected:
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        // The function reads m_chosen when the window calls it, so a test may set or clear the
        // folder at any time after the window is open.
        maintenance::setFolderChooser([this](QWidget *, const QString &title, const QString &) {
            m_dialogTitle = title;
            return m_chosen;
        });
    }
    void TearDown() override
    {
        // The chooser is kept outside the fixture and holds a pointer to it, so it must be cleared
        // before the fixture is destroyed.
        maintenance::setFolderChooser({});
        MaintenanceTest::TearDown();
    }
    pbackup *open(const QString &name) { return openWindow<pbackup>(name, {15, 10}); }
    // Both boxes open with default folders. A test that uses its own folders must replace both, or
    // the copy would work on the default one.
    void fill(pbackup *w, const QString &source, const QString &target)
    {
        retype(w->sourceBox()->text1(), source, Reach::Focus);
        retype(w->targetBox()->text1(), target, Reach::Focus);
    }
    QString m_chosen;
    QString m_dialogTitle;
};

TEST_F(PbackupTest, BackupReplacesTheTargetsFilesWithTheDataAndTheSettingsFile)
{
    writeFile(programPath(u"sysinit.ovl"_s), "settings");
    // Two files already in the target show what replacing means: old.txt must go, while inner.txt
    // in a sub-folder must stay. The settings file lies in the program folder, outside the data
    // folder, and still has to reach the backup.
    writeFile(programPath(u"bak/old.txt"_s), "last week");
    writeFile(programPath(u"bak/keep/inner.txt"_s), "sub-folder");
    addCustomer(u"C001"_s, u"甲"_s);
    pbackup *w = open(u"pbackup"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"資料庫備份"_s);
    EXPECT_EQ(w->sourceBox()->value(), db().dataFolder() + u'/');
    EXPECT_EQ(w->targetBox()->value(), programPath(u"bak/"_s));
    retype(w->targetBox()->text1(), programPath(u"bak"_s), Reach::Focus); // without its closing separator
    m_ui.answer({runtime::AnswerYes});
    w->okButton()->click();
    EXPECT_EQ(m_ui.texts(),
              (QStringList{u"Y請確定其他人員已離開系統，以免造成資料的流失"_s, u"S資料庫備份完成，請重新進入系統"_s}));
    EXPECT_FALSE(w->isReleased());
    // The expected list is built from the real data folder, so it does not depend on which files
    // the engine keeps there. Lock files are left out, the settings file is added, and the list is
    // sorted again because that name was appended at the end.
    QStringList expected;
    for (const QString &f : filesOf(db().dataFolder()))
        if (!f.endsWith(u".lck"_s))
            expected << f;
    expected << u"sysinit.ovl"_s;
    expected.sort();
    EXPECT_EQ(filesOf(programPath(u"bak"_s)), expected);
    EXPECT_EQ(readFile(programPath(u"bak/sysinit.ovl"_s)), "settings");
    // Counting the customer in the copied database shows that the row added through the open
    // database is in the copy.
    EXPECT_EQ(rowsIn(programPath(u"bak/st.db"_s), u"CTM"_s), 1);
    EXPECT_TRUE(QFileInfo::exists(programPath(u"bak/keep/inner.txt"_s)));
    // The sub-folder that was there before is still the sole one, so the copy leaves no working
    // folder behind.
    EXPECT_EQ(QDir(programPath(u"bak"_s)).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"keep"_s});
}

// A backup folder deeper than fifty characters, typed key by key into the box, is taken whole and used.
TEST_F(PbackupTest, AFolderOfAnyLengthIsTypedWholeAndUsed)
{
    // The part below the program folder alone has 4 + 40 + 1 + 30 = 75 characters, so the path is
    // longer than fifty wherever the tests run. It must exist before OK, as a missing target is
    // refused.
    const QString deep = programPath(u"bak/"_s + QString(40, u'x') + u"/"_s + QString(30, u'y'));
    ASSERT_GT(deep.size(), 50);
    ASSERT_TRUE(QDir().mkpath(deep));
    pbackup *w = open(u"pbackup"_s);
    ASSERT_TRUE(w);
    // The window has to be active before the keys are sent, since this test types and clicks as a
    // user would instead of calling click().
    ASSERT_TRUE(testsupport::activate(w));
    testsupport::retype(w->targetBox()->text1(), deep);
    EXPECT_EQ(w->targetBox()->value(), deep);
    m_ui.answer({runtime::AnswerYes});
    testsupport::click(w->okButton());
    EXPECT_EQ(m_ui.texts(),
              (QStringList{u"Y請確定其他人員已離開系統，以免造成資料的流失"_s, u"S資料庫備份完成，請重新進入系統"_s}));
    EXPECT_TRUE(QFileInfo::exists(deep + u"/st.db"_s));
}

TEST_F(PbackupTest, RestorePutsTheSettingsFileBackIntoTheProgramFolderOnly)
{
    // Each file has its own content, so the text read back tells which copy ended up in which
    // place.
    writeFile(programPath(u"sysinit.ovl"_s), "current");
    writeFile(programPath(u"saved/st.db"_s), "saved data");
    writeFile(programPath(u"saved/sysinit.ovl"_s), "saved settings");
    writeFile(programPath(u"target/stale.db"_s), "stale");
    writeFile(programPath(u"target/st.lck"_s), "lock");
    writeFile(programPath(u"plain/st.db"_s), "plain data");
    pbackup *w = open(u"preduce"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"資料庫還原"_s);
    EXPECT_EQ(w->sourceBox()->value(), programPath(u"bak/"_s));
    fill(w, programPath(u"saved"_s), programPath(u"target"_s));
    m_ui.answer({runtime::AnswerYes});
    w->okButton()->click();
    EXPECT_EQ(m_ui.texts().last(), u"S資料庫還原成功，請重新進入系統"_s);
    // The lock file of the running engine stays where it was.
    EXPECT_EQ(filesOf(programPath(u"target"_s)), (QStringList{u"st.db"_s, u"st.lck"_s}));
    // The list above has neither stale.db nor sysinit.ovl: old files of the target are removed,
    // and the saved settings go to the program folder instead.
    EXPECT_EQ(readFile(programPath(u"target/st.db"_s)), "saved data");
    EXPECT_EQ(readFile(programPath(u"sysinit.ovl"_s)), "saved settings");
    // From a folder without a settings file: the program's stays as it was.
    m_ui.reset();
    // The same window is filled again, since a finished restore does not close it. The expected
    // settings are therefore those of the first restore, not the "current" ones the test began
    // with.
    fill(w, programPath(u"plain"_s), programPath(u"target"_s));
    m_ui.answer({runtime::AnswerYes});
    w->okButton()->click();
    EXPECT_EQ(m_ui.texts().last(), u"S資料庫還原成功，請重新進入系統"_s);
    EXPECT_EQ(readFile(programPath(u"target/st.db"_s)), "plain data");
    EXPECT_EQ(readFile(programPath(u"sysinit.ovl"_s)), "saved settings");
}

// Every refusal leaves both folders as they were.
TEST_F(PbackupTest, RefusalsChangeNothing)
{
    writeFile(programPath(u"src/a.db"_s), "a");
    writeFile(programPath(u"dst/b.db"_s), "b");
    writeFile(programPath(u"src/inner/c.db"_s), "c");
    struct Case
    {
        const char *name;
        QString window, source, target;
        int answer;
        QString message; // the last message
    };
    // The message about 存放目錄 means the folder that holds the backup, which is the target of
    // pbackup but the source of preduce. Folders are compared by where they lead and not as typed:
    // src/ and src/inner/.. both count as src. A source of three blanks counts as empty.
    const Case cases[] = {
        {"declined", u"pbackup"_s, programPath(u"src"_s), programPath(u"dst"_s), runtime::AnswerNo,
         u"Y請確定其他人員已離開系統，以免造成資料的流失"_s},
        {"blank source", u"pbackup"_s, u"   "_s, programPath(u"dst"_s), runtime::AnswerYes,
         u"W目錄不可為空白，請輸入"_s},
        {"backup source missing", u"pbackup"_s, programPath(u"none"_s), programPath(u"dst"_s), runtime::AnswerYes,
         u"W資料庫來源目錄不存在，請先建立"_s},
        {"backup target missing", u"pbackup"_s, programPath(u"src"_s), programPath(u"none"_s), runtime::AnswerYes,
         u"W資料庫存放目錄不存在，請先建立"_s},
        {"restore source missing", u"preduce"_s, programPath(u"none"_s), programPath(u"dst"_s), runtime::AnswerYes,
         u"W資料庫存放目錄不存在，請先建立"_s},
        {"restore target missing", u"preduce"_s, programPath(u"src"_s), programPath(u"none"_s), runtime::AnswerYes,
         u"W資料庫還原目錄不存在，請先建立"_s},
        {"same folder", u"pbackup"_s, programPath(u"src"_s), programPath(u"src/"_s), runtime::AnswerYes,
         u"W來源目錄與目的目錄不可相同或互相包含，請重新輸入"_s},
        {"same folder by another path", u"preduce"_s, programPath(u"src/inner/.."_s), programPath(u"src"_s),
         runtime::AnswerYes, u"W來源目錄與目的目錄不可相同或互相包含，請重新輸入"_s},
        {"target inside source", u"pbackup"_s, programPath(u"src"_s), programPath(u"src/inner"_s), runtime::AnswerYes,
         u"W來源目錄與目的目錄不可相同或互相包含，請重新輸入"_s},
        {"source inside target", u"preduce"_s, programPath(u"src/inner"_s), programPath(u"src"_s), runtime::AnswerYes,
         u"W來源目錄與目的目錄不可相同或互相包含，請重新輸入"_s},
    };
    for (const Case &c : cases) {
        m_ui.reset();
        pbackup *w = open(c.window);
        ASSERT_TRUE(w);
        fill(w, c.source, c.target);
        m_ui.answer({c.answer});
        w->okButton()->click();
        EXPECT_EQ(m_ui.texts().last(), c.message) << c.name;
        // Each folder starts with one file of its own name, so a copy or a deletion in any of them
        // changes its list.
        EXPECT_EQ(filesOf(programPath(u"src"_s)), QStringList{u"a.db"_s}) << c.name;
        EXPECT_EQ(filesOf(programPath(u"dst"_s)), QStringList{u"b.db"_s}) << c.name;
        EXPECT_EQ(filesOf(programPath(u"src/inner"_s)), QStringList{u"c.db"_s}) << c.name;
        w->closeButton()->click();
        EXPECT_TRUE(w->isReleased());
    }
}

TEST_F(PbackupTest, BrowseFillsTheBoxAndACancelledDialogEmptiesIt)
{
    pbackup *w = open(u"pbackup"_s);
    ASSERT_TRUE(w);
    // The dialog returns the folder without a closing separator and the box must show it with one.
    // The folder is never created, so browsing does not check that it exists.
    m_chosen = programPath(u"elsewhere"_s);
    w->browseTargetButton()->click();
    EXPECT_EQ(m_dialogTitle, u"請選擇一磁碟目錄"_s);
    EXPECT_EQ(w->targetBox()->value(), programPath(u"elsewhere/"_s));
    m_chosen.clear();
    w->browseSourceButton()->click();
    EXPECT_EQ(w->sourceBox()->value(), QString());
    // The emptied box must count as blank when OK is pressed; the default source it showed before
    // is not used in its place.
    m_ui.answer({runtime::AnswerYes});
    w->okButton()->click();
    EXPECT_EQ(m_ui.texts().last(), u"W目錄不可為空白，請輸入"_s);
}

// A file that cannot be read (here a link to nothing, which no user can read) fails the copy: the target keeps
// its files and the message names the source as typed.
TEST_F(PbackupTest, AFailedCopyLeavesTheTargetAsItWas)
{
    // One file can be read and the other cannot. By name a.db comes first, so a copy in that order
    // has already read it when z.db fails, and it must still not appear in the target.
    writeFile(programPath(u"src/a.db"_s), "a");
    ASSERT_TRUE(QFile::link(programPath(u"src/missing.db"_s), programPath(u"src/z.db"_s)));
    writeFile(programPath(u"dst/b.db"_s), "b");
    pbackup *w = open(u"pbackup"_s);
    ASSERT_TRUE(w);
    // The two blanks on each side are missing from the path in the expected message, so the source
    // is trimmed before it is used and shown.
    const QString typed = u"  "_s + programPath(u"src"_s) + u"  "_s;
    fill(w, typed, programPath(u"dst"_s));
    m_ui.answer({runtime::AnswerYes});
    w->okButton()->click();
    EXPECT_EQ(m_ui.texts().last(), u"S"_s + programPath(u"src"_s) + u"資料被暫用，請確定其他人都退出系統"_s);
    EXPECT_EQ(filesOf(programPath(u"dst"_s)), QStringList{u"b.db"_s});
    EXPECT_EQ(readFile(programPath(u"dst/b.db"_s)), "b");
    EXPECT_TRUE(QDir(programPath(u"dst"_s)).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
