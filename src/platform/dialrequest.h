#pragma once

// Dialling through the telephone host: a dial request is one row, naming the number and this workstation's
// extension, appended to both of the host's status tables `fstatus.dbf` and `tfstatus.dbf` in the folder the
// settings name; the host places the call. The two tables take the row together or not at all: both are locked
// (a bounded wait), and the first append is taken back when the second fails.

#include <QDateTime>
#include <QString>

namespace platform {

// A host table in its folder, whatever the letter case of its name, the folder given with or without its closing
// separator (either slash); empty when the folder is blank or holds no such file.
QString hostTablePath(const QString &folder, const QString &fileName);

// How long a dial request waits for a host table another program holds locked.
struct HostLockWait
{
    int attempts = 25;
    int intervalMs = 100;
};

struct DialRequestResult
{
    bool written = false;
    // What the clerk is told (a message box text with its kind letter); empty when nothing is to be shown (a
    // request written, or a number that is empty once its hyphens are gone).
    QString message;
};

// Writes the dial request for `number` from extension `extension` at `now`: `callid` the number with every "-"
// removed and trimmed, `telidno` the extension, `wstatus` "2", `datadate` the date and `ttime` the time as HH:MM.
// Refused, nothing written: either table missing ("S 撥號主機設定錯誤,請檢查"; checked first, also for a number
// that turns out empty), a character other than digits, "*", "#" and ",", a number longer than the host's `callid`
// field (never cut), a table that stays locked, or a row the host's table cannot take.
DialRequestResult writeDialRequest(const QString &folder, const QString &number, const QString &extension,
                                   const QDateTime &now, const HostLockWait &wait = {});

} // namespace platform
