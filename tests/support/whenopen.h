#pragma once

#include "framework/stdforms.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

// Runs `action` once the window of that name is open and shown (a modal window opened by the code under
// test, which does not return until the window is released); a window that never opens fails the test.
inline void whenOpen(const QString &name, std::function<void(framework::stdforms *)> action, int tries = 200)
{
    QTimer::singleShot(10, [=] {
        framework::stdforms *w = framework::stdforms::openWindow(name);
        if (w && w->isVisible()) {
            action(w);
            return;
        }
        if (tries > 0)
            whenOpen(name, action, tries - 1);
        else
            ADD_FAILURE() << "window " << name.toStdString() << " did not open";
    });
}

} // namespace testsupport
