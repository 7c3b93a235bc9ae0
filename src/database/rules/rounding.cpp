/*
 * Asks the runtime settings for the three decimal counts, in member order.
 */
#include "database/rules/rounding.h"

#include "runtime/settings.h"

namespace database::rules {

Decimals decimalsFromSettings()
{
    return {runtime::quantityDecimals(), runtime::priceDecimals(), runtime::amountDecimals()};
}

} // namespace database::rules
