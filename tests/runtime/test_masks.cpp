/*
 * Checks the formatting and key helpers against tables of inputs and expected results: input
 * masks, comma pictures, amounts with separators, the Enter key rule and amounts in Chinese
 * capital numerals. Each test walks its own case array and calls one helper directly, with no
 * fixture or shared state. The inputs are streamed into most checks, so a failing row can be told
 * from its neighbours.
 */
#include "runtime/masks.h"

#include <gtest/gtest.h>

#include <QString>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace {

struct ImkCase
{
    int width;
    // Text rather than a number because blank and non-digit values are valid input and mean no
    // decimals.
    QString decimals;
    QString mask;
};

TEST(Getimk, MasksForWidthAndDecimals)
{
    const ImkCase cases[] = {
        {13, u"3"_s, u"999999999.999"_s},
        {14, u"2"_s, u"99999999999.99"_s},
        {14, u"0"_s, u"99999999999999"_s},
        {14, u" "_s, u"99999999999999"_s}, // blank decimals: no point
        {14, QString(), u"99999999999999"_s},
        {14, u"x"_s, u"99999999999999"_s},
        {3, u"5"_s, u".99"_s}, // more decimals than the box holds: never wider than the box
        {0, u"2"_s, QString()},
    };
    for (const ImkCase &c : cases) {
        const QString mask = runtime::getimk(c.width, c.decimals);
        EXPECT_EQ(mask, c.mask) << c.width << " " << c.decimals.toStdString();
        // The point counts towards the width: width 13 with 3 decimals gives nine nines, the point
        // and three nines.
        EXPECT_EQ(mask.size(), std::max(c.width, 0)) << c.width << " " << c.decimals.toStdString();
    }
}

struct PicCase
{
    int width;
    int decimals;
    QString picture;
};

TEST(Getpiccomma, PicturesForWidthAndDecimals)
{
    // The width covers separators and point. For 14 and 1, twelve places remain before the point;
    // cut there, the picture would start with a comma, so a nine goes in front and the result is
    // 15 wide. Width 40 shows the upper limit of nineteen nines.
    const PicCase cases[] = {
        {14, 0, u"99,999,999,999"_s},
        {14, 2, u"999,999,999.99"_s},
        {14, 4, u"9,999,999.9999"_s},
        {14, 1, u"9,999,999,999.9"_s}, // cut before a separator: a nine in front, one wider
        {13, 0, u"9,999,999,999"_s},
        {11, 7, u"999.9999999"_s},
        {14, 9, u"99,999.9999999"_s}, // at most seven decimals
        {40, 0, u"9,999,999,999,999,999,999"_s},
    };
    for (const PicCase &c : cases)
        EXPECT_EQ(runtime::getpiccomma(c.width, c.decimals), c.picture) << c.width << "," << c.decimals;
}

struct CommaCase
{
    QString value;
    int width;
    int decimals;
    QString text; // before alignment
    // Least length of the result with its leading blanks; it is larger than width because
    // separators need room.
    int field;
};

TEST(Getcomma, SeparatorsRoundingAndAlignment)
{
    const CommaCase cases[] = {
        {u"7654321.987"_s, 14, 2, u"7,654,321.99"_s, 17},
        {u"-9876.5"_s, 14, 2, u"-9,876.50"_s, 17},
        {u"-0.5"_s, 14, 2, u"-0.50"_s, 17},
        {u"7654321"_s, 14, 0, u"7,654,321"_s, 18},
        {u"-0.004"_s, 14, 2, u"0.00"_s, 17},  // rounds to zero: no sign
        {u"0.005"_s, 14, 2, u"0.01"_s, 17},   // half away from zero
        {u"-0.005"_s, 14, 2, u"-0.01"_s, 17}, // half away from zero
        {u"999.5"_s, 13, 0, u"1,000"_s, 16},
        {u"123"_s, 13, 3, u"123.000"_s, 15},
        {u"1234567890123"_s, 6, 0, u"1,234,567,890,123"_s, 7}, // wider than the field: not cut
    };
    // Together the three checks prove right alignment: 7,654,321.99 has 12 characters in a field
    // of 17, so five blanks stand in front. A text longer than its field sets the length itself.
    for (const CommaCase &c : cases) {
        const QString got = runtime::getcomma(Decimal::fromString(c.value), c.width, c.decimals);
        EXPECT_EQ(got.trimmed(), c.text) << c.value.toStdString();
        EXPECT_EQ(got.size(), std::max<qsizetype>(c.field, c.text.size())) << c.value.toStdString();
        EXPECT_TRUE(got.endsWith(c.text)) << c.value.toStdString();
    }
}

TEST(Appendkey, DownArrowOnlyForEnterWhileAddingOrEditing)
{
    struct Case
    {
        int key;
        int state;
        bool down;
    };
    // Enter is accepted as code 13 and as Qt's two key values, which differ from 13, and only in
    // states 1 and 3.
    const Case cases[] = {
        {13, 1, true},
        {13, 3, true},
        {13, 2, false},
        {13, 4, false},
        {13, 7, false},
        {9, 1, false},
        {27, 3, false},
        {0, 1, false},
        {Qt::Key_Return, 1, true},
        {Qt::Key_Enter, 3, true},
        {Qt::Key_Return, 2, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(runtime::appendkey(c.key, c.state), c.down) << c.key << " state " << c.state;
}

struct CapCase
{
    // Held as text so that amounts such as 2.49 never pass through a binary floating-point
    // literal.
    QString amount;
    QString text;
};

TEST(Capprice, ChineseCapitalNumerals)
{
    // Amounts are rounded to whole units first, halves away from zero, and the sign is decided
    // afterwards, so -0.4 has none. Digits are read in groups of four: 12000050000 splits into
    // 120, 0005 and 0000, giving 壹佰貳拾億, then 伍萬, then nothing. A zero digit drops its place unit
    // too, and an empty group its group unit.
    const CapCase cases[] = {
        {u"0"_s, u"圓整"_s},
        {u"0.4"_s, u"圓整"_s},
        {u"10"_s, u"壹拾圓整"_s},
        {u"105"_s, u"壹佰伍圓整"_s},
        {u"1005"_s, u"壹仟伍圓整"_s},
        {u"1050"_s, u"壹仟伍拾圓整"_s},
        {u"10000"_s, u"壹萬圓整"_s},
        {u"20300"_s, u"貳萬參佰圓整"_s},
        {u"1010101"_s, u"壹佰壹萬壹佰壹圓整"_s},
        {u"98765432"_s, u"玖仟捌佰柒拾陸萬伍仟肆佰參拾貳圓整"_s},
        {u"99999999"_s, u"玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖圓整"_s},
        {u"2.5"_s, u"參圓整"_s},
        {u"2.49"_s, u"貳圓整"_s},
        {u"-1000"_s, u"＜負＞壹仟圓整"_s},
        {u"-2.5"_s, u"＜負＞參圓整"_s},
        {u"-0.4"_s, u"圓整"_s}, // nothing left to be negative
        // A hundred million and more keep every digit.
        {u"100000000"_s, u"壹億圓整"_s},
        {u"987654321"_s, u"玖億捌仟柒佰陸拾伍萬肆仟參佰貳拾壹圓整"_s},
        {u"100000001"_s, u"壹億壹圓整"_s},
        {u"1000000000000"_s, u"壹兆圓整"_s},
        {u"12000050000"_s, u"壹佰貳拾億伍萬圓整"_s},
    };
    for (const CapCase &c : cases) {
        const QString got = runtime::capprice(Decimal::fromString(c.amount));
        EXPECT_EQ(got, c.text) << c.amount.toStdString() << " -> " << got.toStdString();
        // No zero character, and no place unit ever follows a left-out digit.
        EXPECT_FALSE(got.contains(u'零')) << c.amount.toStdString();
    }
}

} // namespace
