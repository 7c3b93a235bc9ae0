// The activity log's appends as a clerk's actions make them: the rows one turn of the event loop logs (a save
// logs its "START" and "COMMIT"; a batch of documents many more), timed from the first row logged to the end of
// the turn, when they are in the log file (the log's own connection, synchronous=FULL, on the scratch folder's
// disk). Every row is counted in the file at the end.

#include "benchcommon.h"

#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "runtime/settings.h"

#include <QCoreApplication>
#include <QDir>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr const char *kWho = "bench_activitylog";

void activityLogTurn(benchmark::State &state)
{
    const QString previous = runtime::env().programFolder();
    const QString folder = bench::scratchFolder() + u"/activitylog"_s;
    if (!QDir().mkpath(folder))
        bench::die(kWho, u"cannot make "_s + folder);
    runtime::env().setProgramFolder(folder);
    runtime::Settings::instance().setMark(u'1', 104, 1, u"1"_s);
    QString err;
    if (!runtime::Crtqvlog(&err))
        bench::die(kWho, err);
    const int rows = int(state.range(0));
    qint64 logged = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rows; ++i)
            runtime::insertlog(u"銷貨單處理作業"_s, u"0113030501"_s, u"SAVEBTN"_s, i % 2 ? u"COMMIT"_s : u"START"_s, {},
                               {});
        QCoreApplication::sendPostedEvents(); // the end of the turn
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        logged += rows;
    }
    if (runtime::activityLogRows() != logged)
        bench::die(kWho,
                   u"the log holds %1 rows, %2 were logged"_s.arg(runtime::activityLogRows().value_or(-1)).arg(logged));
    state.counters["rows"] = double(rows);
    runtime::env().setProgramFolder(previous);
}
BENCHMARK(activityLogTurn)->Arg(2)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
