#pragma once

#include "engine/decimal.h"

#include <vector>

// The figures the profit and totals reports of both sides compute line by line and group by group: the statistics
// valuation of a line, the signed percentage and the two rankings. Plain functions, no tables and no widgets.
namespace documents {

// A line as the valuation reads it: q quantity (already negated on return lines), p unit price, c unit cost, both
// in the document's currency, r its rate (0 counts as 1), and the header's tax kind and stored rate (`taxmark` 0
// when the header is missing: neither tax-added nor tax-included).
struct StatisticsLine
{
    engine::Decimal quantity;
    engine::Decimal price;
    engine::Decimal cost;
    engine::Decimal exrate;
    int taxmark = 0;
    engine::Decimal headerRate;
};
struct LineValue
{
    engine::Decimal amount;
    engine::Decimal cost;
};
// The line's amount and cost amount in local currency, rounded half away from zero to `decimals`. Without tax
// (getmark(329,1) "0") a tax-included price (taxmark 2) is reduced to its net and costs stay as entered; with tax,
// price and cost of a tax-added document (taxmark 1) are grossed up. The rate is effectiveTaxRate of the header's
// (a stored 0 counts as 5, as the saves computed the tax).
LineValue statisticsValuation(const StatisticsLine &line, bool withTax, int decimals);

// The signed percentage of x over base b, three decimals: 0 when x or b is 0; otherwise |x| ÷ |b| × 100, positive
// when both are positive and negative in the three other sign cases.
engine::Decimal signedPercent(const engine::Decimal &x, const engine::Decimal &base);
// The margin rate of a group: the signed percentage of amount − cost over amount.
engine::Decimal marginRate(const engine::Decimal &amount, const engine::Decimal &cost);

struct RankedGroup
{
    engine::Decimal amount; // saleprice: the net amount
    engine::Decimal cost;   // saleprice2: the net cost amount
    engine::Decimal rate;   // pqty1: the margin rate
};
// The positions of the groups in ranked order; equal keys keep the given order. By margin: ascending by the negated
// margin, except where amount and cost are both negative, whose key is the margin itself (largest margin first).
std::vector<size_t> rankByMargin(const std::vector<RankedGroup> &groups);
// By margin rate: the highest rate first.
std::vector<size_t> rankByRate(const std::vector<RankedGroup> &groups);

} // namespace documents
