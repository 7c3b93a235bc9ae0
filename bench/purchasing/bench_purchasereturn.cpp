// The purchase return's save and the purchase's print on a large store: 100,000 goods, each with a warehouse-stock
// row (in 10 warehouses):
// - a new return of 200 lines saved through the document kit's unit (the lines readied and their tax spread, the
//   stored version looked for inside the transaction, the total and warehouse stock taken out line by line,
//   header and lines written in one transaction), then the same return edited (every quantity changed) and saved;
// - the same through the return window's buttons as a clerk presses them: New, Save, Edit, Save and Delete, each
//   until the window has painted again;
// - a purchase of 200 lines printed to a PDF file from the purchase's views as the user prints it: `pinput`
//   called from the window holding them, its print button pressed (the print table made and filled to tens,
//   the layout run, the pages drawn, the table erased).
// Each figure is the wall time of the step; the peak resident size is printed at the end.

#include "windowbench.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "purchasing/inpbackrules.h"
#include "purchasing/pinput.h"
#include "purchasing/purchaserules.h"
#include "purchasing/purchasingwindows.h"
#include "runtime/env.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 100'000;
constexpr int kWarehouses = 10;
constexpr int kLines = 200;
constexpr const char *kWho = "bench_purchasereturn";

using bench::num;

int fieldAt(engine::DataSession &s, const QString &table, const QString &field)
{
    return bench::fieldAt(kWho, s, table, field);
}

using bench::goodsCode;

struct Fixture : bench::WindowFixture
{
    QString pdf;
};

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    runtime::env().setProgramFolder(f.dir.path());
    runtime::env()._xtemppath = f.dir.path() + u"/tmp/"_s;
    QDir().mkpath(f.dir.path() + u"/tmp"_s);
    QDir().mkpath(f.dir.path() + u"/rpt"_s);
    for (const QString &l : QDir(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt")).entryList({u"rpinp*.json"_s}))
        QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + l, f.dir.path() + u"/rpt/"_s + l);
    f.fillStore(kWho, [&](engine::DataSession &s) {
        bench::fillStockedGoods(kWho, s, kGoods, kWarehouses);
        // The purchase to print.
        const int hNo = fieldAt(s, u"INP"_s, u"tradeno"_s), hSup = fieldAt(s, u"INP"_s, u"supno"_s);
        bench::fillTable(kWho, s, u"INP"_s, 1, [&](QVariantList &row, int) {
            row[hNo] = u"B0000001"_s;
            row[hSup] = u"S0001"_s;
        });
        const int lNo = fieldAt(s, u"IPITEM"_s, u"tradeno"_s), lGood = fieldAt(s, u"IPITEM"_s, u"goodno"_s),
                  lQty = fieldAt(s, u"IPITEM"_s, u"tradeqty"_s), lPrice = fieldAt(s, u"IPITEM"_s, u"saleprice"_s),
                  lLine = fieldAt(s, u"IPITEM"_s, u"line_no"_s);
        bench::fillTable(kWho, s, u"IPITEM"_s, kLines, [&](QVariantList &row, int i) {
            row[lNo] = u"B0000001"_s;
            row[lGood] = goodsCode(i * 491 % kGoods);
            row[lQty] = num(i % 7 + 1);
            row[lPrice] = num(60);
            row[lLine] = num(i + 1);
        });
        // The supplier the window's check finds on file.
        const int sNo = fieldAt(s, u"SUP"_s, u"supno"_s), sName = fieldAt(s, u"SUP"_s, u"supname"_s);
        bench::fillTable(kWho, s, u"SUP"_s, 1, [&](QVariantList &row, int) {
            row[sNo] = u"S0001"_s;
            row[sName] = u"廠商"_s;
        });
    });
    framework::setCurrentDatabase(f.db.get());
    purchasing::registerWindows();
    f.pdf = f.dir.path() + u"/purchase.pdf"_s;
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(f.pdf);
    return f;
}

// Types a return of 200 lines into the views: a new header row, or the stored one with its quantities changed.
void typeReturn(const framework::DocumentViews &v, const QString &number, bool isNew, int quantity)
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
            d->setValue(u"saleprice"_s, num(60));
        }
    }
    for (bool more = d->first(); more; more = d->next())
        d->setValue(u"tradeqty"_s, num(quantity));
}

double timedSave(const framework::DocumentViews &v, bool isNew)
{
    const auto start = std::chrono::steady_clock::now();
    if (const QString refused =
            purchasing::preparePurchaseReturn(v, purchasing::purchasePreparation(*v.headerCursor(), 0)).refused;
        !refused.isEmpty())
        bench::die(kWho, u"refused: "_s + refused);
    const auto r =
        documents::saveStockDocument(v, purchasing::purchaseReturnRules(), documents::stockSaveOptions(isNew));
    if (!r.save.saved)
        bench::die(kWho, r.save.error + r.save.hookMessage);
    return bench::secondsSince(start);
}

void returnOf200LinesSaved(benchmark::State &state)
{
    Fixture &f = fixture();
    runtime::Settings::instance().setMark(u'1', 264, 1, u"1"_s); // typed numbers
    static int n = 0; // numbers go on across repetitions: a number used before would be refused as taken
    for (auto _ : state) {
        engine::DataSession s(*f.db);
        const framework::DocumentViews v = purchasing::purchaseReturnViews(s);
        const QString number = QString::asprintf("R%07d", n++);
        typeReturn(v, number, true, 2);
        state.SetIterationTime(timedSave(v, true));
        v.headerView()->requery();
        v.headerView()->locate(u"tradeno"_s, number);
        v.detail(1)->requery();
        typeReturn(v, number, false, 3);
        state.counters["edit_ms"] += timedSave(v, false) * 1000.0 / double(state.max_iterations);
    }
}
BENCHMARK(returnOf200LinesSaved)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The purchase return window as a clerk saves in it (bench::timeDocumentRound): the number, date, supplier and
// warehouse in their boxes and 200 lines in the line view; the edit changes every quantity.
bench::DocumentRound inpbackRound()
{
    fixture();                                                   // the store and the windows registered
    runtime::Settings::instance().setMark(u'1', 264, 1, u"1"_s); // typed numbers
    bench::DocumentRound r;
    r.window = u"inpback"_s;
    r.args = {1, 3};
    r.linesTable = u"IBITEM"_s;
    r.header = purchasing::kReturnHeader.toString();
    const QString lines = purchasing::kReturnLines.toString();
    r.typeNew = [lines](framework::stdforms *w, const QString &number) {
        bench::typeHeader(w, number, u"tradedate"_s, u"S0001"_s, u"W007"_s);
        bench::typeLines(w, lines, kLines, kGoods, 2, 60);
    };
    r.typeEdit = [lines](framework::stdforms *w) { bench::setEveryLine(w, lines, u"tradeqty"_s, num(3)); };
    r.newStored = 2'000LL * kLines; // N(13,3): 2 is stored as 2000
    r.editStored = 3'000LL * kLines;
    r.floor = purchasing::purchaseReturnRules();
    r.floorChecks = {u"SUP"_s, u"supno"_s, true}; // the supplier and every line's goods on file
    return r;
}

void inpbackSaveEditAndDeleteOf200Lines(benchmark::State &state)
{
    bench::timeDocumentRound(state, kWho, inpbackRound());
}
BENCHMARK(inpbackSaveEditAndDeleteOf200Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same round among 10^4 to 10^6 more stored returns, the document typed in the middle of the file: the delete
// (counter delete_ms) moves on to the return after it.
void inpbackRoundAmongStoredReturns(benchmark::State &state)
{
    bench::timeRoundAmongStored(state, kWho, inpbackRound());
}
BENCHMARK(inpbackRoundAmongStoredReturns)->Apply(bench::storedSizes);

// The purchase window as its print sees it: the purchase's views on the stored purchase, GOODS and SUP open.
class PurchaseWindow : public bench::Opener
{
public:
    explicit PurchaseWindow(engine::Database &db) : Opener(db) {}

protected:
    void load() override
    {
        Opener::load();
        purchasing::purchaseViews(*session());
        session()->useTable(u"GOODS"_s);
        session()->useTable(u"SUP"_s);
        session()->viewCursor(purchasing::kPurchaseHeader.toString())->locate(u"tradeno"_s, u"B0000001"_s);
        session()->viewCursor(purchasing::kPurchaseLines.toString())->requery();
        session()->setVariable(u"cTradeno"_s, u"B0000001"_s);
    }
};

void purchaseOf200LinesPrintedToPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    // Released by the program's main() with the other windows still open.
    auto *host = new PurchaseWindow(*f.db);
    if (!host->open({}))
        bench::die(kWho, u"the purchase window did not open"_s);
    for (auto _ : state) {
        QFile::remove(f.pdf);
        double printed = 0;
        bench::timedCall(u"pinput"_s, {}, host, [&](framework::stdforms *w) {
            auto *p = static_cast<purchasing::pinput *>(w);
            const auto start = std::chrono::steady_clock::now();
            p->printBar()->button(u"prtbtn"_s)->click();
            printed = bench::secondsSince(start);
            p->printBar()->button(u"exitbtn"_s)->click();
        });
        if (QFileInfo(f.pdf).size() == 0)
            bench::die(kWho, u"no PDF was written"_s);
        state.SetIterationTime(printed);
    }
}
BENCHMARK(purchaseOf200LinesPrintedToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
