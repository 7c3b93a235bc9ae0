// The size captions of settings string 8 and the size matrix of the colour prints: the slots looked up in order,
// the columns by shown size, one row per item and colour, the totals rounded per row.

#include "database/rulesfixture.h"

#include "consignment/sizematrix.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using consignment::buildSizeMatrix;
using consignment::getsize;
using consignment::MatrixLine;
using rulestest::dec;
using rulestest::setMark;

// The fixture adds nothing to RulesSettings. Each test begins with the settings its own setMark
// calls write, so an expectation placed before the first setMark sees the never-stored defaults.
class SizeCaptions : public rulestest::RulesSettings
{
};

TEST_F(SizeCaptions, NeverStoredSettingsCaptionOnlyTheSize000)
{
    // With nothing stored, only "000" has a caption, and trailing blanks do not spoil the match.
    // An unmatched "S" gives getsize an empty string, while shownSize falls back to the size
    // itself.
    EXPECT_EQ(getsize(u"000"_s), u"000"_s);
    EXPECT_EQ(getsize(u"000   "_s), u"000"_s);
    EXPECT_EQ(getsize(u"S"_s), QString());
    EXPECT_EQ(consignment::shownSize(u"S"_s), u"S"_s);
}

TEST_F(SizeCaptions, TheFirstEqualSlotGivesItsCaption)
{
    // Slot 1 "S" → "小", slot 2 "M" → "中", slot 3 " L" (a leading blank) → "大", slot 9 "S" again → "XS",
    // slot 10 blank code → "空", slot 11 "XL" with a blank caption.
    setMark(u'8', 31, "S  M   L ");
    // Codes and captions both take three places per slot. A Chinese character fills two of them,
    // so the stored caption keeps one trailing blank and the cases below expect "小 ", not "小".
    setMark(u'8', 55, "小 中 大 ");
    // Slots 1 to 8 have their codes from 31 and captions from 55. Slot 9 starts a second block,
    // with codes from 79 and captions from 97, so the lookup has to cross from one block to the
    // other.
    setMark(u'8', 79, "S     XL ");
    setMark(u'8', 97, "XS 空    ");
    struct Case
    {
        QString size, caption, shown;
    } cases[] = {
        {u"S"_s, u"小 "_s, u"小 "_s},                                   // slot 1 before slot 9
        {u"M  "_s, u"中 "_s, u"中 "_s},                                 // trailing blanks ignored
        {u" L"_s, u"大 "_s, u"大 "_s},                                  // leading blanks count
        {u"L"_s, QString(), u"L"_s},       {u"m"_s, QString(), u"m"_s}, // case counts
        {u"SSSS"_s, QString(), u"SSSS"_s},                              // longer than a code
        {QString(), u"空 "_s, u"空 "_s},                                // blank size, blank code
        {u"XL"_s, u"   "_s, u"XL"_s},                                   // a blank caption shows the size
    };
    for (const Case &c : cases) {
        EXPECT_EQ(getsize(c.size), c.caption) << qPrintable(c.size);
        EXPECT_EQ(consignment::shownSize(c.size), c.shown) << qPrintable(c.size);
    }
}

TEST_F(SizeCaptions, SeparatorBlankOrZeroIsAHyphen)
{
    EXPECT_EQ(consignment::separatorOf(u" "_s), u'-');
    EXPECT_EQ(consignment::separatorOf(u"0"_s), u'-');
    EXPECT_EQ(consignment::separatorOf(QString()), u'-');
    EXPECT_EQ(consignment::separatorOf(u"/"_s), u'/');
    // This has to run before the setMark below, as it checks the default.
    EXPECT_EQ(consignment::printSeparator(), u'-'); // string 7 never stored: "0"
    setMark(u'7', 378, "*");
    EXPECT_EQ(consignment::printSeparator(), u'*');
}

TEST_F(SizeCaptions, CodesSplitAtTheFirstAndSecondSeparator)
{
    struct Case
    {
        QString code, item, colour, size;
    } cases[] = {
        {u" A01-RED-S "_s, u"A01"_s, u"RED"_s, u"S"_s},
        {u"A01-RED-S-X"_s, u"A01"_s, u"RED"_s, u"S-X"_s},
        {u"A01--S"_s, u"A01"_s, QString(), u"S"_s},
        {u"A01-RED"_s, u"A01-RED"_s, QString(), QString()}, // fewer than two: the whole text is the item
        {u"PLAIN"_s, u"PLAIN"_s, QString(), QString()},
    };
    for (const Case &c : cases) {
        // Only the first two separators cut the code, so a later one stays in the size:
        // "A01-RED-S-X" gives the size "S-X". Blanks around the whole code are dropped, and an
        // empty colour between two separators is kept as empty.
        const consignment::CodeParts p = consignment::splitCode(c.code, u'-');
        EXPECT_EQ(p.item, c.item) << qPrintable(c.code);
        EXPECT_EQ(p.colour, c.colour) << qPrintable(c.code);
        EXPECT_EQ(p.size, c.size) << qPrintable(c.code);
    }
}

MatrixLine line(const QString &goodno, const char *qty, const char *price = "100")
{
    return {goodno, dec(qty), dec(price), u"name "_s + goodno};
}

// Reads one field from every row, in row order, as text that can be compared with a plain list.
QStringList column(const documents::PrintRows &t, const QString &field)
{
    QStringList out;
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const QVariant v = t.at(i, field);
        if (v.userType() != qMetaTypeId<engine::Decimal>()) {
            out << v.toString().trimmed();
            continue;
        }
        QString text = v.value<engine::Decimal>().toString(); // without the field's trailing zeros
        // Without this test for a point the pattern would also eat the zeros of whole numbers,
        // turning "10" into "1". With it, "1.500" becomes "1.5" and "3.000" becomes "3".
        if (text.contains(u'.'))
            text.remove(QRegularExpression(u"\\.?0+$"_s));
        out << text;
    }
    return out;
}

TEST_F(SizeCaptions, MatrixRowsPerItemAndColourColumnsByShownSize)
{
    const consignment::SizeMatrix m =
        buildSizeMatrix({line(u"A01-RED-S"_s, "2"), line(u"A01-RED-M"_s, "3"), line(u"A01-BLU-S"_s, "1")}, u'-', 0, 0);
    // Rows come out ordered by item and colour, not as entered: BLU was the last line but is the
    // first row. Columns are ordered too, so M is column 1 and S column 2.
    EXPECT_EQ(column(m.table, u"citemno"_s), (QStringList{u"A01-BLU"_s, u"A01-RED"_s}));
    EXPECT_EQ(m.sizes.mid(0, 3), (QStringList{u"M"_s, u"S"_s, QString()}));
    EXPECT_EQ(m.captions.mid(0, 2), (QStringList{u"M"_s, u"S"_s}));
    EXPECT_EQ(column(m.table, u"sizeq1"_s), (QStringList{u"0"_s, u"3"_s}));
    EXPECT_EQ(column(m.table, u"sizeq2"_s), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(column(m.table, u"tradeqty"_s), (QStringList{u"1"_s, u"5"_s}));
    EXPECT_EQ(column(m.table, u"goodno"_s), (QStringList{u"A01-BLU-S"_s, u"A01-RED-S"_s})); // the first line's
    EXPECT_EQ(column(m.table, u"mcolor"_s), (QStringList{u"BLU"_s, u"RED"_s}));
    EXPECT_EQ(m.totalQty, dec("6"));
    // Pins the width of the print table; adding or removing a field in its definition fails here.
    EXPECT_EQ(m.table.def.fields.size(), 52u);
    const QVariantMap v = m.variables();
    EXPECT_EQ(v.value(u"lcSize1"_s).toString(), u"M"_s);
    EXPECT_EQ(v.value(u"lcFs2"_s).toString(), u"S"_s);
    EXPECT_EQ(v.value(u"nTotq1"_s).value<engine::Decimal>(), dec("6"));
}

TEST_F(SizeCaptions, MatrixAmountTakesTheGroupsFirstPriceAndSameCodesShareACell)
{
    // The group's quantity is 1 + 1 + 0.5 = 2.5, all priced at the first line's 100. Pricing line
    // by line would give 100 + 120 + 60 = 280, and multiplying the rounded quantity 3 would give
    // 300.
    const consignment::SizeMatrix m = buildSizeMatrix(
        {line(u"A01-RED-S"_s, "1", "100"), line(u"A01-RED-M"_s, "1", "120"), line(u"A01-RED-S"_s, "0.5", "120")}, u'-',
        0, 0);
    ASSERT_EQ(m.table.rows.size(), 1u);
    EXPECT_EQ(column(m.table, u"sizeq2"_s), QStringList{u"1.5"_s});
    EXPECT_EQ(m.totalAmount, dec("250")); // 2.5 × 100
    EXPECT_EQ(m.totalQty, dec("3"));      // 2.5 rounded to no decimals, half away from zero
}

TEST_F(SizeCaptions, SharedCaptionsShareAColumnAndTheFifteenthSizeAddsToColumn14)
{
    setMark(u'8', 31, "S  SM ");
    setMark(u'8', 55, "小 小 ");
    // S and SM are both shown as "小 ", so their quantities 2 and 1 meet in one column. SM names
    // that column because its line comes first, although S sorts before it.
    consignment::SizeMatrix m = buildSizeMatrix({line(u"A-R-SM"_s, "2"), line(u"A-R-S"_s, "1")}, u'-', 0, 0);
    EXPECT_EQ(m.sizes.at(0), u"SM"_s) << "the size code of the first row with that caption";
    EXPECT_EQ(m.captions.at(0), u"小 "_s);
    EXPECT_EQ(m.sizes.at(1), QString());
    EXPECT_EQ(column(m.table, u"sizeq1"_s), QStringList{u"3"_s});
    EXPECT_EQ(column(m.table, u"msize2"_s), QStringList{u"小"_s});

    std::vector<MatrixLine> fifteen;
    for (int n = 10; n <= 24; ++n) // sizes "10" … "24": "24" is the fifteenth
        fifteen.push_back(line(u"B-K-%1"_s.arg(n), "1"));
    // Sizes compare as text, hence "9" after "24". Sizes 10 to 23 take the 14 columns; 24 and 9
    // find none free and are added to the last, 1 + 1 + 5 = 7, which keeps the heading "23".
    // Nothing is lost from the total: 15 + 5 = 20.
    fifteen.push_back(line(u"B-K-9"_s, "5")); // "9" sorts after "24"
    m = buildSizeMatrix(fifteen, u'-', 0, 0);
    EXPECT_EQ(m.sizes.at(0), u"10"_s);
    EXPECT_EQ(m.sizes.at(13), u"23"_s);
    EXPECT_EQ(column(m.table, u"sizeq14"_s), QStringList{u"7"_s}); // 23, 24 and 9
    EXPECT_EQ(m.totalQty, dec("20"));
}

TEST_F(SizeCaptions, MatrixKeysCutToFifteenAndAnEmptyDocumentGivesEmptyColumns)
{
    // Item and colour joined are 18 characters long and differ only after the 15th, so both lines
    // fall into the row "ABCDEFGHIJ-KLMN" and their quantities add up.
    const consignment::SizeMatrix m =
        buildSizeMatrix({line(u"ABCDEFGHIJ-KLMNOPQ-S"_s, "1"), line(u"ABCDEFGHIJ-KLMNOXX-M"_s, "2")}, u'-', 0, 0);
    EXPECT_EQ(column(m.table, u"citemno"_s), QStringList{u"ABCDEFGHIJ-KLMN"_s});
    EXPECT_EQ(m.totalQty, dec("3"));

    const consignment::SizeMatrix empty = buildSizeMatrix({}, u'-', 0, 0);
    EXPECT_TRUE(empty.table.rows.empty());
    // The list still holds 14 entries, each empty, so a reader may index any column even when
    // there are no lines.
    EXPECT_EQ(empty.sizes, QStringList(14, QString()));
    EXPECT_TRUE(empty.totalQty.isZero());
    EXPECT_TRUE(empty.totalAmount.isZero());
}

} // namespace
