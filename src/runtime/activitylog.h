#pragma once

#include <QString>

namespace runtime {

// Appends one row to the activity log `sysqvlog` unless logging is off (position 104 of the first settings
// string is "0"): window caption, document number (or a framework status text such as "進入處理"), button
// name (turned into the action word), mark ("START", "COMMIT", "REVERT", "ABORT" …), note, table suffix, data
// kind and remark. Never fails in the caller's eyes: a log that cannot be written loses only the row.
void insertlog(const QString &caption, const QString &tradeno, const QString &button, const QString &mark,
               const QString &note, const QString &tableSuffix, const QString &dataKind = QStringLiteral("DBF"),
               const QString &remark = QString());

} // namespace runtime
