// The sales window's line aids driven as the user drives them (offscreen), with the real dialogs: a sale added at
// exchange rate 30 filled through the quantity calculator, the bulk fill (and its quit) and a recent price; the
// price, cost, remark and goods-query dialogs of a right click and the tax-rate button; none of them acts while
// browsing.

#include "outputaidsfixture.h"

#include "documents/bulkfilldialog.h"
#include "documents/qtycalculator.h"
#include "documents/recentprice.h"
#include "documents/remark.h"
#include "documents/taxrate.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "runtime/msgbox.h"
#include "sales/getgoods.h"
#include "sales/pricedialogs.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using framework::cmdmenu;
using outputtest::dec;
using sales::output;

namespace {

class OutputAids : public outputaidstest::OutputAidsTest
{
protected:
    void SetUp() override
    {
        OutputAidsTest::SetUp();
        mark(u'1', 272, u"1"_s); // unit costs are entered (their columns shown)
        mark(u'1', 278, u"1"_s); // foreign currencies: the rate box is shown
        mark(u'3', 1, u"0"_s);   // the three-unit quantity calculator
        mark(u'3', 35, u" 5"_s); // five blank lines after a bulk fill
        mark(u'3', 95, u"!"_s);  // a tax rate per document (the rate button)
        addGoods(u"G1"_s, "333", "100", "0", "300");
        addGoods(u"G2"_s, "200", "50", "0", "600");
        addStock(u"W1"_s, u"G1"_s, "100");
        addStock(u"W1"_s, u"G2"_s, "50");
        addCustomer(u"C1"_s);
        // An earlier sale of G2 to C1 at 180.
        add(u"OPITEM"_s, {{u"tradeno"_s, u"X0001"_s},
                          {u"tradedate"_s, QDate(2025, 6, 1)},
                          {u"ctmno"_s, u"C1"_s},
                          {u"line_no"_s, num("1")},
                          {u"goodno"_s, u"G2"_s},
                          {u"tradeqty"_s, num("1")},
                          {u"saleprice"_s, num("180")}});
    }

    // New, customer C1, warehouse W1, exchange rate 30 typed into its box.
    output *newSaleAtRateThirty()
    {
        output *w = openOutput();
        if (!w)
            return nullptr;
        click(w, cmdmenu::New);
        chooseCustomer(w, u"C1"_s);
        w->findChild<framework::combo *>(u"stno"_s)->setValue(u"W1"_s);
        QLineEdit *rate = w->findChild<framework::getkey *>(u"exrate"_s)->text1();
        testsupport::retype(rate, u"30"_s, testsupport::Reach::Focus);
        QTest::keyClick(rate, Qt::Key_Return);
        return w;
    }
    static void tick(documents::goodadd *d, int row, const QString &qty)
    {
        QAbstractItemModel *m = d->grid()->model();
        ASSERT_TRUE(m->setData(m->index(row, 0), Qt::Checked, Qt::CheckStateRole));
        gridtest::typeCell(d->grid(), row, 4, qty);
    }
    QPushButton *bulkButton(output *w) { return w->findChild<QPushButton *>(u"bulkfill"_s); }
};

TEST_F(OutputAids, SaleAtRateThirtyThroughTheCalculatorTheBulkFillAndARecentPrice)
{
    output *w = newSaleAtRateThirty();
    ASSERT_TRUE(w);
    EXPECT_EQ(plain(w->session()->viewCursor(u"outp_v"_s)->number(u"exrate"_s)), u"30"_s);
    typeLine(w, u"G1"_s, "1");
    EXPECT_EQ(lineTexts(w), QStringList{u"G1:1:333:10"_s}) << "the standard cost 300 over the rate";

    // The quantity calculator of a right click: 2 boxes of 12 and 3 loose make 27.
    QString request;
    whenShown<documents::QtyCalculator>([&](documents::QtyCalculator *c) {
        EXPECT_EQ(c->caption(), u"出貨數量計算"_s);
        request = c->session()->variable(u"cQgoodno"_s).toString();
        testsupport::retype(c->box(u"pqty1"_s), u"2"_s, testsupport::Reach::Focus);
        testsupport::retype(c->box(u"pquan1"_s), u"12"_s, testsupport::Reach::Focus);
        testsupport::retype(c->box(u"pqty4"_s), u"3"_s, testsupport::Reach::Focus);
        c->buttons().confirm->click();
    });
    rightClick(w, 0, output::ColQty);
    EXPECT_EQ(engine::big5::width(request), 105);
    EXPECT_TRUE(request.startsWith(u"G1"_s));
    EXPECT_TRUE(request.endsWith(u"1"_s)) << "the window's state goes with the request";
    engine::ViewCursor *d = w->session()->viewCursor(u"opitem_v"_s);
    ASSERT_TRUE(d->goPosition(0));
    EXPECT_EQ(plain(d->number(u"pqty1"_s)), u"2"_s);
    EXPECT_EQ(plain(d->number(u"pquan1"_s)), u"12"_s);
    EXPECT_EQ(plain(d->number(u"pqty4"_s)), u"3"_s);
    EXPECT_EQ(lineTexts(w), QStringList{u"G1:27:333:10"_s});
    EXPECT_EQ(boxValue(w, "amount"), u"8991"_s);
    EXPECT_EQ(boxValue(w, "tax"), u"450"_s);
    EXPECT_EQ(boxValue(w, "tamount"), u"9441"_s);
    EXPECT_EQ(w->lineGrid()->grid1()->currentIndex(), w->lineGrid()->model()->index(0, output::ColQty))
        << "the focus goes back to the quantity cell";

    // A line priced 0 takes the customer's recent price; a priced line keeps its own.
    typeLine(w, u"G2"_s, "1", "0");
    typeLine(w, u"G2"_s, "2");
    for (const int row : {1, 2}) {
        whenShown<documents::lookprice>([](documents::lookprice *l) {
            ASSERT_EQ(l->showgrid1()->model()->rowCount(), 1);
            l->showgrid1()->grid1()->activateCell(0, 0);
            QTest::mouseClick(l->showgrid1()->command1(), Qt::LeftButton);
        });
        doubleClick(w->lineGrid()->grid1(), row, output::ColPrice);
    }
    EXPECT_EQ(lineTexts(w), (QStringList{u"G1:27:333:10"_s, u"G2:1:180:20"_s, u"G2:2:200:20"_s}));
    EXPECT_EQ(boxValue(w, "amount"), u"9571"_s);

    // Bulk fill of two ticked goods: costs over the rate, then the reserve of five blank lines.
    whenShown<documents::goodadd>([](documents::goodadd *g) {
        QTest::mouseClick(g->fillButton(), Qt::LeftButton);
        ASSERT_EQ(g->grid()->model()->rowCount(), 2);
        tick(g, 0, u"2"_s);
        tick(g, 1, u"3"_s);
        QTest::mouseClick(g->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(bulkButton(w), Qt::LeftButton);
    QStringList filled{u"G1:27:333:10"_s, u"G2:1:180:20"_s, u"G2:2:200:20"_s, u"G1:2:333:10"_s, u"G2:3:200:20"_s};
    for (int i = 0; i < 5; ++i)
        filled << u":0:0:0"_s;
    EXPECT_EQ(lineTexts(w), filled);
    EXPECT_EQ(lines(w)->rowCount(), 10);
    QStringList numbers;
    for (bool more = d->first(); more; more = d->next())
        numbers << plain(d->number(u"line_no"_s));
    EXPECT_EQ(numbers.join(u' '), u"1 2 3 4 5 6 7 8 9 10"_s);
    EXPECT_EQ(boxValue(w, "amount"), u"10837"_s); // 9571 + 666 + 600
    EXPECT_EQ(boxValue(w, "tax"), u"542"_s);
    EXPECT_EQ(boxValue(w, "tamount"), u"11379"_s);
    EXPECT_EQ(boxValue(w, "costamt"), u"410"_s); // 270 + 20 + 40 + 20 + 60

    // Quit after listing and ticking: "S 無資料代入" and the lines as they were.
    const qsizetype shownBefore = m_ui.texts().size();
    whenShown<documents::goodadd>([](documents::goodadd *g) {
        QTest::mouseClick(g->fillButton(), Qt::LeftButton);
        tick(g, 0, u"5"_s);
        QTest::mouseClick(g->quitButton(), Qt::LeftButton);
    });
    QTest::mouseClick(bulkButton(w), Qt::LeftButton);
    ASSERT_EQ(m_ui.texts().size(), shownBefore + 1);
    EXPECT_TRUE(m_ui.texts().last().contains(u"無資料代入"_s)) << m_ui.texts().last().toStdString();
    EXPECT_EQ(lineTexts(w), filled);
    EXPECT_EQ(boxValue(w, "amount"), u"10837"_s);

    // The save keeps the five lines of goods and drops the blank ones.
    m_ui.answer({runtime::AnswerNo}); // "Y存檔完成,是否繼續"
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(rows(u"OPITEM"_s), 1 + 5);
    EXPECT_EQ(figure(u"SELECT amount FROM OUTP WHERE tradeno = 'A00001'"_s, {}, 3), dec("10837"));
    EXPECT_EQ(figure(u"SELECT sum(cost) FROM OPITEM WHERE tradeno = 'A00001'"_s, {}, 4), dec("80"));
    EXPECT_EQ(goodsQty(u"G1"_s), dec("71"));
    closeWindow(w);
}

TEST_F(OutputAids, RightClickDialogsOfPriceCostRemarkAndGoodsAndTheTaxRateButton)
{
    output *w = newSaleAtRateThirty();
    ASSERT_TRUE(w);
    typeLine(w, u"G1"_s, "2");

    // The price by discount starts from the reference price: 333 at 90 % is 299.7, 300 without decimals.
    whenShown<sales::RateDialog>([](sales::RateDialog *r) {
        EXPECT_EQ(r->dialogName(), u"getprice"_s);
        testsupport::retype(r->rateBox(), u"90"_s, testsupport::Reach::Focus);
        r->buttons().confirm->click();
    });
    rightClick(w, 0, output::ColPrice);
    engine::ViewCursor *d = w->session()->viewCursor(u"opitem_v"_s);
    ASSERT_TRUE(d->goPosition(0));
    EXPECT_EQ(plain(d->number(u"discrate"_s)), u"90"_s);
    EXPECT_EQ(lineTexts(w), QStringList{u"G1:2:300:10"_s});
    EXPECT_EQ(boxValue(w, "amount"), u"600"_s);

    // The cost by rate starts from the goods' standard cost.
    whenShown<sales::RateDialog>([](sales::RateDialog *r) {
        EXPECT_EQ(r->dialogName(), u"getcost"_s);
        EXPECT_EQ(outputaidstest::OutputAidsTest::plain(*engine::Decimal::parse(r->baseBox()->text().trimmed())),
                  u"300"_s);
        testsupport::retype(r->rateBox(), u"5"_s, testsupport::Reach::Focus);
        r->buttons().confirm->click();
    });
    rightClick(w, 0, output::ColCost);
    ASSERT_TRUE(d->goPosition(0));
    EXPECT_EQ(plain(d->number(u"discrate"_s)), u"5"_s);
    EXPECT_EQ(lineTexts(w), QStringList{u"G1:2:300:15"_s});
    EXPECT_EQ(boxValue(w, "costamt"), u"30"_s);

    // A cancelled dialog changes nothing.
    whenShown<sales::RateDialog>([](sales::RateDialog *r) {
        testsupport::retype(r->rateBox(), u"50"_s, testsupport::Reach::Focus);
        r->buttons().quit->click();
    });
    rightClick(w, 0, output::ColPrice);
    EXPECT_EQ(lineTexts(w), QStringList{u"G1:2:300:15"_s});

    // The remark is written into the line and shown after the goods name.
    whenShown<documents::LineRemarkDialog>([](documents::LineRemarkDialog *r) {
        testsupport::retype(r->remarkBox(), u"急件"_s, testsupport::Reach::Focus);
        r->leaveButton()->click();
    });
    rightClick(w, 0, output::ColName);
    ASSERT_TRUE(d->goPosition(0));
    EXPECT_EQ(d->text(u"rem"_s).trimmed(), u"急件"_s);
    EXPECT_EQ(lines(w)->data(lines(w)->index(0, output::ColName), Qt::DisplayRole).toString(), u"貨品G1  急件"_s);

    // The goods query by a part of the name: one match is taken at once and accepted as a typed code.
    w->lineGrid()->appendRow();
    whenShown<sales::getgoods>([](sales::getgoods *g) {
        testsupport::retype(g->nameBox(), u"G2"_s, testsupport::Reach::Focus);
        QTest::mouseClick(g->okButton(), Qt::LeftButton);
    });
    rightClick(w, 1, output::ColGoodno);
    EXPECT_EQ(lineTexts(w), (QStringList{u"G1:2:300:15"_s, u"G2:0:200:20"_s}));

    // The tax-rate button edits the sale's rate in place; the tax follows it.
    whenShown<documents::PercentDialog>([](documents::PercentDialog *p) {
        testsupport::retype(p->rateBox(), u"10"_s, testsupport::Reach::Focus);
        p->buttons().confirm->click();
    });
    QTest::mouseClick(w->findChild<QPushButton *>(u"taxratebtn"_s), Qt::LeftButton);
    EXPECT_EQ(plain(w->session()->viewCursor(u"outp_v"_s)->number(u"taxrate"_s)), u"10"_s);
    EXPECT_EQ(boxValue(w, "tax"), u"60"_s);
    EXPECT_EQ(boxValue(w, "tamount"), u"660"_s);
    closeWindow(w);
}

// While browsing a saved sale no right click, double-click or button opens a dialog or changes a line.
TEST_F(OutputAids, BrowsingOpensNoLineDialog)
{
    output *w = newSaleAtRateThirty();
    ASSERT_TRUE(w);
    typeLine(w, u"G1"_s, "1", "0");
    m_ui.answer({runtime::AnswerNo});
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing);
    const QStringList before = lineTexts(w);
    const qsizetype windows = framework::stdforms::openWindows().size();
    for (const int column : {int(output::ColGoodno), int(output::ColName), int(output::ColQty), int(output::ColPrice),
                             int(output::ColCost)}) {
        SCOPED_TRACE(column);
        EXPECT_FALSE(w->lineAid(0, column));
    }
    EXPECT_FALSE(w->recentPrice(0));
    EXPECT_FALSE(w->quantityCalculator(0));
    w->bulkFill();
    w->editDocumentTaxRate();
    EXPECT_EQ(framework::stdforms::openWindows().size(), windows);
    EXPECT_EQ(lineTexts(w), before);
    closeWindow(w);
}

} // namespace
