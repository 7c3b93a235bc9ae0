// The report engine: 10,000 sales lines of 100 customers through a layout with a customer group, group,
// page and report sums and a page footer, paginated and written to PDF. Reports pages per second. And the load
// of two 1 MB layouts: one of many objects with computed expressions (each compiled, none run), one of arrays
// nested 1,000 deep under a key the layout does not use.

#include "benchcommon.h"

#include "engine/database.h"
#include "engine/session.h"
#include "report/exporters.h"
#include "report/layout.h"
#include "report/renderer.h"
#include "runtime/env.h"
#include "runtime/tables.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kLayout = R"({
  "page": {"paper": "A4", "margins": {"left": 12, "top": 12, "right": 12, "bottom": 12}},
  "font": {"family": "新細明體", "size": 10},
  "variables": [
    {"name": "grpamt", "kind": "sum", "expr": "amount", "reset": "ctm"},
    {"name": "pageamt", "kind": "sum", "expr": "amount", "reset": "page"},
    {"name": "totamt", "kind": "sum", "expr": "amount"}],
  "bands": [
    {"type": "title", "height": 12, "objects": [{"type": "text", "x": 0, "y": 0, "width": 186, "height": 10,
      "text": "客戶銷貨明細表", "align": "center", "font": {"size": 16, "bold": true}}]},
    {"type": "pageHeader", "height": 7, "objects": [
      {"type": "field", "x": 130, "y": 0, "width": 56, "height": 6, "align": "right", "expr": "'頁次:' + _pageno"},
      {"type": "line", "x": 0, "y": 6.5, "width": 186, "height": 0}]},
    {"type": "groupHeader", "group": "ctm", "expr": "ctmno", "height": 6, "objects": [
      {"type": "field", "x": 0, "y": 0, "width": 100, "height": 6, "expr": "ctmno + ' ' + ctmname"}]},
    {"type": "detail", "height": 5, "objects": [
      {"type": "field", "x": 10, "y": 0, "width": 70, "height": 5, "expr": "goodname"},
      {"type": "field", "x": 90, "y": 0, "width": 30, "height": 5, "expr": "tradedate", "format": "date"},
      {"type": "field", "x": 130, "y": 0, "width": 56, "height": 5, "expr": "amount", "format": "#,##0.00", "align": "right"}]},
    {"type": "groupFooter", "group": "ctm", "height": 7, "objects": [
      {"type": "text", "x": 10, "y": 0, "width": 40, "height": 6, "text": "小計"},
      {"type": "field", "x": 130, "y": 0, "width": 56, "height": 6, "expr": "grpamt", "format": "#,##0.00", "align": "right"}]},
    {"type": "pageFooter", "height": 7, "objects": [
      {"type": "field", "x": 130, "y": 1, "width": 56, "height": 6, "expr": "pageamt", "format": "#,##0.00", "align": "right"}]},
    {"type": "summary", "height": 8, "objects": [
      {"type": "field", "x": 130, "y": 1, "width": 56, "height": 6, "expr": "totamt", "format": "#,##0.00", "align": "right"}]}]
})";

void reportToPdfBench(benchmark::State &state)
{
    const QString folder = bench::scratchFolder() + u"/report"_s;
    QDir().mkpath(folder);
    auto db = bench::openFolder("bench_report", folder);
    engine::DataSession session(*db, u"report"_s);
    runtime::env()._xtemppath = folder + u"/tmp/"_s;
    engine::TableCursor *c = runtime::createdbf(
        session, folder + u"/lines"_s,
        {u"ctmno C(6)"_s, u"ctmname C(20)"_s, u"goodname C(30)"_s, u"tradedate D"_s, u"amount N(12,2)"_s});
    if (!c)
        bench::die("bench_report", u"cannot make the print cursor"_s);
    for (int i = 0; i < 10000; ++i)
        c->append({u"C%1"_s.arg(i / 100, 4, 10, QChar(u'0')), u"客戶%1"_s.arg(i / 100), u"貨品名稱%1"_s.arg(i % 100),
                   QDate(2025, 1, 1).addDays(i % 300), QVariant::fromValue(engine::Decimal(100 + i, 2))});
    report::LayoutError error;
    auto layout = report::parseLayout(kLayout, u"rpbench.json"_s, &error);
    if (!layout)
        bench::die("bench_report", error.text());
    const std::string key = "Report/10000 rows with groups to PDF";
    bench::resetMeasured(key);
    long pages = 0;
    for (auto _ : state) {
        bench::Stopwatch watch(state, key);
        QString err;
        auto doc = report::renderReport(*layout, {c, &session, {{u"nTotpage"_s, 0}}}, &err);
        if (!doc || !report::exportDocument(*doc, report::Target::Pdf, folder + u"/out.pdf"_s, {}, &err))
            bench::die("bench_report", err);
        pages = long(doc->pages.size());
    }
    state.counters["pages"] = double(pages);
    state.counters["pages_per_s"] =
        benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// About 1 MB of layout text: `many` objects with expressions, or the bands after 1 MB of nested arrays.
QByteArray bigLayout(bool nested)
{
    QByteArray text = "{\"page\": {\"paper\": \"A4\"},\n";
    if (nested) {
        text += " \"notes\": [";
        for (int block = 0; block < 500; ++block)
            text += (block ? ",\n" : "") + QByteArray(1000, '[') + QByteArray(1000, ']');
        text += "],\n";
    }
    text += " \"bands\": [{\"type\": \"detail\", \"height\": 5, \"objects\": [\n";
    const int objects = nested ? 1 : 7000;
    for (int i = 0; i < objects; ++i)
        text += QByteArray(i ? ",\n" : "") + "  {\"type\": \"field\", \"x\": " + QByteArray::number(i % 180) +
                ", \"y\": 0, \"width\": 20, \"height\": 5, \"format\": \"#,##0.00\", \"expr\": \"amount * " +
                QByteArray::number(i) + " + (goodname.length > 3 ? 1 : 0)\", \"printWhen\": \"amount > 0\"}";
    return text + "]}]}";
}

void layoutLoadBench(benchmark::State &state)
{
    const bool nested = state.range(0) != 0;
    const QByteArray text = bigLayout(nested);
    const std::string key =
        nested ? "Report/load a 1 MB layout nested 1000 deep" : "Report/load a 1 MB layout of 7000 objects";
    bench::resetMeasured(key);
    for (auto _ : state) {
        bench::Stopwatch watch(state, key);
        report::LayoutError error;
        if (!report::parseLayout(text, u"rpbig.json"_s, &error))
            bench::die("bench_report", error.text());
    }
    state.counters["MB"] = double(text.size()) / 1e6;
}

} // namespace

BENCHMARK(layoutLoadBench)
    ->Name("Report/load a 1 MB layout")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(reportToPdfBench)
    ->Name("Report/10000 rows with groups to PDF")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
