// The gross-profit and totals runs without windows: pprofit's valuation of each line (tax kinds, rates, a rate of
// 0, returns costed at the goods' cost when they stored none, the average at quantity 0), pctmtotc's rankings and
// shares, psaltot1's returns on request at the goods' current cost, pdcgpro's goods and warehouse outputs and
// poutptot's headers per customer.

#include "profitfixture.h"

namespace {

using namespace rectest;

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QDate kFrom(2025, 7, 1), kTo(2025, 7, 31);

TEST_F(ProfitTest, GoodsProfitValuesEachLine)
{
    goods("G3", "墊片", "0", "0");
    goods("G4", "釘子", "7", "0");
    goods("G5", "鉚釘", "9", "0");
    goods("G6", "彈簧", "0", "0");
    goods("G7", "軸承", "0", "0");
    // G1: tax included at 5, 105 is 100 without tax; G2: tax added, 100 and cost 80 are 105 and 84 with tax; G3: a
    // stored rate of 0 counts as 5; G4: rate 0 counts as 1, returned in full at the goods' cost 7 (it stored 0), so
    // net quantity 0 and the average cost is the cost amount itself; G5 only returned, in a currency at 30 with a
    // stored cost of 10; G6 of a sale with no header: neither tax kind; GX not on file: its return stays at cost 0.
    sale("S1", "C1", 2, "5", {{"G1", "1", "105", "80"}});
    sale("S2", "C1", 1, "5", {{"G2", "1", "100", "80"}});
    sale("S3", "C1", 2, "0", {{"G3", "1", "105", "50"}});
    sale("S4", "C1", 3, "5", {{"G4", "2", "10", "6", "0"}});
    salesReturn("R4", "C1", 3, "5", {{"G4", "2", "10", "0", "0"}});
    salesReturn("R5", "C1", 3, "5", {{"G5", "1", "10", "10", "30"}});
    sale("S6", "C1", -1, "5", {{"G6", "1", "105", "0"}});
    sale("S7", "C1", 2, "5", {{"G7", "3", "35", "2"}});
    salesReturn("R8", "C1", 3, "5", {{"GX", "1", "10", "0"}});
    const struct
    {
        const char *goods, *withTax, *row; // goodno tradeqty saleprice saleprice2 cost
    } cases[] = {
        {"G1", "0", "G1 1 100 80 80"}, {"G2", "1", "G2 1 105 84 84"}, {"G2", "0", "G2 1 100 80 80"},
        {"G3", "0", "G3 1 100 50 50"}, {"G4", "0", "G4 0 0 -2 -2"},   {"G5", "0", "G5 -1 -300 -300 300"},
        {"G6", "0", "G6 1 105 0 0"},   {"G7", "0", "G7 3 100 6 2"},   {"GX", "0", "GX -1 -10 0 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.goods) + " with tax " + c.withTax);
        mark(u'1', 329, s(c.withTax));
        QString error;
        const auto rows = receivables::goodsProfit(db().defaultSession(), {s(c.goods), s(c.goods), kDay, kDay}, &error);
        ASSERT_TRUE(rows) << error.toStdString();
        EXPECT_EQ(cells(*rows, {u"goodno"_s, u"tradeqty"_s, u"saleprice"_s, u"saleprice2"_s, u"cost"_s}),
                  QStringList{s(c.row)});
    }
    // The whole range in goods order, the other fields those of the goods' first line; a day outside selects none.
    QString error;
    const auto all = receivables::goodsProfit(db().defaultSession(), {u"G0"_s, u"GZ"_s, kDay, kDay}, &error);
    ASSERT_TRUE(all);
    EXPECT_EQ(cells(*all, {u"goodno"_s, u"tradeno"_s}), (QStringList{u"G1 S1"_s, u"G2 S2"_s, u"G3 S3"_s, u"G4 S4"_s,
                                                                     u"G5 R5"_s, u"G6 S6"_s, u"G7 S7"_s, u"GX R8"_s}));
    const auto none = receivables::goodsProfit(db().defaultSession(), {u"G0"_s, u"GZ"_s, kDay.addDays(1), kTo}, &error);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->rows.empty());
}

// Customers of margins 50, −10 and 30, one of more returned than sold (−1,000 at cost −800, margin −200, keyed
// −200) and one as C1: by margin C4 first, then 50, 50, 30, −10; by rate the highest first, equal rates in code
// order; the shares of the totals carry the signs of the totals.
TEST_F(ProfitTest, CustomerProfitRanksAndShares)
{
    sale("S1", "C1", 3, "5", {{"G1", "1", "150", "100"}});
    sale("S2", "C2", 3, "5", {{"G1", "1", "90", "100"}});
    sale("S3", "C3", 3, "5", {{"G1", "1", "130", "100"}});
    salesReturn("R4", "C4", 3, "5", {{"G1", "1", "1000", "800"}});
    sale("S5", "C5", 3, "5", {{"G1", "1", "150", "100"}});
    sale("S6", "C6", 3, "5", {{"G1", "1", "100", "0"}});
    const QStringList fields{u"ctmno"_s, u"saleprice"_s, u"saleprice2"_s, u"pqty1"_s, u"pqty2"_s, u"pqty4"_s};
    auto run = [&](const char *from, const char *to, bool byRate) {
        QString error;
        receivables::GroupProfitInputs in;
        in.from = s(from);
        in.to = s(to);
        in.dateFrom = kFrom;
        in.dateTo = kTo;
        in.byRate = byRate;
        auto out = receivables::groupProfit(db().defaultSession(), in, &error);
        EXPECT_TRUE(out) << error.toStdString();
        return out ? *out : receivables::GroupProfit{};
    };
    const receivables::GroupProfit margin = run("C1", "C5", false);
    EXPECT_EQ(cells(margin.rows, fields),
              (QStringList{u"C4 -1000 -800 -20 -50 -250"_s, u"C1 150 100 33.333 -12.5 -62.5"_s,
                           u"C5 150 100 33.333 -12.5 -62.5"_s, u"C3 130 100 23.077 -7.5 -37.5"_s,
                           u"C2 90 100 -11.111 -2.5 -12.5"_s}));
    EXPECT_EQ(testsupport::plainNumber(margin.values.value(u"nTotamo"_s).value<engine::Decimal>().toString()),
              u"-480"_s);
    EXPECT_EQ(testsupport::plainNumber(margin.values.value(u"nTotcost"_s).value<engine::Decimal>().toString()),
              u"-400"_s);
    EXPECT_EQ(testsupport::plainNumber(margin.values.value(u"nTotprof"_s).value<engine::Decimal>().toString()),
              u"-80"_s);
    EXPECT_EQ(cells(run("C1", "C5", true).rows, {u"ctmno"_s}),
              (QStringList{u"C1"_s, u"C5"_s, u"C3"_s, u"C2"_s, u"C4"_s}));
    // A total cost of 0: every share of it 0; a single customer's share of the margin is 100.
    EXPECT_EQ(cells(run("C6", "C6", false).rows, fields), QStringList{u"C6 100 0 100 0 100"_s});
    EXPECT_TRUE(run("C6", "C1", false).rows.rows.empty()) << "a reversed range";
}

// psaltot1: the header's salesperson (a line without a header left out), returns only with "含退貨", costed at the
// goods' cost now whatever they stored, 0 for goods since deleted.
TEST_F(ProfitTest, SalespersonProfitTakesReturnsOnRequestAtTheGoodsCost)
{
    sale("S1", "C1", 3, "5", {{"G1", "2", "50", "10"}}, "P1");
    sale("S2", "C2", 3, "5", {{"G2", "1", "100", "30"}}, "P2");
    sale("S3", "C1", -1, "5", {{"G2", "5", "100", "30"}});
    salesReturn("R1", "C1", 3, "5", {{"G1", "1", "50", "5"}}, "P1");
    salesReturn("R2", "C2", 3, "5", {{"GX", "1", "40", "5"}}, "P2");
    receivables::GroupProfitInputs in;
    in.group = receivables::ProfitGroup::Salesperson;
    in.from = u"P1"_s;
    in.to = u"P9"_s;
    in.dateFrom = kFrom;
    in.dateTo = kTo;
    const QStringList fields{u"salesno"_s, u"saleprice"_s, u"saleprice2"_s};
    auto run = [&] {
        QString error;
        const auto out = receivables::groupProfit(db().defaultSession(), in, &error);
        EXPECT_TRUE(out) << error.toStdString();
        return out ? cells(out->rows, fields) : QStringList();
    };
    in.withReturns = false;
    EXPECT_EQ(run(), (QStringList{u"P1 100 20"_s, u"P2 100 30"_s}));
    in.withReturns = true;
    EXPECT_EQ(run(), (QStringList{u"P1 50 13"_s, u"P2 60 30"_s}));
}

// pdcgpro: per goods, returns negative on request; with costs one output per warehouse in ascending code (one
// whose rows net to zero too), valued at the goods' current cost by the cost basis; lines without a header left
// out; the warehouses from no code at all.
TEST_F(ProfitTest, GoodsSalesPerGoodsAndPerWarehouse)
{
    add(u"STOCK"_s, {{u"stno"_s, u"W1"_s}, {u"stname"_s, u"總倉"_s}});
    add(u"STOCK"_s, {{u"stno"_s, u"W2"_s}, {u"stname"_s, u"門市"_s}});
    sale("S1", "C1", 3, "5", {{"G1", "2", "10", "1", "1", "1"}, {"G2", "1", "30", "1", "2"}}, "", "W3");
    sale("S2", "C2", 3, "5", {{"G1", "3", "10", "1", "1", "1"}}, "", "W1");
    sale("S3", "C2", 3, "5", {{"G2", "1", "30"}}, "", "W2");
    salesReturn("R1", "C1", 3, "5", {{"G1", "1", "10", "1", "1", "1"}}, "", "W3");
    salesReturn("R2", "C2", 3, "5", {{"G2", "1", "30"}}, "", "W2");
    sale("S9", "C1", -1, "5", {{"G1", "9", "10"}});
    receivables::GoodsSalesInputs in{kFrom, kTo, u"C1"_s, u"C2"_s, u"G1"_s, u"G2"_s, u""_s, u"W3"_s, false};
    const QStringList fields{u"goodno"_s, u"tradeqty"_s, u"pqty1"_s, u"gamount"_s, u"goodname"_s, u"gunit"_s};
    QString error;
    auto goods = receivables::goodsSales(db().defaultSession(), in, &error);
    ASSERT_TRUE(goods) << error.toStdString();
    EXPECT_EQ(cells(*goods, fields), (QStringList{u"G1 5 2 50 螺絲 個"_s, u"G2 2 0 60 螺帽 個"_s}));
    in.withReturns = true;
    goods = receivables::goodsSales(db().defaultSession(), in, &error);
    ASSERT_TRUE(goods);
    EXPECT_EQ(cells(*goods, fields), (QStringList{u"G1 4 1 40 螺絲 個"_s, u"G2 1 0 30 螺帽 個"_s}));

    const struct
    {
        const char *basis;
        QStringList outputs; // stno stname: goodno tradeqty cost gamount …
    } bases[] = {
        {"1", {u"W1 總倉: G1 3 7 21"_s, u"W2 門市: G2 0 20 0"_s, u"W3 : G1 1 7 7, G2 1 20 20"_s}},
        {"0", {u"W1 總倉: G1 3 6 18"_s, u"W2 門市: G2 0 18 0"_s, u"W3 : G1 1 6 6, G2 1 18 18"_s}},
    };
    for (const auto &b : bases) {
        SCOPED_TRACE(b.basis);
        mark(u'1', 328, s(b.basis));
        const auto warehouses = receivables::warehouseSales(db().defaultSession(), in, &error);
        ASSERT_TRUE(warehouses) << error.toStdString();
        QStringList outputs;
        for (const receivables::WarehouseSales &w : *warehouses)
            outputs << w.stno.trimmed() + u' ' + w.stname + u": "_s +
                           cells(w.rows, {u"goodno"_s, u"tradeqty"_s, u"cost"_s, u"gamount"_s}).join(u", "_s);
        EXPECT_EQ(outputs, b.outputs);
    }
    in.stockFrom = u"W4"_s;
    in.stockTo = u"W9"_s;
    const auto nothing = receivables::warehouseSales(db().defaultSession(), in, &error);
    ASSERT_TRUE(nothing);
    EXPECT_TRUE(nothing->empty());
}

// poutptot: sales 1,000 and tax 50 less returns 200 and tax 10 give a net tax of 40, as stored whatever the rate;
// a customer with only returns a negative net tax; by billing month the documents of the month whatever their
// dates; a customer not on file keeps its row with an empty name.
TEST_F(ProfitTest, CustomerTotalsNetTheReturnsTax)
{
    addCustomer(u"C1"_s);
    const auto headerOf = [&](const QString &table, const char *no, const char *ctm, QDate date, const char *month,
                              const char *amount, const char *tax, const char *exrate) {
        add(table, {{u"tradeno"_s, s(no)},
                    {u"ctmno"_s, s(ctm)},
                    {u"tradedate"_s, date},
                    {u"monthsec"_s, s(month)},
                    {u"amount"_s, num(amount)},
                    {u"tax"_s, num(tax)},
                    {u"exrate"_s, num(exrate)}});
    };
    headerOf(u"OUTP"_s, "S1", "C1", QDate(2025, 7, 2), "2507", "1000", "50", "30");
    headerOf(u"OUTBACK"_s, "R1", "C1", QDate(2025, 7, 3), "2507", "200", "10", "0");
    headerOf(u"OUTBACK"_s, "R2", "C9", QDate(2025, 7, 4), "2508", "100", "5", "0");
    documents::HeaderTotalsInputs in{false, kFrom, kTo, u"2507"_s, u"2507"_s, u"C1"_s, u"C9"_s};
    const QStringList fields{u"ctmno"_s,   u"ctmname"_s, u"outpamt"_s,   u"outptax"_s, u"outbamt"_s,
                             u"outbtax"_s, u"outtax"_s,  u"tradedate"_s, u"monthsec"_s};
    QString error;
    auto rows = documents::headerTotals(db().defaultSession(), receivables::customerTotalsSpec(), in, &error);
    ASSERT_TRUE(rows) << error.toStdString();
    EXPECT_EQ(cells(*rows, fields),
              (QStringList{u"C1 客戶C1 1000 50 200 10 40 2025-07-02 2507"_s, u"C9  0 0 100 5 -5 2025-07-04 2508"_s}));
    in.byMonth = true;
    rows = documents::headerTotals(db().defaultSession(), receivables::customerTotalsSpec(), in, &error);
    ASSERT_TRUE(rows);
    EXPECT_EQ(cells(*rows, {u"ctmno"_s, u"outtax"_s}), QStringList{u"C1 40"_s});
}

} // namespace
