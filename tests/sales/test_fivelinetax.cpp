// The five-line sales window's tax (5 % in whole units), its conversion of tax-included package prices, and
// what its save writes per line.

#include "salesadjustfixture.h"

#include "sales/fivelinetax.h"

using namespace salesadjusttest;
using sales::FiveLineSaveLine;
using sales::PackageLine;

namespace {

class FiveLineTax : public SalesLinesDb
{
protected:
    static FiveLineSaveLine saleLine(int lineNo, const QString &goodno, const char *pqty1, const QString &unit,
                                     const char *price, const char *pquan1, const char *pquan2)
    {
        FiveLineSaveLine l;
        l.line_no = Decimal::fromInt(lineNo);
        l.goodno = goodno;
        l.line.pqty1 = dec(pqty1);
        l.line.punit1 = unit;
        l.line.saleprice2 = dec(price);
        l.line.pquan1 = dec(pquan1);
        l.line.pquan2 = dec(pquan2);
        return l;
    }
};

TEST_F(FiveLineTax, TheHeaderTaxIsFivePerCentInWholeUnits)
{
    struct Case
    {
        const char *typeable; // get2mark(121,1)
        int taxmark;
        const char *amount, *taxBox;
        const char *tax, *tamount;
    };
    const Case cases[] = {
        {"0", 1, "250", "0", "13", "263"},  // 12.5 away from zero
        {"0", 1, "249", "0", "12", "261"},  // 12.45
        {"0", 1, "250", "40", "13", "263"}, // a tax box that may not be typed is recomputed
        {"0", 2, "250", "0", "0", "250"},     {"0", 3, "250", "0", "0", "250"},
        {"0", 1, "-250", "0", "-13", "-263"}, // a return
        {"1", 1, "250", "50", "50", "300"},   // typed tax kept
        {"1", 1, "250", "0", "13", "263"},    // typed 0 under 三聯: computed
        {"1", 2, "250", "30", "30", "280"},   // typed under 二聯: kept
        {"1", 3, "250", "0", "0", "250"},
    };
    for (const Case &c : cases) {
        setMark(u'2', 121, c.typeable);
        const sales::FiveLineTotals t = sales::fiveLineTax(dec(c.amount), c.taxmark, dec(c.taxBox));
        EXPECT_EQ(t.tax, dec(c.tax)) << c.typeable << "/" << c.taxmark << " " << c.amount;
        EXPECT_EQ(t.tamount, dec(c.tamount)) << c.typeable << "/" << c.taxmark << " " << c.amount;
    }
    // The rate settings are not read.
    setMark(u'2', 121, "0");
    setMark(u'3', 90, "10   ");
    setMark(u'3', 95, "!");
    EXPECT_EQ(sales::fiveLineTax(dec("1000"), 1, dec("0")).tax, dec("50"));

    // The tax-rate dialog: the rate on the amount whatever the kind.
    const sales::FiveLineTotals dialog = sales::taxAtRate(dec("1000"), dec("10"));
    EXPECT_EQ(dialog.tax, dec("100"));
    EXPECT_EQ(dialog.tamount, dec("1100"));
    EXPECT_EQ(sales::taxAtRate(dec("255"), dec("2.5")).tax, dec("6")); // 6.375
}

TEST_F(FiveLineTax, TheConversionOfPackagePricesHasNoAdjustment)
{
    std::vector<PackageLine> lines(2);
    lines[0].pqty1 = dec("1");
    lines[0].saleprice2 = dec("105");
    lines[1].pqty1 = dec("1");
    lines[1].saleprice2 = dec("210");
    const sales::PackagePricesWithoutTax r = sales::removeTaxFromPackagePrices(lines, 2, 2);
    EXPECT_EQ(r.saleprice2, (std::vector<Decimal>{dec("100"), dec("200")}));
    EXPECT_EQ(r.amount, dec("300"));
    EXPECT_EQ(r.tax, dec("15"));
    EXPECT_EQ(r.tamount, dec("315"));
    EXPECT_EQ(r.taxmark, 1);

    // A rounding difference stays: 3 × 10 at no price decimals keeps 10 a package, tax 0.
    std::vector<PackageLine> rounded(1);
    rounded[0].pqty1 = dec("3");
    rounded[0].saleprice2 = dec("10");
    const sales::PackagePricesWithoutTax k = sales::removeTaxFromPackagePrices(rounded, 0, 0);
    EXPECT_EQ(k.saleprice2.at(0), dec("10"));
    EXPECT_EQ(k.tax, dec("0"));
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST_F(FiveLineTax, TheSaveKeepsNumbersAndConvertsItsLines)
{
    setMark(u'2', 121, "0");
    std::vector<FiveLineSaveLine> lines = {
        saleLine(1, u""_s, "2", u"箱"_s, "300", "12", "1"),   // no goods: dropped
        saleLine(2, u"G2"_s, "0", u"箱"_s, "300", "12", "1"), // no package quantity: dropped
        saleLine(3, u"G3"_s, "0", u""_s, "0", "0", "0"),      // saved by the standard window
        saleLine(0, u"G1"_s, "2", u"箱"_s, "300", "12", "1"), // not numbered yet: sorts first
        saleLine(3, u"G4"_s, "1", u"箱"_s, "100", "0", "0"),  // no conversion: quantity and price 0
    };
    lines[2].stockUnit = true;
    lines[2].line.tradeqty = dec("5");
    lines[2].line.saleprice = dec("20");
    lines[3].line.tradeqty = dec("99"); // stale: the save converts again

    QString error;
    const std::optional<sales::FiveLineSave> save = sales::prepareFiveLineSave(lines, 1, dec("0"), 0, &error);
    ASSERT_TRUE(save) << error.toStdString();
    ASSERT_EQ(save->lines.size(), 3u);
    EXPECT_EQ(save->source, (std::vector<size_t>{3, 2, 4}));
    const char *goods[] = {"G1", "G3", "G4"};
    const char *tradeqty[] = {"24", "5", "0"};
    const char *saleprice[] = {"25", "20", "0"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(save->lines[i].line_no, Decimal::fromInt(int64_t(i) + 1));
        EXPECT_EQ(save->lines[i].goodno, QString::fromLatin1(goods[i]));
        EXPECT_EQ(save->lines[i].line.tradeqty, dec(tradeqty[i])) << goods[i];
        EXPECT_EQ(save->lines[i].line.saleprice, dec(saleprice[i])) << goods[i];
    }
    // The standard window's line keeps its stock-unit quantity and is totalled by it: 600 + 100 + 100.
    EXPECT_EQ(save->lines[1].line.pqty1, dec("0"));
    EXPECT_EQ(save->amount, dec("800"));
    EXPECT_EQ(save->tax, dec("40"));
    EXPECT_EQ(save->tamount, dec("840"));

    // A base-16 quantity that cannot be read refuses the save, naming the unit.
    setMark(u'1', 306, "1");
    setMark(u'1', 307, "斤  ");
    lines.push_back(saleLine(5, u"G5"_s, "1.8", u"斤"_s, "100", "1", "1"));
    EXPECT_FALSE(sales::prepareFiveLineSave(lines, 1, dec("0"), 0, &error).has_value());
    EXPECT_EQ(error, u"S 單位(斤)以十六進位輸入,小數點後兩位須為00至15"_s);
}

} // namespace
