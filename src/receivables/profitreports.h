#pragma once

#include "documents/headertotals.h"
#include "documents/printtable.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace engine {
class DataSession;
} // namespace engine

// What the gross-profit and sales-totals reports build, without widgets: `pprofit` per goods, `pctmtotc` per
// customer and `psaltot1` per salesperson, the sales lines less the return lines valued by the statistics
// valuation; `pdcgpro` the net quantities and amounts per goods, or per goods and warehouse at the goods' current
// cost; `poutptot` the headers' amounts and taxes per customer. Each streams its lines from one ordered query of
// the kit's list run and totals them as they come; only the groups are held.
namespace receivables {

struct GoodsProfitInputs
{
    QString goodsFrom, goodsTo;
    QDate dateFrom, dateTo;
};
// One row per goods in code order: the fields of a sales line with salesno, sender, taxmark, taxrate2 and tax2 of
// its header; tradeqty, saleprice (net amount) and saleprice2 (net cost amount) summed, cost the average unit
// cost (÷ 1 at quantity 0, unit-price decimals), the other fields of the goods' first line.
std::optional<documents::PrintRows> goodsProfit(engine::DataSession &session, const GoodsProfitInputs &in,
                                                QString *error);

enum class ProfitGroup { Customer, Salesperson };
struct GroupProfitInputs
{
    ProfitGroup group = ProfitGroup::Customer;
    QString from, to; // the customers of the lines, or the salespeople of the headers
    QDate dateFrom, dateTo;
    bool byRate = false;     // "依毛利率": ranked by margin rate, else by margin
    bool withReturns = true; // the customer totals always deduct returns; the salespeople's on request
};
struct GroupProfit
{
    documents::PrintRows rows; // in ranked order; pqty1 margin rate, pqty2 share of the total cost, pqty4 of margin
    QVariantMap values;        // nTotamo, nTotcost, nTotprof
};
// One row per customer (`ctmno`) or salesperson (`salesno`). The customers' return lines are costed at their
// stored cost, or the goods' moving-average cost when that is 0; the salespeople's always at the goods' cost.
std::optional<GroupProfit> groupProfit(engine::DataSession &session, const GroupProfitInputs &in, QString *error);

struct GoodsSalesInputs
{
    QDate dateFrom, dateTo;
    QString ctmFrom, ctmTo;
    QString goodsFrom, goodsTo;
    QString stockFrom, stockTo; // the headers' warehouse; lines without a header are left out
    bool withReturns = false;
};
// pdcgpro without "印成本": one row per goods in code order, tradeqty, gamount (quantity × price at the header's
// rate), pqty1, pqty2 and pqty4 summed, returns negative when asked for.
std::optional<documents::PrintRows> goodsSales(engine::DataSession &session, const GoodsSalesInputs &in,
                                               QString *error);
struct WarehouseSales
{
    QString stno, stname; // the warehouse's name empty when it is not on file
    documents::PrintRows rows;
};
// pdcgpro with "印成本": per warehouse in ascending code, one row per goods in code order with the quantities
// summed, cost the goods' current unit cost (standard or moving average by getmark(328,1)) and gamount the cost
// amount.
std::optional<std::vector<WarehouseSales>> warehouseSales(engine::DataSession &session, const GoodsSalesInputs &in,
                                                          QString *error);

// poutptot: the sales' and sales returns' headers per customer, as stored (no rate, any tax kind).
const documents::HeaderTotalsSpec &customerTotalsSpec();

} // namespace receivables
