#pragma once

// What the sales and quotation windows call from their line grids: the recent-price lists, the goods query
// and the bulk fill of lines. Each works in the calling window's data session on its open views and hands
// back a typed result beside the values it leaves in the window's session variables.

#include "documents/bulkfill.h" // documents::runBulkFill
#include "sales/getgoods.h"     // queryGoods
#include "sales/recentprice.h"  // pickRecentPrice

namespace sales {

// The bulk fill of each window (documents::runBulkFill).
const documents::BulkFillTable &salesBulkFill();     // the sales window `output`
const documents::BulkFillTable &fiveLineBulkFill();  // the five-line sales window `output1`
const documents::BulkFillTable &quotationBulkFill(); // the quotation window `quot`

} // namespace sales
