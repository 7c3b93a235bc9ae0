// The clerk's walk through the sales return window, end to end, by keys: opened from the main menu, a new return
// numbered by its month, the customer's fills, two lines of 333 typed at 5 % (one goods without a row in the
// warehouse), the save with the message boxes answered by keys; the warehouse changed; the delete refused while
// offset or posted, then done; the tables checked after each step.

#include "outpbackfixture.h"

#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"

namespace outpbacktest {
namespace {

class OutpbackWalk : public OutpbackTest
{
protected:
    testsupport::RealMessageBoxes boxes;
};

TEST_F(OutpbackWalk, NewReturnTypedSavedMovedAndDeleted)
{
    outpback *w = openReturn();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"客戶銷貨退貨資料管理系統"_s);
    const std::string sales = stored(u"OUTP"_s, {u"tradeno"_s, u"ctmno"_s, u"tamount"_s});
    const std::string credit = stored(u"CTM"_s, {u"ctmno"_s, u"usecredit"_s});

    // New under month numbering: today's date, the number left to the date; leaving it previews R, 1512, 0001.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    ASSERT_TRUE(testsupport::waitForFocus(u"tradedate"_s));
    EXPECT_FALSE(w->numberBox()->text1()->isEnabled());
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s)) << "Enter walks the header to the customer box";
    EXPECT_EQ(numberBox(w), u"R15120001"_s);
    EXPECT_EQ(w->findChild<framework::opkey *>(u"paymark"_s)->value(), 1) << "not yet offset";
    EXPECT_EQ(w->findChild<framework::opkey *>(u"taxmark"_s)->value(), 1) << "1/279 \"0\": tax added";

    // The customer: its name, its address and the billing month into the blanks.
    enter(u"C001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"ctmname"_s), u"客戶C001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"addresss"_s), u"台北市退貨路1號"_s);
    EXPECT_FALSE(testsupport::boxText(w, u"monthsec"_s).trimmed().isEmpty());
    ASSERT_TRUE(testsupport::enterTo(u"stno"_s)) << "Enter walks the header to the warehouse";
    enter(u"W1"_s);

    // Two lines typed: the goods code takes the list price of 333, the quantity 1 each.
    framework::sgrid *grid = w->lineGrid()->grid1();
    testsupport::clickCell(grid, 0, outpback::ColGoodno);
    enter(u"G1"_s);
    testsupport::clickCell(grid, 0, outpback::ColQty);
    enter(u"1"_s);
    testsupport::key(Qt::Key_Down);
    testsupport::clickCell(grid, 1, outpback::ColGoodno);
    enter(u"G2"_s);
    testsupport::clickCell(grid, 1, outpback::ColQty);
    enter(u"1"_s);
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"666"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tax"_s), u"33"_s) << "the screen's tax is the save's";
    EXPECT_EQ(testsupport::boxText(w, u"tamount"_s), u"699"_s);

    // Alt+S, no next return: the month's number, the line taxes 17 and 17 less the difference on the first;
    // the stock back into W1, G2's missing row appended; the sale and the customer's credit untouched.
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.texts().contains(u"存檔完成,是否繼續"_s));
    EXPECT_EQ(numberBox(w), u"R15120001"_s);
    EXPECT_EQ(stored(u"OUTBACK"_s, {u"tradeno"_s, u"ctmno"_s, u"stno"_s, u"tradedate"_s, u"paymark"_s, u"taxmark"_s,
                                    u"amount"_s, u"tax"_s, u"tamount"_s, u"curtype"_s}),
              "R15120001:C001:W1:2026-12-28:1:1:666:33:699:NTD");
    EXPECT_EQ(stored(u"OBITEM"_s,
                     {u"tradeno"_s, u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s, u"taxamt"_s, u"ctmno"_s}),
              "R15120001:1:G1:1:333:16:C001 R15120001:2:G2:1:333:17:C001");
    EXPECT_EQ(stock(), "G1:51 G2:11 | W1:G1:51 W1:G2:1");
    EXPECT_EQ(stored(u"OUTP"_s, {u"tradeno"_s, u"ctmno"_s, u"tamount"_s}), sales);
    EXPECT_EQ(stored(u"CTM"_s, {u"ctmno"_s, u"usecredit"_s}), credit);

    // Alt+E, the warehouse to W2: W1 gives its quantities back, W2 takes them; the total stays.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_FALSE(w->numberBox()->text1()->isEnabled() && w->numberBox()->text1()->hasFocus());
    testsupport::click(w->findChild<framework::getkey *>(u"tradedate"_s)->text1());
    ASSERT_TRUE(testsupport::enterTo(u"stno"_s));
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    enter(u"W2"_s);
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"OUTBACK"_s, {u"tradeno"_s, u"stno"_s, u"tamount"_s}), "R15120001:W2:699");
    const std::string moved = "G1:51 G2:11 | W1:G1:50 W1:G2:0 W2:G1:1 W2:G2:1";
    EXPECT_EQ(stock(), moved);

    // Alt+D while a receipt offset it, then while posting stamped it: refused, nothing moves.
    for (const QString &settle :
         {u"UPDATE OUTBACK SET paymark = 2"_s, u"UPDATE OUTBACK SET paymark = 1, accno = 'V1'"_s}) {
        exec(settle);
        const int seen = boxes.count();
        testsupport::alt('D');
        ASSERT_TRUE(boxes.waitForBoxes(seen + 1));
        EXPECT_EQ(boxes.texts().last().trimmed(), u"此銷退單已沖帳或已轉帳,不可刪除"_s) << settle.toStdString();
        EXPECT_EQ(stored(u"OUTBACK"_s, {u"tradeno"_s}), "R15120001");
        EXPECT_EQ(stock(), moved);
    }

    // Posting taken back, Alt+D answered No: nothing; then Yes: the stock as before the return.
    exec(u"UPDATE OUTBACK SET accno = ''"_s);
    boxes.answer({{Qt::Key_N}});
    testsupport::alt('D');
    EXPECT_EQ(stored(u"OUTBACK"_s, {u"tradeno"_s}), "R15120001");
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_TRUE(boxes.texts().contains(u"確定刪除本筆資料"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"OUTBACK"_s, {u"tradeno"_s}), "");
    EXPECT_EQ(stored(u"OBITEM"_s, {u"tradeno"_s}), "");
    EXPECT_EQ(stock(), "G1:50 G2:10 | W1:G1:50 W1:G2:0 W2:G1:0 W2:G2:0");
    EXPECT_EQ(stored(u"OUTP"_s, {u"tradeno"_s, u"ctmno"_s, u"tamount"_s}), sales);
    EXPECT_EQ(stored(u"CTM"_s, {u"ctmno"_s, u"usecredit"_s}), credit);
}

} // namespace
} // namespace outpbacktest
