#include "database/rules/counterstock.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"

#include <QHash>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

namespace {

constexpr int kQuantityDecimals = 3; // CGOODS.tradeqty, GOODS.quantity and DGOODS.quantity are N(13,3)

std::vector<detail::FieldValue> priceValuesOf(const CounterPrices &prices)
{
    return {{u"discrate"_s, QVariant::fromValue(prices.discrate)},
            {u"price"_s, QVariant::fromValue(prices.price)},
            {u"saleprice2"_s, QVariant::fromValue(prices.saleprice2.round(0))}};
}

bool isOntoCounter(const QString &ttype)
{
    return ttype.trimmed() == u"-"_s;
}

Decimal withSign(int sign, const Decimal &q)
{
    return sign < 0 ? -q : q;
}

// Adds `delta` to a numeric field of the first row (file order) of `table` whose `keyField` is `key` and whose
// line key `lineField` is `lineKey`: the linked line a placement or return names. No row: nothing changes.
bool moveLinkedLine(engine::Database &db, const QString &table, const QString &keyField, const QString &key,
                    const QString &lineField, int lineKey, const QString &field, const Decimal &delta, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    const QString number = engine::big5::key(key, 10);
    if (number.isEmpty())
        return true;
    const auto recno =
        detail::firstRecno(db, table, u"%1 = ? AND %2 = ?"_s.arg(keyField, lineField), {number, lineKey}, error);
    if (!recno)
        return false;
    return *recno == 0 || detail::addToRow(db, table, *recno, {{field, delta}}, error);
}

// The first header of each number in file order, as a seek on the number finds it: number → `field`.
std::optional<QHash<QString, QString>> firstHeaders(engine::Database &db, const QString &table, const QString &key,
                                                    const QString &field, QString *error)
{
    const auto rows = detail::firstRowOfEach(db, table, key, {field}, error);
    if (!rows)
        return std::nullopt;
    QHash<QString, QString> out;
    for (auto it = rows->cbegin(); it != rows->cend(); ++it)
        out.insert(it.key(), detail::trimmed(it->at(0)));
    return out;
}

// One document line as the recalculations read it: its header's code (warehouse or customer), its goods, its
// signed quantity rounded to the stock fields' decimals.
struct CountedLine
{
    QString code;
    QString goodno;
    Decimal quantity;
};

// The lines of `items` (number `key`, goods, quantity) with the `headerField` of their header in `header`; each
// quantity signed by `sign`.
bool readLines(engine::Database &db, const QString &header, const QString &items, const QString &key,
               const QString &headerField, const QString &quantity, int sign, std::vector<CountedLine> &out,
               QString *error)
{
    const auto heads = firstHeaders(db, header, key, headerField, error);
    if (!heads)
        return false;
    const auto rows = detail::selectRows(db, items, {key, u"goodno"_s, quantity}, u"ORDER BY recno"_s, {}, error);
    if (!rows)
        return false;
    for (const QVariantList &r : *rows) {
        const Decimal q = detail::number(r.at(2)).round(kQuantityDecimals);
        out.push_back({heads->value(detail::trimmed(r.at(0))), detail::trimmed(r.at(1)), withSign(sign, q)});
    }
    return true;
}

// Accessory lines with their header's customer, or with their own warehouse; a line onto the counter ("-") takes
// the sign `ontoSign`, the others the opposite.
bool readAccessoryLines(engine::Database &db, bool byCustomer, int ontoSign, std::vector<CountedLine> &out,
                        QString *error)
{
    std::optional<QHash<QString, QString>> heads;
    if (byCustomer && !(heads = firstHeaders(db, u"CABINET"_s, u"cabino"_s, u"ctmno"_s, error)))
        return false;
    const auto rows =
        detail::selectRows(db, u"CABITEMBL"_s, {u"cabino"_s, u"stno"_s, u"goodno"_s, u"ttype"_s, u"tradeqty"_s},
                           u"ORDER BY recno"_s, {}, error);
    if (!rows)
        return false;
    for (const QVariantList &r : *rows) {
        const Decimal q = detail::number(r.at(4)).round(kQuantityDecimals);
        const QString code = byCustomer ? heads->value(detail::trimmed(r.at(0))) : detail::trimmed(r.at(1));
        const int sign = isOntoCounter(r.at(3).toString()) ? ontoSign : -ontoSign;
        out.push_back({code, detail::trimmed(r.at(2)), withSign(sign, q)});
    }
    return true;
}

} // namespace

bool moveNetCounterStock(engine::Database &db, const std::vector<CounterLineMove> &undo,
                         const std::vector<CounterLineMove> &apply, QString *error)
{
    if (!detail::requireTransaction(db, error))
        return false;
    struct Row
    {
        QString ctmno, goodno;
        Decimal undone;
        std::vector<const CounterLineMove *> applied;
    };
    std::vector<Row> rows;
    QHash<std::pair<QString, QString>, size_t> at;
    // Room for a row per move from the start: grown by doubling, the list and its index were moved and rehashed
    // again and again over a save's hundreds of lines.
    rows.reserve(apply.size() + undo.size());
    at.reserve(qsizetype(apply.size() + undo.size()));
    // Every move's customer and goods keyed at once, in the order the moves are walked (the applied moves first, so
    // rows are appended in their order): a code too wide refuses the save with the message of the first one, before
    // any row moves, as keying them move by move did; one list instead of one a move.
    std::vector<detail::MoveCode> codes;
    codes.reserve(2 * (apply.size() + undo.size()));
    for (const std::vector<CounterLineMove> *moves : {&apply, &undo})
        for (const CounterLineMove &m : *moves) {
            codes.push_back({m.ctmno, 10});
            codes.push_back({m.goodno, 20});
        }
    const std::optional<QStringList> keys = detail::moveKeys(codes, error);
    if (!keys)
        return false;
    qsizetype k = 0;
    auto rowOf = [&]() -> Row & {
        std::pair<QString, QString> key{keys->at(k), keys->at(k + 1)};
        k += 2;
        auto it = at.constFind(key);
        if (it == at.cend()) {
            it = at.insert(key, rows.size());
            rows.push_back({std::move(key.first), std::move(key.second), {}, {}});
        }
        return rows[*it];
    };
    for (const CounterLineMove &m : apply)
        rowOf().applied.push_back(&m);
    for (const CounterLineMove &m : undo)
        rowOf().undone += m.delta;
    const engine::FieldDef *q = nullptr;
    detail::RowMover counterRows(db, u"CGOODS"_s, u"ctmno = ? AND goodno = ?"_s);
    for (const Row &r : rows) {
        // A row on the counter moves by the net of the document's moves and takes the prices of the last line
        // applied with them, in one statement.
        Decimal net = r.undone;
        const CounterLineMove *priced = nullptr;
        for (const CounterLineMove *m : r.applied) {
            net += m->delta;
            if (m->how == CounterMove::Apply && m->prices)
                priced = m;
        }
        std::vector<detail::FieldDelta> move;
        if (!net.isZero())
            move.push_back({u"tradeqty"_s, net});
        const std::optional<bool> moved =
            counterRows.move({r.ctmno, r.goodno}, move,
                             priced ? priceValuesOf(*priced->prices) : std::vector<detail::FieldValue>(), error);
        if (!moved)
            return false;
        if (*moved)
            continue;
        const auto first = std::find_if(r.applied.cbegin(), r.applied.cend(),
                                        [](const CounterLineMove *m) { return m->how != CounterMove::Undo; });
        if (first == r.applied.cend())
            continue;
        Decimal sum;
        const CounterLineMove *pricing = (*first)->prices ? *first : nullptr;
        for (auto it = first; it != r.applied.cend(); ++it) {
            sum += (*it)->delta;
            if ((*it)->how == CounterMove::Apply && (*it)->prices)
                pricing = *it;
        }
        if (!q && !(q = detail::fieldOf(db, u"CGOODS"_s, u"tradeqty"_s, error)))
            return false;
        const Decimal quantity = sum.round(q->decimals);
        if (!quantity.fits(q->width, q->decimals))
            return detail::fail(error,
                                u"CGOODS.tradeqty would become %1, wider than its field"_s.arg(quantity.toString()));
        std::vector<detail::FieldValue> values{
            {u"ctmno"_s, r.ctmno}, {u"goodno"_s, r.goodno}, {u"tradeqty"_s, QVariant::fromValue(quantity)}};
        if (pricing) {
            const std::vector<detail::FieldValue> prices = priceValuesOf(*pricing->prices);
            values.insert(values.end(), prices.begin(), prices.end());
        }
        if (!detail::appendRow(db, u"CGOODS"_s, values, error))
            return false;
    }
    return true;
}

bool moveShippedQuantity(engine::Database &db, const QString &upno, int upkno, const Decimal &delta, QString *error)
{
    return moveLinkedLine(db, u"UPOITEM"_s, u"upno"_s, upno, u"pkno"_s, upkno, u"shipqty"_s, delta, error);
}

bool moveReturnedQuantity(engine::Database &db, const QString &dsno, int dpkno, const Decimal &delta, QString *error)
{
    return moveLinkedLine(db, u"CS_DSITEM"_s, u"tradeno"_s, dsno, u"pkno"_s, dpkno, u"upbqty"_s, delta, error);
}

std::optional<std::vector<StockMove>> csStockLines(engine::Database &db, QString *error)
{
    std::vector<CountedLine> lines;
    if (!readLines(db, u"CABINET"_s, u"CABITEM"_s, u"cabino"_s, u"stno"_s, u"tradeqty"_s, -1, lines, error) ||
        !readLines(db, u"UPOB"_s, u"UPITEM"_s, u"upno"_s, u"stno"_s, u"tradeqty"_s, +1, lines, error) ||
        !readAccessoryLines(db, false, -1, lines, error))
        return std::nullopt;
    std::vector<StockMove> out;
    out.reserve(lines.size());
    for (const CountedLine &l : lines)
        out.push_back({l.code, l.goodno, l.quantity, StockScope::WarehouseAndTotal});
    return out;
}

bool rebuildCounterStock(engine::Database &db, QString *error, const StockNotice &notice)
{
    engine::Transaction t(db, {u"CS"_s});
    if (!t.ok())
        return detail::fail(error, t.error());
    std::vector<CountedLine> lines;
    if (!readLines(db, u"CABINET"_s, u"CABITEM"_s, u"cabino"_s, u"ctmno"_s, u"tradeqty"_s, +1, lines, error) ||
        !readAccessoryLines(db, true, +1, lines, error) ||
        !readLines(db, u"UPOI"_s, u"UPOITEM"_s, u"upno"_s, u"ctmno"_s, u"tradeqty"_s, -1, lines, error) ||
        !readLines(db, u"UPOB"_s, u"UPITEM"_s, u"upno"_s, u"ctmno"_s, u"tradeqty"_s, -1, lines, error) ||
        !readLines(db, u"CTMGCHK"_s, u"CGKITEM"_s, u"ctmgkno"_s, u"ctmno"_s, u"qtyb"_s, +1, lines, error) ||
        !readLines(db, u"CTMGCHK"_s, u"CGKITEM"_s, u"ctmgkno"_s, u"ctmno"_s, u"qtya"_s, -1, lines, error))
        return false;
    std::map<std::pair<QString, QString>, Decimal> totals;
    for (const CountedLine &l : lines)
        totals[{engine::big5::key(l.code, 10), engine::big5::key(l.goodno, 20)}] += l.quantity;

    if (!db.exec(u"UPDATE CGOODS SET tradeqty = 0"_s, {}, error))
        return false;
    if (notice)
        notice(u"正在比對庫存資料..."_s);
    for (const auto &[key, total] : totals) {
        const auto recno =
            detail::firstRecno(db, u"CGOODS"_s, u"ctmno = ? AND goodno = ?"_s, {key.first, key.second}, error);
        if (!recno)
            return false;
        const bool ok =
            *recno != 0
                ? detail::setRow(db, u"CGOODS"_s, *recno, {{u"tradeqty"_s, QVariant::fromValue(total)}}, error)
                : detail::appendRow(
                      db, u"CGOODS"_s,
                      {{u"ctmno"_s, key.first}, {u"goodno"_s, key.second}, {u"tradeqty"_s, QVariant::fromValue(total)}},
                      error);
        if (!ok)
            return false;
    }
    if (!t.commit())
        return detail::fail(error, t.error());
    return true;
}

} // namespace database::rules
