// The small report windows: the page-range picker (getppage), the page prompt of xReport (getpageno), the
// standard adjustment window (scr_stdrpt) and the emptying of every layout's printer settings (allrptset), with
// their openers and the registration of every report window. The print button bar is in prtseter.cpp, the page
// view and the preview of output mode 2 in pageview.cpp, the conversion dialog and qvpreview in qvpreview.cpp.

#include "framework/reportwindows.h"

#include "framework/basiccontrols.h"
#include "framework/reportprinter.h"
#include "framework/reportwindowparts.h"
#include "runtime/msgbox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

using detail::addButton;
using detail::tr2;

namespace {

// --- the page-range picker --------------------------------------------------------------------------------

class getppage : public stdforms
{
public:
    // Each way out stores its answer with setPkeyvalue() before release(); pickPageRange() hands
    // that answer to the opener as the page scope.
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
        // Up to five digits on each side of a fixed hyphen. The digits are optional, so either
        // side can be left blank.
        m_text->setInputMask(u"00000-00000"_s);
        // Matches the checked "all pages" button; the toggled handler below enables the field when
        // the range button is chosen.
        m_text->setEnabled(false);
        v->addWidget(m_text);
        auto *row = new QHBoxLayout;
        auto *ok = addButton(this, row, u"Command1"_s, u"確定列印(&G)"_s);
        auto *cancel = addButton(this, row, u"Command2"_s, u"取消列印(&C)"_s);
        static_cast<QPushButton *>(ok)->setDefault(true);
        v->addLayout(row);
        // Choosing the range button refills the field each time, so a range typed before switching
        // to all pages and back is replaced by 1-100. The four leading spaces fill the mask's five
        // places before the hyphen.
        connect(m_range, &QRadioButton::toggled, this, [this](bool on) {
            m_text->setEnabled(on);
            if (on)
                m_text->setText(u"    1-100"_s);
        });
        connect(ok, &QPushButton::clicked, this, [this] {
            // With a mask set, text() leaves out the blank places, so the preset range is returned
            // as "1-100".
            setPkeyvalue(m_all->isChecked() ? u"ALL"_s : m_text->text().trimmed());
            release();
        });
        connect(cancel, &QPushButton::clicked, this, [this] {
            setPkeyvalue(u"NOPRT"_s);
            release();
        });
        // Escape presses the cancel button and therefore answers NOPRT, unlike the close box,
        // which answers with an empty text.
        auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(esc, &QShortcut::activated, cancel, &QPushButton::click);
        auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
        connect(enter, &QShortcut::activated, ok, &QPushButton::click);
    }

protected:
    bool Init(const QVariantList &args) override
    {
        // A missing argument reads as an empty string, so it gets the default caption just as an
        // empty one does.
        setCaption(args.value(0).toString().isEmpty() ? tr2(u"列印頁數選擇視窗"_s, u"Print pages to select"_s)
                                                      : args.value(0).toString());
        return true;
    }
    // The check keeps an answer already given by a button: the empty value is stored only when the
    // window has not been released yet.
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
    // Asks for a first and last page and answers with both as one text, such as "3-12", which
    // runPagePrompt() splits again.
    getpagenoWindow() : stdforms(u"getpageno"_s)
    {
        QFont f = font();
        // Qt tries the families in order, so the report's default family serves where the first is
        // not installed.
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
        // Must come before Init() fills in the numbers: a spin box stops at 99 by default and
        // would turn a last page of 250 into 99.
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
    // Expects the total, the first and the last page in the order runPagePrompt() passes them.
    bool Init(const QVariantList &args) override
    {
        setCaption(tr2(u"列印頁數選擇視窗"_s, u"Print pages to select"_s));
        m_total->setText(tr2(u"總頁數:"_s, u"Total pages:"_s) + args.value(0).toString());
        m_from->setValue(args.value(1).toInt());
        m_to->setValue(args.value(2).toInt());
        // Stores the opening range as the answer in advance, so closing the window without OK
        // keeps it and drops the edits. It is read back from the spin boxes and so already limited
        // to 0 to 9999.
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
    // Lets the user adjust a layout picked from the list, or the screen and export programs named
    // after the report window. The window stays open after an adjustment, so several can follow
    // one another.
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
            // The list is empty when Init() received no layouts; there is then nothing to pass to
            // adjustLayout().
            if (m_layouts->currentText().isEmpty())
                runtime::msgbox(tr2(u"W本視窗沒有報表格式檔"_s, u"WThis window has no report layout"_s));
            else
                adjustLayout(m_layouts->currentText());
        });
        // The name is read at the click, after Init() has set it: for a window named sales this
        // adjusts "Scr_sales", and the export button adjusts "ex_sales".
        connect(screen, &QPushButton::clicked, this, [this] { adjustProgram(u"Scr_"_s + m_name); });
        connect(exportBtn, &QPushButton::clicked, this, [this] { adjustProgram(u"ex_"_s + m_name); });
        connect(close, &QPushButton::clicked, this, [this] { release(); });
    }

protected:
    bool Init(const QVariantList &args) override
    {
        // The first argument is the name the program names are built from, trimmed because it is
        // joined to a prefix; the second is the list of layouts.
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
    // Shows a note asking the user to make sure nobody else is using the system, and resets on OK
    // without a further question. Only the exit button releases the window, so it stays open after
    // a reset.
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

} // namespace

// Passes the call's page numbers to the prompt and writes the chosen ones back. The call keeps its
// old numbers when the window returns no value or the answer has no hyphen.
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
    // For "3-12" the hyphen is at index 1, so the left part gives 3 and the rest after it 12. Text
    // that is not a number would give 0.
    call.setValue(u"lnBegpageno"_s, r->left(hyphen).toInt());
    call.setValue(u"lnEndpageno"_s, r->mid(hyphen + 1).toInt());
}

// No value from the window and a close by the close box both come back as an empty text, so the
// caller cannot tell them apart.
QString pickPageRange(stdforms *opener, const QString &caption)
{
    return callWindow(u"getppage"_s, {caption}, opener).value_or(QString());
}

// Must run before runPagePrompt() or pickPageRange(), which open their windows by these names.
// Each factory creates a new window, so no input carries over from one opening to the next.
void registerReportWindows()
{
    registerWindow(u"getppage"_s, [] { return new getppage; });
    registerWindow(u"getpageno"_s, [] { return new getpagenoWindow; });
    registerWindow(u"scr_stdrpt"_s, [] { return new scrStdrpt; });
    // The factory takes no arguments, so a preview opened by name starts from an empty call.
    registerWindow(u"qvpreview"_s, [] { return new qvpreview(ReportCall{}); });
    registerWindow(u"allrptset"_s, [] { return new allrptset; });
}

} // namespace framework
