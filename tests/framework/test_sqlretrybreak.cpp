#include "framework/sqlretrybreak.h"
#include "runtime/sqlaccess.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What the server look-up asks between its repeats: a Tab that came in the meantime stops them; every other key
// waiting is swallowed, so the window does not act in the middle of the look-up.
TEST(SqlRetryBreak, ATabWaitingStopsTheRepeatsAndOtherKeysAreSwallowed)
{
    QLineEdit box;
    box.show();
    framework::installSqlRetryBreak();
    const auto uninstall = qScopeGuard([] { runtime::setSqlRetryBreak({}); });
    ASSERT_TRUE(runtime::hasSqlRetryBreak());
    // The keys as the desktop queues them while the look-up waits for the server.
    const auto press = [&](Qt::Key key, const QString &text) {
        QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    };
    press(Qt::Key_A, u"a"_s);
    press(Qt::Key_Tab, u"\t"_s);
    EXPECT_TRUE(runtime::sqlRetryBreakPressed());
    EXPECT_FALSE(runtime::sqlRetryBreakPressed()) << "asked again, nothing new";
    EXPECT_TRUE(box.text().isEmpty()) << "the keys did not reach the box";
    press(Qt::Key_B, u"b"_s);
    EXPECT_FALSE(runtime::sqlRetryBreakPressed());
    QCoreApplication::processEvents();
    EXPECT_TRUE(box.text().isEmpty());
}

} // namespace
