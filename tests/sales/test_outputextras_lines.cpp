// The sales window's buttons that change many lines at once: the rate on every price, the document discount of
// price mode "4", the conversion of tax-included prices, and the copy from a quotation or an earlier sale.

#include "outputextrasfixture.h"

#include "documents/taxrate.h"
#include "framework/basiccontrols.h"
#include "framework/showgrid.h"
#include "runtime/dates.h"
#include "runtime/msgbox.h"
#include "sales/quotdialogs.h"
#include "support/whenopen.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using framework::cmdmenu;
using outputtest::dec;

namespace {

// Presses the buttons that rewrite many sale lines at once and checks the lines, then the
// subtotal, tax and total, and in most tests the saved rows. A test sets the numbered switches it
// needs before it opens the window, enters lines and registers the answers to dialogs and
// questions before the click that raises them. Buttons are also pressed while browsing, where they
// must change nothing. The amounts are small, so that rounding and the 5 percent tax can be
// followed by hand.
class OutputLineButtons : public outputtest::OutputExtrasTest
{
protected:
    void SetUp() override
    {
        OutputExtrasTest::SetUp();
        addGoods(u"G1"_s, "100", "50");
        addGoods(u"G2"_s, "20", "50");
        addGoods(u"G3"_s, "30", "50");
        // The copied sale takes its goods from W2, so that store needs stock of G3 of its own.
        addStock(u"W2"_s, u"G3"_s, "10");
        addCustomer(u"C1"_s);
        addCustomer(u"C2"_s);
    }
    // The rate dialog answered with a rate, or quit.
    static void answerRate(const QString &rate)
    {
        // The rate is captured by value because the handler runs later, when answerRate has
        // already returned. An empty rate stands for quitting the dialog. Call this before each
        // click that should open it.
        testsupport::whenOpen(u"getdiscrate"_s, [rate](framework::stdforms *f) {
            auto *d = static_cast<documents::PercentDialog *>(f);
            if (rate.isEmpty()) {
                d->quit();
                return;
            }
            testsupport::retype(d->rateBox(), rate, testsupport::Reach::Focus);
            d->confirm();
        });
    }
};

TEST_F(OutputLineButtons, ARateOnEveryPriceRoundedToThePriceDecimals)
{
    // Sets the price decimals to 2, the precision the new price is rounded to.
    mark(u'1', 251, u"2"_s);
    sales::output *w = newSale();
    ASSERT_TRUE(w);
    typeLine(w, u"G1"_s, "1");
    // The view is positioned on the line before its fields are set. Writing to the view puts in a
    // price with three decimals, finer than the two the rounding keeps.
    lineView(w)->first();
    lineView(w)->setValue(u"saleprice"_s, num("100.005"));
    // The second price and the line's own rate get values of their own, so that a change to either
    // by the button would show.
    lineView(w)->setValue(u"saleprice2"_s, num("123"));
    lineView(w)->setValue(u"discrate"_s, num("7"));
    w->lineGrid()->appendRow(); // a blank line stays at 0

    answerRate(QString()); // cancelled: nothing changes
    button(w, u"pricerate"_s)->click();
    EXPECT_EQ(column(w, u"saleprice"_s, 4), (QStringList{u"100.0050"_s, u"0.0000"_s}));

    answerRate(u"90"_s);
    button(w, u"pricerate"_s)->click();
    // 100.005 at 90 percent is 90.0045, which rounds to 90.00 at two decimals. The blank line
    // stays at 0.
    EXPECT_EQ(column(w, u"saleprice"_s, 4), (QStringList{u"90.0000"_s, u"0.0000"_s}));
    EXPECT_EQ(column(w, u"saleprice2"_s), (QStringList{u"123"_s, u"0"_s}));
    EXPECT_EQ(column(w, u"discrate"_s), (QStringList{u"7"_s, u"0"_s}));
    EXPECT_EQ(box(w, u"amount"_s)->value(), u"90"_s);
    // 5 percent of 90 is 4.5, rounded up to 5, which gives the total of 95.
    EXPECT_EQ(box(w, u"tax"_s)->value(), u"5"_s);
    EXPECT_EQ(box(w, u"tamount"_s)->value(), u"95"_s);

    // Not while browsing.
    click(w, cmdmenu::Undo);
    button(w, u"pricerate"_s)->click();
    // No handler is waiting here, so a dialog opened by the click would still be found.
    EXPECT_FALSE(framework::stdforms::openWindow(u"getdiscrate"_s));
}

TEST_F(OutputLineButtons, TheDocumentDiscountPricesOnlyTheLinesWithoutAPrice)
{
    // Price mode 4: a line typed without a price stays at 0 until the document's rate is entered.
    mark(u'1', 271, u"4"_s);
    mark(u'1', 274, u"1"_s);
    // The two list prices differ so that the result shows which one the rate is applied to.
    add(u"GOODS"_s, {{u"goodno"_s, u"D1"_s}, {u"listprice"_s, num("250")}, {u"listprice2"_s, num("200")}});
    add(u"GOODS"_s, {{u"goodno"_s, u"D2"_s}, {u"listprice"_s, num("250")}, {u"listprice2"_s, num("200")}});
    addCustomer(u"L2"_s, 2);
    sales::output *w = newSale(u"L2"_s);
    ASSERT_TRUE(w);
    framework::getkey *rate = box(w, u"discrate"_s);
    EXPECT_FALSE(rate->isHidden());
    EXPECT_FALSE(w->findChild<QWidget *>(u"discratelabel"_s)->isHidden());
    typeLine(w, u"D1"_s, "1");
    // The typed price of 150 marks this line as already priced, so the rate must pass it by.
    typeLine(w, u"D2"_s, "1", "150");
    ASSERT_EQ(column(w, u"saleprice"_s), (QStringList{u"0"_s, u"150"_s}));
    EXPECT_EQ(box(w, u"amount"_s)->value(), u"150"_s);

    testsupport::retype(rate->text1(), u"95"_s, testsupport::Reach::Focus);
    // Enter ends the entry in the box, and that is what applies the rate to the lines.
    QTest::keyClick(rate->text1(), Qt::Key_Return);
    // The customer is of level 2, so the base is the second price: 200 at 95 percent is 190. From
    // the first price it would have been 237.5.
    EXPECT_EQ(column(w, u"saleprice"_s), (QStringList{u"190"_s, u"150"_s}));
    EXPECT_EQ(box(w, u"amount"_s)->value(), u"150"_s) << "the subtotal waits for the next recompute";
    m_ui.answer({runtime::AnswerNo});
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    // The save brings the subtotal up to date: 190 + 150 = 340.
    EXPECT_EQ(figure(u"SELECT amount FROM OUTP"_s, {}, 3), dec("340"));
    EXPECT_EQ(figure(u"SELECT discrate FROM OUTP"_s, {}, 4), dec("95"));
}

TEST_F(OutputLineButtons, TaxIncludedPricesBecomePricesWithoutTax)
{
    // This window is opened before the switch below is set and closed again, so the hidden and the
    // shown button are seen in two separate windows.
    sales::output *plain = openOutput();
    ASSERT_TRUE(plain);
    EXPECT_TRUE(button(plain, u"untaxbtn"_s)->isHidden()) << "only where the tax may be typed";
    closeWindow(plain);

    mark(u'2', 121, u"1"_s);
    sales::output *w = newSale();
    ASSERT_TRUE(w);
    EXPECT_FALSE(button(w, u"untaxbtn"_s)->isHidden());
    typeLine(w, u"G1"_s, "1", "105");
    // Tax kind 2 means that the price typed, 105, already contains the tax.
    w->findChild<framework::opkey *>(u"taxmark"_s)->button(2)->click();
    ASSERT_EQ(header(w)->number(u"taxmark"_s), dec("2"));
    button(w, u"untaxbtn"_s)->click();
    // 105 divided by 1.05 is 100. The tax of 5 then comes on top, so the customer's total remains
    // 105.
    EXPECT_EQ(column(w, u"saleprice"_s), QStringList{u"100"_s});
    EXPECT_EQ(box(w, u"amount"_s)->value(), u"100"_s);
    EXPECT_EQ(box(w, u"tax"_s)->value(), u"5"_s);
    EXPECT_EQ(box(w, u"tamount"_s)->value(), u"105"_s);
    // The kind must change together with the prices. Left at 2, the tax would be taken out of the
    // 100 once more.
    EXPECT_EQ(w->findChild<framework::opkey *>(u"taxmark"_s)->value(), 1);

    m_ui.answer({runtime::AnswerNo});
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(figure(u"SELECT amount FROM OUTP"_s, {}, 3), dec("100"));
    EXPECT_EQ(cell(u"SELECT tax FROM OUTP"_s), u"5"_s);
    EXPECT_EQ(figure(u"SELECT tamount FROM OUTP"_s, {}, 3), dec("105"));
    EXPECT_EQ(cell(u"SELECT taxmark FROM OUTP"_s), u"1"_s);

    // While browsing the button changes nothing, the tax kind included.
    header(w)->setValue(u"taxmark"_s, num("2"));
    button(w, u"untaxbtn"_s)->click();
    EXPECT_EQ(column(w, u"saleprice"_s), QStringList{u"100"_s});
    EXPECT_EQ(header(w)->number(u"taxmark"_s), dec("2"));
}

TEST_F(OutputLineButtons, CopyFromTheCustomersQuotationOrAnEarlierSale)
{
    // The quotation belongs to C1 and the earlier sale to C2, with different goods, quantities and
    // prices, so the result shows which of the two was copied.
    add(u"QUOT"_s, {{u"quotno"_s, u"Q1"_s},
                    {u"ctmno"_s, u"C1"_s},
                    {u"datadate"_s, QDate(2025, 7, 1)},
                    {u"udfkey1"_s, u"甲"_s},
                    {u"addresss"_s, u"報價地址"_s}});
    add(u"QITEM"_s, {{u"quotno"_s, u"Q1"_s},
                     {u"ctmno"_s, u"C1"_s},
                     {u"line_no"_s, num("1")},
                     {u"goodno"_s, u"G2"_s},
                     {u"tradeqty"_s, num("3")},
                     {u"saleprice"_s, num("20")}});
    add(u"OUTP"_s, {{u"tradeno"_s, u"S001"_s},
                    {u"ctmno"_s, u"C2"_s},
                    {u"tradedate"_s, QDate(2025, 6, 1)},
                    {u"recpno"_s, u"AB12345678"_s},
                    {u"stno"_s, u"W2"_s},
                    {u"taxmark"_s, num("2")}});
    add(u"OPITEM"_s, {{u"tradeno"_s, u"S001"_s},
                      {u"line_no"_s, num("1")},
                      {u"goodno"_s, u"G3"_s},
                      {u"tradeqty"_s, num("2")},
                      {u"saleprice"_s, num("30")}});
    // Answers one opening of the list with its first row, so it is called again before the second
    // click.
    auto pickFirstQuotation = [] {
        testsupport::whenOpen(u"lookquot1"_s, [](framework::stdforms *f) {
            auto *l = static_cast<sales::lookquot1 *>(f);
            l->list()->model()->setCurrentRow(0);
            l->choose();
        });
    };

    // Road A, the sale has a customer and a line: No keeps header and lines.
    sales::output *w = newSale();
    ASSERT_TRUE(w);
    typeLine(w, u"G1"_s, "1");
    // Kept for comparison: after the answer No the address must be the same as before the click.
    const QString address = box(w, u"addresss"_s)->value();
    ASSERT_EQ(box(w, u"tamount"_s)->value(), u"105"_s);
    pickFirstQuotation();
    m_ui.answer({runtime::AnswerNo});
    button(w, u"QuotRef"_s)->click();
    EXPECT_EQ(m_ui.texts().last(), u"Y目前銷貨明細中有資料,是否刪除"_s);
    EXPECT_EQ(column(w, u"goodno"_s), QStringList{u"G1"_s});
    EXPECT_EQ(box(w, u"addresss"_s)->value(), address);
    EXPECT_EQ(header(w)->text(u"udfkey1"_s), QString());

    // Yes: the quotation's lines, user fields and address; subtotal, tax and total at once.
    pickFirstQuotation();
    m_ui.answer({runtime::AnswerYes});
    button(w, u"QuotRef"_s)->click();
    EXPECT_EQ(column(w, u"goodno"_s), QStringList{u"G2"_s});
    EXPECT_EQ(lines(w)->rowCount(), 1);
    EXPECT_EQ(box(w, u"addresss"_s)->value(), u"報價地址"_s);
    EXPECT_EQ(header(w)->text(u"udfkey1"_s), u"甲"_s);
    // 3 pieces at 20 make 60, with a tax of 3 and a total of 63. The line of G1 is gone and no
    // longer counts.
    EXPECT_EQ(box(w, u"amount"_s)->value(), u"60"_s);
    EXPECT_EQ(box(w, u"tax"_s)->value(), u"3"_s);
    EXPECT_EQ(box(w, u"tamount"_s)->value(), u"63"_s);
    click(w, cmdmenu::Undo);
    button(w, u"QuotRef"_s)->click(); // browsing: nothing opens, nothing asked
    // The copied sale was undone before it was saved, so S001 is still the one header on file.
    EXPECT_EQ(rows(u"OUTP"_s), 1);

    // Road B, no customer yet: the earlier sale named in the choice.
    click(w, cmdmenu::New);
    testsupport::whenOpen(u"choiceqt"_s, [](framework::stdforms *f) {
        auto *c = static_cast<sales::choiceqt *>(f);
        // Naming a sale here makes it the source of the copy, header fields included.
        c->saleBox()->setValue(u"S001"_s);
        c->ok();
    });
    button(w, u"QuotRef"_s)->click();
    EXPECT_EQ(keyBox(w, "fgetkey2")->value().trimmed(), u"C2"_s);
    EXPECT_EQ(w->findChild<QLineEdit *>(u"ctmname"_s)->text(), u"客戶C2"_s);
    EXPECT_TRUE(box(w, u"addresss"_s)->toolTip().startsWith(u"#1台北市一路C2"_s));
    EXPECT_EQ(box(w, u"tradedate"_s)->value(), runtime::dtoc(QDate(2025, 6, 1)));
    EXPECT_EQ(box(w, u"recpno"_s)->value().trimmed(), u"AB12345678"_s);
    EXPECT_EQ(w->findChild<framework::combo *>(u"stno"_s)->value().section(u' ', 0, 0), u"W2"_s);
    EXPECT_EQ(w->findChild<framework::opkey *>(u"taxmark"_s)->value(), 2);
    EXPECT_EQ(column(w, u"goodno"_s), QStringList{u"G3"_s});
    // The copied line still carries the number of its source. The save below stores it under the
    // new number A00001.
    EXPECT_EQ(column(w, u"tradeno"_s), QStringList{u"S001"_s});

    m_ui.answer({runtime::AnswerNo});
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(cell(u"SELECT count(*) FROM OPITEM WHERE tradeno = 'A00001' AND goodno = 'G3'"_s), u"1"_s);
    EXPECT_EQ(cell(u"SELECT recpno FROM OUTP WHERE tradeno = 'A00001'"_s).trimmed(), u"AB12345678"_s);
    // The date comes from the copied sale and is not replaced by the day of entry.
    EXPECT_EQ(cell(u"SELECT tradedate FROM OUTP WHERE tradeno = 'A00001'"_s), u"2025-06-01"_s);
    // Saving the copy moves the stock like a typed sale: 10 - 2 = 8 in W2 and 50 - 2 = 48 for the
    // goods. S001 was written straight to the tables and took nothing.
    EXPECT_EQ(stockQty(u"W2"_s, u"G3"_s), dec("8"));
    EXPECT_EQ(goodsQty(u"G3"_s), dec("48"));
    EXPECT_EQ(rows(u"OPITEM"_s), 2) << "the earlier sale keeps its line";
}

} // namespace
