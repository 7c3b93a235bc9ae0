/*
 * Converts a Document into files of other formats. exportDocument() turns the range into page
 * numbers and picks a writer. PDF and JPEG paint the pages as they print; HTML, the word processor
 * and the spreadsheet all work from the rows and columns of pageTable(); plain text places the
 * strings by their position on the page. The writers return false on failure and fill the error
 * text when the caller gave a pointer for it.
 */
#include "report/exporters.h"

#include "report/pagetable.h"

#include <QBuffer>
#include <QFile>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace report {

// Gathers the non-empty texts, sorts them from top to bottom and splits them into lines, then
// orders each line from left to right. Rules, boxes and pictures take no part.
QList<TextLine> textLines(const Page &page)
{
    // Texts whose top edges are within 1 mm of each other stand on one printed line.
    QList<const PageItem *> texts;
    for (const PageItem &it : page.items)
        if (it.kind == PageItem::Text && !it.text.isEmpty())
            texts << &it;
    // A stable sort, so texts with the same top keep the order they have on the page.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const PageItem *a, const PageItem *b) { return a->rect.top() < b->rect.top(); });
    QList<TextLine> lines;
    for (const PageItem *it : texts) {
        // Measured from the first text of the line, not from the one before, so a line cannot
        // creep downwards: tops of 10.0, 10.8 and 11.2 mm give one line with the first two and a
        // new one for the third.
        if (lines.isEmpty() || it->rect.top() - lines.last().y > 1.0)
            lines << TextLine{it->rect.top(), {}};
        double x = it->rect.left();
        // The left edge of a right-aligned box says nothing about where its text begins, so the
        // start is estimated at 2 mm a character: five characters ending at 100 mm start at 90.
        // Long texts could go below zero and are held at 0.
        if (it->align & Qt::AlignRight)
            x = it->rect.right() - it->text.size() * 2.0;
        lines.last().cells << qMakePair(std::max(0.0, x), it->text);
    }
    for (TextLine &l : lines)
        std::stable_sort(l.cells.begin(), l.cells.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
    return lines;
}

namespace {

// Counts columns in a fixed-width font: characters from U+1100 up take two, the others one, so
// "A1客" is 4 wide.
int displayWidth(const QString &s)
{
    int w = 0;
    for (const QChar c : s)
        w += c.unicode() >= 0x1100 ? 2 : 1;
    return w;
}

bool writeText(const QString &file, const QByteArray &data, QString *error)
{
    QSaveFile f(file);
    // A short write counts as a failure, and without commit() the previous file stays in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool writePdf(const Document &doc, const QList<int> &pages, const QString &file, QString *error)
{
    QPdfWriter pdf(file);
    pdf.setResolution(300);
    pdf.setPageSize(QPageSize(doc.pageSize, QPageSize::Millimeter));
    // With no margins the writer's width and height cover the whole sheet, so millimetres on the
    // page come out true. Size and margins are set before the painter begins and before the target
    // is measured.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    pdf.setCreator(u"veziz"_s);
    QPainter painter;
    if (!painter.begin(&pdf)) {
        if (error)
            *error = u"cannot write %1"_s.arg(file);
        return false;
    }
    const QRectF target(0, 0, pdf.width(), pdf.height());
    bool firstPage = true;
    for (int p : pages) {
        // The writer already has its first page open; a call before that one would put a blank
        // sheet in front.
        if (!firstPage)
            pdf.newPage();
        firstPage = false;
        // Page numbers count from 1, the list from 0.
        paintPage(painter, doc.pages.at(p - 1), doc.pageSize, target);
    }
    painter.end();
    // Looked at only after end(), which completes the file.
    if (!QFile::exists(file)) {
        if (error)
            *error = u"cannot write %1"_s.arg(file);
        return false;
    }
    return true;
}

// A figure's cell format in the spreadsheet: its decimals, with thousands separators when printed with them.
QByteArray figureFormat(const TableCell &cell)
{
    QByteArray f = cell.grouped ? "#,##0" : "0";
    // Two decimals give "#,##0.00" with grouping and "0.00" without; zero or fewer give no decimal
    // point.
    if (cell.decimals > 0)
        f += '.' + QByteArray(cell.decimals, '0');
    return f;
}

QString pictureUri(const QImage &image)
{
    // The picture is carried inside the page itself, so the HTML stays a single file.
    return u"data:image/png;base64,"_s + QString::fromLatin1(pngOf(image).toBase64());
}

// A table per page, one column per field; figures right-aligned. Written as well-formed XML so that other
// programs read it either way.
QByteArray htmlOf(const Document &doc, const QList<int> &pages)
{
    const PageTable table = pageTable(doc, pages);
    QString out = u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>report</title>\n"
                  "<style>table.page{border-collapse:collapse;margin:8mm auto;page-break-after:always}"
                  "td{padding:0 2mm;white-space:pre;vertical-align:top}td.figure{text-align:right}</style></head>"
                  "<body>\n"_s;
    for (const auto &rows : table.pages) {
        out += u"<table class=\"page\">\n"_s;
        for (const auto &row : rows) {
            out += u"<tr>"_s;
            for (const TableCell &cell : row) {
                out += cell.number ? u"<td class=\"figure\">"_s : u"<td>"_s;
                // Escaped because a printed text may contain < or &, which would break the markup.
                out += cell.text.toHtmlEscaped();
                for (const PageItem *pic : cell.pictures)
                    out += u"<img style=\"width:%1mm;height:%2mm\" src=\"%3\"/>"_s.arg(
                        QString::number(std::abs(pic->rect.width()), 'f', 2),
                        QString::number(std::abs(pic->rect.height()), 'f', 2), pictureUri(pic->image));
                out += u"</td>"_s;
            }
            out += u"</tr>\n"_s;
        }
        out += u"</table>\n"_s;
    }
    out += u"</body></html>\n"_s;
    return out.toUtf8();
}

// A table per page, one column per field, a page break before each page but the first; figures right-aligned.
bool writeOdf(const Document &doc, const QList<int> &pages, const QString &file, QString *error)
{
    const PageTable table = pageTable(doc, pages);
    QTextDocument text;
    QTextCursor cur(&text);
    QTextTableFormat tableFormat;
    tableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    tableFormat.setCellPadding(2);
    QTextBlockFormat figure;
    figure.setAlignment(Qt::AlignRight);
    for (int p = 0; p < table.pages.size(); ++p) {
        const auto &rows = table.pages.at(p);
        if (p > 0) {
            QTextBlockFormat breakBefore;
            breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            // After insertTable() the cursor stands inside the table, so it is moved to the end of
            // the document first; otherwise the page break would land in a cell.
            cur.movePosition(QTextCursor::End);
            cur.insertBlock(breakBefore);
        }
        // A page without rows gets no table, but a page break already inserted for it stays.
        if (rows.isEmpty())
            continue;
        QTextTable *t = cur.insertTable(int(rows.size()), int(table.columns.size()), tableFormat);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c) {
                const TableCell &cell = rows.at(r).at(c);
                QTextCursor in = t->cellAt(r, c).firstCursorPosition();
                if (cell.number)
                    in.setBlockFormat(figure);
                in.insertText(cell.text);
            }
    }
    // The format is named outright, so the file's suffix does not decide it.
    QTextDocumentWriter writer(file, "odf");
    if (!writer.write(&text)) {
        if (error)
            *error = u"cannot write %1"_s.arg(file);
        return false;
    }
    return true;
}

// One column per field, each as wide as the field prints; figures as numbers in the field's decimals.
bool writeXlsx(const Document &doc, const QList<int> &pages, const QString &file, QString *error)
{
    const PageTable table = pageTable(doc, pages);
    const QByteArray path = file.toUtf8();
    lxw_workbook *wb = workbook_new(path.constData());
    if (!wb) {
        if (error)
            *error = u"cannot write %1"_s.arg(file);
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    for (int c = 0; c < table.columns.size(); ++c) {
        const double mm = table.columns.at(c).right - table.columns.at(c).left;
        // A field 30 mm wide gets 15 characters, and none gets fewer than 4. Columns without a
        // width keep the spreadsheet's default.
        if (mm > 0) // a column is about two millimetres a character
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::max(4.0, mm / 2.0), nullptr);
    }
    // One format object for each distinct pattern, shared by the cells that use it. The workbook
    // owns them and frees them on closing.
    QMap<QByteArray, lxw_format *> formats;
    // Runs on across the pages, so they follow each other on one sheet.
    lxw_row_t row = 0;
    for (const auto &rows : table.pages)
        for (const auto &cells : rows) {
            for (int c = 0; c < cells.size(); ++c) {
                const TableCell &cell = cells.at(c);
                // Skips only the writing; the column index still advances, so the cells after a
                // blank one stay under their own field.
                if (cell.text.isEmpty())
                    continue;
                if (cell.number) {
                    const QByteArray key = figureFormat(cell);
                    // A reference into the map: an unknown pattern is inserted as null, and the
                    // assignment below stores the new format for the next cell.
                    lxw_format *&format = formats[key];
                    if (!format) {
                        format = workbook_add_format(wb);
                        format_set_num_format(format, key.constData());
                    }
                    worksheet_write_number(ws, row, lxw_col_t(c), cell.number->toDouble(), format);
                } else {
                    worksheet_write_string(ws, row, lxw_col_t(c), cell.text.toUtf8().constData(), nullptr);
                }
            }
            ++row;
        }
    // The library writes the file only here, so an unwritable path shows up at this point and not
    // at workbook_new(). The call also frees the workbook, which must not be used afterwards.
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR) {
        if (error)
            *error = u"cannot write %1: %2"_s.arg(file, QString::fromUtf8(lxw_strerror(rc)));
        return false;
    }
    return true;
}

} // namespace

QString pageText(const Page &page)
{
    QStringList out;
    for (const TextLine &l : textLines(page)) {
        QString line;
        int width = 0;
        for (const auto &c : l.cells) {
            // Two millimetres make one character column, the same measure textLines() uses for
            // right-aligned texts.
            const int col = int(std::lround(c.first / 2.0));
            if (col > width) {
                line += QString(col - width, u' ');
                width = col;
            } else if (!line.isEmpty()) {
                // The text before has reached or passed this column, so one blank keeps the two
                // apart. With "客戶" at column 5 the line is 9 wide; a text meant for column 8 then
                // starts at 10.
                line += u' ';
                ++width;
            }
            line += c.second;
            // Adds display columns, not characters, so what follows Chinese text still lines up.
            width += displayWidth(c.second);
        }
        out << line;
    }
    return out.join(u'\n');
}

bool exportDocument(const Document &doc, Target target, const QString &file, const PageRange &range, QString *error)
{
    // Already clipped to the document, so the writers can index its pages without checking again.
    const QList<int> pages = pagesIn(range, int(doc.pages.size()));
    switch (target) {
    case Target::Pdf:
        return writePdf(doc, pages, file, error);
    case Target::Html:
        return writeText(file, htmlOf(doc, pages), error);
    case Target::Text: {
        QStringList texts;
        for (int p : pages)
            texts << pageText(doc.pages.at(p - 1));
        // A form feed starts each page after the first, which a printer takes as a new sheet.
        return writeText(file, (texts.join(u"\n\f"_s) + u'\n').toUtf8(), error);
    }
    case Target::WordProcessor:
        return writeOdf(doc, pages, file, error);
    case Target::Spreadsheet:
        return writeXlsx(doc, pages, file, error);
    case Target::Own:
    case Target::Xml: {
        // A document of the chosen pages alone, so a saved range opens as a complete report. The
        // field columns are not copied; neither format stores them.
        Document part;
        part.pageSize = doc.pageSize;
        part.printerSettings = doc.printerSettings;
        for (int p : pages)
            part.pages << doc.pages.at(p - 1);
        return target == Target::Own ? saveDocument(part, file, error) : saveDocumentXml(part, file, error);
    }
    case Target::Jpeg: {
        QString main = file;
        // An empty list means failure, except for a document without pages, where there was
        // nothing to write.
        return !exportJpeg(doc, main, error).isEmpty() || doc.pages.isEmpty();
    }
    }
    return false;
}

// The page number and suffix are added to the name: "out" gives out1.JPG, out2.JPG and so on. The
// first page that cannot be written ends the work with an empty list, while the files written
// before it remain on disk.
QStringList exportJpeg(const Document &doc, const QString &mainName, QString *error, double dpi)
{
    QStringList files;
    for (int p = 0; p < doc.pages.size(); ++p) {
        const QString name = mainName + QString::number(p + 1) + u".JPG"_s;
        if (!pageImage(doc, p, dpi).save(name, "JPG", 80)) {
            if (error)
                *error = u"cannot write %1"_s.arg(name);
            return {};
        }
        files << name;
    }
    return files;
}

} // namespace report
