#pragma once

#include "report/document.h"
#include "report/layout.h"
#include "report/renderer.h"

#include <QPainter>
#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace framework {

// "W列印失敗,請檢查印表機:" naming the printer (or the reason) that refused a job.
void tellPrintFailed(const QString &why);

// One job on the report printer (reportPrinter()): the pages of one or more documents in the order they are
// added, begun with the first page and sent when it ends. Each document prints on the paper of its layout
// until the user confirmed a page set-up; from then on on the paper chosen there, its page scaled to fit.
class PrintJob
{
public:
    PrintJob() = default;
    ~PrintJob(); // ends a job still open
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // Adds the pages of a range of a document (a range past its end adds nothing); false with the printer's
    // name when the printer refuses.
    bool add(const report::Document &doc, const report::PageRange &range, QString *error = nullptr);
    // Ends the job (nothing to do when no page was added); false when the printer could not finish it.
    bool end(QString *error = nullptr);
    int pages() const { return m_pages; }

private:
    QPainter m_painter;
    int m_pages = 0;
    QSizeF m_paper; // the layout paper the printer is set to
};

// The output of many reports as one, for a run that prints many documents (the batch print of sales): the reports
// printed through xReport2 with the batch (ReportCall::batch) go into one printer job that finish() ends, every
// document's pages in order in one file or one spool job; each layout is read, and its expressions compiled, once
// for the batch, and every report runs in the batch's one expression engine.
class ReportBatch
{
public:
    ReportBatch();
    ~ReportBatch(); // ends a job finish() did not end, without a message
    ReportBatch(const ReportBatch &) = delete;
    ReportBatch &operator=(const ReportBatch &) = delete;

    // A layout by name, read once (openLayout: a missing or faulty layout shows its message at every call).
    std::optional<report::Layout> layout(const QString &name);
    // The same layout read for the batch before its first report, without a message: null when it is missing or
    // faulty (layout() then names why, as it would have). The batch's reports run this very layout.
    const report::Layout *readLayout(const QString &name);
    report::Renderer &renderer() { return m_renderer; }
    // Rows of a related table the batch read by set (report::RunInput::relatedRows), handed to each of its runs.
    void setRelatedRows(const QString &table, std::shared_ptr<const report::RelatedRows> rows)
    {
        m_related.insert(table.toLower(), std::move(rows));
    }
    const QHash<QString, std::shared_ptr<const report::RelatedRows>> &relatedRows() const { return m_related; }
    // Adds a report's pages to the batch's printer job. When the printer refuses, the message is shown once and
    // the batch prints nothing more: false from then on.
    bool print(const report::Document &doc, const report::PageRange &range);
    bool failed() const { return m_failed; }
    // Ends the printer job, which sends it; a printer that cannot finish it is named in a message.
    bool finish();

private:
    report::Renderer m_renderer;
    std::map<QString, report::Layout> m_layouts; // by lower-case name
    QHash<QString, std::shared_ptr<const report::RelatedRows>> m_related;
    PrintJob m_job;
    bool m_failed = false;
};

} // namespace framework
