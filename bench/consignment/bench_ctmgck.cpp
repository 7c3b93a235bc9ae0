// The counter count's save on a large counter stock, through the document kit's unit: a new count of 999 lines
// (the most a count holds: line_no is N(5,1) in CGKITEM and OPITEM) saved on 50,000 CGOODS rows (lines folded and
// completed with their tax shares, the shortfall taken off the counter with the new prices, the generated sales
// document of 999 lines written, in one transaction), and that count edited (every counted quantity changed) and
// saved (the stored lines given back, the new ones applied, the sales document's lines replaced); the same through
// the count window's buttons as a clerk presses them (New, Save, Edit, Save and Delete, each until the window has
// painted again), for a count of 999 lines and, on a store of its own, one of 200; and "帶入資料" of a customer's
// whole counter of 5,000 rows into a new count's lines (the counter read in goods order with the goods' costs, every
// line appended to the table-buffered line view); and the window `ctmgck` opened on 100,000 stored counts of two
// lines each. Each figure is the wall time of the step; the peak resident size is printed at the end.

#include "consignmentbench.h"

#include "consignment/consignmentwindows.h"
#include "consignment/ctmgckload.h"
#include "consignment/ctmgckrules.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "masters/searchwindows.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCustomers = 10;
constexpr int kGoods = 5'000;
constexpr int kLines = 999;
constexpr int kCounts = 100'000;
constexpr const char *kWho = "bench_ctmgck";

using consignmentbench::num;

bench::WindowFixture &counterFixture()
{
    static bench::WindowFixture f;
    return consignmentbench::counterStoreFixture(f, kWho, kCustomers, kGoods);
}

// A count of the first kLines goods of customer C0007's counter (the book quantity as the counter holds it),
// each counted `counted`; a new one, or the stored one with its counted quantities changed.
void typeCount(const framework::DocumentViews &v, const QString &number, bool isNew, int counted)
{
    engine::ViewCursor *h = v.headerView();
    engine::ViewCursor *d = v.detail(1);
    if (isNew) {
        h->appendRow();
        d->requery();
        h->setValue(u"ctmgkno"_s, number);
        h->setValue(u"ctmno"_s, u"C0007"_s);
        h->setValue(u"stno"_s, u"W007"_s);
        h->setValue(u"datadate"_s, QDate(2026, 12, 21));
        h->setValue(u"tradeno"_s, u"S"_s + number.mid(1));
        h->setValue(u"taxmark"_s, num(1));
        for (int l = 0; l < kLines; ++l) {
            d->appendRow();
            d->setValue(u"goodno"_s, QString::asprintf("G%05d", l));
            d->setValue(u"qtya"_s, num(1'000'000));
            d->setValue(u"price"_s, num(120));
            d->setValue(u"odis"_s, num(85));
            d->setValue(u"oprice"_s, num(102));
        }
    }
    for (bool more = d->first(); more; more = d->next())
        d->setValue(u"qtyb"_s, num(counted));
}

void saveTimed(const framework::DocumentViews &v, bool isNew)
{
    if (const QString refused = consignment::prepareCounterCount(v, 0, 0); !refused.isEmpty())
        bench::die(kWho, u"refused: "_s + refused);
    const auto r =
        documents::saveStockDocument(v, consignment::counterCountRules(v), consignment::counterCountSaveOptions(isNew));
    if (!r.save.saved)
        bench::die(kWho, r.save.error + r.save.hookMessage);
}

void countOf999LinesSaved(benchmark::State &state)
{
    bench::WindowFixture &f = counterFixture();
    static int n = 0; // numbers never reused across repetitions
    for (auto _ : state) {
        engine::DataSession s(*f.db);
        const framework::DocumentViews v = consignment::counterCountViews(s);
        const QString number = QString::asprintf("K%07d", n++);
        typeCount(v, number, true, 999'998);
        auto start = std::chrono::steady_clock::now();
        saveTimed(v, true);
        state.SetIterationTime(bench::secondsSince(start));
        v.headerView()->requery();
        v.headerView()->locate(u"ctmgkno"_s, number);
        v.detail(1)->requery();
        typeCount(v, number, false, 999'997);
        start = std::chrono::steady_clock::now();
        saveTimed(v, false);
        state.counters["edit_ms"] += bench::secondsSince(start) * 1000.0 / double(state.max_iterations);
    }
}
BENCHMARK(countOf999LinesSaved)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The counter count window as a clerk saves in it (bench::timeDocumentRound) on the store `f`: the number, date,
// customer C0007 and warehouse in their boxes, the first `lines` goods of its counter in the line view as typeCount
// fills them; the edit changes every counted quantity. The floor writes the generated sale too.
void timeCountRound(benchmark::State &state, bench::WindowFixture &f, int lines)
{
    framework::setCurrentDatabase(f.db.get());
    consignment::registerWindows();
    bench::DocumentRound r;
    r.window = u"ctmgck"_s;
    r.args = {14, 42};
    r.linesTable = u"CGKITEM"_s;
    r.keyField = u"ctmgkno"_s;
    r.quantityField = u"qtyb"_s;
    r.header = consignment::kCountHeader.toString();
    const QString lineView = consignment::kCountLines.toString();
    r.typeNew = [header = r.header, lineView, lines](framework::stdforms *w, const QString &number) {
        bench::typeHeader(w, number, u"datadate"_s, u"C0007"_s, u"W007"_s);
        engine::ViewCursor *h = w->session()->viewCursor(header);
        // The generated sale's number apart from those of the kit's benchmark in the same run.
        h->setValue(u"tradeno"_s, u"T"_s + number.mid(1));
        h->setValue(u"taxmark"_s, num(1));
        engine::ViewCursor *d = w->session()->viewCursor(lineView);
        for (int l = 0; l < lines; ++l) {
            d->appendRow();
            d->setValue(u"goodno"_s, QString::asprintf("G%05d", l));
            d->setValue(u"qtya"_s, num(1'000'000));
            d->setValue(u"price"_s, num(120));
            d->setValue(u"odis"_s, num(85));
            d->setValue(u"oprice"_s, num(102));
            d->setValue(u"qtyb"_s, num(999'998));
        }
    };
    r.typeEdit = [lineView](framework::stdforms *w) { bench::setEveryLine(w, lineView, u"qtyb"_s, num(999'997)); };
    r.newStored = 999'998'000LL * lines; // N(13,3)
    r.editStored = 999'997'000LL * lines;
    r.floor = consignment::counterCountRules({});
    // The customer and every line's goods on file, and no more goods than the stored lines can number.
    r.floorChecks = {u"CTM"_s, u"ctmno"_s, true, consignment::kMaxCountLines};
    r.floorSale = bench::GeneratedSaleLink{u"tradeno"_s, u"ctmgkno"_s};
    // Beside the fixture's own documents: none more, then 10^4 and 10^6 more; the delete moves on to the document after
    // the one saved.
    bench::timeRoundAmongStored(state, kWho, r);
}

void ctmgckSaveEditAndDeleteOf999Lines(benchmark::State &state)
{
    timeCountRound(state, counterFixture(), kLines);
}
BENCHMARK(ctmgckSaveEditAndDeleteOf999Lines)->Apply(bench::fixtureAndStoredSizes)->Iterations(3);

// The same round of 200 lines (every kind's 200-line save and edit), on a store of its own of the same counter
// stock: its documents grown to 10^4 and 10^6 are not those of the 999-line round.
void ctmgckSaveEditAndDeleteOf200Lines(benchmark::State &state)
{
    static bench::WindowFixture f;
    timeCountRound(state, consignmentbench::counterStoreFixture(f, kWho, kCustomers, kGoods), 200);
}
BENCHMARK(ctmgckSaveEditAndDeleteOf200Lines)->Apply(bench::fixtureAndStoredSizes);

void counterOf5000RowsLoaded(benchmark::State &state)
{
    bench::WindowFixture &f = counterFixture();
    for (auto _ : state) {
        engine::DataSession s(*f.db);
        const framework::DocumentViews v = consignment::counterCountViews(s);
        v.headerView()->appendRow();
        v.detail(1)->requery();
        const auto start = std::chrono::steady_clock::now();
        QString error;
        if (!consignment::loadCounterIntoCount(*f.db, *v.detail(1), u"C0003"_s, true, &error))
            bench::die(kWho, error);
        state.SetIterationTime(bench::secondsSince(start));
        int lines = 0;
        for (bool more = v.detail(1)->first(); more; more = v.detail(1)->next())
            ++lines;
        if (lines != kGoods)
            bench::die(kWho, u"%1 lines loaded"_s.arg(lines));
        v.headerView()->tableRevert(true);
        v.detail(1)->tableRevert(true);
    }
}
BENCHMARK(counterOf5000RowsLoaded)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A store of kCounts counts of two lines each, from 2,000 customers.
bench::WindowFixture &countsFixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    consignmentbench::openConsignmentStore(f, kWho);
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s, u"CS"_s});
    auto at = [&](const QString &table, const QString &field) { return bench::fieldAt(kWho, s, table, field); };
    consignmentbench::fillGoods(kWho, s, kGoods);
    const int hNo = at(u"CTMGCHK"_s, u"ctmgkno"_s), hCtm = at(u"CTMGCHK"_s, u"ctmno"_s),
              hDate = at(u"CTMGCHK"_s, u"datadate"_s);
    bench::fillTable(kWho, s, u"CTMGCHK"_s, kCounts, [&](QVariantList &row, int i) {
        row[hNo] = QString::asprintf("K%07d", i);
        row[hCtm] = QString::asprintf("C%04d", i % 2000);
        row[hDate] = QDate(2026, 1, 1).addDays(i % 300);
    });
    const int lNo = at(u"CGKITEM"_s, u"ctmgkno"_s), lLine = at(u"CGKITEM"_s, u"line_no"_s),
              lCtm = at(u"CGKITEM"_s, u"ctmno"_s), lGood = at(u"CGKITEM"_s, u"goodno"_s),
              lBook = at(u"CGKITEM"_s, u"qtya"_s), lFound = at(u"CGKITEM"_s, u"qtyb"_s);
    bench::fillTable(kWho, s, u"CGKITEM"_s, kCounts * 2, [&](QVariantList &row, int i) {
        row[lNo] = QString::asprintf("K%07d", i / 2);
        row[lLine] = num(i % 2 + 1);
        row[lCtm] = QString::asprintf("C%04d", (i / 2) % 2000);
        row[lGood] = QString::asprintf("G%05d", i % kGoods);
        row[lBook] = num(3);
        row[lFound] = num(2);
    });
    if (!t.commit())
        bench::die(kWho, t.error());
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    consignment::registerWindows();
    return f;
}

void ctmgckOpened(benchmark::State &state)
{
    countsFixture();
    consignmentbench::timeWindowOpening(state, kWho, u"ctmgck"_s, {14, 42});
}
BENCHMARK(ctmgckOpened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
