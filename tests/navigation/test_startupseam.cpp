#include "app/startup.h"
#include "navigation/funstga.h"
#include "navigation/navigation.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The program as main() wires it: the start-up opens the launcher of the layout and installs its menu, and
// the menu's exit bar ends the run.
TEST(StartupSeam, TheStartUpOpensTheLaunchersLayoutAndTheExitBarEndsTheRun)
{
    struct Case
    {
        const char16_t *layout;
        const char16_t *window;
        int pads;
    };
    for (const Case &c : {Case{u"001", u"funcsga8x6", 15}, Case{u"010", u"funcs8x6", 10}}) {
        testsupport::ScopedRuntimeState state;
        testsupport::ScopedMessageUi ui;
        QTemporaryDir program;
        const QString code = QString::fromUtf16(c.layout);
        app::Startup::Options o;
        o.programFolder = program.path();
        o.showFrame = true;
        QPointer<navigation::funstga> launcher;
        o.openLauncher = [&](const QString &layout, framework::MainFrame *frame) {
            // The layout code as the settings give it.
            EXPECT_EQ(layout, code);
            launcher = navigation::openLauncher(layout, frame);
        };
        // The installation's settings file with the layout code, a data version that needs no upgrade.
        runtime::env().setProgramFolder(program.path());
        runtime::env().resetToDeclared();
        runtime::Settings::instance().setMark(u'1', 253, 1, code.mid(0, 1));
        runtime::Settings::instance().setMark(u'1', 262, 1, code.mid(1, 1));
        runtime::Settings::instance().setMark(u'1', 374, 1, code.mid(2, 1));
        runtime::Settings::instance().setMark(u'9', 1, 1, u"!"_s);
        runtime::env()._xoldverno = runtime::Env::programVersion();
        ASSERT_TRUE(runtime::env().save().ok());
        runtime::env().release();
        app::Startup startup(o);
        ASSERT_TRUE(startup.start()) << startup.error().toStdString();
        ASSERT_TRUE(launcher);
        EXPECT_EQ(launcher->windowName(), QString::fromUtf16(c.window));
        framework::MainFrame *frame = startup.frame();
        EXPECT_EQ(frame->menuBar()->actions().size(), c.pads);
        QAction *exit = frame->menuBar()->findChild<QAction *>(u"bar_exit"_s);
        ASSERT_TRUE(exit);
        QTimer::singleShot(0, exit, &QAction::trigger);
        EXPECT_EQ(startup.run(), 0);
        EXPECT_FALSE(frame->isVisible());
        startup.shutdown();
    }
}

} // namespace
