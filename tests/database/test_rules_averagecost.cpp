// The moving average cost that purchases keep, with the purchase's stock moves.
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

class PurchaseRules : public rulestest::RulesDb
{
protected:
    PurchaseStock purchase(const std::vector<PurchaseLine> &lines, int taxmark = 1, const char *exrate = "1",
                           const QString &stno = u"A"_s, const QDate &date = QDate(2025, 3, 1))
    {
        return {stno, date, taxmark, dec("5"), dec(exrate), lines};
    }

    void save(const QString &tradeno, const PurchaseStock &p)
    {
        engine::Transaction t(db());
        QString error;
        ASSERT_TRUE(savePurchaseStock(db(), tradeno, p, kDecimals, &error)) << qPrintable(error);
        exec(u"DELETE FROM INP WHERE tradeno = ?"_s, {tradeno});
        exec(u"DELETE FROM IPITEM WHERE tradeno = ?"_s, {tradeno});
        exec(
            u"INSERT INTO INP (tradeno, stno, tradedate, taxmark, taxrate, exrate) VALUES (?, ?, ?, ?, ?, ?)"_s,
            {tradeno, p.stno, p.tradedate, p.taxmark, qlonglong(p.taxrate.unitsAt(4)), qlonglong(p.exrate.unitsAt(4))});
        for (const PurchaseLine &l : p.lines)
            exec(u"INSERT INTO IPITEM (tradeno, goodno, tradeqty, saleprice) VALUES (?, ?, ?, ?)"_s,
                 {tradeno, l.goodno, qlonglong(l.tradeqty.unitsAt(3)), qlonglong(l.saleprice.unitsAt(4))});
        ASSERT_TRUE(t.commit());
    }
    void remove(const QString &tradeno)
    {
        engine::Transaction t(db());
        QString error;
        ASSERT_TRUE(deletePurchaseStock(db(), tradeno, kDecimals, &error)) << qPrintable(error);
        exec(u"DELETE FROM INP WHERE tradeno = ?"_s, {tradeno});
        exec(u"DELETE FROM IPITEM WHERE tradeno = ?"_s, {tradeno});
        ASSERT_TRUE(t.commit());
    }
};

TEST_F(PurchaseRules, NewPurchaseFeedsTheAverage)
{
    addGoods(u"G1"_s, "10", "5");
    addWarehouseStock(u"A"_s, u"G1"_s, "10");
    save(u"P1"_s, purchase({{u"G1"_s, dec("10"), dec("7")}}));
    EXPECT_EQ(goodsCost(u"G1"_s), dec("6"));
    EXPECT_EQ(goodsQuantity(u"G1"_s), dec("20"));
    EXPECT_EQ(warehouseQuantity(u"A"_s, u"G1"_s), dec("20"));
    EXPECT_EQ(db().scalar(u"SELECT lastin FROM GOODS"_s).toString(), u"2025-03-01"_s);
    // Two lines of one goods: the second averages with the quantity after the first.
    save(u"P2"_s,
         purchase({{u"G1"_s, dec("20"), dec("9")}, {u"G1"_s, dec("10"), dec("2")}}, 1, "1", u"A"_s, QDate(2025, 2, 1)));
    EXPECT_EQ(goodsCost(u"G1"_s), dec("6.4")); // (120 + 180) / 40 = 7.5, then (300 + 20) / 50
    EXPECT_EQ(db().scalar(u"SELECT lastin FROM GOODS"_s).toString(), u"2025-03-01"_s);
}

TEST_F(PurchaseRules, EditsLeaveTheCostUnlessTheAverageFollowsThem)
{
    addGoods(u"G1"_s, "10", "5");
    save(u"P1"_s, purchase({{u"G1"_s, dec("10"), dec("7")}}));
    ASSERT_EQ(goodsCost(u"G1"_s), dec("6"));

    rulestest::setMark(u'2', 357, "0");
    save(u"P1"_s, purchase({{u"G1"_s, dec("10"), dec("9")}}));
    EXPECT_EQ(goodsCost(u"G1"_s), dec("6"));
    EXPECT_EQ(goodsQuantity(u"G1"_s), dec("20"));

    rulestest::setMark(u'2', 357, "1");
    // The stored line (10 at 9) is backed out: (120 − 90) / 10 = 3; the new line (10 at 8) goes in: 110 / 20.
    save(u"P1"_s, purchase({{u"G1"_s, dec("10"), dec("8")}}));
    EXPECT_EQ(goodsCost(u"G1"_s), dec("5.5"));
    remove(u"P1"_s);
    EXPECT_EQ(goodsCost(u"G1"_s), dec("3"));
    EXPECT_EQ(goodsQuantity(u"G1"_s), dec("10"));
}

TEST_F(PurchaseRules, DeleteWithoutTheSettingMovesOnlyStock)
{
    rulestest::setMark(u'2', 357, "0");
    addGoods(u"G1"_s, "10", "5");
    save(u"P1"_s, purchase({{u"G1"_s, dec("10"), dec("7")}}));
    remove(u"P1"_s);
    EXPECT_EQ(goodsCost(u"G1"_s), dec("6"));
    EXPECT_EQ(goodsQuantity(u"G1"_s), dec("10"));
    EXPECT_EQ(warehouseQuantity(u"A"_s, u"G1"_s), dec("0"));
}

TEST_F(PurchaseRules, IncludedTaxAndForeignCurrency)
{
    rulestest::setMark(u'3', 95, "0"); // rate 5 for every computation
    addGoods(u"G1"_s);
    addGoods(u"G2"_s, "10", "100");
    save(u"P1"_s, purchase({{u"G1"_s, dec("1"), dec("105")}}, 2, "0"));
    EXPECT_EQ(goodsCost(u"G1"_s), dec("100"));
    save(u"P2"_s, purchase({{u"G2"_s, dec("10"), dec("4")}}, 1, "30"));
    EXPECT_EQ(goodsCost(u"G2"_s), dec("110"));
}

TEST_F(PurchaseRules, StockAtOrBelowZeroKeepsTheCost)
{
    addGoods(u"G1"_s, "-10", "5");
    save(u"P1"_s, purchase({{u"G1"_s, dec("4"), dec("9")}}));
    EXPECT_EQ(goodsCost(u"G1"_s), dec("5"));
    EXPECT_EQ(goodsQuantity(u"G1"_s), dec("-6"));
    // Goods missing from GOODS: only the warehouse row moves.
    save(u"P2"_s, purchase({{u"NONE"_s, dec("4"), dec("9")}}));
    EXPECT_EQ(warehouseQuantity(u"A"_s, u"NONE"_s), dec("4"));
}

TEST_F(PurchaseRules, MovingAPurchaseToAnotherWarehouse)
{
    addGoods(u"G1"_s);
    save(u"P1"_s, purchase({{u"G1"_s, dec("3"), dec("1")}}, 1, "1", u"A"_s));
    save(u"P1"_s, purchase({{u"G1"_s, dec("3"), dec("1")}}, 1, "1", u"B"_s));
    EXPECT_EQ(warehouseQuantity(u"A"_s, u"G1"_s), dec("0"));
    EXPECT_EQ(warehouseQuantity(u"B"_s, u"G1"_s), dec("3"));
    EXPECT_EQ(goodsQuantity(u"G1"_s), dec("3"));
}

} // namespace
