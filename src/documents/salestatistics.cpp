/*
 * Turns sales figures into report figures. One line's quantity, price and cost become an amount
 * and a cost amount with the tax put in or taken out, an amount and cost pair becomes a margin
 * percentage, and finished groups are put in order. No state is kept between calls, and the
 * rankings return index lists, so the caller's groups stay where they are.
 */
#include "documents/salestatistics.h"

#include "database/rules/tax.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace documents {

namespace {

const engine::Decimal kHundred = engine::Decimal::fromInt(100);

// The key is worked out anew in each comparison, so it must give the same answer for the same
// index throughout the sort.
std::vector<size_t> stableOrder(size_t n, const std::function<engine::Decimal(size_t)> &key, bool descending)
{
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return descending ? key(a) > key(b) : key(a) < key(b); });
    return order;
}

} // namespace

LineValue statisticsValuation(const StatisticsLine &line, bool withTax, int decimals)
{
    const engine::Decimal rate = line.exrate.isZero() ? engine::Decimal::fromInt(1) : line.exrate;
    engine::Decimal amount = line.quantity * line.price * rate;
    engine::Decimal cost = line.quantity * line.cost * rate;
    const bool net = !withTax && line.taxmark == 2, gross = withTax && line.taxmark == 1;
    if (net || gross) {
        const engine::Decimal factor =
            engine::Decimal::fromInt(1) + *(database::rules::effectiveTaxRate(line.headerRate).divided(kHundred, 9));
        // An amount of 210 at 5 percent becomes 210 ÷ 1.05 = 200, while the cost is left as it
        // was.
        if (net)
            amount = amount.divided(factor, decimals).value_or(amount);
        if (gross) {
            amount = amount * factor;
            cost = cost * factor;
        }
    }
    return {amount.round(decimals), cost.round(decimals)};
}

engine::Decimal signedPercent(const engine::Decimal &x, const engine::Decimal &base)
{
    if (x.isZero() || base.isZero())
        return engine::Decimal(0, 3);
    const engine::Decimal p = (x.abs() * kHundred).divided(base.abs(), 3).value_or(engine::Decimal(0, 3));
    // x −25 over base −100 gives −25.000, not 25.000: two negatives do not cancel out.
    return x.sign() > 0 && base.sign() > 0 ? p : -p;
}

engine::Decimal marginRate(const engine::Decimal &amount, const engine::Decimal &cost)
{
    return signedPercent(amount - cost, amount);
}

std::vector<size_t> rankByMargin(const std::vector<RankedGroup> &groups)
{
    return stableOrder(
        groups.size(),
        [&](size_t i) {
            const RankedGroup &g = groups[i];
            const engine::Decimal margin = g.amount - g.cost;
            // Amount −100 with cost −70 gets key −30, level with amount 100 and cost 70, whose
            // negated margin is also −30.
            return g.amount.isNegative() && g.cost.isNegative() ? margin : -margin;
        },
        false);
}

std::vector<size_t> rankByRate(const std::vector<RankedGroup> &groups)
{
    return stableOrder(
        groups.size(), [&](size_t i) { return groups[i].rate; }, true);
}

} // namespace documents
