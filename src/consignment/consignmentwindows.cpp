/*
 * Registers the consignment windows by calling one registration function for each group of them,
 * and then the document search windows once for each of four document kinds. It keeps no state of
 * its own and passes on no result.
 */
#include "consignment/consignmentwindows.h"

#include "consignment/addsizecolor2.h"
#include "consignment/adjustmembers.h"
#include "consignment/cabinet.h"
#include "consignment/chkupiin.h"
#include "consignment/ctmgck.h"
#include "consignment/ctmgckin.h"
#include "consignment/goodshow.h"
#include "consignment/linedialogs.h"
#include "consignment/lookcqty.h"
#include "consignment/pcabinet.h"
#include "consignment/pctmgck.h"
#include "consignment/pctmqty.h"
#include "consignment/seekupoi2.h"
#include "consignment/upob.h"
#include "consignment/upoi.h"
#include "documents/docsearchwindows.h"

namespace consignment {

void registerWindows()
{
    registerCabinetWindow();
    registerUpobWindow();
    registerUpoiWindow();
    registerCtmgckWindow();
    registerSaleLinePickers();
    registerScannerImport();
    registerCountScannerImport();
    registerGoodsPhotoWindow();
    registerLineDialogs();
    registerPrintWindows();
    registerReportWindows();
    registerCounterStockList();
    registerAdjustWindows();
    registerColourEntryWindows();
    registerCountPrintWindows();
    // The search windows come from the documents code and take the kind as their parameter, so a
    // further consignment document kind needs an entry in this list to get its own.
    for (const documents::DocKind kind : {documents::DocKind::Placement, documents::DocKind::CounterReturn,
                                          documents::DocKind::ConsignmentSale, documents::DocKind::CounterCount})
        documents::registerDocumentSearchWindows(kind);
}

} // namespace consignment
