#include "database/rules/averagecost.h"

#include "database/rules/currency.h"
#include "database/rules/stock.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "runtime/settings.h"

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

// Moves the average of the goods' first row by a line going in (sign +1) or backed out (sign −1).
bool moveAverage(engine::Database &db, const PurchaseStock &purchase, const PurchaseLine &line, int sign,
                 const Decimals &decimals, QString *error)
{
    const auto goods = detail::firstRecno(db, u"GOODS"_s, u"goodno = ?"_s, {line.goodno}, error);
    if (!goods)
        return false;
    if (*goods == 0)
        return true;
    const auto row =
        detail::selectRows(db, u"GOODS"_s, {u"quantity"_s, u"cost"_s}, u"WHERE recno = ?"_s, {*goods}, error);
    if (!row)
        return false;
    const Decimal value = purchaseLineValue(line.tradeqty, line.saleprice, purchase.exrate, purchase.taxmark,
                                            effectiveTaxRate(purchase.taxrate), decimals.price);
    const auto cost = movedAverageCost(detail::number(row->front().at(0)), detail::number(row->front().at(1)),
                                       sign > 0 ? line.tradeqty : -line.tradeqty, sign > 0 ? value : -value, decimals);
    return !cost || detail::setRow(db, u"GOODS"_s, *goods, {{u"cost"_s, QVariant::fromValue(*cost)}}, error);
}

// Takes the stored purchase back: each line leaves the stock of the stored warehouse, its value backed out of
// the average first when the average follows edits.
bool takeBack(engine::Database &db, const StoredPurchase &stored, const Decimals &decimals, QString *error)
{
    const bool backOut = averageFollowsEdits();
    for (const PurchaseLine &l : stored.purchase.lines) {
        if (backOut && stored.exists && !moveAverage(db, stored.purchase, l, -1, decimals, error))
            return false;
        if (!applyStockMove(db, stored.purchase.stno, l.goodno, -l.tradeqty, StockScope::WarehouseAndTotal, error))
            return false;
    }
    return true;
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

bool savePurchaseStock(engine::Database &db, const QString &tradeno, const PurchaseStock &purchase,
                       const Decimals &decimals, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    const auto stored = readStoredPurchase(db, tradeno, error);
    if (!stored || !takeBack(db, *stored, decimals, error))
        return false;
    const bool average = !stored->exists || averageFollowsEdits();
    for (const PurchaseLine &l : purchase.lines) {
        if (average && !moveAverage(db, purchase, l, +1, decimals, error))
            return false;
        if (!applyStockMove(db, purchase.stno, l.goodno, l.tradeqty, StockScope::WarehouseAndTotal, error) ||
            !moveLastDate(db, l.goodno, LastDate::LastIn, purchase.tradedate, error))
            return false;
    }
    return true;
}

bool deletePurchaseStock(engine::Database &db, const QString &tradeno, const Decimals &decimals, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    const auto stored = readStoredPurchase(db, tradeno, error);
    return stored && takeBack(db, *stored, decimals, error);
}

} // namespace database::rules
