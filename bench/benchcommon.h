#pragma once

// Shared pieces of the benchmarks: a manual stopwatch whose figures go both to Google Benchmark
// (UseManualTime) and to the summary printed after the run, and the engine/direct pairs it compares.

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <memory>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <QVariantList>

#include <functional>

namespace engine {
class Database;
class DataSession;
} // namespace engine

namespace bench {

// Runs the benchmarks the command line asks for (Google Benchmark's options); false, having said why, for an
// argument it does not know.
bool runRegistered(int *argc, char **argv);
// Ends the run with a message (a benchmark that cannot set up has nothing to measure).
[[noreturn]] void die(const char *who, const QString &what);
// The engine on a data folder at folder/data with its temporary files in folder/tmp; dies when it fails.
std::unique_ptr<engine::Database> openFolder(const char *who, const QString &folder);
// Appends `rows` rows to a table through the session, each starting as the table's empty row and filled in by
// `row` (the row and its index); dies when an append fails.
void fillTable(const char *who, engine::DataSession &session, const QString &table, int rows,
               const std::function<void(QVariantList &row, int index)> &row);
// The position of `field` in the rows fillTable hands out for `table`; dies when the table has no such field.
int fieldAt(const char *who, engine::DataSession &session, const QString &table, const QString &field);
// A whole number as a field value (a Decimal).
QVariant num(int v);
// The goods code of the fixtures' i-th goods: "G000000", "G000001" …
QString goodsCode(int i);
// The warehouse stock of goods 0 … goods-1 in DGOODS: 1,000 of the i-th goods in warehouse "W%03d" of i modulo
// `warehouses`.
void fillWarehouseStock(const char *who, engine::DataSession &session, int goods, int warehouses);
// Goods 0 … goods-1 in GOODS, each named "貨品名稱<i>" with 1,000 in stock, and that stock in the warehouses as
// fillWarehouseStock puts it.
void fillStockedGoods(const char *who, engine::DataSession &session, int goods, int warehouses);

// The indexes `names` (an engine index "TABLE__name" or a tag's "TABLE_tag", as the builders make them) dropped for the
// scope and made again as declared when it ends: one run measures a selection as it ran before the indexes were
// declared and with them.
class WithoutIndexes
{
public:
    WithoutIndexes(const char *who, engine::Database &db, const QStringList &names);
    ~WithoutIndexes();
    WithoutIndexes(const WithoutIndexes &) = delete;
    WithoutIndexes &operator=(const WithoutIndexes &) = delete;

private:
    const char *m_who;
    engine::Database &m_db;
    QStringList m_made; // the statements that make them again
};

// Seconds per iteration measured by each benchmark, by benchmark name (the last run of that name wins).
struct Measured
{
    double seconds = 0;
    long iterations = 0;
    double perIteration() const { return iterations ? seconds / double(iterations) : 0; }
};
std::map<std::string, Measured> &measurements();
// Keys in the order their benchmarks first ran.
std::vector<std::string> &runOrder();

// One engine figure compared to the same work done directly on SQLite.
struct Pair
{
    std::string label;
    std::string engine;
    std::string direct;
    double target; // engine/direct must stay at or below this
};
std::vector<Pair> &pairs();
void addPair(const std::string &label, const std::string &engine, const std::string &direct, double target);

// Times one unit of work and reports it as the iteration's time (unless `iterationTime` is false: another
// stopwatch of the same iteration reports it), adding it to the figures of `key`.
class Stopwatch
{
public:
    Stopwatch(benchmark::State &state, const std::string &key, bool iterationTime = true)
        : m_state(state), m_key(key), m_iterationTime(iterationTime), m_start(std::chrono::steady_clock::now())
    {
    }
    ~Stopwatch()
    {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        if (m_iterationTime)
            m_state.SetIterationTime(s);
        Measured &m = measurements()[m_key];
        m.seconds += s;
        ++m.iterations;
    }
    Stopwatch(const Stopwatch &) = delete;
    Stopwatch &operator=(const Stopwatch &) = delete;

private:
    benchmark::State &m_state;
    std::string m_key;
    bool m_iterationTime;
    std::chrono::steady_clock::time_point m_start;
};

// Resets the figures of a key before a benchmark's loop (a benchmark may run more than once with
// --benchmark_repetitions; the summary shows the last run).
inline void resetMeasured(const std::string &key)
{
    if (!measurements().count(key))
        runOrder().push_back(key);
    measurements()[key] = {};
}

// Sets the "x_direct" counter of an engine benchmark when its direct twin has run.
void reportRatio(benchmark::State &state, const std::string &engine, const std::string &direct);

// How much the peak resident size grew over `work`, in kB: the memory freed before handed back to the system first,
// then the peak started again (Linux's clear_refs) and measured against the resident size before.
long peakGrowthKb(const std::function<void()> &work);

// Times `work` against `floor`, the same result computed by hand (the SQLite C API on the same connection), in
// every iteration, taking turns which runs first so that neither always reads the pages first; then `check`
// (untimed) compares the two results and ends the run when they differ. The iteration's time is the work's;
// "floor_ms" is the floor's mean and "x_floor" the ratio of the two sums in this run (one repetition). For a
// benchmark registered with UseManualTime().
void againstFloor(benchmark::State &state, const std::function<void()> &work, const std::function<void()> &floor,
                  const std::function<void()> &check);

// againstFloor for work that times itself (a part of what it does: a window's run to its first paint): `work`
// returns its seconds.
void timedAgainstFloor(benchmark::State &state, const std::function<double()> &work, const std::function<void()> &floor,
                       const std::function<void()> &check);

// The base folder for the benchmarks' data folders (under the system's temporary folder, removed at exit).
QString scratchFolder();

} // namespace bench
