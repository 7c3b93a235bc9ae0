// The purchase window's grid buttons: the bulk fill of goods and the copy of a requisition.

#include "purchasing/input.h"

#include "documents/bulkfill.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "purchasing/prepocopy.h"
#include "purchasing/prepodialogs.h"
#include "runtime/env.h"

using namespace Qt::StringLiterals;

namespace purchasing {

void input::bulkFill()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    writeBoxes();
    // The fill's range starts at the first and the last goods code in code order.
    if (engine::TableCursor *goods = session()->tableCursor(u"goods"_s))
        goods->setOrder(u"goodn"_s);
    documents::runBulkFill(this, purchaseBulkFill());
    showHeader();
}

void input::copyRequisition()
{
    if (!framework::acceptsInput(pcondflag()))
        return;
    writeBoxes();
    purchasing::copyRequisition(m_toolbar->views(), pcondflag(), requisitionCopyDialogs(this), runtime::env()._xtoday);
    showHeader();
}

} // namespace purchasing
