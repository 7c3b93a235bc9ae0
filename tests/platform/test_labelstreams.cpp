/*
 * Checks what label printing sends for each printer kind: the exact bytes for kinds 6, 4 and 3,
 * the document calls for kinds 1 and 7. The tests hand platform::printLabelKind rows, settings, a
 * port or document that records what reaches it, and a fake rasterizer, then compare the record
 * with streams built by hand. Because the fake picture is fixed, those streams do not depend on
 * installed fonts. An empty message stands for success, and a refusal is a message beginning with
 * W. Real text is drawn only in the last test.
 */
#include "platform/labelstreams.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::BarcodeLabelRow;
using platform::BarcodeLabelSettings;
using platform::RecordingLabelPort;

namespace {

// A picture of 9 × 2 dots with only the first column black, and the texts asked for.
struct FakeRaster
{
    // A pointer, because operator() is const and a copy of the functor must still append to the
    // test's own list.
    QStringList *texts;
    QImage operator()(const QString &font, int height, const QString &text) const
    {
        texts->append(font + u'|' + QString::number(height) + u'|' + text);
        // Nine dots need two bytes a row, so a stream that counts dots as bytes or drops the
        // padding fails. In a Mono image a pixel is an index into the colour table, here 0 white
        // and 1 black, and a new QImage is undefined until it is filled.
        QImage image(9, 2, QImage::Format_Mono);
        image.setColor(0, qRgb(255, 255, 255));
        image.setColor(1, qRgb(0, 0, 0));
        image.fill(0);
        image.setPixel(0, 0, 1);
        image.setPixel(0, 1, 1);
        return image;
    }
};

// The length is given because the data holds zero bytes, where a plain C string would end. Each
// row is one black dot, eight white dots and seven padding bits, which gives 80 00.
const QByteArray kBlackBits("\x80\x00\x80\x00", 4); // set bit = black
// The complement of kBlackBits. The seven padding bits are set as well, so the padding counts as
// white.
const QByteArray kWhiteBits("\x7f\xff\x7f\xff", 4); // set bit = white (TSPL)

BarcodeLabelSettings settings(const QString &printer = u"LABEL1"_s)
{
    return {10, 20, 10, 2, printer};
}

BarcodeLabelRow row(const QString &code, const QString &barcode, int count)
{
    return {code, u"蘋果汁"_s, barcode, engine::Decimal::fromInt(120), count};
}

QByteArray tsplLabel(const QByteArray &barcode, const QByteArray &count)
{
    const QByteArray bitmap = ",2,2,0," + kWhiteBits + "\r\n";
    return "SIZE 50 mm, 30 mm\r\nSPEED 2\r\nDENSITY 10\r\nGAP 0 mm, 0 mm\r\nCLS\r\n"
           "BARCODE 24,126,\"39\",80,1,0,2,4,\"" +
           barcode + "\"\r\nBITMAP 26,96" + bitmap + "BITMAP 24,60" + bitmap + "BITMAP 218,26" + bitmap + "PRINT 1," +
           count + "\r\n";
}

QByteArray ezplLabel(const QByteArray &barcode, const QByteArray &count)
{
    QByteArray s = "^Q30,3\r\n^H5\r\n^S2\r\n"
                   "^Q30,3\r\n^W50\r\n^H10\r\n^S4\r\n^AT\r\n^C1\r\n^R0\r\n~Q+0\r\n^O0\r\n^D0\r\n^E12\r\n~R200\r\n^L\r\n"
                   "^P" +
                   count + "\r\nBA,24,126,2,4,58,0,1," + barcode + "\r\n";
    const char *places[] = {"26,94", "24,60", "218,26"};
    // Each picture is first sent under a name, T1 to T3, and then placed by that name, so the
    // number has to agree in both commands.
    for (int i = 0; i < 3; ++i)
        s += "~EB,T" + QByteArray::number(i + 1) + ",4,2,2\r\n" + kBlackBits + "\r\nY" + places[i] + ",T" +
             QByteArray::number(i + 1) + "\r\n";
    return s + "E\r\n";
}

QByteArray pplaLabel(const QByteArray &barcode, const QByteArray &count)
{
    // The picture's sizes are written as four digits each and the raw bits follow with no line
    // end, so the sizes alone tell where the bits stop.
    const QByteArray img = "00020002" + kBlackBits;
    return "\x02IAbAB1\r" + img + "\x02IAbAB2\r" + img + "\x02IAbAB3\r" + img +
           "\x02L\rD11\rH10\r1Y110000620060AB1\r1Y110000090008AB2\r1Y110000010008AB3\r1a620300022"
           "0010" +
           barcode + "\rQ" + count + "\rE\r";
}

struct KindCase
{
    char kind;
    QByteArray (*label)(const QByteArray &, const QByteArray &);
    // The counts 3 and 12 as this kind writes them: plain for kinds 6 and 4, padded to four digits
    // for kind 3, where 12 becomes 0012.
    QByteArray count3;
    QByteArray count12;
};

class LabelKindStreams : public ::testing::TestWithParam<KindCase>
{
};

// Two rows go inside one open … close, one job per row, byte for byte; the count and the price with the
// unit-price decimals reach the printer as the printer kind writes them.
TEST_P(LabelKindStreams, TwoRowsGiveTwoJobsInOneOpenClose)
{
    const KindCase c = GetParam();
    RecordingLabelPort port;
    QStringList texts;
    const QString message =
        platform::printLabelKind(QChar::fromLatin1(c.kind), {row(u"A123"_s, u"A123"_s, 3), row(u"B9"_s, u"B9"_s, 12)},
                                 settings(), port, nullptr, FakeRaster{&texts});
    EXPECT_EQ(message, QString());
    EXPECT_EQ(port.opens, 1);
    EXPECT_EQ(port.closes, 1);
    EXPECT_EQ(port.printer, u"LABEL1"_s);
    ASSERT_EQ(port.jobs.size(), 2);
    EXPECT_EQ(port.jobs[0], c.label("A123", c.count3));
    EXPECT_EQ(port.jobs[1], c.label("B9", c.count12));
    // Three texts are drawn for each of the two rows. FakeRaster records font|height|text, and
    // sections 0 to 1 keep the first two, so the price is expected in the same font and height as
    // the first text drawn.
    ASSERT_EQ(texts.size(), 6);
    EXPECT_TRUE(texts.contains(texts[0].section(u'|', 0, 1) + u"|售價120.00"_s)) << texts.join(u'\n').toStdString();
    EXPECT_TRUE(texts.filter(u"|蘋果汁"_s).size() == 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LabelKindStreams,
                         ::testing::Values(KindCase{'6', tsplLabel, "3", "12"}, KindCase{'4', ezplLabel, "3", "12"},
                                           KindCase{'3', pplaLabel, "0003", "0012"}));

// A blank or unknown printer sends nothing to the kinds that need one.
TEST(LabelKinds, BlankOrUnknownPrinterSendsNothing)
{
    // Kind 3 appears only with an unknown name, because with no printer name it writes to a file
    // instead. A name of three blanks counts as no name.
    const struct
    {
        char kind;
        QString printer;
        QString message;
    } cases[] = {
        {'6', u""_s, u"W參數設定之條碼機名稱位設定!"_s},
        {'4', u"   "_s, u"W參數設定之條碼機名稱位設定!"_s},
        {'6', u"NOPE"_s, u"W條碼機 NOPE 不是系統的印表機,請調整參數設定!"_s},
        {'4', u"../dev/lp0"_s, u"W條碼機 ../dev/lp0 不是系統的印表機,請調整參數設定!"_s},
        {'3', u"NOPE"_s, u"W條碼機 NOPE 不是系統的印表機,請調整參數設定!"_s},
    };
    for (const auto &c : cases) {
        RecordingLabelPort port;
        QStringList texts;
        EXPECT_EQ(platform::printLabelKind(QChar::fromLatin1(c.kind), {row(u"A"_s, u"A"_s, 1)}, settings(c.printer),
                                           port, nullptr, FakeRaster{&texts}),
                  c.message);
        // The name is checked before the port is opened, so a refusal leaves no started job
        // behind.
        EXPECT_EQ(port.opens, 0);
        EXPECT_TRUE(port.all().isEmpty());
    }
}

// A quote or a line break in a barcode cannot end a command and start another.
TEST(LabelKinds, QuoteAndLineBreakStayInsideTheirCommand)
{
    // Without its line breaks this is A"1PRINT 9,9. In TSPL the quote would close the string, so
    // it is written as \["]; in kinds 4 and 3 it is the line break that ends the barcode, and the
    // quote passes unchanged.
    const QString evil = u"A\"1\r\nPRINT 9,9\r"_s;
    QStringList texts;
    {
        RecordingLabelPort port;
        platform::printLabelKind(u'6', {row(u"A"_s, evil, 1)}, settings(), port, nullptr, FakeRaster{&texts});
        EXPECT_TRUE(port.all().contains("BARCODE 24,126,\"39\",80,1,0,2,4,\"A\\[\"]1PRINT 9,9\"\r\n"));
        EXPECT_EQ(port.all().count("PRINT "), 2); // the barcode's text and the one real PRINT
        EXPECT_TRUE(port.all().endsWith("PRINT 1,1\r\n"));
    }
    for (char kind : {'4', '3'}) {
        RecordingLabelPort port;
        platform::printLabelKind(QChar::fromLatin1(kind), {row(u"A"_s, evil, 1)}, settings(), port, nullptr,
                                 FakeRaster{&texts});
        const QByteArray all = port.all();
        EXPECT_TRUE(all.contains("A\"1PRINT 9,9")) << kind;
        EXPECT_FALSE(all.contains("1\r\nPRINT")) << kind;
    }
}

// Texts drawn as pictures (names, codes, prices) are cleaned as every other text: no line break is drawn.
TEST(LabelKinds, TextsDrawnAsPicturesLoseTheirLineBreaks)
{
    for (char kind : {'6', '4', '3'}) {
        RecordingLabelPort port;
        QStringList texts;
        BarcodeLabelRow r = row(u"A\r\n1"_s, u"A1"_s, 1);
        r.goodname = u"蘋果\r\n汁\t"_s;
        platform::printLabelKind(QChar::fromLatin1(kind), {r}, settings(), port, nullptr, FakeRaster{&texts});
        // The three are the name, the code and the price. The barcode is A1 too, so a single match
        // for A1 shows that the barcode is not drawn as a picture.
        ASSERT_EQ(texts.size(), 3) << kind;
        EXPECT_EQ(texts.filter(u"|蘋果汁"_s).size(), 1) << texts.join(u'\n').toStdString();
        EXPECT_EQ(texts.filter(u"|A1"_s).size(), 1) << texts.join(u'\n').toStdString();
        for (const QString &t : texts)
            EXPECT_FALSE(t.contains(u'\r') || t.contains(u'\n') || t.contains(u'\t')) << kind;
    }
}

// Kind 3 with no printer writes the whole stream into the file it was given.
TEST(LabelKinds, ArgoxWithoutPrinterWritesTheFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bacode.prn"_s);
    platform::FileLabelPort port(path);
    QStringList texts;
    EXPECT_EQ(platform::printLabelKind(u'3', {row(u"A123"_s, u"A123"_s, 3)}, settings(QString()), port, nullptr,
                                       FakeRaster{&texts}),
              QString());
    // The file is read while the port still exists, so the print call itself must have written
    // everything out, without waiting for the port's destructor.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), pplaLabel("A123", "0003"));
}

class RecordingDocument : public platform::LabelDocument
{
public:
    // One list for all calls, so that comparing it checks their order as well as their values.
    QStringList calls;
    bool open(const QString &document, QString *) override
    {
        calls << u"open "_s + document;
        return true;
    }
    void setField(const QString &name, const QString &value) override { calls << name + u'=' + value; }
    void print(int copies) override { calls << u"print "_s + QString::number(copies); }
    bool close(QString *) override
    {
        calls << u"close"_s;
        return true;
    }
};

// The document kinds set the fields cut to their settings' lengths and print the count.
TEST(LabelKinds, DocumentKindsSetFieldsAndPrintTheCount)
{
    const QStringList one = {u"gbarcode=4710001"_s, u"goodname=蘋果"_s, u"listprice=120.00"_s, u"print 3"_s};
    const QStringList seven = {u"gbarcode=4710001"_s, u"gbarcodec=4710001"_s, u"goodname=蘋果"_s, u"listprice=120.00"_s,
                               u"print 3"_s};
    for (const auto &[kind, doc, body] :
         {std::tuple{u'1', u"glabel"_s, one}, std::tuple{u'7', u"lplabelg3"_s, seven}}) {
        RecordingDocument d;
        RecordingLabelPort port;
        // With lengths 7 and 4 the barcode 4710001999 becomes 4710001, and the name of three
        // characters keeps two, since each of them takes two of the four places.
        BarcodeLabelRow r{u"G1"_s, u"蘋果汁"_s, u"4710001999"_s, engine::Decimal::fromInt(120), 3};
        EXPECT_EQ(platform::printLabelKind(kind, {r}, {7, 4, 10, 2, QString()}, port, &d), QString());
        EXPECT_EQ(d.calls, QStringList{u"open "_s + doc} + body + QStringList{u"close"_s});
        EXPECT_EQ(port.opens, 0);
    }
}

TEST(LabelKinds, PriceTextAndRealTextPicture)
{
    EXPECT_EQ(platform::labelPriceText(engine::Decimal::fromInt(120), 10, 2), u"120.00"_s);
    EXPECT_EQ(platform::labelPriceText(engine::Decimal(12345, 2), 10, 0), u"123"_s);
    const QImage image = platform::rasterizeLabelText(u"細明體"_s, 50, u"售價120.00"_s);
    EXPECT_EQ(image.height(), 50);
    EXPECT_GT(image.width(), 50);
    const QByteArray bits = platform::monoRows(image, false);
    // Each row is rounded up to whole bytes: a width of 9 dots would give (9 + 7) / 8 = 2.
    EXPECT_EQ(bits.size(), (image.width() + 7) / 8 * 50);
    EXPECT_GT(bits.count('\0'), 0);
    EXPECT_LT(bits.count('\0'), bits.size()); // some dots are black
}

} // namespace
