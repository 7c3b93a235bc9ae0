// The kit's one tax and totals routine: a table of orders under the tax kinds and rate settings (rates per document
// off and on, a stored rate of 0 and of 10, the English tax kind, a base smaller than the amount, each line rounded
// on its own, the "折" lines), then a host whose boxes the routine reads and writes together.
#include "touchfixture.h"

#include "engine/cursor.h"
#include "framework/inputboxes.h"
#include "support/toolbox.h"
#include "touchkit/totals/ordertotals.h"
#include "touchkit/tsorder.h"

namespace {

using namespace touchtest;
using engine::Decimal;
using testsupport::dec;
using touchkit::totals::TotalLine;

struct TaxCase
{
    const char *name;
    const char *perDocument; // 3/95
    const char *english;     // 0/97
    const char *oldRule;     // 4/235, which no longer decides the rate
    QString taxKind;
    const char *storedRate, *hostTax;
    std::vector<TotalLine> lines;
    std::optional<const char *> base;
    int decimals;
    const char *amount, *discount, *tax, *total;
};

TotalLine line(const char *qty, const char *price, const QString &okind = {})
{
    return {dec(qty), dec(price), okind};
}

const QString kAdded = u"三聯"_s;

const TaxCase kCases[] = {
    {"ThreePartEightyFourEightyFour",
     "0",
     "0",
     "0",
     kAdded,
     "0",
     "0",
     {line("2", "35"), line("1", "10")},
     {},
     0,
     "80",
     "0",
     "4",
     "84"},
    {"StoredTenWithoutRatesPerDocumentIsFive",
     "0",
     "0",
     "!",
     kAdded,
     "10",
     "0",
     {line("1", "200")},
     {},
     0,
     "200",
     "0",
     "10",
     "210"},
    {"StoredTenWithRatesPerDocument",
     "!",
     "0",
     "0",
     kAdded,
     "10",
     "0",
     {line("1", "200")},
     {},
     0,
     "200",
     "0",
     "20",
     "220"},
    {"StoredZeroWithRatesPerDocumentCountsAsFive",
     "!",
     "0",
     "0",
     kAdded,
     "0",
     "0",
     {line("1", "200")},
     {},
     0,
     "200",
     "0",
     "10",
     "210"},
    {"AnotherTaxKindKeepsTheHostsTax",
     "!",
     "0",
     "0",
     u"二聯"_s,
     "10",
     "7",
     {line("1", "200")},
     {},
     0,
     "200",
     "0",
     "7",
     "207"},
    {"EnglishPlusTax", "0", "!", "0", u"Plus_tax"_s, "0", "0", {line("1", "200")}, {}, 0, "200", "0", "10", "210"},
    {"ThreePartInEnglishModeKeepsTheHostsTax",
     "0",
     "!",
     "0",
     kAdded,
     "0",
     "3",
     {line("1", "200")},
     {},
     0,
     "200",
     "0",
     "3",
     "203"},
    {"TaxOnTheBaseGiven",
     "0",
     "0",
     "0",
     kAdded,
     "0",
     "0",
     {line("1", "300")},
     "250",
     2,
     "300.00",
     "0.00",
     "12.50",
     "312.50"},
    {"TaxRoundedToTheAmountDecimals",
     "0",
     "0",
     "0",
     kAdded,
     "0",
     "0",
     {line("1", "250")},
     {},
     0,
     "250",
     "0",
     "13",
     "263"},
    {"EachLineRoundedOnItsOwn",
     "0",
     "0",
     "0",
     u"二聯"_s,
     "0",
     "0",
     {line("1", "0.005"), line("1", "0.005")},
     {},
     2,
     "0.02",
     "0.00",
     "0.00",
     "0.02"},
    {"DiscountLines",
     "0",
     "0",
     "0",
     kAdded,
     "0",
     "0",
     {line("1", "100"), line("1", "-20", u"折"_s)},
     {},
     0,
     "80",
     "-20",
     "4",
     "84"},
};

class OrderTax : public ::testing::TestWithParam<TaxCase>
{
protected:
    testsupport::ScopedRuntimeState m_state;
};

TEST_P(OrderTax, Totals)
{
    const TaxCase &c = GetParam();
    testsupport::mark(u'3', 95, QString::fromLatin1(c.perDocument));
    testsupport::mark(u'0', 97, QString::fromLatin1(c.english));
    testsupport::mark(u'4', 235, QString::fromLatin1(c.oldRule));
    touchkit::totals::TotalsInput in;
    in.lines = c.lines;
    in.taxKind = c.taxKind;
    in.storedRate = dec(c.storedRate);
    in.hostTax = dec(c.hostTax);
    if (c.base)
        in.taxBase = dec(*c.base);
    in.amountDecimals = c.decimals;
    const touchkit::totals::Totals t = touchkit::totals::compute(in);
    EXPECT_EQ(t.amount.toString(c.decimals), QString::fromLatin1(c.amount));
    EXPECT_EQ(t.discount.toString(c.decimals), QString::fromLatin1(c.discount));
    EXPECT_EQ(t.tax.toString(c.decimals), QString::fromLatin1(c.tax));
    EXPECT_EQ(t.total.toString(c.decimals), QString::fromLatin1(c.total));
}

INSTANTIATE_TEST_SUITE_P(Kit, OrderTax, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TaxCase> &i) { return std::string(i.param.name); });

class HostTotals : public TouchTest
{
protected:
    void SetUp() override
    {
        TouchTest::SetUp();
        m_host = new touchkit::tsorder;
        ASSERT_TRUE(m_host->open());
        ASSERT_TRUE(m_host->newOrder());
    }
    void add(const char *qty, const char *price, const QString &okind = {})
    {
        touchkit::OrderLine l;
        l.goodno = u"TSG001"_s;
        l.goodname2 = u"菜"_s;
        l.tsmno = u"A"_s;
        l.tradeqty = dec(qty);
        l.saleprice = dec(price);
        l.okind = okind;
        ASSERT_TRUE(m_host->appendLine(l));
    }
    framework::getkey *key(const char *name) const
    {
        return m_host->findChild<framework::getkey *>(QString::fromLatin1(name));
    }
    QString text(const char *name) const
    {
        return m_host->findChild<framework::stextbox *>(QString::fromLatin1(name))->text();
    }
    touchkit::tsorder *m_host = nullptr;
};

// The boxes the routine reads (the tax kind, the tax shown, the header's rate and every line) and the four it
// writes together.
TEST_F(HostTotals, ReadsTheHostAndWritesItsBoxesTogether)
{
    add("2", "35");
    add("1", "10");
    key("getkey11")->setValue(u"三聯"_s);
    touchkit::totals::refreshTotals(*m_host);
    EXPECT_EQ(key("getkey6")->value(), u"80"_s);
    EXPECT_EQ(key("getkey7")->value(), u"4"_s);
    EXPECT_EQ(text("stextbox3"), u"84"_s);
    EXPECT_EQ(text("stextbox4"), u"0"_s);

    // The header's own rate with rates per document; a discount line lowers the amount and shows on its own.
    testsupport::mark(u'3', 95, u"!"_s);
    engine::ViewCursor *header = m_host->session()->viewCursor(u"outp_v"_s);
    ASSERT_TRUE(header->setValue(header->fieldIndex(u"taxrate"_s), testsupport::num("10")));
    add("1", "-20", u"折"_s);
    touchkit::totals::refreshTotals(*m_host);
    EXPECT_EQ(key("getkey6")->value(), u"60"_s);
    EXPECT_EQ(key("getkey7")->value(), u"6"_s);
    EXPECT_EQ(text("stextbox3"), u"66"_s);
    EXPECT_EQ(text("stextbox4"), u"-20"_s);

    // Another tax kind keeps the tax the host shows, and the total follows it.
    key("getkey11")->setValue(u"二聯"_s);
    key("getkey7")->setValue(u"3"_s);
    touchkit::totals::refreshTotals(*m_host);
    EXPECT_EQ(key("getkey7")->value(), u"3"_s);
    EXPECT_EQ(text("stextbox3"), u"63"_s);
}

} // namespace
