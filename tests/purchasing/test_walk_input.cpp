// The clerk's walk through the purchase window, end to end, by keys: a new purchase numbered by its date, the
// supplier's fills, a line bought at another price than the cost into a warehouse without the goods' row, the
// save; the price edited, the warehouse changed; the delete refused while the purchase is settled or posted, then
// deleted; the tables checked after each step. Beside it: barcode against code, and a save failing inside.

#include "inputfixture.h"

#include "database/rules/billingmonth.h"
#include "database/rules/paymentterms.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"

namespace inputtest {
namespace {

class InputWalk : public InputTest
{
};

TEST_F(InputWalk, NewPurchaseSavedEditedMovedAndDeleted)
{
    input *w = openInput();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"廠商進貨資料管理系統"_s);

    // New under day numbering: today's date, the number left to the date; Enter from the date previews serial 08.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    ASSERT_TRUE(testsupport::waitForFocus(u"tradedate"_s));
    EXPECT_EQ(testsupport::boxText(w, u"tradedate"_s), runtime::dtoc(QDate(2026, 12, 21)));
    EXPECT_FALSE(w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->text1()->isEnabled());
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s)) << "Enter walks the header to the supplier box";
    EXPECT_EQ(numberBox(w), u"2026122108"_s) << "leaving the date previews the day's next serial";

    // The supplier: its names, its payment terms, the firm's address and its billing month into the blanks.
    enter(u"S1"_s);
    EXPECT_EQ(testsupport::boxText(w, u"supname"_s), u"大同五金"_s);
    EXPECT_EQ(testsupport::boxText(w, u"attention"_s), u"王先生"_s);
    EXPECT_EQ(testsupport::boxText(w, u"payment"_s), database::rules::supplierPaymentText(2, 30));
    EXPECT_EQ(testsupport::boxText(w, u"addresss"_s), u"台北市公司路1號"_s);
    EXPECT_EQ(testsupport::boxText(w, u"monthsec"_s).trimmed(),
              database::rules::supplierBillingMonth(25, QDate(2026, 12, 21), QDate(2026, 12, 21)).trimmed());
    EXPECT_EQ(w->findChild<framework::opkey *>(u"taxmark"_s)->value(), 1) << "1/279 \"0\": tax added";
    ASSERT_TRUE(testsupport::enterTo(u"stno"_s)) << "Enter walks the header to the warehouse";
    enter(u"W2"_s);

    // The line: the goods' unit and package factors, the cost as the default price, then 10 at 60.
    framework::sgrid *grid = w->lineGrid()->grid1();
    framework::CursorModel *lines = w->lineGrid()->model();
    testsupport::clickCell(grid, 0, input::ColGoodno);
    enter(u"G1"_s);
    EXPECT_EQ(shown(lines->value(0, u"saleprice"_s)), u"50"_s) << "2/162 \"0\": a line priced 0 takes the cost";
    EXPECT_EQ(lines->value(0, u"punit1"_s).toString().trimmed(), u"箱"_s);
    EXPECT_EQ(lines->value(0, u"unit"_s).toString().trimmed(), u"個"_s);
    EXPECT_EQ(shown(lines->value(0, u"pquan1"_s)), u"12"_s);
    testsupport::clickCell(grid, 0, input::ColQty);
    enter(u"10"_s);
    testsupport::clickCell(grid, 0, input::ColPrice);
    enter(u"60"_s);
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"600"_s) << "leaving the price sets the subtotal";

    // Alt+S, no next purchase: stock 20 at cost 55, W2's row appended, the last purchase date moved on.
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.texts().contains(u"存檔完成,是否繼續"_s));
    EXPECT_EQ(numberBox(w), u"2026122108"_s);
    EXPECT_EQ(stored(u"INP"_s, {u"tradeno"_s, u"supno"_s, u"stno"_s, u"tradedate"_s, u"taxmark"_s, u"amount"_s,
                                u"tax"_s, u"tamount"_s, u"curtype"_s, u"exrate"_s}),
              "2026122108:S1:W2:2026-12-21:1:600:30:630:NTD:1");
    EXPECT_EQ(stored(u"IPITEM"_s,
                     {u"tradeno"_s, u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s, u"supno"_s, u"taxamt"_s}),
              "2026122108:1:G1:10:60:S1:30");
    EXPECT_EQ(stock(), "G1:20:55:2026-12-21 B7:0:7: G3:0:3: | W1:G1:10 W2:G1:10");

    // Alt+E, the price to 70 (2/357 "1"): 60 backed out to 50, then 70 in: cost 60, stock unchanged.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    testsupport::clickCell(grid, 0, input::ColPrice);
    enter(u"70"_s);
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"INP"_s, {u"tradeno"_s, u"amount"_s, u"tax"_s, u"tamount"_s}), "2026122108:700:35:735");
    EXPECT_EQ(stock(), "G1:20:60:2026-12-21 B7:0:7: G3:0:3: | W1:G1:10 W2:G1:10");

    // Alt+E, the warehouse to W1: W2 gives its 10 back, W1 takes them.
    testsupport::alt('E');
    testsupport::click(w->findChild<framework::getkey *>(u"tradedate"_s)->text1());
    ASSERT_TRUE(testsupport::enterTo(u"stno"_s));
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    enter(u"W1"_s);
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"INP"_s, {u"tradeno"_s, u"stno"_s}), "2026122108:W1");
    EXPECT_EQ(stock(), "G1:20:60:2026-12-21 B7:0:7: G3:0:3: | W1:G1:20 W2:G1:0");

    // Alt+D while a payment settled part of it, then while posting stamped it: refused, nothing moves.
    const std::string before = stock();
    for (const QString &settle :
         {u"UPDATE INP SET moneypay = 1000"_s, u"UPDATE INP SET moneypay = 0, accno = 'V1'"_s}) {
        exec(settle);
        const int seen = boxes.count();
        testsupport::alt('D');
        ASSERT_TRUE(boxes.waitForBoxes(seen + 1));
        EXPECT_EQ(boxes.texts().last().trimmed(), u"此進貨單已沖帳或已轉帳,不可刪除"_s) << settle.toStdString();
        EXPECT_EQ(stored(u"INP"_s, {u"tradeno"_s}), "2026122108");
        EXPECT_EQ(stock(), before);
    }

    // Posting taken back, Alt+D answered Yes: the stock back to 10, the cost backed out, lastin kept.
    exec(u"UPDATE INP SET accno = ''"_s);
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_TRUE(boxes.texts().contains(u"確定刪除本筆資料"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"INP"_s, {u"tradeno"_s}), "");
    EXPECT_EQ(stored(u"IPITEM"_s, {u"tradeno"_s}), "");
    EXPECT_EQ(stock(), "G1:10:50:2026-12-21 B7:0:7: G3:0:3: | W1:G1:10 W2:G1:0");
}

// After a saved or undone purchase whose grid had grown a blank line and was left on a quantity, New (Alt+A, or the
// save's question to go on answered Yes) starts the lines empty: the header walked by Enter enters the new
// purchase's first line at its goods code, and what is typed there is its only line.
TEST_F(InputWalk, NewAfterASavedPurchaseEntersItsOwnFirstLine)
{
    input *w = openInput();
    ASSERT_TRUE(w);
    framework::sgrid *grid = w->lineGrid()->grid1();
    framework::CursorModel *lines = w->lineGrid()->model();
    const auto purchase = [&](const QString &goods, const QString &qty) {
        ASSERT_EQ(w->pcondflag(), framework::CondAdding);
        EXPECT_LE(lines->rowCount(), 1) << "a new purchase shows no line of the one before";
        EXPECT_TRUE(lines->rowCount() == 0 || lines->value(0, u"goodno"_s).toString().trimmed().isEmpty());
        ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
        enter(u"S1"_s);
        ASSERT_TRUE(testsupport::enterTo(u"stno"_s));
        enter(u"W1"_s);
        ASSERT_TRUE(testsupport::enterTo(u"xbrowse1"_s)) << "Enter walks the header into the lines";
        EXPECT_EQ(grid->activeRow(), 0);
        EXPECT_EQ(grid->activeColumn(), input::ColGoodno);
        enter(goods);
        enter(qty);
        enter(u"60"_s); // the price, the line's last cell: on to the next line
        EXPECT_EQ(grid->activeRow(), 1);
        // Back to the quantity, the grid left there: the cell remembered is no goods code.
        testsupport::clickCell(grid, 0, input::ColQty);
    };
    const auto save = [&](bool goOn) {
        boxes.answer({{goOn ? Qt::Key_Return : Qt::Key_Escape}});
        testsupport::alt('S');
        ASSERT_EQ(w->pcondflag(), goOn ? framework::CondAdding : framework::CondBrowsing)
            << boxes.texts().join(u'|').toStdString();
    };
    // Undone, then New.
    testsupport::alt('A');
    purchase(u"G3"_s, u"1"_s);
    testsupport::alt('U');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    testsupport::alt('A');
    purchase(u"G1"_s, u"5"_s);
    save(false);
    testsupport::alt('A');
    purchase(u"G1"_s, u"3"_s);
    save(true);
    purchase(u"B7"_s, u"2"_s);
    save(false);
    EXPECT_EQ(stored(u"IPITEM"_s, {u"line_no"_s, u"goodno"_s, u"tradeqty"_s}), "1:G1:5 1:G1:3 1:B7:2");
}

// A quantity or price whose subtotal cannot fit its field is refused at the cell with a message naming the limit:
// the cell as it was, the clerk still on it, the subtotal unchanged.
TEST_F(InputWalk, AFigureWhoseSubtotalCannotFitIsRefusedAtTheCell)
{
    input *w = openInput();
    ASSERT_TRUE(w);
    beginPurchase(w, u"W1"_s);
    framework::sgrid *grid = w->lineGrid()->grid1();
    framework::CursorModel *lines = w->lineGrid()->model();
    typeLine(w, 0, u"G1"_s, u"1000"_s, u"60"_s);
    ASSERT_EQ(testsupport::boxText(w, u"amount"_s), u"60000"_s);
    for (const auto &[column, typed] :
         {std::pair{int(input::ColQty), u"999999999"_s}, {int(input::ColPrice), u"999999999"_s}}) {
        SCOPED_TRACE(column);
        const int before = boxes.count();
        testsupport::clickCell(grid, 0, column);
        testsupport::key(Qt::Key_A, Qt::ControlModifier);
        enter(typed);
        ASSERT_TRUE(boxes.waitForBoxes(before + 1));
        EXPECT_TRUE(boxes.texts().last().startsWith(u"進貨小計 "_s) &&
                    boxes.texts().last().contains(u"超過欄位寬度 N("_s))
            << boxes.texts().last().toStdString();
        EXPECT_EQ(shown(lines->value(0, u"tradeqty"_s)) + u'/' + shown(lines->value(0, u"saleprice"_s)), u"1000/60"_s);
        EXPECT_EQ(grid->activeRow(), 0);
        EXPECT_EQ(grid->activeColumn(), column);
        EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"60000"_s);
    }
}

// A text that is one goods' barcode and another goods' code: under barcode matching the barcode's goods, else the
// code's.
// Enter walks a line's cells that take input, past the name, the unit and the total, and from the price (the
// line's last) to the next line's goods code: the next code typed is that line's. A new purchase under settings
// that name no local currency is in NTD.
TEST_F(InputWalk, EnterWalksTheLineToTheNextLinesGoodsCode)
{
    input *w = openInput();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    // Settings as a new installation has them name no local currency: the purchase (and its print) is in NTD.
    EXPECT_EQ(w->header()->text(u"curtype"_s).trimmed(), u"NTD"_s);
    framework::sgrid *grid = w->lineGrid()->grid1();
    framework::CursorModel *lines = w->lineGrid()->model();
    testsupport::clickCell(grid, 0, input::ColGoodno);
    enter(u"G1"_s);
    EXPECT_EQ(grid->activeColumn(), input::ColQty);
    enter(u"10"_s);
    EXPECT_EQ(grid->activeColumn(), input::ColPrice);
    enter(u"60"_s);
    EXPECT_EQ(grid->activeRow(), 1);
    EXPECT_EQ(grid->activeColumn(), input::ColGoodno);
    enter(u"B7"_s);
    EXPECT_EQ(lines->value(1, u"goodno"_s).toString().trimmed(), u"B7"_s);
    EXPECT_EQ(shown(lines->value(0, u"tradeqty"_s)) + u'/' + shown(lines->value(0, u"saleprice"_s)), u"10/60"_s);
}

TEST_F(InputWalk, BarcodeMatchingTakesTheGoodsWhoseBarcodeItIs)
{
    struct Case
    {
        const char *name;
        const char *mode;
        QString goods;
        const char *price;
    };
    const Case cases[] = {{"by barcode", "1", u"G3"_s, "3"}, {"by code", "0", u"B7"_s, "7"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mark(u'1', 248, QString::fromLatin1(c.mode));
        input *w = openInput();
        ASSERT_TRUE(w);
        beginPurchase(w, u"W1"_s);
        testsupport::clickCell(w->lineGrid()->grid1(), 0, input::ColGoodno);
        enter(u"B7"_s);
        framework::CursorModel *lines = w->lineGrid()->model();
        EXPECT_EQ(lines->value(0, u"goodno"_s).toString().trimmed(), c.goods);
        EXPECT_EQ(shown(lines->value(0, u"saleprice"_s)), QString::fromLatin1(c.price));
        testsupport::alt('U');
        w->release();
    }
}

// A warehouse figure too wide for its field refuses the unit inside the transaction: nothing moves, nothing is
// stored, the number drawn stays used (a gap), and every entry stays on screen; saved again once the figure fits.
TEST_F(InputWalk, ASaveFailingInsideMovesNothingAndKeepsTheEntries)
{
    mark(u'1', 242, u"0"_s);                              // continuous numbers
    exec(u"UPDATE DGOODS SET quantity = 999999999999"_s); // 999,999,999.999: the purchase overflows it
    const std::string before = stock();
    input *w = openInput();
    ASSERT_TRUE(w);
    beginPurchase(w, u"W1"_s);
    const QString previewed = numberBox(w);
    typeLine(w, 0, u"G1"_s, u"2"_s, u"60"_s);

    testsupport::alt('S');
    EXPECT_EQ(w->pcondflag(), framework::CondAdding) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.texts().contains(u"存檔不成功,請重存!"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stock(), before);
    EXPECT_EQ(stored(u"INP"_s, {u"tradeno"_s}), "");
    framework::CursorModel *lines = w->lineGrid()->model();
    ASSERT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(lines->value(0, u"goodno"_s).toString().trimmed(), u"G1"_s);
    EXPECT_EQ(shown(lines->value(0, u"tradeqty"_s)), u"2"_s);
    EXPECT_EQ(shown(lines->value(0, u"saleprice"_s)), u"60"_s);
    EXPECT_EQ(testsupport::boxText(w, u"fgetkey2"_s).trimmed(), u"S1"_s);
    EXPECT_EQ(testsupport::boxText(w, u"stno"_s).section(u' ', 0, 0), u"W1"_s);

    // The stock made to fit, Alt+S again: saved under the next number, the first one left as a gap.
    exec(u"UPDATE DGOODS SET quantity = 10000"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    const std::string saved = stored(u"INP"_s, {u"tradeno"_s});
    EXPECT_NE(saved, "");
    EXPECT_NE(QString::fromStdString(saved), previewed) << "the number the failed save drew stays used";
    EXPECT_EQ(stored(u"IPITEM"_s, {u"goodno"_s, u"tradeqty"_s, u"saleprice"_s}), "G1:2:60");
}

} // namespace
} // namespace inputtest
