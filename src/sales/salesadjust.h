#pragma once

#include "engine/database.h"
#include "engine/decimal.h"

#include <QString>

#include <optional>
#include <vector>

// The batch price adjustments of a sale's lines: a rate on every unit price, the document discount on the lines
// without a price, and the conversion of tax-included prices into prices without tax. Plain computations over
// the lines in grid order; the window writes the results back into its line and header views.
namespace sales {

// One line as the adjustments see it.
struct PriceLine
{
    engine::Decimal tradeqty;
    engine::Decimal saleprice;
    QString goodno;
};

// The rate in per cent of the rate dialog's reply "Y" + STR(rate,8,2); nullopt for any other reply (cancelled).
std::optional<engine::Decimal> rateFromReply(const QString &reply);

// The tax rate the batch rate's total uses: the header's rate (0 staying 0) when each document carries its own
// rate, else 5.
engine::Decimal batchRateTaxRate(const engine::Decimal &headerRate);

// "％": every unit price times rate ÷ 100, rounded to the price decimals (blank lines included), and the new
// subtotal, the sum of the lines' rounded amounts. The window then runs its header tax rule with
// batchRateTaxRate() for the tax and the total.
struct RatedPrices
{
    std::vector<engine::Decimal> prices; // per line, in the order given
    engine::Decimal amount;
};
RatedPrices applyPriceRate(const std::vector<PriceLine> &lines, const engine::Decimal &ratePercent, int priceDecimals,
                           int amountDecimals);

// The goods' price a dealer level pays: level 0 the list price, 1 to 5 listprice1 … listprice5, other levels 0.
struct GoodsPrices
{
    engine::Decimal listprice;
    engine::Decimal level[5];
};
engine::Decimal levelPrice(const GoodsPrices &goods, int level);
// The price of a line without a price under the document discount: the list price when goods carry only that
// (getmark(274,1) "0"), else the level price, times rate × 0.01 at the price field's four decimals.
engine::Decimal discountedPrice(const GoodsPrices &goods, int level, const engine::Decimal &ratePercent);

// The document discount of price mode "4" on the stored masters: every line whose price is 0 gets
// discountedPrice() of its goods (a goods code not on file gives 0) for the customer's dealer level (0 when the
// customer is not on file); lines with a price keep it. Returns the prices per line; nullopt with the error when
// the masters cannot be read. The subtotal is not recomputed here. The five-line window passes its package
// prices (saleprice2) in `saleprice`.
std::optional<std::vector<engine::Decimal>> pricesAtDocumentDiscount(engine::Database &db, const QString &ctmno,
                                                                     const engine::Decimal &ratePercent,
                                                                     const std::vector<PriceLine> &lines,
                                                                     QString *error = nullptr);

// "將單價含稅轉未稅": G the old sum of the rounded line amounts; every price ÷ (1 + r ÷ 100) rounded to the price
// decimals; N the new sum, T = G − N in whole units, D = G − (N + round(N × r ÷ 100)). While |D| exceeds 1 the
// first line with a quantity takes D ÷ its quantity (rounded to the price decimals) on its price, step by step
// while each step lowers |D|; without such a line there is no adjustment. When |D| still exceeds 1 the question
// "Y自動調整稅金後,仍有 … 元差額,手動自行調整" is asked once and the rest is left for adjusting by hand. The
// window then shows amount N, tax T, total G and sets tax kind 1, without its header tax rule.
struct TaxRemoval
{
    std::vector<engine::Decimal> prices; // per line, in the order given
    engine::Decimal amount;              // N
    engine::Decimal tax;                 // T, whole units
    engine::Decimal tamount;             // G
    engine::Decimal difference;          // D left after the adjustment
    int taxmark = 1;
    int adjustments = 0; // steps taken on the first line with a quantity
};
// `headerRate`: the header's taxrate; the rate r is effectiveTaxRate() of it (5 unless rates are per document,
// and 5 when it is 0).
TaxRemoval removeIncludedTax(const std::vector<PriceLine> &lines, const engine::Decimal &headerRate, int priceDecimals,
                             int amountDecimals);

} // namespace sales
