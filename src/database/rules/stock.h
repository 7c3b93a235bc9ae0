#pragma once

#include "engine/database.h"
#include "engine/decimal.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace database::rules {

// Stock per warehouse (DGOODS) and in total (GOODS.quantity). For each goods GOODS.quantity equals the sum of
// its DGOODS rows over all warehouses, the blank warehouse code included: every move changes both by the same
// amount in the save's transaction, and transfers move only DGOODS. Both change only by relative updates
// (`quantity = quantity + ?`), so a move never overwrites what another workstation booked meanwhile.
//
// Every function that touches tables works inside the caller's write transaction and refuses to run
// outside one; on a false result the caller rolls the whole save back.

// The progress notices of a stock rebuild, each replacing the one before (a notice that does not wait).
using StockNotice = std::function<void(const QString &text)>;

enum class StockScope { WarehouseAndTotal, WarehouseOnly };

struct StockMove
{
    QString stno; // warehouse; blank is a warehouse of its own
    QString goodno;
    engine::Decimal quantity; // signed, in stock units
    StockScope scope = StockScope::WarehouseAndTotal;
};

// Moves one goods in one warehouse by `delta`: the DGOODS row (stno, goodno) moves, or is appended holding
// `delta` when the pair has none; unless `scope` is WarehouseOnly, GOODS.quantity of the goods moves too when the
// goods has a row (a goods missing from GOODS moves only DGOODS). As a seek finds them, only the first row of a
// pair or a goods in file order moves. A result wider than N(13,3) is refused.
bool applyStockMove(engine::Database &db, const QString &stno, const QString &goodno, const engine::Decimal &delta,
                    StockScope scope, QString *error);
bool applyStockMoves(engine::Database &db, const std::vector<StockMove> &moves, QString *error);
// The same moves summed per stock row first, each row moved once: the DGOODS row of each warehouse and goods by
// the sum of its moves (a missing row appended holding it, also when the sum is 0, as the single moves would
// have), GOODS.quantity of each goods by the sum of its WarehouseAndTotal moves (a sum of 0 leaves it alone). The
// rows are appended in the order their pairs first appear. A code wider than its field fails as applyStockMove.
bool applyNetStockMoves(engine::Database &db, const std::vector<StockMove> &moves, QString *error);
// The moves that undo `moves`: each quantity negated.
std::vector<StockMove> negated(const std::vector<StockMove> &moves);

// The stock-moving documents of ST. Placements and counter returns of the consignment database move stock the
// same way through applyStockMove.
enum class StockDocument { Sale, SalesReturn, Purchase, PurchaseReturn, Transfer, StockCount };

struct StockLine
{
    QString goodno;
    engine::Decimal tradeqty; // a stock count's difference factqty − baseqty
    QString stno;             // stock counts: the line's warehouse; transfers: the source
    QString istno;            // transfers: the destination
};

// The moves of a document's lines: a sale takes −q out of the header's warehouse, a sales return and a
// purchase put +q in, a purchase return takes −q out; a transfer line takes −q out of its stno and puts +q into
// its istno, both in DGOODS only; a stock-count line adds its difference at its own warehouse.
std::vector<StockMove> documentMoves(StockDocument kind, const QString &headerStno,
                                     const std::vector<StockLine> &lines);

// The moves of the document `tradeno` as stored: its lines read from the item table with the warehouse stored
// with them (the header's for sales, returns and purchases; a line without a header counts at the blank
// warehouse). Read inside the save's transaction, before the window writes its views.
std::optional<std::vector<StockMove>> storedMoves(engine::Database &db, StockDocument kind, const QString &tradeno,
                                                  QString *error);

// Saving a document: undoes its stored moves, then applies `moves` (the lines being saved, by documentMoves);
// a sale then moves GOODS.lastout of each goods forward to `date`. Deleting only undoes. Purchases keep the
// average cost as well and go through savePurchaseStock / deletePurchaseStock (averagecost.h) instead.
bool saveDocumentStock(engine::Database &db, StockDocument kind, const QString &tradeno,
                       const std::vector<StockMove> &moves, const QDate &date, QString *error);
bool deleteDocumentStock(engine::Database &db, StockDocument kind, const QString &tradeno, QString *error);

// GOODS.lastout or lastin of a goods becomes `date` when that is later; they never move back.
enum class LastDate { LastOut, LastIn };
bool moveLastDate(engine::Database &db, const QString &goodno, LastDate which, const QDate &date, QString *error);

} // namespace database::rules
