#include "database/st/stbuild.h"
#include "database/st/stlookup.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;

namespace database::st {

// The requisition window's and the purchase window's header and line views, and their searches with the
// supplier's name.
void addPurchaseViews(engine::DatabaseDef &db)
{
    const engine::TableDef prepo = declaredTable(db, u"PREPO"_s);
    const engine::TableDef poitem = declaredTable(db, u"POITEM"_s);
    const engine::TableDef inp = declaredTable(db, u"INP"_s);
    const engine::TableDef ipitem = declaredTable(db, u"IPITEM"_s);
    const engine::TableDef sup = declaredTable(db, u"SUP"_s);

    db.views.push_back(editableView(u"PREPO_V"_s, prepo, {u"prepono"_s}, {u"prepono"_s}));
    // Requisition lines have no line number: they come in the order they were stored, and a row is
    // identified by number, goods and delivery date (the engine still writes back by recno).
    db.views.push_back(itemView(u"POITEM_V"_s, poitem, u"prepono"_s, u"PREPO_V.prepono"_s, {},
                                {u"prepono"_s, u"goodno"_s, u"shipdate"_s}));
    db.views.push_back(
        searchViewWithName(u"PREPO_SV"_s, prepo, u"prepono"_s, sup, u"supno"_s, u"supno"_s, u"supname"_s));

    db.views.push_back(editableView(u"INP_V"_s, inp, {u"tradeno"_s}, {u"tradeno"_s}));
    db.views.push_back(itemView(u"IPITEM_V"_s, ipitem, u"tradeno"_s, u"INP_V.tradeno"_s, {u"line_no"_s},
                                {u"tradeno"_s, u"line_no"_s}));
    db.views.push_back(searchViewWithName(u"INP_SV"_s, inp, u"tradeno"_s, sup, u"supno"_s, u"supno"_s, u"supname"_s));
}

} // namespace database::st
