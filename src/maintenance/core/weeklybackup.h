#pragma once

#include <QDate>
#include <QString>

namespace engine {
class Database;
}

namespace maintenance {

// Where the weekly rotating backup writes: the backup root (the backup disk's folder `_xbkdisk` — its mount
// point, there being no drive letters here; empty is the folder that holds the data folder `dataFolder`, or the
// user's home folder when none is known, never the root of the disk — then `_xbkdir`, then the program
// code, the product code `_xprogram` from its third character) and the day folder of a date (1 Monday … 7
// Sunday) inside it.
struct WeeklyBackupPaths
{
    QString disk;
    QString root;
    QString dayFolder;
    int weekday = 0;
};
WeeklyBackupPaths weeklyBackupPaths(const QString &disk, const QString &dir, const QString &product, const QDate &today,
                                    const QString &dataFolder = {});

// The k-th of the eight progress notices (1 … 8): "資料整理中>1>>2--3--…7--OK" (English with the switch).
QString weeklyStepMarks(int k);

enum class WeeklyOutcome {
    Stopped,    // nothing copied (no backup disk, the root declined or not creatable): the program goes on
    Done,       // the day folder holds today's copies
    CopyFailed, // the copy failed; the day folder holds last week's copies as they were
};

// One run of the weekly rotating backup with its questions and messages (runtime::msgbox): the program
// folder's `rpt` and `prg`, the data folder (checked copies of the databases) and the settings file go into a
// new folder beside today's day folder, which takes the day folder's place only when everything was copied.
// `bracketed`: the root is shown in square brackets in the question and the failure message. Trims `_xbkdir`
// and removes one closing separator from it.
WeeklyOutcome runWeeklyBackup(engine::Database &db, bool bracketed);

} // namespace maintenance
