// Package-unit lines: the base-16 reading, the conversion through the unit conversions, the checks of the
// cells, and the lines saved by the standard sales window.

#include "salesadjustfixture.h"

#include "sales/packagelines.h"

using namespace salesadjusttest;
using sales::PackageLine;

namespace {

class PackageLines : public SalesLinesDb
{
protected:
    void SetUp() override
    {
        SalesLinesDb::SetUp();
        setMark(u'1', 306, "1");
        setMark(u'1', 307, "斤  ");
    }
    static PackageLine line(const char *pqty1, const QString &unit, const char *price, const char *pquan1,
                            const char *pquan2)
    {
        PackageLine l;
        l.pqty1 = dec(pqty1);
        l.punit1 = unit;
        l.saleprice2 = dec(price);
        l.pquan1 = dec(pquan1);
        l.pquan2 = dec(pquan2);
        return l;
    }
};

TEST_F(PackageLines, BaseSixteenReadingsAndRefusals)
{
    struct Case
    {
        const char *typed;
        const char *unit;
        const char *reading; // nullptr: refused
    };
    const Case cases[] = {
        {"1.08", "斤", "1.5"},      {"1.15", "斤", "1.9375"}, {"2.15", "斤", "2.9375"},
        {"0.10", "斤", "0.625"},    {"3", "斤", "3"},         {"-1.08", "斤", "-1.5"},
        {"-2.01", "斤", "-2.0625"}, {"1.8", "斤", nullptr},                           // 80 sixteenths
        {"1.16", "斤", nullptr},    {"-1.8", "斤", nullptr},  {"1.08", "箱", "1.08"}, // another sales unit: as typed
        {"1.8", "箱", "1.8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.unit);
        const QString unit = QString::fromUtf8(c.unit);
        QString message;
        const std::optional<Decimal> read = sales::readPackageQuantity(dec(c.typed), unit, &message);
        ui.reset();
        const bool accepted = sales::acceptPackageQuantity(dec(c.typed), unit);
        if (c.reading) {
            EXPECT_EQ(read, std::optional<Decimal>(dec(c.reading)));
            EXPECT_TRUE(accepted);
            EXPECT_TRUE(ui.texts().isEmpty());
        } else {
            EXPECT_FALSE(read.has_value());
            EXPECT_FALSE(accepted);
            // The refusal names the unit.
            EXPECT_EQ(message, u"S 單位(斤)以十六進位輸入,小數點後兩位須為00至15"_s);
            EXPECT_EQ(ui.texts(), QStringList{u"S單位(斤)以十六進位輸入,小數點後兩位須為00至15"_s}); // as shown
        }
    }
    // Base-16 entry switched off: every quantity as typed.
    setMark(u'1', 306, "0");
    EXPECT_EQ(sales::readPackageQuantity(dec("1.8"), u"斤"_s), std::optional<Decimal>(dec("1.8")));
}

TEST_F(PackageLines, TheConversionGivesTheStockUnitQuantityPriceAndAmount)
{
    struct Case
    {
        const char *name;
        PackageLine line;
        const char *tradeqty, *saleprice, *amount;
    };
    const Case cases[] = {
        {"2 cases of 12 at 300", line("2", u"箱"_s, "300", "12", "1"), "24", "25", "600"},
        {"pquan2 0 counts as 1", line("2", u"箱"_s, "300", "12", "0"), "24", "25", "600"},
        {"no conversion", line("2", u"箱"_s, "300", "0", "0"), "0", "0", "600"},
        // 3 sales units are 2 stock units: the ratio to five decimals, the quantity to the field's three.
        {"3 for 2", line("3", u"包"_s, "10", "2", "3"), "2", "15", "30"},
        // Base-16: 1.08 is 1.5 units; its amount is the unit price times the converted quantity.
        {"base 16", line("1.08", u"斤"_s, "100", "1", "1"), "1.5", "100", "150"},
        {"base 16 of 2 to the unit", line("1.08", u"斤"_s, "100", "2", "1"), "3", "50", "150"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PackageLine l = sales::converted(c.line);
        EXPECT_EQ(l.tradeqty, dec(c.tradeqty));
        EXPECT_EQ(l.saleprice, dec(c.saleprice));
        EXPECT_EQ(sales::packageLineAmount(l, 2), dec(c.amount));
    }
    // A quantity that cannot be read is not converted.
    PackageLine refused = line("1.8", u"斤"_s, "100", "1", "1");
    refused.tradeqty = dec("7");
    EXPECT_FALSE(sales::convertLine(refused).has_value());
    EXPECT_EQ(sales::converted(refused).tradeqty, dec("7"));

    // The subtotal adds the shown amounts, each rounded to the amount decimals.
    const std::vector<PackageLine> lines = {sales::converted(line("1", u"箱"_s, "10.005", "12", "1")),
                                            sales::converted(line("1.08", u"斤"_s, "100", "1", "1"))};
    EXPECT_EQ(sales::packageSubtotal(lines, 2), dec("160.01"));
    EXPECT_EQ(sales::packageSubtotal(lines, 0), dec("160"));
}

TEST_F(PackageLines, ConversionsAreFoundFromTheStockUnitToTheSalesUnit)
{
    addConversion(u"PCS"_s, u"箱"_s, "12", "1");
    addConversion(u"PCS"_s, u"打"_s, "12", "0");
    addConversion(u"PCS"_s, u"箱"_s, "10", "1"); // a second row of the same pair: the first one counts
    addConversion(u"KG"_s, u"箱"_s, "20", "1");

    const std::optional<sales::UnitConversion> box = sales::findConversion(db(), u"PCS "_s, u"箱  "_s);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->pquan1, dec("12"));
    EXPECT_EQ(box->pquan2, dec("1"));
    EXPECT_EQ(sales::findConversion(db(), u"PCS"_s, u"打"_s)->pquan2, dec("1")); // 0 reads as 1
    EXPECT_FALSE(sales::findConversion(db(), u"PCS"_s, u"包"_s).has_value());

    // Leaving a cell: converted by the row found; no row keeps the line as it is.
    const PackageLine found = sales::findAndConvert(db(), line("2", u"箱"_s, "300", "0", "0"), u"PCS"_s);
    EXPECT_EQ(found.pquan1, dec("12"));
    EXPECT_EQ(found.tradeqty, dec("24"));
    EXPECT_EQ(found.saleprice, dec("25"));
    PackageLine kept = line("2", u"包"_s, "300", "6", "1");
    kept.tradeqty = dec("12");
    const PackageLine unchanged = sales::findAndConvert(db(), kept, u"PCS"_s);
    EXPECT_EQ(unchanged.pquan1, dec("6"));
    EXPECT_EQ(unchanged.tradeqty, dec("12"));

    // The list: every row of the stock unit; a chosen row gives what typing its unit and leaving the cell gives.
    const std::vector<sales::UnitConversion> list = sales::conversionsOfStockUnit(db(), u"PCS"_s);
    ASSERT_EQ(list.size(), 3u);
    const PackageLine chosen = sales::withConversion(line("2", u"  "_s, "300", "0", "0"), list[0], true);
    EXPECT_EQ(chosen.punit1, u"箱"_s);
    EXPECT_EQ(chosen.pquan1, found.pquan1);
    EXPECT_EQ(chosen.pquan2, found.pquan2);
    EXPECT_EQ(chosen.tradeqty, found.tradeqty);
    EXPECT_EQ(chosen.saleprice, found.saleprice);
    EXPECT_TRUE(sales::conversionsOfStockUnit(db(), u"M"_s).empty());
    EXPECT_EQ(sales::noConversionsMessage(), u"s 此庫存單位未建立單位換算值"_s);
}

TEST_F(PackageLines, TheSalesUnitMustBeAUnitOnFile)
{
    addUnit(u"箱"_s);
    const std::pair<const char *, bool> cases[] = {
        {"箱", true}, {"箱  ", true}, {"", true}, {"    ", true}, {"XX", false}};
    for (const auto &[unit, accepted] : cases) {
        ui.reset();
        EXPECT_EQ(sales::acceptSalesUnit(db(), QString::fromUtf8(unit)), accepted) << unit;
        EXPECT_EQ(ui.texts(), accepted ? QStringList() : QStringList{u"S此資料不在檔內"_s}) << unit;
    }
}

TEST_F(PackageLines, LinesOfTheStandardWindowStayStockUnitLinesUntilChanged)
{
    struct Case
    {
        const char *name;
        PackageLine stored;
        const char *tradeqty;
        bool stockUnit;
    };
    const Case cases[] = {
        {"standard line", line("0", u""_s, "0", "0", "0"), "5", true},
        // The quantity calculator's make-up: one case of 12 and one pack of 6 are 18 pieces, no conversion.
        {"calculator make-up", line("1", u""_s, "0", "12", "6"), "18", true},
        {"package line", line("2", u"箱"_s, "300", "12", "1"), "24", false},
        {"base 16 line", line("1.08", u"斤"_s, "100", "1", "1"), "1.5", false},
        {"blank line", line("0", u""_s, "0", "0", "0"), "0", false},
    };
    for (const Case &c : cases) {
        PackageLine l = c.stored;
        l.tradeqty = dec(c.tradeqty);
        EXPECT_EQ(sales::isStockUnitLine(l), c.stockUnit) << c.name;
    }

    // At the first change it becomes a package line in the goods' stock unit with the same quantity and price.
    PackageLine stock = line("0", u""_s, "0", "0", "0");
    stock.tradeqty = dec("5");
    stock.saleprice = dec("20");
    EXPECT_EQ(sales::packageLineAmount(stock, 2, true), dec("100"));
    const std::optional<PackageLine> changed = sales::toPackageLine(stock, u"PCS "_s);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->pqty1, dec("5"));
    EXPECT_EQ(changed->punit1, u"PCS"_s);
    EXPECT_EQ(changed->pquan1, dec("1"));
    EXPECT_EQ(changed->pquan2, dec("1"));
    EXPECT_EQ(changed->saleprice2, dec("20"));
    EXPECT_EQ(changed->tradeqty, dec("5"));
    EXPECT_EQ(changed->saleprice, dec("20"));
    EXPECT_FALSE(sales::isStockUnitLine(*changed));
    EXPECT_EQ(sales::packageLineAmount(*changed, 2), dec("100"));

    // In the base-16 unit the quantity is written in sixteenths; one that is none stays a stock-unit line.
    stock.tradeqty = dec("-1.5");
    const std::optional<PackageLine> sixteenths = sales::toPackageLine(stock, u"斤"_s);
    ASSERT_TRUE(sixteenths);
    EXPECT_EQ(sixteenths->pqty1, dec("-1.08"));
    EXPECT_EQ(sixteenths->tradeqty, dec("-1.5"));
    stock.tradeqty = dec("1.3");
    EXPECT_FALSE(sales::toPackageLine(stock, u"斤"_s).has_value());
}

} // namespace
