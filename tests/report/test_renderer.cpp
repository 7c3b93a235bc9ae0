/*
 * Runs JSON layouts over small cursors and checks the pages they give, then checks how a finished
 * document is exported, reloaded or refused. In the layout tests rows go through lines() into a
 * table cursor, layout() reads the JSON, render() makes the document and texts() lists a page's
 * texts in order. The export tests skip the layout and build their documents by hand, so every
 * place and text is known beforehand. Where only the drawn result counts, ink() counts dark
 * pixels; the PDF test first needs the external program pdftoppm to make a picture.
 */
#include "reportfixture.h"

#include "report/document.h"
#include "report/exporters.h"
#include "report/rawprint.h"
#include "report/renderer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

using namespace rpttest;

namespace {

// A page of 60 mm usable height: title 10, page header 5, detail 5 and page footer 5, so a page holds the
// title (first page), the header, up to nine bands of 5 mm and the footer.
const QByteArray kGrouped = R"({
  "page": {"width": 100, "height": 80, "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5}},
  "variables": [
    {"name": "grpamt", "kind": "sum", "expr": "amount", "reset": "ctm"},
    {"name": "grpcnt", "kind": "count", "reset": "ctm"},
    {"name": "pageamt", "kind": "sum", "expr": "amount", "reset": "page"},
    {"name": "totamt", "kind": "sum", "expr": "amount"},
    {"name": "avgamt", "kind": "average", "expr": "amount"}
  ],
  "bands": [
    {"type": "title", "height": 10, "objects": [{"type": "text", "x": 0, "y": 0, "width": 90, "height": 8, "text": "銷貨明細"}]},
    {"type": "pageHeader", "height": 5, "objects": [
      {"type": "field", "x": 0, "y": 0, "width": 90, "height": 5, "expr": "'P' + _pageno + '/' + nTotpage"}]},
    {"type": "groupHeader", "group": "ctm", "expr": "ctmno", "height": 5, "objects": [
      {"type": "field", "x": 0, "y": 0, "width": 90, "height": 5, "expr": "'H ' + ctmno + ' ' + ctmname"}]},
    {"type": "detail", "height": 5, "objects": [
      {"type": "field", "x": 0, "y": 0, "width": 40, "height": 5, "expr": "goodname"},
      {"type": "field", "x": 50, "y": 0, "width": 40, "height": 5, "expr": "amount", "format": "#,##0.00"}]},
    {"type": "groupFooter", "group": "ctm", "height": 5, "objects": [
      {"type": "field", "x": 0, "y": 0, "width": 40, "height": 5, "expr": "'F ' + ctmno + ' ' + grpcnt"},
      {"type": "field", "x": 50, "y": 0, "width": 40, "height": 5, "expr": "grpamt", "format": "#,##0.00"}]},
    {"type": "pageFooter", "height": 5, "objects": [
      {"type": "field", "x": 0, "y": 0, "width": 90, "height": 5, "expr": "pageamt", "format": "0.00"}]},
    {"type": "summary", "height": 5, "objects": [
      {"type": "field", "x": 0, "y": 0, "width": 40, "height": 5, "expr": "totamt", "format": "#,##0.00"},
      {"type": "field", "x": 50, "y": 0, "width": 40, "height": 5, "expr": "avgamt", "format": "0.000"}]}
  ]
})";

// Seven lines for one customer and five for the next, kept together so that each customer forms
// one group. The amount 2.005 is chosen for its half in the third decimal: as a binary double it
// lies just below 2.005 and would print as 2.00, while exact decimal arithmetic gives 2.01.
QList<SaleLine> twoCustomers()
{
    QList<SaleLine> rows;
    for (int i = 1; i <= 7; ++i)
        rows << SaleLine{u"C001"_s, u"大同公司"_s, u"貨品%1"_s.arg(i), u"1000.10"_s};
    for (int i = 1; i <= 5; ++i)
        rows << SaleLine{u"C002"_s, u"永和商行"_s, u"貨品%1"_s.arg(i), u"2.005"_s};
    return rows;
}

} // namespace

TEST_F(ReportFixture, GroupsSumsAndPageFootersGiveThePagesAndTotals)
{
    engine::TableCursor *c = lines(twoCustomers());
    // The page total is handed in as a caller's value here, so the "/2" in the page headers is
    // this 2.
    const report::Document doc = render(layout(kGrouped), c, {{u"nTotpage"_s, 2}});
    // Page 1 (bands end at 70 mm): title 5-15, header, H C001, seven lines, F C001 and H C002 reach 70 mm;
    // the lines of C002 go over to page 2.
    ASSERT_EQ(doc.pages.size(), 2);
    QStringList p1{u"銷貨明細"_s, u"P1/2"_s, u"H C001 大同公司"_s};
    for (int i = 1; i <= 7; ++i)
        p1 << u"貨品%1"_s.arg(i) << u"1,000.10"_s;
    // The header of C002 still fits at 65-70 mm, so it stays at the foot of page 1 although its
    // first line goes to page 2. The last text is the page sum, 7 × 1000.10; its format "0.00" has
    // no thousands separator, unlike the group sum before it.
    p1 << u"F C001 7"_s << u"7,000.70"_s << u"H C002 永和商行"_s << u"7000.70"_s;
    EXPECT_EQ(texts(doc.pages.at(0)), p1);
    // Page 2 opens with the page header and goes straight on with the lines: neither the title nor
    // the header of the group that runs over is printed again.
    QStringList p2{u"P2/2"_s};
    for (int i = 1; i <= 5; ++i)
        p2 << u"貨品%1"_s.arg(i) << u"2.01"_s;
    // The group, page and report sums add the exact amounts (5 × 2.005 = 10.025), rounded only when shown.
    p2 << u"F C002 5"_s << u"10.03"_s << u"7,010.73"_s << u"584.227"_s << u"10.03"_s;
    // The report sum is 7000.70 + 10.025 = 7010.725, shown as 7,010.73, and the average is
    // 7010.725 / 12 = 584.22708, shown as 584.227. Adding the printed 2.01 five times would give
    // 10.05 instead of 10.03. The final 10.03 is the page sum, which started again at zero on this
    // page; the footer's text comes after the summary's.
    EXPECT_EQ(texts(doc.pages.at(1)), p2);
}

// With no rows there is no detail line and no group to print, yet the run must succeed and leave
// one page, on which a sum over nothing prints as 0.00 and not as an empty text.
TEST_F(ReportFixture, AnEmptyCursorStillGivesOnePageWithTheTitleAndSummary)
{
    engine::TableCursor *c = lines({});
    const report::Document doc = render(layout(kGrouped), c, {{u"nTotpage"_s, 0}});
    ASSERT_EQ(doc.pages.size(), 1);
    const QStringList t = texts(doc.pages.at(0));
    EXPECT_EQ(t.first(), u"銷貨明細"_s);
    EXPECT_TRUE(t.contains(u"0.00"_s));
}

TEST_F(ReportFixture, RelatedRowsAndCallerValuesReachTheExpressions)
{
    // C001 has a row in the related table and C009 has none, so one run covers both a found and a
    // missing relation. The customer names in the lines themselves are left empty; the names
    // printed can come only from the related table.
    engine::TableCursor *c = lines({{u"C001"_s, u""_s, u"筆記本"_s, u"1"_s}, {u"C009"_s, u""_s, u"原子筆"_s, u"2"_s}});
    engine::TableCursor *ctm = runtime::createdbf(session(), dir() + u"/ctmx"_s, {u"ctmno C(6)"_s, u"ctmname C(20)"_s});
    ASSERT_NE(ctm, nullptr);
    // The relation in the layout below finds this row by comparing its ctmno with the key
    // expression of the current line.
    ctm->append({u"C001"_s, u"大同公司"_s});
    const QByteArray json = R"({
      "page": {"width": 100, "height": 100},
      "relations": [{"name": "ctm", "table": "ctmx", "key": "ctmno", "field": "ctmno"}],
      "bands": [{"type": "detail", "height": 6, "objects": [
        {"type": "field", "x": 0, "y": 0, "width": 80, "height": 6, "expr": "goodname + ':' + (ctm.ctmname || '?') + ':' + cTitle"},
        {"type": "field", "x": 0, "y": 0, "width": 80, "height": 6, "expr": "ctm.ctmname", "printWhen": "amount > 1"}]}]
    })";
    const report::Document doc = render(layout(json), c, {{u"cTitle"_s, u"三月"_s}});
    ASSERT_EQ(doc.pages.size(), 1);
    // The second row has no customer: the related row is empty, and its printWhen holds.
    EXPECT_EQ(texts(doc.pages.at(0)), (QStringList{u"筆記本:大同公司:三月"_s, u"原子筆:?:三月"_s}));
}

TEST_F(ReportFixture, LayoutFaultsNameTheirLine)
{
    struct Case
    {
        const char *json;
        int line;
        const char *fragment;
    };
    const Case cases[] = {
        {"{\n \"bands\": [\n  {\"type\": \"detail\",\n   \"height\": 5,,\n }]}", 4, ""},
        {"{\n \"bands\": [\n  {\"type\": \"detial\", \"height\": 5}\n ]\n}", 3, "unknown band type"},
        {"{\n \"bands\": [\n  {\"type\": \"detail\", \"height\": 5, \"objects\": [\n"
         "    {\"type\": \"text\", \"text\": \"a\"},\n    {\"type\": \"field\", \"expr\": \"amount +\"}\n  ]}\n ]\n}",
         5, "SyntaxError"},
        {"{\n \"variables\": [\n  {\"name\": \"s\", \"expr\": \"a\", \"reset\": \"nosuch\"}\n ],\n"
         " \"bands\": [{\"type\": \"detail\", \"height\": 5}]\n}",
         3, "unknown group"},
        {"{\n \"bands\": []\n}", 1, "no bands"},
    };
    for (const Case &c : cases) {
        report::LayoutError e;
        EXPECT_FALSE(report::parseLayout(c.json, u"rpt/rpbad.json"_s, &e)) << c.json;
        EXPECT_EQ(e.line, c.line) << c.json << " → " << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.fragment))) << e.text().toStdString();
        EXPECT_TRUE(e.text().startsWith(u"rpt/rpbad.json:%1: "_s.arg(c.line))) << e.text().toStdString();
    }
}

TEST_F(ReportFixture, AnExpressionThatFailsWhileRunningStopsTheRunWithItsLine)
{
    engine::TableCursor *c = lines({{u"C001"_s, u"x"_s, u"y"_s, u"1"_s}});
    const QByteArray json =
        "{\"page\": {\"width\": 100, \"height\": 100},\n \"bands\": [{\"type\": \"detail\", \"height\": 6,\n"
        "  \"objects\": [\n   {\"type\": \"field\", \"expr\": \"nosuchname.x\"}]}]}";
    QString error;
    EXPECT_FALSE(report::renderReport(layout(json), {c, &session(), {}}, &error));
    EXPECT_TRUE(error.startsWith(u"rptest.json:4: ReferenceError"_s)) << error.toStdString();
}

TEST_F(ReportFixture, TheShippedExampleLayoutLoadsAndRuns)
{
    report::LayoutError e;
    auto l = report::loadLayout(QStringLiteral(VEZIZ_SOURCE_DIR) + u"/rpt/rpdemo.json"_s, &e);
    ASSERT_TRUE(l) << e.text().toStdString();
    QList<SaleLine> rows;
    // i / 30 gives four customers, C000 to C003, of thirty lines each. All 120 lines at 1.5 add up
    // to the 180.00 looked for on the last page.
    for (int i = 0; i < 120; ++i)
        rows << SaleLine{u"C%1"_s.arg(i / 30, 3, 10, QChar(u'0')), u"客戶"_s, u"貨品"_s, u"1.5"_s};
    const report::Document doc = render(*l, lines(rows), {{u"nTotpage"_s, -3}});
    EXPECT_GE(doc.pages.size(), 3);
    EXPECT_TRUE(texts(doc.pages.last()).contains(u"180.00"_s));
    // The date is compared as a fixed text, so the layout must not take it from the system clock.
    EXPECT_TRUE(texts(doc.pages.first()).contains(u"列印日期:0114.03.07"_s));
}

TEST(PageRange, UserRangesAreNormalised)
{
    struct Case
    {
        int first, last, wantFirst, wantLast;
        bool all;
    };
    // A range with 0 at either end means all pages, whichever end it is: both 5-0 and 0-3 count as
    // all. Ends in the wrong order are swapped, so 9-5 becomes 5-9. For the ranges that mean all,
    // first and last are not compared, and the zeros in those rows are only fillers.
    const Case cases[] = {{0, 0, 0, 0, true}, {5, 0, 0, 0, true},  {9, 5, 5, 9, false},
                          {0, 3, 0, 0, true}, {3, 3, 3, 3, false}, {2, 4, 2, 4, false}};
    for (const Case &c : cases) {
        const report::PageRange r = report::normalisedRange(c.first, c.last);
        EXPECT_EQ(r.all(), c.all) << c.first << "-" << c.last;
        if (!c.all) {
            EXPECT_EQ(r.first, c.wantFirst) << c.first << "-" << c.last;
            EXPECT_EQ(r.last, c.wantLast) << c.first << "-" << c.last;
        }
    }
    // Pages past the end of the document are dropped without an error: 5-9 of a document with
    // seven pages leaves 5, 6 and 7. A default-made range stands for every page.
    EXPECT_EQ(report::pagesIn(report::normalisedRange(9, 5), 7), (QList<int>{5, 6, 7}));
    EXPECT_EQ(report::pagesIn({}, 3), (QList<int>{1, 2, 3}));
}

namespace {

// A one-page document with one large text in a known place.
report::Document oneText(const QString &text)
{
    report::Document doc;
    doc.pageSize = QSizeF(100, 50);
    report::PageItem it;
    it.rect = QRectF(10, 10, 80, 30);
    it.text = text;
    // At size 60 a full-width character is about 21 mm wide (60 / 72 × 25.4), so two fit in the 80
    // mm box and five do not. The tests below rely on both.
    it.font = report::FontSpec{u"新細明體"_s, 60, false, false};
    it.align = Qt::AlignCenter;
    doc.pages << report::Page{{it}};
    return doc;
}

// Dark pixels of a picture, inside and outside the text's rectangle.
std::pair<int, int> ink(const QImage &img, const QRectF &mm, const QSizeF &pageMm)
{
    // The rectangle is scaled by the size of the picture itself, so the same check works at any
    // resolution. In a picture 283 pixels wide, 10 mm of 100 becomes 28 and 80 mm becomes 226;
    // fractions are cut off.
    const QRect inner(int(mm.left() / pageMm.width() * img.width()), int(mm.top() / pageMm.height() * img.height()),
                      int(mm.width() / pageMm.width() * img.width()),
                      int(mm.height() / pageMm.height() * img.height()));
    int in = 0, out = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                (inner.contains(x, y) ? in : out)++;
    return {in, out};
}

QImage rasterise(const QString &pdf, const QString &stem)
{
    QProcess p;
    // With -singlefile the program writes stem.png with no page number added, which is the name
    // read back below. At 72 dots per inch one pixel is one point.
    p.start(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-png"_s, u"-singlefile"_s, pdf, stem});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // A picture that cannot be read comes back as a null image, which the caller has to check
    // before counting pixels.
    return QImage(stem + u".png"_s);
}

} // namespace

TEST_F(ReportFixture, PdfOutputShowsTheChineseGlyphs)
{
    // "一" is one stroke, "國" many: drawn as real glyphs the second carries far more ink; missing glyphs
    // would draw the same empty box for both.
    int inkOf[2] = {0, 0};
    const QString words[2] = {u"一一"_s, u"國國"_s};
    for (int i = 0; i < 2; ++i) {
        const report::Document doc = oneText(words[i]);
        const QString pdf = dir() + u"/t%1.pdf"_s.arg(i);
        QString error;
        ASSERT_TRUE(report::exportDocument(doc, report::Target::Pdf, pdf, {}, &error)) << error.toStdString();
        const QImage img = rasterise(pdf, dir() + u"/t%1"_s.arg(i));
        ASSERT_FALSE(img.isNull());
        const auto [in, out] = ink(img, doc.pages.at(0).items.at(0).rect, doc.pageSize);
        EXPECT_EQ(out, 0);
        inkOf[i] = in;
    }
    // This lower limit gives the next check its meaning: if the simple character drew nothing,
    // three times zero would be passed by any ink at all.
    EXPECT_GT(inkOf[0], 20);
    EXPECT_GT(inkOf[1], 3 * inkOf[0]);
}

// A one-line text wider than its box ends at its last whole character: nothing of it runs into the next column,
// whatever the alignment.
TEST_F(ReportFixture, ATextWiderThanItsBoxIsCutOnACharacter)
{
    // Five characters need about 106 mm and the box has 80, so three whole ones fit, about 64 mm.
    // Uncut, the text would run out on the right when aligned left, on the left when aligned
    // right, and by about 13 mm on both sides when centred, so each alignment is tried.
    for (const int align : {int(Qt::AlignLeft | Qt::AlignVCenter), int(Qt::AlignCenter), int(Qt::AlignRight)}) {
        SCOPED_TRACE(align);
        report::Document doc = oneText(u"國國國國國"_s); // five characters of about 21 mm in a box of 80
        doc.pages[0].items[0].align = align;
        const QImage img = report::pageImage(doc, 0, 72);
        const auto [in, out] = ink(img, doc.pages.at(0).items.at(0).rect, doc.pageSize);
        EXPECT_EQ(out, 0);
        // A blank picture would pass the check above as well, so some ink must be left inside the
        // box.
        EXPECT_GT(in, 0);
    }
}

TEST_F(ReportFixture, JpegPicturesAreNamedByPage)
{
    report::Document doc = oneText(u"第一頁"_s);
    doc.pages << doc.pages.at(0) << doc.pages.at(0);
    QString error;
    const QStringList files = report::exportJpeg(doc, dir() + u"/output"_s, &error);
    // The page number, counted from 1, and the ending .JPG are added to the path handed in, and
    // the names come back in page order.
    EXPECT_EQ(files, (QStringList{dir() + u"/output1.JPG"_s, dir() + u"/output2.JPG"_s, dir() + u"/output3.JPG"_s}));
    QImage img(files.at(1), "JPG");
    ASSERT_FALSE(img.isNull());
    EXPECT_GT(ink(img, doc.pages.at(0).items.at(0).rect, doc.pageSize).first, 50);
}

TEST_F(ReportFixture, EveryTargetWritesTheChosenPages)
{
    report::Document doc;
    doc.pageSize = QSizeF(100, 50);
    for (int p = 1; p <= 4; ++p) {
        report::PageItem a, b;
        a.rect = QRectF(0, 5, 30, 5);
        a.text = u"頁%1"_s.arg(p);
        b.rect = QRectF(40, 5, 30, 5);
        b.text = u"12.50"_s;
        doc.pages << report::Page{{a, b}};
    }
    // The ends are given in the wrong order on purpose: 3-2 becomes 2-3, so every target below
    // must write pages 2 and 3 and leave out 1 and 4.
    const report::PageRange range = report::normalisedRange(3, 2);
    struct Case
    {
        report::Target target;
        const char *file;
    };
    const Case cases[] = {{report::Target::Text, "o.txt"},         {report::Target::Html, "o.html"},
                          {report::Target::Pdf, "o.pdf"},          {report::Target::WordProcessor, "o.odt"},
                          {report::Target::Spreadsheet, "o.xlsx"}, {report::Target::Own, "o.vrp"},
                          {report::Target::Xml, "o.xml"}};
    for (const Case &c : cases) {
        const QString file = dir() + u'/' + QString::fromLatin1(c.file);
        QString error;
        // A failure ends the test at once, since the checks after the loop read these files back.
        ASSERT_TRUE(report::exportDocument(doc, c.target, file, range, &error)) << c.file << error.toStdString();
        EXPECT_GT(QFileInfo(file).size(), 0) << c.file;
    }
    QFile txt(dir() + u"/o.txt"_s);
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(txt.readAll());
    EXPECT_TRUE(text.contains(u"頁2"_s) && text.contains(u"頁3"_s));
    EXPECT_FALSE(text.contains(u"頁1"_s) || text.contains(u"頁4"_s));
    QFile html(dir() + u"/o.html"_s);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(html.readAll()).count(u"class=\"page\""_s), 2);
    report::Document back;
    ASSERT_TRUE(report::loadDocument(&back, dir() + u"/o.vrp"_s));
    ASSERT_EQ(back.pages.size(), 2);
    // The file holds only the chosen pages and they are counted afresh on loading, so index 0 is
    // page 2 of the document.
    EXPECT_EQ(back.pages.at(0).items.at(0).text, u"頁2"_s);
    report::Document fromXml;
    QString xmlError;
    ASSERT_TRUE(report::loadDocumentXml(&fromXml, dir() + u"/o.xml"_s, &xmlError)) << xmlError.toStdString();
    ASSERT_EQ(fromXml.pages.size(), 2);
    EXPECT_EQ(fromXml.pageSize, doc.pageSize);
    EXPECT_EQ(fromXml.pages.at(1).items.at(0).text, u"頁3"_s);
    // Index 1 in the file is page 3, which is index 2 in the document. Comparing the rectangle
    // shows that places survive the XML form as well as texts.
    EXPECT_EQ(fromXml.pages.at(1).items.at(1).rect, doc.pages.at(2).items.at(1).rect);
    // The HTML file is no document of the XML form and must be refused. This call reuses fromXml,
    // so it stands after all checks that read it.
    EXPECT_FALSE(report::loadDocumentXml(&fromXml, dir() + u"/o.html"_s));
    // The spreadsheet holds the amount as a number, in its two decimals, in the second column of the first row.
    EXPECT_TRUE(sheetXml(dir() + u"/o.xlsx"_s).contains(u"<c r=\"B1\" s=\"1\"><v>12.5</v></c>"_s));
}

TEST(OwnFormat, ADamagedFileIsRefused)
{
    QByteArray bytes("VRPDxx");
    // The buffer reads from this array without copying it, so the array has to live as long as the
    // buffer.
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    report::Document doc;
    EXPECT_FALSE(report::readDocument(&doc, &buf));
}

TEST_F(ReportFixture, LabelColumnsAndBarcodesArePlacedAcrossThePage)
{
    QList<SaleLine> rows;
    for (int i = 1; i <= 5; ++i)
        rows << SaleLine{u"C001"_s, u"客戶"_s, u"A%1"_s.arg(i), u"1"_s};
    const QByteArray json = R"({
      "page": {"width": 100, "height": 40, "margins": {"left": 10, "top": 0, "right": 10, "bottom": 0},
               "columns": 2, "columnSpacing": 10},
      "bands": [
        {"type": "detail", "height": 20, "objects": [
          {"type": "field", "x": 0, "y": 0, "width": 30, "height": 5, "expr": "goodname"},
          {"type": "barcode", "x": 0, "y": 6, "width": 30, "height": 10, "expr": "goodname"}]},
        {"type": "summary", "height": 5, "objects": [{"type": "text", "x": 0, "y": 0, "width": 30, "height": 5, "text": "end"}]}]
    })";
    const report::Document doc = render(layout(json), lines(rows));
    // Two labels of 35 mm a row with 10 mm between them, two rows a page: A1 A2 / A3 A4, then A5 and the summary below
    // it.
    ASSERT_EQ(doc.pages.size(), 2);
    QList<QPointF> at;
    for (const report::PageItem &it : doc.pages.at(0).items)
        if (it.kind == report::PageItem::Text)
            at << it.rect.topLeft();
    // The second column starts at 10 + 35 + 10 = 55 mm. The order of the points shows that labels
    // run across the page before they go down: the second one lies at 55, 0 and not at 10, 20.
    EXPECT_EQ(at, (QList<QPointF>{{10, 0}, {55, 0}, {10, 20}, {55, 20}}));
    int barcodes = 0;
    for (const report::PageItem &it : doc.pages.at(0).items)
        barcodes += it.kind == report::PageItem::Image && !it.image.isNull();
    EXPECT_EQ(barcodes, 4);
    EXPECT_EQ(texts(doc.pages.at(1)), (QStringList{u"A5"_s, u"end"_s}));
    QString error;
    // EAN-13 encodes digits only, so letters give a null image and a message. An unknown barcode
    // type gives a null image too.
    EXPECT_TRUE(report::barcodeImage(u"ean13"_s, u"ABC"_s, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(report::barcodeImage(u"nosuch"_s, u"1"_s, &error).isNull());
}

TEST(RawPrint, OnlyPrintersTheSystemKnowsTakeRawJobs)
{
    QString error;
    EXPECT_FALSE(report::isCupsDestination(u"../../dev/lp0"_s));
    // No job is started for a queue that does not exist: the result is 0 and the message names the
    // queue. The test needs a system without a queue of this name.
    EXPECT_EQ(report::sendRaw(u"no-such-queue"_s, "^XA^XZ", u"label"_s, &error), 0);
    EXPECT_EQ(error, u"印表機 no-such-queue 不存在"_s);
}

TEST_F(ReportFixture, PicturesComeFromTheLayoutFolderOnly)
{
    QImage logo(8, 8, QImage::Format_RGB888);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(dir() + u"/logo.png"_s));
    // Links in the folder, to a file or a folder outside it, are not followed out of it.
    QTemporaryDir outside;
    // The same picture lies outside the folder, so a link that was followed would give a readable
    // image and show up as a second item on the page.
    ASSERT_TRUE(logo.save(outside.filePath(u"secret.png"_s)));
    ASSERT_TRUE(QFile::link(outside.filePath(u"secret.png"_s), dir() + u"/linked.png"_s));
    ASSERT_TRUE(QFile::link(outside.path(), dir() + u"/linkdir"_s));
    // Only the first row names a file inside the folder by a relative path. The others go up a
    // level, give an absolute path (even one to the same file), or pass through a linked file or a
    // linked folder.
    engine::TableCursor *c = lines({{u"C001"_s, u"x"_s, u"logo.png"_s, u"1"_s},
                                    {u"C001"_s, u"x"_s, u"../logo.png"_s, u"1"_s},
                                    {u"C001"_s, u"x"_s, dir() + u"/logo.png"_s, u"1"_s},
                                    {u"C001"_s, u"x"_s, u"linked.png"_s, u"1"_s},
                                    {u"C001"_s, u"x"_s, u"linkdir/secret.png"_s, u"1"_s}});
    const QByteArray json = R"({"page": {"width": 100, "height": 100},
      "bands": [{"type": "detail", "height": 10, "objects": [
        {"type": "picture", "x": 0, "y": 0, "width": 10, "height": 10, "expr": "goodname"}]}]})";
    const report::Document doc = render(layout(json), c);
    ASSERT_EQ(doc.pages.size(), 1);
    // A refused picture leaves its row without an item and does not stop the run. All five rows
    // take 50 mm and fit on one page, so this count covers every one of them.
    ASSERT_EQ(doc.pages.at(0).items.size(), 1);
    EXPECT_EQ(doc.pages.at(0).items.at(0).image.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(doc.pages.at(0).items.at(0).rect.top(), 10); // the first row's picture, below the top margin
}

TEST(ReportFormats, NumbersPrintAtTheFormatsDecimalsOrWhole)
{
    struct Case
    {
        const char *value, *format, *text;
    };
    // Halves round away from zero on both sides: 0.5 gives 1 and -1234.565 gives -1,234.57. The
    // cases with nine decimals lie around the largest signed 64-bit number, 9223372036854775807:
    // 9223372036 scaled by 10^9 stays below it and prints its decimals, while 9223372037 goes over
    // it and prints whole. The value printed whole keeps its thousands separators if the format
    // has them.
    const Case cases[] = {
        {"1234.5", "#,##0.00", "1,234.50"},
        {"-1234.565", "#,##0.00", "-1,234.57"},
        {"0.5", "0", "1"},
        {"1.5", "0.0000000000", "1.5000000000"},
        // More decimals than the value can hold at that size: the whole value, never a wrapped-around one.
        {"10000000000", "#,##0.0000000000", "10,000,000,000"},
        {"9223372037", "0.000000000", "9223372037"},
        {"9223372036", "0.000000000", "9223372036.000000000"},
        {"922337203", "0.000000000", "922337203.000000000"},
    };
    for (const Case &c : cases) {
        const engine::Decimal d = engine::Decimal::fromString(QString::fromLatin1(c.value));
        EXPECT_EQ(report::formatValue(QVariant::fromValue(d), QString::fromLatin1(c.format)),
                  QString::fromLatin1(c.text))
            << c.value << " " << c.format;
    }
}
