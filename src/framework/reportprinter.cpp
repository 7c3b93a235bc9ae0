/*
 * Prints laid-out report pages on one printer object shared by the whole process. A PrintJob opens
 * its painter on that printer with the first page it receives and closes it in end();
 * printDocument() wraps one document in such a job, while ReportBatch keeps one job open over many
 * documents and remembers a refusal. A process-wide flag, set by a confirmed page set-up, decides
 * whether the layout or the user picks the paper. Page set-up and printer choice go through a
 * stored hook if there is one, otherwise through the Qt dialog.
 */
#include "framework/reportprinter.h"

#include "framework/reportoutput.h"
#include "framework/stdforms.h"
#include "report/rawprint.h"
#include "runtime/msgbox.h"
#include "runtime/wording.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

PageSetupRunner &pageSetupSlot()
{
    static PageSetupRunner r;
    return r;
}

PrinterChooser &printerChooserSlot()
{
    static PrinterChooser r;
    return r;
}

// Set once the user confirmed a page set-up in this run: reports then print on the paper chosen there.
bool &paperChosen()
{
    static bool chosen = false;
    return chosen;
}

// Returns false so that a caller can report and leave in one expression; a null error drops the
// reason.
bool failWith(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// A printer without a name, as when it writes to a file, is shown by its output file instead.
QString printerShown(const QPrinter &printer)
{
    return printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
}

} // namespace

void tellPrintFailed(const QString &why)
{
    runtime::msgbox(runtime::libraryText(u"W列印失敗,請檢查印表機:"_s, u"WPrinting failed, check the printer:"_s) +
                    why);
}

// Built at the first call, which must come after the application object exists. Settings made by a
// dialog or a job stay on it for the next one.
QPrinter &reportPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

// An unknown name returns false before anything is changed, so the earlier printer stays selected.
bool setReportPrinterName(const QString &name)
{
    if (!QPrinterInfo::availablePrinterNames().contains(name) && !report::isCupsDestination(name))
        return false;
    reportPrinter().setOutputFormat(QPrinter::NativeFormat);
    reportPrinter().setPrinterName(name);
    return true;
}

// Takes back the user's paper choice: the next document whose size differs from the job's m_paper
// sets the printer's page size again.
void setPaperFromLayouts()
{
    paperChosen() = false;
}

// --- print jobs ---------------------------------------------------------------------------------------------

PrintJob::~PrintJob()
{
    end();
}

bool PrintJob::add(const report::Document &doc, const report::PageRange &range, QString *error)
{
    QPrinter &printer = reportPrinter();
    const QList<int> pages = report::pagesIn(range, int(doc.pages.size()));
    if (pages.isEmpty()) // a range past the report's end prints nothing
        return true;
    const bool begun = m_painter.isActive();
    if (!begun)
        printer.setFullPage(true);
    // The paper is set before the job begins, or before the page that needs another one.
    if (!paperChosen() && doc.pageSize != m_paper) {
        // The size already carries the layout's width and height, so a 297 x 210 mm page stays
        // wide in portrait; landscape would swap the two.
        printer.setPageSize(QPageSize(doc.pageSize, QPageSize::Millimeter));
        printer.setPageOrientation(QPageLayout::Portrait);
        m_paper = doc.pageSize;
    }
    if (!begun && !m_painter.begin(&printer))
        return failWith(error, printerShown(printer));
    // On a paper of the user's choice the layout's page is scaled to fit, keeping its proportions.
    for (const int page : pages) {
        // begin() already supplies the first sheet. m_pages counts across documents, so two
        // documents of 2 and 3 pages call newPage() four times.
        if (m_pages > 0 && !printer.newPage())
            return failWith(error, printer.printerName());
        const QSizeF device = printer.pageRect(QPrinter::DevicePixel).size();
        // A 210 x 297 page on a 4000 x 4000 device becomes about 2828 x 4000, placed at the top
        // left corner.
        const QSizeF fitted = doc.pageSize.scaled(device, Qt::KeepAspectRatio);
        report::paintPage(m_painter, doc.pages.at(page - 1), doc.pageSize,
                          QRectF(QPointF(0, 0), paperChosen() ? fitted : device));
        ++m_pages;
    }
    return true;
}

bool PrintJob::end(QString *error)
{
    if (!m_painter.isActive())
        return true;
    // Reset before the painter ends, so the same object can start another job that sets its own
    // paper.
    m_pages = 0;
    m_paper = QSizeF();
    return m_painter.end() || failWith(error, printerShown(reportPrinter()));
}

bool printDocument(const report::Document &doc, const report::PageRange &range, QString *error)
{
    PrintJob job;
    return job.add(doc, range, error) && job.end(error);
}

// --- batches ------------------------------------------------------------------------------------------------

ReportBatch::ReportBatch() = default;

ReportBatch::~ReportBatch() = default;

// Returns a copy. A failed read is not stored, so the next call tries again.
std::optional<report::Layout> ReportBatch::layout(const QString &name)
{
    const QString key = name.trimmed().toLower();
    if (const auto it = m_layouts.find(key); it != m_layouts.end())
        return it->second;
    std::optional<report::Layout> layout = openLayout(name);
    if (layout)
        m_layouts.emplace(key, *layout);
    return layout;
}

// The pointer stays valid while the batch lives, because std::map does not move its entries when
// others are added.
const report::Layout *ReportBatch::readLayout(const QString &name)
{
    const QString key = name.trimmed().toLower();
    if (const auto it = m_layouts.find(key); it != m_layouts.end())
        return &it->second;
    const QString path = report::findLayout(layoutFolder(), name);
    std::optional<report::Layout> layout = path.isEmpty() ? std::nullopt : report::loadLayout(path);
    if (!layout)
        return nullptr;
    return &m_layouts.emplace(key, std::move(*layout)).first->second;
}

bool ReportBatch::print(const report::Document &doc, const report::PageRange &range)
{
    if (m_failed)
        return false;
    QString error;
    if (m_job.add(doc, range, &error))
        return true;
    m_failed = true;
    tellPrintFailed(error);
    return false;
}

// Still ends the job after a refused print(), but then returns false without a second message.
bool ReportBatch::finish()
{
    QString error;
    if (m_job.end(&error))
        return !m_failed;
    if (!m_failed)
        tellPrintFailed(error);
    m_failed = true;
    return false;
}

// --- page set-up and printer choice ------------------------------------------------------------------------

void setPageSetupRunner(PageSetupRunner runner)
{
    pageSetupSlot() = std::move(runner);
}

void setPrinterChooser(PrinterChooser chooser)
{
    printerChooserSlot() = std::move(chooser);
}

// Cancelling leaves an earlier paper choice in force, since the flag is changed only on
// confirmation.
bool runPageSetup()
{
    bool confirmed = false;
    if (pageSetupSlot()) {
        confirmed = pageSetupSlot()(reportPrinter());
    } else {
        QPageSetupDialog dialog(&reportPrinter(), activeForm());
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    if (confirmed)
        paperChosen() = true;
    return confirmed;
}

// Unlike runPageSetup(), this leaves the paper flag alone, so choosing a printer does not stop
// layouts from setting their paper.
bool choosePrinter()
{
    // A choice made on a copy only reaches the report printer when confirmed.
    if (printerChooserSlot())
        return printerChooserSlot()(reportPrinter());
    QPrintDialog dialog(&reportPrinter(), activeForm());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace framework
