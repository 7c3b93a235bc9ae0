#pragma once

#include "engine/catalogue.h"

namespace database {

// The touch database TS as its builder creates it: the touch tables of the touch counter kit (menu books, kinds,
// dishes, sizes, seasoning sets, combo groups, the flat menu and its tastes, the promotions and holidays, the floor
// plan, the touch order and its lines, the waiters, the goods fields GOODS lacks in TSGOODS and the retail side
// tables; fields in stored order, widths in database/ts/tsparts.h), their tags following the table order, and the
// views TOUTP_V (the order header), TOPITEM_V (its lines, following the header opened as outp_v) and TSTABLE_V (the
// tables of the area `pnowareano`). The order tables carry the sale's fields of ST's OUTP and OPITEM by name. Built
// once; the names, types and widths are the contract through which saved rows are reloaded after a structure update.
const engine::DatabaseDef &tsDatabase();

} // namespace database
