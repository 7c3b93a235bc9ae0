#pragma once

#include "documents/headertotals.h"
#include "documents/printtable.h"

#include <QDate>
#include <QString>

#include <optional>

namespace engine {
class DataSession;
} // namespace engine

// What the purchase totals build, without widgets: `ptdayi` one row per goods of its purchase lines (returns
// deducted on request), `pinptot` one row per supplier of its purchase and return headers. Every amount is a local
// value rounded row by row (the row's rate, 0 counting as 1) before it is summed.
namespace payables {

struct GoodsTotalsInputs
{
    QString supFrom, supTo;
    QString goodsFrom, goodsTo;
    QDate dateFrom, dateTo;
    bool withReturns = false;
};
// The fields of IPITEM with supname, goodname, gunit (the goods' unit) and tax; tradeqty, saleprice (the amount),
// pqty1, pqty2 and pqty4 summed, the other fields of the goods' first line (a purchase line when it has one), in
// goods-code order. Empty rows: nothing selected.
std::optional<documents::PrintRows> goodsTotals(engine::DataSession &session, const GoodsTotalsInputs &in,
                                                QString *error);

struct SupplierTotalsInputs
{
    bool byMonth = false; // "帳款月份": billing months instead of dates
    QDate dateFrom, dateTo;
    QString monthFrom, monthTo;
    QString supFrom, supTo;
};
// The purchases' and purchase returns' headers per supplier, at their rates.
const documents::HeaderTotalsSpec &supplierTotalsSpec();
// supno, supname (empty when the supplier is not on file), inpamt, inptax, inpbamt, inpbtax, intax (inptax −
// inpbtax), tradedate and monthsec of the supplier's first document (its purchase when it has one), by supno.
std::optional<documents::PrintRows> supplierTotals(engine::DataSession &session, const SupplierTotalsInputs &in,
                                                   QString *error);

} // namespace payables
