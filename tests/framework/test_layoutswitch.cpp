#include "formtestsupport.h"

#include "framework/inputboxes.h"
#include "platform/inputmethod.h"
#include "runtime/osservices.h"
#include "runtime/settings.h"
#include "support/keyboard.h"
#include "support/privatebus.h"
#include "support/runtimestate.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using fwtest::DocWindow;
using testsupport::click;
using testsupport::key;
using testsupport::waitFor;

namespace {

// A document window whose labelled box `getkey1` and memo box switch the input method (pimemode7), beside
// the plain text box `remark` that does not, on a private bus with stand-ins of the desktop's frameworks.
class LayoutSwitch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.ok()) << m_bus.error().toStdString();
        m_standIns = std::make_unique<testsupport::InputMethodStandIns>(m_bus.connect(u"standins"_s));
        m_ime = std::make_unique<platform::DesktopInputMethod>(m_bus.connect(u"client"_s), m_bus.connect(u"client"_s));
        runtime::setInputMethodSwitch(m_ime.get());
        setSwitching(true);

        win = new DocWindow;
        memo = new framework::textget(win);
        memo->setObjectName(u"memo1"_s);
        win->layout()->addWidget(memo);
        win->getkey1->pimemode7 = true;
        memo->pimemode7 = true;
        ASSERT_TRUE(win->openActive());
        win->setPcondflag(framework::CondEditing);
        win->grid->setFocus();
    }
    void TearDown() override
    {
        runtime::setInputMethodSwitch(nullptr);
        delete win.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void setSwitching(bool on) { runtime::Settings::instance().setMark(u'0', 129, 1, on ? u"!"_s : u" "_s); }
    QStringList calls() const { return m_standIns->calls(); }
    // Waits until `n` calls have come (later calls of a run arrive after earlier ones: one connection each way).
    bool waitForCalls(int n) const
    {
        return waitFor([this, n] { return calls().size() >= n; });
    }
    static void activate(QWidget *window)
    {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // The focus into the labelled box and out again with Tab, to the plain box.
    void throughTheLabelledBox()
    {
        click(win->getkey1->text1());
        ASSERT_TRUE(win->getkey1->text1()->hasFocus());
        key(Qt::Key_Tab);
        ASSERT_TRUE(win->remark->hasFocus());
    }

    testsupport::ScopedRuntimeState m_state;
    testsupport::PrivateBus m_bus;
    std::unique_ptr<testsupport::InputMethodStandIns> m_standIns;
    std::unique_ptr<platform::DesktopInputMethod> m_ime;
    QPointer<DocWindow> win;
    framework::textget *memo = nullptr;
};

TEST_F(LayoutSwitch, Fcitx5GoesOnAsTheBoxTakesTheFocusAndOffAsItLeaves)
{
    ASSERT_TRUE(m_standIns->offerFcitx5());
    ASSERT_TRUE(runtime::decl_activekb());

    throughTheLabelledBox();
    ASSERT_TRUE(waitForCalls(2));
    EXPECT_EQ(m_standIns->log(), "Activate Deactivate");

    // The plain box sends nothing on leaving; the memo box switches as the labelled one does.
    key(Qt::Key_Tab);
    ASSERT_TRUE(win->grid->hasFocus());
    click(memo);
    ASSERT_TRUE(memo->hasFocus());
    // Another window taking the focus for a while neither leaves the box nor enters it again.
    {
        QWidget other;
        other.resize(200, 100);
        other.show();
        activate(&other);
        ASSERT_FALSE(memo->hasFocus());
    }
    activate(win);
    ASSERT_TRUE(memo->hasFocus());
    click(win->grid);
    ASSERT_TRUE(waitForCalls(4));
    EXPECT_EQ(m_standIns->log(), "Activate Deactivate Activate Deactivate");

    // A memo box that cannot be edited (focused by program while browsing) does not turn it on, but leaving
    // it still turns it off.
    win->setPcondflag(framework::CondBrowsing);
    memo->setFocus();
    ASSERT_TRUE(memo->hasFocus());
    ASSERT_TRUE(memo->isReadOnly());
    win->grid->setFocus();
    ASSERT_TRUE(waitForCalls(5));
    EXPECT_EQ(m_standIns->log(), "Activate Deactivate Activate Deactivate Deactivate");
}

TEST_F(LayoutSwitch, IBusSetsThePhoneticEngineAndTheUsKeyboard)
{
    ASSERT_TRUE(m_standIns->offerIBus());
    ASSERT_TRUE(runtime::decl_activekb());
    throughTheLabelledBox();
    ASSERT_TRUE(waitForCalls(2));
    EXPECT_EQ(m_standIns->log(), "SetGlobalEngine(chewing) SetGlobalEngine(xkb:us::eng)");
}

TEST_F(LayoutSwitch, NothingSwitchesWithoutTheSettingOrWithoutAFramework)
{
    // No framework at the start-up's look: the boxes send nothing, even once one has come since.
    EXPECT_FALSE(runtime::decl_activekb());
    throughTheLabelledBox();
    ASSERT_TRUE(m_standIns->offerFcitx5());
    throughTheLabelledBox();
    click(memo);
    click(win->grid);

    // Found, but position 129 is not "!": nothing either.
    ASSERT_TRUE(runtime::decl_activekb());
    setSwitching(false);
    throughTheLabelledBox();
    click(memo);
    click(win->grid);

    // Only what follows arrives, so nothing came before.
    setSwitching(true);
    click(win->getkey1->text1());
    ASSERT_TRUE(waitForCalls(1));
    EXPECT_EQ(m_standIns->log(), "Activate");
}

} // namespace
