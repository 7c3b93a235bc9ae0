#pragma once

#include <QDate>
#include <QString>

namespace runtime {

// Dates and billing months. The empty date is a null QDate. The Republic of China era year is the Western year
// less 1911.

constexpr int EraYearOffset = 1911;

// How a billing month text is written: the year counted in the era or in the Western calendar, and as four or
// two digits.
struct BillingMonthForm
{
    bool eraYear = true;
    bool fourDigitYear = false;
};

// The form the settings choose: era year when the date format (getmark(31,1)) is "0" or the billing-month year
// setting (get2mark(360,1)) is "1"; four digits when get2mark(359,1) is "1".
BillingMonthForm billingMonthForm();

// The billing month (帳款月份) of a document dated `date` for a partner whose closing day (結帳日) is `closingDay`
// (0-31; 0: always the month of the date; values outside are held to that range). A date after the closing day
// belongs to the next month. Text: two- or four-digit year and two-digit month ("1404", "011404", "2504").
// An empty date gives an empty text.
QString getdebtm(int closingDay, const QDate &date, const BillingMonthForm &form);
QString getdebtm(int closingDay, const QDate &date); // in the form of the settings

// The date a payment falls due under a partner's terms: closing day `closingDay` (0 counts as 30; held to 1-31),
// payment days `paymentDays`, payment type `paymentType`. Type 1 ("貨到") and 3: the closing day of the trade
// month (its last day when the month is shorter) plus the payment days, a trade date after it included (December
// too). Type 2 ("月結"): the first day of the billing month plus the payment days plus the closing day; the
// billing month is the trade month, or the next one for a trade date after the trade month's closing date (31
// counts as 30 in months of 30 days, February closes on the 28th at the latest). Any other type, or no trade
// date: the empty date.
QDate getprepay(int closingDay, const QDate &tradeDate, int paymentDays, int paymentType);

// The closing date of the settings: ten characters "yyyy?mm?dd" with the era year in four digits.
// Under date format "1"-"3" (getmark(31,1)) the fields are read from their positions; under "0" (or any other
// value) the text is read as a date typed in the era display form. Blank or impossible text, the era year 0 and a
// year of four digits not zero-padded (a Western year, "2024-02-28"): the empty date.
QDate getdate(const QString &text);
QDate getdate(const QString &text, QChar dateFormat);

// Days of a month (28-31): `year` in the form of the date format letter (era year under "0" or any value other
// than "1"-"3", the Western year otherwise), `month` as digits; month 12 or more is followed by January of the
// next year. Year or month that is not a number: 0.
int GetMmaxday(const QString &dateFormat, const QString &year, const QString &month);

// A date as the date boxes show it, in the date format of the settings (getmark(31,1)): "0" (or any value other
// than "1"-"3") the era year in four digits, month and day with "." ("0114.03.07"), "1" mm/dd/yyyy, "2"
// yyyy/mm/dd, "3" dd/mm/yyyy. The empty date keeps the separators with blanks around them ("    .  .  ").
QString dtoc(const QDate &date);
QString dtoc(const QDate &date, QChar dateFormat);
// The date format letter of the settings that dtoc(date) writes in ('0' when blank), for a caller that writes
// many dates with one reading of the settings.
QChar dtocFormat();

// The date a date box shows, read back as dtoc writes it in the date format of the settings (getmark(31,1)): "1"
// month, day, year; "2" year, month, day; "3" day, month, year; any other the era year, month, day. The parts may
// be separated by any non-digits ("7/3/2025" under "1"). A blank date ("    .  .  "), anything without three
// parts or an impossible date: the empty date. (getdate reads the settings' closing date, a text of another form.)
QDate ctod(const QString &text);
QDate ctod(const QString &text, QChar dateFormat);

// English date text: "MAR. 7 ,2025" (May is "MAY", without a point). The empty date gives the same layout with
// blank parts: "  ,    ".
QString capdate(const QDate &date);

} // namespace runtime
