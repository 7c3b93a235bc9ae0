#pragma once

#include "engine/catalogue.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace runtime {

// Appends one row to the activity log `sysqvlog` unless logging is off (position 104 of the first settings
// string is "0"): window caption, document number (or a framework status text such as "進入處理"), button
// name (turned into the action word), mark ("START", "COMMIT", "REVERT", "ABORT" …), note, table suffix, data
// kind and remark. Never fails in the caller's eyes: a log that cannot be written loses only the row. The row
// is taken as it is at the call and written with the others of the same event-loop turn when the turn ends
// (at once without an application object).
void insertlog(const QString &caption, const QString &tradeno, const QString &button, const QString &mark,
               const QString &note, const QString &tableSuffix, const QString &dataKind = QStringLiteral("DBF"),
               const QString &remark = QString());

// The log is a free table of its own: the SQLite file sysqvlog.db in the program's working folder (beside the
// settings file), holding the one table `sysqvlog`. The appends go through one connection of their own, kept
// open between turns without a lock, so no workstation holds the log between its writes.
QString activityLogPath();
// Writes the rows logged and not yet written now. Done by itself at the end of each event-loop turn, before an
// archiving, a row count and a rebuild of the log, and when the application ends.
void flushActivityLog();
// The fields of `sysqvlog` in order: datadate D, sysname C(20), tradeno C(20), starttime C(15), cmdname C(15),
// hostid C(20), osuser C(20), dbuser C(20), okmark C(15), rem M, transnote C(20). Widths are Big5 bytes.
const engine::TableDef &activityLogTable();

// The action word of a button name (trimmed, any case): NEWBTN 新增, SEABTN 查詢, EDITBTN 修改, DELBTN 刪除,
// SAVEBTN 存檔, ABORTBTN 放棄, PRNBTN 列印, SHOWBTN 調整 (New, Inquiry, Modify, Delete, Save, Abort, Print,
// Adjustment in English mode); any other name as it was passed.
QString actionWord(const QString &button);
// `transnote`: the working date as yyyymmdd, "/", the note (nothing when blank) and the run identifier without
// blanks, cut to 20 bytes.
QString activityNote(const QString &note);

// Creates the log table in the working folder, replacing a file of that name (the new file is complete before
// it takes the old one's place). False with a message for the user.
bool Crtqvlog(QString *error = nullptr);
// The start-up check (the `checkActivityLog` hook of init): creates the log when its file is missing; a log
// in the earlier layout without `rem` is created anew and its rows are carried over by field name; a file
// that is not a log at all is moved aside (sysqvlog.db.damaged-<date and time>) before a new log is created.
bool checkActivityLog(QString *error = nullptr);
// Rows in the log; nullopt when it is missing or cannot be read.
std::optional<qint64> activityLogRows();

// Archiving at start-up: when logging is on ("1" at position 104) and the log holds more than `threshold`
// rows, shows "C封存異動記錄檔中,請稍後.........", takes the log for itself (no workstation can append
// meanwhile; while another one holds it the user is asked "Y異動記錄檔使用中無法封存,下次封存(是)或要等待(否)":
// Yes postpones to the next start, No tries again), writes every row but `rem` to a new CSV file in the
// folder `upd` and only when that file is completely written and flushed empties the log. An archive is
// never overwritten: a second archiving in the same hour writes qvlog<yyyymmdd>_<hh>_2.csv, then _3 …
struct ArchiveResult
{
    enum class Outcome { Off, NotNeeded, Archived, Postponed, Failed };
    Outcome outcome = Outcome::Off;
    qint64 rows = 0; // rows written to the archive
    QString file;    // the archive written
    QString message; // Failed: why (already shown; the log is unchanged)
};
ArchiveResult archiveActivityLog(qint64 threshold = 10000);

// The archive's file name for a working date and the clock: "qvlog" + yyyymmdd + "_" + hh + ".csv"; `copy` 2
// and up adds "_<copy>" before the extension.
QString activityLogArchiveName(const QDate &today, const QDateTime &now, int copy = 1);

} // namespace runtime
