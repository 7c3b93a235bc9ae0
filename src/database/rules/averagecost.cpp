/*
 * Works out what purchases do to the average cost of goods, without writing anything.
 * purchaseLineValue gives the local value a purchase line brings, movedAverageCost applies one
 * such value to a quantity and cost, and averageCostsAfter replays a list of moves in memory over
 * the rows read from GOODS, returning just the costs that changed. Moves on the same goods build
 * on each other, so their order matters, and averageCostsAfter returns nullopt when its
 * transaction check fails.
 */
#include "database/rules/averagecost.h"

#include "database/rules/currency.h"
#include "database/rules/stock.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "engine/big5.h"
#include "engine/value.h"
#include "runtime/settings.h"

#include <QHash>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

namespace {

const Decimal kHundred = Decimal::fromInt(100);

} // namespace

Decimal purchaseLineValue(const Decimal &tradeqty, const Decimal &saleprice, const Decimal &exrate, int taxmark,
                          const Decimal &effectiveRate, int priceDecimals)
{
    // Kept at the largest scale so that the one rounding happens at the end. With tax included at
    // 5 percent, 3 pieces at 105 and rate 1 give 315, then 31500 / 105 = 300.
    const Decimal local = (tradeqty * saleprice).multiplied(countedRate(exrate), Decimal::MaxScale);
    if (taxmark == TaxIncluded)
        return (local * kHundred).divided(kHundred + effectiveRate, priceDecimals).value_or(Decimal(0, priceDecimals));
    return local.round(priceDecimals);
}

std::optional<Decimal> movedAverageCost(const Decimal &quantity, const Decimal &cost, const Decimal &lineQuantity,
                                        const Decimal &lineValue, const Decimals &decimals)
{
    // 10 pieces at 5 plus a line of 10 worth 70 give (50 + 70) / 20 = 6; backing that line out
    // gives (120 - 70) / 10 = 5.
    const Decimal value = quantity.multiplied(cost, decimals.price) + lineValue;
    const Decimal total = (quantity + lineQuantity).round(decimals.quantity);
    // Backing out the whole stock leaves a total of 0, which has no average, so the old cost
    // stays.
    if (value.isNegative() || total.sign() <= 0)
        return std::nullopt;
    const auto average = value.divided(total, decimals.price);
    if (!average || average->isZero())
        return std::nullopt;
    return average;
}

bool averageFollowsEdits()
{
    return runtime::get2mark(357, 1) == u"1";
}

std::optional<std::vector<GoodsCost>> averageCostsAfter(engine::Database &db, const std::vector<AverageMove> &moves,
                                                        const Decimals &decimals, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return std::nullopt;
    struct Goods
    {
        bool stored = false; // the goods has a row
        Decimal quantity, cost, storedCost;
    };
    const engine::FieldDef *quantityField = detail::fieldOf(db, u"GOODS"_s, u"quantity"_s, error);
    // Null as well when the quantity field was not found, so the single test below covers both
    // lookups.
    const engine::FieldDef *costField = quantityField ? detail::fieldOf(db, u"GOODS"_s, u"cost"_s, error) : nullptr;
    if (!costField)
        return std::nullopt;
    // Each goods' first row, read for all of them in one statement.
    QStringList order;
    QHash<QString, Goods> goods;
    for (const AverageMove &m : moves) {
        // The loop over the moves further down must build its key the same way, or it would miss
        // the row loaded here.
        const QString key = engine::big5::key(m.goodno, 20);
        if (!goods.contains(key)) {
            goods.insert(key, {});
            order << key;
        }
    }
    std::vector<QStringList> keys;
    keys.reserve(size_t(order.size()));
    for (const QString &key : std::as_const(order))
        keys.push_back({key});
    const auto rows = detail::firstRowsOfKeys(db, u"GOODS"_s, {u"goodno"_s}, keys, {u"quantity"_s, u"cost"_s}, error);
    if (!rows)
        return std::nullopt;
    // Rows are matched to goods by position in the order list; an empty row means the goods has
    // none, and its moves are skipped.
    for (qsizetype i = 0; i < order.size(); ++i)
        if (const QVariantList &row = (*rows)[size_t(i)]; !row.isEmpty()) {
            Goods &g = goods[order.at(i)];
            g.stored = true;
            g.quantity = detail::number(row.at(0));
            g.cost = g.storedCost = detail::number(row.at(1));
        }
    for (const AverageMove &m : moves) {
        Goods &g = goods[engine::big5::key(m.goodno, 20)];
        if (!g.stored)
            continue;
        // The average needs the quantity before this move, so the quantity is raised only
        // afterwards. The cost is rounded to the field's decimals at each step, so the next move
        // starts from a cost as GOODS can hold it.
        if (m.movesAverage)
            if (const auto cost = movedAverageCost(g.quantity, g.cost, m.quantity, m.value, decimals))
                g.cost = cost->round(costField->decimals);
        // The stock move adds the quantity at the field's decimals.
        g.quantity += Decimal(m.quantity.unitsAt(quantityField->decimals), quantityField->decimals);
    }
    std::vector<GoodsCost> out;
    // Walks the list because a QHash keeps no order. Moves that cancel out, ending at the stored
    // cost, yield no entry.
    for (const QString &key : std::as_const(order)) {
        const Goods &g = goods.value(key);
        if (!g.stored || g.cost == g.storedCost)
            continue;
        // Refused here, before anything moves, as its write would refuse it.
        QVariant normal;
        QString why;
        if (!engine::normalize(QVariant::fromValue(g.cost), *costField, &normal, &why)) {
            detail::fail(error, u"GOODS.%1: %2"_s.arg(costField->name, why));
            return std::nullopt;
        }
        out.push_back({key, g.cost});
    }
    return out;
}

} // namespace database::rules
