// Label printing: 10,000 barcode labels written as one TSPL stream (the label texts drawn as 1-bit pictures),
// and 10,000 mailing labels of the continuous-paper layout rendered and written to PDF.

#include "benchcommon.h"

#include "engine/database.h"
#include "engine/session.h"
#include "platform/labelport.h"
#include "platform/labelstreams.h"
#include "report/exporters.h"
#include "report/layout.h"
#include "report/renderer.h"
#include "runtime/env.h"
#include "runtime/tables.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

void barcodeLabelsToTspl(benchmark::State &state)
{
    QList<platform::BarcodeLabelRow> rows;
    for (int i = 0; i < 10000; ++i)
        rows.append({u"G%1"_s.arg(i, 6, 10, QChar(u'0')), u"貨品名稱%1"_s.arg(i % 100),
                     u"471%1"_s.arg(i, 7, 10, QChar(u'0')), engine::Decimal(12000 + i, 2), 1 + i % 3});
    const std::string key = "Labels/10000 barcode labels to a TSPL stream";
    bench::resetMeasured(key);
    qint64 bytes = 0;
    for (auto _ : state) {
        bench::Stopwatch watch(state, key);
        platform::RecordingLabelPort port;
        const QString message = platform::printLabelKind(u'6', rows, {13, 20, 10, 2, u"LABEL1"_s}, port, nullptr);
        if (!message.isEmpty() || port.jobs.size() != rows.size())
            bench::die("bench_labels", message);
        bytes = port.all().size();
    }
    state.counters["bytes"] = double(bytes);
    state.counters["labels_per_s"] =
        benchmark::Counter(double(rows.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void mailingLabelsToPdf(benchmark::State &state)
{
    const QString folder = bench::scratchFolder() + u"/labels"_s;
    QDir().mkpath(folder);
    auto db = bench::openFolder("bench_labels", folder);
    engine::DataSession session(*db, u"labels"_s);
    runtime::env()._xtemppath = folder + u"/tmp/"_s;
    engine::TableCursor *c = runtime::createdbf(
        session, folder + u"/labels"_s,
        {u"ctmno C(10)"_s, u"ctmname C(50)"_s, u"attention C(30)"_s, u"addressc C(60)"_s, u"areano C(10)"_s});
    if (!c)
        bench::die("bench_labels", u"cannot make the label table"_s);
    for (int i = 0; i < 10000; ++i)
        c->append({u"C%1"_s.arg(i, 5, 10, QChar(u'0')), u"客戶名稱%1股份有限公司"_s.arg(i), u"王先生"_s,
                   u"台北市信義區信義路五段%1號"_s.arg(i % 300), u"110"_s});
    report::LayoutError error;
    auto layout = report::loadLayout(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/lplabelt.json"), &error);
    if (!layout)
        bench::die("bench_labels", error.text());
    const std::string key = "Labels/10000 mailing labels to PDF";
    bench::resetMeasured(key);
    long pages = 0;
    for (auto _ : state) {
        bench::Stopwatch watch(state, key);
        QString err;
        auto doc = report::renderReport(*layout, {c, &session, {{u"nTotpage"_s, -3}}}, &err);
        if (!doc || !report::exportDocument(*doc, report::Target::Pdf, folder + u"/labels.pdf"_s, {}, &err))
            bench::die("bench_labels", err);
        pages = long(doc->pages.size());
    }
    state.counters["pages"] = double(pages);
}

} // namespace

BENCHMARK(barcodeLabelsToTspl)
    ->Name("Labels/10000 barcode labels to a TSPL stream")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(mailingLabelsToPdf)
    ->Name("Labels/10000 mailing labels to PDF")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
