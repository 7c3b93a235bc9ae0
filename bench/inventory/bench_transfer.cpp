// The transfer window and its save on a large store: 100,000 stored transfers of two lines, 100,000 goods and
// 200,000 warehouse-stock rows (1,000 goods in 200 warehouses):
// - `tran` opened as the menu opens it, to the end of its first paint;
// - a new transfer of 200 lines saved through the document kit's unit with the transfer's rules (the lines readied,
//   the stored lines read inside the transaction, DGOODS moved out of the from-warehouse and into each line's
//   to-warehouse, header and lines written), then an edit of it saved (the 200 stored lines undone, the new ones
//   applied);
// - the same through the window's buttons as a clerk presses them: New, Save, Edit, Save and Delete, each until
//   the window has painted again;
// - "資料代入" in `ogoodadd` listing every one of the 100,000 goods (from the press to the grid shown).
// Each figure is the wall time of the step; the peak resident size is printed at the end.

#include "windowbench.h"

#include "documents/goodspicker.h"
#include "documents/ogoodadd.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "inventory/inventorywindows.h"
#include "inventory/tran.h"
#include "inventory/transferrules.h"
#include "masters/searchwindows.h"
#include "runtime/dates.h"
#include "runtime/tables.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>

#include <chrono>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTransfers = 100'000;
constexpr int kGoods = 100'000;
constexpr int kStockGoods = 1'000;
constexpr int kWarehouses = 200;
constexpr int kLines = 200;
constexpr const char *kWho = "bench_transfer";

using bench::num;

int fieldAt(engine::DataSession &s, const QString &table, const QString &field)
{
    const engine::TableDef *def = s.database().table(table);
    for (size_t i = 0; def && i < def->fields.size(); ++i)
        if (def->fields[i].name == field)
            return int(i);
    bench::die(kWho, u"no field "_s + table + u'.' + field);
}

struct Fixture : bench::WindowFixture
{
    bench::Opener *opener = nullptr;
};

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.fillStore(kWho, [&](engine::DataSession &s) {
        const int goodno = fieldAt(s, u"GOODS"_s, u"goodno"_s), goodname = fieldAt(s, u"GOODS"_s, u"goodname"_s);
        bench::fillTable(kWho, s, u"GOODS"_s, kGoods, [&](QVariantList &row, int i) {
            row[goodno] = bench::goodsCode(i);
            row[goodname] = u"貨品"_s + QString::number(i);
        });
        const int dStno = fieldAt(s, u"DGOODS"_s, u"stno"_s), dGood = fieldAt(s, u"DGOODS"_s, u"goodno"_s),
                  dQty = fieldAt(s, u"DGOODS"_s, u"quantity"_s);
        bench::fillTable(kWho, s, u"DGOODS"_s, kStockGoods * kWarehouses, [&](QVariantList &row, int i) {
            row[dStno] = QString::asprintf("W%03d", i / kStockGoods);
            row[dGood] = bench::goodsCode(i % kStockGoods);
            row[dQty] = num(1'000'000);
        });
        const int hNo = fieldAt(s, u"TRAN"_s, u"tradeno"_s), hSt = fieldAt(s, u"TRAN"_s, u"stno"_s),
                  hDate = fieldAt(s, u"TRAN"_s, u"tradedate"_s);
        bench::fillTable(kWho, s, u"TRAN"_s, kTransfers, [&](QVariantList &row, int i) {
            row[hNo] = QString::asprintf("T%07d", i);
            row[hSt] = QString::asprintf("W%03d", i % kWarehouses);
            row[hDate] = QDate(2026, 1, 1).addDays(i % 300);
        });
        const int lNo = fieldAt(s, u"TRITEM"_s, u"tradeno"_s), lSt = fieldAt(s, u"TRITEM"_s, u"stno"_s),
                  lIst = fieldAt(s, u"TRITEM"_s, u"istno"_s), lGood = fieldAt(s, u"TRITEM"_s, u"goodno"_s),
                  lQty = fieldAt(s, u"TRITEM"_s, u"tradeqty"_s), lLine = fieldAt(s, u"TRITEM"_s, u"line_no"_s);
        bench::fillTable(kWho, s, u"TRITEM"_s, kTransfers * 2, [&](QVariantList &row, int i) {
            row[lNo] = QString::asprintf("T%07d", i / 2);
            row[lSt] = QString::asprintf("W%03d", (i / 2) % kWarehouses);
            row[lIst] = QString::asprintf("W%03d", (i / 2 + 1) % kWarehouses);
            row[lGood] = bench::goodsCode(i % kStockGoods);
            row[lQty] = num(1);
            row[lLine] = num(i % 2 + 1);
        });
    });
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    inventory::registerWindows();
    f.opener = new bench::Opener(*f.db);
    f.opener->open();
    return f;
}

void tranOpenedOn100000Transfers(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        auto *w = qobject_cast<inventory::tran *>(framework::createWindow(u"tran"_s));
        if (!w)
            bench::die(kWho, u"tran is not registered"_s);
        bool opened = false;
        state.SetIterationTime(bench::paintedAfter(w, [&] { opened = w->open({14, 50}); }));
        if (!opened)
            bench::die(kWho, u"tran did not open"_s);
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(tranOpenedOn100000Transfers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Types a transfer of 200 lines into the views: a new header row, or the stored one with its quantities changed.
void typeTransfer(const framework::DocumentViews &v, const QString &number, bool isNew, int quantity)
{
    engine::ViewCursor *h = v.headerView();
    engine::ViewCursor *d = v.detail(1);
    if (isNew) {
        h->appendRow();
        d->requery();
        h->setValue(u"tradeno"_s, number);
        h->setValue(u"stno"_s, u"W007"_s);
        h->setValue(u"tradedate"_s, QDate(2026, 12, 21));
        for (int l = 0; l < kLines; ++l) {
            d->appendRow();
            d->setValue(u"goodno"_s, bench::goodsCode(l * 3 % kStockGoods));
            d->setValue(u"istno"_s, QString::asprintf("W%03d", l % kWarehouses));
        }
    }
    for (bool more = d->first(); more; more = d->next())
        d->setValue(u"tradeqty"_s, num(quantity));
}

void transferOf200LinesSavedAndEdited(benchmark::State &state)
{
    Fixture &f = fixture();
    static int n = 0; // numbers go on across repetitions: a number used before would be refused as taken
    auto save = [](const framework::DocumentViews &v, bool isNew) {
        const auto start = std::chrono::steady_clock::now();
        inventory::prepareTransfer(v);
        const auto r =
            documents::saveStockDocument(v, inventory::transferRules(v), inventory::transferSaveOptions(isNew));
        if (!r.save.saved)
            bench::die(kWho, r.save.error + r.save.hookMessage);
        return bench::secondsSince(start);
    };
    for (auto _ : state) {
        engine::DataSession s(*f.db);
        const framework::DocumentViews v = inventory::transferViews(s);
        const QString number = QString::asprintf("N%07d", n++);
        typeTransfer(v, number, true, 2);
        state.SetIterationTime(save(v, true));
        v.headerView()->requery();
        v.headerView()->locate(u"tradeno"_s, number);
        v.detail(1)->requery();
        typeTransfer(v, number, false, 3);
        state.counters["edit_ms"] += save(v, false) * 1000.0 / double(state.max_iterations);
    }
}
BENCHMARK(transferOf200LinesSavedAndEdited)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The transfer window as a clerk saves in it (bench::timeDocumentRound): the number, date and from-warehouse in
// their boxes and 200 lines in the line view, each to its own to-warehouse; the edit changes every quantity.
bench::DocumentRound tranRound()
{
    fixture(); // the store and the windows registered
    bench::DocumentRound r;
    r.window = u"tran"_s;
    r.args = {14, 50};
    r.linesTable = u"TRITEM"_s;
    r.header = inventory::kTransferHeader.toString();
    const QString lines = inventory::kTransferLines.toString();
    r.typeNew = [lines](framework::stdforms *w, const QString &number) {
        bench::typeHeader(w, number, u"tradedate"_s, QString(), u"W007"_s);
        engine::ViewCursor *d = w->session()->viewCursor(lines);
        for (int l = 0; l < kLines; ++l) {
            d->appendRow();
            d->setValue(u"goodno"_s, bench::goodsCode(l * 3 % kStockGoods));
            d->setValue(u"istno"_s, QString::asprintf("W%03d", l % kWarehouses));
            d->setValue(u"tradeqty"_s, num(2));
        }
    };
    r.typeEdit = [lines](framework::stdforms *w) { bench::setEveryLine(w, lines, u"tradeqty"_s, num(3)); };
    r.newStored = 2'000LL * kLines; // N(13,3): 2 is stored as 2000
    r.editStored = 3'000LL * kLines;
    r.floor = inventory::transferRules({});
    r.floorChecks.goods = true; // every line's goods on file; a transfer names no partner
    return r;
}

void tranSaveEditAndDeleteOf200Lines(benchmark::State &state)
{
    bench::timeDocumentRound(state, kWho, tranRound());
}
BENCHMARK(tranSaveEditAndDeleteOf200Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same round among 10^4 to 10^6 more stored transfers, the document typed in the middle of the file: the delete
// (counter delete_ms) moves on to the transfer after it.
void tranRoundAmongStoredTransfers(benchmark::State &state)
{
    bench::timeRoundAmongStored(state, kWho, tranRound());
}
BENCHMARK(tranRoundAmongStoredTransfers)->Apply(bench::storedSizes);

void ogoodaddListing100000Goods(benchmark::State &state)
{
    Fixture &f = fixture();
    engine::DataSession &s = *f.opener->session();
    for (auto _ : state) {
        const documents::PickerTable table = documents::createPickerTable(s);
        s.setVariable(u"cOldaliasy"_s, table.alias);
        double listed = 0;
        bench::timedCall(u"ogoodadd"_s, {table.file, table.alias}, f.opener, [&](framework::stdforms *w) {
            auto *d = static_cast<documents::ogoodadd *>(w);
            const auto start = std::chrono::steady_clock::now();
            d->fillButton()->click();
            listed = bench::secondsSince(start);
            if (d->model()->rowCount() != kGoods)
                std::fprintf(stderr, "%s: %d rows listed\n", kWho, d->model()->rowCount());
            d->quitButton()->click();
        });
        state.SetIterationTime(listed);
        runtime::erasetemp(s, table.file);
    }
}
BENCHMARK(ogoodaddListing100000Goods)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
