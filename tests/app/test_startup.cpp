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
#include "testsupport/fakemessageui.h"
#include "testsupport/runtimestate.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using runtime::env;

namespace {
app::Startup::Options optionsFor(const QString &program, bool showFrame)
{
    app::Startup::Options o;
    o.programFolder = program;
    o.showFrame = showFrame;
    return o;
}
} // namespace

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
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // The close box does nothing.
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());

    QTimer::singleShot(0, frame->exitAction(), &QAction::trigger);
    EXPECT_EQ(startup.run(), 0);
    EXPECT_FALSE(frame->isVisible());
    startup.shutdown();

    // A second start finds the folder as it was left.
    app::Startup again(optionsFor(program.path(), false));
    ASSERT_TRUE(again.start());
    EXPECT_EQ(again.database()->catalogue(u"ST"_s).views.size(), 53u);
}

TEST(Startup, DataFolderMovesToTheUserDirectoryWhenTheProgramFolderIsReadOnly)
{
    QTemporaryDir program;
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool rootCanWriteAnyway = QFileInfo(program.path()).isWritable();
    const QString folder = app::defaultDataFolder(program.path());
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (rootCanWriteAnyway)
        GTEST_SKIP() << "running as root: every folder is writable";
    EXPECT_FALSE(folder.startsWith(program.path()));
    EXPECT_TRUE(folder.endsWith(u"/data"_s));
}

namespace {

// A program folder whose start-ups the tests drive, answering the message boxes through the fake message UI.
class StartupRun : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_program.isValid()); }

    QString program() const { return m_program.path(); }
    QString dataFolder() const { return m_program.path() + u"/data"_s; }
    QString settingsFile() const { return m_program.path() + u"/sysinit.ovl"_s; }

    app::Startup::Options options() const
    {
        app::Startup::Options o;
        o.programFolder = program();
        o.showFrame = false;
        return o;
    }
    // A first start on the empty folder, ended at once: the data folder and the settings file exist.
    void install()
    {
        app::Startup s(options());
        ASSERT_TRUE(s.start()) << s.error().toStdString();
        s.shutdown();
        m_ui.reset();
    }
    // Changes the stored settings as a settings window or an older program would have left them.
    void editSettings(const std::function<void()> &change)
    {
        env().setProgramFolder(program());
        env().resetToDeclared();
        ASSERT_TRUE(env().restore(settingsFile()).ok());
        change();
        ASSERT_TRUE(env().save(settingsFile()).ok());
        env().release();
    }
    runtime::SettingsValues stored() const
    {
        runtime::SettingsValues v;
        runtime::readSettingsFile(settingsFile(), &v);
        return v;
    }
    QString storedText(const QString &name) const
    {
        for (const runtime::NamedSettingsValue &nv : stored())
            if (nv.name.compare(name, Qt::CaseInsensitive) == 0)
                return nv.value.text;
        return {};
    }
    static void mark(QChar key, int pos, const QString &value)
    {
        runtime::Settings::instance().setMark(key, pos, value.size(), value);
    }
    std::unique_ptr<engine::Database> openData()
    {
        engine::Database::Options o;
        o.dataFolder = dataFolder();
        o.tempFolder = m_program.path() + u"/othertmp"_s;
        QString err;
        auto db = engine::Database::open(o, &err);
        EXPECT_TRUE(db) << err.toStdString();
        return db;
    }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_program;
};

} // namespace

TEST_F(StartupRun, FirstStartOnAnEmptyFolderAsksNothingAndStoresTheDataVersion)
{
    app::Startup s(options());
    ASSERT_TRUE(s.start()) << s.error().toStdString();
    EXPECT_TRUE(s.createdData());
    EXPECT_TRUE(m_ui.messages().isEmpty()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_TRUE(s.loggedIn()); // login off
    EXPECT_EQ(env()._xverno, u"06.00.0021"_s);
    EXPECT_EQ(env()._xprgver, u"DBF"_s);
    EXPECT_EQ(env()._xcostmark, u"1"_s);
    EXPECT_EQ(s.layoutCode(), u"001"_s);
    EXPECT_EQ(s.frame()->windowTitle(), u"進銷存管理系統 公司名稱:   軟體版本:V06.00.0021(整合版)"_s);
    EXPECT_EQ(storedText(u"_xoldverno"_s), u"06.00.0021"_s);
    EXPECT_EQ(storedText(u"_xsysmark9"_s).left(1), u"!"_s);
    EXPECT_TRUE(QFileInfo(program() + u"/upd"_s).isDir());

    // Shutdown dismantles the runtime and closes the window and the data.
    QPointer<framework::MainFrame> frame = s.frame();
    s.shutdown();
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
    editSettings([] { env()._xoldverno = u"05.00.0010"_s; });
    m_ui.answer({runtime::AnswerNo});
    app::Startup s(options());
    EXPECT_FALSE(s.start());
    EXPECT_EQ(s.exitCode(), 0);
    EXPECT_EQ(m_ui.texts(),
              (QStringList{u"Y請確認已先作備份及所有使用者已離線,是否繼續"_s, u"S請重新確認後再執行本系統!"_s}));
    EXPECT_FALSE(s.frame());
    EXPECT_EQ(storedText(u"_xoldverno"_s), u"05.00.0010"_s);
}

TEST_F(StartupRun, TheDataVersionIsStoredOnlyWhenTheUpgradeRan)
{
    install();
    editSettings([] { env()._xoldverno = u"05.00.0010"_s; });

    // Yes, but the upgrade was not run: the start-up goes on, nothing is stored, the question comes again.
    int runs = 0;
    app::Startup::Options o = options();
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
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(storedText(u"_xoldverno"_s), u"05.00.0010"_s);
    }
    // The engine-level structure update: the rows survive, a backup is kept, the version is stored.
    {
        auto db = openData();
        engine::DataSession session(*db);
        engine::TableCursor *ctm = session.useTable(u"CTM"_s);
        ASSERT_TRUE(ctm && ctm->append({u"C001"_s}));
    }
    {
        m_ui.reset();
        m_ui.answer({runtime::AnswerYes});
        app::Startup s(options());
        ASSERT_TRUE(s.start()) << s.error().toStdString();
        EXPECT_EQ(m_ui.texts(),
                  (QStringList{u"Y請確認已先作備份及所有使用者已離線,是否繼續"_s, u"S版本已更新為06.00.0021"_s}));
        EXPECT_EQ(storedText(u"_xoldverno"_s), u"06.00.0021"_s);
        EXPECT_EQ(s.database()->scalar(u"SELECT ctmno FROM CTM"_s).toString(), u"C001"_s);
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
    auto other = openData();
    m_ui.answer({runtime::AnswerYes});
    app::Startup s(options());
    ASSERT_TRUE(s.start());
    ASSERT_EQ(m_ui.messages().size(), 2);
    EXPECT_TRUE(m_ui.messages()[1].text.startsWith(u"尚有其他工作站使用資料"_s));
    EXPECT_EQ(storedText(u"_xoldverno"_s), u"05.00.0010"_s);
}

class SalesHeaderRebuild : public StartupRun
{
protected:
    // OUTP of an older data folder, which had no unique tag on the document number.
    void fillOutp()
    {
        auto db = openData();
        ASSERT_TRUE(db->exec(u"DROP INDEX main.\"OUTP_outpn\""_s));
        engine::DataSession session(*db);
        engine::TableCursor *c = session.useTable(u"OUTP"_s);
        ASSERT_TRUE(c);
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
    QStringList outp()
    {
        auto db = openData();
        engine::DataSession session(*db);
        QStringList rows;
        session.useTable(u"OUTP"_s)->scan([&](const engine::TableCursor &c) {
            rows << c.text(u"tradeno"_s) + u'=' + c.text(u"ctmno"_s);
            return true;
        });
        return rows;
    }
    void setUpDue()
    {
        install();
        fillOutp();
        editSettings([] { runtime::Settings::instance().setMark(u'9', 1, 1, u"0"_s); });
    }
};

TEST_F(SalesHeaderRebuild, KeepsTheFirstRowPerNumberInNumberOrderThenMarksAndEnds)
{
    setUpDue();
    app::Startup s(options());
    EXPECT_FALSE(s.start());
    EXPECT_EQ(s.exitCode(), 0);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S銷貨單重整完成,請重新進入系統"_s});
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
        ASSERT_TRUE(db->exec(u"CREATE TRIGGER fault BEFORE INSERT ON OUTP WHEN NEW.tradeno = 'C' "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s));
    }
    app::Startup s(options());
    EXPECT_FALSE(s.start());
    EXPECT_EQ(s.exitCode(), 1);
    ASSERT_EQ(m_ui.messages().size(), 1);
    EXPECT_EQ(m_ui.messages()[0].kind, u'W');
    s.shutdown();
    EXPECT_EQ(outp().size(), 5);
    EXPECT_EQ(storedText(u"_xsysmark9"_s).left(1), u"0"_s);
}

TEST_F(SalesHeaderRebuild, RefusedWhileAnotherWorkstationHasTheSalesOpen)
{
    setUpDue();
    auto other = openData();
    engine::DataSession session(*other);
    ASSERT_TRUE(session.useTable(u"OUTP"_s));
    app::Startup s(options());
    EXPECT_FALSE(s.start());
    EXPECT_EQ(m_ui.texts(), QStringList{u"W銷貨單系統目前仍有使用者未離線,請確認後再執行!"_s});
    EXPECT_EQ(storedText(u"_xsysmark9"_s).left(1), u"0"_s);
    s.shutdown();
    session.closeAll();
    other.reset();
    EXPECT_EQ(outp().size(), 5);
}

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
        runtime::Settings::instance().setMark(u'1', 40, 1, u"1"_s);
        // the consignment layout "010" at positions 253, 262, 374
        runtime::Settings::instance().setMark(u'1', 253, 1, u"0"_s);
        runtime::Settings::instance().setMark(u'1', 262, 1, u"1"_s);
        runtime::Settings::instance().setMark(u'1', 374, 1, u"0"_s);
        runtime::Settings::instance().setMark(u'5', 1, 1, u"1"_s);
        runtime::Settings::instance().setMark(u'5', 43, 5, u" 12  "_s);
        env()._xtitle = u"甲 公司 "_s;
    });
    QStringList launched;
    app::Startup::Options o = options();
    o.login = [](engine::Database &) { return false; };
    o.openLauncher = [&](const QString &layout, framework::MainFrame *) { launched << layout; };
    app::Startup s(o);
    ASSERT_TRUE(s.start());
    EXPECT_FALSE(s.loggedIn());
    EXPECT_EQ(launched, QStringList{u"010"_s}); // the launcher opens whatever the login's result
    EXPECT_EQ(s.run(), 0);                      // no event loop: straight to shutdown
    EXPECT_EQ(env()._xtelidno, u"12"_s);
    EXPECT_EQ(s.frame()->windowTitle(), u"進銷存管理系統 公司名稱:甲公司   軟體版本:V06.00.0021(寄賣版)"_s);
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
    QFile marker(program() + u"/sysinit.pas"_s);
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    m_ui.reset();
    app::Startup s(o);
    EXPECT_TRUE(s.start());
    EXPECT_TRUE(m_ui.messages().isEmpty());
}

TEST_F(StartupRun, SearchPath)
{
    EXPECT_EQ(app::defaultSearchList().size(), 28);
    EXPECT_EQ(app::startupSysPath(u" abcdefghijk "_s), app::defaultSearchList()); // 11 characters
    EXPECT_EQ(app::startupSysPath(u"abcdefghijkl"_s), u"abcdefghijkl"_s);         // 12 characters
    EXPECT_EQ(app::searchPathFolders(u"/opt/p"_s, u"rpt,prg; /srv/x ;"_s),
              (QStringList{u"/opt/p"_s, u"/opt/p/rpt"_s, u"/opt/p/prg"_s, u"/srv/x"_s}));

    install();
    editSettings([] { env()._xsyspath = u"data;jpg"_s; });
    app::Startup s(options());
    ASSERT_TRUE(s.start());
    EXPECT_EQ(env()._xsyspath, app::defaultSearchList());
    EXPECT_EQ(s.searchPath().size(), 8);
    EXPECT_EQ(s.searchPath().at(1), program() + u"/data"_s);
}

TEST_F(StartupRun, ATemporaryFolderThatCannotBeMadeEndsTheStartWithAMessageBeforeAnyDataIsTouched)
{
    install();
    QFile blocker(program() + u"/blocker"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    editSettings([this] { env()._xtemppath = program() + u"/blocker/tmp/"_s; });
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
