// The clerk's walk through the transfer voucher window by keys: vouchers typed line by line and saved, refused
// while they do not balance, lines dropped by the line setting, the cash voucher rule, the proposal of the
// balancing amount and the memo copy mark, a number taken by another workstation first, the delete; the tables
// checked after each step.

#include "voucherwalk.h"

#include "ledger/acc.h"

namespace ledgertest {
namespace {

using ledger::acc;

class TransferVoucherWalk : public VoucherWalk
{
protected:
    acc *open() { return openFromMainMenu<acc>(u"轉帳傳票管理系統"_s); }
};

TEST_F(TransferVoucherWalk, VouchersSavedRefusedAndDeleted)
{
    acc *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"傳票資料管理系統"_s);

    // New: the dates today, the number previewed once the date is left.
    newVoucher(w);
    EXPECT_EQ(testsupport::boxText(w, u"accdate"_s), runtime::dtoc(QDate(2024, 1, 5)));
    EXPECT_EQ(testsupport::boxText(w, u"indate"_s), runtime::dtoc(QDate(2024, 1, 5)));
    EXPECT_EQ(number(w), u"A13010001"_s);
    EXPECT_FALSE(w->numberBox()->text1()->isEnabled());

    // 1101 + Enter is the general account; a code not in the chart is refused and cleared.
    typeLine(w, 0, u"9999"_s, {}, {}, {});
    EXPECT_TRUE(boxes.texts().contains(u"此資料不在檔內"_s)) << boxes.texts().join(u'|').toStdString();
    typeLine(w, 0, u"5101"_s, u"pay"_s, u"100"_s, {});
    EXPECT_EQ(w->browse()->model()->value(0, u"itemno"_s).toString().trimmed(), u"5101-000"_s);
    EXPECT_EQ(w->browse()->model()->value(0, u"line_no"_s).value<engine::Decimal>(), dec("1").value<engine::Decimal>());
    typeLine(w, 1, u"1101"_s, u"cash"_s, {}, u"90"_s);
    EXPECT_EQ(w->totalBox(0)->text(), u"100.00"_s);
    EXPECT_EQ(w->totalBox(1)->text(), u"90.00"_s);

    // 100 against 90: refused before a number is drawn.
    save();
    EXPECT_EQ(lastBox(), u"借貸金額不平衡"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(counter(), "");
    EXPECT_EQ(headers(), "");

    // The credit typed again: 100/100 saves under the number taken; the amounts typed and ended with Enter kept.
    typeLine(w, 1, u"1101-000"_s, u"cash"_s, {}, u"100"_s);
    save();
    EXPECT_EQ(lastBox(), u"存檔完成,是否繼續"_s);
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(number(w), u"A13010001"_s);
    EXPECT_EQ(headers(), "A13010001:2024-01-05::100:100") << "the header memo is kept as typed (348 \"2\")";
    EXPECT_EQ(lines(), "A13010001:1:5101-000:pay:100:0 A13010001:2:1101-000:cash:0:100");
    EXPECT_EQ(counter(), "13010001");

    // An empty voucher: "不可空白", no number taken.
    newVoucher(w);
    EXPECT_EQ(number(w), u"A13010002"_s);
    save();
    EXPECT_EQ(lastBox(), u"不可空白"_s);
    EXPECT_EQ(counter(), "13010001");

    // Line setting "1": a memo-only line stays and is numbered with the others, as does the empty line the last
    // Enter added; a line without an account but with an amount goes.
    testsupport::mark(u'3', 297, u"1"_s);
    typeLine(w, 0, u"5102"_s, u"rent"_s, u"300"_s, {});
    typeLine(w, 1, {}, u"note"_s, {}, {});
    typeLine(w, 2, {}, u"lost"_s, u"70"_s, {});
    typeLine(w, 3, u"1102"_s, u"bank"_s, {}, u"300"_s);
    save();
    EXPECT_EQ(lastBox(), u"存檔完成,是否繼續"_s);
    EXPECT_EQ(lines(u"ACITEM"_s).substr(lines().find("A13010002")),
              "A13010002:1:5102-000:rent:300:0 A13010002:2::note:0:0 A13010002:3:1102-000:bank:0:300 "
              "A13010002:4:::0:0");

    // Line setting "0": the memo-only line is dropped.
    testsupport::mark(u'3', 297, u"0"_s);
    newVoucher(w);
    typeLine(w, 0, u"5102"_s, u"rent"_s, u"20"_s, {});
    typeLine(w, 1, {}, u"note"_s, {}, {});
    typeLine(w, 2, u"1102"_s, u"bank"_s, {}, u"20"_s);
    save();
    EXPECT_EQ(lines().substr(lines().find("A13010003")),
              "A13010003:1:5102-000:rent:20:0 A13010003:2:1102-000:bank:0:20");

    // The cash rule (mark *, cash 1101-000): a sale marked * crediting 500 against cash debited 300 is refused;
    // debited 500 it saves.
    testsupport::mark(u'2', 127, u"*"_s);
    newVoucher(w);
    typeLine(w, 0, u"4101"_s, u"*sale"_s, {}, u"500"_s);
    typeLine(w, 1, u"1101"_s, u"cash"_s, u"300"_s, {});
    typeLine(w, 2, u"1102"_s, u"bank"_s, u"200"_s, {});
    save();
    EXPECT_EQ(lastBox(), u"現金傳票中，現金科目須等於對方科目(有作 [*]號) 的合計"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    typeLine(w, 1, u"1101-000"_s, u"cash"_s, u"500"_s, {});
    typeLine(w, 2, u"1102-000"_s, u"bank"_s, u"0"_s, {});
    save();
    EXPECT_EQ(lastBox(), u"存檔完成,是否繼續"_s);
    EXPECT_EQ(headers().substr(headers().find("A13010004")), "A13010004:2024-01-05::500:500");
    testsupport::mark(u'2', 127, u"0"_s);

    // The proposal: after a credit of 250 the next line's debit proposes 250; "&1" takes the first line's memo.
    testsupport::mark(u'3', 349, u"1"_s);
    newVoucher(w);
    typeLine(w, 0, u"4101"_s, u"sold"_s, {}, u"250"_s);
    typeLine(w, 1, u"1101"_s, u"&1"_s, {}, {});
    EXPECT_EQ(w->browse()->model()->value(1, u"memo"_s).toString().trimmed(), u"sold"_s);
    save();
    EXPECT_EQ(lastBox(), u"存檔完成,是否繼續"_s);
    EXPECT_EQ(lines().substr(lines().find("A13010005")),
              "A13010005:1:4101-000:sold:0:250 A13010005:2:1101-000:sold:250:0");
    testsupport::mark(u'3', 349, u"0"_s);

    // Another workstation stores the previewed number first: the next free one is stored and shown.
    newVoucher(w);
    EXPECT_EQ(number(w), u"A13010006"_s);
    {
        std::unique_ptr<engine::Database> other = m_folder.openAnother();
        ASSERT_TRUE(other);
        testsupport::addRecord(*other, u"ACC"_s, {{u"accno"_s, u"A13010006"_s}, {u"memo"_s, u"other"_s}});
    }
    typeLine(w, 0, u"5101"_s, u"pay"_s, u"10"_s, {});
    typeLine(w, 1, u"1101"_s, u"cash"_s, {}, u"10"_s);
    save();
    EXPECT_EQ(lastBox(), u"存檔完成,是否繼續"_s);
    EXPECT_EQ(number(w), u"A13010007"_s);
    EXPECT_EQ(headers().substr(headers().find("A13010006")), "A13010006::other:0:0 A13010007:2024-01-05::10:10");

    // Delete, with the toolbar's question answered Yes.
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_TRUE(boxes.texts().contains(u"是否確定刪除?"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(headers().find("A13010007"), std::string::npos);
    EXPECT_EQ(lines().find("A13010007"), std::string::npos);
}

TEST_F(TransferVoucherWalk, AmountsCountAsTheyAreStoredWhateverTheDecimalsOnScreen)
{
    // In four ledger decimals 0.005 + 0.005 against 0.01 looks balanced; stored with two it is 0.02 against 0.01.
    testsupport::mark(u'3', 242, u"4"_s);
    acc *w = open();
    ASSERT_TRUE(w);
    newVoucher(w);
    typeLine(w, 0, u"5101"_s, u"a"_s, u"0.005"_s, {});
    typeLine(w, 1, u"5102"_s, u"b"_s, u"0.005"_s, {});
    typeLine(w, 2, u"1101"_s, u"c"_s, {}, u"0.01"_s);
    EXPECT_EQ(w->totalBox(0)->text(), u"0.0200"_s);
    save();
    EXPECT_EQ(lastBox(), u"借貸金額不平衡"_s);
    EXPECT_EQ(headers() + lines() + counter(), "");
}

TEST_F(TransferVoucherWalk, TheHeaderMemoFromTheFirstLineAndALineCopiedAfterTheLast)
{
    // 348 "0": the header takes the first line's memo; 351 "1": the copy goes after the last line, numbered on.
    testsupport::mark(u'3', 348, u"0"_s);
    testsupport::mark(u'3', 351, u"1"_s);
    acc *w = open();
    ASSERT_TRUE(w);
    newVoucher(w);
    typeLine(w, 0, u"5101"_s, u"pay"_s, u"40"_s, {});
    typeLine(w, 1, u"1101"_s, u"cash"_s, {}, u"80"_s);
    testsupport::clickCell(w->browse()->grid1(), 0, VoucherWindow::ColMemo);
    testsupport::click(w->browse()->scmdbtn3());
    ASSERT_TRUE(testsupport::waitFor([w] { return w->browse()->model()->rowCount() == 4; }))
        << "the copy after the empty line the last Enter added";
    EXPECT_EQ(w->browse()->grid1()->activeRow(), 0) << "the clerk stays on the line copied";
    save();
    EXPECT_EQ(lastBox(), u"存檔完成,是否繼續"_s);
    EXPECT_EQ(headers(), "A13010001:2024-01-05:pay:80:80");
    EXPECT_EQ(lines(), "A13010001:1:5101-000:pay:40:0 A13010001:2:1101-000:cash:0:80 A13010001:3:5101-000:pay:40:0");
}

TEST_F(TransferVoucherWalk, ACashVouchersCopyIsNeitherEditedNorDeletedHere)
{
    add(u"CASHACC"_s, {{u"accno"_s, u"A13010001"_s}});
    add(u"ACC"_s, {{u"accno"_s, u"A13010001"_s}, {u"tpricea"_s, dec("5")}, {u"tpriceb"_s, dec("5")}});
    acc *w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(number(w), u"A13010001"_s);
    testsupport::alt('E');
    EXPECT_EQ(lastBox(), u"此傳票為現金傳票,請由現金傳票管理系統修改"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    testsupport::alt('D');
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(lastBox(), u"此傳票為現金傳票,請由現金傳票管理系統修改"_s);
    EXPECT_EQ(headers(), "A13010001:::5:5");
}

TEST_F(TransferVoucherWalk, TheChequeButtonsTakeTheRightsOfTheirMenuBar)
{
    testsupport::mark(u'5', 178, u"1"_s);
    testsupport::mark(u'1', 40, u"1"_s); // login on
    acc *w = open();
    ASSERT_TRUE(w);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(w->chequeButton(i)->isVisibleTo(w));
    testsupport::click(w->chequeButton(0));
    EXPECT_EQ(lastBox(), u"使用權限不足,不可使用此功能"_s) << "no rights stored for 14/55";
    runtime::env().setUr(14, 59, u"1111"_s);
    const int before = boxes.count();
    testsupport::click(w->chequeButton(1));
    // The notes-payable window is opened with its menu cell; until it is built the registry says it is missing.
    EXPECT_TRUE(boxes.count() == before || lastBox() != u"使用權限不足,不可使用此功能"_s);
}

// The navigation bar's browse button lists every voucher: quit, the window stays; Enter on a row shows that voucher.
TEST_F(TransferVoucherWalk, TheBrowseGridShowsTheVoucherChosen)
{
    for (const QString &no : {u"A13010001"_s, u"A13010002"_s, u"A13010003"_s})
        add(u"ACC"_s, {{u"accno"_s, no}, {u"accdate"_s, QDate(2024, 1, 5)}});
    acc *w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(number(w), u"A13010001"_s);
    bool shown = false;
    testsupport::whenModalShows([&](QWidget *) {
        shown = true;
        testsupport::key(Qt::Key_Escape);
    });
    testsupport::click(w->pointer()->button(framework::fpointer::Browse));
    EXPECT_TRUE(shown) << "the browse grid opens";
    EXPECT_EQ(number(w), u"A13010001"_s);
    testsupport::whenModalShows([](QWidget *) { testsupport::keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}); });
    testsupport::click(w->pointer()->button(framework::fpointer::Browse));
    EXPECT_TRUE(testsupport::waitFor([w] { return number(w) == u"A13010003"_s; })) << number(w).toStdString();
}

} // namespace
} // namespace ledgertest
