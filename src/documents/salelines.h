#pragma once

#include "engine/decimal.h"

#include <QString>

#include <optional>

namespace engine {
class Database;
}

// What a new line of a customer's document (a sale, a sales return) takes from the goods master, the customer's
// dealer level and the customer's earlier sales, worked out without a window (the document windows and the fills
// of lines use the same rules).
namespace documents {

// The goods master row a line reads. A code wider than its field (20 bytes for goods, 10 for customers) is no
// code on file here, never the one its first bytes name.
struct GoodsFacts
{
    QString goodno;
    QString goodname;
    QString unit, punit1, punit2;
    engine::Decimal pquan1, pquan2;
    engine::Decimal listprice;
    engine::Decimal levelPrice[6]; // [0] listprice, [1] … [5] listprice1 … listprice5
    engine::Decimal scost, cost;
    engine::Decimal quantity, safeqty;
};
// nullopt for a goods not on file.
std::optional<GoodsFacts> goodsFacts(engine::Database &db, const QString &goodno);
// A customer's dealer level (CTM.outside); 0 for a code not on file.
int dealerLevel(engine::Database &db, const QString &ctmno);

// Which of the customer's sale lines of one latest date counts as the latest.
enum class LatestTie {
    StoredLast,     // the line stored last (the sales windows)
    GreatestNumber, // the line of the greatest sale number, then the one stored last (the sales return)
};
// The price of the latest committed line of the goods sold to the customer (latest date, then by `tie`), 0
// included; nullopt when there is none or the customer is blank.
std::optional<engine::Decimal> latestSalePrice(engine::Database &db, const QString &goodno, const QString &ctmno,
                                               LatestTie tie = LatestTie::StoredLast);

// The unit price a new line gets by the sales price mode (getmark(271,1)): "0" the list price; "1" the latest
// committed price of the goods to the customer (latest date, then the line stored last), the list price when
// there is none or it is 0; "2" the customer's level price, the list price when it is 0 or the level is not 1
// to 5; any other mode ("4" included) nothing (0). A goods not on file gives 0.
engine::Decimal defaultSalePrice(engine::Database &db, const QString &mode, const QString &goodno,
                                 const QString &ctmno);

// The unit price a sales return line still priced 0 takes by the return price mode (getmark(290,1)), in the code
// cell, the copy of a sale and the bulk fill alike: the modes of defaultSalePrice, the customer's latest sale
// among those of one date being the one of the greatest sale number (LatestTie::GreatestNumber).
engine::Decimal defaultReturnPrice(engine::Database &db, const QString &mode, const QString &goodno,
                                   const QString &ctmno);

// The unit cost of a line from its goods: the standard cost (getmark(328,1) "0") or the moving average ("1")
// divided by the document's rate (1 when 0) to the price decimals; nullopt for another setting (the cost
// stays). A goods not on file gives 0.
std::optional<engine::Decimal> lineCost(const std::optional<GoodsFacts> &goods, const engine::Decimal &exrate,
                                        int priceDecimals);

// The reference price of a line (saleprice2) when it is 0: the list price when goods carry no dealer prices
// (getmark(274,1) "0") or `listOnly`, else the price of the customer's level (0 for levels outside 0 … 5).
engine::Decimal referencePrice(const std::optional<GoodsFacts> &goods, int level, bool listOnly);

// The goods a scanned or typed text names: the goods whose code is the text (trimmed); failing that, of the goods
// whose barcode is the text, the one with the lowest code. nullopt: none, also for a text wider than the 20 bytes of
// a code and the 25 of a barcode (a longer scan whose first bytes are another goods' code finds nothing).
std::optional<QString> scannedGoods(engine::Database &db, const QString &scanned);

} // namespace documents
