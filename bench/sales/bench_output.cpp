// The sales window on 200,000 stored dated sales (2,000 customers, 1,000 goods, every sale of two lines), driven
// as the user drives it (offscreen):
// - output opened by its menu name until painted, then closed (the header view over every sale, the first sale's
//   lines);
// - a new dated sale of 200 lines saved under a typed number (the lines cleaned, numbered and taxed, stock,
//   the goods' last sale date and credit moved, header and lines written in one transaction);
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

using namespace Qt::StringLiterals;

namespace {

using salesbench::kGoods;
using salesbench::num;
constexpr int kLines = 200;

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (!f.db)
        salesbench::fillSalesStore(f, "bench_output", {{u"listprice"_s, num(100)}});
    return f;
}

void outputOpened(benchmark::State &state)
{
    fixture();
    salesbench::timeOpening(state, u"output"_s, "bench_output");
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
    salesbench::timeSaveAndEdit(state, u"output"_s, "bench_output", fillLines);
}
BENCHMARK(saleOf200LinesSaved)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
