#include "database/st/stbuild.h"
#include "database/st/stlookup.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;

namespace database::st {

// The purchase-return window's header and line views, and the return search with the supplier's name.
void addPurchaseReturnViews(engine::DatabaseDef &db)
{
    const engine::TableDef inpback = declaredTable(db, u"INPBACK"_s);
    const engine::TableDef ibitem = declaredTable(db, u"IBITEM"_s);
    const engine::TableDef sup = declaredTable(db, u"SUP"_s);

    db.views.push_back(editableView(u"INPBACK_V"_s, inpback, {u"tradeno"_s}, {u"tradeno"_s}));
    // Return lines keep the numbers they were saved with (gaps allowed), so they come in line-number order.
    db.views.push_back(itemView(u"IBITEM_V"_s, ibitem, u"tradeno"_s, u"INPBACK_V.tradeno"_s, {u"line_no"_s},
                                {u"tradeno"_s, u"line_no"_s}));
    db.views.push_back(
        searchViewWithName(u"INPBACK_SV"_s, inpback, u"tradeno"_s, sup, u"supno"_s, u"supno"_s, u"supname"_s));
}

} // namespace database::st
