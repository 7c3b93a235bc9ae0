/*
 * Runs app::Startup against real program folders in temporary directories and checks what a start
 * shows, stores and leaves on disk. The usual path is to install a folder, change its settings or
 * damage its files, queue answers for the message boxes, then start again and compare messages,
 * exit code and files. Messages pile up in m_ui across starts, so tests reset it between them.
 * Settings are checked by reading the file back, which shows what the next start would find.
 * Databases and settings are shared with the start under test, so a helper that opens them has to
 * be finished first unless the test wants a conflict.
 */
#include "startupfixture.h"

#include "app/startup.h"
#include "app/startuptasks.h"
#include "database/builders.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/mainframe.h"
#include "framework/stdforms.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/childprocess.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"
#include "support/unprivileged.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <tuple>

#include <unistd.h>

using namespace Qt::StringLiterals;
using runtime::env;
using startuptest::ScopedUserData;
using startuptest::StartupRun;

namespace {
app::Startup::Options optionsFor(const QString &program, bool showFrame)
{
    app::Startup::Options o;
    o.programFolder = program;
    o.showFrame = showFrame;
    return o;
}
} // namespace

// Follows one folder through a whole life: created, run with a window, ended by the close box,
// shut down, and started again without showing the frame.
TEST(Startup, FirstStartCreatesTheDataFolderRunsAndEndsThroughTheExitAction)
{
    testsupport::ScopedRuntimeState state;
    QTemporaryDir program;
    app::Startup startup(optionsFor(program.path(), true));
    ASSERT_TRUE(startup.start()) << startup.error().toStdString();
    EXPECT_EQ(startup.dataFolder(), program.path() + u"/data"_s);
    EXPECT_TRUE(QFileInfo::exists(startup.dataFolder() + u"/st.db"_s));
    EXPECT_EQ(startup.database()->catalogue(u"ST"_s).tables.size(), 44u);
    // The framework's own windows open by their names from every menu and box.
    for (const QString &name : {u"qvcalendar"_s, u"phrase"_s, u"seekphra"_s})
        EXPECT_TRUE(framework::isWindowRegistered(name)) << name.toStdString();

    framework::MainFrame *frame = startup.frame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->isMaximized() || frame->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // A Traditional Chinese (Taiwan) desktop: dates and weekdays in its language, the program's own icon on
    // every window.
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    EXPECT_EQ(QLocale().script(), QLocale::TraditionalChineseScript);
    EXPECT_EQ(QLocale().territory(), QLocale::Taiwan);
    // QLocale counts weekdays from 1 for Monday.
    EXPECT_EQ(QLocale().dayName(1, QLocale::ShortFormat), u"週一"_s);
    // The toolkit's own dialogs (the folder chooser) speak it too.
    for (const auto &[context, source, shown] :
         {std::tuple{"QFileDialog", "Look in:", u"尋找於："_s}, std::tuple{"QFileDialog", "&Choose", u"選擇(&C)"_s},
          std::tuple{"QPlatformTheme", "Cancel", u"取消"_s}})
        EXPECT_EQ(QCoreApplication::translate(context, source), shown) << source;
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(frame->windowIcon().isNull());
    // QIcon has no comparison operator, so both icons are drawn at the same size and their pixels
    // compared.
    EXPECT_EQ(frame->windowIcon().pixmap(32).toImage(), QApplication::windowIcon().pixmap(32).toImage());

    // The close box runs the exit, as the exit action does.
    QTimer::singleShot(0, frame, &QWidget::close);
    // The zero timer fires once the event loop is running, so run() can return 0 only if closing
    // the window ends that loop.
    EXPECT_EQ(startup.run(), 0);
    EXPECT_FALSE(frame->isVisible());
    // The first Startup object is still in scope, so it is shut down here to let go of the folder
    // before the second one opens it.
    startup.shutdown();

    // A second start finds the folder as it was left.
    app::Startup again(optionsFor(program.path(), false));
    ASSERT_TRUE(again.start());
    EXPECT_EQ(again.database()->catalogue(u"ST"_s).views.size(), 53u);
}

// Read and enter rights for everyone, write for nobody. The execute bits matter: without them the
// files inside a folder cannot be reached at all, which would test something other than a
// read-only folder.
constexpr QFile::Permissions kReadOnlyFolder =
    QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

TEST(Startup, DataFolderMovesToTheUserDirectoryWhenTheProgramFolderIsReadOnly)
{
    QTemporaryDir root;
    ASSERT_TRUE(testsupport::Unprivileged::openToEveryone(root.path()));
    // The redirection has to be in place before the next line asks for the user's location, or the
    // path would point into the real home directory.
    const ScopedUserData home(root.path() + u"/home"_s);
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/data"_s;
    // Checks that the redirection took effect before anything is compared with it.
    ASSERT_TRUE(userData.startsWith(root.path() + u"/home/"_s)) << userData.toStdString();
    struct Case
    {
        const char *name;
        bool dataBeside; // a data set in the read-only program folder
    };
    for (const Case &c : {Case{"no data beside: the user's directory", false}, Case{"data beside: used", true}}) {
        SCOPED_TRACE(c.name);
        // The flag becomes the folder name, "0" without data and "1" with it, so the two cases do
        // not share a folder.
        const QString program = root.path() + u"/"_s + QString::number(c.dataBeside);
        ASSERT_TRUE(QDir().mkpath(program + u"/data"_s));
        if (c.dataBeside) {
            // An empty st.db is enough here: the choice of folder depends on the file being there,
            // not on its content.
            QFile st(program + u"/data/st.db"_s);
            ASSERT_TRUE(st.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QFile::setPermissions(program, kReadOnlyFolder));
        // Permission bits do not hold back root, so the check runs as an unprivileged user. The
        // folders are prepared before the switch, while they can still be written.
        testsupport::Unprivileged user;
        ASSERT_TRUE(user.ok()) << user.error().toStdString();
        EXPECT_FALSE(QFileInfo(program).isWritable());
        EXPECT_EQ(app::defaultDataFolder(program), c.dataBeside ? program + u"/data"_s : userData);
    }
}

TEST_F(StartupRun, FirstStartOnAnEmptyFolderAsksNothingAndStoresTheDataVersion)
{
    app::Startup s(options());
    ASSERT_TRUE(s.start()) << s.error().toStdString();
    // createdData tells a first start from a later one; the second start below expects false.
    EXPECT_TRUE(s.createdData());
    // Only the notice that says where the new data set is.
    EXPECT_EQ(m_ui.texts(), QStringList{u"S已在資料夾 %1 建立新的資料庫"_s.arg(dataFolder())});
    m_ui.reset();
    EXPECT_TRUE(s.loggedIn()); // login off
    EXPECT_EQ(env()._xverno, u"06.00.0021"_s);
    EXPECT_EQ(env()._xprgver, u"DBF"_s);
    EXPECT_EQ(env()._xcostmark, u"1"_s);
    EXPECT_EQ(s.layoutCode(), u"001"_s);
    EXPECT_EQ(s.frame()->windowTitle(), u"進銷存管理系統 公司名稱:   軟體版本:V06.00.0021(整合版)"_s);
    EXPECT_EQ(storedText(u"_xoldverno"_s), u"06.00.0021"_s);
    // A leading "!" marks the sales header rebuild as done. A new data set gets it at once, so the
    // next start does not find the rebuild due.
    EXPECT_EQ(storedText(u"_xsysmark9"_s).left(1), u"!"_s);
    EXPECT_TRUE(QFileInfo(program() + u"/upd"_s).isDir());

    // Shutdown dismantles the runtime and closes the window and the data.
    QPointer<framework::MainFrame> frame = s.frame();
    s.shutdown();
    // A QPointer becomes null when its object is deleted, so this shows that the window is gone
    // and not merely hidden.
    EXPECT_TRUE(frame.isNull());
    EXPECT_FALSE(s.database());
    EXPECT_TRUE(env()._xverno.isEmpty());
    s.shutdown(); // once only

    // The next start asks nothing either.
    app::Startup again(options());
    ASSERT_TRUE(again.start());
    EXPECT_FALSE(again.createdData());
    EXPECT_TRUE(m_ui.messages().isEmpty());
}

TEST_F(StartupRun, DeclinedUpgradeEndsTheProgramAndStaysDue)
{
    install();
    // A stored version other than the program's own 06.00.0021 makes the upgrade due.
    editSettings([] { env()._xoldverno = u"05.00.0010"_s; });
    m_ui.answer({runtime::AnswerNo});
    app::Startup s(options());
    EXPECT_FALSE(s.start());
    // Declining is the user's choice and ends with 0; the starts that stop on an error in these
    // tests end with 1.
    EXPECT_EQ(s.exitCode(), 0);
    EXPECT_EQ(m_ui.texts(),
              (QStringList{u"Y請確認已先作備份及所有使用者已離線,是否繼續"_s, u"S請重新確認後再執行本系統!"_s}));
    EXPECT_FALSE(s.frame());
    EXPECT_EQ(storedText(u"_xoldverno"_s), u"05.00.0010"_s);
}

// Takes one folder through four starts. The stored version stays at 05.00.0010 while the upgrade
// is not run or fails, and moves to 06.00.0021 only after the update succeeds, which the last
// start confirms by asking nothing.
TEST_F(StartupRun, TheDataVersionIsStoredOnlyWhenTheUpgradeRan)
{
    install();
    editSettings([] { env()._xoldverno = u"05.00.0010"_s; });

    // Yes, but the upgrade was not run: the start-up goes on, nothing is stored, the question comes again.
    int runs = 0;
    app::Startup::Options o = options();
    // The callback replaces the built-in structure update, so the test decides the outcome and
    // counts the calls.
    o.dataUpgrade = [&](engine::Database &) {
        ++runs;
        return app::UpgradeResult{app::UpgradeResult::Outcome::NotRun, {}};
    };
    {
        m_ui.answer({runtime::AnswerYes});
        app::Startup s(o);
        ASSERT_TRUE(s.start());
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(m_ui.texts(), QStringList{u"Y請確認已先作備份及所有使用者已離線,是否繼續"_s});
        EXPECT_EQ(storedText(u"_xoldverno"_s), u"05.00.0010"_s);
    }
    // Failed (rolled back): the same.
    o.dataUpgrade = [&](engine::Database &) {
        ++runs;
        return app::UpgradeResult{app::UpgradeResult::Outcome::Failed, u"broken"_s};
    };
    {
        m_ui.reset();
        m_ui.answer({runtime::AnswerYes});
        app::Startup s(o);
        ASSERT_TRUE(s.start());
        // The count going from 1 to 2 shows that the question came again and that Yes led to
        // another attempt.
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(storedText(u"_xoldverno"_s), u"05.00.0010"_s);
    }
    // The engine-level structure update: the rows survive, a backup is kept, the version is stored.
    {
        // The block closes this database before the next start. Left open, it would count as
        // another workstation and the update would be put off.
        auto db = openData();
        engine::DataSession session(*db);
        engine::TableCursor *ctm = session.useTable(u"CTM"_s);
        ASSERT_TRUE(ctm && ctm->append({u"C001"_s}));
    }
    {
        m_ui.reset();
        m_ui.answer({runtime::AnswerYes});
        // Plain options carry no callback, so this start runs the built-in structure update.
        app::Startup s(options());
        ASSERT_TRUE(s.start()) << s.error().toStdString();
        EXPECT_EQ(m_ui.texts(),
                  (QStringList{u"Y請確認已先作備份及所有使用者已離線,是否繼續"_s, u"S版本已更新為06.00.0021"_s}));
        EXPECT_EQ(storedText(u"_xoldverno"_s), u"06.00.0021"_s);
        EXPECT_EQ(s.database()->scalar(u"SELECT ctmno FROM CTM"_s).toString(), u"C001"_s);
        // The backup's name carries the version the data had before the update, 05.00.0010.
        EXPECT_EQ(QDir(dataFolder() + u"/bak"_s).entryList({u"st_05.00.0010_*.db"_s}).size(), 1);
    }
    m_ui.reset();
    app::Startup next(options());
    ASSERT_TRUE(next.start());
    EXPECT_TRUE(m_ui.messages().isEmpty());
}

TEST_F(StartupRun, TheStructureUpdateWaitsUntilEveryoneElseHasLeft)
{
    install();
    editSettings([] { env()._xoldverno = u"05.00.0010"_s; });
    // Stays open until the test ends and so plays the other workstation for the whole start.
    auto other = openData();
    m_ui.answer({runtime::AnswerYes});
    app::Startup s(options());
    // The update is put off, not failed: the start goes on, and the unchanged stored version
    // brings the question back next time.
    ASSERT_TRUE(s.start());
    ASSERT_EQ(m_ui.messages().size(), 2);
    // The first message is the upgrade question; the second says why nothing was done after the
    // Yes.
    EXPECT_TRUE(m_ui.messages()[1].text.startsWith(u"尚有其他工作站使用資料"_s));
    EXPECT_EQ(storedText(u"_xoldverno"_s), u"05.00.0010"_s);
}

// Prepares a data folder for which the sales header rebuild is due: OUTP holds repeated document
// numbers and the first character of mark 9 is "0".
class SalesHeaderRebuild : public StartupRun
{
protected:
    // OUTP of an older data folder, which had no unique tag on the document number.
    void fillOutp()
    {
        auto db = openData();
        // The unique index has to go first, or the second B and the second A below would be
        // refused.
        ASSERT_TRUE(db->exec(u"DROP INDEX main.\"OUTP_outpn\""_s));
        engine::DataSession session(*db);
        engine::TableCursor *c = session.useTable(u"OUTP"_s);
        ASSERT_TRUE(c);
        // The numbers are mixed on purpose. Keeping the first row of each and sorting by number
        // turns B, A, B, A, C into first A, first B and only C, so both rules show in the result.
        const std::pair<QString, QString> rows[] = {{u"B"_s, u"first B"_s},
                                                    {u"A"_s, u"first A"_s},
                                                    {u"B"_s, u"second B"_s},
                                                    {u"A"_s, u"second A"_s},
                                                    {u"C"_s, u"only C"_s}};
        for (const auto &[no, ctm] : rows) {
            ASSERT_TRUE(c->appendBlank());
            ASSERT_TRUE(c->replace({{u"tradeno"_s, no}, {u"ctmno"_s, ctm}}));
        }
    }
    // Opens the data by itself and lists the rows as number=customer, so a start under test should
    // be shut down before the call.
    QStringList outp()
    {
        auto db = openData();
        engine::DataSession session(*db);
        QStringList rows;
        session.useTable(u"OUTP"_s)->scan([&](const engine::TableCursor &c) {
            rows << c.text(u"tradeno"_s) + u'=' + c.text(u"ctmno"_s);
            // Returning true keeps the scan going to the next row.
            return true;
        });
        return rows;
    }
    void setUpDue()
    {
        // The order matters: the installation creates the data and the settings, the rows go in
        // next, and the mark is set last, since a finished installation leaves it at "!".
        install();
        fillOutp();
        editSettings([] { runtime::Settings::instance().setMark(u'9', 1, 1, u"0"_s); });
    }
};

TEST_F(SalesHeaderRebuild, KeepsTheFirstRowPerNumberInNumberOrderThenMarksAndEnds)
{
    setUpDue();
    app::Startup s(options());
    // A successful rebuild also ends the program, with exit code 0, because the user is asked to
    // enter the system again.
    EXPECT_FALSE(s.start());
    EXPECT_EQ(s.exitCode(), 0);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S銷貨單重整完成,請重新進入系統"_s});
    // One progress notice for each of the four steps; the last one, at index 3, reads 4/4.
    ASSERT_EQ(m_ui.notices().size(), 4);
    EXPECT_EQ(m_ui.notices()[3].text, u"資料庫重整中,請稍後!......4/4"_s);
    s.shutdown();
    EXPECT_EQ(outp(), (QStringList{u"A=first A"_s, u"B=first B"_s, u"C=only C"_s}));
    EXPECT_EQ(storedText(u"_xsysmark9"_s).left(1), u"!"_s);

    // Done once: the next start runs normally.
    m_ui.reset();
    app::Startup next(options());
    EXPECT_TRUE(next.start());
    EXPECT_TRUE(m_ui.messages().isEmpty());
}

TEST_F(SalesHeaderRebuild, AFailurePartWayLosesNoRowAndLeavesTheRebuildDue)
{
    setUpDue();
    {
        auto db = openData();
        // C is the last number in order, so a rebuild that inserts in that order has already
        // placed A and B when the trigger aborts. The trigger is stored in the database file and
        // therefore also acts on the connection the start opens.
        ASSERT_TRUE(db->exec(u"CREATE TRIGGER fault BEFORE INSERT ON OUTP WHEN NEW.tradeno = 'C' "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s));
    }
    app::Startup s(options());
    EXPECT_FALSE(s.start());
    EXPECT_EQ(s.exitCode(), 1);
    ASSERT_EQ(m_ui.messages().size(), 1);
    EXPECT_EQ(m_ui.messages()[0].kind, u'W');
    s.shutdown();
    // All five rows are back, the repeated numbers included, so the partial work was undone as a
    // whole.
    EXPECT_EQ(outp().size(), 5);
    // The mark is still "0", so the next start tries the rebuild again.
    EXPECT_EQ(storedText(u"_xsysmark9"_s).left(1), u"0"_s);
}

TEST_F(SalesHeaderRebuild, RefusedWhileAnotherWorkstationHasTheSalesOpen)
{
    setUpDue();
    auto other = openData();
    engine::DataSession session(*other);
    // The other workstation has the table itself in use, not just the database open.
    ASSERT_TRUE(session.useTable(u"OUTP"_s));
    app::Startup s(options());
    EXPECT_FALSE(s.start());
    EXPECT_EQ(m_ui.texts(), QStringList{u"W銷貨單系統目前仍有使用者未離線,請確認後再執行!"_s});
    EXPECT_EQ(storedText(u"_xsysmark9"_s).left(1), u"0"_s);
    s.shutdown();
    // The session works on this database, so its tables are closed before the database is let go.
    // Only then does outp() open the data again.
    session.closeAll();
    other.reset();
    EXPECT_EQ(outp().size(), 5);
}

// Makes both the upgrade and the rebuild due, then sets position 105 of mark 1, which holds both
// back. The start runs without a question and the old version stays stored.
TEST_F(StartupRun, WithPosition105OtherThan0NeitherDataTaskRuns)
{
    install();
    editSettings([] {
        env()._xoldverno = u"05.00.0010"_s;
        runtime::Settings::instance().setMark(u'9', 1, 1, u"0"_s);
        runtime::Settings::instance().setMark(u'1', 105, 1, u"1"_s);
    });
    app::Startup s(options());
    ASSERT_TRUE(s.start());
    EXPECT_TRUE(m_ui.messages().isEmpty());
    EXPECT_EQ(storedText(u"_xoldverno"_s), u"05.00.0010"_s);
}

TEST_F(StartupRun, LoginLauncherAndCallerIdentification)
{
    install();
    editSettings([] {
        // setMark takes the mark's digit, the position, the length and the text. Position 40 of
        // mark 1 turns the login on.
        runtime::Settings::instance().setMark(u'1', 40, 1, u"1"_s);
        // the consignment layout "010" at positions 253, 262, 374
        runtime::Settings::instance().setMark(u'1', 253, 1, u"0"_s);
        runtime::Settings::instance().setMark(u'1', 262, 1, u"1"_s);
        runtime::Settings::instance().setMark(u'1', 374, 1, u"0"_s);
        runtime::Settings::instance().setMark(u'5', 1, 1, u"1"_s);
        // Five characters from position 43, filled up with blanks; the start trims them, so the
        // extension below is "12".
        runtime::Settings::instance().setMark(u'5', 43, 5, u" 12  "_s);
        // Holds a blank inside and one at the end. The window title below shows the name with both
        // removed.
        env()._xtitle = u"甲 公司 "_s;
    });
    QStringList launched;
    app::Startup::Options o = options();
    o.login = [](engine::Database &) { return false; };
    o.openLauncher = [&](const QString &layout, framework::MainFrame *) { launched << layout; };
    app::Startup s(o);
    // A refused login does not fail the start; it shows in loggedIn() alone.
    ASSERT_TRUE(s.start());
    EXPECT_FALSE(s.loggedIn());
    EXPECT_EQ(launched, QStringList{u"010"_s}); // the launcher opens whatever the login's result
    EXPECT_EQ(s.run(), 0);                      // no event loop: straight to shutdown
    EXPECT_EQ(env()._xtelidno, u"12"_s);
    // Layout "010" gives the consignment wording in the title, where the first-start test with
    // layout "001" has the integrated one.
    EXPECT_EQ(s.frame()->windowTitle(), u"進銷存管理系統 公司名稱:甲公司   軟體版本:V06.00.0021(寄賣版)"_s);
    // editSettings below resets and reloads the same global settings, so the running start is
    // ended first.
    s.shutdown();

    // Login on without a login window: nobody is let in. Caller identification off: no extension.
    editSettings([] { runtime::Settings::instance().setMark(u'5', 1, 1, u"0"_s); });
    app::Startup t(options());
    ASSERT_TRUE(t.start());
    EXPECT_FALSE(t.loggedIn());
    EXPECT_TRUE(env()._xtelidno.isEmpty());
}

TEST_F(StartupRun, OperatingSystemGate)
{
    // The verdict does not follow the size of the number: 6.03 and 7 are refused while 6.01, 6.02
    // and 10.00 pass. Mixed case and a trailing blank make no difference in the second entry.
    const std::pair<QString, bool> texts[] = {{u"WINDOWS 6.01"_s, false}, {u"Windows 6.02 "_s, false},
                                              {u"WINDOWS 6.03"_s, true},  {u"WINDOWS 10.00"_s, false},
                                              {u"WINDOWS 7"_s, true},     {u"LINUX 6.1.0-18-AMD64"_s, false}};
    for (const auto &[os, refused] : texts)
        EXPECT_EQ(app::operatingSystemRefused(os), refused) << os.toStdString();

    app::Startup::Options o = options();
    o.operatingSystem = u"WINDOWS 6.03"_s;
    {
        app::Startup s(o);
        EXPECT_FALSE(s.start());
        EXPECT_EQ(m_ui.texts(), QStringList{u"W本版本與作業系統有相容性問題,無法使用,必須升級才能使用!"_s});
    }
    // An empty file of this name in the program folder lifts the refusal; only its presence
    // counts.
    QFile marker(program() + u"/sysinit.pas"_s);
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    m_ui.reset();
    app::Startup s(o);
    EXPECT_TRUE(s.start());
    // The notice about a new data set shows that the refused start before it had not created one.
    EXPECT_EQ(m_ui.texts(), QStringList{u"S已在資料夾 %1 建立新的資料庫"_s.arg(dataFolder())});
}

TEST_F(StartupRun, SearchPath)
{
    EXPECT_EQ(app::defaultSearchList().size(), 28);
    // The length is taken after trimming: 11 characters are too short and give the default list,
    // 12 are kept as they are.
    EXPECT_EQ(app::startupSysPath(u" abcdefghijk "_s), app::defaultSearchList()); // 11 characters
    EXPECT_EQ(app::startupSysPath(u"abcdefghijkl"_s), u"abcdefghijkl"_s);         // 12 characters
    // The program folder comes first, entries are split at commas and semicolons and trimmed,
    // relative ones are placed under the program folder, absolute ones are kept, and the blank
    // entry at the end is dropped.
    EXPECT_EQ(app::searchPathFolders(u"/opt/p"_s, u"rpt,prg; /srv/x ;"_s),
              (QStringList{u"/opt/p"_s, u"/opt/p/rpt"_s, u"/opt/p/prg"_s, u"/srv/x"_s}));

    install();
    // At 8 characters this stored path is below the limit of 12, so the start replaces it with the
    // default list.
    editSettings([] { env()._xsyspath = u"data;jpg"_s; });
    app::Startup s(options());
    ASSERT_TRUE(s.start());
    EXPECT_EQ(env()._xsyspath, app::defaultSearchList());
    // Counts the program folder at index 0 as well, which is why the data folder is found at index
    // 1.
    EXPECT_EQ(s.searchPath().size(), 8);
    EXPECT_EQ(s.searchPath().at(1), program() + u"/data"_s);
}

TEST_F(StartupRun, ATemporaryFolderThatCannotBeMadeEndsTheStartWithAMessageBeforeAnyDataIsTouched)
{
    install();
    // A plain file stands where a parent folder is needed, so creating the folder below it fails
    // for every user, root included.
    QFile blocker(program() + u"/blocker"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    editSettings([this] { env()._xtemppath = program() + u"/blocker/tmp/"_s; });
    // With the data folder removed, its absence after the start shows that the stop came before
    // any data was created.
    QDir(dataFolder()).removeRecursively();
    app::Startup s(options());
    EXPECT_FALSE(s.start());
    EXPECT_EQ(s.exitCode(), 1);
    ASSERT_EQ(m_ui.messages().size(), 1);
    EXPECT_EQ(m_ui.messages()[0].kind, u'W');
    EXPECT_TRUE(m_ui.messages()[0].text.startsWith(u"暫存目錄"_s)) << m_ui.messages()[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dataFolder()));
    EXPECT_FALSE(s.database());
}

// --- a data set is never silently replaced, emptied or left unguarded ------------------------------------

TEST_F(StartupRun, ADataSetThatCannotBeWrittenStopsTheStartAndIsNeverReplaced)
{
    // Has to come before the switch of user, who could not otherwise write into the fixture's
    // folders.
    openToTheUser();
    struct Case
    {
        const char *name;
        QString readOnly; // what is made read-only after the installation
        QString named;    // what the message names
    };
    const Case cases[] = {{"data folder", dataFolder(), dataFolder()},
                          {"database file", dataFolder() + u"/st.db"_s, dataFolder() + u"/st.db"_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::Unprivileged user;
        ASSERT_TRUE(user.ok()) << user.error().toStdString();
        // The installation runs as the unprivileged user, who then owns the files and may change
        // their permissions below.
        install();
        const QFile::Permissions before = QFile::permissions(c.readOnly);
        // A folder keeps its execute bits so that the files in it can still be found; a file needs
        // the read bits alone.
        ASSERT_TRUE(QFile::setPermissions(c.readOnly, QFileInfo(c.readOnly).isDir()
                                                          ? kReadOnlyFolder
                                                          : QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        app::Startup s(options());
        EXPECT_FALSE(s.start());
        EXPECT_EQ(s.exitCode(), 1);
        ASSERT_EQ(m_ui.messages().size(), 1);
        EXPECT_EQ(m_ui.messages()[0].kind, u'W');
        EXPECT_TRUE(m_ui.messages()[0].text.contains(c.named)) << m_ui.messages()[0].text.toStdString();
        EXPECT_FALSE(s.database());
        EXPECT_FALSE(s.frame());
        // No second data set anywhere.
        EXPECT_FALSE(QFileInfo::exists(userFolder()));
        s.shutdown();
        // The second case installs over the same folder, so the rights have to be back before the
        // loop goes round.
        ASSERT_TRUE(QFile::setPermissions(c.readOnly, before));
        m_ui.reset();
    }
}

TEST_F(StartupRun, AReadOnlyProgramFolderWorksFromTheUsersDataDirectory)
{
    openToTheUser();
    // Taken away after openToTheUser, which would otherwise open the folder again.
    ASSERT_TRUE(QFile::setPermissions(program(), kReadOnlyFolder));
    testsupport::Unprivileged user;
    ASSERT_TRUE(user.ok()) << user.error().toStdString();
    // With no writable program folder, the settings, the temporary files and the data move here
    // together.
    const QString work = userFolder();
    {
        app::Startup s(options());
        ASSERT_TRUE(s.start()) << s.error().toStdString();
        EXPECT_EQ(s.workFolder(), work);
        EXPECT_EQ(s.dataFolder(), work + u"/data"_s);
        EXPECT_TRUE(s.createdData());
        EXPECT_TRUE(s.frame());
        EXPECT_EQ(env()._xtemppath, work + u"/temp/"_s);
        for (const char16_t *name : {u"sysinit.ovl", u"temp", u"upd", u"bak", u"jpg", u"prg", u"data/st.db"})
            EXPECT_TRUE(QFileInfo::exists(work + u'/' + QString::fromUtf16(name)))
                << QString::fromUtf16(name).toStdString();
        // Hidden entries are listed too, so the program folder is shown to have received nothing,
        // not even a lock or probe file.
        EXPECT_EQ(QDir(program()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
    }
    // The next start finds everything and asks nothing: no rebuild, no upgrade, no "restart" loop.
    m_ui.reset();
    app::Startup again(options());
    ASSERT_TRUE(again.start()) << again.error().toStdString();
    EXPECT_FALSE(again.createdData());
    EXPECT_TRUE(m_ui.messages().isEmpty()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_TRUE(again.frame());
}

TEST_F(StartupRun, AMissingOrEmptyMainDatabaseStopsAndIsRebuiltOnlyOnYes)
{
    struct Case
    {
        const char *name;
        std::function<bool(const QString &)> damage;
        QString listed;
    };
    // Each damage has its own wording, so the message has to tell a deleted file from an empty
    // one.
    const Case cases[] = {{"deleted", [](const QString &f) { return QFile::remove(f); }, u"st.db 不存在"_s},
                          {"emptied", [](const QString &f) { return QFile::resize(f, 0); }, u"st.db 是空檔"_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        install();
        const QString st = dataFolder() + u"/st.db"_s;
        ASSERT_TRUE(c.damage(st));
        // Is 0 in both cases, because QFileInfo gives 0 for a file that does not exist. The check
        // for existence after the No is what tells them apart.
        const qint64 size = QFileInfo(st).size();
        {
            m_ui.answer({runtime::AnswerNo});
            app::Startup s(options());
            EXPECT_FALSE(s.start());
            // Unlike a declined upgrade, declining the rebuild ends with 1, since the data set
            // cannot be used as it is.
            EXPECT_EQ(s.exitCode(), 1);
            ASSERT_EQ(m_ui.messages().size(), 2);
            EXPECT_EQ(m_ui.messages()[0].kind, u'Y');
            EXPECT_TRUE(m_ui.messages()[0].text.contains(dataFolder()));
            EXPECT_TRUE(m_ui.messages()[0].text.contains(c.listed)) << m_ui.messages()[0].text.toStdString();
            EXPECT_EQ(m_ui.texts()[1], u"S請重新確認後再執行本系統!"_s);
            EXPECT_FALSE(s.frame());
        }
        // Nothing was built, or even opened, without the Yes.
        EXPECT_EQ(QFileInfo::exists(st), c.listed.contains(u"空檔"_s));
        // Creating tables in an empty file would make it grow, so a size still at 0 shows that
        // none were written.
        EXPECT_EQ(QFileInfo(st).size(), size);
        m_ui.reset();
        m_ui.answer({runtime::AnswerYes});
        app::Startup s(options());
        ASSERT_TRUE(s.start()) << s.error().toStdString();
        EXPECT_EQ(s.database()->catalogue(u"ST"_s).tables.size(), 44u);
        EXPECT_EQ(QDir(dataFolder() + u"/bak"_s).entryList({u"st_*.db"_s}).size(), 1); // backup first
        s.shutdown();
        // Removes the whole data folder with its backups, so the next case counts from zero and
        // gets a full installation again.
        uninstall();
    }
}

// Two tables vanish from a data set that holds a customer row. A No leaves the start stopped with
// the missing names listed; a Yes brings the tables back empty and keeps the row.
TEST_F(StartupRun, TablesMissingFromTheMainDatabaseAreListedAndTheUpdateKeepsTheRows)
{
    install();
    {
        auto db = openData();
        engine::DataSession session(*db);
        ASSERT_TRUE(session.useTable(u"CTM"_s)->append({u"C001"_s}));
        // The session lets go of its tables before the same connection changes the structure.
        session.closeAll();
        // As an outside tool drops them: the file loses them, the catalogue still names them.
        ASSERT_TRUE(db->exec(u"DROP TABLE main.\"GOODS\""_s));
        ASSERT_TRUE(db->exec(u"DROP TABLE main.\"GKIND\""_s));
    }
    {
        m_ui.answer({runtime::AnswerNo});
        app::Startup s(options());
        EXPECT_FALSE(s.start());
        ASSERT_FALSE(m_ui.messages().isEmpty());
        EXPECT_TRUE(m_ui.messages()[0].text.contains(u"st.db 缺少資料表 GOODS, GKIND"_s))
            << m_ui.messages()[0].text.toStdString();
    }
    m_ui.reset();
    m_ui.answer({runtime::AnswerYes});
    app::Startup s(options());
    ASSERT_TRUE(s.start()) << s.error().toStdString();
    EXPECT_EQ(database::missingTables(*s.database(), u"ST"_s), QStringList{});
    EXPECT_EQ(s.database()->scalar(u"SELECT ctmno FROM CTM"_s).toString(), u"C001"_s);
    // The update restores the structure, not the content: GOODS is there again with no rows.
    EXPECT_EQ(s.database()->scalar(u"SELECT count(*) FROM GOODS"_s).toInt(), 0);
    EXPECT_EQ(QDir(dataFolder() + u"/bak"_s).entryList({u"st_*.db"_s}).size(), 1);
}

// A folder made before the receipt's creditback: the start lists the field it lacks and offers the structure update,
// which adds it empty (0) and keeps the receipts.
TEST_F(StartupRun, AFieldAddedSinceIsListedAndTheUpdateAddsIt)
{
    install();
    {
        auto db = openData();
        // The receipt goes in before the column is dropped, so it is a row that has to survive the
        // update.
        ASSERT_TRUE(db->exec(u"INSERT INTO CASHIN (cashino, ctmno, totpay) VALUES ('R1', 'C001', 1000000)"_s));
        ASSERT_TRUE(db->exec(u"ALTER TABLE main.\"CASHIN\" DROP COLUMN creditback"_s));
        // Here the catalogue forgets the field as well, as in a folder that has not known it. In
        // the test of the dropped tables the catalogue still named them.
        ASSERT_TRUE(db->exec(u"DELETE FROM main._cat_fields WHERE tbl = 'CASHIN' AND name = 'creditback'"_s));
    }
    {
        m_ui.answer({runtime::AnswerNo});
        app::Startup s(options());
        EXPECT_FALSE(s.start());
        ASSERT_FALSE(m_ui.messages().isEmpty());
        EXPECT_TRUE(m_ui.messages()[0].text.contains(u"st.db 缺少欄位 CASHIN.creditback"_s))
            << m_ui.messages()[0].text.toStdString();
    }
    m_ui.reset();
    m_ui.answer({runtime::AnswerYes});
    app::Startup s(options());
    ASSERT_TRUE(s.start()) << s.error().toStdString();
    EXPECT_TRUE(database::missingFields(*s.database(), u"ST"_s).isEmpty());
    // Joins both values in one query. In SQL a null would make the whole text null, so "1000000:0"
    // shows that the amount survived and that the added field holds 0.
    EXPECT_EQ(s.database()->scalar(u"SELECT totpay || ':' || creditback FROM CASHIN WHERE cashino = 'R1'"_s).toString(),
              u"1000000:0"_s);
}

TEST_F(StartupRun, ADamagedDatabaseFileIsNamedAndNothingIsOffered)
{
    install();
    QFile cs(dataFolder() + u"/cs.db"_s);
    ASSERT_TRUE(cs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is not empty, so it cannot pass for the emptied case, and its content is not that
    // of a database.
    cs.write(QByteArray(4096, 'x'));
    cs.close();
    app::Startup s(options());
    EXPECT_FALSE(s.start());
    EXPECT_EQ(s.exitCode(), 1);
    // A single warning and no question: a damaged file is to be restored from a backup, so no
    // rebuild is offered.
    EXPECT_EQ(m_ui.texts(), QStringList{u"W資料庫檔 %1/cs.db 已損壞(不是資料庫檔),請由備份還原"_s.arg(dataFolder())});
    // The damaged file keeps its size, so it was neither replaced nor cut.
    EXPECT_EQ(QFileInfo(dataFolder() + u"/cs.db"_s).size(), 4096);
}

TEST_F(StartupRun, AMissingSettingsFileBesideExistingDataStopsInsteadOfStartingOnDefaults)
{
    install();
    // With the login on, a start on default settings would skip it, which is why the missing file
    // must stop the start.
    editSettings([] { runtime::Settings::instance().setMark(u'1', 40, 1, u"1"_s); }); // login on
    ASSERT_TRUE(QFile::remove(settingsFile()));
    int logins = 0;
    app::Startup::Options o = options();
    o.login = [&](engine::Database &) {
        ++logins;
        return true;
    };
    // Started twice, because a first start that wrote a file of defaults would let the second one
    // through.
    for (int start = 0; start < 2; ++start) {
        app::Startup s(o);
        EXPECT_FALSE(s.start());
        EXPECT_EQ(s.exitCode(), 1);
        EXPECT_FALSE(s.frame());
        ASSERT_EQ(m_ui.messages().size(), 1);
        EXPECT_EQ(m_ui.messages()[0].kind, u'W');
        EXPECT_TRUE(m_ui.messages()[0].text.startsWith(u"設定檔 %1 不存在"_s.arg(settingsFile())))
            << m_ui.messages()[0].text.toStdString();
        EXPECT_TRUE(m_ui.messages()[0].text.contains(u"備份"_s));
        m_ui.reset();
    }
    // The stop comes before the login is reached in either start.
    EXPECT_EQ(logins, 0);
    EXPECT_FALSE(QFileInfo::exists(settingsFile())); // no file of defaults was written
}

TEST_F(StartupRun, AMarkerThatCannotBeStoredStopsTheStartOnceAndChangesNothing)
{
    openToTheUser();
    testsupport::Unprivileged user;
    ASSERT_TRUE(user.ok()) << user.error().toStdString();
    // Installed after the switch of user, so that the read-only bits set later bind the owner of
    // the settings file.
    install();
    struct Case
    {
        const char *name;
        std::function<void()> due;
    };
    const Case cases[] = {
        {"sales header rebuild", [] { runtime::Settings::instance().setMark(u'9', 1, 1, u"0"_s); }},
        {"data upgrade", [] { env()._xoldverno = u"05.00.0010"_s; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Makes one task due while the file can still be written; the file is locked only after
        // its bytes have been taken for the comparison.
        editSettings(c.due);
        const QByteArray stored = [&] {
            QFile f(settingsFile());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        ASSERT_TRUE(QFile::setPermissions(settingsFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        for (int start = 0; start < 2; ++start) { // the same stop each time, never a task that runs again
            app::Startup s(options());
            EXPECT_FALSE(s.start());
            EXPECT_EQ(s.exitCode(), 1);
            ASSERT_EQ(m_ui.messages().size(), 1) << m_ui.texts().join(u'|').toStdString();
            EXPECT_EQ(m_ui.messages()[0].kind, u'W');
            EXPECT_TRUE(m_ui.messages()[0].text.startsWith(u"設定檔 %1 無法寫入"_s.arg(settingsFile())))
                << m_ui.messages()[0].text.toStdString();
            EXPECT_TRUE(m_ui.notices().isEmpty()); // the rebuild never began
            m_ui.reset();
        }
        QFile f(settingsFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Compared byte for byte, so even a rewrite with one changed setting would show.
        EXPECT_EQ(f.readAll(), stored);
        f.close();
        // The next lines save the settings again, so the owner gets the write right back first.
        ASSERT_TRUE(QFile::setPermissions(settingsFile(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        // Marks both tasks as done, so the second case starts with its own task due and not the
        // rebuild left from the first.
        editSettings([] {
            runtime::Settings::instance().setMark(u'9', 1, 1, u"!"_s);
            env()._xoldverno = env().programVersion();
        });
    }
    // A first start whose markers cannot be stored builds nothing: the next start would take the new data
    // set for one whose settings were lost.
    ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
    // The settings file from the installation is still there but locked, and the data set is gone,
    // so the start would have to create one.
    ASSERT_TRUE(QFile::setPermissions(settingsFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    app::Startup s(options());
    EXPECT_FALSE(s.start());
    ASSERT_EQ(m_ui.messages().size(), 1);
    EXPECT_TRUE(m_ui.messages()[0].text.startsWith(u"設定檔 %1 無法寫入"_s.arg(settingsFile())));
    EXPECT_FALSE(QFileInfo::exists(dataFolder()));
}

TEST_F(StartupRun, AMovedInstallationWorksInItsOwnFolders)
{
    install();
    // The path is stored relative to the program folder, which is what lets the installation move.
    // An absolute path would still point to the old place.
    EXPECT_EQ(storedText(u"_xtemppath"_s), u"temp/"_s);
    const QString moved = m_root.path() + u"/moved"_s;
    // Possible at this point because install() has shut its start down and nothing is open in the
    // folder.
    ASSERT_TRUE(QDir().rename(program(), moved));
    app::Startup::Options o = options();
    o.programFolder = moved;
    app::Startup s(o);
    ASSERT_TRUE(s.start()) << s.error().toStdString();
    EXPECT_TRUE(m_ui.messages().isEmpty()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(s.dataFolder(), moved + u"/data"_s);
    // The relative path is made absolute in memory, under the folder the program now runs from.
    EXPECT_EQ(env()._xtemppath, moved + u"/temp/"_s);
    EXPECT_TRUE(s.database()->tempFolder().startsWith(moved + u"/temp"_s));
    EXPECT_FALSE(QFileInfo::exists(program())); // the old place is not made again
}

// A named data folder must already exist. A missing one may be a share that is not connected, so
// it is refused and not created; once it exists, even empty, a new data set is built in it.
TEST_F(StartupRun, TheDataOptionUsesAnExistingFolderElsewhereAndRefusesAMissingOne)
{
    const QString share = m_root.path() + u"/share"_s;
    app::Startup::Options o = options();
    o.dataFolder = share;
    {
        app::Startup s(o);
        EXPECT_FALSE(s.start());
        ASSERT_EQ(m_ui.messages().size(), 1);
        EXPECT_TRUE(m_ui.messages()[0].text.contains(share)) << m_ui.messages()[0].text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(share));
        // The refusal comes before the settings are stored, so the program folder is left without
        // a settings file.
        EXPECT_FALSE(QFileInfo::exists(settingsFile()));
    }
    m_ui.reset();
    ASSERT_TRUE(QDir().mkpath(share));
    app::Startup s(o);
    ASSERT_TRUE(s.start()) << s.error().toStdString();
    EXPECT_EQ(s.dataFolder(), share);
    EXPECT_TRUE(QFileInfo::exists(share + u"/st.db"_s));
    EXPECT_TRUE(QFileInfo::exists(settingsFile())); // the settings stay with the program
    // No second data set appears at the default place.
    EXPECT_FALSE(QFileInfo::exists(dataFolder()));
    EXPECT_EQ(m_ui.texts(), QStringList{u"S已在資料夾 %1 建立新的資料庫"_s.arg(share)});
}

// Another program using the shared temporary folder: its engine holds its temporary database.
TESTSUPPORT_CHILD(holdTempDatabase)
{
    // The arguments are the data folder and the temporary folder, in the order in which the test
    // below passes them to startChild.
    return testsupport::holdDataFolder(args.value(0), args.value(1));
}

TEST_F(StartupRun, TemporaryFilesOfEndedRunsGoAtTheNextStartThoseInUseStay)
{
    install();
    const QString temp = program() + u"/temp"_s;
    auto held = testsupport::startChild(u"holdTempDatabase"_s, {m_root.path() + u"/otherdata"_s, temp});
    ASSERT_TRUE(held);
    // Waits for the child's line, which names its temporary file. Without the wait, the start
    // under test could clear the folder before the file is in use.
    const std::optional<QString> opened = testsupport::readLine(*held);
    ASSERT_TRUE(opened && opened->startsWith(u"FILE qvtmp_"_s));
    // Drops the five characters of "FILE " and keeps the file name.
    const QStringList inUse{opened->mid(5)};
    EXPECT_EQ(QDir(temp).entryList({u"qvtmp_*.db"_s}), inUse);
    // Left by runs that were killed: a database and a journal nobody holds.
    for (const char16_t *stale :
         {u"qvtmp_4242_0badf00d.db", u"qvtmp_4242_0badf00d.db-journal", u"qvtmp_7_12345678.db"}) {
        // The file closes at the end of each round, so no process holds it when the start looks.
        QFile f(temp + u'/' + QString::fromUtf16(stale));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    app::Startup s(options());
    ASSERT_TRUE(s.start()) << s.error().toStdString();
    // The other program's file and this start's own stay; the ended runs' files are gone.
    const QString own = u"qvtmp_%1_"_s.arg(QCoreApplication::applicationPid());
    QStringList left = QDir(temp).entryList({u"qvtmp_*"_s});
    EXPECT_EQ(left.size(), 2) << left.join(u' ').toStdString();
    EXPECT_TRUE(left.contains(inUse.first()));
    left.removeAll(inUse.first());
    // Three stale files were added to the one in use. With those three gone and the one in use
    // taken off the list, just the file of this start remains.
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left.first().startsWith(own)) << left.first().toStdString();
    // Tells the child to end in the normal way, so that its engine can remove its own file.
    ASSERT_TRUE(testsupport::sendLine(*held, u"EXIT"_s));
    EXPECT_TRUE(testsupport::waitForExit(*held));
    // Ended in order: the other program removed its own file.
    EXPECT_FALSE(QFileInfo::exists(temp + u'/' + inUse.first()));
}

namespace {

// Collects what the process writes to standard error while it lives.
class CapturedStderr
{
public:
    // Works on file descriptor 2 itself, so output from C functions and from Qt lands in the file
    // alike. The flush comes first, or text still in the buffer from earlier would end up in the
    // capture.
    CapturedStderr()
    {
        std::fflush(stderr);
        m_saved = ::dup(2);
        m_file.open();
        ::dup2(m_file.handle(), 2);
    }
    // Puts standard error back even when a failed assertion leaves the test before text() is
    // called.
    ~CapturedStderr() { restore(); }
    // Ends the capture before reading: restore() flushes what is still buffered into the file. The
    // seek is needed because the writing left the position at the end.
    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    void restore()
    {
        // A value of -1 means already restored, so the destructor does nothing after text().
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

// A start that stops can be diagnosed without a screen: the refusal, the file it names and the underlying
// reason are on standard error. Once the settings are read, the English switch gives the English wording.
TEST_F(StartupRun, RefusalsGoToStandardErrorAndFollowTheEnglishSwitch)
{
    install();
    // Position 97 of mark 0 is the English switch. It has to be stored before the start, which
    // reads the settings ahead of checking the database files.
    editSettings([] { runtime::Settings::instance().setMark(u'0', 97, 1, u"!"_s); });
    QFile cs(dataFolder() + u"/cs.db"_s);
    ASSERT_TRUE(cs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cs.write("not a database at all");
    cs.close();
    // Begins after the installation, so the capture holds the output of this start and not of the
    // one before.
    CapturedStderr err;
    app::Startup s(options());
    EXPECT_FALSE(s.start());
    const QString logged = err.text();
    const QString file = dataFolder() + u"/cs.db"_s;
    EXPECT_EQ(
        m_ui.texts(),
        QStringList{u"WThe database file %1 is damaged (not a database file); restore it from a backup"_s.arg(file)});
    // value(0) gives an empty message when there is none, so the check fails instead of reading
    // past the end of the list.
    EXPECT_EQ(m_ui.messages().value(0).title, u"Message window"_s);
    EXPECT_TRUE(logged.contains(u"veziz: The database file %1 is damaged"_s.arg(file))) << logged.toStdString();
    // The reason has a line part of its own in the log, apart from the refusal checked above, and
    // stays in English wording as well.
    EXPECT_TRUE(logged.contains(u"reason: not a database file"_s)) << logged.toStdString();
}
