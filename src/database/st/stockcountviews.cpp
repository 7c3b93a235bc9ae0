#include "database/st/stbuild.h"
#include "database/st/stlookup.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;

namespace database::st {

// The stock-count and transfer windows' header and line views, and their searches.
void addStockCountViews(engine::DatabaseDef &db)
{
    const engine::TableDef sgoods = declaredTable(db, u"SGOODS"_s);
    const engine::TableDef sgitem = declaredTable(db, u"SGITEM"_s);
    const engine::TableDef tran = declaredTable(db, u"TRAN"_s);
    const engine::TableDef tritem = declaredTable(db, u"TRITEM"_s);

    db.views.push_back(editableView(u"SGOODS_V"_s, sgoods, {u"tradeno"_s}, {u"tradeno"_s}));
    db.views.push_back(searchView(u"SGOODS_SV"_s, sgoods, u"tradeno"_s));
    // A count line is identified by five fields together; the line key pkno alone is unique within a count.
    db.views.push_back(itemView(u"SGITEM_V"_s, sgitem, u"tradeno"_s, u"SGOODS_V.tradeno"_s, {u"tradeno"_s, u"pkno"_s},
                                {u"goodno"_s, u"stno"_s, u"lotno"_s, u"pkno"_s, u"tradeno"_s}));

    db.views.push_back(editableView(u"TRAN_V"_s, tran, {u"tradeno"_s}, {u"tradeno"_s}));
    // Transfer lines are shown by line_no, which every save renumbers; the line key pkno stays with its line.
    db.views.push_back(itemView(u"TRITEM_V"_s, tritem, u"tradeno"_s, u"TRAN_V.tradeno"_s, {u"tradeno"_s, u"line_no"_s},
                                {u"tradeno"_s, u"pkno"_s}));
    db.views.push_back(searchView(u"TRAN_SV"_s, tran, u"tradeno"_s));
}

} // namespace database::st
