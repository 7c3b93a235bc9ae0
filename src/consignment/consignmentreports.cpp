/*
 * Builds the SQL for the consignment reports, runs it and hands back print tables made of a field
 * list and rows. Each report starts from the stored definition of its line table and appends the
 * master and header fields it joins in. The SELECT list and the field list grow side by side,
 * because the reader matches result columns to fields by position alone. Ranges are applied in
 * SQL, while the balance, kind and zero-stock conditions are applied afterwards to the rows in
 * memory. No state is kept between calls.
 */
#include "consignment/consignmentreports.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/value.h"

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace consignment {

namespace {

// Quotes are not doubled inside the name, so this takes table and field names only; values reach
// the SQL through ? parameters.
QString q(const QString &name)
{
    return u'"' + name + u'"';
}

QString bound(const QString &text)
{
    return engine::big5::rtrim(text);
}

// Text in the form yyyy-MM-dd sorts in date order, which the BETWEEN on the date field relies on.
// An invalid date gives a null string, not an open limit.
QString dateBound(const QDate &d)
{
    return d.isValid() ? d.toString(u"yyyy-MM-dd"_s) : QString();
}

// The table and the field must both exist, since both pointers are dereferenced directly.
const engine::FieldDef &fieldOf(engine::Database &db, const QString &table, const QString &field)
{
    return *db.table(table)->field(field);
}

} // namespace

QString tableRef(engine::Database &db, const QString &table)
{
    return engine::Database::schemaFor(db.databaseOf(table)) + u'.' + q(table);
}

// `key` is quoted here, while `alias` and `outer` enter the SQL as they stand, so `outer` can be a
// column such as l.ctmno. The subquery yields one recno, so the join does not multiply a line; as
// a LEFT JOIN it also keeps a line without a match, with nulls in the joined columns.
QString firstOf(engine::Database &db, const QString &alias, const QString &table, const QString &key,
                const QString &outer)
{
    return u"LEFT JOIN %1 %2 ON %2.recno = (SELECT min(x.recno) FROM %1 x WHERE x.%3 = %4)"_s.arg(tableRef(db, table),
                                                                                                  alias, q(key), outer);
}

// The SELECT must give one column for each field of `def`, in the same order. If the statement
// cannot be prepared, the result still carries `def` with no rows, so callers can go on looking up
// columns by name.
documents::PrintRows queryRows(engine::Database &db, const engine::TableDef &def, const QString &sql,
                               const QVariantList &params)
{
    documents::PrintRows t;
    t.def = def;
    engine::Statement st = db.prepare(sql);
    if (!st)
        return t;
    st.bindAll(params);
    while (st.step()) {
        QVariantList row = t.emptyRow();
        // The row starts with the empty values of its fields, so a null column is skipped and
        // leaves that value in place.
        for (size_t i = 0; i < def.fields.size(); ++i)
            if (sqlite3_column_type(st.get(), int(i)) != SQLITE_NULL)
                row[qsizetype(i)] = engine::readColumn(st.get(), int(i), def.fields[i]);
        t.rows.push_back(std::move(row));
    }
    return t;
}

// The values in braces follow the member order of LineReportSpec. Sales leaves the switch and uses
// the final return.
LineReportSpec lineReportSpec(LineReport kind)
{
    switch (kind) {
    case LineReport::Placements:
        return {u"pdaycb"_s,  u"寄售上櫃明細表"_s, u"上櫃日期 從"_s, u"CABITEM"_s,
                u"CABINET"_s, u"cabino"_s,         u"datadate"_s};
    case LineReport::Returns:
        return {u"pdayub"_s, u"寄售退貨明細表"_s, u"退貨日期 從"_s, u"UPITEM"_s, u"UPOB"_s, u"upno"_s, u"tradedate"_s};
    case LineReport::Sales:
        break;
    }
    return {u"pdayupoi"_s, u"寄售銷貨明細表"_s, u"寄銷日期 從"_s, u"UPOITEM"_s, u"UPOI"_s, u"upno"_s, u"tradedate"_s};
}

// Placements gives rpdaycb, or rpdaycbs with groups.
QString lineReportLayout(LineReport kind, bool groups)
{
    return u"r"_s + lineReportSpec(kind).name + (groups ? u"s"_s : QString());
}

documents::PrintRows lineReportRows(engine::Database &db, LineReport kind, const LineReportBounds &b)
{
    const LineReportSpec spec = lineReportSpec(kind);
    const engine::TableDef *lines = db.table(spec.lineTable);
    if (!lines || !db.table(spec.headerTable))
        return {};
    // Works on a copy, because the joined fields are appended to it and it then no longer matches
    // the stored table whose name it had.
    engine::TableDef def = *lines;
    def.name.clear();
    QStringList cols;
    for (const engine::FieldDef &f : lines->fields)
        cols << u"l."_s + q(f.name);
    // Expression and field are added in one step so that they share an index; adding to one list
    // alone would shift later values into the wrong fields.
    const auto add = [&](const QString &expr, const engine::FieldDef &f) {
        cols << expr;
        def.fields.push_back(f);
    };
    const bool sales = kind == LineReport::Sales;
    const auto names = [&] {
        add(u"c.ctmname"_s, fieldOf(db, u"CTM"_s, u"ctmname"_s));
        add(u"g.goodname"_s, fieldOf(db, u"GOODS"_s, u"goodname"_s));
    };
    if (sales) {
        add(u"g.goodname"_s, fieldOf(db, u"GOODS"_s, u"goodname"_s));
        add(u"c.ctmname"_s, fieldOf(db, u"CTM"_s, u"ctmname"_s));
    } else {
        names();
    }
    // The three amounts are fetched for sales alone, and the settlement filter further down needs
    // them.
    QStringList headerFields{u"exrate"_s, u"salesno"_s, u"curtype"_s};
    if (sales)
        headerFields << u"tamount"_s << u"moneypay"_s << u"discount"_s;
    for (const QString &f : headerFields)
        add(u"h."_s + q(f), fieldOf(db, spec.headerTable, f));
    // Sale lines join their header by upno but are ordered by tradeno; the other kinds use the
    // join key for both.
    const QString number = sales ? u"tradeno"_s : spec.key;
    // Lines without a header are dropped here, whereas a line whose customer or goods has no
    // master row stays, with an empty name. An empty upper bound is not widened to mean no limit.
    const QString sql = u"SELECT %1 FROM %2 l %3 %4 %5 WHERE h.recno IS NOT NULL AND l.%6 BETWEEN ? AND ? "
                        "AND l.goodno BETWEEN ? AND ? AND l.ctmno BETWEEN ? AND ? AND h.salesno BETWEEN ? AND ? "
                        "ORDER BY l.%6, l.%7, l.recno"_s.arg(
                            cols.join(u','), tableRef(db, spec.lineTable),
                            firstOf(db, u"h"_s, spec.headerTable, spec.key, u"l."_s + q(spec.key)),
                            firstOf(db, u"c"_s, u"CTM"_s, u"ctmno"_s, u"l.ctmno"_s),
                            firstOf(db, u"g"_s, u"GOODS"_s, u"goodno"_s, u"l.goodno"_s), q(spec.dateField), q(number));
    // The values must keep the order of the question marks: date, goods, customer, salesperson.
    documents::PrintRows t =
        queryRows(db, def, sql,
                  {dateBound(b.dateFrom), dateBound(b.dateTo), bound(b.goodsFrom), bound(b.goodsTo), bound(b.ctmFrom),
                   bound(b.ctmTo), bound(b.salesFrom), bound(b.salesTo)});
    if (sales && b.settlement != Settlement::All) {
        const int amount = t.column(u"tamount"_s), paid = t.column(u"moneypay"_s), disc = t.column(u"discount"_s);
        std::erase_if(t.rows, [&](const QVariantList &r) {
            // With 1000 due, 700 paid and 300 discount the balance is 0 and the line counts as
            // settled; with 600 paid it is 100 and open. An overpaid document has a negative
            // balance and is settled too.
            const bool open = detail::number(r.at(amount)) - detail::number(r.at(paid)) - detail::number(r.at(disc)) >
                              engine::Decimal();
            // The predicate names the rows to remove, so Settled returns `open` itself.
            return b.settlement == Settlement::Settled ? open : !open;
        });
    }
    return t;
}

documents::PrintRows counterStockRows(engine::Database &db, const CounterStockBounds &b)
{
    const engine::TableDef *cgoods = db.table(u"CGOODS"_s);
    if (!cgoods)
        return {};
    engine::TableDef def = *cgoods;
    def.name.clear();
    QStringList cols;
    for (const engine::FieldDef &f : cgoods->fields)
        cols << u"l."_s + q(f.name);
    for (const char16_t *f : {u"goodname", u"kindno", u"scost", u"cost", u"unit", u"safeqty", u"stopmark", u"pquan1",
                              u"pquan2", u"gwunit", u"punit1", u"punit2"}) {
        cols << u"g."_s + q(QString::fromUtf16(f));
        def.fields.push_back(fieldOf(db, u"GOODS"_s, QString::fromUtf16(f)));
    }
    cols << u"c.ctmname"_s;
    def.fields.push_back(fieldOf(db, u"CTM"_s, u"ctmname"_s));
    const QString sql =
        u"SELECT %1 FROM %2 l %3 %4 WHERE l.goodno BETWEEN ? AND ? AND l.ctmno BETWEEN ? AND ? "
        "ORDER BY l.goodno, l.ctmno, l.recno"_s.arg(cols.join(u','), tableRef(db, u"CGOODS"_s),
                                                    firstOf(db, u"g"_s, u"GOODS"_s, u"goodno"_s, u"l.goodno"_s),
                                                    firstOf(db, u"c"_s, u"CTM"_s, u"ctmno"_s, u"l.ctmno"_s));
    documents::PrintRows t = queryRows(
        db, def, sql, {bound(b.goodsFrom), bound(b.goodsTo), bound(b.ctmFrom.left(10)), bound(b.ctmTo.left(10))});
    const int kind = t.column(u"kindno"_s), qty = t.column(u"tradeqty"_s);
    const QString wanted = bound(b.kind.left(10));
    std::erase_if(t.rows, [&](const QVariantList &r) {
        if (!wanted.isEmpty() && bound(r.at(kind).toString()) != wanted)
            return true;
        return b.dropZero && detail::number(r.at(qty)).isZero();
    });
    // Sorted by the byte order of the key, each key encoded once; equal keys keep the selection's order.
    const int key = t.column(b.byGoods ? u"goodno"_s : u"ctmno"_s);
    std::vector<std::pair<QByteArray, size_t>> order;
    order.reserve(t.rows.size());
    for (size_t i = 0; i < t.rows.size(); ++i)
        order.emplace_back(engine::big5::encode(t.rows[i].at(key).toString()), i);
    // Stability supplies the second sort key. If the query gives G1/C2, G2/C1, G2/C2, sorting by
    // customer yields G2/C1, G1/C2, G2/C2, with the goods still in order within C2.
    std::stable_sort(order.begin(), order.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
    std::vector<QVariantList> sorted;
    sorted.reserve(order.size());
    // Each index occurs once in `order`, so no row is moved from twice.
    for (const auto &[k, i] : order)
        sorted.push_back(std::move(t.rows[i]));
    t.rows = std::move(sorted);
    return t;
}

} // namespace consignment
