// The sales return window on a large store: 100,000 stored returns of one line each, 100,000 goods, each with a
// warehouse-stock row (in 10 warehouses):
// - the window opened by its registered name with the menu's pad and bar, until its first paint;
// - a return of 200 lines through the window's buttons as a clerk presses them (bench::timeDocumentRound): New with
//   its number and date, Save (the lines readied and their tax spread, the stored version looked for inside the
//   transaction, the total and warehouse stock put back line by line, header and lines written in one
//   transaction), Edit with every quantity changed and Save, Delete; each until the window has painted again.
// Each figure is the wall time of the step; the peak resident size is printed at the end.

#include "windowbench.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "returns/outpback.h"
#include "returns/outpbackrules.h"
#include "returns/returnswindows.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>

using namespace Qt::StringLiterals;

namespace {

constexpr int kReturns = 100'000;
constexpr int kGoods = 100'000;
constexpr int kWarehouses = 10;
constexpr int kLines = 200;
constexpr const char *kWho = "bench_outpback";

using bench::num;

int fieldAt(engine::DataSession &s, const QString &table, const QString &field)
{
    return bench::fieldAt(kWho, s, table, field);
}

using bench::goodsCode;

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    f.fillStore(kWho, [&](engine::DataSession &s) {
        bench::fillStockedGoods(kWho, s, kGoods, kWarehouses);
        const int hNo = fieldAt(s, u"OUTBACK"_s, u"tradeno"_s), hCtm = fieldAt(s, u"OUTBACK"_s, u"ctmno"_s),
                  hDate = fieldAt(s, u"OUTBACK"_s, u"tradedate"_s);
        bench::fillTable(kWho, s, u"OUTBACK"_s, kReturns, [&](QVariantList &row, int i) {
            row[hNo] = QString::asprintf("A%07d", i);
            row[hCtm] = u"C0001"_s;
            row[hDate] = QDate(2026, 1, 1).addDays(i % 365);
        });
        const int lNo = fieldAt(s, u"OBITEM"_s, u"tradeno"_s), lGood = fieldAt(s, u"OBITEM"_s, u"goodno"_s),
                  lQty = fieldAt(s, u"OBITEM"_s, u"tradeqty"_s), lLine = fieldAt(s, u"OBITEM"_s, u"line_no"_s);
        bench::fillTable(kWho, s, u"OBITEM"_s, kReturns, [&](QVariantList &row, int i) {
            row[lNo] = QString::asprintf("A%07d", i);
            row[lGood] = goodsCode(i % kGoods);
            row[lQty] = num(1);
            row[lLine] = num(1);
        });
        const int cNo = fieldAt(s, u"CTM"_s, u"ctmno"_s), cName = fieldAt(s, u"CTM"_s, u"ctmname"_s);
        bench::fillTable(kWho, s, u"CTM"_s, 1, [&](QVariantList &row, int) {
            row[cNo] = u"C0001"_s;
            row[cName] = u"客戶"_s;
        });
    });
    framework::setCurrentDatabase(f.db.get());
    returns::registerWindows();
    return f;
}

void outpbackOpened(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        auto *w = qobject_cast<returns::outpback *>(framework::createWindow(u"outpback"_s));
        if (!w)
            bench::die(kWho, u"outpback is not registered"_s);
        bool opened = false;
        state.SetIterationTime(bench::paintedAfter(w, [&] { opened = w->open({14, 67}); }));
        if (!opened)
            bench::die(kWho, u"outpback did not open"_s);
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(outpbackOpened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The return window as a clerk saves in it: the number, date, customer and warehouse in their boxes and 200 lines in
// the line view; the edit changes every quantity.
void outpbackSaveEditAndDeleteOf200Lines(benchmark::State &state)
{
    fixture();
    runtime::Settings::instance().setMark(u'1', 263, 1, u"1"_s); // typed numbers
    bench::DocumentRound r;
    r.window = u"outpback"_s;
    r.args = {14, 67};
    r.linesTable = u"OBITEM"_s;
    r.header = returns::kReturnHeader.toString();
    const QString lines = returns::kReturnLines.toString();
    r.typeNew = [&](framework::stdforms *w, const QString &number) {
        bench::typeHeader(w, number, u"tradedate"_s, u"C0001"_s, u"W007"_s);
        bench::typeLines(w, lines, kLines, kGoods, 2, 60);
    };
    r.typeEdit = [lines](framework::stdforms *w) { bench::setEveryLine(w, lines, u"tradeqty"_s, num(3)); };
    r.newStored = 2'000LL * kLines; // N(13,3): 2 is stored as 2000
    r.editStored = 3'000LL * kLines;
    bench::timeDocumentRound(state, kWho, r);
}
BENCHMARK(outpbackSaveEditAndDeleteOf200Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
