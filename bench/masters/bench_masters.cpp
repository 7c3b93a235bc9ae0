// The master windows and their search windows on 100,000 customers and 100,000 goods (1,000 suppliers), opened as the
// user opens them (offscreen); each figure runs to the end of the window's first paint:
// - seekgood opened at a start key in the middle of the goods, painted and quit;
// - ctmsfmt searching a customer name (a contains match over every customer, eleven found, the look-up list
//   opened, painted and quit);
// - the goods window and the customer window opened as the menu opens them (by their registered names) until
//   painted, then released;
// - lookgoodbrs and lookctmbrs opened by the browse button of the goods and the customer window: the figure is
//   the wall time from the press to the end of the grid's first paint, sorted by code; counter `closed_ms` runs
//   on to the button's return after quit (the master window on the row it then shows);
// - one re-sort of the open goods browse by name, until the grid has painted again.
// The peak resident size is printed at the end.

#include "windowbench.h"

#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/fpointer.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "framework/stdforms.h"
#include "masters/browsegrids.h"
#include "masters/masterwindows.h"
#include "masters/partner.h"
#include "masters/searchwindows.h"
#include "masters/sfmt.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>

#include <map>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 100'000;
constexpr int kSuppliers = 1'000;

struct Fixture : bench::WindowFixture
{
    framework::stdforms *opener = nullptr;
};

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.openStore("bench_masters");
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s});
    const engine::TableDef *sup = f.db->table(u"SUP"_s);
    bench::fillTable("bench_masters", s, u"SUP"_s, kSuppliers, [sup](QVariantList &row, int i) {
        row[sup->fieldIndex(u"supno"_s)] = QString::asprintf("S%04d", i);
        row[sup->fieldIndex(u"supname"_s)] = u"廠商名稱"_s + QString::number(i);
    });
    const int supno = f.db->table(u"GOODS"_s)->fieldIndex(u"supno"_s);
    bench::fillTable("bench_masters", s, u"GOODS"_s, kRows, [supno](QVariantList &row, int i) {
        const QString n = QString::asprintf("%06d", i);
        row[0] = u"G"_s + n;
        row[1] = u"貨品名稱"_s + n;
        row[2] = u"規格"_s + n;
        row[supno] = QString::asprintf("S%04d", i % (kSuppliers + 1)); // every 1,001st a supplier not on file
    });
    bench::fillTable("bench_masters", s, u"CTM"_s, kRows, [](QVariantList &row, int i) {
        const QString n = QString::asprintf("%06d", i);
        row[0] = u"C"_s + n;
        row[1] = u"客戶名稱"_s + n;
    });
    t.commit();
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    masters::registerMasterWindows();
    f.opener = new bench::Opener(*f.db);
    f.opener->open();
    return f;
}

// Calls the window and lets `user` act on it once it has been painted; returns the seconds from the call to its close.
double timed(const QString &name, const QVariantList &args, const std::function<void(framework::stdforms *)> &user)
{
    return bench::timedCall(name, args, fixture().opener, user);
}

void seekgoodAtAStartKey(benchmark::State &state)
{
    fixture();
    for (auto _ : state)
        state.SetIterationTime(timed(u"seekgood"_s, {u"G050000"_s, 5, 20}, bench::quitGrid));
}
BENCHMARK(seekgoodAtAStartKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void ctmsfmtByName(benchmark::State &state)
{
    fixture();
    for (auto _ : state)
        state.SetIterationTime(timed(u"ctmsfmt"_s, {QString(10, u' ')}, [](framework::stdforms *w) {
            auto *f = static_cast<masters::sfmtwindow *>(w);
            f->boxText(3)->setText(u"名稱05000"_s); // 050000 and 050000-050009 of the six digits: eleven
            bench::timedOpening([f] { f->okButton()->click(); }, bench::quitGrid);
        }));
}
BENCHMARK(ctmsfmtByName)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A master window opened as the menu opens it.
masters::MasterForm *openMaster(const QString &name)
{
    auto *w = qobject_cast<masters::MasterForm *>(framework::createWindow(name));
    if (!w)
        bench::die("bench_masters", name + u" is not registered"_s);
    return w;
}

void masterWindowOpened(benchmark::State &state, const QString &name)
{
    fixture();
    for (auto _ : state) {
        masters::MasterForm *w = openMaster(name);
        state.SetIterationTime(bench::paintedAfter(w, [&] {
            if (!w->open({14, 1}))
                bench::die("bench_masters", name + u" did not open"_s);
        }));
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK_CAPTURE(masterWindowOpened, goods, u"goods"_s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(masterWindowOpened, ctm, u"ctm"_s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The master window `name`, opened once and kept open.
masters::MasterForm *openedMaster(const QString &name)
{
    static std::map<QString, masters::MasterForm *> open;
    masters::MasterForm *&w = open[name];
    if (!w) {
        w = openMaster(name);
        if (!w->open({14, 1}))
            bench::die("bench_masters", name + u" did not open"_s);
    }
    return w;
}

void browseOpened(benchmark::State &state, const QString &master)
{
    fixture();
    masters::MasterForm *w = openedMaster(master);
    double closed = 0;
    for (auto _ : state) {
        const bench::Opening o =
            bench::timedOpening([w] { w->pointer()->click(framework::fpointer::Browse); }, bench::quitGrid);
        state.SetIterationTime(o.painted);
        closed += o.closed;
    }
    state.counters["closed_ms"] = closed * 1000.0 / double(state.iterations());
}
BENCHMARK_CAPTURE(browseOpened, lookgoodbrs, u"goods"_s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(browseOpened, lookctmbrs, u"ctm"_s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void lookgoodbrsResorted(benchmark::State &state)
{
    fixture();
    masters::MasterForm *w = openedMaster(u"goods"_s);
    for (auto _ : state) {
        double seconds = 0;
        bench::timedOpening([w] { w->pointer()->click(framework::fpointer::Browse); },
                            [&](framework::stdforms *f) {
                                auto *b = static_cast<masters::lookbrs *>(f);
                                seconds = bench::paintedAfter(b->showgrid1()->grid1(), [b] { b->sortBy(1); });
                                bench::quitGrid(f);
                            });
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(lookgoodbrsResorted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
