#pragma once

#include "engine/database.h"
#include "engine/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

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

// GOODS.lastout or lastin of each goods (its first row) becomes `date` when that is later; they never move back. One
// statement for all the goods.
enum class LastDate { LastOut, LastIn };
bool moveLastDate(engine::Database &db, const QStringList &goods, LastDate which, const QDate &date, QString *error);

// A goods' new average cost (averagecost.h), by its code as stored.
struct GoodsCost
{
    QString goodno;
    engine::Decimal cost;
};

// What a document writes into its goods' GOODS rows beside their quantity: GOODS.cost of some goods, and the last
// date (moveLastDate) of others moved forward to `date`.
struct GoodsWrites
{
    std::vector<GoodsCost> costs;
    std::optional<LastDate> lastDate;
    QDate date;
    QStringList datedGoods; // codes as stored
};

// Moves the stock rows by `moves` summed per row first, each row moved once: the DGOODS row of each warehouse
// and goods by the sum of its moves (a missing row appended holding it, also when the sum is 0, as the single
// moves one after the other would have), GOODS.quantity of each goods by the sum of its WarehouseAndTotal moves (a
// sum of 0 leaves it alone; a goods missing from GOODS moves only DGOODS). As a seek finds them, only the first
// row of a pair or a goods in file order moves; the rows are appended in the order their pairs first appear. A
// code wider than its field (no code on file) and a result wider than N(13,3) are refused. The `goods` writes go
// into the same GOODS rows, each row written once: the update that moves a goods' quantity also takes its cost and
// last date, as writing them before and after the move would leave the row.
bool applyNetStockMoves(engine::Database &db, const std::vector<StockMove> &moves, QString *error,
                        const GoodsWrites &goods = {});
// The moves that undo `moves`: each quantity negated.
std::vector<StockMove> negated(const std::vector<StockMove> &moves);

} // namespace database::rules
