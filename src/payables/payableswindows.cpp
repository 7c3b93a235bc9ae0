#include "payables/payableswindows.h"

#include "documents/chequedetails.h"
#include "documents/sharedwindows.h"

namespace payables {

void registerWindows()
{
    documents::registerSharedWindows();
    // The cheque details of the payment window.
    documents::registerChequeDialog(documents::paymentChequeDialog());
}

} // namespace payables
