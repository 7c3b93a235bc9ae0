#pragma once

#include "engine/catalogue.h"

// The consignment database CS as catalogue data: one function per document family, each appending its tables
// (fields in stored order), tags and views to the database definition. csDatabase() puts them in build order.
// No view of CS joins a second table, and no tag is unique: the windows keep the numbers apart.
namespace database::cs {

// Placements: headers, main lines and accessory lines, with their views.
void addPlacements(engine::DatabaseDef &db);
// Counter returns and their views.
void addCounterReturns(engine::DatabaseDef &db);
// Consignment sales and their views (the open-line search views among them).
void addConsignmentSales(engine::DatabaseDef &db);
// Counter counts and their views.
void addCounterCounts(engine::DatabaseDef &db);
// Counter stock and the dispatch orders between counters.
void addCounterStock(engine::DatabaseDef &db);
// Document-number counters of the four kinds.
void addCounters(engine::DatabaseDef &db);
// The goods groups, size groups and colours of the colour-by-size entry, their search views and the colour
// palette (the one view of CS that is not a plain list of its table's columns).
void addColourMasters(engine::DatabaseDef &db);

} // namespace database::cs
