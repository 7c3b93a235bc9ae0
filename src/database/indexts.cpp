/*
 * Assembles the definition of database TS by passing one DatabaseDef through four part builders in
 * turn, once, on the first call of tsDatabase.
 */
#include "database/indexts.h"

#include "database/st/stbuild.h"
#include "database/ts/tsparts.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

engine::DatabaseDef collect()
{
    engine::DatabaseDef db;
    db.name = u"TS"_s;
    ts::addMenuTables(db);
    ts::addPromotionTables(db);
    ts::addFloorTables(db);
    ts::addRetailTables(db);
    return db;
}

} // namespace

const engine::DatabaseDef &tsDatabase()
{
    static const engine::DatabaseDef db = collect();
    return db;
}

} // namespace database
