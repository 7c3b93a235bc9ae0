/*
 * Checks chksysMark, which compares the settings strings with a snapshot and lists what changed.
 * "INIT" takes the snapshot and "COMP" returns the differences as a label per string followed by
 * position:old/new entries. The tests edit the strings through Settings between the two calls, so
 * the order INIT, edit, COMP matters.
 */
#include "runtime/env.h"
#include "runtime/settings.h"
#include "runtime/snapshot.h"
#include "support/fakemessageui.h"
#include "support/runtimestate.h"
#include "support/toolbox.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using runtime::chksysMark;
using testsupport::mark;

namespace {

class SnapshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resets both sides of the comparison, the snapshot and the current strings, so that a
        // test starts with no differences.
        runtime::env().resetToDeclared(); // snapshots of 500 "0" as at start-up
        auto &s = runtime::Settings::instance();
        for (QChar key : runtime::Settings::keys())
            s.setString(key, QString(500, u'0'));
    }
    testsupport::ScopedRuntimeState state;
    testsupport::ScopedMessageUi ui;
};

TEST_F(SnapshotTest, ChangedPositionsListedWithTheirStringsLabel)
{
    mark(u'1', 31, u"0"_s);
    mark(u'0', 5, u"1"_s);
    EXPECT_EQ(chksysMark(u"INIT"_s), u"INIT"_s);
    mark(u'1', 31, u"2"_s);
    mark(u'0', 5, u"0"_s);
    // String 1 is listed before string 0, and its label has a blank where the others have their
    // digit. Positions are right-aligned in 4 columns. Comparing does not renew the snapshot,
    // hence the same list on the second call.
    EXPECT_EQ(chksysMark(u"COMP"_s), u"<參 >  31:0/2,<參0>   5:1/0,"_s);
    // Nothing else changed: the same list again.
    EXPECT_EQ(chksysMark(u"COMP"_s), u"<參 >  31:0/2,<參0>   5:1/0,"_s);
    EXPECT_TRUE(ui.messages().isEmpty()); // shown only when 1/107 is "!"

    // Strings a to j are never compared; an unknown kind does nothing.
    mark(u'a', 1, u"X"_s);
    EXPECT_EQ(chksysMark(u"COMP"_s), u"<參 >  31:0/2,<參0>   5:1/0,"_s);
    EXPECT_EQ(chksysMark(u"other"_s), u"INIT"_s);
    EXPECT_EQ(chksysMark(u"COMP"_s), u"<參 >  31:0/2,<參0>   5:1/0,"_s);
}

TEST_F(SnapshotTest, WithoutInitTheStartUpSnapshotOfZerosIsCompared)
{
    mark(u'2', 1, u"1"_s);
    mark(u'4', 500, u"x"_s);
    EXPECT_EQ(chksysMark(u"COMP"_s), u"<參2>   1:0/1,<參4> 500:0/x,"_s);
}

TEST_F(SnapshotTest, ShorterStringListsTheLengthAndTheMissingPositions)
{
    chksysMark(u"INIT"_s);
    runtime::Settings::instance().setString(u'0', QString(400, u'0'));
    QString expected = u"<參0>原長:500新長:400,"_s;
    // The 100 positions that no longer exist, 401 to 500, are listed with "^" as their new value.
    for (int p = 401; p <= 500; ++p)
        expected += QString::number(p).rightJustified(4) + u":0/^,"_s;
    EXPECT_EQ(chksysMark(u"COMP"_s), expected);

    // English mode (string 0, position 97 "!"): labels from string 4 on and the length texts follow it.
    runtime::Settings::instance().setString(u'0', QString(96, u'0') + u'!');
    mark(u'1', 2, u"1"_s);
    mark(u'4', 3, u"1"_s);
    const QString english = chksysMark(u"COMP"_s);
    EXPECT_TRUE(
        english.startsWith(u"<參 >   2:0/1,<Parameter4>   3:0/1,<Parameter0>Original length:500New length:97,"_s))
        << english.toStdString();
    EXPECT_TRUE(english.contains(u"  97:0/!,"_s));
    EXPECT_TRUE(english.contains(u"  98:0/^,"_s));
}

TEST_F(SnapshotTest, ShownWhenAskedForAndNoChangeSaysSo)
{
    mark(u'1', 107, u"!"_s);
    chksysMark(u"INIT"_s);
    EXPECT_EQ(chksysMark(u"COMP"_s), u"參數無異動"_s);
    ASSERT_EQ(ui.texts(), QStringList{u"S參數無異動"_s});

    mark(u'3', 10, u"5"_s);
    EXPECT_EQ(chksysMark(u"COMP"_s), u"<參3>  10:0/5,"_s);
    EXPECT_EQ(ui.texts().last(), u"S<參3>  10:0/5,"_s);

    // 96 + 1 + 403 = 500 characters, so the length stays the same. The INIT that follows takes the
    // "!" into the snapshot, so switching to English is not itself listed as a change.
    runtime::Settings::instance().setString(u'0', QString(96, u'0') + u"!"_s + QString(403, u'0'));
    chksysMark(u"INIT"_s);
    EXPECT_EQ(chksysMark(u"COMP"_s), u"Parameter no change"_s);
}

TEST_F(SnapshotTest, DoubleByteCharactersAtTheirBytePositions)
{
    runtime::Settings::instance().setMark(u'5', 11, 4, u"公司"_s);
    chksysMark(u"INIT"_s);
    // 公A fills three of the four bytes, so a blank takes position 14.
    runtime::Settings::instance().setMark(u'5', 11, 4, u"公A"_s);
    // 司 (positions 13-14) became "A" and a blank: both of its bytes changed.
    EXPECT_EQ(chksysMark(u"COMP"_s), u"<參5>  13:司/A,  14:司/ ,"_s);
}

} // namespace
