// The consignment reports' selections on a large consignment store:
// - the goods movement report (`pgctmio`) over 1,000,000 placement lines (1,000 goods on 100 customers' counters,
//   ten lines each, a third of them before the period), for a range of ten goods: the line listing and the
//   column listing, gathering the period and the quantities brought forward;
// - the counter stock report (`pctmqty`) over 200,000 CGOODS rows, every customer and goods, by goods, against the
//   same selection written by hand on the SQLite C API (the floor), the rows compared one by one.
// Each figure is the wall time of one selection; the peak resident size is printed at the end.

#include "consignmentbench.h"

#include "consignment/consignmentreports.h"
#include "consignment/goodsmovement.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/value.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <sqlite3.h>

#include <chrono>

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

// One row of the counter stock report as both sides give it: customer, goods, stock (units of 3 decimals), the
// goods' name.
struct StockRow
{
    QString ctmno, goodno;
    qint64 quantity = 0;
    QString goodname;
    bool operator==(const StockRow &) const = default;
};

// The same selection written by hand on the SQLite C API, the report's floor: every counter row in the ranges with
// its goods' fields and its customer's name (the first master row of each code, as a seek finds it), zero stock
// left out, by goods, customer and file order; each row read into its values.
std::vector<StockRow> counterStockByHand(engine::Database &db)
{
    sqlite3 *h = db.handle();
    sqlite3_stmt *st = nullptr;
    const char *sql =
        "SELECT l.ctmno, l.goodno, l.discrate, l.price, l.tradeqty, g.goodname, g.kindno, g.scost, g.cost, g.unit,"
        " g.safeqty, g.stopmark, g.pquan1, g.pquan2, g.gwunit, g.punit1, g.punit2, c.ctmname FROM CGOODS l"
        " LEFT JOIN GOODS g ON g.recno = (SELECT min(recno) FROM GOODS WHERE goodno = l.goodno)"
        " LEFT JOIN CTM c ON c.recno = (SELECT min(recno) FROM CTM WHERE ctmno = l.ctmno)"
        " WHERE l.goodno BETWEEN '' AND 'G99999' AND l.ctmno BETWEEN '' AND 'C9999' AND l.tradeqty <> 0"
        " ORDER BY l.goodno, l.ctmno, l.recno";
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(h)));
    const auto text = [st](int i) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    };
    std::vector<StockRow> out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back({text(0), text(1), sqlite3_column_int64(st, 4), text(5)});
    sqlite3_finalize(st);
    return out;
}

// The report's selection (`counterStockRows`) against the floor in the same iteration, the rows compared one by
// one; the iteration's time is the report's, the floor's time and the ratio beside it.
void counterStockByGoods(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    consignment::CounterStockBounds b;
    b.ctmTo = u"C9999"_s;
    b.goodsTo = u"G99999"_s;
    b.byGoods = true;
    b.dropZero = true;
    size_t rows = 0;
    double report = 0, floor = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const documents::PrintRows t = consignment::counterStockRows(*f.db, b);
        const double seconds = bench::secondsSince(start);
        state.SetIterationTime(seconds);
        report += seconds;
        rows = t.rows.size();
        start = std::chrono::steady_clock::now();
        const std::vector<StockRow> byHand = counterStockByHand(*f.db);
        floor += bench::secondsSince(start);
        std::vector<StockRow> listed;
        listed.reserve(t.rows.size());
        for (size_t i = 0; i < t.rows.size(); ++i)
            listed.push_back({t.at(i, u"ctmno"_s).toString().trimmed(), t.at(i, u"goodno"_s).toString().trimmed(),
                              engine::toDecimal(t.at(i, u"tradeqty"_s)).value_or(engine::Decimal()).unitsAt(3),
                              t.at(i, u"goodname"_s).toString().trimmed()});
        if (listed != byHand)
            bench::die(kWho,
                       u"the counter stock report listed %1 rows, the floor %2, or they differ"_s.arg(listed.size())
                           .arg(byHand.size()));
    }
    state.counters["rows"] = double(rows);
    state.counters["floor_ms"] = floor * 1000.0 / double(state.iterations());
    state.counters["x_floor"] = floor > 0 ? report / floor : 0;
}
BENCHMARK(counterStockByGoods)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
