#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QIODevice;

namespace report {

// The fonts a report draws with. The family falls back to the installed Traditional Chinese fonts, so
// a layout written for another machine's fonts still shows its Chinese text.
struct FontSpec
{
    QString family;
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec &) const = default;
};

// One thing drawn on a page, in millimetres from the page's top-left corner.
struct PageItem
{
    enum Kind : quint8 { Text, Line, Box, Image };
    Kind kind = Text;
    QRectF rect;       // a line goes from the top-left to the bottom-right corner
    QString text;      // Text
    FontSpec font;     // Text
    int align = 0;     // Qt::Alignment flags (Text)
    bool wrap = false; // Text
    // Text printed from a numeric field: the decimals it shows; -1 for any other text. The conversions to
    // tables write such a text as a number.
    qint8 figureDecimals = -1;
    double pen = 0.2; // Line, Box: line width in mm (0: no line)
    QColor color = Qt::black;
    QColor fill;  // Box: invalid = no fill
    QImage image; // Image (pictures and barcodes)
};

struct Page
{
    QList<PageItem> items;
};

// Where one field of the layout's detail band stands across the page, in millimetres: the conversions to
// tables (spreadsheet, word processor, HTML) make a column of each.
struct FieldColumn
{
    double left = 0;
    double right = 0;
    bool operator==(const FieldColumn &) const = default;
};

// The result of one run of a layout: the page list every back end draws or converts.
struct Document
{
    QSizeF pageSize{210, 297}; // mm, orientation applied
    QString printerSettings;   // the layout's stored printer-settings text (key=value lines)
    QList<Page> pages;
    // The detail fields, left to right; empty when not known (a document read back from a file).
    QList<FieldColumn> fieldColumns;
};

// Pages first … last (1-based, inclusive) clipped to the document; a bound of 0 = the whole document.
struct PageRange
{
    int first = 0;
    int last = 0;
    bool all() const { return first <= 0 || last <= 0; }
    bool contains(int page) const { return all() || (page >= first && page <= last); }
};
// The pages an output procedure is given: a range prints only when both bounds are given, so a bound of 0
// (either, or both) means every page; a reversed range is turned round.
PageRange normalisedRange(int first, int last);
// The page numbers of a range that exist in a document of `pageCount` pages, in order.
QList<int> pagesIn(const PageRange &range, int pageCount);

// The font the painter uses for a spec (Chinese fallbacks applied).
QFont qfont(const FontSpec &spec);
// The installed CJK family the report falls back to ("AR PL UMing TW" when present).
QString defaultFamily();

// Draws one page into `target` (device coordinates) of the painter, scaled from millimetres.
void paintPage(QPainter &painter, const Page &page, const QSizeF &pageSizeMm, const QRectF &target);
// A page as a picture at `dpi` dots per inch (white background, 24-bit colour).
QImage pageImage(const Document &doc, int pageIndex, double dpi = 150);

// A picture as PNG bytes, as the saved documents and the HTML conversion carry pictures.
QByteArray pngOf(const QImage &image);

// The system's own document format: the page list as a file that the preview opens again.
inline constexpr const char *kOwnFormatSuffix = "vrp";
bool saveDocument(const Document &doc, const QString &path, QString *error = nullptr);
bool loadDocument(Document *doc, const QString &path, QString *error = nullptr);
bool writeDocument(const Document &doc, QIODevice *device);
// The same page list as an XML document (pictures as base64 PNG), for other programs to read.
bool saveDocumentXml(const Document &doc, const QString &path, QString *error = nullptr);
bool loadDocumentXml(Document *doc, const QString &path, QString *error = nullptr);
bool readDocument(Document *doc, QIODevice *device);

} // namespace report
