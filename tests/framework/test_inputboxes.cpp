/*
 * Drives the entry boxes of a form window with simulated mouse and keyboard input and checks the
 * text, focus and picker calls that result. The fixture opens a window in the editing condition
 * and registers AnswerWindow under a picker's name; a double click then opens that window, which
 * logs its arguments and hands back a fixed answer for the box to take in. The call log, window
 * registrations, file chooser and spreadsheet opener outlive a single test, so SetUp and TearDown
 * reset them. Several tests change the answer or the window's condition midway, so their steps
 * depend on their order.
 */
#include "formtestsupport.h"
#include "support/keyboard.h"

#include "framework/calendar.h"
#include "framework/filechooser.h"
#include "framework/inputboxes.h"
#include "framework/inputgate.h"
#include "runtime/dates.h"
#include "runtime/settings.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"

#include <QCalendarWidget>
#include <QSlider>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using framework::stdforms;
using fwtest::DocWindow;
using fwtest::settle;

namespace {

// A picker that hands back a fixed answer and records what it was opened with.
class AnswerWindow : public stdforms
{
public:
    AnswerWindow(QString name, QString answer) : stdforms(name), m_answer(std::move(answer)) {}
    static QStringList calls; // "name(args…)"

protected:
    bool Init(const QVariantList &args) override
    {
        // Dates are logged in ISO form whatever date format is set, so a logged 2025-03-07 shows
        // that the box passed a real QDate and not its text 2025/03/07.
        QStringList shown;
        for (const QVariant &a : args)
            shown << (a.metaType().id() == QMetaType::QDate ? a.toDate().toString(Qt::ISODate) : a.toString());
        calls << formSetName() + u"("_s + shown.join(u',') + u")"_s;
        // The answer is set before release(), and Init waits for no user, so a double click in a
        // test returns with the box already updated.
        setPkeyvalue(m_answer);
        release();
        return true;
    }

private:
    QString m_answer;
};
QStringList AnswerWindow::calls;

class InputBoxesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With this mark at "0" a phrase double click opens seekphra;
        // TheGroupedListIsUsedWhereItExists sets it to "1" to have lookphrase preferred.
        runtime::Settings::instance().setMark(u'1', 106, 1, u"0"_s);
        runtime::Settings::instance().setMark(u'1', 31, 1, u"2"_s); // yyyy/mm/dd
        // The log is static and would otherwise still hold the previous test's calls, which the
        // comparisons of the whole list would see.
        AnswerWindow::calls.clear();
        // The 32 blanks imitate a padded field: the tests expect the phrase in the box without
        // them.
        answer(u"seekphra"_s, u"貨到付款"_s + QString(32, u' '));
        win = new DocWindow;
        memo = new framework::textget(win);
        memo->setObjectName(u"memo1"_s);
        win->layout()->addWidget(memo);
        ASSERT_TRUE(win->openActive());
        // The boxes accept input in this condition; tests of browsing switch it themselves.
        win->setPcondflag(framework::CondEditing);
    }
    void TearDown() override
    {
        // Registrations are not tied to the fixture, so all four names are cleared, whichever of
        // them the test used.
        for (const QString &n : {u"seekphra"_s, u"lookphrase"_s, u"qvcalendar"_s, u"showphoto"_s})
            framework::unregisterWindow(n);
        // The chooser and the opener a test installs refer to its local variables, which are gone
        // by now; neither may stay installed for the next test.
        framework::setFileChooser(nullptr);
        framework::setSpreadsheetOpener({});
        // A QPointer turns null if the window has already been destroyed, and deleting null does
        // nothing. The memo goes with the window, its parent through the layout.
        delete win.data();
        // Objects handed to deleteLater() would otherwise wait for an event loop and live on into
        // the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Registering a name again replaces its earlier answer, which tests rely on midway. The
    // factory captures both strings by value, as it runs long after this call returns, and makes a
    // new window at each opening.
    static void answer(const QString &window, const QString &text)
    {
        framework::registerWindow(window, [window, text] { return new AnswerWindow(window, text); });
    }

    // Members are destroyed in reverse order, so the runtime state is restored last, after the
    // message fake is gone.
    testsupport::ScopedRuntimeState state;
    testsupport::ScopedMessageUi ui;
    QPointer<DocWindow> win;
    framework::textget *memo = nullptr;
};

// Blanks, zeros in any notation and date or time masks without digits count as empty; a single
// significant digit is enough to make an entry, as in 0.01.
TEST(InputBoxes, EmptyEntries)
{
    struct Case
    {
        QString text;
        bool empty;
    };
    const Case cases[] = {
        {QString(), true},  {u"   "_s, true},        {u"0"_s, true},           {u"0.00"_s, true},
        {u"-0"_s, true},    {u"    /  /  "_s, true}, {u"    .  .  "_s, true},  {u"  :  "_s, true},
        {u"0.01"_s, false}, {u"A"_s, false},         {u"0114.03.07"_s, false}, {u" 12 "_s, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(framework::isEmptyEntry(c.text), c.empty) << c.text.toStdString();
}

// The boxes are built here without a form window, so these values come from their constructors
// alone.
TEST(InputBoxes, Defaults)
{
    framework::getkey g;
    EXPECT_EQ(g.label1()->text(), u"欄位說明"_s);
    EXPECT_EQ(g.label1()->objectName(), u"Label1"_s);
    EXPECT_EQ(g.text1()->objectName(), u"Text1"_s);
    EXPECT_EQ(g.focusProxy(), g.text1());
    EXPECT_EQ(g.pshowform, u"seekphra"_s);
    EXPECT_EQ(g.prefdata, u"NOT_USE"_s);
    EXPECT_EQ(g.pshowrow, 5);
    EXPECT_EQ(g.pshowcol, 20);
    framework::stextbox s;
    EXPECT_EQ(s.pselectcap, u"共用片語"_s);
    EXPECT_EQ(s.pdispkey, u"datadate"_s);
    EXPECT_EQ(s.pdispselect, u"outp"_s);
    framework::textget t;
    EXPECT_EQ(t.pphrasefilter, u"備註片語"_s);
    EXPECT_EQ(t.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(InputBoxesTest, BoxesTakeNoFocusWhileBrowsing)
{
    win->setPcondflag(framework::CondBrowsing);
    for (QWidget *w : std::initializer_list<QWidget *>{win->getkey1->text1(), win->remark, memo})
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->objectName().toStdString();
    // Clicking does not give the focus; a textget focused by program is read-only.
    win->grid->setFocus();
    QTest::mouseClick(win->remark, Qt::LeftButton);
    EXPECT_FALSE(win->remark->hasFocus());
    // A NoFocus policy stops only clicks and tabbing; setFocus() still works, which is why the
    // memo must also be read-only while browsing.
    memo->setFocus();
    EXPECT_TRUE(memo->isReadOnly());
    QTest::keyClicks(memo, u"abc"_s);
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    // The change of condition alone must lift the read-only state: the memo is not entered again
    // before the typing.
    win->setPcondflag(framework::CondAdding);
    EXPECT_FALSE(memo->isReadOnly());
    QTest::keyClicks(memo, u"abc"_s);
    EXPECT_EQ(memo->toPlainText(), u"abc"_s);
}

TEST_F(InputBoxesTest, EmptyContentIsSelectedOnEntry)
{
    struct Case
    {
        QString text;
        bool selected;
    };
    for (const Case &c :
         {Case{u"0.00"_s, true}, Case{u"   "_s, true}, Case{u"    /  /  "_s, true}, Case{u"ABC"_s, false}}) {
        // The focus leaves the box first, so that each click is a fresh entry and not a click in a
        // box already focused.
        win->grid->setFocus();
        win->remark->setText(c.text);
        win->remark->setCursorPosition(0);
        // A plain click only places the cursor, so text found selected afterwards was selected by
        // the box: "0.00" is selected whole, "ABC" not at all.
        QTest::mouseClick(win->remark, Qt::LeftButton, {}, QPoint(2, 2));
        settle();
        ASSERT_TRUE(win->remark->hasFocus());
        EXPECT_EQ(win->remark->selectedText(), c.selected ? c.text : QString()) << c.text.toStdString();
    }
    // The first keystroke replaces the selected content.
    QTest::keyClick(win->grid, Qt::Key_A); // nothing happens in the grid stand-in
    win->grid->setFocus();
    win->remark->setText(u"0"_s);
    // Focus given with the mouse reason but no click. With "0" selected the typed 7 leaves "7";
    // unselected, it would give "07" or "70".
    win->remark->setFocus(Qt::MouseFocusReason);
    settle();
    QTest::keyClicks(win->remark, u"7"_s);
    EXPECT_EQ(win->remark->text(), u"7"_s);
}

TEST_F(InputBoxesTest, APhraseIsAppendedToTheTrimmedText)
{
    win->remark->penablephrase = true;
    win->getkey1->penablephrase = true;
    memo->penablephrase = true;

    win->remark->setText(u"  月結  "_s);
    QTest::mouseDClick(win->remark, Qt::LeftButton);
    EXPECT_EQ(win->remark->text(), u"月結貨到付款"_s);
    EXPECT_TRUE(win->remark->hasFocus());
    // The picker receives the trimmed text, then pshowrow and pshowcol; below, a pshowrow of 8
    // shows up as the second argument.
    EXPECT_EQ(AnswerWindow::calls, QStringList{u"seekphra(月結,5,20)"_s});

    win->getkey1->setValue(u" 台北 "_s);
    win->getkey1->pshowrow = 8;
    QTest::mouseDClick(win->getkey1->text1(), Qt::LeftButton);
    EXPECT_EQ(win->getkey1->value(), u"台北貨到付款"_s);
    EXPECT_EQ(AnswerWindow::calls.last(), u"seekphra(台北,8,20)"_s);

    // An edit box takes the phrase without the trailing blanks of its field, and what is typed next follows it.
    memo->setPlainText(u"備註 "_s);
    // Text edits receive their mouse events through the viewport, so the double click is sent
    // there and not to the memo itself.
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton);
    EXPECT_EQ(memo->toPlainText(), u"備註貨到付款"_s);
    // Qt's own double click selects a word. If such a selection remained, the typed mark would
    // replace it instead of following the second phrase.
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton);
    testsupport::type(u"。"_s);
    EXPECT_EQ(memo->toPlainText(), u"備註貨到付款貨到付款。"_s);
}

TEST_F(InputBoxesTest, NoshowOrNoPickerLeavesTheText)
{
    // NOSHOW is the answer for nothing chosen. The blanks around the text must survive too: it is
    // trimmed only when a phrase is really appended.
    answer(u"seekphra"_s, u"NOSHOW"_s);
    win->remark->penablephrase = true;
    win->remark->setText(u"  原文 "_s);
    QTest::mouseDClick(win->remark, Qt::LeftButton);
    EXPECT_EQ(win->remark->text(), u"  原文 "_s);
    framework::unregisterWindow(u"seekphra"_s);
    QTest::mouseDClick(win->remark, Qt::LeftButton);
    EXPECT_EQ(win->remark->text(), u"  原文 "_s);
    // While browsing a double click opens nothing.
    answer(u"seekphra"_s, u"X"_s);
    // The picker is registered again before this, so an opening would be logged; the empty log
    // shows that the condition alone prevents it.
    win->setPcondflag(framework::CondBrowsing);
    AnswerWindow::calls.clear();
    QTest::mouseDClick(win->remark, Qt::LeftButton);
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton);
    EXPECT_TRUE(AnswerWindow::calls.isEmpty());
}

TEST_F(InputBoxesTest, TheGroupedListIsUsedWhereItExists)
{
    runtime::Settings::instance().setMark(u'1', 106, 1, u"1"_s);
    win->remark->penablephrase = true;
    // No grouped list in this installation: the phrase picker.
    QTest::mouseDClick(win->remark, Qt::LeftButton);
    // The first double click fell back to seekphra and filled the empty box with 貨到付款. Once
    // lookphrase is registered, the second passes that text to it and appends 分組.
    answer(u"lookphrase"_s, u"分組"_s);
    QTest::mouseDClick(win->remark, Qt::LeftButton);
    EXPECT_EQ(AnswerWindow::calls, (QStringList{u"seekphra(,5,20)"_s, u"lookphrase(貨到付款,5,20)"_s}));
    EXPECT_EQ(win->remark->text(), u"貨到付款分組"_s);
}

TEST_F(InputBoxesTest, TheCalendarSetsADateAndAnEmptyDateLeavesIt)
{
    win->remark->penablecalendar = true;
    win->remark->setText(u"2025/03/07"_s);
    // Unlike a phrase, the calendar's answer replaces the text: 2025/03/07 becomes 2025/04/01.
    answer(u"qvcalendar"_s, u"2025/04/01"_s);
    QTest::mouseDClick(win->remark, Qt::LeftButton);
    EXPECT_EQ(win->remark->text(), u"2025/04/01"_s);
    EXPECT_EQ(AnswerWindow::calls.last(), u"qvcalendar(2025-03-07)"_s); // the box's date, read back
    // Both a null string and a date mask without digits mean no date, and must not clear the box.
    for (const QString &empty : {QString(), u"    /  /  "_s}) {
        answer(u"qvcalendar"_s, empty);
        QTest::mouseDClick(win->remark, Qt::LeftButton);
        EXPECT_EQ(win->remark->text(), u"2025/04/01"_s);
    }
    // The phrase comes first when both are on.
    win->remark->penablephrase = true;
    QTest::mouseDClick(win->remark, Qt::LeftButton);
    EXPECT_EQ(AnswerWindow::calls.last(), u"seekphra(2025/04/01,5,20)"_s);
}

TEST_F(InputBoxesTest, TheBuiltInCalendarReturnsTheChosenDate)
{
    framework::registerCalendarWindow();
    // Queued before the call, because callWindow blocks until the calendar closes; the timer fires
    // inside its modal loop and works the calendar from there.
    QTimer::singleShot(0, [] {
        auto *cal = qobject_cast<stdforms *>(QApplication::activeModalWidget());
        ASSERT_TRUE(cal);
        EXPECT_EQ(cal->formSetName(), u"qvcalendar"_s);
        auto *sheet = cal->findChild<QCalendarWidget *>(u"calendar1"_s);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->selectedDate(), QDate(2025, 3, 7));
        sheet->setSelectedDate(QDate(2025, 3, 9));
        cal->findChild<QPushButton *>(u"okbtn"_s)->click();
    });
    // The chosen date comes back as text in the form dtoc gives, not as a QDate; leaving by
    // quitbtn gives an empty string.
    EXPECT_EQ(framework::callWindow(u"qvcalendar"_s, {QDate(2025, 3, 7)}, win), runtime::dtoc(QDate(2025, 3, 9)));
    QTimer::singleShot(0, [] {
        auto *cal = qobject_cast<stdforms *>(QApplication::activeModalWidget());
        ASSERT_TRUE(cal);
        cal->findChild<QPushButton *>(u"quitbtn"_s)->click();
    });
    EXPECT_EQ(framework::callWindow(u"qvcalendar"_s, {QDate(2025, 3, 7)}, win), QString());
}

TEST_F(InputBoxesTest, PhotoAndSpreadsheetDoubleClicksOfTheLabelledBox)
{
    // Counts the requests for a file name and answers with a fixed path, so no real dialog opens.
    struct Chooser : framework::FileChooser
    {
        QStringList asked;
        QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
        {
            asked << u"asked"_s;
            return u"/pics/a.jpg"_s;
        }
        QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    } fake;
    QStringList &chooser = fake.asked;
    framework::setFileChooser(&fake);
    framework::getkey *box = win->getkey1;
    box->penablephoto = true;
    box->pphotostype = 2;
    answer(u"showphoto"_s, u"/pics/b.jpg"_s);
    QTest::mouseDClick(box->text1(), Qt::LeftButton);
    EXPECT_EQ(chooser.size(), 1); // the box was empty: the file dialog first
    // The chosen file, not the empty box, is passed on, followed by row, column and pphotostype.
    // The box then takes the viewer's answer, b.jpg, over the chooser's a.jpg.
    EXPECT_EQ(AnswerWindow::calls.last(), u"showphoto(/pics/a.jpg,5,20,2)"_s);
    EXPECT_EQ(box->value(), u"/pics/b.jpg"_s);
    // The blanks around NOSHOW must not hide it. The box now holds a path, so the chooser is not
    // asked again and its count stays 1.
    answer(u"showphoto"_s, u" NOSHOW "_s);
    QTest::mouseDClick(box->text1(), Qt::LeftButton);
    EXPECT_EQ(chooser.size(), 1);
    EXPECT_EQ(box->value(), u"/pics/b.jpg"_s);

    box->penablephoto = false;
    box->penableexcel = true;
    QStringList opened;
    framework::setSpreadsheetOpener(
        [&opened](const QString &path, int mode) { opened << u"%1:%2"_s.arg(path).arg(mode); });
    // The path reaches the opener without its blanks, and the box keeps the trimmed text as well.
    box->setValue(u" /data/x.xls "_s);
    QTest::mouseDClick(box->text1(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{u"/data/x.xls:1"_s});
    EXPECT_EQ(box->value(), u"/data/x.xls"_s);
    EXPECT_TRUE(box->text1()->hasFocus());
}

TEST_F(InputBoxesTest, FunctionKeysOfTheBoxes)
{
    win->remark->setFocus();
    ASSERT_TRUE(win->remark->hasFocus());
    win->remark->penablephrase = true;
    QTest::keyClick(win->remark, Qt::Key_F2); // no F2 in these boxes
    settle();
    EXPECT_TRUE(AnswerWindow::calls.isEmpty());
    QTest::keyClick(win->remark, Qt::Key_F3);
    settle();
    EXPECT_EQ(win->saves, 1);
    QTest::keyClick(memo, Qt::Key_F5); // memo has no focus: nothing
    memo->setFocus();
    // F7 leads from the memo to the labelled box, whose F4 then reaches the window's undo just as
    // F3 in the remark reached its save.
    QTest::keyClick(memo, Qt::Key_F7);
    EXPECT_TRUE(win->getkey1->text1()->hasFocus());
    QTest::keyClick(win->getkey1->text1(), Qt::Key_F4);
    settle();
    EXPECT_EQ(win->undos, 1);
}

TEST_F(InputBoxesTest, TheSliderFillsItsBoxOnlyWhileInputIsAccepted)
{
    auto *slider = new framework::getslider(win);
    EXPECT_EQ(slider->getkey1()->caption(), u"目前刻度"_s);
    slider->slider()->setValue(7);
    EXPECT_EQ(slider->getkey1()->value(), u"7"_s);
    win->setPcondflag(framework::CondBrowsing);
    // The slider itself still moves while browsing, but its box must keep the 7 set while editing.
    slider->slider()->setValue(9);
    EXPECT_EQ(slider->getkey1()->value(), u"7"_s);
}

} // namespace
