#pragma once

#include "database/rules/stock.h"
#include "engine/database.h"

#include <optional>
#include <vector>

namespace database::rules {

// The stock recalculation ("重新計算庫存數"): DGOODS and GOODS.quantity rebuilt from the document lines.

// Every stock line of ST with its warehouse and signed quantity: sales lines − at the sale's warehouse (sales
// whose header has stmark 1 left out), purchase lines +, purchase-return lines −, sales-return lines + (each at
// its header's warehouse; a line without a header at the blank warehouse), stock-count lines + their difference
// at their own warehouse, transfer lines − at stno and + at istno. Each quantity is rounded to the stock
// fields' three decimals, as a document's move is.
std::optional<std::vector<StockMove>> stStockLines(engine::Database &db, QString *error);

// Rebuilds both tables from `moves` in one transaction (joining the caller's when one is open): the moves are
// totalled per (warehouse, goods), every DGOODS row is removed and one row appended per pair with its total (a
// total of 0 included), every GOODS.quantity is set to 0 and then to its goods' total over all warehouses.
bool rebuildStock(engine::Database &db, const std::vector<StockMove> &moves, QString *error);

// The recalculation of the warehouse stock, in one transaction: the lines of ST (stStockLines) and of the
// consignment database (csStockLines, counterstock.h) are read inside it, then rebuildStock. The consignment
// database must be built; the counter stock has a rebuild of its own (rebuildCounterStock).
bool recalculateStock(engine::Database &db, QString *error);

} // namespace database::rules
