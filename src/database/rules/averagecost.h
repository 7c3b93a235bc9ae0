#pragma once

#include "database/rules/rounding.h"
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

// Moves GOODS.cost of each goods' first row as the moves one after the other would (movedAverageCost on the
// quantity before each move, which then changes that quantity as the stock move does), reading each goods once
// and writing its cost once when it changed; the quantity itself is left to the stock moves. A goods without a row
// is left alone.
bool moveAverageCosts(engine::Database &db, const std::vector<AverageMove> &moves, const Decimals &decimals,
                      QString *error);

struct PurchaseLine
{
    QString goodno;
    engine::Decimal tradeqty;
    engine::Decimal saleprice;
};

// A purchase as the purchase window saves it: the header's warehouse, date, tax kind, stored tax rate and
// exchange rate, and the lines being saved (empty lines already dropped).
struct PurchaseStock
{
    QString stno;
    QDate tradedate;
    int taxmark = 1;
    engine::Decimal taxrate; // as stored; the effective rate is taken from it
    engine::Decimal exrate;
    std::vector<PurchaseLine> lines;
};

// Saving a purchase inside the caller's transaction, before its views are written: the purchase as stored in
// INP/IPITEM is taken back (each line leaves GOODS.quantity and the stored warehouse's DGOODS row, its value
// backed out of the average first when averageFollowsEdits()), then the lines being saved go in line by line
// (the average computed with each goods' quantity before the line when the purchase is new or the average
// follows edits; GOODS.quantity and the DGOODS row of the purchase's warehouse grow; GOODS.lastin moves forward
// to the purchase date). A purchase with no stored header is new.
bool savePurchaseStock(engine::Database &db, const QString &tradeno, const PurchaseStock &purchase,
                       const Decimals &decimals, QString *error);
// Deleting a purchase takes its stored lines back the same way.
bool deletePurchaseStock(engine::Database &db, const QString &tradeno, const Decimals &decimals, QString *error);

} // namespace database::rules
