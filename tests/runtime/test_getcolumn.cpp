/*
 * Checks that runtime::getcolumn adds a column to a ColumnList for each of five fields switched on
 * in Settings. The fixture stores captions and cleared switches; the test then sets the switches,
 * fills a new list and reads it from column 8 on.
 */
#include "runtime/getcolumn.h"
#include "runtime/settings.h"
#include "support/runtimestate.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class GetcolumnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &s = runtime::Settings::instance();
        // The blanks around some captions are deliberate: the expected captions have none, so both
        // ends must be trimmed.
        const QString captions[5] = {u"顏色"_s, u"尺寸  "_s, u" 材質"_s, u"產地"_s, u"Season  "_s};
        for (int slot = 1; slot <= 5; ++slot) {
            s.setMark(u'2', 219 + slot, 1, u"0"_s);
            // Captions are 8 wide: slot 5 takes 212 to 219, ending just before slot 1's switch at
            // 220.
            s.setMark(u'2', 180 + 8 * (slot - 1), 8, captions[slot - 1]);
        }
        // The positions of the old slots 6 to 15 in the third string hold other settings; a "1" there adds nothing.
        s.setMark(u'3', 81, 10, u"1111111111"_s);
    }
    testsupport::ScopedRuntimeState state;
};

TEST_F(GetcolumnTest, OneColumnPerSwitchedOnFieldInSlotOrder)
{
    struct Case
    {
        QString switches; // slots 1-5
        QStringList fields;
        QStringList captions;
    };
    const Case cases[] = {
        {u"00000"_s, {}, {}},
        {u"01001"_s, {u"udcname2"_s, u"udcname5"_s}, {u"尺寸"_s, u"Season"_s}},
        {u"10100"_s, {u"udcname1"_s, u"udcname3"_s}, {u"顏色"_s, u"材質"_s}},
        {u"11111"_s,
         {u"udcname1"_s, u"udcname2"_s, u"udcname3"_s, u"udcname4"_s, u"udcname5"_s},
         {u"顏色"_s, u"尺寸"_s, u"材質"_s, u"產地"_s, u"Season"_s}},
        {u"2 !0x"_s, {}, {}}, // only "1" switches a field on
    };
    for (const Case &c : cases) {
        runtime::Settings::instance().setMark(u'2', 220, 5, c.switches);
        runtime::ColumnList list;
        runtime::getcolumn(list);
        // A new list already counts 7 columns, and added ones follow without gaps: "01001" puts
        // slots 2 and 5 in columns 8 and 9, making 9.
        EXPECT_EQ(list.ncolumn, 7 + c.fields.size()) << c.switches.toStdString();
        for (int i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(list.lcField[size_t(8 + i)], c.fields[i]);
            EXPECT_EQ(list.lcCaption[size_t(8 + i)], c.captions[i]);
        }
        // Nothing past the added columns is touched.
        for (int col = 8 + int(c.fields.size()); col <= 22; ++col) {
            EXPECT_TRUE(list.lcField[size_t(col)].isEmpty());
            EXPECT_TRUE(list.lcCaption[size_t(col)].isEmpty());
        }
    }
}

} // namespace
