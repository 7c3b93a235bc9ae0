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

// The rows of `table` dated from `from` to `to` deleted, their number into `count`. Stored dates are ISO text and the
// empty date is '', so the text comparison is the dates' own order. When most rows go (a closed year out of a few),
// the rows kept are set aside, the table emptied whole and they put back with their recnos, which is several times
// quicker than removing the many rows one by one from the table and each of its indexes.
bool deleteRange(engine::Database &db, const QString &table, const QDate &from, const QDate &to, qint64 *count,
                 QString *error)
{
    const QString inRange = u"accdate >= ? AND accdate <= ?"_s;
    const QVariant total = db.scalar(u"SELECT count(*) FROM %1"_s.arg(table), {}, error);
    const QVariant going = db.scalar(u"SELECT count(*) FROM %1 WHERE %2"_s.arg(table, inRange), {from, to}, error);
    if (!total.isValid() || !going.isValid())
        return false;
    *count = going.toLongLong();
    if (*count == 0)
        return true;
    if (*count * 2 <= total.toLongLong())
        return db.exec(u"DELETE FROM %1 WHERE %2"_s.arg(table, inRange), {from, to}, error);
    const QString kept = u"temp.kept_"_s + table;
    const bool ok =
        db.exec(u"DROP TABLE IF EXISTS %1"_s.arg(kept), {}, error) &&
        db.exec(u"CREATE TABLE %1 AS SELECT * FROM %2 WHERE NOT (%3)"_s.arg(kept, table, inRange), {from, to}, error) &&
        db.exec(u"DELETE FROM %1"_s.arg(table), {}, error) &&
        db.exec(u"INSERT INTO %1 SELECT * FROM %2"_s.arg(table, kept), {}, error);
    db.exec(u"DROP TABLE IF EXISTS %1"_s.arg(kept));
    return ok;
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

    engine::Transaction t(db, {u"GA"_s});
    bool ok = t.ok();
    if (!ok)
        error = t.error();
    for (const auto &[table, count] : {std::pair{u"HACC"_s, &r.headers}, std::pair{u"HACITEM"_s, &r.lines}}) {
        if (!ok)
            break;
        ok = deleteRange(db, table, from, to, count, &error);
        if (!ok)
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
