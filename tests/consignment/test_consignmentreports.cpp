// What the consignment stock and document-line reports select: the bounds, the settlement of the sales by the
// header's balance, the counter stock's kind filter, zero rows and its two orders.

#include "database/rulesfixture.h"

#include "consignment/consignmentreports.h"
#include "consignment/psalesupoi.h"
#include "database/rules/tablerows.h"
#include "support/toolbox.h"

namespace {

using namespace Qt::StringLiterals;
using consignment::LineReport;
using consignment::LineReportBounds;
using consignment::Settlement;
namespace detail = database::rules::detail;

// keys() turns a report into one string per row, so a single comparison checks both which rows
// come back and their order. everything() gives bounds wide enough that a test narrows only the
// one it is about.
class ConsignmentReports : public rulestest::RulesDb
{
protected:
    // Values are trimmed, so padded codes compare equal to short ones. A blank field still keeps
    // its place between the slashes: a return R1 with no goods name gives "R1/".
    static QStringList keys(const documents::PrintRows &t, const QStringList &fields)
    {
        QStringList out;
        for (size_t i = 0; i < t.rows.size(); ++i) {
            QStringList parts;
            for (const QString &f : fields)
                parts << t.at(i, f).toString().trimmed();
            out << parts.join(u'/');
        }
        return out;
    }
    // The from-codes stay at their defaults, so rows with a blank code are within range. The
    // to-codes are compared as text: "ZZZZ" admits P1 but not "ZZZZZ", which sorts after it.
    static LineReportBounds everything()
    {
        LineReportBounds b;
        b.dateFrom = QDate(2026, 1, 1);
        b.dateTo = QDate(2026, 12, 31);
        b.ctmTo = b.goodsTo = b.salesTo = u"ZZZZ"_s;
        return b;
    }
};

// The balance is tamount less moneypay less discount, so S2 is 100 - 100 - 1 = -1. Zero and below
// count as settled; one cent above zero is open.
TEST_F(ConsignmentReports, SaleLinesGoBySettlementOfTheirHeadersBalance)
{
    // Balances: S1 0, S2 -1, S3 0.01 (open).
    const struct
    {
        const char *upno, *tamount, *moneypay, *discount;
    } sales[] = {{"S1", "100", "100", "0"}, {"S2", "100", "100", "1"}, {"S3", "100.01", "100", "0"}};
    // Each sale's line gets the next day in March, so date order and number order agree and the
    // expected lists hold under either.
    int day = 1;
    for (const auto &s : sales) {
        const QString upno = QString::fromLatin1(s.upno);
        add(u"UPOI"_s, {{u"upno"_s, upno},
                        {u"tamount"_s, num(s.tamount)},
                        {u"moneypay"_s, num(s.moneypay)},
                        {u"discount"_s, num(s.discount)}});
        add(u"UPOITEM"_s, {{u"upno"_s, upno},
                           {u"tradedate"_s, QDate(2026, 3, day++)},
                           {u"ctmno"_s, u"C1"_s},
                           {u"goodno"_s, u"G1"_s},
                           {u"tradeno"_s, upno}});
    }
    // A line without a header is never listed.
    add(u"UPOITEM"_s, {{u"upno"_s, u"S9"_s}, {u"tradedate"_s, QDate(2026, 3, 9)}, {u"goodno"_s, u"G1"_s}});
    const struct
    {
        Settlement settlement;
        QStringList listed;
    } cases[] = {{Settlement::Settled, {u"S1"_s, u"S2"_s}},
                 {Settlement::Open, {u"S3"_s}},
                 {Settlement::All, {u"S1"_s, u"S2"_s, u"S3"_s}}};
    for (const auto &c : cases) {
        LineReportBounds b = everything();
        b.settlement = c.settlement;
        EXPECT_EQ(keys(consignment::lineReportRows(db(), LineReport::Sales, b), {u"upno"_s}), c.listed);
    }
}

// Also checks that the lines need no matching salesperson or goods record to be listed.
TEST_F(ConsignmentReports, PlacementAndReturnLinesWithinTheBoundsByDateAndNumber)
{
    add(u"CTM"_s, {{u"ctmno"_s, u"C1"_s}, {u"ctmname"_s, u"甲"_s}});
    add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}, {u"goodname"_s, u"貨一"_s}});
    add(u"CABINET"_s, {{u"cabino"_s, u"B2"_s}, {u"salesno"_s, u"P1"_s}});
    add(u"CABINET"_s, {{u"cabino"_s, u"B1"_s}}); // no salesperson: in, as the range starts blank
    add(u"CABINET"_s, {{u"cabino"_s, u"B3"_s}, {u"salesno"_s, u"ZZZZZ"_s}}); // above the greatest
    // The three lines share one date and go in as B2, B1, B3, so B1 coming first in the result
    // shows that the number breaks the tie, not the order of insertion.
    for (const char *no : {"B2", "B1", "B3"})
        add(u"CABITEM"_s, {{u"cabino"_s, QString::fromLatin1(no)},
                           {u"datadate"_s, QDate(2026, 5, 1)},
                           {u"ctmno"_s, u"C1"_s},
                           {u"goodno"_s, u"G1"_s}});
    // One day past the to-date under a header that is otherwise in range, so the date alone keeps
    // out a second B1 row.
    add(u"CABITEM"_s, {{u"cabino"_s, u"B1"_s}, {u"datadate"_s, QDate(2027, 1, 1)}, {u"goodno"_s, u"G1"_s}});
    const documents::PrintRows t = consignment::lineReportRows(db(), LineReport::Placements, everything());
    EXPECT_EQ(keys(t, {u"cabino"_s, u"ctmname"_s, u"goodname"_s}), (QStringList{u"B1/甲/貨一"_s, u"B2/甲/貨一"_s}));
    // column() is negative for a field the result lacks: placements carry exrate but not moneypay.
    EXPECT_GE(t.column(u"exrate"_s), 0);
    EXPECT_LT(t.column(u"moneypay"_s), 0);

    add(u"UPOB"_s, {{u"upno"_s, u"R1"_s}});
    // These goods are not in GOODS; the line must still be listed, with an empty name.
    add(u"UPITEM"_s, {{u"upno"_s, u"R1"_s}, {u"tradedate"_s, QDate(2026, 6, 1)}, {u"goodno"_s, u"NOSUCH"_s}});
    EXPECT_EQ(keys(consignment::lineReportRows(db(), LineReport::Returns, everything()), {u"upno"_s, u"goodname"_s}),
              QStringList{u"R1/"_s});
    EXPECT_EQ(consignment::lineReportLayout(LineReport::Returns, true), u"rpdayubs"_s);
    EXPECT_EQ(consignment::lineReportLayout(LineReport::Sales, false), u"rpdayupoi"_s);
}

// One bounds object is changed step by step, so each expectation also depends on the settings made
// before it.
TEST_F(ConsignmentReports, CounterStockByCustomerOrGoodsWithItsKindAndZeroFilters)
{
    add(u"GOODS"_s, {{u"goodno"_s, u"1"_s}, {u"kindno"_s, u"K1"_s}});
    add(u"GOODS"_s, {{u"goodno"_s, u"2"_s}, {u"kindno"_s, u"K1"_s}});
    const struct
    {
        // Goods 9 has no GOODS record, and the quantities cover positive, zero and negative stock.
        const char *ctm, *goods, *qty;
    } rows[] = {{"B", "1", "3"}, {"A", "2", "0"}, {"A", "1", "-2"}, {"A", "9", "1"}};
    for (const auto &r : rows)
        add(u"CGOODS"_s, {{u"ctmno"_s, QString::fromLatin1(r.ctm)},
                          {u"goodno"_s, QString::fromLatin1(r.goods)},
                          {u"tradeqty"_s, num(r.qty)}});
    consignment::CounterStockBounds b;
    b.ctmTo = b.goodsTo = u"ZZ"_s;
    const QStringList f{u"ctmno"_s, u"goodno"_s};
    EXPECT_EQ(keys(consignment::counterStockRows(db(), b), f), (QStringList{u"A/1"_s, u"A/2"_s, u"A/9"_s, u"B/1"_s}));
    // Orders by goods first and customer second, which moves B/1 ahead of A/2.
    b.byGoods = true;
    EXPECT_EQ(keys(consignment::counterStockRows(db(), b), f), (QStringList{u"A/1"_s, u"B/1"_s, u"A/2"_s, u"A/9"_s}));
    // A kind leaves out the goods missing from GOODS; 庫存為零不印 keeps a negative stock.
    b.kind = u"K1"_s;
    // With the kind set as well, A/9 goes for lack of a GOODS record and A/2 for its zero
    // quantity, while A/1 stays at -2.
    b.dropZero = true;
    EXPECT_EQ(keys(consignment::counterStockRows(db(), b), f), (QStringList{u"A/1"_s, u"B/1"_s}));
    // The lower bound is inclusive. byGoods and the kind still apply, so goods 9 stays out, and
    // A/2 returns because zero rows are allowed again.
    b.goodsFrom = u"2"_s;
    b.dropZero = false;
    EXPECT_EQ(keys(consignment::counterStockRows(db(), b), f), QStringList{u"A/2"_s});
}

// Each salesperson gets one row, which takes its number and customer from the largest sale but its
// amount from the sum of all of them.
TEST_F(ConsignmentReports, SalesTotalsPerSalespersonFromTheLargestSale)
{
    add(u"CTM"_s, {{u"ctmno"_s, u"B"_s}, {u"ctmname"_s, u"乙"_s}});
    add(u"SALES"_s, {{u"salesno"_s, u"P1"_s}, {u"salesname"_s, u"一號"_s}});
    const struct
    {
        // P1 has 500 and 800, so the row shows U2 and customer B. Customer A and salesperson P0
        // have no master records here, which leaves the names blank in "P0/U4/A//".
        const char *upno, *ctm, *sales, *amount;
    } sales[] = {{"U1", "A", "P1", "500"}, {"U2", "B", "P1", "800"}, {"U3", "A", "", "900"}, {"U4", "A", "P0", "1"}};
    for (const auto &s : sales)
        add(u"UPOI"_s, {{u"upno"_s, QString::fromLatin1(s.upno)},
                        {u"tradedate"_s, QDate(2026, 2, 1)},
                        {u"ctmno"_s, QString::fromLatin1(s.ctm)},
                        {u"salesno"_s, QString::fromLatin1(s.sales)},
                        {u"tamount"_s, num(s.amount)}});
    // dateFrom is left unset, and the February sales are still counted.
    consignment::SalesTotalBounds b;
    b.dateTo = QDate(2026, 12, 31);
    b.ctmTo = b.salesTo = u"ZZ"_s;
    const documents::PrintRows t = consignment::salesTotalRows(db(), b);
    // No row for the sale without a salesperson, although the range starts blank.
    EXPECT_EQ(keys(t, {u"salesno"_s, u"upno"_s, u"ctmno"_s, u"ctmname"_s, u"salesname"_s}),
              (QStringList{u"P0/U4/A//"_s, u"P1/U2/B/乙/一號"_s}));
    // Stops the test here if the count is wrong, since the next check reads the second row by
    // index.
    ASSERT_EQ(t.rows.size(), 2u);
    // 500 + 800, although U2 alone is 800.
    EXPECT_EQ(t.at(1, u"tamount"_s).value<engine::Decimal>(), rulestest::dec("1300"));
    // A null to-date selects nothing; it does not mean an open end.
    b.dateTo = QDate();
    EXPECT_TRUE(consignment::salesTotalRows(db(), b).rows.empty()) << "an emptied to-date";
}

} // namespace
