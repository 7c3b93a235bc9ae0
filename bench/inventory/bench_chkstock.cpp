// The stock count's loads and save on a large store: 20,000 goods, each with a stock row in warehouse W001 and in
// W002 (40,000 DGOODS rows), and 10,000 stored counts of two lines:
// - "代庫別" of W001: its 20,000 stock rows read with the goods' costs and made the count's lines in the views;
// - that count of 20,000 lines saved through the document kit's unit with the count's rules (the lines readied,
//   the stored lines read inside the transaction, 20,000 DGOODS and GOODS moves, header and lines written);
// - a count of 200 typed lines through the count window's buttons as a clerk presses them: New, Save, Edit, Save
//   and Delete, each until the window has painted again;
// - a data-collector file of 10,000 records (5,000 goods scanned twice, every tenth by its barcode) imported into
//   a new count through the count window's import window (read, cut, looked up, added up, the lines made, keyed and
//   shown), against the same work written by hand on the SQLite C API, the lines compared.
// Each figure is the wall time of the step.

#include "scanbyhand.h"
#include "windowbench.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "inventory/chkstock.h"
#include "inventory/chkstockin.h"
#include "inventory/chkstockrules.h"
#include "inventory/inventorywindows.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 20'000;
constexpr int kCounts = 10'000;
constexpr int kRecords = 10'000;
constexpr const char *kWho = "bench_chkstock";

using bench::num;

struct Fixture : bench::WindowFixture
{
    // The import window's file box holds 50 characters: the file in a folder of a short name.
    QTemporaryDir scanDir{QDir::tempPath() + u"/ck-XXXXXX"_s};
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
                  cost = bench::fieldAt(kWho, s, u"GOODS"_s, u"cost"_s),
                  quantity = bench::fieldAt(kWho, s, u"GOODS"_s, u"quantity"_s);
        bench::fillTable(kWho, s, u"GOODS"_s, kGoods, [&](QVariantList &row, int i) {
            row[goodno] = bench::goodsCode(i);
            row[barcode] = QString::asprintf("471%07d", i);
            row[cost] = num(i % 100);
            row[quantity] = num(200);
        });
        const int dStno = bench::fieldAt(kWho, s, u"DGOODS"_s, u"stno"_s),
                  dGood = bench::fieldAt(kWho, s, u"DGOODS"_s, u"goodno"_s),
                  dQty = bench::fieldAt(kWho, s, u"DGOODS"_s, u"quantity"_s);
        bench::fillTable(kWho, s, u"DGOODS"_s, 2 * kGoods, [&](QVariantList &row, int i) {
            row[dStno] = i < kGoods ? u"W001"_s : u"W002"_s;
            row[dGood] = bench::goodsCode(kGoods - 1 - i % kGoods); // stored out of code order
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
            row[lGood] = bench::goodsCode(i % kGoods);
            row[lSt] = u"W002"_s;
            row[lKey] = i % 2 + 1;
        });
    });
    // The scanner layout: goods 1-10, quantity 11-16, warehouse 17-20.
    runtime::Settings &settings = runtime::Settings::instance();
    settings.setMark(u'5', 154, 21, u"1  10 111 6  117 4  1"_s);
    f.scanFile = QDir(f.scanDir.path()).filePath(u"SCAN.TXT"_s);
    if (f.scanFile.size() > 50)
        bench::die(kWho, f.scanFile + u" does not fit the import window's file box"_s);
    QFile file(f.scanFile);
    if (!file.open(QIODevice::WriteOnly))
        bench::die(kWho, u"the scan file cannot be written"_s);
    for (int i = 0; i < kRecords; ++i) {
        const int goods = i % (kRecords / 2);
        const QString code = i % 10 == 0 ? QString::asprintf("471%07d", goods) : bench::goodsCode(goods);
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

// The count window as a clerk saves in it (bench::timeDocumentRound): the number, date and warehouse in their boxes
// and 200 counted lines of W001 in the line view; the edit changes every counted quantity.
void chkstockSaveEditAndDeleteOf200Lines(benchmark::State &state)
{
    Fixture &f = fixture();
    framework::setCurrentDatabase(f.db.get());
    inventory::registerWindows();
    runtime::Settings::instance().setMark(u'5', 152, 1, u"1"_s); // typed numbers
    constexpr int kLines = 200;
    bench::DocumentRound r;
    r.window = u"chkstock"_s;
    r.args = {11, 3};
    r.linesTable = u"SGITEM"_s;
    r.quantityField = u"factqty"_s;
    r.header = inventory::kCountHeader.toString();
    const QString lines = inventory::kCountLines.toString();
    r.typeNew = [&](framework::stdforms *w, const QString &number) {
        bench::typeHeader(w, number, u"datadate"_s, QString(), u"W001"_s);
        engine::ViewCursor *d = w->session()->viewCursor(lines);
        for (int l = 0; l < kLines; ++l) {
            d->appendRow();
            d->setValue(u"goodno"_s, bench::goodsCode(l * 3 % kGoods));
            d->setValue(u"stno"_s, u"W001"_s);
            d->setValue(u"factqty"_s, num(2));
        }
    };
    r.typeEdit = [lines](framework::stdforms *w) { bench::setEveryLine(w, lines, u"factqty"_s, num(3)); };
    r.newStored = 20'000LL * kLines; // N(13,4): 2 is stored as 20000
    r.editStored = 30'000LL * kLines;
    r.floor = inventory::countRules({});
    // No checks on file: a count takes goods codes not on file (they move only their DGOODS row) and names no partner.
    bench::timeDocumentRound(state, kWho, r);
}
BENCHMARK(chkstockSaveEditAndDeleteOf200Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One line of the import as the count shows it: goods, warehouse, book and counted quantity (units of 4 decimals), cost
// (units of 2 decimals).
struct ImportedLine
{
    QString goodno, stno;
    qint64 book = 0, counted = 0, cost = 0;
    bool operator==(const ImportedLine &) const = default;
};

QString columnText(sqlite3_stmt *st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

// The same import written by hand on the connection, the floor of the window's work: the file read whole, each record
// cut at the layout's positions, each distinct code looked up once (a prepared statement, the store as the window
// reads it: goods code or barcode, first in file order), the quantities added up per goods and warehouse in units
// of 4 decimals, the totals sorted by code, each one's stock and cost read, all of it in one read transaction.
std::vector<ImportedLine> importedByHand(engine::Database &db, const QString &path)
{
    const std::vector<bench::ScanRecord> records = bench::readScanFile(kWho, path);
    sqlite3 *h = db.handle();
    const auto prepare = [h](const char *sql) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
            bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(h)));
        return st;
    };
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *goods = prepare("SELECT goodno FROM GOODS WHERE goodno = ?1 OR gbarcode = ?1 ORDER BY recno LIMIT 1");
    QHash<QByteArray, QString> goodsOf;
    QHash<std::pair<QString, QString>, qint64> totals;
    for (const bench::ScanRecord &r : records) {
        auto it = goodsOf.find(r.code);
        if (it == goodsOf.end()) {
            sqlite3_bind_text(goods, 1, r.code.constData(), int(r.code.size()), SQLITE_STATIC);
            it = goodsOf.insert(r.code,
                                sqlite3_step(goods) == SQLITE_ROW ? columnText(goods, 0) : QString::fromLatin1(r.code));
            sqlite3_reset(goods);
        }
        totals[{*it, QString::fromLatin1(r.stno)}] += r.quantity;
    }
    sqlite3_finalize(goods);
    std::vector<ImportedLine> out;
    out.reserve(size_t(totals.size()));
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        out.push_back({it.key().first, it.key().second, 0, it.value(), 0});
    std::sort(out.begin(), out.end(), [](const ImportedLine &a, const ImportedLine &b) {
        return a.goodno != b.goodno ? a.goodno < b.goodno : a.stno < b.stno;
    });
    sqlite3_stmt *stock = prepare("SELECT quantity FROM DGOODS WHERE stno = ? AND goodno = ? ORDER BY recno LIMIT 1");
    sqlite3_stmt *cost = prepare("SELECT cost FROM GOODS WHERE goodno = ? ORDER BY recno LIMIT 1");
    for (ImportedLine &l : out) {
        const QByteArray goodno = l.goodno.toUtf8(), stno = l.stno.toUtf8();
        sqlite3_bind_text(stock, 1, stno.constData(), int(stno.size()), SQLITE_STATIC);
        sqlite3_bind_text(stock, 2, goodno.constData(), int(goodno.size()), SQLITE_STATIC);
        if (sqlite3_step(stock) == SQLITE_ROW)
            l.book = sqlite3_column_int64(stock, 0) * 10; // N(13,3) to 4 decimals
        sqlite3_reset(stock);
        sqlite3_bind_text(cost, 1, goodno.constData(), int(goodno.size()), SQLITE_STATIC);
        if (sqlite3_step(cost) == SQLITE_ROW)
            l.cost = sqlite3_column_int64(cost, 0) / 100; // N(14,4) to the price decimals (2)
        sqlite3_reset(cost);
    }
    sqlite3_finalize(stock);
    sqlite3_finalize(cost);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return out;
}

std::vector<ImportedLine> linesOf(engine::ViewCursor &d)
{
    std::vector<ImportedLine> out;
    for (bool more = d.first(); more; more = d.next())
        out.push_back({d.text(u"goodno"_s).trimmed(), d.text(u"stno"_s).trimmed(), d.number(u"baseqty"_s).unitsAt(4),
                       d.number(u"factqty"_s).unitsAt(4), d.number(u"cost"_s).unitsAt(2)});
    return out;
}

// The import as the clerk runs it: "▌▌▌" of the count window on a new count opens "盤點資料匯入", the file's name
// goes into its box, "匯入" reads, looks up, adds up and makes the lines, the window closes and the count keys its
// lines and repaints its grid; timed from the click on the count window, painted first, to its return. Beside it, in
// the same iteration, the same work by hand (importedByHand), and the two compared line by line.
void importOf10000Records(benchmark::State &state)
{
    Fixture &f = fixture();
    bench::answerQuietly();
    runtime::Settings::instance().setMark(u'1', 251, 1, u"2"_s);
    framework::setCurrentDatabase(f.db.get());
    inventory::registerWindows();
    double window = 0, floor = 0;
    for (auto _ : state) {
        auto *w = qobject_cast<inventory::chkstock *>(framework::createWindow(u"chkstock"_s));
        if (!w || !w->open({11, 3}))
            bench::die(kWho, u"chkstock did not open"_s);
        w->newDocument();
        if (w->pcondflag() != framework::CondAdding)
            bench::die(kWho, u"chkstock did not start a new count"_s);
        // The clerk clicks on a window already shown: its own first paint is not the import's.
        bench::paintedAfter(w, [] {});
        const bench::Opening o = bench::timedOpening([&] { w->readBarcodeButton()->click(); },
                                                     [&](framework::stdforms *in) {
                                                         auto *form = qobject_cast<inventory::chkstockin *>(in);
                                                         if (!form)
                                                             bench::die(kWho, u"no import window"_s);
                                                         form->fileBox()->setValue(f.scanFile);
                                                         form->importButton()->click();
                                                         if (framework::stdforms::openWindow(u"chkstockin"_s))
                                                             bench::die(kWho, u"the import was refused"_s);
                                                     });
        state.SetIterationTime(o.closed);
        window += o.closed;
        const std::vector<ImportedLine> shown = linesOf(*w->session()->viewCursor(inventory::kCountLines.toString()));
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const auto start = std::chrono::steady_clock::now();
        const std::vector<ImportedLine> byHand = importedByHand(*f.db, f.scanFile);
        floor += bench::secondsSince(start);
        if (shown.size() != size_t(kRecords / 2) || shown != byHand)
            bench::die(kWho,
                       u"the import gave %1 lines, not the %2 made by hand"_s.arg(shown.size()).arg(byHand.size()));
    }
    state.counters["floor_ms"] = floor * 1000.0 / double(state.iterations());
    state.counters["ratio"] = window / floor;
}
BENCHMARK(importOf10000Records)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
