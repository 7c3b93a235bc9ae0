#include "framework/reportwindows.h"

#include "engine/cursor.h"
#include "framework/basiccontrols.h"
#include "framework/filechooser.h"
#include "framework/reportprinter.h"
#include "report/exporters.h"
#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "runtime/mail.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

bool english()
{
    return runtime::englishCaptions();
}
QString tr2(const QString &zh, const QString &en)
{
    return english() ? en : zh;
}

QPushButton *addButton(QWidget *parent, QLayout *layout, const QString &name, const QString &caption)
{
    auto *b = new scmdbtn(caption, parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

// --- the page-range picker --------------------------------------------------------------------------------

class getppage : public stdforms
{
public:
    getppage() : stdforms(u"getppage"_s)
    {
        setFixedSize(240, 180);
        auto *v = new QVBoxLayout(this);
        auto *group = new QWidget(this);
        group->setObjectName(u"Optiongroup1"_s);
        auto *gl = new QHBoxLayout(group);
        m_all = new QRadioButton(u"全部"_s, group);
        m_all->setObjectName(u"Option1"_s);
        m_range = new QRadioButton(u"頁數"_s, group);
        m_range->setObjectName(u"Option2"_s);
        m_all->setChecked(true);
        gl->addWidget(m_all);
        gl->addWidget(m_range);
        v->addWidget(group);
        auto *label = new QLabel(u"請輸入頁數範圍   [例: 1-20]"_s, this);
        label->setObjectName(u"Label1"_s);
        label->setWordWrap(true);
        v->addWidget(label);
        m_text = new QLineEdit(this);
        m_text->setObjectName(u"Text1"_s);
        m_text->setInputMask(u"00000-00000"_s);
        m_text->setEnabled(false);
        v->addWidget(m_text);
        auto *row = new QHBoxLayout;
        auto *ok = addButton(this, row, u"Command1"_s, u"確定列印(&G)"_s);
        auto *cancel = addButton(this, row, u"Command2"_s, u"取消列印(&C)"_s);
        static_cast<QPushButton *>(ok)->setDefault(true);
        v->addLayout(row);
        connect(m_range, &QRadioButton::toggled, this, [this](bool on) {
            m_text->setEnabled(on);
            if (on)
                m_text->setText(u"    1-100"_s);
        });
        connect(ok, &QPushButton::clicked, this, [this] {
            setPkeyvalue(m_all->isChecked() ? u"ALL"_s : m_text->text().trimmed());
            release();
        });
        connect(cancel, &QPushButton::clicked, this, [this] {
            setPkeyvalue(u"NOPRT"_s);
            release();
        });
        auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(esc, &QShortcut::activated, cancel, &QPushButton::click);
        auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
        connect(enter, &QShortcut::activated, ok, &QPushButton::click);
    }

protected:
    bool Init(const QVariantList &args) override
    {
        setCaption(args.value(0).toString().isEmpty() ? tr2(u"列印頁數選擇視窗"_s, u"Print pages to select"_s)
                                                      : args.value(0).toString());
        return true;
    }
    void closeEvent(QCloseEvent *event) override
    {
        // The close box: no choice made, which the hosts take as every page.
        if (!isReleased()) {
            setPkeyvalue(QString());
            release();
        }
        stdforms::closeEvent(event);
    }

private:
    QRadioButton *m_all, *m_range;
    QLineEdit *m_text;
};

// --- the page prompt of xReport --------------------------------------------------------------------------

class getpagenoWindow : public stdforms
{
public:
    getpagenoWindow() : stdforms(u"getpageno"_s)
    {
        QFont f = font();
        f.setFamilies({u"新細明體"_s, report::defaultFamily()});
        f.setPointSize(12);
        setFont(f);
        auto *g = new QGridLayout(this);
        m_total = new QLabel(this);
        m_total->setObjectName(u"total"_s);
        g->addWidget(m_total, 0, 0, 1, 4);
        g->addWidget(new QLabel(tr2(u"列印頁數:從"_s, u"Print page:From"_s), this), 1, 0);
        m_from = new QSpinBox(this);
        m_from->setObjectName(u"lnBegpageno"_s);
        m_to = new QSpinBox(this);
        m_to->setObjectName(u"lnEndpageno"_s);
        for (QSpinBox *s : {m_from, m_to})
            s->setRange(0, 9999);
        g->addWidget(m_from, 1, 1);
        g->addWidget(new QLabel(tr2(u" 至"_s, u" to"_s), this), 1, 2);
        g->addWidget(m_to, 1, 3);
        auto *row = new QHBoxLayout;
        auto *ok = addButton(this, row, u"okbtn"_s, tr2(u"確定"_s, u"OK"_s));
        ok->setDefault(true);
        g->addLayout(row, 2, 0, 1, 4);
        connect(ok, &QPushButton::clicked, this, [this] {
            setPkeyvalue(u"%1-%2"_s.arg(m_from->value()).arg(m_to->value()));
            release();
        });
    }

protected:
    bool Init(const QVariantList &args) override
    {
        setCaption(tr2(u"列印頁數選擇視窗"_s, u"Print pages to select"_s));
        m_total->setText(tr2(u"總頁數:"_s, u"Total pages:"_s) + args.value(0).toString());
        m_from->setValue(args.value(1).toInt());
        m_to->setValue(args.value(2).toInt());
        setPkeyvalue(u"%1-%2"_s.arg(m_from->value()).arg(m_to->value()));
        return true;
    }

private:
    QLabel *m_total;
    QSpinBox *m_from, *m_to;
};

// --- the standard adjustment window of report windows ---------------------------------------------------

class scrStdrpt : public stdforms
{
public:
    scrStdrpt() : stdforms(u"scr_stdrpt"_s)
    {
        setCaption(tr2(u"報表調整"_s, u"Report adjustment"_s));
        auto *v = new QVBoxLayout(this);
        m_layouts = new QComboBox(this);
        m_layouts->setObjectName(u"layouts"_s);
        v->addWidget(m_layouts);
        auto *report = addButton(this, v, u"rptbtn"_s, u"報表格式調整(Report)"_s);
        auto *screen = addButton(this, v, u"scrbtn"_s, u"欄位名稱調整(Screen)"_s);
        auto *exportBtn = addButton(this, v, u"expbtn"_s, u"匯出程式調整(Export)"_s);
        auto *close = addButton(this, v, u"exitbtn"_s, tr2(u"結束離開"_s, u"Exit"_s));
        connect(report, &QPushButton::clicked, this, [this] {
            if (m_layouts->currentText().isEmpty())
                runtime::msgbox(tr2(u"W本視窗沒有報表格式檔"_s, u"WThis window has no report layout"_s));
            else
                adjustLayout(m_layouts->currentText());
        });
        connect(screen, &QPushButton::clicked, this, [this] { adjustProgram(u"Scr_"_s + m_name); });
        connect(exportBtn, &QPushButton::clicked, this, [this] { adjustProgram(u"ex_"_s + m_name); });
        connect(close, &QPushButton::clicked, this, [this] { release(); });
    }

protected:
    bool Init(const QVariantList &args) override
    {
        m_name = args.value(0).toString().trimmed();
        m_layouts->addItems(args.value(1).toStringList());
        return true;
    }

private:
    QComboBox *m_layouts;
    QString m_name;
};

// --- emptying the printer settings of every layout --------------------------------------------------------

class allrptset : public stdforms
{
public:
    allrptset() : stdforms(u"allrptset"_s)
    {
        setCaption(u"報表整批重置處理"_s);
        auto *v = new QVBoxLayout(this);
        auto *note = new QLabel(u"系統需在專用模式下方可使用本功能，請確認無使用者使用"_s, this);
        note->setObjectName(u"note"_s);
        v->addWidget(note);
        auto *row = new QHBoxLayout;
        auto *ok = addButton(this, row, u"okbtn"_s, tr2(u"確定"_s, u"OK"_s));
        auto *close = addButton(this, row, u"exitbtn"_s, tr2(u"結束離開"_s, u"Exit"_s));
        v->addLayout(row);
        connect(ok, &QPushButton::clicked, this, [] { resetLayoutPrinterSettings(); });
        connect(close, &QPushButton::clicked, this, [this] { release(); });
    }
};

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

QPointer<stdforms> &lastPreview()
{
    static QPointer<stdforms> p;
    return p;
}

} // namespace

// --- prtseter ----------------------------------------------------------------------------------------------

prtseter::prtseter(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const bool en = english();
    struct B
    {
        const char16_t *name, *zh, *en;
    };
    static const B buttons[] = {
        {u"prtbtn", u"印表列印(&W)", u"Print(&W)"},         {u"prvbtn", u"螢幕預視(&V)", u"Preview(&V)"},
        {u"trsbtn", u"報表轉檔(&T)", u"Convert(&T)"},       {u"prtsetbtn", u"印表機設定(&X)", u"Print Set(&X)"},
        {u"exportbtn", u"資料匯出(&E)", u"DataExprot(&E)"}, {u"prgsetbtn", u"程式調整(&G)", u"Modify(&G)"},
        {u"exitbtn", u"結束離開(&H)", u"Exit(&H)"}};
    for (const B &b : buttons)
        addButton(this, row, QString::fromUtf16(b.name), QString::fromUtf16(en ? b.en : b.zh));
    auto *runbtn = new QPushButton(u"執行程序"_s, this);
    runbtn->setObjectName(u"runbtn"_s);
    runbtn->hide();
    m_runboy = new QLabel(tr2(u"處理中…"_s, u"Working…"_s), this);
    m_runboy->setObjectName(u"runboy"_s);
    m_runboy->hide();
    row->addWidget(m_runboy);
    button(u"prtbtn"_s)
        ->setToolTip(tr2(u"按左鍵列印至印表機,按右鍵可選擇列印頁數"_s,
                         u"Press the left button to print to a printer, right-click to select print pages"_s));
    if (runtime::getmark(111, 1) == u"1"_s) {
        button(u"prgsetbtn"_s)->setEnabled(false);
        button(u"prgsetbtn"_s)->hide();
    }
    if (runtime::getmark(108, 1) == u"!"_s)
        button(u"exportbtn"_s)->hide();
    connect(button(u"prtbtn"_s), &QPushButton::clicked, this, [this] { runOutput(1); });
    connect(button(u"prvbtn"_s), &QPushButton::clicked, this, [this] { runOutput(2); });
    connect(button(u"trsbtn"_s), &QPushButton::clicked, this, [this] { runOutput(3); });
    connect(button(u"exportbtn"_s), &QPushButton::clicked, this, [this] { runOutput(6); });
    connect(button(u"prtsetbtn"_s), &QPushButton::clicked, this, [this] { printerSetup(); });
    connect(button(u"prgsetbtn"_s), &QPushButton::clicked, this, [this] { adjust(); });
    connect(button(u"exitbtn"_s), &QPushButton::clicked, this, [this] { exitWindow(); });
    for (const char16_t *name : {u"prtbtn", u"prvbtn", u"trsbtn", u"prtsetbtn", u"exportbtn", u"prgsetbtn"})
        button(QString::fromUtf16(name))->installEventFilter(this);
}

QPushButton *prtseter::button(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

stdforms *prtseter::form() const
{
    return formSetOf(this);
}

bool prtseter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // A bar the window's activation does not know tests a button's right as it takes the focus.
        static const QStringList rights{u"prtbtn"_s,    u"prvbtn"_s,    u"trsbtn"_s,
                                        u"prtsetbtn"_s, u"exportbtn"_s, u"prgsetbtn"_s};
        const int flag = int(rights.indexOf(watched->objectName())) + 2;
        const QString bar = objectName().toLower();
        if (flag >= 2 && bar != u"prtseter1"_s && bar != u"prtseter2"_s)
            if (stdforms *f = form())
                f->applyButtonRight(static_cast<QWidget *>(watched), flag);
        return false;
    }
    if (event->type() == QEvent::ContextMenu && (watched == button(u"prtbtn"_s) || watched == button(u"prtsetbtn"_s))) {
        auto *b = qobject_cast<QPushButton *>(watched);
        if (b && b->isEnabled()) {
            if (b == button(u"prtbtn"_s))
                printPageRange();
            else
                printerChoice();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void prtseter::call(int mode, int first, int last, const QString &program)
{
    if (m_hook)
        m_hook(mode, first, last, program);
}

void prtseter::runOutput(int mode)
{
    stdforms *f = form();
    m_runboy->show();
    call(mode, 0, 0, mode == 6 && f ? u"ex_"_s + f->formSetName().trimmed() : QString());
    m_runboy->hide();
}

void prtseter::printPageRange()
{
    const QString scope = pickPageRange(form(), tr2(u"列印頁數選擇視窗"_s, u"Print pages to select"_s));
    if (scope == u"NOPRT"_s)
        return;
    // The pages as typed: the output procedure prints every page when either is 0 ("-", "5-").
    const auto pages = pageScopePages(scope);
    call(1, pages->first, pages->second, QString());
    update();
}

void prtseter::printerSetup()
{
    stdforms *f = form();
    if (runtime::getmark(85, 1) == u"1"_s && f && f->session())
        setprinter(*f->session());
    else
        runPageSetup();
}

void prtseter::printerChoice()
{
    choosePrinter();
}

void prtseter::adjust()
{
    stdforms *f = form();
    if (!f)
        return;
    QString name = f->pscrprg().trimmed();
    if (name.isEmpty())
        name = u"Scr_"_s + f->formSetName();
    if (isWindowRegistered(name))
        callWindow(name, {f->formSetName()}, f);
    else
        callWindow(u"scr_stdrpt"_s, {f->formSetName(), m_layouts}, f);
}

void prtseter::exitWindow()
{
    stdforms *f = form();
    if (!f)
        return;
    if (QFile::exists(runtime::activityLogPath()))
        runtime::insertlog(f->caption(), tr2(u"離開列印"_s, u"Quit print"_s), u"exitbtn"_s, QString(), QString(),
                           QString(), u"DBF"_s);
    f->release();
}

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

// --- frmoptions ------------------------------------------------------------------------------------------------

namespace {

// The formats of the dialog's list, in its order.
const QStringList &formatCodes()
{
    static const QStringList codes{u"XLS"_s, u"HTML"_s, u"PDF"_s, u"DOC"_s, u"VRP"_s,
                                   u"XML"_s, u"TXT"_s,  u"TIF"_s, u"JPG"_s};
    return codes;
}

} // namespace

QString conversionSuffix(const QString &code)
{
    if (code == u"XLS"_s)
        return u"xlsx"_s;
    if (code == u"DOC"_s)
        return u"odt"_s;
    if (code == u"VRP"_s)
        return QString::fromLatin1(report::kOwnFormatSuffix);
    return code;
}

frmoptions::frmoptions(ConversionOptions *options, const QString &hint) : stdforms(u"frmoptions"_s), m_options(options)
{
    setCaption(tr2(u"轉檔處理視窗"_s, u"File conversion window"_s));
    auto *g = new QGridLayout(this);
    auto *hintLabel =
        new QLabel(hint.isEmpty() ? u"轉PDF僅支援英文字體或英文版系統,      且因版本不同,轉檔功能有異"_s : hint, this);
    hintLabel->setObjectName(u"hint"_s);
    hintLabel->setWordWrap(true);
    g->addWidget(hintLabel, 0, 0, 1, 3);
    g->addWidget(new QLabel(tr2(u"檔案格式:"_s, u"Format:"_s), this), 1, 0);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(u"Combo1"_s);
    m_combo->addItems(
        {u"Excel"_s, u"HTML"_s, u"PDF"_s, u"Word"_s, u"VRP File"_s, u"XML File"_s, u"TXT"_s, u"TIF"_s, u"JPG"_s});
    m_combo->setEnabled(false);
    g->addWidget(m_combo, 1, 1, 1, 2);
    g->addWidget(new QLabel(tr2(u"檔案名稱:"_s, u"File Name:"_s), this), 2, 0);
    m_file = new QLineEdit(this);
    m_file->setObjectName(u"Text2"_s);
    g->addWidget(m_file, 2, 1);
    auto *browse = new QPushButton(u"..."_s, this);
    browse->setObjectName(u"browsebtn"_s);
    g->addWidget(browse, 2, 2);
    auto *group = new QWidget(this);
    group->setObjectName(u"Optiongroup1"_s);
    auto *gl = new QHBoxLayout(group);
    m_all = new QRadioButton(u"全部"_s, group);
    m_all->setObjectName(u"Option1"_s);
    m_range = new QRadioButton(u"頁次:"_s, group);
    m_range->setObjectName(u"Option2"_s);
    gl->addWidget(m_all);
    gl->addWidget(m_range);
    g->addWidget(group, 3, 0, 1, 2);
    m_scope = new QLineEdit(this);
    m_scope->setObjectName(u"Text1"_s);
    m_scope->setInputMask(u"000-000"_s);
    m_scope->setEnabled(false);
    g->addWidget(m_scope, 3, 2);
    g->addWidget(new QLabel(u"請輸入頁次範圍,且以一分開(如 5-9)"_s, this), 4, 0, 1, 3);
    auto *row = new QHBoxLayout;
    auto *ok = addButton(this, row, u"Command1"_s, tr2(u"產生檔案(&G)"_s, u"Generated file(&G)"_s));
    auto *cancel = addButton(this, row, u"Command2"_s, tr2(u"取   消(&C)"_s, u"Canceled(&C)"_s));
    ok->setDefault(true);
    g->addLayout(row, 5, 0, 1, 3);
    connect(m_range, &QRadioButton::toggled, m_scope, &QLineEdit::setEnabled);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString f = chooseSaveFile(this, caption(), m_file->text(), QString());
        if (!f.isEmpty())
            m_file->setText(f);
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        m_options->cPagescope = m_all->isChecked() ? QString() : m_scope->text();
        m_options->cOutputFile = m_file->text().trimmed();
        release();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_options->cOutputFile.clear();
        release();
    });
}

bool frmoptions::Init(const QVariantList &)
{
    const int pos = int(formatCodes().indexOf(m_options->cTarget));
    m_combo->setCurrentIndex(std::max(0, pos));
    // The file name takes the format's extension.
    QString name = m_options->cOutputFile;
    const QFileInfo fi(name);
    if (!fi.suffix().isEmpty())
        name.chop(fi.suffix().size() + 1);
    m_file->setText(name + u"."_s + conversionSuffix(m_options->cTarget));
    if (m_options->cPagescope.isEmpty()) {
        m_all->setChecked(true);
    } else {
        m_range->setChecked(true);
        m_scope->setText(m_options->cPagescope);
    }
    return true;
}

// --- qvpreview ------------------------------------------------------------------------------------------------

namespace {

QString conversionHint(const QString &code)
{
    const QString common =
        u"轉檔會因資料或系統電腦環境不同如記憶體大小或報表排版方式,產生一些不正確性,可以減少頁數或資料量減少發生,或以資料匯出方式進行"_s;
    const QString commonEn =
        u" Conversion information or system computer environment, such as the size of the memory or statements typesetting, some inaccuracies, you can reduce the number of pages or the amount of data to reduce the occurrence or export data"_s;
    if (code == u"XLS"_s)
        return tr2(u"Excel"_s + common, u"Excel"_s + commonEn);
    if (code == u"DOC"_s)
        return tr2(u"WORD"_s + common, u"WORD"_s + commonEn);
    if (code == u"HTML"_s)
        return tr2(u"HTML"_s + common, u"HTML"_s + commonEn);
    if (code == u"PDF"_s)
        return tr2(
            u"本功能為簡易版,PDF僅支援英文字及英文版文件,可選購澄嶺PDF轉檔套件"_s,
            u"This function is a simplified version of PDF supports only English words and English versions of files, optional  PDF file conversion kit"_s);
    if (code == u"JPG"_s)
        return tr2(
            u"本功能為簡易版,JPG轉檔因電腦環境有雜訊干擾或記憶體不足,會造成轉檔雜訊,可利用小畫家等圖形編輯軟體去除,或選購澄嶺圖檔轉檔套件"_s,
            u"This function is a simple version, JPG file conversion computer environment noise interference or lack of memory, will cause the transcoding noise, can be used to the Paint graphics editing software to remove, or buy drawing file conversion kit"_s);
    if (code == u"TXT"_s)
        return tr2(
            u"轉文字檔之表頭為欄位排列順序說明,與內容資料非對位,資料內容為對齊"_s,
            u"Turn text file header description field order, and content information of non-aligned bit, data content"_s);
    return tr2(
        u"VRP為行動報表檔,可使用澄嶺報表預覽工具打開或列印,大幅提高報表可攜及保密性"_s,
        u"VRP Action report file to open or print the report preview tool , a substantial increase in the statements of portability and confidentiality"_s);
}

report::Target targetOf(const QString &code)
{
    if (code == u"XLS"_s)
        return report::Target::Spreadsheet;
    if (code == u"DOC"_s)
        return report::Target::WordProcessor;
    if (code == u"PDF"_s)
        return report::Target::Pdf;
    if (code == u"HTML"_s)
        return report::Target::Html;
    if (code == u"TXT"_s)
        return report::Target::Text;
    if (code == u"JPG"_s)
        return report::Target::Jpeg;
    if (code == u"XML"_s)
        return report::Target::Xml;
    return report::Target::Own;
}

// A relative output name is in the working folder.
QString outputPath(const QString &name)
{
    return QFileInfo(name).isAbsolute() ? name : QDir(runtime::env().programFolder()).filePath(name);
}

bool askOptions(ConversionOptions &o, const QString &hint, stdforms *opener)
{
    auto *dialog = new frmoptions(&o, hint);
    dialog->setOpener(opener);
    dialog->exec();
    return !o.cOutputFile.isEmpty();
}

} // namespace

qvpreview::qvpreview(const ReportCall &call) : stdforms(u"qvpreview"_s), m_call(call)
{
    auto *v = new QVBoxLayout(this);
    // A tool bar, so on a narrow screen the buttons that do not fit stay within reach behind its extension.
    auto *bar = new QToolBar(this);
    bar->setObjectName(u"tbrpreviewer"_s);
    bar->setFloatable(false);
    bar->setMovable(false);
    m_find = new QLineEdit(bar);
    m_find->setObjectName(u"findtext"_s);
    m_find->setMaximumWidth(160);
    bar->addWidget(m_find);
    struct B
    {
        const char16_t *name, *caption, *tip;
    };
    static const B buttons[] = {{u"findbtn", u"尋找", u"Seek string data"},
                                {u"printbtn", u"列印", u"列印文件"},
                                {u"quitbtn", u"結束", u"結束"},
                                {u"Command1", u"開啟", u""},
                                {u"Command5", u"EXCEL", u"轉EXCEL"},
                                {u"Command2", u"WORD", u"轉WORD"},
                                {u"Command3", u"PDF", u"轉英文PDF"},
                                {u"Command4", u"HTML", u"轉HTML"},
                                {u"Command6", u"JPG", u"轉JPG"},
                                {u"txtbtn", u"TXT", u"轉文字檔TXT"},
                                {u"vrpbtn", u"VRP", u"轉VRP行動報表檔"},
                                {u"qvmailbtn", u"E-MAIL", u"E-MAIL電子郵件"}};
    for (const B &b : buttons) {
        auto *p = new scmdbtn(QString::fromUtf16(b.caption), bar);
        p->setObjectName(QString::fromUtf16(b.name));
        p->setToolTip(QString::fromUtf16(b.tip));
        bar->addWidget(p);
    }
    v->addWidget(bar);
    m_view = new PageView(this);
    m_view->setObjectName(u"pageview"_s);
    v->addWidget(m_view, 1);
    auto on = [this](const char16_t *name, auto fn) {
        connect(findChild<QPushButton *>(QString::fromUtf16(name)), &QPushButton::clicked, this, fn);
    };
    on(u"findbtn", [this] { m_view->find(m_find->text()); });
    on(u"printbtn", [this] { printPages(); });
    on(u"quitbtn", [this] { release(); });
    on(u"Command1", [this] { openDocument(); });
    on(u"Command5", [this] { convert(u"XLS"_s); });
    on(u"Command2", [this] { convert(u"DOC"_s); });
    on(u"Command3", [this] { convert(u"PDF"_s); });
    on(u"Command4", [this] { convert(u"HTML"_s); });
    on(u"Command6", [this] { convertJpeg(); });
    on(u"txtbtn", [this] { convert(u"TXT"_s); });
    on(u"vrpbtn", [this] { convert(u"VRP"_s); });
    on(u"qvmailbtn", [this] { mail(); });
    resize(previewSize(this, QSize(1000, 750)));
}

bool qvpreview::Init(const QVariantList &args)
{
    m_layout = args.value(0).toString();
    // Opened by its name: the report cursor is the alias given after the layout, in the opener's session.
    if (!m_call.session) {
        m_call.form = opener();
        m_call.session = session();
        m_call.alias = args.value(1).toString();
    }
    setCaption(tr2(u"報表預覽器 V1.0"_s, u"Report Preview V1.0"_s));
    if (auto doc = render())
        m_view->setDocument(*doc);
    return true;
}

std::optional<report::Document> qvpreview::render()
{
    auto layout = openLayout(m_layout);
    if (!layout)
        return std::nullopt;
    return runLayout(m_call, *layout);
}

void qvpreview::printPages()
{
    const QString scope = pickPageRange(this, tr2(u"列印頁數選擇視窗"_s, u"Print Pages Select window"_s));
    const auto range = pageScopeRange(scope);
    if (!range)
        return;
    auto doc = render();
    if (!doc)
        return;
    QString error;
    if (!printDocument(*doc, *range, &error))
        tellPrintFailed(error);
}

bool qvpreview::convert(const QString &code)
{
    ConversionOptions o;
    o.cTarget = code;
    if (!askOptions(o, conversionHint(code), this))
        return false;
    auto doc = render();
    if (!doc)
        return false;
    report::PageRange range;
    if (!o.cPagescope.isEmpty()) {
        if (code != u"HTML"_s)
            runtime::msgbox(u"D"_s + o.cPagescope);
        range = pageScopeRange(o.cPagescope).value_or(report::PageRange{});
    }
    const QString file = outputPath(o.cOutputFile);
    QString error;
    if (!report::exportDocument(*doc, targetOf(code), file, range, &error)) {
        runtime::msgbox(tr2(u"W轉檔失敗:"_s, u"WConversion failed:"_s) + file + u" "_s + error);
        return false;
    }
    tellWhereWritten(file);
    return true;
}

bool qvpreview::convertJpeg()
{
    ConversionOptions o;
    o.cTarget = u"JPG"_s;
    if (!askOptions(o, conversionHint(u"JPG"_s), this))
        return false;
    auto doc = render();
    if (!doc)
        return false;
    // Only the upper-case extension is taken off; a typed ".jpg" stays part of the name.
    const QString main = QString(o.cOutputFile).remove(u".JPG"_s);
    QString error;
    const QStringList files = report::exportJpeg(*doc, outputPath(main), &error);
    if (files.isEmpty() && !doc->pages.isEmpty()) {
        runtime::msgbox(tr2(u"W轉檔失敗:"_s, u"WConversion failed:"_s) + error);
        return false;
    }
    // The main name with its folder, so the user can find the pictures.
    const QString shownMain = QDir::toNativeSeparators(QFileInfo(outputPath(main)).absoluteFilePath());
    runtime::msgbox(u"S轉檔完成,共轉"_s + u"%1"_s.arg(files.size(), 5) + u"張,主檔名為:"_s + shownMain +
                    u"1.JPG...."_s);
    return true;
}

void qvpreview::openDocument()
{
    const QString file = chooseOpenFile(this, u"Select a report to open"_s, runtime::env().programFolder(),
                                        u"Report (*.vrp);;XML File (*.xml)"_s);
    if (file.isEmpty())
        return;
    report::Document doc;
    QString error;
    // A name holding "XML" in any case is read as an XML document, any other as the own format.
    const bool xml = QFileInfo(file).fileName().contains(u"XML"_s, Qt::CaseInsensitive);
    if (!(xml ? report::loadDocumentXml(&doc, file, &error) : report::loadDocument(&doc, file, &error))) {
        runtime::msgbox(tr2(u"W無法開啟報表文件:"_s, u"WCannot open the report document:"_s) + file);
        return;
    }
    m_view->setDocument(doc);
}

void qvpreview::mail()
{
    const QString folder = QDir::currentPath();
    const runtime::MailResult r = runtime::qvmail(QString(), QString(), QString(), QString());
    if (!r.ok)
        runtime::msgbox(runtime::mailFailureMessage());
    QDir::setCurrent(folder);
}

// --- the openers ----------------------------------------------------------------------------------------------

void showReportPreview(const report::Document &doc, const QString &)
{
    auto *w = new rptview(doc);
    w->setOpener(activeForm());
    // The notice of the report being compiled ends as the preview shows.
    if (runtime::MessageUi *ui = runtime::messageUi())
        ui->clearNotice();
    lastPreview() = w;
    w->exec();
}

void openQvpreview(ReportCall &call, const QString &layoutName)
{
    auto *w = new qvpreview(call);
    w->setOpener(call.form);
    if (runtime::MessageUi *ui = runtime::messageUi())
        ui->clearNotice();
    lastPreview() = w;
    w->exec({layoutName});
}

void runPagePrompt(ReportCall &call)
{
    const auto r = callWindow(
        u"getpageno"_s,
        {call.value(u"nTotpage"_s).toInt(), call.value(u"lnBegpageno"_s).toInt(), call.value(u"lnEndpageno"_s).toInt()},
        call.form);
    if (!r)
        return;
    const int hyphen = int(r->indexOf(u'-'));
    if (hyphen < 0)
        return;
    call.setValue(u"lnBegpageno"_s, r->left(hyphen).toInt());
    call.setValue(u"lnEndpageno"_s, r->mid(hyphen + 1).toInt());
}

QString pickPageRange(stdforms *opener, const QString &caption)
{
    return callWindow(u"getppage"_s, {caption}, opener).value_or(QString());
}

void registerReportWindows()
{
    registerWindow(u"getppage"_s, [] { return new getppage; });
    registerWindow(u"getpageno"_s, [] { return new getpagenoWindow; });
    registerWindow(u"scr_stdrpt"_s, [] { return new scrStdrpt; });
    registerWindow(u"qvpreview"_s, [] { return new qvpreview(ReportCall{}); });
    registerWindow(u"allrptset"_s, [] { return new allrptset; });
}

} // namespace framework
