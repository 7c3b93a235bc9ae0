#pragma once

#include "engine/decimal.h"

#include <optional>
#include <vector>

namespace database::rules {

// Tax kinds of a document's taxmark: 1 tax added on top of the amount ("外加", listed as "三聯"), 2 prices that
// include the tax ("內含", "二聯"), 3 exempt ("免稅", "零稅").
enum TaxMark : int { TaxAdded = 1, TaxIncluded = 2, TaxExempt = 3 };

// How a document's added tax becomes the whole units its tax field keeps.
enum class TaxRounding {
    // Sales, sales returns and quotations: round(amount × r / 100, amount decimals), then kept in whole units
    // as the field stores it, so tamount = amount + tax holds on the stored values.
    AmountDecimalsThenWhole,
    // Requisitions, purchases and purchase returns: amount × r / 100 rounded to a whole unit.
    Whole,
};

// Each document carries its own tax rate (getNmark('3',95,1) is "!").
bool taxRatesPerDocument();
// The rate of a new document: getNmark('3',90,5) (5 when it reads as 0) with rates per document, else 5.
engine::Decimal defaultTaxRate();
// The rate a computation uses, and the rate a document copied from another takes: the stored rate (5 when it
// is 0) with rates per document, else 5 whatever is stored.
engine::Decimal effectiveTaxRate(const engine::Decimal &storedRate);
// The consignment documents' twins (consignment sales, counter counts): each carries its own rate when
// get2mark(366,1) is "!"; a new one takes get2mark(361,5), 5 when that reads as 0; otherwise 5. A stored 0
// counts as 5 in a computation, as for the sales documents.
bool consignmentTaxRatesPerDocument();
engine::Decimal defaultConsignmentTaxRate();
engine::Decimal effectiveConsignmentTaxRate(const engine::Decimal &storedRate);
// The tax kind of a new document from getmark(279,1): "1" included, "2" exempt, anything else added.
int defaultTaxMark();

struct TaxLine
{
    engine::Decimal tradeqty;
    engine::Decimal saleprice;
};

struct TaxInput
{
    int taxmark = TaxAdded;
    engine::Decimal rate;   // the effective rate r in percent (effectiveTaxRate)
    int amountDecimals = 0; // d, getmark(252,1)
    TaxRounding rounding = TaxRounding::AmountDecimalsThenWhole;
    // Set when the tax may be typed: the typed tax, which stands (in whole units) except that 0 under tax added
    // is replaced by the computed tax. Unset: the tax is computed (added) or 0 (included, exempt).
    std::optional<engine::Decimal> typedTax;
};

// What a save writes: the header's amount, tax, tamount and tax2, and per line (in the order given) the rounded
// line amount g and the line's tax share taxamt; every line's taxrate is `rate`.
struct TaxResult
{
    engine::Decimal amount;
    engine::Decimal tax; // whole units
    engine::Decimal tamount;
    engine::Decimal tax2;
    engine::Decimal rate;
    std::vector<engine::Decimal> lineAmounts;
    std::vector<engine::Decimal> taxamt;
};

// round(tradeqty × saleprice, d), the amount of one line.
engine::Decimal lineAmount(const engine::Decimal &tradeqty, const engine::Decimal &price, int amountDecimals);

// The amounts and taxes of a document from its kept lines (lines without goods or quantity already dropped):
// amount = Σ g; tax by the kind and the rounding; tamount = amount + tax; tax2 = tamount − round(tamount /
// (1 + r/100), d) under kind 2; each line's taxamt = round(g × r/100, d) under kind 1, round(g − g / (1 + r/100),
// d) under kind 2, 0 under kind 3 or when g is 0; the difference between the document's tax (tax under kind 1,
// tax2 under kind 2) and the lines' shares goes to the first line whose tradeqty × saleprice is not 0 (dropped
// when there is none), so the shares add up to the document's tax.
TaxResult computeTax(const TaxInput &input, const std::vector<TaxLine> &lines);

// Cost and profit totals of quotations and sales: totcost = Σ round(tradeqty × cost, d) (the sale's costamt),
// totprofit = Σ round(tradeqty × (saleprice − cost), d), prate = totprofit / amount to four decimals (0 when the
// amount is 0).
struct CostLine
{
    engine::Decimal tradeqty;
    engine::Decimal saleprice;
    engine::Decimal cost;
};
struct CostTotals
{
    engine::Decimal totcost;
    engine::Decimal totprofit;
    engine::Decimal prate;
};
CostTotals costTotals(const std::vector<CostLine> &lines, const engine::Decimal &amount, int amountDecimals);

// The button that turns tax-included prices into prices without tax (quotations, requisitions): each price
// divided by 1 + r/100 and rounded to the price decimals; amount is the new sum of the line amounts, tax the old
// sum less the new one in whole units, tamount the old sum. The document then has tax kind 1.
struct PricesWithoutTax
{
    std::vector<engine::Decimal> prices;
    engine::Decimal amount;
    engine::Decimal tax;
    engine::Decimal tamount;
};
PricesWithoutTax removeTaxFromPrices(const std::vector<TaxLine> &lines, const engine::Decimal &rate, int priceDecimals,
                                     int amountDecimals);

} // namespace database::rules
