/*
 * Pins down Decimal, a signed 64-bit count of units together with a scale of 0 to 9 decimals.
 * Tables of text cases are turned into values by dec(), put through one operation and compared as
 * text through str(), so parse() and toString() stand behind nearly every check and have tests of
 * their own. Loops that work on raw units cover the edges of field widths and of the 64-bit range.
 * Checked functions answer an impossible result with nullopt, while the plain operators give up
 * decimals or saturate.
 */
#include "engine/decimal.h"

#include <gtest/gtest.h>

#include <limits>

using engine::Decimal;

namespace {

// The range is symmetric: -Max64 is the lowest value accepted, one above the lowest int64_t, so
// changing the sign of a value cannot overflow.
constexpr int64_t Max64 = std::numeric_limits<int64_t>::max();

// EXPECT is used because ASSERT cannot stand in a function that returns a value. Text that does
// not parse marks the test failed and continues as zero, so look for this failure first when later
// figures are off.
Decimal dec(const char *text)
{
    const std::optional<Decimal> d = Decimal::parse(QString::fromLatin1(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

std::string str(const Decimal &d)
{
    return d.toString().toStdString();
}

// Rounding is half away from zero in every operation that drops digits.
struct RoundCase
{
    const char *value;
    int decimals;
    const char *expected;
};

// Besides ties of both signs, the table holds a carry that lengthens the number (99.995 gives
// 100.00), a negative that rounds to zero and loses its sign (-0.004 gives 0.00), and scales above
// the value's own, where zeros are added (1.5 at 3 gives 1.500).
const RoundCase roundCases[] = {
    {"2.5", 0, "3"},        {"-2.5", 0, "-3"},        {"0.5", 0, "1"},
    {"-0.5", 0, "-1"},      {"0.49999", 0, "0"},      {"1.5", 0, "2"},
    {"0.125", 2, "0.13"},   {"-0.125", 2, "-0.13"},   {"-0.005", 2, "-0.01"},
    {"0.005", 2, "0.01"},   {"0.0049", 2, "0.00"},    {"-0.004", 2, "0.00"},
    {"1.2345", 3, "1.235"}, {"-1.2344", 3, "-1.234"}, {"0.45", 1, "0.5"},
    {"0.444445", 1, "0.4"}, {"99.995", 2, "100.00"},  {"-99.995", 2, "-100.00"},
    {"1.5", 3, "1.500"},    {"-7", 2, "-7.00"},       {"0.123456789", 9, "0.123456789"},
};

TEST(DecimalRound, HalfAwayFromZeroInRoundRescaleAndText)
{
    for (const RoundCase &c : roundCases) {
        SCOPED_TRACE(std::string(c.value) + " at " + std::to_string(c.decimals));
        const Decimal v = dec(c.value);
        const Decimal r = v.round(c.decimals);
        EXPECT_EQ(str(r), c.expected);
        // The scale is checked apart from the text because callers go on to use units(): 0.125 at
        // 2 decimals must be 13 units at scale 2.
        EXPECT_EQ(r.scale(), c.decimals);
        const std::optional<Decimal> rs = v.rescaled(c.decimals);
        ASSERT_TRUE(rs.has_value());
        EXPECT_EQ(str(*rs), c.expected);
        EXPECT_EQ(v.toString(c.decimals).toStdString(), c.expected);
        // unitsAt() must round as round() does, giving 13 for 0.125 at 2 decimals and not the
        // truncated 12.
        EXPECT_EQ(v.unitsAt(c.decimals), r.units());
    }
}

TEST(DecimalRound, ScaleArgumentsOutsideTheRangeAreClamped)
{
    // A negative count is treated as 0 decimals, so 1.25 becomes 1 and is not rounded to tens or
    // beyond.
    EXPECT_EQ(str(dec("1.25").round(-3)), "1");
    EXPECT_EQ(dec("1.25").round(12).scale(), Decimal::MaxScale);
}

// N(w,d) is written in w characters with d decimals; the point and a minus sign count.
struct FitsCase
{
    const char *value;
    int width;
    int decimals;
    bool fits;
};

// N(5,2) therefore runs from -9.99 to 99.99: the minus sign costs a digit. The value is rounded
// before it is measured, which is why 99.994 fits and 99.995, becoming 100.00, does not. A width
// of 0 has no room for even one digit.
const FitsCase fitsCases[] = {
    {"-9.99", 5, 2, true},
    {"99.99", 5, 2, true},
    {"-10", 5, 2, false},
    {"100", 5, 2, false},
    {"99.994", 5, 2, true},  // rounds to 99.99
    {"99.995", 5, 2, false}, // rounds to 100.00
    {"-9.994", 5, 2, true},
    {"-9.995", 5, 2, false},
    {"9", 1, 0, true},
    {"0", 1, 0, true},
    {"10", 1, 0, false},
    {"-1", 1, 0, false},
    {"9.4", 1, 0, true},
    {"9.5", 1, 0, false},
    {"9999999999", 10, 0, true},
    {"10000000000", 10, 0, false},
    {"-999999999", 10, 0, true},
    {"-1000000000", 10, 0, false},
    {"0.5", 4, 2, true},     // "0.50"
    {"0.5", 3, 2, false},    // the leading zero is written
    {"-0.004", 4, 2, true},  // rounds to zero, which has no sign
    {"-0.005", 4, 2, false}, // "-0.01"
    {"-0.005", 5, 2, true},
    {"5", 0, 0, false},
    {"123456789.1234", 14, 4, true},
    {"123456789.1234", 13, 4, false},
};

TEST(DecimalFits, FieldWidthEdges)
{
    for (const FitsCase &c : fitsCases) {
        SCOPED_TRACE(std::string(c.value) + " in N(" + std::to_string(c.width) + "," + std::to_string(c.decimals) +
                     ")");
        EXPECT_EQ(dec(c.value).fits(c.width, c.decimals), c.fits);
    }
}

TEST(DecimalFits, ExtremesNeedNoOverflowAndMustBeStorable)
{
    const Decimal big(Max64, 0);
    // The largest value has 19 digits, and its negative takes 20 characters.
    EXPECT_TRUE(big.fits(19, 0));
    EXPECT_FALSE(big.fits(18, 0));
    EXPECT_TRUE(Decimal(-Max64, 0).fits(20, 0));
    EXPECT_FALSE(Decimal(-Max64, 0).fits(19, 0));
    // Wide enough as text, but the stored integer (units at 2 decimals) would not fit 64 bits.
    EXPECT_FALSE(big.fits(30, 2));
    // At 9 decimals the same units read 9223372036.854775807: ten digits, the point and nine
    // decimals make 20 characters.
    EXPECT_TRUE(Decimal(Max64, 9).fits(20, 9));
    EXPECT_TRUE(Decimal(Max64, 9).fits(13, 2)); // 9223372036.85
    EXPECT_FALSE(Decimal(Max64, 9).fits(12, 2));
}

// A figure already at the field's decimals is tested on its units as they are; the same figure held at one decimal
// more goes through the rescale. Both agree at the edges of every digit count, for either sign and every width.
TEST(DecimalFits, AtTheFieldsDecimalsAsAtOneMore)
{
    for (int decimals = 0; decimals <= 4; ++decimals) {
        int64_t power = 1;
        // The last power used is 10 to the 17th. Ten times one more than that still fits 64 bits,
        // so neither the loop's own multiplication nor units * 10 below can overflow.
        for (int digits = 0; digits <= 17; ++digits, power *= 10)
            for (const int64_t magnitude : {power - 1, power, power + 1})
                for (const int64_t units : {magnitude, -magnitude})
                    for (int width = 1; width <= 24; ++width) {
                        SCOPED_TRACE(std::to_string(units) + " at " + std::to_string(decimals) + " in N(" +
                                     std::to_string(width) + "," + std::to_string(decimals) + ")");
                        EXPECT_EQ(Decimal(units, decimals).fits(width, decimals),
                                  Decimal(units * 10, decimals + 1).fits(width, decimals));
                    }
    }
}

struct ParseCase
{
    const char *text;
    const char *expected; // nullptr: refused
};

// Commas count only as thousands separators: one to three digits, then groups of exactly three,
// and none after the point. Blank text is zero, not an error. Range is judged after rounding to 9
// decimals, so 9223372036.8547758075 is refused because its last digit carries it one unit past
// the limit.
const ParseCase parseCases[] = {
    {"12.50", "12.50"},
    {"  12.50  ", "12.50"},
    {"\t-3\t", "-3"},
    {"-12.345", "-12.345"},
    {"+3", "3"},
    {".5", "0.5"},
    {"-.5", "-0.5"},
    {"5.", "5"},
    {"007", "7"},
    {"-0", "0"},
    {"-0.00", "0.00"},
    {"1,234.5", "1234.5"},
    {"-1,234,567.89", "-1234567.89"},
    {"999,999", "999999"},
    {"", "0"},
    {"   ", "0"},
    {"0.1234567894", "0.123456789"}, // past 9 decimals: rounded
    {"0.1234567895", "0.123456790"},
    {"-0.0000000005", "-0.000000001"},
    {"0.99999999951", "1.000000000"},
    {"9223372036854775807", "9223372036854775807"},
    {"-9223372036854775807", "-9223372036854775807"},
    {"9223372036.854775807", "9223372036.854775807"},
    {"abc", nullptr},
    {"12a", nullptr},
    {"1e5", nullptr},
    {"0x10", nullptr},
    {"1 2", nullptr},
    {"- 1", nullptr},
    {"--1", nullptr},
    {"+-1", nullptr},
    {"1-", nullptr},
    {".", nullptr},
    {"-", nullptr},
    {"+", nullptr},
    {"1.2.3", nullptr},
    {"1.2,3", nullptr},
    {"1,2", nullptr},
    {"1,23", nullptr},
    {"1,2345", nullptr},
    {"1234,567", nullptr},
    {",123", nullptr},
    {"1,,234", nullptr},
    {"1,234,", nullptr},
    {"9223372036854775808", nullptr}, // one past the 64-bit range
    {"99999999999999999999999", nullptr},
    {"9223372036.854775808", nullptr},  // the same at 9 decimals
    {"9223372036.8547758075", nullptr}, // rounds past the range
};

TEST(DecimalParse, AcceptAndRefuse)
{
    for (const ParseCase &c : parseCases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const std::optional<Decimal> d = Decimal::parse(QString::fromLatin1(c.text));
        if (!c.expected) {
            // The message after << is evaluated only when the check fails, so the empty optional
            // is not dereferenced on the normal path.
            EXPECT_FALSE(d.has_value()) << str(*d);
            // fromString() turns refused text into zero. Code that has to tell abc from 0 must
            // call parse().
            EXPECT_TRUE(Decimal::fromString(QString::fromLatin1(c.text)).isZero());
        } else {
            ASSERT_TRUE(d.has_value());
            EXPECT_EQ(str(*d), c.expected);
        }
    }
}

TEST(DecimalParse, FullWidthDigitsAreRefused)
{
    // Qt's own character classes count full-width digits as digits, so a parser relying on
    // QChar::isDigit() would accept this text.
    EXPECT_FALSE(Decimal::parse(QStringLiteral(u"１２")).has_value());
}

TEST(DecimalText, NeverMinusZeroAndRoundTrips)
{
    // The constructor takes units first and scale second: 5 units at 2 decimals are 0.05.
    EXPECT_EQ(str(Decimal(5, 2)), "0.05");
    EXPECT_EQ(str(Decimal(-5, 2)), "-0.05");
    EXPECT_EQ(str(Decimal(0, 3)), "0.000");
    EXPECT_EQ(str(Decimal()), "0");
    EXPECT_EQ(Decimal(-4, 3).toString(2).toStdString(), "0.00");
    EXPECT_EQ(Decimal(-5, 3).toString(2).toStdString(), "-0.01");
    EXPECT_EQ(str(-Decimal(0, 2)), "0.00");
    EXPECT_EQ(str(Decimal(1234567, 2)), "12345.67"); // no thousands separators
    // Decimal(-100, 1) is written -10.0. Its trailing zero has to survive, or the scale would come
    // back as 0.
    const Decimal samples[] = {Decimal(Max64, 0), Decimal(-Max64, 9), Decimal(1, 9), Decimal(-100, 1), Decimal(42, 0)};
    for (const Decimal &d : samples) {
        const std::optional<Decimal> back = Decimal::parse(d.toString());
        ASSERT_TRUE(back.has_value()) << str(d);
        // Units and scale are compared one by one because == ignores the scale and would accept 10
        // for 10.0.
        EXPECT_EQ(back->units(), d.units());
        EXPECT_EQ(back->scale(), d.scale());
    }
    EXPECT_DOUBLE_EQ(dec("-12.5").toDouble(), -12.5);
}

TEST(DecimalArithmetic, MixedScalesAreExact)
{
    // The operands are brought to the larger scale first: 150 and 225 hundredths make 375.
    const Decimal sum = dec("1.5") + dec("2.25");
    EXPECT_EQ(str(sum), "3.75");
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
    EXPECT_EQ(str(dec("10") - dec("0.01")), "9.99");
    EXPECT_EQ(str(dec("0.01") - dec("10")), "-9.99");
    EXPECT_EQ(str(dec("-1.5") * dec("2.25")), "-3.375");
    EXPECT_EQ(str(dec("19.99") * dec("3")), "59.97");
    Decimal total = dec("0");
    for (int i = 0; i < 10; ++i)
        total += dec("0.1");
    EXPECT_EQ(total, dec("1"));
    total -= dec("0.05");
    EXPECT_EQ(str(total), "0.95");
    // Product scales add up, capped at 9 decimals and rounded once.
    const Decimal p = dec("0.00005") * dec("0.00005"); // 0.0000000025
    // Each factor is 5 units at scale 5. The product is 25 units at scale 10, one decimal too
    // many, and 2.5 units at scale 9 round to 3.
    EXPECT_EQ(p.scale(), 9);
    EXPECT_EQ(str(p), "0.000000003");
    EXPECT_EQ(str(dec("-0.00005") * dec("0.00005")), "-0.000000003");
}

TEST(DecimalArithmetic, ComparisonIgnoresScale)
{
    EXPECT_EQ(dec("1.50"), dec("1.5"));
    EXPECT_EQ(Decimal(0, 4), Decimal());
    // The last two entries are the same units at scales 9 and 0. Bringing them to one scale takes
    // far more than 64 bits, so a comparison that rescaled in 64 bits would overflow there.
    const char *ascending[] = {"-9223372036854775807",
                               "-1",
                               "-0.5",
                               "-0.000000001",
                               "0",
                               "0.001",
                               "1.499999",
                               "1.5",
                               "10",
                               "9223372036.854775807",
                               "9223372036854775807"};
    for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
        SCOPED_TRACE(ascending[i]);
        EXPECT_LT(dec(ascending[i]), dec(ascending[i + 1]));
        EXPECT_GT(dec(ascending[i + 1]), dec(ascending[i]));
        EXPECT_EQ(Decimal::compare(dec(ascending[i]), dec(ascending[i])), 0);
    }
}

struct DivCase
{
    const char *a;
    const char *b;
    int scale;
    const char *expected; // nullptr: nullopt
};

// The quotient is rounded by magnitude whatever the signs: -20 / 3 is -6.666..., giving -6.67. The
// largest value divided by 1 fits at scale 0 but is refused at scale 1, where it would need ten
// times the units. Division by zero gives nullopt, also for zero divided by 0.00.
const DivCase divCases[] = {
    {"10", "3", 2, "3.33"},
    {"20", "3", 2, "6.67"},
    {"-20", "3", 2, "-6.67"},
    {"1", "8", 2, "0.13"}, // 0.125
    {"-1", "8", 2, "-0.13"},
    {"1", "-8", 2, "-0.13"},
    {"-1", "-8", 2, "0.13"},
    {"2.5", "1", 0, "3"},
    {"100.00", "0.03", 0, "3333"},
    {"1", "3", 9, "0.333333333"},
    {"2", "3", 9, "0.666666667"},
    {"0.000000001", "2", 9, "0.000000001"},
    {"123.45", "0.5", 1, "246.9"},
    {"9223372036854775807", "1", 0, "9223372036854775807"},
    {"9223372036854775807", "1", 1, nullptr},
    {"9223372036854775807", "0.1", 0, nullptr},
    {"1", "0", 2, nullptr},
    {"0", "0.00", 2, nullptr},
};

TEST(DecimalDivide, RoundedToTheAskedScale)
{
    for (const DivCase &c : divCases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b + " at " + std::to_string(c.scale));
        const std::optional<Decimal> q = dec(c.a).divided(dec(c.b), c.scale);
        if (!c.expected) {
            EXPECT_FALSE(q.has_value()) << str(*q);
        } else {
            ASSERT_TRUE(q.has_value());
            EXPECT_EQ(str(*q), c.expected);
        }
    }
}

TEST(DecimalMultiply, RoundedOnceToTheAskedScale)
{
    // Multiplying by 1 leaves only the rounding to be tested. Rounding 1.4449 first to 1.445 and
    // then to 2 decimals would end in 1.45.
    const RoundCase cases[] = {
        {"2.5", 0, "3"},       // 2.5 * 1
        {"1.4449", 2, "1.44"}, // not 1.45 by rounding twice
        {"-2.5", 0, "-3"},
    };
    for (const RoundCase &c : cases)
        EXPECT_EQ(str(dec(c.value).multiplied(dec("1"), c.decimals)), c.expected) << c.value;
    EXPECT_EQ(str(dec("2.5").multiplied(dec("0.5"), 1)), "1.3"); // 1.25
    EXPECT_EQ(str(dec("-2.5").multiplied(dec("0.5"), 1)), "-1.3");
    EXPECT_EQ(str(dec("123.456").multiplied(dec("7.89"), 2)), "974.07"); // 974.06784
    EXPECT_EQ(str(dec("0.333").multiplied(dec("3"), 2)), "1.00");
    EXPECT_EQ(str(dec("3").multiplied(dec("4"), 2)), "12.00");
    // The exact product needs 128 bits; the rounded one fits.
    EXPECT_EQ(str(Decimal(Max64, 9).multiplied(Decimal(1, 9), 9)), "9.223372037");
}

TEST(DecimalOverflow, CheckedVariantsReportIt)
{
    const Decimal max(Max64, 0);
    EXPECT_FALSE(max.checkedAdd(dec("1")).has_value());
    // The result would be the lowest int64_t, which the type could hold, but it lies outside the
    // symmetric range and is refused.
    EXPECT_FALSE((-max).checkedSub(dec("1")).has_value());
    EXPECT_FALSE(max.checkedAdd(dec("0.1")).has_value()); // exact at 1 decimal does not fit
    EXPECT_EQ(str(*max.checkedSub(dec("1"))), "9223372036854775806");
    EXPECT_FALSE(dec("10000000000").checkedMul(dec("1000000000")).has_value());
    // 3037000499 is the largest whole number whose square still fits 64 bits.
    EXPECT_EQ(str(*dec("3037000499").checkedMul(dec("3037000499"))), "9223372030926249001");
    EXPECT_FALSE(max.rescaled(1).has_value());
    EXPECT_EQ(str(*Decimal(Max64, 1).rescaled(0)), "922337203685477581");

    // Large values at 9 decimals: the checked sum refuses, the operator keeps the value at 8 decimals.
    const Decimal half = dec("5000000000.123456789");
    // At 9 decimals the sum is 10000000000246913578 units, above the limit of about 9.22 * 10^18.
    // With 8 decimals it is a tenth of that and fits, at the cost of its last digit.
    EXPECT_FALSE(half.checkedAdd(half).has_value());
    const Decimal sum = half + half;
    EXPECT_EQ(str(sum), "10000000000.24691358");
    EXPECT_EQ(sum.scale(), 8);
    const Decimal product = dec("100000.00001") * dec("100000.0001"); // 10000000011.000000001: too wide at 9
    EXPECT_FALSE(dec("100000.00001").checkedMul(dec("100000.0001")).has_value());
    EXPECT_EQ(str(product), "10000000011.00000000");
    EXPECT_TRUE(dec("100000.00001").checkedMul(dec("1.5")).has_value());
}

// A figure given more decimals, at the edge of 64 bits for every step up and both signs: the units multiplied exactly
// where they fit there, refused just past it, as the 128-bit product says.
TEST(DecimalOverflow, RescaledUpIsExactToTheEdgeOf64Bits)
{
    for (int from = 0; from <= Decimal::MaxScale; ++from)
        for (int to = from + 1; to <= Decimal::MaxScale; ++to) {
            __int128 factor = 1;
            for (int i = from; i < to; ++i)
                factor *= 10;
            // The largest units that survive the step up. From 0 to 1 decimal that is
            // 922337203685477580: ten times it ends in 5800 and fits, while ten times the next
            // number ends in 5810 and is past the limit ending in 5807.
            const int64_t edge = Max64 / int64_t(factor);
            for (const int64_t units : {edge, edge + 1, -edge, -edge - 1, int64_t(0), int64_t(-7), Max64, -Max64}) {
                SCOPED_TRACE(std::to_string(units) + " from " + std::to_string(from) + " to " + std::to_string(to));
                const std::optional<Decimal> r = Decimal(units, from).rescaled(to);
                // The reference product is formed in 128 bits, where Max64 times 10^9 still fits,
                // so the expected answer cannot overflow itself.
                const __int128 wide = __int128(units) * factor;
                if (wide > Max64 || wide < -Max64) {
                    EXPECT_FALSE(r.has_value());
                    continue;
                }
                ASSERT_TRUE(r.has_value());
                EXPECT_EQ(r->units(), int64_t(wide));
                EXPECT_EQ(r->scale(), to);
            }
        }
}

TEST(DecimalOverflow, OutOfRangeOperatorResultSaturatesInRelease)
{
#ifdef QT_NO_DEBUG
    const Decimal max(Max64, 0);
    const Decimal r = max + max;
    EXPECT_EQ(r.units(), Max64);
    // A saturated result has 19 digits, so a width check that follows refuses it for a field of 18
    // instead of letting it be stored as a plausible amount.
    EXPECT_FALSE(r.fits(18, 0));
    EXPECT_EQ((-max - max).units(), -Max64);
    // Even round() can leave the range: 2 more decimals need a hundred times the units.
    EXPECT_EQ(max.round(2).units(), Max64);
    EXPECT_EQ(max.multiplied(max, 0).units(), Max64);
#else
    GTEST_SKIP() << "debug builds assert on this programming error";
#endif
}

} // namespace
