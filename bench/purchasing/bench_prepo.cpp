// The requisition window and its bulk fill on a large store: 200,000 requisitions of 2,000 suppliers (two lines
// each) and 50,000 goods.
// - prepoOpened: the requisition window `prepo` opened by its registered name with the menu's pad and bar until
//   painted (the header view over every requisition, the first requisition and its lines shown), then closed;
// - bulkFillListedAndAppended: in the window's session after New, the pick list made and filled with all 50,000
//   goods (as "資料代入" over the whole range), 500 of them ticked, and the ticked appended as requisition lines
//   priced at cost ÷ rate with the blank lines and the subtotal (the fill's own work, without the dialog);
// - requisitionOf200LinesSaved: a new requisition of 200 lines readied (taxes and line taxes) and written through
//   the framework's document save with the requisition's hooks (the number looked for again inside).

#include "windowbench.h"

#include "documents/bulkfill.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "purchasing/prepo.h"
#include "purchasing/prepodialogs.h"
#include "purchasing/preporules.h"
#include "purchasing/purchasingwindows.h"
#include "runtime/settings.h"
#include "runtime/tables.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSuppliers = 2'000;
constexpr int kRequisitions = 200'000;
constexpr int kGoods = 50'000;
constexpr int kTicked = 500;
constexpr int kLines = 200;
constexpr const char *kWho = "bench_prepo";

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
    f.openStore(kWho);
    purchasing::registerWindows();
    runtime::Settings::instance().setMark(u'1', 377, 1, u"1"_s); // typed numbers
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s});
    const int supno = fieldAt(s, u"SUP"_s, u"supno"_s), supname = fieldAt(s, u"SUP"_s, u"supname"_s);
    bench::fillTable(kWho, s, u"SUP"_s, kSuppliers, [&](QVariantList &row, int i) {
        row[supno] = QString::asprintf("S%04d", i);
        row[supname] = u"廠商%1"_s.arg(i);
    });
    const int goodno = fieldAt(s, u"GOODS"_s, u"goodno"_s), goodname = fieldAt(s, u"GOODS"_s, u"goodname"_s),
              cost = fieldAt(s, u"GOODS"_s, u"cost"_s);
    bench::fillTable(kWho, s, u"GOODS"_s, kGoods, [&](QVariantList &row, int i) {
        row[goodno] = goodsCode(i);
        row[goodname] = u"貨品%1"_s.arg(i);
        row[cost] = num(50 + i % 100);
    });
    const int hNo = fieldAt(s, u"PREPO"_s, u"prepono"_s), hSup = fieldAt(s, u"PREPO"_s, u"supno"_s),
              hDate = fieldAt(s, u"PREPO"_s, u"datadate"_s), hTotal = fieldAt(s, u"PREPO"_s, u"tamount"_s);
    bench::fillTable(kWho, s, u"PREPO"_s, kRequisitions, [&](QVariantList &row, int i) {
        row[hNo] = QString::asprintf("P%07d", i);
        row[hSup] = QString::asprintf("S%04d", i % kSuppliers);
        row[hDate] = QDate(2020, 1, 1).addDays(i % 1500);
        row[hTotal] = num(1050);
    });
    const int lNo = fieldAt(s, u"POITEM"_s, u"prepono"_s), lGood = fieldAt(s, u"POITEM"_s, u"goodno"_s),
              lQty = fieldAt(s, u"POITEM"_s, u"tradeqty"_s), lPrice = fieldAt(s, u"POITEM"_s, u"saleprice"_s);
    bench::fillTable(kWho, s, u"POITEM"_s, kRequisitions * 2, [&](QVariantList &row, int i) {
        row[lNo] = QString::asprintf("P%07d", i / 2);
        row[lGood] = goodsCode(i * 7 % kGoods);
        row[lQty] = num(10);
        row[lPrice] = num(50);
    });
    if (!t.commit())
        bench::die(kWho, t.error());
    return f;
}

void prepoOpened(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        auto *w = qobject_cast<purchasing::prepo *>(framework::createWindow(u"prepo"_s));
        if (!w)
            bench::die(kWho, u"prepo is not registered"_s);
        bool opened = false;
        state.SetIterationTime(bench::paintedAfter(w, [&] { opened = w->open({1, 1}); }));
        if (!opened)
            bench::die(kWho, u"prepo did not open"_s);
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void bulkFillListedAndAppended(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    for (auto _ : state) {
        engine::DataSession s(*f.db);
        const framework::DocumentViews v = purchasing::requisitionViews(s);
        v.headerView()->appendRow();
        purchasing::startNewRequisition(*v.headerView());
        v.headerView()->setValue(u"exrate"_s, QVariant::fromValue(engine::Decimal::fromString(u"32.5"_s)));
        v.detail(1)->requery();
        const auto start = std::chrono::steady_clock::now();
        const QString list = documents::createBulkList(s);
        documents::BulkListRequest r;
        r.goodsFrom = goodsCode(0);
        r.goodsTo = goodsCode(kGoods - 1);
        if (documents::fillBulkList(s, list, r) != kGoods)
            bench::die(kWho, u"the list does not hold every goods"_s);
        const QString file = s.tableCursor(list)->tableName();
        if (!f.db->exec(u"UPDATE \"%1\" SET chktype = 1, tradeqty = 3 WHERE recno % 100 = 0"_s.arg(file)))
            bench::die(kWho, u"tick"_s);
        const documents::BulkFillTable &table = purchasing::requisitionBulkFill();
        const documents::BulkFillResult filled =
            documents::applyBulkFill(s, table, list, documents::bulkFillContext(s, table));
        runtime::erasetemp(s, list);
        state.SetIterationTime(bench::secondsSince(start));
        if (filled.appended != kTicked)
            bench::die(kWho, u"%1 lines appended"_s.arg(filled.appended));
    }
}

void requisitionOf200LinesSaved(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    int n = 0;
    for (auto _ : state) {
        engine::DataSession s(*f.db);
        const framework::DocumentViews v = purchasing::requisitionViews(s);
        engine::ViewCursor *h = v.headerView();
        engine::ViewCursor *d = v.detail(1);
        h->appendRow();
        purchasing::startNewRequisition(*h);
        h->setValue(u"prepono"_s, QString::asprintf("N%07d", n++));
        h->setValue(u"supno"_s, u"S0001"_s);
        h->setValue(u"datadate"_s, QDate(2026, 12, 21));
        d->requery();
        for (int l = 0; l < kLines; ++l) {
            d->appendRow();
            d->setValue(u"goodno"_s, goodsCode(l * 241 % kGoods));
            d->setValue(u"tradeqty"_s, num(l % 7 + 1));
            d->setValue(u"saleprice"_s, num(l % 13 + 10));
        }
        const auto start = std::chrono::steady_clock::now();
        if (const QString refused = purchasing::prepareRequisition(v, 0).refused; !refused.isEmpty())
            bench::die(kWho, u"refused: "_s + refused);
        const framework::SaveResult r = framework::saveDocument(v, purchasing::requisitionSaveHooks(v, true));
        state.SetIterationTime(bench::secondsSince(start));
        if (!r.saved)
            bench::die(kWho, r.error + r.hookMessage);
    }
}

const bool kRegistered = [] {
    auto timed = [](benchmark::internal::Benchmark *b, int iterations) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
    };
    timed(benchmark::RegisterBenchmark("prepoOpened", prepoOpened), 5);
    timed(benchmark::RegisterBenchmark("bulkFillListedAndAppended", bulkFillListedAndAppended), 5);
    timed(benchmark::RegisterBenchmark("requisitionOf200LinesSaved", requisitionOf200LinesSaved), 5);
    return true;
}();

} // namespace
