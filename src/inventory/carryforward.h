#pragma once

#include "engine/session.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace inventory {

// The runs of the carry-forward wizard, without widgets: the full carry-forward (the trading documents of ST dated
// up to a cut-off replaced by the opening documents, openingdocs.h) and the two deletion-only runs (the sales side,
// the purchase side).
//
// Every run, after the user's Yes: refuses a cut-off that is empty and, for the carry-forward, numbering typed by
// hand (the opening documents need numbers: purchase numbering "1", sales numbering "1" or "4"); then takes the
// hold of the data folder (kept to the run's end on every path), tests that no other program has ST, GA, SG (and
// for the carry-forward CK) open (a database the folder lacks is passed over) and makes a checked backup into a new
// folder `bak/YYYYMMDD_HHMMSS` of the program folder (the databases copied consistently and verified, the
// settings file and the folder's other plain files beside them); only then does it change anything, all in one
// transaction. Lines go with their header: a line whose header is on file is deleted when its header is, one
// without a header by its own date. The opening stock counts exactly the deleted lines, by the stock
// recalculation's rule, so a recalculation after the run finds the stock as before but for the balance goods.

enum class CarryForwardKind { Full, Sales, Purchases };

enum class CarryForwardOutcome {
    Refused,      // a setting or the cut-off stops it before anything is checked or copied
    InUse,        // another program has a database open (or another run holds the data): the window closes
    BackupFailed, // nothing was changed
    Failed,       // a table's step or the commit failed: everything rolled back
    Done,
};

struct CarryForwardResult
{
    CarryForwardOutcome outcome = CarryForwardOutcome::Refused;
    QString message; // the message shown, with its kind letter
    QString flags;   // one character per table in commit order, "1" done, "0" failed (failed runs)
    QString backupFolder;
};

// The tables of each run in commit (and flag) order.
QStringList carryForwardTables(CarryForwardKind kind);

// Runs after the question was answered Yes: shows its notices and its closing message through msgbox and returns
// what happened. `dataFolder` is the connection's; the backup goes into `programFolder`/bak.
CarryForwardResult runCarryForward(engine::DataSession &session, CarryForwardKind kind, const QDate &cutoff,
                                   const QString &programFolder);

} // namespace inventory
