// The quotation window on 200,000 stored quotations (offscreen):
// - quot opened as the menu opens it until painted (its header view over every quotation, the first quotation
//   and its lines shown), then closed;
// - a new quotation of 200 lines saved (the lines' preparation, taxes and totals, and the one transaction over
//   header and lines).
// Each figure is wall time; the peak resident size is printed at the end.

#include "windowbench.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/keyboxes.h"
#include "framework/stdforms.h"
#include "sales/quot.h"
#include "sales/saleswindows.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kQuotations = 200'000;
constexpr int kLines = 200;

[[noreturn]] void die(const QString &what)
{
    bench::die("bench_quot", what);
}

QVariant dec(const char *text)
{
    return QVariant::fromValue(engine::Decimal::fromString(QString::fromUtf8(text)));
}

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    f.openStore("bench_quot");
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s});
    engine::TableCursor *quot = s.useTable(u"QUOT"_s);
    engine::TableCursor *qitem = s.useTable(u"QITEM"_s);
    engine::TableCursor *ctm = s.useTable(u"CTM"_s);
    ctm->append({u"C0001"_s, u"客戶"_s});
    bench::fillTable("bench_quot", s, u"GOODS"_s, kLines, [](QVariantList &row, int i) {
        row[0] = u"G%1"_s.arg(i, 4, 10, QChar(u'0'));
        row[1] = u"貨品"_s;
    });
    for (int i = 0; i < kQuotations; ++i) {
        const QString no = u"Q%1"_s.arg(i, 6, 10, QChar(u'0'));
        quot->append({no, QString(), QDate(2026, 1, 1).addDays(i % 365), u"C0001"_s});
        if (i < 5)
            for (int l = 1; l <= 3; ++l)
                qitem->append(
                    {no, QDate(2026, 1, 1), u"C0001"_s, u"G0001"_s, QVariant::fromValue(engine::Decimal::fromInt(l))});
    }
    t.commit();
    framework::setCurrentDatabase(f.db.get());
    sales::registerQuotationWindows();
    return f;
}

// The quotation window opened as the menu opens it; `painted`, when given, takes the seconds from the opening to
// the end of its first paint.
sales::QuotWindow *openQuot(double *painted = nullptr)
{
    auto *w = qobject_cast<sales::QuotWindow *>(framework::createWindow(u"quot"_s));
    if (!w)
        die(u"quot is not registered"_s);
    bool opened = false;
    const double seconds = bench::paintedAfter(w, [&] { opened = w->open({14, 65}); });
    if (!opened)
        die(u"quot did not open"_s);
    if (painted)
        *painted = seconds;
    return w;
}

void quotOpened(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        double painted = 0;
        sales::QuotWindow *w = openQuot(&painted);
        state.SetIterationTime(painted);
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(quotOpened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The share of the opening that is the header view itself: every quotation read into the row buffer.
void quotHeaderViewAlone(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        engine::DataSession s(*fixture().db);
        const auto start = std::chrono::steady_clock::now();
        s.useView(u"QUOT_V"_s, u"quot_v"_s, engine::Buffering::Row);
        state.SetIterationTime(bench::secondsSince(start));
    }
}
BENCHMARK(quotHeaderViewAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void quotSavedWith200Lines(benchmark::State &state)
{
    fixture();
    sales::QuotWindow *w = openQuot();
    static int saved = 0; // a new number in every iteration of every repetition
    for (auto _ : state) {
        w->toolbar()->click(framework::cmdmenu::New);
        engine::ViewCursor *h = w->header();
        h->setValue(u"quotno"_s, u"N%1"_s.arg(++saved));
        w->numberBox()->setValue(h->text(u"quotno"_s));
        h->setValue(u"ctmno"_s, u"C0001"_s);
        engine::ViewCursor *l = w->lines();
        for (int i = 0; i < kLines; ++i) {
            l->appendRow();
            l->setValue(u"goodno"_s, u"G%1"_s.arg(i, 4, 10, QChar(u'0')));
            l->setValue(u"tradeqty"_s, dec("3"));
            l->setValue(u"saleprice"_s, dec("12.5"));
            l->setValue(u"cost"_s, dec("7.25"));
        }
        const auto start = std::chrono::steady_clock::now();
        w->saveDocument();
        state.SetIterationTime(bench::secondsSince(start));
        if (w->pcondflag() != framework::CondBrowsing)
            die(u"the save failed"_s);
    }
    w->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(quotSavedWith200Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
