#include "app/startuptasks.h"

#include "database/builders.h"
#include "engine/database.h"
#include "maintenance/core/datamaint.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/wording.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSysInfo>

#include <cstdio>
#include <map>

using namespace Qt::StringLiterals;

namespace app {

void logStartupProblem(const QString &message, const QString &reason)
{
    QString line = message;
    line.replace(u'\r', u' ');
    std::fprintf(stderr, "veziz: %s\n", qUtf8Printable(line));
    if (!reason.isEmpty())
        std::fprintf(stderr, "veziz: %s %s\n", qUtf8Printable(runtime::libraryText(u"原因:"_s, u"reason:"_s)),
                     qUtf8Printable(reason));
    std::fflush(stderr);
}

QString operatingSystemText()
{
    return (QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion()).trimmed().toUpper();
}

bool operatingSystemRefused(const QString &text)
{
    return text.trimmed().toUpper().compare(u"WINDOWS 6.02"_s) > 0;
}

QString defaultSearchList()
{
    return u"data;jpg;prg;rpt;frm;upt;lib"_s;
}

QString startupSysPath(const QString &stored)
{
    return stored.trimmed().size() <= 11 ? defaultSearchList() : stored;
}

QStringList searchPathFolders(const QString &programFolder, const QString &sysPath)
{
    const QDir program(programFolder);
    QStringList out{QDir::cleanPath(program.absolutePath())};
    static const QRegularExpression separators(u"[;,]"_s);
    for (const QString &part : sysPath.split(separators, Qt::SkipEmptyParts)) {
        const QString folder = part.trimmed();
        if (!folder.isEmpty())
            out << QDir::cleanPath(program.absoluteFilePath(folder));
    }
    return out;
}

RebuildResult rebuildSalesHeaders(engine::Database &db)
{
    RebuildResult r;
    QString err;
    const maintenance::RepairOutcome outcome = maintenance::repairSalesHeaders(
        db, [](int step) { runtime::msgbox(u"C資料庫重整中,請稍後!......%1/4"_s.arg(step)); }, &r.removed, &err);
    r.outcome = outcome == maintenance::RepairOutcome::Done    ? RebuildOutcome::Done
                : outcome == maintenance::RepairOutcome::InUse ? RebuildOutcome::InUse
                                                               : RebuildOutcome::Failed;
    r.message = err;
    return r;
}

UpgradeResult structureUpdate(engine::Database &db)
{
    UpgradeResult r;
    auto stop = [&](UpgradeResult::Outcome outcome, const QString &text, const QString &reason = {}) {
        r.outcome = outcome;
        r.message = text.mid(1);
        logStartupProblem(r.message, reason);
        runtime::msgbox(text);
        return r;
    };
    if (!maintenance::busyDatabase(db).isEmpty())
        return stop(UpgradeResult::Outcome::NotRun,
                    u"W尚有其他工作站使用資料,無法更新資料結構,請所有使用者離線後再執行"_s);

    // A checked copy of the data as it was, before anything changes; the rows are reloaded from it.
    const QDir data(db.dataFolder());
    const QString stamp = QDateTime::currentDateTime().toString(u"yyyyMMddHHmmss"_s);
    const QString version =
        runtime::env()._xoldverno.trimmed().isEmpty() ? u"old"_s : runtime::env()._xoldverno.trimmed();
    maintenance::BackupOptions copy;
    copy.folder = data.filePath(u"bak"_s);
    copy.fileName = [&](const QString &name) { return u"%1_%2_%3.db"_s.arg(name.toLower(), version, stamp); };
    std::map<QString, QString> sources;
    QString err;
    if (!maintenance::backupDatabases(db, copy, &sources, &err))
        return stop(UpgradeResult::Outcome::NotRun, u"W資料備份失敗,資料結構未更新"_s, err);
    const QString backup = sources[u"ST"_s];

    runtime::msgbox(u"C資料結構更新中,請稍後!"_s);
    const maintenance::ReloadResult reload = maintenance::rebuildAndReload(db, sources, database::displayStatus, {});
    const bool ok = reload.ok;
    err = reload.failedTables.isEmpty() ? reload.error : reload.failedTables.join(u"; "_s);
    if (!ok)
        return stop(UpgradeResult::Outcome::Failed,
                    u"W資料庫 %1 的資料結構更新失敗,資料未變更(備份 %2)"_s.arg(
                        QDir(db.dataFolder()).filePath(u"st.db"_s), backup),
                    err);
    r.outcome = UpgradeResult::Outcome::Done;
    return r;
}

} // namespace app
