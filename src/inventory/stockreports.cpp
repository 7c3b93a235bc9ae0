/*
 * Turns stock movements and stored stock into printable row tables: the movements of one goods,
 * the stock per warehouse and goods, and a summary per goods over a period. A builder sets its
 * columns in `t.def`, reads quantities through readMoves, sumMoves or the DGOODS table, then
 * signs, converts, filters and orders the rows in memory. The two reports by goods also look up
 * names and units in GOODS by goods code. Cells are written partly by column name and partly by
 * fixed index, so the order of the fields in `t.def` and the indexes used further down must change
 * together. A failed read ends the builder with nullopt, and no state is kept between calls.
 */
#include "inventory/stockreports.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "inventory/stockmoves.h"

#include <algorithm>
#include <array>
#include <map>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace detail = database::rules::detail;

namespace inventory {

namespace {

engine::FieldDef C(const char16_t *name, int width)
{
    return {QString::fromUtf16(name), engine::FieldType::Char, width, 0};
}

engine::FieldDef N(const char16_t *name, int width, int decimals)
{
    return {QString::fromUtf16(name), engine::FieldType::Numeric, width, decimals};
}

engine::FieldDef D(const char16_t *name)
{
    return {QString::fromUtf16(name), engine::FieldType::Date, 8, 0};
}

QVariant dec(const Decimal &d)
{
    // Wraps the Decimal itself, so a cell keeps the exact value and its scale rather than a
    // floating-point copy.
    return QVariant::fromValue(d);
}

// Text sorted as stored: padded to its width, in Big5 bytes.
QByteArray sortKey(const QString &text, int width)
{
    return engine::big5::encode(engine::big5::pad(text, width));
}

// The goods master's fields by trimmed goods code (the first row of each code).
std::optional<QHash<QString, QVariantList>> goodsRows(engine::Database &db, const QStringList &fields,
                                                      QString *error)
{
    return detail::firstRowOfEach(db, u"GOODS"_s, u"goodno"_s, fields, error);
}

QString label(MoveKind kind)
{
    // These texts are data as well as captions: goodsMovementRows sorts lines of the same date by
    // their Big5 bytes. The leading blank of the sales return label (0x20) is below any Big5 lead
    // byte, which puts sales returns first within a day; trimming it would reorder the report.
    // Accessory has no text because goodsMovementRows gathers no rows of that kind.
    switch (kind) {
    case MoveKind::Sale: return u"銷貨"_s;
    case MoveKind::Purchase: return u"進貨"_s;
    case MoveKind::PurchaseReturn: return u"進退"_s;
    case MoveKind::SalesReturn: return u" 銷退"_s;
    case MoveKind::Count: return u"盤點"_s;
    case MoveKind::TransferOut: return u"調出"_s;
    case MoveKind::TransferIn: return u"調入"_s;
    case MoveKind::Placement: return u"寄售上櫃"_s;
    case MoveKind::CounterReturn: return u"寄售退回"_s;
    case MoveKind::Accessory: break;
    }
    return {};
}

bool customerKind(MoveKind kind)
{
    // True for the kinds whose partner goes into `ctmname` too; for the others that column is left
    // blank and the partner shows in `remark` only.
    return kind == MoveKind::Sale || kind == MoveKind::SalesReturn || kind == MoveKind::Placement ||
           kind == MoveKind::CounterReturn;
}

} // namespace

std::optional<documents::PrintRows> goodsMovementRows(engine::Database &db, const GoodsMovementBounds &b,
                                                      QString *error)
{
    documents::PrintRows t;
    t.def = documents::printTableDef(db, u"OPITEM"_s);
    // Added only when OPITEM does not already have a field of that name, so a name stays unique
    // and the lookups by name in `lineRow` find a column for what they write.
    for (const engine::FieldDef &f : {C(u"stno", 10), C(u"remark", 50), engine::FieldDef{u"stmark"_s,
                                      engine::FieldType::Integer, 4, 0}, C(u"ctmname", 50)})
        if (t.def.fieldIndex(f.name) < 0)
            t.def.fields.push_back(f);
    const QString goodno = engine::big5::pad(b.goodno, 20);
    // The warehouse is left out of these bounds: `b.stno` is applied to the finished rows near the
    // end, which also takes care of the brought forward row.
    MoveBounds mb;
    mb.goodsFrom = mb.goodsTo = goodno;
    mb.dateFrom = b.dateFrom;
    mb.dateTo = b.dateTo;
    auto period = readMoves(db, StockFigure::Movements, countedKinds(StockFigure::Movements, false), mb, true, error);
    if (!period)
        return std::nullopt;
    // The stock brought forward: every earlier line of the goods, the accessory lines too, over all warehouses.
    MoveBounds before;
    before.goodsFrom = before.goodsTo = goodno;
    // Ends the day before the period, so a line falls either in the brought forward sum or among
    // the listed rows, never in both. With a period from 1 March, lines up to the last day of
    // February are summed.
    before.dateTo = b.dateFrom.addDays(-1);
    const auto earlier =
        sumMoves(db, StockFigure::Movements, countedKinds(StockFigure::Movements, true), before, false, {}, error);
    if (!earlier)
        return std::nullopt;

    struct Row
    {
        // The sort keys stand beside the cells because the `goodno` cell is overwritten with the
        // label and the comparison should not have to look up columns or encode text again.
        QVariantList values;
        QDate date;
        QByteArray kindKey;
        QString stno;
    };
    std::vector<Row> rows;
    const auto put = [&](QVariantList values, const QString &labelText, const QDate &date, const QString &stno) {
        // Eight bytes hold four Big5 characters, enough to tell the two four-character consignment
        // labels apart; shorter labels are filled up with blanks by the padding.
        rows.push_back({std::move(values), date, sortKey(labelText, 20).left(8), stno});
    };
    const auto lineRow = [&](const LineMove &m) {
        QVariantList r = t.emptyRow();
        // Copies the line's own fields where the table has a column of that name and ignores the
        // rest. This must come first: the assignments below replace some of the copied cells, such
        // as the goods code with the kind's label and the quantity with the signed one.
        for (auto it = m.fields.cbegin(); it != m.fields.cend(); ++it)
            if (const int i = t.column(it.key()); i >= 0)
                r[i] = it.value();
        r[t.column(u"goodno"_s)] = label(m.kind);
        r[t.column(u"tradedate"_s)] = m.date;
        r[t.column(u"tradeno"_s)] = engine::big5::pad(m.tradeno, 10).left(10).trimmed();
        r[t.column(u"tradeqty"_s)] = dec(m.qty.round(3));
        r[t.column(u"stno"_s)] = m.stno;
        r[t.column(u"remark"_s)] = m.partner;
        r[t.column(u"ctmname"_s)] = customerKind(m.kind) ? m.partner : QString();
        return r;
    };
    // Gathering order: sales, purchases, purchase returns, sales returns, the stock brought forward, then counts,
    // transfers out and in, placements and counter returns.
    const auto gatherKind = [&](MoveKind kind) {
        // Scans the whole period for one kind, keeping file order within it. A kind missing from
        // the two lists that call this would be read but not shown, so a new kind needs a place in
        // one of them as well as a label.
        for (const LineMove &m : *period)
            if (m.kind == kind)
                put(lineRow(m), label(kind), m.date, m.stno);
    };
    for (MoveKind k : {MoveKind::Sale, MoveKind::Purchase, MoveKind::PurchaseReturn, MoveKind::SalesReturn})
        gatherKind(k);
    // Tests for earlier lines, not for a stock other than zero: earlier lines of +5 and −5 still
    // give a row showing 0.
    if (!earlier->empty()) {
        Decimal sum;
        // `inside` can be dereferenced here because sumMoves was called without a split date,
        // which puts the lines of a total in that part.
        for (const MoveTotal &m : *earlier)
            sum += *m.inside;
        QVariantList r = t.emptyRow();
        r[t.column(u"goodno"_s)] = u"上期庫存"_s;
        r[t.column(u"tradedate"_s)] = before.dateTo;
        r[t.column(u"tradeqty"_s)] = dec(sum.round(3));
        put(std::move(r), u"上期庫存"_s, before.dateTo, QString());
    }
    for (MoveKind k : {MoveKind::Count, MoveKind::TransferOut, MoveKind::TransferIn, MoveKind::Placement,
                       MoveKind::CounterReturn})
        gatherKind(k);
    const QString stno = engine::big5::rtrim(b.stno);
    // The brought forward row has a blank warehouse, so choosing a warehouse removes it along with
    // the other warehouses' lines. That is wanted, as its sum covers all warehouses.
    if (!stno.isEmpty())
        std::erase_if(rows, [&](const Row &r) { return r.stno != stno; });
    // The sort has to be stable: rows with the same date and label have equal keys and keep the
    // gathering order. The brought forward row is dated before the period and so comes out on top.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &x, const Row &y) {
        return x.date != y.date ? x.date < y.date : x.kindKey < y.kindKey;
    });
    for (Row &r : rows)
        t.rows.push_back(std::move(r.values));
    return t;
}

QString stockUnitName(StockUnit unit)
{
    switch (unit) {
    case StockUnit::Big: return u"大單位"_s;
    case StockUnit::Middle: return u"中單位"_s;
    case StockUnit::Base: break;
    }
    return u"單位"_s;
}

QString warehouseStockLayout(bool weight, bool noSubtotals)
{
    // The weight layout wins: with `weight` set, `noSubtotals` has no effect.
    if (weight)
        return u"rpdgqtyw"_s;
    return noSubtotals ? u"rpdgqty2"_s : u"rpdgqty"_s;
}

namespace {

// The goods fields of both tables, as the goods master holds them.
const QStringList kStockGoodsFields{u"goodname"_s, u"kindno"_s, u"unit"_s,   u"gwunit"_s, u"punit1"_s, u"gw"_s,
                                    u"punit2"_s,   u"pquan1"_s, u"pquan2"_s, u"stopmark"_s};

// The quantity in the chosen unit: ÷ the unit's factor (0 when the factor is 0), with that unit's name in
// `gwunit`; the factor multiplies `scaled` (the stored table's weight, the recomputed one's list price).
void convert(documents::PrintRows &t, StockUnit unit, const QString &scaled, int decimals)
{
    // In the base unit only the unit name is filled in; the quantity and the `scaled` column stay
    // as they were read.
    if (unit == StockUnit::Base) {
        for (size_t r = 0; r < t.rows.size(); ++r)
            t.set(r, u"gwunit"_s, t.at(r, u"unit"_s));
        return;
    }
    const QString factorField = unit == StockUnit::Big ? u"pquan1"_s : u"pquan2"_s;
    const QString nameField = unit == StockUnit::Big ? u"punit1"_s : u"punit2"_s;
    // The product is rounded to the decimals its own column declares, while the quantity uses the
    // caller's `decimals`.
    const int scaledDecimals = t.def.fields[size_t(t.column(scaled))].decimals;
    for (size_t r = 0; r < t.rows.size(); ++r) {
        const Decimal factor = detail::number(t.at(r, factorField));
        const Decimal qty = detail::number(t.at(r, u"quantity"_s));
        // Quantity and `scaled` move in opposite directions: with a factor of 12, a quantity of 30
        // becomes 2.5 and a weight of 0.5 per base unit becomes 6. A factor of 0 makes both 0, and
        // a division that gives no result also counts as 0.
        t.set(r, u"quantity"_s, dec(factor.isZero() ? Decimal() : qty.divided(factor, decimals).value_or(Decimal())));
        t.set(r, u"gwunit"_s, t.at(r, nameField));
        t.set(r, scaled, dec(detail::number(t.at(r, scaled)).multiplied(factor, scaledDecimals)));
    }
}

void dropRows(documents::PrintRows &t, StockFilter filter, const QString &kind)
{
    const int qty = t.column(u"quantity"_s), stop = t.column(u"stopmark"_s), kindCol = t.column(u"kindno"_s);
    // The two filters exclude each other: DropZero keeps discontinued goods, and DropDiscontinued
    // keeps rows with a zero quantity. The kind test applies on top of either one, and an empty
    // `kind` switches it off.
    std::erase_if(t.rows, [&](const QVariantList &r) {
        if (filter == StockFilter::DropZero ? detail::number(r.at(qty)).isZero() : detail::number(r.at(stop)) == Decimal::fromString(u"1"_s))
            return true;
        return !kind.isEmpty() && detail::trimmed(r.at(kindCol)) != kind;
    });
}

std::optional<QHash<QString, QVariantList>> warehouseNames(engine::Database &db, QString *error)
{
    return detail::firstRowOfEach(db, u"STOCK"_s, u"stno"_s, {u"stname"_s}, error);
}

std::optional<documents::PrintRows> storedStock(engine::Database &db, const WarehouseStockBounds &b,
                                                const QString &kind, QString *error)
{
    documents::PrintRows t;
    const engine::TableDef *dgoods = db.table(u"DGOODS"_s);
    const engine::TableDef *goods = db.table(u"GOODS"_s);
    // The column order set here is relied on below: 0 to 2 from DGOODS, then kStockGoodsFields
    // from 3 on in list order, and `stname` last. The definitions are dereferenced directly, so
    // the database must define these tables and fields.
    for (const QString &f : {u"stno"_s, u"goodno"_s, u"quantity"_s})
        t.def.fields.push_back(*dgoods->field(f));
    for (const QString &f : kStockGoodsFields)
        t.def.fields.push_back(*goods->field(f));
    t.def.fields.push_back(*db.table(u"STOCK"_s)->field(u"stname"_s));
    const auto stock = detail::selectRows(db, u"DGOODS"_s, {u"stno"_s, u"goodno"_s, u"quantity"_s},
                                          u"WHERE goodno BETWEEN ? AND ? AND stno BETWEEN ? AND ? ORDER BY recno"_s,
                                          {engine::big5::rtrim(b.goodsFrom), engine::big5::rtrim(b.goodsTo),
                                           engine::big5::rtrim(b.stnoFrom), engine::big5::rtrim(b.stnoTo)},
                                          error);
    const auto masters = goodsRows(db, kStockGoodsFields, error);
    const auto names = warehouseNames(db, error);
    if (!stock || !masters || !names)
        return std::nullopt;
    for (const QVariantList &s : *stock) {
        QVariantList r = t.emptyRow();
        r[0] = s.at(0);
        r[1] = s.at(1);
        r[2] = s.at(2);
        const auto g = masters->constFind(detail::trimmed(s.at(1)));
        if (g != masters->cend())
            for (qsizetype i = 0; i < kStockGoodsFields.size(); ++i)
                r[3 + i] = g->at(i);
        else if (!kind.isEmpty())
            continue; // a stock row without goods has no kind
        // A warehouse code that STOCK does not have gets a blank name, and the row is kept.
        r.back() = names->value(detail::trimmed(s.at(0)), {QString()}).at(0);
        t.rows.push_back(std::move(r));
    }
    documents::sortRowsByFields(t, {u"goodno"_s});
    // Converted before filtering, so DropZero judges the quantity as printed: 5 pieces with a unit
    // factor of 0 become 0 and the row goes. In recomputedStock the order is reversed and such a
    // row stays, showing 0.
    convert(t, b.unit, u"gw"_s, 3);
    dropRows(t, b.filter, kind);
    return t;
}

std::optional<documents::PrintRows> recomputedStock(engine::Database &db, const WarehouseStockBounds &b,
                                                    const QString &kind, QString *error)
{
    documents::PrintRows t;
    t.def.fields = {C(u"goodno", 20),   C(u"stno", 10),      N(u"tradeqty", 13, 4), N(u"quantity", 13, 4),
                    N(u"tradeqty1", 13, 4), N(u"mopqty", 13, 4), N(u"inpqty", 13, 4), D(u"tradedate"),
                    C(u"goodname", 98), C(u"stocks", 15),    C(u"size1", 40),       C(u"model", 40),
                    C(u"gwunit", 4),    N(u"listprice", 14, 4), C(u"unit", 4),      C(u"kindno", 25),
                    N(u"pquan2", 13, 4), C(u"punit2", 4),    C(u"punit1", 4),       N(u"pquan1", 13, 4),
                    C(u"supno", 10),    N(u"stopmark", 1, 0), N(u"gw", 8, 3)};
    t.def.fields.push_back(*db.table(u"STOCK"_s)->field(u"stname"_s));
    MoveBounds mb;
    mb.goodsFrom = b.goodsFrom;
    mb.goodsTo = b.goodsTo;
    mb.stnoFrom = b.stnoFrom;
    mb.stnoTo = b.stnoTo;
    mb.warehouses = true;
    mb.dateTo = b.endDate;
    // Summed per warehouse as well as per goods, since a row stands for one such pair. OpeningOnly
    // kinds are left out.
    const auto moves =
        sumMoves(db, StockFigure::Recomputed, countedKinds(StockFigure::Recomputed, false), mb, true, {}, error);
    if (!moves)
        return std::nullopt;
    std::map<std::pair<QString, QString>, Decimal> totals;
    // sumMoves gives one total per kind; adding them up over the kinds gives the stock, because
    // the quantities are already signed. A purchase of 10 and a sale of −4 make 6.
    for (const MoveTotal &m : *moves)
        totals[{m.stno, m.goodno}] += *m.inside;
    const QStringList goodsFields{u"goodname"_s, u"stocks"_s, u"size1"_s,  u"model"_s,  u"gwunit"_s,
                                  u"listprice"_s, u"unit"_s,  u"kindno"_s, u"pquan2"_s, u"punit2"_s,
                                  u"punit1"_s,   u"pquan1"_s, u"supno"_s,  u"stopmark"_s, u"gw"_s};
    const auto masters = goodsRows(db, goodsFields, error);
    const auto names = warehouseNames(db, error);
    if (!masters || !names)
        return std::nullopt;
    for (const auto &[key, total] : totals) {
        QVariantList r = t.emptyRow();
        r[t.column(u"goodno"_s)] = key.second;
        r[t.column(u"stno"_s)] = key.first;
        // Both columns start with the same total, but `convert` changes only `quantity`, so
        // `tradeqty` still holds the base-unit figure afterwards.
        r[t.column(u"tradeqty"_s)] = dec(total);
        r[t.column(u"quantity"_s)] = dec(total);
        const auto g = masters->constFind(key.second);
        if (g != masters->cend())
            for (qsizetype i = 0; i < goodsFields.size(); ++i)
                r[t.column(goodsFields[i])] = g->at(i);
        r.back() = names->value(key.first, {QString()}).at(0);
        t.rows.push_back(std::move(r));
    }
    // Filtered on the base-unit total, before `convert` can turn a quantity into 0 through a zero
    // factor or rounding.
    dropRows(t, b.filter, kind);
    convert(t, b.unit, u"listprice"_s, 4);
    documents::sortRowsByFields(t, {u"goodno"_s, u"stno"_s});
    return t;
}

} // namespace

std::optional<documents::PrintRows> warehouseStockRows(engine::Database &db, const WarehouseStockBounds &b,
                                                       QString *error)
{
    // A kind of blanks only becomes the empty string here, which both builders take as no
    // restriction.
    const QString kind = engine::big5::rtrim(engine::big5::pad(b.kind, 10));
    return b.recompute ? recomputedStock(db, b, kind, error) : storedStock(db, b, kind, error);
}

std::optional<documents::PrintRows> periodSummaryRows(engine::Database &db, const PeriodSummaryBounds &b,
                                                      QString *error)
{
    documents::PrintRows t;
    // The loop at the end fills these by index: `tradeqty` is 1, `qty1` to `qty5` are 2 to 6,
    // `qty6` (7) takes the closing stock, `qty7` (8) is set to zero, and `goodname` and `unit` are
    // 10 and 11. `gmark` (9) stays as emptyRow leaves it.
    t.def.fields = {C(u"goodno", 20),   N(u"tradeqty", 14, 4), N(u"qty1", 14, 4), N(u"qty2", 14, 4),
                    N(u"qty3", 14, 4),  N(u"qty4", 14, 4),     N(u"qty5", 14, 4), N(u"qty6", 14, 4),
                    N(u"qty7", 14, 4),  C(u"gmark", 1)};
    const engine::TableDef *goods = db.table(u"GOODS"_s);
    t.def.fields.push_back(*goods->field(u"goodname"_s));
    t.def.fields.push_back(*goods->field(u"unit"_s));
    const std::vector<MoveKind> kinds = countedKinds(StockFigure::Summary, false);
    MoveBounds bounds;
    bounds.goodsFrom = b.goodsFrom;
    bounds.goodsTo = b.goodsTo;
    bounds.dateTo = b.dateTo;
    // The stock brought forward (before the period) and the period's lines in one reading per kind; without a
    // first day every line is brought forward and the period has no lower bound.
    std::optional<std::vector<MoveTotal>> totals, earlier;
    if (b.dateFrom.isValid()) {
        totals = sumMoves(db, StockFigure::Summary, kinds, bounds, false, b.dateFrom, error);
    } else {
        MoveBounds everything = bounds;
        everything.dateTo = QDate();
        // Without a split date the sums come back in `inside`; the loop below files them under
        // `before`, so the adding up further on treats both cases alike.
        earlier = sumMoves(db, StockFigure::Summary, kinds, everything, false, {}, error);
        totals = sumMoves(db, StockFigure::Summary, kinds, bounds, false, {}, error);
        if (earlier && totals)
            for (MoveTotal &m : *earlier)
                totals->push_back({m.kind, m.goodno, m.stno, m.inside, std::nullopt});
    }
    // `earlier` is read only when there is no first day, so its being unset is a failure in that
    // case alone.
    if (!totals || (!b.dateFrom.isValid() && !earlier))
        return std::nullopt;
    // Per goods: brought forward, then qty1 … qty5 as positive figures of the period.
    std::map<QByteArray, std::pair<QString, std::array<Decimal, 6>>> sums;
    for (const MoveTotal &m : *totals) {
        auto &entry = sums[sortKey(m.goodno, 20)];
        entry.first = m.goodno;
        auto &s = entry.second;
        if (m.before)
            s[0] += *m.before;
        if (!m.inside)
            continue;
        const Decimal qty = *m.inside;
        // Outgoing quantities arrive negative, so subtracting them makes the printed figure
        // positive: a sale of −3 adds 3 to `s[1]`. For the default case, 8 placed (−8) and 2
        // returned (+2) give 6.
        switch (m.kind) {
        case MoveKind::Sale: s[1] -= qty; break;
        case MoveKind::SalesReturn: s[2] += qty; break;
        case MoveKind::Purchase: s[3] += qty; break;
        case MoveKind::PurchaseReturn: s[4] -= qty; break;
        default: s[5] -= qty; break; // placed minus returned from counters
        }
    }
    const auto masters = goodsRows(db, {u"goodname"_s, u"unit"_s}, error);
    if (!masters)
        return std::nullopt;
    for (const auto &[key, entry] : sums) {
        const auto &[goodno, s] = entry;
        // Undoes the sign changes made above, so the result equals the stock brought forward plus
        // the signed quantities of the period. With 10 brought forward, 3 sold and 5 purchased it
        // is 10 − 3 + 5 = 12.
        const Decimal closing = s[0] - s[1] + s[2] + s[3] - s[4] - s[5];
        const bool allZero = closing.isZero() && std::all_of(s.begin(), s.end(), [](const Decimal &d) {
                                 return d.isZero();
                             });
        // DropClosingZero is the stricter choice: goods with 10 brought forward and 10 sold close
        // at 0 and are dropped by it, but kept by DropAllZero because they moved.
        if ((b.zeros == SummaryZeros::DropAllZero && allZero) ||
            (b.zeros == SummaryZeros::DropClosingZero && closing.isZero()))
            continue;
        QVariantList r = t.emptyRow();
        r[0] = goodno;
        for (int i = 0; i < 6; ++i)
            r[1 + i] = dec(s[size_t(i)]);
        r[7] = dec(closing);
        r[8] = dec(Decimal());
        if (const auto g = masters->constFind(goodno); g != masters->cend()) {
            r[10] = g->at(0);
            r[11] = g->at(1);
        }
        t.rows.push_back(std::move(r));
    }
    return t;
}

std::pair<QDate, QDate> periodSummaryDefault(const QDate &today, bool eraDates)
{
    if (!eraDates)
        return {today, today};
    const QDate first(today.year(), today.month(), 1);
    // Stepping to the first of the next month and one day back gives the last day whatever the
    // month's length, and crosses the year end in December: 1 February 2024 leads to 29 February.
    return {first, first.addMonths(1).addDays(-1)};
}

} // namespace inventory
