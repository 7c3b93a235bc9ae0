// The cheque step of receipts and payments: the cheque on the document's header becomes or takes over its row of
// the cheque register, and a delete removes the row that names the document.
#include "database/builders.h"
#include "database/rules/cheques.h"
#include "rulesfixture.h"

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

// One number stands once as a receivable and once as a payable: each side keeps its own row.
TEST_F(ChequeRules, OneNumberOnBothSides)
{
    ASSERT_EQ(save(SettlementSide::Receipt, receipt(u"K1"_s)), u""_s);
    const ChequeHeader payment{u"Q1"_s, u"V1"_s, QDate(2025, 3, 16), u"K1"_s, dec("7"), QDate(2025, 6, 1), {}, false};
    ASSERT_EQ(save(SettlementSide::Payment, payment), u""_s);
    EXPECT_EQ(row(u"CHECKIN"_s, u"K1"_s), u"R1|C1|9000000|2025-04-30|台灣銀行|1|1|2025-03-15"_s);
    EXPECT_EQ(row(u"CHECKOUT"_s, u"K1"_s),
              u"Q1|V1|70000|2025-06-01||0|1|2025-03-16|甲乙丙丁戊己庚辛壬癸甲乙丙丁戊己庚辛壬癸"_s);
}

// The cheque database's starting rows in a folder that holds receipts and payments: the cheque of every stored
// document becomes its row, as the document's save makes it (a number two documents carry ends with the later);
// a document without a cheque gives none; run again, or over a register of the firm's own, it adds nothing.
TEST_F(ChequeRules, StartingRowsAreTheDocumentsCheques)
{
    using database::rules::detail::FieldValue;
    exec(u"DELETE FROM CASHIN"_s);
    auto document = [&](const char *table, const char *cashino, const char *partner, const char *checkno,
                        const char *bank, bool outplace) {
        const bool receipt = QString::fromLatin1(table) == u"CASHIN"_s;
        add(QString::fromLatin1(table), {{u"cashino"_s, QString::fromLatin1(cashino)},
                                         {u"datadate"_s, QDate(2025, 2, 3)},
                                         {receipt ? u"ctmno"_s : u"supno"_s, QString::fromLatin1(partner)},
                                         {u"checkno"_s, QString::fromLatin1(checkno)},
                                         {u"checkpay"_s, QVariant::fromValue(dec("12.5"))},
                                         {u"cashdate"_s, QDate(2025, 3, 31)},
                                         {u"paybank"_s, QString::fromUtf8(bank)},
                                         {u"outplace"_s, outplace},
                                         {u"cashday"_s, QVariant::fromValue(dec("3"))},
                                         {u"pcashdate"_s, QDate(2025, 4, 3)}});
    };
    document("CASHIN", "R2", "C2", "K2", "彰化銀行", true);
    document("CASHIN", "R1", "C1", "K1", "台灣銀行", false);
    document("CASHIN", "R3", "C3", "", "", false);
    document("CASHIN", "R4", "C4", "K1", "土地銀行", false); // takes K1 over from R1
    document("CASHOUT", "Q1", "V1", "K1", "第一商業銀行台北分行營業部", false);
    QString error;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 1)
            ASSERT_TRUE(database::buildDatabase(db(), u"CK"_s, {}, &error)) << qPrintable(error);
        else {
            engine::Transaction t(db());
            ASSERT_TRUE(database::addStartingRows(db(), u"CK"_s, &error)) << qPrintable(error);
            ASSERT_TRUE(t.commit());
        }
        EXPECT_EQ(db().scalar(u"SELECT count(*) FROM CHECKIN"_s).toInt(), 2);
        EXPECT_EQ(row(u"CHECKIN"_s, u"K1"_s), u"R4|C4|125000|2025-03-31|土地銀行|0|1|2025-02-03"_s);
        EXPECT_EQ(row(u"CHECKIN"_s, u"K2"_s), u"R2|C2|125000|2025-03-31|彰化銀行|1|1|2025-02-03"_s);
        EXPECT_EQ(
            row(u"CHECKOUT"_s, u"K1"_s),
            u"Q1|V1|125000|2025-03-31|第一商業銀行台北分行|0|1|2025-02-03|甲乙丙丁戊己庚辛壬癸甲乙丙丁戊己庚辛壬癸"_s);
        // The expected days and date stay on the document.
        EXPECT_EQ(db().scalar(u"SELECT count(*) FROM CHECKIN WHERE cashday <> 0 OR pcashdate <> ''"_s).toInt(), 0);
    }
    // A register that holds rows is the firm's own: the documents add nothing to it.
    exec(u"DELETE FROM CHECKIN WHERE checkno = 'K1'"_s);
    engine::Transaction t(db());
    ASSERT_TRUE(database::addStartingRows(db(), u"CK"_s, &error)) << qPrintable(error);
    ASSERT_TRUE(t.commit());
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM CHECKIN"_s).toInt(), 1);
}

// Batch cashing sets 2 on the rows of the ticked numbers still in state 1, also on two rows of one number; a cheque
// another workstation bounced after the list was read, or one cashed already, keeps its state and is named as passed
// over; a blank number and an unticked cheque change nothing.
TEST_F(ChequeRules, CashingSetsOnlyRowsStillUncashed)
{
    for (const char *no : {"K1", "K1", "K2", "K3", "K4"})
        addRow(u"CHECKIN"_s, u"R1"_s, QString::fromLatin1(no));
    exec(u"UPDATE CHECKIN SET outchk = 1 WHERE checkno <> 'K4'"_s);
    auto other = folder().openAnother();
    exec(*other, u"UPDATE CHECKIN SET outchk = 3 WHERE checkno = 'K2'"_s); // bounced since the search
    QStringList passed{u"stale"_s};
    QString error;
    ASSERT_TRUE(
        cashCheques(db(), SettlementSide::Receipt, {u"K1"_s, u"K2"_s, u""_s, u"K4"_s, u"K1"_s}, {}, &passed, &error))
        << qPrintable(error);
    EXPECT_EQ(passed, (QStringList{u"K2"_s, u"K4"_s}));
    EXPECT_EQ(db().scalar(u"SELECT group_concat(checkno || outchk, ' ') FROM CHECKIN ORDER BY recno"_s).toString(),
              u"K12 K12 K23 K31 K42"_s);
}

// A row another workstation holds locked is waited for through the caller's wait, which may let it go on once the
// lock is free or give up: then nothing of the batch changes and the lock message is the refusal.
TEST_F(ChequeRules, CashingWaitsForALockedRowOrGivesUpWhole)
{
    for (const char *no : {"K1", "K2"})
        addRow(u"CHECKIN"_s, u"R1"_s, QString::fromLatin1(no));
    exec(u"UPDATE CHECKIN SET outchk = 1"_s);
    const qint64 k2 = db().scalar(u"SELECT recno FROM CHECKIN WHERE checkno = 'K2'"_s).toLongLong();
    auto other = folder().openAnother();
    ASSERT_TRUE(other->lockRecord(u"CHECKIN"_s, k2, {}));
    QStringList passed;
    QString error;
    int waits = 0;
    EXPECT_FALSE(cashCheques(
        db(), SettlementSide::Receipt, {u"K1"_s, u"K2"_s},
        [&](int) {
            ++waits;
            return engine::LockWait::GiveUp;
        },
        &passed, &error));
    EXPECT_EQ(error, QString::fromUtf16(kChequeLockGivenUp));
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(db().scalar(u"SELECT group_concat(outchk, '') FROM CHECKIN"_s).toString(), u"11"_s);

    ASSERT_TRUE(cashCheques(
        db(), SettlementSide::Receipt, {u"K1"_s, u"K2"_s},
        [&](int) {
            other->unlockTable(u"CHECKIN"_s);
            return engine::LockWait::Retry;
        },
        &passed, &error))
        << qPrintable(error);
    EXPECT_TRUE(passed.isEmpty());
    EXPECT_EQ(db().scalar(u"SELECT group_concat(outchk, '') FROM CHECKIN"_s).toString(), u"22"_s);
    // The batch leaves no lock behind.
    EXPECT_TRUE(other->lockRecord(u"CHECKIN"_s, k2, [](int) { return engine::LockWait::GiveUp; }));
}

} // namespace
