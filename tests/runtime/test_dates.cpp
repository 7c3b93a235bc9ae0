#include "runtime/dates.h"
#include "runtime/settings.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Settings positions are process-wide: each test starts and ends with the defaults.
class DatesSettings : public ::testing::Test
{
protected:
    void SetUp() override { runtime::Settings::instance().resetToDefaults(); }
    void TearDown() override { runtime::Settings::instance().resetToDefaults(); }

    static void setForm(const QString &dateFormat, const QString &pos359, const QString &pos360)
    {
        runtime::Settings &s = runtime::Settings::instance();
        s.setMark(u'1', 31, 1, dateFormat);
        s.setMark(u'2', 359, 1, pos359);
        s.setMark(u'2', 360, 1, pos360);
    }
};

struct DebtCase
{
    int closingDay;
    QDate date;
    QString month;
};

TEST(Getdebtm, ClosingDayRules)
{
    // Era year, two digits (date format "0", positions 359 and 360 "0"); era year 114 = 2025.
    const runtime::BillingMonthForm era{true, false};
    const DebtCase cases[] = {
        {25, QDate(2025, 3, 25), u"1403"_s},  {25, QDate(2025, 3, 26), u"1404"_s},
        {25, QDate(2025, 12, 26), u"1501"_s}, // December after the closing day: January of the next year
        {25, QDate(2025, 12, 25), u"1412"_s}, {0, QDate(2025, 3, 31), u"1403"_s},
        {0, QDate(2025, 12, 31), u"1412"_s}, // closing day 0 never moves to the next month
        {31, QDate(2025, 4, 30), u"1404"_s}, // 31 in a 30-day month: the 30th stays
        {31, QDate(2025, 3, 31), u"1403"_s},  {30, QDate(2025, 3, 31), u"1404"_s},
        {30, QDate(2025, 2, 28), u"1402"_s},  {31, QDate(2025, 2, 28), u"1402"_s},
        {31, QDate(2024, 2, 29), u"1303"_s}, // February closes on the 28th in leap years too
        {29, QDate(2024, 2, 29), u"1303"_s},  {28, QDate(2024, 2, 28), u"1302"_s},
        {27, QDate(2024, 2, 28), u"1303"_s},  {1, QDate(2025, 1, 1), u"1401"_s},
        {1, QDate(2025, 1, 2), u"1402"_s},    {40, QDate(2025, 1, 31), u"1401"_s}, // held to 31
        {-3, QDate(2025, 1, 31), u"1401"_s},                                       // held to 0
    };
    for (const DebtCase &c : cases)
        EXPECT_EQ(runtime::getdebtm(c.closingDay, c.date, era), c.month)
            << c.closingDay << " " << c.date.toString(Qt::ISODate).toStdString();

    EXPECT_EQ(runtime::getdebtm(25, QDate(), era), QString());
}

TEST(Getprepay, ByPaymentType)
{
    struct Case
    {
        int closingDay;
        QDate trade;
        int paymentDays, paymentType;
        QDate due; // null: the empty date
    };
    const Case cases[] = {
        {25, QDate(2024, 3, 10), 30, 2, QDate(2024, 4, 25)},  // 1 March + 30 + 25
        {25, QDate(2024, 3, 10), 30, 1, QDate(2024, 4, 24)},  // 25 March + 30
        {25, QDate(2024, 3, 25), 30, 2, QDate(2024, 4, 25)},  // on the closing date: still March
        {25, QDate(2024, 3, 26), 30, 2, QDate(2024, 5, 26)},  // 1 April + 30 + 25
        {25, QDate(2024, 3, 26), 30, 1, QDate(2024, 4, 24)},  // the trade month's closing day all the same
        {25, QDate(2024, 12, 28), 30, 2, QDate(2025, 2, 25)}, // billed in January 2025
        {25, QDate(2024, 12, 28), 30, 1, QDate(2025, 1, 24)}, // December's closing day, like other months
        {25, QDate(2024, 12, 28), 30, 3, QDate(2025, 1, 24)},
        {0, QDate(2024, 2, 20), 0, 2, QDate(2024, 3, 2)},   // 0 counts as 30: 1 February + 30
        {0, QDate(2024, 2, 20), 0, 1, QDate(2024, 2, 29)},  // February's last day
        {30, QDate(2024, 2, 29), 0, 2, QDate(2024, 3, 31)}, // February compares with the 28th
        {31, QDate(2024, 4, 30), 0, 2, QDate(2024, 5, 2)},  // April compares with the 30th; + 31
        {25, QDate(2024, 3, 10), 30, 0, QDate()},
        {25, QDate(2024, 3, 10), 30, 4, QDate()},
        {25, QDate(), 30, 2, QDate()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(runtime::getprepay(c.closingDay, c.trade, c.paymentDays, c.paymentType), c.due)
            << c.closingDay << " " << c.trade.toString(Qt::ISODate).toStdString() << " type " << c.paymentType;
}

TEST(Getdebtm, YearForms)
{
    const QDate d(2025, 3, 26); // after closing day 25: April 2025
    EXPECT_EQ(runtime::getdebtm(25, d, {true, true}), u"011404"_s);
    EXPECT_EQ(runtime::getdebtm(25, d, {false, false}), u"2504"_s);
    EXPECT_EQ(runtime::getdebtm(25, d, {false, true}), u"202504"_s);
    EXPECT_EQ(runtime::getdebtm(25, QDate(2025, 12, 26), {false, true}), u"202601"_s);
    EXPECT_EQ(runtime::getdebtm(25, QDate(1915, 12, 26), {true, false}), u"05"_s + u"01"_s); // era year 5
    EXPECT_EQ(runtime::getdebtm(25, QDate(2011, 5, 1), {true, true}), u"010005"_s);          // era year 100
}

TEST_F(DatesSettings, GetdebtmFollowsTheSettings)
{
    const QDate d(2025, 3, 26);
    struct Case
    {
        QString format, p359, p360, month;
    };
    const Case cases[] = {
        {u"0"_s, u"0"_s, u"0"_s, u"1404"_s}, {u"0"_s, u"1"_s, u"0"_s, u"011404"_s},
        {u"2"_s, u"0"_s, u"0"_s, u"2504"_s}, {u"2"_s, u"1"_s, u"0"_s, u"202504"_s},
        {u"2"_s, u"0"_s, u"1"_s, u"1404"_s}, {u"1"_s, u"1"_s, u"1"_s, u"011404"_s},
        {u"3"_s, u"0"_s, u"0"_s, u"2504"_s},
    };
    for (const Case &c : cases) {
        setForm(c.format, c.p359, c.p360);
        EXPECT_EQ(runtime::getdebtm(25, d), c.month)
            << c.format.toStdString() << c.p359.toStdString() << c.p360.toStdString();
    }
}

TEST(Getdate, EraTextUnderEveryFormat)
{
    const QChar formats[] = {u'0', u'1', u'2', u'3', u'9', u' '};
    for (const QChar f : formats) {
        const std::string tag(1, char(f.unicode()));
        EXPECT_EQ(runtime::getdate(u"0114.12.31"_s, f), QDate(2025, 12, 31)) << tag;
        EXPECT_EQ(runtime::getdate(u"0114/03/07"_s, f), QDate(2025, 3, 7)) << tag;
        EXPECT_EQ(runtime::getdate(u"0113.02.29"_s, f), QDate(2024, 2, 29)) << tag;
        // Blank and impossible texts: the empty date.
        EXPECT_TRUE(runtime::getdate(u"          "_s, f).isNull()) << tag;
        EXPECT_TRUE(runtime::getdate(QString(), f).isNull()) << tag;
        EXPECT_TRUE(runtime::getdate(u"0114.13.01"_s, f).isNull()) << tag;
        EXPECT_TRUE(runtime::getdate(u"0114.02.29"_s, f).isNull()) << tag;
        EXPECT_TRUE(runtime::getdate(u"0114.04.31"_s, f).isNull()) << tag;
        EXPECT_TRUE(runtime::getdate(u"ABCD.12.31"_s, f).isNull()) << tag;
        EXPECT_TRUE(runtime::getdate(u"0114.  .31"_s, f).isNull()) << tag;
        // No era year 0, and a Western year (not zero-padded) is no era year: the empty date, not 3935.
        for (const QString &text :
             {u"0000.01.01"_s, u"0000.12.31"_s, u"2024-02-28"_s, u"2024.02.28"_s, u"2024/02/28"_s, u"1000.01.01"_s})
            EXPECT_TRUE(runtime::getdate(text, f).isNull()) << tag << ' ' << text.toStdString();
        // The first and the last era year the four digits hold zero-padded.
        EXPECT_EQ(runtime::getdate(u"0001.01.01"_s, f), QDate(1912, 1, 1)) << tag;
        EXPECT_EQ(runtime::getdate(u"0999.12.31"_s, f), QDate(2910, 12, 31)) << tag;
    }
}

TEST_F(DatesSettings, GetdateReadsTheDateFormatSetting)
{
    for (const QString &f : {u"0"_s, u"1"_s, u"2"_s, u"3"_s}) {
        runtime::Settings::instance().setMark(u'1', 31, 1, f);
        EXPECT_EQ(runtime::getdate(u"0114.12.31"_s), QDate(2025, 12, 31)) << f.toStdString();
        EXPECT_TRUE(runtime::getdate(u"          "_s).isNull()) << f.toStdString();
    }
}

// A date box's text is read back in the form the box shows it, where the closing-date reader misreads the forms
// with the month or the day first or a Western year.
TEST(Ctod, ReadsBackWhatTheDateBoxesShowInEachDateFormat)
{
    struct Case
    {
        QChar format;
        QString text;
        QDate date; // null: the empty date
    };
    const Case cases[] = {
        {u'0', u"0114.03.07"_s, QDate(2025, 3, 7)},
        {u' ', u"0114.03.07"_s, QDate(2025, 3, 7)}, // a blank format is the era form
        {u'9', u"0114.03.07"_s, QDate(2025, 3, 7)},
        {u'0', u"114/3/7"_s, QDate(2025, 3, 7)}, // typed with other separators, without leading zeros
        {u'1', u"03/07/2025"_s, QDate(2025, 3, 7)},
        {u'1', u"12/31/2025"_s, QDate(2025, 12, 31)},
        {u'2', u"2025/03/07"_s, QDate(2025, 3, 7)},
        {u'3', u"07/03/2025"_s, QDate(2025, 3, 7)},
        {u'3', u"31/12/2025"_s, QDate(2025, 12, 31)},
        // Blank, half typed, impossible, or in another format's order: the empty date.
        {u'0', u"    .  .  "_s, {}},
        {u'1', u"  /  /    "_s, {}},
        {u'0', u"0114.03"_s, {}},
        {u'2', u"2025/  /07"_s, {}},
        {u'0', u"0114.02.29"_s, {}},
        {u'1', u"02/30/2025"_s, {}},
        {u'1', u"31/12/2025"_s, {}},
        {u'3', u"12/31/2025"_s, {}},
        {u'1', u"2025/03/07"_s, {}},
        {u'0', u"0114.03.07.01"_s, {}},
        {u'0', QString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(runtime::ctod(c.text, c.format), c.date) << c.format.toLatin1() << " " << c.text.toStdString();
    for (const QChar f : {u'0', u'1', u'2', u'3'})
        for (const QDate d : {QDate(1912, 1, 1), QDate(2024, 2, 29), QDate(2025, 12, 31)})
            EXPECT_EQ(runtime::ctod(runtime::dtoc(d, f), f), d) << f.toLatin1();
}

TEST_F(DatesSettings, CtodReadsTheDateFormatSetting)
{
    for (const QString &f : {u"0"_s, u"1"_s, u"2"_s, u"3"_s}) {
        runtime::Settings::instance().setMark(u'1', 31, 1, f);
        EXPECT_EQ(runtime::ctod(runtime::dtoc(QDate(2025, 3, 7))), QDate(2025, 3, 7)) << f.toStdString();
    }
}

TEST(GetMmaxday, DaysOfMonth)
{
    struct Case
    {
        QString format, year, month;
        int days;
    };
    const Case cases[] = {
        {u"0"_s, u"0114"_s, u"02"_s, 28}, {u"0"_s, u"0113"_s, u"02"_s, 29}, // era 113 = 2024, a leap year
        {u"2"_s, u"2024"_s, u"02"_s, 29}, {u"1"_s, u"2100"_s, u"02"_s, 28}, {u"3"_s, u"2000"_s, u"02"_s, 29},
        {u"0"_s, u"0114"_s, u"04"_s, 30}, {u"0"_s, u"0114"_s, u"01"_s, 31}, {u"2"_s, u"2025"_s, u"12"_s, 31},
        {u"2"_s, u"2025"_s, u"13"_s, 31}, // 12 or more is followed by January of the next year
        {u"9"_s, u"0113"_s, u"02"_s, 29}, // any other letter reads the era year
        {u"2"_s, u"abcd"_s, u"02"_s, 0},  {u"2"_s, u"2025"_s, u""_s, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(runtime::GetMmaxday(c.format, c.year, c.month), c.days)
            << c.format.toStdString() << " " << c.year.toStdString() << " " << c.month.toStdString();
}

TEST(Capdate, EnglishDateText)
{
    EXPECT_EQ(runtime::capdate(QDate(2025, 3, 7)), u"MAR. 7 ,2025"_s);
    EXPECT_EQ(runtime::capdate(QDate(2025, 5, 17)), u"MAY 17 ,2025"_s);
    EXPECT_EQ(runtime::capdate(QDate(2024, 12, 31)), u"DEC. 31 ,2024"_s);
    EXPECT_EQ(runtime::capdate(QDate(2025, 1, 1)), u"JAN. 1 ,2025"_s);
    EXPECT_EQ(runtime::capdate(QDate()), u"  ,    "_s);
}

} // namespace
