#include "sales/saleswindows.h"

namespace sales {

void registerWindows()
{
    registerOutputWindows();
    registerDocumentSearchWindows();
    registerSalesPrintWindows();
    registerLineAidWindows();
    registerGoodsPickWindows();
    registerQuotationWindows();
    registerAdjustWindows();
}

} // namespace sales
