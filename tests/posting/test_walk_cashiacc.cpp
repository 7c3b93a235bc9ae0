// The clerk's walk through the receipt posting run `cashiacc` by keys, opened from the menus: New previews "E" and
// five digits and proposes the template "05"; a receipt of cash 100, cheques 50 and discount 3 at rate 2 posts 200,
// 100 and 6 against 306; the billing-month box narrows the load, and kind 3 makes one voucher per billing month; a
// debit corrected by hand is refused until the voucher balances again, then the corrections are what is posted.

#include "postingfixture.h"
#include "runwalk.h"

#include "framework/keyboxes.h"
#include "support/storedrows.h"

namespace postingtest {
namespace {

using Col = posting::postingrun;

class CashiaccWalk : public PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        runSetUp();
        walkDay();
        add(u"TSEQNO"_s, {{u"cashiseqno"_s, u"E00001"_s}});
        for (const auto &[itemno, name] : {std::pair{u"1111-000"_s, u"現金"_s},
                                           {u"1112-000"_s, u"零用金"_s},
                                           {u"1121-000"_s, u"應收票據"_s},
                                           {u"4114-000"_s, u"銷貨折讓"_s},
                                           {u"1143-001"_s, u"應收帳款-大同"_s}})
            add(u"ITEMS"_s, {{u"itemno"_s, itemno}, {u"itemname"_s, name}});
        add(u"MODEL"_s, {{u"modelno"_s, u"05"_s}, {u"mname"_s, u"收款"_s}});
        templateLine(u"05"_s, 1, u"1111-000"_s, 4, 0, false, u"收現"_s);
        templateLine(u"05"_s, 2, u"1121-000"_s, 5, 0);
        templateLine(u"05"_s, 3, u"4114-000"_s, 6, 0);
        templateLine(u"05"_s, 4, u"1143-000"_s, 0, 3, true);
    }
    void receipt(const QString &no, const QString &month, int cash, int cheques, int discount,
                 const QString &curtype = QString(), int rate = 0)
    {
        add(u"CASHIN"_s, {{u"cashino"_s, no},
                          {u"ctmno"_s, u"C001"_s},
                          {u"datadate"_s, QDate(2025, 3, 5)},
                          {u"monthsec"_s, month},
                          {u"cashpay"_s, dec(cash)},
                          {u"checkpay"_s, dec(cheques)},
                          {u"dispay"_s, dec(discount)},
                          {u"totpay"_s, dec(cash + cheques + discount)},
                          {u"curtype"_s, curtype},
                          {u"exrate"_s, dec(rate)}});
    }
    // A voucher-line cell retyped by keys: clicked, the new text typed and Enter.
    static void correct(posting::postingrun *w, int row, int column, const QString &text)
    {
        framework::sgrid *grid = w->voucherGrid()->grid1();
        testsupport::clickCell(grid, row, column);
        testsupport::enter(text);
    }
    testsupport::RealMessageBoxes boxes;
};

TEST_F(CashiaccWalk, AConvertedReceiptPostsItsFiveConvertedPartsAgainstTheirSum)
{
    testsupport::mark(u'4', 247, u"1"_s); // amounts converted by the receipt's rate
    receipt(u"R00001"_s, u"1403"_s, 100, 50, 3, u"USD"_s, 2);
    auto *w = testsupport::openFromMenu<posting::postingrun>(u"mmenu"_s, u"收款沖帳轉帳"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"應收沖帳資料轉帳管理系統"_s);
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"E00002"_s);
    EXPECT_EQ(testsupport::boxText(w, u"modelno"_s).trimmed(), u"05"_s);
    EXPECT_EQ(testsupport::boxText(w, u"monthsec"_s), QString());
    testsupport::retype(w->findChild<framework::getkey *>(u"bdate"_s)->text1(), runtime::dtoc(QDate(2025, 3, 1)));
    testsupport::key(Qt::Key_Return);
    testsupport::click(w->loadButton());
    ASSERT_EQ(listed(w, u"cashino"_s), QStringList{u"R00001:0"_s});
    EXPECT_EQ(w->documentGrid()->model()->text(0, w->listColumn(u"monthsec"_s)).trimmed(), u"1403"_s);
    testsupport::clickCell(w->documentGrid()->grid1(), 0, w->listColumn(u"tranmark"_s));
    // The totals under the list as the receipt holds them: cash, cheques, discount, total settled.
    EXPECT_EQ((QStringList{testsupport::boxText(w, u"cashtot"_s), testsupport::boxText(w, u"checktot"_s),
                           testsupport::boxText(w, u"distot"_s), testsupport::boxText(w, u"paytot"_s)}),
              (QStringList{u"100"_s, u"50"_s, u"3"_s, u"153"_s}));

    showPage(w, 1);
    testsupport::click(w->generateButton());
    EXPECT_EQ(voucherLines(w, {Col::ColItemno, Col::ColDebit, Col::ColCredit}),
              (QStringList{u"1111-000|200|0"_s, u"1121-000|100|0"_s, u"4114-000|6|0"_s, u"1143-001|0|306"_s}));
    EXPECT_EQ(w->voucherGrid()->model()->text(0, Col::ColMemo), u"收現大同公司1403-R00001     USD     2.0000"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tpriceb"_s), u"306"_s);

    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(boxes.texts().last(), u"存檔完成,是否繼續"_s);
    EXPECT_EQ(stored(u"CASHIACC"_s, {u"tranno"_s, u"modelno"_s, u"cashtot"_s, u"paytot"_s}), "E00002:05:100:153");
    EXPECT_EQ(stored(u"CASHIAC1"_s, {u"tranno"_s, u"cashino"_s, u"monthsec"_s, u"accno"_s}),
              "E00002:R00001:1403:A14030001");
    EXPECT_EQ(stored(u"CASHIN"_s, {u"cashino"_s, u"accno"_s}), "R00001:A14030001");
    EXPECT_EQ(stored(u"ACC"_s, {u"accno"_s, u"tradeno"_s, u"tpricea"_s, u"acsource"_s}),
              "A14030001:R00001:306:收沖轉帳");
    EXPECT_EQ(stored(u"ACITEM"_s, {u"itemno"_s, u"pricea"_s, u"priceb"_s}),
              "1111-000:200:0 1121-000:100:0 4114-000:6:0 1143-001:0:306");
}

TEST_F(CashiaccWalk, TwoBillingMonthsMakeTwoVouchersAndAHandCorrectionPostsOnlyOnceBalanced)
{
    receipt(u"R00011"_s, u"1403"_s, 100, 0, 0);
    receipt(u"R00012"_s, u"1404"_s, 50, 0, 0);
    auto *w = testsupport::openFromMenu<posting::postingrun>(u"sgsubmenu"_s, u"收款沖帳轉帳"_s);
    ASSERT_TRUE(w);
    // The billing-month box narrows the load to its month; blank again, every month.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    testsupport::retype(w->findChild<framework::getkey *>(u"bdate"_s)->text1(), runtime::dtoc(QDate(2025, 3, 1)));
    testsupport::retype(w->findChild<framework::getkey *>(u"monthsec"_s)->text1(), u"1404"_s);
    testsupport::key(Qt::Key_Return);
    testsupport::click(w->loadButton());
    EXPECT_EQ(listed(w, u"cashino"_s), QStringList{u"R00012:0"_s});
    testsupport::retype(w->findChild<framework::getkey *>(u"monthsec"_s)->text1(), QString());
    testsupport::key(Qt::Key_Return);
    testsupport::click(w->loadButton());
    ASSERT_EQ(listed(w, u"cashino"_s), (QStringList{u"R00011:0"_s, u"R00012:0"_s}));
    testsupport::click(w->tickAllButton());
    EXPECT_EQ(listed(w, u"cashino"_s), (QStringList{u"R00011:1"_s, u"R00012:1"_s}));

    showPage(w, 1);
    auto *kind = w->findChild<framework::opkey *>(u"trantype"_s);
    EXPECT_EQ(kind->button(3)->text(), u"合併客戶+帳款月份"_s);
    testsupport::click(kind->button(3));
    testsupport::click(w->generateButton());
    ASSERT_EQ(voucherLines(w, {Col::ColItemno, Col::ColDebit, Col::ColCredit}),
              (QStringList{u"1111-000|100|0"_s, u"1143-001|0|100"_s, u"1111-000|50|0"_s, u"1143-001|0|50"_s}));

    // The first debit corrected by hand: the totals follow, and Save is refused before any number.
    correct(w, 0, Col::ColDebit, u"120"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tpricea"_s), u"170"_s);
    testsupport::alt('S');
    EXPECT_EQ(boxes.texts().last(), u"借貸金額不平衡"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(stored(u"TSEQNO"_s, {u"cashiseqno"_s}), "E00001") << "no number drawn";
    EXPECT_EQ(count(u"SELECT count(*) FROM SEQNO"_s), 0);

    // An account not on file is refused in its cell; one on file, the credit and a date corrected too: saved as
    // corrected, one voucher per billing month.
    correct(w, 0, Col::ColItemno, u"9999-999"_s);
    ASSERT_TRUE(boxes.waitForBoxes(2));
    EXPECT_EQ(boxes.texts().last(), u"此資料不在檔內"_s);
    correct(w, 0, Col::ColItemno, u"1112-000"_s);
    correct(w, 1, Col::ColCredit, u"120"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tpriceb"_s), u"170"_s);
    correct(w, 2, Col::ColAccdate, runtime::dtoc(QDate(2025, 3, 14)));
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"CASHIAC1"_s, {u"cashino"_s, u"accno"_s}), "R00011:A14030001 R00012:A14030002");
    EXPECT_EQ(stored(u"ACC"_s, {u"accno"_s, u"tpricea"_s, u"tpriceb"_s}), "A14030001:120:120 A14030002:50:50");
    EXPECT_EQ(stored(u"ACITEM"_s, {u"accno"_s, u"accdate"_s, u"itemno"_s, u"pricea"_s, u"priceb"_s}),
              "A14030001:2025-03-15:1112-000:120:0 A14030001:2025-03-15:1143-001:0:120 "
              "A14030002:2025-03-14:1111-000:50:0 A14030002:2025-03-15:1143-001:0:50");
    EXPECT_EQ(stored(u"CASHIAC2"_s, {u"monthsec"_s, u"pricea"_s, u"priceb"_s}),
              "1403:120:0 1403:0:120 1404:50:0 1404:0:50");
}

} // namespace
} // namespace postingtest
