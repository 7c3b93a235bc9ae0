// The clerk's walk through the consignment sale window, end to end, by keys: a new sale of what a customer's
// counter sold, priced by the customer's discount and saved with the sales document it bills; the quantity and
// then the customer changed and saved again while a receipt settles part of that sales document; the delete,
// refused while the sales document is settled. The counters, the sales document and what must not move are
// checked after each step.

#include "upoifixture.h"

#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "support/activitylogrows.h"

namespace upoitest {
namespace {

using cabinettest::enter;

class UpoiWalk : public UpoiTest
{
};

TEST_F(UpoiWalk, NewSaleSavedEditedMovedToAnotherCustomerAndDeleted)
{
    const std::string atStart = untouched();
    upoi *w = openUpoi();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"寄售銷貨管理系統"_s);

    // New: the continuous number previewed, tax added, the focus on the date; Enter to the customer.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(numberBox(w), u"U00001"_s);
    ASSERT_TRUE(testsupport::waitForFocus(u"tradedate"_s));
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
    enter(u"C001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"ctmname"_s), u"客戶C001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"addresss"_s), u"台北市一路"_s) << "a blank address takes the customer's";

    // 5 of G1 at the customer's 85 of 120: 102 each, 510, tax 26, 536.
    typeLine(w, 0, u"G1"_s, u"5"_s);
    framework::CursorModel *lines = w->lineGrid()->model();
    EXPECT_EQ(shown(lines->value(0, u"discrate"_s)) + u'/' + shown(lines->value(0, u"saleprice"_s)) + u'/' +
                  shown(lines->value(0, u"saleprice2"_s)),
              u"85/120/102"_s);
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"510"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tax"_s), u"26"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tamount"_s), u"536"_s);

    // Alt+S, no next sale: the counter emptied with the sale's prices, the sales document S00001 generated.
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(numberBox(w), u"U00001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tradeno"_s), u"S00001"_s);
    EXPECT_EQ(stored(u"UPOI"_s, {u"upno"_s, u"ctmno"_s, u"tradeno"_s, u"amount"_s, u"tax"_s, u"tamount"_s, u"taxmark"_s,
                                 u"taxrate"_s, u"imaxno"_s}),
              "U00001:C001:S00001:510:26:536:1:5:1");
    EXPECT_EQ(stored(u"UPOITEM"_s, {u"upno"_s, u"line_no"_s, u"pkno"_s, u"goodno"_s, u"tradeqty"_s, u"ctmno"_s,
                                    u"tradeno"_s, u"taxamt"_s}),
              "U00001:1:1:G1:5:C001:S00001:26");
    EXPECT_EQ(counter(), "C001:G1:0:85:120:102");
    EXPECT_EQ(generatedSale(), "S00001:U00001:C001:1:510:26:536:0 | S00001:1:G1:5:102:120:26");
    EXPECT_EQ(untouched(), atStart) << "no warehouse, total stock or credit moves";

    // A receipt settles part of the sales document meanwhile.
    set(u"OUTP"_s, u"tradeno = 'S00001'"_s, {{u"moneypay"_s, num("100")}});

    // Alt+E, 3 instead of 5: 5 back, 3 off; the same sales document, its settlement kept.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, upoi::ColQty);
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    enter(u"3"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tamount"_s), u"321"_s);
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(counter(), "C001:G1:2:85:120:102");
    EXPECT_EQ(generatedSale(), "S00001:U00001:C001:1:306:15:321:100 | S00001:1:G1:3:102:120:15");

    // Alt+E, customer C002 (F5 to its box): C001's counter gets its 3 back, C002's gets a row of −3.
    testsupport::alt('E');
    testsupport::key(Qt::Key_F5);
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey2"_s));
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    enter(u"C002"_s);
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(counter(), "C001:G1:5:85:120:102 C002:G1:-3:85:120:102");
    EXPECT_EQ(stored(u"UPOITEM"_s, {u"ctmno"_s, u"tradeno"_s}), "C002:S00001");
    EXPECT_EQ(generatedSale(), "S00001:U00001:C002:1:306:15:321:100 | S00001:1:G1:3:102:120:15");

    // Alt+D while the sales document is settled: refused, nothing moves.
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_TRUE(boxes.texts().contains(u"此銷貨單已沖帳或已轉帳,不可刪除"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"UPOI"_s, {u"upno"_s}), "U00001");
    EXPECT_EQ(counter(), "C001:G1:5:85:120:102 C002:G1:-3:85:120:102");

    // The receipt cleared: the delete gives C002 its 3 back and removes the sales document.
    set(u"OUTP"_s, u"tradeno = 'S00001'"_s, {{u"moneypay"_s, num("0")}});
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_EQ(stored(u"UPOI"_s, {u"upno"_s}), "") << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"UPOITEM"_s, {u"upno"_s}), "");
    EXPECT_EQ(counter(), "C001:G1:5:85:120:102 C002:G1:0:85:120:102");
    EXPECT_EQ(generatedSale(), " | ");
    EXPECT_EQ(untouched(), atStart);
}

// Every button writes its row to the activity log under the window's caption; save and delete their "START"
// first and their outcome last; a delete answered No "ABORT".
TEST_F(UpoiWalk, TheButtonsWriteTheirActivityLogRows)
{
    mark(u'1', 104, u"1"_s);
    const testsupport::OwnActivityLog log;
    ASSERT_TRUE(log.made());
    upoi *w = startSale(u"C001"_s);
    ASSERT_TRUE(w);
    typeLine(w, 0, u"G1"_s, u"1"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    boxes.answer({{Qt::Key_N}});
    testsupport::alt('D');
    QStringList rows;
    const QStringList systems = testsupport::activityLogColumn("sysname"),
                      actions = testsupport::activityLogColumn("cmdname"),
                      marks = testsupport::activityLogColumn("okmark");
    for (qsizetype i = 0; i < systems.size(); ++i)
        if (systems.at(i) == u"寄售銷貨管理系統"_s)
            rows << actions.at(i) + u':' + marks.at(i);
    // The framework's own entry row first.
    EXPECT_EQ(rows, (QStringList{u"Form1:"_s, u"新增:"_s, u"存檔:START"_s, u"存檔:COMMIT"_s, u"刪除:START"_s,
                                 u"刪除:ABORT"_s}));
}

} // namespace
} // namespace upoitest
