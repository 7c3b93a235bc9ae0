// The five-line sales window as the user works it: opened by the sales menu under print format "7", a line of
// two cases typed in package units, saved, edited and deleted; a sale of the standard window edited here; a
// save that fails; the package-unit refusals, the tax and the price conversion.

#include "output1fixture.h"

#include "runtime/msgbox.h"
#include "sales/quotdialogs.h"
#include "support/whenopen.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using framework::cmdmenu;
using outputtest::dec;
using sales::output1;

namespace {

using Output1Window = output1test::Output1Test;

// Mark 282 decides which window opens: under "6" openOutput1() yields nothing and the standard
// window is what the name "output" opens, while under "7" the five-line window comes up. The other
// tests that use both windows switch this mark between them.
TEST_F(Output1Window, TheMenuOpensItUnderFormatSevenOnceAndTheStandardWindowOtherwise)
{
    mark(u'1', 282, u"6"_s);
    EXPECT_EQ(openOutput1(), nullptr);
    ASSERT_TRUE(framework::stdforms::openWindow(u"output"_s));
    framework::stdforms::openWindow(u"output"_s)->release();
    // Deferred deletions are handled here by hand, because no event loop runs between the two
    // halves of the test. The released standard window has to be gone before the count of open
    // windows is checked below, where a leftover would make it two.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    mark(u'1', 282, u"7"_s);
    output1 *w = openOutput1();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"客戶銷貨資料管理系統"_s);
    EXPECT_EQ(framework::openWindowNamed(u"output1"_s), framework::WindowOpening::Raised) << "one instance";
    EXPECT_EQ(framework::stdforms::openWindows().size(), 1);
    // What the five-line window has not.
    for (const char *name : {"cashbtn", "stmark", "costamt", "taxratebtn", "Readbarcode", "labelbtn", "calendarbtn",
                             "pricerate", "focusT"})
        EXPECT_FALSE(w->findChild<QWidget *>(QString::fromLatin1(name))->isVisibleTo(w)) << name;
    EXPECT_EQ(w->lineGrid()->model()->columnCount(), int(output1::FiveLineColumnCount));
    // The mobile phone stands without its caption; the payment text takes what its field holds (C(30)), not the
    // 30 characters of the standard window's own box: a Chinese text stops at 15 characters.
    QWidget *mobile = w->findChild<QLineEdit *>(u"mobtel"_s);
    ASSERT_TRUE(mobile);
    EXPECT_TRUE(mobile->isVisibleTo(w));
    for (const QLabel *l : mobile->parentWidget()->findChildren<QLabel *>())
        EXPECT_FALSE(l->isVisibleTo(w)) << l->text().toStdString();
    EXPECT_FALSE(w->findChild<QWidget *>(u"unpay"_s)->isVisibleTo(w));
    QLineEdit *payment = w->findChild<framework::getkey *>(u"payment"_s)->text1();
    click(w, cmdmenu::New);
    testsupport::retype(payment, QString(40, u'A'), testsupport::Reach::Focus);
    EXPECT_EQ(payment->text(), QString(30, u'A'));
    // The field's width counts a Chinese character as two, so 20 typed characters are cut at 15 ×
    // 2 = 30, whereas the Latin text above keeps 30 characters.
    testsupport::retype(payment, QString(20, u'貨'), testsupport::Reach::Focus);
    EXPECT_EQ(payment->text(), QString(15, u'貨'));
    closeWindow(w);
}

// Follows one sale through its whole life and checks after each step that lines, header totals,
// goods stock, warehouse stock and customer credit agree. G1 starts at 100 pieces and a 箱 holds
// 12, so each expected stock figure is 100 less twelve times the cases sold.
TEST_F(Output1Window, TwoCasesAreSavedAsTwentyFourPiecesThenEditedAndDeleted)
{
    output1 *w = newSale();
    ASSERT_TRUE(w);
    const int row = typePackageLine(w, u"G1"_s, u"箱"_s, "2");
    const sales::PackageLine l = w->packageLine(row);
    EXPECT_EQ(l.saleprice2, dec("300")) << "the list price by price mode 0";
    // The package figures drive the stock figures: 2 cases × 12 = 24 pieces, and 300 / 12 = 25 a
    // piece. The line amount is taken from the package side, 2 × 300 = 600.
    EXPECT_EQ(l.tradeqty, dec("24"));
    EXPECT_EQ(l.saleprice, dec("25"));
    EXPECT_EQ(w->lineGrid()->model()->text(row, output1::FlAmount), u"600"_s);
    EXPECT_EQ(box(w, "amount"), u"600"_s);

    m_ui.answer({runtime::AnswerNo}); // "Y存檔完成,是否繼續"
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    // A stored line reads: line number, goods code, package quantity, package unit, package price,
    // stock quantity, price per stock unit, line tax.
    EXPECT_EQ(storedLines(u"A00001"_s), QStringList{u"1 G1 2 箱 300 24 25 0"_s});
    EXPECT_EQ(figure(u"SELECT amount FROM OUTP"_s, {}, 3), dec("600"));
    EXPECT_EQ(figure(u"SELECT tax FROM OUTP"_s, {}, 0), dec("30"));
    // The header total is the amount plus 5% tax, 600 + 30 = 630, and it is this total, not the
    // bare amount, that is charged to the customer's credit below.
    EXPECT_EQ(figure(u"SELECT tamount FROM OUTP"_s, {}, 3), dec("630"));
    for (const char *f : {"taxrate", "tax2", "costamt"})
        EXPECT_EQ(cell(u"SELECT %1 FROM OUTP"_s.arg(QString::fromLatin1(f))).toDouble(), 0.0) << f;
    EXPECT_EQ(cell(u"SELECT taxrate FROM OPITEM"_s).toDouble(), 0.0);
    EXPECT_EQ(goodsQty(u"G1"_s), dec("76"));
    EXPECT_EQ(stockQty(u"W1"_s, u"G1"_s), dec("76"));
    EXPECT_EQ(credit(u"C1"_s), dec("630"));
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);

    // Edit: three cases and a line of G2 in pieces.
    click(w, cmdmenu::Edit);
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    typeCell(w, 0, output1::FlPqty, u"3"_s);
    typePackageLine(w, u"G2"_s, u"個"_s, "5");
    m_ui.answer({});
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(storedLines(u"A00001"_s), (QStringList{u"1 G1 3 箱 300 36 25 0"_s, u"2 G2 5 個 100 0 0 0"_s}))
        << "no conversion of 個 to 個: the line keeps conversion 0 and moves nothing";
    // Saving an edit must give back the old quantity before it takes the new one: 76 + 24 - 36 =
    // 64. Taking 36 without the return would leave 40.
    EXPECT_EQ(goodsQty(u"G1"_s), dec("64"));
    EXPECT_EQ(stockQty(u"W1"_s, u"G1"_s), dec("64"));
    EXPECT_EQ(credit(u"C1"_s), dec("1470")) << "900 + 500, tax 70";

    // Deleting asks for confirmation, so the Yes is queued before the click. The delete then
    // reverses the edited figures, not the first ones: 64 + 36 = 100 pieces and 1470 - 1470 = 0
    // credit.
    m_ui.answer({runtime::AnswerYes});
    click(w, cmdmenu::Delete);
    EXPECT_EQ(rows(u"OUTP"_s), 0);
    EXPECT_EQ(rows(u"OPITEM"_s), 0);
    EXPECT_EQ(goodsQty(u"G1"_s), dec("100"));
    EXPECT_EQ(stockQty(u"W1"_s, u"G1"_s), dec("100"));
    EXPECT_EQ(credit(u"C1"_s), dec("0"));
    closeWindow(w);
}

// Lines written by the standard window carry only a stock quantity and a price per piece. This
// window must show them, and save them back unchanged as long as no line is touched.
TEST_F(Output1Window, ASaleOfTheStandardWindowKeepsItsLinesAndStock)
{
    mark(u'1', 282, u"0"_s);
    sales::output *standard = openOutput();
    ASSERT_TRUE(standard);
    click(standard, cmdmenu::New);
    chooseCustomer(standard, u"C1"_s);
    standard->findChild<framework::combo *>(u"stno"_s)->setValue(u"W1"_s);
    typeLine(standard, u"G1"_s, "5", "30");
    typeLine(standard, u"G2"_s, "2", "100");
    m_ui.answer({runtime::AnswerNo});
    ASSERT_TRUE(standard->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    // The stored lines are kept as a snapshot, so that the later save, which changes only the
    // remark, can be compared with exactly what the standard window wrote.
    const QStringList before = storedLines(u"A00001"_s);
    ASSERT_EQ(before.size(), 2);
    closeWindow(standard);
    ASSERT_EQ(goodsQty(u"G1"_s), dec("95"));

    mark(u'1', 282, u"7"_s);
    output1 *w = openOutput1();
    ASSERT_TRUE(w);
    // A stock-unit row takes its amount from the stock quantity and the price per piece, having no
    // package figures to multiply.
    EXPECT_TRUE(w->isStockUnitRow(0));
    EXPECT_EQ(w->lineGrid()->model()->text(0, output1::FlAmount), u"150"_s) << "5 × 30";
    click(w, cmdmenu::Edit);
    w->findChild<framework::getkey *>(u"remark"_s)->setValue(u"改"_s);
    m_ui.answer({});
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(storedLines(u"A00001"_s), before);
    EXPECT_EQ(goodsQty(u"G1"_s), dec("95"));
    EXPECT_EQ(stockQty(u"W1"_s, u"G1"_s), dec("95"));
    EXPECT_EQ(figure(u"SELECT amount FROM OUTP"_s, {}, 3), dec("350"));

    // The first change of such a line makes it a package line in the stock unit: same quantity, same stock.
    click(w, cmdmenu::Edit);
    typeCell(w, 0, output1::FlPackagePrice, u"40"_s);
    // Conversion by the first change fills the package side from the stock side, so 5 pieces
    // become 5 個 and the stock quantity stays 5. That differs from a line typed new in 個, which is
    // stored with a stock quantity of 0.
    EXPECT_FALSE(w->isStockUnitRow(0));
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    // The kept line tax of 8 fits the old amount, 5% of 150 being 7.5. A recalculation on the new
    // 5 × 40 = 200 would give 10.
    EXPECT_EQ(storedLines(u"A00001"_s).first(), u"1 G1 5 個 40 5 40 8"_s) << "the line tax stays as it was stored";
    EXPECT_EQ(goodsQty(u"G1"_s), dec("95"));
    EXPECT_EQ(credit(u"C1"_s), dec("420")) << "200 + 200, tax 20";
    closeWindow(w);
}

TEST_F(Output1Window, AFailedSaveMovesNothingAndKeepsTheEntries)
{
    mark(u'1', 241, u"1"_s); // numbers typed
    output1 *w = newSale();
    ASSERT_TRUE(w);
    testsupport::retype(keyBox(w, "fgetkey1")->text1(), u"T001"_s, testsupport::Reach::Focus);
    // The number is checked while T001 is still free, so it passes. The row that takes it must be
    // inserted after this call, otherwise the clash would show up here and not in the save.
    keyBox(w, "fgetkey1")->valid();
    typePackageLine(w, u"G1"_s, u"箱"_s, "2");
    auto other = m_folder.openAnother();
    ASSERT_TRUE(other);
    // Only a header is inserted through the second connection. An OPITEM count of 0 after the
    // failed save therefore proves that none of this window's lines were left behind.
    ASSERT_TRUE(other->exec(u"INSERT INTO OUTP (tradeno, ctmno) VALUES ('T001', 'C9')"_s));

    EXPECT_FALSE(w->saveDocument());
    EXPECT_EQ(m_ui.texts().last(), u"W此編號已存在檔內"_s) << "the number stored meanwhile is named";
    EXPECT_EQ(rows(u"OPITEM"_s), 0);
    EXPECT_EQ(goodsQty(u"G1"_s), dec("100"));
    EXPECT_EQ(credit(u"C1"_s), dec("0"));
    // The window stays in adding mode with its line intact, which lets the user type another
    // number and save again without entering the sale anew.
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->packageLine(0).pqty1, dec("2"));

    testsupport::retype(keyBox(w, "fgetkey1")->text1(), u"T002"_s, testsupport::Reach::Focus);
    keyBox(w, "fgetkey1")->valid();
    m_ui.answer({runtime::AnswerNo});
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    // Stock and credit move once for the two attempts: 100 - 24 = 76. Had the failed save moved
    // stock as well, 52 would remain.
    EXPECT_EQ(goodsQty(u"G1"_s), dec("76"));
    EXPECT_EQ(credit(u"C1"_s), dec("630"));
    closeWindow(w);
}

TEST_F(Output1Window, PackageUnitEntryReadsBaseSixteenAndRefusesBadInput)
{
    mark(u'1', 306, u"1"_s);
    // The mark holds the unit's name padded with blanks, and it still has to match the 斤 typed in
    // the line.
    mark(u'1', 307, u"斤  "_s);
    mark(u'1', 250, u"2"_s);
    addConversion(u"個"_s, u"斤"_s, "1", "0");
    output1 *w = newSale();
    ASSERT_TRUE(w);
    // In this unit the two digits after the point count sixteenths: 1.08 is 1 + 8/16 = 1.5. With
    // the conversion 1 to 0, the zero taken as 1, the stock quantity is 1.5 × 1 / 1 = 1.5 and the
    // amount 1.5 × 100 = 150.
    const int row = typePackageLine(w, u"G1"_s, u"斤"_s, "1.08", "100");
    EXPECT_EQ(w->packageLine(row).tradeqty, dec("1.5")) << "pquan2 0 counts as 1";
    EXPECT_EQ(w->lineGrid()->model()->text(row, output1::FlAmount), u"150"_s);

    struct Refusal
    {
        int column;
        const char16_t *typed;
        const char16_t *message;
    };
    // 1.8 is refused because its decimals read as 80, beyond 15; eight sixteenths must be typed as
    // 1.08. Each refusal has to leave quantity, unit and stock quantity as they were, so the
    // second case starts from the same line as the first.
    for (const Refusal &r : {Refusal{output1::FlPqty, u"1.8", u"S 單位(斤)以十六進位輸入,小數點後兩位須為00至15"},
                             Refusal{output1::FlPunit, u"XX", u"S 此資料不在檔內"}}) {
        m_ui.reset();
        typeCell(w, row, r.column, QString::fromUtf16(r.typed));
        ASSERT_FALSE(m_ui.texts().isEmpty());
        // The first character of a recorded text is cut off on both sides, so only the wording is
        // compared.
        EXPECT_EQ(m_ui.texts().last().mid(1).trimmed(), QString::fromUtf16(r.message).mid(1).trimmed());
        const sales::PackageLine l = w->packageLine(row);
        EXPECT_EQ(l.pqty1, dec("1.08"));
        EXPECT_EQ(l.punit1.trimmed(), u"斤"_s);
        EXPECT_EQ(l.tradeqty, dec("1.5"));
    }
    // The conversion list of a stock unit without conversions.
    add(u"GOODS"_s, {{u"goodno"_s, u"G9"_s}, {u"unit"_s, u"包"_s}, {u"listprice"_s, num("10")}});
    const int other = typePackageLine(w, u"G9"_s, QString(), "1");
    m_ui.reset();
    // With nothing to choose from, the call returns false after a single message.
    EXPECT_FALSE(w->chooseConversion(other));
    ASSERT_EQ(m_ui.texts().size(), 1);
    EXPECT_EQ(m_ui.texts().first().mid(1).trimmed(), u"此庫存單位未建立單位換算值"_s);
    closeWindow(w);
}

TEST_F(Output1Window, TaxIsFivePercentInWholeUnitsAndPackagePricesLoseTheirTax)
{
    // Under this mark the tax may be typed, so entering lines leaves the tax box at 0.
    mark(u'2', 121, u"1"_s);
    output1 *w = newSale();
    ASSERT_TRUE(w);
    typePackageLine(w, u"G2"_s, u"箱"_s, "1", "105");
    typePackageLine(w, u"G2"_s, u"箱"_s, "1", "210");
    EXPECT_EQ(box(w, "amount"), u"315"_s);
    EXPECT_EQ(box(w, "tax"), u"0"_s) << "the tax follows the tax rule only";
    // The button takes the 5% out of each package price, 105 / 1.05 = 100 and 210 / 1.05 = 200,
    // and puts it in the tax box: 5% of 300 is 15. The total of 315 equals the amount before the
    // click.
    w->findChild<QPushButton *>(u"untaxbtn"_s)->click();
    EXPECT_EQ(w->packageLine(0).saleprice2, dec("100"));
    EXPECT_EQ(w->packageLine(1).saleprice2, dec("200"));
    EXPECT_EQ(box(w, "amount"), u"300"_s);
    EXPECT_EQ(box(w, "tax"), u"15"_s);
    EXPECT_EQ(box(w, "tamount"), u"315"_s);

    // Typed tax is kept by the save; the stored total follows it.
    m_ui.answer({runtime::AnswerNo});
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(figure(u"SELECT tax FROM OUTP"_s, {}, 0), dec("15"));
    EXPECT_EQ(figure(u"SELECT tamount FROM OUTP"_s, {}, 3), dec("315"));
    EXPECT_EQ(credit(u"C1"_s), dec("315"));
    closeWindow(w);
}

TEST_F(Output1Window, AnUnknownCustomerIsRefusedWithoutAnOfferAndTheSalespersonStays)
{
    mark(u'1', 338, u"1"_s); // the standard window would offer to create the customer
    output1 *w = openOutput1();
    ASSERT_TRUE(w);
    click(w, cmdmenu::New);
    m_ui.reset();
    framework::fgetkey *customer = keyBox(w, "fgetkey2");
    testsupport::retype(customer->text1(), u"C9"_s, testsupport::Reach::Focus);
    EXPECT_FALSE(customer->valid());
    ASSERT_EQ(m_ui.texts().size(), 1);
    EXPECT_EQ(m_ui.texts().first().mid(1).trimmed(), u"此資料不在檔內"_s);
    // The count of customers is unchanged, so the refusal created no record for C9.
    EXPECT_EQ(rows(u"CTM"_s), 1);

    add(u"SALES"_s, {{u"salesno"_s, u"S2"_s}, {u"salesname"_s, u"乙"_s}});
    // The salesperson is set before the customer is chosen; in the other order the test could not
    // show that choosing C1 leaves S2 in place.
    w->findChild<framework::combo *>(u"salesno"_s)->setValue(u"S2"_s);
    chooseCustomer(w, u"C1"_s);
    EXPECT_EQ(w->findChild<QLineEdit *>(u"ctmname"_s)->text(), u"客戶C1"_s);
    // The combo's value is the code followed by a blank and more text, so only the part before the
    // first blank is compared.
    EXPECT_EQ(w->findChild<framework::combo *>(u"salesno"_s)->value().section(u' ', 0, 0), u"S2"_s)
        << "the customer's salesperson S1 is not taken";
    closeWindow(w);
}

TEST_F(Output1Window, TheDocumentDiscountPricesOnlyUnpricedLinesInPackagePrices)
{
    mark(u'1', 271, u"4"_s);
    output1 *w = newSale();
    ASSERT_TRUE(w);
    typePackageLine(w, u"G1"_s, u"箱"_s, "1");
    typePackageLine(w, u"G2"_s, u"箱"_s, "1", "50");
    // The goods' fallback price came with the code; the user clears it.
    typeCell(w, 0, output1::FlPackagePrice, u"0"_s);
    w->findChild<framework::getkey *>(u"discrate"_s)->setValue(u"90"_s);
    w->documentDiscountAccepted();
    // The discount starts from the case price of 300: 300 × 90% = 270, and 270 / 12 = 22.5 a
    // piece. The second line already has a price and keeps its 50, which makes the amount 270 + 50
    // = 320.
    EXPECT_EQ(w->packageLine(0).saleprice2, dec("270"));
    EXPECT_EQ(w->packageLine(0).saleprice, dec("22.5"));
    EXPECT_EQ(w->packageLine(1).saleprice2, dec("50"));
    EXPECT_EQ(box(w, "amount"), u"320"_s);
    closeWindow(w);
}

TEST_F(Output1Window, AnEmptyDateUnderDateNumbersIsRefusedByOkAndAcceptedByCancel)
{
    mark(u'1', 241, u"2"_s);
    output1 *w = newSale();
    ASSERT_TRUE(w);
    auto *date = w->findChild<framework::getkey *>(u"tradedate"_s);
    date->setValue(QString());
    m_ui.answer({runtime::AnswerOk});
    // OK keeps the user on the date, Cancel lets him leave it empty. Leaving is not the last
    // check, though: where numbers are built from the date, the save below still fails and stores
    // nothing.
    EXPECT_FALSE(w->dateLeft());
    EXPECT_EQ(m_ui.texts().last(), u"X銷貨日期未輸入"_s);
    m_ui.answer({runtime::AnswerCancel});
    EXPECT_TRUE(w->dateLeft());
    typePackageLine(w, u"G1"_s, u"箱"_s, "1");
    EXPECT_FALSE(w->saveDocument()) << "the numbering refuses the empty date";
    EXPECT_EQ(rows(u"OUTP"_s), 0);
    EXPECT_EQ(goodsQty(u"G1"_s), dec("100"));
    closeWindow(w);
}

TEST_F(Output1Window, AQuotationIsCopiedWithoutItsAddressAndTheTaxWaitsForTheTaxRule)
{
    add(u"QUOT"_s, {{u"quotno"_s, u"Q1"_s},
                    {u"ctmno"_s, u"C1"_s},
                    {u"datadate"_s, QDate(2025, 7, 1)},
                    {u"addresss"_s, u"報價地址"_s},
                    {u"payment"_s, u"現金"_s}});
    add(u"QITEM"_s, {{u"quotno"_s, u"Q1"_s},
                     {u"ctmno"_s, u"C1"_s},
                     {u"line_no"_s, num("1")},
                     {u"goodno"_s, u"G1"_s},
                     {u"pqty1"_s, num("2")},
                     {u"punit1"_s, u"箱"_s},
                     {u"saleprice2"_s, num("300")},
                     {u"pquan1"_s, num("12")},
                     {u"pquan2"_s, num("1")},
                     {u"tradeqty"_s, num("24")},
                     {u"saleprice"_s, num("25")}});
    output1 *w = openOutput1();
    ASSERT_TRUE(w);
    click(w, cmdmenu::New);
    w->findChild<framework::combo *>(u"stno"_s)->setValue(u"W1"_s);
    // Starts as true so that the check after the click also fails if the dialog never opened.
    bool saleBoxShown = true;
    // The handler is registered before the click, because the dialog has to be answered while the
    // click is still being processed. The checks after the click rely on the copy being finished.
    testsupport::whenOpen(u"choiceqt"_s, [&saleBoxShown](framework::stdforms *d) {
        auto *c = static_cast<sales::choiceqt *>(d);
        saleBoxShown = c->saleBox()->isVisibleTo(c);
        c->quotationBox()->setValue(u"Q1"_s);
        c->ok();
    });
    w->findChild<QPushButton *>(u"QuotRef"_s)->click();
    EXPECT_FALSE(saleBoxShown) << "a quotation only";
    EXPECT_EQ(keyBox(w, "fgetkey2")->value().trimmed(), u"C1"_s);
    EXPECT_EQ(box(w, "addresss"), u"台北市一路C1"_s) << "the customer's address, not the quotation's";
    EXPECT_EQ(w->packageLine(0).tradeqty, dec("24"));
    EXPECT_EQ(box(w, "amount"), u"600"_s);
    // The copy leaves the tax at 0 and the save applies the tax rule: the credit below is 600 + 30
    // = 630, although the box showed no tax beforehand.
    EXPECT_EQ(box(w, "tax"), u"0"_s);

    m_ui.answer({runtime::AnswerNo});
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(storedLines(u"A00001"_s), QStringList{u"1 G1 2 箱 300 24 25 0"_s});
    EXPECT_EQ(credit(u"C1"_s), dec("630"));
    closeWindow(w);
}

} // namespace
