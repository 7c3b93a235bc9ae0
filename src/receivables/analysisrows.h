#pragma once

#include "database/rules/rounding.h"
#include "documents/printtable.h"

#include <QDate>
#include <QString>

#include <optional>

namespace engine {
class Database;
}

// The rows of the receivables analyses, without widgets: one table per run, handed to the report output with its
// relation to the customers. Every bound is a bound value; codes and months compare as the fields store them.
namespace receivables {

// `ptctmde1`: the sales and returns of a range of billing months for a range of customers.
struct MonthRangeBounds
{
    QString monthFrom, monthTo;
    QString ctmFrom, ctmTo;
    bool settledShown = true; // getmark(273,1) other than "0"
};

// The settlement states of `ptctmde2`, as its option numbers.
enum class SettlementState { Settled = 1, Open = 2, All = 3 };
// The orders of `ptctmde2`, as its option numbers.
enum class PeriodOrder { CustomerDate = 1, CustomerMonth = 2, DateNumber = 3 };

// `ptctmde2`: the sales and returns of a range of document dates by their settlement state.
struct PeriodBounds
{
    QString ctmFrom, ctmTo;
    QDate dateFrom, dateTo;
    QString stno; // blank: every warehouse
    SettlementState state = SettlementState::Settled;
    PeriodOrder order = PeriodOrder::CustomerDate;
};

// The analysis rows of both: every OUTP field; sales as stored but for a blank invoice number, then the returns
// with amount, tax, moneypay and discount negated (tamount as stored) and "退貨未沖" or "退貨已沖" as the invoice
// number. `ptctmde1` lists open sales and open returns, and with settled documents shown every sale and the
// offset returns after the open ones; one customer is ordered by billing month and date, a range by billing
// month and customer. nullopt with `error` when a table cannot be read.
std::optional<documents::PrintRows> monthRangeRows(engine::Database &db, const MonthRangeBounds &bounds,
                                                   QString *error);
std::optional<documents::PrintRows> periodRows(engine::Database &db, const PeriodBounds &bounds, QString *error);
// The caption of a settlement state, as `cPtype` hands it to the layout.
QString stateCaption(SettlementState state);

// `ptctmde`: one row per customer of the range for a billing month, in local currency (the receivables summary
// of the balance rules), rows whose balance is 0 dropped; with `untraded` the customers of CTM in the range that
// have no row then, with zeros and upay 1, but for those whose user field 5 begins with `exclusion`.
struct SummaryBounds
{
    QString monthsec;
    QString ctmFrom, ctmTo;
    bool untraded = false;
    QString exclusion;
    int order = 1; // 1 by code, 2 the customers with figures first
    database::rules::Decimals decimals;
};
std::optional<documents::PrintRows> summaryRows(engine::Database &db, const SummaryBounds &bounds, QString *error);

} // namespace receivables
