#include "framework/msgboxui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

// Close, maximise and minimise buttons and the icon of a title bar.
constexpr int kTitleBarButtonsRoom = 140;

QMessageBox::StandardButton standardButtonOf(int answer)
{
    switch (answer) {
    case runtime::AnswerOk:
        return QMessageBox::Ok;
    case runtime::AnswerCancel:
        return QMessageBox::Cancel;
    case runtime::AnswerAbort:
        return QMessageBox::Abort;
    case runtime::AnswerRetry:
        return QMessageBox::Retry;
    case runtime::AnswerIgnore:
        return QMessageBox::Ignore;
    case runtime::AnswerYes:
        return QMessageBox::Yes;
    case runtime::AnswerNo:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

QMessageBox::Icon iconOf(runtime::MessageIcon icon)
{
    switch (icon) {
    case runtime::MessageIcon::Information:
        return QMessageBox::Information;
    case runtime::MessageIcon::Stop:
        return QMessageBox::Critical;
    case runtime::MessageIcon::Question:
        return QMessageBox::Question;
    case runtime::MessageIcon::Exclamation:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

// A message box is as narrow as its text, and the window manager cuts a title wider than that: the box is
// widened to the title, with room for the title bar's buttons.
void keepTitleWhole(QMessageBox &box)
{
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    const int wanted = title.horizontalAdvance(box.windowTitle()) + kTitleBarButtonsRoom;
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

bool isInput(const QEvent *event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress;
}

} // namespace

MessageBoxUi::MessageBoxUi(QObject *parent) : QObject(parent) {}

MessageBoxUi::~MessageBoxUi()
{
    if (m_filtering && qApp)
        qApp->removeEventFilter(this);
    if (m_wait)
        m_wait->quit();
    if (m_notice)
        m_notice->deleteLater(); // a notice in the host (or a window of its own) goes with its UI
}

void MessageBoxUi::setHost(QWidget *host)
{
    m_host = host;
    if (m_notice)
        m_notice->deleteLater(); // made anew inside the new host
    m_notice = nullptr;
}

int MessageBoxUi::ask(const runtime::MessageRequest &request)
{
    // The box belongs to the window in front: a window of its own over the main window (a modal window opened
    // from the menu) stays in front once the box has closed, instead of the desktop bringing the main window
    // over it.
    QWidget *front = QApplication::activeWindow();
    QWidget *parent = front && (!m_host || front != m_host->window()) ? front : m_host.data();
    QMessageBox box(parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(iconOf(request.icon));
    QHash<QAbstractButton *, int> answers;
    for (int answer : request.buttons) {
        QAbstractButton *b = box.addButton(standardButtonOf(answer));
        b->setText(runtime::answerButtonText(answer, request.english));
        answers.insert(b, answer);
        if (answer == runtime::AnswerCancel)
            box.setEscapeButton(b);
    }
    if (!request.buttons.isEmpty())
        box.setDefaultButton(standardButtonOf(request.buttons.first()));
    keepTitleWhole(box);
    box.exec();
    if (QAbstractButton *clicked = box.clickedButton(); clicked && answers.contains(clicked))
        return answers.value(clicked);
    // Closed without a choice: a box with Cancel counts as Cancel, as the platform does it.
    if (request.buttons.contains(runtime::AnswerCancel))
        return runtime::AnswerCancel;
    return runtime::NoAnswer; // no choice: callers take it as a refusal
}

void MessageBoxUi::placeNotice()
{
    if (m_host) {
        const QFontMetrics fm(m_host->font());
        m_notice->adjustSize();
        m_notice->move(30 * fm.averageCharWidth(), 12 * fm.lineSpacing());
        m_notice->raise();
    } else {
        m_notice->adjustSize();
        if (QWidget *w = QApplication::activeWindow())
            m_notice->move(w->geometry().center() - m_notice->rect().center());
    }
}

void MessageBoxUi::notice(const QString &text, bool pause)
{
    if (!m_notice) {
        // Inside the main window it is a child widget, so it has no frame of its own and no close box.
        m_notice = m_host ? new QLabel(m_host) : new QLabel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        m_notice->setObjectName(u"msgboxNotice"_s);
        m_notice->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_notice->setMargin(6);
        m_notice->setTextFormat(Qt::PlainText);
        m_notice->setAutoFillBackground(true);
        m_notice->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    m_notice->setText(text);
    placeNotice();
    m_notice->show();
    if (!m_filtering) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
    m_clearOnInput = !pause;
    if (pause) {
        QEventLoop loop;
        m_wait = &loop;
        loop.exec();
        m_wait = nullptr;
    }
}

void MessageBoxUi::clearNotice()
{
    m_clearOnInput = false;
    if (m_notice)
        m_notice->hide();
}

bool MessageBoxUi::eventFilter(QObject *watched, QEvent *event)
{
    if (isInput(event)) {
        if (m_wait) {
            // The pausing notice waits for any key or click; the key itself is not used.
            m_wait->quit();
            return true;
        }
        if (m_clearOnInput)
            clearNotice();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace framework
