// The income statement and the two balance sheets without their windows: the sections, margins and percentages,
// the counted stock of periodic inventory, the unclosed profit onto the current-period profit account, and the two
// columns of the account form.
#include "ledger/ledgerreports.h"
#include "statementsfixture.h"

using namespace ledgertest;

namespace {

// The columns the expected rows are written in: name, the amount of a single account, the total of
// a section or margin, and the percentage. An account row fills the second and leaves the third 0,
// a heading does the reverse, so "銷貨收入 1000 0 100" is an account and "〔營業收入〕 0 1000 100" its
// section.
const QStringList kStatementFields{u"itemname"_s, u"pricea"_s, u"priceb"_s, u"pricec"_s};
// The account form prints two tables side by side, so a row has a left and a right name, each with
// an account amount and a total, and no percentage.
const QStringList kAccountFormFields{u"itemname"_s,  u"pricea"_s,  u"priceb"_s,
                                     u"itemname1"_s, u"pricea1"_s, u"priceb1"_s};

// Each helper runs one report over the test database and hands back its rows as text, the fields
// joined by spaces. A run that is refused comes back as a single entry holding the message, so a
// test compares figures and refusals in the same way. Figures read with value() belong to the run
// made last, which is why those checks follow the call they are about.
class Statements : public StatementsTest
{
protected:
    // The range is fixed to January 2025, so a line dated February 1 is the nearest one that must
    // stay out. The stock figures matter only once periodic inventory is marked.
    QStringList income(bool general = false, ledger::StockFigures stock = {})
    {
        return rows(
            [&](QString *m) {
                return ledger::incomeStatement(db(), {jan1, jan31, general, stock}, m);
            },
            kStatementFields);
    }
    QStringList sheet(const QDate &day, bool general = false, ledger::StockFigures stock = {})
    {
        return rows(
            [&](QString *m) {
                return ledger::balanceSheetReport(db(), {day, general, stock}, m);
            },
            kStatementFields);
    }
    QStringList accountForm(const QDate &day)
    {
        return rows(
            [&](QString *m) {
                return ledger::balanceSheetAccounts(db(), {day, false, {}}, m);
            },
            kAccountFormFields);
    }
    const QDate jan1{2025, 1, 1}, jan31{2025, 1, 31};
};

// Revenue of 1000 is the base of the percentages: cost 600 gives 60, the margin 1000 − 600 = 400
// gives 40, salaries 170 − 20 = 150 give 15, and the profit 400 − 150 = 250 gives 25.
TEST_F(Statements, IncomeSectionsMarginsAndPercentagesOfRevenue)
{
    account(u"4101-000"_s, u"銷貨收入"_s);
    account(u"5101-000"_s, u"銷貨成本"_s);
    account(u"6101-000"_s, u"薪資支出"_s);
    account(u"6102-000"_s, u"租金支出"_s);
    // Cash is the other side of the vouchers. Its class has no section here, so none of its lines
    // may show up in the rows.
    account(u"1101-000"_s, u"現金"_s);
    line("A114010001", jan1, "1101-000", "1000", "0");
    line("A114010001", jan1, "4101-000", "0", "1000");
    line("A114010002", jan1, "5101-000", "600", "0");
    line("A114010002", jan1, "1101-000", "0", "600");
    line("A114010003", jan1, "6101-000", "170", "0");
    line("A114010003", jan1, "6101-000", "0", "20"); // a credit on a debit-natured class counts minus
    line("A114010003", jan1, "1101-000", "0", "150");
    line("A114010004", jan1, "6102-000", "30", "0"); // cancels: not listed
    line("A114010004", jan1, "6102-000", "0", "30");
    line("A114010005", QDate(2025, 2, 1), "4101-000", "0", "99"); // after the range
    // A row that starts with a space has an empty name. Sections without accounts keep their
    // heading or their blank rows, so the list also pins the layout for classes nobody posted to.
    EXPECT_EQ(income(), (QStringList{
                            u"〔營業收入〕 0 1000 100"_s,
                            u"銷貨收入 1000 0 100"_s,
                            u" 0 0 0"_s,
                            u"〔營業成本〕 0 600 60"_s,
                            u"銷貨成本 600 0 60"_s,
                            u" 0 0 0"_s,
                            u"◎  營 業 毛 利  ◎ 0 400 40"_s,
                            u" 0 0 0"_s,
                            u"〔其他營業成本〕 0 0 0"_s,
                            u"〔推銷費用〕 0 150 15"_s,
                            u"薪資支出 150 0 15"_s,
                            u" 0 0 0"_s,
                            u"◎  營  業  利  益  ◎ 0 250 25"_s,
                            u" 0 0 0"_s,
                            u" 0 0 0"_s,
                            u" 0 0 0"_s,
                            u"◎  本  期  損  益  ◎ 0 250 25"_s,
                            u" 0 0 0"_s,
                            u"〔所得稅費用〕 0 0 0"_s,
                            u" 0 0 0"_s,
                            u"◎  稅  後  損  益  ◎ 0 250 25"_s,
                        }));
    EXPECT_EQ(value(u"nPrice41"_s), u"1000"_s);
    EXPECT_EQ(value(u"nPrice73"_s), u"0"_s);
    // The heading text of a class is handed over even though no account of that class was posted
    // to.
    EXPECT_EQ(value(u"kname62"_s), u"管理費用"_s);
    // A debit on the revenue class counts minus; revenue 0 makes every percentage 0.
    line("A114010006", jan1, "4101-000", "1000", "0");
    // Revenue is now 1000 − 1000 = 0, which would be the divisor of the percentages. The cost of
    // 600 still counts, so the margin is −600 with a percentage of 0.
    const QStringList noRevenue = income();
    EXPECT_EQ(noRevenue.at(0), u"〔營業收入〕 0 0 0"_s);
    EXPECT_EQ(noRevenue.at(1), u" 0 0 0"_s) << "the account whose lines cancel is not listed";
    // Index 5 holds the margin only because the revenue account has dropped out: heading, blank,
    // cost heading, cost account, blank, margin.
    EXPECT_EQ(noRevenue.at(5), u"◎  營 業 毛 利  ◎ 0 -600 0"_s);
}

// Revenue of 800 is the base. Without counted stock the cost of sales is 300 + 20 = 320, or 40
// percent; with it, 1000 + 20 − 700 is 320 again. The section total therefore cannot tell the two
// cases apart, and the separate account rows have to.
TEST_F(Statements, IncomeStockClosingVouchersAndClassesOutsideTheTen)
{
    account(u"4101-000"_s, u"銷貨收入"_s);
    account(u"4201-000"_s, u"其他收入"_s, "0", "0", u"42"_s); // a class the statement has no section for
    account(u"5110-000"_s, u"期初存貨"_s);
    account(u"5110-001"_s, u"期初存貨-門市"_s);
    account(u"7101-000"_s, u"利息收入"_s);
    // Filed under class 51 despite its code, so the closing stock is deducted inside the cost of
    // sales.
    account(u"5210-000"_s, u"期末存貨"_s, "0", "0", u"51"_s);
    line("A114010001", jan1, "4101-000", "0", "800");
    line("A114010001", jan1, "4201-000", "0", "50");
    line("A114010001", jan1, "5110-000", "300", "0"); // replaced by the counted stock
    line("A114010001", jan1, "5110-001", "20", "0");  // a detail stays
    line("A999999990", jan1, "7101-000", "0", "40");  // a closing voucher
    const QStringList plain = income();
    EXPECT_TRUE(plain.contains(u"〔營業成本〕 0 320 40"_s)) << plain.join(u'|').toStdString();
    // The account of class 42 enters no section but stops none: the cost of sales lists its accounts.
    EXPECT_TRUE(plain.contains(u"期初存貨 300 0 37.5"_s)) << plain.join(u'|').toStdString();
    EXPECT_FALSE(plain.join(u'|').contains(u"其他收入"_s));
    // The interest has a line of 40 dated inside the range; it is missing only because its voucher
    // number is a letter followed by seven nines.
    EXPECT_FALSE(plain.join(u'|').contains(u"利息收入"_s));

    // With this mark set the closing voucher's line counts, and 40 of 800 is 5 percent. The mark
    // stays on for the periodic run below.
    mark(249, "1");
    EXPECT_TRUE(income().contains(u"利息收入 40 0 5"_s));
    mark(241, "1");
    const QStringList periodic =
        income(false, ledger::StockFigures{{}, engine::Decimal(1000, 0), engine::Decimal(700, 0)});
    // The counted 1000 takes the place of the posted 300 and is not added to it: 1000 / 800 is 125
    // percent.
    EXPECT_TRUE(periodic.contains(u"期初存貨 1000 0 125"_s)) << periodic.join(u'|').toStdString();
    EXPECT_TRUE(periodic.contains(u"期初存貨-門市 20 0 2.5"_s));
    // No line was posted to this account; its amount is the closing stock with the sign turned,
    // −700 / 800 = −87.5 percent.
    EXPECT_TRUE(periodic.contains(u"期末存貨 -700 0 -87.5"_s)) << periodic.join(u'|').toStdString();
    EXPECT_TRUE(periodic.contains(u"〔營業成本〕 0 320 40"_s));
    EXPECT_EQ(value(u"nBegvalue"_s), u"1000"_s);
    EXPECT_EQ(value(u"nEndvalue"_s), u"700"_s);
}

// The database is built up between the checks, so their order matters: no voucher lines at all,
// then lines that touch only an asset account and leave nothing for an income statement, then a
// range without a first day.
TEST_F(Statements, IncomeRefusals)
{
    EXPECT_EQ(income(), QStringList{u"S 傳票無資料,無法查詢報表!"_s});
    account(u"1101-000"_s, u"現金"_s);
    line("A114010001", jan1, "1101-000", "10", "0");
    EXPECT_EQ(income(), QStringList{u"W無實際資料計算損益表"_s});
    // Called directly because income() has fixed dates. The field list is empty since a refused
    // run has no rows to read.
    EXPECT_EQ(rows(
                  [&](QString *m) {
                      return ledger::incomeStatement(db(), {QDate(), jan31, false, {}}, m);
                  },
                  {}),
              QStringList{u"S 期間日期有誤,請檢查!"_s});
}

// Assets are 1000 − 50 = 950, liabilities 300 − 50 = 250 and capital 500. The 200 left over goes
// onto the current-profit account, which has no balance or lines of its own. Percentages are of
// total assets, so 250 / 950 gives 26.32. The February lines would have made cash 1949.
TEST_F(Statements, BalanceSheetPutsTheUnclosedProfitOnTheCurrentProfitAccount)
{
    account(u"1101-000"_s, u"現金"_s, "1000");
    account(u"2101-000"_s, u"應付帳款"_s, "0", "300");
    account(u"2102-000"_s, u"預收貨款"_s);
    account(u"3101-000"_s, u"資本"_s, "0", "500");
    account(u"3219-000"_s, u"本期損益"_s, "0", "0", u"32"_s);
    account(u"4101-000"_s, u"銷貨收入"_s);
    line("A114010001", jan1, "2102-000", "50", "0"); // a liability with a debit balance
    line("A114010001", jan1, "1101-000", "0", "50");
    line("A114020001", QDate(2025, 2, 1), "1101-000", "999", "0"); // after the day
    line("A114020001", QDate(2025, 2, 1), "4101-000", "0", "999");
    EXPECT_EQ(sheet(jan31), (QStringList{
                                u"◎  資        產  ◎ 0 0 0"_s,
                                u" 0 0 0"_s,
                                u"【流動資產】 0 950 100"_s,
                                u"現金 950 0 100"_s,
                                u"【資產總額】 0 950 100"_s,
                                u" 0 0 0"_s,
                                u"◎  負        債  ◎ 0 0 0"_s,
                                u" 0 0 0"_s,
                                u"【流動負債】 0 250 26.32"_s,
                                u"應付帳款 300 0 31.58"_s,
                                u"預收貨款 -50 0 -5.26"_s,
                                u"【負債總額】 0 250 26.32"_s,
                                u" 0 0 0"_s,
                                u"◎  業主權益  ◎ 0 0 0"_s,
                                u" 0 0 0"_s,
                                u"【資本】 0 500 52.63"_s,
                                u"資本 500 0 52.63"_s,
                                u" 0 0 0"_s,
                                u"【保留盈餘】 0 200 21.05"_s,
                                u"本期損益 200 0 21.05"_s, // the row added under its class
                                u"【業主權益總計】 0 700 73.68"_s,
                                u" 0 0 0"_s,
                                u"◎負債與業主權益總額◎ 0 950 100"_s,
                            }));
    // The year counts from 1911: 2025 gives 114, and 2005 gives 94, padded to three digits as 094.
    EXPECT_EQ(value(u"cYear"_s), u"114"_s);
    EXPECT_EQ(value(u"cMonthsec"_s), u"01"_s);
    EXPECT_EQ(value(u"cDay"_s), u"31"_s);
    EXPECT_EQ(ledger::sheetYear(QDate(2005, 6, 1)), u"094"_s);
    // The same day now gives the Western year, so the calendar is read from this mark at the time
    // of the call.
    testsupport::mark(u'1', 31, u"2"_s);
    EXPECT_EQ(ledger::sheetYear(QDate(2005, 6, 1)), u"2005"_s);
}

// Stock moves from cash into inventory, so before any count the assets are 440 + 360 + 40 = 840,
// equal to the capital, and the leftover profit M is 0.
TEST_F(Statements, BalanceSheetProfitRowsStockAndRefusals)
{
    // Has to run before the first voucher line is written, as the refusal depends on there being
    // none.
    EXPECT_EQ(sheet(jan31), QStringList{u"S 傳票無資料,無法查詢報表!"_s});
    account(u"1101-000"_s, u"現金"_s, "500");
    account(u"1201-000"_s, u"存貨"_s, "300");
    account(u"1201-001"_s, u"存貨-門市"_s, "40");
    account(u"3101-000"_s, u"資本"_s, "0", "840");
    line("A114010001", jan1, "1201-000", "60", "0");
    line("A114010001", jan1, "1101-000", "0", "60");
    EXPECT_EQ(sheet(QDate()), QStringList{u"S 日期有誤,請檢查!"_s});
    // M of 0 and a current-profit account the chart lacks: its row, 0, under class 32 (where the closing files it).
    const QStringList balanced = sheet(jan31);
    // The last five rows are the class heading, the profit row, the equity total, a blank and the
    // grand total; the first three of them are compared.
    EXPECT_EQ(balanced.mid(balanced.size() - 5, 3),
              (QStringList{u"【保留盈餘】 0 0 0"_s, u"*未  定  義  科  目* 0 0 0"_s, u"【業主權益總計】 0 840 100"_s}))
        << balanced.join(u'|').toStdString();
    // Periodic inventory: the inventory account shows the stock of the day, its detail keeps its balance.
    mark(241, "1");
    // Only the closing figure is given. The 250 replaces the book balance of 360, so the assets
    // become 440 + 250 + 40 = 730, and 250 / 730 is 34.25 percent.
    const QStringList periodic = sheet(jan31, false, {{}, {}, engine::Decimal(250, 0)});
    EXPECT_TRUE(periodic.contains(u"存貨 250 0 34.25"_s)) << periodic.join(u'|').toStdString();
    EXPECT_TRUE(periodic.contains(u"存貨-門市 40 0 5.48"_s));
    // The negative profit row keeps the sheet in balance: 840 − 110 = 730.
    EXPECT_EQ(periodic.last(), u"◎負債與業主權益總額◎ 0 730 100"_s);
    EXPECT_TRUE(periodic.contains(u"*未  定  義  科  目* -110 0 -15.07"_s)) << "M = 730 − 840";
    EXPECT_EQ(value(u"nEndvalue"_s), u"250"_s);
    // The general view adds the detail into the inventory account.
    EXPECT_TRUE(sheet(jan31, true, {{}, {}, engine::Decimal(250, 0)}).contains(u"存貨 290 0 39.73"_s));
}

// Assets are 400, liabilities 40 and capital 100, so the current-profit row takes 400 − 40 − 100 =
// 260. The columns are filled independently and the shorter one is padded with blanks, while the
// two grand totals share one extra last row.
TEST_F(Statements, AccountFormColumns)
{
    account(u"1101-000"_s, u"現金"_s, "100");
    // A Chinese character takes two bytes in Big5, so 24 bytes hold twelve of these fourteen and
    // the printed name ends at 八.
    account(u"1102-000"_s, u"銀行存款一二三四五六七八九十"_s, "100"); // longer than 24 bytes
    account(u"1201-000"_s, u"存貨"_s, "100", "0", u"12"_s);
    account(u"1202-000"_s, u"在途存貨"_s, "100", "0", u"12"_s);
    account(u"2101-000"_s, u"應付帳款"_s, "0", "10");
    account(u"2102-000"_s, u"應付票據"_s, "0", "10");
    account(u"2301-000"_s, u"長期借款"_s, "0", "10");
    account(u"2302-000"_s, u"長期應付"_s, "0", "10");
    account(u"3101-000"_s, u"資本"_s, "0", "100");
    // Filed under class 31 here, so the profit joins the capital section: 100 + 260 = 360.
    account(u"3219-000"_s, u"本期損益"_s, "0", "0", u"31"_s);
    EXPECT_EQ(accountForm(jan31), QStringList{u"S 傳票無資料,無法查詢報表!"_s});
    // A line of zero amounts is enough to lift the refusal and leaves each balance as the chart
    // opened it.
    line("A114010001", jan1, "1101-000", "0", "0");
    const QStringList form = accountForm(jan31);
    // Two asset classes of two accounts: eight left rows; eleven right entries from the second row: twelve rows.
    EXPECT_EQ(form, (QStringList{
                        u" 0 0  0 0"_s,
                        u"【流動資產】 0 200 【流動負債】 0 20"_s,
                        u"現金 100 0 應付帳款 10 0"_s,
                        u"銀行存款一二三四五六七八 100 0 應付票據 10 0"_s,
                        u" 0 0 【長期負債】 0 20"_s,
                        u"【存貨】 0 200 長期借款 10 0"_s,
                        u"存貨 100 0 長期應付 10 0"_s,
                        u"在途存貨 100 0 負債合計： 0 40"_s,
                        u" 0 0 【資本】 0 360"_s,
                        u" 0 0 資本 100 0"_s,
                        u" 0 0 本期損益 260 0"_s,
                        u" 0 0 業主權益合計： 0 360"_s,
                        u"◎  資產總額  ◎ 0 400 ◎負債與業主權益總額◎ 0 400"_s,
                    }))
        << form.join(u'|').toStdString();
    // With no asset accounts the right column begins on the first row.
    db().exec(u"DELETE FROM ITEMS WHERE itemno < '2'"_s);
    // The delete took accounts out of ITEMS only; the voucher line is still there, so the run is
    // not refused.
    EXPECT_EQ(accountForm(jan31).at(0), u" 0 0 【流動負債】 0 20"_s);
}

} // namespace
