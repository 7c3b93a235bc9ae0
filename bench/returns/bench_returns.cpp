// The sales return's finding windows and print on a large store: 100,000 returns of 2,000 customers (every 50th
// naming a customer not on file, dates over 1,500 days), one of them of 500 lines, driven as windows (offscreen):
// - seekoutpback opened at a start number in the middle of the returns, until painted, then quit;
// - lookoutbbrs opened as the return window's browse button opens it (`documents::browseDocuments`) until the
//   grid's first paint, sorted by number;
// - the 500-line return printed in the size form (2/163 "3"): `poutpback` called from the window holding the
//   return's views, its print button pressed, to a PDF file: the saved lines read and grouped by goods group and
//   price, filled to tens, the layout run, the pages drawn, the table erased.
// Each figure is the wall time of the step; the peak resident size is printed at the end.

#include "windowbench.h"

#include "documents/docsearch.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "masters/searchwindows.h"
#include "returns/poutpback.h"
#include "returns/returnswindows.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCustomers = 2'000;
constexpr int kReturns = 100'000;
constexpr int kLines = 500;
constexpr const char *kWho = "bench_returns";
// The long return: the first number, so the return window's views open on it.
const QString kLong = u"B0000000"_s;

struct Fixture : bench::WindowFixture
{
    framework::stdforms *opener = nullptr;
    QString pdf;
};

using bench::num;

int fieldAt(engine::DataSession &s, const QString &table, const QString &field)
{
    return bench::fieldAt(kWho, s, table, field);
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.fillStore(kWho, [&](engine::DataSession &s) {
        const int cNo = fieldAt(s, u"CTM"_s, u"ctmno"_s), cName = fieldAt(s, u"CTM"_s, u"ctmname"_s);
        bench::fillTable(kWho, s, u"CTM"_s, kCustomers, [&](QVariantList &row, int i) {
            row[cNo] = u"C%1"_s.arg(i, 5, 10, QChar(u'0'));
            row[cName] = u"客戶名稱%1"_s.arg(i);
        });
        const int hNo = fieldAt(s, u"OUTBACK"_s, u"tradeno"_s), hDate = fieldAt(s, u"OUTBACK"_s, u"tradedate"_s),
                  hCtm = fieldAt(s, u"OUTBACK"_s, u"ctmno"_s), hAmount = fieldAt(s, u"OUTBACK"_s, u"amount"_s),
                  hTotal = fieldAt(s, u"OUTBACK"_s, u"tamount"_s);
        bench::fillTable(kWho, s, u"OUTBACK"_s, kReturns, [&](QVariantList &row, int i) {
            row[hNo] = u"B%1"_s.arg(i, 7, 10, QChar(u'0'));
            row[hCtm] = u"C%1"_s.arg(i % 50 == 0 ? 99999 : i % kCustomers, 5, 10, QChar(u'0'));
            row[hDate] = QDate(2020, 1, 1).addDays(i % 1500);
            row[hAmount] = num(1000);
            row[hTotal] = num(1050);
        });
        // The long return: 100 goods groups of five sizes each, at two prices.
        const int lNo = fieldAt(s, u"OBITEM"_s, u"tradeno"_s), lLine = fieldAt(s, u"OBITEM"_s, u"line_no"_s),
                  lGood = fieldAt(s, u"OBITEM"_s, u"goodno"_s), lQty = fieldAt(s, u"OBITEM"_s, u"tradeqty"_s),
                  lPrice = fieldAt(s, u"OBITEM"_s, u"saleprice"_s);
        bench::fillTable(kWho, s, u"OBITEM"_s, kLines, [&](QVariantList &row, int i) {
            row[lNo] = kLong;
            row[lLine] = num(i + 1);
            row[lGood] = u"GR%1-%2"_s.arg(i / 5, 3, 10, QChar(u'0')).arg(QChar(u'A' + i % 5));
            row[lQty] = num(i % 7 + 1);
            row[lPrice] = num(i % 2 ? 120 : 100);
        });
        const int gNo = fieldAt(s, u"GOODS"_s, u"goodno"_s), gName = fieldAt(s, u"GOODS"_s, u"goodname"_s);
        bench::fillTable(kWho, s, u"GOODS"_s, kLines, [&](QVariantList &row, int i) {
            row[gNo] = u"GR%1-%2"_s.arg(i / 5, 3, 10, QChar(u'0')).arg(QChar(u'A' + i % 5));
            row[gName] = u"貨品名稱%1"_s.arg(i);
        });
    });
    // Groups at positions 1-5, sizes at 7; the size form.
    runtime::Settings::instance().setMark(u'2', 348, 8, u"01050707"_s);
    runtime::Settings::instance().setMark(u'2', 163, 1, u"3"_s);
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    returns::registerWindows();
    f.opener = new bench::Opener(*f.db);
    if (!f.opener->open())
        bench::die(kWho, u"opener"_s);
    f.pdf = f.dir.path() + u"/return.pdf"_s;
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(f.pdf);
    return f;
}

void seekoutpbackAtAStartNumber(benchmark::State &state)
{
    Fixture &f = fixture();
    bench::timeGridOpenings(state, [&] { framework::callWindow(u"seekoutpback"_s, {u"B0050000"_s, 3, 5}, f.opener); });
}

void lookoutbbrsOpened(benchmark::State &state)
{
    Fixture &f = fixture();
    bench::timeGridOpenings(state, [&] { documents::browseDocuments(documents::DocKind::SalesReturn, f.opener); });
}

// The return window as its print sees it: the return's views on the long return, GOODS open.
class ReturnWindow : public bench::Opener
{
public:
    explicit ReturnWindow(engine::Database &db) : Opener(db) {}

protected:
    void load() override
    {
        Opener::load();
        session()->useView(u"OUTPBACK_V"_s, u"outpback_v"_s, engine::Buffering::Row);
        session()->useView(u"OBITEM_V"_s, u"obitem_v"_s, engine::Buffering::Table);
        session()->useTable(u"GOODS"_s);
        session()->viewCursor(u"outpback_v"_s)->locate(u"tradeno"_s, kLong);
        session()->viewCursor(u"obitem_v"_s)->requery();
        session()->setVariable(u"cTradeno"_s, kLong);
    }
};

void sizeFormOf500LinesPrintedToPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    // Released by the program's main() with the other windows still open.
    auto *host = new ReturnWindow(*f.db);
    if (!host->open({}))
        bench::die(kWho, u"the return window did not open"_s);
    for (auto _ : state) {
        QFile::remove(f.pdf);
        double printed = 0;
        bench::timedCall(u"poutpback"_s, {}, host, [&](framework::stdforms *w) {
            auto *p = static_cast<returns::poutpback *>(w);
            const auto start = std::chrono::steady_clock::now();
            p->printBar()->button(u"prtbtn"_s)->click();
            printed = bench::secondsSince(start);
            if (p->lastTable().rows.size() != 200) // 100 groups at two prices
                bench::die(kWho, u"the size form did not group the lines"_s);
            p->printBar()->button(u"exitbtn"_s)->click();
        });
        if (QFileInfo(f.pdf).size() == 0)
            bench::die(kWho, u"no PDF was written"_s);
        state.SetIterationTime(printed);
    }
}

const bool kRegistered = [] {
    auto timed = [](benchmark::internal::Benchmark *b, int iterations) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
    };
    timed(benchmark::RegisterBenchmark("seekoutpbackAtAStartNumber", seekoutpbackAtAStartNumber), 20);
    timed(benchmark::RegisterBenchmark("lookoutbbrsOpened", lookoutbbrsOpened), 3);
    timed(benchmark::RegisterBenchmark("sizeFormOf500LinesPrintedToPdf", sizeFormOf500LinesPrintedToPdf), 5);
    return true;
}();

} // namespace
