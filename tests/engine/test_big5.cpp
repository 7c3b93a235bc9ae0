#include "engine/big5.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QStringList>

#include <algorithm>
#include <climits>
#include <random>
#include <tuple>

using namespace Qt::StringLiterals;
namespace big5 = engine::big5;

namespace {

std::string show(const QString &s)
{
    return "\"" + s.toStdString() + "\"";
}

int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

TEST(Big5Converter, IcuBig5IsAvailableByName)
{
    EXPECT_EQ(big5::converterName(), u"Big5"_s);
}

TEST(Big5Width, AsciiOneOtherTwo)
{
    // é is not in Big5, 😀 is one character outside the BMP, U+3000 is the full-width blank.
    const struct
    {
        QString s;
        int width;
    } cases[] = {
        {u""_s, 0},  {u"ABC"_s, 3}, {u"中文"_s, 4}, {u"A中"_s, 3},    {u"\t"_s, 1},
        {u"é"_s, 2}, {u"😀"_s, 2},   {u"A😀B"_s, 4},  {u"\u3000"_s, 2}, {u"ＡＢ"_s, 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(big5::width(c.s), c.width) << show(c.s);
}

TEST(Big5Cut, NeverInsideACharacter)
{
    const struct
    {
        QString s;
        int n;
        QString cut;
    } cases[] = {
        {u"A中文"_s, 5, u"A中文"_s}, {u"A中文"_s, 4, u"A中"_s}, {u"A中文"_s, 3, u"A中"_s}, {u"A中文"_s, 2, u"A"_s},
        {u"A中文"_s, 1, u"A"_s},     {u"A中文"_s, 0, u""_s},    {u"中"_s, 1, u""_s},       {u"ABC"_s, -1, u""_s},
        {u"ABC"_s, 10, u"ABC"_s},    {u"A😀B"_s, 2, u"A"_s},     {u"A😀B"_s, 3, u"A😀"_s},    {u""_s, 3, u""_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(show(c.s) + " at " + std::to_string(c.n));
        EXPECT_EQ(big5::cut(c.s, c.n), c.cut);
        const QString padded = big5::pad(c.s, c.n);
        EXPECT_EQ(big5::width(padded), std::max(c.n, 0));
        EXPECT_TRUE(padded.startsWith(c.cut));
        EXPECT_EQ(big5::rtrim(padded), big5::rtrim(c.cut));
    }
    EXPECT_EQ(big5::pad(u"A中文"_s, 4), u"A中 "_s);
    EXPECT_EQ(big5::pad(u"中"_s, 1), u" "_s);
    EXPECT_EQ(big5::pad(u"AB"_s, 5), u"AB   "_s);
}

TEST(Big5Rtrim, OnlyTrailingBlanks)
{
    EXPECT_EQ(big5::rtrim(u"AB  "_s), u"AB"_s);
    EXPECT_EQ(big5::rtrim(u"   "_s), u""_s);
    EXPECT_EQ(big5::rtrim(u" A"_s), u" A"_s);
    EXPECT_EQ(big5::rtrim(u"中\u3000"_s), u"中\u3000"_s); // the full-width blank is a character
    EXPECT_EQ(big5::rtrim(u"A\t"_s), u"A\t"_s);
}

// A code as a look-up takes it: whole when it fits its field (trailing blanks aside), none when it is wider, so
// a code is never found as its cut prefix.
TEST(Big5FittedKey, WholeOrNone)
{
    struct Case
    {
        QString s;
        int n;
        std::optional<QString> key;
    };
    const Case cases[] = {
        {u"G1"_s, 20, u"G1"_s},
        {u"G1      "_s, 2, u"G1"_s},
        {u"ABCDEFGHIJKLMNOPQRST"_s, 20, u"ABCDEFGHIJKLMNOPQRST"_s},
        {u"ABCDEFGHIJKLMNOPQRSTU"_s, 20, std::nullopt},
        {u"ABCDEFGHIJKLMNOPQRST"_s + QString(21, u'X'), 20, std::nullopt},
        {u"中文貨號"_s, 8, u"中文貨號"_s},
        {u"中文貨號"_s, 7, std::nullopt}, // the cut would be 中文貨, another code
        {u" A"_s, 2, u" A"_s},
        {QString(), 10, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(big5::fittedKey(c.s, c.n), c.key) << qPrintable(c.s) << " in " << c.n;
}

TEST(Big5Codec, EncodeAndDecode)
{
    EXPECT_EQ(big5::encode(u"又三"_s), QByteArray("\xA4\x53\xA4\x54"));
    EXPECT_EQ(big5::encode(u"A中"_s), QByteArray("A\xA4\xA4"));
    EXPECT_EQ(big5::encode(u"€\u3000"_s), QByteArray("\xA3\xE1\xA1\x40"));
    // A character Big5 lacks keeps its two bytes.
    EXPECT_EQ(big5::encode(u"éA😀"_s), QByteArray("??A??"));
    // Two codes for 十: the converter writes A451; both read back as 十.
    EXPECT_EQ(big5::encode(u"十"_s), QByteArray("\xA4\x51"));
    EXPECT_EQ(big5::decode(QByteArray("\xA2\xCC")), u"十"_s);

    const QString mixed = u"Code A-1 中文 ＡＢ，○● 香港 \u3000end"_s;
    const QByteArray bytes = big5::encode(mixed);
    EXPECT_EQ(bytes.size(), big5::width(mixed));
    EXPECT_EQ(big5::decode(bytes), mixed);

    const struct
    {
        QByteArray bytes;
        QString text;
    } broken[] = {
        {QByteArray("\xA4"), u"\uFFFD"_s}, // lead byte at the end
        {QByteArray("\xA4\x0A"
                    "A"),
         u"\uFFFD\nA"_s}, // not a trail byte: read on its own
        {QByteArray("\x80\xFF"), u"\uFFFD\uFFFD"_s},
        {QByteArray("\xA3\xE2"), u"\uFFFD"_s}, // a well-formed code the code page leaves unmapped
        {QByteArray("\xA4\x41"), u"乙"_s},     // 0x41 is a trail byte here
    };
    for (const auto &c : broken)
        EXPECT_EQ(big5::decode(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

struct Order
{
    QString a;
    QString b;
    int expected;
};

const Order orderCases[] = {
    {u"AB"_s, u"AB  "_s, 0},                               // trailing blanks do not count
    {u""_s, u"   "_s, 0},         {u""_s, u"A"_s, -1},     // empty first
    {u""_s, u" A"_s, -1},         {u" Z"_s, u"0"_s, -1},   // a leading blank sorts before digits
    {u" "_s, u"A"_s, -1},         {u"10"_s, u"2"_s, -1},   // byte order, not numeric
    {u"又"_s, u"三"_s, -1},                                // A453 before A454
    {u"三"_s, u"中"_s, -1},                                // A454 before A4A4
    {u"Z"_s, u"一"_s, -1},                                 // ASCII before Chinese
    {u"z"_s, u"\u3000"_s, -1},                             // the full-width blank is A140
    {u"\u3000"_s, u"一"_s, -1},                            // A140 before A440
    {u"ＡＢ"_s, u"一"_s, -1},                              // full-width letters (A2CF) before the characters
    {u"B"_s, u"a"_s, -1},                                  // case matters: 0x42 before 0x61
    {u"AB"_s, u"ABC"_s, -1},      {u"AB"_s, u"AB\t"_s, 1}, // the shorter side goes on as blanks
    {u"A中"_s, u"A中文"_s, -1},   {u"中"_s, u"é"_s, -1},   // Big5 lacks é: after every Big5 character
    {u"é"_s, u"😀"_s, -1},                                  // among those, by code point
    {u"\uF6B1"_s, u"é"_s, -1},                             // a user-defined character (C6A1) is still Big5
    {u"中文A"_s, u"中文B"_s, -1}, {u"中文"_s, u"中文"_s, 0},
};

TEST(Big5Compare, OrderTable)
{
    for (const Order &c : orderCases) {
        SCOPED_TRACE(show(c.a) + " vs " + show(c.b));
        EXPECT_EQ(big5::compare(c.a, c.b), c.expected);
        EXPECT_EQ(big5::compare(c.b, c.a), -c.expected);
        const QByteArray a = c.a.toUtf8();
        const QByteArray b = c.b.toUtf8();
        EXPECT_EQ(big5::compareUtf8(a.constData(), int(a.size()), b.constData(), int(b.size())), c.expected);
        EXPECT_EQ(big5::compareUtf8(b.constData(), int(b.size()), a.constData(), int(a.size())), -c.expected);
        EXPECT_EQ(big5::equal(c.a, c.b), c.expected == 0);
    }
}

TEST(Big5Compare, MalformedUtf8SortsLastAndEmptyNeedsNoPointer)
{
    const char bad[] = "\xFF";
    const QByteArray emoji = u"😀"_s.toUtf8();
    EXPECT_EQ(big5::compareUtf8(bad, 1, emoji.constData(), int(emoji.size())), 1);
    EXPECT_EQ(big5::compareUtf8(bad, 1, "A", 1), 1);
    EXPECT_EQ(big5::compareUtf8("\xE4\xB8", 2, "\xE4\xB8\xAD", 3), 1); // cut sequence vs 中
    // The same bytes ahead of the place the texts part, and that place inside a sequence on one side only: the
    // sequence is read whole (中 against a cut one; 文 against 中 after the same first byte).
    EXPECT_EQ(big5::compareUtf8("\xE4\xB8"
                                "A",
                                3, "\xE4\xB8\xAD", 3),
              1);
    EXPECT_EQ(big5::compareUtf8("\xE4\xB8\xAD"
                                "A",
                                4, "\xE4\xB8\xAD\xE4\xB8", 5),
              -1);
    // 万 (E4 B8 87, Big5 C945) after 丈 (E4 B8 88, A456): the bytes that part them are not what orders them.
    EXPECT_EQ(big5::compareUtf8("\xE4\xB8\x87", 3, "\xE4\xB8\x88", 3), 1);
    EXPECT_EQ(big5::compareUtf8("AB\xE4\xB8\x87", 5,
                                "AB\xE4\xB8\x88"
                                "C",
                                6),
              1);
    EXPECT_EQ(big5::compareUtf8(nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(big5::compareUtf8(nullptr, 0, "  ", 2), 0);
    EXPECT_EQ(big5::compareUtf8(nullptr, 0, "A", 1), -1);
}

// The order must be the order of the blank-padded Big5 bytes, whatever the mix of characters.
TEST(Big5Compare, AgreesWithPaddedBig5Bytes)
{
    const QString alphabet = u" \t09AZaz~又三中文一十卅＼，\u3000"_s;
    std::mt19937 rng(950);
    std::uniform_int_distribution<int> len(0, 6);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    QStringList texts;
    for (int i = 0; i < 300; ++i) {
        QString s;
        for (int n = len(rng); n > 0; --n)
            s += alphabet.at(pick(rng));
        texts << s;
    }
    auto padded = [](const QString &s, qsizetype n) {
        QByteArray b = big5::encode(s);
        return b + QByteArray(std::max<qsizetype>(0, n - b.size()), ' ');
    };
    for (const QString &a : std::as_const(texts)) {
        for (const QString &b : std::as_const(texts)) {
            const qsizetype n = std::max(big5::width(a), big5::width(b));
            const int expected = sign(padded(a, n).compare(padded(b, n)));
            const QByteArray ua = a.toUtf8();
            const QByteArray ub = b.toUtf8();
            ASSERT_EQ(big5::compare(a, b), expected) << show(a) << " vs " << show(b);
            ASSERT_EQ(big5::compareUtf8(ua.constData(), int(ua.size()), ub.constData(), int(ub.size())), expected)
                << show(a) << " vs " << show(b);
        }
    }
}

struct MidCase
{
    int pos;
    int len;
    QString expected;
};

// Decoding a stored value and taking its width in one pass gives what measuring and Qt's decoder give apart:
// random byte strings built from ASCII runs, two-, three- and four-byte sequences and their broken forms.
TEST(Big5Utf8, DecodingWithTheWidthAgreesWithMeasuringAndQtsDecoder)
{
    const QList<QByteArray> pieces{"A",
                                   "abcdefghij",
                                   " ",
                                   "\xC3\xA9",
                                   "\xE4\xB8\xAD",
                                   "\xE6\x96\x87",
                                   "\xF0\x9F\x98\x80",
                                   "\xE3\x80\x80",
                                   "\x80",
                                   "\xFF",
                                   "\xC0\xAF",
                                   "\xED\xA0\x80",
                                   "\xE4\xB8",
                                   "\xF4\x90\x80\x80",
                                   "\xEF\xBF\xBD",
                                   QByteArray(1, '\0')};
    std::mt19937 rng(950);
    std::uniform_int_distribution<int> count(0, 12);
    std::uniform_int_distribution<int> pick(0, int(pieces.size()) - 1);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        for (int i = count(rng); i > 0; --i)
            bytes += pieces[pick(rng)];
        SCOPED_TRACE(bytes.toHex().toStdString());
        qsizetype width = -1, units = -1;
        const bool wellFormed = big5::measureUtf8(bytes.constData(), bytes.size(), &width, &units);
        std::vector<char16_t> out(size_t(bytes.size()) + 1);
        qsizetype decodedWidth = -1;
        const qsizetype decoded =
            big5::decodeUtf8(bytes.constData(), bytes.size(), out.data(), bytes.size(), &decodedWidth);
        ASSERT_EQ(decoded >= 0, wellFormed);
        if (!wellFormed)
            continue;
        const QString text(reinterpret_cast<const QChar *>(out.data()), decoded);
        EXPECT_EQ(text, QString::fromUtf8(bytes));
        EXPECT_EQ(decoded, units);
        EXPECT_EQ(decodedWidth, width);
        EXPECT_EQ(decodedWidth, big5::width(text));
        // Room for one unit less than the text needs is refused, never overrun.
        if (decoded > 0) {
            std::vector<char16_t> tight(size_t(decoded - 1) + 1, u'#');
            EXPECT_EQ(big5::decodeUtf8(bytes.constData(), bytes.size(), tight.data(), decoded - 1, &decodedWidth), -1);
            EXPECT_EQ(tight.back(), u'#');
        }
    }
}

TEST(Big5Mid, ByteSubstringWithoutHalves)
{
    const QString s = u"AB中文CD"_s; // A1 B2 中3-4 文5-6 C7 D8
    const MidCase cases[] = {
        {1, 2, u"AB"_s},     {2, 2, u"B"_s},  {3, 2, u"中"_s},
        {4, 2, u""_s},       {4, 3, u"文"_s}, {3, 4, u"中文"_s},
        {2, 6, u"B中文C"_s}, {7, 5, u"CD"_s}, {8, 1, u"D"_s},
        {9, 1, u""_s},       {100, 5, u""_s}, {1, 0, u""_s},
        {1, -3, u""_s},      {0, 2, u"AB"_s}, {-5, 1, u"A"_s},
        {1, 100, s},         {1, INT_MAX, s}, {INT_MAX, INT_MAX, u""_s},
    };
    for (const MidCase &c : cases)
        EXPECT_EQ(big5::mid(s, c.pos, c.len), c.expected) << c.pos << "," << c.len;

    const QString chinese = QString(250, u'中'); // 500 bytes
    EXPECT_EQ(big5::mid(chinese, 499, 5), u"中"_s);
    EXPECT_EQ(big5::mid(chinese, 500, 1), u""_s);
    EXPECT_EQ(big5::mid(chinese, 501, 1), u""_s);
    const QString ascii = QString(498, u'x') + u"YZ"_s;
    EXPECT_EQ(big5::mid(ascii, 499, 5), u"YZ"_s);
    EXPECT_EQ(big5::mid(ascii, 501, 1), u""_s);
    EXPECT_EQ(big5::mid(u""_s, 1, 1), u""_s);
}

// On the bytes of well-formed text the byte cut agrees with mid() on the decoded text, whether the bytes up to the
// cut's end are ASCII alone or not (a text of ASCII first, longer than eight bytes, then Big5); a byte that begins no
// character is one byte of its own and moves nothing after it.
TEST(Big5Mid, TheByteCutAgreesAndKeepsStrayBytesInPlace)
{
    for (const QString &s : {u"AB中文CD"_s, u"ABCDEFGHIJKLMNOPQRS中T"_s}) {
        const QByteArray bytes = big5::encode(s);
        for (int pos = -1; pos <= 24; ++pos)
            for (int len : {-1, 0, 1, 2, 3, 4, 7, 8, 9, 17, 100, INT_MAX})
                EXPECT_EQ(big5::decode(big5::midBytes(bytes, pos, len)), big5::mid(s, pos, len))
                    << qPrintable(s) << " " << pos << "," << len;
    }
    const QByteArray bytes = big5::encode(u"AB中文CD"_s);
    EXPECT_EQ(big5::midBytes(bytes, INT_MAX, INT_MAX), QByteArrayView());

    const QByteArray zhong = big5::encode(u"中"_s);
    const std::tuple<QByteArray, int, int, QByteArray> cases[] = {
        {"AB\xFF"
         "CD",
         3, 2,
         "\xFF"
         "C"}, // 0xFF begins no character
        {"AB\xFF"
         "CD",
         4, 2, "CD"},
        {"A\x81"
         "1B",
         2, 2,
         "\x81"
         "1"},                                       // a lead byte before a byte that cannot be its trail
        {"A" + zhong + "\xFF", 3, 2, "\xFF"},        // 中 straddles the start
        {"AB" + zhong.left(1), 3, 1, zhong.left(1)}, // a lead byte that ends the bytes is a byte of its own
    };
    for (const auto &[in, pos, len, expected] : cases)
        EXPECT_EQ(big5::midBytes(in, pos, len), expected) << in.toHex().constData() << " " << pos << "," << len;
}

struct ReplaceCase
{
    QString s;
    int pos;
    int len;
    QString value;
    QString expected;
};

TEST(Big5ReplaceBytes, KeepsEveryOtherBytePosition)
{
    const QString s = u"AB中文CD"_s;
    const ReplaceCase cases[] = {
        {s, 3, 2, u"XY"_s, u"ABXY文CD"_s},
        {s, 4, 2, u"XY"_s, u"AB XY CD"_s}, // both neighbours cut in two: their outer halves become blanks
        {s, 1, 2, u"中"_s, u"中中文CD"_s},
        {s, 1, 3, u"中"_s, u"中  文CD"_s},   // value padded, the cut 中 leaves a blank
        {s, 2, 2, u"中文"_s, u"A中 文CD"_s}, // value cut at 2 bytes
        {s, 2, 1, u"中"_s, u"A 中文CD"_s},   // a two-byte value does not fit one byte
        {s, 7, 2, u"xy"_s, u"AB中文xy"_s},
        {s, 7, 4, u"WXYZ"_s, u"AB中文WXYZ"_s},  // s grows
        {s, 12, 2, u"Z"_s, u"AB中文CD   Z "_s}, // s padded up to the position
        {u""_s, 3, 2, u"中"_s, u"  中"_s},
        {s, 1, 0, u"X"_s, s},
        {s, 0, 1, u"X"_s, u"XB中文CD"_s},
        {s, 1, 8, u""_s, u"        "_s},
    };
    for (const ReplaceCase &c : cases) {
        SCOPED_TRACE(show(c.s) + " at " + std::to_string(c.pos) + "," + std::to_string(c.len) + " <- " + show(c.value));
        const QString r = big5::replaceBytes(c.s, c.pos, c.len, c.value);
        EXPECT_EQ(r, c.expected);
        if (c.len > 0) {
            const int first = std::max(c.pos, 1);
            EXPECT_EQ(big5::width(r), std::max(big5::width(c.s), first - 1 + c.len));
            EXPECT_EQ(big5::rtrim(big5::mid(r, first, c.len)), big5::rtrim(big5::cut(c.value, c.len)));
        }
    }
}

TEST(Big5ReplaceBytes, LoneSurrogatesNeverJoinAcrossTheReplacement)
{
    // A lone surrogate is two bytes wide, as any character outside Big5; joined with its neighbour into one
    // character the text would shrink by two and every later byte would move.
    const QChar high(0xD83D), low(0xDE00);
    const ReplaceCase cases[] = {
        {u"A"_s + high + u"B"_s, 4, 3, low + u"x"_s, u"A\uFFFD\uFFFDx"_s},
        {u"XY"_s + low + u"C"_s, 1, 2, QString(high), u"\uFFFD\uFFFDC"_s},
        {u"A\U0001F600B"_s, 4, 1, u"x"_s, u"A\U0001F600x"_s}, // a real pair stays one character
    };
    for (const ReplaceCase &c : cases) {
        SCOPED_TRACE(show(c.s) + " at " + std::to_string(c.pos) + "," + std::to_string(c.len) + " <- " + show(c.value));
        const QString r = big5::replaceBytes(c.s, c.pos, c.len, c.value);
        EXPECT_EQ(r, c.expected);
        EXPECT_EQ(big5::width(r), std::max(big5::width(c.s), c.pos - 1 + c.len));
    }
}

// The collation inside SQLite: ORDER BY, equality and an index over it.
class Big5Collation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        ASSERT_TRUE(big5::registerCollation(m_db));
        exec("CREATE TABLE t(recno INTEGER PRIMARY KEY, name TEXT NOT NULL COLLATE BIG5)");
        exec("CREATE INDEX t_name ON t(name)");
    }
    void TearDown() override { sqlite3_close(m_db); }

    void exec(const char *sql)
    {
        char *err = nullptr;
        ASSERT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    }
    void insert(const QString &name)
    {
        sqlite3_stmt *st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(m_db, "INSERT INTO t(name) VALUES (?)", -1, &st, nullptr), SQLITE_OK);
        const QByteArray u = name.toUtf8();
        sqlite3_bind_text(st, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }
    QStringList select(const char *sql, const QString &param = {})
    {
        QStringList out;
        sqlite3_stmt *st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
        const QByteArray u = param.toUtf8();
        if (sqlite3_bind_parameter_count(st) > 0)
            sqlite3_bind_text(st, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    }

    sqlite3 *m_db = nullptr;
};

TEST_F(Big5Collation, OrderByEqualityAndRanges)
{
    const QStringList sorted = {u""_s,  u" Z"_s, u"10"_s, u"2"_s,  u"A"_s,    u"AB"_s, u"AB  "_s,
                                u"a"_s, u"又"_s, u"三"_s, u"中"_s, u"中文"_s, u"é"_s};
    // Insert in a scrambled order; recno breaks the tie between the equal "AB" and "AB  ".
    for (int i : {7, 3, 12, 0, 9, 5, 1, 11, 4, 8, 2, 10})
        insert(sorted.at(i));
    insert(sorted.at(6));
    EXPECT_EQ(select("SELECT name FROM t ORDER BY name, recno"), sorted);
    EXPECT_EQ(select("SELECT name FROM t INDEXED BY t_name ORDER BY name DESC LIMIT 3"),
              (QStringList{u"é"_s, u"中文"_s, u"中"_s}));
    EXPECT_EQ(select("SELECT name FROM t WHERE name = ? ORDER BY recno", u"AB"_s), (QStringList{u"AB"_s, u"AB  "_s}));
    EXPECT_EQ(select("SELECT name FROM t INDEXED BY t_name WHERE name >= ? ORDER BY name", u"三"_s),
              (QStringList{u"三"_s, u"中"_s, u"中文"_s, u"é"_s}));
    EXPECT_EQ(select("SELECT name FROM t INDEXED BY t_name WHERE name < ? ORDER BY name", u"1"_s),
              (QStringList{u""_s, u" Z"_s}));
}

TEST_F(Big5Collation, UniqueIndexTreatsTrailingBlanksAsEqual)
{
    exec("CREATE UNIQUE INDEX t_unique ON t(name)");
    insert(u"中文"_s);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(m_db, "INSERT INTO t(name) VALUES ('中文  ')", -1, &st, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(st), SQLITE_CONSTRAINT);
    sqlite3_finalize(st);
}

} // namespace
