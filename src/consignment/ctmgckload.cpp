/*
 * Works out the figures a count line starts with and moves them to and from the line view. Prices,
 * counter quantity and costs are first gathered as facts, for one goods or for many;
 * filledCountLine then puts them into a line's zeros without reading tables or moving a cursor,
 * and setCountLineValues stores the result. The same price rule goes into both steps.
 * loadCounterIntoCount is a path of its own: it copies the counter's price and discount and
 * applies no price rule.
 */
#include "consignment/ctmgckload.h"

#include "consignment/consignmentkinds.h"
#include "database/rules/tablerows.h"
#include "documents/documentlines.h"
#include "engine/big5.h"
#include "engine/cursor.h"

#include <QHash>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace consignment {

rules::ConsignmentPriceRule countPriceRule()
{
    rules::ConsignmentPriceRule rule = rules::ConsignmentPriceRule::fromSettings(375);
    // Set after the settings are read, so these three hold for a count whatever option is
    // configured.
    rule.zeroDiscountWhole = false;
    rule.latestFromSales = false;
    rule.wholeMissingDiscount = true;
    return rule;
}

namespace {

// The facts from the prices and the rows read: the counter's tradeqty and the goods' scost and cost.
CountLineFacts factsOf(const rules::ConsignmentPriceFacts &prices, const QVariantList &counter,
                       const QVariantList &costs, const rules::ConsignmentPriceRule &rule, const Decimal &exrate)
{
    CountLineFacts f;
    f.prices = prices;
    // An empty row means none was found, and the figure keeps its default.
    if (!counter.isEmpty())
        f.counterQty = rules::detail::number(counter.at(0));
    // A rate of 0 would leave nothing to divide by, so it counts as 1: a cost of 300 gives 10 at
    // rate 30 and stays 300 at rate 0.
    const Decimal rate = exrate.isZero() ? Decimal::fromInt(1) : exrate;
    if (!costs.isEmpty()) {
        f.standardCost = rules::detail::number(costs.at(0)).divided(rate, rule.priceDecimals).value_or(Decimal());
        f.averageCost = rules::detail::number(costs.at(1)).divided(rate, rule.priceDecimals).value_or(Decimal());
    }
    return f;
}

} // namespace

std::optional<CountLineFacts> countLineFacts(engine::Database &db, const rules::ConsignmentPriceRule &rule,
                                             const QString &ctmno, const QString &goodno, const Decimal &exrate,
                                             QString *error)
{
    const std::optional<rules::ConsignmentPriceFacts> prices =
        rules::consignmentPriceFacts(db, rule, ctmno, goodno, error);
    if (!prices)
        return std::nullopt;
    // The codes bound whole (trailing blanks aside), never cut: a code wider than its field equals no stored code, so
    // its facts stay 0, never those of the code its first bytes name.
    const QString ctm = engine::big5::rtrim(ctmno);
    const QString good = engine::big5::rtrim(goodno);
    const auto counter =
        rules::detail::selectRows(db, u"CGOODS"_s, {u"tradeqty"_s},
                                  u"WHERE ctmno = ? AND goodno = ? ORDER BY recno LIMIT 1"_s, {ctm, good}, error);
    // Read only when the counter read succeeded, so one test of costs below covers both reads and
    // the error of the first failure is kept.
    const auto costs = counter ? rules::detail::selectRows(db, u"GOODS"_s, {u"scost"_s, u"cost"_s},
                                                           u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s, {good}, error)
                               : std::nullopt;
    if (!costs)
        return std::nullopt;
    // No row is not a failure: a goods new to this counter still gets its prices and costs, with a
    // counter quantity of 0.
    return factsOf(*prices, counter->empty() ? QVariantList() : counter->front(),
                   costs->empty() ? QVariantList() : costs->front(), rule, exrate);
}

std::optional<std::vector<CountLineFacts>> countLineFactsOfEach(engine::Database &db,
                                                                const rules::ConsignmentPriceRule &rule,
                                                                const QString &ctmno, const QStringList &goodnos,
                                                                const Decimal &exrate, QString *error)
{
    // The counter's quantity and the goods' costs from the rows the prices are read from.
    rules::ConsignmentRowValues rows;
    // The extra fields are asked for in the order factsOf takes them by position, scost before
    // cost. The rows come back beside the prices, so index i means the same goods in all three
    // lists.
    const std::optional<std::vector<rules::ConsignmentPriceFacts>> prices = rules::consignmentPriceFactsOfEach(
        db, rule, ctmno, goodnos, error, {{u"scost"_s, u"cost"_s}, {u"tradeqty"_s}}, &rows);
    if (!prices)
        return std::nullopt;
    std::vector<CountLineFacts> out;
    out.reserve(prices->size());
    for (size_t i = 0; i < prices->size(); ++i)
        out.push_back(factsOf(prices->at(i), rows.counter.at(i), rows.goods.at(i), rule, exrate));
    return out;
}

// Zero stands for "not filled yet", so a figure already in the line survives a second call, while
// one entered as 0 is filled again. With a goods' list price of 500, a line holding price 450 and
// price1 0 keeps 450 and gets 500 as price1. The order matters: the list price must be settled
// before the two discount and price pairs are worked out from it.
CountLineValues filledCountLine(const rules::ConsignmentPriceRule &rule, const CountLineFacts &facts, bool standardCost,
                                CountLineValues line)
{
    auto fill = [](Decimal &field, const Decimal &value) {
        if (field.isZero())
            field = value;
    };
    fill(line.price, facts.prices.listPrice);
    fill(line.price1, facts.prices.listPrice);
    fill(line.qtya, facts.counterQty);
    fill(line.cost, standardCost ? facts.standardCost : facts.averageCost);
    // Both pairs are priced over the line's list price; the new list price only names what the counter keeps.
    const rules::ConsignmentLinePrices now =
        rules::consignmentPrices(rule, facts.prices, {line.price, line.odis, line.oprice});
    const rules::ConsignmentLinePrices next =
        rules::consignmentPrices(rule, facts.prices, {line.price, line.newdis, line.newpri});
    line.odis = now.discrate;
    line.oprice = now.saleprice2;
    line.newdis = next.discrate;
    line.newpri = next.saleprice2;
    return line;
}

CountLineValues countLineValues(engine::ViewCursor &d)
{
    return {d.number(u"qtya"_s),   d.number(u"price"_s),  d.number(u"odis"_s),   d.number(u"oprice"_s),
            d.number(u"price1"_s), d.number(u"newdis"_s), d.number(u"newpri"_s), d.number(u"cost"_s)};
}

// The order of the names must match the order of the values in setCountLineValues, as the two are
// paired by index alone.
CountLineFields::CountLineFields(const engine::ViewCursor &d)
{
    const QString names[] = {u"qtya"_s,   u"price"_s,  u"odis"_s,   u"oprice"_s,
                             u"price1"_s, u"newdis"_s, u"newpri"_s, u"cost"_s};
    for (int i = 0; i < 8; ++i)
        at[i] = d.fieldIndex(names[i]);
}

void setCountLineValues(engine::ViewCursor &d, const CountLineValues &v)
{
    setCountLineValues(d, v, CountLineFields(d));
}

void setCountLineValues(engine::ViewCursor &d, const CountLineValues &v, const CountLineFields &fields)
{
    const Decimal *values[] = {&v.qtya, &v.price, &v.odis, &v.oprice, &v.price1, &v.newdis, &v.newpri, &v.cost};
    for (int i = 0; i < 8; ++i)
        d.setValue(fields.at[i], QVariant::fromValue(*values[i]));
}

bool loadCounterIntoCount(engine::Database &db, engine::ViewCursor &lines, const QString &ctmno, bool standardCost,
                          QString *error)
{
    const QString ctm = engine::big5::rtrim(engine::big5::cut(ctmno, 10));
    const auto counter =
        rules::detail::selectRows(db, u"CGOODS"_s, {u"goodno"_s, u"tradeqty"_s, u"price"_s, u"discrate"_s},
                                  u"WHERE ctmno = ? ORDER BY goodno, recno"_s, {ctm}, error);
    // The goods' costs in one read: the first GOODS row of each code on this counter.
    const QString costField = standardCost ? u"scost"_s : u"cost"_s;
    const auto goods =
        counter
            ? rules::detail::selectRows(db, u"GOODS"_s, {u"goodno"_s, costField},
                                        u"WHERE goodno IN (SELECT goodno FROM CGOODS WHERE ctmno = ?) ORDER BY recno"_s,
                                        {ctm}, error)
            : std::nullopt;
    if (!goods)
        return false;
    QHash<QString, Decimal> costs;
    // The rows come by recno and only the first of a code is kept, so a duplicate further down
    // does not change the cost.
    for (const QVariantList &g : *goods)
        if (const QString code = rules::detail::trimmed(g.at(0)); !costs.contains(code))
            costs.insert(code, rules::detail::number(g.at(1)));
    // The old lines go only after both reads have succeeded; a failure above returns with them
    // untouched.
    documents::dropLines(lines, [](engine::ViewCursor &) { return true; });
    const Decimal hundred = Decimal::fromInt(100);
    int n = 0;
    for (const QVariantList &r : *counter) {
        const QString goodno = rules::detail::trimmed(r.at(0));
        const Decimal price = rules::detail::number(r.at(2));
        const Decimal rate = rules::detail::number(r.at(3));
        lines.appendRow();
        lines.setValue(u"goodno"_s, goodno);
        lines.setValue(u"qtya"_s, QVariant::fromValue(rules::detail::number(r.at(1))));
        lines.setValue(u"price"_s, QVariant::fromValue(price));
        lines.setValue(u"odis"_s, QVariant::fromValue(rate));
        // The discount is a percentage: price 1000 at 85 gives 1000 × 85 / 100 = 850.
        lines.setValue(u"oprice"_s, QVariant::fromValue((price * rate).divided(hundred, 4).value_or(Decimal())));
        // Both codes went through the same trimming, so they match as keys; a goods without a
        // GOODS row gets the default cost.
        lines.setValue(u"cost"_s, QVariant::fromValue(costs.value(goodno)));
        lines.setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(++n)));
    }
    // Appending leaves the cursor on the last line, so it is put back to the top for the caller.
    lines.first();
    return true;
}

} // namespace consignment
