#include "database/builders.h"
#include "navigation/callerlookup.h"
#include "support/datafolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using navigation::Partner;

namespace {

TEST(CallerNumber, OnlyOneTrailingNonDigitIsDropped)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"2345678#", u"2345678"},
        {u"2345678", u"2345678"},
        {u"23456789", u"23456789"},
        {u"2345678AB", u"2345678A"},
        {u"#", u""},
        {u"", u""},
        {u"02-2345 ", u"02-2345"},
    };
    for (const auto &[raw, clean] : cases)
        EXPECT_EQ(navigation::cleanCallerNumber(QString::fromUtf16(raw)), QString::fromUtf16(clean))
            << QString::fromUtf16(raw).toStdString();
}

TEST(CallerTimer, EachLayoutStopsItForItsOwnModes)
{
    using navigation::Layout;
    const std::tuple<Layout, const char16_t *, bool> cases[] = {
        {Layout::Full, u"0", false},        {Layout::Full, u"1", false},       {Layout::Full, u" ", false},
        {Layout::Full, u"2", true},         {Layout::Full, u"3", true},        {Layout::Full, u"9", true},
        {Layout::Consignment, u"0", false}, {Layout::Consignment, u"1", true}, {Layout::Consignment, u" ", true},
        {Layout::Consignment, u"2", true},  {Layout::Consignment, u"3", true},
    };
    for (const auto &[layout, mode, runs] : cases)
        EXPECT_EQ(navigation::callerTimerRuns(layout, QString::fromUtf16(mode)), runs)
            << int(layout) << " '" << QString::fromUtf16(mode).toStdString() << "'";
    EXPECT_TRUE(navigation::pollsBox(u"2"_s));
    EXPECT_FALSE(navigation::pollsBox(u"3"_s));
}

class CallerLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(database::_indexst(m_folder.db(), {}, &error)) << error.toStdString();
    }
    void add(const QString &table, const QString &code, const QString &name, const QString &field, const QString &tel)
    {
        const bool ctm = table == u"CTM"_s;
        QString error;
        ASSERT_TRUE(
            m_folder.db().exec(u"INSERT INTO %1 (%2, %3, %4, addressc, attention) VALUES (?, ?, ?, ?, ?)"_s.arg(
                                   table, ctm ? u"ctmno"_s : u"supno"_s, ctm ? u"ctmname"_s : u"supname"_s, field),
                               {code, name, tel, u"地址"_s + code, u"聯絡"_s + code}, &error))
            << error.toStdString();
    }
    Partner find(const QString &n) { return navigation::findCaller(m_folder.db(), n); }
    testsupport::TempDataFolder m_folder;
};

TEST_F(CallerLookupTest, HyphensAreIgnoredOtherSeparatorsAreNot)
{
    add(u"CTM"_s, u"C1"_s, u"連字號"_s, u"tel1"_s, u"02-2345-6789"_s);
    add(u"CTM"_s, u"C2"_s, u"括號"_s, u"tel2"_s, u"(02)2345 1111"_s);
    add(u"CTM"_s, u"C3"_s, u"區碼"_s, u"mobtel"_s, u"886-912-333-444"_s);
    add(u"CTM"_s, u"C4"_s, u"群組"_s, u"tellist"_s, u"公司 0277778888\n家裡 0266665555"_s);
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"0223456789", u"C1"}, {u"23456789", u"C1"},  {u"0223451111", nullptr}, {u"912333444", u"C3"},
        {u"0266665555", u"C4"}, {u"2345 1111", u"C2"}, {u"%", nullptr},          {u"", nullptr},
    };
    for (const auto &[number, code] : cases) {
        const Partner p = find(QString::fromUtf16(number));
        const std::string what = QString::fromUtf16(number).toStdString();
        if (!code) {
            EXPECT_EQ(p.kind, Partner::Unknown) << what;
            EXPECT_EQ(p.typeText(), u"未知來電"_s) << what;
            continue;
        }
        EXPECT_EQ(p.kind, Partner::Customer) << what;
        EXPECT_EQ(p.code, QString::fromUtf16(code)) << what;
        EXPECT_EQ(p.address, u"地址"_s + p.code) << what;
        EXPECT_EQ(p.contact, u"聯絡"_s + p.code) << what;
    }
}

TEST_F(CallerLookupTest, ACustomerWinsOverASupplierAndTheLowestCodeWins)
{
    add(u"SUP"_s, u"S1"_s, u"廠商甲"_s, u"tel1"_s, u"0433334444"_s);
    add(u"SUP"_s, u"S0"_s, u"廠商乙"_s, u"tel2"_s, u"04-3333-4444"_s);
    Partner p = find(u"0433334444"_s);
    EXPECT_EQ(p.kind, Partner::Supplier);
    EXPECT_EQ(p.code, u"S0"_s);
    EXPECT_EQ(p.name, u"廠商乙"_s);
    EXPECT_EQ(p.typeText(), u"廠商"_s);
    add(u"CTM"_s, u"C9"_s, u"客戶九"_s, u"tel1"_s, u"0433334444"_s);
    add(u"CTM"_s, u"C10"_s, u"客戶十"_s, u"mobtel"_s, u"0433334444"_s);
    p = find(u"0433334444"_s);
    EXPECT_EQ(p.kind, Partner::Customer);
    EXPECT_EQ(p.code, u"C10"_s); // code order, not number order
    EXPECT_EQ(p.typeText(), u"客戶"_s);
}

} // namespace
