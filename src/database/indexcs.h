#pragma once

#include "engine/catalogue.h"

namespace database {

// The consignment database CS as the builder creates it: the sixteen tables of placements, counter returns,
// consignment sales, counter counts, counter stock, dispatch orders and their counters in build order, then the
// per-period counter of counter counts CGKSEQNO as a seventeenth (the count numbering's date styles draw on it);
// the tags of each table following it; the fifteen views in build order. Built once.
const engine::DatabaseDef &csDatabase();

} // namespace database
