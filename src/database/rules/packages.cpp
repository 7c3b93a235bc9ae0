/*
 * Turns package counts, sales units, sixteenths and dimensions into stock quantities with decimal
 * arithmetic. The functions keep no state, and the mode tests ask the settings on each call. The
 * conversions do not check those modes themselves: the caller picks the one that applies.
 */
#include "database/rules/packages.h"

#include "engine/big5.h"
#include "runtime/settings.h"

using engine::Decimal;

namespace database::rules {

Decimal packageTradeqty(const Decimal &pqty1, const Decimal &pquan1, const Decimal &pqty2, const Decimal &pquan2,
                        const Decimal &pqty4, int quantityDecimals)
{
    // Rounded once, on the sum: 2 packages of 12, 3 of 6 and 5 loose give 24 + 18 + 5 = 47.
    return (pqty1 * pquan1 + pqty2 * pquan2 + pqty4).round(quantityDecimals);
}

PackageUnits fillFromGoods(const PackageUnits &line, const PackageUnits &goods, bool conversions)
{
    auto blank = [](const QString &s) { return engine::big5::rtrim(s).isEmpty(); };
    PackageUnits out = line;
    // Each field is filled on its own, so a line may keep its own unit name and still take the
    // goods' conversion.
    if (blank(out.punit1))
        out.punit1 = goods.punit1;
    if (blank(out.punit2))
        out.punit2 = goods.punit2;
    if (blank(out.unit))
        out.unit = goods.unit;
    if (conversions && out.pquan1.isZero())
        out.pquan1 = goods.pquan1;
    if (conversions && out.pquan2.isZero())
        out.pquan2 = goods.pquan2;
    return out;
}

bool salesFillsConversions()
{
    return runtime::getNmark(u'3', 1, 1) != u"1";
}

bool salesPackageFormat()
{
    return runtime::getmark(282, 1) == u"7";
}

Decimal conversionRatio(const Decimal &pquan1, const Decimal &pquan2, int scale)
{
    const Decimal divisor = pquan2.isZero() ? Decimal::fromInt(1) : pquan2;
    return pquan1.divided(divisor, scale).value_or(Decimal(0, scale));
}

StockUnitLine toStockUnits(const Decimal &quantity, const Decimal &price, const Decimal &pquan1, const Decimal &pquan2)
{
    const Decimal pquan2Counted = pquan2.isZero() ? Decimal::fromInt(1) : pquan2;
    StockUnitLine out;
    // The quantity uses the ratio already rounded to five decimals, the price does not: with
    // pquan1 1 and pquan2 3, a quantity of 3 gives 3 × 0.33333 = 0.99999, and a price of 10 gives
    // 30.
    out.tradeqty = quantity * conversionRatio(pquan1, pquan2, 5);
    // price ÷ (pquan1 ÷ pquan2) = price × pquan2 ÷ pquan1, rounded once.
    out.saleprice =
        pquan1.isZero() ? Decimal(0, 4) : (price * pquan2Counted).divided(pquan1, 4).value_or(Decimal(0, 4));
    return out;
}

bool countsInSixteenths(const QString &salesUnit)
{
    return runtime::getmark(306, 1) == u"1" &&
           engine::big5::equal(engine::big5::rtrim(salesUnit), engine::big5::rtrim(runtime::getmark(307, 4)));
}

std::optional<Decimal> fromSixteenths(const Decimal &written)
{
    // The magnitude in hundredths, cut (not rounded): 1.085 reads as whole 1 and dd 08.
    const Decimal magnitude = written.abs();
    // Works on the integer units: 1.1 is 11 at scale 1, widens to 110 and reads as 1 and 10
    // sixteenths, 1.625.
    int64_t hundredths = magnitude.units();
    for (int s = magnitude.scale(); s > 2; --s)
        hundredths /= 10;
    // A quantity too large to count in sixteenths at four decimals is refused, never wrapped around.
    for (int s = magnitude.scale(); s < 2; ++s)
        if (__builtin_mul_overflow(hundredths, int64_t(10), &hundredths))
            return std::nullopt;
    const int64_t whole = hundredths / 100;
    const int64_t dd = hundredths % 100;
    if (dd >= 16)
        return std::nullopt;
    const std::optional<Decimal> wholeAt4 = Decimal::fromInt(whole).rescaled(4);
    if (!wholeAt4)
        return std::nullopt;
    const std::optional<Decimal> value = wholeAt4->checkedAdd(Decimal(dd * 625, 4)); // dd / 16 = dd × 0.0625
    if (!value)
        return std::nullopt;
    return written.isNegative() ? -*value : *value;
}

bool dimensionMode()
{
    // Any value but "0" counts, a blank one too; salesFillsConversions tests the same position
    // against "1", so for "2" both are true.
    return runtime::getNmark(u'3', 1, 1) != u"0";
}

Decimal dimensionTradeqty(const std::array<Decimal, 5> &factors, int quantityDecimals)
{
    static const int kCaptions[5] = {2, 7, 12, 17, 22};
    Decimal product = Decimal::fromInt(1);
    for (int i = 0; i < 5; ++i) {
        // An uncaptioned factor is skipped whatever it holds, but a captioned one of 0 makes the
        // result 0. With no captions at all the result is 1.
        if (runtime::getNmark(u'3', kCaptions[i], 4).trimmed().isEmpty())
            continue;
        product = product.multiplied(factors[size_t(i)], Decimal::MaxScale);
    }
    return product.round(quantityDecimals);
}

} // namespace database::rules
