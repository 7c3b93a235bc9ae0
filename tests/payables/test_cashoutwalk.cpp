// The clerk's walk through the payment window, by keys: a new payment numbered continuously, a supplier's open
// purchases loaded, cash typed and spread; another supplier's purchase typed in, the balance question answered
// No, then Yes and the purchase refused; the save; an edit whose save fails inside its transaction, moving
// nothing and keeping what was typed, then saved; the delete; the tables checked after each step.

#include "support/settlementwalk.h"

#include "payables/cashout.h"
#include "payables/payableswindows.h"

namespace settlementwalk {
namespace {

class CashoutWalk : public SettlementWalk
{
protected:
    void SetUp() override
    {
        SettlementWalk::SetUp();
        payables::registerWindows();
        mark(u'1', 244, u"0"_s); // continuous numbers
        mark(u'1', 289, u"P"_s);
        add(u"SUP"_s, {{u"supno"_s, u"S1"_s}, {u"supname"_s, u"大同五金"_s}});
        add(u"SUP"_s, {{u"supno"_s, u"S2"_s}, {u"supname"_s, u"東元"_s}});
        const std::tuple<const char *, const char *, const char *> purchases[] = {
            {"P1", "S1", "100"}, {"P2", "S1", "50"}, {"P9", "S2", "30"}};
        for (const auto &[no, sup, total] : purchases)
            add(u"INP"_s, {{u"tradeno"_s, QString::fromLatin1(no)},
                           {u"supno"_s, QString::fromLatin1(sup)},
                           {u"amount"_s, num(total)},
                           {u"tamount"_s, num(total)},
                           {u"unpay"_s, num(total)},
                           {u"clsmark"_s, u"N"_s}});
        add(u"INPBACK"_s, {{u"tradeno"_s, u"R1"_s},
                           {u"supno"_s, u"S1"_s},
                           {u"tamount"_s, num("20")},
                           {u"unpay"_s, num("20")},
                           {u"paymark"_s, num("1")}});
    }
    std::string settled()
    {
        return stored(u"INP"_s, {u"tradeno"_s, u"moneypay"_s, u"discount"_s, u"unpay"_s, u"clsmark"_s}) + " | " +
               stored(u"INPBACK"_s, {u"tradeno"_s, u"paymark"_s});
    }
    void save(std::initializer_list<testsupport::RealMessageBoxes::Answer> answers)
    {
        boxes.answer(answers);
        testsupport::alt('S');
    }
};

TEST_F(CashoutWalk, NewPaymentRefusedThenSavedAFailedEditKeptThenDeleted)
{
    auto *w = openWindow<payables::cashout>(u"應付沖帳管理系統"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"進貨應付沖帳管理系統"_s);
    const std::string before = settled();

    // New: the continuous number previewed in the closed number box.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    const QString previewed = numberBox(w);
    EXPECT_TRUE(previewed.startsWith(u'P')) << previewed.toStdString();
    EXPECT_FALSE(w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->text1()->isEnabled());
    testsupport::click(w->findChild<framework::getkey *>(u"datadate"_s)->text1());
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s)) << "Enter walks the header to the supplier box";
    enter(u"S1"_s);
    EXPECT_EQ(testsupport::boxText(w, u"supname"_s), u"大同五金"_s);

    // "代入帳款", cash 150, the spread over both purchases.
    press(w, u"loadbtn"_s);
    ASSERT_TRUE(testsupport::waitForFocus(u"cashpay"_s));
    enter(u"150"_s);
    press(w, u"spreadbtn"_s);
    EXPECT_EQ(documentRows(w), (QStringList{u"P1:0:100"_s, u"P2:0:50"_s}));

    // Another supplier's purchase on a third row.
    testsupport::clickCell(w->lineGrid()->grid1(), 1, SettlementWindow::ColTradeno);
    testsupport::key(Qt::Key_Down);
    enter(u"P9"_s);
    typeInto(w->lineGrid(), 2, SettlementWindow::ColTpay, u"30"_s);
    // Enter past the last cell opens a blank row, which the save drops.
    EXPECT_EQ(documentRows(w), (QStringList{u"P1:0:100"_s, u"P2:0:50"_s, u"P9:0:30"_s, u":0:0"_s}));

    // The lines make 180, the total 150: No keeps everything as typed; Yes meets the supplier check.
    int seen = boxes.count();
    save({{Qt::Key_Escape}});
    ASSERT_TRUE(boxes.waitForBoxes(seen + 1));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"沖帳總計不等於實際沖帳總額,是否繼續存檔"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(documentRows(w).size(), 4);
    seen = boxes.count();
    save({{Qt::Key_Y}, {Qt::Key_Return}});
    ASSERT_TRUE(boxes.waitForBoxes(seen + 2));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"廠商代號與明細進貨資料不合,請檢查,或重代進貨資料"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(stored(u"CASHOUT"_s, {u"cashino"_s}), "");
    EXPECT_EQ(settled(), before);

    // The third row deleted, Alt+S, no next payment: both purchases settled; the return left open.
    testsupport::clickCell(w->lineGrid()->grid1(), 2, SettlementWindow::ColTradeno);
    testsupport::click(w->lineGrid()->scmdbtn2());
    save({{Qt::Key_Escape}});
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    const std::string number = numberBox(w).toStdString();
    EXPECT_EQ(number, previewed.toStdString());
    EXPECT_EQ(stored(u"CASHOUT"_s, {u"cashino"_s, u"supno"_s, u"cashpay"_s, u"totpay"_s}), number + ":S1:150:150");
    EXPECT_EQ(stored(u"CASHOTRA"_s, {u"tradeno"_s, u"tpay"_s}), "P1:100 P2:50");
    const std::string paid = "P1:100:0:0:Y P2:50:0:0:Y P9:0:0:30:N | R1:1";
    EXPECT_EQ(settled(), paid);

    // Alt+E, the first purchase paid 90: the save fails inside its transaction; nothing moves, the entry stays.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON INP BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, SettlementWindow::ColTpay);
    testsupport::retype(testsupport::focused(), u"90"_s);
    testsupport::key(Qt::Key_Return);
    seen = boxes.count();
    save({{Qt::Key_Y}, {Qt::Key_Return}});
    ASSERT_TRUE(boxes.waitForBoxes(seen + 2));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"存檔不成功,請重存!"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_EQ(documentRows(w), (QStringList{u"P1:0:90"_s, u"P2:0:50"_s}));
    EXPECT_EQ(settled(), paid);
    EXPECT_EQ(stored(u"CASHOTRA"_s, {u"tradeno"_s, u"tpay"_s}), "P1:100 P2:50");

    // The refusal gone, saved again: the first purchase 10 open.
    exec(u"DROP TRIGGER refuse"_s);
    save({{Qt::Key_Y}});
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(settled(), "P1:90:0:10:N P2:50:0:0:Y P9:0:0:30:N | R1:1");

    // Alt+D answered Yes: every purchase as before the payment.
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_EQ(stored(u"CASHOUT"_s, {u"cashino"_s}), "");
    EXPECT_EQ(stored(u"CASHOTRA"_s, {u"cashino"_s}), "");
    EXPECT_EQ(settled(), before);
}

} // namespace
} // namespace settlementwalk
