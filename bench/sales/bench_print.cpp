// The batch print of sales documents on 1,000 stored sales of five lines each, printed to a PDF file as the user
// prints them (offscreen): the window opened from the menu, the ranges as they open, the print button pressed.
// Each figure is the wall time of one run (the headers chosen, one print table and one printer job per document),
// with the peak resident size printed at the end.

#include "windowbench.h"

#include "engine/database.h"
#include "engine/session.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "framework/stdforms.h"
#include "runtime/env.h"
#include "sales/pdayoutp.h"
#include "sales/saleswindows.h"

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

constexpr int kDocuments = 1'000;
constexpr int kLines = 5;

struct Fixture : bench::WindowFixture
{
    sales::pdayoutp *window = nullptr;
    QString pdf;
};

[[noreturn]] void die(const QString &what)
{
    bench::die("bench_print", what);
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.openStore("bench_print");
    // The program folder with the shipped layouts.
    runtime::env().setProgramFolder(f.dir.path());
    runtime::env()._xtemppath = f.dir.path() + u"/tmp/"_s;
    QDir().mkpath(f.dir.path() + u"/rpt"_s);
    for (const QString &l : QDir(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt")).entryList({u"rpout*.json"_s}))
        QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + l, f.dir.path() + u"/rpt/"_s + l);
    {
        engine::DataSession s(*f.db);
        engine::Transaction t(*f.db, {u"ST"_s});
        bench::fillTable("bench_print", s, u"CTM"_s, 100, [](QVariantList &row, int i) {
            row[0] = QString::asprintf("C%04d", i);
            row[1] = u"客戶名稱%1"_s.arg(i);
        });
        bench::fillTable("bench_print", s, u"GOODS"_s, 100, [](QVariantList &row, int i) {
            row[0] = QString::asprintf("G%04d", i);
            row[1] = u"貨品名稱%1"_s.arg(i);
        });
        QString err;
        engine::TableCursor *outp = s.useTable(u"OUTP"_s);
        engine::TableCursor *lines = s.useTable(u"OPITEM"_s);
        for (int d = 0; d < kDocuments; ++d) {
            const QString no = QString::asprintf("A%06d", d);
            const QString ctmno = QString::asprintf("C%04d", d % 100);
            if (!outp->appendBlank(&err) ||
                !outp->replace({{u"tradeno"_s, no},
                                {u"ctmno"_s, ctmno},
                                {u"tradedate"_s, QDate(2026, 1, 1).addDays(d % 300)},
                                {u"stno"_s, u"W1"_s},
                                {u"amount"_s, QVariant::fromValue(engine::Decimal::fromInt(5000))},
                                {u"tax"_s, QVariant::fromValue(engine::Decimal::fromInt(250))},
                                {u"remark"_s, u"整批列印"_s}},
                               &err))
                die(err);
            for (int l = 1; l <= kLines; ++l)
                if (!lines->appendBlank(&err) ||
                    !lines->replace({{u"tradeno"_s, no},
                                     {u"ctmno"_s, ctmno},
                                     {u"line_no"_s, l},
                                     {u"goodno"_s, QString::asprintf("G%04d", (d + l) % 100)},
                                     {u"tradeqty"_s, QVariant::fromValue(engine::Decimal::fromInt(l))},
                                     {u"saleprice"_s, QVariant::fromValue(engine::Decimal::fromInt(200))}},
                                    &err))
                    die(err);
        }
        if (!t.commit())
            die(t.error());
    }
    framework::setCurrentDatabase(f.db.get());
    sales::registerSalesPrintWindows();
    f.pdf = f.dir.path() + u"/batch.pdf"_s;
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(f.pdf);
    if (framework::openWindowNamed(u"pdayoutp"_s, {14, 70}) != framework::WindowOpening::Opened)
        die(u"pdayoutp did not open"_s);
    f.window = qobject_cast<sales::pdayoutp *>(framework::stdforms::openWindow(u"pdayoutp"_s));
    f.window->setKeepRows(false);
    QCoreApplication::processEvents();
    return f;
}

void batchPrintToPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        f.window->printBar()->button(u"prtbtn"_s)->click();
        state.SetIterationTime(bench::secondsSince(start));
        if (f.window->lastRun().size() != size_t(kDocuments))
            die(u"printed %1 documents"_s.arg(f.window->lastRun().size()));
    }
    state.counters["documents"] = double(kDocuments);
    state.counters["pdf_bytes"] = double(QFileInfo(f.pdf).size());
}
BENCHMARK(batchPrintToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
