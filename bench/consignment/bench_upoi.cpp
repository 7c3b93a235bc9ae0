// The consignment sale on large stores, through the document kit's unit and as windows (offscreen):
// - a new sale of 200 lines saved on 100,000 CGOODS rows (lines readied with their tax shares, the counter moved
//   with its prices, the generated sales document written, in one transaction), and that sale edited and saved
//   (the stored lines given back, the new ones applied, the sales document's lines replaced);
// - the same through the sale window's buttons as a clerk presses them: New, Save, Edit, Save and Delete, each until
//   the window has painted again;
// - upoi opened by its registered name with the menu's pad and bar until painted, on 200,000 stored sales of two
//   lines each;
// - seekupoi2 (the open sale lines from a start number on) opened until painted on 1,000,000 sale lines;
// - the data-collector import of 999 records through the sale window, beside the same import by hand.
// Each figure is the wall time of the step; the peak resident size is printed at the end.

#include "consignmentbench.h"
#include "scanfloor.h"

#include "consignment/consignmentwindows.h"
#include "consignment/upoirules.h"
#include "database/builders.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "masters/searchwindows.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCustomers = 100;
constexpr int kGoods = 1'000;
constexpr int kLines = 200;
constexpr int kSales = 200'000;
constexpr int kOpenLines = 1'000'000;
constexpr const char *kWho = "bench_upoi";

using consignmentbench::num;

bench::WindowFixture &counterFixture()
{
    static bench::WindowFixture f;
    return consignmentbench::counterStoreFixture(f, kWho, kCustomers, kGoods);
}

void saveTimed(const framework::DocumentViews &v, bool isNew)
{
    if (const QString refused = consignment::prepareConsignmentSale(v, 0); !refused.isEmpty())
        bench::die(kWho, u"refused: "_s + refused);
    const auto r = documents::saveStockDocument(v, consignment::consignmentSaleRules(v),
                                                consignment::consignmentSaleSaveOptions(isNew));
    if (!r.save.saved)
        bench::die(kWho, r.save.error + r.save.hookMessage + r.shortfalls.join(u' '));
}

void saleOf200LinesSaved(benchmark::State &state)
{
    bench::WindowFixture &f = counterFixture();
    runtime::Settings::instance().setMark(u'8', 338, 1, u"1"_s); // the counter-stock refusal on
    static int n = 0;                                            // numbers never reused across repetitions
    consignmentbench::timeSaveAndEdit(
        state, *f.db, [](engine::DataSession &s) { return consignment::consignmentSaleViews(s); },
        [] { return QString::asprintf("U%07d", n++); }, kLines, kGoods,
        [](engine::ViewCursor &h) {
            h.setValue(u"tradeno"_s, u"S"_s + h.text(u"upno"_s).trimmed().mid(1));
            h.setValue(u"taxmark"_s, num(1));
        },
        saveTimed);
}
BENCHMARK(saleOf200LinesSaved)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The consignment sale window as a clerk saves in it (consignmentbench::counterRound): new, save, edit, save,
// delete; the sale's own number beside the consignment number as the kit's benchmark gives it.
void upoiSaveEditAndDeleteOf200Lines(benchmark::State &state)
{
    bench::WindowFixture &f = counterFixture();
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    consignment::registerWindows();
    runtime::Settings::instance().setMark(u'8', 338, 1, u"1"_s); // the counter-stock refusal on
    consignmentbench::CounterRound c;
    c.window = u"upoi"_s;
    c.args = {2, 3};
    c.header = consignment::kSaleHeader.toString();
    c.lineView = consignment::kSaleLines.toString();
    c.linesTable = u"UPOITEM"_s;
    c.keyField = u"upno"_s;
    c.dateField = u"tradedate"_s;
    c.lines = kLines;
    c.goods = kGoods;
    c.ctmno = u"C0007"_s;
    c.completeHeader = [](engine::ViewCursor &h, const QString &number) {
        // The sale's own number apart from those of the kit's benchmark in the same run.
        h.setValue(u"tradeno"_s, u"T"_s + number.mid(1));
        h.setValue(u"taxmark"_s, num(1));
    };
    bench::DocumentRound r = consignmentbench::counterRound(*f.db, c);
    r.floor = consignment::consignmentSaleRules({});
    r.floorChecks = {u"CTM"_s, u"ctmno"_s, true};  // the customer and every line's goods on file
    r.floorRefusal = bench::FloorRefusal::Counter; // the refusal is on in this fixture
    r.floorSale = bench::GeneratedSaleLink{u"tradeno"_s, u"upno"_s};
    // Beside the fixture's own documents: none more, then 10^4 and 10^6 more; the delete moves on to the document after
    // the one saved.
    bench::timeRoundAmongStored(state, kWho, r);
}
BENCHMARK(upoiSaveEditAndDeleteOf200Lines)->Apply(bench::fixtureAndStoredSizes);

// The sale's data-collector import through its window (consignmentbench::importedThroughWindow): upoi on a new sale
// of customer C0007, "盤點機匯入", a file of 999 records (the most a sale holds: line_no is N(5,1); 500 goods, most
// scanned twice) into "盤點資料匯入" and "匯入": each record a line, each goods looked up once (list price, cost, the
// customer's discount), the lines priced by the sale's option "0". Beside it, in the same iteration, the same import by
// hand (consignmentbench::HandLookups, each goods once), the lines compared.
constexpr int kScanRecords = 999;

std::vector<consignmentbench::ScanLine> saleLinesByHand(engine::Database &db, const QString &path)
{
    const std::vector<bench::ScanRecord> records = bench::readScanFile(kWho, path);
    consignmentbench::HandLookups look(kWho, db, "C0007", 2);
    const qint64 percent = look.discount() ? look.discount() : 100 * 10'000;
    QHash<QByteArray, consignmentbench::HandLookups::Goods> goodsOf;
    std::vector<consignmentbench::ScanLine> out;
    out.reserve(records.size());
    qint64 line = 0;
    for (const bench::ScanRecord &r : records) {
        auto at = goodsOf.find(r.code);
        if (at == goodsOf.end())
            at = goodsOf.insert(r.code, look.goods(r.code));
        out.push_back({QString::fromLatin1(r.code),
                       QString::fromLatin1(r.stno),
                       {r.quantity, at->listprice, look.discount(), look.ofList(at->listprice, percent), at->cost,
                        ++line * 10'000}});
    }
    return out;
}

void chkupiinImportOf999Records(benchmark::State &state)
{
    bench::WindowFixture &f = counterFixture();
    static QString file;
    if (file.isEmpty()) {
        consignmentbench::priceTheGoods(kWho, *f.db, u"C0007"_s);
        file = QDir(f.dir.path()).filePath(u"SALE.TXT"_s);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            bench::die(kWho, u"the scan file cannot be written"_s);
        for (int i = 0; i < kScanRecords; ++i)
            out.write((QString::asprintf("G%05d", i % 500).leftJustified(10) +
                       QString::number(i % 7 + 1).rightJustified(6) + u"W007\r\n"_s)
                          .toLatin1());
    }
    // The record layout: goods 1-10, quantity 11-16, warehouse 17-20; the customer's discount, the standard cost.
    runtime::Settings &settings = runtime::Settings::instance();
    settings.setMark(u'5', 154, 21, u"1  10 111 6  117 4  1"_s);
    settings.setMark(u'8', 372, 1, u"0"_s);
    settings.setMark(u'8', 376, 1, u"0"_s);
    settings.setMark(u'1', 251, 1, u"2"_s);
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    consignment::registerWindows();
    bench::answerQuietly();
    const QStringList fields{u"tradeqty"_s, u"saleprice"_s, u"discrate"_s, u"saleprice2"_s, u"cost"_s, u"line_no"_s};
    double window = 0, floor = 0;
    for (auto _ : state) {
        framework::stdforms *w = consignmentbench::newCounterDocument(kWho, u"upoi"_s, {2, 3}, u"tradedate"_s);
        const double seconds = consignmentbench::importedThroughWindow(kWho, w, u"chkupiinbtn"_s, file);
        state.SetIterationTime(seconds);
        window += seconds;
        const std::vector<consignmentbench::ScanLine> shown = consignmentbench::shownLines(
            *w->session()->viewCursor(consignment::kSaleLines.toString()), fields, u"stno"_s);
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto start = std::chrono::steady_clock::now();
        const std::vector<consignmentbench::ScanLine> byHand = saleLinesByHand(*f.db, file);
        floor += bench::secondsSince(start);
        if (shown.size() != size_t(kScanRecords) || shown != byHand)
            bench::die(kWho,
                       u"the import gave %1 lines, not the %2 made by hand"_s.arg(shown.size()).arg(byHand.size()));
    }
    state.counters["floor_ms"] = floor * 1000.0 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ratio"] = floor > 0 ? window / floor : 0;
}
BENCHMARK(chkupiinImportOf999Records)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A store of `sales` sales of `perSale` lines each, from 2,000 customers; every line still open (sold 2, put back
// 1).
bench::WindowFixture &salesFixture(bench::WindowFixture &f, int sales, int perSale)
{
    if (f.db)
        return f;
    consignmentbench::openConsignmentStore(f, kWho);
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s, u"CS"_s});
    auto at = [&](const QString &table, const QString &field) { return bench::fieldAt(kWho, s, table, field); };
    consignmentbench::fillGoods(kWho, s, kGoods);
    const int hNo = at(u"UPOI"_s, u"upno"_s), hCtm = at(u"UPOI"_s, u"ctmno"_s), hDate = at(u"UPOI"_s, u"tradedate"_s),
              hTrade = at(u"UPOI"_s, u"tradeno"_s);
    bench::fillTable(kWho, s, u"UPOI"_s, sales, [&](QVariantList &row, int i) {
        row[hNo] = QString::asprintf("U%07d", i);
        row[hCtm] = QString::asprintf("C%04d", i % 2000);
        row[hDate] = QDate(2026, 1, 1).addDays(i % 300);
        row[hTrade] = QString::asprintf("S%07d", i);
    });
    const int lNo = at(u"UPOITEM"_s, u"upno"_s), lLine = at(u"UPOITEM"_s, u"line_no"_s),
              lKey = at(u"UPOITEM"_s, u"pkno"_s), lCtm = at(u"UPOITEM"_s, u"ctmno"_s),
              lGood = at(u"UPOITEM"_s, u"goodno"_s), lQty = at(u"UPOITEM"_s, u"tradeqty"_s),
              lShip = at(u"UPOITEM"_s, u"shipqty"_s);
    bench::fillTable(kWho, s, u"UPOITEM"_s, sales * perSale, [&](QVariantList &row, int i) {
        row[lNo] = QString::asprintf("U%07d", i / perSale);
        row[lLine] = num(i % perSale + 1);
        row[lKey] = i % perSale + 1;
        row[lCtm] = QString::asprintf("C%04d", (i / perSale) % 2000);
        row[lGood] = QString::asprintf("G%05d", i % kGoods);
        row[lQty] = num(2);
        row[lShip] = num(1);
    });
    if (!t.commit())
        bench::die(kWho, t.error());
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    consignment::registerWindows();
    return f;
}

void upoiOpened(benchmark::State &state)
{
    static bench::WindowFixture f;
    salesFixture(f, kSales, 2);
    consignmentbench::timeWindowOpening(state, kWho, u"upoi"_s, {2, 3});
}
BENCHMARK(upoiOpened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void seekupoi2Opened(benchmark::State &state)
{
    static bench::WindowFixture f;
    salesFixture(f, kOpenLines / 10, 10);
    static bench::Opener *opener = nullptr;
    if (!opener) {
        opener = new bench::Opener(*f.db);
        if (!opener->open())
            bench::die(kWho, u"opener"_s);
    }
    // From a start number in the middle of the sales: the view reads its first page from there by key.
    const QString start = QString::asprintf("U%07d", kOpenLines / 20);
    for (auto _ : state) {
        const bench::Opening o = bench::timedOpening(
            [&] {
                framework::callDialog(u"seekupoi2"_s, {start, 3, 5}, opener);
            },
            bench::quitGrid);
        state.SetIterationTime(o.painted);
    }
}
BENCHMARK(seekupoi2Opened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
