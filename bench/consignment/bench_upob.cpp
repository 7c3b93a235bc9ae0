// The counter return's save through the document kit's unit on a large counter stock: 100,000 CGOODS rows (100
// customers with 1,000 goods each), the counter-stock refusal on (8/337 "1"):
// - a new return of 200 lines saved (the lines readied, the refusal summed per goods on CGOODS inside the
//   transaction, counter, warehouse and total stock moved, header and lines written in one transaction);
// - an edit of that return saved (the stored 200 lines counted back and undone, the new ones applied);
// - the same through the return window's buttons as a clerk presses them: New, Save, Edit, Save and Delete, each
//   until the window has painted again.
// Beside it, on a store of its own with 100,000 stored returns of two lines each:
// - upob opened by its registered name with the menu's pad and bar until painted, then closed (the header view
//   over every return, the first return's lines, the window's lists).
// Each figure is the wall time of the step; the peak resident size is printed at the end.

#include "consignmentbench.h"

#include "consignment/consignmentwindows.h"
#include "consignment/upobrules.h"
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

constexpr int kCustomers = 100;
constexpr int kGoods = 1'000;
constexpr int kLines = 200;
constexpr int kReturns = 100'000;
constexpr const char *kWho = "bench_upob";

using consignmentbench::num;

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    return consignmentbench::counterStoreFixture(f, kWho, kCustomers, kGoods);
}

void saveTimed(const framework::DocumentViews &v, bool isNew)
{
    consignment::prepareCounterReturn(v, 0);
    const auto r = documents::saveStockDocument(v, consignment::counterReturnRules(v),
                                                consignment::counterReturnSaveOptions(isNew));
    if (!r.save.saved)
        bench::die(kWho, r.save.error + r.save.hookMessage + r.shortfalls.join(u' '));
}

void returnOf200LinesSaved(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    runtime::Settings::instance().setMark(u'8', 337, 1, u"1"_s); // the counter-stock refusal on
    static int n = 0;                                            // numbers never reused across repetitions
    consignmentbench::timeSaveAndEdit(
        state, *f.db, [](engine::DataSession &s) { return consignment::counterReturnViews(s); },
        [] { return QString::asprintf("R%07d", n++); }, kLines, kGoods, {}, saveTimed);
}
BENCHMARK(returnOf200LinesSaved)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The counter return window as a clerk saves in it (consignmentbench::counterRound): new, save, edit, save, delete.
void upobSaveEditAndDeleteOf200Lines(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    framework::setCurrentDatabase(f.db.get());
    consignment::registerWindows();
    runtime::Settings::instance().setMark(u'8', 337, 1, u"1"_s); // the counter-stock refusal on
    consignmentbench::CounterRound c;
    c.window = u"upob"_s;
    c.args = {2, 2};
    c.header = consignment::kReturnHeader.toString();
    c.lineView = consignment::kReturnLines.toString();
    c.linesTable = u"UPITEM"_s;
    c.keyField = u"upno"_s;
    c.dateField = u"tradedate"_s;
    c.lines = kLines;
    c.goods = kGoods;
    c.ctmno = u"C0007"_s;
    bench::DocumentRound r = consignmentbench::counterRound(*f.db, c);
    r.floor = consignment::counterReturnRules({});
    r.floorChecks = {u"CTM"_s, u"ctmno"_s, true};  // the customer and every line's goods on file
    r.floorRefusal = bench::FloorRefusal::Counter; // the refusal is on in this fixture
    // Beside the fixture's own documents: none more, then 10^4 and 10^6 more; the delete moves on to the document after
    // the one saved.
    bench::timeRoundAmongStored(state, kWho, r);
}
BENCHMARK(upobSaveEditAndDeleteOf200Lines)->Apply(bench::fixtureAndStoredSizes);

// A store of 100,000 returns of two lines each, from 2,000 customers into 200 warehouses.
bench::WindowFixture &returnsFixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    consignmentbench::openConsignmentStore(f, kWho);
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s, u"CS"_s});
    auto at = [&](const QString &table, const QString &field) { return bench::fieldAt(kWho, s, table, field); };
    const int goodno = at(u"GOODS"_s, u"goodno"_s);
    bench::fillTable(kWho, s, u"GOODS"_s, kGoods,
                     [&](QVariantList &row, int i) { row[goodno] = QString::asprintf("G%05d", i); });
    const int hNo = at(u"UPOB"_s, u"upno"_s), hCtm = at(u"UPOB"_s, u"ctmno"_s), hSt = at(u"UPOB"_s, u"stno"_s),
              hDate = at(u"UPOB"_s, u"tradedate"_s);
    bench::fillTable(kWho, s, u"UPOB"_s, kReturns, [&](QVariantList &row, int i) {
        row[hNo] = QString::asprintf("U%07d", i);
        row[hCtm] = QString::asprintf("C%04d", i % 2000);
        row[hSt] = QString::asprintf("W%03d", i % 200);
        row[hDate] = QDate(2026, 1, 1).addDays(i % 300);
    });
    const int lNo = at(u"UPITEM"_s, u"upno"_s), lLine = at(u"UPITEM"_s, u"line_no"_s),
              lGood = at(u"UPITEM"_s, u"goodno"_s), lQty = at(u"UPITEM"_s, u"tradeqty"_s);
    bench::fillTable(kWho, s, u"UPITEM"_s, kReturns * 2, [&](QVariantList &row, int i) {
        row[lNo] = QString::asprintf("U%07d", i / 2);
        row[lLine] = num(i % 2 + 1);
        row[lGood] = QString::asprintf("G%05d", i % kGoods);
        row[lQty] = num(1);
    });
    if (!t.commit())
        bench::die(kWho, t.error());
    return f;
}

void upobOpened(benchmark::State &state)
{
    bench::WindowFixture &f = returnsFixture();
    framework::setCurrentDatabase(f.db.get());
    consignment::registerWindows();
    consignmentbench::timeWindowOpening(state, kWho, u"upob"_s, {2, 2});
}
BENCHMARK(upobOpened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
