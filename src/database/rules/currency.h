#pragma once

#include "engine/decimal.h"

#include <QString>

namespace database::rules {

// exrate of a document: the value in local currency of one unit of its currency curtype.

// The rate every computation uses: a stored rate of 0 counts as 1.
engine::Decimal countedRate(const engine::Decimal &exrate);
// An amount in local currency: amount × rate (0 counting as 1), rounded to the amount decimals.
engine::Decimal toLocal(const engine::Decimal &amount, const engine::Decimal &exrate, int amountDecimals);
// A local cost or price in the document's currency: divided by the rate (0 counting as 1), rounded to the
// price decimals; how lines take GOODS.cost or scost.
engine::Decimal toDocumentCurrency(const engine::Decimal &local, const engine::Decimal &exrate, int priceDecimals);

// The local currency a new document starts with: getmark(335,3), "NTD" when that is blank.
QString localCurrency();
// Foreign currencies are used (getmark(278,1) is "1"): the currency box is shown and open items are filtered by
// currency.
bool foreignCurrenciesUsed();
// Whether two currency codes name the same currency, a blank code counting as the local currency.
bool sameCurrency(const QString &a, const QString &b);
// The rate after a currency is chosen in a document: the typed rate stays; a rate of 0 takes the table's rate.
engine::Decimal rateAfterChoosing(const engine::Decimal &documentRate, const engine::Decimal &tableRate);

} // namespace database::rules
