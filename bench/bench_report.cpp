// The report engine: 10,000 sales lines of 100 customers through a layout with a customer group, group,
// page and report sums and a page footer, paginated and written to PDF (pages per second), and paginated alone
// against the same pages made by hand: the rows read by one prepared statement of the C API, the groups, sums,
// page breaks and texts made in place into the same page list. And the load of two 1 MB layouts: one of many
// objects with computed expressions (each compiled, none run), one of arrays nested 1,000 deep under a key the
// layout does not use.

#include "benchcommon.h"

#include "engine/database.h"
#include "engine/session.h"
#include "report/exporters.h"
#include "report/layout.h"
#include "report/renderer.h"
#include "runtime/env.h"
#include "runtime/tables.h"

#include <QDir>

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// HandReport repeats these positions, band heights and fonts as constants, so a change here has to
// be made there too or renderAloneBench dies on the first differing text. The three sums add the
// same amount and differ only in when they restart: at each customer, at each page, or not at all.
// The width 186 is the 210 mm of A4 less the two side margins of 12.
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

// The print cursor of 10,000 lines and the layout over it, made once per run.
struct GroupedReport
{
    QString folder;
    // Declared before the session, which is built on it: members are destroyed in reverse order,
    // so the session goes first.
    std::unique_ptr<engine::Database> db;
    std::unique_ptr<engine::DataSession> session;
    // Not owned here. It also marks the report as made: groupedReport builds everything while this
    // is null.
    engine::TableCursor *cursor = nullptr;
    std::optional<report::Layout> layout;
};

GroupedReport &groupedReport()
{
    // A failure on the way ends the program, so a later call that finds the cursor set finds the
    // layout parsed as well.
    static GroupedReport r;
    if (r.cursor)
        return r;
    r.folder = bench::scratchFolder() + u"/report"_s;
    QDir().mkpath(r.folder);
    r.db = bench::openFolder("bench_report", r.folder);
    r.session = std::make_unique<engine::DataSession>(*r.db, u"report"_s);
    runtime::env()._xtemppath = r.folder + u"/tmp/"_s;
    r.cursor = runtime::createdbf(
        *r.session, r.folder + u"/lines"_s,
        {u"ctmno C(6)"_s, u"ctmname C(20)"_s, u"goodname C(30)"_s, u"tradedate D"_s, u"amount N(12,2)"_s});
    if (!r.cursor)
        bench::die("bench_report", u"cannot make the print cursor"_s);
    {
        engine::Transaction t(*r.db, QStringList{});
        for (int i = 0; i < 10000; ++i)
            r.cursor->append({u"C%1"_s.arg(i / 100, 4, 10, QChar(u'0')), u"客戶%1"_s.arg(i / 100),
                              u"貨品名稱%1"_s.arg(i % 100), QDate(2025, 1, 1).addDays(i % 300),
                              QVariant::fromValue(engine::Decimal(100 + i, 2))});
        if (!t.commit())
            bench::die("bench_report", t.error());
    }
    report::LayoutError error;
    // Parsed once here, so the rendering benches measure no layout loading; layoutLoadBench
    // measures that on texts of its own.
    r.layout = report::parseLayout(kLayout, u"rpbench.json"_s, &error);
    if (!r.layout)
        bench::die("bench_report", error.text());
    return r;
}

report::Document renderWithEngine(GroupedReport &r)
{
    QString err;
    auto doc = report::renderReport(*r.layout, {r.cursor, r.session.get(), {{u"nTotpage"_s, 0}}}, &err);
    if (!doc)
        bench::die("bench_report", err);
    // The explicit move is needed because *doc is not a local variable: a plain return would copy
    // the document.
    return std::move(*doc);
}

// The same pages made by hand: what careful code written for this one report does.
class HandReport
{
public:
    explicit HandReport(sqlite3 *db)
    {
        // Prepared once and rerun by each render, so compiling the statement is not part of the
        // hand-written timing. The column order is what render reads by index, 0 to 4, and the row
        // order has to keep each customer's lines together.
        if (sqlite3_prepare_v2(db, "SELECT ctmno, ctmname, goodname, tradedate, amount FROM \"LINES\" ORDER BY recno",
                               -1, &m_rows, nullptr) != SQLITE_OK)
            bench::die("bench_report", QString::fromUtf8(sqlite3_errmsg(db)));
        m_title.size = 16;
        m_title.bold = true;
    }
    ~HandReport() { sqlite3_finalize(m_rows); }
    // A copy would finalize the same statement a second time.
    HandReport(const HandReport &) = delete;
    HandReport &operator=(const HandReport &) = delete;

    report::Document render()
    {
        // The previous call moved its document out to the caller, so m_page may still point into
        // pages that are no longer held here. Both start afresh, and newPage below sets m_page
        // before any text is added.
        m_doc = report::Document{};
        m_page = nullptr;
        // Sums are whole hundredths in integers, so they are exact and need no rounding before
        // money prints them.
        qint64 groupSum = 0, total = 0;
        QString group, previousName;
        bool first = true;
        newPage();
        while (sqlite3_step(m_rows) == SQLITE_ROW) {
            const QString ctmno = text(0), ctmname = text(1), goodname = text(2);
            // SQLite keeps this pointer valid only until the next step, reset or conversion of the
            // column, so the date is used within this row and not stored.
            const char *date = reinterpret_cast<const char *>(sqlite3_column_text(m_rows, 3));
            const qint64 amount = sqlite3_column_int64(m_rows, 4);
            // The flag is needed beside the comparison: group starts as a null string, which
            // equals an empty ctmno, so a first customer without a number would otherwise get no
            // header.
            if (first || ctmno != group) {
                if (!first)
                    groupFooter(groupSum);
                // Cleared only after the footer above has printed the finished customer's sum.
                groupSum = 0;
                fit(6);
                addText(QRectF(0, 0, 100, 6), ctmno + u' ' + ctmname, Qt::AlignLeft);
                m_y += 6;
                group = ctmno;
                first = false;
            }
            // The page break has to come before the amount is added: fit prints m_pageSum in the
            // old page's footer and newPage clears it. Added earlier, a line that moves to the
            // next page would be counted on the page it left.
            fit(5);
            groupSum += amount;
            m_pageSum += amount;
            total += amount;
            addText(QRectF(10, 0, 70, 5), goodname, Qt::AlignLeft);
            addText(QRectF(90, 0, 30, 5), rocDate(date), Qt::AlignLeft);
            addText(QRectF(130, 0, 56, 5), money(amount), Qt::AlignRight);
            m_y += 5;
        }
        // Puts the statement back before its first row, so the next render reads all the lines
        // again.
        sqlite3_reset(m_rows);
        // The last customer has no following change of number to print its footer. With no rows at
        // all there is no group, and the footer is left out.
        if (!first)
            groupFooter(groupSum);
        fit(8);
        addText(QRectF(130, 1, 56, 6), money(total), Qt::AlignRight);
        m_y += 8;
        // fit writes the footer of a page only when it leaves that page, so the last one is
        // written here.
        pageFooter();
        return std::move(m_doc);
    }

private:
    // In millimetres: the A4 height of 297 less the bottom margin of 12 and the page footer of 7
    // leaves 278 as the lowest edge for the other bands.
    static constexpr double kTop = 12, kLeft = 12, kBottom = 297 - 12 - 7;

    QString text(int column) const
    {
        // A NULL column gives a null pointer and a length of 0, hence an empty string, for which
        // addText makes no item.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_rows, column)),
                                 sqlite3_column_bytes(m_rows, column));
    }
    // yyyy-MM-dd as the era date the report prints: 0114.01.01.
    static QString rocDate(const char *iso)
    {
        // Needs at least ten characters and a year from 1911 on, as the digits are taken by
        // position without a check. For 2025-10-27 the year is 2025 - 1911 = 114 and the result
        // 0114.10.27.
        const int year = (iso[0] - '0') * 1000 + (iso[1] - '0') * 100 + (iso[2] - '0') * 10 + (iso[3] - '0') - 1911;
        QString out(10, u'0');
        out[0] = QChar(u'0' + year / 1000);
        out[1] = QChar(u'0' + year / 100 % 10);
        out[2] = QChar(u'0' + year / 10 % 10);
        out[3] = QChar(u'0' + year % 10);
        out[4] = u'.';
        out[5] = QChar::fromLatin1(iso[5]);
        out[6] = QChar::fromLatin1(iso[6]);
        out[7] = u'.';
        out[8] = QChar::fromLatin1(iso[8]);
        out[9] = QChar::fromLatin1(iso[9]);
        return out;
    }
    // Hundredths as "#,##0.00".
    static QString money(qint64 cents)
    {
        const bool negative = cents < 0;
        quint64 v = negative ? quint64(-cents) : quint64(cents);
        // Filled from the end backwards, as the digits come out lowest first. The longest 64-bit
        // value takes 27 characters with its commas, point and sign.
        char buf[40];
        int i = sizeof buf;
        // The two decimals are written whatever the value, and the loop below writes at least one
        // digit before the point, so 5 gives 0.05.
        buf[--i] = char('0' + v % 10);
        v /= 10;
        buf[--i] = char('0' + v % 10);
        v /= 10;
        buf[--i] = '.';
        int digits = 0;
        do {
            // A comma goes in only when a further digit follows a full group of three: 50995000
            // gives 509,950.00, and 99999 gives 999.99 with no leading comma.
            if (digits && digits % 3 == 0)
                buf[--i] = ',';
            buf[--i] = char('0' + v % 10);
            v /= 10;
            ++digits;
        } while (v);
        if (negative)
            buf[--i] = '-';
        return QString::fromLatin1(buf + i, int(sizeof buf) - i);
    }
    void addText(const QRectF &rect, const QString &text, Qt::Alignment align, const report::FontSpec *font = nullptr)
    {
        if (text.isEmpty())
            return;
        report::PageItem item;
        item.kind = report::PageItem::Text;
        // Callers give positions within the band. The left margin and the current m_y turn them
        // into page positions, so m_y must be at the band's top here and is moved on only after
        // the band's texts are added.
        item.rect = rect.translated(kLeft, m_y);
        item.text = text;
        item.font = font ? *font : m_font;
        item.align = int(align | Qt::AlignVCenter);
        m_page->items.append(std::move(item));
    }
    void newPage()
    {
        m_doc.pages.append(report::Page{});
        // Fetched again after each append, since the list may move its pages when it grows.
        m_page = &m_doc.pages.last();
        m_y = kTop;
        m_pageSum = 0;
        // The new page is already in the list, so a size of 1 means the first page, the only one
        // with the title. For the same reason the size serves as the page number below.
        if (m_doc.pages.size() == 1) {
            addText(QRectF(0, 0, 186, 10), u"客戶銷貨明細表"_s, Qt::AlignHCenter, &m_title);
            m_y += 12;
        }
        addText(QRectF(130, 0, 56, 6), u"頁次:"_s + QString::number(m_doc.pages.size()), Qt::AlignRight);
        report::PageItem line;
        line.kind = report::PageItem::Line;
        // This item does not go through addText, so the margin and m_y are added here: the line
        // lies at 30.5 on the first page, below the title, and at 18.5 on the others.
        line.rect = QRectF(kLeft, m_y + 6.5, 186, 0);
        m_page->items.append(std::move(line));
        m_y += 7;
    }
    void pageFooter()
    {
        // m_y is moved to the strip kept free below kBottom just for this text, which lands at
        // 279, and is then put back.
        const double y = m_y;
        m_y = kBottom;
        addText(QRectF(130, 1, 56, 6), money(m_pageSum), Qt::AlignRight);
        m_y = y;
    }
    void fit(double height)
    {
        // The small tolerance keeps a band that ends right at the limit on its page despite
        // rounding. On page 1 the title, page header and first customer take m_y to 37, and 48
        // lines take it to 277; the 49th would end at 282, past 278, and opens page 2.
        if (m_y + height <= kBottom + 1e-6)
            return;
        // The footer comes first, because newPage clears the page sum and points m_page at the new
        // page.
        pageFooter();
        newPage();
    }
    void groupFooter(qint64 sum)
    {
        // May turn the page. The customer's sum is passed by value and is not touched by that, so
        // it still covers lines printed on the page before.
        fit(7);
        addText(QRectF(10, 0, 40, 6), u"小計"_s, Qt::AlignLeft);
        addText(QRectF(130, 0, 56, 6), money(sum), Qt::AlignRight);
        m_y += 7;
    }

    sqlite3_stmt *m_rows = nullptr;
    report::FontSpec m_font{u"新細明體"_s, 10}, m_title{u"新細明體"_s, 10};
    report::Document m_doc;
    // Points into m_doc.pages and holds only until the next page is appended.
    report::Page *m_page = nullptr;
    double m_y = 0;
    qint64 m_pageSum = 0;
};

// Reduces a document to what the comparison looks at: page index, top edge to two decimals and
// text, in item order, so the title becomes 0|12.00| and its text. Horizontal positions, fonts,
// alignment and lines are not compared.
QStringList texts(const report::Document &doc)
{
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const report::PageItem &item : doc.pages.at(p).items)
            if (item.kind == report::PageItem::Text)
                out << u"%1|%2|%3"_s.arg(p).arg(item.rect.y(), 0, 'f', 2).arg(item.text);
    return out;
}

// The pagination alone, the engine and the hand-written code taking turns in every iteration.
void renderAloneBench(benchmark::State &state)
{
    GroupedReport &r = groupedReport();
    HandReport hand(r.db->handle());
    {
        // The two make the same pages, or the comparison means nothing.
        const QStringList engine = texts(renderWithEngine(r)), byHand = texts(hand.render());
        if (engine != byHand) {
            // Finds the first difference. If one list is just the beginning of the other, i stops
            // at the shorter length and value(i) gives an empty string for the side that has
            // ended.
            int i = 0;
            while (i < std::min(engine.size(), byHand.size()) && engine.at(i) == byHand.at(i))
                ++i;
            bench::die("bench_report", u"the hand-written pages differ at text %1: %2 / %3"_s.arg(i).arg(
                                           engine.value(i), byHand.value(i)));
        }
    }
    const std::string engineKey = "Report/10000 rows with groups, pages made: engine";
    const std::string handKey = "Report/10000 rows with groups, pages made: by hand";
    bench::resetMeasured(engineKey);
    bench::resetMeasured(handKey);
    long pages = 0;
    for (auto _ : state) {
        {
            // In a block of its own, so this stopwatch is gone before the one for the hand-written
            // code starts. On both sides the finished document is also freed while its stopwatch
            // is still running.
            bench::Stopwatch watch(state, engineKey);
            pages = long(renderWithEngine(r).pages.size());
        }
        bench::Stopwatch watch(state, handKey, false);
        benchmark::DoNotOptimize(hand.render());
    }
    const double engineMs = bench::measurements()[engineKey].perIteration() * 1000;
    const double handMs = bench::measurements()[handKey].perIteration() * 1000;
    state.counters["pages"] = double(pages);
    state.counters["engine_ms"] = engineMs;
    state.counters["by_hand_ms"] = handMs;
    // A value of 3 means the engine takes three times as long as the hand-written code; 0 stands
    // for no measured time to divide by.
    state.counters["x_by_hand"] = handMs > 0 ? engineMs / handMs : 0;
}

void reportToPdfBench(benchmark::State &state)
{
    GroupedReport &r = groupedReport();
    const std::string key = "Report/10000 rows with groups to PDF";
    bench::resetMeasured(key);
    long pages = 0;
    for (auto _ : state) {
        bench::Stopwatch watch(state, key);
        QString err;
        // Pagination is measured together with the export, and each iteration writes to the same
        // out.pdf.
        const report::Document doc = renderWithEngine(r);
        if (!report::exportDocument(doc, report::Target::Pdf, r.folder + u"/out.pdf"_s, {}, &err))
            bench::die("bench_report", err);
        pages = long(doc.pages.size());
    }
    state.counters["pages"] = double(pages);
    // A rate counter is divided by the time of all iterations together, so the pages of one run
    // are multiplied by the number of runs.
    state.counters["pages_per_s"] =
        benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// About 1 MB of layout text: `many` objects with expressions, or the bands after 1 MB of nested arrays.
QByteArray bigLayout(bool nested)
{
    QByteArray text = "{\"page\": {\"paper\": \"A4\"},\n";
    if (nested) {
        text += " \"notes\": [";
        // Each block opens 1,000 arrays and closes them again, 2,000 bytes, so 500 blocks give the
        // 1 MB while the depth stays at one block's nesting. They stand before the bands, so the
        // reader has to get through them first.
        for (int block = 0; block < 500; ++block)
            text += (block ? ",\n" : "") + QByteArray(1000, '[') + QByteArray(1000, ']');
        text += "],\n";
    }
    text += " \"bands\": [{\"type\": \"detail\", \"height\": 5, \"objects\": [\n";
    const int objects = nested ? 1 : 7000;
    // The factor i makes each expr a different text, so no two objects share one, while printWhen
    // is the same in all. x runs from 0 to 179 and starts over.
    for (int i = 0; i < objects; ++i)
        text += QByteArray(i ? ",\n" : "") + "  {\"type\": \"field\", \"x\": " + QByteArray::number(i % 180) +
                ", \"y\": 0, \"width\": 20, \"height\": 5, \"format\": \"#,##0.00\", \"expr\": \"amount * " +
                QByteArray::number(i) + " + (goodname.length > 3 ? 1 : 0)\", \"printWhen\": \"amount > 0\"}";
    return text + "]}]}";
}

void layoutLoadBench(benchmark::State &state)
{
    // The argument comes from the registration below: 0 for the many objects, 1 for the nested
    // arrays. The text is built before the loop and is not timed.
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

// This bench and the PDF one share the report made by groupedReport; whichever runs first builds
// it, before its timed loop.
BENCHMARK(renderAloneBench)
    ->Name("Report/10000 rows with groups, pages made")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(reportToPdfBench)
    ->Name("Report/10000 rows with groups to PDF")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
