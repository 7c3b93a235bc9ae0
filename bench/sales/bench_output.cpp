// The sales window on 200,000 stored sales (2,000 customers, 1,000 goods, every sale of two lines), driven as the
// user drives it (offscreen):
// - output opened by its menu name and closed (the header view over every sale, the first sale's lines);
// - a new sale of 200 lines saved (the lines cleaned, numbered, taxed, the number taken, stock and credit moved,
//   header and lines written in one transaction);
// - an edit of that sale saved (the stored 200 lines undone, the new ones applied).
// Each figure is the wall time of the step; the peak resident size is printed at the end.

#include "salesstore.h"
#include "windowbench.h"

#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/stdforms.h"
#include "framework/xbrowse.h"
#include "runtime/settings.h"
#include "sales/output.h"
#include "sales/saleswindows.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

using salesbench::kGoods;
using salesbench::num;
constexpr int kLines = 200;

[[noreturn]] void die(const QString &what)
{
    bench::die("bench_output", what);
}

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (!f.db)
        salesbench::fillSalesStore(f, "bench_output", {{u"listprice"_s, num(100)}});
    return f;
}

sales::output *openOutput()
{
    auto *w = qobject_cast<sales::output *>(framework::createWindow(u"output"_s));
    if (!w || !w->open({14, 66}))
        die(u"output did not open"_s);
    return w;
}

void closeWindow(sales::output *w)
{
    w->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void outputOpened(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sales::output *w = openOutput();
        state.SetIterationTime(bench::secondsSince(start));
        closeWindow(w);
    }
}
BENCHMARK(outputOpened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Types the lines of a sale into the window's line view as the grid takes them.
void fillLines(sales::output *w, int quantity)
{
    engine::ViewCursor *d = w->session()->viewCursor(u"opitem_v"_s);
    if (d->rowCount() == 0)
        for (int l = 0; l < kLines; ++l) {
            d->appendRow();
            d->setValue(u"line_no"_s, num(l + 1));
            d->setValue(u"goodno"_s, QString::asprintf("G%05d", l * 3 % kGoods));
            d->setValue(u"saleprice"_s, num(100));
        }
    for (bool more = d->first(); more; more = d->next())
        d->setValue(u"tradeqty"_s, num(quantity));
    w->recomputeAmount();
}

void saleOf200LinesSaved(benchmark::State &state)
{
    fixture();
    int n = 0;
    for (auto _ : state) {
        sales::output *w = openOutput();
        w->newSale();
        const QString number = QString::asprintf("B%05d", n++);
        auto *box = w->findChild<QWidget *>(u"fgetkey1"_s);
        box->setProperty("value", number);
        w->findChild<QWidget *>(u"fgetkey2"_s)->setProperty("value", u"C00001"_s);
        w->customerLeft();
        fillLines(w, 2);
        auto start = std::chrono::steady_clock::now();
        if (!w->saveSale())
            std::fprintf(stderr, "bench_output: the new sale was not saved\n");
        const double saved = bench::secondsSince(start);

        w->editSale();
        fillLines(w, 3);
        start = std::chrono::steady_clock::now();
        if (!w->saveSale())
            std::fprintf(stderr, "bench_output: the edit was not saved\n");
        const double edited = bench::secondsSince(start);
        state.SetIterationTime(saved);
        state.counters["edit_ms"] += edited * 1000.0 / double(state.max_iterations);
        closeWindow(w);
    }
}
BENCHMARK(saleOf200LinesSaved)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
