#pragma once

#include "documents/printtable.h"

#include <QDate>
#include <QString>

#include <optional>

namespace engine {
class Database;
}

// The report tables of the stock reports `pgio`, `pdgqty` and `pmonthg`, built over the one movement reader
// (stockmoves.h) with bound values. Nothing in this file touches a widget.
namespace inventory {

// `pgio`: one goods' movements over a period (both days included), optionally of one warehouse.
struct GoodsMovementBounds
{
    QString goodno;
    QDate dateFrom, dateTo;
    QString stno; // blank: every warehouse, with the stock brought forward
};
// The fields of a sales line, then stno, remark, stmark and ctmname; one row per line, `goodno` carrying the
// kind's label, preceded by "上期庫存" (the day before the period, blank warehouse) when an earlier line exists and
// no warehouse is chosen; by date, then the label's first eight Big5 bytes, gathering order within.
std::optional<documents::PrintRows> goodsMovementRows(engine::Database &db, const GoodsMovementBounds &bounds,
                                                      QString *error = nullptr);

// `pdgqty`: the stock per warehouse and goods, stored or recomputed as at a date.
enum class StockUnit { Big = 1, Middle = 2, Base = 3 };
enum class StockFilter { DropZero = 1, DropDiscontinued = 2 };
struct WarehouseStockBounds
{
    QString goodsFrom, goodsTo;
    QString stnoFrom, stnoTo;
    QString kind; // blank: every kind
    StockUnit unit = StockUnit::Base;
    StockFilter filter = StockFilter::DropDiscontinued;
    bool recompute = false;
    QDate endDate; // the last day counted by the recomputation
};
// The stored table: DGOODS's stno, goodno, quantity, then the goods fields and the warehouse's stname, by goods
// code; filtered after the unit conversion. The recomputed table: its 23 fields and stname, by goods and
// warehouse; filtered before the conversion.
std::optional<documents::PrintRows> warehouseStockRows(engine::Database &db, const WarehouseStockBounds &bounds,
                                                       QString *error = nullptr);
// The name of the unit for the layouts' `cUnit`.
QString stockUnitName(StockUnit unit);
// The layout by "列印重量" and "不印小計".
QString warehouseStockLayout(bool weight, bool noSubtotals);

// `pmonthg`: the period summary per goods.
enum class SummaryZeros { Show = 1, DropAllZero = 2, DropClosingZero = 3 };
struct PeriodSummaryBounds
{
    QDate dateFrom, dateTo;
    QString goodsFrom, goodsTo;
    SummaryZeros zeros = SummaryZeros::Show;
};
// goodno, tradeqty (brought forward), qty1 … qty7, gmark, then the goods' goodname and unit; by goods code.
std::optional<documents::PrintRows> periodSummaryRows(engine::Database &db, const PeriodSummaryBounds &bounds,
                                                      QString *error = nullptr);
// The period's default: the working date's month when dates are shown in the era, else that day twice.
std::pair<QDate, QDate> periodSummaryDefault(const QDate &today, bool eraDates);

} // namespace inventory
