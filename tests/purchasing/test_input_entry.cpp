// The purchase window's entry rules as the clerk meets them by keys and clicks: an empty date under day
// numbering, a typed number already on file, the supplier's fills only into blanks, the price conversion button,
// and the latest-price list filling only a line still priced 0.

#include "inputfixture.h"

#include "database/rules/paymentterms.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"

#include <QContextMenuEvent>
#include <QPushButton>

namespace inputtest {
namespace {

class InputEntry : public InputTest
{
};

// Leaving an emptied date under day numbering asks "X進貨日期未輸入": OK keeps the date box, Cancel goes on.
TEST_F(InputEntry, AnEmptyDateUnderDayNumberingAsks)
{
    input *w = openInput();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_TRUE(testsupport::waitForFocus(u"tradedate"_s));
    for (const Qt::Key answer : {Qt::Key_Return, Qt::Key_Escape}) {
        testsupport::key(Qt::Key_A, Qt::ControlModifier);
        testsupport::key(Qt::Key_Delete);
        const int seen = boxes.count();
        boxes.answer({{answer}});
        testsupport::key(Qt::Key_Return);
        ASSERT_TRUE(boxes.waitForBoxes(seen + 1));
        EXPECT_EQ(boxes.texts().last(), u"進貨日期未輸入"_s);
        if (answer == Qt::Key_Return)
            EXPECT_TRUE(testsupport::waitForFocus(u"tradedate"_s)) << "OK goes back to the date";
        else
            EXPECT_TRUE(testsupport::waitForFocus(u"fgetkey2"_s)) << "Cancel goes on with the empty date";
    }
}

// Under typed numbering the number box takes the focus at New; a number on file is refused there.
TEST_F(InputEntry, ATypedNumberOnFileIsRefused)
{
    mark(u'1', 242, u"1"_s);
    add(u"INP"_s, {{u"tradeno"_s, u"P001"_s}, {u"supno"_s, u"S1"_s}});
    input *w = openInput();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s));
    enter(u"P001"_s);
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"此編號已存在檔內"_s);
    EXPECT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s));
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    enter(u"P002"_s);
    EXPECT_TRUE(testsupport::waitForFocus(u"tradedate"_s)) << boxes.texts().join(u'|').toStdString();
}

// The supplier replaces the payment text each time, but an address or billing month already typed stays.
TEST_F(InputEntry, TheSupplierFillsOnlyTheBlanksButThePaymentTerms)
{
    input *w = openInput();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_TRUE(testsupport::enterTo(u"addresss"_s));
    enter(u"高雄市倉庫路"_s);
    ASSERT_TRUE(testsupport::enterTo(u"monthsec"_s));
    enter(u"11512"_s);
    ASSERT_TRUE(testsupport::enterTo(u"payment"_s));
    enter(u"現金"_s);
    testsupport::click(w->findChild<framework::fgetkey *>(u"fgetkey2"_s)->text1());
    enter(u"S1"_s);
    EXPECT_EQ(testsupport::boxText(w, u"payment"_s), database::rules::supplierPaymentText(2, 30));
    EXPECT_EQ(testsupport::boxText(w, u"addresss"_s), u"高雄市倉庫路"_s);
    EXPECT_EQ(testsupport::boxText(w, u"monthsec"_s).trimmed(), u"11512"_s);
}

// Under 2/121 "1" the conversion button turns tax-included prices into prices without tax: 105 and 210 at 5 %
// become 100 and 200, subtotal 300, tax 15, total 315, the tax added.
TEST_F(InputEntry, ThePriceConversionButton)
{
    mark(u'2', 121, u"1"_s);
    mark(u'1', 279, u"1"_s); // a new purchase with the tax included
    input *w = openInput();
    ASSERT_TRUE(w);
    beginPurchase(w, u"W1"_s);
    typeLine(w, 0, u"G1"_s, u"1"_s, u"105"_s);
    typeLine(w, 1, u"B7"_s, u"1"_s, u"210"_s);
    EXPECT_EQ(w->findChild<framework::opkey *>(u"taxmark"_s)->value(), 2);
    auto *convert = w->findChild<QPushButton *>(u"convertbtn"_s);
    ASSERT_TRUE(convert && convert->isVisibleTo(w));
    testsupport::click(convert);
    framework::CursorModel *lines = w->lineGrid()->model();
    ASSERT_EQ(lines->value(1, u"goodno"_s).toString().trimmed(), u"B7"_s);
    EXPECT_EQ(shown(lines->value(0, u"saleprice"_s)), u"100"_s);
    EXPECT_EQ(shown(lines->value(1, u"saleprice"_s)), u"200"_s);
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"300"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tax"_s), u"15"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tamount"_s), u"315"_s);
    EXPECT_EQ(w->findChild<framework::opkey *>(u"taxmark"_s)->value(), 1);
}

// A right click on a quantity opens getiqty while the purchase is entered: 2 packages of 12 and 3 units make 27,
// the subtotal follows; while browsing the click opens nothing.
TEST_F(InputEntry, TheQuantityDialogOfARightClick)
{
    input *w = openInput();
    ASSERT_TRUE(w);
    beginPurchase(w, u"W1"_s);
    typeLine(w, 0, u"G1"_s, u"1"_s, u"50"_s);
    framework::sgrid *grid = w->lineGrid()->grid1();
    auto rightClickQuantity = [&] {
        const QRect cell = grid->visualRect(grid->model()->index(0, input::ColQty));
        QContextMenuEvent e(QContextMenuEvent::Mouse, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid->viewport(), &e);
    };
    QString caption;
    testsupport::whenModalShows([&](QWidget *window) {
        caption = static_cast<framework::stdforms *>(window)->caption();
        testsupport::retype(window->findChild<QLineEdit *>(u"pqty1"_s), u"2"_s);
        testsupport::retype(window->findChild<QLineEdit *>(u"pqty4"_s), u"3"_s);
        testsupport::click(window->findChild<QPushButton *>(u"surebtn"_s));
    });
    rightClickQuantity();
    EXPECT_EQ(caption, u"進貨數量計算"_s);
    framework::CursorModel *lines = w->lineGrid()->model();
    EXPECT_EQ(shown(lines->value(0, u"tradeqty"_s)), u"27"_s);
    EXPECT_EQ(shown(lines->value(0, u"pqty1"_s)), u"2"_s);
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"1350"_s);

    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    const qsizetype windows = framework::stdforms::openWindows().size();
    rightClickQuantity();
    testsupport::settle();
    EXPECT_EQ(framework::stdforms::openWindows().size(), windows);
}

// A double-click on the price opens the supplier's latest prices of the goods; the pick fills a line still
// priced 0, and a line priced 80 keeps 80 after 75 is picked.
TEST_F(InputEntry, TheLatestPriceFillsOnlyALinePricedZero)
{
    mark(u'2', 162, u"2"_s); // no default price
    add(u"IPITEM"_s, {{u"tradeno"_s, u"P000"_s},
                      {u"goodno"_s, u"G1"_s},
                      {u"supno"_s, u"S1"_s},
                      {u"tradedate"_s, QDate(2026, 11, 2)},
                      {u"saleprice"_s, num("75")}});
    input *w = openInput();
    ASSERT_TRUE(w);
    beginPurchase(w, u"W1"_s);
    typeLine(w, 0, u"G1"_s, u"1"_s, QString());
    typeLine(w, 1, u"G1"_s, u"1"_s, u"80"_s);
    framework::CursorModel *lines = w->lineGrid()->model();
    ASSERT_EQ(shown(lines->value(0, u"saleprice"_s)), u"0"_s);
    for (int row : {0, 1}) {
        bool listed = false;
        testsupport::whenModalShows([&](QWidget *list) {
            listed = static_cast<framework::stdforms *>(list)->caption() == u"最近進貨進價"_s;
            testsupport::key(Qt::Key_Return);
        });
        // What the price cell's double-click runs (a double-click on an editable cell reaches its editor first).
        testsupport::clickCell(w->lineGrid()->grid1(), row, input::ColPrice);
        w->latestPrice(row);
        EXPECT_TRUE(testsupport::waitFor([&] { return listed; })) << row;
    }
    EXPECT_EQ(shown(lines->value(0, u"saleprice"_s)), u"75"_s);
    EXPECT_EQ(shown(lines->value(1, u"saleprice"_s)), u"80"_s);
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"155"_s);
}

} // namespace
} // namespace inputtest
