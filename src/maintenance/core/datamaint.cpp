#include "maintenance/core/datamaint.h"

#include "engine/database.h"
#include "engine/session.h"
#include "maintenance/core/datalist.h"
#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "script/scripthost.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <set>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

QString q(const QString &name)
{
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Runs one query on the raw connection and returns the first column of every row (statements finalised here,
// so an attached copy can be detached afterwards).
QStringList column(sqlite3 *handle, const QString &sql, QString *error)
{
    QStringList out;
    sqlite3_stmt *st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
        fail(error, QString::fromUtf8(sqlite3_errmsg(handle)));
        return out;
    }
    int rc;
    while ((rc = engine::step(st)) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    if (rc != SQLITE_DONE)
        fail(error, QString::fromUtf8(sqlite3_errmsg(handle)));
    sqlite3_finalize(st);
    return out;
}

// Row counts of every catalogued table of a database, read through `schema` ("main", "xchk" …).
std::map<QString, qint64> rowCounts(engine::Database &db, const engine::DatabaseDef &def, const QString &schema,
                                    QString *error)
{
    std::map<QString, qint64> counts;
    QString listErr;
    const QStringList present =
        column(db.handle(), u"SELECT upper(name) FROM %1.sqlite_master WHERE type = 'table'"_s.arg(schema), &listErr);
    if (!listErr.isEmpty()) {
        fail(error, listErr);
        return {};
    }
    for (const engine::TableDef &t : def.tables) {
        // A catalogued table that is gone from the file (dropped outside the program) has no rows to count; the
        // structure update re-creates it.
        if (!present.contains(t.name.toUpper()))
            continue;
        QString err;
        const QStringList n = column(db.handle(), u"SELECT count(*) FROM %1.%2"_s.arg(schema, q(t.name)), &err);
        if (!err.isEmpty() || n.isEmpty()) {
            fail(error, u"%1: %2"_s.arg(t.name, err));
            return {};
        }
        counts[t.name] = n.first().toLongLong();
    }
    return counts;
}

// Attaches a database file under `schema` on the raw connection (statements finalised here, so it can be detached).
bool attachFile(engine::Database &db, const QString &file, const char *schema, QString *error)
{
    sqlite3_stmt *attach = nullptr;
    const QByteArray sql = QByteArray("ATTACH DATABASE ? AS ") + schema;
    sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &attach, nullptr);
    const QByteArray path = QFile::encodeName(file);
    sqlite3_bind_text(attach, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
    const int rc = engine::step(attach);
    sqlite3_finalize(attach);
    return rc == SQLITE_DONE || fail(error, QString::fromUtf8(sqlite3_errmsg(db.handle())));
}

// Checks a copy of a database: it opens, passes the integrity check and holds the live rows table by table.
bool verifyCopy(engine::Database &db, const QString &databaseName, const QString &file, QString *error)
{
    const engine::DatabaseDef &def = db.catalogue(databaseName);
    QString err;
    const auto live = rowCounts(db, def, engine::Database::schemaFor(databaseName), &err);
    if (!err.isEmpty())
        return fail(error, err);
    if (!attachFile(db, file, "xchk", error))
        return false;
    bool ok = true;
    const QStringList check = column(db.handle(), u"PRAGMA xchk.integrity_check"_s, &err);
    if (!err.isEmpty() || check != QStringList{u"ok"_s})
        ok = fail(error, u"備份檔 %1 檢查失敗:%2"_s.arg(file, err.isEmpty() ? check.join(u"; "_s) : err));
    if (ok) {
        const auto copied = rowCounts(db, def, u"xchk"_s, &err);
        if (!err.isEmpty())
            ok = fail(error, err);
        else if (copied != live)
            ok = fail(error, u"備份檔 %1 的筆數與資料不符"_s.arg(file));
    }
    sqlite3_exec(db.handle(), "DETACH DATABASE xchk", nullptr, nullptr, nullptr);
    return ok;
}

// The tables a source database file holds (upper case), read through the connection, which knows its collation.
// Only a regular file that starts as a database is attached: SQLite would take a device or a file of zeros for a
// database without tables (and the update would empty every table) and would wait for ever on a named pipe. A
// file that cannot be attached or listed is an error naming it, never a database without tables.
bool tablesIn(engine::Database &db, const QString &file, QStringList *tables, QString *error)
{
    const auto refuse = [&](const QString &reason) {
        return fail(error, u"資料來源 %1 無法讀取:%2"_s.arg(file, reason));
    };
    QString openError;
    switch (engine::Database::checkDatabaseFile(file, &openError)) {
    case engine::Database::FileCheck::Database:
        break;
    case engine::Database::FileCheck::Missing:
        return refuse(u"檔案不存在"_s);
    case engine::Database::FileCheck::NotAFile:
        return refuse(u"不是檔案"_s);
    case engine::Database::FileCheck::Unreadable:
        return refuse(openError);
    case engine::Database::FileCheck::NotADatabase:
        return refuse(u"不是資料庫檔"_s);
    }
    QString err;
    if (!attachFile(db, file, "xlist", &err))
        return refuse(err);
    *tables = column(db.handle(), u"SELECT upper(name) FROM xlist.sqlite_master WHERE type = 'table'"_s, &err);
    sqlite3_exec(db.handle(), "DETACH DATABASE xlist", nullptr, nullptr, nullptr);
    return err.isEmpty() || refuse(err);
}

} // namespace

QString progressText(int done, int total)
{
    const int percent = total > 0 ? done * 100 / total : 100;
    return QString::number(percent).rightJustified(4, u' ') + u'%';
}

int progressWidth(int done, int total, int fullWidth)
{
    return total > 0 ? int(qint64(fullWidth) * done / total) : fullWidth;
}

bool runMaintenanceStatement(engine::Database &db, const QString &statement, const QString &table, QString *error)
{
    // The command line is an operator's tool: every statement is on record before it runs.
    runtime::insertlog(u"系統資料索引管理系統"_s, table, u"@"_s, u"START"_s, QString(), QString(), u"DBF"_s, statement);
    engine::DataSession session(db, u"autondx"_s);
    if (!table.isEmpty() && !session.useTable(table, table))
        return fail(error, u"找不到資料表 %1"_s.arg(table));
    script::ScriptServices services;
    services.getmark = [](int n, int len) { return runtime::getmark(n, len); };
    services.get2mark = [](int n, int len) { return runtime::get2mark(n, len); };
    services.getNmark = [](QChar key, int n, int len) { return runtime::getNmark(key, n, len); };
    services.msgbox = [](const QString &text) { return runtime::msgbox(text); };
    script::ScriptHost host(services);
    host.setSession(&session);
    if (!host.run(statement, u"@"_s + table)) {
        const QString text = host.lastError() ? host.lastError()->text() : u"指令錯誤"_s;
        runtime::insertlog(u"系統資料索引管理系統"_s, table, u"@"_s, u"ERROR"_s, QString(), QString(), u"DBF"_s, text);
        return fail(error, text);
    }
    return true;
}

QString busyDatabase(engine::Database &db)
{
    for (const MaintainedDatabase &d : maintainedDatabases())
        if (db.othersPresent(d.name))
            return d.name;
    return {};
}

QString busyMessage(const QString &databaseName)
{
    return u"W資料庫:"_s + databaseName + u"使用中,請離線後,確認無使用者正在使用"_s;
}

bool backupDatabases(engine::Database &db, const BackupOptions &options, std::map<QString, QString> *written,
                     QString *error)
{
    QDir folder(options.folder);
    if (!folder.mkpath(u"."_s))
        return fail(error, u"無法建立備份目錄 %1"_s.arg(options.folder));
    std::map<QString, QString> staged; // final path → staged path
    auto discard = [&] {
        for (const auto &[final, tmp] : staged)
            QFile::remove(tmp);
    };
    std::map<QString, QString> files;
    for (const MaintainedDatabase &d : maintainedDatabases()) {
        const QString final = folder.filePath(options.fileName ? options.fileName(d.name) : d.fileName());
        const QString tmp = final + u".part"_s;
        QFile::remove(tmp);
        staged[final] = tmp;
        QString err;
        if (!db.exec(u"VACUUM %1 INTO ?"_s.arg(engine::Database::schemaFor(d.name)), {tmp}, &err) ||
            !verifyCopy(db, d.name, tmp, &err)) {
            discard();
            return fail(error, err);
        }
        files[d.name] = final;
    }
    if (!options.settingsFile.isEmpty() && QFileInfo::exists(options.settingsFile)) {
        const QString final = folder.filePath(QFileInfo(options.settingsFile).fileName());
        const QString tmp = final + u".part"_s;
        QFile::remove(tmp);
        staged[final] = tmp;
        if (!QFile::copy(options.settingsFile, tmp)) {
            discard();
            return fail(error, u"無法複製設定檔 %1"_s.arg(options.settingsFile));
        }
    }
    // Every copy is complete and checked: only now do they take the place of the earlier ones.
    for (const auto &[final, tmp] : staged) {
        if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(final).constData()) != 0) {
            discard();
            return fail(error, u"無法寫入備份檔 %1"_s.arg(final));
        }
    }
    if (options.replaceFolder) {
        for (const QFileInfo &f : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            if (!staged.count(f.absoluteFilePath()) && !staged.count(folder.filePath(f.fileName())))
                QFile::remove(f.absoluteFilePath());
    }
    if (written)
        *written = files;
    return true;
}

QString makeDatedFolder(const QString &parent, const QDateTime &now, QString *error)
{
    const QString base = now.toString(u"yyyyMMdd_HHmmss"_s);
    QDir dir(parent);
    for (int n = 1; n < 100; ++n) {
        const QString name = n == 1 ? base : base + u'_' + QString::number(n);
        if (dir.exists(name))
            continue;
        if (dir.mkpath(name))
            return dir.filePath(name);
        break;
    }
    fail(error, u"無法建立備份目錄 %1"_s.arg(dir.filePath(base)));
    return {};
}

bool checkSources(engine::Database &db, const std::map<QString, QString> &sourceFiles, QString *error)
{
    for (const MaintainedDatabase &d : maintainedDatabases()) {
        const auto src = sourceFiles.find(d.name);
        QStringList tables;
        if (src != sourceFiles.end() && QFileInfo::exists(src->second) && !tablesIn(db, src->second, &tables, error))
            return false;
    }
    return true;
}

ReloadResult rebuildAndReload(engine::Database &db, const std::map<QString, QString> &sourceFiles,
                              const database::DisplayStatus &status, const ProgressCallback &progress)
{
    ReloadResult r;
    // The source rows are read first into temporary tables of the new layouts (by field name: missing fields
    // empty, dropped fields left out), outside the transaction that swaps the structures.
    std::map<QString, QString> aside; // table → temporary table
    auto dropAside = [&] {
        for (const auto &[table, temp] : aside)
            db.dropTempTable(temp);
    };
    for (const MaintainedDatabase &d : maintainedDatabases()) {
        const auto src = sourceFiles.find(d.name);
        // A database the source lacks stays empty; one it has but that cannot be read stops the update here.
        if (src == sourceFiles.end() || !QFileInfo::exists(src->second))
            continue;
        QStringList present;
        if (!tablesIn(db, src->second, &present, &r.error)) {
            dropAside();
            return r;
        }
        const engine::DatabaseDef &def = d.definition();
        for (const QString &table : d.tables) {
            if (!present.contains(table))
                continue;
            auto t = std::find_if(def.tables.begin(), def.tables.end(),
                                  [&](const engine::TableDef &x) { return x.name == table; });
            if (t == def.tables.end())
                continue;
            engine::TableDef temp = *t;
            temp.name = db.uniqueTempName(u"_UP"_s);
            QString err;
            if (!db.createTempTable(temp, &err) || !db.appendFromFile(temp.name, src->second, table, &err)) {
                r.failedTables << table + u": "_s + err;
                db.dropTempTable(temp.name);
                continue;
            }
            aside[table] = temp.name;
        }
    }
    if (!r.failedTables.isEmpty()) {
        dropAside();
        return r;
    }
    // A database that held none of its tables and gets none from the source is built as a new one, with the rows a
    // new database of its kind starts with (the ledger's account classes, the cheques of the receipts and
    // payments); the others hold their own rows.
    std::set<QString> startNew;
    for (const MaintainedDatabase &d : maintainedDatabases()) {
        const bool reloaded =
            std::any_of(d.tables.begin(), d.tables.end(), [&](const QString &table) { return aside.count(table); });
        if (!reloaded && !database::holdsAnyTable(db, d.name))
            startNew.insert(d.name);
    }
    const int total = maintainedTableCount();
    {
        engine::Transaction t(db);
        if (!t.ok()) {
            r.error = t.error();
            dropAside();
            return r;
        }
        for (const MaintainedDatabase *d : buildOrder()) {
            QString err;
            if (!d->build(db, status, &err)) {
                r.error = err;
                dropAside();
                return r;
            }
        }
        int done = 0;
        for (const MaintainedDatabase &d : maintainedDatabases()) {
            for (const QString &table : d.tables) {
                const auto a = aside.find(table);
                QString err;
                if (a != aside.end() && !db.appendFrom(table, a->second, &err))
                    r.failedTables << table + u": "_s + err;
                if (progress)
                    progress(++done, total);
            }
        }
        // The starting rows once every reloaded table holds its rows: the cheque database's come from the
        // receipts and payments reloaded into ST.
        for (const QString &name : startNew) {
            QString err;
            if (r.failedTables.isEmpty() && !database::addStartingRows(db, name, &err)) {
                r.error = err;
                dropAside();
                return r;
            }
        }
        if (r.failedTables.isEmpty()) {
            r.ok = t.commit();
            if (!r.ok)
                r.error = t.error();
        }
    }
    dropAside();
    return r;
}

RepairOutcome repairSalesHeaders(engine::Database &db, const std::function<void(int step)> &notice, qint64 *removed,
                                 QString *error)
{
    const engine::TableDef *outp = db.table(u"OUTP"_s);
    if (!outp) {
        fail(error, u"找不到資料表 OUTP"_s);
        return RepairOutcome::Failed;
    }
    if (!db.acquireTable(outp->name, true))
        return RepairOutcome::InUse;
    QStringList names;
    for (const engine::FieldDef &f : outp->fields)
        names << q(f.name);
    const QString cols = names.join(u',');
    engine::TableDef copyDef = *outp;
    copyDef.name = db.uniqueTempName(u"_RB"_s);
    auto step = [&](int n) {
        if (notice)
            notice(n);
    };
    QString err;
    bool ok = false;
    qint64 before = 0;
    {
        // One transaction: a failure at any step leaves OUTP exactly as it was.
        engine::Transaction t(db);
        ok = t.ok();
        err = t.error();
        if (ok) {
            step(1);
            ok = db.createCursorTable(copyDef, &err);
        }
        if (ok) {
            step(2);
            ok =
                db.exec(u"INSERT INTO temp.%1 (%2) SELECT %2 FROM main.%3 WHERE recno IN "
                        "(SELECT MIN(recno) FROM main.%3 GROUP BY tradeno)"_s.arg(q(copyDef.name), cols, q(outp->name)),
                        {}, &err);
        }
        before = ok ? db.scalar(u"SELECT count(*) FROM main.%1"_s.arg(q(outp->name))).toLongLong() : 0;
        if (ok) {
            step(3);
            ok = db.exec(u"DELETE FROM main.%1"_s.arg(q(outp->name)), {}, &err);
        }
        if (ok) {
            step(4);
            ok = db.exec(u"INSERT INTO main.%1 (%2) SELECT %2 FROM temp.%3 ORDER BY tradeno, recno"_s.arg(
                             q(outp->name), cols, q(copyDef.name)),
                         {}, &err);
        }
        if (ok) {
            if (removed)
                *removed = before - db.scalar(u"SELECT count(*) FROM main.%1"_s.arg(q(outp->name))).toLongLong();
            ok = t.commit();
            if (!ok)
                err = t.error();
        }
    }
    db.dropTempTable(copyDef.name);
    db.releaseTable(outp->name);
    if (!ok) {
        fail(error, err);
        return RepairOutcome::Failed;
    }
    return RepairOutcome::Done;
}

} // namespace maintenance
