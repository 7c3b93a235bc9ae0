// The placement window and the placement's save through the document kit's unit on a large store: 100,000
// stored placements of two lines, 200,000 warehouse-stock rows (1,000 goods in 200 warehouses), the stock refusal
// on:
// - cabinet opened by its registered name with the menu's pad and bar until painted, then closed (the header view
//   over every placement, the first placement's main and accessory lines);
// - a new placement of 200 lines saved (the lines readied, the stock refusal summed per goods inside the
//   transaction, warehouse, total and counter stock moved, header and lines written in one transaction);
// - an edit of that placement saved (the stored 200 lines undone, the new ones applied);
// - the same through the placement window's buttons as a clerk presses them: New, Save, Edit, Save and Delete, each
//   until the window has painted again.
// Each figure is the wall time of the step; the peak resident size is printed at the end.

#include "consignmentbench.h"

#include "consignment/consignmentwindows.h"
#include "consignment/placementrules.h"
#include "database/builders.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPlacements = 100'000;
constexpr int kGoods = 1'000;
constexpr int kWarehouses = 200;
constexpr int kLines = 200;
constexpr const char *kWho = "bench_placement";

using consignmentbench::num;

int fieldAt(engine::DataSession &s, const QString &table, const QString &field)
{
    return bench::fieldAt(kWho, s, table, field);
}

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    consignmentbench::openConsignmentStore(f, kWho);
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s, u"CS"_s});
    const int goodno = fieldAt(s, u"GOODS"_s, u"goodno"_s);
    bench::fillTable(kWho, s, u"GOODS"_s, kGoods,
                     [&](QVariantList &row, int i) { row[goodno] = QString::asprintf("G%05d", i); });
    const int dStno = fieldAt(s, u"DGOODS"_s, u"stno"_s), dGood = fieldAt(s, u"DGOODS"_s, u"goodno"_s),
              dQty = fieldAt(s, u"DGOODS"_s, u"quantity"_s);
    bench::fillTable(kWho, s, u"DGOODS"_s, kGoods * kWarehouses, [&](QVariantList &row, int i) {
        row[dStno] = QString::asprintf("W%03d", i / kGoods);
        row[dGood] = QString::asprintf("G%05d", i % kGoods);
        row[dQty] = num(1'000'000);
    });
    const int hNo = fieldAt(s, u"CABINET"_s, u"cabino"_s), hCtm = fieldAt(s, u"CABINET"_s, u"ctmno"_s),
              hSt = fieldAt(s, u"CABINET"_s, u"stno"_s), hDate = fieldAt(s, u"CABINET"_s, u"datadate"_s);
    bench::fillTable(kWho, s, u"CABINET"_s, kPlacements, [&](QVariantList &row, int i) {
        row[hNo] = QString::asprintf("B%07d", i);
        row[hCtm] = QString::asprintf("C%04d", i % 2000);
        row[hSt] = QString::asprintf("W%03d", i % kWarehouses);
        row[hDate] = QDate(2026, 1, 1).addDays(i % 300);
    });
    const int lNo = fieldAt(s, u"CABITEM"_s, u"cabino"_s), lGood = fieldAt(s, u"CABITEM"_s, u"goodno"_s),
              lQty = fieldAt(s, u"CABITEM"_s, u"tradeqty"_s), lKey = fieldAt(s, u"CABITEM"_s, u"pkno"_s);
    bench::fillTable(kWho, s, u"CABITEM"_s, kPlacements * 2, [&](QVariantList &row, int i) {
        row[lNo] = QString::asprintf("B%07d", i / 2);
        row[lGood] = QString::asprintf("G%05d", i % kGoods);
        row[lQty] = num(1);
        row[lKey] = i % 2 + 1;
    });
    consignmentbench::fillCustomers(kWho, s, 10);
    if (!t.commit())
        bench::die(kWho, t.error());
    return f;
}

void cabinetOpened(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    framework::setCurrentDatabase(f.db.get());
    consignment::registerWindows();
    consignmentbench::timeWindowOpening(state, kWho, u"cabinet"_s, {2, 1});
}
BENCHMARK(cabinetOpened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void placementOf200LinesSaved(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    runtime::Settings::instance().setMark(u'2', 358, 1, u"1"_s); // the stock refusal on
    // The numbers run on across repetitions: a number an earlier repetition stored would fail the save as taken.
    static int n = 0;
    for (auto _ : state) {
        engine::DataSession s(*f.db);
        const framework::DocumentViews v = consignment::placementViews(s);
        const QString number = QString::asprintf("N%07d", n++);
        consignmentbench::typeDocument(v, u"cabino"_s, u"datadate"_s, number, true, 2, kLines, kGoods);
        auto start = std::chrono::steady_clock::now();
        {
            consignment::preparePlacement(v, 0);
            const auto r = documents::saveStockDocument(v, consignment::placementRules(v),
                                                        consignment::placementSaveOptions(true));
            if (!r.save.saved)
                bench::die(kWho, r.save.error + r.save.hookMessage);
        }
        state.SetIterationTime(bench::secondsSince(start));
        v.headerView()->requery();
        v.headerView()->locate(u"cabino"_s, number);
        v.detail(1)->requery();
        consignmentbench::typeDocument(v, u"cabino"_s, u"datadate"_s, number, false, 3, kLines, kGoods);
        start = std::chrono::steady_clock::now();
        {
            consignment::preparePlacement(v, 0);
            const auto r = documents::saveStockDocument(v, consignment::placementRules(v),
                                                        consignment::placementSaveOptions(false));
            if (!r.save.saved)
                bench::die(kWho, r.save.error + r.save.hookMessage);
        }
        state.counters["edit_ms"] += bench::secondsSince(start) * 1000.0 / double(state.max_iterations);
    }
}
BENCHMARK(placementOf200LinesSaved)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The placement window as a clerk saves in it (consignmentbench::counterRound): new, save, edit, save, delete.
void cabinetSaveEditAndDeleteOf200Lines(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    framework::setCurrentDatabase(f.db.get());
    consignment::registerWindows();
    runtime::Settings::instance().setMark(u'2', 358, 1, u"1"_s); // the stock refusal on
    consignmentbench::CounterRound c;
    c.window = u"cabinet"_s;
    c.args = {2, 1};
    c.header = consignment::kPlacementHeader.toString();
    c.lineView = consignment::kPlacementLines.toString();
    c.linesTable = u"CABITEM"_s;
    c.keyField = u"cabino"_s;
    c.dateField = u"datadate"_s;
    c.lines = kLines;
    c.goods = kGoods;
    bench::DocumentRound r = consignmentbench::counterRound(*f.db, c);
    r.floor = consignment::placementRules({});
    r.floorChecks = {u"CTM"_s, u"ctmno"_s, true};    // the customer and every line's goods on file
    r.floorRefusal = bench::FloorRefusal::Warehouse; // the refusal is on in this fixture
    // Beside the fixture's own documents: none more, then 10^4 and 10^6 more; the delete moves on to the document after
    // the one saved.
    bench::timeRoundAmongStored(state, kWho, r);
}
BENCHMARK(cabinetSaveEditAndDeleteOf200Lines)->Apply(bench::fixtureAndStoredSizes);

} // namespace
