#pragma once

#include "documents/printtable.h"

#include <QString>
#include <QVariantMap>

namespace engine {
class Database;
} // namespace engine

// What the stock count print hands the report output, without widgets: the stored lines of one count in one
// warehouse, in the order chosen, and the count's header as layout variables.
namespace inventory {

// The sheets: 1 "預盤表" (a sheet to count on), 2 "實盤表" (the count's result).
// The orders: 1 line key, 2 warehouse + goods, 3 goods + warehouse, 4 brand + warehouse + goods, 5 brand + goods +
// warehouse (the brand is GOODS.model).
struct CountPrintQuery
{
    QString number;
    QString stno;
    int sheet = 2;
    int order = 1;
};

// The layout of a sheet and order: rpchkst / rpchkst1, their brand forms rpchkstm / rpchkst1m for orders 4 and 5.
QString countPrintLayout(int sheet, int order);

// The SGITEM rows of the count whose warehouse is the query's (a blank warehouse: only lines without one), with the
// goods' `goodname`, current cost `gcost` and brand `model` (empty for goods not on file); the line keeps its own
// `cost`. Ordered as asked, equal keys in the order stored.
documents::PrintRows countPrintRows(engine::Database &db, const CountPrintQuery &query);

// The header of the stored count: `lcTradeno`, `lcStno` (the query's), `lddatadate`, `lcRem`.
QVariantMap countPrintValues(engine::Database &db, const CountPrintQuery &query);

} // namespace inventory
