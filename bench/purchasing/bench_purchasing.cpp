// The purchase number search, the purchase query over a month and the purchase browse list on 200,000 purchases
// of two lines each and 2,000 suppliers (every 50th purchase naming a supplier not on file), driven as windows
// (offscreen):
// - seekinp opened at a start number in the middle of the purchases, painted and quit;
// - inpsfmt with a month's range (about 4,500 purchases): the time from OK to the end of the first paint of its
//   list lookinp;
// - lookinpbrs opened by the purchase window's browse button (`documents::browseDocuments`) until the grid's first
//   paint, sorted by number;
// - the open browse re-sorted by the purchase date (its displayed text) and by the supplier's name, each until the
//   grid has painted again, and a quick find of a supplier's name in the middle;
// - the purchase window `input` opened by its registered name with the menu's pad and bar until painted (the
//   header view over every purchase, the first purchase and its lines shown), then closed.

#include "windowbench.h"

#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "framework/stdforms.h"
#include "masters/searchwindows.h"
#include "purchasing/input.h"
#include "purchasing/purchasingwindows.h"
#include "runtime/dates.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSuppliers = 2'000;
constexpr int kPurchases = 200'000;

struct Fixture : bench::WindowFixture
{
    framework::stdforms *opener = nullptr;
};

[[noreturn]] void die(const QString &what)
{
    bench::die("bench_purchasing", what);
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.openStore("bench_purchasing");
    {
        engine::DataSession s(*f.db);
        engine::Transaction t(*f.db, {u"ST"_s});
        const engine::TableDef *sup = f.db->table(u"SUP"_s);
        const int code = sup->fieldIndex(u"supno"_s), name = sup->fieldIndex(u"supname"_s);
        bench::fillTable("bench_purchasing", s, u"SUP"_s, kSuppliers, [&](QVariantList &row, int i) {
            row[code] = u"S%1"_s.arg(i, 5, 10, QChar(u'0'));
            row[name] = u"廠商名稱%1"_s.arg(i);
        });
        const engine::TableDef *inp = f.db->table(u"INP"_s);
        const int no = inp->fieldIndex(u"tradeno"_s), date = inp->fieldIndex(u"tradedate"_s),
                  supno = inp->fieldIndex(u"supno"_s), tamount = inp->fieldIndex(u"tamount"_s);
        const QVariant amount = QVariant::fromValue(engine::Decimal::fromString(u"1296.75"_s));
        bench::fillTable("bench_purchasing", s, u"INP"_s, kPurchases, [&](QVariantList &row, int i) {
            row[no] = u"P%1"_s.arg(i, 7, 10, QChar(u'0'));
            row[supno] = u"S%1"_s.arg(i % 50 == 0 ? 99999 : i % kSuppliers, 5, 10, QChar(u'0'));
            row[date] = QDate(2020, 1, 1).addDays(i % 1500);
            row[tamount] = amount;
        });
        // Two lines a purchase, so that the window shows the first purchase's lines as a clerk sees them.
        const engine::TableDef *lines = f.db->table(u"IPITEM"_s);
        const int lNo = lines->fieldIndex(u"tradeno"_s), lLine = lines->fieldIndex(u"line_no"_s),
                  lGood = lines->fieldIndex(u"goodno"_s), lQty = lines->fieldIndex(u"tradeqty"_s),
                  lPrice = lines->fieldIndex(u"saleprice"_s), lDate = lines->fieldIndex(u"tradedate"_s);
        const QVariant qty = QVariant::fromValue(engine::Decimal::fromInt(3));
        const QVariant price = QVariant::fromValue(engine::Decimal::fromString(u"411.75"_s));
        bench::fillTable("bench_purchasing", s, u"IPITEM"_s, 2 * kPurchases, [&](QVariantList &row, int i) {
            row[lNo] = u"P%1"_s.arg(i / 2, 7, 10, QChar(u'0'));
            row[lLine] = QVariant::fromValue(engine::Decimal::fromInt(i % 2 + 1));
            row[lGood] = u"G%1"_s.arg(i % 1000, 5, 10, QChar(u'0'));
            row[lQty] = qty;
            row[lPrice] = price;
            row[lDate] = QDate(2020, 1, 1).addDays((i / 2) % 1500);
        });
        if (!t.commit())
            die(u"commit"_s);
    }
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    purchasing::registerWindows();
    f.opener = new bench::Opener(*f.db);
    if (!f.opener->open())
        die(u"opener"_s);
    return f;
}

void seekinpAtAStartNumber(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        state.SetIterationTime(bench::timedCall(u"seekinp"_s, {u"P0100000"_s, 3, 5}, f.opener, bench::quitGrid));
}

// OK in inpsfmt with the range of March 2022, until its list has painted; the list and the query are then quit.
void inpsfmtMonthRange(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        double seconds = 0;
        bench::timedCall(u"inpsfmt"_s, {}, f.opener, [&](framework::stdforms *w) {
            auto *q = static_cast<documents::docquery *>(w);
            q->fromBox()->setText(runtime::dtoc(QDate(2022, 3, 1)));
            q->toBox()->setText(runtime::dtoc(QDate(2022, 3, 31)));
            const auto start = std::chrono::steady_clock::now();
            QTimer::singleShot(0, q, [&, q] {
                framework::stdforms *list = framework::stdforms::openWindows().last();
                if (list == q)
                    die(u"no list opened"_s);
                bench::paintedAfter(list, [] {}); // its first paint
                seconds = bench::secondsSince(start);
                bench::quitGrid(list);
            });
            q->okButton()->click();
        });
        state.SetIterationTime(seconds);
    }
}

void lookinpbrsOpened(benchmark::State &state)
{
    Fixture &f = fixture();
    bench::timeGridOpenings(state, [&] { documents::browseDocuments(documents::DocKind::Purchase, f.opener); });
}

// In the open browse: state.range(0) 1 re-sorted by 進貨日期, 3 re-sorted by 廠商名稱, 4 a quick find of a
// supplier's name in the browse sorted by name, 5 that find as before the indexes it reads through; each until the
// grid has painted again.
void lookinpbrsInBrowse(benchmark::State &state)
{
    Fixture &f = fixture();
    const int op = int(state.range(0));
    std::optional<bench::WithoutIndexes> plain;
    if (op == 5)
        plain.emplace("bench_purchasing", *f.db, QStringList{u"INP__partner"_s, u"SUP__name"_s});
    for (auto _ : state) {
        double seconds = 0;
        bench::timedOpening([&] { documents::browseDocuments(documents::DocKind::Purchase, f.opener); },
                            [&](framework::stdforms *w) {
                                auto *b = static_cast<documents::docbrowse *>(w);
                                QWidget *grid = b->showgrid1()->grid1();
                                if (op >= 4)
                                    b->sortBy(3);
                                seconds = bench::paintedAfter(grid, [&] {
                                    if (op >= 4) {
                                        b->findBox()->setValue(u"廠商名稱1000"_s);
                                        b->quickFind();
                                    } else {
                                        b->sortBy(op);
                                    }
                                });
                                bench::quitGrid(w);
                            });
        state.SetIterationTime(seconds);
    }
}

void inputOpened(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        auto *w = qobject_cast<purchasing::input *>(framework::createWindow(u"input"_s));
        if (!w)
            die(u"input is not registered"_s);
        bool opened = false;
        state.SetIterationTime(bench::paintedAfter(w, [&] { opened = w->open({1, 2}); }));
        if (!opened)
            die(u"input did not open"_s);
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

const bool kRegistered = [] {
    auto timed = [](benchmark::internal::Benchmark *b, int iterations) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
    };
    timed(benchmark::RegisterBenchmark("seekinpAtAStartNumber", seekinpAtAStartNumber), 20);
    timed(benchmark::RegisterBenchmark("inpsfmtMonthRange", inpsfmtMonthRange), 5);
    timed(benchmark::RegisterBenchmark("lookinpbrsOpened", lookinpbrsOpened), 3);
    for (const auto &[name, op] : {std::pair{"lookinpbrsResortedByDate", 1},
                                   {"lookinpbrsResortedBySupplierName", 3},
                                   {"lookinpbrsPlainSeekQuickFindBySupplierName", 5},
                                   {"lookinpbrsQuickFindBySupplierName", 4}})
        timed(benchmark::RegisterBenchmark(name, lookinpbrsInBrowse)->Args({op})->ArgNames({"op"}), 3);
    timed(benchmark::RegisterBenchmark("inputOpened", inputOpened), 5);
    return true;
}();

} // namespace
