// The batch price adjustments of a sale's lines: the rate on every price, the document discount on the lines
// without a price, and the conversion of tax-included prices.

#include "salesadjustfixture.h"

#include "sales/salesadjust.h"

using namespace salesadjusttest;
using sales::PriceLine;

namespace {

class SalesAdjust : public SalesLinesDb
{
};

TEST_F(SalesAdjust, TheRateMultipliesEveryPriceRoundedToThePriceDecimals)
{
    struct Case
    {
        const char *price, *rate;
        int priceDecimals;
        const char *expected;
    };
    const Case cases[] = {
        {"100.005", "90", 2, "90.00"}, // 90.0045
        {"33.33", "50", 2, "16.67"},   // 16.665 rounds away from zero
        {"150", "95", 0, "143"},       // 142.5
        {"0", "90", 2, "0"},           // a blank line stays at 0
        {"-20", "110", 1, "-22"},      // a returned line
        {"12.3456", "100", 4, "12.3456"},
    };
    for (const Case &c : cases) {
        const sales::RatedPrices r =
            sales::applyPriceRate({{dec("1"), dec(c.price), u"G1"_s}}, dec(c.rate), c.priceDecimals, 2);
        ASSERT_EQ(r.prices.size(), 1u);
        EXPECT_EQ(r.prices[0], dec(c.expected)) << c.price << " at " << c.rate;
    }

    // The subtotal: the new prices' rounded line amounts, a line of quantity 0 adding nothing.
    const sales::RatedPrices r = sales::applyPriceRate(
        {{dec("3"), dec("100.005"), u"G1"_s}, {dec("0"), dec("50"), u"G2"_s}, {dec("1.5"), dec("10.01"), u"G3"_s}},
        dec("90"), 2, 1);
    EXPECT_EQ(r.prices, (std::vector<Decimal>{dec("90.00"), dec("45.00"), dec("9.01")}));
    EXPECT_EQ(r.amount, dec("283.5")); // 270.0 + 0 + 13.515 → 13.5

    // The dialog's reply: "Y" + the rate 8 wide; anything else is a cancel.
    EXPECT_EQ(sales::rateFromReply(u"Y   90.00"_s), std::optional<Decimal>(dec("90")));
    EXPECT_FALSE(sales::rateFromReply(u" "_s).has_value());
    EXPECT_FALSE(sales::rateFromReply(u"N0"_s).has_value());
    EXPECT_FALSE(sales::rateFromReply(QString()).has_value());

    // The rate of the total: the header's (0 staying 0) only when documents carry their own rates.
    EXPECT_EQ(sales::batchRateTaxRate(dec("0")), dec("5"));
    setMark(u'3', 95, "!");
    EXPECT_EQ(sales::batchRateTaxRate(dec("0")), dec("0"));
    EXPECT_EQ(sales::batchRateTaxRate(dec("8")), dec("8"));
}

TEST_F(SalesAdjust, TheDocumentDiscountPricesOnlyTheLinesWithoutAPrice)
{
    addPricedGoods(u"G1"_s, "120", {"110", "200", "90", "80", "70"});
    addCustomer(u"C2"_s, 2);
    addCustomer(u"C7"_s, 7);
    const std::vector<PriceLine> lines = {
        {dec("1"), dec("0"), u"G1"_s},   // priced by the discount
        {dec("1"), dec("150"), u"G1"_s}, // typed: stays
        {dec("1"), dec("0"), u"NONE"_s}, // goods not on file: 0
    };
    struct Case
    {
        const char *mark274, *ctmno, *rate;
        const char *first;
    };
    const Case cases[] = {
        {"1", "C2", "95", "190"},          // level 2: listprice2 200 × 95 %
        {"1", "C7", "95", "0"},            // a level beyond 5 has no price
        {"1", "NOBODY", "95", "114"},      // a customer not on file: level 0, the list price
        {"0", "C2", "95", "114"},          // goods carry only the list price
        {"1", "C2", "33.3333", "66.6666"}, // four decimals, not the price decimals
    };
    for (const Case &c : cases) {
        setMark(u'1', 274, c.mark274);
        QString error;
        const auto prices =
            sales::pricesAtDocumentDiscount(db(), QString::fromLatin1(c.ctmno), dec(c.rate), lines, &error);
        ASSERT_TRUE(prices) << error.toStdString();
        EXPECT_EQ(*prices, (std::vector<Decimal>{dec(c.first), dec("150"), dec("0")})) << c.ctmno << " " << c.rate;
    }
}

struct ConversionCase
{
    const char *name;
    std::vector<std::pair<const char *, const char *>> lines; // quantity, tax-included price
    int priceDecimals, amountDecimals;
    std::vector<const char *> prices;
    const char *amount, *tax, *tamount;
    int adjustments;
    bool asked;
};

TEST_F(SalesAdjust, TheConversionRemovesTheTaxAndAdjustsOnTheFirstLineWithAQuantity)
{
    const ConversionCase cases[] = {
        {"one line, no difference", {{"1", "105"}}, 2, 2, {"100"}, "100", "5", "105", 0, false},
        // G 110, N 110, D −6: the first line takes −6 and D becomes 1.
        {"adjusted once", {{"1", "10"}, {"10", "10"}}, 0, 0, {"4", "10"}, "104", "6", "110", 1, false},
        // The first line has no quantity: the adjustment goes to the first that has one, never dividing by 0.
        {"first line of quantity 0",
         {{"0", "10"}, {"1", "10"}, {"10", "10"}},
         0,
         0,
         {"10", "4", "10"},
         "104",
         "6",
         "110",
         1,
         false},
        // D −2 and then +2 for ever: the step that does not lower it is undone, the question asked once.
        {"no step helps", {{"3", "10"}}, 0, 0, {"10"}, "30", "0", "30", 0, true},
    };
    for (const ConversionCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PriceLine> lines;
        for (const auto &[qty, price] : c.lines)
            lines.push_back({dec(qty), dec(price), u"G"_s});
        ui.reset();
        if (c.asked)
            ui.answer({runtime::AnswerNo}); // even "No" does not start the same steps again
        const sales::TaxRemoval r = sales::removeIncludedTax(lines, dec("0"), c.priceDecimals, c.amountDecimals);
        std::vector<Decimal> expected;
        for (const char *p : c.prices)
            expected.push_back(dec(p));
        EXPECT_EQ(r.prices, expected);
        EXPECT_EQ(r.amount, dec(c.amount));
        EXPECT_EQ(r.tax, dec(c.tax));
        EXPECT_EQ(r.tamount, dec(c.tamount));
        EXPECT_EQ(r.taxmark, 1);
        EXPECT_EQ(r.adjustments, c.adjustments);
        if (c.asked)
            EXPECT_EQ(ui.texts(),
                      QStringList{u"Y自動調整稅金後,仍有"_s + u"-2"_s.rightJustified(14) + u"元差額,手動自行調整"_s});
        else
            EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u' ').toStdString();
    }
}

TEST_F(SalesAdjust, TheConversionUsesTheDocumentsRateOnlyWhenRatesArePerDocument)
{
    const std::vector<PriceLine> lines = {{dec("1"), dec("110"), u"G"_s}};
    // Rates per document off: 5 whatever the header holds.
    EXPECT_EQ(sales::removeIncludedTax(lines, dec("10"), 2, 2).prices.at(0), dec("104.76"));
    setMark(u'3', 95, "!");
    const sales::TaxRemoval r = sales::removeIncludedTax(lines, dec("10"), 2, 2);
    EXPECT_EQ(r.prices.at(0), dec("100"));
    EXPECT_EQ(r.tax, dec("10"));
    // A header rate of 0 converts at 5.
    EXPECT_EQ(sales::removeIncludedTax(lines, dec("0"), 2, 2).prices.at(0), dec("104.76"));
}

} // namespace
