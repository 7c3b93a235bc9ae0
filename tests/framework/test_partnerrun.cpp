// The partner-by-partner run of the statements and the batch prints: F4 (and Esc where the run allows it) typed
// while a partner is output ends the run before the next partner, other keys do not reach the window meanwhile,
// and the progress notice names the partner.

#include "formtestsupport.h"

#include "framework/partnerrun.h"
#include "runtime/settings.h"
#include "support/fakemessageui.h"
#include "support/keyboard.h"
#include "support/runtimestate.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class PartnerRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::env().setProgramFolder(m_program.path());
        runtime::Settings::instance().setMark(u'1', 104, 1, u"0"_s);
        m_window = new fwtest::DocWindow;
        ASSERT_TRUE(m_window->openActive());
        m_window->setPcondflag(framework::CondEditing);
        testsupport::click(m_window->remark);
        ASSERT_TRUE(testsupport::waitForFocus(u"remark"_s));
    }
    void TearDown() override { delete m_window.data(); }

    // Runs over five partners; while partner `at` is output the user types `keys` into the focused box. The
    // partners whose output completed.
    QStringList run(framework::PartnerRun::Options options, int at, std::initializer_list<Qt::Key> keys)
    {
        QStringList output;
        framework::PartnerRun partners(m_window, options);
        for (int n = 1; n <= 5; ++n) {
            const QString partner = u"C%1"_s.arg(n);
            if (!partners.next(u"客戶 "_s + partner))
                break;
            if (n == at)
                testsupport::keys(keys);
            output << partner;
            if (!partners.goOn())
                break;
        }
        return output;
    }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_program;
    QPointer<fwtest::DocWindow> m_window;
};

TEST_F(PartnerRunTest, AStopKeyEndsTheRunAfterThePartnerBeingOutput)
{
    const struct
    {
        const char *name;
        bool stopOnEscape;
        std::initializer_list<Qt::Key> keys;
        QStringList output;
    } cases[] = {
        {"F4", false, {Qt::Key_F4}, {u"C1"_s, u"C2"_s}},
        {"F4 where Esc stops too", true, {Qt::Key_F4}, {u"C1"_s, u"C2"_s}},
        {"Esc where it stops the run", true, {Qt::Key_Escape}, {u"C1"_s, u"C2"_s}},
        {"Esc where it does not", false, {Qt::Key_Escape}, {u"C1"_s, u"C2"_s, u"C3"_s, u"C4"_s, u"C5"_s}},
        {"other keys", false, {Qt::Key_A, Qt::Key_B}, {u"C1"_s, u"C2"_s, u"C3"_s, u"C4"_s, u"C5"_s}},
    };
    for (const auto &c : cases) {
        m_window->remark->clear();
        EXPECT_EQ(run({c.stopOnEscape}, 2, c.keys), c.output) << c.name;
        // Whatever was typed during the run never reached the window's controls.
        EXPECT_EQ(m_window->remark->text(), QString()) << c.name;
    }
    // After the run the window takes keys again.
    testsupport::type(u"A"_s);
    EXPECT_EQ(m_window->remark->text(), u"A"_s);
}

TEST_F(PartnerRunTest, TheProgressNoticeNamesEachPartnerAndGoesWhenTheRunEnds)
{
    EXPECT_EQ(run({}, 3, {Qt::Key_F4}).size(), 3);
    QStringList shown;
    for (const testsupport::FakeMessageUi::Notice &n : m_ui.notices()) {
        shown << n.text;
        EXPECT_FALSE(n.pause) << "a progress notice does not wait";
    }
    EXPECT_EQ(shown, (QStringList{u"客戶 C1"_s, u"客戶 C2"_s, u"客戶 C3"_s}));
    EXPECT_EQ(m_ui.currentNotice(), QString());
    EXPECT_EQ(m_ui.clearCount(), 1);
}

} // namespace
