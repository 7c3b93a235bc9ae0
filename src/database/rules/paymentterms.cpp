#include "database/rules/paymentterms.h"

using namespace Qt::StringLiterals;

namespace database::rules {

namespace {

// Any value other than 1 (0 for a partner created on the spot, an imported 3 …) counts as monthly.
QString payKind(int paytype)
{
    return paytype == 1 ? u"貨到"_s : u"月結"_s;
}

QString threeCharacters(int n)
{
    return QString::number(n).rightJustified(3, u' ');
}

// Blanks (U+0020) off both ends; a full-width blank is part of the text.
QString trimBlanks(const QString &s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s.at(b) == u' ')
        ++b;
    while (e > b && s.at(e - 1) == u' ')
        --e;
    return s.mid(b, e - b);
}

} // namespace

QString customerPaymentText(int paytype, int payday, const QString &paytrem, int debtday)
{
    const QString remark = trimBlanks(paytrem);
    return payKind(paytype) + threeCharacters(payday) + u"天"_s + (remark.isEmpty() ? u"期票"_s : remark) +
           u",結帳日:"_s + QString::number(debtday);
}

QString supplierPaymentText(int paytype, int payday)
{
    return payKind(paytype) + threeCharacters(payday) + u" 天內期票"_s;
}

} // namespace database::rules
