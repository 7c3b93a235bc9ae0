/*
 * Builds the printed stock count in memory. The lines of one count and warehouse come from SGITEM,
 * each is completed with name, brand and cost from GOODS, and the result is sorted in the order
 * asked for. The header values are read separately from SGOODS; both reads pass the number through
 * the same key function, so they address the same count.
 */
#include "inventory/chkstockprint.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "inventory/chkstockrules.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace inventory {

// Any sheet but 1 takes the second name, so sheet 2 with order 5 gives rpchkst1 plus m, rpchkst1m.
QString countPrintLayout(int sheet, int order)
{
    const bool brand = order == 4 || order == 5;
    return (sheet == 1 ? u"rpchkst"_s : u"rpchkst1"_s) + (brand ? u"m"_s : QString());
}

documents::PrintRows countPrintRows(engine::Database &db, const CountPrintQuery &query)
{
    std::vector<engine::FieldDef> extra;
    const engine::TableDef *goods = db.table(u"GOODS"_s);
    // A field GOODS lacks is left out of the table; its column number is then negative, and both
    // the fill and the sort below skip it.
    for (const QString &name : {u"goodname"_s, u"model"_s})
        if (const engine::FieldDef *f = goods ? goods->field(name) : nullptr)
            extra.push_back(*f);
    // The goods' cost gets a name of its own because SGITEM's `cost` is already a column and must
    // keep the line's value.
    extra.push_back({u"gcost"_s, engine::FieldType::Numeric, 14, 4});
    documents::PrintRows t;
    t.def = documents::printTableDef(db, u"SGITEM"_s, extra);
    const engine::TableDef *items = db.table(u"SGITEM"_s);
    if (!items)
        return t;
    QStringList fields;
    for (const engine::FieldDef &f : items->fields)
        fields << f.name;
    // The columns come back in the order of `fields`, which the copy loop relies on. Reading by
    // recno sets the stored order that the stable sort keeps for equal keys.
    const auto rows = detail::selectRows(
        db, u"SGITEM"_s, fields, u"WHERE tradeno = ? AND stno = ? ORDER BY recno"_s,
        {engine::big5::key(query.number, kCountNumberWidth), engine::big5::key(query.stno, 10)}, nullptr);
    if (!rows || rows->empty())
        return t;
    const auto ofGoods =
        detail::firstRowOfEach(db, u"GOODS"_s, u"goodno"_s, {u"goodname"_s, u"model"_s, u"cost"_s}, nullptr);
    for (const QVariantList &r : *rows) {
        QVariantList row = t.emptyRow();
        for (qsizetype i = 0; i < r.size(); ++i)
            row[t.column(fields.at(i))] = r.at(i);
        const QString goodno = detail::trimmed(r.at(fields.indexOf(u"goodno"_s)));
        if (ofGoods)
            if (const auto it = ofGoods->constFind(goodno); it != ofGoods->constEnd()) {
                // Matched by position with the fields read into `ofGoods`: goodname, model, then
                // GOODS.cost, which lands in gcost. Keep both lists in step.
                const QStringList names{u"goodname"_s, u"model"_s, u"gcost"_s};
                for (int k = 0; k < names.size(); ++k)
                    if (const int c = t.column(names.at(k)); c >= 0)
                        row[c] = it->at(k);
            }
        t.rows.push_back(row);
    }
    // The order asked for, by the codes' stored order; equal keys stay as stored.
    QStringList keys;
    switch (query.order) {
    case 2:
        keys = {u"stno"_s, u"goodno"_s};
        break;
    case 3:
        keys = {u"goodno"_s, u"stno"_s};
        break;
    case 4:
        keys = {u"model"_s, u"stno"_s, u"goodno"_s};
        break;
    case 5:
        keys = {u"model"_s, u"goodno"_s, u"stno"_s};
        break;
    // Order 1 and any unknown order sort by the line key.
    default:
        keys = {u"pkno"_s};
        break;
    }
    std::vector<int> columns;
    for (const QString &k : keys)
        columns.push_back(t.column(k));
    // Compares key by key until one differs: text by its Big5 codes, other values as whole
    // numbers. In order 3, goods A1 in warehouse 02 and A1 in 01 tie on goodno, so stno decides
    // and 01 comes first.
    std::stable_sort(t.rows.begin(), t.rows.end(), [&columns](const QVariantList &a, const QVariantList &b) {
        for (const int c : columns) {
            if (c < 0)
                continue;
            if (a.at(c).typeId() == QMetaType::QString) {
                const int d = engine::big5::compare(a.at(c).toString(), b.at(c).toString());
                if (d != 0)
                    return d < 0;
            } else if (a.at(c).toLongLong() != b.at(c).toLongLong()) {
                return a.at(c).toLongLong() < b.at(c).toLongLong();
            }
        }
        // Equal on all keys must answer false in both directions; the sort requires it, and it
        // leaves such lines in stored order.
        return false;
    });
    return t;
}

QVariantMap countPrintValues(engine::Database &db, const CountPrintQuery &query)
{
    const QString number = engine::big5::key(query.number, kCountNumberWidth);
    const auto header = detail::selectRows(db, u"SGOODS"_s, {u"datadate"_s, u"remark"_s},
                                           u"WHERE tradeno = ? ORDER BY recno LIMIT 1"_s, {number}, nullptr);
    // Without a stored header all four variables are still returned, with a null date and an empty
    // remark.
    const bool found = header && !header->empty();
    return {{u"lcTradeno"_s, engine::big5::pad(number, kCountNumberWidth)},
            {u"lcStno"_s, engine::big5::pad(query.stno, 10)},
            {u"lddatadate"_s, found ? header->front().at(0) : QVariant(QDate())},
            {u"lcRem"_s, found ? header->front().at(1).toString() : QString()}};
}

} // namespace inventory
