// The trial balance without its window: brought forward, the range, the closing columns, the general view, the
// memo row, the closing vouchers and the stock adjustment of periodic inventory; and its export total row.
#include "ledger/ledgerreports.h"
#include "report/sheetwriter.h"
#include "statementsfixture.h"

using namespace ledgertest;

namespace {

// The order of the words in the expected rows: code, brought forward debit and credit, range debit
// and credit, closing debit and credit. Changing it breaks the row strings below.
const QStringList kTrialFields{u"itemno"_s,  u"pricea"_s,  u"priceb"_s, u"pricea1"_s,
                               u"priceb1"_s, u"tpricea"_s, u"tpriceb"_s};

// Adds to the statements fixture a single call for the report and the days around a February
// range, so that a test is its postings and the rows they give.
class TrialBalance : public StatementsTest
{
protected:
    // Runs the report and gives each row as one string of the fields above. A refused run gives
    // its message as the only element, so one comparison covers rows and refusals. The value()
    // calls after it read the totals of the latest run.
    QStringList trial(const QDate &from, const QDate &to, bool general = false, ledger::StockFigures stock = {})
    {
        return rows(
            [&](QString *m) {
                return ledger::trialBalance(db(), {from, to, general, stock}, m);
            },
            kTrialFields);
    }
    // jan31 is the day before a range from feb1, so its lines belong to the brought forward
    // columns; lines on feb1 and feb28 test that both ends lie within the range.
    const QDate jan1{2025, 1, 1}, jan31{2025, 1, 31}, feb1{2025, 2, 1}, feb28{2025, 2, 28};
};

// 1104-000 is never set up as an account, yet its lines alone give it a row; 1103-000 is the
// reverse case.
TEST_F(TrialBalance, BroughtForwardRangeAndClosingColumnsPerAccount)
{
    account(u"1101-000"_s, u"現金"_s, "100");
    account(u"1102-000"_s, u"銀行存款"_s, "100");
    account(u"2101-000"_s, u"應付帳款"_s, "0", "200");
    account(u"1103-000"_s, u"零用金"_s); // no balance, no line: absent
    line("A114010001", jan31, "1101-000", "0", "30");
    line("A114010001", jan31, "2101-000", "30", "0");
    line("A114020001", feb1, "1102-000", "0", "150");
    line("A114020001", feb1, "2101-000", "150", "0");
    line("A114020002", feb28, "1104-000", "40", "0"); // cancels within the range: stays
    line("A114020002", feb28, "1104-000", "0", "40");
    // Only the closing pair is netted, on the side that is larger: 2101-000 has 200 credit less 30
    // and 150 debit, which leaves 20 credit.
    EXPECT_EQ(trial(feb1, feb28), (QStringList{
                                      u"1101-000 100 30 0 0 70 0"_s,  // 100 and 30 brought forward, not netted
                                      u"1102-000 100 0 0 150 0 50"_s, // 100 forward and 150 credited: 50 credit
                                      u"1104-000 0 0 40 40 0 0"_s,
                                      u"2101-000 30 200 150 0 0 20"_s,
                                  }));
    // Both sides brought forward come to 230: 100 + 100 + 30 debit against 30 + 200 credit.
    EXPECT_EQ(value(u"nTotpricea"_s), value(u"nTotpriceb"_s));
    EXPECT_EQ(value(u"nTotalpa1"_s), u"190"_s);
    EXPECT_EQ(value(u"nTotalpa1"_s), value(u"nTotalpb1"_s));
    EXPECT_EQ(value(u"nTotalpa"_s), u"70"_s);
    EXPECT_EQ(value(u"nTotalpb"_s), u"70"_s);
    EXPECT_EQ(value(u"lcKtype"_s), u"細科目"_s);
    // A range after the last line: the openings and the earlier lines, empty range columns.
    EXPECT_EQ(trial(QDate(2025, 3, 1), QDate(2025, 3, 31)), (QStringList{
                                                                u"1101-000 100 30 0 0 70 0"_s,
                                                                u"1102-000 100 150 0 0 0 50"_s,
                                                                u"1104-000 40 40 0 0 0 0"_s,
                                                                u"2101-000 180 200 0 0 0 20"_s,
                                                            }));
}

TEST_F(TrialBalance, GeneralViewMemoRowAndClosingVouchers)
{
    // The openings balance, 10 + 20 + 30 against 60, and stand on three codes under 1101 so that
    // the general view has something to merge.
    account(u"1101-000"_s, u"現金"_s, "10");
    account(u"1101-001"_s, u"零用金"_s, "20");
    account(u"1101-002"_s, u"週轉金"_s, "30");
    account(u"3101-000"_s, u"資本"_s, "0", "60");
    line("A114020001", feb1, "1101-002", "5", "0");
    line("A114020001", feb1, "3101-000", "0", "5");
    line("A114020001", feb1, "", "0", "0"); // a memo line
    // Six nines are taken, seven and eight left out, before the range and within it.
    line("A999999001", jan31, "1101-001", "1", "0");
    line("A999999001", jan31, "3101-000", "0", "1");
    line("A999999901", feb1, "1101-001", "7", "0");
    line("A999999901", feb1, "3101-000", "0", "7");
    line("A999999990", jan31, "1101-001", "8", "0");
    line("A999999990", jan31, "3101-000", "0", "8");
    // 1101-001 shows 21, its opening 20 plus the 1 of the voucher with six nines; the 7 and the 8
    // would show here if their vouchers were counted.
    EXPECT_EQ(trial(feb1, feb28), (QStringList{
                                      u" 0 0 0 0 0 0"_s, // the blank code sorts first
                                      u"1101-000 10 0 0 0 10 0"_s,
                                      u"1101-001 21 0 0 0 21 0"_s,
                                      u"1101-002 30 0 5 0 35 0"_s,
                                      u"3101-000 0 61 0 5 0 66"_s,
                                  }));
    // The codes of 1101 fold into 1101-000: 10 + 21 + 30 = 61 brought forward, and the 5 posted to
    // 1101-002 makes 66.
    EXPECT_EQ(trial(feb1, feb28, true), (QStringList{
                                            u"000 0 0 0 0 0 0"_s, // five blanks and "000", trimmed
                                            u"1101-000 61 0 5 0 66 0"_s,
                                            u"3101-000 0 61 0 5 0 66"_s,
                                        }));
    EXPECT_EQ(value(u"lcKtype"_s), u"總科目"_s);
    QString message;
    // Run directly, as the strings of trial() are trimmed and would hide the five leading blanks
    // of the code.
    const auto run = ledger::trialBalance(db(), {feb1, feb28, true, {}}, &message);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->table.at(0, u"itemno"_s).toString(), u"     000"_s);
}

TEST_F(TrialBalance, PeriodicStockAdjustmentOnTheInventoryAndCostOfSales)
{
    // The marks must be set before the run, which reads them; the account codes in them are the
    // four digits without the "-000" of the rows.
    mark(241, "1");
    mark(247, "1");
    mark(309, "1201");
    mark(329, "5111");
    mark(337, "5120");
    account(u"1201-000"_s, u"存貨"_s, "1000");
    account(u"3101-000"_s, u"資本"_s, "0", "1000");
    line("A114020001", feb1, "5120-000", "500", "0"); // purchases in the range
    line("A114020001", feb1, "2101-000", "0", "500");
    line("A114020002", feb1, "5120-001", "70", "0"); // on a detail: no part of P in the detail view
    line("A114020002", feb1, "2101-000", "0", "70");
    // With P = 500 and D = 1200 − 1000 = 200, D goes to 1201 as a debit and 5111 as a credit
    // brought forward. Within the range 1201 takes P as a debit and 1200 + 500 − 900 = 800 as a
    // credit, 5111 the reverse. So 1201 closes at the ending stock of 900 and 5111 at 800 − 500 −
    // 200 = 100.
    EXPECT_EQ(trial(feb1, feb28, false, figures("1000", "1200", "900")), (QStringList{
                                                                             u"1201-000 1200 0 500 800 900 0"_s,
                                                                             u"2101-000 0 0 0 570 0 570"_s,
                                                                             u"3101-000 0 1000 0 0 0 1000"_s,
                                                                             u"5111-000 0 200 800 500 100 0"_s,
                                                                             u"5120-000 0 0 500 0 500 0"_s,
                                                                             u"5120-001 0 0 70 0 70 0"_s,
                                                                         }));
    EXPECT_EQ(value(u"nInitvalue"_s), u"1000"_s);
    EXPECT_EQ(value(u"nBegvalue"_s), u"1200"_s);
    EXPECT_EQ(value(u"nEndvalue"_s), u"900"_s);
    // Each adjustment is entered on both accounts for the same amount, so all three pairs of
    // totals still agree.
    EXPECT_EQ(value(u"nTotpricea"_s), value(u"nTotpriceb"_s));
    EXPECT_EQ(value(u"nTotalpa1"_s), value(u"nTotalpb1"_s));
    EXPECT_EQ(value(u"nTotalpa"_s), value(u"nTotalpb"_s));
    // The general view takes the details into P; the closing balances come out the same.
    const QStringList general = trial(feb1, feb28, true, figures("1000", "1200", "900"));
    // P is now 500 + 70 = 570 and the credit 1200 + 570 − 900 = 870; both grow by 70, so the
    // closing 900 stays.
    EXPECT_EQ(general.at(0), u"1201-000 1200 0 570 870 900 0"_s);
    EXPECT_EQ(general.at(3), u"5111-000 0 200 870 570 100 0"_s);
    // No row on the day before the range: the run goes on with an opening stock of 0 (D = −1000).
    EXPECT_EQ(trial(feb1, feb28, false, figures("1000", "0", "900")).mid(0, 1),
              QStringList{u"1201-000 1000 1000 500 -400 900 0"_s});
    // The switch off: no adjustment, the stock values 0.
    mark(247, "0");
    // The same figures are handed in, but 1201 keeps its bare opening of 1000.
    EXPECT_EQ(trial(feb1, feb28, false, figures("1000", "1200", "900")).at(0), u"1201-000 1000 0 0 0 1000 0"_s);
    EXPECT_EQ(value(u"nBegvalue"_s), u"0"_s);
}

TEST_F(TrialBalance, BadRangesAndNoLinesAreRefused)
{
    // Must come before the first line is added: this message needs a ledger without any voucher
    // lines, while the range itself is valid.
    EXPECT_EQ(trial(feb1, feb28), QStringList{u"S 傳票無資料,無法查詢報表!"_s});
    line("A114020001", feb1, "1101-000", "5", "0");
    EXPECT_EQ(trial(QDate(), feb28), QStringList{u"S 期間日期有誤,請檢查!"_s});
    EXPECT_EQ(trial(feb1, QDate()), QStringList{u"S 期間日期有誤,請檢查!"_s});
    // Lines exist and the dates are valid, so no message comes back, just no rows.
    EXPECT_EQ(trial(jan1, jan31), QStringList{}) << "the account has no opening and its line is after the range";
}

TEST(TrialBalanceExport, TheTotalRowCountsTheRowsAndPutsTheSixTotalsInColumnsThreeToEight)
{
    using ledger::SheetColumn;
    // The expected cells show how a column is written: its third and fourth members as two digits,
    // then the width in two digits, as in "21,11" for the second.
    std::vector<SheetColumn> columns{{u'C', 0, 1, 1, 12}, {u'C', 0, 2, 1, 11}};
    // Gives the kinds S, T, S, C, S, T: both S and T are summed, and the C in fourth place tests a
    // gap.
    for (int i = 0; i < 6; ++i)
        columns.push_back({i == 3 ? u'C' : (i % 2 ? u'T' : u'S'), 2, 2, 2, 10});
    columns.push_back({u'S', 0, 1, 1, 9}); // a ninth summed column: left empty
    const auto d = [](const char *t) { return engine::Decimal::fromString(QString::fromLatin1(t)); };
    // One total for each of the six places, the gap included: the 3 is not printed and the 4 stays
    // in its own column instead of moving up. 2.345 tests rounding to two decimals, giving 2.35.
    const std::array<engine::Decimal, 6> totals{d("1234.5"), d("1"), d("2.345"), d("3"), d("4"), d("-5")};
    const QStringList cells = ledger::ptrialEndRow(columns, 27, totals).split(u'#');
    // Nine columns make eleven parts, because the row begins and ends with the separator and so
    // has an empty part at each end.
    ASSERT_EQ(cells.size(), 11);
    EXPECT_EQ(cells.at(0), QString());
    EXPECT_EQ(cells.at(1), u"11,12,@總計:共  27 筆"_s);
    EXPECT_EQ(cells.at(2), u"21,11,NULL"_s);
    // The amount is set right in 14 characters after the dollar sign, without thousands
    // separators; a minus sign takes one of the blanks.
    EXPECT_EQ(cells.at(3), u"22,10,$       1234.50"_s);
    EXPECT_EQ(cells.at(4), u"22,10,$          1.00"_s);
    EXPECT_EQ(cells.at(5), u"22,10,$          2.35"_s);
    EXPECT_EQ(cells.at(6), u"22,10,NULL"_s) << "a column the export does not sum";
    EXPECT_EQ(cells.at(7), u"22,10,$          4.00"_s);
    EXPECT_EQ(cells.at(8), u"22,10,$         -5.00"_s);
    EXPECT_EQ(cells.at(9), u"11,09,NULL"_s);
    EXPECT_EQ(cells.at(10), QString());
}

} // namespace
