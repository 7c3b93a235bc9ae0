#include "maintenance/core/exclusiverun.h"

#include "engine/database.h"
#include "maintenance/core/datalist.h"
#include "maintenance/core/datamaint.h"
#include "maintenance/core/foldercopy.h"
#include "runtime/env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace maintenance {

FolderHold::FolderHold(engine::Database &db) : m_db(db), m_held(db.holdDataFolder()) {}

FolderHold::~FolderHold()
{
    if (m_held)
        m_db.releaseDataFolder();
}

QString backUpDataFolder(engine::Database &db, const QString &programFolder, QString *error)
{
    const QString bak = QDir(programFolder).filePath(u"bak"_s);
    if (!QDir().mkpath(bak)) {
        *error = u"無法建立備份目錄 %1"_s.arg(bak);
        return {};
    }
    const QString folder = makeDatedFolder(bak, runtime::env().now(), error);
    if (folder.isEmpty())
        return {};
    BackupOptions options;
    options.folder = folder;
    options.settingsFile = runtime::env().settingsFilePath();
    if (!backupDatabases(db, options, nullptr, error))
        return {};
    QStringList copied;
    for (const MaintainedDatabase &d : maintainedDatabases())
        copied << d.fileName();
    const QDir data(db.dataFolder());
    for (const QFileInfo &f : data.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (isEngineFile(f.fileName()) || copied.contains(f.fileName(), Qt::CaseInsensitive))
            continue;
        if (!QFile::copy(f.absoluteFilePath(), QDir(folder).filePath(f.fileName()))) {
            *error = u"無法複製 %1 至 %2"_s.arg(f.absoluteFilePath(), folder);
            return {};
        }
    }
    return folder;
}

} // namespace maintenance
