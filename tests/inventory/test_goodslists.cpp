// The goods master's lists: the stock in a chosen unit with its totals and filters, the stock value by the unit
// cost setting, and the goods short of their safety stock by a threshold.

#include "inventory/stockreportfixture.h"

#include "inventory/goodslists.h"

namespace {

using namespace Qt::StringLiterals;
using namespace stockreporttest;
using inventory::GoodsStockBounds;
using inventory::StockUnit;

// Checks three queries over the goods table: the converted stock list with its totals, the stock
// value and the safety stock shortfalls. Each test writes its goods through stocked(), runs a
// query on the same database and compares chosen columns, joined by blanks into one string per
// row. SetUp puts the settings back to their defaults first, since the stock value depends on a
// mark that its test changes.
class GoodsLists : public StockReportDb
{
protected:
    void SetUp() override
    {
        StockReportDb::SetUp();
        runtime::Settings::instance().resetToDefaults();
    }
    void stocked(const char *code, const char *qty, std::vector<detail::FieldValue> more = {})
    {
        more.push_back({u"quantity"_s, num(qty)});
        goods(code, more);
    }
    std::optional<inventory::GoodsStockList> list(GoodsStockBounds b)
    {
        // An empty upper code becomes ZZ, above the G codes used here; b is a copy, so the
        // caller's bounds stay as they were.
        b.goodsTo = b.goodsTo.isEmpty() ? u"ZZ"_s : b.goodsTo;
        QString error;
        auto l = inventory::goodsStockList(db(), b, &error);
        EXPECT_TRUE(l) << error.toStdString();
        return l;
    }
};

TEST_F(GoodsLists, TheStockListConvertsAfterTotallingAndFiltersAfterConverting)
{
    stocked("G1", "30", {{u"pquan1"_s, num("12")}, {u"punit1"_s, u"箱"_s}, {u"cost"_s, num("5")},
                         {u"listprice"_s, num("9")}, {u"supno"_s, u"S1"_s}, {u"kindno"_s, u"K1"_s}});
    stocked("G2", "7", {{u"cost"_s, num("2")}, {u"listprice"_s, num("3")}, {u"stopmark"_s, 1}});
    add(u"SUP"_s, {{u"supno"_s, u"S1"_s}, {u"supname"_s, u"供應商一"_s}});
    GoodsStockBounds b;
    b.unit = StockUnit::Big;
    auto l = list(b);
    ASSERT_TRUE(l);
    // 30 pieces at 12 to the big unit give 2.5; the 7 of G2 turn into 0 with a blank unit.
    EXPECT_EQ(rows(l->rows, {u"goodno"_s, u"quantity"_s, u"gwunit"_s, u"supname"_s}),
              (QStringList{u"G1 2.5 箱 供應商一"_s, u"G2 0  "_s}));
    // The totals add the stored unit figures, 5 + 2 = 7 and 9 + 3 = 12, neither multiplied by the
    // stock nor raised by the factor 12.
    EXPECT_EQ(l->totalCost, rulestest::dec("7"));
    EXPECT_EQ(l->totalPrice, rulestest::dec("12"));
    b.printZero = false; // G2 has no big-unit factor
    EXPECT_EQ(rows(list(b)->rows, {u"goodno"_s}), QStringList{u"G1"_s});
    b.unit = StockUnit::Base;
    b.printZero = true;
    b.printDiscontinued = false;
    // Zeros are shown again, so only its stopmark can remove G2 here.
    EXPECT_EQ(rows(list(b)->rows, {u"goodno"_s, u"gwunit"_s}), QStringList{u"G1 個"_s});
    // Filters that remove everything still count as a selection; a kind without goods does not.
    b.goodsFrom = b.goodsTo = u"G2"_s;
    l = list(b);
    EXPECT_TRUE(l->selected);
    EXPECT_TRUE(l->rows.rows.empty());
    b.goodsFrom = u"G1"_s;
    b.goodsTo = u"ZZ"_s;
    b.kind = u"K9"_s;
    EXPECT_FALSE(list(b)->selected);
    b.goodsFrom = u"G2"_s;
    b.goodsTo = u"G1"_s;
    b.kind.clear();
    EXPECT_FALSE(list(b)->selected) << "a reversed range";
}

TEST_F(GoodsLists, TheStockValueTakesTheCostTheSettingNames)
{
    stocked("G1", "4", {{u"cost"_s, num("2.5")}, {u"scost"_s, num("3")}, {u"spec"_s, u"大"_s}});
    stocked("G2", "0", {{u"cost"_s, num("1")}, {u"scost"_s, num("1")}});
    // Mark 0 takes scost, 3 for G1, and mark 1 takes cost, 2.5. G2 holds 1 in both, so its row
    // only tells whether zero stock is printed.
    const struct
    {
        const char *mark;
        bool printZero;
        QStringList expected;
    } cases[] = {{"0", true, {u"G1 4 3 大"_s, u"G2 0 1 "_s}},
                 {"1", true, {u"G1 4 2.5 大"_s, u"G2 0 1 "_s}},
                 {"1", false, {u"G1 4 2.5 大"_s}}};
    for (const auto &c : cases) {
        rulestest::setMark(u'1', 328, c.mark);
        QString error;
        auto t = inventory::stockValueRows(db(), QString(), u"ZZ"_s, c.printZero, &error);
        ASSERT_TRUE(t) << error.toStdString();
        EXPECT_EQ(rows(*t, {u"goodno"_s, u"quantity"_s, u"cost"_s, u"spec"_s}), c.expected) << c.mark;
    }
    QString error;
    EXPECT_TRUE(inventory::stockValueRows(db(), u"G2"_s, u"G2"_s, false, &error)->rows.empty());
}

TEST_F(GoodsLists, TheSafetyListHoldsTheShortfallsOfAtLeastTheThreshold)
{
    // The shortfall is safe less stock: A1 1, A2 0, A3 0, A4 -1, A5 3, A6 2.
    const struct
    {
        const char *code, *safe, *stock;
    } goodsRows[] = {{"A1", "10", "9"}, {"A2", "10", "10"}, {"A3", "0", "0"},
                     {"A4", "10", "11"}, {"A5", "10", "7"}, {"A6", "0", "-2"}};
    for (const auto &g : goodsRows)
        stocked(g.code, g.stock, {{u"safeqty"_s, num(g.safe)}});
    // Threshold 0 keeps a shortfall of exactly 0 and drops only A4; threshold 3 keeps A5 at
    // exactly 3 and drops A6 at 2.
    const std::pair<const char *, QStringList> cases[] = {
        {"0", {u"A1"_s, u"A2"_s, u"A3"_s, u"A5"_s, u"A6"_s}},
        {"3", {u"A5"_s}},
    };
    for (const auto &[threshold, expected] : cases) {
        QString error;
        auto t = inventory::safetyStockRows(db(), QString(), u"ZZ"_s, rulestest::dec(threshold), &error);
        ASSERT_TRUE(t) << error.toStdString();
        EXPECT_EQ(rows(*t, {u"goodno"_s}), expected) << threshold;
    }
}

} // namespace
