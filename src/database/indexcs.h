#pragma once

#include "engine/catalogue.h"

namespace database {

// The consignment database CS as the builder creates it: the sixteen tables of placements, counter returns,
// consignment sales, counter counts, counter stock, dispatch orders and their counters in build order, then the
// per-period counter of counter counts CGKSEQNO as a seventeenth (the count numbering's date styles draw on it),
// then the goods groups, size groups and colours of the colour-by-size entry (GITEM, SIZEGROUP, SCOLOR); the tags
// of each table following it; the fifteen document views, then the two search views of the groups and the colour
// palette CT_CAPCR10_SV, in build order. Built once.
const engine::DatabaseDef &csDatabase();

} // namespace database
