// The master search windows on 100,000 customers and 100,000 goods, opened as the user opens them (offscreen):
// - seekgood opened at a start key in the middle of the goods and quit;
// - ctmsfmt searching a customer name (a contains match over every customer, eleven found, the look-up list
//   opened and quit);
// - lookgoodbrs opened (the copy of the goods made, the grid shown sorted by code) and quit, and one re-sort
//   by name inside it.
// Each figure is the wall time from the call to the window's close, with the peak resident size printed at
// the end.

#include "database/builders.h"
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

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 100'000;

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<engine::Database> db;
    framework::stdforms *opener = nullptr;
};

class Opener : public framework::stdforms
{
public:
    explicit Opener(engine::Database &db) : stdforms(u"opener"_s), m_db(db) {}

protected:
    void load() override { usePrivateSession(&m_db); }

private:
    engine::Database &m_db;
};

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
    if (!f.db || !database::_indexst(*f.db, {}, &err)) {
        std::fprintf(stderr, "bench_masters: %s\n", qPrintable(err));
        std::exit(2);
    }
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s});
    engine::TableCursor *goods = s.useTable(u"GOODS"_s);
    engine::TableCursor *ctm = s.useTable(u"CTM"_s);
    for (int i = 0; i < kRows; ++i) {
        const QString n = QString::asprintf("%06d", i);
        goods->append({u"G"_s + n, u"貨品名稱"_s + n, u"規格"_s + n});
        ctm->append({u"C"_s + n, u"客戶名稱"_s + n});
    }
    t.commit();
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    f.opener = new Opener(*f.db);
    f.opener->open();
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

void seekgoodAtAStartKey(benchmark::State &state)
{
    fixture();
    for (auto _ : state)
        state.SetIterationTime(timed(u"seekgood"_s, {u"G050000"_s, 5, 20}, quit));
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
                    quit(list);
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
        timed(u"lookgoodbrs"_s, {table, QString(20, u' ')}, quit);
        runtime::erasetemp(*f.opener->session(), table);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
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
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            quit(w);
        });
        state.SetIterationTime(seconds);
    }
    runtime::erasetemp(*f.opener->session(), table);
}
BENCHMARK(lookgoodbrsResorted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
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
