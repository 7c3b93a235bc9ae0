// The purchase's save through the document kit's unit on a large store: 100,000 goods, each with a warehouse-stock
// row (in 10 warehouses), and 50,000 stored purchases of two lines:
// - a new purchase of 200 lines saved (the lines readied, the stored version looked for inside the transaction,
//   the average cost, total and warehouse stock and the last purchase date moved line by line, header and lines
//   written in one transaction);
// - an edit of that purchase saved (the stored 200 lines taken back with their value backed out of the average,
//   the new ones applied);
// - the same through the purchase window's buttons as a clerk presses them: New, Save, Edit, Save and Delete, each
//   until the window has painted again (500 suppliers on file for the window's check).
// Each figure is the wall time of the step; the peak resident size is printed at the end.

#include "windowbench.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/stdforms.h"
#include "masters/searchwindows.h"
#include "purchasing/purchaserules.h"
#include "purchasing/purchasingwindows.h"
#include "runtime/dates.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 100'000;
constexpr int kWarehouses = 10;
constexpr int kPurchases = 50'000;
constexpr int kLines = 200;
constexpr const char *kWho = "bench_purchase";

using bench::num;

int fieldAt(engine::DataSession &s, const QString &table, const QString &field)
{
    return bench::fieldAt(kWho, s, table, field);
}

using bench::goodsCode;

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    f.fillStore(kWho, [&](engine::DataSession &s) {
        const int goodno = fieldAt(s, u"GOODS"_s, u"goodno"_s), quantity = fieldAt(s, u"GOODS"_s, u"quantity"_s),
                  cost = fieldAt(s, u"GOODS"_s, u"cost"_s);
        bench::fillTable(kWho, s, u"GOODS"_s, kGoods, [&](QVariantList &row, int i) {
            row[goodno] = goodsCode(i);
            row[quantity] = num(1'000);
            row[cost] = num(50);
        });
        bench::fillWarehouseStock(kWho, s, kGoods, kWarehouses);
        const int hNo = fieldAt(s, u"INP"_s, u"tradeno"_s), hSup = fieldAt(s, u"INP"_s, u"supno"_s),
                  hSt = fieldAt(s, u"INP"_s, u"stno"_s), hDate = fieldAt(s, u"INP"_s, u"tradedate"_s);
        bench::fillTable(kWho, s, u"INP"_s, kPurchases, [&](QVariantList &row, int i) {
            row[hNo] = QString::asprintf("B%07d", i);
            row[hSup] = QString::asprintf("S%04d", i % 500);
            row[hSt] = QString::asprintf("W%03d", i % kWarehouses);
            row[hDate] = QDate(2026, 1, 1).addDays(i % 300);
        });
        const int lNo = fieldAt(s, u"IPITEM"_s, u"tradeno"_s), lGood = fieldAt(s, u"IPITEM"_s, u"goodno"_s),
                  lQty = fieldAt(s, u"IPITEM"_s, u"tradeqty"_s), lLine = fieldAt(s, u"IPITEM"_s, u"line_no"_s);
        bench::fillTable(kWho, s, u"IPITEM"_s, kPurchases * 2, [&](QVariantList &row, int i) {
            row[lNo] = QString::asprintf("B%07d", i / 2);
            row[lGood] = goodsCode(i * 7 % kGoods);
            row[lQty] = num(1);
            row[lLine] = num(i % 2 + 1);
        });
        const int sNo = fieldAt(s, u"SUP"_s, u"supno"_s), sName = fieldAt(s, u"SUP"_s, u"supname"_s);
        bench::fillTable(kWho, s, u"SUP"_s, 500, [&](QVariantList &row, int i) {
            row[sNo] = QString::asprintf("S%04d", i);
            row[sName] = u"廠商%1"_s.arg(i);
        });
    });
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    purchasing::registerWindows();
    return f;
}

// Types a purchase of 200 lines into the views: a new header row, or the stored one with its quantities and
// prices changed.
void typePurchase(const framework::DocumentViews &v, const QString &number, bool isNew, int quantity, int price)
{
    engine::ViewCursor *h = v.headerView();
    engine::ViewCursor *d = v.detail(1);
    if (isNew) {
        h->appendRow();
        d->requery();
        h->setValue(u"tradeno"_s, number);
        h->setValue(u"supno"_s, u"S0001"_s);
        h->setValue(u"stno"_s, u"W007"_s);
        h->setValue(u"tradedate"_s, QDate(2026, 12, 21));
        h->setValue(u"taxmark"_s, num(1));
        h->setValue(u"taxrate"_s, num(5));
        h->setValue(u"exrate"_s, num(1));
        for (int l = 0; l < kLines; ++l) {
            d->appendRow();
            d->setValue(u"line_no"_s, num(l + 1));
            d->setValue(u"goodno"_s, goodsCode(l * 491 % kGoods));
        }
    }
    for (bool more = d->first(); more; more = d->next()) {
        d->setValue(u"tradeqty"_s, num(quantity));
        d->setValue(u"saleprice"_s, num(price));
    }
}

double timedSave(const framework::DocumentViews &v, bool isNew)
{
    const auto start = std::chrono::steady_clock::now();
    if (const QString refused =
            purchasing::preparePurchase(v, purchasing::purchasePreparation(*v.headerCursor(), 0)).refused;
        !refused.isEmpty())
        bench::die(kWho, u"refused: "_s + refused);
    const auto r =
        documents::saveStockDocument(v, purchasing::purchaseRules(v), purchasing::purchaseSaveOptions(isNew));
    if (!r.save.saved)
        bench::die(kWho, r.save.error + r.save.hookMessage);
    return bench::secondsSince(start);
}

void purchaseOf200LinesSaved(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    runtime::Settings::instance().setMark(u'2', 357, 1, u"1"_s); // edits move the average cost
    runtime::Settings::instance().setMark(u'1', 242, 1, u"1"_s); // typed numbers
    static int n = 0; // numbers go on across repetitions: a number used before would be refused as taken
    for (auto _ : state) {
        engine::DataSession s(*f.db);
        const framework::DocumentViews v = purchasing::purchaseViews(s);
        const QString number = QString::asprintf("N%07d", n++);
        typePurchase(v, number, true, 2, 60);
        state.SetIterationTime(timedSave(v, true));
        v.headerView()->requery();
        v.headerView()->locate(u"tradeno"_s, number);
        v.detail(1)->requery();
        typePurchase(v, number, false, 3, 70);
        state.counters["edit_ms"] += timedSave(v, false) * 1000.0 / double(state.max_iterations);
    }
}
BENCHMARK(purchaseOf200LinesSaved)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The purchase window as a clerk saves in it (bench::timeDocumentRound): the number, date, supplier and warehouse
// in their boxes and 200 lines in the line view; the edit changes every quantity and price.
bench::DocumentRound inputRound()
{
    fixture();                                                   // the store and the windows registered
    runtime::Settings::instance().setMark(u'2', 357, 1, u"1"_s); // edits move the average cost
    runtime::Settings::instance().setMark(u'1', 242, 1, u"1"_s); // typed numbers
    bench::DocumentRound r;
    r.window = u"input"_s;
    r.args = {1, 2};
    r.linesTable = u"IPITEM"_s;
    r.header = purchasing::kPurchaseHeader.toString();
    const QString lines = purchasing::kPurchaseLines.toString();
    r.typeNew = [lines](framework::stdforms *w, const QString &number) {
        bench::typeHeader(w, number, u"tradedate"_s, u"S0001"_s, u"W007"_s);
        bench::typeLines(w, lines, kLines, kGoods, 2, 60);
    };
    r.typeEdit = [lines](framework::stdforms *w) {
        engine::ViewCursor *d = w->session()->viewCursor(lines);
        for (bool more = d->first(); more; more = d->next()) {
            d->setValue(u"tradeqty"_s, num(3));
            d->setValue(u"saleprice"_s, num(70));
        }
    };
    r.newStored = 2'000LL * kLines; // N(13,3): 2 is stored as 2000
    r.editStored = 3'000LL * kLines;
    r.floor = purchasing::purchaseRules({});
    r.floorChecks = {u"SUP"_s, u"supno"_s, true}; // the supplier and every line's goods on file
    return r;
}

void inputSaveEditAndDeleteOf200Lines(benchmark::State &state)
{
    bench::timeDocumentRound(state, kWho, inputRound());
}
BENCHMARK(inputSaveEditAndDeleteOf200Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same round among 10^4 to 10^6 more stored purchases, the document typed in the middle of the file: the delete
// (counter delete_ms) moves on to the purchase after it.
void inputRoundAmongStoredPurchases(benchmark::State &state)
{
    bench::timeRoundAmongStored(state, kWho, inputRound());
}
BENCHMARK(inputRoundAmongStoredPurchases)->Apply(bench::storedSizes);

} // namespace
