// The print button bar of every report window (prtseter): its buttons, their rights and shortcuts, and the one
// call of the window's run hook each output button makes.

#include "framework/reportwindows.h"

#include "framework/basiccontrols.h"
#include "framework/reportprinter.h"
#include "framework/reportwindowparts.h"
#include "runtime/activitylog.h"
#include "runtime/settings.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace framework {

using detail::addButton;
using detail::english;
using detail::tr2;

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
    // Its room is kept while it is hidden, so that showing it during a run never widens the window.
    QSizePolicy keep = m_runboy->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_runboy->setSizePolicy(keep);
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

} // namespace framework
