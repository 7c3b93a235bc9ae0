// The receivables analyses' tables: the returns negated but for tamount and marked by their state, the orders and
// layouts' choices of ptctmde1, the settlement states and the warehouse of ptctmde2, and the summary rows of
// ptctmde with the customers added for having none.

#include "receivablesfixture.h"

#include "receivables/analysisrows.h"

namespace {

using namespace rectest;
using namespace receivables;

class Analyses : public ReceivablesTest
{
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        for (const char *c : {"C1", "C2"})
            addCustomer(QString::fromLatin1(c));
    }
    documents::PrintRows monthRange(const QString &from, const QString &to, const QString &ctmFrom,
                                    const QString &ctmTo, bool shown = true)
    {
        QString error;
        auto rows = monthRangeRows(db(), {from, to, ctmFrom, ctmTo, shown}, &error);
        EXPECT_TRUE(rows) << error.toStdString();
        return rows.value_or(documents::PrintRows{});
    }
    documents::PrintRows period(SettlementState state, const QString &stno = {},
                                PeriodOrder order = PeriodOrder::CustomerDate)
    {
        QString error;
        auto rows =
            periodRows(db(), {u""_s, u"ZZ"_s, QDate(2025, 1, 1), QDate(2025, 12, 31), stno, state, order}, &error);
        EXPECT_TRUE(rows) << error.toStdString();
        return rows.value_or(documents::PrintRows{});
    }
};

// A return of 105 (100 and 5 tax) shows amount −100, tax −5 and tamount 105 in both lists, its invoice number the
// mark of its state; a sale's invoice number is blank.
TEST_F(Analyses, AReturnIsNegatedButForItsTotal)
{
    addSale({u"S1"_s,
             u"C1"_s,
             u"2507"_s,
             QDate(2025, 7, 1),
             "210",
             "0",
             {},
             {{u"amount"_s, num("200")}, {u"tax"_s, num("10")}, {u"recpno"_s, u"AB12345678"_s}}});
    addReturn({u"R1"_s,
               u"C1"_s,
               u"2507"_s,
               QDate(2025, 7, 2),
               "105",
               "3",
               {},
               {{u"amount"_s, num("100")}, {u"tax"_s, num("5")}}});
    for (const documents::PrintRows &t :
         {monthRange(u"2507"_s, u"2507"_s, u""_s, u"ZZ"_s), period(SettlementState::All)}) {
        EXPECT_EQ(column(t, u"tradeno"_s), (QStringList{u"S1"_s, u"R1"_s}));
        EXPECT_EQ(column(t, u"amount"_s), (QStringList{u"200"_s, u"-100"_s}));
        EXPECT_EQ(column(t, u"tax"_s), (QStringList{u"10"_s, u"-5"_s}));
        EXPECT_EQ(column(t, u"tamount"_s), (QStringList{u"210"_s, u"105"_s}));
        EXPECT_EQ(column(t, u"moneypay"_s), (QStringList{u"0"_s, u"-3"_s}));
        EXPECT_EQ(column(t, u"recpno"_s), (QStringList{u""_s, u"退貨未沖"_s}));
    }
}

// ptctmde1: settled sales and offset returns only when shown, the offset returns after the open ones; one customer
// ordered by billing month and date, a range by billing month and customer.
TEST_F(Analyses, TheMonthRangeListsByItsSettingAndOrder)
{
    addSale({u"S1"_s, u"C2"_s, u"2506"_s, QDate(2025, 6, 9), "10", "10"});
    addSale({u"S2"_s, u"C1"_s, u"2507"_s, QDate(2025, 7, 9), "20", "0"});
    addSale({u"S3"_s, u"C1"_s, u"2507"_s, QDate(2025, 7, 1), "30", "0"});
    addReturn({u"R1"_s, u"C1"_s, u"2506"_s, QDate(2025, 6, 30), "5", "0", {}, {{u"paymark"_s, 2}}});
    addReturn({u"R2"_s, u"C2"_s, u"2507"_s, QDate(2025, 7, 2), "6", "0"});
    EXPECT_EQ(column(monthRange(u"2506"_s, u"2507"_s, u"C1"_s, u"C2"_s), u"tradeno"_s),
              (QStringList{u"R1"_s, u"S1"_s, u"S2"_s, u"S3"_s, u"R2"_s}));
    EXPECT_EQ(column(monthRange(u"2506"_s, u"2507"_s, u"C1"_s, u"C1"_s), u"tradeno"_s),
              (QStringList{u"R1"_s, u"S3"_s, u"S2"_s}));
    EXPECT_EQ(column(monthRange(u"2506"_s, u"2507"_s, u"C1"_s, u"C2"_s, false), u"tradeno"_s),
              (QStringList{u"S2"_s, u"S3"_s, u"R2"_s}));
    EXPECT_TRUE(monthRange(u"2507"_s, u"2506"_s, u"C1"_s, u"C2"_s).rows.empty()) << "a reversed range selects nothing";
}

// ptctmde2: "已沖" lists a sale of 0 and never an open return, "未沖" the open ones, "全部" every return by its
// state; a warehouse drops the other warehouses' documents; the three orders.
TEST_F(Analyses, ThePeriodListsBySettlementStateAndWarehouse)
{
    addSale({u"S1"_s, u"C1"_s, u"2507"_s, QDate(2025, 7, 3), "0", "0", {}, {{u"stno"_s, u"W1"_s}}});
    addSale({u"S2"_s, u"C2"_s, u"2506"_s, QDate(2025, 7, 1), "50", "0", {}, {{u"stno"_s, u"W2"_s}}});
    addReturn({u"R1"_s, u"C1"_s, u"2507"_s, QDate(2025, 7, 2), "5", "0", {}, {{u"stno"_s, u"W1"_s}}});
    addReturn(
        {u"R2"_s, u"C1"_s, u"2505"_s, QDate(2025, 7, 4), "6", "0", {}, {{u"stno"_s, u"W1"_s}, {u"paymark"_s, 2}}});
    EXPECT_EQ(column(period(SettlementState::Settled), u"tradeno"_s), (QStringList{u"S1"_s, u"R2"_s}));
    EXPECT_EQ(column(period(SettlementState::Open), u"tradeno"_s), (QStringList{u"R1"_s, u"S2"_s}));
    const documents::PrintRows all = period(SettlementState::All);
    EXPECT_EQ(column(all, u"tradeno"_s), (QStringList{u"R1"_s, u"S1"_s, u"R2"_s, u"S2"_s}));
    EXPECT_EQ(column(all, u"recpno"_s), (QStringList{u"退貨未沖"_s, u""_s, u"退貨已沖"_s, u""_s}));
    EXPECT_EQ(column(period(SettlementState::All, u"W1"_s), u"tradeno"_s), (QStringList{u"R1"_s, u"S1"_s, u"R2"_s}));
    EXPECT_EQ(column(period(SettlementState::All, {}, PeriodOrder::CustomerMonth), u"tradeno"_s),
              (QStringList{u"R2"_s, u"S1"_s, u"R1"_s, u"S2"_s}));
    EXPECT_EQ(column(period(SettlementState::All, {}, PeriodOrder::DateNumber), u"tradeno"_s),
              (QStringList{u"S2"_s, u"R1"_s, u"S1"_s, u"R2"_s}));
}

// ptctmde: an earlier open sale of 1,000, a sale of 500 in the month with 200 received and a later sale of 300 give
// a balance of 1,600; each document at its rate, rounded alone; an offset return counts nowhere; a balance of 0 is
// dropped and comes back with upay 1 among the customers without transactions, unless its user field 5 begins with
// the exclusion text.
TEST_F(Analyses, TheSummaryRowsAndTheCustomersWithoutTransactions)
{
    addCustomer(u"C3"_s, u"VIP-A"_s);
    addCustomer(u"C4"_s, u"VIX"_s);
    addSale({u"S1"_s, u"C1"_s, u"2506"_s, QDate(2025, 6, 1), "1000", "0"});
    addSale({u"S2"_s, u"C1"_s, u"2507"_s, QDate(2025, 7, 1), "500", "200"});
    addSale({u"S3"_s, u"C1"_s, u"2508"_s, QDate(2025, 8, 1), "300", "0"});
    addReturn({u"R1"_s, u"C1"_s, u"2507"_s, QDate(2025, 7, 1), "70", "0", {}, {{u"paymark"_s, 2}}});
    addSale({u"S4"_s, u"C2"_s, u"2507"_s, QDate(2025, 7, 1), "40", "0", {}, {{u"exrate"_s, num("2.5")}}});
    addSale({u"S5"_s, u"C2"_s, u"2507"_s, QDate(2025, 7, 1), "0.4", "0", {}, {{u"exrate"_s, num("0")}}});
    addSale({u"S6"_s, u"C3"_s, u"2507"_s, QDate(2025, 7, 1), "80", "0"});
    addReturn({u"R2"_s, u"C3"_s, u"2507"_s, QDate(2025, 7, 1), "80", "0"});
    SummaryBounds b;
    b.monthsec = u"2507"_s;
    b.ctmFrom = u"C1"_s;
    b.ctmTo = u"C4"_s;
    QString error;
    auto t = summaryRows(db(), b, &error);
    ASSERT_TRUE(t) << error.toStdString();
    EXPECT_EQ(column(*t, u"ctmno"_s), (QStringList{u"C1"_s, u"C2"_s}));
    const QStringList c1{u"C1"_s, u"1000"_s, u"500"_s, u"0"_s,    u"200"_s, u"300"_s,
                         u"0"_s,  u"0"_s,    u"300"_s, u"1600"_s, u"0"_s};
    QStringList first;
    for (const QVariant &v : t->rows.at(0))
        first << text(v);
    EXPECT_EQ(first, c1);
    EXPECT_EQ(text(t->at(1, u"subtot"_s)), u"100"_s) << "40 × 2.5, and 0.4 at rate 1 rounds to 0";

    b.untraded = true;
    b.order = 2;
    t = summaryRows(db(), b, &error);
    ASSERT_TRUE(t) << error.toStdString();
    EXPECT_EQ(column(*t, u"ctmno"_s), (QStringList{u"C1"_s, u"C2"_s, u"C3"_s, u"C4"_s}));
    EXPECT_EQ(column(*t, u"upay"_s), (QStringList{u"0"_s, u"0"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(column(*t, u"subtot"_s), (QStringList{u"1600"_s, u"100"_s, u"0"_s, u"0"_s}));
    b.exclusion = u"VIP"_s;
    t = summaryRows(db(), b, &error);
    ASSERT_TRUE(t) << error.toStdString();
    EXPECT_EQ(column(*t, u"ctmno"_s), (QStringList{u"C1"_s, u"C2"_s, u"C4"_s})) << "a prefix, never a pattern";
}

} // namespace
