// The customer statements `pctmde` for 1,000 customers over 400,000 stored sales of one line each (400 per
// customer over 40 billing months, half of the earlier ones still open), printed to one PDF file as the user
// prints them (offscreen): the window opened by its name with its pad and bar, the billing month typed, the
// customer range as it opens, the print button pressed. Each customer's statement holds the month's ten lines and
// the previous unpaid row. The figure is the wall time of one whole run: the run's copies of the tables read once,
// then 1,000 statements, each its own report in the run's one printer job.

#include "windowbench.h"

#include "engine/database.h"
#include "engine/session.h"
#include "framework/inputboxes.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "framework/stdforms.h"
#include "receivables/receivableswindows.h"
#include "receivables/statementwindows.h"
#include "runtime/env.h"
#include "runtime/masks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCustomers = 1'000;
constexpr int kSalesPerCustomer = 400;
constexpr int kMonths = 40;
const char *const kWho = "bench_statements";

struct Fixture : bench::WindowFixture
{
    receivables::StatementWindow *window = nullptr;
    QString pdf;
};

QString monthCode(int m)
{
    return QString::asprintf("M%03d", m);
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.fillStore(kWho, [](engine::DataSession &s) {
        bench::fillTable(kWho, s, u"CTM"_s, kCustomers, [](QVariantList &row, int i) {
            row[0] = QString::asprintf("C%04d", i);
            row[1] = u"客戶名稱%1"_s.arg(i);
        });
        bench::fillTable(kWho, s, u"GOODS"_s, 100, [](QVariantList &row, int i) {
            row[0] = QString::asprintf("G%04d", i);
            row[1] = u"貨品名稱%1"_s.arg(i);
        });
        const int no = bench::fieldAt(kWho, s, u"OUTP"_s, u"tradeno"_s),
                  ctm = bench::fieldAt(kWho, s, u"OUTP"_s, u"ctmno"_s),
                  date = bench::fieldAt(kWho, s, u"OUTP"_s, u"tradedate"_s),
                  month = bench::fieldAt(kWho, s, u"OUTP"_s, u"monthsec"_s),
                  amount = bench::fieldAt(kWho, s, u"OUTP"_s, u"amount"_s),
                  tamount = bench::fieldAt(kWho, s, u"OUTP"_s, u"tamount"_s),
                  paid = bench::fieldAt(kWho, s, u"OUTP"_s, u"moneypay"_s);
        const int total = kCustomers * kSalesPerCustomer;
        // Sale i: customer i / 400, billing month (i % 400) / 10, paid in full every other one before the last
        // month.
        bench::fillTable(kWho, s, u"OUTP"_s, total, [&](QVariantList &row, int i) {
            const int m = (i % kSalesPerCustomer) * kMonths / kSalesPerCustomer;
            row[no] = QString::asprintf("A%07d", i);
            row[ctm] = QString::asprintf("C%04d", i / kSalesPerCustomer);
            row[date] = QDate(2022, 1, 1).addMonths(m).addDays(i % 28);
            row[month] = monthCode(m);
            row[amount] = bench::num(1000);
            row[tamount] = bench::num(1050);
            row[paid] = bench::num(m < kMonths - 1 && i % 2 ? 1050 : 0);
        });
        const int lno = bench::fieldAt(kWho, s, u"OPITEM"_s, u"tradeno"_s),
                  lctm = bench::fieldAt(kWho, s, u"OPITEM"_s, u"ctmno"_s),
                  ldate = bench::fieldAt(kWho, s, u"OPITEM"_s, u"tradedate"_s),
                  line = bench::fieldAt(kWho, s, u"OPITEM"_s, u"line_no"_s),
                  goods = bench::fieldAt(kWho, s, u"OPITEM"_s, u"goodno"_s),
                  qty = bench::fieldAt(kWho, s, u"OPITEM"_s, u"tradeqty"_s),
                  price = bench::fieldAt(kWho, s, u"OPITEM"_s, u"saleprice"_s);
        bench::fillTable(kWho, s, u"OPITEM"_s, total, [&](QVariantList &row, int i) {
            const int m = (i % kSalesPerCustomer) * kMonths / kSalesPerCustomer;
            row[lno] = QString::asprintf("A%07d", i);
            row[lctm] = QString::asprintf("C%04d", i / kSalesPerCustomer);
            row[ldate] = QDate(2022, 1, 1).addMonths(m).addDays(i % 28);
            row[line] = bench::num(1);
            row[goods] = QString::asprintf("G%04d", i % 100);
            row[qty] = bench::num(5);
            row[price] = bench::num(200);
        });
    });
    runtime::env().setProgramFolder(f.dir.path());
    runtime::env()._xtemppath = f.dir.path() + u"/tmp/"_s;
    QDir().mkpath(f.dir.path() + u"/rpt"_s);
    QDir().mkpath(f.dir.path() + u"/tmp"_s);
    QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/rpctmdel.json"), f.dir.path() + u"/rpt/rpctmdel.json"_s);
    framework::setCurrentDatabase(f.db.get());
    runtime::refreshPublicDecimals();
    receivables::registerWindows();
    f.pdf = f.dir.path() + u"/statements.pdf"_s;
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(f.pdf);
    if (framework::openWindowNamed(u"pctmde"_s, {14, 77}) != framework::WindowOpening::Opened)
        bench::die(kWho, u"pctmde did not open"_s);
    f.window = qobject_cast<receivables::StatementWindow *>(framework::stdforms::openWindow(u"pctmde"_s));
    f.window->setKeepRows(false);
    f.window->monthBox()->setValue(monthCode(kMonths - 1));
    QCoreApplication::processEvents();
    return f;
}

void statementsToPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        f.window->printBar()->button(u"prtbtn"_s)->click();
        state.SetIterationTime(bench::secondsSince(start));
        if (f.window->lastRun().size() != size_t(kCustomers))
            bench::die(kWho, u"printed %1 statements"_s.arg(f.window->lastRun().size()));
    }
    state.counters["statements"] = double(kCustomers);
    state.counters["sales"] = double(kCustomers * kSalesPerCustomer);
    state.counters["pdf_bytes"] = double(QFileInfo(f.pdf).size());
}
BENCHMARK(statementsToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
