#pragma once

// The ledger's runs that replace, move or delete its data whole, without widgets: each one unit that takes the data
// folder's hold for its whole run, stops when another program has GA open, makes a checked backup and only then
// writes, in one transaction.

#include <QDate>
#include <QString>
#include <QStringList>

namespace engine {
class Database;
}

namespace ledger {

// --- the ledger import ---------------------------------------------------------------------------------------------

// The ledger import (`accin`): the vouchers, voucher lines, chart of accounts and voucher numbering of the ledger
// replaced whole with the tables of the same names in another ledger's folder, fields taken by name (a field the
// source lacks left empty, one it has beyond ours dropped). The source is either a data folder of ours (its ga.db)
// or a folder of dBase tables (acc.dbf, acitem.dbf, items.dbf, seqno.dbf, names in any case).
//
// In this order, each step stopping the run with its message and nothing changed: the folder given (not empty, a
// folder, not the data folder itself); each source table there and read whole, with its key field; the data folder
// held and no other program on GA; a checked backup of the data folder into a dated folder under the program
// folder's `bak`; then the four tables emptied and filled in one transaction. A failure there names the table and
// leaves every table as it was.
enum class LedgerImportOutcome {
    Refused,      // the folder or a source table: nothing was copied or changed
    InUse,        // another program has GA open, or another run holds the data folder
    BackupFailed, // nothing was changed
    Failed,       // a table's replacement or the commit failed: everything rolled back
    Done,
};

struct LedgerImportResult
{
    LedgerImportOutcome outcome = LedgerImportOutcome::Refused;
    QString message; // to show, with its kind letter
    QString backupFolder;
};

// The tables the import replaces, in their order.
const QStringList &ledgerImportTables();

// Runs the import from `sourceFolder` (a folder box's text: trimmed, "\" read as "/"); the backup goes under
// `programFolder`/bak. Shows nothing: the caller shows the message.
LedgerImportResult importLedger(engine::Database &db, const QString &sourceFolder, const QString &programFolder);

// --- end of the ledger import ----------------------------------------------------------------------------------------

// --- the deletion of history vouchers ---------------------------------------------------------------------------

enum class HistoryDeleteOutcome {
    InUse,        // another run holds the data folder, or another program has GA open: nothing copied or changed
    BackupFailed, // nothing was changed
    Failed,       // a delete or the commit failed: everything rolled back
    Done,
};

struct HistoryDeleteResult
{
    HistoryDeleteOutcome outcome = HistoryDeleteOutcome::Failed;
    QString message; // the message shown, with its kind letter
    QString backupFolder;
    qint64 headers = 0, lines = 0; // the rows deleted
};

// Deletes for good the history voucher headers (HACC) and lines (HACITEM) dated from `from` to `to`, both included,
// each table by its own accdate (the empty date lies before every other: an empty `from` takes the undated rows too,
// an empty `to` nothing that carries a date; a `from` after `to` nothing). Asks no question; no range is refused, so
// a range without vouchers still ends with "S資料已刪除完畢". The hold, then the presence test of GA
// (maintenance::busyMessage), the notices "C資料庫離線檢查中,請稍後!" and "C資料備份中......,請稍後!", the backup of
// the data folder into a new dated folder under `programFolder`/bak (maintenance::backUpDataFolder), then both deletes
// in one transaction. Shows its closing message through msgbox.
HistoryDeleteResult deleteHistory(engine::Database &db, const QDate &from, const QDate &to,
                                  const QString &programFolder);

} // namespace ledger
