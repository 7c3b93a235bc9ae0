// Package quantities and unit conversions of document lines.
#include "database/rules/packages.h"
#include "rulesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace database::rules;
using engine::Decimal;
using rulestest::dec;
using rulestest::RulesSettings;
using rulestest::setMark;

namespace {

TEST(Packages, TradeqtyFromPackages)
{
    struct Case
    {
        const char *pqty1, *pquan1, *pqty2, *pquan2, *pqty4;
        int q;
        const char *expected;
    };
    const Case cases[] = {
        {"2", "12", "3", "6", "5", 3, "47"},        {"1.5", "12", "0", "6", "0.25", 0, "18"}, // 18.25 at no decimals
        {"0.333", "0.5", "0", "0", "0", 2, "0.17"}, // 0.1665 rounds half away from zero
        {"-1", "12", "0", "0", "-0.5", 0, "-13"},   // a return of -12.5 rounds away from zero
        {"2", "0", "3", "0", "4", 3, "4"},          // conversions of 0 add nothing
    };
    for (const Case &c : cases)
        EXPECT_EQ(packageTradeqty(dec(c.pqty1), dec(c.pquan1), dec(c.pqty2), dec(c.pquan2), dec(c.pqty4), c.q),
                  dec(c.expected))
            << c.expected;
}

TEST(Packages, BlankUnitsAndZeroConversionsComeFromTheGoods)
{
    const PackageUnits goods{u"BOX"_s, u"PACK"_s, u"PCS"_s, dec("12"), dec("6")};
    const PackageUnits line{u"    "_s, u"DOZ"_s, u""_s, dec("0"), dec("4")};
    const PackageUnits filled = fillFromGoods(line, goods);
    EXPECT_EQ(filled.punit1, u"BOX"_s);
    EXPECT_EQ(filled.punit2, u"DOZ"_s);
    EXPECT_EQ(filled.unit, u"PCS"_s);
    EXPECT_EQ(filled.pquan1, dec("12"));
    EXPECT_EQ(filled.pquan2, dec("4"));
    const PackageUnits namesOnly = fillFromGoods(line, goods, false);
    EXPECT_EQ(namesOnly.punit1, u"BOX"_s);
    EXPECT_EQ(namesOnly.pquan1, dec("0"));
}

TEST(Packages, SalesUnitConversions)
{
    struct Case
    {
        const char *qty, *price, *pquan1, *pquan2;
        const char *tradeqty, *saleprice;
    };
    const Case cases[] = {
        // 12 pieces to the box: 2 boxes at 240 a box are 24 pieces at 20.
        {"2", "240", "12", "1", "24", "20"},
        // A pquan2 of 0 counts as 1.
        {"2", "240", "12", "0", "24", "20"},
        // pquan1 0: no stock quantity and no price.
        {"2", "240", "0", "1", "0", "0"},
        // 3 sales units equal 2 stock units: the ratio is rounded to five decimals for the quantity only.
        {"3", "10", "2", "3", "2.00001", "15"},
    };
    for (const Case &c : cases) {
        const StockUnitLine l = toStockUnits(dec(c.qty), dec(c.price), dec(c.pquan1), dec(c.pquan2));
        EXPECT_EQ(l.tradeqty, dec(c.tradeqty)) << c.tradeqty;
        EXPECT_EQ(l.saleprice, dec(c.saleprice)) << c.saleprice;
    }
    // The goods window stores one sales unit's stock units with the goods' four decimals.
    EXPECT_EQ(conversionRatio(dec("2"), dec("3"), 4), dec("0.6667"));
    EXPECT_EQ(conversionRatio(dec("12"), dec("0"), 4), dec("12"));
}

TEST_F(RulesSettings, Sixteenths)
{
    setMark(u'1', 306, "1");
    setMark(u'1', 307, "斤  ");
    EXPECT_TRUE(countsInSixteenths(u"斤"_s));
    EXPECT_FALSE(countsInSixteenths(u"KG"_s));
    setMark(u'1', 306, "0");
    EXPECT_FALSE(countsInSixteenths(u"斤"_s));

    // Readings, and the refusals (nullptr): two digits after the point that are no count of sixteenths.
    const std::pair<const char *, const char *> cases[] = {
        {"1.08", "1.5"},
        {"1.15", "1.9375"},
        {"2", "2"},
        {"0.15", "0.9375"},
        {"3.085", "3.5"},
        {"-1.08", "-1.5"},
        {"-0.15", "-0.9375"},
        {"0.1", "0.625"},
        {"0", "0"},
        {"1.8", nullptr},
        {"1.16", nullptr},
        {"-1.8", nullptr},
        {"2.99", nullptr},
        // Too large to hold in sixteenths: refused, not wrapped around.
        {"922337203685477580", nullptr},
        {"922337203685477.15", nullptr},
        {"92233720368547.15", "92233720368547.9375"},
    };
    for (const auto &[written, value] : cases) {
        const std::optional<Decimal> read = fromSixteenths(dec(written));
        if (value)
            EXPECT_EQ(read, std::optional<Decimal>(dec(value))) << written;
        else
            EXPECT_FALSE(read.has_value()) << written;
    }
}

TEST_F(RulesSettings, DimensionMode)
{
    // Captions for the first, second and fourth factor only: the others count as 1.
    setMark(u'3', 1, "1LEN 0WID 0    0HGT 0    0");
    EXPECT_TRUE(dimensionMode());
    EXPECT_FALSE(salesFillsConversions());
    EXPECT_EQ(dimensionTradeqty({dec("1.2"), dec("0.5"), dec("99"), dec("2"), dec("99")}, 2), dec("1.2"));
    setMark(u'3', 1, "2");
    EXPECT_TRUE(salesFillsConversions());
    setMark(u'3', 1, "0");
    EXPECT_FALSE(dimensionMode());
}

} // namespace
