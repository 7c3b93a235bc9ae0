#include "returns/returnswindows.h"

#include "documents/chequedetails.h"
#include "documents/sharedwindows.h"
#include "returns/cashin.h"
#include "returns/outpback.h"
#include "returns/pcashin.h"
#include "returns/poutpback.h"
#include "returns/returnaids.h"

namespace returns {

void registerWindows()
{
    documents::registerSharedWindows();
    // Sales returns: the return window.
    registerOutpbackWindow();
    // The receipt window.
    registerCashinWindow();
    // The cheque details of the receipt window.
    documents::registerChequeDialog(documents::receiptChequeDialog());
    // The sales return's line aids, finding windows and print.
    registerReturnAids();
    registerPrintWindow();
    // The receipt print and the adjustment windows of the return and receipt windows.
    registerReceiptPrintWindows();
}

} // namespace returns
