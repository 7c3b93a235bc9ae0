/*
 * Binds the names of the dialogs opened from purchase and return lines to their windows, which has
 * to happen before one is called by name.
 */
#include "purchasing/purchaselineaids.h"

#include "documents/recentprice.h"
#include "documents/remark.h"
#include "framework/stdforms.h"
#include "purchasing/inpbackrules.h"
#include "purchasing/purchaserules.h"

using namespace Qt::StringLiterals;

namespace purchasing {

void registerPurchaseLineAids()
{
    framework::registerWindow(u"lookiprice"_s,
                              [] { return new documents::lookprice(documents::PriceHistory::Purchases); });
    // The two remark dialogs differ only in name and line view.
    documents::registerLineRemarkDialog({u"inprem"_s, kPurchaseLines.toString(), u"rem"_s, kLineRemarkWidth, false});
    documents::registerLineRemarkDialog({u"inpbrem"_s, kReturnLines.toString(), u"rem"_s, kLineRemarkWidth, false});
}

} // namespace purchasing
