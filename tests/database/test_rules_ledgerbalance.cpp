// The ledger balance rules: the general view, the statement key, the sides, the closing vouchers, the stock values
// by exact date and the per-account sums of the voucher lines by date.
#include "database/rules/ledgerbalance.h"
#include "rulesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace database::rules;
using engine::Decimal;
using rulestest::dec;

namespace {

// Covers the balance rules in two layers: pure functions on codes, keys, sides and voucher
// numbers, then readers that run on a test database filled by the test itself. The database tests
// insert voucher lines, stock values or chart rows, call a reader and compare its figures with
// sums worked out by hand. Settings marks are changed midway in the stock test, so its
// expectations depend on the order of the steps.
TEST(LedgerBalanceRules, CodesKeysAndSides)
{
    // The first five characters are kept and "000" is put behind them. An empty code is padded to
    // five blanks first, so it gives five blanks and "000", not "-000".
    for (const auto &[code, general] :
         {std::pair{u"1101-001"_s, u"1101-000"_s}, std::pair{u"1101-000"_s, u"1101-000"_s},
          std::pair{u"1101-"_s, u"1101-000"_s}, std::pair{QString(), u"     000"_s}})
        EXPECT_EQ(generalViewCode(code), general) << code.toStdString();
    EXPECT_EQ(viewCode(u"1101-002"_s, false), u"1101-002"_s);
    // The class takes the first two characters of the key and the account follows, which is how
    // keyClass and keyAccount split it again. The form with one argument has no class in front.
    EXPECT_EQ(statementKey(u"11"_s, u"1101-001"_s), u"111101-001"_s);
    EXPECT_EQ(statementKey(u"5110-000"_s), u"5110-000"_s);
    EXPECT_EQ(keyClass(u"111101-001"_s), u"11"_s);
    EXPECT_EQ(keyAccount(u"111101-001"_s), u"1101-001"_s);

    // Classes beginning with 4 or 7 need their second digit: 41 and 71 are credit, 42 and 73
    // debit. A lone "2" is enough for credit, and an empty class counts as debit.
    for (const auto &[kind, side] :
         {std::pair{"11", Side::Debit}, std::pair{"21", Side::Credit}, std::pair{"32", Side::Credit},
          std::pair{"41", Side::Credit}, std::pair{"42", Side::Debit}, std::pair{"51", Side::Debit},
          std::pair{"71", Side::Credit}, std::pair{"73", Side::Debit}, std::pair{"2", Side::Credit},
          std::pair{"", Side::Debit}})
        EXPECT_EQ(classSide(QString::fromLatin1(kind)), side) << kind;
    // A row counts by its own side; only without an amount there, minus the other side.
    EXPECT_EQ(statementAmount(Side::Debit, dec("100"), dec("30")), dec("100"));
    EXPECT_EQ(statementAmount(Side::Debit, dec("0"), dec("30")), dec("-30"));
    EXPECT_EQ(statementAmount(Side::Credit, dec("100"), dec("30")), dec("30"));
    EXPECT_EQ(statementAmount(Side::Credit, dec("100"), dec("0")), dec("-100"));
    EXPECT_EQ(bookSide(u"-"_s), Side::Credit);
    EXPECT_EQ(bookSide(u"+"_s), Side::Debit);
    EXPECT_EQ(bookSide(QString()), Side::Debit);
    // Unlike statementAmount, the book balance nets both sides: on the credit side 30 - 100 = -70,
    // where statementAmount gives 30 for the same pair.
    EXPECT_EQ(bookBalance(Side::Credit, dec("100"), dec("30")), dec("-70"));
    EXPECT_EQ(bookBalance(Side::Debit, dec("100"), dec("30")), dec("70"));
}

TEST(LedgerBalanceRules, ClosingVouchersByReport)
{
    struct Case
    {
        const char *accno;
        bool trial, income;
    };
    // In these rows a voucher left out of the income statement is left out of the trial balance as
    // well, but A999999901 shows the reverse does not hold.
    for (const Case &c :
         {Case{"A999999001", false, false}, Case{"A999999901", true, false}, Case{"A999999990", true, true},
          Case{"A99999999", true, true}, Case{"9999999999", true, true}, Case{"A1140100001", false, false}}) {
        const QString accno = QString::fromLatin1(c.accno);
        EXPECT_EQ(isLeftOut(ClosingVouchers::LeftOutOfTrialBalance, accno), c.trial) << c.accno;
        EXPECT_EQ(isLeftOut(ClosingVouchers::LeftOutOfIncomeStatement, accno), c.income) << c.accno;
        EXPECT_FALSE(isLeftOut(ClosingVouchers::Taken, accno));
    }
}

class LedgerBalanceDb : public rulestest::RulesDb
{
protected:
    void line(const char *accno, const char *date, const char *itemno, const char *debit, const char *credit)
    {
        add(u"ACITEM"_s, {{u"accno"_s, QString::fromLatin1(accno)},
                          {u"accdate"_s, QDate::fromString(QString::fromLatin1(date), Qt::ISODate)},
                          {u"itemno"_s, QString::fromLatin1(itemno)},
                          {u"pricea"_s, QVariant::fromValue(dec(debit))},
                          {u"priceb"_s, QVariant::fromValue(dec(credit))}});
    }
    // Null dates leave that end of the range open. A failed read is reported without stopping, and
    // the empty list put in its place makes the size checks of the caller fail instead of reading
    // an empty optional. Rows are keyed by account, so a second row for one account would
    // overwrite the first.
    std::map<QString, LineSums> sums(const QDate &from, const QDate &to, ClosingVouchers rule)
    {
        QString error;
        const auto rows = lineSums(db(), from, to, rule, &error);
        EXPECT_TRUE(rows) << error.toStdString();
        std::map<QString, LineSums> out;
        for (const AccountSums &a : rows.value_or(std::vector<AccountSums>{}))
            out[a.itemno] = a.sums;
        return out;
    }
    testsupport::ScopedRuntimeState m_state;
};

TEST_F(LedgerBalanceDb, LineSumsByBoundDatesWithoutTheClosingVouchers)
{
    line("A000000001", "2025-01-05", "1101-000", "100.25", "0");
    line("A000000001", "2025-01-05", "4101-000", "0", "100.25");
    line("A000000002", "2025-02-01", "1101-000", "0", "30");
    line("A000000002", "2025-02-01", "4101-000", "40", "10"); // both sides on one line
    line("A999999901", "2025-02-28", "4101-000", "500", "0"); // a closing voucher of the trial balance
    line("A000000003", "2025-03-01", "", "0", "0");           // a memo line
    EXPECT_EQ(hasVoucherLines(db()), std::optional(true));
    EXPECT_EQ(earliestLineDate(db()), QDate(2025, 1, 5));
    // The memo line without an account or amount still counts for the latest date.
    EXPECT_EQ(latestLineDate(db()), QDate(2025, 3, 1));

    auto all = sums({}, {}, ClosingVouchers::Taken);
    // Two accounts and the empty code of the memo line.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[u"4101-000"_s].debit, dec("540"));
    EXPECT_EQ(all[u"4101-000"_s].credit, dec("110.25"));
    // Line by line on the credit side: 100.25 + 10 (the line with both counts its credit) − 500.
    EXPECT_EQ(all[u"4101-000"_s].amount(Side::Credit), dec("-389.75"));
    // From the debit side the line with both amounts counts its debit: -100.25 + 40 + 500 =
    // 439.75. That is why this is not the credit figure with its sign turned.
    EXPECT_EQ(all[u"4101-000"_s].amount(Side::Debit), dec("439.75"));
    EXPECT_EQ(all[u"1101-000"_s].amount(Side::Debit), dec("70.25"));
    EXPECT_TRUE(all.count(QString()));

    // The first day belongs to the range, as both lines of 1 February are counted. The closing
    // voucher of 28 February is dropped by the rule, which leaves a debit of 40 rather than 540.
    auto range = sums(QDate(2025, 2, 1), QDate(2025, 2, 28), ClosingVouchers::LeftOutOfTrialBalance);
    ASSERT_EQ(range.size(), 2u);
    EXPECT_EQ(range[u"4101-000"_s].debit, dec("40"));
    EXPECT_EQ(range[u"1101-000"_s].credit, dec("30"));
    auto before = sums({}, QDate(2025, 1, 31), ClosingVouchers::LeftOutOfIncomeStatement);
    EXPECT_EQ(before.size(), 2u);
    EXPECT_EQ(before[u"1101-000"_s].debit, dec("100.25"));
}

TEST_F(LedgerBalanceDb, StockValuesByExactDateAndTheirAccounts)
{
    EXPECT_EQ(hasStockValues(db()), std::optional(false));
    EXPECT_EQ(periodStartStock(db()), Decimal());
    add(u"TOTST"_s, {{u"datadate"_s, QDate(2025, 1, 31)}, {u"stvalue"_s, QVariant::fromValue(dec("1200"))}});
    // The earlier date goes in second, so the 1000 expected below proves that the period start is
    // chosen by date and not by order of entry.
    add(u"TOTST"_s, {{u"datadate"_s, QDate(2024, 12, 31)}, {u"stvalue"_s, QVariant::fromValue(dec("1000"))}});
    EXPECT_EQ(hasStockValues(db()), std::optional(true));
    EXPECT_EQ(periodStartStock(db()), dec("1000"));
    EXPECT_EQ(stockOn(db(), QDate(2025, 1, 31)), std::optional(dec("1200")));
    // A day without its own row has no value; the 1200 of the day before is not carried over.
    EXPECT_EQ(stockOn(db(), QDate(2025, 2, 1)), std::nullopt);
    EXPECT_EQ(stockOn(db(), QDate()), std::nullopt);

    // The adjustment needs marks 241 and 247 together; 241 alone already makes the inventory
    // periodic.
    EXPECT_FALSE(trialStockAdjustment());
    rulestest::setMark(u'3', 241, "1");
    EXPECT_TRUE(periodicInventory());
    EXPECT_FALSE(trialStockAdjustment());
    rulestest::setMark(u'3', 247, "1");
    EXPECT_TRUE(trialStockAdjustment());
    // Always the settings' positions, whatever the default-account switch.
    rulestest::setMark(u'3', 300, "0");
    rulestest::setMark(u'3', 309, "1231");
    rulestest::setMark(u'3', 329, "5111");
    rulestest::setMark(u'3', 337, "5120");
    const TrialStockAccounts set = trialStockAccounts();
    EXPECT_EQ(set.inventory, u"1231-000"_s);
    EXPECT_EQ(set.costOfSales, u"5111-000"_s);
    EXPECT_EQ(set.purchases, u"5120-000"_s);
    // The statements' rule of 3/249.
    EXPECT_EQ(incomeStatementVouchers(), ClosingVouchers::LeftOutOfIncomeStatement);
    rulestest::setMark(u'3', 249, "1");
    EXPECT_EQ(incomeStatementVouchers(), ClosingVouchers::Taken);
}

TEST_F(LedgerBalanceDb, TheChartAndItsClassesFirstRowOfEachCode)
{
    add(u"ITEMS"_s, {{u"itemno"_s, u"1101-000"_s},
                     {u"itemname"_s, u"現金"_s},
                     {u"kindno"_s, u"11"_s},
                     {u"remaina"_s, QVariant::fromValue(dec("5"))}});
    add(u"ITEMS"_s, {{u"itemno"_s, u"1101-000"_s}, {u"itemname"_s, u"重覆"_s}, {u"kindno"_s, u"12"_s}});
    const auto chart = readChart(db());
    ASSERT_TRUE(chart);
    // Both rows of the repeated code stay in the list, while find answers with the first one read,
    // so the later name and class have no effect on a lookup. Trailing blanks in the code asked
    // for are ignored.
    EXPECT_EQ(chart->accounts.size(), 2u);
    ASSERT_TRUE(chart->find(u"1101-000  "_s));
    EXPECT_EQ(chart->find(u"1101-000"_s)->itemname, u"現金"_s);
    EXPECT_EQ(chart->find(u"1101-000"_s)->remaina, dec("5"));
    EXPECT_FALSE(chart->find(u"1102-000"_s));
    const auto names = readClassNames(db());
    ASSERT_TRUE(names);
    // The test inserts no class rows, so the name of class 11 has to be in the fixture's database
    // already.
    EXPECT_FALSE(names->value(u"11"_s).isEmpty());
}

} // namespace
