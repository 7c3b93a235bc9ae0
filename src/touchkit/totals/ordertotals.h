#pragma once

#include "engine/decimal.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace touchkit {

class tshost;

// The touch kit's one tax and totals routine. Every tile that writes order lines (the dish tile, the flat menu,
// the table's ordering, the retail goods tile) ends with it, so the boxes of a host that combines tiles never
// depend on the tile touched last.
namespace totals {

// A line of the order as the totals read it.
struct TotalLine
{
    engine::Decimal tradeqty, saleprice;
    QString okind;
};

// What the routine works on: the order's lines, the tax kind text (getkey11), the tax the host shows (getkey7),
// the header's stored rate (outp_v.taxrate) and, where a tile levies the tax on less than the whole amount (the
// retail tile's taxable less zero-rated amount), that base; unset, the tax is levied on the amount.
struct TotalsInput
{
    std::vector<TotalLine> lines;
    QString taxKind;
    engine::Decimal hostTax;
    engine::Decimal storedRate;
    std::optional<engine::Decimal> taxBase;
    int amountDecimals = 0;
};

// The boxes of a host: getkey6 the amount (Σ round(tradeqty × saleprice, amount decimals) over every line),
// stextbox4 the same sum over the "折" lines, getkey7 the tax, stextbox3 tax + amount.
struct Totals
{
    engine::Decimal amount, discount, tax, total;
};

// The tax kind text under which the tax is added to the amount: "三聯", "Plus_tax" in English mode (0/97 "!").
QString addedTaxKind();
// Whether `taxKind` (trimmed) is that text.
bool addsTax(const QString &taxKind);

// The kit's one tax rule: under the added-tax kind round(base × r / 100, amount decimals) with
// r = database::rules::effectiveTaxRate(storedRate) (rates per document by 3/95, a stored 0 counting as 5, else
// 5); any other text keeps `hostTax`.
engine::Decimal orderTax(const QString &taxKind, const engine::Decimal &base, const engine::Decimal &storedRate,
                         const engine::Decimal &hostTax, int amountDecimals);

// The four values from the input, widget-free.
Totals compute(const TotalsInput &input);

// The input of a touch host as it stands: every line of opitem_v, the header's taxrate of outp_v, the texts of
// getkey11 and getkey7, the public amount decimals; `taxBase` as given.
TotalsInput inputOf(tshost &host, std::optional<engine::Decimal> taxBase = std::nullopt);

// Writes the four values into the host's boxes together (getkey6, getkey7, stextbox3, stextbox4, each with the
// amount decimals); a box the host lacks is passed over.
void writeTotals(QWidget &host, const Totals &totals, int amountDecimals);

// inputOf, compute and writeTotals in one: what a tile calls after it wrote its lines. Returns what it wrote.
Totals refreshTotals(tshost &host, std::optional<engine::Decimal> taxBase = std::nullopt);

} // namespace totals
} // namespace touchkit
