#include "database/st/stbuild.h"
#include "database/st/stlookup.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;

namespace database::st {

// The editable master views through which a document adds a missing goods item or customer on the spot:
// every row and field of the master, ordered by its code. In build order GOODS_UV comes after the payment
// views and CTM_UV after SALES_V.
void addMasterViews(engine::DatabaseDef &db)
{
    const engine::TableDef goods = declaredTable(db, u"GOODS"_s);
    const engine::TableDef ctm = declaredTable(db, u"CTM"_s);
    db.views.push_back(editableView(u"GOODS_UV"_s, goods, {u"goodno"_s}, {u"goodno"_s}, engine::ViewKind::Master));
    db.views.push_back(editableView(u"CTM_UV"_s, ctm, {u"ctmno"_s}, {u"ctmno"_s}, engine::ViewKind::Master));
}

} // namespace database::st
