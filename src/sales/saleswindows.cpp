/*
 * Gives the program one call that registers the sales layer's windows, group by group.
 */
#include "sales/saleswindows.h"

namespace sales {

void registerWindows()
{
    registerOutputWindows();
    registerCashWindows();
    registerDocumentSearchWindows();
    registerSalesPrintWindows();
    registerLineAidWindows();
    registerGoodsPickWindows();
    registerQuotationWindows();
    registerAdjustWindows();
}

} // namespace sales
