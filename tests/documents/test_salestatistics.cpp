// The figures of the profit and totals reports: the statistics valuation of a line with and without tax, the
// signed percentage and margin rate, and the rankings by margin and by margin rate.

#include "documents/salestatistics.h"

#include "runtime/settings.h"
#include "support/keyboard.h"
#include "support/toolbox.h"

#include <gtest/gtest.h>

namespace {

using engine::Decimal;
using namespace Qt::StringLiterals;

Decimal d(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}
QString shown(const Decimal &v)
{
    return testsupport::plainNumber(v.toString());
}

TEST(SaleStatistics, ValuationWithAndWithoutTax)
{
    runtime::Settings::instance().resetToDefaults();
    const struct
    {
        const char *qty, *price, *cost, *exrate;
        int taxmark;
        const char *rate;
        bool withTax;
        const char *amount, *costAmount;
    } cases[] = {
        // Tax-included at 5 reduced to its net without tax; costs untouched.
        {"1", "105", "80", "1", 2, "5", false, "100", "80"},
        // Tax-added grossed up with tax, price and cost.
        {"1", "100", "80", "1", 1, "5", true, "105", "84"},
        // A header rate of 0 counts as 5.
        {"1", "100", "80", "1", 1, "0", true, "105", "84"},
        {"1", "105", "80", "0", 2, "0", false, "100", "80"},
        // Tax-added without tax, tax-included with tax, and a missing header (no kind) stay as entered.
        {"2", "100", "80", "1", 1, "5", false, "200", "160"},
        {"2", "105", "80", "1", 2, "5", true, "210", "160"},
        {"2", "100", "80", "1", 0, "5", true, "200", "160"},
        // The rate of a foreign document (0 counts as 1), a return's negative quantity, rounding half away.
        {"3", "10", "4", "2.5", 0, "5", false, "75", "30"},
        {"-1", "10.5", "3", "0", 1, "5", true, "-11", "-3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.price) + " kind " + std::to_string(c.taxmark));
        const documents::LineValue v = documents::statisticsValuation(
            {d(c.qty), d(c.price), d(c.cost), d(c.exrate), c.taxmark, d(c.rate)}, c.withTax, 0);
        EXPECT_EQ(shown(v.amount), QString::fromLatin1(c.amount));
        EXPECT_EQ(shown(v.cost), QString::fromLatin1(c.costAmount));
    }
}

TEST(SaleStatistics, SignedPercentageAndMarginRate)
{
    const struct
    {
        const char *amount, *cost, *rate;
    } cases[] = {
        {"0", "100", "0"},       {"200", "150", "25"}, {"200", "250", "-25"},
        {"-200", "-150", "-25"}, {"0", "0", "0"},      {"300", "200", "33.333"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shown(documents::marginRate(d(c.amount), d(c.cost))), QString::fromLatin1(c.rate))
            << c.amount << "/" << c.cost;
    // Over a total of 0, or of nothing.
    EXPECT_EQ(shown(documents::signedPercent(d("50"), d("0"))), u"0"_s);
    EXPECT_EQ(shown(documents::signedPercent(d("0"), d("70"))), u"0"_s);
    EXPECT_EQ(shown(documents::signedPercent(d("-50"), d("200"))), u"-25"_s);
    EXPECT_EQ(shown(documents::signedPercent(d("50"), d("-200"))), u"-25"_s);
}

TEST(SaleStatistics, RankingsByMarginAndByRate)
{
    using documents::RankedGroup;
    // Margins 30, 50, −10 and a group of more returns than sales (−1,000 amount, −800 cost: margin −200, key
    // −200) before 50; equal keys keep their order.
    const std::vector<RankedGroup> groups = {
        {d("130"), d("100"), d("23.077")}, {d("150"), d("100"), d("33.333")}, {d("90"), d("100"), d("-11.111")},
        {d("-1000"), d("-800"), d("-20")}, {d("60"), d("30"), d("50")},       {d("150"), d("100"), d("33.333")},
    };
    EXPECT_EQ(documents::rankByMargin(groups), (std::vector<size_t>{3, 1, 5, 0, 4, 2}));
    EXPECT_EQ(documents::rankByRate(groups), (std::vector<size_t>{4, 1, 5, 0, 2, 3}));
}

} // namespace
