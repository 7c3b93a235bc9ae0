#include "ledger/ledgerclose.h"

#include "engine/database.h"
#include "maintenance/core/datamaint.h"
#include "maintenance/core/exclusiverun.h"
#include "runtime/msgbox.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace ledger {

namespace {

HistoryDeleteResult finish(HistoryDeleteResult r, HistoryDeleteOutcome outcome, const QString &message)
{
    if (runtime::MessageUi *ui = runtime::messageUi())
        ui->clearNotice();
    r.outcome = outcome;
    r.message = message;
    runtime::msgbox(message);
    return r;
}

} // namespace

HistoryDeleteResult deleteHistory(engine::Database &db, const QDate &from, const QDate &to,
                                  const QString &programFolder)
{
    HistoryDeleteResult r;
    // The hold first, then the presence test: a program that starts after the test sees the hold and ends.
    maintenance::FolderHold hold(db);
    runtime::msgbox(u"C資料庫離線檢查中,請稍後!"_s);
    if (!hold.held() || db.othersPresent(u"GA"_s))
        return finish(r, HistoryDeleteOutcome::InUse, maintenance::busyMessage(u"GA"_s));

    runtime::msgbox(u"C資料備份中......,請稍後!"_s);
    QString error;
    r.backupFolder = maintenance::backUpDataFolder(db, programFolder, &error);
    if (r.backupFolder.isEmpty())
        return finish(r, HistoryDeleteOutcome::BackupFailed, u"W資料備份失敗,資料未變更:"_s + error);

    // Stored dates are ISO text and the empty date is '', so the text comparison is the dates' own order.
    engine::Transaction t(db, {u"GA"_s});
    bool ok = t.ok();
    if (!ok)
        error = t.error();
    for (const auto &[table, count] : {std::pair{u"HACC"_s, &r.headers}, std::pair{u"HACITEM"_s, &r.lines}}) {
        if (!ok)
            break;
        ok = db.exec(u"DELETE FROM %1 WHERE accdate >= ? AND accdate <= ?"_s.arg(table), {from, to}, &error);
        if (ok)
            *count = db.changes();
        else
            error = table + u": "_s + error;
    }
    if (ok && !t.commit()) {
        ok = false;
        error = t.error();
    }
    if (!ok) {
        qWarning().noquote() << "history deletion:" << error;
        r.headers = r.lines = 0;
        return finish(r, HistoryDeleteOutcome::Failed, u"S刪除不成功!請重存!"_s);
    }
    return finish(r, HistoryDeleteOutcome::Done, u"S資料已刪除完畢"_s);
}

} // namespace ledger
