#include "app/startup.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/tempfiles.h"
#include "framework/desktop.h"
#include "framework/mainframe.h"
#include "framework/msgboxui.h"
#include "framework/phrase.h"
#include "framework/qvtool.h"
#include "framework/reportoutput.h"
#include "framework/stdforms.h"
#include "framework/versview.h"
#include "platform/inputmethod.h"
#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/rights.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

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

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace app {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

QString text(const QString &chinese, const QString &english)
{
    return runtime::libraryText(chinese, english);
}

// Whether this program can create files in the folder (the folder itself is never created here). As the
// operating system decides it for this user, so an administrator's folder is read-only for a clerk.
bool canWriteIn(const QString &folder, QString *reason = nullptr)
{
    if (!QFileInfo(folder).isDir()) {
        if (reason)
            *reason = text(u"資料夾不存在"_s, u"the folder does not exist"_s);
        return false;
    }
    QTemporaryFile probe(QDir(folder).filePath(u".probe_XXXXXX"_s));
    if (probe.open())
        return true;
    if (reason)
        *reason = probe.errorString();
    return false;
}

// Whether this user may write the file (checked with the effective user, as opening it would be).
bool canWriteFile(const QString &path, QString *reason)
{
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0)
        return true;
    *reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

QString databaseFile(const QString &folder, const QString &databaseName)
{
    return QDir(folder).filePath(databaseName.toLower() + u".db"_s);
}

// A data set lives in the folder when any of the eight databases is there.
bool holdsData(const QString &folder)
{
    for (const QString &name : engine::Database::databaseNames())
        if (QFileInfo::exists(databaseFile(folder, name)))
            return true;
    return false;
}

// The folder of a program whose own folder is read-only: under the user's data directory.
QString userWorkFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString productTitle()
{
    return u"進銷存管理系統"_s;
}

// What is wrong with the database files of an existing data set, file by file: missing and empty files can
// be built again by the structure update; a file that is not a database is damaged and is never rebuilt.
struct FileProblems
{
    QList<std::pair<QString, QString>> missing; // the database and its problem: "ST", "st.db 不存在" …
    QString damagedFile;
    QString damagedReason;
};

FileProblems checkDatabaseFiles(const QString &folder)
{
    using Check = engine::Database::FileCheck;
    FileProblems p;
    for (const QString &name : engine::Database::databaseNames()) {
        const QString path = databaseFile(folder, name);
        const QFileInfo info(path);
        const QString file = info.fileName();
        if (!info.exists()) {
            p.missing.append({name, text(u"%1 不存在"_s, u"%1 is missing"_s).arg(file)});
            continue;
        }
        if (info.isFile() && info.size() == 0) {
            p.missing.append({name, text(u"%1 是空檔"_s, u"%1 is empty"_s).arg(file)});
            continue;
        }
        QString openError;
        const Check check = engine::Database::checkDatabaseFile(path, &openError);
        if (check == Check::Database)
            continue;
        p.damagedFile = path;
        p.damagedReason = check == Check::Unreadable     ? openError
                          : check == Check::NotADatabase ? text(u"不是資料庫檔"_s, u"not a database file"_s)
                                                         : text(u"不是檔案"_s, u"not a file"_s);
        return p;
    }
    return p;
}

} // namespace

QString defaultDataFolder(const QString &programFolder)
{
    const QString beside = QDir(programFolder).filePath(u"data"_s);
    if (holdsData(beside) || canWriteIn(programFolder))
        return beside;
    return QDir(userWorkFolder()).filePath(u"data"_s);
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
    // The edition word is the about box's, so the two always agree.
    return productTitle() + u" 公司名稱:"_s + name + u"   軟體版本:V"_s + version + u'(' +
           framework::ProductInfo::editionOf(layoutCode) + u')';
}

bool Startup::end(int exitCode, const QString &error)
{
    m_exitCode = exitCode;
    if (!error.isEmpty())
        m_error = error;
    return false;
}

bool Startup::refuse(const QString &message, const QString &reason)
{
    logStartupProblem(message, reason);
    runtime::msgbox(u"W"_s + message);
    return end(1, reason.isEmpty() ? message : message + u": "_s + reason);
}

bool Startup::chooseFolders()
{
    const QString beside = QDir(m_programFolder).filePath(u"data"_s);
    if (!m_options.dataFolder.isEmpty()) {
        // A folder named on the command line must be there: a mistyped or unmounted share never gets a
        // new, empty data set.
        m_dataFolder = QDir::cleanPath(QDir(m_programFolder).absoluteFilePath(m_options.dataFolder));
        if (!QFileInfo(m_dataFolder).isDir())
            return refuse(text(u"資料夾 %1 不存在,請確認 --data 指定的資料夾"_s,
                               u"The folder %1 does not exist; check the folder given with --data"_s)
                              .arg(shown(m_dataFolder)));
        m_workFolder = canWriteIn(m_programFolder) ? m_programFolder : userWorkFolder();
    } else if (holdsData(beside) || canWriteIn(m_programFolder)) {
        m_dataFolder = beside;
        m_workFolder = m_programFolder;
    } else {
        // An installation in a read-only folder without data of its own: everything this user writes goes to
        // the user's data directory, the settings and working folders with the data.
        m_workFolder = userWorkFolder();
        m_dataFolder = QDir(m_workFolder).filePath(u"data"_s);
    }
    m_workFolder = QDir::cleanPath(m_workFolder);
    if (m_workFolder.isEmpty())
        return refuse(text(u"找不到可寫入的工作資料夾"_s, u"No writable working folder was found"_s));
    QString reason;
    if (m_workFolder != QDir::cleanPath(m_programFolder) && !QDir().mkpath(m_workFolder))
        return refuse(
            text(u"工作資料夾 %1 無法建立"_s, u"The working folder %1 cannot be created"_s).arg(shown(m_workFolder)));
    if (!canWriteIn(m_workFolder, &reason))
        return refuse(text(u"資料夾 %1 無法寫入,設定檔與暫存檔無法存放"_s,
                           u"The folder %1 cannot be written; the settings and temporary files have no place"_s)
                          .arg(shown(m_workFolder)),
                      reason);

    m_existingData = holdsData(m_dataFolder);
    if (m_existingData) {
        // A data set that is there is used or the start stops: it is never swapped for another one.
        if (!canWriteIn(m_dataFolder, &reason))
            return refuse(text(u"資料夾 %1 無法寫入,資料無法存檔,請檢查資料夾的權限"_s,
                               u"The data folder %1 cannot be written; check its permissions"_s)
                              .arg(shown(m_dataFolder)),
                          reason);
        for (const QString &name : engine::Database::databaseNames()) {
            const QString file = databaseFile(m_dataFolder, name);
            if (QFileInfo::exists(file) && !canWriteFile(file, &reason))
                return refuse(text(u"資料庫檔 %1 無法寫入,請檢查檔案的權限"_s,
                                   u"The database file %1 cannot be written; check its permissions"_s)
                                  .arg(shown(file)),
                              reason);
        }
    }
    return true;
}

bool Startup::start()
{
    using runtime::env;
    using runtime::getmark;
    using runtime::getNmark;
    using runtime::msgbox;
    m_started = true;
    framework::dressApplication(); // before the first window: the login's dates and weekdays are Taiwan's
    m_programFolder = QDir::cleanPath(m_options.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                        : m_options.programFolder);
    if (!chooseFolders())
        return false;
    env().setProgramFolder(m_workFolder);
    // Defaults are for a first start only: beside data that exists they would, among other things, switch
    // the login off.
    if (m_existingData && !QFileInfo::exists(env().settingsFilePath()))
        return refuse(text(u"設定檔 %1 不存在,但資料夾 %2 已有資料;請由備份還原設定檔後再執行本系統"_s,
                           u"The settings file %1 is missing although the folder %2 holds data; restore it from "
                           u"a backup and start again"_s)
                          .arg(shown(env().settingsFilePath()), shown(m_dataFolder)));

    // What init cannot do below the data engine and the windows.
    runtime::InitHooks hooks;
    hooks.closeData = [this](bool) {
        if (m_db)
            m_db->defaultSession().closeAll();
    };
    hooks.serviceConsole = [] { framework::qvtool::run(); };
    hooks.checkActivityLog = [] {
        QString err;
        if (!runtime::checkActivityLog(&err))
            msgbox(u"W"_s + err);
    };
    hooks.loadKeyboardLayouts = [] { platform::installDesktopInputMethod(); };
    runtime::setInitHooks(std::move(hooks));
    const runtime::InitResult init = runtime::init(1);
    if (!init.proceed) {
        if (!init.message.isEmpty())
            logStartupProblem(init.message, {});
        return end(init.message.isEmpty() ? 0 : 1, init.message);
    }
    // Temporary databases of runs that ended (killed, crashed) are removed; those of running programs,
    // here or on another workstation sharing the folder, are held and stay.
    engine::removeEndedTempFiles(env()._xtemppath);

    const QDir program(m_workFolder);
    if (!QFileInfo::exists(program.filePath(u"sysinit.pas"_s))) {
        const QString os = m_options.operatingSystem.isEmpty() ? operatingSystemText() : m_options.operatingSystem;
        if (operatingSystemRefused(os)) {
            return refuse(u"本版本與作業系統有相容性問題,無法使用,必須升級才能使用!"_s, os);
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
    framework::registerFrameworkWindows();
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
    if (runtime::loginOn()) {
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

bool Startup::openEngine()
{
    engine::Database::Options o;
    o.dataFolder = m_dataFolder;
    o.tempFolder = runtime::env()._xtemppath;
    QString err;
    m_db = engine::Database::open(o, &err);
    if (!m_db)
        return refuse(text(u"資料夾 %1 的資料庫無法開啟"_s, u"The databases of the folder %1 cannot be opened"_s)
                          .arg(shown(m_dataFolder)),
                      err);
    // A carry-forward or closing run on another workstation has the data to itself until it ends (it took the
    // hold before testing that nobody is present, and this program is present from the open above on).
    if (m_db->dataFolderHeldByOther()) {
        m_db.reset();
        return refuse(text(u"資料正由其他工作站的結轉作業獨占使用中,請待作業完成後再進入系統"_s,
                           u"A run on another workstation holds the data; enter again once it has ended"_s));
    }
    return true;
}

bool Startup::readRecord(DatabaseRecord *record)
{
    QString err;
    if (record->read(m_dataFolder, &err))
        return true;
    return refuse(text(u"資料夾 %1 的資料庫記錄 %2 無法讀取"_s,
                       u"The record of the databases of the folder %1, %2, cannot be read"_s)
                      .arg(shown(m_dataFolder), shown(DatabaseRecord::fileIn(m_dataFolder))),
                  err);
}

bool Startup::openData()
{
    using runtime::env;
    if (!m_existingData)
        return createData();

    DatabaseRecord record;
    if (!readRecord(&record))
        return false;
    // Every data folder held its main database from the start; another database it held once the record names it
    // and its builder has made it (addNewDatabases tells a folder made before the record was kept).
    const auto held = [&record](const QString &name) {
        return name == u"ST"_s || (record.holds(name) && database::hasBuilder(name));
    };
    const FileProblems files = checkDatabaseFiles(m_dataFolder);
    if (!files.damagedFile.isEmpty())
        return refuse(text(u"資料庫檔 %1 已損壞(%2),請由備份還原"_s,
                           u"The database file %1 is damaged (%2); restore it from a backup"_s)
                          .arg(shown(files.damagedFile), files.damagedReason),
                      files.damagedReason);
    // A database the folder held and lost is a loss; one it never held is new to it and made below.
    QStringList missing;
    for (const auto &[name, problem] : files.missing)
        if (held(name))
            missing << problem;
    // Opening would create the missing files: with a held database's file missing, nothing is opened before the
    // user's Yes.
    if (missing.isEmpty()) {
        if (!openEngine())
            return false;
        for (const QString &name : engine::Database::databaseNames()) {
            // A recorded database whose file holds none of its tables was recorded before it had a builder: the
            // folder never had it, and it is made below as a database added later is.
            if (!held(name) || (name != u"ST"_s && !database::holdsAnyTable(*m_db, name)))
                continue;
            const QStringList tables = database::missingTables(*m_db, name);
            if (!tables.isEmpty())
                missing << text(u"%1 缺少資料表 %2"_s, u"%1 lacks the tables %2"_s)
                               .arg(name.toLower() + u".db"_s, tables.join(u", "_s));
            // A field a later version added (CASHIN.creditback) comes with the same structure update.
            const QStringList fields = database::missingFields(*m_db, name);
            if (!fields.isEmpty())
                missing << text(u"%1 缺少欄位 %2"_s, u"%1 lacks the fields %2"_s)
                               .arg(name.toLower() + u".db"_s, fields.join(u", "_s));
        }
    }
    if (!missing.isEmpty() && !repairData(missing))
        return false;
    return addNewDatabases();
}

bool Startup::writeRecord(const DatabaseRecord &record)
{
    QString err;
    if (record.write(m_dataFolder, &err))
        return true;
    return refuse(text(u"資料夾 %1 的資料庫記錄 %2 無法寫入"_s,
                       u"The record of the databases of the folder %1, %2, cannot be written"_s)
                      .arg(shown(m_dataFolder), shown(DatabaseRecord::fileIn(m_dataFolder))),
                  err);
}

bool Startup::addNewDatabases()
{
    // Another workstation starting this version at the same time builds under the same hold: the record is read
    // again here, and the catalogue too, since what the other one built since the open is in the files only.
    constexpr int kRecordWaitMs = 60000;
    DatabaseRecordLock lock(m_dataFolder);
    QString err;
    if (!lock.take(
            [] {
                runtime::msgbox(u"C"_s + text(u"其他工作站正在建立資料庫,請稍後!"_s,
                                              u"Another workstation is creating databases, please wait!"_s));
            },
            kRecordWaitMs, &err))
        return refuse(text(u"資料夾 %1 的資料庫正由其他工作站建立中,請稍後再執行本系統"_s,
                           u"Another workstation is creating the databases of the folder %1; start again later"_s)
                          .arg(shown(m_dataFolder)),
                      err);
    DatabaseRecord record;
    if (!readRecord(&record))
        return false;
    if (!m_db->reloadCatalogues(&err))
        return refuse(text(u"資料夾 %1 的資料庫無法開啟"_s, u"The databases of the folder %1 cannot be opened"_s)
                          .arg(shown(m_dataFolder)),
                      err);
    // Recorded is what a builder has made: a database that holds tables of its own (also in a folder made before
    // the record was kept), or one built here. A database without a builder is neither built nor recorded.
    bool changed = !record.isKept();
    QStringList added;
    for (const QString &name : engine::Database::databaseNames()) {
        if (!database::hasBuilder(name))
            continue;
        if (database::holdsAnyTable(*m_db, name)) {
            changed = record.add(name) || changed;
            continue;
        }
        if (!database::buildDatabase(*m_db, name, database::displayStatus, &err)) {
            if (changed)
                record.write(m_dataFolder, nullptr); // what was built before stays recorded
            return refuse(
                text(u"無法在資料夾 %1 建立資料庫 %2"_s, u"The database %2 cannot be created in the folder %1"_s)
                    .arg(shown(m_dataFolder), name),
                err);
        }
        record.add(name);
        added << name;
        changed = true;
    }
    if (changed && !writeRecord(record))
        return false;
    lock.release();
    // The notices wait for the user: shown once the hold is given up, so another start does not wait for them.
    for (const QString &name : added) {
        const QString notice = text(u"已建立新的資料庫:"_s, u"A new database was created: "_s) + name;
        logStartupProblem(notice, {});
        runtime::msgbox(u"S"_s + notice);
    }
    return true;
}

bool Startup::repairData(const QStringList &missing)
{
    const QString list =
        text(u"資料夾 %1 的資料不完整:"_s, u"The data of the folder %1 is incomplete:"_s).arg(shown(m_dataFolder)) +
        u"\r"_s + missing.join(u"\r"_s);
    logStartupProblem(list, {});
    if (runtime::msgbox(
            u"Y"_s + list + u"\r"_s +
            text(u"是否先備份再更新資料結構(資料依欄位名稱載回)?"_s,
                 u"Back up the data first and update the structure (rows are reloaded by field name)?"_s)) !=
        runtime::AnswerYes) {
        runtime::msgbox(u"S請重新確認後再執行本系統!"_s);
        return end(1, list);
    }
    if (!m_db && !openEngine())
        return false;
    const UpgradeResult r = m_options.dataUpgrade ? m_options.dataUpgrade(*m_db) : structureUpdate(*m_db);
    if (r.outcome != UpgradeResult::Outcome::Done) {
        logStartupProblem(list, r.message);
        return end(1, r.message.isEmpty() ? list : r.message);
    }
    QStringList still;
    for (const QString &name : engine::Database::databaseNames())
        still << database::missingTables(*m_db, name) << database::missingFields(*m_db, name);
    if (!still.isEmpty())
        return refuse(list, still.join(u", "_s));
    return true;
}

bool Startup::createData()
{
    using runtime::env;
    // The new data set is in the program's own layout: nothing to rebuild or upgrade. Both markers are
    // stored before anything is built, so a settings file that cannot be written stops the start here,
    // with nothing made.
    runtime::Settings::instance().setMark(u'9', 1, 1, u"!"_s);
    env()._xoldverno = env()._xverno;
    const runtime::SettingsFileResult saved = env().save();
    if (!saved.ok())
        return refuse(saved.message);
    if (!QDir().mkpath(m_dataFolder))
        return refuse(text(u"資料夾 %1 無法建立"_s, u"The folder %1 cannot be created"_s).arg(shown(m_dataFolder)));
    // Every database this version builds, recorded before they are built: a build that fails takes the record away
    // with the files.
    DatabaseRecord record;
    for (const QString &name : engine::Database::databaseNames())
        if (database::hasBuilder(name))
            record.add(name);
    if (!writeRecord(record) || !openEngine())
        return false;
    QString err;
    if (!database::createMissingDatabases(*m_db, database::displayStatus, &err)) {
        // Files this start made and that hold nothing go again, so the next start is a first start again.
        m_db.reset();
        for (const QString &name : engine::Database::databaseNames()) {
            QFile::remove(databaseFile(m_dataFolder, name));
            QFile::remove(QDir(m_dataFolder).filePath(name.toLower() + u".lck"_s));
        }
        QFile::remove(DatabaseRecord::fileIn(m_dataFolder));
        return refuse(text(u"無法在資料夾 %1 建立資料庫"_s, u"The databases cannot be created in the folder %1"_s)
                          .arg(shown(m_dataFolder)),
                      err);
    }
    m_createdData = true;
    const QString where = text(u"已在資料夾 %1 建立新的資料庫"_s, u"New databases were created in the folder %1"_s)
                              .arg(shown(m_dataFolder));
    logStartupProblem(where, {});
    runtime::msgbox(u"S"_s + where);
    return true;
}

bool Startup::dataTasks()
{
    using runtime::env;
    using runtime::msgbox;
    if (runtime::getmark(105, 1) != u"0"_s)
        return true;
    const bool rebuildDue = runtime::getNmark(u'9', 1, 1) != u"!"_s;
    if (!rebuildDue && env()._xoldverno == env()._xverno)
        return true;
    // A task whose completion cannot be recorded would run again at every start: the settings file must take
    // a save first (written unchanged), or the start stops once, with the reason, and changes nothing.
    if (const runtime::SettingsFileResult probe = env().save(); !probe.ok())
        return refuse(probe.message + u"\r"_s +
                      text(u"設定檔無法寫入時無法記錄銷貨單重整及資料版本,本次啟動未變更任何資料"_s,
                           u"Without a writable settings file neither the sales rebuild nor the data version can "
                           u"be recorded; nothing was changed"_s));

    if (rebuildDue) {
        const RebuildResult r = rebuildSalesHeaders(*m_db);
        switch (r.outcome) {
        case RebuildOutcome::InUse:
            return refuse(u"銷貨單系統目前仍有使用者未離線,請確認後再執行!"_s,
                          QDir(m_dataFolder).filePath(u"st.db"_s) + u" OUTP"_s);
        case RebuildOutcome::Failed:
            return refuse(text(u"資料庫 %1 的銷貨單重整失敗,資料未變更,下次啟動時將再重整"_s,
                               u"The sales rebuild in %1 failed; nothing was changed and it runs again at the next "
                               u"start"_s)
                              .arg(shown(QDir(m_dataFolder).filePath(u"st.db"_s))),
                          r.message);
        case RebuildOutcome::Done:
            // Marked only now that the rebuild has committed: a failure part-way leaves it due.
            runtime::Settings::instance().setMark(u'9', 1, 1, u"!"_s);
            if (const runtime::SettingsFileResult saved = env().save(); !saved.ok())
                return refuse(saved.message);
            msgbox(u"S銷貨單重整完成,請重新進入系統"_s);
            return end(0);
        }
    }

    if (env()._xoldverno != env()._xverno) {
        if (msgbox(u"Y請確認已先作備份及所有使用者已離線,是否繼續"_s) != runtime::AnswerYes) {
            logStartupProblem(u"請重新確認後再執行本系統!"_s, u"_xoldverno "_s + env()._xoldverno);
            msgbox(u"S請重新確認後再執行本系統!"_s);
            return end(0);
        }
        const UpgradeResult r = m_options.dataUpgrade ? m_options.dataUpgrade(*m_db) : structureUpdate(*m_db);
        // The data version is stored only for an upgrade that ran to its end; otherwise the question comes again.
        if (r.outcome == UpgradeResult::Outcome::Done) {
            const QString before = env()._xoldverno;
            env()._xoldverno = env()._xverno;
            if (const runtime::SettingsFileResult saved = env().save(); !saved.ok()) {
                env()._xoldverno = before;
                return refuse(saved.message);
            }
            msgbox(u"S版本已更新為"_s + env()._xverno);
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
    const QDir jpg(QDir(m_workFolder).filePath(u"jpg"_s));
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
