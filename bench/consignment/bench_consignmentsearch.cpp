// The placement browse grid lookcabbrs on 100,000 placements of 2,000 customers (every 50th naming a customer not
// on file), opened as the placement window's browse button opens it (`documents::browseDocuments`, offscreen):
// - the button to the end of the grid's first paint, sorted by number;
// - the open browse re-sorted by the placement date (its displayed text, a computed key) and by the customer's
//   name, each until the grid has painted again;
// - in name order, a quick find of a name in the middle until the grid has painted again.
// The peak resident size is printed at the end.

#include "consignmentbench.h"

#include "consignment/consignmentwindows.h"
#include "database/builders.h"
#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/searchwindows.h"

#include <benchmark/benchmark.h>

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPlacements = 100'000;
constexpr int kCustomers = 2'000;
constexpr const char *kWho = "bench_consignmentsearch";

struct Fixture : bench::WindowFixture
{
    framework::stdforms *opener = nullptr;
};

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    consignmentbench::openConsignmentStore(f, kWho);
    {
        engine::DataSession s(*f.db);
        engine::Transaction t(*f.db, {u"ST"_s, u"CS"_s});
        bench::fillTable(kWho, s, u"CTM"_s, kCustomers, [](QVariantList &row, int i) {
            row[0] = u"C%1"_s.arg(i, 5, 10, QChar(u'0'));
            row[1] = u"客戶名稱%1"_s.arg(i);
        });
        const engine::TableDef *cab = f.db->table(u"CABINET"_s);
        const int no = cab->fieldIndex(u"cabino"_s), date = cab->fieldIndex(u"datadate"_s),
                  ctm = cab->fieldIndex(u"ctmno"_s), st = cab->fieldIndex(u"stno"_s);
        bench::fillTable(kWho, s, u"CABINET"_s, kPlacements, [&](QVariantList &row, int i) {
            row[no] = u"B%1"_s.arg(i, 7, 10, QChar(u'0'));
            row[ctm] = u"C%1"_s.arg(i % 50 == 0 ? 99999 : i % kCustomers, 5, 10, QChar(u'0'));
            row[date] = QDate(2020, 1, 1).addDays(i % 2000);
            row[st] = u"W%1"_s.arg(i % 20, 3, 10, QChar(u'0'));
        });
        if (!t.commit())
            bench::die(kWho, t.error());
    }
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    consignment::registerWindows();
    f.opener = new bench::Opener(*f.db);
    if (!f.opener->open())
        bench::die(kWho, u"opener"_s);
    return f;
}

void lookcabbrsOpened(benchmark::State &state)
{
    Fixture &f = fixture();
    double closed = 0;
    for (auto _ : state) {
        const bench::Opening o = bench::timedOpening(
            [&] { documents::browseDocuments(documents::DocKind::Placement, f.opener); }, bench::quitGrid);
        state.SetIterationTime(o.painted);
        closed += o.closed;
    }
    state.counters["closed_ms"] = closed * 1000.0 / double(state.iterations());
}

// The browse opened; `user` acts on it and returns the seconds it timed.
double inBrowse(Fixture &f, const std::function<double(documents::docbrowse *)> &user)
{
    double seconds = 0;
    bench::timedOpening([&] { documents::browseDocuments(documents::DocKind::Placement, f.opener); },
                        [&](framework::stdforms *w) {
                            seconds = user(static_cast<documents::docbrowse *>(w));
                            bench::quitGrid(w);
                        });
    return seconds;
}

// state.range(0): the sort choice (1 上櫃日期, 3 客戶名稱).
void lookcabbrsResorted(benchmark::State &state)
{
    Fixture &f = fixture();
    const int choice = int(state.range(0));
    for (auto _ : state)
        state.SetIterationTime(inBrowse(f, [&](documents::docbrowse *b) {
            return bench::paintedAfter(b->showgrid1()->grid1(), [&] { b->sortBy(choice); });
        }));
}

void lookcabbrsQuickFindByName(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        state.SetIterationTime(inBrowse(f, [&](documents::docbrowse *b) {
            b->sortBy(3);
            QWidget *grid = b->showgrid1()->grid1();
            grid->setFocus();
            return bench::paintedAfter(grid, [&] {
                b->findBox()->setValue(u"客戶名稱1000"_s);
                b->quickFind();
            });
        }));
}

BENCHMARK(lookcabbrsOpened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(lookcabbrsResorted)
    ->Arg(1)
    ->Arg(3)
    ->ArgNames({"choice"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(lookcabbrsQuickFindByName)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
