// Account codes of the chart, the ledger's amount decimals, the accounts of the ledger roles and the cash account
// under the switches each reader names.
#include "database/rules/ledger.h"
#include "rulesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace database::rules;
using rulestest::RulesSettings;
using rulestest::setMark;

namespace {

// Runs the account code rules over plain text first, then the rules that read settings positions,
// where a test writes its marks with setMark before it asks the reader. Expected values stand in
// tables, so a new case is a new row. The role and cash tests change the switch marks between
// rounds and read the same functions again, which shows which switch a reader follows and which it
// ignores.
TEST(LedgerCodes, CompletionGeneralAccountsRealAccountsAndSigns)
{
    struct Case
    {
        const char *typed, *completed, *general;
        bool isGeneral, real;
        const char *kind;
    };
    // Completion acts on the row that ends in its dash: "1101-" becomes "1101-000", while "1101"
    // and "1101-00" come back as typed although their general account is "1101-000" too. An empty
    // code still yields a general account of "-000".
    const Case cases[] = {
        {"1101-", "1101-000", "1101-000", false, true, "11"},
        {"1101-001", "1101-001", "1101-000", false, true, "11"},
        {"1101", "1101", "1101-000", false, true, "11"},
        {"1101-00", "1101-00", "1101-000", false, true, "11"},
        {"3999-A01", "3999-A01", "3999-000", false, true, "39"},
        {"4101-000", "4101-000", "4101-000", true, false, "41"},
        {"9", "9", "9-000", false, false, "9"},
        {"", "", "-000", false, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(completeAccountCode(typed), QString::fromLatin1(c.completed));
        EXPECT_EQ(generalAccount(typed), QString::fromLatin1(c.general));
        EXPECT_EQ(isGeneralAccount(typed), c.isGeneral);
        EXPECT_EQ(isRealAccount(typed), c.real);
        EXPECT_EQ(proposedClass(typed), QString::fromLatin1(c.kind));
    }
    for (const char *sign : {"", " ", "+", "-", "- ", "+ "})
        EXPECT_TRUE(isAccountSign(QString::fromLatin1(sign))) << sign;
    for (const char *sign : {"x", "++", "+-", "1"})
        EXPECT_FALSE(isAccountSign(QString::fromLatin1(sign))) << sign;
    // The side is read from the first character: a trailing blank after the minus does no harm, a
    // leading one makes it no credit sign.
    EXPECT_TRUE(isCreditSide(u"- "_s));
    EXPECT_FALSE(isCreditSide(u"+"_s));
    EXPECT_FALSE(isCreditSide(u" -"_s));
}

class LedgerSettings : public RulesSettings
{
};

TEST_F(LedgerSettings, AmountDecimalsAndTheirMask)
{
    struct Case
    {
        const char *mark;
        int decimals;
        const char *mask;
    };
    // The mask stays 14 characters wide, so decimals cost whole digits: 2 decimals leave 11 nines,
    // the point and 2 nines. Marks outside the accepted ones, such as 5 or x, fall back to 0
    // decimals.
    for (const Case &c :
         {Case{"0", 0, "99999999999999"}, Case{"2", 2, "99999999999.99"}, Case{"4", 4, "999999999.9999"},
          Case{"5", 0, "99999999999999"}, Case{"x", 0, "99999999999999"}}) {
        setMark(u'3', 242, c.mark);
        EXPECT_EQ(ledgerAmountDecimals(), c.decimals) << c.mark;
        EXPECT_EQ(ledgerAmountMask(), QString::fromLatin1(c.mask)) << c.mark;
    }
}

TEST_F(LedgerSettings, RoleAccountsBySettingsAndFixedCodes)
{
    setMark(u'3', 309, "                                    "); // 309-344 as the settings window leaves them blank
    // The codes must follow the blank stretch, which would otherwise wipe them. Four characters
    // are stored and the reader adds the rest: "1301" is read as 1301-000.
    setMark(u'3', 309, "1301");
    setMark(u'3', 317, "3301");
    setMark(u'3', 321, "    ");
    setMark(u'3', 329, "5101");
    struct Case
    {
        LedgerRole role;
        const char *fixed, *settings;
    };
    // A role whose settings field is blank repeats its fixed code in the settings column.
    // CostOfSales has no fixed code, so it gets an account from the settings alone.
    const Case cases[] = {
        {LedgerRole::Inventory, "1201-000", "1301-000"},
        {LedgerRole::CurrentProfit, "3219-000", "3301-000"},
        {LedgerRole::PriorProfit, "3218-000", "3218-000"},
        {LedgerRole::Shipments, "", ""},
        {LedgerRole::CostOfSales, "", "5101-000"},
        {LedgerRole::OpeningInventory, "5110-000", "5110-000"},
        {LedgerRole::Purchases, "", ""},
        {LedgerRole::ClosingInventory, "5210-000", "5210-000"},
    };
    // Mark 2 behaves like 0: nothing but 1 turns defaultAccount to the settings.
    for (const char *switch300 : {"0", "1", "2"}) {
        setMark(u'3', 300, switch300);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.settings) + " with 300 " + switch300);
            EXPECT_EQ(fixedAccount(c.role), QString::fromLatin1(c.fixed));
            EXPECT_EQ(settingsAccount(c.role), QString::fromLatin1(c.settings));
            EXPECT_EQ(defaultAccount(c.role), QString::fromLatin1(*switch300 == '1' ? c.settings : c.fixed));
        }
    }
}

// Each reader names its switch: the cash button's 2/122 and the default accounts' 3/300 decide apart.
TEST_F(LedgerSettings, TheCashAccountByTheSwitchTheReaderNames)
{
    struct Case
    {
        const char *at122, *at300, *digits;
        const char *button, *defaults;
    };
    // The last row has both switches on but blank digits, and both readers then fall back to
    // 1101-000.
    const Case cases[] = {
        {"0", "0", "1102", "1101-000", "1101-000"}, {"1", "0", "1102", "1102-000", "1101-000"},
        {"0", "1", "1102", "1101-000", "1102-000"}, {"1", "1", "1102", "1102-000", "1102-000"},
        {"1", "1", "    ", "1101-000", "1101-000"},
    };
    for (const Case &c : cases) {
        setMark(u'2', 122, c.at122);
        setMark(u'3', 300, c.at300);
        setMark(u'2', 123, c.digits);
        SCOPED_TRACE(std::string(c.at122) + c.at300 + c.digits);
        EXPECT_EQ(cashAccount(CashSwitch::CashButton), QString::fromLatin1(c.button));
        EXPECT_EQ(cashAccount(CashSwitch::DefaultAccounts), QString::fromLatin1(c.defaults));
        EXPECT_EQ(cashAccountFamily(CashSwitch::CashButton), QString::fromLatin1(c.button).left(4));
    }
}

} // namespace
