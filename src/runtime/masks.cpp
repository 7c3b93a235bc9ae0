#include "runtime/masks.h"

#include "runtime/settings.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

// "1234567" -> "1,234,567"
QString groupThousands(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits.at(i);
    }
    return out;
}

} // namespace

PublicDecimals &publicDecimals()
{
    static PublicDecimals values;
    return values;
}

void refreshPublicDecimals()
{
    PublicDecimals &p = publicDecimals();
    p.cQtydec = namedMark(Named::QuantityDecimals);
    p.cPridec = namedMark(Named::PriceDecimals);
    p.cAmodec = namedMark(Named::AmountDecimals);
    p.cQtypic = getimk(13, p.cQtydec);
    p.cPripic = getimk(14, p.cPridec);
    p.cAmopic = getimk(14, p.cAmodec);
}

QString getimk(int width, const QString &decimals)
{
    const QChar c = decimals.isEmpty() ? u' ' : decimals.at(0);
    return getimk(width, (c >= u'1' && c <= u'9') ? c.unicode() - u'0' : 0);
}

QString getimk(int width, int d)
{
    if (width <= 0)
        return QString();
    if (d <= 0)
        return QString(width, u'9');
    // A mask is never wider than its box: with more decimals than the width allows, keep the point and the
    // decimals that fit.
    d = std::min(d, width - 1);
    return QString(width - d - 1, u'9') + u'.' + QString(d, u'9');
}

QVariantMap decimalsVariables()
{
    return {{u"cQtydec"_s, namedMark(Named::QuantityDecimals)},
            {u"cPridec"_s, namedMark(Named::PriceDecimals)},
            {u"cAmodec"_s, namedMark(Named::AmountDecimals)}};
}

QString getpiccomma(int width, int decimals)
{
    QString picture = u"9,999,999,999,999,999,999"_s;
    const int d = std::clamp(decimals, 0, 7);
    if (d > 0)
        picture += u'.' + QString(d, u'9');
    if (width < 0)
        width = 0;
    QString kept = picture.right(width);
    if (kept.startsWith(u','))
        kept.prepend(u'9');
    return kept;
}

QString getcomma(const engine::Decimal &value, int width, int decimals)
{
    const int d = std::clamp(decimals, 0, static_cast<int>(engine::Decimal::MaxScale));
    const engine::Decimal rounded = value.round(d);
    const QString plain = rounded.abs().toString(); // exactly d decimals
    const qsizetype point = plain.indexOf(u'.');
    QString text = groupThousands(point < 0 ? plain : plain.left(point));
    if (d > 0)
        text += u'.' + plain.mid(point + 1);
    // A value that rounds to zero is written without a sign.
    if (rounded.isNegative())
        text.prepend(u'-');
    // Integer division truncates toward zero, as the field width has always been computed.
    const int field = width + (width - decimals - 2) / 3;
    return text.rightJustified(std::max(field, 0), u' ', false);
}

bool appendkey(int keyCode, int pcondflag)
{
    const bool enter = keyCode == 13 || keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter;
    return enter && (pcondflag == 1 || pcondflag == 3);
}

QString capprice(const engine::Decimal &amount)
{
    static const QString digitChars = u"零壹貳參肆伍陸柒捌玖"_s;
    static const QString placeUnits[4] = {u"仟"_s, u"佰"_s, u"拾"_s, QString()};
    // Groups of four digits from the units up. Amounts of a hundred million and more keep their higher digits
    // (億, 兆, 京) instead of losing them, so a large total is never printed as a smaller one.
    static const QString groupUnits[5] = {QString(), u"萬"_s, u"億"_s, u"兆"_s, u"京"_s};

    const engine::Decimal whole = amount.abs().round(0);
    QString digits = QString::number(whole.units());
    if (digits == u"0"_s)
        digits.clear();
    const qsizetype padded = (digits.size() + 3) / 4 * 4;
    digits = digits.rightJustified(padded, u'0');

    QString text;
    const qsizetype groups = digits.size() / 4;
    for (qsizetype g = 0; g < groups; ++g) {
        bool any = false;
        for (int p = 0; p < 4; ++p) {
            const int digit = digits.at(g * 4 + p).unicode() - u'0';
            if (digit == 0)
                continue;
            any = true;
            text += digitChars.at(digit);
            text += placeUnits[p];
        }
        if (any)
            text += groupUnits[groups - 1 - g];
    }
    text += u"圓整"_s;
    // "Negative nothing" is not an amount: the mark goes only on a total that is still negative after rounding.
    if (amount.isNegative() && !whole.isZero())
        text.prepend(u"＜負＞"_s);
    return text;
}

} // namespace runtime
