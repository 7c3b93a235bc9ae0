// The purchase window's save and delete through the document kit with the purchase's rules.

#include "purchasing/input.h"

#include "documents/documentlines.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "purchasing/purchaserules.h"

using namespace Qt::StringLiterals;

namespace purchasing {

void input::fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views)
{
    w.prepare = [this, views] {
        return documents::preparedFieldsFit(
            *this, preparePurchase(views, purchasePreparation(*header(), m_amountDecimals)).refused);
    };
    w.setNumber = [views](const QString &number) { documents::setDocumentNumber(views, u"tradeno"_s, number); };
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
