// The cheque step of receipts and payments: the cheque on the document's header becomes or takes over its row of
// the cheque register, and a delete removes the row that names the document.
#include "database/rules/cheques.h"
#include "rulesfixture.h"
#include "support/chequetables.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace database::rules;
using rulestest::dec;

namespace {

class ChequeRules : public rulestest::RulesDb
{
protected:
    void SetUp() override
    {
        RulesDb::SetUp();
        ASSERT_NO_FATAL_FAILURE(testsupport::makeChequeTables(db()));
        exec(u"INSERT INTO CASHIN (cashino, ctmno, checkno) VALUES ('R1', 'C1', 'K1'), ('R9', 'C9', 'K9')"_s);
        exec(u"INSERT INTO SUP (supno, supname) VALUES ('V1', ?)"_s,
             {u"甲乙丙丁戊己庚辛壬癸甲乙丙丁戊己庚辛壬癸甲乙丙丁戊"_s}); // 50 bytes
    }
    static ChequeHeader receipt(const QString &checkno)
    {
        return {u"R1"_s, u"C1"_s, QDate(2025, 3, 15), checkno, dec("900"), QDate(2025, 4, 30), u"台灣銀行"_s, true};
    }
    void addRow(const QString &table, const QString &cashino, const QString &checkno)
    {
        exec(u"INSERT INTO %1 (cashino, checkno, amount, cashdate, paybank, outchk, datadate) "
             "VALUES (?, ?, 10000, '2025-01-31', 'OLD', 2, '2025-01-02')"_s.arg(table),
             {cashino, checkno});
    }
    // The row of a cheque number as the save leaves it, or "" when none.
    QString row(const QString &table, const QString &checkno)
    {
        const QString partner = table == u"CHECKIN"_s ? u"ctmno"_s : u"supno"_s;
        const QString payee = table == u"CHECKIN"_s ? QString() : u" || '|' || chksname"_s;
        return db()
            .scalar(u"SELECT group_concat(cashino || '|' || %1 || '|' || amount || '|' || cashdate || '|' || paybank "
                    "|| '|' || outplace || '|' || outchk || '|' || datadate%2, ';') FROM %3 WHERE checkno = ?"_s.arg(
                        partner, payee, table),
                    {checkno})
            .toString();
    }
    // Runs a step in its own transaction, committed when it goes through; the refusal's text, or "".
    QString run(const std::function<bool(QString *)> &step)
    {
        engine::Transaction t(db());
        QString error;
        if (!step(&error))
            return error.isEmpty() ? u"failed"_s : error;
        EXPECT_TRUE(t.commit());
        return {};
    }
    QString save(SettlementSide side, const ChequeHeader &h)
    {
        return run([&](QString *e) { return saveCheque(db(), side, h, e); });
    }
    QString remove(SettlementSide side, const QString &cashino)
    {
        return run([&](QString *e) { return deleteCheque(db(), side, cashino, e); });
    }
};

// The row found for the receipt's cheque number, by whom it names: taken over (its state and date received stay),
// refused when another stored receipt holds it, or made new.
TEST_F(ChequeRules, ReceiptTakesOverItsRowOrMakesOne)
{
    struct Case
    {
        const char *name;
        const char *rowOf; // the cashino of the row already in the register; nullptr: none
        const char *refusal;
        const char *after;
    };
    const Case cases[] = {
        {"new", nullptr, "", "R1|C1|9000000|2025-04-30|台灣銀行|1|1|2025-03-15"},
        {"own", "R1", "", "R1|C1|9000000|2025-04-30|台灣銀行|1|2|2025-01-02"},
        {"notes_window", "0000", "", "R1|C1|9000000|2025-04-30|台灣銀行|1|2|2025-01-02"},
        {"no_document", "", "", "R1|C1|9000000|2025-04-30|台灣銀行|1|2|2025-01-02"},
        {"receipt_gone", "R5", "", "R1|C1|9000000|2025-04-30|台灣銀行|1|2|2025-01-02"},
        {"another_receipt", "R9", "S 此票據號碼已屬其他收款單", "R9||10000|2025-01-31|OLD|0|2|2025-01-02"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"DELETE FROM CHECKIN"_s);
        if (c.rowOf)
            addRow(u"CHECKIN"_s, QString::fromUtf8(c.rowOf), u"K1"_s);
        const QString refusal = QString::fromUtf8(c.refusal);
        QString error;
        const auto checked = chequeRefusal(db(), SettlementSide::Receipt, receipt(u"K1"_s), &error);
        ASSERT_TRUE(checked) << error.toStdString();
        EXPECT_EQ(*checked, refusal);
        EXPECT_EQ(save(SettlementSide::Receipt, receipt(u"K1"_s)), refusal);
        EXPECT_EQ(row(u"CHECKIN"_s, u"K1"_s), QString::fromUtf8(c.after));
    }
}

// A changed number leaves the row of the former one naming the receipt and writes the new one; a cleared number
// writes nothing; a delete removes the row of the stored number naming the receipt, cashed or not, and leaves rows
// of that number other receipts hold and the row of a former number.
TEST_F(ChequeRules, ReceiptNumberChangedClearedAndDeleted)
{
    ASSERT_EQ(save(SettlementSide::Receipt, receipt(u"K1"_s)), u""_s);
    ASSERT_EQ(save(SettlementSide::Receipt, receipt(u"K2"_s)), u""_s);
    EXPECT_EQ(row(u"CHECKIN"_s, u"K1"_s), u"R1|C1|9000000|2025-04-30|台灣銀行|1|1|2025-03-15"_s);
    EXPECT_EQ(row(u"CHECKIN"_s, u"K2"_s), u"R1|C1|9000000|2025-04-30|台灣銀行|1|1|2025-03-15"_s);
    ASSERT_EQ(save(SettlementSide::Receipt, receipt(u""_s)), u""_s);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM CHECKIN"_s).toInt(), 2);

    exec(u"UPDATE CASHIN SET checkno = 'K2' WHERE cashino = 'R1'"_s); // as stored by the header's save
    exec(u"UPDATE CHECKIN SET outchk = 2 WHERE checkno = 'K2'"_s);    // cashed meanwhile
    addRow(u"CHECKIN"_s, u"R9"_s, u"K2"_s);
    ASSERT_EQ(remove(SettlementSide::Receipt, u"R1"_s), u""_s);
    EXPECT_EQ(row(u"CHECKIN"_s, u"K2"_s), u"R9||10000|2025-01-31|OLD|0|2|2025-01-02"_s);
    EXPECT_EQ(row(u"CHECKIN"_s, u"K1"_s), u"R1|C1|9000000|2025-04-30|台灣銀行|1|1|2025-03-15"_s);
    // A stored receipt without a cheque, and one not stored, remove nothing.
    exec(u"UPDATE CASHIN SET checkno = '' WHERE cashino = 'R1'"_s);
    ASSERT_EQ(remove(SettlementSide::Receipt, u"R1"_s), u""_s);
    ASSERT_EQ(remove(SettlementSide::Receipt, u"R7"_s), u""_s);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM CHECKIN"_s).toInt(), 2);
}

// A payment takes over the row of its number whoever holds it (the payee stays); a new row gets the supplier's name
// as payee, cut to 40 bytes, and the bank cut to 20; a delete removes it.
TEST_F(ChequeRules, PaymentTakesEveryRowOverAndNamesThePayee)
{
    exec(u"INSERT INTO CASHOUT (cashino, supno, checkno) VALUES ('Q9', 'V9', 'K9')"_s);
    addRow(u"CHECKOUT"_s, u"Q9"_s, u"K9"_s);
    exec(u"UPDATE CHECKOUT SET chksname = '乙公司' WHERE checkno = 'K9'"_s);
    const ChequeHeader payment{
        u"Q1"_s, u"V1"_s, QDate(2025, 3, 15), u"K9"_s, dec("50"), QDate(2025, 5, 1), u"第一商業銀行台北分行營業部"_s,
        false};
    QString error;
    const auto checked = chequeRefusal(db(), SettlementSide::Payment, payment, &error);
    ASSERT_TRUE(checked);
    EXPECT_EQ(*checked, u""_s);
    ASSERT_EQ(save(SettlementSide::Payment, payment), u""_s);
    EXPECT_EQ(row(u"CHECKOUT"_s, u"K9"_s), u"Q1|V1|500000|2025-05-01|第一商業銀行台北分行|0|2|2025-01-02|乙公司"_s);

    ChequeHeader fresh = payment;
    fresh.checkno = u"K3"_s;
    ASSERT_EQ(save(SettlementSide::Payment, fresh), u""_s);
    EXPECT_EQ(
        row(u"CHECKOUT"_s, u"K3"_s),
        u"Q1|V1|500000|2025-05-01|第一商業銀行台北分行|0|1|2025-03-15|甲乙丙丁戊己庚辛壬癸甲乙丙丁戊己庚辛壬癸"_s);

    exec(u"INSERT INTO CASHOUT (cashino, supno, checkno) VALUES ('Q1', 'V1', 'K3')"_s);
    ASSERT_EQ(remove(SettlementSide::Payment, u"Q1"_s), u""_s);
    EXPECT_EQ(row(u"CHECKOUT"_s, u"K3"_s), u""_s);
    EXPECT_EQ(row(u"CHECKOUT"_s, u"K9"_s).left(3), u"Q1|"_s);
}

// Until the folder holds the cheque register, the cheque stays on the header: nothing is written or refused.
TEST(ChequeRulesWithoutRegister, WriteNothing)
{
    testsupport::TempDataFolder folder;
    QString error;
    ASSERT_TRUE(database::createMissingDatabases(folder.db(), {}, &error)) << error.toStdString();
    engine::Transaction t(folder.db());
    for (const SettlementSide side : {SettlementSide::Receipt, SettlementSide::Payment}) {
        const ChequeHeader h{u"R1"_s, u"C1"_s, QDate(2025, 3, 15), u"K1"_s, dec("1"), QDate(), {}, false};
        EXPECT_TRUE(saveCheque(folder.db(), side, h, &error)) << error.toStdString();
        EXPECT_TRUE(deleteCheque(folder.db(), side, u"R1"_s, &error)) << error.toStdString();
        const auto checked = chequeRefusal(folder.db(), side, h, &error);
        ASSERT_TRUE(checked);
        EXPECT_TRUE(checked->isEmpty());
    }
    EXPECT_FALSE(folder.db().table(u"CHECKIN"_s));
}

} // namespace
