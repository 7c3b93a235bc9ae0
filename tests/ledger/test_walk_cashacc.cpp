// The clerk's walk through the cash voucher window by keys: payments and receipts typed on their counter accounts
// and saved with their ledger copy balanced on the cash line, an edit to another date, the refusals, the memo copy
// mark, the delete of both; a failed write and an over-long voucher leave every table as it was.

#include "voucherwalk.h"

#include "ledger/cashacc.h"

#include <QDateTime>

namespace ledgertest {
namespace {

using ledger::cashacc;

class CashVoucherWalk : public VoucherWalk
{
protected:
    cashacc *open() { return openFromMainMenu<cashacc>(u"現金傳票管理系統"_s); }
    std::string cashVouchers() { return headers(u"CASHACC"_s) + "|" + lines(u"CACITEM"_s); }
    std::string copies() { return headers() + "|" + lines(); }
    std::string allFour() { return cashVouchers() + "||" + copies(); }
};

TEST_F(CashVoucherWalk, CashVouchersAndTheirLedgerCopies)
{
    cashacc *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"現金收支傳票資料管理系統"_s);

    // Paid 300 and 200: the copy debits both and credits the cash account with 500.
    newVoucher(w);
    EXPECT_EQ(number(w), u"A13010001"_s);
    EXPECT_EQ(w->cashAccountBox()->text(), u"1101-000"_s);
    typeLine(w, 0, u"5101"_s, u"pay"_s, u"300"_s, {});
    typeLine(w, 1, u"5102"_s, u"rent"_s, u"200"_s, {});
    save();
    EXPECT_EQ(lastBox(), u"存檔完成,是否繼續"_s);
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(cashVouchers(), "A13010001:2024-01-05:pay:500:0|A13010001:1:5101-000:pay:300:0 "
                              "A13010001:2:5102-000:rent:200:0");
    EXPECT_EQ(copies(), "A13010001:2024-01-05:pay:500:500|A13010001:1:5101-000:pay:300:0 "
                        "A13010001:2:5102-000:rent:200:0 A13010001:3:1101-000:pay:0:500");

    // Received 1,000 and paid 400: the cash line debits 600.
    newVoucher(w);
    typeLine(w, 0, u"4101"_s, u"sale"_s, {}, u"1000"_s);
    typeLine(w, 1, u"5101"_s, u"pay"_s, u"400"_s, {});
    save();
    EXPECT_EQ(lines().substr(lines().find("A13010002")), "A13010002:1:4101-000:sale:0:1000 "
                                                         "A13010002:2:5101-000:pay:400:0 "
                                                         "A13010002:3:1101-000:sale:600:0");
    EXPECT_NE(headers().find("A13010002:2024-01-05:sale:1000:1000"), std::string::npos) << headers();

    // Receipts equal to payments: the cash line holds 0 and 0.
    newVoucher(w);
    typeLine(w, 0, u"4101"_s, u"in"_s, {}, u"70"_s);
    typeLine(w, 1, u"5101"_s, u"out"_s, u"70"_s, {});
    save();
    EXPECT_NE(lines().find("A13010003:3:1101-000:in:0:0"), std::string::npos) << lines();

    // An edit to another date keeps the number and replaces the copy whole.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    testsupport::retype(w->dateBox()->text1(), runtime::dtoc(QDate(2024, 2, 9)));
    testsupport::key(Qt::Key_Tab);
    typeLine(w, 1, u"5101-000"_s, u"out"_s, u"50"_s, {});
    save(false);
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(number(w), u"A13010003"_s);
    EXPECT_EQ(copies().substr(copies().find("A13010003")),
              "A13010003:2024-02-09:in:70:70|A13010001:1:5101-000:pay:300:0 A13010001:2:5102-000:rent:200:0 "
              "A13010001:3:1101-000:pay:0:500 A13010002:1:4101-000:sale:0:1000 A13010002:2:5101-000:pay:400:0 "
              "A13010002:3:1101-000:sale:600:0 A13010003:1:4101-000:in:0:70 A13010003:2:5101-000:out:50:0 "
              "A13010003:3:1101-000:in:20:0");
    EXPECT_EQ(stored(u"ACITEM"_s, {u"accno"_s, u"accdate"_s}).find("A13010003:2024-01-05"), std::string::npos);
    EXPECT_EQ(counter(), "13010003");

    // Refused: a line with both amounts, an empty voucher; no number taken. The copy mark naming no line.
    newVoucher(w);
    typeLine(w, 0, u"5101"_s, u"&7"_s, u"10"_s, u"10"_s);
    EXPECT_TRUE(boxes.texts().contains(u"無項次7可複製"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(w->browse()->model()->value(0, u"memo"_s).toString().trimmed(), QString());
    save();
    EXPECT_EQ(lastBox(), u"不可收入與支出都有金額"_s);
    typeLine(w, 0, u"5101-000"_s, {}, u"0"_s, u"0"_s);
    save();
    EXPECT_EQ(lastBox(), u"不可空白"_s);
    EXPECT_EQ(counter(), "13010003");
    testsupport::alt('U');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing);

    // Delete: the voucher and its copy both go.
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_EQ(lastBox(), u"確定刪除本筆資料"_s);
    EXPECT_EQ(cashVouchers().find("A13010003"), std::string::npos);
    EXPECT_EQ(copies().find("A13010003"), std::string::npos);
    EXPECT_NE(copies().find("A13010002"), std::string::npos);
}

TEST_F(CashVoucherWalk, AFailedCopyWriteLeavesAllFourTablesAsTheyWere)
{
    cashacc *w = open();
    ASSERT_TRUE(w);
    newVoucher(w);
    typeLine(w, 0, u"5101"_s, u"pay"_s, u"300"_s, {});
    save();
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing);
    const std::string before = allFour();
    ASSERT_TRUE(
        db().exec(u"CREATE TRIGGER ga.refuse BEFORE INSERT ON ACITEM BEGIN SELECT RAISE(ABORT, 'full'); END"_s));

    // An edit: refused whole, the entry kept for a second try.
    testsupport::alt('E');
    typeLine(w, 0, u"5101-000"_s, u"pay"_s, u"350"_s, {});
    save();
    EXPECT_EQ(lastBox(), u"存檔不成功,請重存!"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_EQ(w->browse()->model()->value(0, u"pricea"_s).value<engine::Decimal>(),
              dec("350").value<engine::Decimal>());
    EXPECT_EQ(allFour(), before);
    testsupport::alt('U');

    // A new voucher: nothing stored, the number taken stays used.
    newVoucher(w);
    typeLine(w, 0, u"5101"_s, u"pay"_s, u"10"_s, {});
    save();
    EXPECT_EQ(lastBox(), u"存檔不成功,請重存!"_s);
    EXPECT_EQ(allFour(), before);
    EXPECT_EQ(counter(), "13010002");
}

TEST_F(CashVoucherWalk, AVoucherOfMoreLinesThanItsCopyHoldsIsRefused)
{
    // A stored cash voucher of 999 lines (as an import may leave it): its copy would need a thousandth line.
    add(u"CASHACC"_s, {{u"accno"_s, u"A13010001"_s}, {u"accdate"_s, QDate(2024, 1, 5)}, {u"tpricea"_s, dec("999")}});
    ASSERT_TRUE(db().exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
                          "INSERT INTO CACITEM (accno, accdate, line_no, itemno, memo, pricea, priceb, dc, memo1, "
                          "deptno, checkman, caseno, source, tradeno, ctmno, remain, pno, paccno, chkmark, checkno, "
                          "datadate, cashdate, amount, paybank, supno, acno, outplace, wdatadate, chksname, rem, "
                          "fchkdate, dbtno, dbtamo, rdbtno, rdbtamo, shipamo, indate) "
                          "SELECT 'A13010001', '2024-01-05', i * 10, '5101-000', 'pay', 100, 0, '', '', '', '', '', "
                          "'', '', '', 0, 0, '', '', '', '', '', 0, '', '', '', 0, '', '', '', '', '', 0, '', 0, 0, "
                          "'2024-01-05' FROM n"_s));
    const std::string before = cashVouchers() + copies();
    cashacc *w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->browse()->model()->rowCount(), 999);
    testsupport::alt('E');
    save();
    EXPECT_EQ(lastBox(), u"傳票項次最多998筆,不可存檔"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_EQ(cashVouchers() + copies(), before);
}

TEST_F(CashVoucherWalk, TheCashAccountButtonWithoutAccountsOfItsFamily)
{
    testsupport::mark(u'2', 122, u"1"_s);
    testsupport::mark(u'2', 123, u"9999"_s);
    cashacc *w = open();
    ASSERT_TRUE(w);
    newVoucher(w);
    testsupport::click(w->cashAccountButton());
    EXPECT_EQ(lastBox(), u"無此查詢資料"_s);
    EXPECT_EQ(w->cashAccountBox()->text(), u"1101-000"_s) << "unchanged";
}

TEST_F(CashVoucherWalk, TheCashAccountListQuitGivesTheFamilysGeneralAccount)
{
    testsupport::mark(u'3', 300, u"2"_s); // no default cash account
    account(u"1101-001"_s, u"零用金"_s);
    cashacc *w = open();
    ASSERT_TRUE(w);
    newVoucher(w);
    EXPECT_EQ(w->cashAccountBox()->text(), QString());
    testsupport::whenModalShows([](QWidget *) { testsupport::key(Qt::Key_Escape); });
    testsupport::click(w->cashAccountButton());
    EXPECT_TRUE(testsupport::waitFor([w] { return w->cashAccountBox()->text() == u"1101-000"_s; }))
        << w->cashAccountBox()->text().toStdString();
    testsupport::whenModalShows([](QWidget *) { testsupport::keys({Qt::Key_Down, Qt::Key_Return}); });
    testsupport::click(w->cashAccountButton());
    EXPECT_TRUE(testsupport::waitFor([w] { return w->cashAccountBox()->text() == u"1101-001"_s; }))
        << w->cashAccountBox()->text().toStdString();
}

} // namespace
} // namespace ledgertest
