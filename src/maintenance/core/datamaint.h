#pragma once

#include "database/builders.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace engine {
class Database;
}

namespace maintenance {

// The progress display of a run over every listed table: after the k-th of n tables the bar is W·k/n wide
// (rounded down) and the box shows k·100/n rounded down, right-aligned in four characters with "%".
QString progressText(int done, int total); // 52 of 104 → "  50%"
int progressWidth(int done, int total, int fullWidth);
using ProgressCallback = std::function<void(int done, int total)>;

// Runs a typed maintenance statement through the site-program host's sandboxed interpreter (no file,
// process or network access), with the table of that name open as cursor `table` when one is given.
// Every statement is written to the activity log first. False with the interpreter's message.
bool runMaintenanceStatement(engine::Database &db, const QString &statement, const QString &table, QString *error);

// The first listed database another running program has open (its presence lock held elsewhere); empty when
// this program has the data to itself.
QString busyDatabase(engine::Database &db);
// "W資料庫:ST使用中,請離線後,確認無使用者正在使用"
QString busyMessage(const QString &databaseName);

// Consistent copies of the listed databases (and the settings file, when `settingsFile` exists) into
// `folder`, each file named by `fileName` (default: its name in a data folder). Each copy is written under a
// temporary name, checked (it opens, passes SQLite's integrity check and holds as many rows per table as the
// live database) and only then takes its final name. `replaceFolder`: the folder's other files are erased
// once every copy is in place (the folder then holds exactly this copy). The files written, database name →
// path, go to `written`. False with the reason; a failed copy leaves the folder's earlier files as they were.
struct BackupOptions
{
    QString folder;
    QString settingsFile;
    bool replaceFolder = false;
    std::function<QString(const QString &databaseName)> fileName;
};
bool backupDatabases(engine::Database &db, const BackupOptions &options, std::map<QString, QString> *written,
                     QString *error);
// A new folder under `parent` named by the date and time ("20260105_143000"; "_2", "_3" … added when two
// copies fall in the same second). Empty with the reason when it cannot be made.
QString makeDatedFolder(const QString &parent, const QDateTime &now, QString *error);

// Checks the source files of a structure update (database name → file; a file that is not there is a database
// the source lacks): each must be a regular file that opens as a database and lists its tables. False with a
// message naming the first file that cannot be read.
bool checkSources(engine::Database &db, const std::map<QString, QString> &sourceFiles, QString *error);

// Builds every listed database anew with its builder and fills each table again from the source files
// (database name → file of that database in an older or a sample data folder; a database or table the
// source lacks stays empty), field by field by name. A database that held none of its tables and gets none
// from the source is built as a new one, with its starting rows added once the other tables are reloaded
// (database::addStartingRows). A source file that
// cannot be read (checkSources) stops the update before anything is written, with `error` naming it.
// Everything happens in one transaction: when the build or the reload of any table fails nothing changes and
// every such table is named in `failedTables`.
struct ReloadResult
{
    bool ok = false;
    QStringList failedTables; // "OUTP: UNIQUE constraint failed …"
    QString error;            // a failure outside the reload (the build, the transaction)
};
ReloadResult rebuildAndReload(engine::Database &db, const std::map<QString, QString> &sourceFiles,
                              const database::DisplayStatus &status, const ProgressCallback &progress);

// Keeps, for each `tradeno` of the sales header table OUTP, its first row in file order, and writes the kept
// rows back in document-number order, in one transaction, with OUTP opened exclusively. `notice` shows the
// steps (1 … 4). `removed` receives the rows dropped.
enum class RepairOutcome { Done, InUse, Failed };
RepairOutcome repairSalesHeaders(engine::Database &db, const std::function<void(int step)> &notice, qint64 *removed,
                                 QString *error);

} // namespace maintenance
