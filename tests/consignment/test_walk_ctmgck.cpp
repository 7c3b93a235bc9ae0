// The clerk's walk through the counter count window, end to end, by keys: a new count of a customer's counter
// loaded by "帶入資料", counted 3 of the 5 on the counter with new prices for the counter, saved with the sales
// document that bills the shortfall; edited to 4 under the same sales document; Edit and Delete refused while the
// count's date is closed; the delete giving the counter its goods back and removing the sales document.

#include "ctmgckfixture.h"

#include "framework/cmdmenu.h"
#include "support/activitylogrows.h"

namespace ctmgcktest {
namespace {

class CtmgckWalk : public CtmgckTest
{
};

TEST_F(CtmgckWalk, CountLoadedCountedSavedEditedRefusedWhenClosedAndDeleted)
{
    mark(u'8', 372, u"8"_s); // the new figures for the counter shown
    mark(u'1', 31, u"0"_s);  // era dates: the count month in era years
    const std::string atStart = untouched();
    ctmgck *w = openCount();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"客戶盤點管理系統"_s);
    EXPECT_EQ(w->pmenucol() + w->pmenurow(), u"0935"_s) << "the rights of the consignment layout's cell";

    // New: the continuous number previewed, today, the count month; Enter to the customer.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(numberBox(w), u"K00001"_s);
    ASSERT_TRUE(testsupport::waitForFocus(u"datadate"_s));
    EXPECT_EQ(testsupport::boxText(w, u"datadate"_s), runtime::dtoc(QDate(2026, 12, 21)));
    EXPECT_EQ(testsupport::boxText(w, u"nwmonth"_s), u"11512"_s);
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
    testsupport::enter(u"C001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"ctmname"_s), u"客戶C001"_s);

    // "帶入資料": the counter's 5 of G1 at its own 80 % of 120, counted 0 so far; the cost the standard one.
    clickButton(w, u"loadbtn"_s);
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 1);
    EXPECT_EQ(line(w, 0), u"5/0/120/80/96/0/0/0/50"_s);

    // Counted 3; the counter's new list price 130 at 90 %.
    typeCell(w, 0, ctmgck::ColCounted, u"3"_s);
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"192"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tax"_s), u"10"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tamount"_s), u"202"_s);
    typeCell(w, 0, ctmgck::ColNewListPrice, u"130"_s);
    typeCell(w, 0, ctmgck::ColNewDiscount, u"90"_s);
    EXPECT_EQ(line(w, 0), u"5/3/120/80/96/130/90/117/50"_s);

    // Alt+S, no next count: the counter holds 3 at the new prices; the shortfall of 2 billed as S00001.
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(numberBox(w), u"K00001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tradeno"_s), u"S00001"_s);
    EXPECT_EQ(count(), "K00001:C001:S00001:2:192:10:202 | K00001:1:G1:5:3:96");
    EXPECT_EQ(counter(), "C001:G1:3:90:130:117");
    EXPECT_EQ(countSale(), "S00001:K00001:C001:1:192:10:202 | S00001:1:G1:2:96:120");
    EXPECT_EQ(untouched(), atStart) << "no warehouse, total stock or credit moves";

    // Alt+E, counted 4: the 2 given back, 1 taken; the same sales document.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    typeCell(w, 0, ctmgck::ColCounted, u"4"_s);
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(counter(), "C001:G1:4:90:130:117");
    EXPECT_EQ(countSale(), "S00001:K00001:C001:1:96:5:101 | S00001:1:G1:1:96:120");

    // The period closed on the count's date: Edit and Delete refused, nothing moves.
    mark(u'1', 31, u"2"_s);
    mark(u'3', 278, u"0115/12/21"_s);
    const qsizetype before = boxes.texts().size();
    testsupport::alt('E');
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    testsupport::alt('D');
    EXPECT_EQ(boxes.texts().mid(before),
              (QStringList{u"日期小於關帳日(2026/12/21)無法修改"_s, u"日期小於關帳日(2026/12/21)無法刪除"_s}));
    EXPECT_EQ(counter(), "C001:G1:4:90:130:117");
    EXPECT_EQ(stored(u"OUTP"_s, {u"tradeno"_s}), "S00001");

    // Opened again: the delete gives the shortfall back (the prices stay) and removes the sales document.
    mark(u'3', 278, QString(10, u' '));
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_EQ(stored(u"CTMGCHK"_s, {u"ctmgkno"_s}), "") << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"CGKITEM"_s, {u"ctmgkno"_s}), "");
    EXPECT_EQ(counter(), "C001:G1:5:90:130:117");
    EXPECT_EQ(countSale(), " | ");
    EXPECT_EQ(untouched(), atStart);
}

// Every button writes its row to the activity log under the window's caption: save and delete their "START" first
// and their outcome last, a delete answered No "ABORT"; Edit and Delete of a closed count the note "小於關帳日".
TEST_F(CtmgckWalk, TheButtonsWriteTheirActivityLogRows)
{
    mark(u'1', 104, u"1"_s);
    const testsupport::OwnActivityLog log;
    ASSERT_TRUE(log.made());
    ctmgck *w = startCount(u"C001"_s);
    ASSERT_TRUE(w);
    clickButton(w, u"loadbtn"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    boxes.answer({{Qt::Key_N}});
    testsupport::alt('D');
    mark(u'1', 31, u"2"_s);
    mark(u'3', 278, u"0115/12/31"_s);
    testsupport::alt('E');
    testsupport::alt('D');
    QStringList rows;
    const QStringList systems = testsupport::activityLogColumn("sysname"),
                      actions = testsupport::activityLogColumn("cmdname"),
                      marks = testsupport::activityLogColumn("okmark"),
                      notes = testsupport::activityLogColumn("transnote");
    for (qsizetype i = 0; i < systems.size(); ++i)
        if (systems.at(i) == u"客戶盤點管理系統"_s)
            rows << actions.at(i) + u':' + marks.at(i) + u':' + notes.at(i).section(u'/', 1); // after the day
    // The framework's own entry row first.
    EXPECT_EQ(rows, (QStringList{u"Form1::"_s, u"新增::"_s, u"存檔:START:"_s, u"存檔:COMMIT:"_s, u"刪除:START:"_s,
                                 u"刪除:ABORT:"_s, u"修改::小於關帳日"_s, u"刪除::小於關帳日"_s}));
    EXPECT_EQ(stored(u"CTMGCHK"_s, {u"ctmgkno"_s}), "K00001");
}

} // namespace
} // namespace ctmgcktest
