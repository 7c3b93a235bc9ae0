// The counter count's data-collector import on a large counter stock: a file of 10,000 records (5,000 goods of
// customer C0007's counter, each scanned twice) read and checked whole, cut by the record layout, added up per
// goods, each goods looked up once (the counter's quantity and discount, the goods' prices and costs, the
// customer) and made 5,000 count lines of a new count in the views; then the same file merged into those lines
// (merge_ms: each goods found in the count's lines and its quantities and cost overwritten). 50,000 CGOODS rows.
// Each figure is the wall time of the step; the peak resident size is printed at the end.

#include "consignmentbench.h"

#include "consignment/ctmgckimport.h"
#include "consignment/ctmgckrules.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/scanrecords.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCustomers = 10;
constexpr int kGoods = 5'000;
constexpr int kRecords = 10'000;
constexpr const char *kWho = "bench_ctmgckin";

struct Fixture : bench::WindowFixture
{
    QString scanFile;
};

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    consignmentbench::counterStoreFixture(f, kWho, kCustomers, kGoods);
    // The record layout: goods 1-10, quantity 11-16, no warehouse; the customer's discount, the standard cost.
    runtime::Settings &settings = runtime::Settings::instance();
    settings.setMark(u'5', 154, 21, u"1  10 111 6  10  0  0"_s);
    settings.setMark(u'8', 375, 1, u"0"_s);
    settings.setMark(u'8', 376, 1, u"0"_s);
    f.scanFile = QDir(f.dir.path()).filePath(u"COUNT.TXT"_s);
    QFile file(f.scanFile);
    if (!file.open(QIODevice::WriteOnly))
        bench::die(kWho, u"the scan file cannot be written"_s);
    for (int i = 0; i < kRecords; ++i)
        file.write((QString::asprintf("G%05d", i % kGoods).leftJustified(10) +
                    QString::number(i % 7 + 1).rightJustified(6) + u"\r\n"_s)
                       .toLatin1());
    return f;
}

// The file read whole and its lines made, as "匯入" does once the window's checks passed.
std::vector<consignment::ImportedCountLine> importedLines(Fixture &f)
{
    QString error;
    const std::optional<runtime::ScanRecords> records = runtime::readScanRecords(f.scanFile, &error);
    const auto lines =
        records ? consignment::importedCountLines(*f.db, *records, u"C0007"_s, {}, &error) : std::nullopt;
    if (!lines || lines->size() != size_t(kGoods))
        bench::die(kWho, u"the import failed: "_s + error);
    return *lines;
}

void importOf10000Records(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        engine::DataSession s(*f.db);
        const framework::DocumentViews v = consignment::counterCountViews(s);
        v.headerView()->appendRow();
        engine::ViewCursor &d = *v.detail(1);
        d.requery();
        auto start = std::chrono::steady_clock::now();
        consignment::replaceCountLines(d, importedLines(f));
        state.SetIterationTime(bench::secondsSince(start));
        if (d.rowCount() != kGoods)
            bench::die(kWho, u"the count does not hold one line per goods"_s);
        start = std::chrono::steady_clock::now();
        consignment::mergeCountLines(d, importedLines(f));
        state.counters["merge_ms"] += bench::secondsSince(start) * 1000.0 / double(state.max_iterations);
        if (d.rowCount() != kGoods)
            bench::die(kWho, u"the merge appended lines of goods the count has"_s);
    }
}
BENCHMARK(importOf10000Records)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
