/*
 * An application-wide event filter, active just while one processEvents call runs, turns the retry
 * hook's question into a yes or no about Tab.
 */
#include "framework/sqlretrybreak.h"

#include "runtime/sqlaccess.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace framework {

namespace {

// Swallows the user's input while it is asked, noting a Tab.
class TabWatch : public QObject
{
public:
    using QObject::QObject;

    bool pressedSinceAsked()
    {
        m_watching = true;
        // Cleared for each question, so a Tab noted for an earlier one does not count again.
        m_tab = false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_watching = false;
        return m_tab;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_watching)
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::KeyPress:
            // Shift+Tab normally arrives as Key_Backtab, so it is swallowed without counting.
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab)
                m_tab = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        // Other events, such as paints, go on to their receivers.
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    bool m_watching = false;
    bool m_tab = false;
};

} // namespace

void installSqlRetryBreak()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // The application owns the watch; once it is destroyed the pointer reads null and the hook
    // answers false.
    static QPointer<TabWatch> watch;
    if (!watch) {
        watch = new TabWatch(app);
        app->installEventFilter(watch);
    }
    runtime::setSqlRetryBreak([] { return watch && watch->pressedSinceAsked(); });
}

} // namespace framework
