#pragma once

#include "engine/decimal.h"
#include "platform/labelport.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

namespace platform {

// A text of a label as the printer receives it: control characters (a line break would end the command
// and start another) are dropped; Big5 bytes.
QByteArray labelText(const QString &text);
// The same text before encoding.
QString labelClean(const QString &text);

// Draws a text in a Windows font name (細明體 and the like are drawn with the installed Chinese font) as a
// 1-bit picture of the given character height in dots; black pixels are the 1 bits of Format_Mono colour 1.
using TextRasterizer = std::function<QImage(const QString &font, int height, const QString &text)>;
QImage rasterizeLabelText(const QString &font, int height, const QString &text);

// The rows of a picture as bytes, eight dots a byte from the left, a set bit for a black dot (`inverted`
// gives the printers that want a set bit for white).
QByteArray monoRows(const QImage &image, bool inverted);

// TSC printers (TSPL): the calls of the printer's library, written as its command language.
class TsplWriter
{
public:
    explicit TsplWriter(LabelPort &port, TextRasterizer raster = rasterizeLabelText);
    bool openport(const QString &printer, QString *message);
    void setup(const QString &width, const QString &height, const QString &speed, const QString &density,
               const QString &sensor, const QString &vertical, const QString &offset);
    void clearbuffer();
    void barcode(const QString &x, const QString &y, const QString &type, const QString &height,
                 const QString &readable, const QString &rotation, const QString &narrow, const QString &wide,
                 const QString &code);
    void windowsfont(int x, int y, int height, int rotation, int style, int underline, const QString &font,
                     const QString &text);
    void printlabel(const QString &sets, const QString &copies);
    bool closeport(QString *message);
    // A text inside double quotes: quotes escaped as \["].
    static QByteArray quoted(const QString &text);

private:
    LabelPort &m_port;
    TextRasterizer m_raster;
};

// Godex printers (EZPL).
class EzplWriter
{
public:
    explicit EzplWriter(LabelPort &port, TextRasterizer raster = rasterizeLabelText);
    bool openport(const QString &printer, QString *message);
    void beginjob(int height, int darkness, int speed, int paperType, int gap, int blackMark);
    void sendcommand(const QString &command);
    void ecTextOut(int x, int y, int height, const QString &font, const QString &text);
    void endjob();
    bool closeport(QString *message);

private:
    LabelPort &m_port;
    TextRasterizer m_raster;
    int m_images = 0;
};

// Argox printers (PPLA).
class PplaWriter
{
public:
    // `printer` is the queue the port opens; blank opens it on the file name of A_CreatePrn.
    PplaWriter(LabelPort &port, QString printer, TextRasterizer raster = rasterizeLabelText);
    bool A_CreatePrn(int selection, const QString &fileName, QString *message);
    void A_Set_Darkness(int darkness);
    void A_Prn_Text_TrueType(int x, int y, int height, const QString &font, int rotation, int weight, int italic,
                             int underline, int strikeOut, const QString &name, const QString &text, int memory);
    void A_Prn_Text_TrueType_W(int x, int y, int height, int width, const QString &font, int rotation, int weight,
                               int italic, int underline, int strikeOut, const QString &name, const QString &text,
                               int memory);
    void A_Prn_Barcode(int x, int y, int rotation, short type, int narrow, int wide, int height, short readable,
                       int numeric, const QString &data);
    void A_Print_Out(int width, int height, int copies, int amount);
    bool A_ClosePrn(QString *message);

private:
    void text(int x, int y, int height, const QString &font, const QString &name, const QString &text);
    void startLabel();
    LabelPort &m_port;
    TextRasterizer m_raster;
    QString m_printer;
    int m_darkness = 10;
    bool m_inLabel = false;
    QByteArray m_images;
    QByteArray m_records;
};

// One label row of the barcode window as the printer kinds take it.
struct BarcodeLabelRow
{
    QString goodno;
    QString goodname;
    QString gbarcode;
    engine::Decimal listprice;
    int count = 0;
};

struct BarcodeLabelSettings
{
    int barcodeLength = 0;
    int nameLength = 0;
    int priceWidth = 0;
    int priceDecimals = 0;
    QString printer; // trimmed
};

// The price as printed: right-aligned in `width` with the decimals, then trimmed.
QString labelPriceText(const engine::Decimal &price, int width, int decimals);

// Label documents of the kinds driven through a document object: open a document, set its named fields,
// print the current values n times, close.
class LabelDocument
{
public:
    virtual ~LabelDocument() = default;
    virtual bool open(const QString &document, QString *message) = 0;
    virtual void setField(const QString &name, const QString &value) = 0;
    virtual void print(int copies) = 0;
    virtual bool close(QString *message) = 0;
};

// Sends the rows to printer kind "1", "3", "4", "6" or "7". `port` serves kinds 3, 4 and 6; kinds 1 and 7
// go to `document` (the label documents "glabel" and "lplabelg3"). Returns "" or the message to show; on a
// refused printer nothing was sent.
QString printLabelKind(QChar kind, const QList<BarcodeLabelRow> &rows, const BarcodeLabelSettings &settings,
                       LabelPort &port, LabelDocument *document, TextRasterizer raster = rasterizeLabelText);

} // namespace platform
