// The goods picker of the purchasing windows: a supplier's goods (its own or bought from it) in code order with
// the latest price, every goods item for a blank supplier, the pick in cSelgoodno, blank on quit.

#include "purchasefindfixture.h"

#include "documents/getgoods1.h"

using namespace Qt::StringLiterals;

namespace {

using purchasetest::dec;
using purchasetest::PurchaseTest;

// Seeds goods and purchase lines, then opens the picker once per supplier, handing the supplier
// over in cSelsupno and checking the list, the price and the code that comes back. G01 ties the
// two tables together: its own supplier is S02, yet it must also show for S01 because of the
// purchase lines.
class GetGoods1Test : public PurchaseTest
{
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        // Inserted out of code order, so a list in insertion order would start with G03 and fail.
        // G02 has no supplier and no purchase, so it shows only in the blank case.
        const struct
        {
            const char16_t *code, *name, *sup;
        } goods[] = {{u"G03", u"乙螺絲", u"S01"},
                     {u"G01", u"甲螺絲", u"S02"},
                     {u"G02", u"丙螺帽", u""},
                     {u"G04", u"丁墊片", u"S02"}};
        for (const auto &g : goods)
            add(u"GOODS"_s, {{u"goodno"_s, QString::fromUtf16(g.code)},
                             {u"goodname"_s, QString::fromUtf16(g.name)},
                             {u"unit"_s, u"PCS"_s},
                             {u"supno"_s, QString::fromUtf16(g.sup)}});
        // G01 bought from S01 twice (the later price counts), from S02 once, later still.
        line(u"S01"_s, u"G01"_s, QDate(2026, 1, 5), "12.5");
        line(u"S01"_s, u"G01"_s, QDate(2026, 2, 5), "13");
        // The oldest price goes in after the newest, so taking the last row inserted would give 11
        // instead of 13.
        line(u"S01"_s, u"G01"_s, QDate(2025, 12, 5), "11");
        // The latest price of all: S01 must still show its own 13, while the blank supplier shows
        // 14.
        line(u"S02"_s, u"G01"_s, QDate(2026, 3, 1), "14");
    }
    void line(const QString &sup, const QString &goods, const QDate &date, const char *price)
    {
        add(u"IPITEM"_s, {{u"tradeno"_s, u"P1"_s},
                          {u"supno"_s, sup},
                          {u"goodno"_s, goods},
                          {u"tradedate"_s, date},
                          {u"saleprice"_s, dec(price)}});
    }
};

TEST_F(GetGoods1Test, ASuppliersGoodsAndThePick)
{
    // The "%" case expects an empty list, so the character must not act as a wildcard.
    const struct
    {
        const char *name;
        QString supplier;
        QStringList codes;
        QString priceOfG01;
    } cases[] = {
        {"its own and bought from it", u"S01"_s, {u"G01"_s, u"G03"_s}, u"13"_s},
        {"a supplier's own only", u"S02"_s, {u"G01"_s, u"G04"_s}, u"14"_s},
        {"blank: every goods item", QString(10, u' '), {u"G01"_s, u"G02"_s, u"G03"_s, u"G04"_s}, u"14"_s},
        {"a typed %: nothing", u"%"_s, {}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        session().setVariable(u"cSelsupno"_s, c.supplier);
        QStringList codes;
        QString price, caption;
        const std::optional<QString> got = call(u"getgoods1"_s, {}, [&](framework::stdforms *w) {
            caption = w->caption();
            framework::showgrid *list = listOf(w);
            codes = shownCodes(list);
            // Row 0 is G01 in every case that lists anything; rounding to no decimals lets the
            // price compare with plain "13" or "14".
            if (!codes.isEmpty())
                price = engine::Decimal::fromString(list->model()->text(0, 3)).round(0).toString();
            // An empty list has no row to double-click, so it is quit instead.
            if (codes.isEmpty())
                list->command2()->click();
            else
                doubleClick(list, 0, 0);
        });
        EXPECT_EQ(caption, u"廠商貨品瀏覽"_s);
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(price, c.priceOfG01);
        // The code is padded to twenty characters, 3 + 17 for G01; quitting gives twenty blanks.
        const QString picked = c.codes.isEmpty() ? QString(20, u' ') : (u"G01"_s + QString(17, u' '));
        EXPECT_EQ(session().variable(u"cSelgoodno"_s).toString(), picked);
        EXPECT_EQ(got.value_or(QString()), picked);
    }
}

} // namespace
