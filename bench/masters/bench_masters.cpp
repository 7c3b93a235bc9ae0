// The master search windows on 100,000 customers and 100,000 goods, opened as the user opens them (offscreen):
// - seekgood opened at a start key in the middle of the goods and quit;
// - ctmsfmt searching a customer name (a contains match over every customer, eleven found, the look-up list
//   opened and quit);
// - lookgoodbrs opened (the copy of the goods made, the grid shown sorted by code) and quit, and one re-sort
//   by name inside it.
// Each figure is the wall time from the call to the window's close, with the peak resident size printed at
// the end.

#include "windowbench.h"

#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/showgrid.h"
#include "framework/stdforms.h"
#include "masters/browsegrids.h"
#include "masters/searchwindows.h"
#include "masters/sfmt.h"
#include "runtime/tables.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QTimer>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 100'000;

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
    bench::fillTable("bench_masters", s, u"GOODS"_s, kRows, [](QVariantList &row, int i) {
        const QString n = QString::asprintf("%06d", i);
        row[0] = u"G"_s + n;
        row[1] = u"貨品名稱"_s + n;
        row[2] = u"規格"_s + n;
    });
    bench::fillTable("bench_masters", s, u"CTM"_s, kRows, [](QVariantList &row, int i) {
        const QString n = QString::asprintf("%06d", i);
        row[0] = u"C"_s + n;
        row[1] = u"客戶名稱"_s + n;
    });
    t.commit();
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    f.opener = new bench::Opener(*f.db);
    f.opener->open();
    return f;
}

// Calls the window and lets `user` act on it once it shows; returns the seconds from the call to its close.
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
            QTimer::singleShot(0, [w] {
                framework::stdforms *list = framework::stdforms::openWindows().last();
                if (list != w)
                    bench::quitGrid(list);
            });
            f->okButton()->click();
        }));
}
BENCHMARK(ctmsfmtByName)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void lookgoodbrsOpened(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QString table = masters::makeBrowseCursor(*f.opener->session(), u"lookgoodbrs"_s);
        timed(u"lookgoodbrs"_s, {table, QString(20, u' ')}, bench::quitGrid);
        runtime::erasetemp(*f.opener->session(), table);
        state.SetIterationTime(bench::secondsSince(start));
    }
}
BENCHMARK(lookgoodbrsOpened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void lookgoodbrsResorted(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString table = masters::makeBrowseCursor(*f.opener->session(), u"lookgoodbrs"_s);
    for (auto _ : state) {
        double seconds = 0;
        timed(u"lookgoodbrs"_s, {table, QString(20, u' ')}, [&](framework::stdforms *w) {
            auto *b = static_cast<masters::lookbrs *>(w);
            const auto start = std::chrono::steady_clock::now();
            b->sortBy(1); // by name
            seconds = bench::secondsSince(start);
            bench::quitGrid(w);
        });
        state.SetIterationTime(seconds);
    }
    runtime::erasetemp(*f.opener->session(), table);
}
BENCHMARK(lookgoodbrsResorted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
