/*
 * Draws report pages and stores them. A Document holds its items in millimetres; paintPage()
 * scales them to whatever painter it is given, and pageImage() uses it to make a bitmap. The same
 * page list is saved and read back in a binary stream and in XML, with pictures as PNG in both.
 * The readers fill a local Document and hand it over only when everything was read, so a failed
 * load leaves the caller's document as it was.
 */
#include "report/document.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QSaveFile>
#include <QTextBoundaryFinder>
#include <QTextOption>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace report {

// The empty PageRange stands for all pages. So (5, 2) becomes 2 to 5, while (0, 3) and (3, 0) both
// give the whole document.
PageRange normalisedRange(int first, int last)
{
    if (first <= 0 || last <= 0)
        return {};
    if (last < first)
        std::swap(first, last);
    return {first, last};
}

// Walks the pages that exist rather than the range, which clips it: 3 to 9 in a document of 5
// pages gives 3, 4, 5, and a document without pages gives an empty list.
QList<int> pagesIn(const PageRange &range, int pageCount)
{
    QList<int> out;
    for (int p = 1; p <= pageCount; ++p)
        if (range.contains(p))
            out << p;
    return out;
}

QString defaultFamily()
{
    // Looked up once per process, in order of preference. A font installed later is not noticed,
    // and an empty string means that none of the candidates is there.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const QString &candidate :
             {u"AR PL UMing TW"_s, u"AR PL UMing TW MBE"_s, u"AR PL UKai TW"_s, u"Noto Sans CJK TC"_s})
            if (families.contains(candidate))
                return candidate;
        return QString();
    }();
    return family;
}

// Builds a list of families for Qt to try in order: the font asked for, or the installed Kai font
// in place of a Kai name, then the default family. With an empty list Qt's own default font stays.
QFont qfont(const FontSpec &spec)
{
    QFont f;
    QStringList families;
    // The layouts name the Windows fonts of the sites; the installed Chinese fonts stand in for them.
    static const QStringList kaiNames{u"標楷體"_s, u"DFKai-SB"_s, u"AR PL UKai TW"_s};
    if (!spec.family.isEmpty() && !kaiNames.contains(spec.family))
        families << spec.family;
    if (kaiNames.contains(spec.family))
        families << u"AR PL UKai TW"_s;
    if (!defaultFamily().isEmpty())
        families << defaultFamily();
    if (!families.isEmpty())
        f.setFamilies(families);
    // QFont refuses a point size of zero or less, so such a spec gets 10 points.
    f.setPointSizeF(spec.size > 0 ? spec.size : 10);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    return f;
}

namespace {

// A one-line text wider than its box ends at its last whole character that fits: drawn whole it would run into
// the next column, clipped it would show half a character.
QString fittedText(const QString &text, const QFont &font, QPaintDevice *device, double width)
{
    // Measured for the device being painted, because the box width is in that device's pixels and
    // a font's widths differ between screen and printer.
    const QFontMetricsF metrics(font, device);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // Grapheme boundaries keep a base character and its combining marks, or a surrogate pair,
    // together when the text is cut.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0;
    // toNextBoundary() returns -1 after the end, which stops the loop. If not even the first
    // character fits, fits stays 0 and the text comes out empty.
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
        if (metrics.horizontalAdvance(text.left(at)) > width)
            break;
        fits = at;
    }
    return text.left(fits);
}

} // namespace

// Page size and target may differ in proportion, so the axes scale separately. The size must not
// be zero, since both scales divide by it.
void paintPage(QPainter &painter, const Page &page, const QSizeF &pageSizeMm, const QRectF &target)
{
    // Paired with restore() at the end, so the caller's origin, pen, brush and font survive the
    // page.
    painter.save();
    painter.translate(target.topLeft());
    const double sx = target.width() / pageSizeMm.width();
    const double sy = target.height() / pageSizeMm.height();
    // Fonts are in points: one point is 25.4/72 mm on the page, whatever the device's resolution.
    const double pxPerPoint = sy * 25.4 / 72.0;
    auto map = [&](const QRectF &r) { return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy); };
    // Texts of one font follow each other: the font is made again only when it changes.
    const FontSpec *fontOf = nullptr;
    QFont font;
    for (const PageItem &item : page.items) {
        switch (item.kind) {
        case PageItem::Text: {
            // The pointer refers to an item of this page, which does not change during the loop,
            // so it stays valid for the comparison.
            if (!fontOf || !(*fontOf == item.font)) {
                font = qfont(item.font);
                // The pixel size overrides the point size set by qfont(), tying text height to the
                // scaled page. At 300 dpi a millimetre is 11.81 pixels and a point 4.17, so 10
                // points become 42 pixels. The minimum of 1 is there because QFont rejects a pixel
                // size of 0.
                font.setPixelSize(std::max(1, int(item.font.size * pxPerPoint + 0.5)));
                fontOf = &item.font;
            }
            painter.setFont(font);
            painter.setPen(item.color);
            // An alignment of 0 means none was given and becomes left, vertically centred.
            int flags = item.align ? item.align : int(Qt::AlignLeft | Qt::AlignVCenter);
            if (item.wrap)
                flags |= Qt::TextWordWrap;
            const QRectF box = map(item.rect);
            painter.drawText(box, flags,
                             item.wrap ? item.text : fittedText(item.text, font, painter.device(), box.width()));
            break;
        }
        case PageItem::Line: {
            QPen pen(item.color);
            // Half a pixel is the least width, so a thin rule does not fade away at a low
            // resolution.
            pen.setWidthF(std::max(0.5, item.pen * sx));
            painter.setPen(pen);
            const QRectF r = map(item.rect);
            // The rectangle is used as two end points: zero height gives a horizontal rule, zero
            // width a vertical one.
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case PageItem::Box: {
            // Without a pen the box is only its fill; Qt would otherwise draw an outline with the
            // pen left from the item before.
            if (item.pen > 0) {
                QPen pen(item.color);
                pen.setWidthF(std::max(0.5, item.pen * sx));
                painter.setPen(pen);
            } else {
                painter.setPen(Qt::NoPen);
            }
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(map(item.rect));
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case PageItem::Image:
            if (!item.image.isNull())
                painter.drawImage(map(item.rect), item.image);
            break;
        }
    }
    painter.restore();
}

QImage pageImage(const Document &doc, int pageIndex, double dpi)
{
    // Rounded to the nearest pixel: 210 x 297 mm at 150 dpi gives 1240 x 1754.
    const QSize px(int(doc.pageSize.width() / 25.4 * dpi + 0.5), int(doc.pageSize.height() / 25.4 * dpi + 0.5));
    QImage img(px, QImage::Format_RGB888);
    img.fill(Qt::white);
    // An index outside the document yields a blank white page of the right size instead of a
    // failure.
    if (pageIndex < 0 || pageIndex >= doc.pages.size())
        return img;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintPage(p, doc.pages.at(pageIndex), doc.pageSize, QRectF(QPointF(0, 0), QSizeF(px)));
    return img;
}

QByteArray pngOf(const QImage &image)
{
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    // A null image cannot be saved, so the result is then an empty array, which readDocument()
    // takes as no picture.
    image.save(&buf, "PNG");
    return png;
}

namespace {

// Returns false so that callers can report and leave in one statement; the error pointer may be
// null.
bool failWith(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

constexpr quint32 kMagic = 0x56525044; // "VRPD"
// The reader accepts exactly this number, so it has to change whenever the fields or their order
// change.
constexpr quint16 kVersion = 1;

} // namespace

// The stream carries no field names, so this sequence and the one in readDocument() must stay the
// same, item for item. The figure decimals and field columns are not part of it and come back at
// their defaults.
bool writeDocument(const Document &doc, QIODevice *device)
{
    QDataStream out(device);
    // Fixes how Qt encodes its own types such as QColor and QSizeF; the reader sets the same
    // version, so files do not depend on the Qt release in use.
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kVersion << doc.pageSize << doc.printerSettings << qint32(doc.pages.size());
    for (const Page &page : doc.pages) {
        out << qint32(page.items.size());
        for (const PageItem &it : page.items) {
            out << quint8(it.kind) << it.rect << it.text << it.font.family << it.font.size << it.font.bold
                << it.font.italic << qint32(it.align) << it.wrap << it.pen << it.color << it.fill;
            // The other kinds write an empty array, so each item has the same fields and the
            // reader need not branch on the kind.
            out << (it.kind == PageItem::Image ? pngOf(it.image) : QByteArray());
        }
    }
    // A stream keeps its first error, so one test at the end covers all the writes above.
    return out.status() == QDataStream::Ok;
}

bool readDocument(Document *doc, QIODevice *device)
{
    QDataStream in(device);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (magic != kMagic || version != kVersion)
        return false;
    Document d;
    qint32 pages = 0;
    in >> d.pageSize >> d.printerSettings >> pages;
    // Refuses a negative page count and a header that was cut short before any page is read.
    if (pages < 0 || in.status() != QDataStream::Ok)
        return false;
    // The status is part of both loop conditions, so a large count in a truncated file stops at
    // the first failed read instead of running to the end of the count.
    for (qint32 p = 0; p < pages && in.status() == QDataStream::Ok; ++p) {
        Page page;
        qint32 items = 0;
        in >> items;
        for (qint32 i = 0; i < items && in.status() == QDataStream::Ok; ++i) {
            PageItem it;
            quint8 kind = 0;
            qint32 align = 0;
            QByteArray png;
            in >> kind >> it.rect >> it.text >> it.font.family >> it.font.size >> it.font.bold >> it.font.italic >>
                align >> it.wrap >> it.pen >> it.color >> it.fill >> png;
            // Checked before the cast, since paintPage() and the XML writer switch or index on the
            // kind. It is unsigned, so the upper bound is enough.
            if (kind > PageItem::Image)
                return false;
            it.kind = PageItem::Kind(kind);
            it.align = align;
            if (!png.isEmpty())
                it.image.loadFromData(png, "PNG");
            page.items << it;
        }
        d.pages << page;
    }
    // The loops stop quietly when the data runs out; this test turns that into a failure and
    // discards the pages read so far.
    if (in.status() != QDataStream::Ok)
        return false;
    *doc = std::move(d);
    return true;
}

bool saveDocument(const Document &doc, const QString &path, QString *error)
{
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit(). The order of
    // the tests means a failed write is never committed, and an existing file keeps its contents.
    if (!f.open(QIODevice::WriteOnly) || !writeDocument(doc, &f) || !f.commit()) {
        return failWith(error, f.errorString());
    }
    return true;
}

bool loadDocument(Document *doc, const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return failWith(error, f.errorString());
    }
    // The reader gives no reason of its own, so a wrong type, another version and a cut file share
    // one message.
    if (!readDocument(doc, &f)) {
        return failWith(error, u"not a report document"_s);
    }
    return true;
}

// Numbers are written by QString::number() with six significant digits: 123.4567 mm is stored as
// 123.457.
bool saveDocumentXml(const Document &doc, const QString &path, QString *error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        return failWith(error, f.errorString());
    }
    QXmlStreamWriter x(&f);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(u"report"_s);
    x.writeAttribute(u"width"_s, QString::number(doc.pageSize.width()));
    x.writeAttribute(u"height"_s, QString::number(doc.pageSize.height()));
    x.writeTextElement(u"printerSettings"_s, doc.printerSettings);
    // Indexed by PageItem::Kind, so the names must follow the order of that enum;
    // loadDocumentXml() matches the same words.
    static const char *const kinds[] = {"text", "line", "box", "image"};
    for (const Page &page : doc.pages) {
        x.writeStartElement(u"page"_s);
        for (const PageItem &it : page.items) {
            x.writeStartElement(QString::fromLatin1(kinds[it.kind]));
            x.writeAttribute(u"x"_s, QString::number(it.rect.x()));
            x.writeAttribute(u"y"_s, QString::number(it.rect.y()));
            x.writeAttribute(u"w"_s, QString::number(it.rect.width()));
            x.writeAttribute(u"h"_s, QString::number(it.rect.height()));
            x.writeAttribute(u"color"_s, it.color.name());
            if (it.kind == PageItem::Text) {
                x.writeAttribute(u"font"_s, it.font.family);
                x.writeAttribute(u"size"_s, QString::number(it.font.size));
                x.writeAttribute(u"bold"_s, it.font.bold ? u"1"_s : u"0"_s);
                x.writeAttribute(u"italic"_s, it.font.italic ? u"1"_s : u"0"_s);
                x.writeAttribute(u"align"_s, QString::number(it.align));
                x.writeAttribute(u"wrap"_s, it.wrap ? u"1"_s : u"0"_s);
                x.writeCharacters(it.text);
            } else if (it.kind == PageItem::Image) {
                // PNG bytes cannot stand in XML as they are, hence base64.
                x.writeCharacters(QString::fromLatin1(pngOf(it.image).toBase64()));
            } else {
                x.writeAttribute(u"pen"_s, QString::number(it.pen));
                // Left out when there is no fill: an invalid colour gives the name #000000, which
                // would be read back as solid black.
                if (it.fill.isValid())
                    x.writeAttribute(u"fill"_s, it.fill.name());
            }
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    if (!f.commit()) {
        return failWith(error, f.errorString());
    }
    return true;
}

bool loadDocumentXml(Document *doc, const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return failWith(error, f.errorString());
    }
    QXmlStreamReader x(&f);
    Document d;
    bool root = false;
    if (x.readNextStartElement() && x.name() == u"report"_s) {
        root = true;
        const auto a = x.attributes();
        d.pageSize = QSizeF(a.value(u"width"_s).toDouble(), a.value(u"height"_s).toDouble());
        while (x.readNextStartElement()) {
            if (x.name() == u"printerSettings"_s) {
                d.printerSettings = x.readElementText();
                continue;
            }
            if (x.name() != u"page"_s) {
                // Passes over an unknown element with everything inside it; otherwise its children
                // would be taken for children of the report.
                x.skipCurrentElement();
                continue;
            }
            Page page;
            while (x.readNextStartElement()) {
                const auto at = x.attributes();
                PageItem it;
                const QStringView kind = x.name();
                // An element with any other name counts as text, unlike the unknown elements
                // beside the pages, which are skipped.
                it.kind = kind == u"line"_s    ? PageItem::Line
                          : kind == u"box"_s   ? PageItem::Box
                          : kind == u"image"_s ? PageItem::Image
                                               : PageItem::Text;
                it.rect = QRectF(at.value(u"x"_s).toDouble(), at.value(u"y"_s).toDouble(), at.value(u"w"_s).toDouble(),
                                 at.value(u"h"_s).toDouble());
                it.color = QColor(at.value(u"color"_s).toString());
                it.font = FontSpec{at.value(u"font"_s).toString(), at.value(u"size"_s).toDouble(),
                                   at.value(u"bold"_s) == u"1"_s, at.value(u"italic"_s) == u"1"_s};
                it.align = at.value(u"align"_s).toInt();
                it.wrap = at.value(u"wrap"_s) == u"1"_s;
                it.pen = at.hasAttribute(u"pen"_s) ? at.value(u"pen"_s).toDouble() : 0.2;
                if (at.hasAttribute(u"fill"_s))
                    it.fill = QColor(at.value(u"fill"_s).toString());
                // Read for each kind, not just for text and pictures, because it moves the reader
                // past the closing tag to where the loop expects the next item. Nested elements
                // inside an item raise a reader error here.
                const QString body = x.readElementText();
                if (it.kind == PageItem::Text)
                    it.text = body;
                else if (it.kind == PageItem::Image)
                    it.image.loadFromData(QByteArray::fromBase64(body.toLatin1()), "PNG");
                page.items << it;
            }
            d.pages << page;
        }
    }
    // A missing or zero width or height is refused as well, because paintPage() divides by the
    // page size. A parser error is reported in the parser's own words.
    if (!root || x.hasError() || d.pageSize.isEmpty()) {
        return failWith(error, x.hasError() ? x.errorString() : u"not a report document"_s);
    }
    *doc = std::move(d);
    return true;
}

} // namespace report
