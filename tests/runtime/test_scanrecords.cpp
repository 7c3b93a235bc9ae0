#include "runtimecore.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "runtime/scanrecords.h"
#include "runtime/tables.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using rtcore::RuntimeCore;

namespace {

// One field of the layout as the settings window writes it: start and length left-justified in three
// characters, the switch.
struct Field
{
    int start;
    int length;
    bool on;
};

} // namespace

class ScanRecords : public RuntimeCore
{
protected:
    void SetUp() override
    {
        RuntimeCore::SetUp();
        setLayout({0, 0, false}, {0, 0, false}, {0, 0, false});
    }

    static void setLayout(Field goods, Field quantity, Field warehouse)
    {
        int pos = 154;
        for (const Field &f : {goods, quantity, warehouse}) {
            setMark(u'5', pos, u"%1"_s.arg(f.start, -3));
            setMark(u'5', pos + 3, u"%1"_s.arg(f.length, -3));
            setMark(u'5', pos + 6, f.on ? u"1"_s : u"0"_s);
            pos += 7;
        }
    }

    // The work table of an import: a row key of the caller's, then the layout columns; one row per record.
    engine::TableCursor *importRecords(const QStringList &records)
    {
        const std::optional<QStringList> fields = runtime::getbarcodec({u"recno1 N(6)"_s});
        if (!fields)
            return nullptr;
        engine::TableCursor *c = runtime::createdbf(session(), runtime::tempfile(u'F'), *fields);
        if (!c)
            return nullptr;
        int ordinal = 0;
        for (const QString &record : records) {
            QString error;
            if (!c->appendBlank(&error) || !c->setValue(u"recno1"_s, ++ordinal, &error)) {
                ADD_FAILURE() << error.toStdString();
                return nullptr;
            }
            EXPECT_EQ(
                runtime::getbarcoder(session(), c->alias(), runtime::scanRecord(engine::big5::encode(record)), &error),
                c->alias())
                << error.toStdString();
        }
        c->first();
        return c;
    }

    QString writeFile(const QByteArray &bytes)
    {
        const QString path = m_folder.path() + u"/scan.txt"_s;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
};

TEST_F(ScanRecords, TheCheckIsTrueWhenAnyFieldIsSwitchedOn)
{
    EXPECT_FALSE(runtime::getbarchk()); // a new settings string: every switch "0"
    for (int i = 0; i < 3; ++i) {
        Field f[3] = {{1, 5, false}, {6, 4, false}, {10, 2, false}};
        f[i].on = true;
        setLayout(f[0], f[1], f[2]);
        EXPECT_TRUE(runtime::getbarchk()) << i;
    }
}

TEST_F(ScanRecords, TheLayoutColumnsFollowTheCallersAndTakeTheSwitchedOnWidths)
{
    struct Case
    {
        Field goods, quantity, warehouse;
        QStringList layoutColumns;
    } const cases[] = {
        // Only the quantity switched on: the codes keep their plain widths.
        {{1, 5, false},
         {6, 4, true},
         {10, 2, false},
         {u"goodno C(20)"_s, u"tradeqty N(7,3)"_s, u"stno C(10)"_s, u"lotno C(10)"_s}},
        // A goods code wider than a goods code is taken whole.
        {{1, 25, true},
         {26, 6, false},
         {32, 4, true},
         {u"goodno C(25)"_s, u"tradeqty N(13,3)"_s, u"stno C(4)"_s, u"lotno C(10)"_s}},
    };
    for (const Case &c : cases) {
        setLayout(c.goods, c.quantity, c.warehouse);
        const std::optional<QStringList> fields = runtime::getbarcodec({u"recno1 N(6)"_s, u"cost N(14,4)"_s});
        ASSERT_TRUE(fields);
        EXPECT_EQ(*fields, QStringList({u"recno1 N(6)"_s, u"cost N(14,4)"_s}) + c.layoutColumns);
    }

    // The caller names its own layout columns.
    runtime::ScanColumns names;
    names.goods = u"bargood"_s;
    names.quantity = u"qty"_s;
    EXPECT_EQ(runtime::getbarcodec({}, nullptr, names),
              QStringList({u"bargood C(25)"_s, u"qty N(13,3)"_s, u"stno C(4)"_s, u"lotno C(10)"_s}));
}

TEST_F(ScanRecords, ASwitchedOnFieldWithoutAUsableWidthRefusesTheImport)
{
    const Field cases[][3] = {
        {{1, 0, true}, {6, 4, true}, {10, 2, true}},    // goods code of no characters
        {{1, 5, true}, {6, 0, true}, {10, 2, false}},   // quantity of no characters
        {{1, 5, false}, {6, 18, true}, {10, 2, false}}, // quantity wider than a number column
        {{1, 5, false}, {6, 4, false}, {10, 0, true}},  // warehouse code of no characters
    };
    for (const auto &c : cases) {
        m_ui.reset();
        setLayout(c[0], c[1], c[2]);
        QString error;
        EXPECT_FALSE(runtime::getbarcodec({}, &error));
        ASSERT_EQ(m_ui.messages().size(), 1);
        EXPECT_EQ(m_ui.messages()[0].kind, u'S');
        EXPECT_TRUE(error.contains(u"無法匯入"_s)) << error.toStdString();
    }
    // A field switched off may hold any length.
    m_ui.reset();
    setLayout({1, 0, false}, {6, 4, true}, {10, 0, false});
    EXPECT_TRUE(runtime::getbarcodec({}));
    EXPECT_TRUE(m_ui.messages().isEmpty());
}

TEST_F(ScanRecords, EachRecordIsCutIntoItsRowAsTheLayoutSays)
{
    // goods 1-6, quantity 7-14, warehouse 15-17.
    setLayout({1, 6, true}, {7, 8, true}, {15, 3, true});
    struct Case
    {
        QString line;
        QString goods;
        const char *quantity;
        QString warehouse;
    } const cases[] = {
        {u"G001      12.5W1 "_s, u"G001"_s, "12.500", u"W1"_s},  // blanks, then the number
        {u"  G2  12A     W2"_s, u"G2"_s, "12.000", u"W2"_s},     // reading stops at the letter
        {u"G3    A12      W3"_s, u"G3"_s, "0.000", u"W3"_s},     // no leading number
        {u"G4    -3       W4"_s, u"G4"_s, "-3.000", u"W4"_s},    // a sign
        {u"G5    1.23456 W5"_s, u"G5"_s, "1.235", u"W5"_s},      // rounded half away from zero
        {u"      7       W6"_s, QString(), "7.000", u"W6"_s},    // blank goods positions
        {u"G7    5"_s, u"G7"_s, "5.000", QString()},             // the line ends early
        {u"甲乙G8  9     W8"_s, u"甲乙G8"_s, "9.000", u"W8"_s},  // two bytes a character
        {u"甲乙丙   4    W9"_s, u"甲乙丙"_s, "4.000", u"W9"_s},  // three characters fill the code
        {u"G1000丁3      W10"_s, u"G1000"_s, "3.000", u"W10"_s}, // 丁 straddles the edge: left out of both
    };
    QStringList lines;
    for (const Case &c : cases)
        lines << c.line;
    engine::TableCursor *t = importRecords(lines);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rowCount(), qint64(std::size(cases)));
    int ordinal = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(t->number(u"recno1"_s), engine::Decimal::fromInt(++ordinal));
        EXPECT_EQ(t->text(u"goodno"_s), c.goods);
        EXPECT_EQ(t->number(u"tradeqty"_s).toString(3), QString::fromLatin1(c.quantity));
        EXPECT_EQ(t->text(u"stno"_s), c.warehouse);
        EXPECT_EQ(t->text(u"lotno"_s), QString());
        t->next();
    }
}

TEST_F(ScanRecords, FieldsBeyondTheRecordOrSwitchedOffReadBlank)
{
    // A start past the 250 bytes of a record finds nothing, however long the line.
    setLayout({251, 5, true}, {260, 4, true}, {1, 2, true});
    const QString line = u"W1"_s + QString(300, u'9');
    engine::TableCursor *t = importRecords({line, line});
    ASSERT_TRUE(t);
    for (int i = 0; i < 2; ++i, t->next()) {
        EXPECT_EQ(t->text(u"goodno"_s), QString());
        EXPECT_EQ(t->number(u"tradeqty"_s), engine::Decimal());
        EXPECT_EQ(t->text(u"stno"_s), u"W1"_s);
    }

    // A quantity whose positions run past byte 250: the record's end cuts it.
    setLayout({1, 5, false}, {245, 17, true}, {1, 5, false});
    const QByteArray digits = QByteArray(244, ' ') + "1234567890";
    const runtime::ScanReading r =
        runtime::cutScanRecord(runtime::scanRecord(digits), runtime::ScanLayout::fromSettings());
    ASSERT_TRUE(r.quantity);
    EXPECT_EQ(r.quantity->toString(3), u"123456.000"_s);
    EXPECT_EQ(r.goods, QString());
    EXPECT_EQ(r.warehouse, QString());
}

TEST_F(ScanRecords, AQuantityTooLargeForItsColumnIsRefusedWithoutAMessage)
{
    setLayout({1, 2, true}, {3, 5, true}, {1, 2, false});
    engine::TableCursor *t = runtime::createdbf(session(), runtime::tempfile(u'F'), *runtime::getbarcodec({}));
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->appendBlank());
    QString error;
    // N(8,3) holds four digits before the point.
    EXPECT_EQ(runtime::getbarcoder(session(), t->alias(), "G19999", &error), t->alias());
    EXPECT_EQ(runtime::getbarcoder(session(), t->alias(), "G112345", &error), QString());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(m_ui.messages().isEmpty());
    // No current row.
    t->next();
    EXPECT_EQ(runtime::getbarcoder(session(), t->alias(), "G11", &error), QString());
}

// A record is kept as its bytes and cut by bytes, so a byte that is no part of a Big5 character stays in its own field
// and moves none after it; each field is decoded once cut.
TEST_F(ScanRecords, AByteThatBeginsNoCharacterMovesNoField)
{
    // goods 1-4, quantity 5-9, warehouse 10-11.
    setLayout({1, 4, true}, {5, 5, true}, {10, 2, true});
    const runtime::ScanLayout layout = runtime::ScanLayout::fromSettings();
    struct Case
    {
        QByteArray record;
        QString goods;
        const char *quantity;
        QString warehouse;
    } const cases[] = {
        {"G1\xFF   125W", u"G1\uFFFD"_s, "125.000", u"W"_s}, // a stray byte in the code
        {"G1  \xFF"
         "25  W",
         u"G1"_s, "0.000", u"W"_s},                           // in the quantity: it ends the number
        {"G1    125\xFFW", u"G1"_s, "125.000", u"\uFFFDW"_s}, // in the warehouse
        {"G1\x81   125W", u"G1\uFFFD"_s, "125.000", u"W"_s},  // a lead byte without its trail
        {"G12" + engine::big5::encode(u"甲"_s) + "25  W", u"G12"_s, "25.000", u"W"_s}, // 甲 straddles: in neither
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record.toHex().toStdString());
        const runtime::ScanReading r = runtime::cutScanRecord(c.record, layout);
        EXPECT_EQ(r.goods, c.goods);
        ASSERT_TRUE(r.quantity);
        EXPECT_EQ(r.quantity->toString(3), QString::fromLatin1(c.quantity));
        EXPECT_EQ(r.warehouse, c.warehouse);
    }
}

// Records cut one after another give what each gives cut alone: a code repeated from the record before, the same
// code with other blanks around, one byte apart, cut short by the record's end, a Big5 character whole or straddling.
TEST_F(ScanRecords, RecordsCutOneAfterAnotherGiveWhatEachGivesAlone)
{
    // goods 1-4, quantity 5-9, warehouse 10-11.
    setLayout({1, 4, true}, {5, 5, true}, {10, 2, true});
    const runtime::ScanLayout layout = runtime::ScanLayout::fromSettings();
    const QByteArray big5 = engine::big5::encode(u"甲"_s);
    const QByteArray records[] = {
        "G1     1W1",
        "G1     2W1",
        " G1    3W1",
        "G1     3W1",
        "G2     4W2",
        "G2     4W2",
        "G2",
        "",
        "G2",
        "G12" + big5 + "25  W1",
        "G12" + big5 + "25  W1",
        "G1" + big5 + "    5" + big5,
        "G1" + big5 + "    6W" + big5.left(1),
        "G1\xFF     7W1",
        "G1\xFE     7W1",
        "G1     8W1",
    };
    runtime::ScanCutter cutter(layout);
    for (const QByteArray &record : records) {
        SCOPED_TRACE(record.toHex().toStdString());
        const runtime::ScanReading together = cutter.cut(record), alone = runtime::cutScanRecord(record, layout);
        EXPECT_EQ(together.goods, alone.goods);
        EXPECT_EQ(together.warehouse, alone.warehouse);
        ASSERT_EQ(bool(together.quantity), bool(alone.quantity));
        if (alone.quantity) {
            EXPECT_EQ(together.quantity->toString(3), alone.quantity->toString(3));
        }
        // Cut with the goods' bytes handed back: the rest the same, the goods their text.
        QByteArrayView goodsBytes;
        const runtime::ScanReading beside = cutter.cut(record, goodsBytes);
        EXPECT_EQ(runtime::scanCode(goodsBytes), alone.goods);
        EXPECT_TRUE(beside.goods.isNull());
        EXPECT_EQ(beside.warehouse, alone.warehouse);
        EXPECT_EQ(bool(beside.quantity), bool(alone.quantity));
    }
}

// A code field of bytes below 0x80 alone has the text of its bytes without the blanks around them (those
// QString::trimmed takes off: space, tab, line feed, vertical tab, form feed, carriage return; 0x1C is none), the
// decoder's text; two such fields have one text exactly when those bytes are equal. A field of any other byte is
// left to its text.
TEST_F(ScanRecords, AFieldOfAsciiAloneIsItsBytesWithoutTheBlanksAround)
{
    const QByteArray wideSpace = engine::big5::encode(u"\u3000"_s);
    const QByteArray fields[] = {"G1",
                                 "  G1",
                                 "G1\t",
                                 "\x0bG1\x0c\r\n",
                                 "\x1cG1",
                                 "G 1",
                                 "G1\x1f",
                                 "",
                                 "   ",
                                 "\t",
                                 "g1",
                                 "G10",
                                 "G",
                                 QByteArray("\0G1", 3),
                                 wideSpace + "G1",
                                 "G1\xFF",
                                 "\xA4"
                                 "G1"};
    for (const QByteArray &a : fields) {
        SCOPED_TRACE(a.toHex().toStdString());
        const QString text = runtime::scanCode(a), decoded = engine::big5::decode(a).trimmed();
        EXPECT_EQ(text, decoded);
        EXPECT_EQ(text.isNull(), decoded.isNull());
        const std::optional<QByteArrayView> ascii = runtime::asciiScanCode(a);
        EXPECT_EQ(bool(ascii), std::all_of(a.cbegin(), a.cend(), [](char c) { return uchar(c) < 0x80; }));
        if (!ascii)
            continue;
        EXPECT_EQ(QString::fromLatin1(*ascii), text);
        for (const QByteArray &b : fields) {
            const std::optional<QByteArrayView> other = runtime::asciiScanCode(b);
            if (other) {
                EXPECT_EQ(*ascii == *other, text == runtime::scanCode(b)) << b.toHex().toStdString();
            }
        }
    }
}

// The quantity is read digit by digit, never through a binary number, so every quantity the column holds is exact
// and one that no column holds is refused, however many digits it has.
TEST_F(ScanRecords, TheQuantityIsReadExactlyOrRefused)
{
    setLayout({1, 1, false}, {1, 17, true}, {1, 1, false}); // the quantity column: N(20,3)
    const runtime::ScanLayout layout = runtime::ScanLayout::fromSettings();
    const std::pair<const char *, const char *> cases[] = {
        {"9999999999999.999", "9999999999999.999"},
        {"123456789012345.6", "123456789012345.600"},
        {"-12345678901234.5", "-12345678901234.500"},
        {"0.0005", "0.001"}, // half away from zero
        {"-0.0005", "-0.001"},
        {"1.2344999", "1.234"}, // only the first digit past the third decimal rounds
        {"00000000000000012", "12.000"},
        {"12345678901234567", nullptr}, // 17 digits: more than a Decimal holds at 3 decimals
        {"99999999999999999", nullptr}, // the same
        {"9999999999999999.", nullptr},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text);
        const runtime::ScanReading r = runtime::cutScanRecord(text, layout);
        if (!expected) {
            EXPECT_FALSE(r.quantity) << r.quantity->toString().toStdString();
            continue;
        }
        ASSERT_TRUE(r.quantity);
        EXPECT_EQ(r.quantity->toString(3), QString::fromLatin1(expected));
    }
}

TEST_F(ScanRecords, TheFileGivesOneRecordALineInFileOrder)
{
    const QByteArray big5 = engine::big5::encode(u"甲乙"_s);
    // A line cut at 250 bytes never keeps the first half of a character.
    const QByteArray cut = QByteArray(249, 'y') + big5;
    const QString path = writeFile("A1 \r\n\r\n" + big5 + "B2\n" + QByteArray(260, 'x') + "\n" + cut + "\n\x1a");
    const std::optional<runtime::ScanRecords> records = runtime::readScanRecords(path);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 5);
    EXPECT_EQ(records->at(0), "A1 ");
    EXPECT_EQ(records->at(1), ""); // an empty line is a blank record
    EXPECT_EQ(records->at(2), big5 + "B2");
    EXPECT_EQ(records->at(3), QByteArray(250, 'x'));
    EXPECT_EQ(records->at(4), QByteArray(249, 'y'));
}

// Carriage returns, line feeds and the two together each end a line, alone or mixed in one file.
TEST_F(ScanRecords, EachLineEndEndsARecord)
{
    const std::pair<QByteArray, QList<QByteArray>> cases[] = {
        {"A1\rB2\rC3\r", {"A1", "B2", "C3"}},
        {"A1\nB2\nC3", {"A1", "B2", "C3"}},
        {"A1\r\nB2\r\n", {"A1", "B2"}},
        {"A1\rB2\nC3\r\nD4", {"A1", "B2", "C3", "D4"}},
        {"A1\r\rB2\n\r\n", {"A1", "", "B2", ""}},
        {"A1\r\x1a\r", {"A1"}},
        {"", {}},
    };
    for (const auto &[bytes, expected] : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const runtime::ScanRecords records = runtime::ScanRecords::fromBytes(bytes);
        QList<QByteArray> got;
        for (const QByteArrayView record : records)
            got << record.toByteArray();
        EXPECT_EQ(got, expected);
    }
    // Lines of every length up to three words of eight bytes, of bytes next to the line ends' and with their high bit,
    // so that each end falls at every place of a word.
    const QByteArray near("\x0b\x0c\x8a\x8d\x09\x0eA\xff\x1a", 9);
    for (const QByteArray &end : {QByteArray("\r"), QByteArray("\n"), QByteArray("\r\n")}) {
        QByteArray bytes;
        QList<QByteArray> lines;
        for (int length = 0; length <= 24; ++length) {
            QByteArray line;
            for (int i = 0; i < length; ++i)
                line += near.at((i + length) % near.size());
            lines << line;
            bytes += line + end;
        }
        SCOPED_TRACE(end.toHex().toStdString());
        QList<QByteArray> got;
        for (const QByteArrayView record : runtime::ScanRecords::fromBytes(bytes))
            got << record.toByteArray();
        EXPECT_EQ(got, lines);
    }
}

// Only a regular file within the bound is read: a missing file, a folder, a named pipe, a link to a device and a file
// past the bound (sparse: nothing written) are refused at once, each named, without waiting for a pipe's writer or
// reading the device.
TEST_F(ScanRecords, OnlyARegularFileWithinTheBoundIsRead)
{
    const QString dir = m_folder.path();
    const auto sized = [](qint64 size) {
        return [size](const QString &p) {
            QFile f(p);
            return f.open(QIODevice::WriteOnly) && f.resize(size);
        };
    };
    struct Case
    {
        const char *name;
        std::function<bool(const QString &)> make;
        QString says;
    } const cases[] = {
        {"missing", [](const QString &) { return true; }, u"找不到"_s},
        {"folder", [](const QString &p) { return QDir().mkdir(p); }, u"不是一般檔案"_s},
        {"named pipe", [](const QString &p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         u"不是一般檔案"_s},
        {"link to /dev/zero", [](const QString &p) { return QFile::link(u"/dev/zero"_s, p); }, u"不是一般檔案"_s},
        {"one byte past the bound", sized(runtime::MaxScanFileBytes + 1), u"過大"_s},
        {"2 GB", sized(qint64(2) << 30), u"過大"_s},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + u"/scan%1.txt"_s.arg(++n);
        ASSERT_TRUE(c.make(path));
        QString error;
        EXPECT_FALSE(runtime::readScanRecords(path, &error));
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
    }
}

// The name check reads the file's name, whatever the folders of the path are called.
TEST_F(ScanRecords, TheNameCheckReadsTheFileNameNotThePath)
{
    const std::pair<const char *, bool> cases[] = {
        {"/tmp/count.txt", true},      {"count.TXT", true},
        {"count.txt.old", true}, // ".TXT" anywhere in the name
        {"C:\\TEMP\\COUNT.TXT", true}, {"/tmp/in.TXT/../secret", false},
        {"/tmp/scan.txt/", false},     {"/data.txt/count.csv", false},
    };
    for (const auto &[path, ok] : cases)
        EXPECT_EQ(runtime::isScannerFileName(QString::fromLatin1(path)), ok) << path;
}
