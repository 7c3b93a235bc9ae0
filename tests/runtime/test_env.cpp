#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/childprocess.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using runtime::Env;
using runtime::getmark;
using runtime::init;
using runtime::Settings;

namespace {

bool touch(const QString &path, const QByteArray &bytes = "x")
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A program folder of its own, a fixed clock, a recording message UI and hooks that count their calls.
class Init : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        env().setProgramFolder(m_dir.path());
        env().setClock([this] { return m_now; });
        runtime::InitHooks h;
        h.closeData = [this](bool every) { m_closed.append(every); };
        h.serviceConsole = [this] { ++m_consoleRuns; };
        h.checkActivityLog = [this] { ++m_logChecks; };
        h.loadKeyboardLayouts = [this] { ++m_layoutLoads; };
        runtime::setInitHooks(h);
    }
    void TearDown() override { runtime::setInitHooks({}); }

    static Env &env() { return Env::instance(); }
    QString file(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    // A settings file as a settings window leaves it: the defaults with some positions and values changed.
    void writeSettings(const std::function<void()> &change)
    {
        env().resetToDeclared();
        change();
        ASSERT_TRUE(env().save(file(u"sysinit.ovl"_s)).ok());
        env().resetToDeclared();
    }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_dir;
    QDateTime m_now{QDate(2025, 3, 31), QTime(23, 59, 0)};
    QList<bool> m_closed;
    int m_consoleRuns = 0, m_logChecks = 0, m_layoutLoads = 0;
};

// A fresh program: a settings position set before anything uses the runtime's values, then the first use of
// those values, then the start-up in the folder given (which holds no settings file). Reports the position
// after each step.
TESTSUPPORT_CHILD(settingsBeforeFirstUse)
{
    Settings::instance().setMark(u'1', 284, 1, u"A"_s);
    Settings::instance().setString(u'j', u"own"_s);
    Env &e = Env::instance();
    testsupport::childSendLine(getmark(284, 1) + u'/' + Settings::instance().string(u'j') + u'/' + e._xbkdir);
    e.setProgramFolder(args.value(0));
    if (!init(1).proceed)
        return 1;
    testsupport::childSendLine(getmark(284, 1) + u'/' + Settings::instance().string(u'j').left(3));
    return 0;
}

// Only an explicit reset brings the settings strings to their defaults: the runtime's first use keeps what was
// set before it, and the start-up still starts from the defaults before it reads the settings file.
TEST(EnvFirstUse, KeepsTheSettingsSetBeforeItAndTheStartUpResetsThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto child = testsupport::startChild(u"settingsBeforeFirstUse"_s, {dir.path()});
    ASSERT_TRUE(child);
    EXPECT_EQ(testsupport::readLine(*child), u"A/own/QV_BACK"_s);
    EXPECT_EQ(testsupport::readLine(*child), u"0/000"_s);
    ASSERT_TRUE(testsupport::waitForExit(*child));
    EXPECT_EQ(child->exitCode(), 0);
}

TEST_F(Init, FirstStartWithoutSettingsFile)
{
    const runtime::InitResult r = init(1);
    ASSERT_TRUE(r.proceed) << r.message.toStdString();
    EXPECT_TRUE(m_ui.messages().isEmpty());
    EXPECT_EQ(m_closed, QList<bool>{true});

    const Env &e = env();
    EXPECT_EQ(e._xformrgb, 14215660);
    EXPECT_EQ(e._xverno, u"06.00.0021"_s);
    EXPECT_EQ(e._xoldverno, QString()); // the start-up asks about the data version
    EXPECT_EQ(e._xprgver, u"DBF"_s);
    EXPECT_EQ(e._xsyspath, u"rpt,prg,udf;jpg;frm;lib"_s);
    EXPECT_EQ(e._xsyspath.size(), 23);
    EXPECT_EQ(e._xbkdir, u"QV_BACK"_s);
    EXPECT_EQ(e._xdtglist, u"DBUSER"_s);
    EXPECT_EQ(e._xtoday, QDate(2025, 3, 31));
    EXPECT_EQ(e._ysysmark, QStringList(10, QString(500, u'0')));
    EXPECT_TRUE(e._xnowuser.isEmpty());
    EXPECT_EQ(e.ur(60, 200), QString());
    EXPECT_EQ(e.dateFormat, runtime::DateFormat::RepublicEra);

    const QRegularExpression unique(u"^_[0-9A-Z]{9}$"_s);
    EXPECT_TRUE(unique.match(e._xsysrunid).hasMatch()) << e._xsysrunid.toStdString();
    EXPECT_EQ(e._xtemppath, file(u"temp"_s) + u'/');
    EXPECT_TRUE(e._xtfile.startsWith(e._xtemppath));
    EXPECT_TRUE(unique.match(e._xtfile.mid(e._xtemppath.size())).hasMatch());
    EXPECT_EQ(e._xalias, e._xtfile.mid(e._xtemppath.size()));
    for (const char16_t *sub : {u"temp", u"upd", u"bak", u"jpg", u"prg"})
        EXPECT_TRUE(QDir(file(QString::fromUtf16(sub))).exists()) << QString::fromUtf16(sub).toStdString();
    EXPECT_FALSE(QFile::exists(file(u"sysinit.ovl"_s))); // the system makes no settings file of its own
}

TEST_F(Init, RestoresTheFileAndAppliesItsPositions)
{
    const QString temp = file(u"scratch/tmp"_s);
    writeSettings([&] {
        Settings &s = Settings::instance();
        s.setMark(u'1', 31, 1, u"1"_s);
        s.setMark(u'1', 38, 1, u"1"_s);
        s.setMark(u'1', 62, 1, u"1"_s);
        env()._xtitle = u"測試公司"_s;
        env()._xtemppath = temp; // without its separator
        env()._xoldverno = u"06.00.0020"_s;
        env()._xsyspath = u"rpt"_s;
        env()._xprgver = u"  "_s;
    });
    ASSERT_TRUE(init(1).proceed);
    const Env &e = env();
    EXPECT_EQ(e._xtitle, u"測試公司"_s);
    EXPECT_EQ(e._xoldverno, u"06.00.0020"_s);
    EXPECT_EQ(e._xtemppath, temp + u'/');
    EXPECT_TRUE(QDir(temp).exists());
    EXPECT_EQ(e._xsyspath, u"rpt"_s); // a stored list stays; the start-up judges whether it is too short
    EXPECT_EQ(e._xprgver, u"DBF"_s);
    EXPECT_EQ(e.dateFormat, runtime::DateFormat::MonthDayYear);
    EXPECT_TRUE(e.statusBar);
    EXPECT_FALSE(e.nullAsEmpty);
}

TEST_F(Init, DateFormatsFromPosition31)
{
    const std::pair<QString, runtime::DateFormat> cases[] = {
        {u"1"_s, runtime::DateFormat::MonthDayYear}, {u"2"_s, runtime::DateFormat::YearMonthDay},
        {u"3"_s, runtime::DateFormat::DayMonthYear}, {u"0"_s, runtime::DateFormat::RepublicEra},
        {u"9"_s, runtime::DateFormat::RepublicEra},  {u" "_s, runtime::DateFormat::RepublicEra},
    };
    for (const auto &[mark, format] : cases)
        EXPECT_EQ(runtime::dateFormatFromMark(mark), format) << mark.toStdString();
}

TEST_F(Init, FormColourDefaultsOnlyWhenZero)
{
    const std::pair<qint64, qint64> cases[] = {{0, 14215660}, {255, 255}, {16777215, 16777215}};
    for (const auto &[stored, expected] : cases) {
        writeSettings([&] { env()._xformrgb = stored; });
        ASSERT_TRUE(init(1).proceed);
        EXPECT_EQ(env()._xformrgb, expected) << stored;
    }
}

TEST_F(Init, MarkerFiles)
{
    writeSettings([] { Settings::instance().setMark(u'1', 115, 1, u"0"_s); });
    ASSERT_TRUE(touch(file(u"vipid.key"_s)));
    ASSERT_TRUE(init(1).proceed);
    EXPECT_EQ(getmark(115, 1), u"1"_s);

    // The service console runs instead of the system, its marker is erased, and the next start is normal.
    ASSERT_TRUE(touch(file(u"sysinit.exe"_s)));
    EXPECT_FALSE(init(1).proceed);
    EXPECT_EQ(m_consoleRuns, 1);
    EXPECT_FALSE(QFile::exists(file(u"sysinit.exe"_s)));
    EXPECT_TRUE(init(1).proceed);
    EXPECT_EQ(m_consoleRuns, 1);
}

TEST_F(Init, ActivityLogAndKeyboardLayoutsFollowTheirPositions)
{
    ASSERT_TRUE(init(1).proceed);
    EXPECT_EQ(m_logChecks, 0);
    EXPECT_EQ(m_layoutLoads, 0);
    writeSettings([] {
        Settings::instance().setMark(u'1', 104, 1, u"1"_s);
        Settings::instance().setMark(u'0', 129, 1, u"!"_s);
    });
    ASSERT_TRUE(init(1).proceed);
    EXPECT_EQ(m_logChecks, 1);
    EXPECT_EQ(m_layoutLoads, 1);
    ASSERT_TRUE(init(3).proceed); // the reduced start-up does neither
    EXPECT_EQ(m_logChecks, 1);
    EXPECT_EQ(m_layoutLoads, 1);
}

TEST_F(Init, UnreadableSettingsFileEndsTheRunAndKeepsTheFile)
{
    writeSettings([] { Settings::instance().setMark(u'1', 40, 1, u"1"_s); });
    QFile f(file(u"sysinit.ovl"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray good = f.readAll();
    ASSERT_TRUE(f.resize(good.size() / 2));
    f.close();

    const runtime::InitResult r = init(1);
    EXPECT_FALSE(r.proceed);
    ASSERT_EQ(m_ui.messages().size(), 1);
    EXPECT_EQ(m_ui.messages().at(0).kind, u'W');
    EXPECT_EQ(m_ui.messages().at(0).title, u"警示視窗"_s);
    EXPECT_TRUE(m_ui.messages().at(0).text.contains(u"sysinit.ovl"_s));
    EXPECT_EQ(f.size(), good.size() / 2); // never replaced by defaults
}

TEST_F(Init, TemporaryFolderThatCannotBeMade)
{
    ASSERT_TRUE(touch(file(u"plainfile"_s)));
    writeSettings([&] { env()._xtemppath = file(u"plainfile/temp/"_s); });
    const runtime::InitResult r = init(1);
    EXPECT_FALSE(r.proceed);
    ASSERT_EQ(m_ui.texts().size(), 1);
    EXPECT_TRUE(m_ui.texts().at(0).startsWith(u"W暫存目錄"_s));
    EXPECT_TRUE(r.message.contains(u"plainfile"_s));
}

// The temporary folder is made only inside the program folder: one elsewhere that is not there stops the start,
// and no folder is made there.
TEST_F(Init, ATemporaryFolderOutsideTheProgramIsNeverMade)
{
    QTemporaryDir elsewhere;
    const QString temp = elsewhere.filePath(u"zz/"_s);
    writeSettings([&] { env()._xtemppath = temp; });
    const runtime::InitResult r = init(1);
    EXPECT_FALSE(r.proceed);
    ASSERT_EQ(m_ui.texts().size(), 1);
    EXPECT_EQ(m_ui.texts().at(0),
              u"W暫存目錄 %1 不存在,請以系統工具修改暫存目錄後再執行本系統"_s.arg(QDir::toNativeSeparators(temp)));
    EXPECT_FALSE(QFileInfo::exists(temp));
}

TEST_F(Init, PerWindowModeMovesTheWorkingDate)
{
    ASSERT_TRUE(init(1).proceed);
    EXPECT_EQ(env()._xtoday, QDate(2025, 3, 31));
    m_now = m_now.addSecs(120); // past midnight
    Settings::instance().setMark(u'1', 31, 1, u"3"_s);
    EXPECT_TRUE(init(2).proceed);
    EXPECT_EQ(env()._xtoday, QDate(2025, 4, 1));
    EXPECT_EQ(env().dateFormat, runtime::DateFormat::DayMonthYear);
    EXPECT_EQ(m_closed.size(), 1); // a window's mode closes nothing
}

TEST_F(Init, TeardownClosesBySetting39AndReleasesTheValues)
{
    for (const auto &[mark, every] : {std::pair{u"1"_s, true}, std::pair{u"0"_s, false}}) {
        ASSERT_TRUE(init(1).proceed);
        Settings::instance().setMark(u'1', 39, 1, mark);
        env()._xnowuser = u"ADMIN"_s;
        m_closed.clear();
        EXPECT_TRUE(init(0).proceed);
        EXPECT_EQ(m_closed, QList<bool>{every});
        EXPECT_TRUE(env()._xnowuser.isEmpty());
        EXPECT_TRUE(env()._xtitle.isEmpty());
        EXPECT_EQ(getmark(1, 1), QString());
    }
    m_closed.clear();
    EXPECT_TRUE(init(7).proceed); // any other mode does nothing
    EXPECT_TRUE(m_closed.isEmpty());
}

// What the start-up changed in memory is in the file after a settings window's save and a restart.
TEST_F(Init, StartUpChangesReachTheFileAtTheNextSave)
{
    writeSettings([] { env()._xprgver = QString(); });
    ASSERT_TRUE(touch(file(u"vipid.key"_s)));
    ASSERT_TRUE(init(1).proceed);
    ASSERT_TRUE(env().save().ok()); // a settings window's confirm
    QFile::remove(file(u"vipid.key"_s));
    env().resetToDeclared();
    ASSERT_TRUE(env().restore().ok());
    EXPECT_EQ(getmark(115, 1), u"1"_s);
    EXPECT_EQ(env()._xprgver, u"DBF"_s);
    EXPECT_EQ(env()._xsyspath, u"rpt,prg,udf;jpg;frm;lib"_s);
    EXPECT_EQ(env()._xverno, u"06.00.0021"_s);
}

TEST(UniqueName, NeverTwiceAndOfItsForm)
{
    const QRegularExpression form(u"^_[0-9A-Z]{9}$"_s);
    QSet<QString> seen;
    for (int i = 0; i < 5000; ++i) {
        const QString n = runtime::uniqueName();
        ASSERT_TRUE(form.match(n).hasMatch()) << n.toStdString();
        ASSERT_FALSE(seen.contains(n)) << n.toStdString();
        seen.insert(n);
    }
}

TEST(Tempfile, KindChoosesPathOrBareName)
{
    testsupport::ScopedRuntimeState state;
    Env &e = Env::instance();
    e._xtemppath = u"/tmp/q/"_s;
    const QString path = runtime::tempfile(u'F');
    EXPECT_EQ(path, u"/tmp/q/"_s + e._xalias);
    const QString cursor = runtime::tempfile(u'C');
    EXPECT_EQ(cursor, e._xalias);
    EXPECT_NE(path.mid(7), cursor);
    const QString lower = runtime::tempfile(u'f');
    EXPECT_EQ(lower, u"/tmp/q/"_s + e._xalias);
}

} // namespace
