#pragma once

#include "engine/catalogue.h"

#include <vector>

// The touch database TS as catalogue data, one function per subject, each appending its tables (fields in stored
// order) and tags. The open widths are chosen once here: menu, kind, dish and table keys N(5,0), the keys of
// seasoning and combo items and of sizes N(10,0), colours I, names C(60), font strings C(40), prices N(14,4); the
// choice memos are M, so their fixed-width entries keep their positions.
namespace database::ts {

// Menu books, kinds, dishes, sizes, seasoning sets and combo groups, the flat menu and its tastes.
void addMenuTables(engine::DatabaseDef &db);
// The dish promotions and the holidays.
void addPromotionTables(engine::DatabaseDef &db);
// Areas, restaurant tables, the touch order (header and lines) and the waiters.
void addFloorTables(engine::DatabaseDef &db);
// The goods fields the main database lacks and the retail side tables.
void addRetailTables(engine::DatabaseDef &db);

// Shared field shapes.
engine::FieldDef key(const char *name);     // N(5,0)
engine::FieldDef itemKey(const char *name); // N(10,0)
engine::FieldDef colour(const char *name);  // I
engine::FieldDef name60(const char *name);  // C(60)
engine::FieldDef font(const char *name);    // C(40)
engine::FieldDef price(const char *name);   // N(14,4)
engine::FieldDef flag(const char *name);    // N(1,0)
engine::FieldDef qty(const char *name);     // N(13,3)
engine::FieldDef order(const char *name);   // N(6,1), the display order of a row

} // namespace database::ts
