// Payment texts, billing months and currencies that documents take from their partner and the settings.
#include "database/rules/billingmonth.h"
#include "database/rules/currency.h"
#include "database/rules/paymentterms.h"
#include "engine/big5.h"
#include "rulesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace database::rules;
using rulestest::dec;
using rulestest::RulesSettings;
using rulestest::setMark;

namespace {

TEST(PaymentTerms, CustomerText)
{
    struct Case
    {
        int paytype, payday;
        QString paytrem;
        int debtday;
        QString expected;
    };
    const Case cases[] = {
        {1, 30, u"支票"_s, 25, u"貨到 30天支票,結帳日:25"_s},
        {2, 5, u"  現金  "_s, 5, u"月結  5天現金,結帳日:5"_s},
        // A new customer has paytype 0: its documents' text starts with "月結"; a blank remark reads "期票".
        {0, 0, u""_s, 0, u"月結  0天期票,結帳日:0"_s},
        {3, 120, u"   "_s, 31, u"月結120天期票,結帳日:31"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(customerPaymentText(c.paytype, c.payday, c.paytrem, c.debtday), c.expected) << qPrintable(c.expected);
}

TEST(PaymentTerms, SaleFieldKeepsTheFirstThirtyBytes)
{
    const QString text = customerPaymentText(1, 60, u"客戶指定的票期備註十個字"_s, 25);
    const QString stored = engine::big5::cut(text, 30);
    // 4 + 3 + 2 bytes, then ten two-byte characters: the eleventh would pass 30.
    EXPECT_EQ(stored, u"貨到 60天客戶指定的票期備註十"_s);
    EXPECT_LE(engine::big5::width(stored), 30);
}

TEST(PaymentTerms, SupplierText)
{
    EXPECT_EQ(supplierPaymentText(1, 45), u"貨到 45 天內期票"_s);
    // A supplier created by the unidentified-caller window has everything 0.
    EXPECT_EQ(supplierPaymentText(0, 0), u"月結  0 天內期票"_s);
    EXPECT_EQ(supplierPaymentText(2, 999), u"月結999 天內期票"_s);
}

TEST_F(RulesSettings, SalesReturnBillingMonth)
{
    setMark(u'1', 31, "1"); // Western years
    setMark(u'2', 359, "0");
    setMark(u'2', 360, "0");
    struct Case
    {
        const char *mark161;
        int debtday;
        QDate date;
        QString expected;
    };
    const Case cases[] = {
        // Closing day 31: the return's own month, but 29 February lies after the capped 28.
        {"0", 10, QDate(2024, 2, 28), u"2402"_s},
        {"0", 10, QDate(2024, 2, 29), u"2403"_s},
        {"0", 10, QDate(2025, 4, 30), u"2504"_s},
        // The customer's closing day.
        {"1", 10, QDate(2025, 4, 10), u"2504"_s},
        {"1", 10, QDate(2025, 4, 11), u"2505"_s},
        {"1", 0, QDate(2025, 12, 31), u"2512"_s},
    };
    for (const Case &c : cases) {
        setMark(u'2', 161, c.mark161);
        EXPECT_EQ(salesReturnBillingMonth(c.debtday, c.date), c.expected) << c.mark161 << " " << c.debtday;
    }
}

TEST_F(RulesSettings, SupplierBillingMonth)
{
    setMark(u'1', 31, "1");
    setMark(u'2', 359, "1"); // four-digit years
    setMark(u'2', 360, "0");
    EXPECT_TRUE(billingMonthUnset(u""_s));
    EXPECT_TRUE(billingMonthUnset(u"    12"_s));
    EXPECT_FALSE(billingMonthUnset(u"2504"_s));
    EXPECT_FALSE(billingMonthUnset(u"   4"_s));
    // After the closing day: the following month; an empty date counts as today.
    EXPECT_EQ(supplierBillingMonth(25, QDate(2025, 12, 26), QDate(2025, 1, 1)), u"202601"_s);
    EXPECT_EQ(supplierBillingMonth(25, QDate(), QDate(2025, 3, 5)), u"202503"_s);
}

TEST(BillingMonth, OpenItemSelection)
{
    struct Case
    {
        SettledKind kind;
        const char *document;
        const char *settlement;
        bool selected;
    };
    const Case cases[] = {
        {SettledKind::Sale, "1403", "1404", true},         {SettledKind::Sale, "1404", "1404", true},
        {SettledKind::Sale, "1405", "1404", false},        {SettledKind::Sale, "", "1404", true},
        {SettledKind::SalesReturn, "1403", "1404", false}, {SettledKind::SalesReturn, "1404", "1404", true},
        {SettledKind::Purchase, "1403", "1404", false},    {SettledKind::PurchaseReturn, "1404", "1404", true},
        {SettledKind::PurchaseReturn, "1405", "", true},   {SettledKind::Sale, "9912", "  ", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(selectedByBillingMonth(c.kind, QString::fromLatin1(c.document), QString::fromLatin1(c.settlement)),
                  c.selected)
            << int(c.kind) << " " << c.document << " " << c.settlement;
}

TEST_F(RulesSettings, Currency)
{
    setMark(u'1', 335, "   ");
    EXPECT_EQ(localCurrency(), u"NTD"_s);
    EXPECT_TRUE(sameCurrency(u""_s, u"NTD"_s));
    setMark(u'1', 335, "USD");
    EXPECT_EQ(localCurrency(), u"USD"_s);
    EXPECT_TRUE(sameCurrency(u"   "_s, u"USD"_s));
    EXPECT_FALSE(sameCurrency(u""_s, u"NTD"_s));

    // A rate of 0 counts as 1 wherever it converts.
    EXPECT_EQ(countedRate(dec("0")), dec("1"));
    EXPECT_EQ(toLocal(dec("100.005"), dec("0"), 2), dec("100.01"));
    EXPECT_EQ(toLocal(dec("10"), dec("32.5"), 0), dec("325"));
    EXPECT_EQ(toDocumentCurrency(dec("100"), dec("30"), 4), dec("3.3333"));
    EXPECT_EQ(toDocumentCurrency(dec("12.5"), dec("0"), 2), dec("12.5"));
    // Choosing a currency keeps a typed rate; only a cleared rate takes the table's.
    EXPECT_EQ(rateAfterChoosing(dec("1"), dec("31.2")), dec("1"));
    EXPECT_EQ(rateAfterChoosing(dec("0"), dec("31.2")), dec("31.2"));
}

} // namespace
