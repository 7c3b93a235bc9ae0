#pragma once

#include "framework/stdforms.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace testsupport {

class ShownWatch;

// A wait that whenShown started: whether its action has run, and a way to give it up (for a window that rightly
// stays shut). A wait neither run nor given up when the test ends fails the test.
class Pending
{
public:
    Pending() = default;
    Pending(ShownWatch *watch, std::shared_ptr<bool> ran);
    bool ran() const { return m_ran && *m_ran; }
    void cancel();

private:
    QPointer<ShownWatch> m_watch;
    std::shared_ptr<bool> m_ran;
};

// Runs `action` once, on the widget `find` hands back, as soon as there is one. It is looked for when the event loop
// next runs and again after each widget shows, so a modal window that the code under test opens (and does not return
// from until it is released) is driven from inside its own event loop; no time is waited. `what` names the awaited
// window in the failure.
Pending whenShown(std::function<QWidget *()> find, std::function<void(QWidget *)> action, const QString &what);

// Shown and active, as a user sees a window open: keys typed now reach it.
bool isReady(const QWidget *window);

// The window of that registered name, once it is open, shown and active.
Pending whenOpen(const QString &name, std::function<void(framework::stdforms *)> action);

// The newest open window of class W that is shown and not released (dialogs that keep the framework's form-set name
// are told by their class).
template <typename W> W *shownWindow()
{
    const QList<framework::stdforms *> open = framework::stdforms::openWindows();
    for (auto it = open.crbegin(); it != open.crend(); ++it)
        if (auto *w = qobject_cast<W *>(*it); w && w->isVisible() && !w->isReleased())
            return w;
    return nullptr;
}

// Runs `action` on the window of class W once one is shown and active.
template <typename W> Pending whenClassShown(std::function<void(W *)> action)
{
    return whenShown(
        []() -> QWidget * {
            W *w = shownWindow<W>();
            return w && isReady(w) ? w : nullptr;
        },
        [action](QWidget *w) { action(static_cast<W *>(w)); }, QString::fromLatin1(W::staticMetaObject.className()));
}

} // namespace testsupport
