#pragma once

#include "engine/database.h"
#include "engine/decimal.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// The ledger balance rules on which every book and statement of the general ledger rests: the general view of the
// account codes, the statement key, the side of an amount (by class for the statements, by the account's nature for
// the books), the closing vouchers each report leaves out, the counted stock values of periodic inventory and the
// accounts they go to, and the per-account sums of the chart's opening balances and the voucher lines by date.
// No balance is stored by period: every report computes its figures from these. Nothing here writes.
namespace database::rules {

// --- codes and keys ----------------------------------------------------------------------------------------------

// The code an account is listed under in the general view: the code's first five characters (padded with blanks)
// followed by "000", so the details of 1101 and 1101-000 itself share "1101-000" and a line without an account
// becomes five blanks and "000".
QString generalViewCode(const QString &code);
// The code as a report of that view lists it: as booked in the detail view, generalViewCode in the general view.
QString viewCode(const QString &code, bool generalView);

// The statements file every amount under the account's class (two characters) followed by its code (eight); an
// account the chart lacks (only a stock row of periodic inventory can be one) under its code alone, so that the
// code's first two digits stand in the class's place. Ordering by the key groups by class, then by code.
constexpr int kClassWidth = 2;
QString statementKey(const QString &kindno, const QString &code);
QString statementKey(const QString &code);
// The class a key is filed under (its first two characters) and the account code that follows it.
QString keyClass(const QString &key);
QString keyAccount(const QString &key);

// --- sides -------------------------------------------------------------------------------------------------------

enum class Side { Debit, Credit };
// The statements' side by class: the classes of group 2 and 3 (liabilities, equity) and the revenue classes 41 and
// 71 are credit-natured, every other class debit-natured.
Side classSide(const QString &kindno);
// The books' side by the account's nature (ITEMS.short): "-" first is credit-natured, "+" or blank debit-natured.
Side bookSide(const QString &shortSign);
// What one row (a voucher line or an account's opening row) counts for a statement: its amount on the side of its
// nature, or minus the other side's when that one is zero; a row with both counts only by its own side.
engine::Decimal statementAmount(Side side, const engine::Decimal &debit, const engine::Decimal &credit);
// A book's balance of a debit and a credit: debit − credit on a debit-natured account, credit − debit otherwise.
engine::Decimal bookBalance(Side side, const engine::Decimal &debit, const engine::Decimal &credit);

// --- closing vouchers --------------------------------------------------------------------------------------------

// Which vouchers a report leaves out as closing vouchers: the trial balance those with "9999999" in characters 2 to
// 8 of the number, the income statement those with "99999999" in characters 2 to 9; the others take every voucher.
enum class ClosingVouchers { Taken, LeftOutOfTrialBalance, LeftOutOfIncomeStatement };
bool isLeftOut(ClosingVouchers rule, const QString &accno);
// The income statement's rule: every voucher when getNmark('3',249,1) is "1", else its closing vouchers left out.
ClosingVouchers incomeStatementVouchers();

// --- periodic inventory ------------------------------------------------------------------------------------------

// getNmark('3',241,1) "1": periodic inventory, stock counted on dates instead of booked as it moves.
bool periodicInventory();
// The trial balance's stock adjustment: periodic inventory with getNmark('3',247,1) "1" as well.
bool trialStockAdjustment();
// The accounts the trial balance's stock adjustment goes to, always from the settings' positions (inventory
// 309-312, cost of sales 329-332, purchases 337-340, each with "-000"); positions left blank give the fixed
// inventory account, or "    -000" for the two roles without one.
struct TrialStockAccounts
{
    QString inventory, costOfSales, purchases;
};
TrialStockAccounts trialStockAccounts();

// The counted stock values of TOTST: whether there is any, the value of the first row in date order (the stock at
// the start of the open period, 0 when there is none) and the value dated exactly on a day (nullopt when no row is).
std::optional<bool> hasStockValues(engine::Database &db, QString *error = nullptr);
engine::Decimal periodStartStock(engine::Database &db);
std::optional<engine::Decimal> stockOn(engine::Database &db, const QDate &day);

// --- the chart and the voucher lines -----------------------------------------------------------------------------

// One account of the chart as the reports read it.
struct ChartAccount
{
    QString itemno, itemname, sign, kindno; // without trailing blanks
    engine::Decimal remaina, remainb;
};
// Every account in file order, and the first of each code (as a seek on the code finds it).
struct Chart
{
    std::vector<ChartAccount> accounts;
    QHash<QString, size_t> byCode;
    const ChartAccount *find(const QString &code) const;
};
std::optional<Chart> readChart(engine::Database &db, QString *error = nullptr);
// The class names of KIND by class (without trailing blanks), the first row of each class.
std::optional<QHash<QString, QString>> readClassNames(engine::Database &db, QString *error = nullptr);

// What an account's voucher lines of a span add up to: the debits, the credits, and for the statements' per-row
// rule the credits of the lines without a debit and the debits of the lines without a credit.
struct LineSums
{
    engine::Decimal debit, credit, creditWithoutDebit, debitWithoutCredit;
    // The statement amount of these lines on the side given (statementAmount line by line).
    engine::Decimal amount(Side side) const;
};
// The voucher lines of ACITEM dated from `from` to `to` (both included; an invalid date leaves that end open, so an
// open start takes the lines without a date too), less the closing vouchers of the rule, added up per account as
// booked (a line without an account under the empty code), in no particular order.
struct AccountSums
{
    QString itemno;
    LineSums sums;
};
std::optional<std::vector<AccountSums>> lineSums(engine::Database &db, const QDate &from, const QDate &to,
                                                 ClosingVouchers rule, QString *error = nullptr);
// The dates of the earliest and the latest voucher line (invalid when ACITEM holds none): the reports' ranges.
QDate earliestLineDate(engine::Database &db);
QDate latestLineDate(engine::Database &db);
// Whether ACITEM holds a line.
std::optional<bool> hasVoucherLines(engine::Database &db, QString *error = nullptr);

// The codes in the order the reports list them: the stored byte order of the codes padded to their width.
bool codeLess(const QString &a, const QString &b);

} // namespace database::rules
