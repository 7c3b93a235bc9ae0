// A click on a cell of the stock count's lines edits the cell under the pointer, whatever the grid remembered and
// however far it was scrolled: a count typed there is booked on the goods the clerk clicked.

#include "walkfixture.h"

#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "inventory/chkstock.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

using namespace Qt::StringLiterals;
using inventory::chkstock;

class ChkstockClick : public inventorywalk::InventoryWalk
{
protected:
    void SetUp() override
    {
        setUpWalk(152, {u"rpchkst.json", u"rpchkstm.json", u"rpchkst1.json", u"rpchkst1m.json"});
        warehouses({u"W1"});
        // G01 … G17, each with 10 in stock in W1.
        for (int i = 1; i <= 17; ++i) {
            const QString code = u"G"_s + QString::number(i).rightJustified(2, u'0');
            goods(code, "10");
            stock(u"W1"_s, code, "10");
        }
    }
};

TEST_F(ChkstockClick, AClickOnAScrolledGridEditsTheCellUnderThePointer)
{
    auto *w = openWalked<chkstock>(u"貨品盤點管理系統"_s);
    ASSERT_TRUE(w);
    framework::sgrid *grid = w->lineGrid()->grid1();
    ASSERT_NO_FATAL_FAILURE(startNumberedDocument(w, w->warehouse(), u"W1"_s));
    testsupport::click(w->warehouseLoadButton());
    ASSERT_EQ(w->lineGrid()->model()->rowCount(), 17);
    ASSERT_TRUE(w->warehouseLoadButton()->hasFocus());

    // The window made lower, so that the grid shows some ten of its lines, and the grid turned on by a notch of the
    // mouse wheel (which leaves the focus on the button): its first lines are scrolled out of sight.
    QWidget *frame = w->window();
    frame->resize(frame->width(), frame->height() - 180);
    ASSERT_TRUE(testsupport::waitFor([grid] { return grid->viewport()->height() < 12 * 25; }));
    const QPoint middle = grid->viewport()->rect().center();
    QWheelEvent wheel(middle, grid->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    ASSERT_GT(grid->rowAt(0), 0);
    ASSERT_TRUE(w->warehouseLoadButton()->hasFocus());

    testsupport::clickCell(grid, 6, chkstock::ColFact); // G07
    EXPECT_EQ(grid->activeRow(), 6);
    testsupport::enter(u"58"_s);
    EXPECT_EQ(w->lineGrid()->model()->value(6, u"goodno"_s).toString().trimmed(), u"G07"_s);
    EXPECT_EQ(w->lineGrid()->model()->value(6, u"factqty"_s).value<engine::Decimal>().toString(0), u"58"_s);

    ASSERT_NO_FATAL_FAILURE(saveDecliningNext());
    EXPECT_EQ(rowsText(u"SELECT goodno, factqty / 10000 FROM SGITEM WHERE factqty <> baseqty"_s), "G07:58");
    EXPECT_EQ(rowsText(u"SELECT quantity / 1000 FROM DGOODS WHERE goodno = 'G07'"_s), "58");
}

} // namespace
