/*
 * Checks how the settings strings are read, written, defaulted and normalised, and that the named
 * settings sit at their expected places. The strings live in the one shared Settings instance:
 * tests change them through setString and setMark and read them back through getmark, get2mark and
 * getNmark, which take a 1-based byte position and a width. Because the instance is shared, the
 * fixture resets it before a test body runs. The tests of defaults and normalising compare the
 * results of static functions with expected strings, and the last test walks a table of named
 * settings.
 */
#include "engine/big5.h"
#include "runtime/rights.h"
#include "runtime/settings.h"
#include "support/runtimestate.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using runtime::getmark;
using runtime::getNmark;
using runtime::Settings;

namespace {

// The member m_state is constructed before SetUp runs, so the reset to defaults happens with the
// scoped state already in place.
class SettingsStrings : public ::testing::Test
{
protected:
    void SetUp() override { Settings::instance().resetToDefaults(); }
    testsupport::ScopedRuntimeState m_state;
};

struct PositionCase
{
    int pos;
    int len;
    QString expected;
};

// Positions and widths count Big5 bytes: "AB中文C" is A=1 B=2 中=3,4 文=5,6 C=7.
TEST_F(SettingsStrings, ReadsByBig5BytePosition)
{
    // The text itself is 7 bytes, so padding to 500 is what makes positions 8 to 10 readable as
    // three blanks in the last case.
    Settings::instance().setString(u'1', engine::big5::pad(u"AB中文C"_s, 500));
    const PositionCase cases[] = {
        {1, 2, u"AB"_s},   {3, 2, u"中"_s}, {3, 4, u"中文"_s},
        {2, 3, u"B中"_s},  {7, 1, u"C"_s},  {4, 3, u"文"_s}, // starts on the second byte of 中: that half is left out
        {4, 2, QString()},                                   // both edges cut a character
        {3, 3, u"中"_s},                                     // ends on the first byte of 文
        {8, 3, u"   "_s},
    };
    for (const PositionCase &c : cases)
        EXPECT_EQ(getmark(c.pos, c.len), c.expected) << "getmark(" << c.pos << "," << c.len << ")";
}

TEST_F(SettingsStrings, ReadersCheckNoBounds)
{
    // 498 zeros put X at byte 499 and Y at byte 500, the last one. A read that runs over the end
    // returns only what exists, here two characters for a width of 5, and is not padded; a read
    // that starts past the end returns an empty string.
    Settings::instance().setString(u'1', QString(498, u'0') + u"XY"_s);
    EXPECT_EQ(getmark(499, 5), u"XY"_s);
    EXPECT_EQ(getmark(501, 1), QString());
    EXPECT_EQ(getmark(600, 10), QString());
}

TEST_F(SettingsStrings, KeysChooseTheString)
{
    Settings &s = Settings::instance();
    const QString keys = Settings::keys();
    // Each string gets its own key as a marker at position 40, so a later read of that position
    // shows which string a key reached. All markers are written before the first read.
    for (QChar key : keys)
        s.setMark(key, 40, 1, QString(key));
    EXPECT_EQ(getNmark(u' ', 40, 1), u"1"_s); // a blank key reads the first string
    EXPECT_EQ(runtime::get2mark(40, 1), u"2"_s);
    EXPECT_EQ(getNmark(u'0', 40, 1), u"0"_s);
    EXPECT_EQ(getNmark(u'a', 40, 1), u"a"_s);
    EXPECT_EQ(getNmark(u'j', 40, 1), u"j"_s);
    EXPECT_EQ(getNmark(u'k', 40, 1), QString()); // names no string
}

TEST_F(SettingsStrings, SetMarkWritesItsBytesOnly)
{
    Settings &s = Settings::instance();
    s.setString(u'2', engine::big5::pad(u"甲乙丙丁"_s, 500)); // 甲=1,2 乙=3,4 丙=5,6 丁=7,8
    // The text is 6 bytes and the width 4, so only its first two characters fit. They take bytes 3
    // to 6, the place of 乙 and 丙, and leave the characters on either side whole.
    s.setMark(u'2', 3, 4, u"中文字"_s);                       // cut to its width
    EXPECT_EQ(runtime::get2mark(1, 8), u"甲中文丁"_s);
    // The write covers bytes 9 to 13 as AB and three blanks; the fourth blank in the read below is
    // byte 14, from the original padding.
    s.setMark(u'2', 9, 5, u"AB"_s); // padded with blanks to its width
    EXPECT_EQ(runtime::get2mark(9, 6), u"AB    "_s);
    // Byte 2 is the second half of 甲. Overwriting it must not shift what follows, which is why 丁
    // is still expected at bytes 7 and 8.
    s.setMark(u'2', 2, 1, u"X"_s); // over half a character: the string keeps its 500 bytes
    EXPECT_EQ(engine::big5::width(s.string(u'2')), 500);
    EXPECT_EQ(runtime::get2mark(2, 1), u"X"_s);
    EXPECT_EQ(runtime::get2mark(7, 2), u"丁"_s);
}

TEST_F(SettingsStrings, DefaultsByString)
{
    // Options at "0", the texts among them blank (codes, names, folders); the barcode label widths and printer
    // name zeros, as a string never saved holds them.
    struct Blank
    {
        QChar key;
        // The position is 1-based, as in the readers, so the loop below subtracts 1 for QString.
        // {4, 368, 20} blanks indices 367 to 386.
        int pos, width;
    };
    const Blank blanks[] = {{u'4', 368, 20}, {u'5', 2, 40},   {u'5', 53, 20}, {u'5', 219, 40},
                            {u'5', 259, 5},  {u'5', 301, 60}, {u'8', 1, 30},  {u'8', 316, 20}};
    // Strings 2 to 10 share one base, 400 zeros and 100 blanks. A string without an entry in the
    // table, such as 3, must equal that base exactly.
    for (QChar key : u"234567890"_s) {
        QString expected = QString(400, u'0') + QString(100, u' ');
        for (const Blank &b : blanks)
            if (b.key == key)
                expected.replace(b.pos - 1, b.width, QString(b.width, u' '));
        EXPECT_EQ(Settings::defaultString(key), expected) << QString(key).toStdString();
    }
    // mid counts from 0, so this covers positions 29 to 89.
    EXPECT_EQ(Settings::defaultString(u'3').mid(28, 61), QString(61, u'0'));
    for (QChar key : u"abcdefghij"_s)
        EXPECT_EQ(Settings::defaultString(key), QString(500, u'0'));
    // The first string has no default of its own: every option at its first choice, the combined layout.
    const QString first = Settings::defaultString(u'1');
    // Only the width is checked on the returned string. The getmark calls below read the first
    // string held by Settings, which SetUp has just reset, so they also show that the reset
    // applies this default.
    EXPECT_EQ(engine::big5::width(first), 500);
    EXPECT_EQ(getmark(253, 1) + getmark(262, 1) + getmark(374, 1), u"001"_s);
    EXPECT_EQ(getmark(105, 1), u"0"_s);
    EXPECT_EQ(getmark(401, 100), QString(100, u' '));
}

struct NormalCase
{
    const char *name;
    QChar key;
    QString stored;
    // Tells a value that was never stored from one stored empty. For the first string the
    // difference shows: stored empty it becomes 500 blanks, not stored it takes the default
    // string.
    bool present;
    QString expected;
};

TEST_F(SettingsStrings, NormalisedAfterRestore)
{
    // The default of strings that have no blank texts inside their options, such as 3 and 0. A
    // blank string is replaced by its default, while a partly filled one keeps its content and is
    // only padded or cut.
    const QString opts = QString(400, u'0') + QString(100, u' ');
    const NormalCase cases[] = {
        {"second string of 300 characters is padded with blanks", u'2', QString(300, u'1'), true,
         QString(300, u'1') + QString(200, u' ')},
        {"blank third string", u'3', QString(20, u' '), true, opts},
        {"missing tenth string", u'0', QString(), false, opts},
        {"blank eighth string: its texts blank", u'8', QString(), true, Settings::defaultString(u'8')},
        {"long string cut to 500", u'9', QString(520, u'7'), true, QString(500, u'7')},
        {"Chinese counted in bytes", u'4', u"中文"_s, true, u"中文"_s + QString(496, u' ')},
        {"missing eleventh string", u'a', QString(), false, QString(500, u'0')},
        {"blank twelfth string", u'b', u"  "_s, true, QString(500, u'0')},
        {"strings 11 to 20 are used as they are", u'c', u"12"_s, true, u"12"_s},
        {"blank first string is only padded", u'1', QString(), true, QString(500, u' ')},
        {"short first string padded", u'1', u"1"_s, true, u"1"_s + QString(499, u' ')},
        {"missing first string", u'1', QString(), false, Settings::defaultString(u'1')},
    };
    for (const NormalCase &c : cases)
        EXPECT_EQ(Settings::normalised(c.key, c.stored, c.present), c.expected) << c.name;
}

} // namespace

// Each named setting reads the one position it names: the stored text there decides, the byte beside it does
// not, and a new installation reads the listed default.
TEST_F(SettingsStrings, NamedSettingsReadTheirPositions)
{
    using runtime::Named;
    // One row stores a character at a position and gives the number the setting's reader must then
    // return; logical readers are cast to int so that one function pointer type serves them all.
    // Readers differ in how they take other characters: a blank gives 0 for the price decimals but
    // 1 for SalesCostEntry, and "2" leaves TaxMayBeTyped off.
    struct Case
    {
        Named name;
        QChar key;
        int pos;
        const char *stored;
        int expected;
        int (*read)();
    };
    // clang-format off
    const Case cases[] = {
        {Named::QuantityDecimals,         u'1', 250, "3", 3, [] { return runtime::quantityDecimals(); }},
        {Named::QuantityDecimals,         u'1', 250, "x", 0, [] { return runtime::quantityDecimals(); }},
        {Named::PriceDecimals,            u'1', 251, "4", 4, [] { return runtime::priceDecimals(); }},
        {Named::PriceDecimals,            u'1', 251, " ", 0, [] { return runtime::priceDecimals(); }},
        {Named::AmountDecimals,           u'1', 252, "2", 2, [] { return runtime::amountDecimals(); }},
        {Named::LoginSwitch,              u'1',  40, "1", 1, [] { return int(runtime::loginOn()); }},
        {Named::SalesCostEntry,           u'1', 272, "1", 1, [] { return int(runtime::salesCostEntry()); }},
        {Named::SalesCostEntry,           u'1', 272, " ", 1, [] { return int(runtime::salesCostEntry()); }},
        {Named::TaxMayBeTyped,            u'2', 121, "1", 1, [] { return int(runtime::taxMayBeTyped()); }},
        {Named::TaxMayBeTyped,            u'2', 121, "2", 0, [] { return int(runtime::taxMayBeTyped()); }},
        {Named::RefusesShortStock,        u'2', 358, "1", 1, [] { return int(runtime::refusesShortStock()); }},
        {Named::RefusesShortCounterStock, u'8', 337, "1", 1, [] { return int(runtime::refusesShortCounterStock()); }},
        {Named::RefusesShortSaleStock,    u'8', 338, "1", 1, [] { return int(runtime::refusesShortSaleStock()); }},
    };
    // clang-format on
    Settings &s = Settings::instance();
    for (const Case &c : cases) {
        const runtime::NamedSetting &at = runtime::namedSetting(c.name);
        const std::string row =
            std::string(1, char(c.key.unicode())) + "/" + std::to_string(c.pos) + " \"" + c.stored + '"';
        EXPECT_EQ(at.key, c.key) << row;
        EXPECT_EQ(at.position, c.pos) << row;
        s.resetToDefaults();
        // The value read from untouched defaults is the reference for the check of the
        // neighbouring byte.
        const int fresh = c.read();
        EXPECT_EQ(getNmark(c.key, c.pos, 1), at.defaultValue) << row;
        // The neighbour may belong to another setting: for position 250 this writes 251, which
        // holds the price decimals. A reader that took two bytes or was off by one would change
        // its result here.
        s.setMark(c.key, c.pos + 1, 1, QString::fromLatin1(c.stored));
        EXPECT_EQ(c.read(), fresh) << row << " beside";
        // Clears the neighbour again, so the result below depends on the setting's own position
        // alone.
        s.resetToDefaults();
        s.setMark(c.key, c.pos, 1, QString::fromLatin1(c.stored));
        EXPECT_EQ(runtime::namedMark(c.name), QString::fromLatin1(c.stored)) << row;
        EXPECT_EQ(c.read(), c.expected) << row;
    }
    // Walks the runtime's own list, so a setting added there without a row in the table above
    // fails this test.
    for (const runtime::NamedSetting &listed : runtime::namedSettings())
        EXPECT_TRUE(
            std::any_of(std::begin(cases), std::end(cases), [&](const Case &c) { return c.name == listed.name; }))
            << listed.key.toLatin1() << "/" << listed.position << " has no case";
}
