#pragma once

#include "documents/printtable.h"
#include "engine/decimal.h"
#include "inventory/stockreports.h"

#include <QString>

#include <optional>

namespace engine {
class Database;
}

// The lists read straight from the goods master with its stored total stock: `pgqty` (the stock in a chosen
// unit), `pdgtot` (the stock with its unit cost) and `pgsaftqty` (the goods short of their safety stock). Nothing
// in this file touches a widget.
namespace inventory {

struct GoodsStockBounds
{
    QString goodsFrom, goodsTo;
    QString kind; // blank: every kind
    StockUnit unit = StockUnit::Base;
    bool printZero = true;         // "庫存為零是否列印"
    bool printDiscontinued = true; // "停產是否列印"
};
struct GoodsStockList
{
    documents::PrintRows rows;   // every GOODS field, then supname; by goods code
    bool selected = false;       // a goods row was selected before the zero and discontinued filters
    engine::Decimal totalCost;   // cost and list price summed over the selection, before conversion and filters
    engine::Decimal totalPrice;
};
std::optional<GoodsStockList> goodsStockList(engine::Database &db, const GoodsStockBounds &bounds,
                                             QString *error = nullptr);

// goodname, unit, quantity, cost, goodno, spec, scost by goods code; cost is the standard cost unless the unit
// cost setting (getmark(328,1)) is not "0".
std::optional<documents::PrintRows> stockValueRows(engine::Database &db, const QString &goodsFrom,
                                                   const QString &goodsTo, bool printZero,
                                                   QString *error = nullptr);
QString stockValueLayout(bool withSpecification);

// goodno, goodname, spec, quantity, safeqty of the goods whose shortfall safeqty − quantity is at least
// `threshold`, by goods code.
std::optional<documents::PrintRows> safetyStockRows(engine::Database &db, const QString &goodsFrom,
                                                    const QString &goodsTo, const engine::Decimal &threshold,
                                                    QString *error = nullptr);

} // namespace inventory
