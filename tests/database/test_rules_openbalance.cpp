// A customer's open receivable balance: open sales less open returns, each in local currency at its own rate and
// rounded on its own; a blank code reads nothing.
#include "database/rules/openbalance.h"
#include "database/rules/openitems.h"
#include "rulesfixture.h"
#include "support/statementlog.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using database::rules::getunpay;
using rulestest::dec;

namespace {

// Fills the sales and returns tables with small sets of documents and checks what getunpay makes
// of them for one customer. Amounts go in as scaled whole numbers, the way the columns hold them,
// so the helpers convert from readable text. Two further tests watch the SQL instead of the
// result: one counts statements for blank codes, the other asks SQLite for the plan of the
// statements that were run.
class OpenBalance : public rulestest::RulesDb
{
protected:
    void addSale(const char *tradeno, const char *ctmno, const char *tamount, const char *moneypay,
                 const char *discount, const char *exrate)
    {
        exec(u"INSERT INTO OUTP (tradeno, ctmno, tamount, moneypay, discount, exrate) VALUES (?, ?, ?, ?, ?, ?)"_s,
             {QString::fromLatin1(tradeno), QString::fromLatin1(ctmno), units(tamount, 3), units(moneypay, 3),
              units(discount, 3), units(exrate, 4)});
    }
    void addReturn(const char *tradeno, const char *ctmno, const char *tamount, const char *exrate, int paymark)
    {
        exec(u"INSERT INTO OUTBACK (tradeno, ctmno, tamount, exrate, paymark) VALUES (?, ?, ?, ?, ?)"_s,
             {QString::fromLatin1(tradeno), QString::fromLatin1(ctmno), units(tamount, 3), units(exrate, 4), paymark});
    }
    // Gives the whole number stored for a decimal text: "1000" at 3 decimals is 1000000, and a
    // rate of "30" at 4 decimals is 300000.
    static qlonglong units(const char *value, int decimals) { return qlonglong(dec(value).unitsAt(decimals)); }
};

TEST_F(OpenBalance, OpenSalesLessOpenReturnsInLocalCurrency)
{
    struct Sale
    {
        const char *ctmno, *tamount, *moneypay, *discount, *exrate;
    };
    struct Return
    {
        const char *ctmno, *tamount, *exrate;
        // 1 is a return still open; 2 is one already set off, which the balance must skip.
        int paymark;
    };
    struct Case
    {
        const char *name;
        const char *amountDecimals;
        std::vector<Sale> sales;
        std::vector<Return> returns;
        const char *code;
        const char *expected;
    };
    // A rate of 0 counts as 1. In the first case 1000 x 30 - 100 x 1 = 29900; in the second the
    // first sale is fully covered by 1000 + 50, and 500 - 200 = 300 remains. With two decimals
    // 12.345 becomes 12.35 and 1.005 becomes 1.01, which leaves 11.34. A negative balance is
    // returned as it is, not cut to zero.
    const Case cases[] = {
        {"foreign_sale_less_a_return_at_rate_0",
         "0",
         {{"C1", "1000", "0", "0", "30"}},
         {{"C1", "100", "0", 1}},
         "C1",
         "29900"},
        {"paid_discounted_offset_and_other_customers_left_out",
         "0",
         {{"C1", "1050", "1000", "50", "1"}, {"C1", "500", "200", "0", "0"}, {"C2", "900", "0", "0", "1"}},
         {{"C1", "70", "1", 2}, {"C2", "40", "1", 1}},
         "C1",
         "300"},
        // 0.5 open twice: each sale rounded on its own gives 2, the sum rounded once would give 1.
        {"each_document_rounded_on_its_own",
         "0",
         {{"C1", "0.5", "0", "0", "1"}, {"C1", "0.5", "0", "0", "1"}},
         {},
         "C1",
         "2"},
        {"rounded_to_the_amount_decimals",
         "2",
         {{"C1", "10", "0", "0", "1.2345"}},
         {{"C1", "1", "1.005", 1}},
         "C1",
         "11.34"},
        {"more_returned_than_open", "0", {{"C1", "100", "0", "0", "0"}}, {{"C1", "250", "0", 1}}, "C1", "-150"},
        {"a_settlement_beyond_the_total", "0", {{"C1", "100", "120", "0", "1"}}, {}, "C1", "-20"},
        {"trailing_blanks_of_the_code", "0", {{"C1", "100", "0", "0", "1"}}, {}, "C1        ", "100"},
        {"no_documents", "0", {{"C2", "100", "0", "0", "1"}}, {}, "C1", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database and their document numbers start again at 1, so rows of the
        // case before must go first.
        exec(u"DELETE FROM OUTP"_s);
        exec(u"DELETE FROM OUTBACK"_s);
        rulestest::setMark(u'1', 252, c.amountDecimals);
        int n = 0;
        // The byte array built in the call lives until addSale returns, and addSale copies the
        // text into a QString, so no pointer outlives its buffer.
        for (const Sale &s : c.sales)
            addSale(QByteArray("S").append(QByteArray::number(++n)).constData(), s.ctmno, s.tamount, s.moneypay,
                    s.discount, s.exrate);
        for (const Return &r : c.returns)
            addReturn(QByteArray("B").append(QByteArray::number(++n)).constData(), r.ctmno, r.tamount, r.exrate,
                      r.paymark);
        QString error;
        EXPECT_EQ(getunpay(db(), QString::fromLatin1(c.code), &error), dec(c.expected));
        EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    }
}

TEST_F(OpenBalance, ABlankCodeGivesZeroWithoutReadingAnyTable)
{
    // A sale under a blank customer would give 100 if the blank code were looked up, so the zeros
    // below are not just the answer of an empty table.
    addSale("S1", "", "100", "0", "0", "1");
    int statements = 0;
    // SQLite calls back when a statement starts to run. The lambda captures nothing, as a C
    // function pointer requires, so the counter travels as the context argument.
    sqlite3_trace_v2(
        db().handle(), SQLITE_TRACE_STMT,
        [](unsigned, void *count, void *, void *) {
            ++*static_cast<int *>(count);
            return 0;
        },
        &statements);
    EXPECT_EQ(getunpay(db(), QString()), dec("0"));
    EXPECT_EQ(getunpay(db(), u"     "_s), dec("0"));
    EXPECT_EQ(statements, 0);
    // The counter itself works: a real code reads.
    EXPECT_EQ(getunpay(db(), u"C9"_s), dec("0"));
    EXPECT_GT(statements, 0);
    // The hook holds a pointer to a local variable and has to be removed before that variable goes
    // out of scope.
    sqlite3_trace_v2(db().handle(), 0, nullptr, nullptr);
}

// The open items of a receipt or payment and the open balance read the partner's documents through the partner
// index of each table, in number order, instead of reading every document.
TEST_F(OpenBalance, OpenItemsAndTheBalanceSeekThePartnersDocuments)
{
    using database::rules::SettlementSide;
    StatementLog log(db());
    QString error;
    ASSERT_TRUE(database::rules::loadOpenItems(db(), SettlementSide::Receipt, u"C1"_s, {}, {}, &error))
        << error.toStdString();
    ASSERT_TRUE(database::rules::loadOpenItems(db(), SettlementSide::Payment, u"V1"_s, {}, {}, &error));
    getunpay(db(), u"C1"_s);
    QStringList seen;
    for (const QString &sql : log.statements()) {
        // Takes the word after the first FROM as the table; statements on other tables are passed
        // over.
        const QString table = sql.section(u" FROM "_s, 1).section(u' ', 0, 0);
        if (!QStringList{u"OUTP"_s, u"OUTBACK"_s, u"INP"_s, u"INPBACK"_s}.contains(table))
            continue;
        seen << table;
        // Column 3 of a query plan row holds its readable text. The plan does not need any
        // documents in the tables.
        engine::Statement plan = db().prepare(u"EXPLAIN QUERY PLAN "_s + sql);
        QString steps;
        while (plan.step())
            steps += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan.get(), 3))) + u"; "_s;
        EXPECT_TRUE(steps.contains(u"USING INDEX "_s + table + u"__partner"_s))
            << sql.toStdString() << ": " << steps.toStdString();
        // A temporary B-tree would mean that SQLite sorts the rows itself instead of reading them
        // in index order.
        EXPECT_FALSE(steps.contains(u"TEMP B-TREE"_s)) << sql.toStdString() << ": " << steps.toStdString();
    }
    seen.removeDuplicates();
    // Makes sure the loop has checked all four tables; without it, a run that matched no statement
    // would pass.
    EXPECT_EQ(seen, (QStringList{u"OUTP"_s, u"OUTBACK"_s, u"INP"_s, u"INPBACK"_s}));
}

} // namespace
