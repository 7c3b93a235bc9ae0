/*
 * Produces three goods lists from GOODS: stock with supplier names and totals, stock value, and
 * goods short of their safety stock. Each starts from goodsRows, which reads a range of codes and
 * sorts it, and then filters or rewrites the rows in memory without touching the database. A
 * failed read returns nullopt, with `error` handed to the reading calls. In goodsStockList the
 * order of the steps decides what the totals cover.
 */
#include "inventory/goodslists.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "runtime/settings.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace detail = database::rules::detail;

namespace inventory {

namespace {

// The listed GOODS fields of the goods in the range, by goods code (equal codes in file order).
std::optional<documents::PrintRows> goodsRows(engine::Database &db, const QStringList &fields, const QString &from,
                                              const QString &to, QString *error)
{
    // GOODS must exist and have every field named in `fields`. The definition follows the order of
    // that list, as do the values of each row.
    const engine::TableDef *goods = db.table(u"GOODS"_s);
    documents::PrintRows t;
    for (const QString &f : fields)
        t.def.fields.push_back(*goods->field(f));
    // Both bounds are included and compared as text: up to A3 lists A3 but not A30.
    auto rows = detail::selectRows(db, u"GOODS"_s, fields, u"WHERE goodno BETWEEN ? AND ? ORDER BY recno"_s,
                                   {engine::big5::rtrim(from), engine::big5::rtrim(to)}, error);
    if (!rows)
        return std::nullopt;
    t.rows = std::move(*rows);
    documents::sortRowsByFields(t, {u"goodno"_s});
    return t;
}

// The field must be a column of `t`, since its position is used unchecked.
Decimal num(const documents::PrintRows &t, const QVariantList &row, const QString &field)
{
    return detail::number(row.at(t.column(field)));
}

} // namespace

std::optional<GoodsStockList> goodsStockList(engine::Database &db, const GoodsStockBounds &b, QString *error)
{
    QStringList fields;
    for (const engine::FieldDef &f : db.table(u"GOODS"_s)->fields)
        fields << f.name;
    auto rows = goodsRows(db, fields, b.goodsFrom, b.goodsTo, error);
    const auto suppliers = detail::firstRowOfEach(db, u"SUP"_s, u"supno"_s, {u"supname"_s}, error);
    if (!rows || !suppliers)
        return std::nullopt;
    GoodsStockList out;
    documents::PrintRows &t = out.rows;
    t = std::move(*rows);
    // Brought to the same form as the trimmed kindno it is compared with; a blank kind keeps all
    // goods.
    const QString kind = engine::big5::rtrim(engine::big5::pad(b.kind, 10));
    if (!kind.isEmpty())
        std::erase_if(t.rows, [&](const QVariantList &r) { return detail::trimmed(r.at(t.column(u"kindno"_s))) != kind; });
    // The definition and the rows must grow together: this column's value is appended to each row
    // in the loop that follows.
    t.def.fields.push_back(*db.table(u"SUP"_s)->field(u"supname"_s));
    for (QVariantList &r : t.rows) {
        // A supplier not on file gives an empty name.
        r.push_back(suppliers->value(detail::trimmed(r.at(t.column(u"supno"_s))), {QString()}).at(0));
        // Sums the unit costs, not multiplied by quantity, of all goods in range and kind, before
        // the last filter. Costs of 10 and 15 total 25 even if the second goods is then left out
        // for having no stock.
        out.totalCost += num(t, r, u"cost"_s);
        out.totalPrice += num(t, r, u"listprice"_s);
    }
    // Set before the last filter too, so it can be true while no row remains to print.
    out.selected = !t.rows.empty();
    if (b.unit != StockUnit::Base) {
        const QString factor = b.unit == StockUnit::Big ? u"pquan1"_s : u"pquan2"_s;
        const QString name = b.unit == StockUnit::Big ? u"punit1"_s : u"punit2"_s;
        for (QVariantList &r : t.rows) {
            const Decimal f = num(t, r, factor);
            const Decimal q = num(t, r, u"quantity"_s);
            // A quantity of 30 with a factor of 12 becomes 2.5. A factor of 0, or a division that
            // fails, gives 0.
            r[t.column(u"quantity"_s)] =
                QVariant::fromValue(f.isZero() ? Decimal() : q.divided(f, 3).value_or(Decimal()));
            r[t.column(u"gwunit"_s)] = r.at(t.column(name));
        }
    } else {
        for (QVariantList &r : t.rows)
            r[t.column(u"gwunit"_s)] = r.at(t.column(u"unit"_s));
    }
    const Decimal one = Decimal::fromString(u"1"_s);
    // Tests the converted quantity, so goods without a factor for the chosen unit count as zero
    // stock here and drop out unless zeros are printed.
    std::erase_if(t.rows, [&](const QVariantList &r) {
        return (!b.printZero && num(t, r, u"quantity"_s).isZero()) ||
               (!b.printDiscontinued && num(t, r, u"stopmark"_s) == one);
    });
    return out;
}

std::optional<documents::PrintRows> stockValueRows(engine::Database &db, const QString &goodsFrom,
                                                   const QString &goodsTo, bool printZero, QString *error)
{
    auto t = goodsRows(db, {u"goodname"_s, u"unit"_s, u"quantity"_s, u"cost"_s, u"goodno"_s, u"spec"_s, u"scost"_s},
                       goodsFrom, goodsTo, error);
    if (!t)
        return std::nullopt;
    if (!printZero)
        std::erase_if(t->rows, [&](const QVariantList &r) { return num(*t, r, u"quantity"_s).isZero(); });
    // With the mark at "0" the standard cost takes the place of `cost`, so the consumer reads one
    // column either way; other marks keep the stored cost.
    if (runtime::getmark(328, 1) == u"0"_s)
        for (QVariantList &r : t->rows)
            r[t->column(u"cost"_s)] = r.at(t->column(u"scost"_s));
    return t;
}

QString stockValueLayout(bool withSpecification)
{
    return withSpecification ? u"rpdgtot1"_s : u"rpdgtot"_s;
}

std::optional<documents::PrintRows> safetyStockRows(engine::Database &db, const QString &goodsFrom,
                                                    const QString &goodsTo, const Decimal &threshold, QString *error)
{
    auto t = goodsRows(db, {u"goodno"_s, u"goodname"_s, u"spec"_s, u"quantity"_s, u"safeqty"_s}, goodsFrom, goodsTo,
                       error);
    if (!t)
        return std::nullopt;
    std::erase_if(t->rows, [&](const QVariantList &r) {
        // Keeps goods whose shortage reaches the threshold. With a safety stock of 10 and a
        // threshold of 3, a stock of 7 stays and a stock of 8 goes; a threshold of 0 also lists
        // goods exactly at their safety stock.
        return num(*t, r, u"safeqty"_s) - num(*t, r, u"quantity"_s) < threshold;
    });
    return t;
}

} // namespace inventory
