#include "formtestsupport.h"

#include "framework/basiccontrols.h"
#include "framework/editmenu.h"
#include "framework/inputgate.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using fwtest::DocWindow;
using fwtest::settle;

namespace {

class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::Settings::instance().setMark(u'0', 97, 1, u" "_s);
        runtime::Settings::instance().setMark(u'1', 40, 1, u"0"_s);
        win = new DocWindow;
        chk = new framework::chkbox(win);
        chk->setObjectName(u"chkbox1"_s);
        cmb = new framework::combo(win);
        cmb->setObjectName(u"combo1"_s);
        cmb->addItems({u"甲"_s, u"乙"_s});
        opt = new framework::opkey(win);
        opt->setObjectName(u"opkey1"_s);
        spn = new framework::spin(win);
        spn->setObjectName(u"spin1"_s);
        win->layout()->addWidget(chk);
        win->layout()->addWidget(cmb);
        win->layout()->addWidget(opt);
        win->layout()->addWidget(spn);
        ASSERT_TRUE(win->openActive());
    }
    void TearDown() override
    {
        delete win.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    testsupport::ScopedRuntimeState state;
    testsupport::ScopedMessageUi ui;
    QPointer<DocWindow> win;
    framework::chkbox *chk = nullptr;
    framework::combo *cmb = nullptr;
    framework::opkey *opt = nullptr;
    framework::spin *spn = nullptr;
};

TEST(BasicControls, Defaults)
{
    EXPECT_EQ(framework::slabel().text(), u"欄位說明"_s);
    EXPECT_EQ(framework::scmdbtn().text(), u"Command1"_s);
    framework::chkbox c;
    EXPECT_EQ(c.text(), u"說明"_s);
    EXPECT_FALSE(c.property("value").toBool());
    framework::opkey o;
    ASSERT_EQ(o.buttonCount(), 2);
    EXPECT_EQ(o.button(1)->text(), u"Option1"_s);
    EXPECT_EQ(o.button(2)->text(), u"Option2"_s);
    EXPECT_EQ(o.value(), 1);
    framework::stdpage p;
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_EQ(p.tabText(0), u"Page1"_s);
    EXPECT_EQ(p.tabText(1), u"Page2"_s);
    EXPECT_EQ(p.pageAt(2)->objectName(), u"Page2"_s);
    EXPECT_FALSE(p.tabBar()->expanding());
}

TEST_F(ControlsTest, InputControlsAcceptTheFocusAndInputOnlyWhileAddingOrEditing)
{
    const int states[] = {1, 2, 3, 4, 7};
    for (int state : states) {
        SCOPED_TRACE(state);
        win->setPcondflag(state);
        const bool accepts = state == 1 || state == 3;
        for (QWidget *w : std::initializer_list<QWidget *>{chk, cmb, opt->button(1), opt->button(2), spn}) {
            EXPECT_EQ(w->focusPolicy() != Qt::NoFocus, accepts) << w->objectName().toStdString();
            EXPECT_EQ(framework::InputGate::of(w)->accepts(), accepts);
        }
        // A click ticks the check box only when it accepts input; it keeps showing its value either way.
        chk->setChecked(false);
        QTest::mouseClick(chk, Qt::LeftButton, {}, QPoint(6, chk->height() / 2)); // on the box itself
        EXPECT_EQ(chk->isChecked(), accepts);
        EXPECT_TRUE(chk->isVisible() && chk->isEnabled());
        // Keys and the wheel do not change a refused spinner or option group.
        spn->setValue(5);
        spn->setFocus();
        QTest::keyClick(spn, Qt::Key_Up);
        EXPECT_EQ(spn->value(), accepts && spn->hasFocus() ? 6 : 5);
        opt->setValue(1);
        QTest::mouseClick(opt->button(2), Qt::LeftButton, {}, QPoint(6, opt->button(2)->height() / 2));
        EXPECT_EQ(opt->value(), accepts ? 2 : 1);
    }
}

TEST_F(ControlsTest, AControlOutsideAFormSetReadsTheStateOfItsWindow)
{
    QWidget plain;
    framework::chkbox box(&plain);
    plain.setProperty("pcondflag", 2);
    EXPECT_FALSE(box.gate()->accepts());
    plain.setProperty("pcondflag", 3);
    EXPECT_TRUE(box.gate()->accepts());
    QWidget bare;
    framework::chkbox free(&bare); // no state anywhere: input allowed
    EXPECT_TRUE(free.gate()->accepts());
}

TEST_F(ControlsTest, F3AndF4PressTheToolbarsSaveAndUndoButtons)
{
    win->setPcondflag(framework::CondEditing);
    chk->setFocus();
    ASSERT_TRUE(chk->hasFocus());
    QTest::keyClick(chk, Qt::Key_F3);
    EXPECT_EQ(win->saves, 0); // after the current event, as a key in the keyboard buffer
    settle();
    EXPECT_EQ(win->saves, 1);
    QTest::keyClick(chk, Qt::Key_F4);
    settle();
    EXPECT_EQ(win->undos, 1);
    // A disabled button is not pressed.
    win->button(u"savebtn"_s)->setEnabled(false);
    QTest::keyClick(chk, Qt::Key_F3);
    settle();
    EXPECT_EQ(win->saves, 1);
    // Without a toolbar object F3 does nothing.
    win->button(u"savebtn"_s)->setEnabled(true);
    win->setPcmdmenu(u"form1.nosuchbar"_s);
    QTest::keyClick(chk, Qt::Key_F3);
    settle();
    EXPECT_EQ(win->saves, 1);
    win->setPcmdmenu(QString());
    QTest::keyClick(chk, Qt::Key_F3);
    settle();
    EXPECT_EQ(win->saves, 1);
    EXPECT_TRUE(chk->hasFocus());
}

TEST_F(ControlsTest, F5ToF12MoveTheFocusToTheNamedControls)
{
    win->setPcondflag(framework::CondEditing);
    win->setPfocus(8, u"form1.combo1"_s);
    win->setPfocus(9, u"form1.nosuch"_s);
    struct Case
    {
        Qt::Key key;
        QWidget *from;
        QWidget *to; // null: the focus stays
    };
    const Case cases[] = {
        {Qt::Key_F6, spn, win->grid},            // the line grid
        {Qt::Key_F5, chk, win->keybox->text1()}, // a labelled box: its text box
        {Qt::Key_F7, cmb, win->getkey1->text1()},
        {Qt::Key_F8, spn, cmb},
        {Qt::Key_F9, chk, nullptr},              // names nothing
        {Qt::Key_F10, chk, nullptr},             // empty
        {Qt::Key_F6, opt->button(1), win->grid}, // first two option buttons carry the map
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QTest::toString(c.key));
        c.from->setFocus();
        ASSERT_TRUE(c.from->hasFocus());
        QTest::keyClick(c.from, c.key);
        EXPECT_TRUE((c.to ? c.to : c.from)->hasFocus())
            << c.from->objectName().toStdString() << " -> " << QApplication::focusWidget()->objectName().toStdString();
    }
    // Option buttons after the second carry no map.
    opt->setButtons({u"A"_s, u"B"_s, u"C"_s});
    settle(); // new buttons of a shown group show after the current event
    opt->button(3)->setFocus();
    ASSERT_TRUE(opt->button(3)->hasFocus());
    QTest::keyClick(opt->button(3), Qt::Key_F6);
    EXPECT_TRUE(opt->button(3)->hasFocus());
    // A target that refuses input in this state does not take the focus.
    win->setPfocus(11, u"form1.remark"_s);
    win->setPcondflag(framework::CondBrowsing);
    win->grid->setFocus();
    EXPECT_FALSE(win->focusFunctionKey(11));
    EXPECT_TRUE(win->grid->hasFocus());
}

TEST_F(ControlsTest, OptionGroupValue)
{
    QSignalSpy spy(opt, &framework::opkey::valueChanged);
    opt->setButtons({u"現金"_s, u"支票"_s, u"匯款"_s});
    EXPECT_EQ(opt->value(), 1); // kept
    opt->setValue(3);
    EXPECT_TRUE(opt->button(3)->isChecked());
    EXPECT_EQ(opt->property("value").toInt(), 3);
    opt->setValue(0);
    EXPECT_EQ(opt->value(), 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(opt->button(i)->isChecked());
    opt->setButtons({u"A"_s});
    EXPECT_EQ(opt->value(), 0);
    EXPECT_EQ(opt->button(1)->objectName(), u"Option1"_s);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(opt->button(1)->autoFillBackground());
}

TEST_F(ControlsTest, ComboValue)
{
    cmb->setProperty("value", u"乙"_s);
    EXPECT_EQ(cmb->currentIndex(), 1);
    cmb->setValue(u"丙"_s); // not in the list of a drop-down list: nothing chosen
    EXPECT_EQ(cmb->currentIndex(), -1);
    cmb->setEditable(true);
    cmb->setValue(u"丙"_s);
    EXPECT_EQ(cmb->value(), u"丙"_s);
}

TEST(BasicControls, PageFramesTakeTheWindowColourAndReportActivation)
{
    testsupport::ScopedRuntimeState state;
    runtime::env()._xformrgb = 14215660;
    framework::stdpage frame(nullptr, false);
    for (int i = 1; i <= 16; ++i)
        frame.addPage(u"第%1頁"_s.arg(i));
    ASSERT_EQ(frame.pageCount(), 16);
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(frame.pageAt(i)->palette().color(QPalette::Window), QColor(236, 233, 216)) << i;
        EXPECT_TRUE(frame.pageAt(i)->autoFillBackground());
        EXPECT_EQ(frame.pageAt(i)->objectName(), u"Page%1"_s.arg(i));
    }
    QSignalSpy spy(&frame, &framework::stdpage::pageActivated);
    frame.setCurrentIndex(15);
    frame.setCurrentIndex(1);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 16);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 2);
}

// --- the edit menu --------------------------------------------------------------------------------------

TEST(EditMenu, CaptionsFollowTheEnglishSwitchAndActionsTheTarget)
{
    testsupport::ScopedRuntimeState state;
    struct Case
    {
        QString mark;
        QStringList texts;
    };
    for (const Case &c : {Case{u" "_s, {u"剪  下"_s, u"複  製"_s, u"貼 上"_s, u"全 選"_s}},
                          Case{u"!"_s, {u"Cut"_s, u"Copy"_s, u"Paste"_s, u"Select all"_s}}}) {
        runtime::Settings::instance().setMark(u'0', 97, 1, c.mark);
        QLineEdit edit(u"abc"_s);
        QMenu *menu = framework::createEditMenu(&edit);
        QStringList texts;
        for (QAction *a : menu->actions())
            texts << a->text();
        EXPECT_EQ(texts, c.texts);
        menu->findChild<QAction *>(u"editselectall"_s)->trigger();
        EXPECT_EQ(edit.selectedText(), u"abc"_s);
        menu->findChild<QAction *>(u"editcut"_s)->trigger();
        EXPECT_TRUE(edit.text().isEmpty());
        menu->findChild<QAction *>(u"editpaste"_s)->trigger();
        EXPECT_EQ(edit.text(), u"abc"_s);
        delete menu;
    }
    // A read-only box offers copy and select all only; something that is no text box offers nothing.
    QLineEdit ro(u"x"_s);
    ro.setReadOnly(true);
    QMenu *menu = framework::createEditMenu(&ro);
    EXPECT_FALSE(menu->findChild<QAction *>(u"editcut"_s)->isEnabled());
    EXPECT_FALSE(menu->findChild<QAction *>(u"editpaste"_s)->isEnabled());
    EXPECT_TRUE(menu->findChild<QAction *>(u"editcopy"_s)->isEnabled());
    delete menu;
    framework::lbox list;
    menu = framework::createEditMenu(&list);
    for (QAction *a : menu->actions())
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    delete menu;
    menu = framework::createEditMenu(nullptr);
    EXPECT_EQ(menu->actions().size(), 4);
    delete menu;
}

// --- leaving checks ("Valid") ---------------------------------------------------------------------------

class ValidTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        win->setPcondflag(framework::CondEditing);
        code = win->keybox->text1();
        framework::InputGate::of(code)->setValid([this] {
            ++checks;
            if (code->text() == u"bad"_s) {
                runtime::msgbox(u"W此資料不在檔內"_s);
                return false;
            }
            return true;
        });
        framework::InputGate::markNeverBlocked(win->button(u"abortbtn"_s));
        code->setFocus();
        ASSERT_TRUE(code->hasFocus());
    }

    framework::stextbox *code = nullptr;
    int checks = 0;
};

TEST_F(ValidTest, ARefusedControlGetsTheFocusBack)
{
    code->setText(u"bad"_s);
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(ui.texts(), QStringList{u"W此資料不在檔內"_s});
    settle();
    EXPECT_TRUE(code->hasFocus());
    EXPECT_EQ(framework::InputGate::refocusPending(), nullptr);
    // Re-focusing did not run the check of the control the focus passed through, nor this one again.
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(ui.messages().size(), 1);
    // A good value lets it go.
    code->setText(u"C001"_s);
    win->getkey1->text1()->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(win->getkey1->text1()->hasFocus());
    EXPECT_EQ(checks, 2);
}

TEST_F(ValidTest, UndoAndStateSevenAreNeverBlocked)
{
    code->setText(u"bad"_s);
    // The focus going to a never-blocked control (the undo button) skips the check.
    QPushButton *undo = win->button(u"abortbtn"_s);
    undo->setFocusPolicy(Qt::StrongFocus);
    undo->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_TRUE(undo->hasFocus());
    EXPECT_EQ(checks, 0);
    // While undoing nothing is checked, neither on leaving nor before an action.
    code->setFocus();
    win->setPcondflag(framework::CondUndoing);
    win->grid->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(win->grid->hasFocus());
    EXPECT_TRUE(win->checkLeaving());
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ValidTest, ARefusalUndoThrewAwayDoesNotSwallowTheNextAction)
{
    // The leaving refuses when the focus goes to a button; that button's action is Undo, which asks nothing, so
    // the refusal is never consumed. After Undo the window browses and the next action must run, not vanish.
    code->setText(u"bad"_s);
    QPushButton *save = win->button(u"savebtn"_s);
    save->setFocusPolicy(Qt::StrongFocus);
    save->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(ui.messages().size(), 1);
    settle();
    win->setPcondflag(framework::CondUndoing);
    code->setText(u"C001"_s);
    win->setPcondflag(framework::CondBrowsing);
    EXPECT_TRUE(win->checkLeaving());
    EXPECT_EQ(ui.messages().size(), 1);
}

TEST_F(ValidTest, ToolbarActionsRunTheCheckFirstAndNeverAskTwice)
{
    code->setText(u"C001"_s);
    EXPECT_TRUE(win->checkLeaving());
    EXPECT_EQ(checks, 1);
    code->setText(u"bad"_s);
    // An action whose button takes no focus: the check runs once and says why.
    EXPECT_FALSE(win->checkLeaving());
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(code->hasFocus());
    // A button that takes the focus: the leaving refuses (one message), and the action that follows in the
    // same gesture is refused without a second message.
    QPushButton *save = win->button(u"savebtn"_s);
    save->setFocusPolicy(Qt::StrongFocus);
    save->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(ui.messages().size(), 2);
    EXPECT_FALSE(win->checkLeaving());
    EXPECT_EQ(ui.messages().size(), 2);
    settle();
    EXPECT_TRUE(code->hasFocus());
    // Typing a good value and acting again passes.
    code->clear();
    QTest::keyClicks(code, u"C002"_s);
    EXPECT_TRUE(win->checkLeaving());
    EXPECT_EQ(ui.messages().size(), 2);
}

TEST_F(ValidTest, NoCheckWhileTheFocusGoesToAnotherWindowOrTheWindowCloses)
{
    code->setText(u"bad"_s);
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    settle();
    EXPECT_EQ(checks, 0);
    // Releasing the window hides the control: no message on the way out.
    win->activateWindow();
    QApplication::setActiveWindow(win);
    settle();
    win->release();
    settle();
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(ui.messages().isEmpty());
}

} // namespace
