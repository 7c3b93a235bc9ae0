#include "database/rules/averagecost.h"

#include "database/rules/currency.h"
#include "database/rules/stock.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "engine/big5.h"
#include "runtime/settings.h"

#include <QHash>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

namespace {

const Decimal kHundred = Decimal::fromInt(100);

struct StoredPurchase
{
    bool exists = false;
    PurchaseStock purchase;
};

std::optional<StoredPurchase> readStoredPurchase(engine::Database &db, const QString &tradeno, QString *error)
{
    StoredPurchase out;
    const auto header = detail::selectRows(db, u"INP"_s, {u"stno"_s, u"taxmark"_s, u"taxrate"_s, u"exrate"_s},
                                           u"WHERE tradeno = ? ORDER BY recno LIMIT 1"_s, {tradeno}, error);
    if (!header)
        return std::nullopt;
    if (!header->empty()) {
        const QVariantList &h = header->front();
        out.exists = true;
        out.purchase.stno = detail::trimmed(h.at(0));
        out.purchase.taxmark = int(detail::number(h.at(1)).units());
        out.purchase.taxrate = detail::number(h.at(2));
        out.purchase.exrate = detail::number(h.at(3));
    }
    const auto lines = detail::selectRows(db, u"IPITEM"_s, {u"goodno"_s, u"tradeqty"_s, u"saleprice"_s},
                                          u"WHERE tradeno = ? ORDER BY recno"_s, {tradeno}, error);
    if (!lines)
        return std::nullopt;
    for (const QVariantList &l : *lines)
        out.purchase.lines.push_back({detail::trimmed(l.at(0)), detail::number(l.at(1)), detail::number(l.at(2))});
    return out;
}

// The moves of a purchase's lines, `sign` +1 going in and −1 taken back.
void addAverageMoves(const PurchaseStock &purchase, int sign, bool movesAverage, const Decimals &decimals,
                     std::vector<AverageMove> &out)
{
    for (const PurchaseLine &l : purchase.lines) {
        const Decimal value = purchaseLineValue(l.tradeqty, l.saleprice, purchase.exrate, purchase.taxmark,
                                                effectiveTaxRate(purchase.taxrate), decimals.price);
        out.push_back({l.goodno, sign > 0 ? l.tradeqty : -l.tradeqty, sign > 0 ? value : -value, movesAverage});
    }
}

std::vector<StockMove> stockMovesOf(const PurchaseStock &purchase, int sign)
{
    std::vector<StockMove> out;
    for (const PurchaseLine &l : purchase.lines)
        out.push_back({purchase.stno, l.goodno, sign > 0 ? l.tradeqty : -l.tradeqty, StockScope::WarehouseAndTotal});
    return out;
}

} // namespace

Decimal purchaseLineValue(const Decimal &tradeqty, const Decimal &saleprice, const Decimal &exrate, int taxmark,
                          const Decimal &effectiveRate, int priceDecimals)
{
    const Decimal local = (tradeqty * saleprice).multiplied(countedRate(exrate), Decimal::MaxScale);
    if (taxmark == TaxIncluded)
        return (local * kHundred).divided(kHundred + effectiveRate, priceDecimals).value_or(Decimal(0, priceDecimals));
    return local.round(priceDecimals);
}

std::optional<Decimal> movedAverageCost(const Decimal &quantity, const Decimal &cost, const Decimal &lineQuantity,
                                        const Decimal &lineValue, const Decimals &decimals)
{
    const Decimal value = quantity.multiplied(cost, decimals.price) + lineValue;
    const Decimal total = (quantity + lineQuantity).round(decimals.quantity);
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

bool moveAverageCosts(engine::Database &db, const std::vector<AverageMove> &moves, const Decimals &decimals,
                      QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    struct Goods
    {
        qint64 recno = 0;
        Decimal quantity, cost, stored;
    };
    const engine::FieldDef *quantityField = detail::fieldOf(db, u"GOODS"_s, u"quantity"_s, error);
    const engine::FieldDef *costField = quantityField ? detail::fieldOf(db, u"GOODS"_s, u"cost"_s, error) : nullptr;
    if (!costField)
        return false;
    QHash<QString, Goods> goods;
    QStringList order;
    for (const AverageMove &m : moves) {
        const QString key = engine::big5::key(m.goodno, 20);
        auto g = goods.find(key);
        if (g == goods.end()) {
            Goods read;
            const auto row = detail::selectRows(db, u"GOODS"_s, {u"recno"_s, u"quantity"_s, u"cost"_s},
                                                u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s, {key}, error);
            if (!row)
                return false;
            if (!row->empty()) {
                read.recno = row->front().at(0).toLongLong();
                read.quantity = detail::number(row->front().at(1));
                read.cost = read.stored = detail::number(row->front().at(2));
            }
            g = goods.insert(key, read);
            order << key;
        }
        if (g->recno == 0)
            continue;
        if (m.movesAverage)
            if (const auto cost = movedAverageCost(g->quantity, g->cost, m.quantity, m.value, decimals))
                g->cost = cost->round(costField->decimals);
        // The stock move adds the quantity at the field's decimals.
        g->quantity += Decimal(m.quantity.unitsAt(quantityField->decimals), quantityField->decimals);
    }
    for (const QString &key : order) {
        const Goods &g = goods.value(key);
        if (g.recno != 0 && g.cost != g.stored &&
            !detail::setRow(db, u"GOODS"_s, g.recno, {{u"cost"_s, QVariant::fromValue(g.cost)}}, error))
            return false;
    }
    return true;
}

bool savePurchaseStock(engine::Database &db, const QString &tradeno, const PurchaseStock &purchase,
                       const Decimals &decimals, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    const auto stored = readStoredPurchase(db, tradeno, error);
    if (!stored)
        return false;
    std::vector<AverageMove> averages;
    addAverageMoves(stored->purchase, -1, stored->exists && averageFollowsEdits(), decimals, averages);
    addAverageMoves(purchase, +1, !stored->exists || averageFollowsEdits(), decimals, averages);
    std::vector<StockMove> moves = stockMovesOf(stored->purchase, -1);
    const std::vector<StockMove> next = stockMovesOf(purchase, +1);
    moves.insert(moves.end(), next.begin(), next.end());
    if (!moveAverageCosts(db, averages, decimals, error) || !applyNetStockMoves(db, moves, error))
        return false;
    for (const PurchaseLine &l : purchase.lines)
        if (!moveLastDate(db, l.goodno, LastDate::LastIn, purchase.tradedate, error))
            return false;
    return true;
}

bool deletePurchaseStock(engine::Database &db, const QString &tradeno, const Decimals &decimals, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    const auto stored = readStoredPurchase(db, tradeno, error);
    if (!stored)
        return false;
    std::vector<AverageMove> averages;
    addAverageMoves(stored->purchase, -1, stored->exists && averageFollowsEdits(), decimals, averages);
    return moveAverageCosts(db, averages, decimals, error) &&
           applyNetStockMoves(db, stockMovesOf(stored->purchase, -1), error);
}

} // namespace database::rules
