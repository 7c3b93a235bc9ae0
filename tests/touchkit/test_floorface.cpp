// The floor plan's display rules on a fixed clock: the people and amount text with and without the surcharge, the
// state colours, the time bar and the warning lights (across midnight too), the font text and the selection list.
#include "touchkit/floor/tableface.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using engine::Decimal;
using namespace touchkit;

// The surcharge is passed as text and parsed straight to Decimal, so a percentage such as 10 never
// goes through floating point. Fields not set here keep their FloorSettings defaults.
FloorSettings settings(const char *surcharge, bool showAmount, int decimals = 0)
{
    FloorSettings s;
    s.surcharge = Decimal::fromString(QString::fromLatin1(surcharge));
    s.showAmount = showAmount;
    s.amountDecimals = decimals;
    return s;
}

// The surcharge is a percentage added before rounding: 1000 with 10 gives 1100, and 33.33 with 10
// gives 36.663, shown as 36.66 at two decimals. A paid table shows its bare amount. A zero amount
// leaves out the whole $ part, while zero people still shows as 0人.
TEST(FloorFace, PeopleAndAmountFollowSurchargeStateAndSwitch)
{
    struct Case
    {
        const char *name;
        QString state;
        int people;
        const char *amount, *surcharge;
        bool show;
        int decimals;
        QString shown;
    } cases[] = {
        {"four guests with 10 %", tablestate::Dining, 4, "1000", "10", true, 0, u"4人$1100"_s},
        {"paid: no surcharge", tablestate::Paid, 4, "1000", "10", true, 0, u"4人$1000"_s},
        {"no amount", tablestate::Dining, 0, "0", "10", true, 0, u"0人"_s},
        {"amounts not shown", tablestate::Dining, 3, "500", "10", false, 0, u"3人"_s},
        {"rounded to the decimals", tablestate::Dining, 2, "33.33", "10", true, 2, u"2人$36.66"_s},
        {"no surcharge", tablestate::Awaiting, 2, "250", "0", true, 1, u"2人$250.0"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(peopleText(c.people, c.state, Decimal::fromString(QString::fromLatin1(c.amount)),
                             settings(c.surcharge, c.show, c.decimals)),
                  c.shown)
            << c.name;
}

// The second argument is the table's own colour. It counts only when the state is none of the
// known ones, and 0 or -1 there falls back to the fourth colour of the set.
TEST(FloorFace, StatesTakeTheirColours)
{
    const StateColours colours{1, 2, 3, 4};
    EXPECT_EQ(stateColour(tablestate::Reserved, 9, colours), 1);
    EXPECT_EQ(stateColour(tablestate::Dining, 9, colours), 2);
    // Awaiting payment is coloured as dining.
    EXPECT_EQ(stateColour(tablestate::Awaiting, 9, colours), 2);
    EXPECT_EQ(stateColour(tablestate::Paid, 9, colours), 3);
    EXPECT_EQ(stateColour(QString(), 9, colours), 9);
    EXPECT_EQ(stateColour(QString(), 0, colours), 4);
    EXPECT_EQ(stateColour(u"其他"_s, -1, colours), 4);
    // Text and colour part ways here: the face keeps the awaiting state's own wording but takes
    // the dining colour 2, not the table's own 9.
    const TableFace face =
        tableFace({tablestate::Awaiting, u"10:00"_s, 4, Decimal::fromInt(1000), 1, 9}, settings("10", true), colours);
    EXPECT_EQ(face.state, u"待結帳"_s);
    EXPECT_EQ(face.colour, 2);
    EXPECT_EQ(face.people, u"4人$1100"_s);
    EXPECT_TRUE(face.printed);
}

// The fraction is elapsed over planned minutes in ten-thousandths, cut and not rounded: 110 of 120
// gives 9166, and 80 wide gives 73. It is not capped, so 105 of 60 gives 17500 and a bar of 140,
// wider than the 80 passed in.
TEST(FloorFace, TimeBarAndLightsOnAFixedClock)
{
    FloorSettings s;
    struct Case
    {
        const char *name;
        QString intime;
        int usetime;
        QTime now;
        int warn2;
        int elapsed;
        qint64 fraction;
        int width;
        bool light1, light2;
    } cases[] = {
        {"0.875 lights the first", u"10:00"_s, 120, QTime(11, 45), 90, 105, 8750, 70, true, false},
        {"past the second", u"10:00"_s, 120, QTime(11, 50, 59), 90, 110, 9166, 73, true, true},
        {"no second threshold", u"10:00"_s, 60, QTime(11, 45), 0, 105, 17500, 140, true, false},
        {"below the first", u"10:00"_s, 120, QTime(11, 0), 90, 60, 5000, 40, false, false},
        {"across midnight", u"23:30"_s, 120, QTime(0, 10), 0, 40, 3333, 26, false, false},
        {"seconds cut toward zero", u"12:00"_s, 60, QTime(12, 0, 59), 0, 0, 0, 0, false, false},
    };
    for (const Case &c : cases) {
        // Only the second threshold changes between cases; the first stays at its default. With
        // 90, 8750 leaves the second light off and 9166 lights it, while 0 turns that light off
        // even at 17500.
        s.warn2 = c.warn2;
        const auto bar = timeBar(c.intime, c.usetime, c.now, 80, s);
        // Must stop the test on an empty result, since the lines below dereference it.
        ASSERT_TRUE(bar) << c.name;
        EXPECT_EQ(bar->elapsed, c.elapsed) << c.name;
        EXPECT_EQ(bar->fraction, c.fraction) << c.name;
        EXPECT_EQ(bar->width, c.width) << c.name;
        EXPECT_EQ(bar->light1, c.light1) << c.name;
        EXPECT_EQ(bar->light2, c.light2) << c.name;
    }
    // A planned time of 0, or an open time that is no time, leaves the bar and lights as they were.
    EXPECT_FALSE(timeBar(u"10:00"_s, 0, QTime(11, 45), 80, s));
    EXPECT_FALSE(timeBar(u"NOSHOW"_s, 60, QTime(11, 45), 80, s));
    EXPECT_FALSE(timeBar(QString(), 60, QTime(11, 45), 80, s));
}

TEST(FloorFace, FontTextAndSelectionList)
{
    // Without a comma nothing is taken from the text, not even the name.
    EXPECT_FALSE(parseFontText(u"標楷體"_s).any);
    const FontText both = parseFontText(u"標楷體,14,"_s);
    EXPECT_EQ(both.name, u"標楷體"_s);
    EXPECT_EQ(both.size, 14);
    const FontText nameOnly = parseFontText(u"標楷體,"_s);
    EXPECT_TRUE(nameOnly.any);
    EXPECT_EQ(nameOnly.name, u"標楷體"_s);
    // A missing size stays unset, so it can be told apart from a real number.
    EXPECT_FALSE(nameOnly.size);
    EXPECT_TRUE(inKeyList(u",3,7,12"_s, 12));
    EXPECT_TRUE(inKeyList(u",3,7,12"_s, 3));
    // Entries match whole: 1 is not found inside 12, nor 3 inside 13.
    EXPECT_FALSE(inKeyList(u",3,7,12"_s, 1));
    EXPECT_FALSE(inKeyList(u",13"_s, 3));
}

} // namespace
