#pragma once

#include "documents/printtable.h"
#include "engine/database.h"
#include "engine/decimal.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <array>
#include <optional>

namespace report {
class SheetWriter;
}

// The statements of the general ledger without their windows: each function computes one report's rows (the table
// handed to its layout, in print order) and its named values from the chart and the voucher lines of a data folder
// by the ledger balance rules (database/rules/ledgerbalance.h), or refuses with the report's message. Amounts are
// exact decimals: the per-account sums are sums of stored columns, the sides, balances and percentages are
// worked out here.
namespace ledger {

// What a run hands to its layout: the report table and the values.
struct ReportRun
{
    documents::PrintRows table;
    QVariantMap values;
};

// The counted stock figures a window holds from its last look-up (0 where none was found): the stock at the start
// of the open period, on the day before the range (or the sheet's day) and on the range's last day.
struct StockFigures
{
    engine::Decimal periodStart, opening, closing;
};

// The look-up of the stock figures for a range (the day before its first day and its last day; for a balance
// sheet `from` is invalid and `to` its day): the period-start value and each day's value, nullopt where TOTST has
// no row of that day.
struct StockLookup
{
    engine::Decimal periodStart;
    std::optional<engine::Decimal> opening, closing;
};
StockLookup lookUpStock(engine::Database &db, const QDate &from, const QDate &to);

// The messages of the runs.
inline constexpr char16_t kRangeNotDates[] = u"S 期間日期有誤,請檢查!";
inline constexpr char16_t kNoVoucherLines[] = u"S 傳票無資料,無法查詢報表!";
inline constexpr char16_t kNoIncomeRows[] = u"W無實際資料計算損益表";
inline constexpr char16_t kNoDayGiven[] = u"S請輸入查詢結止日期";
inline constexpr char16_t kDayNotDate[] = u"S 日期有誤,請檢查!";
inline constexpr char16_t kNoBalanceRows[] = u"W無實際資料計算資產負債表";
inline constexpr char16_t kNoStockValues[] = u"S檔內無存貨總值資料";
// "S" + date + one of these: the stock look-up found no row of that day.
inline constexpr char16_t kNoStockForTrial[] = u"未建立存貨總值,無法進行試算";
inline constexpr char16_t kNoStockForSheet[] = u"未建立存貨總值";

// --- the trial balance ptrial ----------------------------------------------------------------------------------

struct TrialQuery
{
    QDate from, to;
    bool generalView = false;
    StockFigures stock; // taken only with the stock adjustment on (rules::trialStockAdjustment)
};
// One row per account code in code order: itemno, remaina, remainb (the chart's), pricea, priceb (brought
// forward), pricea1, priceb1 (the range), tpricea, tpriceb (closing balance); values lcKtype, xBeginno, xEndno,
// nInitvalue, nBegvalue, nEndvalue, the six totals nTotpricea, nTotpriceb, nTotalpa1, nTotalpb1, nTotalpa,
// nTotalpb, and cPridec.
std::optional<ReportRun> trialBalance(engine::Database &db, const TrialQuery &query, QString *message);

// The trial balance's export total row `ptrial_e`, as the spreadsheet writer's listdata takes it: the first cell
// "總計:共" + the row count right-aligned in four + " 筆"; columns 3 to 8, where the export sums them (kind "S" or
// "T"), the six totals in that order, each in the column's decimals, fourteen wide; every other cell empty; each
// cell in its column's font and size.
struct SheetColumn
{
    QChar type;
    int decimals = 0, fontDigit = 0, styleDigit = 0, size = 0;
};
QString ptrialEndRow(const std::vector<SheetColumn> &columns, int rows, const std::array<engine::Decimal, 6> &totals);
// The routine itself, run by the writer in place of an end program named "ptrial_e": the row above from the
// writer's columns, its count of rows and the run's totals, written as a total row.
void ptrial_e(report::SheetWriter &writer);

// --- the income statement pincome -------------------------------------------------------------------------------

struct IncomeQuery
{
    QDate from, to;
    bool generalView = false;
    StockFigures stock; // taken only under periodic inventory
};
// Rows itemname, pricea (an account), priceb (a class or margin total), pricec (percentage of T41); values lcKtype,
// ldBdate, ldEdate, nBegvalue, nEndvalue, cPridec, nPrice<class> and kname<class> of every class present and of
// the ten classes of the statement.
std::optional<ReportRun> incomeStatement(engine::Database &db, const IncomeQuery &query, QString *message);

// --- the balance sheets passeta, passetb ------------------------------------------------------------------------

struct BalanceQuery
{
    QDate day;
    bool generalView = false;
    StockFigures stock; // periodStart and closing (the sheet's day), taken only under periodic inventory
};
// The report form: rows itemname, pricea, priceb, pricec (percentage of K1).
std::optional<ReportRun> balanceSheetReport(engine::Database &db, const BalanceQuery &query, QString *message);
// The account form: rows itemname, pricea, priceb (assets), itemname1, pricea1, priceb1 (liabilities and equity).
std::optional<ReportRun> balanceSheetAccounts(engine::Database &db, const BalanceQuery &query, QString *message);
// The heading year of a sheet: under era dates (getmark(31,1) "0") the era year in three digits, else the
// four-digit year.
QString sheetYear(const QDate &day);

} // namespace ledger
