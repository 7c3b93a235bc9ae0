// The purchase return window's entry driven by keys: the two roads of loading a purchase and their refusals, the
// question before held lines are replaced, and the default prices of a line by the setting, the supplier's history
// and the exchange rate.

#include "inpbackfixture.h"

#include "database/rules/billingmonth.h"
#include "framework/inputboxes.h"

namespace inpbacktest {
namespace {

class InpbackEntry : public InpbackTest
{
protected:
    // New, Enter walked to the supplier box, `supno` typed (none when empty).
    void beginReturn(const QString &supno)
    {
        testsupport::alt('A');
        ASSERT_TRUE(testsupport::waitForFocus(u"tradedate"_s));
        ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
        enter(supno);
    }
    // The purchase number typed into "進貨單號", walked to from the supplier box.
    static void typePurchase(const QString &tradeno)
    {
        ASSERT_TRUE(testsupport::enterTo(u"otradeno"_s));
        enter(tradeno);
    }
};

// With no supplier the typed purchase gives the return its supplier, currency, rate, address and billing month,
// and its lines with their prices as they stand (the line bought at 0 stays 0).
TEST_F(InpbackEntry, ATypedPurchaseGivesItsSupplierAndItsPricesAsTheyStand)
{
    exec(u"UPDATE INP SET curtype = 'USD', exrate = 320000"_s); // 32.0000
    inpback *w = openReturn();
    ASSERT_TRUE(w);
    beginReturn(QString());
    typePurchase(u"P1"_s);
    clickLoad(w);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(testsupport::boxText(w, u"fgetkey2"_s).trimmed(), u"S1"_s);
    EXPECT_EQ(testsupport::boxText(w, u"supname"_s), u"大同五金"_s);
    EXPECT_EQ(testsupport::boxText(w, u"addresss"_s), u"台北進貨倉"_s);
    EXPECT_EQ(testsupport::boxText(w, u"monthsec"_s).trimmed(),
              database::rules::supplierBillingMonth(25, kToday, kToday).trimmed());
    engine::ViewCursor *h = w->session()->viewCursor(u"inpback_v"_s);
    EXPECT_EQ(h->text(u"curtype"_s).trimmed(), u"USD"_s);
    EXPECT_EQ(shown(h->value(u"exrate"_s)), u"32"_s);
    const QStringList lines = gridLines(w);
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{u"1:G1:2:60"_s, u"2:B7:3:0"_s, u"3:G3:4:30"_s, u"4::0:0"_s}));
    testsupport::alt('U');
}

// What refuses a load or changes nothing: a purchase number not on file, a supplier without purchases, the list
// quit, held lines kept by No; Yes replaces them by the chosen purchase's.
TEST_F(InpbackEntry, ALoadRefusedOrDeclinedLeavesTheReturnAsItWas)
{
    add(u"SUP"_s, {{u"supno"_s, u"S2"_s}, {u"supname"_s, u"無進貨廠商"_s}});
    inpback *w = openReturn();
    ASSERT_TRUE(w);

    // A number not in INP is refused by its box.
    beginReturn(QString());
    typePurchase(u"P9"_s);
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"此資料不在檔內"_s);
    testsupport::alt('U');

    // A supplier without purchases: told, no list, no lines.
    beginReturn(u"S2"_s);
    const int seen = boxes.count();
    clickLoad(w);
    ASSERT_TRUE(boxes.waitForBoxes(seen + 1));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"進貨單資料中,並無此廠商資料"_s);
    EXPECT_EQ(w->lineGrid()->model()->rowCount(), 0);
    testsupport::alt('U');

    // The supplier's second purchase, P2 of one line, is offered after P1 (by date).
    add(u"INP"_s, {{u"tradeno"_s, u"P2"_s}, {u"tradedate"_s, QDate(2024, 5, 9)}, {u"supno"_s, u"S1"_s}});
    add(u"IPITEM"_s, {{u"tradeno"_s, u"P2"_s},
                      {u"line_no"_s, num("1")},
                      {u"goodno"_s, u"G3"_s},
                      {u"tradeqty"_s, num("9")},
                      {u"saleprice"_s, num("31")}});
    beginReturn(u"S1"_s);
    loadFromList(w, -1);
    EXPECT_EQ(w->lineGrid()->model()->rowCount(), 0) << "the list quit";
    EXPECT_EQ(testsupport::boxText(w, u"otradeno"_s).trimmed(), QString());
    loadFromList(w, 0);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, inpback::ColQty);
    enter(u"5"_s);
    const QStringList held = gridLines(w);
    ASSERT_EQ(held.first(), u"1:G1:5:60"_s);

    struct Case
    {
        const char *name;
        Qt::Key answer;
        QString otradeno;
        QString first;
        int rows;
    };
    const Case cases[] = {{"No keeps the lines held", Qt::Key_N, u"P1"_s, u"1:G1:5:60"_s, 23},
                          {"Yes replaces them", Qt::Key_Y, u"P2"_s, u"1:G3:9:31"_s, 21}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = boxes.count();
        boxes.answer({{c.answer}});
        loadFromList(w, 1);
        ASSERT_EQ(boxes.count(), before + 1);
        EXPECT_EQ(boxes.texts().last().trimmed(), u"目前退貨明細中有資料,是否刪除"_s);
        EXPECT_EQ(testsupport::boxText(w, u"otradeno"_s).trimmed(), c.otradeno);
        const QStringList lines = gridLines(w);
        EXPECT_EQ(lines.size(), c.rows);
        EXPECT_EQ(lines.value(0), c.first);
    }
    testsupport::alt('U');
}

// A line priced 0 takes a price when its goods are left, by 1/291: "0" the cost ÷ the rate, "1" the supplier's
// latest purchase price (0 when it never sold the goods at a price), other values nothing; entering its price
// cell while it is still 0 gives the cost ÷ the rate in every case.
TEST_F(InpbackEntry, ALinePriceFollowsTheSettingTheHistoryAndTheRate)
{
    mark(u'1', 278, u"1"_s); // foreign currencies: the rate box shows
    add(u"GOODS"_s, {{u"goodno"_s, u"G4"_s}, {u"goodname"_s, u"貨品G4"_s}, {u"cost"_s, num("80")}});
    struct Case
    {
        const char *mode, *rate;
        QString goods;
        const char *afterGoods, *afterPriceCell;
    };
    const Case cases[] = {
        {"0", "1", u"G1"_s, "50", "50"}, {"0", "2", u"G1"_s, "25", "25"}, {"1", "1", u"G1"_s, "60", "60"},
        {"1", "1", u"B7"_s, "0", "7"},   {"1", "2", u"G4"_s, "0", "40"},  {"2", "2", u"G1"_s, "0", "25"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " at " + c.rate + " " + c.goods.toStdString());
        mark(u'1', 291, QString::fromLatin1(c.mode));
        inpback *w = openReturn();
        ASSERT_TRUE(w);
        beginReturn(u"S1"_s);
        ASSERT_TRUE(testsupport::enterTo(u"exrate"_s));
        testsupport::retype(w->findChild<framework::getkey *>(u"exrate"_s)->text1(), QString::fromLatin1(c.rate));
        testsupport::key(Qt::Key_Return);
        framework::sgrid *grid = w->lineGrid()->grid1();
        testsupport::clickCell(grid, 0, inpback::ColGoodno);
        enter(c.goods);
        framework::CursorModel *lines = w->lineGrid()->model();
        EXPECT_EQ(shown(lines->value(0, u"saleprice"_s)), QString::fromLatin1(c.afterGoods));
        testsupport::clickCell(grid, 0, inpback::ColPrice);
        EXPECT_EQ(shown(lines->value(0, u"saleprice"_s)), QString::fromLatin1(c.afterPriceCell));
        testsupport::alt('U');
        w->release();
    }
}

} // namespace
} // namespace inpbacktest
