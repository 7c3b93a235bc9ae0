// The sales number search and the sales browse grid on 200,000 and then 1,000,000 sales of 2,000 customers
// (every 50th sale naming a customer not on file), opened as the user opens them (offscreen):
// - seekoutp opened at a start number in the middle of the sales, painted and quit;
// - lookoutpbrs opened by the sales window's browse button (`documents::browseDocuments`): the figure is the wall
//   time from the press to the end of the grid's first paint, sorted by number; counter `closed_ms` runs on to
//   the button's return after quit;
// - the open browse re-sorted by the sale date (its displayed text, a computed key), by the customer code (a
//   field without a tag) and by the customer's name (read from the customer file), each until the grid has
//   painted again;
// - in the browse sorted by the sale date and by the customer's name, Ctrl+End (the last row) and a quick find of a
//   key in the middle, each until the grid has painted again.
// The benchmarks at 200,000 sales run first; the fixture then grows to 1,000,000. The peak resident size is
// printed at the end.

#include "windowbench.h"

#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "framework/stdforms.h"
#include "masters/searchwindows.h"
#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "sales/saleswindows.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCustomers = 2'000;

struct Fixture : bench::WindowFixture
{
    framework::stdforms *opener = nullptr;
    int sales = 0;
};

[[noreturn]] void die(const QString &what)
{
    bench::die("bench_docsearch", what);
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.openStore("bench_docsearch");
    {
        engine::DataSession s(*f.db);
        engine::Transaction t(*f.db, {u"ST"_s});
        bench::fillTable("bench_docsearch", s, u"CTM"_s, kCustomers, [](QVariantList &row, int i) {
            row[0] = u"C%1"_s.arg(i, 5, 10, QChar(u'0'));
            row[1] = u"客戶名稱%1"_s.arg(i);
        });
        if (!t.commit())
            die(u"commit"_s);
    }
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    sales::registerDocumentSearchWindows();
    f.opener = new bench::Opener(*f.db);
    if (!f.opener->open())
        die(u"opener"_s);
    return f;
}

// The fixture with `n` sales: the sales after those stored are appended (amount 123.5 and tax 6 each, a date
// among 2,000 days). The benchmarks on fewer sales run before those on more.
Fixture &withSales(int n)
{
    Fixture &f = fixture();
    if (f.sales > n)
        die(u"a benchmark on fewer sales ran after one on more"_s);
    if (f.sales == n)
        return f;
    const engine::TableDef *outp = f.db->table(u"OUTP"_s);
    const int no = outp->fieldIndex(u"tradeno"_s), date = outp->fieldIndex(u"tradedate"_s),
              ctm = outp->fieldIndex(u"ctmno"_s), amount = outp->fieldIndex(u"amount"_s),
              tax = outp->fieldIndex(u"tax"_s);
    const QVariant amountValue = QVariant::fromValue(engine::Decimal::fromString(u"123.5"_s));
    const QVariant taxValue = QVariant::fromValue(engine::Decimal::fromInt(6));
    const int from = f.sales;
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s});
    bench::fillTable("bench_docsearch", s, u"OUTP"_s, n - from, [&](QVariantList &row, int k) {
        const int i = from + k;
        row[no] = u"A%1"_s.arg(i, 7, 10, QChar(u'0'));
        row[ctm] = u"C%1"_s.arg(i % 50 == 0 ? 99999 : i % kCustomers, 5, 10, QChar(u'0'));
        row[date] = QDate(2020, 1, 1).addDays(i % 2000);
        row[amount] = amountValue;
        row[tax] = taxValue;
    });
    if (!t.commit())
        die(u"commit"_s);
    f.sales = n;
    return f;
}

void seekoutpAtAStartNumber(benchmark::State &state)
{
    Fixture &f = withSales(int(state.range(0)));
    for (auto _ : state)
        state.SetIterationTime(bench::timedCall(u"seekoutp"_s, {u"A0100000"_s, 5, 20}, f.opener, bench::quitGrid));
}

void lookoutpbrsOpened(benchmark::State &state)
{
    Fixture &f = withSales(int(state.range(0)));
    double closed = 0;
    for (auto _ : state) {
        const bench::Opening o =
            bench::timedOpening([&] { documents::browseDocuments(documents::DocKind::Sales, f.opener); }, bench::quitGrid);
        state.SetIterationTime(o.painted);
        closed += o.closed;
    }
    state.counters["closed_ms"] = closed * 1000.0 / double(state.iterations());
}

// The browse opened; `user` acts on it and returns the seconds it timed.
double inBrowse(Fixture &f, const std::function<double(documents::docbrowse *)> &user)
{
    double seconds = 0;
    bench::timedOpening([&] { documents::browseDocuments(documents::DocKind::Sales, f.opener); },
                        [&](framework::stdforms *w) {
                            auto *b = static_cast<documents::docbrowse *>(w);
                            seconds = user(b);
                            bench::quitGrid(w);
                        });
    return seconds;
}

// state.range(1): the sort choice (1 銷貨日期, 2 客戶代號, 3 客戶名稱).
void lookoutpbrsResorted(benchmark::State &state)
{
    Fixture &f = withSales(int(state.range(0)));
    const int choice = int(state.range(1));
    for (auto _ : state)
        state.SetIterationTime(inBrowse(f, [&](documents::docbrowse *b) {
            return bench::paintedAfter(b->showgrid1()->grid1(), [&] { b->sortBy(choice); });
        }));
}

// In the browse sorted by state.range(1) (1 銷貨日期, 3 客戶名稱): state.range(2) 0 Ctrl+End (the last row), 1 a
// quick find of a key in the middle (a date typed as the dates show, in the era format, or a customer's name),
// 2 the same find without the sales' index by customer (the plain seek, as before that index: every sale's name
// looked up), each until the grid has painted again.
void lookoutpbrsInOrder(benchmark::State &state)
{
    Fixture &f = withSales(int(state.range(0)));
    const int choice = int(state.range(1));
    const bool find = state.range(2) >= 1;
    std::optional<bench::WithoutIndexes> plain;
    if (state.range(2) == 2)
        plain.emplace("bench_docsearch", *f.db, QStringList{u"OUTP__partner"_s});
    const QString key = choice == 1 ? u"0111.09"_s : u"客戶名稱1000"_s; // 2022-09: the middle of the 2,000 days
    for (auto _ : state)
        state.SetIterationTime(inBrowse(f, [&](documents::docbrowse *b) {
            b->sortBy(choice);
            QWidget *grid = b->showgrid1()->grid1();
            grid->setFocus();
            return bench::paintedAfter(grid, [&] {
                if (find) {
                    b->findBox()->setValue(key);
                    b->quickFind();
                } else {
                    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
                    QApplication::sendEvent(grid, &end);
                }
            });
        }));
}

// The benchmarks on 200,000 sales, then those on 1,000,000.
void registerAt(int sales)
{
    auto timed = [](benchmark::internal::Benchmark *b, int iterations) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
    };
    timed(benchmark::RegisterBenchmark("seekoutpAtAStartNumber", seekoutpAtAStartNumber)
              ->Args({sales})
              ->ArgNames({"sales"}),
          20);
    timed(benchmark::RegisterBenchmark("lookoutpbrsOpened", lookoutpbrsOpened)->Args({sales})->ArgNames({"sales"}), 3);
    for (const auto &[name, choice] : {std::pair{"lookoutpbrsResortedByDate", 1},
                                       {"lookoutpbrsResortedByCustomerCode", 2},
                                       {"lookoutpbrsResortedByCustomerName", 3}})
        timed(benchmark::RegisterBenchmark(name, lookoutpbrsResorted)
                  ->Args({sales, choice})
                  ->ArgNames({"sales", "choice"}),
              3);
    for (const auto &[name, choice, op] : {std::tuple{"lookoutpbrsByDateEnd", 1, 0},
                                           {"lookoutpbrsByDateQuickFind", 1, 1},
                                           {"lookoutpbrsByCustomerNameEnd", 3, 0},
                                           {"lookoutpbrsByCustomerNamePlainSeekQuickFind", 3, 2},
                                           {"lookoutpbrsByCustomerNameQuickFind", 3, 1}})
        timed(benchmark::RegisterBenchmark(name, lookoutpbrsInOrder)
                  ->Args({sales, choice, op})
                  ->ArgNames({"sales", "choice", "op"}),
              3);
}

const bool kRegistered = [] {
    registerAt(200'000);
    registerAt(1'000'000);
    return true;
}();

} // namespace
