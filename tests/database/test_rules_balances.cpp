// A partner's balances around a billing month on both sides (suppliers and customers): each document at its own
// rate and rounded before it is summed, months compared as text, offset returns nowhere; the two summaries' rows;
// the tax-included split of the statements' totals; and the run's one read of each table.
#include "database/rules/balances.h"
#include "database/rules/tax.h"
#include "rulesfixture.h"
#include "support/runtimestate.h"
#include "support/statementlog.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace database::rules;
using rulestest::dec;
using rulestest::setMark;
using testsupport::num;

namespace {

struct Doc
{
    const char *partner, *month, *tamount, *moneypay, *discount, *exrate;
    int paymark = 0; // returns only
    const char *amount = "0";
};

class Balances : public rulestest::RulesDb
{
protected:
    void SetUp() override
    {
        RulesDb::SetUp();
        setMark(u'1', 252, "0");
    }
    void addDocument(BalanceSide side, const Doc &d, bool isReturn)
    {
        const BalanceTables t = balanceTables(side);
        std::vector<detail::FieldValue> values{{u"tradeno"_s, u"D%1"_s.arg(++m_number)},
                                               {t.partner, QString::fromLatin1(d.partner)},
                                               {u"monthsec"_s, QString::fromLatin1(d.month)},
                                               {u"tamount"_s, num(d.tamount)},
                                               {u"amount"_s, num(d.amount)},
                                               {u"moneypay"_s, num(d.moneypay)},
                                               {u"discount"_s, num(d.discount)},
                                               {u"exrate"_s, num(d.exrate)}};
        if (isReturn)
            values.push_back({u"paymark"_s, d.paymark});
        add(isReturn ? t.returns : t.documents, values);
    }
    // The whole range's reader, and one partner's balance around the month.
    PartnerBalance balanceOf(BalanceSide side, const QString &partner, const QString &month, bool settledShown = true)
    {
        QString error;
        auto reader = BalanceReader::read(db(), side, u""_s, u"ZZZZZZZZZZ"_s, &error);
        EXPECT_TRUE(reader) << error.toStdString();
        if (!reader)
            return {};
        const auto docs = reader->of(partner, &error);
        EXPECT_TRUE(docs) << error.toStdString();
        return partnerBalance(*docs, month, {0, settledShown});
    }

private:
    testsupport::ScopedRuntimeState m_state;
    int m_number = 0;
};

// Both sides read their own tables the same way.
class BothSides : public Balances, public ::testing::WithParamInterface<BalanceSide>
{
};

TEST_P(BothSides, PreviousBalanceAtEachDocumentsRateRoundedAlone)
{
    const BalanceSide side = GetParam();
    struct Case
    {
        const char *name;
        std::vector<Doc> documents, returns;
        const char *previous;
    };
    const Case cases[] = {
        {"foreign_rate_2_5", {{"P1", "2409", "100", "40", "0", "2.5"}}, {}, "150"},
        {"rate_0_counts_as_1", {{"P1", "2409", "100", "40", "0", "0"}}, {}, "60"},
        // 0.5 open twice: each rounded on its own gives 2, the sum rounded once would give 1.
        {"each_rounded_before_the_sum",
         {{"P1", "2409", "0.5", "0", "0", "1"}, {"P1", "2408", "0.5", "0", "0", "1"}},
         {},
         "2"},
        {"open_returns_lower_it_offset_ones_not",
         {{"P1", "2409", "300", "0", "0", "1"}},
         {{"P1", "2409", "100", "0", "0", "1", 1}, {"P1", "2409", "70", "0", "0", "1", 2}},
         "200"},
        {"only_open_returns_is_negative", {}, {{"P1", "2401", "80", "0", "0", "2", 1}}, "-160"},
        // "249" sorts after "2410" as text: a later month, whatever the calendar says.
        {"months_compare_as_text", {{"P1", "249", "100", "0", "0", "1"}, {"P1", "2409", "7", "0", "0", "1"}}, {}, "7"},
        {"other_partners_and_the_month_left_out",
         {{"P2", "2409", "900", "0", "0", "1"}, {"P1", "2410", "50", "0", "0", "1"}},
         {},
         "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BalanceTables t = balanceTables(side);
        exec(u"DELETE FROM %1"_s.arg(t.documents));
        exec(u"DELETE FROM %1"_s.arg(t.returns));
        for (const Doc &d : c.documents)
            addDocument(side, d, false);
        for (const Doc &r : c.returns)
            addDocument(side, r, true);
        EXPECT_EQ(balanceOf(side, u"P1"_s, u"2410"_s).previous, dec(c.previous));
    }
}

TEST_P(BothSides, MonthAndLaterFiguresAndTheSummaryRow)
{
    const BalanceSide side = GetParam();
    // 1,000 open earlier; 500 this month with 200 received; 300 later; a purchase or sale of the month settled in
    // full (its tamount and its payment cancel out); an offset return of every month, which counts nowhere.
    addDocument(side, {"P1", "2409", "1000", "0", "0", "1"}, false);
    addDocument(side, {"P1", "2410", "500", "150", "50", "1"}, false);
    addDocument(side, {"P1", "2410", "80", "80", "0", "1"}, false);
    addDocument(side, {"P1", "2411", "300", "0", "0", "1"}, false);
    for (const char *month : {"2409", "2410", "2411"})
        addDocument(side, {"P1", month, "999", "0", "0", "1", 2}, true);
    const PartnerBalance b = balanceOf(side, u"P1"_s, u"2410"_s);
    EXPECT_EQ(b.monthOpen, dec("300"));
    EXPECT_EQ(b.monthReturns, dec("0"));
    const SummaryRow s = summaryRow(side, b);
    EXPECT_EQ(s.punpay, dec("1000"));
    EXPECT_EQ(s.nowamo, dec("580"));
    EXPECT_EQ(s.nowpay, dec("280"));
    EXPECT_EQ(s.nowback, dec("0"));
    EXPECT_EQ(s.nextamo, dec("300"));
    EXPECT_EQ(s.nextback, dec("0"));
    // The twins differ on purpose: a supplier's unpaid at the month's end carries the previous balance.
    EXPECT_EQ(s.nowunpay, side == BalanceSide::Supplier ? dec("1300") : dec("300"));
    EXPECT_EQ(s.subtot, dec("1600"));

    // Open returns of the month and of later months, at their own rates.
    addDocument(side, {"P1", "2410", "10", "0", "0", "3", 1}, true);
    addDocument(side, {"P1", "2412", "20", "0", "0", "0", 1}, true);
    const SummaryRow r = summaryRow(side, balanceOf(side, u"P1"_s, u"2410"_s));
    EXPECT_EQ(r.nowback, dec("30"));
    EXPECT_EQ(r.nextback, dec("20"));
    EXPECT_EQ(r.subtot, dec("1550"));
}

INSTANTIATE_TEST_SUITE_P(Balances, BothSides, ::testing::Values(BalanceSide::Supplier, BalanceSide::Customer),
                         [](const auto &info) {
                             return std::string(info.param == BalanceSide::Supplier ? "Supplier" : "Customer");
                         });

// A partner whose figures net to 0 has a whole balance of 0, which the summaries drop.
TEST_F(Balances, FiguresThatNetToZeroGiveASubtotalOfZero)
{
    addDocument(BalanceSide::Supplier, {"V1", "2410", "100", "0", "0", "1"}, false);
    addDocument(BalanceSide::Supplier, {"V1", "2410", "100", "0", "0", "1", 1}, true);
    EXPECT_TRUE(
        summaryRow(BalanceSide::Supplier, balanceOf(BalanceSide::Supplier, u"V1"_s, u"2410"_s)).subtot.isZero());
}

// The customer statements' pre-tax figures read amount in the place of tamount; with settled documents hidden the
// month's settled sales leave them too.
TEST_F(Balances, PreTaxFiguresOfTheCustomerStatements)
{
    addDocument(BalanceSide::Customer, {"C1", "2409", "105", "5", "0", "1", 0, "100"}, false);
    addDocument(BalanceSide::Customer, {"C1", "2409", "21", "0", "0", "1", 1, "20"}, true);
    addDocument(BalanceSide::Customer, {"C1", "2410", "210", "0", "0", "2", 0, "200"}, false);
    addDocument(BalanceSide::Customer, {"C1", "2410", "105", "105", "0", "1", 0, "100"}, false);
    addDocument(BalanceSide::Customer, {"C1", "2410", "52.5", "0", "0", "1", 1, "50"}, true);
    const PartnerBalance shown = balanceOf(BalanceSide::Customer, u"C1"_s, u"2410"_s);
    EXPECT_EQ(shown.previous, dec("79"));
    EXPECT_EQ(shown.previousPreTax, dec("75"));
    EXPECT_EQ(shown.monthOpen, dec("420"));
    EXPECT_EQ(shown.monthOpenPreTax, dec("395")); // 400 + (100 − 105)
    EXPECT_EQ(shown.monthReturns, dec("53"));
    EXPECT_EQ(shown.monthReturnsPreTax, dec("50"));
    const PartnerBalance hidden = balanceOf(BalanceSide::Customer, u"C1"_s, u"2410"_s, false);
    EXPECT_EQ(hidden.monthOpen, dec("420"));
    EXPECT_EQ(hidden.monthOpenPreTax, dec("400"));
}

TEST_F(Balances, TaxIncludedSplitAndTheStatementTotals)
{
    struct Case
    {
        const char *name;
        const char *perDocument; // getNmark('3',95,1)
        const char *tamount, *rate;
        const char *amount, *tax;
    };
    const Case cases[] = {
        {"five_percent", " ", "105", "5", "100", "5"},
        {"a_stored_rate_counts_only_with_rates_per_document", " ", "110", "10", "105", "5"},
        {"the_documents_own_rate", "!", "110", "10", "100", "10"},
        {"a_stored_0_counts_as_5", "!", "105", "0", "100", "5"},
        {"a_half_rounds_up", " ", "11.025", "5", "11", "0.025"},
        {"the_fraction_dropped", " ", "100", "5", "95", "5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setMark(u'3', 95, c.perDocument);
        const TaxSplit split = taxIncludedSplit(dec(c.tamount), dec(c.rate));
        EXPECT_EQ(split.amount, dec(c.amount));
        EXPECT_EQ(split.tax, dec(c.tax));
    }
    setMark(u'3', 95, " ");

    // 105 tax included splits into 100 and 5, a return of the same gives −100 and −5; a document of tax added keeps
    // its stored amount and tax; paid adds moneypay and discount before the rate, returns not negated.
    BalanceDocument included;
    included.taxmark = TaxIncluded;
    included.tamount = dec("105");
    included.amount = dec("105");
    included.taxrate = dec("5");
    BalanceDocument added;
    added.taxmark = TaxAdded;
    added.tamount = dec("210");
    added.amount = dec("200");
    added.tax = dec("10");
    added.moneypay = dec("0.3");
    added.discount = dec("0.3");
    added.exrate = dec("2");
    BalanceDocument returned = included;
    returned.moneypay = dec("5");
    EXPECT_EQ(statementTotals({{&included, false}}, true, 0).amount, dec("100"));
    const StatementTotals back = statementTotals({{&returned, true}}, true, 0);
    EXPECT_EQ(back.amount, dec("-100"));
    EXPECT_EQ(back.tax, dec("-5"));
    EXPECT_EQ(back.paid, dec("5"));
    const StatementTotals all = statementTotals({{&included, false}, {&added, false}, {&returned, true}}, true, 0);
    EXPECT_EQ(all.amount, dec("400"));
    EXPECT_EQ(all.tax, dec("20"));
    EXPECT_EQ(all.paid, dec("6")); // round(0.6 × 2) + 5
    // Without the split (the customer statement by document) the stored amount and tax are summed.
    EXPECT_EQ(statementTotals({{&included, false}}, false, 0).amount, dec("105"));
}

// A run reads each stored table once, whatever the number of partners, and leaves no copy behind.
TEST_F(Balances, ARunReadsEachTableOnceInPartnerOrder)
{
    for (const char *partner : {"V3", "V1", "V2"})
        addDocument(BalanceSide::Supplier, {partner, "2410", "100", "0", "0", "1"}, false);
    addDocument(BalanceSide::Supplier, {"V0", "2410", "10", "0", "0", "1", 1}, true);
    addDocument(BalanceSide::Supplier, {"V9", "2410", "10", "0", "0", "1", 1}, true);
    QString error;
    auto tables = [&] {
        return db()
            .scalar(
                u"SELECT count(*) FROM xtemp.sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'"_s)
            .toInt();
    };
    const int before = tables();
    StatementLog log(db());
    {
        auto reader = BalanceReader::read(db(), BalanceSide::Supplier, u"V0"_s, u"V3"_s, &error);
        ASSERT_TRUE(reader) << error.toStdString();
        EXPECT_EQ(reader->partnersWithDocuments(&error), (QStringList{u"V1"_s, u"V2"_s, u"V3"_s}));
        const auto partners = reader->partners(&error);
        ASSERT_TRUE(partners);
        EXPECT_EQ(*partners, (QStringList{u"V0"_s, u"V1"_s, u"V2"_s, u"V3"_s}));
        for (const QString &p : *partners) {
            const auto docs = reader->of(p, &error);
            ASSERT_TRUE(docs) << error.toStdString();
            EXPECT_EQ(docs->documents.size() + docs->returns.size(), 1u) << p.toStdString();
        }
        EXPECT_TRUE(reader->of(u"V9"_s, &error)->returns.empty()); // outside the range
    }
    auto reads = [&](const QString &table) {
        return std::count_if(log.statements().begin(), log.statements().end(),
                             [&](const QString &sql) { return sql.contains(u" FROM "_s + table + u' '); });
    };
    EXPECT_EQ(reads(u"INP"_s), 1);
    EXPECT_EQ(reads(u"INPBACK"_s), 1);
    EXPECT_EQ(tables(), before);
    // A reversed range selects nothing.
    auto reversed = BalanceReader::read(db(), BalanceSide::Supplier, u"V3"_s, u"V1"_s, &error);
    ASSERT_TRUE(reversed);
    EXPECT_TRUE(reversed->partners(&error)->isEmpty());
}

// The customers' period statement takes its figures around a range of document dates, whatever the billing months:
// before the first date (the empty date too) is the previous balance, after the last the later figures.
TEST_F(Balances, ThePeriodStatementsFiguresAroundARangeOfDates)
{
    const struct
    {
        const char *table;
        QDate date;
        const char *tamount, *moneypay;
        int paymark;
    } docs[] = {
        {"OUTP", QDate(2024, 9, 30), "100", "40", 0},   {"OUTP", QDate(), "10", "0", 0},
        {"OUTP", QDate(2024, 10, 1), "200", "0", 0},    {"OUTP", QDate(2024, 10, 31), "50", "50", 0},
        {"OUTBACK", QDate(2024, 10, 15), "30", "0", 1}, {"OUTBACK", QDate(2024, 10, 16), "8", "0", 2},
        {"OUTP", QDate(2024, 11, 1), "70", "0", 0},
    };
    int number = 0;
    for (const auto &d : docs) {
        std::vector<detail::FieldValue> values{{u"tradeno"_s, u"P%1"_s.arg(++number)},
                                               {u"ctmno"_s, u"C1"_s},
                                               {u"monthsec"_s, u"2410"_s},
                                               {u"tradedate"_s, d.date},
                                               {u"tamount"_s, num(d.tamount)},
                                               {u"moneypay"_s, num(d.moneypay)}};
        if (d.paymark)
            values.push_back({u"paymark"_s, d.paymark});
        add(QString::fromLatin1(d.table), values);
    }
    QString error;
    auto reader = BalanceReader::read(db(), BalanceSide::Customer, u""_s, u"ZZZZZZZZZZ"_s, &error);
    ASSERT_TRUE(reader) << error.toStdString();
    const auto partner = reader->of(u"C1"_s, &error);
    ASSERT_TRUE(partner) << error.toStdString();
    const BalancePeriod october = BalancePeriod::ofDates(QDate(2024, 10, 1), QDate(2024, 10, 31));
    const PartnerBalance b = partnerBalance(*partner, october, {0, true});
    EXPECT_EQ(b.previous, dec("70"));
    EXPECT_EQ(b.monthOpen, dec("200"));
    EXPECT_EQ(b.monthAmount, dec("250"));
    EXPECT_EQ(b.monthPaid, dec("50"));
    EXPECT_EQ(b.monthReturns, dec("30"));
    EXPECT_EQ(b.laterAmount, dec("70"));
    // By the month the same documents are all of October.
    const PartnerBalance byMonth = partnerBalance(*partner, BalancePeriod::ofMonth(u"2410"_s), {0, true});
    EXPECT_TRUE(byMonth.previous.isZero());
    EXPECT_EQ(byMonth.monthAmount, dec("430"));
}

} // namespace
