/*
 * Recomputes the unit prices of a sale's lines in three ways: by a percentage, by filling in
 * missing prices at a discount, and by taking included tax out. Prices come back in vectors
 * parallel to the given lines, so the caller can write them back by position; nothing is written
 * to the database or a view here. The percentage and the tax removal share one summing helper,
 * which rounds each line before adding. Only the tax removal shows a message, when a difference is
 * left over.
 */
#include "sales/salesadjust.h"

#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "engine/big5.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using database::rules::lineAmount;
using engine::Decimal;

namespace sales {

namespace {

const Decimal kHundred = Decimal::fromInt(100);

Decimal sumOfAmounts(const std::vector<PriceLine> &lines, const std::vector<Decimal> &prices, int amountDecimals)
{
    Decimal sum(0, amountDecimals);
    for (size_t i = 0; i < lines.size(); ++i)
        sum += lineAmount(lines[i].tradeqty, prices[i], amountDecimals);
    return sum;
}

} // namespace

std::optional<Decimal> rateFromReply(const QString &reply)
{
    if (!reply.startsWith(u'Y'))
        return std::nullopt;
    // Takes the eight characters after the Y: "Y   90.00" gives "90.00" once the padding is
    // trimmed.
    return Decimal::parse(reply.mid(1, 8).trimmed());
}

Decimal batchRateTaxRate(const Decimal &headerRate)
{
    return database::rules::taxRatesPerDocument() ? headerRate : Decimal::fromInt(5);
}

RatedPrices applyPriceRate(const std::vector<PriceLine> &lines, const Decimal &ratePercent, int priceDecimals,
                           int amountDecimals)
{
    RatedPrices out;
    for (const PriceLine &l : lines) {
        // price × rate ÷ 100 in one exact step, rounded once (100.005 at 90 % is 90.0045, so 90.00).
        const Decimal product = l.saleprice.multiplied(ratePercent, Decimal::MaxScale);
        out.prices.push_back(product.divided(kHundred, priceDecimals).value_or(Decimal(0, priceDecimals)));
    }
    out.amount = sumOfAmounts(lines, out.prices, amountDecimals);
    return out;
}

Decimal levelPrice(const GoodsPrices &goods, int level)
{
    if (level == 0)
        return goods.listprice;
    // listprice1 sits at index 0, so level 3 reads level[2].
    if (level >= 1 && level <= 5)
        return goods.level[level - 1];
    return Decimal(0, 4);
}

Decimal discountedPrice(const GoodsPrices &goods, int level, const Decimal &ratePercent)
{
    // A level price of 250 at 85 % gives 250 × 85 ÷ 100 = 212.5000.
    const Decimal base = runtime::getmark(274, 1) == u"0" ? goods.listprice : levelPrice(goods, level);
    return base.multiplied(ratePercent, Decimal::MaxScale).divided(kHundred, 4).value_or(Decimal(0, 4));
}

std::optional<std::vector<Decimal>> pricesAtDocumentDiscount(engine::Database &db, const QString &ctmno,
                                                             const Decimal &ratePercent,
                                                             const std::vector<PriceLine> &lines, QString *error)
{
    namespace detail = database::rules::detail;
    int level = 0;
    const auto customer = detail::selectRows(db, u"CTM"_s, {u"outside"_s}, u"WHERE ctmno = ? ORDER BY recno LIMIT 1"_s,
                                             {engine::big5::rtrim(ctmno)}, error);
    if (!customer)
        return std::nullopt;
    // The field has no decimals, so its raw units are the level itself; without a customer record
    // the level stays 0, which is the list price.
    if (!customer->empty())
        level = int(detail::number(customer->front().at(0)).units()); // N(1,0)
    const QStringList priceFields = {u"listprice"_s,  u"listprice1"_s, u"listprice2"_s,
                                     u"listprice3"_s, u"listprice4"_s, u"listprice5"_s};
    std::vector<Decimal> out;
    out.reserve(lines.size());
    for (const PriceLine &l : lines) {
        if (!l.saleprice.isZero()) {
            out.push_back(l.saleprice);
            continue;
        }
        GoodsPrices goods;
        const auto rows = detail::selectRows(db, u"GOODS"_s, priceFields, u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s,
                                             {engine::big5::rtrim(l.goodno)}, error);
        if (!rows)
            return std::nullopt;
        if (!rows->empty()) {
            goods.listprice = detail::number(rows->front().at(0));
            for (int i = 0; i < 5; ++i)
                goods.level[i] = detail::number(rows->front().at(i + 1));
        }
        out.push_back(discountedPrice(goods, level, ratePercent));
    }
    return out;
}

// Example at 5 %, two price decimals and whole amounts: 1 × 105 and 1000 × 10 total G = 10105. The
// prices become 100.00 and 9.52, so N = 9620, its tax is 481 and D = 10105 − 10101 = 4. The first
// line takes 4 ÷ 1, its price becomes 104.00, N = 9624 and D = 0.
TaxRemoval removeIncludedTax(const std::vector<PriceLine> &lines, const Decimal &headerRate, int priceDecimals,
                             int amountDecimals)
{
    const Decimal rate = database::rules::effectiveTaxRate(headerRate);
    std::vector<database::rules::TaxLine> taxLines;
    for (const PriceLine &l : lines)
        taxLines.push_back({l.tradeqty, l.saleprice});
    const database::rules::PricesWithoutTax removed =
        database::rules::removeTaxFromPrices(taxLines, rate, priceDecimals, amountDecimals);

    TaxRemoval out;
    out.prices = removed.prices;
    out.tamount = removed.tamount;
    // tax is what is left of the total after amount, while difference measures that total against
    // tax worked out from the rate; tamount itself is not changed. The target is a parameter so
    // that a trial copy can be settled without touching out.
    const auto settle = [&](TaxRemoval &r) {
        r.amount = sumOfAmounts(lines, r.prices, amountDecimals);
        r.tax = (r.tamount - r.amount).round(0);
        r.difference = r.tamount - (r.amount + r.amount.multiplied(rate, Decimal::MaxScale)
                                                   .divided(kHundred, amountDecimals)
                                                   .value_or(Decimal(0, amountDecimals)));
    };
    settle(out);

    const Decimal one = Decimal::fromInt(1);
    if (out.difference.abs() <= one)
        return out;
    // The step divides by a quantity: the first line that has one takes it; without one nothing is adjusted.
    size_t first = 0;
    while (first < lines.size() && lines[first].tradeqty.isZero())
        ++first;
    if (first < lines.size()) {
        // Each step must bring the difference closer; one that does not is undone and the adjusting stops
        // (the difference keeps its decimals, so this ends).
        while (out.difference.abs() > one) {
            TaxRemoval next = out;
            const Decimal step =
                out.difference.divided(lines[first].tradeqty, priceDecimals).value_or(Decimal(0, priceDecimals));
            next.prices[first] = (next.prices[first] + step).round(priceDecimals);
            settle(next);
            // Equal counts as no gain: with a single line of 1000 × 10 in the example above, D is
            // 4 and the step 4 ÷ 1000 rounds to 0.00, so the price stays 9.52 and the loop ends.
            if (next.difference.abs() >= out.difference.abs())
                break;
            ++next.adjustments;
            out = next;
        }
    }
    if (out.difference.abs() > one)
        runtime::msgbox(u"Y自動調整稅金後,仍有"_s + out.difference.toString(amountDecimals).rightJustified(14) +
                        u"元差額,手動自行調整"_s);
    return out;
}

} // namespace sales
