#pragma once

#include "engine/decimal.h"

#include <QString>

#include <array>
#include <optional>

namespace database::rules {

// Package units of document lines. A goods' first package unit punit1 holds pquan1 stock units and its second
// punit2 holds pquan2; a line counts whole packages in pqty1 and pqty2 and loose stock units in pqty4.

// tradeqty = round(pqty1 × pquan1 + pqty2 × pquan2 + pqty4, quantity decimals): the package-quantity calculators
// of quotations, sales, sales returns, requisitions, purchases and purchase returns.
engine::Decimal packageTradeqty(const engine::Decimal &pqty1, const engine::Decimal &pquan1,
                                const engine::Decimal &pqty2, const engine::Decimal &pquan2,
                                const engine::Decimal &pqty4, int quantityDecimals);

// The unit fields a line fills from its goods.
struct PackageUnits
{
    QString punit1;
    QString punit2;
    QString unit;
    engine::Decimal pquan1;
    engine::Decimal pquan2;
};

// The line's units with the blank names and zero conversions taken from the goods' fields of the same names.
// `conversions` false keeps the line's conversions (the sales window in dimension mode 1).
PackageUnits fillFromGoods(const PackageUnits &line, const PackageUnits &goods, bool conversions = true);

// Whether the sales window fills pquan1 and pquan2 from the goods: not when getNmark('3',1,1) is "1".
bool salesFillsConversions();

// The package-unit sales format (the sales print format getmark(282,1) "7"): the sales bar opens the package-unit
// sales window, and the customer statements show sales lines in package quantity at the package price.
bool salesPackageFormat();

// A unit conversion row says that pquan2 sales units equal pquan1 stock units: one sales unit holds
// pquan1 ÷ pquan2 stock units, a pquan2 of 0 counting as 1; rounded to `scale` decimals (4 where the goods
// window stores it as a goods' pquan1 or pquan2, 5 for the package-unit sales window).
engine::Decimal conversionRatio(const engine::Decimal &pquan1, const engine::Decimal &pquan2, int scale);

// A line of the package-unit sales window kept in a sales unit: tradeqty = quantity × round(pquan1 ÷ pquan2, 5)
// and the stock-unit price saleprice = price ÷ (pquan1 ÷ pquan2), to the price field's four decimals, 0 when
// pquan1 is 0; a pquan2 of 0 counts as 1. (2 boxes of 12 pieces at 240 a box: 24 pieces at 20.)
struct StockUnitLine
{
    engine::Decimal tradeqty;
    engine::Decimal saleprice;
};
StockUnitLine toStockUnits(const engine::Decimal &quantity, const engine::Decimal &price, const engine::Decimal &pquan1,
                           const engine::Decimal &pquan2);

// Whether quantities in this sales unit are written in sixteenths: getmark(306,1) is "1" and the unit equals
// the four characters getmark(307,4).
bool countsInSixteenths(const QString &salesUnit);
// A quantity written i.dd in sixteenths: i + dd ÷ 16, dd the first two digits after the point (1.08 is 1.5,
// 1.15 is 1.9375); a negative quantity is minus the reading of its magnitude. Two digits of 16 or more are no
// count of sixteenths ("1.8" is 1 and 80 sixteenths): nullopt, for the caller to refuse.
std::optional<engine::Decimal> fromSixteenths(const engine::Decimal &written);

// Dimension mode of the sales quantity dialog (getNmark('3',1,1) not "0"): pquan1, pquan2, pqty1, pqty2 and
// pqty4, in that order, are up to five factors whose captions stand at positions 2, 7, 12, 17 and 22 of that
// string; a factor without a caption counts as 1, and tradeqty is the product rounded to the quantity decimals.
bool dimensionMode();
engine::Decimal dimensionTradeqty(const std::array<engine::Decimal, 5> &factors, int quantityDecimals);

} // namespace database::rules
