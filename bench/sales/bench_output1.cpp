// The five-line sales window on 200,000 stored sales (2,000 customers, 1,000 goods counted in 個, one conversion
// 1 箱 = 12 個), driven as the user drives it (offscreen):
// - a new sale of 200 package lines (2 箱 each at 300) saved: the lines cleaned, numbered and converted, the
//   5 % tax, the number, stock and credit moved, header and lines written in one transaction;
// - an edit of that sale to 3 箱 a line saved (the stored 200 lines undone, the new ones applied).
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
#include "sales/output1.h"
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
    bench::die("bench_output1", what);
}

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    salesbench::fillSalesStore(
        f, "bench_output1", {{u"unit"_s, u"個"_s}, {u"listprice"_s, num(300)}}, [](engine::DataSession &s) {
            engine::TableCursor *unitchg = s.useTable(u"UNITCHG"_s);
            unitchg->append({});
            unitchg->replace(
                {{u"unit"_s, u"個"_s}, {u"punit1"_s, u"箱"_s}, {u"pquan1"_s, num(12)}, {u"pquan2"_s, num(1)}});
        });
    runtime::Settings::instance().setMark(u'1', 282, 1, u"7"_s); // the five-line print format
    return f;
}

sales::output1 *openOutput1()
{
    auto *w = qobject_cast<sales::output1 *>(framework::createWindow(u"output1"_s));
    if (!w || !w->open({14, 66}))
        die(u"output1 did not open"_s);
    return w;
}

void closeWindow(sales::output1 *w)
{
    w->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Types the package lines of a sale into the window's line view as the grid takes them (their conversion is
// the one the save converts them by).
void fillLines(sales::output1 *w, int cases)
{
    engine::ViewCursor *d = w->session()->viewCursor(u"opitem_v"_s);
    if (d->rowCount() == 0)
        for (int l = 0; l < kLines; ++l) {
            d->appendRow();
            d->setValue(u"line_no"_s, num(l + 1));
            d->setValue(u"goodno"_s, QString::asprintf("G%05d", l * 3 % kGoods));
            d->setValue(u"punit1"_s, u"箱"_s);
            d->setValue(u"pquan1"_s, num(12));
            d->setValue(u"pquan2"_s, num(1));
            d->setValue(u"saleprice2"_s, num(300));
        }
    for (bool more = d->first(); more; more = d->next()) {
        d->setValue(u"pqty1"_s, num(cases));
        d->setValue(u"tradeqty"_s, num(cases * 12));
        d->setValue(u"saleprice"_s, num(25));
    }
    w->recomputeAmount();
}

void fiveLineSaleOf200LinesSaved(benchmark::State &state)
{
    fixture();
    int n = 0;
    for (auto _ : state) {
        sales::output1 *w = openOutput1();
        w->newSale();
        const QString number = QString::asprintf("B%05d", n++);
        auto *box = w->findChild<QWidget *>(u"fgetkey1"_s);
        box->setProperty("value", number);
        w->findChild<QWidget *>(u"fgetkey2"_s)->setProperty("value", u"C00001"_s);
        w->customerLeft();
        fillLines(w, 2);
        auto start = std::chrono::steady_clock::now();
        if (!w->saveSale())
            std::fprintf(stderr, "bench_output1: the new sale was not saved\n");
        const double saved = bench::secondsSince(start);

        w->editSale();
        fillLines(w, 3);
        start = std::chrono::steady_clock::now();
        if (!w->saveSale())
            std::fprintf(stderr, "bench_output1: the edit was not saved\n");
        const double edited = bench::secondsSince(start);
        state.SetIterationTime(saved);
        state.counters["edit_ms"] += edited * 1000.0 / double(state.max_iterations);
        closeWindow(w);
    }
}
BENCHMARK(fiveLineSaleOf200LinesSaved)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
