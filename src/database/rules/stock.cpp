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

} // namespace

bool applyNetStockMoves(engine::Database &db, const std::vector<StockMove> &moves, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    struct Net
    {
        QString stno, goodno;
        Decimal quantity;
    };
    std::vector<Net> rows, totals;
    QHash<QString, size_t> rowAt, totalAt;
    for (const StockMove &m : moves) {
        const std::optional<QStringList> keys = detail::moveKeys({{m.stno, 10}, {m.goodno, 20}}, error);
        if (!keys)
            return false;
        const QString pair = keys->at(0) + QChar(0x1f) + keys->at(1);
        auto row = rowAt.constFind(pair);
        if (row == rowAt.cend()) {
            row = rowAt.insert(pair, rows.size());
            rows.push_back({keys->at(0), keys->at(1), {}});
        }
        rows[*row].quantity += m.quantity;
        if (m.scope == StockScope::WarehouseOnly)
            continue;
        auto total = totalAt.constFind(keys->at(1));
        if (total == totalAt.cend()) {
            total = totalAt.insert(keys->at(1), totals.size());
            totals.push_back({QString(), keys->at(1), {}});
        }
        totals[*total].quantity += m.quantity;
    }
    detail::RowMover warehouseRows(db, u"DGOODS"_s, u"stno = ? AND goodno = ?"_s);
    for (const Net &r : rows)
        if (!moveWarehouseRow(db, warehouseRows, r.stno, r.goodno, r.quantity, error))
            return false;
    // A goods without a row is left alone.
    detail::RowMover goodsRows(db, u"GOODS"_s, u"goodno = ?"_s);
    for (const Net &t : totals)
        if (!t.quantity.isZero() && !goodsRows.move({t.goodno}, {{u"quantity"_s, t.quantity}}, {}, error))
            return false;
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
    const QString field = which == LastDate::LastOut ? u"lastout"_s : u"lastin"_s;
    // Each goods' first row by recno, as the stock moves find it; the empty date is '' and sorts before every
    // date, so it is always replaced.
    return db.exec(u"UPDATE GOODS SET %1 = ?1 WHERE recno IN (SELECT (SELECT recno FROM GOODS WHERE goodno = j.value "
                   "ORDER BY recno LIMIT 1) FROM json_each(?2) j) AND %1 < ?1"_s.arg(field),
                   {date, detail::jsonTextArray(goods)}, error);
}

} // namespace database::rules
