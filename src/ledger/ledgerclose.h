#pragma once

// The ledger's runs that replace or move its data whole, without widgets: each one unit that checks, backs up and
// writes.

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

} // namespace ledger
