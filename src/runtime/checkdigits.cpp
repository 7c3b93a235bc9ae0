#include "runtime/checkdigits.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

// Whether characters from..size-1 are all ASCII digits: a letter, a CJK character or a full-width digit is no
// digit of these numbers (counted as 0 it would make a sum that passes).
bool asciiDigitsFrom(const QString &s, qsizetype from)
{
    for (qsizetype i = from; i < s.size(); ++i)
        if (s.at(i).unicode() < u'0' || s.at(i).unicode() > u'9')
            return false;
    return true;
}

int digitAt(const QString &s, qsizetype i)
{
    return s.at(i).unicode() - u'0';
}

// The unified business number: exactly eight digits.
bool companyNumberValid(const QString &number)
{
    if (number.size() != 8 || !asciiDigitsFrom(number, 0))
        return false;
    static const int weights[8] = {1, 2, 1, 2, 1, 2, 4, 1};
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        const int product = digitAt(number, i) * weights[i];
        sum += product / 10 + product % 10;
    }
    if (sum % 10 == 0)
        return true;
    // A seventh digit 7 gives the product 28, whose digits may be taken as 10 or as 1.
    return digitAt(number, 6) == 7 && (sum + 1) % 10 == 0;
}

// Letter codes of the national identification number, A to Z.
constexpr int letterCodes[26] = {10, 11, 12, 13, 14, 15, 16, 17, 34, 18, 19, 20, 21,
                                 22, 35, 23, 24, 25, 26, 27, 28, 29, 32, 30, 31, 33};

// The personal identity number: a letter A to Z (either case) and nine digits, the last the check digit.
bool personNumberValid(const QString &number)
{
    if (number.size() != 10 || !asciiDigitsFrom(number, 1))
        return false;
    const char16_t first = number.at(0).unicode();
    const bool upper = first >= u'A' && first <= u'Z';
    if (!upper && !(first >= u'a' && first <= u'z'))
        return false;
    const int code = letterCodes[first - (upper ? u'A' : u'a')];
    int sum = code / 10 + 9 * (code % 10);
    for (int i = 1; i <= 8; ++i)
        sum += digitAt(number, i) * (9 - i);
    sum += digitAt(number, 9);
    return sum % 10 == 0;
}

} // namespace

bool chkid(const QString &kind, const QString &number)
{
    const QString n = number.trimmed();
    if (kind == u"C"_s)
        return companyNumberValid(n);
    if (kind == u"P"_s)
        return personNumberValid(n);
    return false;
}

QString ntop(const engine::Decimal &number, const QString &alphabet, const QString &decimals)
{
    const QString code = alphabet.left(13).leftJustified(13, u' ');
    const QChar dc = decimals.trimmed().isEmpty() ? QChar(u'0') : decimals.trimmed().at(0);
    const int d = (dc >= u'0' && dc <= u'9') ? std::min(dc.unicode() - u'0', int(engine::Decimal::MaxScale)) : 0;

    QString text = number.round(d).toString();
    static const QString plain = u"0123456789.+-"_s;
    for (int i = 0; i < 13; ++i)
        text.replace(plain.at(i), code.at(i));
    return text;
}

QStringList sqlServerNamesFromBrowse(const QStringList &browseAnswers, const QString &computerName)
{
    QStringList names;
    for (const QString &answer : browseAnswers) {
        const qsizetype open = answer.indexOf(u'{');
        const qsizetype close = open < 0 ? -1 : answer.indexOf(u'}', open + 1);
        if (close < 0)
            continue;
        const QStringList parts = answer.mid(open + 1, close - open - 1).split(u',');
        for (const QString &part : parts) {
            QString name = part.trimmed();
            if (name.isEmpty())
                continue;
            if (name.compare(u"(local)"_s, Qt::CaseInsensitive) == 0)
                name = computerName.trimmed();
            if (name.isEmpty() || names.contains(name, Qt::CaseInsensitive))
                continue;
            names.append(name);
        }
    }
    std::sort(names.begin(), names.end());
    if (names.isEmpty())
        names.append(QString());
    return names;
}

} // namespace runtime
