// The purchase window's save and delete through the document kit with the purchase's rules.

#include "purchasing/input.h"

#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "purchasing/purchaserules.h"

using namespace Qt::StringLiterals;

namespace purchasing {

bool input::saveDocument()
{
    const framework::DocumentViews views = m_toolbar->views();
    const documents::DocumentKindRules kind = purchaseRules(views);
    documents::DocumentWindowSave w = windowSave(u"S 進貨單號無法為空白,故不可存檔"_s, u"W進貨日期未輸入"_s);
    w.kind = &kind;
    w.options = purchaseSaveOptions(pcondflag() == framework::CondAdding);
    w.prepare = [this, views] {
        return documents::preparedFieldsFit(
            *this, preparePurchase(views, purchasePreparation(*header(), m_amountDecimals)).refused);
    };
    w.setNumber = [views](const QString &number) { setPurchaseNumber(views, number); };
    return documents::saveDocumentWindow(w);
}

QString input::deleteRefusal(const QString &number) const
{
    // A purchase that a payment settled or posting stamped stays: its payment lines and voucher name it.
    return purchaseDeleteRefusal(session()->database(), number);
}

documents::DocumentKindRules input::kindRules(const framework::DocumentViews &views) const
{
    return purchaseRules(views);
}

} // namespace purchasing
