#pragma once

#include "database/rules/rounding.h"
#include "database/rules/stock.h"
#include "engine/database.h"
#include "engine/decimal.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace database::rules {

// GOODS.cost is a moving weighted average in local currency, kept by purchases.

// The value of one purchase line in local currency: tradeqty × saleprice × exrate (0 counting as 1), divided by
// 1 + r/100 when the purchase's prices include the tax (taxmark 2), rounded once to the price decimals.
engine::Decimal purchaseLineValue(const engine::Decimal &tradeqty, const engine::Decimal &saleprice,
                                  const engine::Decimal &exrate, int taxmark, const engine::Decimal &effectiveRate,
                                  int priceDecimals);

// The average after a line of quantity q and value v goes in (or, with both negated, is backed out) on a goods
// holding quantity Q at cost C: V1 = round(Q × C, P), T = round(Q + q, Q decimals); when V1 + v ≥ 0 and T > 0 the
// cost becomes round((V1 + v) ÷ T, P), kept only when it is not 0. nullopt: the cost stays as it is.
std::optional<engine::Decimal> movedAverageCost(const engine::Decimal &quantity, const engine::Decimal &cost,
                                                const engine::Decimal &lineQuantity, const engine::Decimal &lineValue,
                                                const Decimals &decimals);

// Editing or deleting a purchase recomputes the average (backing the stored lines' value out first) only when
// get2mark(357,1) is "1"; a new purchase always feeds it.
bool averageFollowsEdits();

// One purchase line's part in the average, in the order the save takes the lines: its quantity (negative: taken
// back) and its value in local currency (purchaseLineValue, negated with the quantity), and whether it moves the
// average or only the quantity the later lines' averages start from.
struct AverageMove
{
    QString goodno;
    engine::Decimal quantity;
    engine::Decimal value;
    bool movesAverage = true;
};

// GOODS.cost of each goods' first row as the moves one after the other would leave it (movedAverageCost on the
// quantity before each move, which then changes that quantity as the stock move does), reading each goods once:
// the goods whose cost changes, in the order of their first move, each with its new cost, for the stock moves to
// write with the goods' quantity (GoodsWrites). A goods without a row is left out. nullopt with error, naming the
// field as writing it would, when a cost does not fit GOODS.cost.
std::optional<std::vector<GoodsCost>> averageCostsAfter(engine::Database &db, const std::vector<AverageMove> &moves,
                                                        const Decimals &decimals, QString *error);

} // namespace database::rules
