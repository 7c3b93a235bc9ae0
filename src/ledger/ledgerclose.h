#pragma once

#include "engine/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace engine {
class Database;
}

// The ledger's runs that change whole tables of GA, without widgets: each one unit that checks, holds the data
// folder, backs up and writes in one transaction.
namespace ledger {

// --- The period-end closing `trans` -------------------------------------------------------------------------
//
// The period always starts at the earliest voucher line of ACITEM and ends at a date the user chooses in the same
// year (the latest line proposed). The closing turns the period's vouchers into the next period's opening balances
// of the chart: the nominal accounts (codes from "4" on) are summed into the current profit by a closing line that
// is written nowhere, the real accounts' balances carried into their openings (a real account the chart lacks is
// added as "** Unknown **", the current- and prior-profit accounts as "本期損益" and "上期損益"), the current profit
// added to the prior profit, the nominal accounts set to 0; the vouchers dated up to the end move into HACC and
// HACITEM (fields by name), the cash vouchers dated so are deleted, the chart as the period started goes into
// HITEMS under the period's year. The opening- and closing-inventory accounts count in the profit as every nominal
// account does; under periodic inventory (getNmark('3',241,1) "1") their lines give way to the counted stock
// values of TOTST (opening on the day before the start, closing on the end), the inventory account opens at the
// closing value, and TOTST keeps one row dated the day before the end with it (its rows up to the end go to
// HTOTST).

// The period ACITEM proposes: its earliest and latest voucher dates (lines without a date aside); both empty when
// no line holds a date.
struct ClosingPeriod
{
    QDate start, latest;
};
ClosingPeriod closingPeriod(engine::Database &db);

// The stock values of a periodic-inventory closing from `start` to `end`; `messages` holds why one is missing
// ("S檔內無存貨總值資料", or "S" + the date as shown + "未建立存貨總值,無法進行結轉開帳" for each date without a row).
struct ClosingStock
{
    engine::Decimal opening, closing;
    bool openingFound = false, closingFound = false;
    QStringList messages;
    bool found() const { return openingFound && closingFound; }
};
ClosingStock closingStock(engine::Database &db, const QDate &start, const QDate &end);

enum class ClosingOutcome {
    Refused,      // a check stopped it before the data folder was held: nothing copied, nothing changed
    InUse,        // another program has GA open, or another run holds the data folder: the window closes
    BackupFailed, // nothing was changed
    Failed,       // a step or the commit failed: everything rolled back
    Done,
};
struct ClosingResult
{
    ClosingOutcome outcome = ClosingOutcome::Refused;
    QStringList messages; // shown, in order, with their kind letters
    QString backupFolder;
};

// The OK of `trans`: closes the period from the earliest line to `end`, showing its notices and messages through
// msgbox. Refused, with its message, are an empty ACITEM, an end that is empty or before the start, a period
// across two years ("S不可跨年度結轉，請先結轉上一年度") and, under periodic inventory, an end after the latest line or
// missing stock values. Then the data folder is held to the end of the run, another program with GA open stops it
// (maintenance::busyMessage), a checked backup of the data folder goes into a new dated folder under
// `programFolder`/bak, and every change is made in one transaction.
ClosingResult closePeriod(engine::Database &db, const QDate &end, const QString &programFolder);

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
