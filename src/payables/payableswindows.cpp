#include "payables/payableswindows.h"

#include "documents/chequedetails.h"
#include "documents/docsearchwindows.h"
#include "documents/sharedwindows.h"
#include "payables/cashout.h"
#include "payables/pcashout.h"
#include "payables/periodlists.h"
#include "payables/psupde.h"
#include "payables/purchasetotalwindows.h"
#include "payables/reportadjusters.h"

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
    // The payment's finding windows: seekcashout, cashoutsfmt, lookcashout, lookcashobrs.
    documents::registerDocumentSearchWindows(documents::DocKind::Payment);
    // The supplier statements psupde and psupde3 and the payables summary ptsupde.
    registerSupplierReportWindows();
    // The period lists pdayprepo, pdayia, pdayig, pdayib and pdaysis.
    registerPeriodListWindows();
    // The purchase totals ptdayi and pinptot.
    registerPurchaseTotalWindows();
    // The adjustment windows of the payment window, its print, the statements and the summary.
    registerReportAdjusters();
}

} // namespace payables
