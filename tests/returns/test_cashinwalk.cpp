// The clerk's walk through the receipt window, by keys: a new receipt numbered by its month, a customer's open
// sales and return loaded, discount and cash typed, the total spread, the return ticked, a cheque, the save; the
// receipt edited without its second sale; the delete refused while posted, then done; the tables checked after each
// step.

#include "support/settlementwalk.h"

#include "documents/docsearchwindows.h"
#include "framework/showgrid.h"
#include "returns/cashin.h"
#include "returns/returnswindows.h"
#include "runtime/dates.h"
#include "support/whenopen.h"

namespace settlementwalk {
namespace {

class CashinWalk : public SettlementWalk
{
protected:
    void SetUp() override
    {
        SettlementWalk::SetUp();
        returns::registerWindows();
        mark(u'1', 243, u"3"_s); // head letter, era year and month, serial
        mark(u'1', 285, u"A"_s);
        mark(u'1', 31, u"0"_s); // era dates
        add(u"CTM"_s, {{u"ctmno"_s, u"C1"_s}, {u"ctmname"_s, u"大華商行"_s}});
        add(u"CTM"_s, {{u"ctmno"_s, u"C2"_s}, {u"ctmname"_s, u"小明"_s}});
        const std::pair<const char *, const char *> sales[] = {{"S1", "60"}, {"S2", "500"}, {"S3", "700"}};
        for (const auto &[no, total] : sales)
            add(u"OUTP"_s, {{u"tradeno"_s, QString::fromLatin1(no)},
                            {u"ctmno"_s, u"C1"_s},
                            {u"tradedate"_s, QDate(2025, 3, 1)},
                            {u"amount"_s, num(total)},
                            {u"tamount"_s, num(total)},
                            {u"unpay"_s, num(total)},
                            {u"clsmark"_s, u"N"_s}});
        add(u"OUTP"_s,
            {{u"tradeno"_s, u"S9"_s}, {u"ctmno"_s, u"C2"_s}, {u"amount"_s, num("30")}, {u"tamount"_s, num("30")}});
        add(u"OUTBACK"_s, {{u"tradeno"_s, u"B1"_s},
                           {u"ctmno"_s, u"C1"_s},
                           {u"tamount"_s, num("200")},
                           {u"unpay"_s, num("200")},
                           {u"paymark"_s, num("1")}});
    }
    std::string settled()
    {
        return stored(u"OUTP"_s, {u"tradeno"_s, u"moneypay"_s, u"discount"_s, u"unpay"_s, u"clsmark"_s}) + " | " +
               stored(u"OUTBACK"_s, {u"tradeno"_s, u"paymark"_s, u"tpay"_s, u"unpay"_s}) + " | " +
               stored(u"CTM"_s, {u"ctmno"_s, u"usecredit"_s});
    }
};

TEST_F(CashinWalk, NewReceiptLoadedSpreadSavedEditedAndDeleted)
{
    auto *w = openWindow<returns::cashin>(u"應收沖帳管理系統"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"銷貨應收沖帳管理系統"_s);
    const std::string before = settled();

    // New under month numbering: today's date; leaving it previews A, 14, 03, 0001; the local currency, rate 1.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    ASSERT_TRUE(testsupport::waitForFocus(u"datadate"_s));
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s)) << "Enter walks the header to the customer box";
    EXPECT_EQ(numberBox(w), u"A14030001"_s);
    EXPECT_EQ(w->header()->text(u"curtype"_s), u"NTD"_s);
    EXPECT_EQ(shown(w->header()->value(u"exrate"_s)), u"1"_s);

    // A customer not on file keeps the focus; C1 shows its name.
    enter(u"C7"_s);
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"此資料不在檔內"_s);
    EXPECT_TRUE(testsupport::waitForFocus(u"fgetkey2"_s));
    testsupport::retype(w->findChild<framework::fgetkey *>(u"fgetkey2"_s)->text1(), u"C1"_s);
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(testsupport::boxText(w, u"ctmname"_s), u"大華商行"_s);

    // "代入未沖": the three open sales and the open return, numbers only; the focus in the cash box.
    press(w, u"loadbtn"_s);
    EXPECT_EQ(documentRows(w), (QStringList{u"S1:0:0"_s, u"S2:0:0"_s, u"S3:0:0"_s}));
    ASSERT_TRUE(testsupport::waitForFocus(u"cashpay"_s));
    EXPECT_EQ(w->returnGrid()->model()->rowCount(), 1);

    // Cash 900 and discount 100: the total follows each amount box left.
    enter(u"900"_s);
    EXPECT_EQ(testsupport::boxText(w, u"totpay"_s), u"900"_s);
    ASSERT_TRUE(testsupport::enterTo(u"dispay"_s));
    enter(u"100"_s);
    EXPECT_EQ(testsupport::boxText(w, u"totpay"_s), u"1000"_s);

    // "自動沖帳": 60 written off by the discount, 40 of it on the second sale, 440 on the third.
    press(w, u"spreadbtn"_s);
    EXPECT_EQ(documentRows(w), (QStringList{u"S1:60:60"_s, u"S2:40:500"_s, u"S3:0:440"_s}));

    // The return ticked on page 2 (the tick changes no amount).
    w->findChild<QTabWidget *>(u"pageframe1"_s)->setCurrentIndex(1);
    testsupport::clickCell(w->returnGrid()->grid1(), 0, SettlementWindow::ColCashmark);
    ASSERT_TRUE(testsupport::waitFor([w] { return w->returnGrid()->model()->value(0, u"cashmark"_s).toBool(); }));

    // A cheque in its dialog: number, due date and face amount typed, OK; the total stays as the boxes made it.
    testsupport::whenModalShows([](QWidget *dialog) {
        const std::pair<const char16_t *, QString> typed[] = {
            {u"checkno", u"K123"_s}, {u"cashdate", runtime::dtoc(QDate(2025, 4, 30))}, {u"checkpay", u"300"_s}};
        for (const auto &[field, text] : typed) {
            testsupport::retype(dialog->findChild<framework::getkey *>(QString::fromUtf16(field))->text1(), text);
            testsupport::key(Qt::Key_Tab);
        }
        testsupport::click(dialog->findChild<QPushButton *>(u"surebtn"_s));
    });
    press(w, u"chequebtn"_s);
    ASSERT_TRUE(testsupport::waitFor([] { return !framework::stdforms::openWindow(u"cashckin"_s); }));
    EXPECT_EQ(testsupport::boxText(w, u"totpay"_s), u"1000"_s);

    // Alt+S, no next receipt: the sales settled as spread, the return offset, the used credit lowered by 1,000.
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.texts().contains(u"存檔完成,是否繼續"_s));
    EXPECT_EQ(stored(u"CASHIN"_s, {u"cashino"_s, u"ctmno"_s, u"datadate"_s, u"cashpay"_s, u"dispay"_s, u"totpay"_s,
                                   u"creditback"_s, u"curtype"_s}),
              "A14030001:C1:2025-03-15:900:100:1000:1000:NTD");
    EXPECT_EQ(stored(u"CASHTRA"_s, {u"cashino"_s, u"tradeno"_s, u"tdis"_s, u"tpay"_s}),
              "A14030001:S1:60:60 A14030001:S2:40:500 A14030001:S3:0:440");
    EXPECT_EQ(stored(u"CASHTRB"_s, {u"cashino"_s, u"tradeno"_s, u"cashmark"_s}), "A14030001:B1:true");
    EXPECT_EQ(stored(u"CHECKIN"_s,
                     {u"checkno"_s, u"cashino"_s, u"amount"_s, u"cashdate"_s, u"outchk"_s, u"ctmno"_s, u"datadate"_s}),
              "K123:A14030001:300:2025-04-30:1:C1:2025-03-15");
    const std::string saved = "S1:0:60:0:Y S2:460:40:0:Y S3:440:0:260:N S9:0:0:0: | B1:2:200:0 | C1:-1000 C2:0";
    EXPECT_EQ(settled(), saved);

    // Alt+E, the second sale's row deleted: the balance question answered Yes; the sale restored.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    w->findChild<QTabWidget *>(u"pageframe1"_s)->setCurrentIndex(0);
    testsupport::clickCell(w->lineGrid()->grid1(), 1, SettlementWindow::ColTradeno);
    testsupport::click(w->lineGrid()->scmdbtn2());
    EXPECT_EQ(documentRows(w), (QStringList{u"S1:60:60"_s, u"S3:0:440"_s}));
    const int seen = boxes.count();
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(boxes.texts().at(seen).trimmed(), u"沖帳總計不等於實際沖帳總額,是否繼續存檔"_s);
    EXPECT_EQ(settled(), "S1:0:60:0:Y S2:0:0:500:N S3:440:0:260:N S9:0:0:0: | B1:2:200:0 | C1:-1000 C2:0");

    // Alt+D while posted: refused, nothing moves.
    exec(u"UPDATE CASHIN SET accno = 'V1'"_s);
    const int asked = boxes.count();
    testsupport::alt('D');
    ASSERT_TRUE(boxes.waitForBoxes(asked + 1));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"此沖帳單已轉帳,不可刪除"_s);
    EXPECT_EQ(stored(u"CASHIN"_s, {u"cashino"_s}), "A14030001");

    // Not posted, Alt+D answered Yes: everything as before the receipt.
    exec(u"UPDATE CASHIN SET accno = ''"_s);
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_TRUE(boxes.texts().contains(u"確定刪除本筆資料"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"CASHIN"_s, {u"cashino"_s}), "");
    EXPECT_EQ(stored(u"CASHTRA"_s, {u"cashino"_s}), "");
    EXPECT_EQ(stored(u"CASHTRB"_s, {u"cashino"_s}), "");
    EXPECT_EQ(stored(u"CHECKIN"_s, {u"checkno"_s}), "");
    EXPECT_EQ(settled(), before);
}

// A sale number typed into page 1 that is not on file keeps the clerk on the cell, its text taken back.
TEST_F(CashinWalk, ASaleNotOnFileKeepsTheCell)
{
    auto *w = openWindow<returns::cashin>(u"應收沖帳管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
    enter(u"C1"_s);
    typeInto(w->lineGrid(), 0, SettlementWindow::ColTradeno, u"S77"_s);
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"此資料不在檔內"_s);
    EXPECT_EQ(w->lineGrid()->grid1()->activeColumn(), int(SettlementWindow::ColTradeno));
    EXPECT_EQ(w->lineGrid()->model()->value(0, u"tradeno"_s).toString().trimmed(), QString());
}

// Alt+R: the query over March lists the customers' receipts by date in `lookcashin`; the second chosen by Enter
// lands the window on it, its lines read again. A second search whose list is quit leaves the window where it was.
TEST_F(CashinWalk, SearchThroughTheQueryAndItsListLandsOnTheChosenReceipt)
{
    const struct
    {
        const char *no, *ctm;
        QDate date;
        const char *sale;
    } receipts[] = {{"A1", "C1", QDate(2025, 3, 15), "S1"},
                    {"A2", "C2", QDate(2025, 3, 2), "S9"},
                    {"A3", "C1", QDate(2025, 3, 9), "S2"},
                    {"A4", "C1", QDate(2025, 2, 1), "S3"}};
    for (const auto &r : receipts) {
        add(u"CASHIN"_s, {{u"cashino"_s, QString::fromLatin1(r.no)},
                          {u"ctmno"_s, QString::fromLatin1(r.ctm)},
                          {u"datadate"_s, r.date},
                          {u"totpay"_s, num("10")}});
        add(u"CASHTRA"_s, {{u"cashino"_s, QString::fromLatin1(r.no)},
                           {u"tradeno"_s, QString::fromLatin1(r.sale)},
                           {u"tpay"_s, num("10")}});
    }
    auto *w = openWindow<returns::cashin>(u"應收沖帳管理系統"_s);
    ASSERT_TRUE(w);
    ASSERT_EQ(numberBox(w), u"A1"_s) << "opens on the lowest number";

    QStringList listed;
    testsupport::Pending list = testsupport::whenClassShown<documents::doclist>([&](documents::doclist *l) {
        EXPECT_EQ(l->caption(), u"收款沖帳瀏覽視窗"_s);
        framework::showgrid *g = l->findChild<framework::showgrid *>();
        for (int r = 0; r < g->model()->rowCount(); ++r)
            listed << g->model()->text(r, 0).trimmed();
        testsupport::clickCell(g->grid1(), 1, 0);
        testsupport::key(Qt::Key_Return);
    });
    testsupport::Pending query = testsupport::whenClassShown<documents::docquery>([&](documents::docquery *q) {
        EXPECT_EQ(q->caption(), u"收款沖帳查詢處理"_s);
        testsupport::retype(q->fromBox(), runtime::dtoc(QDate(2025, 3, 1)));
        testsupport::retype(q->toBox(), runtime::dtoc(QDate(2025, 3, 31)));
        testsupport::click(q->okButton());
    });
    testsupport::alt('R');
    ASSERT_TRUE(testsupport::waitFor([&] { return query.ran() && list.ran(); }));
    EXPECT_EQ(listed, (QStringList{u"A2"_s, u"A3"_s, u"A1"_s}));
    EXPECT_TRUE(testsupport::waitFor([&] { return numberBox(w) == u"A3"_s; })) << numberBox(w).toStdString();
    EXPECT_EQ(documentRows(w), QStringList{u"S2:0:10"_s}) << "its lines read again";
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);

    // The list quit by Esc: blanks come back and the receipt stays in front.
    list =
        testsupport::whenClassShown<documents::doclist>([](documents::doclist *) { testsupport::key(Qt::Key_Escape); });
    query = testsupport::whenClassShown<documents::docquery>([](documents::docquery *q) {
        testsupport::retype(q->fromBox(), runtime::dtoc(QDate(2025, 1, 1)));
        testsupport::click(q->okButton());
    });
    testsupport::alt('R');
    ASSERT_TRUE(testsupport::waitFor([&] { return query.ran() && list.ran(); }));
    testsupport::settle();
    EXPECT_EQ(numberBox(w), u"A3"_s);
    EXPECT_EQ(documentRows(w), QStringList{u"S2:0:10"_s});
}

} // namespace
} // namespace settlementwalk
