#pragma once

#include "database/rules/stock.h"
#include "engine/database.h"
#include "engine/decimal.h"

#include <QString>

#include <optional>
#include <vector>

namespace database::rules {

// Counter stock: CGOODS.tradeqty is the quantity of a goods on a customer's counter (customer + goods). Placement
// lines and accessory lines with direction "-" raise it, accessory lines of any other direction, counter-return
// lines and consignment-sale lines lower it, and a counter count's line lowers it by the book quantity less the
// counted one. Like the warehouse stock it changes only by relative updates inside the saving document's
// transaction (the functions here refuse to run outside one), so a save never overwrites what another
// workstation booked meanwhile; a save first undoes what its stored version moved.

// The prices a placement line leaves in the customer's CGOODS row: the list price, the discount and the unit
// price, which CGOODS keeps without decimals.
struct CounterPrices
{
    engine::Decimal price;      // the line's saleprice ("標準售價")
    engine::Decimal discrate;   // "折數%"
    engine::Decimal saleprice2; // "單價"
};

enum class CounterMove {
    Apply, // a line being saved: a missing CGOODS row is appended
    Undo,  // a stored line taken back: a missing CGOODS row is left missing
    // A counter-return line being saved: a missing row is appended with the line's prices, while an existing
    // row keeps the prices of the last placement and changes only its quantity.
    ApplyPricingNewRows,
};

// Moves CGOODS.tradeqty of (ctmno, goodno) by `delta`: the first row of the pair in file order, as a seek on
// cgoodscg finds it. Applying to a pair without a row appends one holding `delta`. With `prices` (applying
// only) the row also takes them, saleprice2 rounded to a whole number; ApplyPricingNewRows gives them only to a
// row it appends. A result wider than the field is refused.
bool moveCounterStock(engine::Database &db, const QString &ctmno, const QString &goodno, const engine::Decimal &delta,
                      CounterMove how, const CounterPrices *prices, QString *error);

// One line's move of a counter, as moveCounterStock would make it alone.
struct CounterLineMove
{
    QString ctmno;
    QString goodno;
    engine::Decimal delta;
    CounterMove how = CounterMove::Apply;
    std::optional<CounterPrices> prices;
};

// The moves of a save summed per counter row, each row moved once, with the figures the single moves in turn
// would leave (the `undo` moves first, each Undo, then the `apply` moves): a row that exists moves by the sum
// (not at all when it is 0) and keeps the prices of the last applied move that sets them on an existing row; a
// missing row is appended by the first applied move allowed to (the undone moves and the applied Undo moves before
// it find nothing), holding the sum of the applied moves from it on, with the prices they leave. Rows are appended
// in the order of the applied moves.
bool moveNetCounterStock(engine::Database &db, const std::vector<CounterLineMove> &undo,
                         const std::vector<CounterLineMove> &apply, QString *error);

// Moves UPOITEM.shipqty, the quantity placements put back against a consignment-sale line (upno + its line key
// pkno), by `delta`; a line that is not there, or a blank sale number (no link), changes nothing.
bool moveShippedQuantity(engine::Database &db, const QString &upno, int upkno, const engine::Decimal &delta,
                         QString *error);

// Moves CS_DSITEM.upbqty, the quantity counter returns took back against a dispatch line (its order number +
// line key pkno), by `delta`; a line that is not there, or a blank order number, changes nothing.
bool moveReturnedQuantity(engine::Database &db, const QString &dsno, int dpkno, const engine::Decimal &delta,
                          QString *error);

// --- placements ---------------------------------------------------------------------------------------------

struct PlacementLine
{
    QString ctmno; // the customer whose counter the line moves (the save copies the header's into each line)
    QString goodno;
    engine::Decimal tradeqty;
    CounterPrices prices;
    QString upno; // the consignment-sale line replenished (blank: none)
    int upkno = 0;
};

struct AccessoryLine
{
    QString ctmno;
    QString goodno;
    QString stno;  // the line's own warehouse
    QString ttype; // "-": out of the warehouse onto the counter; anything else: back into the warehouse
    engine::Decimal tradeqty;
};

// What a placement moves: its main lines leave the header's warehouse, the accessory lines their own.
struct PlacementStock
{
    QString stno;
    std::vector<PlacementLine> lines;
    std::vector<AccessoryLine> accessories;
};

// The placement `cabino` as stored: the warehouse of its first header row in file order (blank without one), its
// main lines and its accessory lines with the customers stored in them. Read inside the save's transaction.
std::optional<PlacementStock> storedPlacement(engine::Database &db, const QString &cabino, QString *error);

// Applies or undoes what a placement moves. A main line with quantity q: GOODS −q, DGOODS −q at the placement's
// warehouse (a missing row appended), CGOODS +q of its customer with its prices, shipqty +q of the sale line it
// names. An accessory line "-": GOODS, DGOODS −q at its warehouse and CGOODS +q (no prices); any other direction
// the reverse. Undoing takes the opposite signs and writes no prices.
bool movePlacementStock(engine::Database &db, const PlacementStock &placement, CounterMove how, QString *error);

// Saving placement `cabino`: its stored version (read here) is undone, then `now` applied. Deleting only undoes.
bool savePlacementStock(engine::Database &db, const QString &cabino, const PlacementStock &now, QString *error);
bool deletePlacementStock(engine::Database &db, const QString &cabino, QString *error);

// --- the stock recalculation -----------------------------------------------------------------------------------

// The lines of the consignment database that move warehouse stock: placement main lines − at the placement's
// warehouse, counter-return lines + at the return's warehouse (each by its header, the first in file order; a
// line without one at the blank warehouse), accessory lines − at their own warehouse for "-" and + otherwise.
// Each quantity rounded to the stock fields' three decimals, as a save's move is.
std::optional<std::vector<StockMove>> csStockLines(engine::Database &db, QString *error);

// Rebuilds CGOODS.tradeqty from the documents, in one transaction (joining the caller's when one is open): every
// row is set to 0, then the first row of each customer and goods gets the sum of its placement lines and
// accessory lines ("-" +, otherwise −) less its consignment-sale and counter-return lines, plus counted less book
// quantity of its count lines, each by its header's customer (the first header in file order; a line without one
// counts for the blank customer); a pair without a row gets one appended (with no prices). Accessory lines count
// here as in the saves, so a rebuild after any run of saves and deletes finds what they left. Prices are kept.
// `notice` shows "正在比對庫存資料..." before the rows are written. The lines are read under the transaction's write
// lock, so no save of another workstation falls between what the rebuild reads and what it writes.
bool rebuildCounterStock(engine::Database &db, QString *error, const StockNotice &notice = {});

} // namespace database::rules
