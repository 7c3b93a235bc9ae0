#include "framework/partnerrun.h"

#include "runtime/msgbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace framework {

PartnerRun::PartnerRun(QWidget *window) : PartnerRun(window, Options{}) {}

PartnerRun::PartnerRun(QWidget *window, Options options) : m_window(window), m_options(options)
{
    qApp->installEventFilter(this);
}

PartnerRun::~PartnerRun()
{
    qApp->removeEventFilter(this);
    if (m_noticeShown)
        if (runtime::MessageUi *ui = runtime::messageUi())
            ui->clearNotice();
}

bool PartnerRun::next(const QString &notice)
{
    if (!goOn())
        return false;
    if (!notice.isEmpty()) {
        runtime::msgbox(u"C"_s + notice);
        m_noticeShown = true;
    }
    return true;
}

bool PartnerRun::goOn()
{
    QCoreApplication::processEvents();
    return !m_stopped;
}

bool PartnerRun::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F4 || (m_options.stopOnEscape && key == Qt::Key_Escape)) {
            m_stopped = true;
            return true;
        }
        [[fallthrough]];
    }
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Shortcut: {
        auto *w = qobject_cast<QWidget *>(watched);
        return w && m_window && (w == m_window || m_window->isAncestorOf(w));
    }
    default:
        return false;
    }
}

} // namespace framework
