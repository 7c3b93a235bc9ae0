// The customer statements' work tables and figures, customer by customer: who gets a statement, the previous
// unpaid row, the settled documents hidden or shown, the package format shared with the sales bar, the header
// amounts on the last line in data export, the tax-included split, pnoshowpdebt, and the period statement's
// formats.

#include "receivablesfixture.h"

#include "navigation/menus.h"

namespace {

using namespace rectest;
using receivables::Statement;
using receivables::StatementKind;

class Statements : public ReceivablesTest
{
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        for (const char *c : {"C1", "C2", "C3"})
            addCustomer(QString::fromLatin1(c));
    }
    static const Statement *of(const std::vector<Statement> &all, const QString &ctmno)
    {
        for (const Statement &s : all)
            if (s.ctmno == ctmno)
                return &s;
        return nullptr;
    }
    static QString value(const Statement &s, const char *name)
    {
        return text(s.values.value(QString::fromLatin1(name)));
    }
};

// Who gets a statement and what it holds: only customers with a sale; rows with a previous balance of 0 carry no
// previous row; a customer with only a previous balance gets that row alone (and nothing in the period
// statement's lines); lines in date order, returns "a" among them.
TEST_F(Statements, TheMonthsLinesThePreviousRowAndWhoGetsAStatement)
{
    addSale({u"S1"_s, u"C1"_s, u"2507"_s, QDate(2025, 7, 5), "30", "0", {{"G1", "3", "10"}}});
    addReturn({u"R1"_s, u"C1"_s, u"2507"_s, QDate(2025, 7, 2), "10", "0", {{"G1", "1", "10"}}});
    addSale({u"S2"_s, u"C2"_s, u"2506"_s, QDate(2025, 6, 5), "100", "40", {{"G1", "1", "100"}}});
    addReturn({u"R2"_s, u"C3"_s, u"2507"_s, QDate(2025, 7, 3), "50", "0", {{"G1", "1", "50"}}});

    const auto all = statements(monthOf(StatementKind::Lines, u"2507"_s));
    ASSERT_EQ(all.size(), 2u) << "C3 has returns but no sale";
    const Statement *c1 = of(all, u"C1"_s);
    ASSERT_TRUE(c1);
    EXPECT_EQ(column(c1->rows, u"tradeno"_s), (QStringList{u"R1"_s, u"S1"_s}));
    EXPECT_EQ(column(c1->rows, u"clsmark"_s), (QStringList{u"a"_s, u""_s}));
    EXPECT_EQ(column(c1->rows, u"iamount"_s), (QStringList{u"10"_s, u"30"_s}));
    EXPECT_EQ(value(*c1, "lnPredebt"), u"0"_s);
    EXPECT_EQ(value(*c1, "lnPredent"), u"30"_s);
    EXPECT_EQ(value(*c1, "lnPredent1"), u"10"_s);
    EXPECT_EQ(value(*c1, "lnAmount"), u"20"_s);
    const Statement *c2 = of(all, u"C2"_s);
    ASSERT_TRUE(c2);
    EXPECT_EQ(column(c2->rows, u"tradeno"_s), QStringList{u"上期未收"_s});
    EXPECT_EQ(column(c2->rows, u"clsmark"_s), QStringList{u"u"_s});
    EXPECT_EQ(column(c2->rows, u"tamount"_s), QStringList{u"60"_s});
    EXPECT_EQ(column(c2->rows, u"tradedate"_s), QStringList{u""_s});

    receivables::StatementOptions period = receivables::StatementOptions::fromSettings(StatementKind::Period);
    period.dateFrom = QDate(2025, 7, 1);
    period.dateTo = QDate(2025, 7, 31);
    const auto lines = statements(period);
    ASSERT_TRUE(of(lines, u"C2"_s));
    EXPECT_TRUE(of(lines, u"C2"_s)->rows.rows.empty()) << "the lines format has no previous row";
    EXPECT_EQ(value(*of(lines, u"C2"_s), "lnPredebt"), u"60"_s);
    EXPECT_EQ(column(of(lines, u"C1"_s)->rows, u"tradeno"_s), (QStringList{u"S1"_s, u"R1"_s}))
        << "sales lines, then return lines";
    period.linesFormat = false;
    const auto documentsFormat = statements(period);
    EXPECT_EQ(column(of(documentsFormat, u"C1"_s)->rows, u"tradeno"_s), (QStringList{u"上期未收"_s, u"R1"_s, u"S1"_s}))
        << "the documents format has its previous row whenever it has rows";
}

// 273 "0" leaves settled sales and offset returns out; shown, an offset return shows as fully received and
// counts in no total.
TEST_F(Statements, SettledDocumentsHiddenOrShown)
{
    addSale({u"S1"_s, u"C1"_s, u"2507"_s, QDate(2025, 7, 1), "40", "40", {{"G1", "4", "10"}}});
    addSale({u"S2"_s, u"C1"_s, u"2507"_s, QDate(2025, 7, 2), "20", "0", {{"G1", "2", "10"}}});
    addReturn({u"R1"_s, u"C1"_s, u"2507"_s, QDate(2025, 7, 3), "10", "0", {{"G1", "1", "10"}}, {{u"paymark"_s, 2}}});
    for (StatementKind kind : {StatementKind::Lines, StatementKind::Documents}) {
        SCOPED_TRACE(int(kind));
        mark(u'1', 273, u"1"_s);
        const auto shown = statements(monthOf(kind, u"2507"_s));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(column(shown[0].rows, u"tradeno"_s), (QStringList{u"S1"_s, u"S2"_s, u"R1"_s}));
        EXPECT_EQ(column(shown[0].rows, u"moneypay"_s), (QStringList{u"40"_s, u"0"_s, u"10"_s}));
        EXPECT_EQ(value(shown[0], "lnAmount"), u"60"_s) << "the offset return counts nowhere";
        EXPECT_EQ(value(shown[0], "lnTotpay"), u"40"_s);
        mark(u'1', 273, u"0"_s);
        const auto hidden = statements(monthOf(kind, u"2507"_s));
        ASSERT_EQ(hidden.size(), 1u);
        EXPECT_EQ(column(hidden[0].rows, u"tradeno"_s), QStringList{u"S2"_s});
        EXPECT_EQ(value(hidden[0], "lnAmount"), u"60"_s) << "the totals take every sale of the month";
    }
}

// The package-unit format is the one the sales bar opens the package-unit sales window for: sales lines then show
// the package quantity at the package price, return lines their own.
TEST_F(Statements, ThePackageFormatIsTheSalesBarsPackageWindow)
{
    addSale({u"S1"_s, u"C1"_s, u"2507"_s, QDate(2025, 7, 1), "240", "0", {{"G1", "24", "10", "2", "120"}}});
    addReturn({u"R1"_s, u"C1"_s, u"2507"_s, QDate(2025, 7, 2), "10", "0", {{"G1", "1", "10", "0", "120"}}});
    navigation::BarDef sales;
    sales.kind = navigation::BarKind::Sales;
    const struct
    {
        const char *format, *window;
        QStringList qty, price, amount;
    } cases[] = {
        {"7", "output1", {u"2"_s, u"1"_s}, {u"120"_s, u"10"_s}, {u"240"_s, u"10"_s}},
        {"6", "output", {u"24"_s, u"1"_s}, {u"10"_s, u"10"_s}, {u"240"_s, u"10"_s}},
        {"0", "output", {u"24"_s, u"1"_s}, {u"10"_s, u"10"_s}, {u"240"_s, u"10"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        mark(u'1', 282, QString::fromLatin1(c.format));
        EXPECT_EQ(sales.resolvedWindow(), QString::fromLatin1(c.window));
        const auto all = statements(monthOf(StatementKind::Lines, u"2507"_s));
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(column(all[0].rows, u"tradeno"_s), (QStringList{u"S1"_s, u"R1"_s}));
        EXPECT_EQ(column(all[0].rows, u"tradeqty"_s), c.qty);
        EXPECT_EQ(column(all[0].rows, u"saleprice"_s), c.price);
        EXPECT_EQ(column(all[0].rows, u"iamount"_s), c.amount);
    }
}

// In data export a sale of three lines carries its header amounts on the third line only; other outputs keep
// them on every line.
TEST_F(Statements, DataExportCarriesTheHeaderAmountsOnTheLastLine)
{
    addSale({u"S1"_s,
             u"C1"_s,
             u"2507"_s,
             QDate(2025, 7, 1),
             "63",
             "20",
             {{"G1", "1", "10"}, {"G1", "2", "10"}, {"G1", "3", "10"}},
             {{u"amount"_s, num("60")}, {u"tax"_s, num("3")}, {u"discount"_s, num("1")}}});
    for (int mode : {2, 6}) {
        SCOPED_TRACE(mode);
        receivables::StatementOptions o = monthOf(StatementKind::Lines, u"2507"_s);
        o.mode = mode;
        const auto all = statements(o);
        ASSERT_EQ(all.size(), 1u);
        const QStringList every{u"63"_s, u"63"_s, u"63"_s}, last{u"0"_s, u"0"_s, u"63"_s};
        EXPECT_EQ(column(all[0].rows, u"tamount"_s), mode == 6 ? last : every);
        EXPECT_EQ(column(all[0].rows, u"moneypay"_s),
                  mode == 6 ? (QStringList{u"0"_s, u"0"_s, u"20"_s}) : (QStringList{u"20"_s, u"20"_s, u"20"_s}));
        EXPECT_EQ(column(all[0].rows, u"tax"_s),
                  mode == 6 ? (QStringList{u"0"_s, u"0"_s, u"3"_s}) : (QStringList{u"3"_s, u"3"_s, u"3"_s}));
        EXPECT_EQ(column(all[0].rows, u"amount"_s), (QStringList{u"60"_s, u"60"_s, u"60"_s}));
    }
}

// A tax-included sale of 105 adds 100 and 5 to the line statement's totals, and 105 with its stored tax to the
// documents statement's; an open return lowers them; a foreign-currency sale counts at its rate.
TEST_F(Statements, TheTotalsSplitTaxIncludedSalesOnTheLineStatement)
{
    addSale({u"S1"_s,
             u"C1"_s,
             u"2507"_s,
             QDate(2025, 7, 1),
             "105",
             "0",
             {{"G1", "1", "105"}},
             {{u"taxmark"_s, 2}, {u"taxrate"_s, num("5")}}});
    addSale({u"S2"_s,
             u"C1"_s,
             u"2507"_s,
             QDate(2025, 7, 2),
             "100",
             "0",
             {{"G1", "1", "100"}},
             {{u"taxmark"_s, 2}, {u"taxrate"_s, num("5")}}});
    addReturn({u"R1"_s,
               u"C1"_s,
               u"2507"_s,
               QDate(2025, 7, 3),
               "21",
               "0",
               {{"G1", "1", "21"}},
               {{u"taxmark"_s, 2}, {u"taxrate"_s, num("5")}}});
    addSale({u"S3"_s,
             u"C2"_s,
             u"2507"_s,
             QDate(2025, 7, 1),
             "11",
             "0",
             {{"G1", "1", "10"}},
             {{u"amount"_s, num("10")}, {u"tax"_s, num("1")}, {u"exrate"_s, num("2.5")}}});
    const auto lines = statements(monthOf(StatementKind::Lines, u"2507"_s));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(value(lines[0], "lnAmount"), u"175"_s); // 100 + 95 − 20
    EXPECT_EQ(value(lines[0], "lnTax"), u"9"_s);      // 5 + 5 − 1
    EXPECT_EQ(value(lines[0], "lnPredent"), u"205"_s);
    EXPECT_EQ(value(lines[0], "lnPredent1"), u"21"_s);
    EXPECT_EQ(value(lines[1], "lnAmount"), u"25"_s);
    EXPECT_EQ(value(lines[1], "lnTax"), u"3"_s); // round(1 × 2.5)
    const auto documents = statements(monthOf(StatementKind::Documents, u"2507"_s));
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(value(documents[0], "lnAmount"), u"184"_s); // 105 + 100 − 21
    EXPECT_EQ(value(documents[0], "lnTax"), u"0"_s);
    EXPECT_EQ(column(documents[0].rows, u"tradeno"_s), (QStringList{u"S1"_s, u"S2"_s, u"R1"_s}));
}

// pnoshowpdebt puts 0 in the previous balance of every statement: a customer with nothing else gets none.
TEST_F(Statements, NoPreviousDebtLeavesThePreviousBalanceOut)
{
    addSale({u"S1"_s, u"C1"_s, u"2506"_s, QDate(2025, 6, 1), "100", "0", {{"G1", "1", "100"}}});
    addSale({u"S2"_s, u"C2"_s, u"2506"_s, QDate(2025, 6, 1), "100", "0", {{"G1", "1", "100"}}});
    addSale({u"S3"_s, u"C2"_s, u"2507"_s, QDate(2025, 7, 1), "50", "0", {{"G1", "1", "50"}}});
    for (StatementKind kind : {StatementKind::Lines, StatementKind::Documents}) {
        SCOPED_TRACE(int(kind));
        receivables::StatementOptions o = monthOf(kind, u"2507"_s);
        o.noPreviousDebt = true;
        const auto all = statements(o);
        ASSERT_EQ(all.size(), 2u);
        EXPECT_TRUE(all[0].rows.rows.empty());
        EXPECT_EQ(column(all[1].rows, u"tradeno"_s), QStringList{u"S3"_s});
        EXPECT_EQ(value(all[1], "lnPredebt"), u"0"_s);
        o.noPreviousDebt = false;
        EXPECT_EQ(column(statements(o)[1].rows, u"tradeno"_s), (QStringList{u"上期未收"_s, u"S3"_s}));
    }
}

} // namespace
