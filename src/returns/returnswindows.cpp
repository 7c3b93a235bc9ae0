#include "returns/returnswindows.h"

#include "documents/chequedetails.h"
#include "documents/sharedwindows.h"

namespace returns {

void registerWindows()
{
    documents::registerSharedWindows();
    // The cheque details of the receipt window.
    documents::registerChequeDialog(documents::receiptChequeDialog());
}

} // namespace returns
