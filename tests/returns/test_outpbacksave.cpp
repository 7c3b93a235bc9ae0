// The sales return window's save refusals and failures, by keys: a number another return holds (a counter set
// back) fails inside the transaction and keeps every entry, and a return of more than 999 lines is refused before
// a number is drawn.

#include "outpbackfixture.h"

#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"

#include <QPushButton>

namespace outpbacktest {
namespace {

class OutpbackSave : public OutpbackTest
{
protected:
    testsupport::RealMessageBoxes boxes;

    // Alt+A, the date left as New gives it, the customer C001 and the warehouse W1.
    outpback *startReturn()
    {
        outpback *w = openReturn();
        if (!w)
            return nullptr;
        testsupport::alt('A');
        EXPECT_TRUE(testsupport::waitForFocus(u"tradedate"_s));
        EXPECT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
        enter(u"C001"_s);
        EXPECT_TRUE(testsupport::enterTo(u"stno"_s));
        enter(u"W1"_s);
        return w;
    }
};

// The month's counter is behind a stored return of R15120001: the save draws that number, fails inside its
// transaction with "此編號已存在檔內", moves nothing and keeps the return as entered; the number stays used.
TEST_F(OutpbackSave, ANumberAnotherReturnHoldsFailsInsideAndKeepsTheEntries)
{
    add(u"OUTBACK"_s, {{u"tradeno"_s, u"R15120001"_s}, {u"ctmno"_s, u"C001"_s}, {u"stno"_s, u"W2"_s}});
    outpback *w = startReturn();
    ASSERT_TRUE(w);
    framework::sgrid *grid = w->lineGrid()->grid1();
    testsupport::clickCell(grid, 0, outpback::ColGoodno);
    enter(u"G1"_s);
    testsupport::clickCell(grid, 0, outpback::ColQty);
    enter(u"2"_s);
    const std::string before = stock();

    const int seen = boxes.count();
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(seen + 1));
    EXPECT_EQ(boxes.texts().last(), u"此編號已存在檔內"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding) << "the return stays in entry";
    EXPECT_EQ(stock(), before);
    EXPECT_EQ(stored(u"OUTBACK"_s, {u"tradeno"_s, u"stno"_s}), "R15120001:W2");
    EXPECT_EQ(stored(u"OBITEM"_s, {u"tradeno"_s}), "");
    EXPECT_EQ(stored(u"OBSEQNO"_s, {u"seqno"_s}), "15120001") << "the number drawn stays used";
    framework::CursorModel *m = w->lineGrid()->model();
    EXPECT_EQ(m->value(0, u"goodno"_s).toString().trimmed(), u"G1"_s);
    EXPECT_EQ(plainNumber(database::rules::detail::number(m->value(0, u"tradeqty"_s)).toString()), u"2"_s);
    EXPECT_EQ(testsupport::boxText(w, u"ctmname"_s), u"客戶C001"_s);

    // Saved again: the next number, stored whole.
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"OBITEM"_s, {u"tradeno"_s, u"goodno"_s, u"tradeqty"_s}), "R15120002:G1:2");
}

// A sale of a thousand lines copied by its number (no customer entered): the save refuses the return before a
// number is drawn, the lines as they were.
TEST_F(OutpbackSave, AThousandLinesAreRefusedBeforeANumberIsDrawn)
{
    for (int i = 0; i < 1000; ++i)
        add(u"OPITEM"_s, {{u"tradeno"_s, u"A00001"_s},
                          {u"ctmno"_s, u"C001"_s},
                          {u"line_no"_s, QVariant::fromValue(Decimal::fromInt(1 + i % 999))},
                          {u"goodno"_s, u"G1"_s},
                          {u"tradeqty"_s, num("1")},
                          {u"saleprice"_s, num("10")}});
    outpback *w = openReturn();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_TRUE(testsupport::waitForFocus(u"tradedate"_s));
    ASSERT_TRUE(testsupport::enterTo(u"otradeno"_s)) << "Enter walks the header to the sale's number";
    enter(u"A00001"_s);
    testsupport::click(w->findChild<QPushButton *>(u"copyoutp"_s));
    ASSERT_EQ(w->lineGrid()->model()->value(999, u"goodno"_s).toString().trimmed(), u"G1"_s)
        << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(testsupport::boxText(w, u"ctmname"_s), u"客戶C001"_s) << "the sale's customer came with it";

    const int seen = boxes.count();
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(seen + 1));
    EXPECT_EQ(boxes.texts().last(), u"銷退明細超過999筆,請分成多張銷退單"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(stored(u"OBSEQNO"_s, {u"seqno"_s}), "") << "no number drawn";
    EXPECT_EQ(stored(u"OUTBACK"_s, {u"tradeno"_s}), "");
    EXPECT_EQ(w->lineGrid()->model()->rowCount(), 1020) << "the lines as they were";
}

// With the tax typed (2/121 "1") the price conversion turns one line of 105 at 5 % into 100, tax 5, total 105,
// tax kind 1; the save stores the same.
TEST_F(OutpbackSave, ThePriceConversionTakesTheTaxOutOfThePrices)
{
    mark(u'2', 121, u"1"_s);
    mark(u'1', 279, u"1"_s); // tax included
    outpback *w = startReturn();
    ASSERT_TRUE(w);
    framework::sgrid *grid = w->lineGrid()->grid1();
    testsupport::clickCell(grid, 0, outpback::ColGoodno);
    enter(u"G1"_s);
    testsupport::clickCell(grid, 0, outpback::ColQty);
    enter(u"1"_s);
    testsupport::clickCell(grid, 0, outpback::ColPrice);
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    enter(u"105"_s);
    testsupport::click(w->findChild<QPushButton *>(u"convertbtn"_s));
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"100"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tax"_s), u"5"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tamount"_s), u"105"_s);
    EXPECT_EQ(w->findChild<framework::opkey *>(u"taxmark"_s)->value(), 1);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"OUTBACK"_s, {u"taxmark"_s, u"amount"_s, u"tax"_s, u"tamount"_s}), "1:100:5:105");
    EXPECT_EQ(stored(u"OBITEM"_s, {u"saleprice"_s, u"taxamt"_s}), "100:5");
}

} // namespace
} // namespace outpbacktest
