// The placement window's save and its bulk fill.

#include "consignment/cabinet.h"

#include "consignment/linedialogs.h"
#include "consignment/placementrules.h"
#include "documents/bulkfill.h"
#include "documents/docsearch.h"
#include "documents/windowsave.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;

namespace consignment {

documents::DocumentKindRules cabinet::kindRules(const framework::DocumentViews &views) const
{
    return placementRules(views);
}

void cabinet::fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views)
{
    CounterWindow::fillSave(w, views);
    w.goodsViews = {kPlacementAccessories.toString()};
    // The callbacks are stored in w and can run after fillSave has returned, so they capture views
    // by value rather than hold on to the reference parameter. prepare returns true in every case
    // and so never stops the save.
    w.prepare = [this, views] {
        preparePlacement(views, m_amountDecimals);
        return true;
    };
    w.setNumber = [views](const QString &number) { setPlacementNumber(views, number); };
}

void cabinet::bulkFill()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    // The fill button takes no focus, so a box still being typed in has not been left; its text
    // has to reach the row before the fill starts.
    writeBoxes();
    documents::runBulkFill(this, placementBulkFill(m_kind.header, m_kind.lines));
    showHeader();
}

} // namespace consignment
