#include "database/st/stbuild.h"
#include "database/st/stlookup.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;

namespace database::st {

// The unit and unit-conversion lists edited in a grid, and the unit-name search.
void addUnitViews(engine::DatabaseDef &db)
{
    const engine::TableDef gunit = declaredTable(db, u"GUNIT"_s);
    const engine::TableDef unitchg = declaredTable(db, u"UNITCHG"_s);

    // line_no is not unique (new grid rows keep 0); the engine writes a changed row back by its recno, so
    // an edit or delete reaches only the row the user changed.
    db.views.push_back(editableView(u"GUNIT_V"_s, gunit, {u"line_no"_s}, {u"line_no"_s}));
    db.views.push_back(editableView(u"UNITCHG_V"_s, unitchg, {u"line_no"_s}, {u"line_no"_s}));

    // The search lists the unit names only.
    db.views.push_back(searchView(u"GUNIT_SV"_s, fieldSubset(gunit, {u"unit"_s}), u"unit"_s));
}

} // namespace database::st
