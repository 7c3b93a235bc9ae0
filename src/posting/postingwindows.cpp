#include "posting/postingwindows.h"

#include "documents/adjustwindows.h"
#include "documents/docsearchwindows.h"
#include "documents/voucherprintwindow.h"
#include "framework/stdforms.h"
#include "posting/model.h"
#include "posting/partneritem.h"
#include "posting/postingmembers.h"
#include "posting/postingprints.h"
#include "posting/postingrunwindow.h"
#include "posting/purchasemembers.h"

using namespace Qt::StringLiterals;

namespace posting {

void registerWindows()
{
    // The templates and their finders: seekmodel, modelsfmt, lookmodel, lookmodelbrs.
    framework::registerWindow(u"model"_s, [] { return new model; });
    documents::registerDocumentSearchWindows(documents::DocKind::Template);
    framework::registerWindow(u"pmodel"_s, [] { return new postingprint(postingprint::Of::Templates); });
    documents::AdjustMember scrModel{u"scr_model"_s,
                                     u"分錄設定調整劃面"_s,
                                     {documents::AdjustItem::Report, documents::AdjustItem::Screen},
                                     {u"分錄設定調整(Report)"_s, u"欄位名稱調整(Screen)"_s},
                                     1,
                                     u"model"_s,
                                     [](int) { return u"rpmodel"_s; },
                                     {}};
    // The partners' posting accounts and their prints.
    framework::registerWindow(u"ctmitem"_s, [] { return new partneritem(customerItems()); });
    framework::registerWindow(u"supitem"_s, [] { return new partneritem(supplierItems()); });
    framework::registerWindow(u"pctmitem"_s, [] { return new postingprint(postingprint::Of::Customers); });
    framework::registerWindow(u"psupitem"_s, [] { return new postingprint(postingprint::Of::Suppliers); });
    for (const documents::AdjustMember &m : {scrModel, documents::printAdjustMember(u"pctmitem"_s, u"rpctmitem"_s),
                                             documents::printAdjustMember(u"psupitem"_s, u"rpsupitem"_s)})
        framework::registerWindow(m.name, [m] { return new documents::AdjustWindow(m); });
    // The sales-side transfers' finders (opacsfmt, lookopac, seekopac, lookopacbrs and their twins) and voucher
    // prints (poutpacc, poutbacc, pcashiacc).
    for (documents::DocKind kind : {documents::DocKind::SalesTransfer, documents::DocKind::SalesReturnTransfer,
                                    documents::DocKind::ReceiptTransfer})
        documents::registerDocumentSearchWindows(kind);
    documents::registerTransferPrintWindows();
    // The sales-side posting runs, one window each over its member.
    registerRunWindow(salesMember(), salesForm());
    // The sales-return and receipt runs.
    registerRunWindow(returnMember(), returnForm());
    registerRunWindow(receiptMember(), receiptForm());
    // The purchase side: the transfers' finders (ipacsfmt, lookipac, seekipac, lookipacbrs and their twins; the
    // prints pinpacc, pinpbacc, pcashoacc are among the transfer prints above) and its three runs.
    for (documents::DocKind kind : {documents::DocKind::PurchaseTransfer, documents::DocKind::PurchaseReturnTransfer,
                                    documents::DocKind::PaymentTransfer})
        documents::registerDocumentSearchWindows(kind);
    registerRunWindow(purchaseMember(), purchaseForm());
    registerRunWindow(purchaseReturnMember(), purchaseReturnForm());
    registerRunWindow(paymentMember(), paymentForm());
}

} // namespace posting
