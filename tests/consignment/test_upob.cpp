// The counter return window's own rules and buttons as the clerk meets them: no currency at New and the return's
// price option, the barcode panel's quantity box, the counter-stock refusal keeping the entries, the line remark
// on the goods-group cell, the hidden colour-by-size button, the customer record button as its own menu cell,
// and the search and browse buttons moving to the return chosen.

#include "upobfixture.h"

#include "documents/remark.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "runtime/rights.h"
#include "support/whenopen.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace upobtest {
namespace {

using cabinettest::CustomerWindow;
using cabinettest::enter;

class UpobRules : public UpobTest
{
protected:
    QString prices(upob *w, int row)
    {
        framework::CursorModel *m = w->lineGrid()->model();
        QStringList out;
        for (const char *f : {"saleprice", "discrate", "saleprice2"})
            out << cabinettest::plainNumber(
                database::rules::detail::number(m->value(row, QString::fromLatin1(f))).toString());
        return out.join(u'/');
    }
};

// New takes no currency; the line is priced by the return's own option (8/371), not the placement's (8/370).
TEST_F(UpobRules, NewTakesNoCurrencyAndLinesFollowTheReturnsPriceOption)
{
    mark(u'8', 370, u"1"_s);
    mark(u'8', 371, u"0"_s);
    QString err;
    ASSERT_TRUE(db().exec(u"UPDATE CTM SET discrate = 850000 WHERE ctmno = 'C001'"_s, {}, &err)) << err.toStdString();
    upob *w = startReturn(u"C001"_s, u"W2"_s);
    ASSERT_TRUE(w);
    engine::ViewCursor *h = w->session()->viewCursor(u"upob_v"_s);
    EXPECT_EQ(h->text(u"curtype"_s).trimmed(), QString());
    EXPECT_TRUE(h->number(u"exrate"_s).isZero());
    typeLine(w, 0, u"G1"_s, u"1"_s);
    EXPECT_EQ(prices(w, 0), u"120/85/102"_s) << "the customer's discount of option 0";
}

// The barcode panel: its quantity box "銷貨數量"; a goods scanned twice is one line of 2 priced from the list.
TEST_F(UpobRules, TheBarcodePanelScansIntoTheLines)
{
    upob *w = startReturn(u"C001"_s, u"W2"_s);
    ASSERT_TRUE(w);
    testsupport::click(w->findChild<QPushButton *>(u"barcodebtn"_s));
    ASSERT_TRUE(testsupport::waitForFocus(u"barcode"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(w->findChild<framework::getkey *>(u"barcodeqty"_s)->caption(), u"銷貨數量"_s);
    enter(u"4710002"_s);
    enter(u"4710002"_s);
    // Tab past the panel's last button comes back to the barcode box.
    auto *cancel = w->findChild<QPushButton *>(u"barcodecancel"_s);
    cancel->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == cancel; }));
    testsupport::key(Qt::Key_Tab);
    EXPECT_TRUE(testsupport::waitForFocus(u"barcode"_s));
    testsupport::click(cancel);
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 1);
    EXPECT_EQ(prices(w, 0), u"80/100/80"_s);
    EXPECT_EQ(testsupport::boxText(w, u"totqty"_s), u"2"_s);
}

// With 8/337 "1" a return the customer's counter does not cover is refused with the shortfall, nothing drawn or
// stored, every entry kept; two lines of 4 against a counter of 5 are refused together, 4 and 1 saved.
TEST_F(UpobRules, TheCounterStockRefusalKeepsTheEntries)
{
    mark(u'8', 337, u"1"_s);
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C001"_s}, {u"goodno"_s, u"G1"_s}, {u"tradeqty"_s, num("5")}});
    upob *w = startReturn(u"C001"_s, u"W2"_s);
    ASSERT_TRUE(w);
    typeLine(w, 0, u"G1"_s, u"4"_s);
    testsupport::clickCell(w->lineGrid()->grid1(), 0, upob::ColQty);
    testsupport::key(Qt::Key_Down); // past the last line: a new one
    typeLine(w, 1, u"G1"_s, u"4"_s);
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"目前G1的庫存數為5不足"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->lineGrid()->model()->rowCount(), 2);
    EXPECT_EQ(stored(u"UPOB"_s, {u"upno"_s}), "");
    EXPECT_EQ(stored(u"CSSEQNO"_s, {u"upobseqno"_s}), "") << "a refused save draws no number";
    // Covered, the same entries save: the check the window took before the number was drawn holds in the unit.
    typeLine(w, 1, u"G1"_s, u"1"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"UPITEM"_s, {u"goodno"_s, u"tradeqty"_s}), "G1:4 G1:1");
    EXPECT_EQ(stored(u"CGOODS"_s, {u"ctmno"_s, u"goodno"_s, u"tradeqty"_s}), "C001:G1:0");
    EXPECT_EQ(stored(u"CSSEQNO"_s, {u"upobseqno"_s}), "R00001");
    EXPECT_EQ(numberBox(w), u"R00001"_s);
}

// A right click on the goods-group cell (shown, as a site program may show it) opens upobrem over the line's
// rem1; the hidden colour-by-size button, shown, opens the matrix, whose cancel leaves the lines.
TEST_F(UpobRules, TheLineRemarkAndTheColourBySizeButton)
{
    upob *w = startReturn(u"C001"_s, u"W2"_s);
    ASSERT_TRUE(w);
    typeLine(w, 0, u"G1"_s, u"1"_s);
    framework::sgrid *grid = w->lineGrid()->grid1();
    grid->setColumnHidden(upob::ColGroup, false);
    testsupport::whenModalShows([](QWidget *dialog) {
        auto *d = qobject_cast<documents::LineRemarkDialog *>(dialog);
        ASSERT_TRUE(d);
        testsupport::click(d->remarkBox());
        testsupport::type(u"退回瑕疵"_s);
        testsupport::click(d->leaveButton());
    });
    rightClick(grid, 0, upob::ColGroup);
    EXPECT_EQ(w->lineGrid()->model()->value(0, u"rem1"_s).toString().trimmed(), u"退回瑕疵"_s);

    auto *colour = w->findChild<QPushButton *>(u"sizecolorbtn"_s);
    ASSERT_TRUE(colour);
    EXPECT_FALSE(colour->isVisibleTo(w)) << "hidden in this window";
    colour->setVisible(true);
    QString caption;
    testsupport::Pending matrix = testsupport::whenOpen(u"addsizecolor2"_s, [&](framework::stdforms *m) {
        caption = m->caption();
        testsupport::click(m->findChild<QPushButton *>(u"quitbtn"_s));
    });
    testsupport::click(colour);
    ASSERT_TRUE(testsupport::waitFor([&] { return matrix.ran(); }));
    EXPECT_EQ(caption, u"尺寸色盤選擇視窗"_s);
    EXPECT_EQ(w->lineGrid()->model()->rowCount(), 1) << "a cancelled matrix leaves the lines";
}

// The customer record button opens `ctm` as its own menu cell (5, 1), at the customer in the box.
TEST_F(UpobRules, TheCustomerRecordButtonOpensTheCustomerWindowAsItsOwnMenuCell)
{
    framework::registerWindow(u"ctm"_s, [] { return new CustomerWindow; });
    CustomerWindow::opened.clear();
    upob *w = startReturn(u"C002"_s, u"W2"_s);
    ASSERT_TRUE(w);
    testsupport::click(w->findChild<QPushButton *>(u"ctmbtn"_s));
    ASSERT_TRUE(testsupport::waitFor([] { return !CustomerWindow::opened.isEmpty(); }));
    EXPECT_EQ(CustomerWindow::opened, (QVariantList{5, 1, u"C002"_s}));
    framework::unregisterWindow(u"ctm"_s);
}

// Alt+R opens upobsfmt: a number typed there is the return shown; Alt+M opens lookupobbrs on the kit's browse
// cursor, and the row chosen is the return shown.
TEST_F(UpobRules, TheSearchAndTheBrowseGridMoveToTheReturnChosen)
{
    for (const char *n : {"R00001", "R00002"})
        add(u"UPOB"_s, {{u"upno"_s, QString::fromLatin1(n)}, {u"ctmno"_s, u"C001"_s}});
    upob *w = openUpob();
    ASSERT_TRUE(w);
    searchThenBrowse(w, u"R00001"_s, u"R00002"_s, u"貨品退回資料瀏覽"_s);
}

} // namespace
} // namespace upobtest
