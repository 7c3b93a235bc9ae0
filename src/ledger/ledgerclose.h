#pragma once

// The ledger's runs that must have the data to themselves, without widgets: each takes the data folder's hold for
// its whole run, stops when another program has GA open, makes a checked backup and only then writes, in one
// transaction.

#include <QDate>
#include <QString>

namespace engine {
class Database;
}

namespace ledger {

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
