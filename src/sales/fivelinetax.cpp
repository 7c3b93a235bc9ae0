/*
 * Works out the totals and tax of a sale's package lines and makes the lines ready to store. Tax
 * comes out in whole units, at 5 percent or at a given rate, and is added to the amount.
 * prepareFiveLineSave filters, orders, renumbers and converts the lines, then sums them and passes
 * the subtotal through fiveLineTax. Taking tax out of prices is left to the database rules.
 */
#include "sales/fivelinetax.h"

#include "database/rules/tax.h"
#include "engine/big5.h"
#include "runtime/settings.h"

#include <algorithm>

using engine::Decimal;

namespace sales {

namespace {

const Decimal kFive = Decimal::fromInt(5);
const Decimal kHundred = Decimal::fromInt(100);

} // namespace

Decimal fiveLineAddedTax(const Decimal &amount)
{
    return taxAtRate(amount, kFive).tax;
}

FiveLineTotals taxAtRate(const Decimal &amount, const Decimal &ratePercent)
{
    FiveLineTotals out;
    // At 5 percent an amount of 1000 gives 5000 / 100 = 50.
    out.tax = amount.multiplied(ratePercent, Decimal::MaxScale).divided(kHundred, 0).value_or(Decimal(0, 0));
    out.tamount = amount + out.tax;
    return out;
}

FiveLineTotals fiveLineTax(const Decimal &amount, int taxmark, const Decimal &taxBox)
{
    const bool added = taxmark == database::rules::TaxAdded;
    FiveLineTotals out;
    if (!runtime::taxMayBeTyped())
        out.tax = added ? fiveLineAddedTax(amount) : Decimal(0, 0);
    else
        out.tax = added && taxBox.isZero() ? fiveLineAddedTax(amount) : taxBox.round(0); // N(10,0)
    out.tamount = amount + out.tax;
    return out;
}

PackagePricesWithoutTax removeTaxFromPackagePrices(const std::vector<PackageLine> &lines, int priceDecimals,
                                                   int amountDecimals)
{
    std::vector<database::rules::TaxLine> taxLines;
    taxLines.reserve(lines.size());
    for (const PackageLine &l : lines)
        taxLines.push_back({l.pqty1, l.saleprice2});
    const database::rules::PricesWithoutTax r =
        database::rules::removeTaxFromPrices(taxLines, kFive, priceDecimals, amountDecimals);
    PackagePricesWithoutTax out;
    out.saleprice2 = r.prices;
    out.amount = r.amount;
    out.tax = r.tax;
    out.tamount = r.tamount;
    return out;
}

std::optional<FiveLineSave> prepareFiveLineSave(const std::vector<FiveLineSaveLine> &lines, int taxmark,
                                                const Decimal &taxBox, int amountDecimals, QString *error)
{
    std::vector<size_t> kept;
    for (size_t i = 0; i < lines.size(); ++i) {
        const FiveLineSaveLine &l = lines[i];
        if (engine::big5::rtrim(l.goodno).isEmpty())
            continue;
        if (!l.stockUnit && l.line.pqty1.isZero())
            continue;
        kept.push_back(i);
    }
    // Lines with equal numbers keep their entry order. The numbers then restart from 1, so kept
    // lines numbered 2, 5 and 9 become 1, 2 and 3.
    std::stable_sort(kept.begin(), kept.end(), [&](size_t a, size_t b) { return lines[a].line_no < lines[b].line_no; });

    FiveLineSave out;
    out.source = kept;
    std::vector<PackageLine> packages;
    std::vector<bool> stockUnit;
    for (size_t n = 0; n < kept.size(); ++n) {
        FiveLineSaveLine l = lines[kept[n]];
        l.line_no = Decimal::fromInt(int64_t(n) + 1);
        if (!l.stockUnit) {
            const std::optional<database::rules::StockUnitLine> c = convertLine(l.line);
            if (!c) {
                if (error)
                    *error = sixteenthsRefusal(l.line.punit1);
                // One line that cannot be converted stops the whole save; no partial result is
                // handed out.
                return std::nullopt;
            }
            l.line.tradeqty = c->tradeqty;
            l.line.saleprice = c->saleprice;
        }
        packages.push_back(l.line);
        stockUnit.push_back(l.stockUnit);
        out.lines.push_back(std::move(l));
    }
    out.amount = packageSubtotal(packages, amountDecimals, stockUnit);
    const FiveLineTotals totals = fiveLineTax(out.amount, taxmark, taxBox);
    out.tax = totals.tax;
    out.tamount = totals.tamount;
    return out;
}

} // namespace sales
