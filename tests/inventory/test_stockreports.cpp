// The stock reports' tables: each figure's rule per kind of line (the same lines counted differently on
// purpose), the per-warehouse stock stored and recomputed, one goods' movements and the period summary.

#include "inventory/stockreportfixture.h"

#include "inventory/stockreports.h"

namespace {

using namespace Qt::StringLiterals;
using namespace stockreporttest;
using inventory::GoodsMovementBounds;
using inventory::PeriodSummaryBounds;
using inventory::StockFilter;
using inventory::StockUnit;
using inventory::WarehouseStockBounds;

// Writes document lines of each kind into a test database and compares the reports drawn from
// them: the stock per warehouse, stored or recomputed, the movements of one goods, and the period
// summary. The tests call these through small wrappers, which fill in open ranges and the April
// 2026 period. When a query fails, a wrapper records the error and returns an empty table, so the
// checks after it can still run. Lines are dated relative to the constants below, so that they
// fall before, on or inside the period's bounds.
const QDate kDay(2026, 4, 10);
const QDate kFirst(2026, 4, 1);
const QDate kLast(2026, 4, 30);

class StockReports : public StockReportDb
{
protected:
    // Empty upper bounds become ZZ, above the codes used here. Bounds that a test sets itself are
    // kept, which lets a reversed range reach the query as it is.
    documents::PrintRows stock(WarehouseStockBounds b)
    {
        if (b.goodsTo.isEmpty())
            b.goodsTo = u"ZZ"_s;
        if (b.stnoTo.isEmpty())
            b.stnoTo = u"ZZ"_s;
        QString error;
        auto t = inventory::warehouseStockRows(db(), b, &error);
        EXPECT_TRUE(t) << error.toStdString();
        return t ? *t : documents::PrintRows{};
    }
    // Counts the stock from the document lines up to the end date instead of reading the
    // quantities stored in DGOODS. The default filter leaves goods without a stopmark alone.
    documents::PrintRows recomputed(const QDate &end, StockFilter filter = StockFilter::DropDiscontinued)
    {
        WarehouseStockBounds b;
        b.recompute = true;
        b.endDate = end;
        b.filter = filter;
        return stock(b);
    }
    // The period always ends on kLast. An empty warehouse means all of them, and only then can a
    // row for the stock brought forward appear.
    documents::PrintRows movements(const char *goodno, const QDate &from = kFirst, const char *stno = "")
    {
        QString error;
        auto t = inventory::goodsMovementRows(db(), {s(goodno), from, kLast, s(stno)}, &error);
        EXPECT_TRUE(t) << error.toStdString();
        return t ? *t : documents::PrintRows{};
    }
    documents::PrintRows summary(inventory::SummaryZeros zeros = inventory::SummaryZeros::Show)
    {
        QString error;
        auto t = inventory::periodSummaryRows(db(), {kFirst, kLast, QString(), u"ZZ"_s, zeros}, &error);
        EXPECT_TRUE(t) << error.toStdString();
        return t ? *t : documents::PrintRows{};
    }
};

// One goods per kind of line, each dated inside the period; each report's figure for it.
TEST_F(StockReports, EachFigureCountsEachKindByItsOwnRule)
{
    struct Case
    {
        const char *goodno;
        // Kept as a function so that the goods row can be written first; the loop below runs it.
        std::function<void()> line;
        QStringList recomputedStock; // "stno quantity" rows of the recomputed stock
        QStringList movementRows;    // "label stno quantity" rows of the movement report
        QString closing;             // the summary's qty6, empty: no row
    };
    // Read each row across. A plain sale counts in all three reports, but the sale with a final 1
    // reaches only the recomputed stock. Placements and counter returns miss the recomputed stock,
    // yet are listed as movements and change the closing figure. A count and a transfer are in the
    // stock and the movements but get no summary row, and an accessory line inside the period
    // shows nowhere.
    const std::vector<Case> cases{
        {"G1", [&] { sale("S1", kDay, "G1", "3"); }, {u"A -3"_s}, {u"銷貨 A -3"_s}, u"-3"_s},
        {"G2", [&] { sale("S2", kDay, "G2", "4", 1); }, {u"A -4"_s}, {}, {}},
        {"G3", [&] { placement("P1", kDay, "G3", "5"); }, {}, {u"寄售上櫃 A -5"_s}, u"-5"_s},
        {"G4", [&] { counterReturn("R1", kDay, "G4", "2"); }, {}, {u"寄售退回 A 2"_s}, u"2"_s},
        {"G5", [&] { accessory("P1", kDay, "G5", "3"); }, {}, {}, {}},
        {"G6", [&] { count("K000000000000001", kDay, "G6", "-2"); }, {u"A -2"_s}, {u"盤點 A -2"_s}, {}},
        {"G7", [&] { transfer("T1", kDay, "G7", "5"); }, {u"A -5"_s, u"B 5"_s}, {u"調入 B 5"_s, u"調出 A -5"_s}, {}},
    };
    for (const Case &c : cases) {
        goods(c.goodno);
        c.line();
    }
    // Both tables cover all goods, so they are built once after every line is written and then
    // searched for each case.
    const documents::PrintRows stockRows = recomputed(kLast);
    const documents::PrintRows sums = summary();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.goodno);
        QStringList mine;
        for (size_t r = 0; r < stockRows.rows.size(); ++r)
            if (cell(stockRows, r, u"goodno"_s) == s(c.goodno))
                mine << cell(stockRows, r, u"stno"_s) + u' ' + cell(stockRows, r, u"quantity"_s);
        EXPECT_EQ(mine, c.recomputedStock);
        // In the movement report the goodno column holds the label of the line's kind, such as 銷貨,
        // and not the goods code.
        EXPECT_EQ(rows(movements(c.goodno), {u"goodno"_s, u"stno"_s, u"tradeqty"_s}), c.movementRows);
        QString closing;
        for (size_t r = 0; r < sums.rows.size(); ++r)
            if (cell(sums, r, u"goodno"_s) == s(c.goodno))
                closing = cell(sums, r, u"qty6"_s);
        // An empty text means that the summary has no row for the goods; a row with nothing left
        // would read 0.
        EXPECT_EQ(closing, c.closing);
    }
}

TEST_F(StockReports, TheRecomputedStockCountsLinesUpToTheEndDate)
{
    goods("G1");
    transfer("T1", kDay, "G1", "5");
    // The end date is included, and one transfer gives two rows: -5 where the goods leave and 5
    // where they arrive.
    EXPECT_EQ(rows(recomputed(kDay), {u"goodno"_s, u"stno"_s, u"quantity"_s}),
              (QStringList{u"G1 A -5"_s, u"G1 B 5"_s}));
    EXPECT_TRUE(recomputed(kDay.addDays(-1)).rows.empty()) << "the day before the transfer";
    // A sale counts by its header's date, not the line's.
    sale("S1", kDay.addDays(1), "G1", "2", 0, kDay);
    // The line is dated kDay but its header a day later, so the 2 sold are not yet in the stock of
    // kDay.
    EXPECT_EQ(rows(recomputed(kDay), {u"stno"_s, u"quantity"_s}), (QStringList{u"A -5"_s, u"B 5"_s}));
    // A is now 5 + 2 = 7 below zero.
    EXPECT_EQ(rows(recomputed(kDay.addDays(1)), {u"stno"_s, u"quantity"_s}), (QStringList{u"A -7"_s, u"B 5"_s}));
}

TEST_F(StockReports, UnitConversionAndFiltersOfBothTables)
{
    goods("G1", {{u"pquan1"_s, num("12")}, {u"punit1"_s, u"箱"_s}, {u"listprice"_s, num("10")}, {u"gw"_s, num("0.5")}});
    goods("G2", {{u"stopmark"_s, 1}});
    // The same 30 and 7 are entered twice, as purchase lines for the recomputed table and as
    // DGOODS rows for the stored one. Differences between the two results below thus come from
    // their rules, not from the stock.
    purchase("I1", kDay, "G1", "30");
    purchase("I2", kDay, "G2", "7");
    add(u"DGOODS"_s, {{u"stno"_s, u"A"_s}, {u"goodno"_s, u"G1"_s}, {u"quantity"_s, num("30")}});
    add(u"DGOODS"_s, {{u"stno"_s, u"A"_s}, {u"goodno"_s, u"G2"_s}, {u"quantity"_s, num("7")}});
    WarehouseStockBounds b;
    b.unit = StockUnit::Big;
    b.filter = StockFilter::DropZero;
    b.endDate = kLast;
    // G2 has no big-unit factor: 0, dropped from the stored table (filtered after conversion), kept in the
    // recomputed one (filtered before).
    EXPECT_EQ(rows(stock(b), {u"goodno"_s, u"quantity"_s, u"gwunit"_s, u"gw"_s}), (QStringList{u"G1 2.5 箱 6"_s}));
    b.recompute = true;
    // The price is converted, 10 x 12 = 120, but the weight stays at 0.5, whereas the stored table
    // above gives 0.5 x 12 = 6.
    EXPECT_EQ(rows(stock(b), {u"goodno"_s, u"quantity"_s, u"gwunit"_s, u"listprice"_s, u"gw"_s}),
              (QStringList{u"G1 2.5 箱 120 0.5"_s, u"G2 0  0 0"_s}));
    // The discontinued filter and a kind.
    b.filter = StockFilter::DropDiscontinued;
    b.unit = StockUnit::Base;
    // Recomputing is still on. G2 has 7 in the base unit, so it is the stopmark that removes it
    // and not its quantity.
    EXPECT_EQ(rows(stock(b), {u"goodno"_s, u"quantity"_s, u"gwunit"_s}), (QStringList{u"G1 30 個"_s}));
    b.kind = u"K9"_s;
    EXPECT_TRUE(stock(b).rows.empty());
}

TEST_F(StockReports, RangesBoundTheStockAndAReversedRangeSelectsNothing)
{
    goods("G1");
    goods("G2");
    for (const char *g : {"G1", "G2"})
        for (const char *w : {"A", "B"})
            add(u"DGOODS"_s, {{u"stno"_s, s(w)}, {u"goodno"_s, s(g)}, {u"quantity"_s, num("1")}});
    add(u"DGOODS"_s, {{u"stno"_s, u"A"_s}, {u"goodno"_s, u"GX"_s}, {u"quantity"_s, num("1")}}); // no goods row
    WarehouseStockBounds b;
    b.goodsFrom = u"G2"_s;
    b.goodsTo = u"GX"_s;
    b.stnoFrom = b.stnoTo = u"B"_s;
    // The range also spans GX, but GX has stock only in A, so warehouse B leaves G2 alone.
    EXPECT_EQ(rows(stock(b), {u"goodno"_s, u"stno"_s, u"goodname"_s}), (QStringList{u"G2 B 貨品G2"_s}));
    b.stnoFrom = u"A"_s;
    b.stnoTo = u"B"_s;
    // Stock without a goods row is kept with a blank name. The rows run by goods first and then by
    // warehouse.
    EXPECT_EQ(rows(stock(b), {u"goodno"_s, u"stno"_s, u"goodname"_s}),
              (QStringList{u"G2 A 貨品G2"_s, u"G2 B 貨品G2"_s, u"GX A "_s}));
    b.goodsFrom = u"G2"_s;
    b.goodsTo = u"G1"_s;
    EXPECT_TRUE(stock(b).rows.empty());
}

TEST_F(StockReports, TheMovementsOfOneDayInTheLabelsOrderAfterTheStockBroughtForward)
{
    goods("G1");
    purchase("I0", kFirst.addDays(-3), "G1", "10");
    accessory("P0", kFirst.addDays(-2), "G1", "3"); // lowers the stock brought forward
    accessory("P0", kDay, "G1", "1");               // inside the period: listed nowhere
    sale("S1", kDay, "G1", "2");
    document(u"OUTBACK"_s, u"OBITEM"_s, "B1", kDay, "G1", "1");
    purchase("I1", kDay, "G1", "4");
    count("K1", kDay.addDays(1), "G1", "-2", "B");
    const QStringList fields{u"tradedate"_s, u"goodno"_s, u"stno"_s, u"tradeno"_s, u"tradeqty"_s, u"remark"_s};
    // 10 bought less 3 for the accessory line gives 7, dated the day before the period and with
    // blank warehouse and number. The lines of 10 April come as 銷退, 進貨, 銷貨, not in the order
    // entered above, where the sale was first.
    EXPECT_EQ(rows(movements("G1"), fields), (QStringList{u"2026-03-31 上期庫存   7 "_s, u"2026-04-10 銷退 A B1 1 "_s,
                                                          u"2026-04-10 進貨 A I1 4 "_s, u"2026-04-10 銷貨 A S1 -2 "_s,
                                                          u"2026-04-11 盤點 B K1 -2 "_s}));
    // A warehouse chosen: only its rows, no stock brought forward.
    EXPECT_EQ(rows(movements("G1", kFirst, "B"), fields), (QStringList{u"2026-04-11 盤點 B K1 -2 "_s}));
    // No earlier line: no stock brought forward.
    EXPECT_EQ(rows(movements("G1", kFirst.addDays(-3)), {u"goodno"_s}).first(), u"進貨"_s);
    // A code with neither a goods row nor lines gives an empty table, not an error.
    EXPECT_TRUE(movements("G2").rows.empty());
}

TEST_F(StockReports, TheSummaryBringsForwardStrictlyBeforeThePeriod)
{
    goods("G1");
    goods("G2");
    goods("G3");
    purchase("I1", kFirst.addDays(-1), "G1", "10");
    sale("S1", kFirst, "G1", "4");
    placement("P1", kDay, "G2", "5");
    counterReturn("R1", kDay, "G2", "2");
    // 1 bought and 1 sent back leave G3 at 0 before the period, which still earns it a row of
    // zeros.
    purchase("I2", kFirst.addDays(-5), "G3", "1"); // cancelled before the period, nothing inside
    document(u"INPBACK"_s, u"IBITEM"_s, "X1", kFirst.addDays(-4), "G3", "1");
    // tradeqty is the stock brought forward and qty6 the closing figure; qty1 takes the sales,
    // qty3 the purchases and qty5 the placements less the counter returns.
    const QStringList fields{u"goodno"_s, u"tradeqty"_s, u"qty1"_s, u"qty2"_s, u"qty3"_s,
                             u"qty4"_s,   u"qty5"_s,     u"qty6"_s, u"qty7"_s, u"goodname"_s};
    // G1 brings forward 10 from the day before the period and sells 4 on its first day, which
    // already counts as inside: 10 - 4 = 6. G2 has 5 - 2 = 3 in qty5, which lowers its closing
    // figure to -3.
    EXPECT_EQ(rows(summary(), fields), (QStringList{u"G1 10 4 0 0 0 0 6 0 貨品G1"_s, u"G2 0 0 0 0 0 3 -3 0 貨品G2"_s,
                                                    u"G3 0 0 0 0 0 0 0 0 貨品G3"_s}));
    EXPECT_EQ(rows(summary(inventory::SummaryZeros::DropAllZero), {u"goodno"_s}), (QStringList{u"G1"_s, u"G2"_s}));
    // A negative closing figure is not zero, so G2 with its -3 stays and only G3 goes.
    EXPECT_EQ(rows(summary(inventory::SummaryZeros::DropClosingZero), {u"goodno"_s}),
              (QStringList{u"G1"_s, u"G2"_s}));
}

// A line whose header is gone: the recomputed stock needs the header and leaves it out; the movements and the
// summary count a purchase line by its own date under a blank warehouse, a sale line nowhere. An accessory line
// of another type than "-" gives its quantity back to the stock brought forward.
TEST_F(StockReports, LinesWithoutTheirHeaderAndAnAccessoryGivenBack)
{
    goods("G1");
    // The items are written straight into their tables, without the header that the recomputed
    // stock looks for.
    add(u"IPITEM"_s,
        {{u"tradeno"_s, u"I9"_s}, {u"tradedate"_s, kDay}, {u"goodno"_s, u"G1"_s}, {u"tradeqty"_s, num("4")}});
    add(u"OPITEM"_s,
        {{u"tradeno"_s, u"S9"_s}, {u"tradedate"_s, kDay}, {u"goodno"_s, u"G1"_s}, {u"tradeqty"_s, num("2")}});
    accessory("P0", kFirst.addDays(-2), "G1", "3", "+");
    accessory("P0", kFirst.addDays(-1), "G1", "1");
    EXPECT_TRUE(recomputed(kLast).rows.empty());
    // The accessory lines bring forward 3 - 1 = 2: the "+" line adds its quantity and the plain
    // one takes its own away. The purchase is listed with a blank warehouse, and the sale S9 is
    // absent.
    EXPECT_EQ(rows(movements("G1"), {u"goodno"_s, u"stno"_s, u"tradeno"_s, u"tradeqty"_s}),
              (QStringList{u"上期庫存   2"_s, u"進貨  I9 4"_s}));
    // The summary brings forward 0 where the movements show 2, so accessory lines do not enter it.
    // Its closing figure is the 4 of the purchase alone.
    EXPECT_EQ(rows(summary(), {u"goodno"_s, u"tradeqty"_s, u"qty1"_s, u"qty3"_s, u"qty6"_s}),
              (QStringList{u"G1 0 0 4 4"_s}));
}

TEST_F(StockReports, TheSummaryPeriodDefaultsToTheWorkingMonthInTheEra)
{
    // With true the period is the whole month of the given day, whether that is its first, last or
    // a middle day; February 2024 ends on the 29th. With false both ends are the day itself.
    const struct
    {
        QDate today, from, to;
    } cases[] = {{QDate(2024, 1, 1), QDate(2024, 1, 1), QDate(2024, 1, 31)},
                 {QDate(2024, 1, 31), QDate(2024, 1, 1), QDate(2024, 1, 31)},
                 {QDate(2024, 2, 15), QDate(2024, 2, 1), QDate(2024, 2, 29)}};
    for (const auto &c : cases) {
        EXPECT_EQ(inventory::periodSummaryDefault(c.today, true), std::pair(c.from, c.to)) << c.today.toString().toStdString();
        EXPECT_EQ(inventory::periodSummaryDefault(c.today, false), std::pair(c.today, c.today));
    }
}

} // namespace
