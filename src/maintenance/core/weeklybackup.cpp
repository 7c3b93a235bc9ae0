#include "maintenance/core/weeklybackup.h"

#include "engine/database.h"
#include "maintenance/core/datamaint.h"
#include "maintenance/core/foldercopy.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

QString say(const QString &chinese, const QString &english)
{
    return runtime::englishCaptions() ? english : chinese;
}

bool copyPlainFiles(const QString &from, const QString &to, bool skipDatabases)
{
    if (!QFileInfo(from).isDir())
        return false;
    for (const QFileInfo &f : QDir(from).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isEngineFile(f.fileName()) || (skipDatabases && f.suffix().compare(u"db"_s, Qt::CaseInsensitive) == 0))
            continue;
        if (!QFile::copy(f.absoluteFilePath(), QDir(to).filePath(f.fileName())))
            return false;
    }
    return true;
}

bool renamePath(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

WeeklyBackupPaths weeklyBackupPaths(const QString &disk, const QString &dir, const QString &product, const QDate &today,
                                    const QString &dataFolder)
{
    WeeklyBackupPaths p;
    p.disk = disk.trimmed();
    if (p.disk.isEmpty())
        p.disk = dataFolder.trimmed().isEmpty() ? QDir::homePath()
                                                : QFileInfo(QDir::cleanPath(dataFolder.trimmed())).absolutePath();
    QString code = product.trimmed().mid(2).trimmed();
    if (code.isEmpty())
        code = u"QV_CSV60"_s;
    QString folder = dir.trimmed();
    folder.replace(u'\\', u'/');
    p.root = QDir::cleanPath(folder.isEmpty() ? p.disk + u'/' + code : p.disk + u'/' + folder + u'/' + code);
    p.weekday = today.dayOfWeek();
    p.dayFolder = QDir(p.root).filePath(QString::number(p.weekday));
    return p;
}

QString weeklyStepMarks(int k)
{
    QString marks;
    for (int i = 1; i <= 7; ++i)
        marks += QString::number(i) + (i < k ? u">>"_s : u"--"_s);
    return say(u"C資料整理中>"_s, u"CData compilation>"_s) + marks + u"OK"_s;
}

WeeklyOutcome runWeeklyBackup(engine::Database &db, bool bracketed)
{
    auto &env = runtime::env();
    runtime::msgbox(say(u"C備份執行中請稍候......"_s, u"CPlease wait while the backup execution......"_s));
    env._xbkdir = env._xbkdir.trimmed();
    if (env._xbkdir.endsWith(u'\\') || env._xbkdir.endsWith(u'/'))
        env._xbkdir.chop(1);
    const WeeklyBackupPaths p =
        weeklyBackupPaths(env._xbkdisk, env._xbkdir, env._xprogram, env.now().date(), db.dataFolder());
    const QString shownRoot = bracketed ? u'[' + p.root + u']' : p.root;
    const QString cannotCreate =
        say(u"W備份目錄無法產生,請確認權限或磁碟空間是否足夠"_s,
            u"WBackup directory can not generate,please check authority or disk space is sufficient"_s);
    if (!QFileInfo(p.disk).isDir()) {
        runtime::msgbox(say(u"S 設定備份磁碟不存在,請檢查設定"_s,
                            u"S Setting the backup disk does not exist, check the settings"_s));
        return WeeklyOutcome::Stopped;
    }
    if (!QFileInfo(p.root).isDir()) {
        if (runtime::msgbox(
                say(u"Y備份目錄不存,產生備份目錄"_s, u"YBackup directory not exist, generate backup directory"_s) +
                shownRoot) != runtime::AnswerYes)
            return WeeklyOutcome::Stopped;
        bool made = QDir().mkpath(p.root);
        for (int d = 1; made && d <= 7; ++d)
            made = QDir(p.root).mkpath(QString::number(d));
        if (!made) {
            runtime::msgbox(cannotCreate);
            return WeeklyOutcome::Stopped;
        }
    }
    QDir day(p.dayFolder);
    if (!day.mkpath(u"rpt"_s) || !day.mkpath(u"data"_s) || !day.mkpath(u"prg"_s)) {
        runtime::msgbox(cannotCreate);
        return WeeklyOutcome::Stopped;
    }

    // Today's copies are made in a new folder; last week's stay until it is complete.
    const QString program = env.programFolder();
    QTemporaryDir fresh(p.dayFolder + u".new-XXXXXX"_s);
    bool ok = fresh.isValid();
    const QDir out(fresh.path());
    for (int k = 1; ok && k <= 7; ++k) {
        runtime::msgbox(weeklyStepMarks(k));
        switch (k) {
        case 1:
            ok = out.mkpath(u"rpt"_s);
            break;
        case 2:
            ok = out.mkpath(u"data"_s);
            break;
        case 3:
            ok = out.mkpath(u"prg"_s);
            break;
        case 4:
            break;
        case 5:
            ok = copyPlainFiles(QDir(program).filePath(u"rpt"_s), out.filePath(u"rpt"_s), false);
            break;
        case 6: {
            BackupOptions o;
            o.folder = out.filePath(u"data"_s);
            QString err;
            ok = copyPlainFiles(db.dataFolder(), o.folder, true) && backupDatabases(db, o, nullptr, &err);
            break;
        }
        case 7:
            ok = copyPlainFiles(QDir(program).filePath(u"prg"_s), out.filePath(u"prg"_s), false);
            break;
        }
    }
    if (ok) {
        runtime::msgbox(weeklyStepMarks(8));
        const QString settings = env.settingsFilePath();
        if (QFileInfo::exists(settings))
            ok = QFile::copy(settings, out.filePath(u"SYSINIT.OVL"_s));
    }
    if (ok) {
        QTemporaryDir old(p.dayFolder + u".old-XXXXXX"_s);
        ok = old.isValid() && QDir().rmdir(old.path()) && renamePath(p.dayFolder, old.path());
        if (ok && !renamePath(fresh.path(), p.dayFolder)) {
            renamePath(old.path(), p.dayFolder);
            ok = false;
        }
        if (ok)
            fresh.setAutoRemove(false);
    }
    if (!ok) {
        runtime::msgbox(
            u"S "_s + shownRoot +
            say(u"資料被暫用或是檔案不存在，請確定其他人都退出系統或檢查目錄"_s,
                u"Data temporary file not exist, make sure that other people have to exit the system or check the directory"_s));
        return WeeklyOutcome::CopyFailed;
    }
    runtime::msgbox(
        say(u"S備份完成,請離開系統,重新進入!"_s, u"SBackup is complete,please leave the system,re-enter!"_s));
    return WeeklyOutcome::Done;
}

} // namespace maintenance
