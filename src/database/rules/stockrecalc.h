#pragma once

#include "database/rules/stock.h"
#include "engine/database.h"

#include <optional>
#include <vector>

namespace database::rules {

// The stock recalculation ("重新計算庫存數"): DGOODS and GOODS.quantity rebuilt from the document lines.

// Every stock line of ST with its warehouse and signed quantity: sales lines − at the sale's warehouse (sales
// whose header has stmark 1 left out, and lines whose sale is not on file: they moved no stock), purchase lines +,
// purchase-return lines −, sales-return lines + (each at its header's warehouse; a purchase or return line without a
// header at the blank warehouse), stock-count lines + their difference at their own warehouse, transfer lines − at stno
// and + at istno. Each quantity is rounded to the stock fields' three decimals, as a document's move is.
std::optional<std::vector<StockMove>> stStockLines(engine::Database &db, QString *error);

// A goods code is shown as the recalculation's notice when at least this long has passed since the last one (the
// first always), so a run over many goods does not wait for the screen.
inline constexpr int kStockNoticeIntervalMs = 100;

// Rebuilds both tables from `moves` in one transaction (joining the caller's when one is open): the moves are
// totalled per (warehouse, goods), every DGOODS row is removed and one row appended per pair with its total (a
// total of 0 included), every GOODS.quantity is set to 0 and then to its goods' total over all warehouses (a goods
// code GOODS lacks is passed over; no row is added). `notice` shows "重新計算庫存,請耐心等待.." and then, in
// goods-code order, the codes as their totals are written.
bool rebuildStock(engine::Database &db, const std::vector<StockMove> &moves, QString *error,
                  const StockNotice &notice = {});

// The recalculation of the warehouse stock, in one transaction: the lines of ST (stStockLines) and of the
// consignment database (csStockLines, counterstock.h) are read inside it, then rebuildStock. The transaction takes
// its write locks before the first read, so no save of another workstation falls between what the run reads and
// what it writes: a save meanwhile waits for the run's commit, and a run started during a save waits for it (up
// to the busy timeout, then the run fails and changes nothing). The consignment database must be built; the
// counter stock has a rebuild of its own (rebuildCounterStock).
bool recalculateStock(engine::Database &db, QString *error, const StockNotice &notice = {});

} // namespace database::rules
