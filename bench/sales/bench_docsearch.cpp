// The sales number search and the sales browse grid on 200,000 sales of 2,000 customers (every 50th sale
// naming a customer not on file), opened as the user opens them (offscreen):
// - seekoutp opened at a start number in the middle of the sales and quit;
// - lookoutpbrs opened (the copy of the sales made with the customers' and salespersons' names and the date
//   keys, the grid shown sorted by number) and quit;
// - one re-sort of the open browse by the sale date (by its displayed text).
// Each figure is the wall time from the call to the window's close; the peak resident size is printed at the
// end.

#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/showgrid.h"
#include "framework/stdforms.h"
#include "masters/searchwindows.h"
#include "runtime/tables.h"
#include "sales/docsearch.h"
#include "sales/docsearchwindows.h"
#include "sales/saleswindows.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSales = 200'000;
constexpr int kCustomers = 2'000;

class Opener : public framework::stdforms
{
public:
    explicit Opener(engine::Database &db) : stdforms(u"opener"_s), m_db(db) {}

protected:
    void load() override { usePrivateSession(&m_db); }

private:
    engine::Database &m_db;
};

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<engine::Database> db;
    framework::stdforms *opener = nullptr;
};

[[noreturn]] void die(const QString &what)
{
    std::fprintf(stderr, "bench_docsearch: %s\n", qPrintable(what));
    std::exit(2);
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    engine::Database::Options o;
    o.dataFolder = f.dir.path() + u"/data"_s;
    o.tempFolder = f.dir.path() + u"/tmp"_s;
    QString err;
    f.db = engine::Database::open(o, &err);
    if (!f.db || !database::_indexst(*f.db, {}, &err))
        die(err);
    {
        engine::DataSession s(*f.db);
        engine::TableCursor *ctm = s.useTable(u"CTM"_s);
        if (!ctm)
            die(u"no CTM"_s);
        engine::Transaction t(*f.db, {u"ST"_s});
        for (int i = 0; i < kCustomers; ++i)
            if (!ctm->append({u"C%1"_s.arg(i, 5, 10, QChar(u'0')), u"客戶名稱%1"_s.arg(i)}, &err))
                die(err);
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
    f.opener = new Opener(*f.db);
    if (!f.opener->open())
        die(u"opener"_s);
    return f;
}

// Calls the window and lets `user` act on it once it shows; returns the seconds from the call to its close.
double timed(const QString &name, const QVariantList &args, const std::function<void(framework::stdforms *)> &user)
{
    QTimer::singleShot(0, [&] { user(framework::stdforms::openWindows().last()); });
    const auto start = std::chrono::steady_clock::now();
    framework::callWindow(name, args, fixture().opener);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void quit(framework::stdforms *w)
{
    w->findChild<framework::showgrid *>()->command2()->click();
}

void seekoutpAtAStartNumber(benchmark::State &state)
{
    fixture();
    for (auto _ : state)
        state.SetIterationTime(timed(u"seekoutp"_s, {u"A0100000"_s, 5, 20}, quit));
}
BENCHMARK(seekoutpAtAStartNumber)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void lookoutpbrsOpened(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QString table = sales::makeDocumentBrowseCursor(*f.opener->session(), sales::DocKind::Sales);
        if (table.isEmpty())
            die(u"no browse copy"_s);
        timed(u"lookoutpbrs"_s, {table, QString(10, u' ')}, quit);
        runtime::erasetemp(*f.opener->session(), table);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(lookoutpbrsOpened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void lookoutpbrsResortedByDate(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString table = sales::makeDocumentBrowseCursor(*f.opener->session(), sales::DocKind::Sales);
    for (auto _ : state) {
        double seconds = 0;
        timed(u"lookoutpbrs"_s, {table, QString(10, u' ')}, [&](framework::stdforms *w) {
            auto *b = static_cast<sales::docbrowse *>(w);
            const auto start = std::chrono::steady_clock::now();
            b->sortBy(1); // 銷貨日期
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            quit(w);
        });
        state.SetIterationTime(seconds);
    }
    runtime::erasetemp(*f.opener->session(), table);
}
BENCHMARK(lookoutpbrsResortedByDate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// Weak, so that a shared main() of the sales benchmarks, once there is one, takes its place.
__attribute__((weak)) int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("peak resident size: %ld MB\n", u.ru_maxrss / 1024);
    if (fixture().opener)
        fixture().opener->release();
    framework::setCurrentDatabase(nullptr);
    return 0;
}
