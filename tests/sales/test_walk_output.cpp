// The clerk's walk through the sales window, end to end, by keys alone: a new sale with its header filled box
// by box, a line typed and a line picked from the goods search, the stock warning answered, the save, the
// sale found again by its number, a quantity changed and saved again, the print preview, the delete; the
// tables checked after each step. Later windows copy this walk.

#include "walkfixture.h"

#include <QLineEdit>

namespace walktest {
namespace {

using sales::output;

class SalesWalk : public WalkTest
{
protected:
    void SetUp() override
    {
        WalkTest::SetUp();
        add(u"OUTP"_s, {{u"tradeno"_s, u"B00001"_s}, {u"ctmno"_s, u"C001"_s}, {u"stno"_s, u"W1"_s}});
    }
    std::string moves()
    {
        return stored(u"GOODS"_s, {u"goodno"_s, u"quantity"_s}) + " | " +
               stored(u"DGOODS"_s, {u"stno"_s, u"goodno"_s, u"quantity"_s});
    }
};

TEST_F(SalesWalk, NewSaleSavedFoundEditedPrintedAndDeleted)
{
    auto *w = testsupport::openFromMenu<output>(u"mmenu"_s, u"銷貨資料管理系統"_s);
    ASSERT_TRUE(w);
    framework::sgrid *grid = w->lineGrid()->grid1();

    // New: the number is drawn at the save; the header from the date on, Enter from box to box.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    ASSERT_TRUE(testsupport::waitForFocus(u"tradedate"_s)) << "New puts the focus into the first open box";
    enter(runtime::dtoc(QDate(2025, 7, 10)));
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s)) << "Enter walks the header to the customer box";
    enter(u"C001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"ctmname"_s), u"客戶C001"_s);
    ASSERT_TRUE(testsupport::enterTo(u"stno"_s)) << "Enter walks the header to the warehouse";
    enter(u"W1"_s);

    // A line typed by its code; a line picked in the goods search (F2, Down to the second goods, Enter) whose
    // quantity takes the stock below the safety stock: the warning is answered and the line stays.
    testsupport::clickCell(grid, 0, output::ColGoodno);
    enterAll({u"G1"_s, u"5"_s});
    testsupport::key(Qt::Key_Down);
    testsupport::clickCell(grid, 1, output::ColGoodno);
    testsupport::whenModalShows([](QWidget *) { testsupport::keys({Qt::Key_Down, Qt::Key_Return}); });
    testsupport::key(Qt::Key_F2);
    ASSERT_TRUE(testsupport::waitFor([w] {
        return w->lineGrid()->model()->value(1, u"goodno"_s).toString().trimmed() == u"G2"_s;
    })) << "the goods search fills the cell";
    testsupport::clickCell(grid, 1, output::ColQty);
    enter(u"10"_s);
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"注意!銷貨後,庫存量將小於安全庫存"_s);
    // 5 × 100 + 10 × 200, 5 % added.
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"2500"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tax"_s), u"125"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tamount"_s), u"2625"_s);

    // Alt+S: stored with its number, stock out of W1; no next sale.
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    const QString number = w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->value().trimmed();
    EXPECT_EQ(number, u"A00001"_s);
    EXPECT_EQ(
        stored(u"OUTP"_s, {u"tradeno"_s, u"ctmno"_s, u"stno"_s, u"tradedate"_s, u"amount"_s, u"tax"_s, u"tamount"_s}),
        "B00001:C001:W1::0:0:0 A00001:C001:W1:2025-07-10:2500:125:2625");
    EXPECT_EQ(stored(u"OPITEM"_s, {u"tradeno"_s, u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s}),
              "A00001:1:G1:5:100 A00001:2:G2:10:200");
    EXPECT_EQ(moves(), "G1:45 G2:20 | W1:G1:45 W1:G2:20");

    // Found again by its number after another sale was shown.
    findByNumber(u"B00001"_s);
    EXPECT_EQ(w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->value().trimmed(), u"B00001"_s);
    findByNumber(number);
    EXPECT_EQ(w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->value().trimmed(), number);
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 2);

    // Alt+E: the picked line's quantity typed again, Alt+S; the stock follows the change only.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    testsupport::clickCell(grid, 1, output::ColQty);
    enter(u"8"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tamount"_s), u"2205"_s);
    testsupport::alt('S');
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"OPITEM"_s, {u"goodno"_s, u"tradeqty"_s}), "G1:5 G2:8");
    EXPECT_EQ(stored(u"OUTP"_s, {u"tradeno"_s, u"amount"_s, u"tax"_s, u"tamount"_s}),
              "B00001:0:0:0 A00001:2100:105:2205");
    EXPECT_EQ(moves(), "G1:45 G2:22 | W1:G1:45 W1:G2:22");

    // The print window's preview, opened and closed by Alt letters; the print window left, the sale in front.
    previewAndClose(w, u"poutput"_s);

    // Alt+D with its question answered Yes: the sale and its lines gone, the stock back.
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_TRUE(boxes.texts().contains(u"確定刪除本筆資料"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"OUTP"_s, {u"tradeno"_s}), "B00001");
    EXPECT_EQ(stored(u"OPITEM"_s, {u"tradeno"_s}), "");
    EXPECT_EQ(moves(), "G1:50 G2:30 | W1:G1:50 W1:G2:30");
}

// A typed number that another workstation stored while the sale was being typed: Alt+S names it as the purchase
// window does, nothing is stored, the entries stay, and the sale saves under another number.
TEST_F(SalesWalk, ANumberStoredMeanwhileByAnotherWorkstationIsNamedAtTheSave)
{
    mark(u'1', 241, u"1"_s); // numbers typed
    auto *w = testsupport::openFromMenu<output>(u"mmenu"_s, u"銷貨資料管理系統"_s);
    ASSERT_TRUE(w);
    QLineEdit *number = w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->text1();
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    testsupport::retype(number, u"T001"_s);
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
    enter(u"C001"_s);
    ASSERT_TRUE(testsupport::enterTo(u"stno"_s));
    enter(u"W1"_s);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, output::ColGoodno);
    enterAll({u"G1"_s, u"5"_s});
    auto other = m_folder.openAnother();
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->exec(u"INSERT INTO OUTP (tradeno, ctmno) VALUES ('T001', 'C9')"_s));

    testsupport::alt('S');
    EXPECT_EQ(boxes.texts(), QStringList{u"此編號已存在檔內"_s});
    EXPECT_EQ(w->pcondflag(), framework::CondAdding) << "the entries stay for another save";
    EXPECT_EQ(stored(u"OUTP"_s, {u"tradeno"_s, u"ctmno"_s}), "B00001:C001 T001:C9");
    EXPECT_EQ(stored(u"OPITEM"_s, {u"tradeno"_s}), "");
    EXPECT_EQ(moves(), "G1:50 G2:30 | W1:G1:50 W1:G2:30");

    testsupport::retype(number, u"T002"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"OPITEM"_s, {u"tradeno"_s, u"goodno"_s, u"tradeqty"_s}), "T002:G1:5");
    EXPECT_EQ(moves(), "G1:45 G2:30 | W1:G1:45 W1:G2:30");
}

} // namespace
} // namespace walktest
