// The transfer voucher window on 200,000 stored vouchers (offscreen):
// - acc opened as the menu opens it until painted (its header view over every voucher, the first voucher and its
//   lines shown), then closed;
// - a new voucher of 200 lines saved with its date and the number taken from it (the clean-up, the checks, the
//   take, the numbering of the lines and the one transaction with the writer's check of the stored rows), and that
//   voucher edited (every line's memo) and saved again (counter "edit_ms").
// Each figure is wall time; the peak resident size is printed at the end.

#include "windowbench.h"

#include "database/builders.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/stdforms.h"
#include "ledger/acc.h"
#include "ledger/ledgerwindows.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kVouchers = 200'000;
constexpr int kLines = 200;
const char *const kWho = "bench_acc";

QVariant amount(int units)
{
    return QVariant::fromValue(engine::Decimal::fromInt(units));
}

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    f.openStore(kWho);
    QString err;
    if (!database::createMissingDatabases(*f.db, {}, &err))
        bench::die(kWho, err);
    // Numbers from the voucher date: "A" + year and month + serial, the serials of 2026 taken by the stored ones.
    runtime::Settings::instance().setMark(u'3', 243, 1, u"0"_s);
    runtime::Settings::instance().setMark(u'3', 297, 1, u"0"_s);
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"GA"_s});
    const int date = bench::fieldAt(kWho, s, u"ACC"_s, u"accdate"_s);
    const int debit = bench::fieldAt(kWho, s, u"ACC"_s, u"tpricea"_s);
    const int credit = bench::fieldAt(kWho, s, u"ACC"_s, u"tpriceb"_s);
    bench::fillTable(kWho, s, u"ACC"_s, kVouchers, [&](QVariantList &row, int i) {
        row[0] = u"B%1"_s.arg(i, 8, 10, QChar(u'0'));
        row[date] = QDate(2025, 1, 1).addDays(i % 365);
        row[debit] = amount(100);
        row[credit] = amount(100);
    });
    bench::fillTable(kWho, s, u"ACITEM"_s, 10, [&](QVariantList &row, int i) {
        row[0] = u"B%1"_s.arg(i / 2, 8, 10, QChar(u'0'));
        row[bench::fieldAt(kWho, s, u"ACITEM"_s, u"line_no"_s)] = amount(i % 2 + 1);
        row[bench::fieldAt(kWho, s, u"ACITEM"_s, i % 2 ? u"priceb"_s : u"pricea"_s)] = amount(100);
    });
    if (!t.commit())
        bench::die(kWho, u"the vouchers were not stored"_s);
    framework::setCurrentDatabase(f.db.get());
    ledger::registerWindows();
    return f;
}

// The window opened as the menu opens it; `painted`, when given, takes the seconds to the end of its first paint.
ledger::acc *openAcc(double *painted = nullptr)
{
    auto *w = qobject_cast<ledger::acc *>(framework::createWindow(u"acc"_s));
    if (!w)
        bench::die(kWho, u"acc is not registered"_s);
    bool opened = false;
    const double seconds = bench::paintedAfter(w, [&] { opened = w->open({10, 1}); });
    if (!opened)
        bench::die(kWho, u"acc did not open"_s);
    if (painted)
        *painted = seconds;
    return w;
}

void accOpened(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        double painted = 0;
        ledger::acc *w = openAcc(&painted);
        state.SetIterationTime(painted);
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(accOpened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

qint64 storedDebits(const QString &accno)
{
    return framework::currentDatabase()
        ->scalar(u"SELECT IFNULL(SUM(pricea), 0) FROM ACITEM WHERE accno = ?"_s, {accno})
        .toLongLong();
}

void accSavedWith200LinesAndEdited(benchmark::State &state)
{
    fixture();
    bench::answerQuietly();
    ledger::acc *w = openAcc();
    double edited = 0;
    for (auto _ : state) {
        w->newDocument();
        engine::ViewCursor *h = w->header();
        h->setValue(u"accdate"_s, QDate(2026, 12, 21));
        engine::ViewCursor *l = w->lines();
        for (int i = 0; i < kLines; ++i) {
            l->appendRow();
            l->setValue(u"line_no"_s, amount(i + 1));
            l->setValue(u"itemno"_s, i % 2 ? u"1101-000"_s : u"5101-000"_s);
            l->setValue(i % 2 ? u"priceb"_s : u"pricea"_s, amount(25));
        }
        auto start = std::chrono::steady_clock::now();
        w->saveDocument();
        state.SetIterationTime(bench::secondsSince(start));
        const QString number = h->text(u"accno"_s);
        if (w->pcondflag() != framework::CondBrowsing || storedDebits(number) != qint64(kLines / 2) * 2500)
            bench::die(kWho, u"the new voucher was not stored: "_s + bench::QuietAnswers::lastText());
        w->editDocument();
        for (bool more = l->first(); more; more = l->next())
            l->setValue(u"memo"_s, u"edited"_s);
        start = std::chrono::steady_clock::now();
        w->saveDocument();
        edited += bench::secondsSince(start);
        if (w->pcondflag() != framework::CondBrowsing || h->text(u"accno"_s) != number)
            bench::die(kWho, u"the edit was not stored: "_s + bench::QuietAnswers::lastText());
    }
    state.counters["edit_ms"] = edited * 1000.0 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    w->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(accSavedWith200LinesAndEdited)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
