// The pages of a document shown one at a time (PageView), the size a preview opens at, and the preview window of
// output mode 2 (rptview) with its opener.

#include "framework/reportwindows.h"

#include "framework/basiccontrols.h"
#include "framework/reportprinter.h"
#include "framework/reportwindowparts.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

using detail::addButton;
using detail::english;
using detail::tr2;

namespace {

// --- the preview of output mode 2 -------------------------------------------------------------------------

class rptview : public stdforms
{
public:
    explicit rptview(const report::Document &doc) : stdforms(u"rptview"_s)
    {
        setCaption(tr2(u"報表預覽"_s, u"Report preview"_s));
        auto *v = new QVBoxLayout(this);
        auto *row = new QHBoxLayout;
        auto *print = addButton(this, row, u"prtbtn"_s, tr2(u"列印(&P)"_s, u"&Print"_s));
        auto *close = addButton(this, row, u"exitbtn"_s, tr2(u"結束(&C)"_s, u"&Close"_s));
        row->addStretch();
        v->addLayout(row);
        m_view = new PageView(this);
        m_view->setObjectName(u"pageview"_s);
        m_view->setDocument(doc);
        v->addWidget(m_view, 1);
        resize(previewSize(this, QSize(900, 700)));
        connect(print, &QPushButton::clicked, this, [this] {
            QString error;
            if (!printDocument(m_view->document(), {}, &error))
                tellPrintFailed(error);
        });
        connect(close, &QPushButton::clicked, this, [this] { release(); });
    }

private:
    PageView *m_view;
};

} // namespace

// --- PageView -------------------------------------------------------------------------------------------------

PageView::PageView(QWidget *parent) : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    struct B
    {
        const char16_t *name, *zh, *en;
    };
    static const B moves[] = {{u"firstbtn", u"首頁", u"First"},
                              {u"prevbtn", u"上頁", u"Previous"},
                              {u"nextbtn", u"下頁", u"Next"},
                              {u"lastbtn", u"末頁", u"Last"}};
    for (const B &b : moves)
        addButton(this, row, QString::fromUtf16(b.name), QString::fromUtf16(english() ? b.en : b.zh));
    // The zoom of the toolkit's preview: fitted to the width, one step larger or smaller.
    static const B zooms[] = {{u"fitbtn", u"適合寬度", u"Fit width"},
                              {u"zoominbtn", u"放大", u"Zoom in"},
                              {u"zoomoutbtn", u"縮小", u"Zoom out"}};
    for (const B &b : zooms)
        addButton(this, row, QString::fromUtf16(b.name), QString::fromUtf16(english() ? b.en : b.zh));
    m_status = new QLabel(this);
    m_status->setObjectName(u"pagestatus"_s);
    row->addWidget(m_status);
    row->addStretch();
    v->addLayout(row);
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat); // drawn for the screen only: no printer needed
    m_printer->setFullPage(true);
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(u"page"_s);
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_preview->fitToWidth();
    v->addWidget(m_preview, 1);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *p) { paintPages(p); });
    // Scrolling through the pages moves the current page too.
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, [this] {
        if (m_page > 0 && m_preview->currentPage() != m_page) {
            m_page = m_preview->currentPage();
            showStatus();
        }
    });
    connect(findChild<QPushButton *>(u"firstbtn"_s), &QPushButton::clicked, this, [this] { showPage(1); });
    connect(findChild<QPushButton *>(u"prevbtn"_s), &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(findChild<QPushButton *>(u"nextbtn"_s), &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(findChild<QPushButton *>(u"lastbtn"_s), &QPushButton::clicked, this,
            [this] { showPage(int(m_doc.pages.size())); });
    connect(findChild<QPushButton *>(u"fitbtn"_s), &QPushButton::clicked, m_preview, &QPrintPreviewWidget::fitToWidth);
    connect(findChild<QPushButton *>(u"zoominbtn"_s), &QPushButton::clicked, m_preview,
            [this] { m_preview->zoomIn(); });
    connect(findChild<QPushButton *>(u"zoomoutbtn"_s), &QPushButton::clicked, m_preview,
            [this] { m_preview->zoomOut(); });
}

PageView::~PageView() = default;

void PageView::setDocument(const report::Document &doc)
{
    m_doc = doc;
    m_page = 0;
    if (doc.pageSize.isValid())
        m_printer->setPageSize(QPageSize(doc.pageSize, QPageSize::Millimeter));
    m_printer->setPageOrientation(QPageLayout::Portrait);
    m_preview->updatePreview();
    showPage(1);
}

void PageView::showPage(int page)
{
    const int n = int(m_doc.pages.size());
    m_page = n == 0 ? 0 : std::clamp(page, 1, n);
    if (m_page > 0)
        m_preview->setCurrentPage(m_page);
    showStatus();
}

void PageView::showStatus()
{
    m_status->setText(tr2(u"第 %1 / %2 頁"_s, u"Page %1 / %2"_s).arg(m_page).arg(m_doc.pages.size()));
}

void PageView::paintPages(QPrinter *printer)
{
    QPainter painter(printer);
    const QRectF page(QPointF(0, 0), printer->pageRect(QPrinter::DevicePixel).size());
    for (qsizetype i = 0; i < m_doc.pages.size(); ++i) {
        if (i > 0)
            printer->newPage();
        report::paintPage(painter, m_doc.pages[i], m_doc.pageSize, page);
    }
}

QSize previewSize(const QWidget *window, const QSize &wanted)
{
    const QRect area = stdforms::placementArea(window);
    return area.isValid() ? wanted.boundedTo(area.size()) : wanted;
}

int PageView::find(const QString &text)
{
    const int n = int(m_doc.pages.size());
    if (text.isEmpty() || n == 0)
        return 0;
    for (int step = 1; step <= n; ++step) {
        const int p = (m_page - 1 + step) % n + 1;
        for (const report::PageItem &it : m_doc.pages.at(p - 1).items)
            if (it.kind == report::PageItem::Text && it.text.contains(text, Qt::CaseInsensitive)) {
                showPage(p);
                return p;
            }
    }
    return 0;
}

void showReportPreview(const report::Document &doc, const QString &)
{
    auto *w = new rptview(doc);
    w->setOpener(activeForm());
    // The notice of the report being compiled ends as the preview shows.
    if (runtime::MessageUi *ui = runtime::messageUi())
        ui->clearNotice();
    detail::lastPreview() = w;
    w->exec();
}

} // namespace framework
