/*
 * Looks up what a new sales or return line starts with: goods data, unit price, unit cost,
 * reference price and the goods behind a scanned text. The lookups read GOODS, CTM and OPITEM
 * afresh on each call and keep nothing between calls. priceByMode combines them into the default
 * price, and its two public callers differ only in how they settle several sales on one date.
 * lineCost and referencePrice do no lookup of their own: they work on the GoodsFacts the caller
 * has already fetched.
 */
#include "documents/salelines.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace detail = database::rules::detail;

namespace documents {

std::optional<GoodsFacts> goodsFacts(engine::Database &db, const QString &goodno)
{
    const std::optional<QString> key = engine::big5::fittedKey(goodno, 20);
    // A code too wide for the field or blank ends here without a query. Callers cannot tell it
    // from a goods not on file or a failed query, as all of them give nullopt.
    if (!key || key->trimmed().isEmpty())
        return std::nullopt;
    // The values below are read by index, so a field added or moved here shifts every r.at() after
    // it.
    const QStringList fields{u"goodno"_s,     u"goodname"_s,   u"unit"_s,       u"punit1"_s,     u"punit2"_s,
                             u"pquan1"_s,     u"pquan2"_s,     u"listprice"_s,  u"listprice1"_s, u"listprice2"_s,
                             u"listprice3"_s, u"listprice4"_s, u"listprice5"_s, u"scost"_s,      u"cost"_s,
                             u"quantity"_s,   u"safeqty"_s};
    const auto rows =
        detail::selectRows(db, u"GOODS"_s, fields, u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s, {*key}, nullptr);
    if (!rows || rows->empty())
        return std::nullopt;
    const QVariantList &r = rows->front();
    GoodsFacts g;
    g.goodno = detail::trimmed(r.at(0));
    g.goodname = detail::trimmed(r.at(1));
    g.unit = detail::trimmed(r.at(2));
    g.punit1 = detail::trimmed(r.at(3));
    g.punit2 = detail::trimmed(r.at(4));
    g.pquan1 = detail::number(r.at(5));
    g.pquan2 = detail::number(r.at(6));
    g.listprice = detail::number(r.at(7));
    g.levelPrice[0] = g.listprice;
    // Index 7 is listprice, so i = 1 reads index 8 (listprice1) and i = 5 reads index 12
    // (listprice5), just before scost at 13.
    for (int i = 1; i <= 5; ++i)
        g.levelPrice[i] = detail::number(r.at(7 + i));
    g.scost = detail::number(r.at(13));
    g.cost = detail::number(r.at(14));
    g.quantity = detail::number(r.at(15));
    g.safeqty = detail::number(r.at(16));
    return g;
}

int dealerLevel(engine::Database &db, const QString &ctmno)
{
    const std::optional<QString> key = engine::big5::fittedKey(ctmno, 10);
    if (!key || key->trimmed().isEmpty())
        return 0;
    const auto rows =
        detail::selectRows(db, u"CTM"_s, {u"outside"_s}, u"WHERE ctmno = ? ORDER BY recno LIMIT 1"_s, {*key}, nullptr);
    if (!rows || rows->empty())
        return 0;
    // The level is passed on as stored, with no range check; callers must test it before using it
    // as an index into levelPrice.
    return int(detail::number(rows->front().at(0)).unitsAt(0));
}

std::optional<Decimal> latestSalePrice(engine::Database &db, const QString &goodno, const QString &ctmno, LatestTie tie)
{
    const std::optional<QString> customer = engine::big5::fittedKey(ctmno, 10);
    const std::optional<QString> goods = engine::big5::fittedKey(goodno, 20);
    if (!customer || !goods || customer->trimmed().isEmpty())
        return std::nullopt;
    // Say one date has sale A2 stored as record 10 and sale A1 as record 11: StoredLast takes the
    // price of A1, GreatestNumber that of A2.
    const QString order = tie == LatestTie::GreatestNumber ? u"ORDER BY tradedate DESC, tradeno DESC, recno DESC"_s
                                                           : u"ORDER BY tradedate DESC, recno DESC"_s;
    const auto rows =
        detail::selectRows(db, u"OPITEM"_s, {u"saleprice"_s},
                           u"WHERE goodno = ? AND ctmno = ? "_s + order + u" LIMIT 1"_s, {*goods, *customer}, nullptr);
    if (!rows || rows->empty())
        return std::nullopt;
    return detail::number(rows->front().at(0));
}

namespace {

// Only the first character of the mode counts. The list price is fetched up front because modes 1
// and 2 fall back on it.
Decimal priceByMode(engine::Database &db, const QString &mode, const QString &goodno, const QString &ctmno,
                    LatestTie tie)
{
    const std::optional<GoodsFacts> goods = goodsFacts(db, goodno);
    const Decimal list = goods ? goods->listprice : Decimal();
    const QString m = mode.left(1);
    if (m == u"0"_s)
        return list;
    if (m == u"1"_s) {
        // No earlier sale and a sale at price 0 are treated alike here: both lead to the list
        // price.
        const Decimal latest = latestSalePrice(db, goodno, ctmno, tie).value_or(Decimal());
        return latest.isZero() ? list : latest;
    }
    if (m == u"2"_s) {
        const int level = dealerLevel(db, ctmno);
        // The range test guards the array index. With level 2, a listprice2 of 0 and a list price
        // of 100, the result is 100.
        const Decimal p = goods && level >= 1 && level <= 5 ? goods->levelPrice[level] : list;
        return p.isZero() ? list : p;
    }
    return {};
}

} // namespace

Decimal defaultSalePrice(engine::Database &db, const QString &mode, const QString &goodno, const QString &ctmno)
{
    return priceByMode(db, mode, goodno, ctmno, LatestTie::StoredLast);
}

Decimal defaultReturnPrice(engine::Database &db, const QString &mode, const QString &goodno, const QString &ctmno)
{
    return priceByMode(db, mode, goodno, ctmno, LatestTie::GreatestNumber);
}

// The two empty results differ: nullopt tells the caller to leave the cost as it is, while a
// Decimal of 0 is a cost to be stored.
std::optional<Decimal> lineCost(const std::optional<GoodsFacts> &goods, const Decimal &exrate, int priceDecimals)
{
    const QString basis = runtime::getmark(328, 1);
    if (basis != u"0"_s && basis != u"1"_s)
        return std::nullopt;
    if (!goods)
        return Decimal();
    const Decimal cost = basis == u"0"_s ? goods->scost : goods->cost;
    const Decimal rate = exrate.isZero() ? Decimal::fromInt(1) : exrate;
    // Divides with two decimals to spare before rounding: a cost of 100 at rate 30 with 2 price
    // decimals gives 3.3333, then 3.33. A division that fails gives 0.
    return cost.divided(rate, priceDecimals + 2).value_or(Decimal()).round(priceDecimals);
}

Decimal referencePrice(const std::optional<GoodsFacts> &goods, int level, bool listOnly)
{
    if (!goods)
        return {};
    if (listOnly || runtime::getmark(274, 1) == u"0"_s)
        return goods->listprice;
    // Level 0, which dealerLevel also gives for an unknown customer, reads the list price from
    // entry 0. Unlike priceByMode, a level price of 0 is returned as it is.
    return level >= 0 && level <= 5 ? goods->levelPrice[level] : Decimal();
}

std::optional<QString> scannedGoods(engine::Database &db, const QString &scanned)
{
    const QString text = scanned.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Each call checks the text against the width of its own field, so a text of 22 bytes is
    // skipped as a code but still looked up as a barcode.
    auto first = [&db, &text](const QString &where, int width) -> std::optional<QString> {
        // A text wider than the field is no code or barcode on file, never the one its first bytes name.
        const std::optional<QString> key = engine::big5::fittedKey(text, width);
        if (!key)
            return std::nullopt;
        const auto rows = detail::selectRows(db, u"GOODS"_s, {u"goodno"_s}, where, {*key}, nullptr);
        if (!rows || rows->empty())
            return std::nullopt;
        return detail::trimmed(rows->front().at(0));
    };
    // The code goes first, so a text that is one goods' code and another's barcode names the goods
    // with that code.
    if (std::optional<QString> byCode = first(u"WHERE goodno = ? ORDER BY recno LIMIT 1"_s, 20))
        return byCode;
    return first(u"WHERE gbarcode = ? ORDER BY goodno, recno LIMIT 1"_s, 25);
}

} // namespace documents
