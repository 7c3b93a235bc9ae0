/*
 * Converts amounts between a document's currency and the local one and compares currency codes.
 * Both conversions go through countedRate and the comparison through counted, so a zero rate and a
 * blank code are each settled in one place.
 */
#include "database/rules/currency.h"

#include "engine/big5.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

namespace {

QString counted(const QString &code)
{
    const QString c = code.trimmed();
    return c.isEmpty() ? localCurrency() : c;
}

} // namespace

Decimal countedRate(const Decimal &exrate)
{
    return exrate.isZero() ? Decimal::fromInt(1) : exrate;
}

Decimal toLocal(const Decimal &amount, const Decimal &exrate, int amountDecimals)
{
    return amount.multiplied(countedRate(exrate), amountDecimals);
}

Decimal toDocumentCurrency(const Decimal &local, const Decimal &exrate, int priceDecimals)
{
    // countedRate has already replaced a zero divisor by 1; should the division still give no
    // value, the result is a zero carrying the price decimals.
    return local.divided(countedRate(exrate), priceDecimals).value_or(Decimal(0, priceDecimals));
}

QString localCurrency()
{
    const QString code = runtime::getmark(335, 3).trimmed();
    return code.isEmpty() ? u"NTD"_s : code;
}

bool foreignCurrenciesUsed()
{
    return runtime::getmark(278, 1) == u"1";
}

bool sameCurrency(const QString &a, const QString &b)
{
    return engine::big5::equal(counted(a), counted(b));
}

Decimal rateAfterChoosing(const Decimal &documentRate, const Decimal &tableRate)
{
    return documentRate.isZero() ? tableRate : documentRate;
}

} // namespace database::rules
