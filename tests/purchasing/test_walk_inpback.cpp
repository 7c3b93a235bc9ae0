// The clerk's walk through the purchase return window, end to end, by keys: a new return numbered by its month,
// the supplier's fills, a purchase of three lines loaded from the supplier's list, one line's quantity changed,
// the save into a warehouse without the goods' rows; the warehouse changed; the preview of its print; the delete
// refused while offset or posted, then done; the tables checked after each step.

#include "inpbackfixture.h"

#include "database/rules/billingmonth.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "framework/reportwindows.h"
#include "purchasing/pinput.h"
#include "runtime/masks.h"

namespace inpbacktest {
namespace {

class InpbackWalk : public InpbackTest
{
};

TEST_F(InpbackWalk, NewReturnLoadedSavedMovedPrintedAndDeleted)
{
    inpback *w = openReturn();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"廠商進貨退出資料管理系統"_s);
    const std::string bought = stored(u"INP"_s, {u"tradeno"_s, u"supno"_s, u"tamount"_s}) + " | " +
                               stored(u"IPITEM"_s, {u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s});

    // New under month numbering: today's date, the number left to the date; leaving it previews R, 1305, 0001.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    ASSERT_TRUE(testsupport::waitForFocus(u"tradedate"_s));
    EXPECT_EQ(testsupport::boxText(w, u"tradedate"_s), runtime::dtoc(kToday));
    EXPECT_FALSE(w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->text1()->isEnabled());
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s)) << "Enter walks the header to the supplier box";
    EXPECT_EQ(numberBox(w), u"R13050001"_s);
    EXPECT_EQ(w->findChild<framework::opkey *>(u"paymark"_s)->value(), 1) << "not yet offset";
    EXPECT_EQ(w->findChild<framework::opkey *>(u"taxmark"_s)->value(), 1) << "1/279 \"0\": tax added";

    // The supplier: its name, its own address and its billing month into the blanks.
    enter(u"S1"_s);
    EXPECT_EQ(testsupport::boxText(w, u"supname"_s), u"大同五金"_s);
    EXPECT_EQ(testsupport::boxText(w, u"addresss"_s), u"台中市退貨路2號"_s);
    EXPECT_EQ(testsupport::boxText(w, u"monthsec"_s).trimmed(),
              database::rules::supplierBillingMonth(25, kToday, kToday).trimmed());
    ASSERT_TRUE(testsupport::enterTo(u"stno"_s)) << "Enter walks the header to the warehouse";
    enter(u"W2"_s);

    // The supplier's purchase picked from its list: 3 lines and 20 blank ones, numbered 1 to 23; the line bought
    // at 0 takes the goods' cost; the subtotal of the three.
    loadFromList(w, 0);
    EXPECT_EQ(testsupport::boxText(w, u"otradeno"_s).trimmed(), u"P1"_s);
    QStringList expected{u"1:G1:2:60"_s, u"2:B7:3:7"_s, u"3:G3:4:30"_s};
    for (int n = 4; n <= 23; ++n)
        expected << u"%1::0:0"_s.arg(n);
    EXPECT_EQ(gridLines(w), expected);
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"261"_s);

    // G1's line returned 5, not the 2 bought.
    framework::sgrid *grid = w->lineGrid()->grid1();
    testsupport::clickCell(grid, 0, inpback::ColQty);
    enter(u"5"_s);
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"441"_s) << "leaving the quantity sets the subtotal";

    // Alt+S, no next return: the three lines kept, the blank ones dropped; stock out of W2, whose rows are
    // appended below 0; cost and last purchase date stay; the purchase untouched; the month's counter taken.
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.texts().contains(u"存檔完成,是否繼續"_s));
    EXPECT_EQ(numberBox(w), u"R13050001"_s);
    EXPECT_EQ(stored(u"INPBACK"_s, {u"tradeno"_s, u"supno"_s, u"stno"_s, u"otradeno"_s, u"tradedate"_s, u"paymark"_s,
                                    u"taxmark"_s, u"amount"_s, u"tax"_s, u"tamount"_s, u"curtype"_s}),
              "R13050001:S1:W2:P1:2024-05-15:1:1:441:22:463:NTD");
    EXPECT_EQ(stored(u"IBITEM"_s, {u"tradeno"_s, u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s}),
              "R13050001:1:G1:5:60 R13050001:2:B7:3:7 R13050001:3:G3:4:30");
    EXPECT_EQ(stored(u"IBSEQNO"_s, {u"seqno"_s}), "13050001");
    EXPECT_EQ(stock(), "G1:5:50:2026-01-05 B7:-3:7: G3:-4:3: | W1:G1:10 W2:G1:-5 W2:B7:-3 W2:G3:-4");
    EXPECT_EQ(stored(u"INP"_s, {u"tradeno"_s, u"supno"_s, u"tamount"_s}) + " | " +
                  stored(u"IPITEM"_s, {u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s}),
              bought);

    // Alt+E, the warehouse to W1: W2 is given back, W1 takes the quantities (its missing rows appended).
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    testsupport::click(w->findChild<framework::getkey *>(u"tradedate"_s)->text1());
    ASSERT_TRUE(testsupport::enterTo(u"stno"_s));
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    enter(u"W1"_s);
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"INPBACK"_s, {u"tradeno"_s, u"stno"_s}), "R13050001:W1");
    const std::string moved =
        "G1:5:50:2026-01-05 B7:-3:7: G3:-4:3: | W1:G1:5 W2:G1:0 W2:B7:0 W2:G3:0 W1:B7:-3 W1:G3:-4";
    EXPECT_EQ(stock(), moved);

    // Print, then its preview: the return's lines filled to ten rows, its variables; the copy gone afterwards.
    QString preview;
    documents::PrintRows rows;
    QVariantMap values;
    QString layout;
    testsupport::Pending view = testsupport::whenOpen(u"rptview"_s, [&](framework::stdforms *v) {
        for (const report::Page &page : v->findChild<framework::PageView *>(u"pageview"_s)->document().pages)
            for (const report::PageItem &item : page.items)
                if (item.kind == report::PageItem::Text)
                    preview += item.text + u'\n';
        testsupport::click(v->findChild<QPushButton *>(u"exitbtn"_s));
    });
    testsupport::Pending print = testsupport::whenOpen(u"pinpback"_s, [&](framework::stdforms *p) {
        auto *pw = static_cast<purchasing::pinput *>(p);
        EXPECT_EQ(pw->numberBox()->value().trimmed(), u"R13050001"_s);
        testsupport::click(pw->printBar()->button(u"prvbtn"_s));
        rows = pw->lastTable();
        values = pw->lastValues();
        layout = pw->lastLayout();
        testsupport::click(pw->printBar()->button(u"exitbtn"_s));
    });
    testsupport::click(w->toolbar()->button(framework::cmdmenu::Print));
    ASSERT_TRUE(print.ran());
    EXPECT_TRUE(view.ran());
    EXPECT_EQ(layout, u"rpibpfmt"_s);
    ASSERT_EQ(rows.rows.size(), 10u);
    EXPECT_EQ(rows.at(3, u"goodno"_s).toString().trimmed(), u"***以下空白***"_s);
    EXPECT_EQ(values.value(u"cTradeno"_s).toString().trimmed(), u"R13050001"_s);
    EXPECT_EQ(values.value(u"cOtradeno"_s).toString().trimmed(), u"P1"_s);
    EXPECT_EQ(values.value(u"cSupname"_s).toString().trimmed(), u"大同五金"_s);
    EXPECT_EQ(values.value(u"cCapprice"_s).toString(), runtime::capprice(Decimal::fromInt(463)));
    for (const QString &text : {u"R13050001"_s, u"大同五金"_s, u"貨品G1"_s, u"***以下空白***"_s})
        EXPECT_TRUE(preview.contains(text)) << text.toStdString() << "\n" << preview.toStdString();
    EXPECT_TRUE(QDir(m_program.filePath(u"tmp"_s)).entryList(QDir::Files).isEmpty());

    // Alt+D while a payment offset it, then while posting stamped it: refused, nothing moves.
    for (const QString &settle :
         {u"UPDATE INPBACK SET paymark = 2"_s, u"UPDATE INPBACK SET paymark = 1, accno = 'V1'"_s}) {
        exec(settle);
        const int seen = boxes.count();
        testsupport::alt('D');
        ASSERT_TRUE(boxes.waitForBoxes(seen + 1));
        EXPECT_EQ(boxes.texts().last().trimmed(), u"此進退單已沖帳或已轉帳,不可刪除"_s) << settle.toStdString();
        EXPECT_EQ(stored(u"INPBACK"_s, {u"tradeno"_s}), "R13050001");
        EXPECT_EQ(stock(), moved);
    }

    // Posting taken back, Alt+D answered Yes: the stock as before the return, the purchase still untouched.
    exec(u"UPDATE INPBACK SET accno = ''"_s);
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_TRUE(boxes.texts().contains(u"確定刪除本筆資料"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"INPBACK"_s, {u"tradeno"_s}), "");
    EXPECT_EQ(stored(u"IBITEM"_s, {u"tradeno"_s}), "");
    EXPECT_EQ(stock(), "G1:10:50:2026-01-05 B7:0:7: G3:0:3: | W1:G1:10 W2:G1:0 W2:B7:0 W2:G3:0 W1:B7:0 W1:G3:0");
    EXPECT_EQ(stored(u"INP"_s, {u"tradeno"_s, u"supno"_s, u"tamount"_s}) + " | " +
                  stored(u"IPITEM"_s, {u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s}),
              bought);
}

// A quantity whose subtotal cannot fit its field is refused at the cell with a message naming the limit: the
// quantity as it was, the clerk still on the cell, the subtotal unchanged.
TEST_F(InpbackWalk, AQuantityWhoseSubtotalCannotFitIsRefusedAtTheCell)
{
    inpback *w = openReturn();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
    enter(u"S1"_s);
    ASSERT_TRUE(testsupport::enterTo(u"stno"_s));
    enter(u"W2"_s);
    framework::sgrid *grid = w->lineGrid()->grid1();
    framework::CursorModel *lines = w->lineGrid()->model();
    testsupport::clickCell(grid, 0, inpback::ColGoodno);
    enter(u"G1"_s);
    testsupport::clickCell(grid, 0, inpback::ColQty);
    enter(u"2"_s);
    testsupport::clickCell(grid, 0, inpback::ColPrice);
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    enter(u"99999999"_s);
    const QString subtotal = testsupport::boxText(w, u"amount"_s);
    const int before = boxes.count();
    testsupport::clickCell(grid, 0, inpback::ColQty);
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    enter(u"999999999"_s);
    ASSERT_TRUE(boxes.waitForBoxes(before + 1));
    EXPECT_TRUE(boxes.texts().last().startsWith(u"退貨小計 "_s) && boxes.texts().last().contains(u"超過欄位寬度 N("_s))
        << boxes.texts().last().toStdString();
    EXPECT_EQ(shown(lines->value(0, u"tradeqty"_s)), u"2"_s);
    EXPECT_EQ(grid->activeRow(), 0);
    EXPECT_EQ(grid->activeColumn(), int(inpback::ColQty));
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), subtotal);
}

} // namespace
} // namespace inpbacktest
