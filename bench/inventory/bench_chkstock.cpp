// The stock count's loads and save on a large store: 20,000 goods, each with a stock row in warehouse W001 and in
// W002 (40,000 DGOODS rows), and 10,000 stored counts of two lines:
// - "代庫別" of W001: its 20,000 stock rows read with the goods' costs and made the count's lines in the views;
// - that count of 20,000 lines saved through the document kit's unit with the count's rules (the lines readied,
//   the stored lines read inside the transaction, 20,000 DGOODS and GOODS moves, header and lines written);
// - a data-collector file of 10,000 records (5,000 goods scanned twice, every tenth by its barcode) imported into
//   a new count: read, cut, looked up, added up and made the lines.
// Each figure is the wall time of the step.

#include "windowbench.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "inventory/chkstockimport.h"
#include "inventory/chkstockrules.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 20'000;
constexpr int kCounts = 10'000;
constexpr int kRecords = 10'000;
constexpr const char *kWho = "bench_chkstock";

QVariant num(int v)
{
    return QVariant::fromValue(engine::Decimal::fromInt(v));
}

struct Fixture : bench::WindowFixture
{
    QString scanFile;
};

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.openStore(kWho);
    {
        engine::DataSession s(*f.db);
        engine::Transaction t(*f.db, {u"ST"_s});
        const int goodno = bench::fieldAt(kWho, s, u"GOODS"_s, u"goodno"_s),
                  barcode = bench::fieldAt(kWho, s, u"GOODS"_s, u"gbarcode"_s),
                  cost = bench::fieldAt(kWho, s, u"GOODS"_s, u"cost"_s),
                  quantity = bench::fieldAt(kWho, s, u"GOODS"_s, u"quantity"_s);
        bench::fillTable(kWho, s, u"GOODS"_s, kGoods, [&](QVariantList &row, int i) {
            row[goodno] = QString::asprintf("G%06d", i);
            row[barcode] = QString::asprintf("471%07d", i);
            row[cost] = num(i % 100);
            row[quantity] = num(200);
        });
        const int dStno = bench::fieldAt(kWho, s, u"DGOODS"_s, u"stno"_s),
                  dGood = bench::fieldAt(kWho, s, u"DGOODS"_s, u"goodno"_s),
                  dQty = bench::fieldAt(kWho, s, u"DGOODS"_s, u"quantity"_s);
        bench::fillTable(kWho, s, u"DGOODS"_s, 2 * kGoods, [&](QVariantList &row, int i) {
            row[dStno] = i < kGoods ? u"W001"_s : u"W002"_s;
            row[dGood] = QString::asprintf("G%06d", (kGoods - 1 - i % kGoods)); // stored out of code order
            row[dQty] = num(100);
        });
        const int hNo = bench::fieldAt(kWho, s, u"SGOODS"_s, u"tradeno"_s),
                  hDate = bench::fieldAt(kWho, s, u"SGOODS"_s, u"datadate"_s);
        bench::fillTable(kWho, s, u"SGOODS"_s, kCounts, [&](QVariantList &row, int i) {
            row[hNo] = QString::asprintf("S%05d", i);
            row[hDate] = QDate(2026, 1, 1).addDays(i % 300);
        });
        const int lNo = bench::fieldAt(kWho, s, u"SGITEM"_s, u"tradeno"_s),
                  lGood = bench::fieldAt(kWho, s, u"SGITEM"_s, u"goodno"_s),
                  lSt = bench::fieldAt(kWho, s, u"SGITEM"_s, u"stno"_s),
                  lKey = bench::fieldAt(kWho, s, u"SGITEM"_s, u"pkno"_s);
        bench::fillTable(kWho, s, u"SGITEM"_s, 2 * kCounts, [&](QVariantList &row, int i) {
            row[lNo] = QString::asprintf("S%05d", i / 2);
            row[lGood] = QString::asprintf("G%06d", i % kGoods);
            row[lSt] = u"W002"_s;
            row[lKey] = i % 2 + 1;
        });
        if (!t.commit())
            bench::die(kWho, t.error());
    }
    // The scanner layout: goods 1-10, quantity 11-16, warehouse 17-20.
    runtime::Settings &settings = runtime::Settings::instance();
    settings.setMark(u'5', 154, 21, u"1  10 111 6  117 4  1"_s);
    f.scanFile = QDir(f.dir.path()).filePath(u"SCAN.TXT"_s);
    QFile file(f.scanFile);
    if (!file.open(QIODevice::WriteOnly))
        bench::die(kWho, u"the scan file cannot be written"_s);
    for (int i = 0; i < kRecords; ++i) {
        const int goods = i % (kRecords / 2);
        const QString code = i % 10 == 0 ? QString::asprintf("471%07d", goods) : QString::asprintf("G%06d", goods);
        file.write((code.leftJustified(10) + QString::number(i % 7 + 1).rightJustified(6) + u"W001\r\n"_s).toLatin1());
    }
    return f;
}

// A new count of W001 in the views, as "代庫別" fills it.
double loadWarehouse(const framework::DocumentViews &v, const QString &number)
{
    engine::ViewCursor *h = v.headerView();
    engine::ViewCursor *d = v.detail(1);
    h->appendRow();
    d->requery();
    h->setValue(u"tradeno"_s, number);
    h->setValue(u"stno"_s, u"W001"_s);
    h->setValue(u"datadate"_s, QDate(2026, 12, 21));
    const auto start = std::chrono::steady_clock::now();
    inventory::replaceCountLines(*h, *d, inventory::warehouseStockLines(v.session->database(), u"W001"_s));
    const double seconds = bench::secondsSince(start);
    if (d->rowCount() != kGoods)
        bench::die(kWho, u"the warehouse load gave %1 lines"_s.arg(d->rowCount()));
    return seconds;
}

void warehouseLoadOf20000RowsAndItsSave(benchmark::State &state)
{
    Fixture &f = fixture();
    static int n = 0; // numbers go on across repetitions: a number used before would be refused as taken
    for (auto _ : state) {
        engine::DataSession s(*f.db);
        const framework::DocumentViews v = inventory::countViews(s);
        state.SetIterationTime(loadWarehouse(v, QString::asprintf("N%05d", n++)));
        // Every tenth goods counted one more.
        int line = 0;
        for (bool more = v.detail(1)->first(); more; more = v.detail(1)->next())
            if (line++ % 10 == 0)
                v.detail(1)->setValue(u"factqty"_s, num(101));
        const auto start = std::chrono::steady_clock::now();
        inventory::prepareCount(v);
        const auto r = documents::saveStockDocument(v, inventory::countRules(v), inventory::countSaveOptions(true));
        if (!r.save.saved)
            bench::die(kWho, r.save.error + r.save.hookMessage);
        state.counters["save_ms"] += bench::secondsSince(start) * 1000.0 / double(state.max_iterations);
    }
}
BENCHMARK(warehouseLoadOf20000RowsAndItsSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void importOf10000Records(benchmark::State &state)
{
    Fixture &f = fixture();
    bench::answerQuietly();
    for (auto _ : state) {
        engine::DataSession s(*f.db);
        const framework::DocumentViews v = inventory::countViews(s);
        v.headerView()->appendRow();
        v.detail(1)->requery();
        const auto start = std::chrono::steady_clock::now();
        const inventory::CountImportResult r = inventory::importCountFile(
            *f.db, *v.headerView(), *v.detail(1), f.scanFile, inventory::CountImportMode::Replace);
        state.SetIterationTime(bench::secondsSince(start));
        if (!r.ok || r.totals != kRecords / 2)
            bench::die(kWho, u"the import failed: "_s + r.message);
    }
}
BENCHMARK(importOf10000Records)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
