#pragma once

// What the window benchmarks set beside a window's figure: statements written by hand on the SQLite C API, the
// counters that compare the two, and the registration of a benchmark timed by hand with the spread of its
// repetitions.

#include "benchcommon.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace bench {

// One prepared statement on a connection's handle; the run ends (naming `who`) when it does not prepare.
struct HandStatement
{
    HandStatement(sqlite3 *h, const char *sql, const char *who = "bench")
    {
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
            die(who, QString::fromUtf8(sqlite3_errmsg(h)));
    }
    ~HandStatement() { sqlite3_finalize(st); }
    HandStatement(const HandStatement &) = delete;
    HandStatement &operator=(const HandStatement &) = delete;
    QString text(int i) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    }
    // The text must outlive the statement's use of it.
    void bind(int i, const QByteArray &text) { sqlite3_bind_text(st, i, text.constData(), int(text.size()), nullptr); }
    sqlite3_stmt *st = nullptr;
};

// The by-hand figures of a run beside the window's: "floor_ms" per iteration and the window's time over it, "x_floor".
inline void reportFloor(benchmark::State &state, double window, double floor)
{
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["floor_ms"] = floor * 1000.0 / n;
    state.counters["x_floor"] = floor > 0 ? window / floor : 0;
}

// Registers `run` under `name`, timed by hand in milliseconds over `iterations` iterations, with the fastest and the
// slowest repetition beside Google Benchmark's mean and median.
inline void registerTimed(const char *name, void (*run)(benchmark::State &), int iterations)
{
    const auto fastest = [](const std::vector<double> &v) {
        return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
    };
    const auto slowest = [](const std::vector<double> &v) {
        return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
    };
    benchmark::RegisterBenchmark(name, run)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations)
        ->ComputeStatistics("min", fastest)
        ->ComputeStatistics("max", slowest);
}

} // namespace bench
