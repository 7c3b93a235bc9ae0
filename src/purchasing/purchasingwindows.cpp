#include "purchasing/purchasingwindows.h"

#include "documents/docsearchwindows.h"
#include "documents/qtycalculator.h"
#include "documents/sharedwindows.h"
#include "documents/taxrate.h"
#include "purchasing/inpback.h"
#include "purchasing/input.h"
#include "purchasing/pinput.h"
#include "purchasing/prepo.h"
#include "purchasing/purchaselineaids.h"

using namespace Qt::StringLiterals;

namespace purchasing {

namespace {

void registerLineDialogs()
{
    for (const QString &name : {u"getpoqty"_s, u"getiqty"_s, u"getibqty"_s})
        if (const std::optional<documents::QtyCalculatorKind> k = documents::threeUnitCalculator(name))
            documents::registerQtyCalculator(*k);
    // Each edits the rate of the header it is given and hands the rate back for the immediate recomputation.
    for (const QString &name : {u"getpotax"_s, u"getitax"_s, u"getibtax"_s}) {
        documents::PercentDialogKind k{name, name, u"請輸入稅率"_s, u"稅率"_s, u"taxrate"_s, {}, QString()};
        k.fieldFromArgument = true;
        documents::registerPercentDialog(k);
    }
}

void registerFindingWindows()
{
    using documents::DocKind;
    for (DocKind kind : {DocKind::Requisition, DocKind::Purchase, DocKind::PurchaseReturn})
        documents::registerDocumentSearchWindows(kind);
    // The lists of a copy source: the supplier's requisitions for a purchase, its purchases for a return.
    framework::registerWindow(u"lookprepo1"_s,
                              [] { return new documents::doclist(DocKind::Requisition, u"lookprepo1"_s); });
    framework::registerWindow(u"lookinp1"_s, [] { return new documents::doclist(DocKind::Purchase, u"lookinp1"_s); });
}

} // namespace

void registerWindows()
{
    registerLineDialogs();
    registerPurchaseLineAids();
    registerFindingWindows();
    registerPrintWindows();
    documents::registerSharedWindows();
    registerInputWindow();
    registerInpbackWindow();
    registerRequisitionWindow();
}

} // namespace purchasing
