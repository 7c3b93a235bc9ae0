#include "inventory/stockmoves.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/statements.h"
#include "engine/value.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

namespace inventory {

namespace {

// Where a kind of line is stored and how it moves the stock.
struct Source
{
    QString lines, header, key, number;
    QString lineDate;   // empty: the header's date is the line's
    QString headerDate; // empty: no header
    enum Warehouse { HeaderStno, LineStno, LineIstno } warehouse;
    enum Sign { Plus, Minus, ByType } sign;
    QString partnerTable, partnerKey, partnerName; // empty: no partner
};

const Source &sourceOf(MoveKind kind)
{
    static const Source sale{u"OPITEM"_s,      u"OUTP"_s,      u"tradeno"_s, u"tradeno"_s,
                             u"tradedate"_s,   u"tradedate"_s, Source::HeaderStno, Source::Minus,
                             u"CTM"_s,         u"ctmno"_s,     u"ctmname"_s};
    static const Source purchase{u"IPITEM"_s,    u"INP"_s,       u"tradeno"_s, u"tradeno"_s,
                                 u"tradedate"_s, u"tradedate"_s, Source::HeaderStno, Source::Plus,
                                 u"SUP"_s,       u"supno"_s,     u"supname"_s};
    static const Source purchaseReturn{u"IBITEM"_s,    u"INPBACK"_s,   u"tradeno"_s, u"tradeno"_s,
                                       u"tradedate"_s, u"tradedate"_s, Source::HeaderStno, Source::Minus,
                                       u"SUP"_s,       u"supno"_s,     u"supname"_s};
    static const Source salesReturn{u"OBITEM"_s,    u"OUTBACK"_s,   u"tradeno"_s, u"tradeno"_s,
                                    u"tradedate"_s, u"tradedate"_s, Source::HeaderStno, Source::Plus,
                                    u"CTM"_s,       u"ctmno"_s,     u"ctmname"_s};
    static const Source count{u"SGITEM"_s, u"SGOODS"_s,      u"tradeno"_s,    u"tradeno"_s, QString(), u"datadate"_s,
                              Source::LineStno, Source::Plus, QString(), QString(), QString()};
    static const Source transferOut{u"TRITEM"_s,       u"TRITEM"_s,   u"tradeno"_s, u"tradeno"_s,
                                    u"tradedate"_s,    QString(),     Source::LineStno, Source::Minus,
                                    QString(),         QString(),     QString()};
    static const Source transferIn{u"TRITEM"_s,    u"TRITEM"_s, u"tradeno"_s,      u"tradeno"_s,
                                   u"tradedate"_s, QString(),   Source::LineIstno, Source::Plus,
                                   QString(),      QString(),   QString()};
    static const Source placement{u"CABITEM"_s,   u"CABINET"_s,  u"cabino"_s, u"cabino"_s,
                                  u"datadate"_s,  u"datadate"_s, Source::HeaderStno, Source::Minus,
                                  u"CTM"_s,       u"ctmno"_s,    u"ctmname"_s};
    static const Source counterReturn{u"UPITEM"_s,    u"UPOB"_s,      u"upno"_s, u"upno"_s,
                                      u"tradedate"_s, u"tradedate"_s, Source::HeaderStno, Source::Plus,
                                      u"CTM"_s,       u"ctmno"_s,     u"ctmname"_s};
    static const Source accessory{u"CABITEMBL"_s, u"CABINET"_s, u"cabino"_s,    u"cabino"_s,
                                  u"datadate"_s,  u"datadate"_s, Source::LineStno, Source::ByType,
                                  QString(),      QString(),    QString()};
    switch (kind) {
    case MoveKind::Sale: return sale;
    case MoveKind::Purchase: return purchase;
    case MoveKind::PurchaseReturn: return purchaseReturn;
    case MoveKind::SalesReturn: return salesReturn;
    case MoveKind::Count: return count;
    case MoveKind::TransferOut: return transferOut;
    case MoveKind::TransferIn: return transferIn;
    case MoveKind::Placement: return placement;
    case MoveKind::CounterReturn: return counterReturn;
    case MoveKind::Accessory: break;
    }
    return accessory;
}

QString q(const QString &name)
{
    return u'"' + name + u'"';
}

QString tableRef(engine::Database &db, const QString &table)
{
    return engine::Database::schemaFor(db.databaseOf(table)) + u'.' + q(table);
}

// The first row (in file order) of `table` whose `key` equals `outer`, as a seek finds a header or a master.
QString firstOf(engine::Database &db, const QString &alias, const QString &table, const QString &key,
                const QString &outer)
{
    return u" LEFT JOIN %1 %2 ON %2.recno = (SELECT min(x.recno) FROM %1 x WHERE x.%3 = %4)"_s.arg(
        tableRef(db, table), alias, q(key), outer);
}

QString dateText(const QDate &d)
{
    return d.toString(u"yyyy-MM-dd"_s);
}

bool inRange(const QString &value, const QString &from, const QString &to)
{
    return engine::big5::compare(value, from) >= 0 && engine::big5::compare(value, to) <= 0;
}

} // namespace

KindUse FigureRule::use(MoveKind kind) const
{
    for (const auto &[k, u] : kinds)
        if (k == kind)
            return u;
    return KindUse::Not;
}

const FigureRule &figureRule(StockFigure figure)
{
    using K = MoveKind;
    using U = KindUse;
    // The same lines counted by each figure's own rule; the differences are the figures' own, not faults.
    static const FigureRule recomputed{true, true,
                                       {{K::Sale, U::HeaderDate},
                                        {K::Purchase, U::HeaderDate},
                                        {K::PurchaseReturn, U::HeaderDate},
                                        {K::SalesReturn, U::HeaderDate},
                                        {K::Count, U::HeaderDate},
                                        {K::TransferOut, U::LineDate},
                                        {K::TransferIn, U::LineDate}}};
    static const FigureRule movements{false, false,
                                      {{K::Sale, U::LineDate},
                                       {K::Purchase, U::LineDate},
                                       {K::PurchaseReturn, U::LineDate},
                                       {K::SalesReturn, U::LineDate},
                                       {K::Count, U::HeaderDate},
                                       {K::TransferOut, U::LineDate},
                                       {K::TransferIn, U::LineDate},
                                       {K::Placement, U::LineDate},
                                       {K::CounterReturn, U::LineDate},
                                       {K::Accessory, U::OpeningOnly}}};
    static const FigureRule summary{false, false,
                                    {{K::Sale, U::LineDate},
                                     {K::SalesReturn, U::LineDate},
                                     {K::Purchase, U::LineDate},
                                     {K::PurchaseReturn, U::LineDate},
                                     {K::Placement, U::LineDate},
                                     {K::CounterReturn, U::LineDate}}};
    switch (figure) {
    case StockFigure::Recomputed: return recomputed;
    case StockFigure::Movements: return movements;
    case StockFigure::Summary: break;
    }
    return summary;
}

std::vector<MoveKind> countedKinds(StockFigure figure, bool withOpeningOnly)
{
    std::vector<MoveKind> out;
    for (const auto &[k, u] : figureRule(figure).kinds)
        if (u != KindUse::Not && (withOpeningOnly || u != KindUse::OpeningOnly))
            out.push_back(k);
    return out;
}

namespace {

// The selection of one kind's lines as a figure takes them: the FROM and WHERE with their values, and the
// expressions of the warehouse and the date the rule names. The header is joined only where something reads it
// (its date, its warehouse, the sales' own conditions), the partner only when asked.
struct KindSelection
{
    QString with, from, where, stno, date;
    QVariantList params;
};

// How a selection finds each line's header: the first header of its number, by a look-up per line (a few lines)
// or from every first header gathered once (a pass over every line: one look-up per line in that small table
// instead of two in the header table).
enum class HeaderJoin { PerLine, Gathered };

KindSelection selectionOf(engine::Database &db, const FigureRule &rule, MoveKind kind, KindUse use, const MoveBounds &b,
                          bool withStno, bool withPartner, HeaderJoin headers)
{
    const Source &src = sourceOf(kind);
    KindSelection k;
    const bool hasHeader = !src.headerDate.isEmpty();
    const bool headerDate = use == KindUse::HeaderDate || src.lineDate.isEmpty();
    k.date = headerDate ? u"h."_s + q(src.headerDate) : u"l."_s + q(src.lineDate);
    k.stno = src.warehouse == Source::HeaderStno  ? u"h.stno"_s
             : src.warehouse == Source::LineIstno ? u"l.istno"_s
                                                  : u"l.stno"_s;
    const bool headerChecked = hasHeader && (kind == MoveKind::Sale || rule.headerRequired);
    const bool joinHeader = hasHeader && (headerDate || headerChecked ||
                                          ((withStno || b.warehouses) && src.warehouse == Source::HeaderStno));
    k.from = tableRef(db, src.lines) + u" l"_s;
    if (joinHeader && headers == HeaderJoin::Gathered) {
        // min() gives its row's other columns: the first header of each number, as the look-up finds it.
        QStringList cols{u"min(recno) AS recno"_s, q(src.key), u"stno"_s, q(src.headerDate)};
        if (kind == MoveKind::Sale)
            cols << u"stmark"_s;
        k.with = u"WITH h AS MATERIALIZED (SELECT %1 FROM %2 GROUP BY %3) "_s.arg(cols.join(u", "_s),
                                                                                  tableRef(db, src.header), q(src.key));
        k.from += u" LEFT JOIN h ON h.%1 = l.%1"_s.arg(q(src.key));
    } else if (joinHeader) {
        k.from += firstOf(db, u"h"_s, src.header, src.key, u"l."_s + q(src.key));
    }
    if (withPartner && !src.partnerTable.isEmpty())
        k.from += firstOf(db, u"p"_s, src.partnerTable, src.partnerKey, u"l."_s + q(src.partnerKey));
    const QString goodsFrom = engine::big5::rtrim(b.goodsFrom), goodsTo = engine::big5::rtrim(b.goodsTo);
    QStringList where;
    if (goodsFrom == goodsTo) {
        where << u"l.goodno = ?"_s; // one goods: the (goods, date) indexes serve the selection
        k.params << goodsFrom;
    } else {
        // A range reads the line table in file order: through the (goods, date) index it would look every
        // line up one by one and sort them again (twice as slow over every goods); "+" keeps the index out.
        where << u"+l.goodno BETWEEN ? AND ?"_s;
        k.params << goodsFrom << goodsTo;
    }
    if (b.dateFrom.isValid()) {
        where << k.date + u" >= ?"_s;
        k.params << dateText(b.dateFrom);
    }
    if (b.dateTo.isValid()) {
        where << k.date + u" <= ?"_s;
        k.params << dateText(b.dateTo);
    }
    if (headerChecked)
        where << u"h.recno IS NOT NULL"_s;
    if (kind == MoveKind::Sale && !rule.stmarkOneSales)
        where << u"(h.stmark IS NULL OR h.stmark <> 1)"_s;
    k.where = where.join(u" AND "_s);
    return k;
}

// A text column as stored (right-trimmed UTF-8); a null column (no header or partner) is the null string.
QString storedText(sqlite3_stmt *st, int col)
{
    if (sqlite3_column_type(st, col) == SQLITE_NULL)
        return QString();
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, col));
    return engine::big5::rtrim(QString::fromUtf8(p, sqlite3_column_bytes(st, col)));
}

// The goods and the warehouse of a result row (its first two columns); false when the bounds' warehouse range
// leaves the row out.
bool readKeys(sqlite3_stmt *st, const MoveBounds &b, QString *goodno, QString *stno)
{
    *goodno = storedText(st, 0);
    *stno = storedText(st, 1);
    return !b.warehouses || inRange(*stno, b.stnoFrom, b.stnoTo);
}

// Runs `read` for each kind of `kinds` (in that order) that `rule` counts and whose line table the data folder
// holds (a folder without the consignment database has no consignment lines); false as soon as one read fails.
template <class Read>
bool forCountedKinds(engine::Database &db, const FigureRule &rule, const std::vector<MoveKind> &kinds, Read read)
{
    for (const MoveKind kind : kinds) {
        const KindUse use = rule.use(kind);
        const engine::TableDef *lines = db.table(sourceOf(kind).lines);
        if (use != KindUse::Not && lines && !read(kind, use, sourceOf(kind), *lines))
            return false;
    }
    return true;
}

} // namespace

std::optional<std::vector<LineMove>> readMoves(engine::Database &db, StockFigure figure,
                                               const std::vector<MoveKind> &kinds, const MoveBounds &b, bool withFields,
                                               QString *error)
{
    const FigureRule &rule = figureRule(figure);
    std::vector<LineMove> out;
    const bool read = forCountedKinds(
        db, rule, kinds, [&](MoveKind kind, KindUse use, const Source &src, const engine::TableDef &table) {
            const engine::TableDef *lines = &table;
            const KindSelection k = selectionOf(db, rule, kind, use, b, true, withFields, HeaderJoin::PerLine);
            const bool partner = withFields && !src.partnerTable.isEmpty();
            QString sql = u"SELECT l.goodno, %1, %2, l.tradeqty, l.%3, %4, %5"_s.arg(
                k.stno, k.date, q(src.number), partner ? u"p."_s + q(src.partnerName) : u"NULL"_s,
                src.sign == Source::ByType ? u"l.ttype"_s : u"NULL"_s);
            if (withFields)
                for (const engine::FieldDef &f : lines->fields)
                    sql += u", l."_s + q(f.name);
            sql += u" FROM "_s + k.from + u" WHERE "_s + k.where + u" ORDER BY l.recno"_s;
            engine::Statement st = db.prepare(sql);
            if (!st)
                return detail::fail(error, u"cannot read "_s + src.lines);
            st.bindAll(k.params);
            const engine::FieldDef &qty = *lines->field(u"tradeqty"_s);
            const engine::FieldDef date{u"date"_s, engine::FieldType::Date, 8, 0};
            while (st.step()) {
                LineMove m;
                m.kind = kind;
                if (!readKeys(st.get(), b, &m.goodno, &m.stno))
                    continue;
                m.date = engine::readColumn(st.get(), 2, date).toDate();
                const engine::Decimal n = detail::number(engine::readColumn(st.get(), 3, qty));
                const bool minus =
                    src.sign == Source::Minus || (src.sign == Source::ByType && storedText(st.get(), 6) == u"-"_s);
                m.qty = minus ? -n : n;
                m.tradeno = storedText(st.get(), 4);
                m.partner = storedText(st.get(), 5);
                if (withFields)
                    for (int i = 0; i < int(lines->fields.size()); ++i)
                        m.fields.insert(lines->fields[size_t(i)].name,
                                        engine::readColumn(st.get(), 7 + i, lines->fields[size_t(i)]));
                out.push_back(std::move(m));
            }
            return st.ok() || detail::fail(error, st.error());
        });
    if (!read)
        return std::nullopt;
    return out;
}

std::optional<std::vector<MoveTotal>> sumMoves(engine::Database &db, StockFigure figure,
                                               const std::vector<MoveKind> &kinds, const MoveBounds &b,
                                               bool byWarehouse, const QDate &splitAt, QString *error)
{
    const FigureRule &rule = figureRule(figure);
    const bool grouped = byWarehouse || b.warehouses;
    std::vector<MoveTotal> out;
    const bool read = forCountedKinds(
        db, rule, kinds, [&](MoveKind kind, KindUse use, const Source &src, const engine::TableDef &table) {
            const engine::TableDef *lines = &table;
            // One goods reads its few lines through the (goods, date) indexes: a look-up per line is cheaper there
            // than gathering every header.
            const bool oneGoods = engine::big5::rtrim(b.goodsFrom) == engine::big5::rtrim(b.goodsTo);
            const KindSelection k = selectionOf(db, rule, kind, use, b, grouped, false,
                                                oneGoods ? HeaderJoin::PerLine : HeaderJoin::Gathered);
            // The stored quantities are integers at the field's decimals: their sum in SQL is exact.
            const QString signedQty = src.sign == Source::Minus    ? u"-l.tradeqty"_s
                                      : src.sign == Source::ByType ? u"CASE WHEN l.ttype = '-' THEN -l.tradeqty ELSE "
                                                                     u"l.tradeqty END"_s
                                                                   : u"l.tradeqty"_s;
            QVariantList params;
            QString sums;
            if (splitAt.isValid()) {
                // As two readings would bound them: up to the day before, and from the day on.
                sums =
                    u"SUM(CASE WHEN %1 <= ? THEN %2 END), SUM(CASE WHEN %1 >= ? THEN %2 END)"_s.arg(k.date, signedQty);
                params << dateText(splitAt.addDays(-1)) << dateText(splitAt);
            } else {
                sums = u"NULL, SUM(%1)"_s.arg(signedQty);
            }
            params << k.params;
            // Grouped as the texts are stored (byte for byte), as the figures keep them apart.
            // A line without its header has a blank warehouse, as the lines read one by one have.
            const QString stno = u"IFNULL(%1, '')"_s.arg(k.stno);
            const QString keys =
                grouped ? u"l.goodno COLLATE BINARY, %1 COLLATE BINARY"_s.arg(stno) : u"l.goodno COLLATE BINARY"_s;
            const QString sql = k.with + u"SELECT l.goodno, %1, %2 FROM %3 WHERE %4 GROUP BY %5"_s.arg(
                                             grouped ? stno : u"NULL"_s, sums, k.from, k.where, keys);
            engine::Statement st = db.prepare(sql);
            if (!st)
                return detail::fail(error, u"cannot read "_s + src.lines);
            st.bindAll(params);
            const int decimals = lines->field(u"tradeqty"_s)->decimals;
            const auto sumAt = [&](int col) -> std::optional<engine::Decimal> {
                if (sqlite3_column_type(st.get(), col) == SQLITE_NULL)
                    return std::nullopt;
                return engine::Decimal(sqlite3_column_int64(st.get(), col), decimals);
            };
            while (st.step()) {
                MoveTotal t;
                t.kind = kind;
                if (!readKeys(st.get(), b, &t.goodno, &t.stno))
                    continue;
                if (!byWarehouse)
                    t.stno.clear();
                t.before = sumAt(2);
                t.inside = sumAt(3);
                if (t.before || t.inside)
                    out.push_back(std::move(t));
            }
            return st.ok() || detail::fail(error, st.error());
        });
    if (!read)
        return std::nullopt;
    return out;
}

} // namespace inventory
