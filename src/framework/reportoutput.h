#pragma once

#include "report/document.h"
#include "report/layout.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <utility>

class QPrinter;

namespace engine {
class DataSession;
class Cursor;
} // namespace engine

namespace script {
class ScriptHost;
}

namespace script {
class ScriptHost;
}

namespace framework {

class ReportBatch;
class stdforms;

// What a report window hands to the output procedures: its data session, the alias of the report cursor
// (the cursor it has just selected its rows into) and its named values (`nTotpage`, `lnBegpageno`, the
// spreadsheet writer's descriptors …), which the procedures read and set as the window's own variables.
struct ReportCall
{
    stdforms *form = nullptr;
    engine::DataSession *session = nullptr;
    QString alias;
    QVariantMap values;
    // The batch the report is part of (one printer job, layouts read once, one expression engine;
    // reportprinter.h); none for a report of its own.
    ReportBatch *batch = nullptr;

    engine::Cursor *cursor() const;
    QVariant value(const QString &name) const; // without regard to case; invalid when not declared
    void setValue(const QString &name, const QVariant &v);
};

// --- the report printer ------------------------------------------------------------------------------
// The printer of every report of this run (the page set-up and the printer choice change it).
QPrinter &reportPrinter();
// Makes a printer the report printer; only a printer the print system knows is taken. False when unknown.
bool setReportPrinterName(const QString &name);
// Prints the pages of a range on the report printer as one job (PrintJob); false with the reason. Each report
// prints on the paper of its layout until the user confirms a page set-up; from then on on the paper chosen
// there, the layout's page scaled to fit.
bool printDocument(const report::Document &doc, const report::PageRange &range, QString *error = nullptr);
// Back to the layouts' paper (as at start-up).
void setPaperFromLayouts();

// The page set-up dialog over the report printer; true when confirmed. Tests replace it.
using PageSetupRunner = std::function<bool(QPrinter &printer)>;
void setPageSetupRunner(PageSetupRunner runner); // empty: the Qt page set-up dialog
using PrinterChooser = std::function<bool(QPrinter &printer)>;
void setPrinterChooser(PrinterChooser chooser); // empty: the Qt printer dialog
bool runPageSetup();
bool choosePrinter();

// --- the desktop and the editor ----------------------------------------------------------------------
// Opens a file with the desktop's handler (the spreadsheet for .xlsx and .csv). Tests replace it.
using DesktopOpener = std::function<bool(const QString &file)>;
void setDesktopOpener(DesktopOpener opener); // empty: QDesktopServices
bool openWithDesktop(const QString &file);
// `excelopen(file)` of the site programs: opens `file` with the desktop only when it is an export file that the
// report output wrote in this run (stdrptexport, eprint); anything else is refused with a message.
bool openExport(const QString &file);
// After an export has written a file: a notice naming it with its full path.
void tellWhereWritten(const QString &file);

// Edits a layout of the layout folder in the one program editor (`editProgram`); on return loads it and shows its first
// fault with its line. True when the layout loads.
bool adjustLayout(const QString &layoutName);
// Edits a program of the program folder (made empty when missing); on return checks it and shows its first
// fault with its line. True when the program compiles.
bool adjustProgram(const QString &programName);

// --- layouts -------------------------------------------------------------------------------------------
QString layoutFolder();  // <program folder>/rpt
QString programFolder(); // <program folder>/prg
// Loads a layout by name; a missing or faulty layout shows a message naming it and gives nullopt.
std::optional<report::Layout> openLayout(const QString &name);
// Runs a layout over the report cursor from its first row with the call's values; a failure shows its
// message and gives nullopt.
std::optional<report::Document> runLayout(ReportCall &call, const report::Layout &layout);

// --- the output procedures -------------------------------------------------------------------------------
// The report output of every report window: mode 1 printer (pages first … last; 0 and 0 every page), 2
// preview, 3 the preview and export window, 6 data export through the export program. Counts the pages into
// `nTotpage` as that value and getmark(112,1) ask, in the pass that makes the pages. With the call's batch,
// mode 1 adds the pages to the batch's printer job.
void xReport2(ReportCall &call, int mode, const QString &layout, int first = 0, int last = 0,
              const QString &exportProgram = QString());
// Prints a layout over the report cursor into a PDF file with no dialog. The printer name ("" or "BZ" the
// PDF writer; any other name is not a PDF printer here) is kept for the callers' sake. False on failure (the
// message has been shown).
bool bz_rpt2pdf(ReportCall &call, const QString &printer, const QString &layout, const QString &outputFile);
// The older output: 1 printer (with the page prompt when getmark(78,1) is "1"), 2 preview, 3 to a file of
// `type` (0 the setting, 1 spreadsheet writer, 3 plain text).
void xReport(ReportCall &call, int mode, const QString &layout, int type = 0);
// The page prompt of xReport: sets `lnBegpageno` and `lnEndpageno` of the call.
void getpageno(ReportCall &call);
// The raw export: every row of the report cursor into a CSV file in the temporary folder, opened in the
// spreadsheet. Returns the file ("" on failure).
QString stdrptexport(ReportCall &call);
// The rows of a cursor as CSV: a line of field names, then one line per row. Texts that a spreadsheet would
// run as a formula (starting with "=", "+", "-" or "@") are quoted with a leading apostrophe.
QByteArray cursorCsv(engine::Cursor &cursor);

// The spreadsheet report writer over the report cursor with the call's descriptor variables, into a file
// in the temporary folder that is then opened with the desktop's handler. Returns the file ("" on failure).
QString eprint(ReportCall &call);

// Page set-up: the dialog over the report printer; when confirmed the choices stay on that printer and
// their values are written to the table `csResult` of the session. False when cancelled.
bool setprinter(engine::DataSession &session);

// The printer settings stored in a layout (its page's "printerSettings" text): the lines PAPERSIZE=,
// PAPERWIDTH=, PAPERLENGTH=, DEFAULTSOURCE= and COPIES= are rewritten from the report printer (lengths in
// tenths of a millimetre, copies at least 1); other lines stay; no line is added. Does nothing while
// getmark(92,1) is "0". False when the file cannot be read or written.
bool set92pzno(const QString &layoutFile);
// Empties the stored printer settings of every layout in the layout folder, with a passing notice per file
// and "S 重置已完成" at the end. Returns the number of layouts changed.
int resetLayoutPrinterSettings();
// The layout file's stored printer-settings text ("" when it has none).
QString layoutPrinterSettings(const QString &layoutFile);

// A desktop entry for a program on the user's desktop (or in `desktopFolder`); false when it cannot be
// written. The name may not hold a folder part.
bool genlnk(const QString &linkName, const QString &targetPath, const QString &iconLocation,
            const QString &workingDirectory, const QString &desktopFolder = QString());

// The page scope of the page-range picker as the two page numbers the print bar hands its hook: "NOPRT"
// nothing (nullopt); no hyphen ("ALL", or empty when the picker was closed by its close box) 0 and 0; else
// the numeric values of the texts before and after the first hyphen, as typed (a cleared range "-" gives 0
// and 0, "5-" gives 5 and 0: both mean every page to the output procedure).
std::optional<std::pair<int, int>> pageScopePages(const QString &scope);
// The preview window's reading of a page scope: "NOPRT" nothing (nullopt), no hyphen every page; else the
// pages of pageScopePages with a first page of 0 read as 1, a last page of 0 as the first page and a
// reversed range turned round (so a cleared range "-" prints page 1).
std::optional<report::PageRange> pageScopeRange(const QString &scope);

// Hands a site program what print and export programs use: the call's session and values, its report
// cursor as the work cursor, and the report calls `xReport2(mode, layout, first, last, program)`,
// `xReport(mode, layout, type)`, `stdrptexport()`, `eprint()` and `excelopen(file)`.
void installReportProcedures(script::ScriptHost &host, ReportCall &call);

// Hands a site program what print and export programs use: the call's session and values, its report
// cursor as the work cursor, and the report calls `xReport2(mode, layout, first, last, program)`,
// `xReport(mode, layout, type)`, `stdrptexport()`, `eprint()` and `excelopen(file)`.
void installReportProcedures(script::ScriptHost &host, ReportCall &call);

// The report windows of this layer ("getppage", "getpageno", "qvpreview", "rptview", "frmoptions",
// "scr_stdrpt"); called once at start-up.
void registerReportWindows();

} // namespace framework
