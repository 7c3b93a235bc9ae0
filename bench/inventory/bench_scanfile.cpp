// The stock count's data-collector import of a large file: 1,000,000 records (10,000 goods of the store scanned 100
// times each, in warehouse W001, every tenth record by the goods' barcode) imported into a new count of 10,000 lines:
// the file read and checked whole, each record cut by the record layout, each code looked up once, the records
// added up per goods and warehouse, each total given its book quantity and cost, and the count's lines made. The
// figure is the wall time of the import; the growth of the peak resident size over the import is reported beside
// it, and the program's peak resident size is printed at the end.

#include "windowbench.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "inventory/chkstockimport.h"
#include "inventory/chkstockrules.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 10'000;
constexpr int kRecords = 1'000'000;
constexpr const char *kWho = "bench_scanfile";

struct Fixture : bench::WindowFixture
{
    QString scanFile;
};

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.fillStore(kWho, [&](engine::DataSession &s) {
        const int goodno = bench::fieldAt(kWho, s, u"GOODS"_s, u"goodno"_s),
                  barcode = bench::fieldAt(kWho, s, u"GOODS"_s, u"gbarcode"_s),
                  cost = bench::fieldAt(kWho, s, u"GOODS"_s, u"cost"_s);
        bench::fillTable(kWho, s, u"GOODS"_s, kGoods, [&](QVariantList &row, int i) {
            row[goodno] = bench::goodsCode(i);
            row[barcode] = QString::asprintf("471%07d", i);
            row[cost] = QVariant::fromValue(engine::Decimal::fromInt(i % 100));
        });
        const int dStno = bench::fieldAt(kWho, s, u"DGOODS"_s, u"stno"_s),
                  dGood = bench::fieldAt(kWho, s, u"DGOODS"_s, u"goodno"_s),
                  dQty = bench::fieldAt(kWho, s, u"DGOODS"_s, u"quantity"_s);
        bench::fillTable(kWho, s, u"DGOODS"_s, kGoods, [&](QVariantList &row, int i) {
            row[dStno] = u"W001"_s;
            row[dGood] = bench::goodsCode(i);
            row[dQty] = QVariant::fromValue(engine::Decimal::fromInt(100));
        });
    });
    // The scanner layout: goods 1-10, quantity 11-16, warehouse 17-20.
    runtime::Settings::instance().setMark(u'5', 154, 21, u"1  10 111 6  117 4  1"_s);
    f.scanFile = QDir(f.dir.path()).filePath(u"SCAN.TXT"_s);
    QFile file(f.scanFile);
    if (!file.open(QIODevice::WriteOnly))
        bench::die(kWho, u"the scan file cannot be written"_s);
    QByteArray bytes;
    bytes.reserve(qsizetype(kRecords) * 22);
    for (int i = 0; i < kRecords; ++i) {
        const int goods = i % kGoods;
        bytes += (i % 10 == 0 ? QByteArray::number(4710000000LL + goods)
                              : "G" + QByteArray::number(goods).rightJustified(6, '0'))
                     .leftJustified(10) +
                 QByteArray::number(i % 7 + 1).rightJustified(6) + "W001\r\n";
    }
    if (file.write(bytes) != bytes.size())
        bench::die(kWho, u"the scan file cannot be written"_s);
    return f;
}

void importOf1000000Records(benchmark::State &state)
{
    Fixture &f = fixture();
    bench::answerQuietly();
    long grown = 0;
    for (auto _ : state) {
        engine::DataSession s(*f.db);
        const framework::DocumentViews v = inventory::countViews(s);
        v.headerView()->appendRow();
        v.detail(1)->requery();
        inventory::CountImportResult r;
        grown = std::max(grown, bench::peakGrowthKb([&] {
                             const auto start = std::chrono::steady_clock::now();
                             r = inventory::importCountFile(*f.db, *v.headerView(), *v.detail(1), f.scanFile,
                                                            inventory::CountImportMode::Replace);
                             state.SetIterationTime(bench::secondsSince(start));
                         }));
        if (!r.ok || r.totals != kGoods)
            bench::die(kWho, u"the import failed: "_s + r.message);
    }
    state.counters["peak_growth_MB"] = double(grown) / 1024.0;
}
BENCHMARK(importOf1000000Records)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
