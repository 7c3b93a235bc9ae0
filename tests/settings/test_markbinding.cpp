#include "settings/markbinding.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(MarkRules, OptionGroupsOpenOnTheStoredDigitPlusOne)
{
    const std::tuple<QString, int, int> cases[] = {
        {u"0"_s, 4, 1},  {u"3"_s, 4, 4},    {u" "_s, 4, 1},
        {u"x"_s, 4, 1},  {QString(), 2, 1}, {u"4"_s, 4, 1}, // a digit past the last option opens the first
        {u"９"_s, 9, 1},                                    // a full-width digit is no digit of the settings
    };
    for (const auto &[stored, count, number] : cases)
        EXPECT_EQ(settings::optionFromMark(stored, count), number) << stored.toStdString();
    EXPECT_EQ(settings::markFromOption(1), u"0"_s);
    EXPECT_EQ(settings::markFromOption(10), u"9"_s);
    EXPECT_EQ(settings::markFromOption(0), u"0"_s); // nothing chosen stores the first option
}

TEST(MarkRules, SpinnersChecksAndTexts)
{
    EXPECT_EQ(settings::spinFromMark(u" "_s), 0);
    EXPECT_EQ(settings::spinFromMark(u"7"_s), 7);
    EXPECT_EQ(settings::markFromSpin(0), u"0"_s);
    EXPECT_EQ(settings::markFromSpin(0, true), u"1"_s);
    EXPECT_EQ(settings::markFromSpin(12), u"9"_s); // one digit of room
    EXPECT_TRUE(settings::checkFromMark(u"1"_s));
    EXPECT_FALSE(settings::checkFromMark(u"0"_s));
    EXPECT_FALSE(settings::checkFromMark(u" "_s));
    const std::tuple<QString, int, QString> texts[] = {
        {u"  ab "_s, 4, u"ab  "_s},
        {u"甲乙丙"_s, 4, u"甲乙"_s},
        {u"a甲乙"_s, 4, u"a甲 "_s}, // a character cut in two is left out
        {QString(), 1, u" "_s},
    };
    for (const auto &[text, width, stored] : texts)
        EXPECT_EQ(settings::markFromText(text, width), stored) << text.toStdString();
}

TEST(MarkRules, BoxesTakeTheirWidthInBig5Bytes)
{
    QLineEdit four, digits;
    framework::limitWidth(&four, 4);
    framework::limitWidth(&digits, 2, u"0123456789"_s);
    const std::tuple<QLineEdit *, QString, QValidator::State> cases[] = {
        {&four, u"abcd"_s, QValidator::Acceptable},     {&four, u"abcde"_s, QValidator::Invalid},
        {&four, u"甲乙"_s, QValidator::Acceptable},     {&four, u"甲乙a"_s, QValidator::Invalid},
        {&four, u"ab      "_s, QValidator::Acceptable}, // the padding of a box opened at its width
        {&digits, u"12"_s, QValidator::Acceptable},     {&digits, u"1a"_s, QValidator::Invalid},
        {&digits, u" 5"_s, QValidator::Acceptable},
    };
    for (const auto &[box, text, state] : cases) {
        QString input = text;
        int pos = 0;
        EXPECT_EQ(box->validator()->validate(input, pos), state) << text.toStdString();
    }
}

} // namespace
