#pragma once

#include <QDate>
#include <QString>

namespace database::rules {

// Which billing month (monthsec) each document takes. The month itself is runtime::getdebtm's; a sale takes
// getdebtm(CTM.debtday, tradedate) when its customer is entered and the field is blank.

// A sales return whose customer is entered while monthsec is blank: the billing month under a closing day of 31
// when get2mark(161,1) is "0" (the return date's own month, 29 February counting to March), otherwise under the
// customer's closing day.
QString salesReturnBillingMonth(int customerDebtday, const QDate &tradedate);

// Purchases and purchase returns fill monthsec from the supplier only while its first four characters are blank.
bool billingMonthUnset(const QString &monthsec);
// Their month: the supplier's closing day and the document date, today's working date while the date is empty.
QString supplierBillingMonth(int supplierDebtday, const QDate &tradedate, const QDate &today);

// Loading the open items of a receipt or payment: a blank settlement month takes every document; otherwise a
// sale is taken when its month is at or before the settlement month (as text), and a sales return, a purchase
// or a purchase return when its month equals it.
enum class SettledKind { Sale, SalesReturn, Purchase, PurchaseReturn };
bool selectedByBillingMonth(SettledKind kind, const QString &documentMonth, const QString &settlementMonth);

} // namespace database::rules
