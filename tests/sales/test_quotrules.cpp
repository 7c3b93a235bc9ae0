// The quotation rules on the quotation views of a session: price proposals, the header tax, the save's
// preparation of the lines, and the copy of a stored quotation.

#include "quotfixture.h"

#include "engine/session.h"

namespace quottest {
namespace {

class QuotRulesTest : public QuotTest
{
protected:
    void SetUp() override
    {
        QuotTest::SetUp();
        host = std::make_unique<engine::DataSession>(db());
        ASSERT_TRUE(host->useView(u"QUOT_V"_s, u"quot_v"_s, engine::Buffering::Row));
        ASSERT_TRUE(host->useView(u"QITEM_V"_s, u"qitem_v"_s, engine::Buffering::Table));
    }
    engine::ViewCursor *header() { return host->viewCursor(u"quot_v"_s); }
    engine::ViewCursor *lines() { return host->viewCursor(u"qitem_v"_s); }
    void line(const QString &no, const QString &goods, const QString &qty, const QString &price,
              const QString &cost = u"0"_s)
    {
        lines()->appendRow();
        lines()->setValue(u"line_no"_s, dec(no));
        lines()->setValue(u"goodno"_s, goods);
        lines()->setValue(u"tradeqty"_s, dec(qty));
        lines()->setValue(u"saleprice"_s, dec(price));
        lines()->setValue(u"cost"_s, dec(cost));
    }
    std::string column(const QString &field) { return lineColumn(lines(), field); }
    std::unique_ptr<engine::DataSession> host;
};

// The price a line gets on entering its price cell, by the quotation price mode, the customer's dealer level
// and whether the customer was quoted these goods before.
TEST_F(QuotRulesTest, PriceProposalByModeLevelAndEarlierQuotation)
{
    addQuotation(u"Q90001"_s, u"C001"_s, QDate(2026, 1, 5), {{u"G1"_s, u"1"_s, u"9.5"_s}});
    addQuotation(u"Q90002"_s, u"C001"_s, QDate(2026, 2, 5), {{u"G1"_s, u"1"_s, u"9.25"_s}});
    addQuotation(u"Q90003"_s, u"C001"_s, QDate(2026, 2, 5), {{u"G3"_s, u"1"_s, u"0"_s}});
    addQuotation(u"Q90004"_s, u"C001"_s, QDate(2026, 1, 1), {{u"G1"_s, u"1"_s, u"7"_s}});
    struct Row
    {
        const char *mode, *ctm, *goods, *typed, *price, *cost;
    };
    const Row rows[] = {
        {"0", "C001", "G1", "0", "10", "4"},   // list price, standard cost
        {"0", "C001", "G1", "12", "12", "4"},  // a typed price stays
        {"1", "C001", "G1", "0", "9.25", "4"}, // the latest quotation (the latest date, stored last)
        {"1", "C001", "G3", "0", "0", "4"},    // a latest price of 0 proposes 0
        {"1", "C002", "G1", "0", "10", "4"},   // never quoted: the list price
        {"2", "C001", "G1", "0", "8", "4"},    // level 3 price
        {"2", "C001", "G2", "0", "20", "4"},   // level price 0: the list price
        {"2", "C002", "G3", "0", "30", "4"},   // level 0 is the list price
        {"2", "C999", "G1", "0", "10", "4"},   // an unknown customer counts as level 0
        {"4", "C001", "G1", "0", "0", "4"},    // prices come from the document discount
        {"0", "C001", "NONE", "0", "0", "0"},  // unknown goods: nothing to propose
        {"1", "C001", "NONE", "0", "0", "0"},
    };
    for (const Row &r : rows) {
        const sales::LinePrice p = sales::proposeLinePrice(db(), QString::fromUtf8(r.mode), QString::fromUtf8(r.ctm),
                                                           QString::fromUtf8(r.goods), {D(r.typed), engine::Decimal()});
        EXPECT_EQ(plain(p.price).toStdString(), r.price) << r.mode << " " << r.ctm << " " << r.goods;
        EXPECT_EQ(plain(p.cost).toStdString(), r.cost) << r.mode << " " << r.ctm << " " << r.goods;
    }
    // Moving-average cost basis, and a cost already on the line stays.
    mark(u'1', 328, u"1"_s);
    EXPECT_EQ(plain(sales::proposeLinePrice(db(), u"0"_s, u"C001"_s, u"G1"_s, {D("0"), D("0")}).cost), u"6"_s);
    EXPECT_EQ(plain(sales::proposeLinePrice(db(), u"0"_s, u"C001"_s, u"G1"_s, {D("0"), D("3")}).cost), u"3"_s);
}

// The header tax on screen by tax kind, with and without a typed tax; the rate 0 counts as 5.
TEST_F(QuotRulesTest, HeaderTaxByKindAndTypedTax)
{
    struct Row
    {
        const char *typing, *perDoc;
        int kind;
        const char *rate, *typed, *tax, *total;
    };
    const Row rows[] = {
        {"0", " ", 1, "5", "0", "2", "32"},  // 30 × 5 % = 1.5 → 2
        {"0", " ", 2, "5", "0", "0", "30"},  // included: no tax on screen
        {"0", " ", 3, "5", "0", "0", "30"},  // exempt
        {"0", " ", 1, "10", "0", "2", "32"}, // without rates per document every quotation is at 5 %
        {"0", "!", 1, "10", "0", "3", "33"}, // its own rate
        {"0", "!", 1, "0", "0", "2", "32"},  // a stored 0 counts as 5 %
        {"0", " ", 1, "5", "7", "2", "32"},  // a typed tax is ignored unless typing is on
        {"1", " ", 1, "5", "7", "7", "37"},  // typed tax stands
        {"1", " ", 1, "5", "0", "2", "32"},  // typed 0 under added tax is computed
        {"1", " ", 2, "5", "4", "4", "34"},  // typed under included tax
    };
    for (const Row &r : rows) {
        runtime::Settings::instance().setMark(u'2', 121, 1, QString::fromUtf8(r.typing));
        runtime::Settings::instance().setMark(u'3', 95, 1, QString::fromUtf8(r.perDoc));
        const sales::HeaderTax h = sales::headerTax(D("30"), D("7.5"), r.kind, D(r.rate), D(r.typed), 0);
        EXPECT_EQ(plain(h.tax).toStdString(), r.tax) << r.typing << r.perDoc << r.kind << " " << r.rate;
        EXPECT_EQ(plain(h.tamount).toStdString(), r.total) << r.typing << r.perDoc << r.kind << " " << r.rate;
        EXPECT_EQ(h.prate.toString(4), u"0.2500"_s);
    }
    EXPECT_EQ(plain(sales::headerTax(D("0"), D("0"), 1, D("5"), D("0"), 0).prate), u"0"_s);
}

// The save's preparation: blank-goods lines go, quantity-0 lines stay, the lines take the header's values and
// are numbered with unnumbered lines first; taxes and totals as the shared rules give them.
TEST_F(QuotRulesTest, SavePreparationOfTheLines)
{
    header()->appendRow();
    header()->setValue(u"quotno"_s, u"Q1"_s);
    header()->setValue(u"ctmno"_s, u"C001"_s);
    header()->setValue(u"datadate"_s, QDate(2026, 3, 1));
    header()->setValue(u"curtype"_s, u"NTD"_s);
    header()->setValue(u"exrate"_s, dec(u"1"_s));
    header()->setValue(u"taxmark"_s, dec(u"1"_s));
    header()->setValue(u"taxrate"_s, dec(u"5"_s));
    line(u"2"_s, u"G1"_s, u"1"_s, u"10"_s, u"4"_s);
    line(u"0"_s, u""_s, u"5"_s, u"100"_s);
    line(u"1"_s, u"G2"_s, u"1"_s, u"10"_s, u"12.5"_s);
    line(u"3"_s, u"G3"_s, u"0"_s, u"30"_s);
    line(u"0"_s, u"G3"_s, u"1"_s, u"10"_s, u"2"_s);
    sales::prepareQuotationSave(*host);
    // View order is the grid's until the save; numbers say where each line goes.
    EXPECT_EQ(column(u"goodno"_s), "G1 G2 G3 G3");
    EXPECT_EQ(column(u"line_no"_s), "3 2 4 1");
    EXPECT_EQ(column(u"taxamt"_s), "0 1 0 1");
    EXPECT_EQ(column(u"profit"_s), "6 -2.5 30 8");
    EXPECT_EQ(column(u"quotno"_s), "Q1 Q1 Q1 Q1");
    EXPECT_EQ(column(u"ctmno"_s), "C001 C001 C001 C001");
    EXPECT_EQ(column(u"taxrate"_s), "5 5 5 5");
    EXPECT_EQ(plain(header()->number(u"amount"_s)), u"30"_s);
    EXPECT_EQ(plain(header()->number(u"tax"_s)), u"2"_s);
    EXPECT_EQ(plain(header()->number(u"tamount"_s)), u"32"_s);
    EXPECT_EQ(plain(header()->number(u"totcost"_s)), u"19"_s);
    EXPECT_EQ(header()->number(u"prate"_s).toString(4), u"0.3667"_s);

    // Included tax: the contained tax and the line shares; exempt: nothing.
    header()->setValue(u"taxmark"_s, dec(u"2"_s));
    sales::prepareQuotationSave(*host);
    EXPECT_EQ(plain(header()->number(u"tax"_s)), u"0"_s);
    EXPECT_EQ(plain(header()->number(u"tax2"_s)), u"1"_s);
    header()->setValue(u"taxmark"_s, dec(u"3"_s));
    sales::prepareQuotationSave(*host);
    EXPECT_EQ(column(u"taxamt"_s), "0 0 0 0");
    EXPECT_EQ(plain(header()->number(u"tax2"_s)), u"0"_s);
}

// The copy of a stored quotation replaces the lines and the copied header fields, and keeps the number,
// salesperson, address, rate and user fields of the quotation being written.
TEST_F(QuotRulesTest, CopyOfAStoredQuotation)
{
    addQuotation(u"Q80001"_s, u"C002"_s, QDate(2026, 2, 1), {{u"G2"_s, u"2"_s, u"20"_s}, {u"G3"_s, u"1"_s, u"30"_s}},
                 {{u"payment"_s, u"月結"_s},
                  {u"vaidity"_s, u"一個月"_s},
                  {u"salesno"_s, u"S9"_s},
                  {u"addresss"_s, u"他處"_s},
                  {u"udfkey1"_s, u"來源"_s},
                  {u"amount"_s, dec(u"70"_s)},
                  {u"taxrate"_s, dec(u"10"_s)}});
    header()->appendRow();
    header()->setValue(u"quotno"_s, u"Q2"_s);
    header()->setValue(u"salesno"_s, u"S1"_s);
    header()->setValue(u"addresss"_s, u"此處"_s);
    header()->setValue(u"udfkey1"_s, u"自己"_s);
    header()->setValue(u"taxrate"_s, dec(u"5"_s));
    line(u"1"_s, u"G1"_s, u"1"_s, u"10"_s);
    EXPECT_FALSE(sales::copyStoredQuotation(*host, u"NOPE"_s));
    EXPECT_EQ(column(u"goodno"_s), "G1");
    ASSERT_TRUE(sales::copyStoredQuotation(*host, u"Q80001"_s));
    EXPECT_EQ(column(u"goodno"_s), "G2 G3");
    EXPECT_EQ(column(u"saleprice"_s), "20 30");
    EXPECT_EQ(header()->text(u"quotno"_s), u"Q2"_s);
    EXPECT_EQ(header()->text(u"salesno"_s), u"S1"_s);
    EXPECT_EQ(header()->text(u"addresss"_s), u"此處"_s);
    EXPECT_EQ(header()->text(u"udfkey1"_s), u"自己"_s);
    EXPECT_EQ(plain(header()->number(u"taxrate"_s)), u"5"_s);
    EXPECT_EQ(header()->text(u"ctmno"_s), u"C002"_s);
    EXPECT_EQ(header()->text(u"payment"_s), u"月結"_s);
    EXPECT_EQ(header()->text(u"vaidity"_s), u"一個月"_s);
    EXPECT_EQ(plain(header()->number(u"amount"_s)), u"70"_s);
}

// The customer fills address and payment every time; "#n" picks a delivery address.
TEST_F(QuotRulesTest, CustomerFillAndAddressCodes)
{
    header()->appendRow();
    header()->setValue(u"addresss"_s, u"舊地址"_s);
    ASSERT_TRUE(sales::fillFromCustomer(db(), *header(), u"C001"_s));
    EXPECT_EQ(header()->text(u"addresss"_s), u"台北市一路1號"_s);
    EXPECT_EQ(header()->text(u"payment"_s), u"月結 30天期票,結帳日:25"_s);
    EXPECT_FALSE(sales::fillFromCustomer(db(), *header(), u"C999"_s));
    EXPECT_EQ(sales::deliveryAddressCode(db(), u"C001"_s, u"#2"_s), u"台北市二路2號"_s);
    EXPECT_EQ(sales::deliveryAddressCode(db(), u"C001"_s, u"#3"_s), QString());
    EXPECT_EQ(sales::deliveryAddressCode(db(), u"C999"_s, u"#1"_s), QString());
    EXPECT_EQ(sales::deliveryAddressCode(db(), u"C001"_s, u"#9"_s), std::nullopt);
}

} // namespace
} // namespace quottest
