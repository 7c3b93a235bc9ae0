// The customer's used credit as sales change it.
#include "database/rules/credit.h"
#include "rulesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace database::rules;
using engine::Decimal;
using rulestest::dec;

namespace {

// Saves and deletes sales the way a sales window does and then reads the customer's used credit
// back. The credit functions run before the sale's header row changes, and in the same
// transaction.
class CreditRules : public rulestest::RulesDb
{
protected:
    // The base set-up goes first, as exec needs the database it provides.
    void SetUp() override
    {
        RulesDb::SetUp();
        exec(u"INSERT INTO CTM (ctmno, usecredit) VALUES ('C1', 1000), ('C2', 0)"_s);
    }
    std::optional<Decimal> usecredit(const QString &ctmno)
    {
        // Scale 0: used credit is stored in whole units, unlike the sale totals with their three
        // decimals.
        return stored(db(), u"SELECT usecredit FROM CTM WHERE ctmno = ?"_s, {ctmno}, 0);
    }
    // A sales window's save: the credit rules, then the header row as its view writes it.
    void saveSale(const QString &tradeno, const QString &ctmno, const char *tamount)
    {
        // The credit functions refuse to work without a transaction. A failed assertion returns
        // before the commit.
        engine::Transaction t(db());
        QString error;
        // Has to precede the DELETE, since the sale's old total and customer come from the stored
        // row. Going from 300 to 250 gives 1300 - 300 + 250 = 1250.
        ASSERT_TRUE(saveSaleCredit(db(), tradeno, ctmno, dec(tamount), &error)) << qPrintable(error);
        exec(u"DELETE FROM OUTP WHERE tradeno = ?"_s, {tradeno});
        exec(u"INSERT INTO OUTP (tradeno, ctmno, tamount) VALUES (?, ?, ?)"_s,
             {tradeno, ctmno, qlonglong(dec(tamount).unitsAt(3))});
        ASSERT_TRUE(t.commit());
    }
    void deleteSale(const QString &tradeno)
    {
        engine::Transaction t(db());
        QString error;
        // Receives only the sale's number, so the row must still be there to tell whose credit
        // drops and by how much.
        ASSERT_TRUE(deleteSaleCredit(db(), tradeno, &error)) << qPrintable(error);
        exec(u"DELETE FROM OUTP WHERE tradeno = ?"_s, {tradeno});
        ASSERT_TRUE(t.commit());
    }
};

TEST_F(CreditRules, SalesMoveTheUsedCredit)
{
    saveSale(u"S1"_s, u"C1"_s, "300");
    EXPECT_EQ(usecredit(u"C1"_s), dec("1300"));
    saveSale(u"S1"_s, u"C1"_s, "250");
    EXPECT_EQ(usecredit(u"C1"_s), dec("1250"));
    // Moved to another customer: the first loses the old total, the second gains the new one.
    saveSale(u"S1"_s, u"C2"_s, "400");
    EXPECT_EQ(usecredit(u"C1"_s), dec("1000"));
    EXPECT_EQ(usecredit(u"C2"_s), dec("400"));
    deleteSale(u"S1"_s);
    EXPECT_EQ(usecredit(u"C2"_s), dec("0"));
    // It may go below zero and nothing recomputes it.
    exec(u"INSERT INTO OUTP (tradeno, ctmno, tamount) VALUES ('S9', 'C2', 50000)"_s);
    deleteSale(u"S9"_s);
    // The stored 50000 is 50 in thousandths, taken from 0.
    EXPECT_EQ(usecredit(u"C2"_s), dec("-50"));
}

TEST_F(CreditRules, WholeUnitsComeBackExactly)
{
    exec(u"UPDATE CTM SET usecredit = -5 WHERE ctmno = 'C2'"_s);
    saveSale(u"S1"_s, u"C2"_s, "0.5");
    // The total is rounded before it is added: 0.5 counts as 1, giving -4. Deleting takes the same
    // 1 off and returns to -5.
    EXPECT_EQ(usecredit(u"C2"_s), dec("-4"));
    deleteSale(u"S1"_s);
    EXPECT_EQ(usecredit(u"C2"_s), dec("-5"));
}

TEST_F(CreditRules, AMissingCustomerChangesNothing)
{
    saveSale(u"S1"_s, u"NOBODY"_s, "100");
    // No customer row is appended, and the save still succeeds.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CTM"_s), 2);
    EXPECT_EQ(usecredit(u"C1"_s), dec("1000"));
}

TEST_F(CreditRules, AnotherWorkstationsChangeIsKept)
{
    saveSale(u"S1"_s, u"C1"_s, "100");
    ASSERT_EQ(usecredit(u"C1"_s), dec("1100"));
    ASSERT_NO_FATAL_FAILURE(commitOnAnotherWorkstation(
        [](engine::Database &other, QString *error) { return addUsedCredit(other, u"C1"_s, dec("-40"), error); }));
    saveSale(u"S1"_s, u"C1"_s, "120");
    // 1100 - 40 = 1060, then the sale's difference of 20 is added. Writing back a remembered 1100
    // would give 1120 and lose the other change.
    EXPECT_EQ(usecredit(u"C1"_s), dec("1080"));
}

TEST_F(CreditRules, OnlyInsideATransaction)
{
    QString error;
    EXPECT_FALSE(addUsedCredit(db(), u"C1"_s, dec("1"), &error));
    EXPECT_FALSE(saveSaleCredit(db(), u"S1"_s, u"C1"_s, dec("1"), &error));
    EXPECT_EQ(usecredit(u"C1"_s), dec("1000"));
}

} // namespace
