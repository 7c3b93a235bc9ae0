#include "support/whenopen.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

// Watches the application's Show events for one awaited widget; lives until it has run or is given up.
class ShownWatch : public QObject
{
public:
    ShownWatch(std::function<QWidget *()> find, std::function<void(QWidget *)> action, QString what,
               std::shared_ptr<bool> ran)
        : m_find(std::move(find)), m_action(std::move(action)), m_what(std::move(what)), m_ran(std::move(ran))
    {
        qApp->installEventFilter(this);
        lookSoon();
    }

    void cancel()
    {
        qApp->removeEventFilter(this);
        m_action = nullptr;
        deleteLater();
    }
    bool isWaiting() const { return bool(m_action); }
    QString what() const { return m_what; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) && watched->isWidgetType())
            lookSoon();
        return QObject::eventFilter(watched, event);
    }

private:
    // A Show event comes in the middle of show(), before the window is active: it is looked at once the event loop
    // runs again, and again when a window is activated.
    void lookSoon()
    {
        if (m_lookPosted)
            return;
        m_lookPosted = true;
        QMetaObject::invokeMethod(
            this, [this] { look(); }, Qt::QueuedConnection);
    }
    void look()
    {
        m_lookPosted = false;
        if (!m_action)
            return;
        QWidget *w = m_find();
        if (!w)
            return;
        auto action = std::move(m_action);
        cancel();
        *m_ran = true;
        action(w);
    }

    std::function<QWidget *()> m_find;
    std::function<void(QWidget *)> m_action;
    QString m_what;
    std::shared_ptr<bool> m_ran;
    bool m_lookPosted = false;
};

namespace {

// Fails the test that leaves a wait pending, and gives its waits up so none reaches into the next test.
class PendingAtTestEnd : public ::testing::EmptyTestEventListener
{
public:
    static PendingAtTestEnd &instance()
    {
        static PendingAtTestEnd *listener = [] {
            auto *l = new PendingAtTestEnd; // owned by the listener list
            ::testing::UnitTest::GetInstance()->listeners().Append(l);
            return l;
        }();
        return *listener;
    }
    void add(ShownWatch *w) { m_watches.emplace_back(w); }

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        for (const QPointer<ShownWatch> &w : m_watches)
            if (w && w->isWaiting()) {
                ADD_FAILURE() << "awaited " << w->what().toStdString() << " did not open";
                w->cancel();
            }
        m_watches.clear();
    }

private:
    std::vector<QPointer<ShownWatch>> m_watches;
};

} // namespace

bool isReady(const QWidget *window)
{
    return window->isVisible() && window->isActiveWindow();
}

Pending::Pending(ShownWatch *watch, std::shared_ptr<bool> ran) : m_watch(watch), m_ran(std::move(ran)) {}

void Pending::cancel()
{
    if (m_watch && m_watch->isWaiting())
        m_watch->cancel();
}

Pending whenShown(std::function<QWidget *()> find, std::function<void(QWidget *)> action, const QString &what)
{
    auto ran = std::make_shared<bool>(false);
    auto *watch = new ShownWatch(std::move(find), std::move(action), what, ran);
    PendingAtTestEnd::instance().add(watch);
    return Pending(watch, ran);
}

Pending whenOpen(const QString &name, std::function<void(framework::stdforms *)> action)
{
    return whenShown(
        [name]() -> QWidget * {
            framework::stdforms *w = framework::stdforms::openWindow(name);
            return w && isReady(w) ? w : nullptr;
        },
        [action](QWidget *w) { action(static_cast<framework::stdforms *>(w)); }, QStringLiteral("window ") + name);
}

} // namespace testsupport
