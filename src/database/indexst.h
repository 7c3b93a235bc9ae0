#pragma once

#include "engine/catalogue.h"

namespace database {

// The main database ST as the builder creates it: its 44 tables in build order (fields in stored order), the
// tags of each table in creation order following the table order, and its 53 views in build order (all tables
// come before any view, so every view finds its tables). Built once; the names, types and widths are the
// contract through which saved rows are reloaded after a structure update.
const engine::DatabaseDef &stDatabase();

} // namespace database
