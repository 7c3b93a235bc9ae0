/*
 * Shows a list of goods and counter quantities that another window has already put into the
 * session. The opener names that list's alias in a session variable, and Init finds the cursor
 * through it, so both must be ready before the dialog opens. Choosing a row and quitting take the
 * same path and simply release the window.
 */
#include "consignment/lookcqty.h"

#include "documents/recentprice.h"
#include "engine/cursor.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/cursormodel.h"
#include "framework/showgrid.h"
#include "masters/gridcolumns.h"
#include "runtime/settings.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace consignment {

lookcqty::lookcqty() : stdforms(u"lookcqty"_s)
{
    setCaption(u"寄售庫存查詢"_s);
    setWindowModality(Qt::ApplicationModal);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    auto *layout = new QVBoxLayout(this);
    m_list = new framework::showgrid(this);
    framework::CursorModel::Column qty = masters::listColumn(u"tradeqty"_s, u"寄售庫存"_s, 110);
    // Formats the quantity with the configured decimals and pads it to 13 characters; a value that
    // is not a number shows as an empty cell.
    qty.display = [](const framework::CursorModel &m, int row) {
        const std::optional<engine::Decimal> d = engine::toDecimal(m.value(row, u"tradeqty"_s));
        return d ? d->toString(runtime::quantityDecimals()).rightJustified(13) : QString();
    };
    m_list->setColumns({masters::listColumn(u"goodno"_s, u"貨品代號"_s, 160), qty});
    m_list->chooseHandler = [this] { release(); };
    m_list->quitHandler = [this] { release(); };
    layout->addWidget(m_list, 1);
    resize(360, 320);
}

bool lookcqty::Init(const QVariantList &)
{
    engine::DataSession *s = session();
    const QString alias = s ? s->variable(u"cSelectedAlias"_s).toString().trimmed() : QString();
    engine::Cursor *c = s && !alias.isEmpty() ? s->cursor(alias) : nullptr;
    // Returning false reports that there is no list to show: no session, an empty alias or no
    // cursor under it.
    if (!c)
        return false;
    c->first();
    documents::showPickList(m_list, alias);
    return true;
}

void registerCounterStockList()
{
    framework::registerWindow(u"lookcqty"_s, [] { return new lookcqty; });
}

} // namespace consignment
