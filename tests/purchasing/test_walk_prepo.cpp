// The clerk's walk through the requisition window, end to end, by keys: a new requisition under continuous numbers,
// the supplier's terms, a bulk fill at a foreign rate with five blank lines, a typed line, the save with its taxes;
// a second line of the same goods and date added, changed and the first deleted, each alone; the delete. Beside it:
// a typed number (blank refused, on file refused), the units and the cost when cells are entered, the conversion of
// tax-included prices.

#include "prepofixture.h"

#include "database/rules/paymentterms.h"
#include "documents/qtycalculator.h"
#include "documents/remark.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>

namespace inputtest {
namespace {

class PrepoWalk : public PrepoTest
{
};

TEST_F(PrepoWalk, NewRequisitionFilledSavedEditedAndDeleted)
{
    const std::string before = masters();
    prepo *w = openPrepo();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"請購管理系統"_s);

    // New: the next continuous number previewed into the disabled number box.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(numberBox(w), u"P00001"_s);
    EXPECT_FALSE(w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->text1()->isEnabled());
    EXPECT_EQ(w->findChild<framework::opkey *>(u"taxmark"_s)->value(), 1);

    // The supplier: its name and terms; the rate typed.
    testsupport::click(w->findChild<framework::fgetkey *>(u"fgetkey2"_s)->text1());
    enter(u"S1"_s);
    EXPECT_EQ(testsupport::boxText(w, u"supname"_s), u"大同五金"_s);
    EXPECT_EQ(testsupport::boxText(w, u"payment"_s), database::rules::supplierPaymentText(2, 30));
    testsupport::retype(w->findChild<framework::getkey *>(u"exrate"_s)->text1(), u"32.5"_s);
    testsupport::key(Qt::Key_Return);

    // The bulk fill from the first to the last code: G1 and G3 ticked, priced at cost ÷ 32.5; five blank lines.
    bool filled = false;
    testsupport::whenModalShows([&](QWidget *dialog) {
        auto *d = qobject_cast<documents::goodadd *>(dialog);
        ASSERT_TRUE(d);
        filled = true;
        EXPECT_FALSE(d->namePart()) << "the requisition's fill has no name box";
        EXPECT_EQ(d->goodsRange()->xbeginno()->text().trimmed(), u"B7"_s);
        EXPECT_EQ(d->goodsRange()->xendno()->text().trimmed(), u"G3"_s);
        testsupport::click(d->fillButton());
        ASSERT_EQ(d->grid()->model()->rowCount(), 3);
        EXPECT_EQ(d->grid()->model()->headerData(4, Qt::Horizontal).toString(), u"本次請購數"_s);
        tickRow(d, 1, u"2"_s);
        tickRow(d, 2, u"3"_s);
        testsupport::click(d->okButton());
    });
    testsupport::click(w->findChild<QPushButton *>(u"bulkfill"_s));
    ASSERT_TRUE(testsupport::waitFor([&] { return filled; }));
    EXPECT_EQ(gridLines(w), "G1:2:1.54 G3:3:0.09     ");
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"3.35"_s);

    // A line typed into the first blank line; the save: tax 11 on 213.35, the line taxes' difference on the first.
    typeCell(w, 2, prepo::ColGoodno, u"B7"_s);
    typeCell(w, 2, prepo::ColQty, u"2"_s);
    typeCell(w, 2, prepo::ColPrice, u"105"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.texts().contains(u"存檔完畢!是否繼續"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"PREPO"_s, {u"prepono"_s, u"supno"_s, u"payment"_s, u"exrate"_s, u"taxmark"_s, u"amount"_s,
                                  u"tax"_s, u"tamount"_s, u"tax2"_s}),
              "P00001:S1:" + database::rules::supplierPaymentText(2, 30).toStdString() + ":32.5:1:213.35:11:224.35:0");
    EXPECT_EQ(stored(u"POITEM"_s, {u"prepono"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s, u"exrate"_s, u"taxrate"_s,
                                   u"taxamt"_s}),
              "P00001:G1:2:1.54:32.5:5:0.49 P00001:G3:3:0.09:32.5:5:0.01 P00001:B7:2:105:32.5:5:10.5");
    EXPECT_EQ(stored(u"STSEQNO"_s, {u"ppseqno"_s}), "P00001");

    // A second line of G1 with the same (empty) delivery date, added by Enter in the last line's total.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 3) << "the save dropped the blank lines";
    testsupport::clickCell(w->lineGrid()->grid1(), 2, prepo::ColTotal);
    testsupport::key(Qt::Key_Return);
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 4);
    EXPECT_EQ(w->lineGrid()->grid1()->currentIndex().column(), int(prepo::ColGoodno));
    enter(u"G1"_s);
    typeCell(w, 3, prepo::ColQty, u"1"_s);
    typeCell(w, 3, prepo::ColPrice, u"10"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"POITEM"_s, {u"goodno"_s, u"shipdate"_s, u"tradeqty"_s}), "G1::2 G3::3 B7::2 G1::1");

    // The second G1 changed alone, then the first deleted alone.
    testsupport::alt('E');
    typeCell(w, 3, prepo::ColQty, u"4"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"POITEM"_s, {u"goodno"_s, u"tradeqty"_s}), "G1:2 G3:3 B7:2 G1:4");
    testsupport::alt('E');
    testsupport::clickCell(w->lineGrid()->grid1(), 0, prepo::ColQty);
    testsupport::click(w->lineGrid()->findChild<QPushButton *>(u"Scmdbtn2"_s));
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"POITEM"_s, {u"goodno"_s, u"tradeqty"_s, u"saleprice"_s}), "G3:3:0.09 B7:2:105 G1:4:10");
    EXPECT_EQ(stored(u"PREPO"_s, {u"prepono"_s, u"amount"_s, u"tax"_s, u"tamount"_s}), "P00001:250.27:13:263.27");

    // The delete asks first; Yes removes the header and its lines.
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_TRUE(boxes.texts().contains(u"是否確定刪除?"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"PREPO"_s, {u"prepono"_s}), "");
    EXPECT_EQ(stored(u"POITEM"_s, {u"prepono"_s}), "");
    EXPECT_EQ(masters(), before) << "a requisition moves no stock and changes no goods or supplier";
}

TEST_F(PrepoWalk, TypedNumberEnteredCellsAndTheConversion)
{
    mark(u'1', 377, u"1"_s); // typed numbers
    mark(u'2', 121, u"1"_s); // the tax may be typed: the conversion button shows
    prepo *w = openPrepo();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    auto *number = w->findChild<framework::fgetkey *>(u"fgetkey1"_s);
    EXPECT_TRUE(number->text1()->isEnabled());
    // F7 the order date, F6 the lines, F5 the number.
    for (const auto &[key, box] :
         {std::pair{Qt::Key_F7, u"datadate"_s}, {Qt::Key_F6, u"xbrowse1"_s}, {Qt::Key_F5, u"fgetkey1"_s}}) {
        testsupport::key(key);
        EXPECT_TRUE(testsupport::waitForFocus(box)) << box.toStdString();
    }

    // A blank number is refused at the save, which leaves the window adding.
    int seen = boxes.count();
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(seen + 1));
    EXPECT_EQ(boxes.texts().last(), u"請購單號無法為空白,故不可存檔"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);

    testsupport::click(number->text1());
    enter(u"R1"_s);
    testsupport::retype(w->findChild<framework::getkey *>(u"exrate"_s)->text1(), u"30"_s);
    testsupport::key(Qt::Key_Return);

    // Entering the quantity fills units and contents; entering a price of 0 takes the cost ÷ 30.
    typeCell(w, 0, prepo::ColGoodno, u"G1"_s);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, prepo::ColQty);
    framework::CursorModel *m = w->lineGrid()->model();
    EXPECT_EQ(m->value(0, u"punit1"_s).toString().trimmed(), u"箱"_s);
    EXPECT_EQ(m->value(0, u"unit"_s).toString().trimmed(), u"個"_s);
    EXPECT_EQ(shown(m->value(0, u"pquan1"_s)), u"12"_s);
    enter(u"2"_s);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, prepo::ColPrice);
    EXPECT_EQ(shown(m->value(0, u"saleprice"_s)), u"1.67"_s);
    enter(u"105"_s);

    // The conversion: 2 × 105 at 5 % becomes 2 × 100, subtotal 200, tax 10, total 210, tax added.
    testsupport::click(w->findChild<framework::opkey *>(u"taxmark"_s)->findChildren<QAbstractButton *>().at(1));
    testsupport::click(w->findChild<QPushButton *>(u"convertbtn"_s));
    EXPECT_EQ(gridLines(w), "G1:2:100 ") << "Enter in the price, the line's last cell, opened the next line";
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"200.00"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tax"_s), u"10"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tamount"_s), u"210.00"_s);
    EXPECT_EQ(w->findChild<framework::opkey *>(u"taxmark"_s)->value(), 1);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"PREPO"_s, {u"prepono"_s, u"taxmark"_s, u"amount"_s, u"tax"_s, u"tamount"_s}), "R1:1:200:10:210");

    // The same number typed for a new requisition is refused by the number box.
    testsupport::alt('A');
    seen = boxes.count();
    testsupport::click(number->text1());
    enter(u"R1"_s);
    ASSERT_TRUE(boxes.waitForBoxes(seen + 1));
    EXPECT_EQ(boxes.texts().last(), u"此編號已存在檔內"_s);
    EXPECT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s));
}

// The codes refused (a supplier and goods not on file), the line remark shown after the goods' name, the quantity
// dialog taking its reply while adding and only showing the line while browsing.
TEST_F(PrepoWalk, RefusedCodesTheRemarkAndTheQuantityDialog)
{
    prepo *w = openPrepo();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    auto *supplier = w->findChild<framework::fgetkey *>(u"fgetkey2"_s);
    int seen = boxes.count();
    testsupport::click(supplier->text1());
    enter(u"S9"_s);
    ASSERT_TRUE(boxes.waitForBoxes(seen + 1));
    EXPECT_EQ(boxes.texts().last(), u"此資料不在檔內"_s);
    EXPECT_TRUE(testsupport::waitForFocus(u"fgetkey2"_s)) << "the focus stays in the supplier box";
    testsupport::retype(supplier->text1(), u"S1"_s);
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(testsupport::boxText(w, u"supname"_s), u"大同五金"_s);

    seen = boxes.count();
    typeCell(w, 0, prepo::ColGoodno, u"ZZ"_s);
    ASSERT_TRUE(boxes.waitForBoxes(seen + 1));
    EXPECT_EQ(boxes.texts().last(), u"資料不存在,請重新輸入"_s);
    EXPECT_EQ(w->lineGrid()->model()->value(0, u"goodno"_s).toString().trimmed(), QString());
    typeCell(w, 0, prepo::ColGoodno, u"G1"_s);

    framework::sgrid *grid = w->lineGrid()->grid1();
    auto rightClick = [grid](int column) {
        const QRect cell = grid->visualRect(grid->model()->index(0, column));
        QContextMenuEvent e(QContextMenuEvent::Mouse, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid->viewport(), &e);
    };
    QString caption;
    testsupport::whenModalShows([&](QWidget *dialog) {
        auto *d = qobject_cast<documents::LineRemarkDialog *>(dialog);
        ASSERT_TRUE(d);
        caption = d->caption();
        testsupport::click(d->remarkBox());
        testsupport::type(u"急件"_s);
        testsupport::click(d->leaveButton());
    });
    rightClick(prepo::ColName);
    EXPECT_EQ(caption, u"請購明細備註欄位輸入視窗"_s);
    EXPECT_EQ(grid->model()->index(0, prepo::ColName).data().toString(), u"貨品G1急件"_s);

    testsupport::clickCell(grid, 0, prepo::ColQty); // entering the quantity brings the package contents
    testsupport::whenModalShows([&](QWidget *window) {
        caption = static_cast<framework::stdforms *>(window)->caption();
        testsupport::retype(window->findChild<QLineEdit *>(u"pqty1"_s), u"2"_s);
        testsupport::click(window->findChild<QPushButton *>(u"surebtn"_s));
    });
    rightClick(prepo::ColQty);
    EXPECT_EQ(caption, u"採購數量計算"_s);
    EXPECT_EQ(shown(w->lineGrid()->model()->value(0, u"tradeqty"_s)), u"24"_s) << "two packages of 12";
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"POITEM"_s, {u"goodno"_s, u"tradeqty"_s, u"pqty1"_s, u"rem"_s}), "G1:24:2:急件");

    // Browsing, the dialog shows the line without taking anything.
    int state = -1;
    testsupport::whenModalShows([&](QWidget *window) {
        auto *d = static_cast<framework::stdforms *>(window);
        state = d->pcondflag();
        testsupport::click(window->findChild<QPushButton *>(u"quitbtn"_s));
    });
    rightClick(prepo::ColQty);
    EXPECT_EQ(state, framework::CondBrowsing);
    EXPECT_EQ(stored(u"POITEM"_s, {u"goodno"_s, u"tradeqty"_s}), "G1:24");
}

} // namespace
} // namespace inputtest
