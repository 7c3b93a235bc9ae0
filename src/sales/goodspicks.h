#pragma once

// What the sales and quotation windows call from their line grids: the recent-price lists, the goods query
// and the bulk fill of lines. Each works in the calling window's data session on its open views and hands
// back a typed result beside the values it leaves in the window's session variables.

#include "sales/bulkfill.h"    // runBulkFill, salesBulkFill, fiveLineBulkFill, quotationBulkFill
#include "sales/getgoods.h"    // queryGoods
#include "sales/recentprice.h" // pickRecentPrice
