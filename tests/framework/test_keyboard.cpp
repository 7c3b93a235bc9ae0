// The keystroke harness itself: keys reach the focused widget, Alt letters reach the toolbar through the
// shortcut map, and the program's own message boxes are answered by keys from their own event loop.

#include "formtestsupport.h"

#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "support/keyboard.h"
#include "support/runtimestate.h"

#include <QMessageBox>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class KeyboardHarness : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::env().setProgramFolder(m_program.path());
        runtime::Settings::instance().setMark(u'1', 104, 1, u"0"_s);
        runtime::Settings::instance().setMark(u'0', 97, 1, u" "_s);
        m_window = new fwtest::DocWindow;
        ASSERT_TRUE(m_window->openActive());
    }
    void TearDown() override { delete m_window.data(); }

    testsupport::ScopedRuntimeState m_state;
    QTemporaryDir m_program;
    QPointer<fwtest::DocWindow> m_window;
};

TEST_F(KeyboardHarness, KeysGoToTheFocusedBoxAndAltLettersToTheToolbar)
{
    m_window->setPcondflag(framework::CondEditing);
    testsupport::click(m_window->remark);
    ASSERT_TRUE(testsupport::waitForFocus(u"remark"_s));
    testsupport::type(u"AB 貨品"_s);
    EXPECT_EQ(m_window->remark->text(), u"AB 貨品"_s);
    testsupport::alt('s');
    EXPECT_EQ(m_window->saves, 1);
    testsupport::alt('U');
    EXPECT_EQ(m_window->undos, 1);
}

TEST_F(KeyboardHarness, RealBoxesAreAnsweredByKeysInOrder)
{
    testsupport::RealMessageBoxes boxes;
    boxes.answer({{Qt::Key_Escape}});
    QString title;
    boxes.onNextBox([&](QMessageBox *box) { title = box->windowTitle(); });
    EXPECT_EQ(runtime::msgbox(u"Y存檔完成,是否繼續"_s), runtime::AnswerNo);
    EXPECT_EQ(runtime::msgbox(u"Y存檔完成,是否繼續"_s), runtime::AnswerYes); // Enter: the default button
    EXPECT_EQ(boxes.texts(), QStringList({u"存檔完成,是否繼續"_s, u"存檔完成,是否繼續"_s}));
    EXPECT_FALSE(title.isEmpty());
}

} // namespace
