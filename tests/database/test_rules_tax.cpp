// Document amounts, taxes and line tax shares by tax kind, and the cost totals of quotations and sales.
#include "database/rules/tax.h"
#include "rulesfixture.h"
#include "runtime/settings.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace database::rules;
using engine::Decimal;
using rulestest::dec;
using rulestest::RulesSettings;
using rulestest::setMark;

namespace {

struct TaxCase
{
    const char *name;
    int taxmark;
    const char *rate;
    int d;
    TaxRounding rounding;
    std::optional<const char *> typed;
    std::vector<std::pair<const char *, const char *>> lines; // tradeqty, saleprice
    const char *amount, *tax, *tamount, *tax2;
    std::vector<const char *> taxamt;
};

const auto Sales = TaxRounding::AmountDecimalsThenWhole;
const auto Purchase = TaxRounding::Whole;

const std::vector<TaxCase> kTaxCases = {
    // Two lines of 10 at 5 % added tax with no amount decimals: the tax is 1, each share rounds to 1, and the
    // difference of −1 goes to the first line.
    {"sale_two_lines_added", 1, "5", 0, Sales, {}, {{"1", "10"}, {"1", "10"}}, "20", "1", "21", "0", {"0", "1"}},
    // One line of 105 tax included at 5 %: the total holds 5 of tax.
    {"purchase_included", 2, "5", 0, Purchase, {}, {{"1", "105"}}, "105", "0", "105", "5", {"5"}},
    {"exempt", 3, "5", 2, Sales, {}, {{"2", "50"}}, "100", "0", "100", "0", {"0"}},
    // With amount decimals the computed tax 6.17 is kept in whole units, and the line share follows the stored 6.
    {"sale_fraction_whole_units", 1, "5", 2, Sales, {}, {{"1", "123.45"}}, "123.45", "6", "129.45", "0", {"6"}},
    // The sales side rounds to the amount decimals before keeping whole units (12.4996 → 12.500 → 13); the
    // purchase side rounds to a whole unit at once (12).
    {"sales_rounding", 1, "5", 3, Sales, {}, {{"1", "249.992"}}, "249.992", "13", "262.992", "0", {"13"}},
    {"purchase_rounding", 1, "5", 3, Purchase, {}, {{"1", "249.992"}}, "249.992", "12", "261.992", "0", {"12"}},
    // A typed tax stands; a typed 0 under tax added is computed.
    {"typed_added", 1, "5", 0, Sales, "7", {{"1", "100"}}, "100", "7", "107", "0", {"7"}},
    {"typed_zero_added", 1, "5", 0, Sales, "0", {{"1", "100"}}, "100", "5", "105", "0", {"5"}},
    {"typed_included", 2, "5", 0, Sales, "3", {{"1", "100"}}, "100", "3", "103", "5", {"5"}},
    // Only lines with an amount carry a share: the first such line takes the difference.
    {"difference_on_first_line_with_amount",
     2,
     "5",
     0,
     Purchase,
     {},
     {{"0", "5"}, {"3", "3.33"}, {"2", "3.5"}},
     "17",
     "0",
     "17",
     "1",
     {"0", "1", "0"}},
    // Lines without amounts keep a typed tax that no line carries.
    {"no_line_with_amount", 1, "5", 0, Sales, "5", {{"0", "10"}}, "0", "5", "5", "0", {"0"}},
    {"rate_ten", 1, "10", 2, Purchase, {}, {{"3", "33.33"}}, "99.99", "10", "109.99", "0", {"10.00"}},
};

class DocumentTax : public ::testing::TestWithParam<TaxCase>
{
};

TEST_P(DocumentTax, AmountsAndShares)
{
    const TaxCase &c = GetParam();
    TaxInput in;
    in.taxmark = c.taxmark;
    in.rate = dec(c.rate);
    in.amountDecimals = c.d;
    in.rounding = c.rounding;
    if (c.typed)
        in.typedTax = dec(*c.typed);
    std::vector<TaxLine> lines;
    for (const auto &[q, p] : c.lines)
        lines.push_back({dec(q), dec(p)});
    const TaxResult r = computeTax(in, lines);
    EXPECT_EQ(r.amount, dec(c.amount));
    EXPECT_EQ(r.tax, dec(c.tax));
    EXPECT_EQ(r.tax.scale(), 0);
    EXPECT_EQ(r.tamount, dec(c.tamount));
    EXPECT_EQ(r.tamount, r.amount + r.tax);
    EXPECT_EQ(r.tax2, dec(c.tax2));
    EXPECT_EQ(r.rate, dec(c.rate));
    ASSERT_EQ(r.taxamt.size(), c.taxamt.size());
    Decimal sum;
    for (size_t i = 0; i < c.taxamt.size(); ++i) {
        EXPECT_EQ(r.taxamt[i], dec(c.taxamt[i])) << "line " << i;
        sum += r.taxamt[i];
    }
    // The shares add up to the document's tax whenever a line has an amount.
    const bool anyAmount =
        std::any_of(lines.begin(), lines.end(), [](const TaxLine &l) { return !(l.tradeqty * l.saleprice).isZero(); });
    if (anyAmount && c.taxmark != TaxExempt) {
        EXPECT_EQ(sum, c.taxmark == TaxIncluded ? r.tax2 : r.tax);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, DocumentTax, ::testing::ValuesIn(kTaxCases),
                         [](const ::testing::TestParamInfo<TaxCase> &i) { return std::string(i.param.name); });

TEST_F(RulesSettings, RatesAndKinds)
{
    // Without rates per document every computation uses 5, whatever the document holds.
    setMark(u'3', 95, "0");
    setMark(u'3', 90, "10   ");
    EXPECT_EQ(defaultTaxRate(), dec("5"));
    EXPECT_EQ(effectiveTaxRate(dec("10")), dec("5"));
    setMark(u'3', 95, "!");
    EXPECT_EQ(defaultTaxRate(), dec("10"));
    EXPECT_EQ(effectiveTaxRate(dec("10")), dec("10"));
    EXPECT_EQ(effectiveTaxRate(dec("0")), dec("5"));
    setMark(u'3', 90, "    0");
    EXPECT_EQ(defaultTaxRate(), dec("5"));

    const std::pair<const char *, int> kinds[] = {{"0", 1}, {"1", 2}, {"2", 3}, {" ", 1}};
    for (const auto &[mark, kind] : kinds) {
        setMark(u'1', 279, mark);
        EXPECT_EQ(defaultTaxMark(), kind) << mark;
    }
    setMark(u'2', 121, "1");
    EXPECT_TRUE(runtime::taxMayBeTyped());
    setMark(u'2', 121, "0");
    EXPECT_FALSE(runtime::taxMayBeTyped());
}

TEST(CostTotals, QuotationAndSale)
{
    const std::vector<CostLine> lines{{dec("2"), dec("10.5"), dec("7.25")}, {dec("3"), dec("4"), dec("5")}};
    const CostTotals t = costTotals(lines, dec("33"), 0);
    EXPECT_EQ(t.totcost, dec("30"));  // 14.5 → 15, 15
    EXPECT_EQ(t.totprofit, dec("4")); // 6.5 → 7, −3
    EXPECT_EQ(t.prate, dec("0.1212"));
    EXPECT_EQ(costTotals(lines, dec("0"), 0).prate, dec("0"));
}

TEST(PricesWithoutTax, IncludedPricesTurnedIntoAddedTax)
{
    const PricesWithoutTax r = removeTaxFromPrices({{dec("2"), dec("105")}, {dec("1"), dec("52.5")}}, dec("5"), 2, 0);
    ASSERT_EQ(r.prices.size(), 2u);
    EXPECT_EQ(r.prices[0], dec("100"));
    EXPECT_EQ(r.prices[1], dec("50"));
    EXPECT_EQ(r.amount, dec("250"));
    EXPECT_EQ(r.tax, dec("13")); // 263 − 250 (52.5 → 53 at no decimals)
    EXPECT_EQ(r.tamount, dec("263"));
}

} // namespace
