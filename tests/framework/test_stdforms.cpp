/*
 * Exercises the base window class through a sample document window: its rights, control paths,
 * input state, opening, placement, menu, modal answers and closing. Most tests set the runtime
 * state first, then open the window, because opening reads the rights cell, the language, the log
 * switch and the adjustment program. Releasing hides a window and takes it off the open list at
 * once, while its destruction waits for the deferred-delete event; tests that check for
 * destruction therefore send that event themselves. Settings, registered windows, the current
 * database and the active-window provider outlive a single window, so tests set or undo them
 * explicitly.
 */
#include "formtestsupport.h"
#include "pictures.h"

#include "framework/mainframe.h"
#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "runtime/rights.h"
#include "runtime/settings.h"
#include "support/datafolder.h"
#include "support/fakemessageui.h"
#include "support/keyboard.h"
#include "support/runtimestate.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using framework::stdforms;
using fwtest::DocWindow;

namespace {

// Deletes what a test left open (a released window has already gone or is about to).
template <typename T> struct Owned
{
    // Becomes null when the window is destroyed elsewhere, for instance by the deferred delete
    // after release(), so the destructor cannot delete it twice. The accessors do not check for
    // null; a test that lets the window go must look at p first.
    QPointer<T> p;
    explicit Owned(T *w) : p(w) {}
    ~Owned()
    {
        if (p)
            delete p.data();
    }
    T *operator->() const { return p.data(); }
    T *get() const { return p.data(); }
};

// Rights count while this mark is "1". With "0" a window gets ten blanks as its rights text if it
// was opened with a pad and bar, whatever the cell holds. It must be set before the window opens
// to affect which buttons are hidden.
void setLogin(bool on)
{
    runtime::Settings::instance().setMark(u'1', 40, 1, on ? u"1"_s : u"0"_s);
}

// Starts each test with an empty program folder of its own, the opening log off, Chinese messages,
// login off and no rights cells filled. A test that needs something else changes it in its body,
// which runs after SetUp.
class StdformsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime::env().setProgramFolder(m_program.path());
        runtime::Settings::instance().setMark(u'1', 104, 1, u"0"_s);
        runtime::Settings::instance().setMark(u'0', 97, 1, u" "_s);
        setLogin(false);
        runtime::env().clearRights();
    }
    // Windows released without a running event loop are still waiting for their deferred delete
    // here. Sending it now destroys them while the fixture's members still exist, since those go
    // after TearDown.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Puts an adjustment program into the prg folder below the program folder, replacing one of
    // the same name. A failed ASSERT here leaves this helper and marks the test failed, but the
    // calling test runs on.
    void writeProgram(const QString &name, const QByteArray &code)
    {
        QDir().mkpath(m_program.filePath(u"prg"_s));
        QFile f(QDir(m_program.filePath(u"prg"_s)).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(code);
    }

    testsupport::ScopedRuntimeState m_state;
    testsupport::ScopedMessageUi m_ui;
    QTemporaryDir m_program;
};

// --- rights --------------------------------------------------------------------------------------------

struct RightsCase
{
    const char *name;
    bool login;
    QVariantList args;
    QString cell; // put into _xUr at pad 14, bar 66 (and 5, 3)
    // Compared with the text as stored, blanks included: trimming applies when a flag is read, not
    // to the kept value.
    QString userright;
    // For two numbers, each is written with two digits: pad 5 becomes "05", and bar 250 becomes
    // "50", its last two digits. A function code is kept as it is, and the bar 0 beside it stays
    // "0". Opening with no arguments or with three leaves both empty.
    QString menucol, menurow;
    QStringList hidden; // buttons hidden after the first activation
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RightsCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const RightsCase &c, std::ostream *os)
{
    *os << c.name;
}

class RightsTest : public StdformsTest, public ::testing::WithParamInterface<RightsCase>
{
};

TEST_P(RightsTest, OpeningArgumentsGiveTheRightsAndTheButtonsFollow)
{
    const RightsCase &c = GetParam();
    setLogin(c.login);
    // Both cells get the same text, so a case may open with 14, 66 or with 5, 3. They are filled
    // before open(), which takes the rights text from the cell. SetUp emptied the table, so no
    // cell carries over from an earlier case.
    runtime::env().setUr(14, 66, c.cell);
    runtime::env().setUr(5, 3, c.cell);
    Owned<DocWindow> w(new DocWindow);
    ASSERT_TRUE(w->open(c.args));
    EXPECT_EQ(w->puserright(), c.userright);
    EXPECT_EQ(w->pmenucol(), c.menucol);
    EXPECT_EQ(w->pmenurow(), c.menurow);
    QStringList hidden;
    // isHidden() tells whether the button itself was hidden; isVisible() would also be false for a
    // button whose window is not on screen. The toolbar is walked before the print bar, and the
    // expected lists must name their buttons in that order.
    for (QWidget *bar : {w->toolbar, w->printbar})
        for (QPushButton *b : bar->findChildren<QPushButton *>())
            if (b->isHidden()) {
                hidden << b->objectName();
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
                EXPECT_TRUE(stdforms::isRightHidden(b));
            }
    EXPECT_EQ(hidden, c.hidden);
}

// In the order the test collects them, toolbar first and print bar after, because the lists are
// compared element by element.
const QStringList kAllRightButtons = {u"newbtn"_s, u"seabtn"_s,    u"editbtn"_s,   u"delbtn"_s,
                                      u"prnbtn"_s, u"showbtn"_s,   u"prtbtn"_s,    u"prvbtn"_s,
                                      u"trsbtn"_s, u"prtsetbtn"_s, u"exportbtn"_s, u"prgsetbtn"_s};

// Flags count from 1 and a "0" denies. In "1101111111" the third is 0, which hides seabtn and
// prvbtn; in "1111110111" the seventh is, which hides showbtn and prgsetbtn. The text " 011111111"
// is read as "011111111": its 0 becomes flag 1, which hides none of these buttons, whereas
// untrimmed it would be flag 2 and hide newbtn. Flags beyond a short text such as "11" deny
// nothing. A cell outside the table, an unfilled cell or an unsuitable number of arguments gives
// ten ones, that is, full rights.
INSTANTIATE_TEST_SUITE_P(
    Rights, RightsTest,
    ::testing::Values(
        RightsCase{"cell denies search",
                   true,
                   {14, 66},
                   u"1101111111"_s,
                   u"1101111111"_s,
                   u"14"_s,
                   u"66"_s,
                   {u"seabtn"_s, u"prvbtn"_s}},
        // Flag 2 is New (and the printer button), whatever the first flag says.
        RightsCase{"cell denies new",
                   true,
                   {14, 66},
                   u"1011111111"_s,
                   u"1011111111"_s,
                   u"14"_s,
                   u"66"_s,
                   {u"newbtn"_s, u"prtbtn"_s}},
        RightsCase{"cell denies adjust",
                   true,
                   {14, 66},
                   u"1111110111"_s,
                   u"1111110111"_s,
                   u"14"_s,
                   u"66"_s,
                   {u"showbtn"_s, u"prgsetbtn"_s}},
        RightsCase{"pad outside the table", true, {61, 1}, u"0000000000"_s, u"1111111111"_s, u"61"_s, u"01"_s, {}},
        RightsCase{"bar outside the table", true, {14, 250}, u"0000000000"_s, u"1111111111"_s, u"14"_s, u"50"_s, {}},
        RightsCase{"cell never filled", true, {14, 66}, QString(), u"1111111111"_s, u"14"_s, u"66"_s, {}},
        RightsCase{"no arguments", true, {}, u"0000000000"_s, u"1111111111"_s, QString(), QString(), {}},
        RightsCase{
            "three arguments", true, {14, 66, u"C001"_s}, u"0000000000"_s, u"1111111111"_s, QString(), QString(), {}},
        RightsCase{"login off", false, {14, 66}, u"1011111111"_s, u"          "_s, u"14"_s, u"66"_s, {}},
        RightsCase{"login off, no arguments", false, {}, u"0000000000"_s, u"1111111111"_s, QString(), QString(), {}},
        RightsCase{
            "everything denied", true, {5, 3}, u"0000000000"_s, u"0000000000"_s, u"05"_s, u"03"_s, kAllRightButtons},
        RightsCase{
            "function code and bar 0", true, {u"A01"_s, 0}, u"0000000000"_s, u"1111111111"_s, u"A01"_s, u"0"_s, {}},
        // The flags are read with the blanks trimmed from both ends, so a leading blank moves them.
        RightsCase{"leading blank", true, {14, 66}, u" 011111111"_s, u" 011111111"_s, u"14"_s, u"66"_s, {}},
        RightsCase{"short text", true, {14, 66}, u"11"_s, u"11"_s, u"14"_s, u"66"_s, {}}),
    [](const ::testing::TestParamInfo<RightsCase> &info) {
        // GoogleTest accepts letters, digits and underscores in these names, so "login off, no
        // arguments" becomes "login_off__no_arguments". Case names must remain distinct after the
        // replacement. The cast is needed because isalnum is undefined for negative char values.
        std::string n = info.param.name;
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST_F(StdformsTest, ARightsHiddenButtonStaysHiddenForTheWindowsLife)
{
    setLogin(true);
    runtime::env().setUr(14, 66, u"1101111111"_s);
    Owned<DocWindow> w(new DocWindow);
    ASSERT_TRUE(w->openActive({14, 66}));
    QPushButton *search = w->button(u"seabtn"_s);
    ASSERT_TRUE(search->isHidden());
    // The toolbar enables its idle set and shows its buttons again: the right keeps it hidden.
    search->setEnabled(true);
    stdforms::setButtonVisible(search, true);
    EXPECT_TRUE(search->isHidden());
    // The counter-check: the edit button's flag is 1, so setButtonVisible must work on it both
    // ways. The hold is on the single button, not on the toolbar.
    stdforms::setButtonVisible(w->button(u"editbtn"_s), false);
    EXPECT_TRUE(w->button(u"editbtn"_s)->isHidden());
    stdforms::setButtonVisible(w->button(u"editbtn"_s), true);
    EXPECT_FALSE(w->button(u"editbtn"_s)->isHidden());
    // Login turned off afterwards changes nothing for this window's buttons, and no longer denies.
    setLogin(false);
    // rightDenied() follows the login setting as it stands at the call, while the hiding was fixed
    // on the button earlier. The two may therefore disagree for a window that was open when the
    // setting changed.
    EXPECT_FALSE(w->rightDenied(3));
    EXPECT_TRUE(search->isHidden());
}

// --- control paths, state ---------------------------------------------------------------------------------

TEST_F(StdformsTest, ControlPathsResolveByNameWithoutRegardToCase)
{
    // The window is not opened here: paths and defaults must already work after construction.
    Owned<DocWindow> w(new DocWindow);
    EXPECT_EQ(w->control(u"form1.fgetkey1.text1"_s), w->keybox->text1());
    EXPECT_EQ(w->control(u"Form1.FGETKEY1.Text1"_s), w->keybox->text1());
    EXPECT_EQ(w->control(u"form1.fgetkey1"_s), w->keybox); // through the unnamed container
    EXPECT_EQ(w->control(u"form1"_s), w.get());
    EXPECT_EQ(w->control(u"testdoc.form1.cmdmenu1.savebtn"_s), w->button(u"savebtn"_s));
    EXPECT_EQ(w->control(u"form1.xbrowse1.grid1"_s), w->grid);
    EXPECT_EQ(w->control(u"form1.getkey1.label1"_s), w->getkey1->label1());
    // A path must start at form1 or at the window's name followed by form1. So "fgetkey1.text1"
    // finds nothing although the control exists, and an empty or blank path gives null rather than
    // the window.
    for (const QString &missing :
         {QString(), u"  "_s, u"form1.nosuch"_s, u"form1.fgetkey1.nosuch"_s, u"form2.fgetkey1"_s, u"fgetkey1.text1"_s})
        EXPECT_EQ(w->control(missing), nullptr) << missing.toStdString();
    // The defaults point at the names the framework relies on.
    EXPECT_EQ(w->pgetkey(), u"form1.fgetkey1.text1"_s);
    EXPECT_EQ(w->ppointer(), u"form1.fpointer1"_s);
    EXPECT_EQ(w->pcmdmenu(), u"form1.cmdmenu1"_s);
    EXPECT_EQ(w->pfocus(5), u"form1.fgetkey1"_s);
    EXPECT_EQ(w->pfocus(6), u"form1.xbrowse1.grid1"_s);
    EXPECT_EQ(w->pfocus(7), u"form1.getkey1"_s);
    // Keys 8 to 12 have no target by default. 4 and 13 lie on either side of the run from 5 to 12
    // and must give an empty text too.
    for (int key : {8, 9, 10, 11, 12, 4, 13})
        EXPECT_TRUE(w->pfocus(key).isEmpty());
    EXPECT_EQ(w->pitemtables().size(), 10);
    EXPECT_EQ(w->ptablename(), u"outp_v"_s);
    EXPECT_EQ(w->pitemtable(), u"opitem_v"_s);
    EXPECT_TRUE(w->pitemtable(2).isEmpty());
    // The setter counts tables from 1 and the list from 0, so table 10 is found at index 9, the
    // last of the ten.
    w->setPitemtable(10, u"cashtrb_v"_s);
    EXPECT_EQ(w->pitemtables().at(9), u"cashtrb_v"_s);
}

TEST_F(StdformsTest, StateChangesReachTheInputControls)
{
    Owned<DocWindow> w(new DocWindow);
    ASSERT_TRUE(w->openActive());
    // Attached after the opening, so that state changes made while the window opens are not
    // counted.
    QSignalSpy spy(w.get(), &stdforms::pcondflagChanged);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(w->remark->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(w->remark->isReadOnly());
    w->setPcondflag(framework::CondAdding);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_NE(w->remark->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(w->remark->isReadOnly());
    w->setPcondflag(framework::CondAdding);
    EXPECT_EQ(spy.count(), 1); // no change, no signal
    // Deleting is a state of its own, yet the boxes take no input in it, as in browsing. The
    // signal carries the new state as its first argument.
    w->setPcondflag(framework::CondDeleting);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toInt(), framework::CondDeleting);
    EXPECT_TRUE(w->remark->isReadOnly());
}

// A style that draws read-only boxes on a base of their own, as some desktop styles and style sheets do.
class ReadOnlyBaseStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the style it is given, so the Fusion instance goes with this
    // object.
    ReadOnlyBaseStyle() : QProxyStyle(QStyleFactory::create(u"Fusion"_s)) {}
    // Lets the base style draw first and then fills over it, two pixels in from each side so that
    // the frame stays visible. Filling first would be lost under the base style's own panel.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_PanelLineEdit && (option->state & State_ReadOnly))
            painter->fillRect(option->rect.adjusted(2, 2, -2, -2), QColor(255, 255, 200));
    }
};

TEST_F(StdformsTest, AStateChangeRepaintsTheBoxesThatLookOtherwiseAndOnlyThose)
{
    Owned<DocWindow> w(new DocWindow);
    ASSERT_TRUE(w->openActive());
    w->setPcondflag(framework::CondAdding);
    w->remark->setText(u"備註 remark"_s);
    w->keybox->setValue(u"A001"_s);
    QLineEdit *focused = w->getkey1->text1();
    focused->setText(u"客戶"_s);
    focused->setFocus();
    // Focus arrives with the window's activation, which the desktop may deliver later. The steps
    // rely on the cursor being in this box, as its coming and going is what makes the box repaint.
    ASSERT_TRUE(testsupport::waitFor([&] { return focused->hasFocus(); }));
    // Run with an empty change, so that paints still due from the set-up are done before counting
    // starts.
    ASSERT_TRUE(picturetest::paintedChange(w.get(), [] {}));
    picturetest::PaintCount paints(w.get());
    QLineEdit *remark = w->remark;
    QLineEdit *number = w->keybox->text1();
    struct Step
    {
        const char *name;
        std::function<void()> change;
        // Whether the box is painted at all during the step; the number of paints is left open,
        // since the platform may split or repeat them.
        bool remarkPainted, numberPainted, focusedPainted;
        bool readOnly;
    };
    // The steps build on each other and must keep their order: the window enters in the adding
    // state and goes through browsing, editing, browsing and browsing. The last one sets the state
    // it already has, so even the focused box must stay unpainted.
    const Step steps[] = {
        // Every box goes read-only: only the focused one shows it (its cursor goes).
        {"browsing", [&] { w->setPcondflag(framework::CondBrowsing); }, false, false, true, true},
        // Taking input again, the remark's text changed with it: the remark and the focused box.
        {"editing, a text changed",
         [&] {
             w->setPcondflag(framework::CondEditing);
             remark->setText(u"另一段備註"_s);
         },
         true, false, true, false},
        // The number changed as the window goes read-only (a number drawn by the save).
        {"saved with a number drawn",
         [&] {
             w->setPcondflag(framework::CondBrowsing);
             number->setText(u"A002"_s);
         },
         false, true, true, true},
        // Nothing seen changes.
        {"browsing again", [&] { w->setPcondflag(framework::CondBrowsing); }, false, false, false, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        paints.clear();
        EXPECT_TRUE(picturetest::paintedChange(w.get(), step.change, &paints));
        EXPECT_EQ(paints.of(remark) > 0, step.remarkPainted);
        EXPECT_EQ(paints.of(number) > 0, step.numberPainted);
        EXPECT_EQ(paints.of(focused) > 0, step.focusedPainted);
        EXPECT_EQ(remark->isReadOnly(), step.readOnly);
        EXPECT_EQ(number->isReadOnly(), step.readOnly);
        EXPECT_EQ(focused->isReadOnly(), step.readOnly);
        // The state change must not cost the user the cursor, even though read-only boxes that
        // lack the focus stop accepting it.
        EXPECT_TRUE(focused->hasFocus());
        // A box left with its updates switched off would go on showing its old picture after later
        // changes.
        EXPECT_TRUE(remark->updatesEnabled());
    }
    // In a style that draws read-only boxes otherwise, every box going read-only is repainted.
    ReadOnlyBaseStyle style;
    w->setPcondflag(framework::CondEditing);
    remark->setStyle(&style);
    // Setting a style repaints the box by itself; that has to be over before the counter is
    // cleared, or it would be taken for the effect of the state change.
    ASSERT_TRUE(picturetest::paintedChange(w.get(), [] {}));
    paints.clear();
    EXPECT_TRUE(picturetest::paintedChange(
        w.get(), [&] { w->setPcondflag(framework::CondBrowsing); }, &paints));
    EXPECT_GT(paints.of(remark), 0);
    EXPECT_TRUE(remark->isReadOnly());
    // setStyle() does not take ownership. The style is a local declared after the window and so is
    // destroyed before it; without this line the box would be left pointing at a dead style.
    remark->setStyle(nullptr);
}

// --- opening --------------------------------------------------------------------------------------------

TEST_F(StdformsTest, TheAdjustmentProgramRunsWithTheFormAsOoKey)
{
    // The file name differs in case from the window's own program name, Scr_testdoc, and must
    // still be found. The last statement appends the state to the caption the window already has,
    // which shows that the program runs after the caption is set: the result ends in "[2]".
    writeProgram(u"SCR_TESTDOC.js"_s, "ooKey.getkey1.caption = '自訂名稱';\nooKey.remark.visible = false;\n"
                                      "ooKey.caption = ooKey.caption + ' [' + ooKey.pcondflag + ']';\n");
    Owned<DocWindow> w(new DocWindow);
    ASSERT_TRUE(w->open());
    EXPECT_EQ(w->getkey1->caption(), u"自訂名稱"_s);
    EXPECT_TRUE(w->remark->isHidden());
    EXPECT_EQ(w->caption(), u"測試單據 [2]"_s);
    EXPECT_TRUE(m_ui.messages().isEmpty());

    // pscrprg names another program.
    writeProgram(u"Scr_shared.js"_s, "ooKey.caption = 'shared';\n");
    Owned<DocWindow> other(new DocWindow);
    // Must be set before open(), which looks up and runs the program. The window's own program
    // still lies in the folder and is passed over.
    other->setPscrprg(u"scr_shared"_s);
    ASSERT_TRUE(other->open());
    EXPECT_EQ(other->caption(), u"shared"_s);
}

TEST_F(StdformsTest, AFailingAdjustmentProgramShowsOneMessageAndTheWindowOpens)
{
    struct Case
    {
        bool english;
        QString message;
    };
    // The second statement sets a property on something undefined, which throws. The first and
    // third show where the program stopped.
    writeProgram(u"Scr_testdoc.js"_s, "ooKey.getkey1.caption = 'first';\nooKey.nosuch.caption = 'x';\n"
                                      "ooKey.remark.visible = false;\n");
    for (const Case &c : {Case{false, u"W調整程式prg/Scr_testdoc.js有誤,請修正"_s},
                          Case{true, u"WAdjustment program prg/Scr_testdoc.js errors,please modify"_s}}) {
        // Clears the message of the previous language, so that the comparison below proves exactly
        // one message for this opening. Its leading W is the message kind, in front of the text
        // proper.
        m_ui.reset();
        runtime::Settings::instance().setMark(u'0', 97, 1, c.english ? u"!"_s : u" "_s);
        Owned<DocWindow> w(new DocWindow);
        ASSERT_TRUE(w->open());
        EXPECT_EQ(m_ui.texts(), QStringList{c.message});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->getkey1->caption(), u"first"_s); // the program's work up to the error stays
        EXPECT_FALSE(w->remark->isHidden());          // the rest of it is not done
    }
}

TEST_F(StdformsTest, NoAdjustmentProgramIsNoError)
{
    Owned<DocWindow> w(new DocWindow);
    ASSERT_TRUE(w->open());
    EXPECT_TRUE(m_ui.messages().isEmpty());
    // The default name is "Scr_" followed by the window's name; asking for it does not depend on
    // the file being there.
    EXPECT_EQ(w->adjustmentProgramName(), u"Scr_testdoc"_s);
}

TEST_F(StdformsTest, TheOpeningIsLoggedWhenLoggingIsOnAndTheLogExists)
{
    runtime::Settings::instance().setMark(u'1', 104, 1, u"1"_s);
    {
        // No log table: no row and no error.
        Owned<DocWindow> w(new DocWindow);
        ASSERT_TRUE(w->open());
        // Opening a window must not create the log itself; that is left to Crtqvlog() below.
        EXPECT_FALSE(QFile::exists(runtime::activityLogPath()));
        EXPECT_TRUE(m_ui.messages().isEmpty());
    }
    QString error;
    ASSERT_TRUE(runtime::Crtqvlog(&error)) << error.toStdString();
    {
        Owned<DocWindow> w(new DocWindow);
        ASSERT_TRUE(w->open());
        // The -1 stands for a log that could not be read, so that case cannot pass for an empty
        // one.
        EXPECT_EQ(runtime::activityLogRows().value_or(-1), 1);
    }
    runtime::Settings::instance().setMark(u'1', 104, 1, u"0"_s);
    {
        Owned<DocWindow> w(new DocWindow);
        ASSERT_TRUE(w->open());
        // Still the row of the previous opening: the log exists, but the mark is off again, and
        // the mark is looked at for each opening.
        EXPECT_EQ(runtime::activityLogRows().value_or(-1), 1);
    }
}

TEST_F(StdformsTest, PlacementAndColour)
{
    runtime::env()._xtop2 = 3;
    runtime::env()._xleft2 = 10;
    // Red is in the lowest byte: 14215660 is 216 * 65536 + 233 * 256 + 236, which gives red 236,
    // green 233, blue 216, the colour checked below. Reading it the other way round would swap red
    // and blue.
    runtime::env()._xformrgb = 14215660;
    Owned<DocWindow> w(new DocWindow);
    // Type 2 places the window by _xtop2 and _xleft2, here row 3 and column 10, which
    // cellsToPixels() turns into pixels.
    w->setPxytype(2);
    w->resize(200, 100);
    ASSERT_TRUE(w->open());
    EXPECT_EQ(w->pos(), w->cellsToPixels(3, 10));
    // Keeps the check above from passing by accident, should both the conversion and the window's
    // position come out as the origin.
    EXPECT_NE(w->pos(), QPoint(0, 0));

    // A window wider than the screen is narrowed to it (down to what its layout needs) and moved back to its
    // left edge, so its buttons stay in reach.
    Owned<DocWindow> wide(new DocWindow);
    wide->setPxytype(2);
    wide->resize(20000, 100);
    ASSERT_TRUE(wide->open());
    const QRect screen = wide->screen()->availableGeometry();
    EXPECT_LE(wide->width(), std::max(screen.width(), wide->minimumSizeHint().width()));
    EXPECT_EQ(wide->x(), screen.left());
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(236, 233, 216));
    EXPECT_TRUE(w->autoFillBackground());

    Owned<DocWindow> dialog(new DocWindow);
    // The environment's colour is still set, so this switch alone makes the window keep its
    // designed palette.
    dialog->setPsetbackcolor(0);
    const QColor designed = dialog->palette().color(QPalette::Window);
    ASSERT_TRUE(dialog->open());
    EXPECT_EQ(dialog->palette().color(QPalette::Window), designed);
    EXPECT_FALSE(dialog->autoFillBackground());
}

// A search or browse window opened from a window of the main frame opens centred over the main window's
// client area, not over its menu at the top-left corner of the screen.
TEST_F(StdformsTest, AModalWindowOpensCentredOverTheMainWindowsClientArea)
{
    Owned<framework::MainFrame> frame(new framework::MainFrame);
    frame->setGeometry(frame->screen()->availableGeometry());
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    // In screen coordinates, because frameGeometry() of a top-level window is too; the area's own
    // rectangle is relative to its parent.
    const QRect client(frame->mdiArea()->mapToGlobal(QPoint(0, 0)), frame->mdiArea()->size());
    QRect seen;
    // Not held in Owned: the window destroys itself after release(), and the test must not touch
    // it once exec() has returned.
    auto *w = new stdforms(u"seeksome"_s);
    (new QVBoxLayout(w))->addWidget(new QPushButton(u"離開"_s, w));
    // exec() blocks until the window is released, so the measuring has to be queued beforehand and
    // run in its event loop. The geometry is taken before release() hides the window. If the timer
    // never fired, seen would stay an invalid rectangle.
    QTimer::singleShot(0, w, [w, &seen] {
        seen = w->frameGeometry();
        w->release();
    });
    w->exec();
    ASSERT_TRUE(seen.isValid());
    EXPECT_GE(seen.top(), client.top()) << "over the menu";
    EXPECT_TRUE(frame->screen()->availableGeometry().contains(seen));
    // Halving odd widths and heights rounds, so the centres may lie apart by up to two pixels,
    // horizontal and vertical together.
    EXPECT_LE((seen.center() - client.center()).manhattanLength(), 2);
}

TEST_F(StdformsTest, TheRightClickMenuOffersTheEditActionsAndTheShortcutsUpToTheFirstBlank)
{
    struct Case
    {
        const char *name;
        QStringList shortcuts;
        QStringList expected; // texts of the entries after the four edit entries
    };
    // A shortcut is written as its menu text, an @ and the code to run. In the last case the third
    // entry is empty, so the list ends after two, and the fourth is left out although it is
    // filled.
    const Case cases[] = {
        {"none", {}, {}},
        {"first blank", {u" "_s, u"改名@ooKey.caption = 'X'"_s}, {}},
        {"two then blank",
         {u"改名@ooKey.caption = 'X'"_s, u"隱藏@ ooKey.remark.visible = false "_s, QString(), u"不顯示@1"_s},
         {u"改名"_s, u"隱藏"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Owned<DocWindow> w(new DocWindow);
        // Shortcuts are numbered from 1, and so are the action names shortcut1 and shortcut2 used
        // below.
        for (int i = 0; i < c.shortcuts.size(); ++i)
            w->setPshortcut(i + 1, c.shortcuts.at(i));
        QMenu *menu = w->contextMenu();
        QStringList texts;
        int separators = 0;
        for (QAction *a : menu->actions())
            a->isSeparator() ? void(++separators) : void(texts << a->text());
        ASSERT_GE(texts.size(), 4);
        EXPECT_EQ(texts.mid(0, 4), (QStringList{u"剪  下"_s, u"複  製"_s, u"貼 上"_s, u"全 選"_s}));
        EXPECT_EQ(texts.mid(4), c.expected);
        // The separator belongs to the shortcuts: without any, the menu must not end in a stray
        // line.
        EXPECT_EQ(separators, c.expected.isEmpty() ? 0 : 1);
        if (!c.expected.isEmpty()) {
            // Triggers the second entry before the first, so each must carry its own code. The
            // blanks around the second one's code must not keep it from running.
            menu->findChild<QAction *>(u"shortcut2"_s)->trigger();
            EXPECT_TRUE(w->remark->isHidden());
            menu->findChild<QAction *>(u"shortcut1"_s)->trigger();
            EXPECT_EQ(w->caption(), u"X"_s);
        }
        delete menu;
    }
}

// --- modal windows and the registry ---------------------------------------------------------------------

// A picker that answers at once from its Init, or from a timer once it is shown.
class FakePicker : public stdforms
{
public:
    explicit FakePicker(bool answerWhenShown) : stdforms(u"seektest"_s), m_later(answerWhenShown) {}
    // Static because a picker destroys itself after its release, before the test could ask it. The
    // values stay until the next picker's Init overwrites them.
    static QVariantList lastArgs;
    static engine::DataSession *lastSession;

protected:
    // Recording the session here also requires it to be in place before Init runs. Returning true
    // after release() means the opening was not refused: the answer is given and the window need
    // not be shown.
    bool Init(const QVariantList &args) override
    {
        lastArgs = args;
        lastSession = session();
        // A marker that both ways of answering replace. If it came back to the caller, the value
        // would have been read before the picker had answered.
        setPkeyvalue(u"NOSHOW"_s);
        if (!m_later) {
            setPkeyvalue(args.value(0).toString() + u"-chosen"_s);
            release();
            return true;
        }
        // Fires once exec() runs its event loop, when the window must be visible and modal. With
        // this as the context object the call is dropped if the picker is destroyed first.
        QTimer::singleShot(0, this, [this] {
            EXPECT_TRUE(isVisible());
            EXPECT_EQ(windowModality(), Qt::ApplicationModal);
            setPkeyvalue(u"C002"_s);
            release();
        });
        return true;
    }

private:
    bool m_later;
};
QVariantList FakePicker::lastArgs;
engine::DataSession *FakePicker::lastSession = nullptr;

TEST_F(StdformsTest, ModalWindowsReturnTheirKeyValueWhenReleased)
{
    // Registered, called and unregistered in three different spellings, since window names are
    // matched without regard to case.
    framework::registerWindow(u"seekNow"_s, [] { return new FakePicker(false); });
    framework::registerWindow(u"seeklater"_s, [] { return new FakePicker(true); });
    Owned<DocWindow> opener(new DocWindow);
    ASSERT_TRUE(opener->open());

    // The picker has released itself inside Init, and its key value must still reach the caller.
    EXPECT_EQ(framework::callWindow(u"SEEKNOW"_s, {u"C0"_s, 5, 20}, opener.get()), u"C0-chosen"_s);
    EXPECT_EQ(FakePicker::lastArgs, (QVariantList{u"C0"_s, 5, 20}));

    // Created by hand rather than through callWindow(), so that a QPointer can watch the window's
    // end.
    QPointer<stdforms> picker = framework::createWindow(u"seeklater"_s);
    ASSERT_TRUE(picker);
    // Comes before exec(), since the picker takes its session from the opener while it opens.
    picker->setOpener(opener.get());
    EXPECT_EQ(picker->exec({u"C"_s}), u"C002"_s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(picker.isNull()); // released windows go

    EXPECT_FALSE(framework::callWindow(u"nosuchwindow"_s, {}, opener.get()));
    // The registry is shared by the whole program; leaving the factories in it would let later
    // tests open these pickers.
    framework::unregisterWindow(u"seeknow"_s);
    framework::unregisterWindow(u"seeklater"_s);
    EXPECT_FALSE(framework::isWindowRegistered(u"seeknow"_s));
}

TEST_F(StdformsTest, PickersWorkInTheirOpenersSession)
{
    testsupport::TempDataFolder folder;
    framework::setCurrentDatabase(&folder.db());
    // Switches to a private session in load(), which open() runs. Without it the opener would
    // share the default session, and the test could not tell whose session the picker got.
    class PrivateDoc : public DocWindow
    {
    protected:
        void load() override { usePrivateSession(); }
    };
    framework::registerWindow(u"seeknow"_s, [] { return new FakePicker(false); });
    Owned<DocWindow> opener(new PrivateDoc);
    ASSERT_TRUE(opener->open());
    ASSERT_TRUE(opener->hasPrivateSession());
    ASSERT_TRUE(opener->session());
    EXPECT_NE(opener->session(), &folder.db().defaultSession());
    framework::callWindow(u"seeknow"_s, {u"x"_s}, opener.get());
    EXPECT_EQ(FakePicker::lastSession, opener->session());
    // Without an opener: the shared default session.
    framework::callWindow(u"seeknow"_s, {u"x"_s}, nullptr);
    EXPECT_EQ(FakePicker::lastSession, &folder.db().defaultSession());
    framework::unregisterWindow(u"seeknow"_s);
    // The pointer leads into folder, a local of this test, and would dangle after it.
    framework::setCurrentDatabase(nullptr);
}

TEST_F(StdformsTest, AWindowGoesWhenReleased)
{
    Owned<DocWindow> w(new DocWindow(u"Sig"_s));
    ASSERT_TRUE(w->open());
    EXPECT_EQ(stdforms::openWindow(u"SIG"_s), w.get());
    // Returns true while the path leads to an object, and false after the release.
    EXPECT_TRUE(runtime::isnullobj(u"sig.form1.name"_s));
    QSignalSpy released(w.get(), &stdforms::released);
    // Splits the end of a window in two: the signal, the hiding and the removal from the open list
    // happen within this call, while the object lives on until the deferred delete is handled.
    // Code running inside one of the window's own slots can therefore return normally.
    w->release();
    EXPECT_EQ(released.count(), 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(stdforms::openWindow(u"sig"_s), nullptr);
    EXPECT_FALSE(runtime::isnullobj(u"sig.form1.name"_s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.p.isNull());
}

// The close box (a close event as the window manager sends it for the title bar, Alt+F4 or the logout) does
// what the window's quit button does.
struct CloseCase
{
    const char *name;
    int condflag;
    bool quitAsks;     // the quit button asks before it releases
    bool quitOff;      // the quit button is disabled (entries in hand)
    bool noQuitButton; // the window has none
    std::vector<int> answers;
    // Counts the quit button's own question as well as the one shown when entries are in hand.
    int questions; // boxes the close shows
    bool closes;
    int undos;
};

class CloseBoxTest : public StdformsTest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(CloseBoxTest, TheCloseBoxDoesWhatTheQuitButtonDoes)
{
    const CloseCase &c = GetParam();
    // A plain QPointer instead of Owned, because the window's disappearance is itself a result to
    // check.
    QPointer<DocWindow> w = new DocWindow;
    QPushButton *quit = w->button(u"closebtn"_s);
    if (c.noQuitButton)
        delete quit;
    else
        QObject::connect(quit, &QPushButton::clicked, w, [w, &c] {
            if (!c.quitAsks || runtime::msgbox(u"Y確定離開?"_s) == runtime::AnswerYes)
                w->release();
        });
    // The toolbar's undo leaves the entries, as Undo does.
    int undos = 0;
    // Stands in for the toolbar: it counts the calls and brings the window back to browsing, the
    // state in which closing no longer has entries to ask about.
    QObject::connect(w->button(u"abortbtn"_s), &QPushButton::clicked, w, [w, &undos] {
        ++undos;
        w->setPcondflag(framework::CondBrowsing);
    });
    ASSERT_TRUE(w->open());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    w->setPcondflag(c.condflag);
    if (!c.noQuitButton)
        w->button(u"closebtn"_s)->setEnabled(!c.quitOff);
    for (int a : c.answers)
        m_ui.answer({a});
    // Sent directly instead of calling close(), so the event can be examined afterwards: an
    // ignored event is how the window refuses to go.
    QCloseEvent close;
    QApplication::sendEvent(w, &close);
    EXPECT_EQ(close.isAccepted(), c.closes);
    EXPECT_EQ(m_ui.messages().size(), c.questions);
    EXPECT_EQ(undos, c.undos);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.isNull(), c.closes);
    // Frees the window in the cases where it stayed open; where it has gone, this deletes null,
    // which does nothing.
    delete w.data();
}

// With the quit button enabled, its own handler decides, so the two asking cases show one box and
// close on Yes. With it disabled, the window asks itself: No keeps the window and undoes nothing,
// while Yes presses undo once and then closes. Without a quit button, a browsing window closes
// with no question.
INSTANTIATE_TEST_SUITE_P(
    Closes, CloseBoxTest,
    ::testing::Values(
        CloseCase{"browsing", framework::CondBrowsing, false, false, false, {}, 0, true, 0},
        CloseCase{"quit_asks_yes", framework::CondBrowsing, true, false, false, {runtime::AnswerYes}, 1, true, 0},
        CloseCase{"quit_asks_no_keeps_the_window",
                  framework::CondBrowsing,
                  true,
                  false,
                  false,
                  {runtime::AnswerNo},
                  1,
                  false,
                  0},
        CloseCase{"adding_quit_off_no", framework::CondAdding, false, true, false, {runtime::AnswerNo}, 1, false, 0},
        CloseCase{"editing_quit_off_yes_undoes_first",
                  framework::CondEditing,
                  false,
                  true,
                  false,
                  {runtime::AnswerYes},
                  1,
                  true,
                  1},
        CloseCase{"no_quit_button", framework::CondBrowsing, false, false, true, {}, 0, true, 0}),
    [](const ::testing::TestParamInfo<CloseCase> &i) { return std::string(i.param.name); });

TEST_F(StdformsTest, InitMayRefuseTheOpening)
{
    class Refusing : public DocWindow
    {
    protected:
        bool Init(const QVariantList &) override { return false; }
    };
    QPointer<DocWindow> w = new Refusing;
    EXPECT_FALSE(w->open());
    // A refused window is released by open() itself, so the caller has nothing to clean up. It
    // must not stay on the open list, where a later look-up by name would find it.
    EXPECT_TRUE(w->isReleased());
    EXPECT_EQ(stdforms::openWindow(u"testdoc"_s), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(StdformsTest, InTheMainFrameWindowsAreSubWindowsThatTheExitAsksToClose)
{
    // With a main frame present, open() places windows in its MDI area; the frame must therefore
    // exist before them.
    Owned<framework::MainFrame> frame(new framework::MainFrame);
    frame->show();
    QPointer<DocWindow> idle = new DocWindow(u"idle"_s);
    QPointer<DocWindow> editing = new DocWindow(u"editing"_s);
    ASSERT_TRUE(idle->open());
    ASSERT_TRUE(editing->open());
    const QList<QMdiSubWindow *> subs = frame->mdiArea()->subWindowList();
    ASSERT_EQ(subs.size(), 2);
    for (QMdiSubWindow *s : subs)
        EXPECT_TRUE(s->windowFlags() & Qt::WindowCloseButtonHint);
    // Closing a sub-window presses the window's quit button, which here does nothing.
    subs.at(0)->close();
    QCoreApplication::processEvents();
    // Nothing is connected to the quit buttons in this test, so pressing one releases no window. A
    // sub-window that closed by itself would bring the count to 1.
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 2);

    // The exit asks about the window with entries in hand; answered No, both windows stay and the program
    // keeps running.
    editing->setPcondflag(framework::CondEditing);
    m_ui.answer({runtime::AnswerNo});
    frame->exitProgram();
    // Two windows are open but one question comes: the browsing window is not asked about.
    ASSERT_EQ(m_ui.messages().size(), 1);
    EXPECT_EQ(m_ui.messages().at(0).kind, u'Y');
    EXPECT_TRUE(idle->isVisible());
    // Carries out any deletion the refused exit might have scheduled; before this, a window
    // already given up would still look alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(editing.isNull());
    EXPECT_TRUE(editing->isVisible());
    EXPECT_FALSE(frame->isExiting());

    // The main window's close box runs the same exit.
    m_ui.answer({runtime::AnswerNo});
    // close() returns false when the close event was ignored. The message count runs on from the
    // first exit, so 2 means one new question.
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(m_ui.messages().size(), 2);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(editing->isVisible());

    // Answered Yes, every window closes without saving and the program ends.
    m_ui.answer({runtime::AnswerYes});
    EXPECT_TRUE(frame->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(idle.isNull());
    EXPECT_TRUE(editing.isNull());
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(StdformsTest, TheRuntimeSeesTheActiveWindow)
{
    framework::installWindowServices();
    EXPECT_TRUE(framework::isWindowRegistered(u"qvcalendar"_s));
    Owned<DocWindow> w(new DocWindow);
    ASSERT_TRUE(w->openActive());
    EXPECT_EQ(framework::activeForm(), w.get());
    // Returns the value of the property at the end of the path, not just an enabled state. Paths
    // are taken from the active window and here leave out form1.
    EXPECT_EQ(runtime::isSenabled(u"caption"_s).toString(), u"測試單據"_s);
    w->button(u"savebtn"_s)->setEnabled(false);
    EXPECT_EQ(runtime::isSenabled(u"cmdmenu1.savebtn.enabled"_s), QVariant(false));
    // Undoes what installWindowServices() set up for the whole program, so later tests start
    // without an active-window provider and without the calendar registered.
    runtime::setActiveWindowProvider({});
    framework::unregisterWindow(u"qvcalendar"_s);
}

} // namespace
