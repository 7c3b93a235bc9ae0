#include "platform/labelstreams.h"

#include "engine/big5.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

QByteArray num(int v)
{
    return QByteArray::number(v);
}

QByteArray crlf(const QByteArray &line)
{
    return line + "\r\n";
}

// A text drawn as a picture: cleaned as every other text of a label, so a line break never reaches the
// picture (nor the printer).
QImage drawnText(const TextRasterizer &raster, const QString &font, int height, const QString &text)
{
    return raster(font, height, labelClean(text));
}

QString fontFamily(const QString &font)
{
    if (font.contains(u"楷"))
        return u"AR PL UKai TW"_s;
    if (font.contains(u"明") || font.isEmpty())
        return u"AR PL UMing TW"_s;
    return font;
}

} // namespace

QByteArray labelText(const QString &text)
{
    return engine::big5::encode(labelClean(text));
}

QString labelClean(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control && c != QChar::LineSeparator && c != QChar::ParagraphSeparator)
            clean += c;
    return clean;
}

QImage rasterizeLabelText(const QString &font, int height, const QString &text)
{
    QFont f(fontFamily(font));
    f.setPixelSize(qMax(1, height));
    const QFontMetrics metrics(f);
    const int width = qMax(1, metrics.horizontalAdvance(text));
    QImage image(width, qMax(1, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, width, height), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    QImage mono = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    return mono;
}

QByteArray monoRows(const QImage &image, bool inverted)
{
    // The dots past the width, up to the byte's end, print as white too.
    const int bytesPerRow = (image.width() + 7) / 8;
    QByteArray out(bytesPerRow * image.height(), inverted ? '\xff' : '\0');
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 128)
                continue;
            char &byte = out[y * bytesPerRow + x / 8];
            const uchar bit = uchar(0x80 >> (x % 8));
            byte = char(inverted ? uchar(byte) & ~bit : uchar(byte) | bit);
        }
    return out;
}

// --- TSPL -------------------------------------------------------------------------------------------------

TsplWriter::TsplWriter(LabelPort &port, TextRasterizer raster) : m_port(port), m_raster(std::move(raster)) {}

QByteArray TsplWriter::quoted(const QString &text)
{
    QByteArray t = labelText(text);
    t.replace("\"", "\\[\"]");
    return '"' + t + '"';
}

bool TsplWriter::openport(const QString &printer, QString *message)
{
    return m_port.open(printer, message);
}

void TsplWriter::setup(const QString &width, const QString &height, const QString &speed, const QString &density,
                       const QString &sensor, const QString &vertical, const QString &offset)
{
    auto n = [](const QString &s) { return labelText(s.trimmed()); };
    QByteArray s = crlf("SIZE " + n(width) + " mm, " + n(height) + " mm");
    s += crlf("SPEED " + n(speed));
    s += crlf("DENSITY " + n(density));
    s += crlf((sensor.trimmed() == u"1"_s ? "BLINE " : "GAP ") + n(vertical) + " mm, " + n(offset) + " mm");
    m_port.write(s);
}

void TsplWriter::clearbuffer()
{
    m_port.write(crlf("CLS"));
}

void TsplWriter::barcode(const QString &x, const QString &y, const QString &type, const QString &height,
                         const QString &readable, const QString &rotation, const QString &narrow, const QString &wide,
                         const QString &code)
{
    auto n = [](const QString &s) { return labelText(s.trimmed()); };
    m_port.write(crlf("BARCODE " + n(x) + "," + n(y) + "," + quoted(type.trimmed()) + "," + n(height) + "," +
                      n(readable) + "," + n(rotation) + "," + n(narrow) + "," + n(wide) + "," + quoted(code)));
}

void TsplWriter::windowsfont(int x, int y, int height, int rotation, int style, int underline, const QString &font,
                             const QString &text)
{
    Q_UNUSED(rotation)
    Q_UNUSED(style)
    Q_UNUSED(underline)
    const QImage image = drawnText(m_raster, font, height, text);
    // TSPL bitmaps print a cleared bit black.
    const QByteArray bits = monoRows(image, true);
    m_port.write("BITMAP " + num(x) + "," + num(y) + "," + num((image.width() + 7) / 8) + "," + num(image.height()) +
                 ",0," + bits + "\r\n");
}

void TsplWriter::printlabel(const QString &sets, const QString &copies)
{
    m_port.write(crlf("PRINT " + labelText(sets.trimmed()) + "," + labelText(copies.trimmed())));
    m_port.endJob();
}

bool TsplWriter::closeport(QString *message)
{
    return m_port.close(message);
}

// --- EZPL -------------------------------------------------------------------------------------------------

EzplWriter::EzplWriter(LabelPort &port, TextRasterizer raster) : m_port(port), m_raster(std::move(raster)) {}

bool EzplWriter::openport(const QString &printer, QString *message)
{
    return m_port.open(printer, message);
}

void EzplWriter::beginjob(int height, int darkness, int speed, int paperType, int gap, int blackMark)
{
    m_images = 0;
    QByteArray q = "^Q" + num(height) + "," + num(gap);
    if (paperType == 1)
        q += "," + num(blackMark);
    else if (paperType == 2)
        q = "^Q" + num(height) + ",0";
    m_port.write(crlf(q) + crlf("^H" + num(darkness)) + crlf("^S" + num(speed)));
}

void EzplWriter::sendcommand(const QString &command)
{
    m_port.write(crlf(labelText(command)));
}

void EzplWriter::ecTextOut(int x, int y, int height, const QString &font, const QString &text)
{
    const QImage image = drawnText(m_raster, font, height, text);
    const QByteArray bits = monoRows(image, false);
    // A picture stored under a name of this label, then placed.
    const QByteArray name = "T" + num(++m_images);
    m_port.write(
        crlf("~EB," + name + "," + num(bits.size()) + "," + num((image.width() + 7) / 8) + "," + num(image.height())) +
        bits + crlf(QByteArray()) + crlf("Y" + num(x) + "," + num(y) + "," + name));
}

void EzplWriter::endjob()
{
    m_port.endJob();
}

bool EzplWriter::closeport(QString *message)
{
    return m_port.close(message);
}

// --- PPLA -------------------------------------------------------------------------------------------------

namespace {
constexpr char STX = '\x02';

QByteArray pad(int v, int width)
{
    return QByteArray::number(qBound(0, v, 9999)).rightJustified(width, '0');
}
} // namespace

PplaWriter::PplaWriter(LabelPort &port, QString printer, TextRasterizer raster)
    : m_port(port), m_raster(std::move(raster)), m_printer(std::move(printer))
{
}

bool PplaWriter::A_CreatePrn(int, const QString &fileName, QString *message)
{
    return m_port.open(m_printer.isEmpty() ? fileName : m_printer, message);
}

void PplaWriter::A_Set_Darkness(int darkness)
{
    m_darkness = darkness;
}

void PplaWriter::startLabel()
{
    if (m_inLabel)
        return;
    m_inLabel = true;
    m_images.clear();
    m_records = QByteArray(1, STX) + "L\r" + "D11\r" + "H" + pad(m_darkness, 2) + "\r";
}

void PplaWriter::text(int x, int y, int height, const QString &font, const QString &name, const QString &text)
{
    startLabel();
    const QImage image = drawnText(m_raster, font, height, text);
    const QByteArray bits = monoRows(image, false);
    // Pictures are stored before the label format starts, then placed by name inside it.
    const QByteArray n = labelText(name).left(16);
    m_images += QByteArray(1, STX) + "IAb" + n + "\r" + pad((image.width() + 7) / 8, 4) + pad(image.height(), 4) + bits;
    m_records += "1Y1100" + pad(y, 4) + pad(x, 4) + n + "\r";
}

void PplaWriter::A_Prn_Text_TrueType(int x, int y, int height, const QString &font, int, int, int, int, int,
                                     const QString &name, const QString &t, int)
{
    text(x, y, height, font, name, t);
}

void PplaWriter::A_Prn_Text_TrueType_W(int x, int y, int height, int, const QString &font, int, int, int, int, int,
                                       const QString &name, const QString &t, int)
{
    text(x, y, height, font, name, t);
}

void PplaWriter::A_Prn_Barcode(int x, int y, int rotation, short type, int narrow, int wide, int height, short readable,
                               int, const QString &data)
{
    startLabel();
    // Record: rotation, bar code letter (upper case with the human-readable line, lower case without),
    // wide and narrow bars, height, row, column, data.
    char letter = char(type);
    if (readable == 'N' && letter >= 'A' && letter <= 'Z')
        letter = char(letter - 'A' + 'a');
    m_records += QByteArray::number(qBound(1, rotation, 4)) + letter + QByteArray::number(qBound(0, wide, 9)).right(1) +
                 QByteArray::number(qBound(0, narrow, 9)).right(1) + pad(height, 3) + pad(y, 4) + pad(x, 4) +
                 labelText(data) + "\r";
}

void PplaWriter::A_Print_Out(int, int, int copies, int)
{
    startLabel();
    m_port.write(m_images + m_records + "Q" + pad(copies, 4) + "\r" + "E\r");
    m_port.endJob();
    m_inLabel = false;
    m_images.clear();
    m_records.clear();
}

bool PplaWriter::A_ClosePrn(QString *message)
{
    return m_port.close(message);
}

// --- the printer kinds --------------------------------------------------------------------------------------

QString labelPriceText(const engine::Decimal &price, int width, int decimals)
{
    return price.toString(decimals).rightJustified(width).trimmed();
}

QString printLabelKind(QChar kind, const QList<BarcodeLabelRow> &rows, const BarcodeLabelSettings &settings,
                       LabelPort &port, LabelDocument *document, TextRasterizer raster)
{
    QString message;
    auto cut = [](const QString &s, int n) { return engine::big5::cut(s, n).trimmed(); };
    const QString price = u"售價"_s;
    if (kind == u'1' || kind == u'7') {
        if (!document)
            return u"W標籤文件無法開啟!"_s;
        if (!document->open(kind == u'1' ? u"glabel"_s : u"lplabelg3"_s, &message))
            return message;
        for (const BarcodeLabelRow &row : rows) {
            const QString code = cut(row.gbarcode, settings.barcodeLength);
            document->setField(u"gbarcode"_s, code);
            if (kind == u'7')
                document->setField(u"gbarcodec"_s, code);
            document->setField(u"goodname"_s, cut(row.goodname, settings.nameLength));
            document->setField(u"listprice"_s,
                               labelPriceText(row.listprice, settings.priceWidth, settings.priceDecimals));
            document->print(row.count);
        }
        document->close(&message);
        return message;
    }
    if (kind == u'3') {
        PplaWriter w(port, settings.printer, raster);
        if (!w.A_CreatePrn(1, u"bacode.prn"_s, &message))
            return message;
        w.A_Set_Darkness(10);
        for (const BarcodeLabelRow &row : rows) {
            const QString p = price + labelPriceText(row.listprice, 10, settings.priceDecimals);
            w.A_Prn_Text_TrueType_W(60, 62, 25, 11, u"Arial"_s, 1, 10, 0, 0, 0, u"AB1"_s, p, 1);
            w.A_Prn_Text_TrueType(8, 9, 25, u"Arial"_s, 1, 10, 0, 0, 0, u"AB2"_s, row.goodno.trimmed(), 1);
            w.A_Prn_Text_TrueType(8, 1, 20, u"Arial"_s, 1, 10, 0, 0, 0, u"AB3"_s, row.goodname.trimmed(), 1);
            w.A_Prn_Barcode(10, 22, 1, 65, 2, 6, 30, 78, 0, row.gbarcode.trimmed());
            w.A_Print_Out(1, 1, row.count, 1);
        }
        w.A_ClosePrn(&message);
        return message;
    }
    if (kind == u'4') {
        EzplWriter w(port, raster);
        if (!w.openport(settings.printer, &message))
            return message;
        static const char *const commands[] = {"^Q30,3", "^W50", "^H10", "^S4",  "^AT",   "^C1", "^R0",
                                               "~Q+0",   "^O0",  "^D0",  "^E12", "~R200", "^L"};
        for (const BarcodeLabelRow &row : rows) {
            w.beginjob(30, 5, 2, 0, 3, 0);
            for (const char *c : commands)
                w.sendcommand(QString::fromLatin1(c));
            w.sendcommand(u"^P"_s + QString::number(row.count));
            w.sendcommand(u"BA,24,126,2,4,58,0,1,"_s + row.gbarcode.trimmed());
            w.ecTextOut(26, 94, 28, u"細明體"_s, row.goodname.trimmed());
            w.ecTextOut(24, 60, 28, u"細明體"_s, row.goodno.trimmed());
            w.ecTextOut(218, 26, 28, u"細明體"_s, price + labelPriceText(row.listprice, 10, settings.priceDecimals));
            w.sendcommand(u"E"_s);
            w.endjob();
        }
        w.closeport(&message);
        return message;
    }
    if (kind == u'6') {
        TsplWriter w(port, raster);
        if (!w.openport(settings.printer, &message))
            return message;
        for (const BarcodeLabelRow &row : rows) {
            w.setup(u"50"_s, u"30"_s, u"2"_s, u"10"_s, u"0"_s, u"0"_s, u"0"_s);
            w.clearbuffer();
            w.barcode(u"24"_s, u"126"_s, u"39"_s, u"80"_s, u"1"_s, u"0"_s, u"2"_s, u"4"_s, row.gbarcode.trimmed());
            w.windowsfont(26, 96, 50, 0, 0, 0, u"細明體"_s, row.goodname.trimmed());
            w.windowsfont(24, 60, 50, 0, 0, 0, u"細明體"_s, row.goodno.trimmed());
            w.windowsfont(218, 26, 50, 0, 0, 0, u"細明體"_s,
                          price + labelPriceText(row.listprice, 10, settings.priceDecimals));
            w.printlabel(u"1"_s, QString::number(row.count).left(5));
        }
        w.closeport(&message);
        return message;
    }
    return QString();
}

} // namespace platform
