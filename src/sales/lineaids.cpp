#include "documents/remark.h"
#include "sales/pricedialogs.h"
#include "sales/qtycalculator.h"
#include "sales/saleswindows.h"
#include "sales/taxrate.h"

namespace sales {

using documents::registerRemarkDialogs;

void registerLineAidWindows()
{
    registerQtyCalculators();
    registerTaxRateDialogs();
    registerPriceDialogs();
    registerRemarkDialogs();
}

} // namespace sales
