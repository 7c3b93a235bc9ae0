#include "database/rules/stock.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"

#include <QHash>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

namespace {

// Moves the first DGOODS row of the pair (keys as stored) by `delta`, or appends one holding it.
bool moveWarehouseRow(engine::Database &db, detail::RowMover &rows, const QString &stno, const QString &goodno,
                      const Decimal &delta, QString *error)
{
    std::vector<detail::FieldDelta> move;
    if (!delta.isZero())
        move.push_back({u"quantity"_s, delta});
    const std::optional<bool> moved = rows.move({stno, goodno}, move, {}, error);
    if (!moved)
        return false;
    if (*moved)
        return true;
    const engine::FieldDef *q = detail::fieldOf(db, u"DGOODS"_s, u"quantity"_s, error);
    if (!q)
        return false;
    if (!delta.fits(q->width, q->decimals))
        return detail::fail(error, u"DGOODS.quantity would become %1, wider than its field"_s.arg(delta.toString()));
    return detail::appendRow(db, u"DGOODS"_s,
                             {{u"stno"_s, stno}, {u"goodno"_s, goodno}, {u"quantity"_s, QVariant::fromValue(delta)}},
                             error);
}

QString lastDateField(LastDate which)
{
    return which == LastDate::LastOut ? u"lastout"_s : u"lastin"_s;
}

} // namespace

bool applyNetStockMoves(engine::Database &db, const std::vector<StockMove> &moves, QString *error,
                        const GoodsWrites &goods)
{
    if (!detail::requireTransaction(db, error))
        return false;
    struct Net
    {
        QString stno, goodno;
        Decimal quantity;
        std::optional<Decimal> cost; // GOODS only
        bool dated = false;
    };
    std::vector<Net> rows, totals;
    // A warehouse row by its pair of keys, a total by its goods; each move finds its row once, and the tables are made
    // as large as the moves can need once.
    QHash<std::pair<QString, QString>, size_t> rowAt;
    QHash<QString, size_t> totalAt;
    rows.reserve(moves.size());
    rowAt.reserve(qsizetype(moves.size()));
    totals.reserve(moves.size() + goods.costs.size() + size_t(goods.datedGoods.size()));
    totalAt.reserve(qsizetype(totals.capacity()));
    const auto totalOf = [&](const QString &goodno) -> Net & {
        auto total = totalAt.constFind(goodno);
        if (total == totalAt.cend()) {
            total = totalAt.insert(goodno, totals.size());
            totals.push_back({QString(), goodno, {}, std::nullopt, false});
        }
        return totals[*total];
    };
    for (const StockMove &m : moves) {
        const std::optional<QStringList> keys = detail::moveKeys({{m.stno, 10}, {m.goodno, 20}}, error);
        if (!keys)
            return false;
        std::pair<QString, QString> pair{keys->at(0), keys->at(1)};
        auto row = rowAt.constFind(pair);
        if (row == rowAt.cend()) {
            row = rowAt.insert(std::move(pair), rows.size());
            rows.push_back({keys->at(0), keys->at(1), {}, std::nullopt, false});
        }
        rows[*row].quantity += m.quantity;
        if (m.scope != StockScope::WarehouseOnly)
            totalOf(keys->at(1)).quantity += m.quantity;
    }
    for (const GoodsCost &c : goods.costs)
        totalOf(c.goodno).cost = c.cost;
    const bool dated = goods.lastDate && goods.date.isValid();
    if (dated)
        for (const QString &g : goods.datedGoods)
            totalOf(g).dated = true;
    detail::RowMover warehouseRows(db, u"DGOODS"_s, u"stno = ? AND goodno = ?"_s);
    for (const Net &r : rows)
        if (!moveWarehouseRow(db, warehouseRows, r.stno, r.goodno, r.quantity, error))
            return false;
    // Each goods' row is written once: its quantity moved (a sum of 0 leaves it alone), its cost and its last date
    // in the same update.
    detail::RowMover goodsRows(db, u"GOODS"_s, u"goodno = ?"_s);
    const QString dateField = dated ? lastDateField(*goods.lastDate) : QString();
    for (const Net &t : totals) {
        std::vector<detail::FieldDelta> deltas;
        if (!t.quantity.isZero())
            deltas.push_back({u"quantity"_s, t.quantity});
        std::vector<detail::FieldValue> values, later;
        if (t.cost)
            values.push_back({u"cost"_s, QVariant::fromValue(*t.cost)});
        if (t.dated)
            later.push_back({dateField, goods.date});
        if ((!deltas.empty() || !values.empty() || !later.empty()) &&
            !goodsRows.move({t.goodno}, deltas, values, error, later))
            return false;
    }
    return true;
}

std::vector<StockMove> negated(const std::vector<StockMove> &moves)
{
    std::vector<StockMove> out = moves;
    for (StockMove &m : out)
        m.quantity = -m.quantity;
    return out;
}

bool moveLastDate(engine::Database &db, const QStringList &goods, LastDate which, const QDate &date, QString *error)
{
    if (!date.isValid() || goods.isEmpty())
        return true;
    if (!detail::requireTransaction(db, error))
        return false;
    const QString field = lastDateField(which);
    // Each goods' first row by recno, as the stock moves find it; the empty date is '' and sorts before every
    // date, so it is always replaced.
    return db.exec(u"UPDATE GOODS SET %1 = ?1 WHERE recno IN (SELECT (SELECT recno FROM GOODS WHERE goodno = j.value "
                   "ORDER BY recno LIMIT 1) FROM json_each(?2) j) AND %1 < ?1"_s.arg(field),
                   {date, detail::jsonTextArray(goods)}, error);
}

} // namespace database::rules
