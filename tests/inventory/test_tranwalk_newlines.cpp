// New after a saved or an undone transfer: the lines start empty, and F6 lands on the new transfer's first line
// at its goods code, never on a blank line or a cell left over from the transfer before; what is typed there is the new
// transfer's only line.

#include "walkfixture.h"

#include "framework/cursormodel.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "inventory/tran.h"

namespace {

using namespace Qt::StringLiterals;
using inventory::tran;
using inventorywalk::enter;

class TranNewLines : public inventorywalk::InventoryWalk
{
protected:
    void SetUp() override
    {
        setUpWalk(179, {});
        warehouses({u"A", u"B"});
        goods(u"G1"_s, "10");
        goods(u"G2"_s, "10");
        stock(u"A"_s, u"G1"_s, "10");
        stock(u"A"_s, u"G2"_s, "10");
    }
    // From A, F6 into the lines: the first line's goods code; one line to B typed, Enter
    // passing its remark, the last cell, to the next line.
    void typeTransfer(tran *w, const QString &goods, const QString &qty)
    {
        ASSERT_EQ(w->pcondflag(), framework::CondAdding);
        framework::CursorModel *m = w->lineGrid()->model();
        EXPECT_LE(m->rowCount(), 1) << "a new transfer shows no line of the one before";
        EXPECT_TRUE(m->rowCount() == 0 || m->value(0, u"goodno"_s).toString().trimmed().isEmpty());
        testsupport::click(w->dateBox()->text1());
        chooseWarehouse(w->fromWarehouse(), u"A"_s);
        testsupport::click(w->dateBox()->text1());
        testsupport::key(Qt::Key_F6);
        framework::sgrid *grid = w->lineGrid()->grid1();
        ASSERT_TRUE(testsupport::waitFor([grid] { return grid->hasFocus() || testsupport::cellEditor(grid); }));
        EXPECT_EQ(grid->activeRow(), 0);
        EXPECT_EQ(grid->activeColumn(), tran::ColGoodno);
        for (const QString &t : {goods, qty, u"B"_s, QString()})
            enter(t);
        EXPECT_EQ(grid->activeRow(), 1) << "Enter in the line's last cell opened the next line";
        // The clerk goes back to the quantity and leaves the grid there: the cell remembered is no goods code.
        testsupport::clickCell(grid, 0, tran::ColQty);
    }
    std::string linesText()
    {
        return rowsText(
            u"SELECT tradeno, line_no / 10, goodno, tradeqty / 1000 FROM TRITEM ORDER BY tradeno, line_no"_s);
    }
};

TEST_F(TranNewLines, NewAfterASaveOrAnUndoEntersItsOwnFirstLine)
{
    auto *w = openWalked<tran>(u"貨品調撥管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_NO_FATAL_FAILURE(typeTransfer(w, u"G1"_s, u"1"_s));
    ASSERT_NO_FATAL_FAILURE(saveDecliningNext());
    testsupport::alt('A');
    ASSERT_NO_FATAL_FAILURE(typeTransfer(w, u"G2"_s, u"2"_s));
    // The question to go on answered Yes: the next transfer at once.
    boxes.answer({{Qt::Key_Return}});
    testsupport::alt('S');
    ASSERT_NO_FATAL_FAILURE(typeTransfer(w, u"G1"_s, u"3"_s));
    testsupport::alt('U');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    testsupport::alt('A');
    ASSERT_NO_FATAL_FAILURE(typeTransfer(w, u"G2"_s, u"4"_s));
    ASSERT_NO_FATAL_FAILURE(saveDecliningNext());
    EXPECT_EQ(linesText(), "000001:1:G1:1 000002:1:G2:2 000003:1:G2:4");
    EXPECT_EQ(stockText(true), "G1:10 G2:10 A/G1:9 A/G2:4 B/G1:1 B/G2:6");
}

} // namespace
