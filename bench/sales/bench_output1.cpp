// The five-line sales window on 200,000 stored sales (2,000 customers, 1,000 goods counted in 個, one conversion
// 1 箱 = 12 個), driven as the user drives it (offscreen):
// - output1 opened by its menu name until painted, then closed (the header view over every sale, the first sale's
//   lines);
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

void output1Opened(benchmark::State &state)
{
    fixture();
    salesbench::timeOpening(state, u"output1"_s, "bench_output1");
}
BENCHMARK(output1Opened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Types the package lines of a sale into the window's line view as the grid takes them (their conversion is
// the one the save converts them by).
void fillLines(sales::output *w, int cases)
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
    salesbench::timeSaveAndEdit(state, u"output1"_s, "bench_output1", fillLines);
}
BENCHMARK(fiveLineSaleOf200LinesSaved)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
