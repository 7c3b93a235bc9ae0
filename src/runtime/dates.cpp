/*
 * Turns dates into texts and back, and works out billing months and due dates. Calendar work is
 * done on Western years in QDate; the era offset is added when a text is read and taken off when
 * one is written. The functions without a format parameter read it from the settings marks and
 * hand over to the overload that takes it, so the conversion itself depends on its arguments
 * alone. Nothing is kept between calls, and input that cannot be used comes back as an empty date,
 * a blank text or 0, not as an error.
 */
#include "runtime/dates.h"

#include "runtime/settings.h"

#include <QList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

// A whole number of one field of a date text; blanks around are allowed, nothing else.
bool readNumber(const QString &field, int *out)
{
    const QString t = field.trimmed();
    if (t.isEmpty())
        return false;
    // isDigit also accepts the digits of other scripts, so the second test narrows it to ASCII. A
    // sign fails here too, which keeps the result from being negative.
    for (const QChar c : t) {
        if (!c.isDigit() || c.unicode() > 0x7f)
            return false;
    }
    bool ok = false;
    *out = t.toInt(&ok);
    return ok;
}

// A date typed in the era display form (era year, month, day, separated by any non-digit), as a date box of the
// era format accepts it.
QDate eraDateFromTyped(const QString &text)
{
    QList<int> parts;
    QString run;
    const QString t = text.trimmed();
    // Runs one step past the end with a blank in place of a character, so the last number is
    // closed like the others: "0114.03.07" gives 114, 3 and 7.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        const QChar c = i < t.size() ? t.at(i) : QChar(u' ');
        if (c.unicode() >= u'0' && c.unicode() <= u'9') {
            run += c;
            continue;
        }
        if (run.isEmpty())
            return QDate(); // two separators in a row, or a separator in front
        if (run.size() > 4 || parts.size() == 3)
            return QDate();
        parts.append(run.toInt());
        run.clear();
        // Only the added blank at the end may close a number; one inside the text, as in "114 3
        // 7", makes the date empty.
        if (i < t.size() && c.isSpace())
            return QDate();
    }
    if (parts.size() != 3)
        return QDate();
    const QDate d(parts[0] + EraYearOffset, parts[1], parts[2]);
    return d.isValid() ? d : QDate();
}

} // namespace

BillingMonthForm billingMonthForm()
{
    BillingMonthForm form;
    form.eraYear = getmark(31, 1) == u"0"_s || get2mark(360, 1) == u"1"_s;
    form.fourDigitYear = get2mark(359, 1) == u"1"_s;
    return form;
}

QString getdebtm(int closingDay, const QDate &date, const BillingMonthForm &form)
{
    if (!date.isValid())
        return QString();
    int d = std::clamp(closingDay, 0, 31);
    const int monthDays = date.daysInMonth();
    if (d == 31 && (monthDays == 30 || date.month() == 2))
        d = 30;
    // February closes on the 28th at the latest, in leap years too: the 29th always goes to March.
    if (date.month() == 2 && d >= 28)
        d = 28;

    int year = date.year();
    int month = date.month();
    // Closing day 0 never moves the month. With closing day 25, 2025-12-26 goes to January 2026,
    // era year 115, written "1501" or "011501".
    if (d != 0 && date.day() > d) {
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    if (form.eraYear)
        year -= EraYearOffset;

    const QString monthText = QStringLiteral("%1").arg(month, 2, 10, QChar(u'0'));
    if (form.fourDigitYear)
        return QStringLiteral("%1").arg(year, 4, 10, QChar(u'0')) + monthText;
    // The double remainder keeps the two digits from going negative for years before the era: 1910
    // is era year -1 and gives 99.
    return QStringLiteral("%1").arg(((year % 100) + 100) % 100, 2, 10, QChar(u'0')) + monthText;
}

QString getdebtm(int closingDay, const QDate &date)
{
    return getdebtm(closingDay, date, billingMonthForm());
}

QDate getprepay(int closingDay, const QDate &tradeDate, int paymentDays, int paymentType)
{
    if (!tradeDate.isValid() || paymentType < 1 || paymentType > 3)
        return QDate();
    const int d = closingDay == 0 ? 30 : std::clamp(closingDay, 1, 31);
    const QDate monthStart(tradeDate.year(), tradeDate.month(), 1);
    // The closing day is held to the length of the month: closing day 31, trade date 2025-04-10
    // and 30 payment days count 30 - 1 + 30 = 59 days from 1 April, which is 30 May.
    if (paymentType != 2)
        return monthStart.addDays(std::min(d, tradeDate.daysInMonth()) - 1 + paymentDays);
    int compare = d == 31 && tradeDate.daysInMonth() == 30 ? 30 : d;
    if (tradeDate.month() == 2)
        compare = std::min(compare, 28);
    // compare only decides the month; the sum below adds the full closing day to the first of that
    // month. Closing day 25, trade date 2025-03-26 and 30 payment days give 1 April plus 55 days,
    // 26 May.
    const QDate billingMonth = tradeDate.day() > compare ? monthStart.addMonths(1) : monthStart;
    return billingMonth.addDays(qint64(paymentDays) + d);
}

QDate getdate(const QString &text, QChar dateFormat)
{
    if (text.trimmed().isEmpty())
        return QDate();
    QDate d;
    if (dateFormat == u'1' || dateFormat == u'2' || dateFormat == u'3') {
        int year = 0;
        int month = 0;
        int day = 0;
        // The characters at positions 4 and 7 are skipped unread, so any separator will do there.
        if (!readNumber(text.mid(0, 4), &year) || !readNumber(text.mid(5, 2), &month) ||
            !readNumber(text.mid(8, 2), &day))
            return QDate();
        d = QDate(year + EraYearOffset, month, day);
    } else {
        d = eraDateFromTyped(text);
    }
    // The era counts from year 1. Its year written in four digits is zero-padded, so a year text of 1000 or more
    // is a Western year ("2024-02-28"), not the era year 2024 of the Western 3935.
    const int eraYear = d.year() - EraYearOffset;
    return d.isValid() && eraYear >= 1 && eraYear <= 999 ? d : QDate();
}

QDate getdate(const QString &text)
{
    const QString format = getmark(31, 1);
    return getdate(text, format.isEmpty() ? QChar(u'0') : format.at(0));
}

int GetMmaxday(const QString &dateFormat, const QString &year, const QString &month)
{
    int y = 0;
    int m = 0;
    if (!readNumber(year, &y) || !readNumber(month, &m))
        return 0;
    const QChar f = dateFormat.isEmpty() ? QChar(u'0') : dateFormat.at(0);
    if (f != u'1' && f != u'2' && f != u'3')
        y += EraYearOffset;
    // The day before the first of the next month has the number wanted: era year 113, month 2
    // gives 2024-03-01 less one day, 29.
    const QDate firstOfNext = m >= 12 ? QDate(y + 1, 1, 1) : QDate(y, m + 1, 1);
    if (!firstOfNext.isValid())
        return 0;
    return firstOfNext.addDays(-1).day();
}

QString dtoc(const QDate &date, QChar dateFormat)
{
    int y = 0, m = 0, d = 0;
    if (date.isValid())
        date.getDate(&y, &m, &d);
    // For the empty date y is a meaningless negative here, but nothing prints it: the branch below
    // asks for a valid date and put writes blanks.
    if (dateFormat != u'1' && dateFormat != u'2' && dateFormat != u'3')
        y -= EraYearOffset;
    // Reports print a date per row: the text is made in place, blanks for the empty date. A year that does not
    // take four digits is written as it is.
    if (date.isValid() && (y < 0 || y > 9999)) {
        const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
        const auto four = [](int n) { return QStringLiteral("%1").arg(n, 4, 10, QChar(u'0')); };
        switch (dateFormat.unicode()) {
        case u'1':
            return two(m) + u'/' + two(d) + u'/' + four(y);
        case u'2':
            return four(y) + u'/' + two(m) + u'/' + two(d);
        case u'3':
            return two(d) + u'/' + two(m) + u'/' + four(y);
        default:
            return four(y) + u'.' + two(m) + u'.' + two(d);
        }
    }
    QString out(10, u' ');
    QChar *p = out.data();
    const bool valid = date.isValid();
    // Each part at its place in the ten characters, the separator after it.
    auto put = [p, valid](int at, int n, int width, char16_t separator) {
        for (int i = width - 1; i >= 0; --i, n /= 10)
            p[at + i] = valid ? QChar(u'0' + n % 10) : QChar(u' ');
        // The last part ends at position 10, so its separator is not written and the text keeps
        // its ten characters.
        if (at + width < 10)
            p[at + width] = separator;
    };
    switch (dateFormat.unicode()) {
    case u'1':
        put(0, m, 2, u'/');
        put(3, d, 2, u'/');
        put(6, y, 4, 0);
        break;
    case u'2':
        put(0, y, 4, u'/');
        put(5, m, 2, u'/');
        put(8, d, 2, 0);
        break;
    case u'3':
        put(0, d, 2, u'/');
        put(3, m, 2, u'/');
        put(6, y, 4, 0);
        break;
    default:
        put(0, y, 4, u'.');
        put(5, m, 2, u'.');
        put(8, d, 2, 0);
        break;
    }
    return out;
}

QChar dtocFormat()
{
    const QString format = getmark(31, 1);
    return format.isEmpty() ? QChar(u'0') : format.at(0);
}

QString dtoc(const QDate &date)
{
    return dtoc(date, dtocFormat());
}

QDate ctod(const QString &text, QChar dateFormat)
{
    QList<int> parts;
    QString run;
    // Empty runs are skipped, so several separators in a row, or one in front, do no harm;
    // eraDateFromTyped refuses them.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text.at(i) : QChar(u' ');
        if (c.unicode() >= u'0' && c.unicode() <= u'9') {
            run += c;
        } else if (!run.isEmpty()) {
            if (run.size() > 4)
                return QDate();
            parts.append(run.toInt());
            run.clear();
        }
    }
    if (parts.size() != 3)
        return QDate();
    int y = parts[0], m = parts[1], d = parts[2];
    switch (dateFormat.unicode()) {
    case u'1':
        m = parts[0], d = parts[1], y = parts[2];
        break;
    case u'3':
        d = parts[0], m = parts[1], y = parts[2];
        break;
    case u'2':
        break;
    default:
        // "0114.03.07" becomes 2025-03-07, the reverse of the subtraction in dtoc.
        y += EraYearOffset;
    }
    const QDate date(y, m, d);
    return date.isValid() ? date : QDate();
}

QDate ctod(const QString &text)
{
    const QString format = getmark(31, 1);
    return ctod(text, format.isEmpty() ? QChar(u'0') : format.at(0));
}

QString capdate(const QDate &date)
{
    static const QString months[12] = {u"JAN."_s, u"FEB."_s, u"MAR."_s, u"APR."_s, u"MAY"_s,  u"JUN."_s,
                                       u"JUL."_s, u"AUG."_s, u"SEP."_s, u"OCT."_s, u"NOV."_s, u"DEC."_s};
    if (!date.isValid())
        return u"  ,    "_s;
    // The day is not padded, so the length of the text varies with it.
    return months[date.month() - 1] + u' ' + QString::number(date.day()) + u" ,"_s +
           QStringLiteral("%1").arg(date.year(), 4, 10, QChar(u'0'));
}

} // namespace runtime
