#include "app/startup.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/mainframe.h"
#include "framework/msgboxui.h"
#include "framework/reportoutput.h"
#include "framework/stdforms.h"
#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace app {

namespace {

bool writable(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    QTemporaryFile probe(QDir(folder).filePath(u"probe_XXXXXX"_s));
    return probe.open();
}

QString productTitle()
{
    return u"進銷存管理系統"_s;
}

// Stores the once-only markers of the settings file; a failed write is shown, and the task is due again.
bool saveSettings()
{
    const runtime::SettingsFileResult r = runtime::env().save();
    if (!r.ok())
        runtime::msgbox(u"W"_s + r.message);
    return r.ok();
}

} // namespace

QString defaultDataFolder(const QString &programFolder)
{
    const QString beside = QDir(programFolder).filePath(u"data"_s);
    if (writable(beside))
        return beside;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"data"_s);
}

Startup::Startup(Options options) : m_options(std::move(options)) {}

Startup::~Startup()
{
    shutdown();
}

QString Startup::caption(const QString &company, const QString &version, const QString &layoutCode)
{
    QString name = company;
    name.remove(u' ');
    name.remove(u'\u3000');
    const QString edition = layoutCode == u"010"_s ? u"寄賣"_s : u"整合"_s;
    return productTitle() + u" 公司名稱:"_s + name + u"   軟體版本:V"_s + version + u'(' + edition + u"版)"_s;
}

bool Startup::end(int exitCode, const QString &error)
{
    m_exitCode = exitCode;
    if (!error.isEmpty())
        m_error = error;
    return false;
}

bool Startup::start()
{
    using runtime::env;
    using runtime::getmark;
    using runtime::getNmark;
    using runtime::msgbox;
    m_started = true;
    m_programFolder =
        m_options.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_options.programFolder;
    env().setProgramFolder(m_programFolder);

    // What init cannot do below the data engine and the windows.
    runtime::InitHooks hooks;
    hooks.closeData = [this](bool) {
        if (m_db)
            m_db->defaultSession().closeAll();
    };
    hooks.checkActivityLog = [] {
        QString err;
        if (!runtime::checkActivityLog(&err))
            msgbox(u"W"_s + err);
    };
    runtime::setInitHooks(std::move(hooks));
    const runtime::InitResult init = runtime::init(1);
    if (!init.proceed)
        return end(init.message.isEmpty() ? 0 : 1, init.message);

    const QDir program(m_programFolder);
    if (!QFileInfo::exists(program.filePath(u"sysinit.pas"_s))) {
        const QString os = m_options.operatingSystem.isEmpty() ? operatingSystemText() : m_options.operatingSystem;
        if (operatingSystemRefused(os)) {
            msgbox(u"W本版本與作業系統有相容性問題,無法使用,必須升級才能使用!"_s);
            return end(1, u"operating system refused: "_s + os);
        }
    }

    env()._xtelidno.clear();
    env()._xtelstatus = u"0"_s;
    if (getNmark(u'5', 1, 1) != u"0"_s)
        env()._xtelidno = getNmark(u'5', 43, 5).trimmed();

    env()._xsyspath = startupSysPath(env()._xsyspath);
    m_searchPath = searchPathFolders(m_programFolder, env()._xsyspath);

    if (QFileInfo::exists(program.filePath(u"odm.ini"_s)))
        runtime::Settings::instance().setMark(u'1', 115, 1, u"1"_s);
    env()._xverno = runtime::Env::programVersion();
    env()._xprgver = u"DBF"_s;

    if (!openData())
        return false;
    // Windows find the data folder and the runtime's window services (active window, calendar, script
    // procedures) through the framework.
    framework::setCurrentDatabase(m_db.get());
    framework::installWindowServices();
    framework::registerReportWindows();
    if (!dataTasks())
        return false;

    m_layoutCode = getmark(253, 1) + getmark(262, 1) + getmark(374, 1);
    if (m_layoutCode != u"001"_s && m_layoutCode != u"010"_s) {
        qWarning().noquote() << "unknown layout code" << m_layoutCode << "- the combined layout opens";
        m_layoutCode = u"001"_s;
    }
    dressFrame();
    archiveLog();
    env()._xcostmark = u"1"_s;
    // Caller identification through the caller-ID box ("2") needs its device library, which this platform
    // does not have; the launcher polls nothing then.

    m_loggedIn = true;
    if (getmark(40, 1) == u"1"_s) {
        if (m_options.login) {
            m_loggedIn = m_options.login(*m_db);
        } else {
            qWarning() << "login is on but no login window is installed: nobody can log in";
            m_loggedIn = false;
        }
    }
    // The launcher and the menu open whatever the login's result.
    if (m_options.openLauncher)
        m_options.openLauncher(m_layoutCode, m_frame);
    return true;
}

bool Startup::openData()
{
    m_dataFolder = m_options.dataFolder.isEmpty() ? defaultDataFolder(m_programFolder) : m_options.dataFolder;
    engine::Database::Options o;
    o.dataFolder = m_dataFolder;
    o.tempFolder = runtime::env()._xtemppath;
    QString err;
    m_db = engine::Database::open(o, &err);
    bool created = false;
    if (m_db) {
        created = m_db->catalogue(u"ST"_s).tables.empty();
        if (!database::createMissingDatabases(*m_db, database::displayStatus, &err))
            m_db.reset();
    }
    if (!m_db) {
        runtime::msgbox(u"W資料庫無法開啟: "_s + err);
        return end(1, err);
    }
    m_createdData = created;
    if (created) {
        // New databases are built in the program's own layout: nothing to rebuild or upgrade.
        runtime::Settings::instance().setMark(u'9', 1, 1, u"!"_s);
        runtime::env()._xoldverno = runtime::env()._xverno;
        saveSettings();
    }
    return true;
}

bool Startup::dataTasks()
{
    using runtime::env;
    using runtime::msgbox;
    if (runtime::getmark(105, 1) != u"0"_s)
        return true;

    if (runtime::getNmark(u'9', 1, 1) != u"!"_s) {
        const RebuildResult r = rebuildSalesHeaders(*m_db);
        switch (r.outcome) {
        case RebuildOutcome::InUse:
            msgbox(u"W銷貨單系統目前仍有使用者未離線,請確認後再執行!"_s);
            return end(1, u"OUTP in use"_s);
        case RebuildOutcome::Failed:
            msgbox(u"W銷貨單重整失敗,資料未變更,下次啟動時將再重整:"_s + r.message);
            return end(1, r.message);
        case RebuildOutcome::Done:
            // Marked only now that the rebuild has committed: a failure part-way leaves it due.
            runtime::Settings::instance().setMark(u'9', 1, 1, u"!"_s);
            saveSettings();
            msgbox(u"S銷貨單重整完成,請重新進入系統"_s);
            return end(0);
        }
    }

    if (env()._xoldverno != env()._xverno) {
        if (msgbox(u"Y請確認已先作備份及所有使用者已離線,是否繼續"_s) != runtime::AnswerYes) {
            msgbox(u"S請重新確認後再執行本系統!"_s);
            return end(0);
        }
        const UpgradeResult r = m_options.dataUpgrade ? m_options.dataUpgrade(*m_db) : structureUpdate(*m_db);
        // The data version is stored only for an upgrade that ran to its end; otherwise the question comes again.
        if (r.outcome == UpgradeResult::Outcome::Done) {
            const QString before = env()._xoldverno;
            env()._xoldverno = env()._xverno;
            if (saveSettings())
                msgbox(u"S版本已更新為"_s + env()._xverno);
            else
                env()._xoldverno = before;
        }
    }
    return true;
}

void Startup::dressFrame()
{
    using runtime::env;
    m_frame = new framework::MainFrame;
    m_frame->setAttribute(Qt::WA_DeleteOnClose, false);
    m_frame->setWindowTitle(caption(env()._xtitle, env()._xverno, m_layoutCode));
    const QDir jpg(QDir(m_programFolder).filePath(u"jpg"_s));
    if (QFileInfo::exists(jpg.filePath(u"norvane.ico"_s)))
        m_frame->setWindowIcon(QIcon(jpg.filePath(u"norvane.ico"_s)));
    if (QFileInfo::exists(jpg.filePath(u"qvbk.jpg"_s)))
        m_frame->mdiArea()->setBackground(QPixmap(jpg.filePath(u"qvbk.jpg"_s)));
    if (auto *ui = dynamic_cast<framework::MessageBoxUi *>(runtime::messageUi()))
        ui->setHost(m_frame);
    if (m_options.showFrame) {
        // Without a window manager (a kiosk session) a maximise request alone changes nothing.
        if (QScreen *screen = m_frame->screen())
            m_frame->setGeometry(screen->availableGeometry());
        m_frame->showMaximized();
    }
}

void Startup::archiveLog()
{
    runtime::archiveActivityLog();
}

int Startup::run()
{
    if (!m_loggedIn)
        return 0;
    return QApplication::exec();
}

void Startup::shutdown()
{
    if (!m_started)
        return;
    m_started = false;
    // The caller-ID box, when one was used, would be freed here first.
    runtime::init(0);
    runtime::setInitHooks({});
    if (auto *ui = dynamic_cast<framework::MessageBoxUi *>(runtime::messageUi()); ui && ui->host() == m_frame)
        ui->setHost(nullptr);
    if (m_frame) {
        m_frame->setWindowTitle(QString());
        m_frame->setWindowIcon(QIcon());
    }
    delete m_frame.data();
    framework::setCurrentDatabase(nullptr);
    m_db.reset();
}

} // namespace app
