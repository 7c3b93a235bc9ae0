// The clerk's walk through the sales posting run `outpacc` by keys, opened from the menu: New previews the transfer
// number past the stored ones, the sales of the range load by date, both are ticked, the template's lines made per
// document and saved; the vouchers are numbered past the ones the ledger holds, the sales stamped; a delete leaves
// vouchers and stamps, no load offers the sales again, and the sales window refuses to delete a posted sale.

#include "postingfixture.h"
#include "runwalk.h"

#include "framework/fpointer.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "posting/postingrunwindow.h"
#include "runtime/dates.h"
#include "sales/output.h"
#include "sales/saleswindows.h"
#include "support/storedrows.h"

#include <QLineEdit>
#include <QPushButton>

namespace postingtest {
namespace {

class OutpaccWalk : public PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        sales::registerWindows();
        runtime::env().setClock([] { return QDateTime(QDate(2025, 3, 15), QTime(9, 0)); });
        runtime::env()._xtoday = QDate(2025, 3, 15);
        testsupport::mark(u'1', 31, u"0"_s);  // era dates
        testsupport::mark(u'3', 243, u"0"_s); // head letter, year and month, four digits
        testsupport::mark(u'4', 31, u" "_s);  // head letter "A"
        testsupport::mark(u'4', 241, u"0"_s); // kind 1 dated by the transfer
        add(u"TSEQNO"_s, {{u"outpseqno"_s, u"A00012"_s}});
        add(u"OUTPACC"_s, {{u"tranno"_s, u"A00013"_s}});
        add(u"OUTPACC"_s, {{u"tranno"_s, u"A00014"_s}});
        add(u"ACC"_s, {{u"accno"_s, u"A14030001"_s}});
        add(u"ACC"_s, {{u"accno"_s, u"A14030002"_s}});
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"大同公司股份"_s}});
        add(u"CTM"_s, {{u"ctmno"_s, u"C002"_s}, {u"ctmname"_s, u"東元"_s}});
        add(u"CTMITEM"_s, {{u"ctmno"_s, u"C001"_s}, {u"itemno1"_s, u"1143-001"_s}, {u"itemno2"_s, u"1141-001"_s}});
        for (const auto &[itemno, name] : {std::pair{u"1143-000"_s, u"應收帳款"_s},
                                           {u"4111-000"_s, u"銷貨收入"_s},
                                           {u"2194-000"_s, u"銷項稅額"_s},
                                           {u"1143-001"_s, u"應收帳款-大同"_s}})
            add(u"ITEMS"_s, {{u"itemno"_s, itemno}, {u"itemname"_s, name}});
        add(u"MODEL"_s, {{u"modelno"_s, u"01"_s}, {u"mname"_s, u"銷貨"_s}});
        templateLine(1, u"1143-000"_s, 3, 0, true);
        templateLine(2, u"4111-000"_s, 0, 1, false);
        templateLine(3, u"2194-000"_s, 0, 2, false);
        sale(u"B0002"_s, u"C001"_s, QDate(2025, 3, 10), 100, 5);
        sale(u"B0001"_s, u"C002"_s, QDate(2025, 3, 12), 200, 10);
    }
    void templateLine(int line, const QString &itemno, int dbno1, int dbno2, bool smark)
    {
        testsupport::addRow(db(), u"MODELI"_s,
                            {{u"modelno"_s, u"01"_s},
                             {u"line_no"_s, dec(line)},
                             {u"itemno"_s, itemno},
                             {u"dbno1"_s, dec(dbno1)},
                             {u"dbno2"_s, dec(dbno2)},
                             {u"smark"_s, smark}});
    }
    void sale(const QString &no, const QString &ctm, const QDate &date, int amount, int tax)
    {
        add(u"OUTP"_s, {{u"tradeno"_s, no},
                        {u"ctmno"_s, ctm},
                        {u"tradedate"_s, date},
                        {u"taxmark"_s, dec(1)},
                        {u"amount"_s, dec(amount)},
                        {u"tax"_s, dec(tax)},
                        {u"tamount"_s, dec(amount + tax)}});
    }
    static QStringList listed(posting::postingrun *w) { return postingtest::listed(w, u"tradeno"_s); }
    static void newAndLoad(posting::postingrun *w) { postingtest::newAndLoad(w, QDate(2025, 3, 1)); }
    testsupport::RealMessageBoxes boxes;
};

TEST_F(OutpaccWalk, PostsPerDocumentPastUsedNumbersAndADeleteLeavesVouchersAndStamps)
{
    auto *w = testsupport::openFromMenu<posting::postingrun>(u"mmenu"_s, u"銷貨轉帳處理"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"銷貨資料轉帳管理系統"_s);
    EXPECT_EQ(stored(u"OUTPACC"_s, {u"tranno"_s}), "A00013 A00014") << "the window opens on the stored ones";

    // New: A00013 and A00014 are stored, so the counter's A00012 is followed by A00016 (steps +1, +2).
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"A00016"_s);
    EXPECT_FALSE(w->numberBox()->text1()->isEnabled());
    EXPECT_EQ(testsupport::boxText(w, u"datadate"_s), runtime::dtoc(QDate(2025, 3, 15)));
    EXPECT_EQ(testsupport::boxText(w, u"modelno"_s).trimmed(), u"01"_s);
    EXPECT_TRUE(w->findChild<framework::opkey *>(u"trantype"_s)->button(1)->isChecked());

    testsupport::retype(w->findChild<framework::getkey *>(u"bdate"_s)->text1(), runtime::dtoc(QDate(2025, 3, 1)));
    testsupport::key(Qt::Key_Return);
    testsupport::click(w->loadButton());
    // By date: B0002 (10 March) before B0001 (12 March), neither ticked.
    EXPECT_EQ(listed(w), (QStringList{u"B0002:0"_s, u"B0001:0"_s}));
    framework::sgrid *list = w->documentGrid()->grid1();
    const int tick = w->listColumn(u"tranmark"_s);
    testsupport::clickCell(list, 0, tick);
    testsupport::clickCell(list, 1, tick);
    EXPECT_EQ(listed(w), (QStringList{u"B0002:1"_s, u"B0001:1"_s}));
    EXPECT_EQ(testsupport::boxText(w, u"tamountt"_s), u"315"_s);

    showPage(w, 1);
    testsupport::click(w->generateButton());
    framework::CursorModel *lines = w->voucherGrid()->model();
    ASSERT_EQ(lines->rowCount(), 6);
    // The partner switch: C001's receivable account under the template's heading.
    EXPECT_EQ(lines->text(0, posting::postingrun::ColItemno).trimmed(), u"1143-001"_s);
    EXPECT_EQ(lines->text(0, posting::postingrun::ColMemo).trimmed(), u"大同公司-B0002"_s);
    EXPECT_EQ(lines->text(3, posting::postingrun::ColItemno).trimmed(), u"1143-000"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tpricea"_s), u"315"_s);

    // Alt+S, no next transfer: B0001 is numbered first, past A14030001 and A14030002 to A14030004.
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(boxes.texts().last(), u"存檔完成,是否繼續"_s);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"A00016"_s);
    EXPECT_EQ(stored(u"OUTP"_s, {u"tradeno"_s, u"accno"_s}), "B0002:A14030005 B0001:A14030004");
    EXPECT_EQ(stored(u"OUTPACC1"_s, {u"tranno"_s, u"tradeno"_s, u"accno"_s}),
              "A00016:B0002:A14030005 A00016:B0001:A14030004");
    EXPECT_EQ(stored(u"ACC"_s, {u"accno"_s, u"tpricea"_s, u"acsource"_s}),
              "A14030001:0: A14030002:0: A14030004:210:銷貨轉帳 A14030005:105:銷貨轉帳");
    EXPECT_EQ(count(u"SELECT count(*) FROM OUTPACC2 WHERE tranno = 'A00016'"_s), 6);
    EXPECT_EQ(count(u"SELECT count(*) FROM ACITEM"_s), 6);
    EXPECT_EQ(stored(u"TSEQNO"_s, {u"outpseqno"_s}), "A00016");
    ASSERT_EQ(w->documentGrid()->model()->rowCount(), 2) << "the stored transfer is shown";

    // Alt+D, Yes: the transfer's rows go; the vouchers and the stamps stay.
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_EQ(boxes.texts().last(), u"是否確定刪除?"_s);
    EXPECT_EQ(stored(u"OUTPACC"_s, {u"tranno"_s}), "A00013 A00014");
    EXPECT_EQ(count(u"SELECT count(*) FROM OUTPACC1"_s) + count(u"SELECT count(*) FROM OUTPACC2"_s), 0);
    EXPECT_EQ(stored(u"OUTP"_s, {u"tradeno"_s, u"accno"_s}), "B0002:A14030005 B0001:A14030004");
    EXPECT_EQ(count(u"SELECT count(*) FROM ACC"_s), 4);
    EXPECT_EQ(count(u"SELECT count(*) FROM ACITEM"_s), 6);

    // No load offers the posted sales again.
    newAndLoad(w);
    EXPECT_TRUE(listed(w).isEmpty() || listed(w) == QStringList{u":0"_s}) << listed(w).join(u' ').toStdString();
    testsupport::alt('U');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(stored(u"TSEQNO"_s, {u"outpseqno"_s}), "A00016") << "Undo takes no number";
    w->release();

    // The sales window refuses to delete the posted B0001.
    auto *sale = testsupport::openFromMenu<sales::output>(u"mmenu"_s, u"銷貨資料管理系統"_s);
    ASSERT_TRUE(sale);
    testsupport::answerSearch(u"B0001"_s);
    testsupport::alt('R');
    ASSERT_EQ(sale->numberBox()->value().trimmed(), u"B0001"_s);
    boxes.answer({{Qt::Key_Return}});
    testsupport::alt('D');
    EXPECT_EQ(boxes.texts().last().trimmed(), u"此銷貨單已沖帳或已轉帳,不可刪除"_s);
    EXPECT_EQ(stored(u"OUTP"_s, {u"tradeno"_s}), "B0002 B0001");
}

TEST_F(OutpaccWalk, APostedTypedNumberAnUnbalancedTemplateAndAFailedWriteLeaveTheTransferBeingAdded)
{
    db().exec(u"UPDATE OUTP SET accno = 'A14039999' WHERE tradeno = 'B0001'"_s);
    auto *w = testsupport::openFromMenu<posting::postingrun>(u"mmenu"_s, u"銷貨轉帳處理"_s);
    ASSERT_TRUE(w);
    newAndLoad(w);
    ASSERT_EQ(listed(w), QStringList{u"B0002:0"_s});
    framework::sgrid *list = w->documentGrid()->grid1();
    const int number = w->listColumn(u"tradeno"_s);

    // The posted B0001 typed into a new row: refused with its voucher, the row's number blanked.
    testsupport::clickCell(list, 0, number);
    testsupport::key(Qt::Key_Down);
    ASSERT_TRUE(testsupport::waitFor([w] { return w->documentGrid()->model()->rowCount() == 2; }));
    testsupport::enter(u"B0001"_s);
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"此銷貨單已轉過傳票A14039999,請重新輸入"_s);
    EXPECT_EQ(listed(w).first(), u"B0002:0"_s);
    EXPECT_FALSE(listed(w).join(u' ').contains(u"B0001"_s));

    testsupport::clickCell(list, 0, w->listColumn(u"tranmark"_s));
    showPage(w, 1);
    // A template without its tax line does not balance: refused before any number, still adding.
    db().exec(u"DELETE FROM MODELI WHERE line_no = 3"_s);
    testsupport::click(w->generateButton());
    ASSERT_EQ(w->voucherGrid()->model()->rowCount(), 2);
    testsupport::alt('S');
    EXPECT_EQ(boxes.texts().last(), u"借貸金額不平衡"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(stored(u"TSEQNO"_s, {u"outpseqno"_s}), "A00012") << "no number drawn";
    EXPECT_EQ(count(u"SELECT count(*) FROM SEQNO"_s), 0);

    // Balanced again, but a write fails inside the transaction: nothing stored, the transfer still being added.
    templateLine(3, u"2194-000"_s, 0, 2, false);
    testsupport::click(w->generateButton());
    const QString schema = engine::Database::schemaFor(db().databaseOf(u"ACITEM"_s));
    ASSERT_TRUE(db().exec(u"CREATE TEMP TRIGGER fail_acitem BEFORE INSERT ON %1.ACITEM "
                          u"BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s.arg(schema)));
    testsupport::alt('S');
    EXPECT_EQ(boxes.texts().last(), u"存檔不成功,請重存!"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(stored(u"OUTPACC"_s, {u"tranno"_s}), "A00013 A00014");
    EXPECT_EQ(stored(u"OUTP"_s, {u"tradeno"_s, u"accno"_s}), "B0002: B0001:A14039999");
    EXPECT_EQ(
        count(u"SELECT count(*) FROM OUTPACC1"_s) + count(u"SELECT count(*) FROM ACC WHERE accno > 'A14030002'"_s), 0);

    // Saved once the write succeeds, under the next numbers: those drawn by the failed save stay used.
    ASSERT_TRUE(db().exec(u"DROP TRIGGER fail_acitem"_s));
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"OUTPACC"_s, {u"tranno"_s}), "A00013 A00014 A00017");
    EXPECT_EQ(stored(u"OUTP"_s, {u"tradeno"_s, u"accno"_s}), "B0002:A14030005 B0001:A14039999");
    EXPECT_EQ(stored(u"OUTPACC1"_s, {u"tranno"_s, u"tradeno"_s, u"accno"_s}), "A00017:B0002:A14030005");
}

} // namespace
} // namespace postingtest
