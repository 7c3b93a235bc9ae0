#include "sales/pricedialogs.h"
#include "sales/qtycalculator.h"
#include "sales/remark.h"
#include "sales/saleswindows.h"
#include "sales/taxrate.h"

namespace sales {

void registerLineAidWindows()
{
    registerQtyCalculators();
    registerTaxRateDialogs();
    registerPriceDialogs();
    registerRemarkDialogs();
}

} // namespace sales
