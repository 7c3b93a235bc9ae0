// The account picker on a chart of 10,000 accounts, opened as an account box opens it (offscreen): seekitem at a
// start key in the middle of the chart and quit, and from the empty key. Each figure is the wall time from the
// call to the window's close.

#include "windowbench.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "ledger/ledgerwindows.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kAccounts = 10'000;

struct Fixture : bench::WindowFixture
{
    framework::stdforms *opener = nullptr;
};

// The code of account i: 2,500 groups of four accounts, the first of each its general account.
QString accountCode(int i)
{
    return u"%1-%2"_s.arg(1000 + i / 4, 4, 10, QChar(u'0')).arg(i % 4, 3, 10, QChar(u'0'));
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.openStore("bench_ledger");
    QString err;
    if (!database::createMissingDatabases(*f.db, {}, &err))
        bench::die("bench_ledger", err);
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"GA"_s});
    bench::fillTable("bench_ledger", s, u"ITEMS"_s, kAccounts, [](QVariantList &row, int i) {
        row[0] = accountCode(i);
        row[1] = u"會計科目"_s + QString::number(i);
    });
    t.commit();
    framework::setCurrentDatabase(f.db.get());
    ledger::registerWindows();
    f.opener = new bench::Opener(*f.db);
    f.opener->open();
    return f;
}

void seekitemAtAStartKey(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        state.SetIterationTime(
            bench::timedCall(u"seekitem"_s, {accountCode(kAccounts / 2), 5, 20}, f.opener, bench::quitGrid));
}
BENCHMARK(seekitemAtAStartKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void seekitemFromTheStart(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        state.SetIterationTime(bench::timedCall(u"seekitem"_s, {QString(), 5, 20}, f.opener, bench::quitGrid));
}
BENCHMARK(seekitemFromTheStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
