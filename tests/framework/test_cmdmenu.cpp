/*
 * Presses the buttons of a document window, or sends button codes to its toolbar, and checks what
 * follows in the window's state flag, in the maps of enabled buttons, in the rows shown and in the
 * database. Settings marks and sales are put in place before the window opens. A test that expects
 * a question or message gives its answer through ui before the click, then reads the texts back. A
 * click runs to its end before the next statement, so the checks follow directly without waiting.
 */
#include "documentfixture.h"

#include "framework/basiccontrols.h"
#include "runtime/activitylog.h"
#include "runtime/msgbox.h"

#include <QFile>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using framework::cmdmenu;
using framework::fpointer;

namespace {

using doctest::DocumentTest;
using doctest::DocWindow;
using doctest::enabledMap;
using doctest::navMap;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class ToolbarTest : public DocumentTest
{
};

// In the last case the digits do not follow the order of the map: "80" switches off close, the
// fifth flag, since the only other code ending in 0 is P0, which covers print and adjust.
TEST_F(ToolbarTest, ButtonCodesSetTheButtons)
{
    struct Case
    {
        // Applied first, through the same call as the codes under test. All cases share one
        // window, so without it a case would begin from the buttons the case before left on.
        QStringList start;
        QStringList codes;
        // One flag for each button, 1 when enabled: 000001100 is save and undo alone, the map of a
        // window being edited.
        const char16_t *expected; // new sea edit del close save undo prn show
    };
    const Case cases[] = {
        {cmdmenu::busySet(), {u"ALL"_s, u"N0"_s}, u"111110011"}, // the idle set; the second code is ignored
        {cmdmenu::idleSet(), cmdmenu::editingSet(), u"000001100"},
        {cmdmenu::idleSet(), cmdmenu::busySet(), u"000000000"},
        // letters or digits; no second character enables; unknown letters are ignored; P sets print and adjust
        {cmdmenu::busySet(), {u"N"_s, u"21"_s, u"E0"_s, u"X1"_s, u"71"_s, u"A"_s, u"I0"_s, u"C0"_s}, u"110000111"},
        {cmdmenu::idleSet(), {u"80"_s, u"P0"_s, u"4"_s, u"5x"_s}, u"111101000"},
    };
    DocWindow *w = openWindow();
    for (const Case &c : cases) {
        w->toolbar->onoffcmd(c.start);
        w->toolbar->onoffcmd(c.codes);
        EXPECT_EQ(enabledMap(w->toolbar), QString::fromUtf16(c.expected)) << c.codes.join(u' ').toStdString();
    }
}

// The captions are settled when a bar is built, so each language needs a new bar; the inner block
// ends the first one before the setting changes.
TEST_F(ToolbarTest, CaptionsCarryTheirAccessKeysInBothLanguages)
{
    {
        cmdmenu bar;
        EXPECT_EQ(bar.button(cmdmenu::New)->text(), u"新增&A"_s);
        EXPECT_EQ(bar.button(cmdmenu::Save)->text(), u"存檔&S"_s);
        EXPECT_EQ(bar.button(cmdmenu::Undo)->text(), u"還原&U"_s);
        EXPECT_EQ(bar.button(cmdmenu::Undo)->toolTip(), u"放棄"_s);
        EXPECT_EQ(bar.button(cmdmenu::Adjust)->toolTip(), u"劃面及報表調整功能"_s);
        EXPECT_TRUE(qobject_cast<framework::scmdbtn *>(bar.button(cmdmenu::Adjust)));
        // A new bar starts with save and undo off, before it has been sent any codes.
        EXPECT_FALSE(bar.button(cmdmenu::Save)->isEnabled());
        EXPECT_FALSE(bar.button(cmdmenu::Undo)->isEnabled());
    }
    // From here on a newly built bar has English captions.
    runtime::Settings::instance().setMark(u'0', 97, 1, u"!"_s);
    cmdmenu bar;
    EXPECT_EQ(bar.button(cmdmenu::New)->text(), u" New&A"_s);
    EXPECT_EQ(bar.button(cmdmenu::Save)->text(), u"&Save"_s);
    EXPECT_EQ(bar.button(cmdmenu::Undo)->text(), u"&Undo"_s);
    EXPECT_EQ(bar.button(cmdmenu::Search)->toolTip(), u"Look for data"_s);
    EXPECT_EQ(bar.button(cmdmenu::Adjust)->text(), u"M&odi"_s);
}

// Enabled and visible are separate here: rights take the print button out of view, and a later
// code can enable it without bringing it back.
TEST_F(ToolbarTest, PrintHiddenByRightsStaysHiddenWhenEnabled)
{
    runtime::Settings::instance().setMark(u'1', 40, 1, u"1"_s); // login on
    // The sixth of the ten flags is 0. The pair 14, 66 must match the one given to openWindow,
    // which ties these rights to the window.
    runtime::env().setUr(14, 66, u"1111101111"_s);
    DocWindow *w = openWindow(true, {14, 66});
    QPushButton *print = w->toolbar->button(cmdmenu::Print);
    QPushButton *adjust = w->toolbar->button(cmdmenu::Adjust);
    // isVisibleTo tells whether the button would show whenever the window does, so the answer
    // doesn't depend on the window being on screen.
    EXPECT_FALSE(print->isVisibleTo(w));
    w->toolbar->onoffcmd(cmdmenu::busySet());
    // P covers both print and adjust. Busy has just switched everything off, so both enabled
    // states below come from this code.
    w->toolbar->onoffcmd({u"P1"_s});
    EXPECT_TRUE(print->isEnabled());
    EXPECT_FALSE(print->isVisibleTo(w));
    EXPECT_TRUE(adjust->isEnabled());
    EXPECT_TRUE(adjust->isVisibleTo(w));
}

// The mark is set before the window opens and outweighs a later request to show the button; print,
// which shares the P code, stays in view.
TEST_F(ToolbarTest, AdjustSwitchedOffNeverShows)
{
    runtime::Settings::instance().setMark(u'1', 111, 1, u"1"_s);
    DocWindow *w = openWindow();
    QPushButton *adjust = w->toolbar->button(cmdmenu::Adjust);
    w->toolbar->onoffcmd({u"P1"_s});
    // The request goes through the forms' own helper, not QWidget::setVisible, so the helper has
    // the chance to refuse it.
    framework::stdforms::setButtonVisible(adjust, true);
    EXPECT_FALSE(adjust->isVisibleTo(w));
    EXPECT_TRUE(w->toolbar->button(cmdmenu::Print)->isVisibleTo(w));
}

// The codes go to the toolbar but act on the pointer's buttons. The map reads first, previous,
// next, last, browse, so T1 and B1 give 11001: two asked for, and browse switched on with them.
TEST_F(ToolbarTest, NavigationCodesAlsoEnableBrowse)
{
    addSales(2);
    DocWindow *w = openWindow();
    w->pointer->setControlsEnabled(false);
    w->toolbar->onoffpor({u"T1"_s, u"B1"_s, u"N0"_s, u"E0"_s});
    EXPECT_EQ(navMap(w->pointer), u"11001"_s);
    // Everything off again, so that a browse flag left on by the codes above can't be taken for
    // the work of the next ones.
    w->pointer->setControlsEnabled(false);
    w->toolbar->onoffpor({u"T0"_s, u"20"_s});
    EXPECT_EQ(navMap(w->pointer), u"00000"_s); // codes that disable leave browse as it was
    // As with the command buttons, ALL settles the matter: the T0 behind it is ignored and first
    // stays on.
    w->toolbar->onoffpor({u"ALL"_s, u"T0"_s});
    EXPECT_EQ(navMap(w->pointer), u"11111"_s);
}

TEST_F(ToolbarTest, NewAppendsABlankDocumentAndUndoShowsTheLastOne)
{
    addSales(3);
    DocWindow *w = openWindow();
    // Starts on A001 so that A003 after the undo shows a move to the last document, not a return
    // to where New was pressed.
    w->header()->first();
    w->toolbar->button(cmdmenu::New)->click();
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_TRUE(w->pnewflag());
    EXPECT_TRUE(w->pupdmode());
    EXPECT_EQ(enabledMap(w->toolbar), u"000001100"_s);
    EXPECT_EQ(navMap(w->pointer), u"00000"_s);
    // Three stored sales and the blank row, which so far exists in the header view alone; undo
    // brings the count back to 3.
    EXPECT_EQ(w->header()->rowCount(), 4);
    EXPECT_TRUE(w->currentNumber().isEmpty());
    EXPECT_EQ(w->lines()->rowCount(), 0);

    w->toolbar->button(cmdmenu::Undo)->click();
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(w->header()->rowCount(), 3);
    EXPECT_EQ(w->currentNumber(), u"A003"_s);
    EXPECT_EQ(w->shownNumber(), u"A003"_s);
    EXPECT_EQ(w->lineGoods(), (QStringList{u"G31"_s, u"G32"_s}));
    EXPECT_EQ(enabledMap(w->toolbar), u"111110011"_s);
    EXPECT_EQ(navMap(w->pointer), u"11111"_s);
}

TEST_F(ToolbarTest, UndoAfterEditShowsTheStoredValuesOfTheSameRow)
{
    addSales(3);
    DocWindow *w = openWindow();
    // Positions count from 0, so this is A002. The header is moved directly, not through the
    // pointer, hence the requery that fetches the lines of A002.
    w->header()->goPosition(1);
    w->lines()->requery();
    w->toolbar->button(cmdmenu::Edit)->click();
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_FALSE(w->pnewflag());
    w->header()->setValue(u"remark"_s, u"改過"_s);
    // A header field and a line are both changed, so undo has to restore the two views and not
    // just the header.
    w->lines()->first();
    w->lines()->setValue(u"goodno"_s, u"XX"_s);
    w->toolbar->button(cmdmenu::Undo)->click();
    EXPECT_EQ(w->currentNumber(), u"A002"_s);
    EXPECT_EQ(w->header()->text(u"remark"_s), u"單據2"_s);
    // The entry box is checked apart from the view: restored data would be of little use if the
    // box still showed the abandoned text.
    EXPECT_EQ(w->remark->text(), u"單據2"_s);
    EXPECT_EQ(w->lineGoods(), (QStringList{u"G21"_s, u"G22"_s}));
}

// An unsaved change in the detail view serves as the marker: if a button requeried or reverted
// that view, KEPT and the modified flag would be lost.
TEST_F(ToolbarTest, SingleTableWindowNeverTouchesTheDetailView)
{
    addSales(2);
    DocWindow *w = openWindow(false);
    w->lines()->first();
    w->lines()->setValue(u"goodno"_s, u"KEPT"_s);
    // Each New or Edit is followed by Undo, so the next button is pressed from the browsing state.
    for (cmdmenu::Button b : {cmdmenu::New, cmdmenu::Undo, cmdmenu::Edit, cmdmenu::Undo}) {
        w->toolbar->button(b)->click();
        EXPECT_TRUE(w->lines()->isModified());
        EXPECT_EQ(w->lines()->text(u"goodno"_s), u"KEPT"_s);
    }
}

// The table checked is the one named by setPeoffile, not the header's: a sale is on file, yet Edit
// is refused until CTM has a row.
TEST_F(ToolbarTest, EditIsRefusedWhileTheCheckedTableIsEmpty)
{
    addSales(1);
    DocWindow *w = openWindow();
    w->setPeoffile(u"CTM"_s);
    w->toolbar->button(cmdmenu::Edit)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"S無資料可修改，請點選新增功能"_s});
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(enabledMap(w->toolbar), u"111110011"_s);

    add(u"CTM"_s, {{u"ctmno"_s, u"C1"_s}});
    w->toolbar->button(cmdmenu::Edit)->click();
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    // Still the one message from the refused attempt; the second Edit raised none.
    EXPECT_EQ(ui.texts().size(), 1);
}

TEST_F(ToolbarTest, UndoAndCloseWriteALogRowOnlyWhenTheLogExists)
{
    runtime::Settings::instance().setMark(u'1', 104, 1, u"1"_s);
    addSales(1);
    DocWindow *w = openWindow();
    w->toolbar->button(cmdmenu::Edit)->click();
    w->toolbar->button(cmdmenu::Undo)->click();
    // Undo must not create the log by itself.
    EXPECT_FALSE(QFile::exists(runtime::activityLogPath())); // no table: no row, no error

    ASSERT_TRUE(runtime::Crtqvlog());
    w->toolbar->button(cmdmenu::Edit)->click();
    w->toolbar->button(cmdmenu::Undo)->click(); // nothing changed: a row all the same
    // The -1 keeps a log that can't be read apart from one with no rows. One row after Edit and
    // Undo means that Edit writes none.
    EXPECT_EQ(runtime::activityLogRows().value_or(-1), 1);
    w->toolbar->button(cmdmenu::Close)->click();
    EXPECT_EQ(runtime::activityLogRows().value_or(-1), 2);
    EXPECT_FALSE(w->isOpen());
}

// The save must neither overwrite the other workstation's value nor throw away what was typed
// here, so the window stays in editing with save and undo on.
TEST_F(ToolbarTest, SingleTableSaveFailsOnARowChangedElsewhereAndKeepsTheEntries)
{
    addSales(2);
    DocWindow *w = openWindow(false);
    w->toolbar->button(cmdmenu::Edit)->click();
    w->header()->setValue(u"remark"_s, u"我的修改"_s);
    // Another workstation changes the same row after this one read it.
    std::unique_ptr<engine::Database> other = m_folder.openAnother();
    ASSERT_TRUE(other->exec(u"UPDATE OUTP SET remark = ? WHERE tradeno = ?"_s, {u"別人的"_s, u"A001"_s}));

    // The answer has to be waiting before the click, because the message comes up while the click
    // is still being handled.
    ui.answer({runtime::AnswerOk});
    w->toolbar->button(cmdmenu::Save)->click();
    // The digits report the parts of the save, 0 for the one that failed. Here the header's row
    // was refused, so the first is 0; a failing second detail view gives 0 in third place.
    EXPECT_EQ(ui.texts().value(0), u"S存檔不成功!請檢查及重新輸入!(01111111111)"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_EQ(w->header()->text(u"remark"_s), u"我的修改"_s);
    EXPECT_TRUE(w->toolbar->button(cmdmenu::Save)->isEnabled());
    EXPECT_TRUE(w->toolbar->button(cmdmenu::Undo)->isEnabled());
    EXPECT_EQ(db().scalar(u"SELECT remark FROM OUTP WHERE tradeno = 'A001'"_s).toString(), u"別人的"_s);
}

// A document is stored whole or not at all: the header and first detail view are written before
// the failure, and both writes must be gone afterwards.
TEST_F(ToolbarTest, FailedSecondDetailViewStoresNothingOfTheDocument)
{
    addSales(1, 2);
    DocWindow *w = openWindow();
    // The second detail view is named but not open: it cannot be written, after the header and the first were.
    w->setPitemtable(2, u"opitem2"_s);
    w->toolbar->button(cmdmenu::Edit)->click();
    w->header()->setValue(u"remark"_s, u"新備註"_s);
    w->lines()->first();
    w->lines()->setValue(u"rem"_s, u"第一行"_s);

    ui.answer({runtime::AnswerOk});
    w->toolbar->button(cmdmenu::Save)->click();
    EXPECT_EQ(ui.texts().value(0), u"S存檔不成功!請檢查及重新輸入!(11011111111)"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP WHERE remark = '新備註'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OPITEM WHERE rem <> ''"_s), 0);
    EXPECT_EQ(w->lines()->text(u"rem"_s), u"第一行"_s); // kept for the next try
}

TEST_F(ToolbarTest, SaveWithoutTheQuestionReturnsToBrowsing)
{
    // This mark drops the question after a save, so no answer is prepared and the list of texts
    // must stay empty.
    runtime::Settings::instance().setMark(u'1', 113, 1, u"1"_s);
    addSales(1);
    DocWindow *w = openWindow();
    w->toolbar->button(cmdmenu::Edit)->click();
    w->header()->setValue(u"remark"_s, u"存好"_s);
    w->toolbar->button(cmdmenu::Save)->click();
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_FALSE(w->pupdmode());
    EXPECT_EQ(enabledMap(w->toolbar), u"111110011"_s);
    EXPECT_EQ(navMap(w->pointer), u"11111"_s);
    EXPECT_EQ(db().scalar(u"SELECT remark FROM OUTP WHERE tradeno = 'A001'"_s).toString(), u"存好"_s);
}

// A yes to the question repeats the action that led to the save: after New the window's own
// handler runs again, after Edit the same document is opened for editing again.
TEST_F(ToolbarTest, ContinuingAfterSaveRunsTheWindowsOwnNewOrTheEditAgain)
{
    addSales(1);
    DocWindow *w = openWindow();
    int ownNew = 0;
    // The handler takes the place of the standard New, so it must call baseNew itself; without
    // that there would be no blank row to receive the default remark.
    w->toolbar->setClickHandler(cmdmenu::New, [&] {
        w->toolbar->baseNew();
        ++ownNew;
        w->header()->setValue(u"remark"_s, u"預設"_s);
    });

    w->toolbar->button(cmdmenu::New)->click();
    w->header()->setValue(u"tradeno"_s, u"B001"_s);
    ui.answer({runtime::AnswerYes});
    w->toolbar->button(cmdmenu::Save)->click();
    EXPECT_EQ(ui.texts().value(0), u"Y存檔完畢!是否繼續"_s);
    // Once for the click and once for the yes after the save. A continuation that went straight to
    // baseNew would leave this at 1 and the new remark empty.
    EXPECT_EQ(ownNew, 2);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->header()->text(u"remark"_s), u"預設"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP WHERE tradeno = 'B001' AND remark = '預設'"_s), 1);
    // Drops the second blank document, so that the edit below starts from browsing.
    w->toolbar->button(cmdmenu::Undo)->click();

    // B001 is on file too by now; going to the first row makes A001 the document that must come
    // back after the save.
    w->header()->first();
    w->toolbar->button(cmdmenu::Edit)->click();
    w->header()->setValue(u"remark"_s, u"再改"_s);
    ui.answer({runtime::AnswerYes});
    w->toolbar->button(cmdmenu::Save)->click();
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_EQ(w->currentNumber(), u"A001"_s);
    EXPECT_EQ(enabledMap(w->toolbar), u"000001100"_s);
}

// The state moves to deleting even when the answer is no, while the rows stay and the buttons
// return to the idle set.
TEST_F(ToolbarTest, DeleteAnsweredNoChangesOnlyTheState)
{
    addSales(2);
    DocWindow *w = openWindow();
    ui.answer({runtime::AnswerNo});
    w->toolbar->button(cmdmenu::Delete)->click();
    ASSERT_EQ(ui.messages().size(), 1);
    const auto &box = ui.messages().first();
    EXPECT_EQ(box.text, u"是否確定刪除?"_s);
    EXPECT_EQ(box.title, u"訊息視窗"_s);
    EXPECT_EQ(box.icon, runtime::MessageIcon::Question);
    EXPECT_EQ(box.buttons.value(0), runtime::AnswerNo); // the default button
    EXPECT_EQ(w->pcondflag(), framework::CondDeleting);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP"_s), 2);
    EXPECT_EQ(enabledMap(w->toolbar), u"111110011"_s);
}

TEST_F(ToolbarTest, DeleteShowsTheFollowingDocumentOrTheNewLastOne)
{
    addSales(3);
    DocWindow *w = openWindow();
    // Switches off the question, so that the deletes below run without an answer.
    w->setPdelask(false);

    // In the middle: the row that followed, with its lines.
    w->pointer->moveNext();
    ASSERT_EQ(w->lineGoods(), (QStringList{u"G21"_s, u"G22"_s}));
    w->toolbar->button(cmdmenu::Delete)->click();
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_EQ(w->currentNumber(), u"A003"_s);
    EXPECT_EQ(w->shownNumber(), u"A003"_s);
    EXPECT_EQ(w->lineGoods(), (QStringList{u"G31"_s, u"G32"_s}));
    // Next and last stay on although A003 is now the last row: they go off when the delete has to
    // step back, as in the second half of this test.
    EXPECT_EQ(navMap(w->pointer), u"11111"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondDeleting);
    // The lines go with their header.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OPITEM WHERE tradeno = 'A002'"_s), 0);

    // The last: the new last row, next and last off.
    w->toolbar->button(cmdmenu::Delete)->click();
    EXPECT_EQ(w->currentNumber(), u"A001"_s);
    EXPECT_EQ(w->lineGoods(), (QStringList{u"G11"_s, u"G12"_s}));
    EXPECT_EQ(navMap(w->pointer), u"11001"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP"_s), 1);
    // The two lines of A001, the one sale left.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OPITEM"_s), 2);
}

// Every place a document can have in the file. With three sales and one press of Next the delete
// removes A002 and shows A003; with two presses it removes A003 and has to step back to A002.
TEST_F(ToolbarTest, DeleteShowsTheNextDocumentElseThePreviousElseNone)
{
    struct Case
    {
        const char *name;
        int documents, moves; // sales on file; Next presses from the first before the delete
        const char *shown;    // the document shown after it ("" for none)
        const char *nav;      // first, previous, next, last, browse
    };
    const Case cases[] = {
        {"first", 3, 0, "A002", "11111"},
        {"middle", 3, 1, "A003", "11111"},
        {"last", 3, 2, "A002", "11001"},
        {"only", 1, 0, "", "11001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database and addSales numbers from A001 again, so both tables are
        // emptied first.
        ASSERT_TRUE(db().exec(u"DELETE FROM OUTP"_s) && db().exec(u"DELETE FROM OPITEM"_s));
        addSales(c.documents);
        DocWindow *w = openWindow();
        w->setPdelask(false);
        for (int m = 0; m < c.moves; ++m)
            w->pointer->button(fpointer::Next)->click();
        // Noted before the delete, since afterwards the window stands on another document.
        const QString gone = w->currentNumber();
        w->toolbar->button(cmdmenu::Delete)->click();
        EXPECT_TRUE(ui.texts().isEmpty());
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP WHERE tradeno = ?"_s, {gone}), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM OPITEM WHERE tradeno = ?"_s, {gone}), 0);
        const QString shown = QString::fromLatin1(c.shown);
        EXPECT_EQ(w->currentNumber(), shown);
        EXPECT_EQ(w->shownNumber(), shown);
        // Goods are named after sale and line, so A003 has G31 and G32. Taking the last digit
        // alone works up to nine sales.
        const QString d = shown.right(1);
        const QStringList lines = shown.isEmpty() ? QStringList() : QStringList{u"G"_s + d + u'1', u"G"_s + d + u'2'};
        EXPECT_EQ(w->lineGoods(), lines);
        EXPECT_EQ(navMap(w->pointer), QString::fromLatin1(c.nav));
        w->release();
        // Deferred deletes wait for an event loop, which this loop doesn't enter. Sending them by
        // hand clears away a window so queued before the next case empties the tables.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Guards the cost as well as the result: the SQL run by the delete is recorded, and neither a
// count nor an offset, whose work grows with the file, may appear in it.
TEST_F(ToolbarTest, DeleteDeepInALongFileReadsOnByKeyWithoutCountingOrSkipping)
{
    // More sales than a page of the header holds; the pointer at the end of the file, where the window stands on
    // a page read by key and does not know how many rows come before it.
    addSales(250, 1);
    DocWindow *w = openWindow();
    w->setPdelask(false);
    w->pointer->button(fpointer::End)->click();
    w->pointer->button(fpointer::Back)->click();
    ASSERT_EQ(w->currentNumber(), u"A249"_s);

    QStringList statements;
    // SQLite calls back as each statement starts and hands over its SQL text. A lambda used as a C
    // callback can't capture, so the list travels as the context pointer.
    sqlite3_trace_v2(
        db().handle(), SQLITE_TRACE_STMT,
        [](unsigned, void *out, void *, void *sql) {
            static_cast<QStringList *>(out)->append(QString::fromUtf8(static_cast<const char *>(sql)));
            return 0;
        },
        &statements);
    w->toolbar->button(cmdmenu::Delete)->click();
    // Must come before the count further down, whose own COUNT( would be recorded and fail the
    // test, and before the list goes out of scope.
    sqlite3_trace_v2(db().handle(), 0, nullptr, nullptr);

    EXPECT_EQ(w->currentNumber(), u"A250"_s);
    EXPECT_EQ(w->lineGoods(), QStringList{u"G2501"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP"_s), 249);
    // With nothing recorded the loop would pass without having checked anything.
    ASSERT_FALSE(statements.isEmpty());
    for (const QString &sql : statements) {
        EXPECT_FALSE(sql.contains(u"COUNT("_s, Qt::CaseInsensitive)) << sql.toStdString();
        EXPECT_FALSE(sql.contains(u"OFFSET"_s, Qt::CaseInsensitive)) << sql.toStdString();
    }
    // The file's end is still the end: the new last document, then back to the one before it.
    w->toolbar->button(cmdmenu::Delete)->click();
    // A249 and A250 are both gone, so A248 is the end of the file; one step back must give A247,
    // with no row skipped.
    EXPECT_EQ(w->currentNumber(), u"A248"_s);
    EXPECT_EQ(navMap(w->pointer), u"11001"_s);
    w->pointer->button(fpointer::Back)->click();
    EXPECT_EQ(w->currentNumber(), u"A247"_s);
}

TEST_F(ToolbarTest, FailedDeleteKeepsTheDocument)
{
    addSales(2);
    // Refuses the deletion of lines, so the header's row has to survive as well. A temporary
    // trigger belongs to this connection alone, which is the one the window deletes through.
    ASSERT_TRUE(db().exec(u"CREATE TEMP TRIGGER refuse_line_delete BEFORE DELETE ON OPITEM "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    DocWindow *w = openWindow();
    w->setPdelask(false);
    w->header()->first();
    w->toolbar->button(cmdmenu::Delete)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"S存檔不成功!請重存!"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP"_s), 2);
    // Two sales of two lines each.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OPITEM"_s), 4);
    EXPECT_EQ(w->header()->rowCount(), 2);
    EXPECT_EQ(w->currentNumber(), u"A002"_s); // the header's last row
    EXPECT_EQ(w->lineGoods(), (QStringList{u"G21"_s, u"G22"_s}));
}

// A stand-in adjustment window: notes the name it was opened with.
class AdjustStandIn : public framework::stdforms
{
public:
    // The name goes to the base class, from which formSetName reads it back. The list belongs to
    // the test and must outlive the window.
    AdjustStandIn(const QString &name, QStringList *seen) : stdforms(name), m_seen(seen) {}

protected:
    // Notes "window:argument", so one string shows both which window was opened and what it was
    // told to adjust.
    bool Init(const QVariantList &args) override
    {
        *m_seen << formSetName() + u':' + args.value(0).toString();
        // Gives the window up at once, so the click that opened it isn't left with an open window.
        release();
        return true;
    }

private:
    QStringList *m_seen;
};

// The window testdoc looks for an adjustment called Scr_testdoc. While none is registered, the
// standard one opens and is given that name; once there is one, it opens and is given testdoc.
TEST_F(ToolbarTest, AdjustOpensTheWindowsAdjustmentOrTheStandardOne)
{
    addSales(1);
    DocWindow *w = openWindow();
    QStringList seen;
    framework::registerWindow(u"scr_stdadj"_s, [&] { return new AdjustStandIn(u"scr_stdadj"_s, &seen); });
    w->toolbar->button(cmdmenu::Adjust)->click();
    EXPECT_EQ(seen, QStringList{u"scr_stdadj:Scr_testdoc"_s});
    // The name is also left in a session variable.
    EXPECT_EQ(w->session()->variable(u"cAdjPrgname"_s).toString(), u"Scr_testdoc"_s);

    framework::registerWindow(u"Scr_testdoc"_s, [&] { return new AdjustStandIn(u"Scr_testdoc"_s, &seen); });
    w->toolbar->button(cmdmenu::Adjust)->click();
    EXPECT_EQ(seen.value(1), u"Scr_testdoc:testdoc"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(enabledMap(w->toolbar), u"111110011"_s);
    // Both factories hold a reference to the local list, so they must be gone before the test
    // returns.
    framework::unregisterWindow(u"scr_stdadj"_s);
    framework::unregisterWindow(u"Scr_testdoc"_s);
}

// Each hook notes the map while it runs, which is the one moment the buttons are off; the idle set
// is back once the click returns.
TEST_F(ToolbarTest, SearchAndPrintRunTheirHookWithEveryButtonOff)
{
    DocWindow *w = openWindow();
    QStringList during;
    w->toolbar->seekprg = [&] { during << u"seek "_s + enabledMap(w->toolbar); };
    w->toolbar->printprg = [&] { during << u"print "_s + enabledMap(w->toolbar); };
    w->toolbar->button(cmdmenu::Search)->click();
    w->toolbar->button(cmdmenu::Print)->click();
    EXPECT_EQ(during, (QStringList{u"seek 000000000"_s, u"print 000000000"_s}));
    EXPECT_EQ(enabledMap(w->toolbar), u"111110011"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
}

// No question is asked and no answer is prepared: the notice comes instead. As after a refused
// delete, the state is still deleting and the buttons are idle.
TEST_F(ToolbarTest, DeleteOnAnEmptyHeaderDeletesNothing)
{
    DocWindow *w = openWindow();
    w->toolbar->button(cmdmenu::Delete)->click();
    EXPECT_EQ(ui.texts(), QStringList{u"S檔內無任何資料"_s});
    EXPECT_EQ(w->pcondflag(), framework::CondDeleting);
    EXPECT_EQ(enabledMap(w->toolbar), u"111110011"_s);
}

} // namespace
