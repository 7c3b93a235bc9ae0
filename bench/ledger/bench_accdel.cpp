// The history deletion on a large history: a closed year of 200,000 vouchers in HACC with 1,000,000 lines in HACITEM
// (five a voucher), and the 20,000 vouchers (100,000 lines) of the year after it, which stay. Each iteration puts the
// history back as it was (not timed), then times deleteHistory over the closed year as the window's delete button runs
// it: the data folder's hold, GA's presence test, the checked backup of the data folder into bak, both deletes in one
// transaction. The backup alone is timed beside it. Wall time per run; the peak resident size is printed at the end.

#include "windowbench.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "ledger/ledgerclose.h"
#include "maintenance/core/exclusiverun.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDeleted = 200'000, kKept = 20'000, kLinesEach = 5;
constexpr const char *kWho = "bench_accdel";
const QDate kYear(2023, 1, 1), kNextYear(2024, 1, 1);

struct Fixture : bench::WindowFixture
{
    QString program;
};

// The i-th voucher's date: the closed year's 200,000 over its 365 days, then the year after's.
QDate dateOf(int i)
{
    return i < kDeleted ? kYear.addDays(i % 365) : kNextYear.addDays(i % 365);
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.openStore(kWho);
    QString error;
    if (!database::createMissingDatabases(*f.db, {}, &error))
        bench::die(kWho, error);
    f.program = f.dir.filePath(u"program"_s);
    QDir().mkpath(f.program);
    {
        engine::DataSession s(*f.db);
        engine::Transaction t(*f.db, {u"GA"_s});
        const int hno = bench::fieldAt(kWho, s, u"HACC"_s, u"accno"_s),
                  hdate = bench::fieldAt(kWho, s, u"HACC"_s, u"accdate"_s),
                  hmemo = bench::fieldAt(kWho, s, u"HACC"_s, u"memo"_s),
                  hdebit = bench::fieldAt(kWho, s, u"HACC"_s, u"tpricea"_s),
                  hcredit = bench::fieldAt(kWho, s, u"HACC"_s, u"tpriceb"_s);
        bench::fillTable(kWho, s, u"HACC"_s, kDeleted + kKept, [&](QVariantList &row, int i) {
            row[hno] = u"A%1"_s.arg(i, 8, 10, QChar(u'0'));
            row[hdate] = dateOf(i);
            row[hmemo] = u"結轉傳票%1"_s.arg(i);
            row[hdebit] = bench::num(1000 * kLinesEach);
            row[hcredit] = bench::num(1000 * kLinesEach);
        });
        const int no = bench::fieldAt(kWho, s, u"HACITEM"_s, u"accno"_s),
                  date = bench::fieldAt(kWho, s, u"HACITEM"_s, u"accdate"_s),
                  line = bench::fieldAt(kWho, s, u"HACITEM"_s, u"line_no"_s),
                  item = bench::fieldAt(kWho, s, u"HACITEM"_s, u"itemno"_s),
                  memo = bench::fieldAt(kWho, s, u"HACITEM"_s, u"memo"_s),
                  debit = bench::fieldAt(kWho, s, u"HACITEM"_s, u"pricea"_s),
                  credit = bench::fieldAt(kWho, s, u"HACITEM"_s, u"priceb"_s);
        bench::fillTable(kWho, s, u"HACITEM"_s, (kDeleted + kKept) * kLinesEach, [&](QVariantList &row, int i) {
            const int v = i / kLinesEach, n = i % kLinesEach;
            row[no] = u"A%1"_s.arg(v, 8, 10, QChar(u'0'));
            row[date] = dateOf(v);
            row[line] = bench::num(n + 1);
            row[item] = n == 0 ? u"1101-000"_s : u"5101-00%1"_s.arg(n);
            row[memo] = u"摘要%1"_s.arg(n);
            row[debit] = bench::num(n == 0 ? 0 : 1250);
            row[credit] = bench::num(n == 0 ? 5000 : 0);
        });
        if (!t.commit())
            bench::die(kWho, t.error());
    }
    // The history as it was, to put back before each run.
    for (const QString &table : {u"HACC"_s, u"HACITEM"_s})
        if (!f.db->exec(u"CREATE TEMP TABLE keep_%1 AS SELECT * FROM ga.%1"_s.arg(table), {}, &error))
            bench::die(kWho, error);
    bench::answerQuietly();
    return f;
}

void restoreHistory(Fixture &f)
{
    QString error;
    engine::Transaction t(*f.db, {u"GA"_s});
    for (const QString &table : {u"HACC"_s, u"HACITEM"_s})
        if (!f.db->exec(u"DELETE FROM ga.%1"_s.arg(table), {}, &error) ||
            !f.db->exec(u"INSERT INTO ga.%1 SELECT * FROM temp.keep_%1"_s.arg(table), {}, &error))
            bench::die(kWho, error);
    if (!t.commit())
        bench::die(kWho, t.error());
    QDir(QDir(f.program).filePath(u"bak"_s)).removeRecursively();
}

void deleteAHistoryYear(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        restoreHistory(f);
        const auto start = std::chrono::steady_clock::now();
        const ledger::HistoryDeleteResult r = ledger::deleteHistory(*f.db, kYear, QDate(2023, 12, 31), f.program);
        state.SetIterationTime(bench::secondsSince(start));
        if (r.outcome != ledger::HistoryDeleteOutcome::Done || r.headers != kDeleted ||
            r.lines != qint64(kDeleted) * kLinesEach)
            bench::die(kWho,
                       u"the run deleted %1 headers and %2 lines: %3"_s.arg(r.headers).arg(r.lines).arg(r.message));
    }
    state.counters["lines"] = double(kDeleted) * kLinesEach;
}

void backUpTheDataFolder(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        restoreHistory(f);
        QString error;
        const auto start = std::chrono::steady_clock::now();
        const QString folder = maintenance::backUpDataFolder(*f.db, f.program, &error);
        state.SetIterationTime(bench::secondsSince(start));
        if (folder.isEmpty())
            bench::die(kWho, error);
    }
}

const bool kRegistered = [] {
    for (const auto &[name, run] :
         {std::pair{"deleteAHistoryYear", &deleteAHistoryYear}, std::pair{"backUpTheDataFolder", &backUpTheDataFolder}})
        benchmark::RegisterBenchmark(name, run)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    return true;
}();

} // namespace
