// The preview and export window of output mode 3 (qvpreview) with its opener, and its conversion dialog
// (frmoptions): the report printed by pages and converted to the formats of its toolbar.

#include "framework/reportwindows.h"

#include "framework/basiccontrols.h"
#include "framework/filechooser.h"
#include "framework/reportprinter.h"
#include "framework/reportwindowparts.h"
#include "report/exporters.h"
#include "runtime/env.h"
#include "runtime/mail.h"
#include "runtime/msgbox.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

using detail::addButton;
using detail::tr2;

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
    auto *hintLabel = new QLabel(hint.isEmpty() ? u"因版本不同,轉檔功能有異"_s : hint, this);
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
        // The PDF embeds the report's fonts, so Chinese prints as on paper.
        return tr2(u"PDF轉檔內嵌字型,中文及英文內容皆與列印相同"_s,
                   u"PDF files embed their fonts: Chinese and English text come out as printed"_s);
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

void openQvpreview(ReportCall &call, const QString &layoutName)
{
    auto *w = new qvpreview(call);
    w->setOpener(call.form);
    if (runtime::MessageUi *ui = runtime::messageUi())
        ui->clearNotice();
    detail::lastPreview() = w;
    w->exec({layoutName});
}

} // namespace framework
