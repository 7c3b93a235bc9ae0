#include "report/exporters.h"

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

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace Qt::StringLiterals;

namespace report {

QList<TextLine> textLines(const Page &page)
{
    // Texts whose top edges are within 1 mm of each other stand on one printed line.
    QList<const PageItem *> texts;
    for (const PageItem &it : page.items)
        if (it.kind == PageItem::Text && !it.text.isEmpty())
            texts << &it;
    std::stable_sort(texts.begin(), texts.end(),
                     [](const PageItem *a, const PageItem *b) { return a->rect.top() < b->rect.top(); });
    QList<TextLine> lines;
    for (const PageItem *it : texts) {
        if (lines.isEmpty() || it->rect.top() - lines.last().y > 1.0)
            lines << TextLine{it->rect.top(), {}};
        double x = it->rect.left();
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

int displayWidth(const QString &s)
{
    int w = 0;
    for (const QChar c : s)
        w += c.unicode() >= 0x1100 ? 2 : 1;
    return w;
}

QString htmlEscape(const QString &s)
{
    return s.toHtmlEscaped();
}

bool writeText(const QString &file, const QByteArray &data, QString *error)
{
    QSaveFile f(file);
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
        if (!firstPage)
            pdf.newPage();
        firstPage = false;
        paintPage(painter, doc.pages.at(p - 1), doc.pageSize, target);
    }
    painter.end();
    if (!QFile::exists(file)) {
        if (error)
            *error = u"cannot write %1"_s.arg(file);
        return false;
    }
    return true;
}

QByteArray htmlOf(const Document &doc, const QList<int> &pages)
{
    QString out = u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>report</title>\n"
                  "<style>.page{position:relative;background:#fff;margin:8mm auto;box-shadow:0 0 3px #888;"
                  "overflow:hidden}.page *{position:absolute;margin:0;white-space:pre}</style></head><body>\n"_s;
    auto mm = [](double v) { return QString::number(v, 'f', 2) + u"mm"_s; };
    for (int p : pages) {
        out += u"<div class=\"page\" style=\"width:%1;height:%2\">\n"_s.arg(mm(doc.pageSize.width()),
                                                                            mm(doc.pageSize.height()));
        for (const PageItem &it : doc.pages.at(p - 1).items) {
            const QString box = u"left:%1;top:%2;width:%3;height:%4"_s.arg(
                mm(it.rect.left()), mm(it.rect.top()), mm(std::abs(it.rect.width())), mm(std::abs(it.rect.height())));
            switch (it.kind) {
            case PageItem::Text: {
                const QString align = (it.align & Qt::AlignRight)     ? u"right"_s
                                      : (it.align & Qt::AlignHCenter) ? u"center"_s
                                                                      : u"left"_s;
                out += u"<div style=\"%1;font-size:%2pt;text-align:%3;%4%5\">%6</div>\n"_s.arg(
                    box, QString::number(it.font.size), align, it.font.bold ? u"font-weight:bold;"_s : QString(),
                    it.font.italic ? u"font-style:italic;"_s : QString(), htmlEscape(it.text));
                break;
            }
            case PageItem::Line:
                out += u"<div style=\"%1;border-top:%2 solid %3\"></div>\n"_s.arg(
                    u"left:%1;top:%2;width:%3;height:0"_s.arg(mm(it.rect.left()), mm(it.rect.top()),
                                                              mm(std::max(std::abs(it.rect.width()), 0.1))),
                    mm(it.pen), it.color.name());
                break;
            case PageItem::Box:
                out += u"<div style=\"%1;box-sizing:border-box;border:%2 solid %3;%4\"></div>\n"_s.arg(
                    box, mm(it.pen), it.color.name(),
                    it.fill.isValid() ? u"background:"_s + it.fill.name() : QString());
                break;
            case PageItem::Image: {
                QByteArray png;
                QBuffer buf(&png);
                buf.open(QIODevice::WriteOnly);
                it.image.save(&buf, "PNG");
                out += u"<img style=\"%1\" src=\"data:image/png;base64,%2\">\n"_s.arg(
                    box, QString::fromLatin1(png.toBase64()));
                break;
            }
            }
        }
        out += u"</div>\n"_s;
    }
    out += u"</body></html>\n"_s;
    return out.toUtf8();
}

bool writeOdf(const Document &doc, const QList<int> &pages, const QString &file, QString *error)
{
    QTextDocument text;
    QTextCursor cur(&text);
    bool firstBlock = true;
    for (int i = 0; i < pages.size(); ++i) {
        const QStringList lines = pageText(doc.pages.at(pages.at(i) - 1)).split(u'\n');
        for (int l = 0; l < lines.size(); ++l) {
            QTextBlockFormat fmt;
            if (i > 0 && l == 0)
                fmt.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            if (firstBlock)
                cur.setBlockFormat(fmt);
            else
                cur.insertBlock(fmt);
            firstBlock = false;
            cur.insertText(lines.at(l));
        }
    }
    QTextDocumentWriter writer(file, "odf");
    if (!writer.write(&text)) {
        if (error)
            *error = u"cannot write %1"_s.arg(file);
        return false;
    }
    return true;
}

bool writeXlsx(const Document &doc, const QList<int> &pages, const QString &file, QString *error)
{
    // One column per distinct left edge (to the millimetre) of the document's texts.
    std::set<int> edges;
    QList<QList<TextLine>> perPage;
    for (int p : pages) {
        perPage << textLines(doc.pages.at(p - 1));
        for (const TextLine &l : perPage.last())
            for (const auto &c : l.cells)
                edges.insert(int(std::lround(c.first)));
    }
    const std::vector<int> cols(edges.begin(), edges.end());
    const QByteArray path = file.toUtf8();
    lxw_workbook *wb = workbook_new(path.constData());
    if (!wb) {
        if (error)
            *error = u"cannot write %1"_s.arg(file);
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_row_t row = 0;
    for (const QList<TextLine> &lines : perPage) {
        for (const TextLine &l : lines) {
            for (const auto &c : l.cells) {
                const auto it = std::lower_bound(cols.begin(), cols.end(), int(std::lround(c.first)));
                const lxw_col_t col = lxw_col_t(it - cols.begin());
                QString plain = c.second.trimmed();
                plain.remove(u',');
                bool isNumber = false;
                const double number = plain.toDouble(&isNumber);
                // Codes with leading zeros ("0012") stay texts.
                const bool leadingZero = plain.size() > 1 && plain.startsWith(u'0') && plain.at(1).isDigit();
                if (isNumber && !leadingZero)
                    worksheet_write_number(ws, row, col, number, nullptr);
                else
                    worksheet_write_string(ws, row, col, c.second.toUtf8().constData(), nullptr);
            }
            ++row;
        }
    }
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
            const int col = int(std::lround(c.first / 2.0));
            if (col > width) {
                line += QString(col - width, u' ');
                width = col;
            } else if (!line.isEmpty()) {
                line += u' ';
                ++width;
            }
            line += c.second;
            width += displayWidth(c.second);
        }
        out << line;
    }
    return out.join(u'\n');
}

bool exportDocument(const Document &doc, Target target, const QString &file, const PageRange &range, QString *error)
{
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
        return writeText(file, (texts.join(u"\n\f"_s) + u'\n').toUtf8(), error);
    }
    case Target::WordProcessor:
        return writeOdf(doc, pages, file, error);
    case Target::Spreadsheet:
        return writeXlsx(doc, pages, file, error);
    case Target::Own:
    case Target::Xml: {
        Document part;
        part.pageSize = doc.pageSize;
        part.printerSettings = doc.printerSettings;
        for (int p : pages)
            part.pages << doc.pages.at(p - 1);
        return target == Target::Own ? saveDocument(part, file, error) : saveDocumentXml(part, file, error);
    }
    case Target::Jpeg: {
        QString main = file;
        return !exportJpeg(doc, main, error).isEmpty() || doc.pages.isEmpty();
    }
    }
    return false;
}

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
