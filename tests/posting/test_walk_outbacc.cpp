// The clerk's walk through the sales-return posting run `outbacc` by keys, opened from the menus: New previews "B" and
// five digits and proposes the template "04"; a return in dollars at rate 30 is posted per document as 3000, 150 and
// 3150 with the memo of its six-character number; a template that does not balance is refused with the load and
// generate buttons then closed, and Undo leaves no transfer and no number drawn.

#include "postingfixture.h"
#include "runwalk.h"

#include "framework/keyboxes.h"
#include "support/storedrows.h"

namespace postingtest {
namespace {

using Col = posting::postingrun;

class OutbaccWalk : public PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        runSetUp();
        walkDay();
        testsupport::mark(u'4', 247, u"1"_s); // amounts converted by the return's rate
        add(u"TSEQNO"_s, {{u"outbseqno"_s, u"B00003"_s}});
        add(u"OUTBACK"_s, {{u"tradeno"_s, u"R00001"_s},
                           {u"ctmno"_s, u"C001"_s},
                           {u"tradedate"_s, QDate(2025, 3, 10)},
                           {u"taxmark"_s, dec(1)},
                           {u"amount"_s, dec(100)},
                           {u"tax"_s, dec(5)},
                           {u"tamount"_s, dec(105)},
                           {u"curtype"_s, u"USD"_s},
                           {u"exrate"_s, dec(30)}});
        add(u"MODEL"_s, {{u"modelno"_s, u"04"_s}, {u"mname"_s, u"銷退"_s}});
        templateLine(u"04"_s, 1, u"4171-000"_s, 1, 0);
        templateLine(u"04"_s, 2, u"2194-000"_s, 2, 0);
        templateLine(u"04"_s, 3, u"1143-000"_s, 0, 3, true);
    }
    testsupport::RealMessageBoxes boxes;
};

TEST_F(OutbaccWalk, AConvertedReturnIsPostedPerDocumentUnderItsOwnCounterAndOrigin)
{
    auto *w = testsupport::openFromMenu<posting::postingrun>(u"mmenux"_s, u"銷退轉帳處理"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"銷貨退回資料轉帳管理系統"_s);
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"B00004"_s);
    EXPECT_EQ(testsupport::boxText(w, u"modelno"_s).trimmed(), u"04"_s);
    EXPECT_EQ(w->loadButton()->text(), u"讀入退貨資料"_s);
    testsupport::retype(w->findChild<framework::getkey *>(u"bdate"_s)->text1(), runtime::dtoc(QDate(2025, 3, 1)));
    testsupport::key(Qt::Key_Return);
    testsupport::click(w->loadButton());
    ASSERT_EQ(listed(w, u"tradeno"_s), QStringList{u"R00001:0"_s});
    testsupport::clickCell(w->documentGrid()->grid1(), 0, w->listColumn(u"tranmark"_s));
    EXPECT_EQ(testsupport::boxText(w, u"tamountt"_s), u"105"_s) << "the list's totals as stored";

    showPage(w, 1);
    testsupport::click(w->generateButton());
    // At rate 30: 3000 and 150 debited, 3150 credited to C001's own receivable account; the six-character number
    // at its ten, the currency, two blanks and the rate in ten places.
    const QString memo = u"大同公司-R00001    USD     30.0000"_s;
    EXPECT_EQ(voucherLines(w, {Col::ColItemno, Col::ColMemo, Col::ColDebit, Col::ColCredit}),
              (QStringList{u"4171-000|"_s + memo + u"|3000|0"_s, u"2194-000|"_s + memo + u"|150|0"_s,
                           u"1143-001|"_s + memo + u"|0|3150"_s}));

    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(boxes.texts().last(), u"存檔完成,是否繼續"_s);
    EXPECT_EQ(stored(u"OUTBACC"_s, {u"tranno"_s, u"modelno"_s, u"tamountt"_s}), "B00004:04:105");
    EXPECT_EQ(stored(u"OUTBACC1"_s, {u"tranno"_s, u"tradeno"_s, u"accno"_s}), "B00004:R00001:A14030001");
    EXPECT_EQ(stored(u"OUTBACK"_s, {u"tradeno"_s, u"accno"_s}), "R00001:A14030001");
    EXPECT_EQ(stored(u"ACC"_s, {u"accno"_s, u"tpricea"_s, u"tpriceb"_s, u"acsource"_s}),
              "A14030001:3150:3150:銷退轉帳");
    EXPECT_EQ(stored(u"ACITEM"_s, {u"itemno"_s, u"pricea"_s, u"priceb"_s, u"memo"_s}),
              "4171-000:3000:0:" + memo.toStdString() + " 2194-000:150:0:" + memo.toStdString() +
                  " 1143-001:0:3150:" + memo.toStdString());
    EXPECT_EQ(stored(u"TSEQNO"_s, {u"outbseqno"_s}), "B00004");
}

TEST_F(OutbaccWalk, AnUnbalancedTemplateIsRefusedWithTheButtonsClosedAndUndoTakesNoNumber)
{
    db().exec(u"DELETE FROM MODELI WHERE line_no = 2"_s); // the tax line gone: 3000 against 3150
    auto *w = testsupport::openFromMenu<posting::postingrun>(u"sgsubmenu"_s, u"銷退轉帳處理"_s);
    ASSERT_TRUE(w);
    newAndLoad(w, QDate(2025, 3, 1));
    testsupport::clickCell(w->documentGrid()->grid1(), 0, w->listColumn(u"tranmark"_s));
    showPage(w, 1);
    testsupport::click(w->generateButton());
    ASSERT_EQ(w->voucherGrid()->model()->rowCount(), 2);

    testsupport::alt('S');
    EXPECT_EQ(boxes.texts().last(), u"借貸金額不平衡"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_FALSE(w->loadButton()->isEnabled()) << "the lines can no longer be made again";
    EXPECT_FALSE(w->generateButton()->isEnabled());
    testsupport::alt('S');
    EXPECT_EQ(boxes.texts().last(), u"借貸金額不平衡"_s) << "saved again, refused again";

    testsupport::alt('U');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(stored(u"TSEQNO"_s, {u"outbseqno"_s}), "B00003") << "Undo takes no number";
    EXPECT_EQ(count(u"SELECT count(*) FROM SEQNO"_s) + count(u"SELECT count(*) FROM OUTBACC"_s) +
                  count(u"SELECT count(*) FROM ACC"_s),
              0);
    EXPECT_EQ(stored(u"OUTBACK"_s, {u"tradeno"_s, u"accno"_s}), "R00001:");
}

} // namespace
} // namespace postingtest
