// The incoming-call pop-ups `opentel1` … `opentel4`: one design, a line each.

#include "crm/opentel.h"

#include "crm/callrecords.h"
#include "engine/big5.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/mainframe.h"
#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "runtime/settings.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace crm {

namespace {

const QStringList &boxNames()
{
    static const QStringList names{u"kind"_s, u"code"_s, u"name"_s, u"address"_s, u"contact"_s, u"number"_s};
    return names;
}

// A window of its own without a title bar, kept in front of the main window, as a notice on the desktop is: the
// caption is only what the activity log records. It never takes the keyboard: a call ringing in leaves the clerk's
// typing where it was, and the window the answer opens has it at once.
constexpr Qt::WindowFlags kPopUpFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;

QString picture(const QString &file)
{
    return QDir(runtime::env().programFolder()).filePath(u"jpg/"_s + file);
}

} // namespace

int popUpSeconds()
{
    const QString text = runtime::getNmark(u'5', 147, 2).trimmed();
    bool ok = false;
    const int seconds = text.toInt(&ok);
    return ok && seconds > 0 ? seconds : 0;
}

opentel::opentel(int line) : stdforms(u"opentel%1"_s.arg(line)), m_line(line)
{
    setCaption(u"來電(一)視窗"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    setPcondflag(framework::CondEditing);
    // Over the main window, never one of its sub-windows.
    setParent(framework::MainFrame::instance(), kPopUpFlags);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *grid = new QGridLayout(this);
    const QString captions[] = {u"來電類別"_s, u"來電代號"_s, u"來電名稱"_s, u"公司地址"_s, u"聯  絡  人"_s, QString()};
    for (int i = 0; i < boxNames().size(); ++i) {
        if (!captions[i].isEmpty())
            grid->addWidget(new QLabel(captions[i], this), i, 0);
        auto *b = new QLineEdit(this);
        b->setObjectName(boxNames().at(i));
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(b, i, 1, 1, 2);
    }
    auto *label = new QLabel(u"L%1"_s.arg(line), this);
    label->setObjectName(u"linelabel"_s);
    grid->addWidget(label, 5, 0);
    m_answer = new framework::scmdbtn(u"接聽電話%1"_s.arg(line), this);
    m_answer->setObjectName(u"answerbtn"_s);
    if (const QString tel = picture(u"tel.jpg"_s); QFileInfo::exists(tel))
        m_answer->setIcon(QIcon(tel));
    connect(m_answer, &QPushButton::clicked, this, &opentel::answer);
    grid->addWidget(m_answer, 6, 1);
    // The hot spot on the window's picture closes the pop-up unanswered.
    m_hotSpot = new QToolButton(this);
    m_hotSpot->setObjectName(u"hotspot"_s);
    m_hotSpot->setAutoRaise(true);
    m_hotSpot->setToolTip(u"關閉"_s);
    if (const QString back = picture(u"telmsg%1.jpg"_s.arg(line)); QFileInfo::exists(back)) {
        m_hotSpot->setIcon(QIcon(back));
        m_hotSpot->setIconSize(QSize(120, 40));
    } else {
        m_hotSpot->setText(u"×"_s);
    }
    connect(m_hotSpot, &QToolButton::clicked, this, &opentel::dismiss);
    grid->addWidget(m_hotSpot, 6, 2);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &opentel::dismiss);
}

QLineEdit *opentel::box(const QString &name) const
{
    return findChild<QLineEdit *>(name);
}

bool opentel::Init(const QVariantList &args)
{
    // Without a main window the opening gave it a title bar.
    if (!(windowFlags() & Qt::FramelessWindowHint))
        setWindowFlags(kPopUpFlags);
    // Placed at the launcher's corner of its line, in the window coordinates every window shares.
    const QPoint at = cellsToPixels(qRound64(args.value(0).toDouble()), qRound64(args.value(1).toDouble()));
    move(placementArea(this).topLeft() + at);
    const QString values[] = {args.value(2).toString(), args.value(3).toString(), args.value(5).toString(),
                              args.value(6).toString(), args.value(7).toString(), args.value(4).toString()};
    for (int i = 0; i < boxNames().size(); ++i)
        box(boxNames().at(i))->setText(values[i]);
    if (session()) {
        QString error;
        m_pmsgtno =
            recordMissedCall(*session(), callerKindOf(values[0]), values[1], values[5], values[2], values[3], &error);
        if (!error.isEmpty()) {
            // The pop-up still shows the caller; the call is answered without a message number.
            qWarning().noquote() << "missed-call message not written:" << error;
            runtime::insertlog(caption(), QString(), formSetName(), u"ERROR"_s, error, u"CR"_s);
        }
    }
    if (const int seconds = popUpSeconds())
        m_timer->start(seconds * 1000);
    return true;
}

void opentel::answer()
{
    const QString kind = box(u"kind"_s)->text().trimmed();
    const QString code = engine::big5::pad(box(u"code"_s)->text(), 10);
    const QString number = box(u"number"_s)->text();
    m_timer->stop();
    // Set before the window opens: a modal window (no message number) puts it back to 0 when it closes.
    runtime::env()._xcallids[size_t(m_line - 1)] = 1;
    const auto modality =
        m_pmsgtno.trimmed().isEmpty() ? framework::WindowModality::Modal : framework::WindowModality::AsRegistered;
    const QString msgno = m_pmsgtno;
    // Out of the way first: the window the answer opens is the one in front.
    hide();
    switch (callerKindOf(kind)) {
    case CallerKind::Customer:
        framework::openWindowNamed(u"ctm"_s, {3, 1, code, msgno}, modality);
        break;
    case CallerKind::Supplier:
        framework::openWindowNamed(u"sup"_s, {3, 3, code, msgno}, modality);
        break;
    default:
        framework::openWindowNamed(u"tunknow"_s, {number, msgno}, modality);
        break;
    }
    release();
}

void opentel::dismiss()
{
    m_timer->stop();
    runtime::env()._xcallids[size_t(m_line - 1)] = 0;
    release();
}

void registerCallPopUps()
{
    for (int line = 1; line <= 4; ++line)
        framework::registerWindow(u"opentel%1"_s.arg(line), [line] { return new opentel(line); });
}

} // namespace crm
