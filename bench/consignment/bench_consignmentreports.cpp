// The consignment reports' selections on a large consignment store:
// - the goods movement report (`pgctmio`) over 1,000,000 placement lines (1,000 goods on 100 customers' counters,
//   ten lines each, a third of them before the period), for a range of ten goods: the line listing and the
//   column listing, gathering the period and the quantities brought forward;
// - the counter stock report (`pctmqty`) over 200,000 CGOODS rows, every customer and goods, by goods.
// Each figure is the wall time of one selection; the peak resident size is printed at the end.

#include "consignmentbench.h"

#include "consignment/consignmentreports.h"
#include "consignment/goodsmovement.h"
#include "engine/database.h"
#include "engine/session.h"

#include <benchmark/benchmark.h>

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 1'000;
constexpr int kCustomers = 100;
constexpr int kLines = 1'000'000;
constexpr int kCounters = 200'000;
constexpr const char *kWho = "bench_consignmentreports";

using consignmentbench::num;

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    consignmentbench::openConsignmentStore(f, kWho);
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s, u"CS"_s});
    const int goodno = bench::fieldAt(kWho, s, u"GOODS"_s, u"goodno"_s);
    bench::fillTable(kWho, s, u"GOODS"_s, kGoods,
                     [&](QVariantList &row, int i) { row[goodno] = QString::asprintf("G%05d", i); });
    const int lGood = bench::fieldAt(kWho, s, u"CABITEM"_s, u"goodno"_s),
              lCtm = bench::fieldAt(kWho, s, u"CABITEM"_s, u"ctmno"_s),
              lNo = bench::fieldAt(kWho, s, u"CABITEM"_s, u"cabino"_s),
              lDate = bench::fieldAt(kWho, s, u"CABITEM"_s, u"datadate"_s),
              lQty = bench::fieldAt(kWho, s, u"CABITEM"_s, u"tradeqty"_s);
    bench::fillTable(kWho, s, u"CABITEM"_s, kLines, [&](QVariantList &row, int i) {
        row[lGood] = QString::asprintf("G%05d", i % kGoods);
        row[lCtm] = QString::asprintf("C%04d", (i / kGoods) % kCustomers);
        row[lNo] = QString::asprintf("B%07d", i / 100);
        row[lDate] = QDate(2026, 1, 1).addDays(i % 300);
        row[lQty] = num(1 + i % 7);
    });
    const int cCtm = bench::fieldAt(kWho, s, u"CGOODS"_s, u"ctmno"_s),
              cGood = bench::fieldAt(kWho, s, u"CGOODS"_s, u"goodno"_s),
              cQty = bench::fieldAt(kWho, s, u"CGOODS"_s, u"tradeqty"_s);
    bench::fillTable(kWho, s, u"CGOODS"_s, kCounters, [&](QVariantList &row, int i) {
        row[cCtm] = QString::asprintf("C%04d", i / kGoods);
        row[cGood] = QString::asprintf("G%05d", i % kGoods);
        row[cQty] = num(i % 5);
    });
    if (!t.commit())
        bench::die(kWho, t.error());
    return f;
}

consignment::MovementBounds tenGoods()
{
    consignment::MovementBounds b;
    b.dateFrom = QDate(2026, 4, 1);
    b.dateTo = QDate(2026, 12, 31);
    b.goodsFrom = u"G00100"_s;
    b.goodsTo = u"G00109"_s;
    b.ctmTo = u"C9999"_s;
    return b;
}

void movementLinesOfTenGoods(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    size_t rows = 0;
    for (auto _ : state) {
        const auto moves = consignment::gatherMovements(*f.db, tenGoods(), false);
        rows = consignment::movementLines(*f.db, moves).rows.size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(movementLinesOfTenGoods)->Unit(benchmark::kMillisecond)->Iterations(3);

void movementColumnsOfTenGoods(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    size_t rows = 0;
    for (auto _ : state)
        rows = consignment::movementColumns(consignment::gatherMovements(*f.db, tenGoods(), true)).rows.size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(movementColumnsOfTenGoods)->Unit(benchmark::kMillisecond)->Iterations(3);

void counterStockByGoods(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    consignment::CounterStockBounds b;
    b.ctmTo = u"C9999"_s;
    b.goodsTo = u"G99999"_s;
    b.byGoods = true;
    b.dropZero = true;
    size_t rows = 0;
    for (auto _ : state)
        rows = consignment::counterStockRows(*f.db, b).rows.size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(counterStockByGoods)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
