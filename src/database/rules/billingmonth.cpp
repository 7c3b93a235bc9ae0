/*
 * Chooses the closing day and date handed to runtime::getdebtm for a document's billing month, and
 * tests documents against a settlement month.
 */
#include "database/rules/billingmonth.h"

#include "engine/big5.h"
#include "runtime/dates.h"
#include "runtime/settings.h"

namespace database::rules {

QString salesReturnBillingMonth(int customerDebtday, const QDate &tradedate)
{
    const int closingDay = runtime::get2mark(161, 1) == u"0" ? 31 : customerDebtday;
    return runtime::getdebtm(closingDay, tradedate);
}

bool billingMonthUnset(const QString &monthsec)
{
    return engine::big5::rtrim(engine::big5::mid(monthsec, 1, 4)).isEmpty();
}

QString supplierBillingMonth(int supplierDebtday, const QDate &tradedate, const QDate &today)
{
    return runtime::getdebtm(supplierDebtday, tradedate.isValid() ? tradedate : today);
}

bool selectedByBillingMonth(SettledKind kind, const QString &documentMonth, const QString &settlementMonth)
{
    const QString month = engine::big5::rtrim(settlementMonth);
    if (month.isEmpty())
        return true;
    // Only a sale may be older than the settlement month, so unpaid sales of past months are
    // offered again; the other kinds need an exact match.
    const int c = engine::big5::compare(engine::big5::rtrim(documentMonth), month);
    return kind == SettledKind::Sale ? c <= 0 : c == 0;
}

} // namespace database::rules
