#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace engine {
class Database;
}

namespace app {

// Writes a start-up message (which names the file or folder) and the underlying reason (the engine's or the
// system's text, when there is one) to standard error, so a start that stops can be diagnosed without a
// screen.
void logStartupProblem(const QString &message, const QString &reason);

// --- operating-system gate ----------------------------------------------------------------------------------

// The platform's name-and-version text ("LINUX 6.1.0-18-AMD64"), trimmed and in upper case.
QString operatingSystemText();
// Whether the start-up refuses the system: its text, trimmed and in upper case, sorts after "WINDOWS 6.02"
// character by character (so WINDOWS 6.03 is refused and WINDOWS 10.00 passes).
bool operatingSystemRefused(const QString &text);

// --- search path ------------------------------------------------------------------------------------------

// The list that replaces a stored `_xsyspath` of 11 characters or fewer (trimmed): 28 characters.
QString defaultSearchList(); // "data;jpg;prg;rpt;frm;upt;lib"
// `_xsyspath` as the start-up keeps it: a short list (11 characters or fewer, trimmed) is replaced by the
// default list, a longer one is used unchanged.
QString startupSysPath(const QString &stored);
// The folders that are searched, in order: the program folder, then each folder of the list (separated by
// ";" or ","), relative ones in the program folder.
QStringList searchPathFolders(const QString &programFolder, const QString &sysPath);

// --- sales header rebuild -------------------------------------------------------------------------------

enum class RebuildOutcome {
    Done,   // OUTP holds one row per document number, in document-number order
    InUse,  // another workstation has OUTP open: nothing was changed
    Failed, // an error rolled everything back: nothing was changed
};
struct RebuildResult
{
    RebuildOutcome outcome = RebuildOutcome::Failed;
    qint64 removed = 0;
    QString message; // Failed: why
};
// Keeps, for each `tradeno` of the sales header table OUTP, its first row in file order and writes the kept
// rows back in document-number order, all in one transaction, with OUTP opened exclusively; shows the
// progress notices "C資料庫重整中,請稍後!......1/4" … "4/4".
RebuildResult rebuildSalesHeaders(engine::Database &db);

// --- data upgrade -----------------------------------------------------------------------------------------

struct UpgradeResult
{
    enum class Outcome {
        NotRun, // nothing was done (the user did not run it, others are still working): asked again next start
        Done,   // the data is in the program's layout
        Failed, // it ran and was rolled back (the message has been shown): asked again next start
    };
    Outcome outcome = Outcome::NotRun;
    QString message;
};
// What the start-up runs when the user confirms the data upgrade. The re-index window will plug in here; until
// then the start-up runs structureUpdate.
using DataUpgrade = std::function<UpgradeResult(engine::Database &)>;

// The engine-level structure update of the main database ST: refused ("W…", NotRun) while another program has
// the data folder open; otherwise a copy of st.db goes to the data folder's `bak` first, and then in one
// transaction the rows of every ST table are put aside, ST is built anew (`_indexst`) and the rows are loaded
// back by field name (missing fields empty, dropped fields left out, text cut to the new widths). Shows its
// own messages.
UpgradeResult structureUpdate(engine::Database &db);

} // namespace app
