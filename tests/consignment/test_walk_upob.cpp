// The clerk's walk through the counter return window, end to end, by keys: a new return of goods from a
// customer's counter into a warehouse that had none of it, saved; a line naming a dispatch line; the quantity,
// the customer and the warehouse changed and saved again; the delete; the tables checked after each step.
// Beside it: a return loaded from a placement, a save failing inside, and the refusals that draw no number.

#include "upobfixture.h"

#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"

#include <QPushButton>

namespace upobtest {
namespace {

using cabinettest::enter;
using cabinettest::plainNumber;

QString shown(const QVariant &v)
{
    return plainNumber(database::rules::detail::number(v).toString());
}

class UpobWalk : public UpobTest
{
protected:
    std::string dispatched() { return stored(u"CS_DSITEM"_s, {u"tradeno"_s, u"pkno"_s, u"upbqty"_s}); }
};

TEST_F(UpobWalk, NewReturnSavedEditedAndDeleted)
{
    QString err;
    ASSERT_TRUE(
        db().exec(u"INSERT INTO CS_DSITEM (tradeno, pkno, goodno, upbqty) VALUES ('D001', 7, 'G1', 0)"_s, {}, &err))
        << err.toStdString();
    const std::string atStart = moves();
    upob *w = openUpob();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"寄櫃退回管理系統"_s);

    // New: the number previewed, no currency taken; Enter from box to box to the customer and warehouse.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(numberBox(w), u"R00001"_s) << "the continuous number is previewed at New";
    ASSERT_TRUE(testsupport::waitForFocus(u"tradedate"_s));
    EXPECT_EQ(testsupport::boxText(w, u"tradedate"_s), runtime::dtoc(QDate(2026, 12, 21)));
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s)) << "Enter walks the header to the customer box";
    enter(u"C001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"ctmname"_s), u"客戶C001"_s);
    ASSERT_TRUE(testsupport::enterTo(u"stno"_s)) << "Enter walks the header to the warehouse";
    enter(u"W1"_s);

    // 3 of G1, priced by its list price.
    typeLine(w, 0, u"G1"_s, u"3"_s);
    framework::CursorModel *lines = w->lineGrid()->model();
    EXPECT_EQ(shown(lines->value(0, u"saleprice"_s)) + u'/' + shown(lines->value(0, u"discrate"_s)) + u'/' +
                  shown(lines->value(0, u"saleprice2"_s)),
              u"120/100/120"_s);
    EXPECT_EQ(testsupport::boxText(w, u"tamount"_s), u"360"_s);
    EXPECT_EQ(testsupport::boxText(w, u"totqty"_s), u"3"_s);

    // Alt+S, no next return: into W1, which had no row, off C001's counter, which had none either.
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.texts().contains(u"存檔完成,是否繼續"_s));
    EXPECT_EQ(numberBox(w), u"R00001"_s);
    EXPECT_EQ(stored(u"UPOB"_s, {u"upno"_s, u"ctmno"_s, u"stno"_s, u"tradedate"_s, u"totqty"_s, u"tamount"_s,
                                 u"curtype"_s, u"exrate"_s, u"tax"_s}),
              "R00001:C001:W1:2026-12-21:3:360::0:0");
    EXPECT_EQ(stored(u"UPITEM"_s, {u"upno"_s, u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"ctmno"_s, u"stno"_s}),
              "R00001:1:G1:3:C001:W1");
    EXPECT_EQ(moves(), "G1:53 G2:40 | W2:G1:50 W2:G2:40 W1:G1:3 | C001:G1:-3:100:120:120");

    // Alt+E: the line names dispatch line D001/7 (as a site program sets it), its quantity 5, the customer
    // C002 (F5 to its box), the warehouse W2; W1 and C001 get theirs back, the dispatch line counts 5 returned.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    engine::ViewCursor *d = w->session()->viewCursor(u"upitem_v"_s);
    ASSERT_TRUE(d && d->goPosition(0));
    d->setValue(u"dsno"_s, u"D001"_s);
    d->setValue(u"dpkno"_s, 7);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, upob::ColQty);
    enter(u"5"_s);
    testsupport::key(Qt::Key_F5);
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey2"_s));
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    enter(u"C002"_s);
    ASSERT_TRUE(testsupport::enterTo(u"stno"_s));
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    enter(u"W2"_s);
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"UPOB"_s, {u"upno"_s, u"ctmno"_s, u"stno"_s, u"totqty"_s, u"tamount"_s}), "R00001:C002:W2:5:600");
    EXPECT_EQ(stored(u"UPITEM"_s, {u"goodno"_s, u"tradeqty"_s, u"ctmno"_s, u"stno"_s, u"dsno"_s, u"dpkno"_s}),
              "G1:5:C002:W2:D001:7");
    EXPECT_EQ(moves(), "G1:55 G2:40 | W2:G1:55 W2:G2:40 W1:G1:0 | C001:G1:0:100:120:120 C002:G1:-5:100:120:120");
    EXPECT_EQ(dispatched(), "D001:7:5");

    // Alt+D, answered Yes: the return gone, every figure as at the start (the rows the saves added at 0).
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_TRUE(boxes.texts().contains(u"確定刪除本筆資料"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"UPOB"_s, {u"upno"_s}), "");
    EXPECT_EQ(stored(u"UPITEM"_s, {u"upno"_s}), "");
    EXPECT_EQ(moves(), "G1:50 G2:40 | W2:G1:50 W2:G2:40 W1:G1:0 | C001:G1:0:100:120:120 C002:G1:0:100:120:120");
    EXPECT_EQ(dispatched(), "D001:7:0");
    EXPECT_EQ(atStart.substr(0, atStart.find(" |")), moves().substr(0, moves().find(" |")));
}

// The load button takes the lines, customer, warehouse and salesperson of the placement named in "寄櫃單號";
// with goods on the first line it asks first, and No keeps the lines.
TEST_F(UpobWalk, AReturnLoadedFromAPlacement)
{
    add(u"SALES"_s, {{u"salesno"_s, u"S1"_s}, {u"salesname"_s, u"業務一"_s}});
    add(u"CABINET"_s,
        {{u"cabino"_s, u"A00009"_s}, {u"ctmno"_s, u"C002"_s}, {u"stno"_s, u"W2"_s}, {u"salesno"_s, u"S1"_s}});
    add(u"CABITEM"_s, {{u"cabino"_s, u"A00009"_s},
                       {u"line_no"_s, num("2")},
                       {u"pkno"_s, 4},
                       {u"goodno"_s, u"G2"_s},
                       {u"tradeqty"_s, num("1")},
                       {u"saleprice"_s, num("80")},
                       {u"discrate"_s, num("100")},
                       {u"saleprice2"_s, num("80")}});
    add(u"CABITEM"_s, {{u"cabino"_s, u"A00009"_s},
                       {u"line_no"_s, num("1")},
                       {u"pkno"_s, 3},
                       {u"goodno"_s, u"G1"_s},
                       {u"tradeqty"_s, num("2")},
                       {u"saleprice"_s, num("120")},
                       {u"discrate"_s, num("90")},
                       {u"saleprice2"_s, num("108")},
                       {u"rem"_s, u"櫃位一"_s}});
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C002"_s}, {u"goodno"_s, u"G1"_s}, {u"tradeqty"_s, num("2")}});
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C002"_s}, {u"goodno"_s, u"G2"_s}, {u"tradeqty"_s, num("1")}});

    upob *w = startReturn(u"C001"_s, u"W1"_s);
    ASSERT_TRUE(w);
    typeLine(w, 0, u"G2"_s, u"4"_s);
    testsupport::key(Qt::Key_F7);
    ASSERT_TRUE(testsupport::waitForFocus(u"tradedate"_s));
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey3"_s)) << "Enter walks the header to the placement box";
    enter(u"A00099"_s);
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"此資料不在檔內"_s) << "a placement not on file is refused";
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey3"_s));
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    enter(u"A00009"_s);
    auto *load = w->findChild<QPushButton *>(u"cabinetbtn"_s);
    boxes.answer({{Qt::Key_N}});
    testsupport::click(load);
    ASSERT_TRUE(boxes.waitForBoxes(2));
    EXPECT_EQ(boxes.texts().last(), u"此退回單已有資料,是否刪除重新抓入"_s);
    framework::CursorModel *lines = w->lineGrid()->model();
    ASSERT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(lines->value(0, u"goodno"_s).toString().trimmed(), u"G2"_s) << "No keeps the lines";

    boxes.answer({{Qt::Key_Y}});
    testsupport::click(load);
    ASSERT_TRUE(boxes.waitForBoxes(3));
    ASSERT_EQ(lines->rowCount(), 2);
    EXPECT_EQ(lines->value(0, u"goodno"_s).toString().trimmed(), u"G1"_s) << "in the placement's line order";
    EXPECT_EQ(shown(lines->value(0, u"saleprice2"_s)), u"108"_s);
    EXPECT_EQ(lines->value(0, u"rem1"_s).toString().trimmed(), u"櫃位一"_s);
    EXPECT_EQ(lines->value(0, u"dsno"_s).toString().trimmed(), QString());
    EXPECT_EQ(testsupport::boxText(w, u"fgetkey2"_s).trimmed(), u"C002"_s);
    EXPECT_EQ(testsupport::boxText(w, u"stname"_s), u"倉W2"_s);
    EXPECT_EQ(testsupport::boxText(w, u"salesname"_s), u"業務一"_s);

    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(
        stored(u"UPOB"_s, {u"upno"_s, u"ctmno"_s, u"stno"_s, u"salesno"_s, u"cabino"_s, u"totqty"_s, u"tamount"_s}),
        "R00001:C002:W2:S1:A00009:3:296");
    EXPECT_EQ(stored(u"UPITEM"_s, {u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"ctmno"_s, u"stno"_s, u"rem1"_s}),
              "1:G1:2:C002:W2:櫃位一 2:G2:1:C002:W2:");
    EXPECT_EQ(stored(u"CGOODS"_s, {u"ctmno"_s, u"goodno"_s, u"tradeqty"_s}), "C002:G1:0 C002:G2:0");
}

// A counter figure too wide for its field refuses the unit inside the transaction: nothing moves, nothing is
// stored, and every entry stays on screen to be saved again.
TEST_F(UpobWalk, ASaveFailingInsideMovesNothingAndKeepsTheEntries)
{
    upob *w = startReturn(u"C001"_s, u"W2"_s);
    ASSERT_TRUE(w);
    typeLine(w, 0, u"G1"_s, u"2"_s);
    // Meanwhile another workstation's documents bring the counter to the edge of its field.
    QString err;
    ASSERT_TRUE(db().exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty) VALUES ('C001', 'G1', ?)"_s,
                          {qlonglong(-999999999999LL)}, &err))
        << err.toStdString();
    const std::string before = moves();

    testsupport::alt('S');
    EXPECT_EQ(w->pcondflag(), framework::CondAdding) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.texts().contains(u"存檔不成功,請重存!"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(moves(), before);
    EXPECT_EQ(stored(u"UPOB"_s, {u"upno"_s}), "");
    EXPECT_EQ(stored(u"UPITEM"_s, {u"upno"_s}), "");
    framework::CursorModel *lines = w->lineGrid()->model();
    ASSERT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(lines->value(0, u"goodno"_s).toString().trimmed(), u"G1"_s);
    EXPECT_EQ(shown(lines->value(0, u"tradeqty"_s)), u"2"_s);
    EXPECT_EQ(testsupport::boxText(w, u"fgetkey2"_s).trimmed(), u"C001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"stno"_s).section(u' ', 0, 0), u"W2"_s);

    testsupport::alt('U');
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(moves(), before);
}

// A blank typed number and an empty date under date numbering refuse the save before a number is drawn.
TEST_F(UpobWalk, ABlankNumberAndAnEmptyDateAreRefused)
{
    mark(u'8', 366, u"1"_s);
    upob *w = startReturn(u"C001"_s, u"W2"_s);
    ASSERT_TRUE(w);
    typeLine(w, 0, u"G1"_s, u"1"_s);
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"退回單號無法為空白,故不可存檔"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    testsupport::alt('U');
    w->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    mark(u'8', 366, u"3"_s);
    w = startReturn(u"C001"_s, u"W2"_s);
    ASSERT_TRUE(w);
    typeLine(w, 0, u"G1"_s, u"1"_s);
    w->session()->viewCursor(u"upob_v"_s)->setValue(u"tradedate"_s, QDate());
    w->findChild<framework::getkey *>(u"tradedate"_s)->setValue(QString());
    const int seen = int(boxes.texts().size());
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(seen + 1));
    EXPECT_EQ(boxes.texts().last(), u"退貨日期未輸入"_s);
    EXPECT_EQ(stored(u"UPSEQNO"_s, {u"seqno"_s}), "") << "a refused save draws no number";
    EXPECT_EQ(stored(u"UPOB"_s, {u"upno"_s}), "");
}

} // namespace
} // namespace upobtest
