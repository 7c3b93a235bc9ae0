#include "framework/qvtool.h"
#include "framework/toolmenu.h"
#include "framework/versview.h"
#include "platform/sqlserver.h"
#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "runtime/folders.h"
#include "runtime/settings.h"
#include "support/fakemessageui.h"
#include "support/logrecorder.h"
#include "support/pgserver.h"
#include "support/runtimestate.h"
#include "support/scopedenv.h"
#include "support/whenopen.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using framework::qvtool;
using Step = framework::qvtool::Step;

namespace {

class Console : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.isValid());
        runtime::env().resetToDeclared();
        runtime::env().setProgramFolder(m_program.path());
        runtime::env().setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 40, 12)); });
        runtime::env()._xtemppath = m_program.path() + u"/temp/"_s;
        runtime::Settings::instance().resetToDefaults();
        framework::registerServiceConsole();
        m_console = qobject_cast<qvtool *>(framework::createWindow(u"qvtool"_s));
        ASSERT_NE(m_console, nullptr);
        ASSERT_TRUE(m_console->open());
    }
    void TearDown() override
    {
        if (m_console)
            delete m_console.data();
        runtime::env().setClock({});
    }

    QLineEdit *input(const char *name = "input1") const
    {
        return m_console->findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    QString prompt(const char *name = "prompt") const
    {
        return m_console->findChild<QLabel *>(QString::fromLatin1(name))->text();
    }
    // Types over what the input shows and confirms it with Enter.
    void enter(const QString &text, const char *name = "input1")
    {
        QLineEdit *e = input(name);
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        for (const QChar ch : text) {
            if (ch.unicode() < 128)
                QTest::keyClick(e, char(ch.unicode()));
            else // what an input method hands the box
                QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        QTest::keyClick(e, Qt::Key_Return);
    }
    void confirmShown(const char *name = "input1") { QTest::keyClick(input(name), Qt::Key_Return); }
    bool ended() const { return !m_console || m_console->isReleased(); }
    QString settingsFile() const { return runtime::env().settingsFilePath(); }
    // The value the settings file holds under a name.
    QString storedText(const QString &name) const
    {
        runtime::SettingsValues v;
        runtime::readSettingsFile(settingsFile(), &v);
        for (const runtime::NamedSettingsValue &nv : v)
            if (nv.name.compare(name, Qt::CaseInsensitive) == 0)
                return nv.value.text;
        return QString();
    }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_program;
    QPointer<qvtool> m_console;
};

TEST_F(Console, MenuPromptAndFooter)
{
    EXPECT_EQ(m_console->windowTitle(), u"參數設定管理系統"_s);
    const QStringList lines = m_console->screenLines();
    EXPECT_LE(lines.size(), 20);
    const QString all = lines.join(u'\n');
    for (const QString &entry :
         {u"[1].設定參數"_s, u"[9].設定參數9"_s, u"[A].設定參數0"_s, u"[B].設定變數"_s, u"[C].執行指令"_s,
          u"[G].暫存路徑"_s, u"[J ].Sql通道測試"_s, u"[K].選擇頁數"_s, u"[0 ].結束作業"_s})
        EXPECT_TRUE(all.contains(entry)) << entry.toStdString();
    // Three entries to a line.
    EXPECT_TRUE(lines.at(1).startsWith(u"[1].設定參數"_s));
    EXPECT_TRUE(lines.at(1).contains(u"[3].設定參數3"_s));
    EXPECT_TRUE(lines.last().startsWith(u"系統日期:20240305   時間:09:40:12"_s)) << lines.last().toStdString();
    EXPECT_TRUE(lines.last().endsWith(framework::ProductInfo::maker()));
    EXPECT_EQ(prompt(), u"功能選擇<0->K>:"_s);
    EXPECT_EQ(input()->text(), u"0"_s);
    EXPECT_EQ(input()->maxLength(), 1);
    EXPECT_TRUE(input("input2")->isHidden());

    // A key that names no entry changes nothing and is offered again; 0 ends the console.
    enter(u"x"_s);
    EXPECT_EQ(m_console->step(), Step::Choice);
    EXPECT_EQ(input()->text(), u"X"_s);
    EXPECT_FALSE(QFile::exists(settingsFile()));
    EXPECT_TRUE(m_ui.messages().isEmpty());
    enter(u"0"_s);
    EXPECT_TRUE(ended());
}

TEST_F(Console, ChangingOnePositionOfAString)
{
    struct Case
    {
        QString key;
        QChar string;
        int position;
        QString typed, stored;
    };
    const Case cases[] = {
        {u"1"_s, u'1', 31, u"2"_s, u"2"_s},   {u"9"_s, u'9', 400, u"X"_s, u"X"_s}, {u"a"_s, u'0', 5, u"z"_s, u"z"_s},
        {u"A"_s, u'0', 1, QString(), u" "_s}, // a blank is a character like any other
        {u"5"_s, u'5', 120, u"7"_s, u"7"_s},
    };
    for (const Case &c : cases) {
        m_ui.reset();
        QFile::remove(settingsFile());
        const QString before = runtime::Settings::instance().string(c.string);
        enter(c.key);
        ASSERT_EQ(m_console->step(), Step::Position) << c.key.toStdString();
        EXPECT_EQ(prompt(), u"輸入參數<1-400>:"_s);
        EXPECT_EQ(input()->text(), u"1"_s);
        // Positions outside 1 to 400 are refused by the input: typed again.
        for (const QString &bad : {u"0"_s, u"401"_s}) {
            enter(bad);
            EXPECT_EQ(m_console->step(), Step::Position);
        }
        enter(QString::number(c.position));
        ASSERT_EQ(m_console->step(), Step::Character);
        EXPECT_EQ(prompt(), u"改為:"_s);
        EXPECT_EQ(input()->text(), before.mid(c.position - 1, 1));
        enter(c.typed);
        const QString after = runtime::Settings::instance().string(c.string);
        EXPECT_EQ(after.mid(c.position - 1, 1), c.stored) << c.key.toStdString();
        EXPECT_EQ(after.left(c.position - 1) + after.mid(c.position),
                  before.left(c.position - 1) + before.mid(c.position));
        ASSERT_EQ(m_ui.messages().size(), 1);
        EXPECT_EQ(m_ui.messages().at(0).title, u"訊息視窗"_s);
        EXPECT_EQ(m_ui.messages().at(0).text, u"參數設定完成"_s);
        EXPECT_EQ(m_ui.messages().at(0).icon, runtime::MessageIcon::Information);
        // Written at once: the file holds the new string.
        const QString name = c.string == u'1' ? u"_xsysmark"_s : u"_xsysmark"_s + c.string;
        EXPECT_EQ(storedText(name).mid(c.position - 1, 1), c.stored) << name.toStdString();
        EXPECT_EQ(m_console->step(), Step::Choice);
        EXPECT_EQ(input()->text(), u"0"_s);
    }
    // The same character again still rewrites the file.
    QFile::remove(settingsFile());
    enter(u"1"_s);
    enter(u"31"_s);
    confirmShown();
    EXPECT_TRUE(QFile::exists(settingsFile()));
}

TEST_F(Console, TheEnglishSwitchTakesEffectAtTheNextRedraw)
{
    enter(u"A"_s);
    enter(u"97"_s);
    enter(u"!"_s);
    // The confirmation stays Chinese; the menu, the prompts and the other boxes turn English.
    EXPECT_EQ(m_ui.messages().at(0).text, u"參數設定完成"_s);
    EXPECT_EQ(m_ui.messages().at(0).title, u"訊息視窗"_s);
    EXPECT_TRUE(m_console->screenLines().join(u'\n').contains(u"[1].set param"_s));
    EXPECT_TRUE(m_console->screenLines().last().startsWith(u"System date:20240305   time:09:40:12"_s));
    EXPECT_EQ(prompt(), u"function select<0->K>:"_s);
    EXPECT_EQ(m_console->windowTitle(), u"參數設定管理系統"_s); // the title keeps its opening wording
    enter(u"K"_s);
    EXPECT_EQ(m_ui.messages().at(1).text, u"Pages to select settings to complete"_s);
    EXPECT_EQ(m_ui.messages().at(1).title, u"Message window"_s);
}

TEST_F(Console, SettingAPublicValueByName)
{
    runtime::env()._xtitle = u"  舊公司  "_s;
    enter(u"B"_s);
    EXPECT_EQ(prompt(), u"輸入變數名稱:"_s);
    enter(u" _XTITLE "_s);
    ASSERT_EQ(m_console->step(), Step::VariableValue);
    EXPECT_EQ(prompt(), u"_XTITLE改為:"_s);
    EXPECT_EQ(input()->text(), u"舊公司"_s + QString(34, u' ')); // 40 positions, a Chinese character fills two
    enter(u"  新公司  "_s);
    EXPECT_EQ(runtime::env()._xtitle, u"新公司"_s);
    EXPECT_EQ(storedText(u"_xtitle"_s), u"新公司"_s);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S變數設定完成"_s});
    EXPECT_EQ(input()->text(), u"0"_s);

    // A value longer than the input is offered whole, so confirming it keeps every character.
    const QString address = u"臺北市中正區重慶南路一段一二三號四樓之五 遠東大樓 B 棟 1234 室"_s;
    runtime::env()._xaddress = address;
    enter(u"B"_s);
    enter(u"_xaddress"_s);
    EXPECT_EQ(input()->text(), address);
    confirmShown();
    EXPECT_EQ(runtime::env()._xaddress, address);

    // Numbers are edited as text; a text that is no number is refused.
    m_ui.reset();
    enter(u"B"_s);
    enter(u"_xformrgb"_s);
    enter(u"abc"_s);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S變數 _xformrgb 須為數字"_s});
    enter(u"B"_s);
    enter(u"_xformrgb"_s);
    enter(u"255"_s);
    EXPECT_EQ(runtime::env()._xformrgb, 255);

    m_ui.reset();
    enter(u"B"_s);
    enter(u"_xnosuch"_s);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S無此變數: _xnosuch"_s});
    EXPECT_EQ(m_console->step(), Step::Choice);
    // An empty name ends the console.
    enter(u"B"_s);
    enter(QString());
    EXPECT_TRUE(ended());
}

TEST_F(Console, CommandsRunInTheSiteProgramInterpreterAndAreLogged)
{
    runtime::Settings::instance().setMark(u'1', 104, 1, u"1"_s);
    ASSERT_TRUE(runtime::Crtqvlog());
    const qint64 rowsBefore = runtime::activityLogRows().value_or(-1);
    enter(u"c"_s);
    EXPECT_EQ(prompt(), u"指令:"_s);
    const QString statement = u"msgbox('S日期格式 ' + getmark(31, 1))"_s;
    enter(statement);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S日期格式 0"_s});
    EXPECT_EQ(input()->text(), statement);
    // Confirming the line unchanged runs it again.
    confirmShown();
    EXPECT_EQ(m_ui.texts().size(), 2);
    // A failing statement is reported and the console stays; no process can be started from here.
    m_ui.reset();
    enter(u"require('child_process').execSync('touch escaped')"_s);
    ASSERT_EQ(m_ui.messages().size(), 1);
    EXPECT_TRUE(m_ui.messages().at(0).text.startsWith(u"指令執行失敗:\n"_s))
        << m_ui.messages().at(0).text.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(m_program.path()).filePath(u"escaped"_s)));
    EXPECT_EQ(m_console->step(), Step::Command);
    EXPECT_EQ(runtime::activityLogRows().value_or(-1), rowsBefore + 3);
    // Clearing the line goes back to the menu, which offers C again.
    enter(u"   "_s);
    EXPECT_EQ(m_console->step(), Step::Choice);
    EXPECT_EQ(input()->text(), u"C"_s);
    EXPECT_FALSE(ended());
}

TEST_F(Console, TemporaryFolderStoredAsTyped)
{
    enter(u"G"_s);
    EXPECT_EQ(prompt(), u"暫存檔案路徑改為:"_s);
    EXPECT_EQ(input()->text().trimmed(), runtime::env()._xtemppath.trimmed());
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    enter(u" "_s + outside.path() + u" "_s);
    EXPECT_EQ(runtime::env()._xtemppath, outside.path()); // no separator added
    EXPECT_EQ(storedText(u"_xtemppath"_s), outside.path());
    EXPECT_EQ(m_ui.texts(), QStringList{u"S暫存檔路徑設定完成"_s});
    EXPECT_EQ(input()->text(), u"0"_s);
    // A folder of the program's own may be missing: the start-up makes it.
    m_ui.reset();
    enter(u"G"_s);
    enter(u"work/tmp"_s);
    EXPECT_EQ(runtime::env()._xtemppath, u"work/tmp"_s);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S暫存檔路徑設定完成"_s});
}

TEST_F(Console, TemporaryFolderOutsideTheProgramMustBeAWritableFolder)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString file = outside.filePath(u"plain.txt"_s);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString readOnly = outside.filePath(u"ro"_s);
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // The writability asked of a check of the test's own: as root every folder takes new files.
    runtime::setFolderWritableCheck([readOnly](const QString &folder) { return folder != readOnly; });
    const auto restore = qScopeGuard([] { runtime::setFolderWritableCheck({}); });
    const struct
    {
        QString typed, refusal;
    } cases[] = {
        {outside.filePath(u"missing"_s),
         u"W暫存目錄 %1 不存在,請輸入已存在的目錄"_s.arg(outside.filePath(u"missing"_s))},
        {file, u"W暫存目錄 %1 不是目錄,請重新輸入"_s.arg(file)},
        {readOnly, u"W暫存目錄 %1 無法寫入,請確認權限後重新輸入"_s.arg(readOnly)},
    };
    const QString before = runtime::env()._xtemppath;
    for (const auto &c : cases) {
        m_ui.reset();
        enter(u"G"_s);
        enter(c.typed);
        EXPECT_EQ(m_ui.texts(), QStringList{c.refusal}) << c.typed.toStdString();
        EXPECT_EQ(runtime::env()._xtemppath, before) << c.typed.toStdString();
        EXPECT_FALSE(QFile::exists(settingsFile())) << "nothing written";
        // Back at the menu, with the step offered again.
        EXPECT_EQ(m_console->step(), Step::Choice);
        EXPECT_EQ(input()->text(), u"G"_s);
    }
    confirmShown();
    enter(outside.path());
    EXPECT_EQ(runtime::env()._xtemppath, outside.path());
}

TEST_F(Console, PageRangePrompt)
{

    m_ui.reset();
    enter(u"K"_s);
    EXPECT_EQ(runtime::getmark(78, 1), u"1"_s);
    EXPECT_EQ(storedText(u"_xsysmark"_s).mid(77, 1), u"1"_s);
    // K is offered again: confirming it sets the position once more, with the same message.
    EXPECT_EQ(input()->text(), u"K"_s);
    confirmShown();
    EXPECT_EQ(m_ui.texts(), (QStringList{u"S頁數選擇設定完成"_s, u"S頁數選擇設定完成"_s}));
}

// Key J on the run's database server: the server, the database, the user and the password typed, both ways.
TEST_F(Console, ServerConnectionTestConnectsWithWhatWasTyped)
{
    QString error;
    testsupport::PgServer *server = testsupport::PgServer::shared(&error);
    ASSERT_TRUE(server) << error.toStdString();
    const auto account = server->newAccount(&error);
    ASSERT_TRUE(account) << error.toStdString();
    platform::SqlServer driver;
    runtime::setSqlDriver(&driver);
    const auto noDriver = qScopeGuard([] { runtime::setSqlDriver(nullptr); });
    testsupport::ScopedEnvironment env;
    env.set("PGPASSFILE", m_program.filePath(u"no-password-file"_s).toUtf8()); // only the typed password serves
    testsupport::LogRecorder log;

    struct Case
    {
        const char *name;
        QString password;
        QString box;
    } cases[] = {
        {"a wrong password", u"Wr0ng-pass"_s, u"通道無法建立,測試失敗"_s},
        {"the password", account->password, u"通道測試成功"_s},
    };
    for (const Case &c : cases) {
        m_ui.reset();
        enter(u"J"_s);
        EXPECT_EQ(prompt(), u"Server:"_s);
        EXPECT_EQ(prompt("prompt2"), u"Dbc:"_s);
        EXPECT_EQ(input("input2")->text(), u"VEZIZ"_s);
        enter(server->socketFolder());      // to the second input
        enter(account->database, "input2"); // both confirmed
        ASSERT_EQ(m_console->step(), Step::Login) << c.name;
        EXPECT_EQ(prompt(), u"Uid:"_s);
        EXPECT_EQ(prompt("prompt2"), u"Pwd:"_s);
        EXPECT_EQ(input("input2")->echoMode(), QLineEdit::Password) << "the password shows no typed characters";
        enter(account->user);
        enter(c.password, "input2");
        ASSERT_EQ(m_ui.notices().size(), 1) << c.name;
        EXPECT_EQ(m_ui.notices().at(0).text, u"連結登入SQL SERVER 中..........."_s);
        ASSERT_EQ(m_ui.messages().size(), 1) << c.name;
        EXPECT_EQ(m_ui.messages().at(0).text, c.box) << c.name;
        EXPECT_EQ(m_ui.messages().at(0).title, u"訊息視窗"_s);
        EXPECT_TRUE(input("input2")->text().isEmpty()) << "the typed password is not kept in the input";
        EXPECT_EQ(input()->text(), u"0"_s);
    }
    const int handle = runtime::env()._xconnectionid.toInt();
    ASSERT_GE(handle, 1) << "the handle of the test connection";
    runtime::SqlRows rows;
    ASSERT_TRUE(runtime::sqlConnection(handle)->run(u"SELECT current_user"_s, {}, &rows));
    EXPECT_EQ(rows.rows.at(0).at(0).toString(), account->user);
    EXPECT_FALSE(QFile::exists(settingsFile())) << "nothing is written";
    for (const QString &password : {u"Wr0ng-pass"_s, account->password})
        EXPECT_FALSE(log.holds(password)) << "no password in the log";
    EXPECT_TRUE(log.holds(u"password authentication failed"_s)) << "why it failed is in the log";

    // An empty server name ends the console.
    enter(u"J"_s);
    enter(QString());
    enter(QString(), "input2");
    EXPECT_TRUE(ended());
}

TEST(ConsoleRun, RunReturnsWhenTheTechnicianEndsIt)
{
    testsupport::ScopedRuntimeState state;
    testsupport::ScopedMessageUi ui;
    QTemporaryDir program;
    runtime::env().setProgramFolder(program.path());
    runtime::Settings::instance().resetToDefaults();
    testsupport::whenOpen(u"qvtool"_s, [](framework::stdforms *w) {
        auto *e = w->findChild<QLineEdit *>(u"input1"_s);
        e->selectAll();
        QTest::keyClicks(e, u"0"_s);
        QTest::keyClick(e, Qt::Key_Return);
    });
    qvtool::run();
    EXPECT_EQ(framework::stdforms::openWindow(u"qvtool"_s), nullptr);
}

} // namespace

namespace {

TEST(ToolMenu, EditMenuOnTheFocusedBox)
{
    QLineEdit edit;
    edit.setText(u"A001 客戶"_s);
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    QStringList entries;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                entries.append(a->text());
        for (QAction *a : menu->actions())
            if (a->objectName() == u"editselectall"_s)
                a->trigger();
        menu->close();
    });
    framework::tool_menu_model();
    EXPECT_EQ(entries.size(), 4);
    EXPECT_EQ(entries.value(0), u"剪  下"_s);
    EXPECT_EQ(entries.value(3), u"全 選"_s);
    EXPECT_EQ(edit.selectedText(), u"A001 客戶"_s);
}

} // namespace
