// The moving average cost that purchases keep: the average after one line, and a line's value in local currency.
#include "database/rules/averagecost.h"
#include "rulesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace database::rules;
using engine::Decimal;
using rulestest::dec;

namespace {

const Decimals kDecimals{3, 2, 0}; // quantities, prices, amounts

TEST(AverageCost, MovedAverage)
{
    struct Case
    {
        const char *name, *quantity, *cost, *lineQuantity, *lineValue;
        std::optional<const char *> expected;
    };
    const Case cases[] = {
        {"line_in", "10", "5", "10", "70", "6"},
        {"backed_out", "20", "6", "-10", "-70", "5"},
        {"first_purchase", "0", "0", "4", "10", "2.5"},
        {"rounded_to_prices", "3", "1.333", "0", "0", "1.33"}, // V1 = 4.00
        {"stock_not_positive", "-5", "5", "5", "30", {}},
        {"value_negative", "10", "5", "10", "-60", {}},
        {"average_rounds_to_zero", "0", "0", "1000", "0.01", {}},
        {"stock_rounds_to_zero", "-0.0004", "0", "0", "5", {}},
    };
    for (const Case &c : cases) {
        const auto cost =
            movedAverageCost(dec(c.quantity), dec(c.cost), dec(c.lineQuantity), dec(c.lineValue), kDecimals);
        if (c.expected)
            EXPECT_EQ(cost, dec(*c.expected)) << c.name;
        else
            EXPECT_FALSE(cost) << c.name;
    }
}

TEST(AverageCost, LineValueInLocalCurrency)
{
    // Exchange rate 0 counts as 1; included tax comes out before the value goes into the average.
    EXPECT_EQ(purchaseLineValue(dec("2"), dec("10.555"), dec("0"), 1, dec("5"), 2), dec("21.11"));
    EXPECT_EQ(purchaseLineValue(dec("1"), dec("105"), dec("1"), 2, dec("5"), 2), dec("100"));
    EXPECT_EQ(purchaseLineValue(dec("3"), dec("1.1"), dec("30.5"), 3, dec("5"), 2), dec("100.65"));
    EXPECT_EQ(purchaseLineValue(dec("1"), dec("10"), dec("1"), 2, dec("10"), 2), dec("9.09"));
}

class AverageCostOnFile : public rulestest::RulesDb
{
};

// The new costs are computed before anything moves and handed to the stock moves to write; a cost that does not fit
// GOODS.cost is refused then, before any stock moves, with the message its write would give; the goods whose cost
// stays and those without a row are left out.
TEST_F(AverageCostOnFile, TheCostsComeOutBeforeTheMovesAndOneTooWideIsRefused)
{
    addGoods(u"G1"_s, "10", "5");
    addGoods(u"G2"_s, "10", "5");
    addGoods(u"G3"_s, "1", "0");
    engine::Transaction t(db());
    QString error;
    const auto costs = averageCostsAfter(db(),
                                         {{u"G1"_s, dec("10"), dec("100")},
                                          {u"G2"_s, dec("10"), dec("50")},
                                          {u"NOGOODS"_s, dec("1"), dec("7")},
                                          {u"G1"_s, dec("-5"), dec("-50")}},
                                         kDecimals, &error);
    ASSERT_TRUE(costs) << qPrintable(error);
    ASSERT_EQ(costs->size(), 1u); // G2 stays at 5
    EXPECT_EQ(costs->front().goodno, u"G1"_s);
    EXPECT_EQ(costs->front().cost, dec("6.67")); // (50 + 100) / 20 = 7.5, then (150 - 50) / 15 at the price decimals
    EXPECT_EQ(goodsCost(u"G1"_s), dec("5")) << "nothing is written yet";

    EXPECT_FALSE(averageCostsAfter(db(), {{u"G3"_s, dec("1"), dec("9000000000000")}}, kDecimals, &error));
    EXPECT_TRUE(error.startsWith(u"GOODS.cost: "_s)) << qPrintable(error);
}

} // namespace
