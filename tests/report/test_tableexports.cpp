// The conversions that keep a report's columns (spreadsheet, word processor, HTML), read back from the written
// files as another program would: a column holds one field of every row, its heading above it.

#include "reportfixture.h"

#include "report/exporters.h"

#include <QFile>
#include <QXmlStreamReader>

using namespace rpttest;

namespace {

// Right-aligned amounts of different widths under a heading whose box is not the field's, a code column of
// digits, and the total under the amounts. Three rows a page.
const QByteArray kColumns = R"({
  "page": {"width": 200, "height": 45, "margins": {"left": 10, "top": 5, "right": 10, "bottom": 5}},
  "variables": [{"name": "total", "kind": "sum", "expr": "amount"}],
  "bands": [
    {"type": "title", "height": 8, "objects": [
      {"type": "text", "x": 0, "y": 0, "width": 180, "height": 8, "text": "銷貨清單", "align": "center"}]},
    {"type": "columnHeader", "height": 6, "objects": [
      {"type": "text", "x": 0, "y": 0, "width": 40, "height": 6, "text": "貨品"},
      {"type": "text", "x": 44, "y": 0, "width": 20, "height": 6, "text": "代號"},
      {"type": "text", "x": 98, "y": 0, "width": 42, "height": 6, "text": "金額", "align": "right"}]},
    {"type": "detail", "height": 6, "objects": [
      {"type": "field", "x": 0, "y": 0, "width": 40, "height": 6, "expr": "goodname"},
      {"type": "field", "x": 45, "y": 0, "width": 20, "height": 6, "expr": "ctmno"},
      {"type": "field", "x": 100, "y": 0, "width": 40, "height": 6, "expr": "amount", "align": "right",
       "format": "#,##0.00"}]},
    {"type": "summary", "height": 6, "objects": [
      {"type": "text", "x": 0, "y": 0, "width": 40, "height": 6, "text": "合計"},
      {"type": "field", "x": 100, "y": 0, "width": 40, "height": 6, "expr": "total", "align": "right",
       "format": "#,##0.00"}]}
  ]
})";

using Sheet = QList<QStringList>; // rows of cells, by column

void put(Sheet &sheet, int row, int column, const QString &text)
{
    while (sheet.size() <= row)
        sheet.append(QStringList{});
    QStringList &cells = sheet[row];
    while (cells.size() <= column)
        cells << QString();
    cells[column] = text;
}

// The first sheet of a workbook; a number cell as its stored number, prefixed "=" so that texts and numbers are
// told apart.
Sheet readXlsx(const QString &file)
{
    QStringList strings;
    QXmlStreamReader shared(zipMember(file, u"xl/sharedStrings.xml"_s));
    while (shared.readNextStartElement() || !shared.atEnd())
        if (shared.isStartElement() && shared.name() == u"t"_s)
            strings << shared.readElementText();
    Sheet sheet;
    QXmlStreamReader xml(zipMember(file, u"xl/worksheets/sheet1.xml"_s));
    QString ref, type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"c"_s) {
            ref = xml.attributes().value(u"r"_s).toString();
            type = xml.attributes().value(u"t"_s).toString();
        } else if (xml.name() == u"v"_s) {
            const QString v = xml.readElementText();
            int column = 0, i = 0;
            for (; i < ref.size() && ref.at(i).isLetter(); ++i)
                column = column * 26 + (ref.at(i).unicode() - 'A' + 1);
            put(sheet, ref.mid(i).toInt() - 1, column - 1, type == u"s"_s ? strings.value(v.toInt()) : u"="_s + v);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return sheet;
}

// The rows and cells of the tables of an XML document (HTML's tr/td, OpenDocument's table-row/table-cell), each
// cell's text.
Sheet readTables(const QByteArray &bytes, const QString &rowName, const QString &cellName)
{
    Sheet sheet;
    QXmlStreamReader xml(bytes);
    int row = -1, column = -1;
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == rowName) {
            ++row;
            column = -1;
        } else if (xml.isStartElement() && xml.name() == cellName) {
            ++column;
            text.clear();
        } else if (xml.isCharacters() && !xml.isWhitespace() && column >= 0) {
            text += xml.text();
        } else if (xml.isEndElement() && xml.name() == cellName) {
            put(sheet, row, column, text);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return sheet;
}

QString cell(const Sheet &sheet, int row, int column)
{
    return sheet.value(row).value(column);
}

class TableExportTest : public ReportFixture
{
};

TEST_F(TableExportTest, EachFieldIsOneColumnUnderItsHeading)
{
    const QList<SaleLine> rows{{u"12345"_s, u""_s, u"茶壺"_s, u"380"_s},
                               {u"00012"_s, u""_s, u"茶杯"_s, u"1250"_s},
                               {u"7"_s, u""_s, u"茶匙"_s, u"99"_s},
                               {u"8"_s, u""_s, u"茶盤"_s, u"12345.5"_s}};
    const report::Document doc = render(layout(kColumns), lines(rows));
    ASSERT_EQ(doc.pages.size(), 2);
    struct Case
    {
        const char *file;
        report::Target target;
        std::function<Sheet(const QString &)> read;
        QString amount, code; // how the file holds the first amount and the first code
    };
    const Case cases[] = {
        {"o.xlsx", report::Target::Spreadsheet, readXlsx, u"=380"_s, u"12345"_s},
        {"o.odt", report::Target::WordProcessor,
         [](const QString &f) { return readTables(zipMember(f, u"content.xml"_s), u"table-row"_s, u"table-cell"_s); },
         u"380.00"_s, u"12345"_s},
        {"o.html", report::Target::Html,
         [](const QString &f) {
             QFile html(f);
             EXPECT_TRUE(html.open(QIODevice::ReadOnly));
             return readTables(html.readAll(), u"tr"_s, u"td"_s);
         },
         u"380.00"_s, u"12345"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = dir() + u'/' + QString::fromLatin1(c.file);
        QString error;
        ASSERT_TRUE(report::exportDocument(doc, c.target, file, {}, &error)) << error.toStdString();
        const Sheet sheet = c.read(file);
        // Title, heading and three rows on the first page; the heading, the fourth row and the total on the
        // second. Columns: goods, code, amount.
        ASSERT_EQ(sheet.size(), 8);
        EXPECT_EQ(cell(sheet, 0, 0), u"銷貨清單"_s);
        for (int heading : {1, 5}) {
            EXPECT_EQ(cell(sheet, heading, 0), u"貨品"_s);
            EXPECT_EQ(cell(sheet, heading, 1), u"代號"_s);
            EXPECT_EQ(cell(sheet, heading, 2), u"金額"_s);
        }
        EXPECT_EQ(cell(sheet, 2, 1), c.code);
        EXPECT_EQ(cell(sheet, 3, 1), u"00012"_s);
        EXPECT_EQ(cell(sheet, 2, 2), c.amount);
        // The amount column sums to the total below it.
        engine::Decimal sum;
        for (int r : {2, 3, 4, 6}) {
            QString v = cell(sheet, r, 2);
            v.remove(u'=').remove(u',');
            const auto d = engine::Decimal::parse(v);
            ASSERT_TRUE(d) << r << " " << v.toStdString();
            sum += *d;
        }
        EXPECT_EQ(sum.toString(2), u"14074.50"_s);
        EXPECT_EQ(cell(sheet, 7, 0), u"合計"_s);
        QString total = cell(sheet, 7, 2);
        EXPECT_EQ(total.remove(u'=').remove(u','),
                  c.target == report::Target::Spreadsheet ? u"14074.5"_s : u"14074.50"_s);
    }
    // The spreadsheet's figures carry the field's format.
    EXPECT_TRUE(
        QString::fromUtf8(zipMember(dir() + u"/o.xlsx"_s, u"xl/styles.xml"_s)).contains(u"formatCode=\"#,##0.00\""_s));
}

} // namespace
