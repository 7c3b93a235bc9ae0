#include "database/st/stbuild.h"
#include "database/st/stlookup.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;

namespace database::st {

// The users window's header view and its rights grid, and the user search (code and name only).
void addUserViews(engine::DatabaseDef &db)
{
    const engine::TableDef useritem = declaredTable(db, u"USERITEM"_s);
    const engine::TableDef usermark = declaredTable(db, u"USERMARK"_s);

    db.views.push_back(itemView(u"USERITEM_V"_s, useritem, u"logno"_s, u"USERMARK_V.logno"_s, {u"logno"_s, u"funno"_s},
                                {u"logno"_s, u"funno"_s}));

    db.views.push_back(searchView(u"USERMARK_SV"_s, fieldSubset(usermark, {u"logno"_s, u"logname"_s}), u"logno"_s));

    db.views.push_back(editableView(u"USERMARK_V"_s, usermark, {u"logno"_s}, {u"logno"_s}));
}

} // namespace database::st
