#pragma once

#include "engine/decimal.h"
#include "sales/packagelines.h"

#include <QString>

#include <optional>
#include <vector>

// The header tax of the five-line sales window and what its save writes per line. The tax is always 5 % in
// whole units (halves away from zero) under the invoice kinds 1 "三聯" (added), 2 "二聯" (included) and
// 3 "零稅"; the rate settings are not read. No line tax, second tax, header tax rate or cost total is computed.
namespace sales {

struct FiveLineTotals
{
    engine::Decimal tax;     // whole units
    engine::Decimal tamount; // amount + tax
};

// 5 % of the amount in whole units (250 gives 13, 249 gives 12).
engine::Decimal fiveLineAddedTax(const engine::Decimal &amount);

// The header tax rule: when the tax may not be typed (get2mark(121,1) "0"), 5 % under kind 1 and 0 otherwise;
// when it may, the tax box as typed, except that 0 under kind 1 becomes 5 %.
FiveLineTotals fiveLineTax(const engine::Decimal &amount, int taxmark, const engine::Decimal &taxBox);

// The tax-rate dialog's rate on the amount, whatever the tax kind: rate ÷ 100 × amount in whole units.
FiveLineTotals taxAtRate(const engine::Decimal &amount, const engine::Decimal &ratePercent);

// "將單價含稅轉未稅" on package prices: G = Σ round(pqty1 × saleprice2); every saleprice2 ÷ 1.05 to the price
// decimals; N the new sum; tax G − N in whole units; amount N; total G; tax kind 1. No adjustment, no question;
// the derived unit prices follow at the next conversion of each line (the save at the latest).
struct PackagePricesWithoutTax
{
    std::vector<engine::Decimal> saleprice2; // per line, in the order given
    engine::Decimal amount;
    engine::Decimal tax;
    engine::Decimal tamount;
    int taxmark = 1;
};
PackagePricesWithoutTax removeTaxFromPackagePrices(const std::vector<PackageLine> &lines, int priceDecimals,
                                                   int amountDecimals);

// One line of the five-line window as its save sees it.
struct FiveLineSaveLine
{
    engine::Decimal line_no;
    QString goodno;
    PackageLine line;
    bool stockUnit = false; // a stock-unit line not changed since it was read (isStockUnitLine)
};

// What the save writes: the kept lines in their new order, numbered 1 … n, package lines converted from their
// own conversion values and stock-unit lines as they are; the subtotal and the header tax rule's tax and total.
struct FiveLineSave
{
    std::vector<FiveLineSaveLine> lines; // line_no renumbered
    std::vector<size_t> source;          // for each kept line, its index among the lines given
    engine::Decimal amount;
    engine::Decimal tax;
    engine::Decimal tamount;
};

// Drops the lines without goods and the package lines of package quantity 0 (a stock-unit line is never
// dropped), sorts the rest by line number (a line numbered 0 first; equal numbers keep their order), numbers them
// and converts them. A package quantity that cannot be read in base 16 refuses the save: nullopt with the
// refusal naming the unit in `error`.
std::optional<FiveLineSave> prepareFiveLineSave(const std::vector<FiveLineSaveLine> &lines, int taxmark,
                                                const engine::Decimal &taxBox, int amountDecimals,
                                                QString *error = nullptr);

} // namespace sales
