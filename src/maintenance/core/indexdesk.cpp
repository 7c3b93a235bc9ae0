#include "maintenance/core/indexdesk.h"

#include "engine/database.h"
#include "maintenance/core/datalist.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/tables.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

// The start of the message of a structure update that changed nothing; the reason follows.
const QString kUpdateFailed = u"W資料結構更新失敗,資料未變更。"_s;

void notice(const QString &text)
{
    database::displayStatus(text);
}

bool isFolderWord(const QString &text, const QString &word)
{
    const QString u = text.toUpper();
    return u == word + u'\\' || u == word + u'/';
}

} // namespace

IndexDesk::IndexDesk(engine::Database &db, const QString &programFolder) : m_db(db), m_programFolder(programFolder) {}

QString IndexDesk::backupFolder() const
{
    return QDir(m_programFolder).filePath(u"bak"_s);
}

QString IndexDesk::sourceFolder(const QString &boxText) const
{
    const QString text = boxText.trimmed();
    if (text == u"NEW"_s)
        return {};
    if (isFolderWord(text, u"BAK"_s))
        return backupFolder();
    if (isFolderWord(text, u"SMP"_s)) {
        const QDir program(m_programFolder);
        return program.exists(u"SMP"_s) || !program.exists(u"smp"_s) ? program.filePath(u"SMP"_s)
                                                                     : program.filePath(u"smp"_s);
    }
    QString path = text;
    path.replace(u'\\', u'/');
    return QDir::cleanPath(QDir(m_db.dataFolder()).absoluteFilePath(path));
}

void IndexDesk::step(int done, int total)
{
    if (m_progress)
        m_progress(done, total);
}

bool IndexDesk::makeBackup(std::map<QString, QString> *written)
{
    notice(u"資料整理中,請稍後!"_s);
    BackupOptions latest;
    latest.folder = backupFolder();
    latest.settingsFile = runtime::env().settingsFilePath();
    latest.replaceFolder = true;
    QString err;
    notice(u"資料備份中(1)......,請稍後!"_s);
    bool ok = backupDatabases(m_db, latest, written, &err);
    if (ok) {
        notice(u"資料備份中(2)......,請稍後!"_s);
        BackupOptions dated = latest;
        dated.replaceFolder = false;
        dated.folder = makeDatedFolder(latest.folder, runtime::env().now(), &err);
        ok = !dated.folder.isEmpty() && backupDatabases(m_db, dated, nullptr, &err);
    }
    if (!ok)
        runtime::msgbox(u"W資料備份失敗,資料未變更:"_s + err);
    return ok;
}

IndexDesk::After IndexDesk::maintain(const QString &boxText)
{
    const QString text = boxText.trimmed();
    if (text.startsWith(u'@')) {
        const QString statement = text.mid(1);
        if (statement.toUpper() == u"QUIT"_s) {
            runtime::msgbox(u"S結束資料維護"_s);
            return After::StayOpen;
        }
        QString err;
        if (runMaintenanceStatement(m_db, statement, {}, &err))
            runtime::msgbox(u"S完成"_s + statement + u"指令,請繼續<@QUIT結束>"_s);
        else
            runtime::msgbox(u"W指令執行錯誤:"_s + err);
        return After::StayOpen;
    }
    QString onTable, statement;
    if (text.startsWith(u'#') && text.contains(u'@')) {
        const qsizetype at = text.indexOf(u'@');
        onTable = text.mid(1, at - 1);
        statement = text.mid(at + 1);
    }
    const bool zap = text == u"ZAP"_s;
    // Emptying every table is never done without a checked copy to come back to, made while nobody else works.
    if (zap) {
        if (const QString busy = busyDatabase(m_db); !busy.isEmpty()) {
            runtime::msgbox(busyMessage(busy));
            return After::Close;
        }
        if (!makeBackup(nullptr))
            return After::StayOpen;
    }

    const int total = maintainedTableCount();
    int done = 0;
    for (const MaintainedDatabase &d : maintainedDatabases()) {
        if (m_db.othersPresent(d.name)) {
            runtime::msgbox(busyMessage(d.name));
            return After::Close;
        }
        QString err;
        if (!m_db.pack(d.name, &err)) {
            runtime::msgbox(u"W資料庫:"_s + d.name + u"整理失敗:"_s + err);
            return After::Close;
        }
        for (const QString &table : d.tables) {
            if (m_db.table(table)) {
                if (!m_db.acquireTable(table, true)) {
                    runtime::msgbox(runtime::fileInUseMessage(table));
                    return After::Close;
                }
                bool ok = !zap || m_db.zap(table, &err);
                if (ok && !statement.isEmpty() && table == onTable &&
                    !runMaintenanceStatement(m_db, statement, table, &err))
                    runtime::msgbox(u"W指令執行錯誤:"_s + err);
                if (ok)
                    ok = m_db.reindex(table, &err);
                m_db.releaseTable(table);
                if (!ok) {
                    runtime::msgbox(u"W資料表:"_s + table + u"索引失敗:"_s + err);
                    return After::Close;
                }
            }
            step(++done, total);
        }
    }
    step(total, total);
    runtime::msgbox(u"S資料索引完成"_s);
    return After::Close;
}

IndexDesk::After IndexDesk::structureUpdate(const QString &boxText)
{
    const QString text = boxText.trimmed();
    // Nothing changes while another program works on the data.
    notice(u"資料庫離線檢查中,請稍後!"_s);
    const QString busy = busyDatabase(m_db);
    if (!busy.isEmpty()) {
        runtime::msgbox(busyMessage(busy));
        return After::Close;
    }
    const bool fromBackup = isFolderWord(text, u"BAK"_s);
    const QString source = sourceFolder(text);
    // A folder that is not there, or holds no database, would leave every table empty.
    if (!source.isEmpty() && !fromBackup) {
        bool any = false;
        for (const MaintainedDatabase &d : maintainedDatabases())
            any = any || QFileInfo::exists(QDir(source).filePath(d.fileName()));
        if (!any) {
            runtime::msgbox(u"W資料來源目錄不存在或沒有資料庫檔案:"_s + text);
            return After::StayOpen;
        }
    }
    std::map<QString, QString> sources;
    if (!fromBackup && !source.isEmpty()) {
        for (const MaintainedDatabase &d : maintainedDatabases())
            sources[d.name] = QDir(source).filePath(d.fileName());
        // A source that cannot be read is refused before the backup replaces the one in bak.
        if (QString err; !checkSources(m_db, sources, &err)) {
            runtime::msgbox(kUpdateFailed + err);
            return After::StayOpen;
        }
    }
    std::map<QString, QString> backup;
    if (!makeBackup(&backup))
        return After::StayOpen;
    if (fromBackup)
        sources = backup;
    if (!sources.empty())
        notice(u"資料回覆中請稍後!"_s);
    const ReloadResult r = rebuildAndReload(m_db, sources, m_status, [this](int k, int n) { step(k, n); });
    if (!r.ok) {
        QString why = r.failedTables.isEmpty() ? r.error : u"下列資料表無法回覆:"_s + r.failedTables.join(u'\n');
        runtime::msgbox(kUpdateFailed + why);
        return After::StayOpen;
    }
    step(maintainedTableCount(), maintainedTableCount());
    m_updated = true;
    runtime::msgbox(u"S資料結構更新完成"_s);
    return After::Close;
}

IndexDesk::After IndexDesk::repair(const QString &boxText)
{
    const QString text = boxText.trimmed();
    if (runtime::msgbox(u"Y確定檢核"_s + text + u"資料"_s) != runtime::AnswerYes)
        return After::StayOpen;
    const QString folder = sourceFolder(text.isEmpty() ? u"BAK\\"_s : text);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        runtime::msgbox(u"W資料儲存位置錯誤!,請重新進入系統!"_s);
        return After::ExitProgram;
    }
    runtime::msgbox(u"C惟一性重整中,請稍後!"_s);
    if (QFileInfo::exists(QDir(folder).filePath(u"st.db"_s))) {
        const bool live = QFileInfo(folder).canonicalFilePath() == QFileInfo(m_db.dataFolder()).canonicalFilePath();
        std::unique_ptr<engine::Database> other;
        engine::Database *target = &m_db;
        QString err;
        if (!live) {
            engine::Database::Options o;
            o.dataFolder = folder;
            o.tempFolder = m_db.tempFolder();
            other = engine::Database::open(o, &err);
            target = other.get();
        }
        RepairOutcome outcome = RepairOutcome::Failed;
        if (target)
            outcome = repairSalesHeaders(*target, {}, nullptr, &err);
        if (outcome == RepairOutcome::InUse) {
            runtime::msgbox(runtime::fileInUseMessage(u"OUTP"_s));
            return After::StayOpen;
        }
        if (outcome == RepairOutcome::Failed) {
            runtime::msgbox(u"W惟一性重整失敗,資料未變更:"_s + err);
            return After::StayOpen;
        }
    }
    runtime::msgbox(u"S資料檢核完成!,請重新進入系統,執行匯入結構更新!"_s);
    return After::ExitProgram;
}

} // namespace maintenance
