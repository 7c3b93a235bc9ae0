// The five-line sales window's aids driven with the mouse and the real dialogs: the tax rate of the tax box's
// right click, the package price by discount and by a recent unit price, the choice of a sale unit, the quantity
// calculator, the bulk fill, and the few rows the window writes to the activity log.

#include "output1fixture.h"
#include "outputaidsfixture.h"

#include "documents/bulkfilldialog.h"
#include "documents/qtycalculator.h"
#include "documents/recentprice.h"
#include "documents/taxrate.h"
#include "framework/showgrid.h"
#include "masters/codetablewindows.h"
#include "masters/lookunitchg.h"
#include "runtime/activitylog.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "sales/pricedialogs.h"
#include "support/keyboard.h"

#include <QContextMenuEvent>
#include <QPushButton>

using namespace Qt::StringLiterals;
using framework::cmdmenu;
using outputtest::dec;
using sales::output1;

namespace {

// The mouse and dialog helpers of the sales window's aid tests.
struct Mouse : outputaidstest::OutputAidsTest
{
    using OutputAidsTest::doubleClick;
    using OutputAidsTest::rightClick;
    using OutputAidsTest::whenShown;
};

class Output1Aids : public output1test::Output1Test
{
protected:
    void SetUp() override
    {
        Output1Test::SetUp();
        masters::registerCodeTableWindows(); // the conversion list of the sale unit
        mark(u'3', 1, u"0"_s);               // the three-unit quantity calculator
        // An earlier sale of G1 to C1 at 5 a piece.
        add(u"OPITEM"_s, {{u"tradeno"_s, u"X0001"_s},
                          {u"tradedate"_s, QDate(2025, 6, 1)},
                          {u"ctmno"_s, u"C1"_s},
                          {u"line_no"_s, num("1")},
                          {u"goodno"_s, u"G1"_s},
                          {u"tradeqty"_s, num("1")},
                          {u"saleprice"_s, num("5")}});
    }
    // "pqty1 punit1 saleprice2 tradeqty saleprice" of a line.
    static QString lineText(output1 *w, int row)
    {
        const sales::PackageLine l = w->packageLine(row);
        return QStringList{plain(l.pqty1), l.punit1.trimmed(), plain(l.saleprice2), plain(l.tradeqty),
                           plain(l.saleprice)}
            .join(u' ');
    }
    // New by Alt+A, the header walked by Enter to the customer C1, then a click on the first line's goods code.
    output1 *newSaleByKeys()
    {
        output1 *w = openOutput1();
        if (!w || !testsupport::activate(w))
            return nullptr;
        testsupport::alt('A');
        if (w->pcondflag() != framework::CondAdding || !testsupport::enterTo(u"fgetkey2"_s))
            return nullptr;
        testsupport::enter(u"C1"_s);
        testsupport::clickCell(w->lineGrid()->grid1(), 0, output1::FlGoodno);
        return w;
    }
};

// A package quantity whose subtotal cannot fit its field, typed by keys, is refused at the cell with a message naming
// the limit: the quantity as it was, the clerk still on the cell, the subtotal unchanged.
TEST_F(Output1Aids, AQuantityWhoseSubtotalCannotFitIsRefusedAtTheCell)
{
    testsupport::RealMessageBoxes boxes;
    output1 *w = newSaleByKeys();
    ASSERT_TRUE(w);
    framework::sgrid *grid = w->lineGrid()->grid1();
    framework::CursorModel *m = w->lineGrid()->model();
    testsupport::enter(u"G1"_s);
    testsupport::clickCell(grid, 0, output1::FlPqty);
    testsupport::enter(u"2"_s);
    const QString subtotal = testsupport::boxText(w, u"amount"_s);
    const int before = boxes.count();
    testsupport::clickCell(grid, 0, output1::FlPqty);
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    testsupport::enter(u"999999999"_s);
    ASSERT_TRUE(boxes.waitForBoxes(before + 1));
    const QString caption = w->findChild<framework::getkey *>(u"amount"_s)->caption();
    EXPECT_TRUE(boxes.texts().last().startsWith(caption + u' ') && boxes.texts().last().contains(u"超過欄位寬度 N("_s))
        << boxes.texts().last().toStdString();
    EXPECT_EQ(plain(m->value(0, u"pqty1"_s).value<engine::Decimal>()), u"2"_s);
    EXPECT_EQ(grid->activeRow(), 0);
    EXPECT_EQ(grid->activeColumn(), int(output1::FlPqty));
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), subtotal);
}

// A package quantity whose stock-unit quantity cannot fit, typed by keys, is refused at the cell with a message naming
// the limit: the quantity converted as the sale will move it, the boxes alone fitting. 83,333,333 boxes of 12 are
// 999,999,996 pieces, which the line holds but the warehouse's stock cannot take off; 99,999,999 boxes are
// 1,199,999,988 pieces, more than the line's own stock quantity holds. The quantity as it was, the clerk still on
// the cell.
TEST_F(Output1Aids, AQuantityWhoseStockMoveCannotFitIsRefusedAtTheCell)
{
    addGoods(u"G9"_s, "0", "0");
    testsupport::RealMessageBoxes boxes;
    output1 *w = newSaleByKeys();
    ASSERT_TRUE(w);
    framework::sgrid *grid = w->lineGrid()->grid1();
    testsupport::enter(u"G9"_s);
    ASSERT_EQ(grid->activeColumn(), int(output1::FlPqty));
    testsupport::enter(u"1"_s);
    ASSERT_EQ(grid->activeColumn(), int(output1::FlPunit));
    testsupport::enter(u"箱"_s);
    ASSERT_EQ(grid->activeColumn(), int(output1::FlPackagePrice));
    testsupport::enter(u"0"_s);
    ASSERT_EQ(lineText(w, 0), u"1 箱 0 12 0"_s) << "the sale unit typed by keys, the line converted";
    struct Case
    {
        const char *name;
        QString typed, message;
    };
    const Case cases[] = {
        {"the stock", u"83333333"_s, u"的庫存數將為 -999999996.000,超過欄位寬度 N(13,3)"_s},
        {"the stock quantity's field", u"99999999"_s, u"銷貨數量 1199999988.000 超過欄位寬度 N(13,3)"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = boxes.count();
        testsupport::clickCell(grid, 0, output1::FlPqty);
        testsupport::key(Qt::Key_A, Qt::ControlModifier);
        testsupport::enter(c.typed);
        ASSERT_TRUE(boxes.waitForBoxes(before + 1));
        EXPECT_TRUE(boxes.texts().last().endsWith(c.message)) << boxes.texts().last().toStdString();
        EXPECT_EQ(lineText(w, 0), u"1 箱 0 12 0"_s);
        EXPECT_EQ(grid->activeRow(), 0);
        EXPECT_EQ(grid->activeColumn(), int(output1::FlPqty));
    }
}

TEST_F(Output1Aids, TheTaxBoxRightClickTakesARateInWholeUnits)
{
    mark(u'2', 121, u"1"_s); // the tax may be typed
    output1 *w = newSale();
    ASSERT_TRUE(w);
    typePackageLine(w, u"G2"_s, u"箱"_s, "1", "250");
    ASSERT_EQ(box(w, "amount"), u"250"_s);
    QLineEdit *tax = w->findChild<framework::getkey *>(u"tax"_s)->text1();
    struct Case
    {
        const char *rate, *tax, *tamount;
        bool confirmed;
    };
    for (const Case &c : {Case{"5", "13", "263", true}, Case{"10", "13", "263", false}, Case{"4", "10", "260", true}}) {
        SCOPED_TRACE(c.rate);
        QString name;
        Mouse::whenShown<documents::PercentDialog>([&](documents::PercentDialog *p) {
            name = p->formSetName();
            testsupport::retype(p->rateBox(), QString::fromLatin1(c.rate), testsupport::Reach::Focus);
            (c.confirmed ? p->buttons().confirm : p->buttons().quit)->click();
        });
        QContextMenuEvent e(QContextMenuEvent::Mouse, tax->rect().center(), tax->mapToGlobal(tax->rect().center()));
        QApplication::sendEvent(tax, &e);
        EXPECT_EQ(name, u"getotax"_s);
        EXPECT_EQ(box(w, "tax"), QString::fromLatin1(c.tax));
        EXPECT_EQ(box(w, "tamount"), QString::fromLatin1(c.tamount));
    }
    closeWindow(w);
}

TEST_F(Output1Aids, PackagePriceByDiscountAndByARecentUnitPrice)
{
    output1 *w = newSale();
    ASSERT_TRUE(w);
    const int row = typePackageLine(w, u"G1"_s, u"箱"_s, "2", "300");
    ASSERT_EQ(lineText(w, row), u"2 箱 300 24 25"_s);

    // A recent unit price times the conversion replaces the typed package price: 5 × 12 = 60.
    Mouse::whenShown<documents::lookprice>([](documents::lookprice *l) {
        ASSERT_EQ(l->showgrid1()->model()->rowCount(), 1);
        l->showgrid1()->model()->setCurrentRow(0);
        l->showgrid1()->choose();
    });
    Mouse::doubleClick(w->lineGrid()->grid1(), row, output1::FlPackagePrice);
    EXPECT_EQ(lineText(w, row), u"2 箱 60 24 5"_s);
    EXPECT_EQ(box(w, "amount"), u"120"_s);

    // Closing the list without a pick keeps the price.
    Mouse::whenShown<documents::lookprice>([](documents::lookprice *l) { l->showgrid1()->quit(); });
    Mouse::doubleClick(w->lineGrid()->grid1(), row, output1::FlPackagePrice);
    EXPECT_EQ(lineText(w, row), u"2 箱 60 24 5"_s);

    // The right click's discount dialog sets the package price.
    QString name;
    Mouse::whenShown<sales::RateDialog>([&](sales::RateDialog *r) {
        name = r->dialogName();
        testsupport::retype(r->rateBox(), u"90"_s, testsupport::Reach::Focus);
        r->buttons().confirm->click();
    });
    Mouse::rightClick(w, row, output1::FlPackagePrice);
    EXPECT_EQ(name, u"getprice"_s);
    engine::ViewCursor *d = w->session()->viewCursor(u"opitem_v"_s);
    ASSERT_TRUE(d->goPosition(row));
    EXPECT_EQ(plain(d->number(u"discrate"_s)), u"90"_s);
    const sales::PackageLine l = w->packageLine(row);
    EXPECT_FALSE(l.saleprice2 == dec("60")) << "the discount priced the line";
    EXPECT_EQ(box(w, "amount"), plain(l.saleprice2 * dec("2")));
    closeWindow(w);
}

TEST_F(Output1Aids, AChosenConversionSetsTheSaleUnitAndTheQuantity)
{
    addConversion(u"個"_s, u"斤"_s, "10", "1");
    output1 *w = newSale();
    ASSERT_TRUE(w);
    const int row = typePackageLine(w, u"G1"_s, u"箱"_s, "2", "300");
    QStringList units, shown;
    Mouse::whenShown<masters::lookunitchg>([&](masters::lookunitchg *l) {
        framework::CursorModel *m = l->showgrid1()->model();
        // Each row as the five columns show it: 銷貨值 銷貨單位 * 庫存值 庫存單位.
        for (int r = 0; r < m->rowCount(); ++r) {
            units << m->value(r, u"punit1"_s).toString().trimmed();
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->data(m->index(r, c), Qt::DisplayRole).toString().trimmed();
            shown << cells.join(u' ');
        }
        EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), u"*"_s);
        m->setCurrentRow(int(units.indexOf(u"斤"_s)));
        l->showgrid1()->choose();
    });
    Mouse::doubleClick(w->lineGrid()->grid1(), row, output1::FlPunit);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{u"1.0000 斤 = 10.0000 個"_s, u"1.0000 箱 = 12.0000 個"_s}));
    units.sort();
    EXPECT_EQ(units, (QStringList{u"斤"_s, u"箱"_s}));
    EXPECT_EQ(lineText(w, row), u"2 斤 300 20 30"_s);
    engine::ViewCursor *d = w->session()->viewCursor(u"opitem_v"_s);
    ASSERT_TRUE(d->goPosition(row));
    EXPECT_EQ(plain(d->number(u"pquan1"_s)), u"10"_s);
    EXPECT_EQ(plain(d->number(u"pquan2"_s)), u"1"_s);
    EXPECT_EQ(box(w, "amount"), u"600"_s);

    // Quitting the list changes nothing.
    Mouse::whenShown<masters::lookunitchg>([](masters::lookunitchg *l) { l->showgrid1()->quit(); });
    Mouse::doubleClick(w->lineGrid()->grid1(), row, output1::FlPunit);
    EXPECT_EQ(lineText(w, row), u"2 斤 300 20 30"_s);
    closeWindow(w);
}

TEST_F(Output1Aids, TheCalculatorAndTheBulkFillGiveStockUnitQuantities)
{
    output1 *w = newSale();
    ASSERT_TRUE(w);
    const int row = typePackageLine(w, u"G1"_s, u"箱"_s, "2", "300");
    // 2 boxes of 12 and 3 loose: 27 pieces at the piece price.
    Mouse::whenShown<documents::QtyCalculator>([](documents::QtyCalculator *c) {
        testsupport::retype(c->box(u"pqty1"_s), u"2"_s, testsupport::Reach::Focus);
        testsupport::retype(c->box(u"pquan1"_s), u"12"_s, testsupport::Reach::Focus);
        testsupport::retype(c->box(u"pqty4"_s), u"3"_s, testsupport::Reach::Focus);
        c->buttons().confirm->click();
    });
    Mouse::rightClick(w, row, output1::FlPqty);
    EXPECT_EQ(lineText(w, row), u"27 個 25 27 25"_s);
    EXPECT_EQ(box(w, "amount"), u"675"_s);

    // The bulk fill's quantity is one in the goods' stock unit.
    Mouse::whenShown<documents::goodadd>([](documents::goodadd *g) {
        QTest::mouseClick(g->fillButton(), Qt::LeftButton);
        QAbstractItemModel *m = g->grid()->model();
        ASSERT_GE(m->rowCount(), 1);
        ASSERT_TRUE(m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        gridtest::typeCell(g->grid(), 0, 4, u"3"_s);
        QTest::mouseClick(g->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(w->findChild<QPushButton *>(u"bulkfill"_s), Qt::LeftButton);
    ASSERT_GE(w->lineGrid()->model()->rowCount(), 2);
    EXPECT_EQ(w->lineGrid()->model()->value(1, u"goodno"_s).toString().trimmed(), u"G1"_s);
    const sales::PackageLine filled = w->packageLine(1);
    EXPECT_EQ(plain(filled.pqty1), u"3"_s);
    EXPECT_EQ(plain(filled.tradeqty), u"3"_s);
    EXPECT_EQ(filled.saleprice2, filled.saleprice) << "a price of one stock unit";
    EXPECT_EQ(box(w, "amount"), plain(dec("675") + filled.saleprice2 * dec("3")));
    closeWindow(w);
}

TEST_F(Output1Aids, OnlyTheSaveStartAndTheToolbarUndoAreLogged)
{
    runtime::Settings::instance().setMark(u'1', 104, 1, u"1"_s);
    output1 *w = newSale();
    ASSERT_TRUE(w);
    ASSERT_TRUE(runtime::Crtqvlog());
    typePackageLine(w, u"G1"_s, u"箱"_s, "2");
    m_ui.answer({runtime::AnswerNo}); // "Y存檔完成,是否繼續"
    ASSERT_TRUE(w->saveDocument()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(runtime::activityLogRows().value_or(-1), 1) << "the save's start";
    click(w, cmdmenu::Edit);
    click(w, cmdmenu::Undo);
    EXPECT_EQ(runtime::activityLogRows().value_or(-1), 2) << "the toolbar's undo";
    m_ui.answer({runtime::AnswerYes});
    click(w, cmdmenu::Delete);
    EXPECT_EQ(rows(u"OUTP"_s), 0);
    EXPECT_EQ(runtime::activityLogRows().value_or(-1), 2) << "the delete writes none";
    closeWindow(w);
}

} // namespace
