// The stock recalculation and the carry-forward on a large store: 10,000 goods in 20 warehouses and 1,000,000
// document lines (400,000 sales lines of 40,000 sales, 200,000 purchase lines of 20,000 purchases, 100,000
// transfer lines counted out and in, 300,000 stock-count lines of 3,000 counts: 1,100,000 movements), dated over
// 2024.
// - "重新計算庫存" (`recalculateStock`: every line read inside its transaction, DGOODS refilled, GOODS set) against
//   one hand-written SQL rebuild of the same figures (an INSERT … SELECT … GROUP BY warehouse and goods over the
//   first headers, then GOODS set from DGOODS), each in one transaction on the same connection, taking turns which
//   runs first, with what each leaves in DGOODS and GOODS compared row by row;
// - the carry-forward to the middle of the year (`runCarryForward`: the checks, the checked backup of the whole
//   folder, the reading of what goes, the opening documents, the sixteen tables in one transaction), once.

#include "windowbench.h"

#include "database/builders.h"
#include "database/rules/stockrecalc.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/statements.h"
#include "inventory/carryforward.h"
#include "runtime/env.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>

#include <sqlite3.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr const char *kWho = "bench_stock";
constexpr int kGoods = 10'000;
constexpr int kWarehouses = 20;
constexpr int kSales = 40'000, kSaleLines = 10;
constexpr int kPurchases = 20'000, kPurchaseLines = 10;
constexpr int kTransferLines = 100'000;
constexpr int kCounts = 3'000, kCountLines = 100;

QVariant num(int v)
{
    return QVariant::fromValue(engine::Decimal::fromInt(v));
}

QString goods(int i)
{
    return QString::asprintf("G%05d", i % kGoods);
}

QString warehouse(int i)
{
    return QString::asprintf("W%02d", i % kWarehouses);
}

QDate dateOf(int i)
{
    return QDate(2024, 1, 1).addDays(i % 366);
}

struct Fixture : bench::WindowFixture
{
};

// Headers of `count` documents and `perHeader` lines each, numbered by `prefix`.
void fillDocuments(engine::DataSession &s, const QString &header, const QString &lines, const char *prefix, int count,
                   int perHeader)
{
    const int hNo = bench::fieldAt(kWho, s, header, u"tradeno"_s), hSt = bench::fieldAt(kWho, s, header, u"stno"_s),
              hDate = bench::fieldAt(kWho, s, header, u"tradedate"_s),
              hTotal = bench::fieldAt(kWho, s, header, u"tamount"_s);
    const int hMark = header == u"OUTP"_s ? bench::fieldAt(kWho, s, header, u"stmark"_s) : -1;
    bench::fillTable(kWho, s, header, count, [&](QVariantList &row, int i) {
        row[hNo] = QString::asprintf("%s%07d", prefix, i);
        row[hSt] = warehouse(i);
        row[hDate] = dateOf(i);
        row[hTotal] = num(100 + i % 900);
        if (hMark >= 0 && i % 50 == 0)
            row[hMark] = 1; // a sale that moved no stock
    });
    const int lNo = bench::fieldAt(kWho, s, lines, u"tradeno"_s), lGood = bench::fieldAt(kWho, s, lines, u"goodno"_s),
              lQty = bench::fieldAt(kWho, s, lines, u"tradeqty"_s),
              lDate = bench::fieldAt(kWho, s, lines, u"tradedate"_s);
    bench::fillTable(kWho, s, lines, count * perHeader, [&](QVariantList &row, int i) {
        row[lNo] = QString::asprintf("%s%07d", prefix, i / perHeader);
        row[lGood] = goods(i * 7);
        row[lQty] = num(1 + i % 5);
        row[lDate] = dateOf(i / perHeader);
    });
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.openStore(kWho);
    QString err;
    if (!database::_indexcs(*f.db, {}, &err) || !database::_indexga(*f.db, {}, &err))
        bench::die(kWho, err);
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s});
    const int goodno = bench::fieldAt(kWho, s, u"GOODS"_s, u"goodno"_s);
    bench::fillTable(kWho, s, u"GOODS"_s, kGoods, [&](QVariantList &row, int i) { row[goodno] = goods(i); });
    fillDocuments(s, u"OUTP"_s, u"OPITEM"_s, "S", kSales, kSaleLines);
    fillDocuments(s, u"INP"_s, u"IPITEM"_s, "P", kPurchases, kPurchaseLines);
    const int tNo = bench::fieldAt(kWho, s, u"TRITEM"_s, u"tradeno"_s),
              tSt = bench::fieldAt(kWho, s, u"TRITEM"_s, u"stno"_s),
              tIst = bench::fieldAt(kWho, s, u"TRITEM"_s, u"istno"_s),
              tGood = bench::fieldAt(kWho, s, u"TRITEM"_s, u"goodno"_s),
              tQty = bench::fieldAt(kWho, s, u"TRITEM"_s, u"tradeqty"_s),
              tDate = bench::fieldAt(kWho, s, u"TRITEM"_s, u"tradedate"_s);
    bench::fillTable(kWho, s, u"TRITEM"_s, kTransferLines, [&](QVariantList &row, int i) {
        row[tNo] = QString::asprintf("T%07d", i / 10);
        row[tSt] = warehouse(i);
        row[tIst] = warehouse(i + 1);
        row[tGood] = goods(i * 3);
        row[tQty] = num(1);
        row[tDate] = dateOf(i / 10);
    });
    const int kNo = bench::fieldAt(kWho, s, u"SGOODS"_s, u"tradeno"_s),
              kDate = bench::fieldAt(kWho, s, u"SGOODS"_s, u"datadate"_s);
    bench::fillTable(kWho, s, u"SGOODS"_s, kCounts, [&](QVariantList &row, int i) {
        row[kNo] = QString::asprintf("K%07d", i);
        row[kDate] = dateOf(i * 7);
    });
    const int cNo = bench::fieldAt(kWho, s, u"SGITEM"_s, u"tradeno"_s),
              cSt = bench::fieldAt(kWho, s, u"SGITEM"_s, u"stno"_s),
              cGood = bench::fieldAt(kWho, s, u"SGITEM"_s, u"goodno"_s),
              cQty = bench::fieldAt(kWho, s, u"SGITEM"_s, u"tradeqty"_s);
    bench::fillTable(kWho, s, u"SGITEM"_s, kCounts * kCountLines, [&](QVariantList &row, int i) {
        row[cNo] = QString::asprintf("K%07d", i / kCountLines);
        row[cSt] = warehouse(i / kCountLines);
        row[cGood] = goods(i);
        // Counted differences with a fourth decimal (−3.0015 … 3.0015): the stock keeps three, rounded per line.
        row[cQty] = QVariant::fromValue(engine::Decimal((i % 7 - 3) * 10'005, 4));
    });
    if (!t.commit())
        bench::die(kWho, t.error());
    return f;
}

// The same figures by one hand-written rebuild: the first header of each number gathered once per header table
// (numbers are not unique by themselves), every movement summed per warehouse and goods straight into DGOODS (the
// counts' differences rounded to three decimals per line, half away from zero; sales without a header and sales
// that moved no stock left out, other lines without a header at the blank warehouse), then GOODS from the
// warehouse rows (transfers cancel out there).
const char *const kDirectRebuild[] = {
    "DELETE FROM DGOODS",
    "INSERT INTO DGOODS (stno, goodno, quantity) "
    "WITH o AS MATERIALIZED (SELECT min(recno), tradeno, stno, stmark FROM OUTP GROUP BY tradeno),"
    " i AS MATERIALIZED (SELECT min(recno), tradeno, stno FROM INP GROUP BY tradeno),"
    " ib AS MATERIALIZED (SELECT min(recno), tradeno, stno FROM INPBACK GROUP BY tradeno),"
    " ob AS MATERIALIZED (SELECT min(recno), tradeno, stno FROM OUTBACK GROUP BY tradeno)"
    " SELECT stno, goodno, SUM(q) FROM ("
    " SELECT h.stno AS stno, l.goodno AS goodno, -l.tradeqty AS q FROM OPITEM l JOIN o h ON h.tradeno = l.tradeno"
    "  WHERE h.stmark <> 1"
    " UNION ALL SELECT COALESCE(h.stno, ''), l.goodno, l.tradeqty FROM IPITEM l LEFT JOIN i h ON h.tradeno = l.tradeno"
    " UNION ALL SELECT COALESCE(h.stno, ''), l.goodno, -l.tradeqty FROM IBITEM l LEFT JOIN ib h"
    "  ON h.tradeno = l.tradeno"
    " UNION ALL SELECT COALESCE(h.stno, ''), l.goodno, l.tradeqty FROM OBITEM l LEFT JOIN ob h"
    "  ON h.tradeno = l.tradeno"
    " UNION ALL SELECT stno, goodno, CASE WHEN tradeqty < 0 THEN (tradeqty - 5) / 10 ELSE (tradeqty + 5) / 10 END"
    "  FROM SGITEM"
    " UNION ALL SELECT stno, goodno, -tradeqty FROM TRITEM"
    " UNION ALL SELECT istno, goodno, tradeqty FROM TRITEM"
    ") GROUP BY stno, goodno",
    "UPDATE GOODS SET quantity = COALESCE((SELECT SUM(d.quantity) FROM DGOODS d WHERE d.goodno = GOODS.goodno), 0)",
};

// What a rebuild leaves: every DGOODS row (warehouse, goods, quantity) in that order, then every goods' quantity.
QStringList stockRows(engine::Database &db)
{
    QStringList rows;
    QString err;
    for (const char *sql : {"SELECT stno || ' ' || goodno || ' ' || quantity FROM DGOODS ORDER BY stno, goodno",
                            "SELECT goodno || ' ' || quantity FROM GOODS ORDER BY goodno, recno"}) {
        engine::Statement st = db.prepare(QString::fromLatin1(sql), &err);
        if (!st)
            bench::die(kWho, err);
        while (st.step())
            rows << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
        if (!st.ok())
            bench::die(kWho, st.error());
    }
    return rows;
}

// Each iteration: the hand-written rebuild and the recalculation, taking turns which runs first, and what each
// left compared row by row; the iteration's time is the recalculation's, with the rebuild's time and the ratio
// beside it.
void recalculationAgainstDirectRebuild(benchmark::State &state)
{
    Fixture &f = fixture();
    const auto rebuildByHand = [&] {
        engine::Transaction t(*f.db, {u"ST"_s});
        QString err;
        for (const char *sql : kDirectRebuild)
            if (!f.db->exec(QString::fromLatin1(sql), {}, &err))
                bench::die(kWho, err);
        if (!t.commit())
            bench::die(kWho, t.error());
    };
    const auto recalculate = [&] {
        QString err;
        if (!database::rules::recalculateStock(*f.db, &err))
            bench::die(kWho, err);
    };
    double engineSeconds = 0, directSeconds = 0;
    bool handFirst = false;
    for (auto _ : state) {
        // Each side's result is read (untimed) before the other rebuilds the same tables.
        QStringList hand, rule;
        double seconds = 0;
        for (int side = 0; side < 2; ++side) {
            const bool byHand = (side == 0) == handFirst;
            const auto start = std::chrono::steady_clock::now();
            byHand ? rebuildByHand() : recalculate();
            const double s = bench::secondsSince(start);
            (byHand ? directSeconds : engineSeconds) += s;
            if (!byHand)
                seconds = s;
            (byHand ? hand : rule) = stockRows(*f.db);
        }
        handFirst = !handFirst;
        if (hand != rule)
            bench::die(kWho,
                       u"the recalculation left %1 rows, the hand-written rebuild %2, or they differ"_s.arg(rule.size())
                           .arg(hand.size()));
        state.SetIterationTime(seconds);
    }
    state.counters["direct_ms"] = directSeconds * 1000.0 / double(state.iterations());
    state.counters["x_direct"] = directSeconds > 0 ? engineSeconds / directSeconds : 0;
}
BENCHMARK(recalculationAgainstDirectRebuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void carryForwardAtHalfWay(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString program = f.dir.filePath(u"program"_s);
    QDir().mkpath(program);
    runtime::env().setProgramFolder(program);
    runtime::env()._xtoday = QDate(2025, 1, 5);
    runtime::Settings::instance().setMark(u'8', 11, 20, u"BAL"_s);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::DataSession s(*f.db);
        const auto r = inventory::runCarryForward(s, inventory::CarryForwardKind::Full, QDate(2024, 6, 30), program);
        if (r.outcome != inventory::CarryForwardOutcome::Done)
            bench::die(kWho, r.message);
        state.SetIterationTime(bench::secondsSince(start));
    }
}
BENCHMARK(carryForwardAtHalfWay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
