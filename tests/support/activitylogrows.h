#pragma once

#include "runtime/activitylog.h"
#include "runtime/env.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace testsupport {

// A fresh activity log in a program folder of the test's own, for the life of the object: tests running side by
// side (the same test under the other display among them) never write into one log. The program folder before
// it comes back at the end.
class OwnActivityLog
{
public:
    OwnActivityLog() : m_previous(runtime::env().programFolder())
    {
        runtime::env().setProgramFolder(m_dir.path());
        m_made = m_dir.isValid() && runtime::Crtqvlog();
    }
    ~OwnActivityLog() { runtime::env().setProgramFolder(m_previous); }
    OwnActivityLog(const OwnActivityLog &) = delete;
    OwnActivityLog &operator=(const OwnActivityLog &) = delete;
    bool made() const { return m_made; }

private:
    QString m_previous;
    QTemporaryDir m_dir;
    bool m_made = false;
};

// One column of every row of the activity log, in order (`trimmed`: trailing blanks removed), the rows logged so
// far written first (as the end of the event-loop turn writes them); empty when the log is missing.
inline QStringList activityLogColumn(const char *column, bool trimmed = true)
{
    runtime::flushActivityLog();
    QStringList out;
    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(runtime::activityLogPath()).constData(), &raw, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = QByteArray("SELECT ") + column + " FROM sysqvlog ORDER BY recno";
        sqlite3_prepare_v2(raw, sql.constData(), -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            const QString v = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            out << (trimmed ? v.trimmed() : v);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(raw);
    return out;
}

} // namespace testsupport
