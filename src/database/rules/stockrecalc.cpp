/*
 * Recomputes the stock figures by reading stored document lines as signed moves, totalling them in
 * memory and replacing what the two stock tables held. Reading and writing are separate steps
 * joined only by a vector of StockMove, so rebuildStock knows nothing of documents and works for
 * moves from another source. recalculateStock holds one transaction around both steps. A failing
 * step returns at once, before the commit, leaving its message in `error`.
 */
#include "database/rules/stockrecalc.h"

#include "database/rules/counterstock.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

namespace {

constexpr int kStockDecimals = 3; // GOODS.quantity and DGOODS.quantity are N(13,3)

// The defaults matter: a line without a header under Orphans::BlankWarehouse takes a default
// Header, so it counts, at the blank warehouse.
struct Header
{
    QString stno;
    bool counted = true;
};

// What a line whose header is not on file counts as: sales lines nothing (the sale moved no stock), the other
// documents' lines their quantity at the blank warehouse.
enum class Orphans { LeftOut, BlankWarehouse };

// The first header of each number, in file order, as a seek on the number finds it.
std::optional<QHash<QString, Header>> headers(engine::Database &db, const QString &table, bool withStmark,
                                              QString *error)
{
    QStringList fields{u"stno"_s};
    if (withStmark)
        fields << u"stmark"_s;
    const auto rows = detail::firstRowOfEach(db, table, u"tradeno"_s, fields, error);
    if (!rows)
        return std::nullopt;
    QHash<QString, Header> out;
    // firstRowOfEach has cut the key off each row, so index 0 is stno and index 1 is stmark. Index
    // 1 exists only when withStmark asked for it, which is why that flag is tested first.
    for (auto it = rows->cbegin(); it != rows->cend(); ++it)
        out.insert(it.key(), {detail::trimmed(it->at(0)), !(withStmark && it->at(1).toInt() == 1)});
    return out;
}

// Joins lines to headers in memory: the headers are hashed by number, then the items are read once
// in recno order. `out` is appended to, never cleared, so calls for several documents accumulate;
// a call that fails has added nothing.
bool addDocumentLines(engine::Database &db, const QString &header, const QString &items, int sign, bool withStmark,
                      Orphans orphans, std::vector<StockMove> &out, QString *error)
{
    const auto heads = headers(db, header, withStmark, error);
    if (!heads)
        return false;
    const auto rows =
        detail::selectRows(db, items, {u"tradeno"_s, u"goodno"_s, u"tradeqty"_s}, u"ORDER BY recno"_s, {}, error);
    if (!rows)
        return false;
    for (const QVariantList &r : *rows) {
        // The hash keys were trimmed by firstRowOfEach, so the line's number must be trimmed too
        // or the lookup would miss.
        const auto found = heads->constFind(detail::trimmed(r.at(0)));
        if (found == heads->cend() && orphans == Orphans::LeftOut)
            continue;
        const Header h = found == heads->cend() ? Header{} : *found;
        if (!h.counted)
            continue;
        // Rounding comes before totalling, line by line: two lines of 0.0004 count 0 each, whereas
        // their sum 0.0008 would round to 0.001. A value that does not convert to a number counts
        // as 0.
        const Decimal q = detail::number(r.at(2)).round(kStockDecimals);
        out.push_back({h.stno, detail::trimmed(r.at(1)), sign < 0 ? -q : q, StockScope::WarehouseAndTotal});
    }
    return true;
}

} // namespace

std::optional<std::vector<StockMove>> stStockLines(engine::Database &db, QString *error)
{
    std::vector<StockMove> out;
    if (!addDocumentLines(db, u"OUTP"_s, u"OPITEM"_s, -1, true, Orphans::LeftOut, out, error) ||
        !addDocumentLines(db, u"INP"_s, u"IPITEM"_s, +1, false, Orphans::BlankWarehouse, out, error) ||
        !addDocumentLines(db, u"INPBACK"_s, u"IBITEM"_s, -1, false, Orphans::BlankWarehouse, out, error) ||
        !addDocumentLines(db, u"OUTBACK"_s, u"OBITEM"_s, +1, false, Orphans::BlankWarehouse, out, error))
        return std::nullopt;
    // These lines carry their own warehouse, so no header is looked up, and the quantity keeps its
    // stored sign.
    const auto counts =
        detail::selectRows(db, u"SGITEM"_s, {u"stno"_s, u"goodno"_s, u"tradeqty"_s}, u"ORDER BY recno"_s, {}, error);
    if (!counts)
        return std::nullopt;
    for (const QVariantList &r : *counts)
        out.push_back({detail::trimmed(r.at(0)), detail::trimmed(r.at(1)),
                       detail::number(r.at(2)).round(kStockDecimals), StockScope::WarehouseAndTotal});
    const auto transfers = detail::selectRows(db, u"TRITEM"_s, {u"stno"_s, u"istno"_s, u"goodno"_s, u"tradeqty"_s},
                                              u"ORDER BY recno"_s, {}, error);
    if (!transfers)
        return std::nullopt;
    for (const QVariantList &r : *transfers) {
        const Decimal q = detail::number(r.at(3)).round(kStockDecimals);
        const QString goodno = detail::trimmed(r.at(2));
        // A transfer of 4 gives -4 at stno and +4 at istno. WarehouseOnly keeps both out of the
        // goods total, which they would not change anyway since they cancel.
        out.push_back({detail::trimmed(r.at(0)), goodno, -q, StockScope::WarehouseOnly});
        out.push_back({detail::trimmed(r.at(1)), goodno, q, StockScope::WarehouseOnly});
    }
    return out;
}

bool rebuildStock(engine::Database &db, const std::vector<StockMove> &moves, QString *error, const StockNotice &notice)
{
    // Totalled by hash (codes without their trailing blanks are equal exactly when the Big5 order says so), then
    // put in Big5 order once: far fewer comparisons than keeping a million moves sorted as they come.
    QHash<std::pair<QString, QString>, Decimal> pairTotals;
    // A goods with only WarehouseOnly moves gets no entry here, so its GOODS.quantity stays at the
    // 0 set below.
    QHash<QString, Decimal> goodsTotals;
    pairTotals.reserve(qsizetype(moves.size() / 4));
    for (const StockMove &m : moves) {
        const QString goodno = engine::big5::rtrim(m.goodno);
        const Decimal q = m.quantity.round(kStockDecimals);
        // operator[] creates a missing entry, so a pair whose moves cancel out still has an entry
        // and gets its row.
        pairTotals[{engine::big5::rtrim(m.stno), goodno}] += q;
        if (m.scope == StockScope::WarehouseAndTotal)
            goodsTotals[goodno] += q;
    }
    std::vector<std::pair<std::pair<QString, QString>, Decimal>> pairs;
    pairs.reserve(size_t(pairTotals.size()));
    for (auto it = pairTotals.cbegin(); it != pairTotals.cend(); ++it)
        pairs.emplace_back(it.key(), it.value());
    pairTotals.clear();
    // Warehouse first, then goods: (B,1), (A,2), (A,1) becomes (A,1), (A,2), (B,1), and the rows
    // are appended in that order. The hash made the pairs distinct, so an unstable sort is enough.
    std::sort(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) {
        const int c = engine::big5::compare(a.first.first, b.first.first);
        return c != 0 ? c < 0 : engine::big5::compare(a.first.second, b.first.second) < 0;
    });
    std::vector<std::pair<QString, Decimal>> goods;
    goods.reserve(size_t(goodsTotals.size()));
    for (auto it = goodsTotals.cbegin(); it != goodsTotals.cend(); ++it)
        goods.emplace_back(it.key(), it.value());
    std::sort(goods.begin(), goods.end(),
              [](const auto &a, const auto &b) { return engine::big5::compare(a.first, b.first) < 0; });

    engine::Transaction t(db);
    if (!t.ok()) {
        if (error)
            *error = t.error();
        return false;
    }
    if (!db.exec(u"DELETE FROM DGOODS"_s, {}, error))
        return false;
    for (const auto &[key, total] : pairs)
        if (!detail::appendRow(
                db, u"DGOODS"_s,
                {{u"stno"_s, key.first}, {u"goodno"_s, key.second}, {u"quantity"_s, QVariant::fromValue(total)}},
                error))
            return false;
    // Clearing first covers the rows the loop below does not reach: goods without moves, and
    // further rows with the same code, since only the first row of a code receives the total.
    if (!db.exec(u"UPDATE GOODS SET quantity = 0"_s, {}, error))
        return false;
    QElapsedTimer sinceNotice;
    if (notice) {
        notice(u"重新計算庫存,請耐心等待.."_s);
        sinceNotice.start();
    }
    bool first = true;
    for (const auto &[goodno, total] : goods) {
        // With notices at least 100 ms apart, codes reached at 0, 40 and 120 ms show the first and
        // third. The timer is running by now because it was started under the same `notice`
        // condition.
        if (notice && (first || sinceNotice.elapsed() >= kStockNoticeIntervalMs)) {
            notice(goodno);
            sinceNotice.restart();
        }
        first = false;
        const auto recno = detail::firstRecno(db, u"GOODS"_s, u"goodno = ?"_s, {goodno}, error);
        if (!recno)
            return false;
        // firstRecno returns nullopt for a failed query but 0 when no row matches; only the former
        // stops the run.
        if (*recno != 0 &&
            !detail::setRow(db, u"GOODS"_s, *recno, {{u"quantity"_s, QVariant::fromValue(total)}}, error))
            return false;
    }
    if (!t.commit()) {
        if (error)
            *error = t.error();
        return false;
    }
    return true;
}

bool recalculateStock(engine::Database &db, QString *error, const StockNotice &notice)
{
    engine::Transaction t(db);
    if (!t.ok()) {
        if (error)
            *error = t.error();
        return false;
    }
    auto moves = stStockLines(db, error);
    if (!moves)
        return false;
    const auto consignment = csStockLines(db, error);
    if (!consignment)
        return false;
    // Both sources must go into one list: rebuildStock empties the tables first, so a call for
    // each would leave only the second source's stock.
    moves->insert(moves->end(), consignment->begin(), consignment->end());
    if (!rebuildStock(db, *moves, error, notice))
        return false;
    if (!t.commit()) {
        if (error)
            *error = t.error();
        return false;
    }
    return true;
}

} // namespace database::rules
