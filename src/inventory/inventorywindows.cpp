#include "inventory/inventorywindows.h"

#include "documents/docsearchwindows.h"
#include "documents/remark.h"
#include "documents/sharedwindows.h"
#include "inventory/adjustmembers.h"
#include "inventory/chkqty.h"
#include "inventory/chkstock.h"
#include "inventory/chkstockin.h"
#include "inventory/clstran.h"
#include "inventory/goodslistwindows.h"
#include "inventory/lookstrg.h"
#include "inventory/pchkstock.h"
#include "inventory/pdstno.h"
#include "inventory/ptran.h"
#include "inventory/stockreportwindow.h"
#include "inventory/tran.h"
#include "inventory/transferrules.h"

using namespace Qt::StringLiterals;

namespace inventory {

void registerWindows()
{
    documents::registerSharedWindows();
    // The document kit's finding windows under the transfer's names: seektran, transfmt, looktran, looktranbrs.
    documents::registerDocumentSearchWindows(documents::DocKind::Transfer);
    framework::registerWindow(u"lookstrg"_s, [] { return new lookstrg; });
    framework::registerWindow(u"ptran"_s, [] { return new ptran; });
    framework::registerWindow(u"pdstno"_s, [] { return new pdstno; });
    framework::registerWindow(u"tran"_s, [] { return new tran; });
    // The line description of a transfer line: its `desc2`.
    framework::registerWindow(u"tritemrem"_s, [] {
        auto *d = new documents::LineRemarkDialog({u"tritemrem"_s, kTransferLines.toString(), u"desc2"_s, 20});
        d->setCaption(u"調撥明細備註欄位輸入視窗"_s);
        return d;
    });
    // The stock count and its data-collector import.
    framework::registerWindow(u"chkstock"_s, [] { return new chkstock; });
    framework::registerWindow(u"chkstockin"_s, [] { return new chkstockin; });
    framework::registerWindow(u"pchkstock"_s, [] { return new pchkstock; });
    // The kit's finding windows under the count's names: seekchkst, chkstsfmt, lookchsbrs.
    documents::registerDocumentSearchWindows(documents::DocKind::StockCount);
    framework::registerWindow(u"chkqty"_s, [] { return new chkqty; });
    framework::registerWindow(u"clstran"_s, [] { return new clstran; });
    // The stock reports.
    registerStockReportWindows();
    registerGoodsListWindows();
    // The adjustment windows of the inventory windows and reports.
    registerAdjustWindows();
}

} // namespace inventory
