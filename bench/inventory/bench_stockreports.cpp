// The stock reports' selections on a store of 1,000,000 document lines over 1,000 goods and one year (400,000
// sales lines, 200,000 purchase lines, 100,000 each of sales returns, purchase returns, transfers and placements,
// headers of ten lines each):
// - `pgio` for one goods over the year (its movements and the stock brought forward);
// - `pdgqty` recomputed as at the year's end, every goods and warehouse;
// - `pmonthg` over every goods for one month.
// Each figure is the wall time of one selection; the peak resident size is printed at the end.

#include "windowbench.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "inventory/stockreports.h"

#include <benchmark/benchmark.h>

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 1'000;
constexpr const char *kWho = "bench_stockreports";
const QDate kStart(2026, 1, 1);

QVariant num(int v)
{
    return QVariant::fromValue(engine::Decimal::fromInt(v));
}

// `lines` lines of `items` under headers of ten lines in `header` (none when empty), numbered by `key`.
void fill(engine::DataSession &s, const QString &header, const QString &items, const QString &key,
          const QString &dateField, int lines, int offset)
{
    const int good = bench::fieldAt(kWho, s, items, u"goodno"_s), no = bench::fieldAt(kWho, s, items, key),
              date = bench::fieldAt(kWho, s, items, dateField), qty = bench::fieldAt(kWho, s, items, u"tradeqty"_s);
    const bool transfer = items == u"TRITEM"_s;
    const int from = transfer ? bench::fieldAt(kWho, s, items, u"stno"_s) : -1,
              to = transfer ? bench::fieldAt(kWho, s, items, u"istno"_s) : -1;
    bench::fillTable(kWho, s, items, lines, [&](QVariantList &row, int i) {
        row[good] = QString::asprintf("G%05d", (i * 7 + offset) % kGoods);
        row[no] = QString::asprintf("N%08d", i / 10);
        row[date] = kStart.addDays((i + offset) % 365);
        row[qty] = num(1 + i % 9);
        if (transfer) {
            row[from] = QString::asprintf("W%02d", i % 20);
            row[to] = QString::asprintf("W%02d", (i + 1) % 20);
        }
    });
    if (header.isEmpty())
        return;
    const int hNo = bench::fieldAt(kWho, s, header, key), hDate = bench::fieldAt(kWho, s, header, dateField),
              hStno = bench::fieldAt(kWho, s, header, u"stno"_s);
    bench::fillTable(kWho, s, header, lines / 10, [&](QVariantList &row, int i) {
        row[hNo] = QString::asprintf("N%08d", i);
        row[hDate] = kStart.addDays((i * 10 + offset) % 365);
        row[hStno] = QString::asprintf("W%02d", i % 20);
    });
}

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    f.openStore(kWho);
    QString err;
    if (!database::_indexcs(*f.db, {}, &err))
        bench::die(kWho, err);
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s, u"CS"_s});
    const int goodno = bench::fieldAt(kWho, s, u"GOODS"_s, u"goodno"_s);
    bench::fillTable(kWho, s, u"GOODS"_s, kGoods,
                     [&](QVariantList &row, int i) { row[goodno] = QString::asprintf("G%05d", i); });
    fill(s, u"OUTP"_s, u"OPITEM"_s, u"tradeno"_s, u"tradedate"_s, 400'000, 0);
    fill(s, u"INP"_s, u"IPITEM"_s, u"tradeno"_s, u"tradedate"_s, 200'000, 1);
    fill(s, u"OUTBACK"_s, u"OBITEM"_s, u"tradeno"_s, u"tradedate"_s, 100'000, 2);
    fill(s, u"INPBACK"_s, u"IBITEM"_s, u"tradeno"_s, u"tradedate"_s, 100'000, 3);
    fill(s, QString(), u"TRITEM"_s, u"tradeno"_s, u"tradedate"_s, 100'000, 4);
    fill(s, u"CABINET"_s, u"CABITEM"_s, u"cabino"_s, u"datadate"_s, 100'000, 5);
    if (!t.commit())
        bench::die(kWho, t.error());
    return f;
}

void goodsMovementsOverAYear(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    size_t rows = 0;
    for (auto _ : state)
        rows = inventory::goodsMovementRows(*f.db, {u"G00500"_s, QDate(2026, 2, 1), QDate(2026, 12, 31), QString()})
                   ->rows.size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(goodsMovementsOverAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void recomputedStockOfEveryGoods(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    inventory::WarehouseStockBounds b;
    b.goodsTo = u"G99999"_s;
    b.stnoTo = u"W99"_s;
    b.recompute = true;
    b.endDate = QDate(2026, 12, 31);
    size_t rows = 0;
    for (auto _ : state)
        rows = inventory::warehouseStockRows(*f.db, b)->rows.size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(recomputedStockOfEveryGoods)->Unit(benchmark::kMillisecond)->Iterations(3);

void periodSummaryOfEveryGoods(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    size_t rows = 0;
    for (auto _ : state)
        rows = inventory::periodSummaryRows(
                   *f.db, {QDate(2026, 6, 1), QDate(2026, 6, 30), QString(), u"G99999"_s, inventory::SummaryZeros::Show})
                   ->rows.size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(periodSummaryOfEveryGoods)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
