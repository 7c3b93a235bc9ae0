// The clerk's walk through the placement window, end to end, by keys: a new placement with its header filled
// box by box, a line typed and a goods scanned three times, the save; the quantity, the warehouse and the
// customer changed and saved again; the delete; the tables checked after each step. Beside it: a save failing
// inside, and the customer master button.

#include "cabinetfixture.h"

#include "framework/cmdmenu.h"
#include "runtime/rights.h"

#include <QPushButton>

namespace cabinettest {
namespace {

QString shown(const QVariant &v)
{
    return plainNumber(detail::number(v).toString());
}

class CabinetWalk : public CabinetTest
{
};

TEST_F(CabinetWalk, NewPlacementSavedEditedAndDeleted)
{
    const std::string atStart = moves();
    cabinet *w = openCabinet();
    ASSERT_TRUE(w);
    framework::sgrid *grid = w->lineGrid()->grid1();

    // New: the number previewed, the date taking today; Enter from box to box to the customer and warehouse.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(numberBox(w), u"A00001"_s) << "the continuous number is previewed at New";
    ASSERT_TRUE(testsupport::waitForFocus(u"datadate"_s));
    EXPECT_EQ(testsupport::boxText(w, u"datadate"_s), runtime::dtoc(QDate(2026, 12, 21)));
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s)) << "Enter walks the header to the customer box";
    enter(u"C001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"ctmname"_s), u"客戶C001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"addresss"_s), u"台北市一路"_s) << "a blank address takes the customer's";
    ASSERT_TRUE(testsupport::enterTo(u"stno"_s)) << "Enter walks the header to the warehouse";
    enter(u"W1"_s);

    // A line typed: the goods priced by its list price, then its quantity.
    testsupport::clickCell(grid, 0, cabinet::ColGoodno);
    enter(u"G1"_s);
    framework::CursorModel *lines = w->lineGrid()->model();
    EXPECT_EQ(shown(lines->value(0, u"saleprice"_s)), u"120"_s);
    EXPECT_EQ(shown(lines->value(0, u"discrate"_s)), u"100"_s);
    EXPECT_EQ(shown(lines->value(0, u"saleprice2"_s)), u"120"_s);
    testsupport::clickCell(grid, 0, cabinet::ColQty);
    enter(u"3"_s);

    // A goods scanned three times: one line of 3 at the customer's discount 100 on the list price.
    testsupport::click(w->findChild<QPushButton *>(u"barcodebtn"_s));
    ASSERT_TRUE(testsupport::waitForFocus(u"barcode"_s)) << boxes.texts().join(u'|').toStdString();
    for (int i = 0; i < 3; ++i)
        enter(u"4710002"_s);
    testsupport::click(w->findChild<QPushButton *>(u"barcodecancel"_s));
    ASSERT_EQ(lines->rowCount(), 2) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(shown(lines->value(1, u"tradeqty"_s)), u"3"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tamount"_s), u"600"_s); // 3 × 120 + 3 × 80
    EXPECT_EQ(testsupport::boxText(w, u"totqty"_s), u"6"_s);

    // Alt+S, no next placement: A00001 out of W1, which had no stock row, onto C001's counter with the prices.
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.texts().contains(u"存檔完成,是否繼續"_s));
    EXPECT_EQ(numberBox(w), u"A00001"_s);
    EXPECT_EQ(stored(u"CABINET"_s, {u"cabino"_s, u"ctmno"_s, u"stno"_s, u"datadate"_s, u"totqty"_s, u"tamount"_s,
                                    u"curtype"_s, u"exrate"_s, u"imaxno"_s}),
              "A00001:C001:W1:2026-12-21:6:600:NTD:1:2");
    EXPECT_EQ(stored(u"CABITEM"_s, {u"cabino"_s, u"line_no"_s, u"pkno"_s, u"goodno"_s, u"tradeqty"_s, u"ctmno"_s}),
              "A00001:1:1:G1:3:C001 A00001:2:2:G2:3:C001");
    EXPECT_EQ(moves(), "G1:47 G2:37 | W2:G1:50 W2:G2:40 W1:G1:-3 W1:G2:-3 | C001:G1:3:100:120:120 C001:G2:3:100:80:80");

    // Alt+E: the typed line to 5, the warehouse W2, the customer C002 (F5 to its box); W1 and C001 get theirs back.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    testsupport::clickCell(grid, 0, cabinet::ColQty);
    enter(u"5"_s);
    testsupport::key(Qt::Key_F5);
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey2"_s));
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    enter(u"C002"_s);
    ASSERT_TRUE(testsupport::enterTo(u"stno"_s));
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    enter(u"W2"_s);
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"CABINET"_s, {u"cabino"_s, u"ctmno"_s, u"stno"_s, u"totqty"_s, u"tamount"_s}),
              "A00001:C002:W2:8:840");
    EXPECT_EQ(stored(u"CABITEM"_s, {u"pkno"_s, u"goodno"_s, u"tradeqty"_s, u"ctmno"_s}), "1:G1:5:C002 2:G2:3:C002");
    EXPECT_EQ(moves(), "G1:45 G2:37 | W2:G1:45 W2:G2:37 W1:G1:0 W1:G2:0 | C001:G1:0:100:120:120 C001:G2:0:100:80:80 "
                       "C002:G1:5:100:120:120 C002:G2:3:100:80:80");

    // Alt+D, answered Yes: the placement gone, every stock as at the start (the rows the saves added at 0).
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_TRUE(boxes.texts().contains(u"確定刪除本筆資料"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"CABINET"_s, {u"cabino"_s}), "");
    EXPECT_EQ(stored(u"CABITEM"_s, {u"cabino"_s}), "");
    EXPECT_EQ(moves(), "G1:50 G2:40 | W2:G1:50 W2:G2:40 W1:G1:0 W1:G2:0 | C001:G1:0:100:120:120 C001:G2:0:100:80:80 "
                       "C002:G1:0:100:120:120 C002:G2:0:100:80:80");
    EXPECT_EQ(atStart.substr(0, atStart.find(" |")), moves().substr(0, moves().find(" |")));
}

// A counter figure too wide for its field refuses the unit inside the transaction: nothing moves, nothing is
// stored, no number is used up beyond the one drawn, and every entry stays on screen to be saved again.
TEST_F(CabinetWalk, ASaveFailingInsideMovesNothingAndKeepsTheEntries)
{
    cabinet *w = openCabinet();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
    enter(u"C001"_s);
    ASSERT_TRUE(testsupport::enterTo(u"stno"_s));
    enter(u"W2"_s);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, cabinet::ColGoodno);
    enter(u"G1"_s);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, cabinet::ColQty);
    enter(u"2"_s);
    // Meanwhile another workstation's documents bring the counter to the edge of its field.
    QString err;
    ASSERT_TRUE(db().exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty) VALUES ('C001', 'G1', ?)"_s,
                          {qlonglong(999999999999LL)}, &err))
        << err.toStdString();
    const std::string before = moves();

    testsupport::alt('S');
    EXPECT_EQ(w->pcondflag(), framework::CondAdding) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.texts().contains(u"存檔不成功,請重存!"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(moves(), before);
    EXPECT_EQ(stored(u"CABINET"_s, {u"cabino"_s}), "");
    EXPECT_EQ(stored(u"CABITEM"_s, {u"cabino"_s}), "");
    framework::CursorModel *lines = w->lineGrid()->model();
    ASSERT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(lines->value(0, u"goodno"_s).toString().trimmed(), u"G1"_s);
    EXPECT_EQ(shown(lines->value(0, u"tradeqty"_s)), u"2"_s);
    EXPECT_EQ(testsupport::boxText(w, u"fgetkey2"_s).trimmed(), u"C001"_s);

    // Undone, nothing remains of it.
    testsupport::alt('U');
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(moves(), before);
}

// The customer master window the button opens: `ctm` as its own menu cell (5, 1) opens it, at the customer in
// the box; refused with its message when the user's rights of that cell deny it.
TEST_F(CabinetWalk, TheCustomerButtonOpensTheCustomerWindowAsItsOwnMenuCell)
{
    framework::registerWindow(u"ctm"_s, [] { return new CustomerWindow; });
    CustomerWindow::opened.clear();
    cabinet *w = openCabinet();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
    enter(u"C002"_s);
    testsupport::click(w->findChild<QPushButton *>(u"ctmbtn"_s));
    ASSERT_TRUE(testsupport::waitFor([] { return !CustomerWindow::opened.isEmpty(); }));
    EXPECT_EQ(CustomerWindow::opened, (QVariantList{5, 1, u"C002"_s}));

    // With the login on and the cell (5, 1) denied, the button refuses.
    CustomerWindow::opened.clear();
    mark(u'1', 40, u"1"_s);
    runtime::fillRights({{u"05 01"_s, u"0111111111"_s}});
    testsupport::click(w->findChild<QPushButton *>(u"ctmbtn"_s));
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"無此權限查詢客戶檔,請洽資訊管理人員!"_s);
    EXPECT_TRUE(CustomerWindow::opened.isEmpty());
    mark(u'1', 40, u"0"_s);
    framework::unregisterWindow(u"ctm"_s);
}

} // namespace
} // namespace cabinettest
