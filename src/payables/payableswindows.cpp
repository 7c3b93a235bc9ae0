#include "payables/payableswindows.h"

#include "documents/chequedetails.h"
#include "documents/sharedwindows.h"
#include "payables/cashout.h"
#include "payables/pcashout.h"

namespace payables {

void registerWindows()
{
    documents::registerSharedWindows();
    // The payment window.
    registerCashoutWindow();
    // The cheque details of the payment window.
    documents::registerChequeDialog(documents::paymentChequeDialog());
    // The payment print.
    registerPaymentPrintWindow();
}

} // namespace payables
