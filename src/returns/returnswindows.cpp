#include "returns/returnswindows.h"

#include "documents/chequedetails.h"
#include "documents/sharedwindows.h"
#include "returns/cashin.h"

namespace returns {

void registerWindows()
{
    documents::registerSharedWindows();
    // The receipt window.
    registerCashinWindow();
    // The cheque details of the receipt window.
    documents::registerChequeDialog(documents::receiptChequeDialog());
}

} // namespace returns
