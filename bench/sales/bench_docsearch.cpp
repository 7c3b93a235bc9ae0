// The sales number search and the sales browse grid on 200,000 sales of 2,000 customers (every 50th sale
// naming a customer not on file), opened as the user opens them (offscreen):
// - seekoutp opened at a start number in the middle of the sales and quit;
// - lookoutpbrs opened (the copy of the sales made with the customers' and salespersons' names and the date
//   keys, the grid shown sorted by number) and quit;
// - one re-sort of the open browse by the sale date (by its displayed text).
// Each figure is the wall time from the call to the window's close; the peak resident size is printed at the
// end.

#include "windowbench.h"

#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "masters/searchwindows.h"
#include "runtime/tables.h"
#include "sales/saleswindows.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSales = 200'000;
constexpr int kCustomers = 2'000;

struct Fixture : bench::WindowFixture
{
    framework::stdforms *opener = nullptr;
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
    QString err;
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
    // The sales in one statement: amount 123.5 and tax 6 each (stored as units), a date among 2,000 days.
    if (!f.db->exec(u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) "
                    u"INSERT INTO OUTP (tradeno, ctmno, tradedate, amount, tax) SELECT printf('A%07d', i), "
                    u"printf('C%05d', CASE WHEN i % 50 = 0 THEN 99999 ELSE i % %2 END), "
                    u"date('2020-01-01', printf('+%d days', i % 2000)), 123500, 6 FROM n"_s.arg(kSales)
                        .arg(kCustomers),
                    {}, &err))
        die(err);
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    sales::registerDocumentSearchWindows();
    f.opener = new bench::Opener(*f.db);
    if (!f.opener->open())
        die(u"opener"_s);
    return f;
}

// Calls the window and lets `user` act on it once it shows; returns the seconds from the call to its close.
double timed(const QString &name, const QVariantList &args, const std::function<void(framework::stdforms *)> &user)
{
    return bench::timedCall(name, args, fixture().opener, user);
}

void seekoutpAtAStartNumber(benchmark::State &state)
{
    fixture();
    for (auto _ : state)
        state.SetIterationTime(timed(u"seekoutp"_s, {u"A0100000"_s, 5, 20}, bench::quitGrid));
}
BENCHMARK(seekoutpAtAStartNumber)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void lookoutpbrsOpened(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QString table = documents::makeDocumentBrowseCursor(*f.opener->session(), documents::DocKind::Sales);
        if (table.isEmpty())
            die(u"no browse copy"_s);
        timed(u"lookoutpbrs"_s, {table, QString(10, u' ')}, bench::quitGrid);
        runtime::erasetemp(*f.opener->session(), table);
        state.SetIterationTime(bench::secondsSince(start));
    }
}
BENCHMARK(lookoutpbrsOpened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void lookoutpbrsResortedByDate(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString table = documents::makeDocumentBrowseCursor(*f.opener->session(), documents::DocKind::Sales);
    for (auto _ : state) {
        double seconds = 0;
        timed(u"lookoutpbrs"_s, {table, QString(10, u' ')}, [&](framework::stdforms *w) {
            auto *b = static_cast<documents::docbrowse *>(w);
            const auto start = std::chrono::steady_clock::now();
            b->sortBy(1); // 銷貨日期
            seconds = bench::secondsSince(start);
            bench::quitGrid(w);
        });
        state.SetIterationTime(seconds);
    }
    runtime::erasetemp(*f.opener->session(), table);
}
BENCHMARK(lookoutpbrsResortedByDate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
