/*
 * Works out document taxes, line amounts and cost totals in decimal arithmetic. The rate functions
 * take their choices from program settings; the computing functions depend only on their
 * arguments, so a caller first gets the effective rate and passes it in. computeTax settles the
 * header's figures before it splits the tax over the lines, because the rounding difference can
 * only be known then. lineAmount is the common rounding of a line, which keeps the sums of
 * computeTax, costTotals and removeTaxFromPrices comparable.
 */
#include "database/rules/tax.h"

#include "runtime/settings.h"

using engine::Decimal;

namespace database::rules {

namespace {

const Decimal kHundred = Decimal::fromInt(100);
const Decimal kFive = Decimal::fromInt(5);

// x × a / b rounded once to d decimals; 0 when b is 0.
Decimal mulDiv(const Decimal &x, const Decimal &a, const Decimal &b, int d)
{
    // The product is formed before the division, so nothing is lost ahead of the one rounding: 100
    // × 100 / 105 to 2 decimals gives 95.24. A rate of -100 makes the divisor 100 + r zero, which
    // ends here as 0.
    return (x * a).divided(b, d).value_or(Decimal(0, d));
}

} // namespace

bool taxRatesPerDocument()
{
    return runtime::getNmark(u'3', 95, 1) == u"!";
}

Decimal defaultTaxRate()
{
    if (!taxRatesPerDocument())
        return kFive;
    // Text that does not parse becomes 0 and so ends as 5 too.
    const Decimal rate = Decimal::parse(runtime::getNmark(u'3', 90, 5)).value_or(Decimal());
    return rate.isZero() ? kFive : rate;
}

Decimal effectiveTaxRate(const Decimal &storedRate)
{
    if (!taxRatesPerDocument())
        return kFive;
    return storedRate.isZero() ? kFive : storedRate;
}

bool consignmentTaxRatesPerDocument()
{
    return runtime::get2mark(366, 1) == u"!";
}

Decimal defaultConsignmentTaxRate()
{
    if (!consignmentTaxRatesPerDocument())
        return kFive;
    const Decimal rate = Decimal::parse(runtime::get2mark(361, 5)).value_or(Decimal());
    return rate.isZero() ? kFive : rate;
}

Decimal effectiveConsignmentTaxRate(const Decimal &storedRate)
{
    if (!consignmentTaxRatesPerDocument())
        return kFive;
    return storedRate.isZero() ? kFive : storedRate;
}

int defaultTaxMark()
{
    const QString mark = runtime::getmark(279, 1);
    if (mark == u"1")
        return TaxIncluded;
    if (mark == u"2")
        return TaxExempt;
    return TaxAdded;
}

Decimal lineAmount(const Decimal &tradeqty, const Decimal &price, int amountDecimals)
{
    return tradeqty.multiplied(price, amountDecimals);
}

TaxResult computeTax(const TaxInput &input, const std::vector<TaxLine> &lines)
{
    const int d = input.amountDecimals;
    const Decimal r = input.rate;
    TaxResult out;
    out.rate = r;
    out.amount = Decimal(0, d);
    for (const TaxLine &l : lines) {
        out.lineAmounts.push_back(lineAmount(l.tradeqty, l.saleprice, d));
        out.amount += out.lineAmounts.back();
    }

    Decimal computed(0, 0);
    if (input.taxmark == TaxAdded) {
        // The two ways can differ by a unit: 229.92 at 5 percent is 11.496, which Whole makes 11,
        // while rounding to 2 decimals first gives 11.50 and then 12.
        computed = input.rounding == TaxRounding::Whole ? mulDiv(out.amount, r, kHundred, 0)
                                                        : mulDiv(out.amount, r, kHundred, d).round(0);
    }
    if (input.typedTax) {
        // Rounding comes before the zero test, so a typed 0.3 under added tax also gives way to
        // the computed tax.
        const Decimal typed = input.typedTax->round(0);
        out.tax = (input.taxmark == TaxAdded && typed.isZero()) ? computed : typed;
    } else {
        out.tax = computed;
    }
    out.tamount = out.amount + out.tax;
    // The tax contained in an included-tax total: tamount less tamount / (1 + r/100).
    out.tax2 =
        input.taxmark == TaxIncluded ? out.tamount - mulDiv(out.tamount, kHundred, kHundred + r, d) : Decimal(0, d);

    for (const Decimal &g : out.lineAmounts) {
        Decimal share(0, d);
        if (!g.isZero() && input.taxmark == TaxAdded)
            share = mulDiv(g, r, kHundred, d);
        else if (!g.isZero() && input.taxmark == TaxIncluded)
            share = mulDiv(g, r, kHundred + r, d); // g − g / (1 + r/100)
        out.taxamt.push_back(share);
    }
    // Shares rounded one by one can miss the document's tax: three lines of 10.00 at 5 percent
    // have 0.50 each, but the tax of 1.50 is kept as 2, so the first line ends with 1.00.
    if (input.taxmark == TaxAdded || input.taxmark == TaxIncluded) {
        Decimal sum(0, d);
        for (const Decimal &t : out.taxamt)
            sum += t;
        const Decimal documentTax = input.taxmark == TaxIncluded ? out.tax2 : out.tax;
        for (size_t i = 0; i < lines.size(); ++i) {
            // The unrounded product is tested, so a line whose rounded amount is 0 can still take
            // the difference.
            if (!(lines[i].tradeqty * lines[i].saleprice).isZero()) {
                out.taxamt[i] += documentTax - sum;
                break;
            }
        }
    }
    return out;
}

CostTotals costTotals(const std::vector<CostLine> &lines, const Decimal &amount, int amountDecimals)
{
    CostTotals t{Decimal(0, amountDecimals), Decimal(0, amountDecimals), Decimal(0, 4)};
    for (const CostLine &l : lines) {
        t.totcost += lineAmount(l.tradeqty, l.cost, amountDecimals);
        // Profit is rounded on its own, not taken as amount less cost: with no decimals, one piece
        // at 0.8 costing 0.4 adds 0 to both totals.
        t.totprofit += lineAmount(l.tradeqty, l.saleprice - l.cost, amountDecimals);
    }
    // The ratio is a fraction, not a percentage: a profit of 25 on 100 gives 0.2500.
    if (!amount.isZero())
        t.prate = t.totprofit.divided(amount, 4).value_or(Decimal(0, 4));
    return t;
}

PricesWithoutTax removeTaxFromPrices(const std::vector<TaxLine> &lines, const Decimal &rate, int priceDecimals,
                                     int amountDecimals)
{
    PricesWithoutTax out;
    Decimal oldSum(0, amountDecimals);
    out.amount = Decimal(0, amountDecimals);
    for (const TaxLine &l : lines) {
        // For 3 pieces at 10 with 5 percent, 2 price decimals and whole amounts, the price becomes
        // 9.52, the amount 29 and the tax 1, while tamount stays 30.
        const Decimal price = mulDiv(l.saleprice, kHundred, kHundred + rate, priceDecimals);
        out.prices.push_back(price);
        oldSum += lineAmount(l.tradeqty, l.saleprice, amountDecimals);
        out.amount += lineAmount(l.tradeqty, price, amountDecimals);
    }
    out.tax = (oldSum - out.amount).round(0);
    out.tamount = oldSum;
    return out;
}

} // namespace database::rules
