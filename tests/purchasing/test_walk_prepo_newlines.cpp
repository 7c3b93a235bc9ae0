// New after a saved or an undone requisition: the lines start empty, and the keys that enter the lines land on the
// new requisition's first line at its goods code, never on a blank line or a cell left over from the one before;
// what is typed there is the new requisition's only line. (The purchase window's alike: test_walk_input.cpp.)

#include "prepofixture.h"

namespace inputtest {
namespace {

// The grid of a new document: no line of the one before, at most the one blank line being entered.
void expectFreshLines(framework::CursorModel *lines)
{
    EXPECT_LE(lines->rowCount(), 1) << "a new document shows no line of the one before";
    EXPECT_TRUE(lines->rowCount() == 0 || lines->value(0, u"goodno"_s).toString().trimmed().isEmpty());
}

class PrepoNewLines : public PrepoTest
{
protected:
    // Supplier S1, F6 into the lines: the first line's goods code; one line typed, Enter from its price opening the
    // next line.
    void typeRequisition(prepo *w, const QString &goods, const QString &qty)
    {
        SCOPED_TRACE(goods.toStdString() + ":" + qty.toStdString());
        ASSERT_EQ(w->pcondflag(), framework::CondAdding);
        expectFreshLines(w->lineGrid()->model());
        testsupport::click(w->findChild<framework::fgetkey *>(u"fgetkey2"_s)->text1());
        enter(u"S1"_s);
        testsupport::key(Qt::Key_F6);
        framework::sgrid *grid = w->lineGrid()->grid1();
        ASSERT_TRUE(testsupport::waitForFocus(u"xbrowse1"_s));
        EXPECT_EQ(grid->activeRow(), 0);
        EXPECT_EQ(grid->activeColumn(), prepo::ColGoodno);
        enter(goods);
        testsupport::clickCell(grid, 0, prepo::ColQty);
        enter(qty);
        testsupport::clickCell(grid, 0, prepo::ColPrice);
        enter(u"10"_s);
        EXPECT_EQ(w->lineGrid()->model()->rowCount(), 2) << "Enter in the price opened the next line";
        // Back to the quantity, the grid left there: the cell remembered is no goods code.
        testsupport::clickCell(grid, 0, prepo::ColQty);
    }
};

TEST_F(PrepoNewLines, NewAfterASaveOrAnUndoEntersItsOwnFirstLine)
{
    prepo *w = openPrepo();
    ASSERT_TRUE(w);
    // Saved and declined, then New by Alt+A.
    testsupport::alt('A');
    ASSERT_NO_FATAL_FAILURE(typeRequisition(w, u"G1"_s, u"5"_s));
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    testsupport::alt('A');
    ASSERT_NO_FATAL_FAILURE(typeRequisition(w, u"G3"_s, u"3"_s));
    // Saved with the question to go on answered Yes: the next requisition at once.
    boxes.answer({{Qt::Key_Return}});
    testsupport::alt('S');
    ASSERT_NO_FATAL_FAILURE(typeRequisition(w, u"B7"_s, u"2"_s));
    // Undone, then New.
    testsupport::alt('U');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    testsupport::alt('A');
    ASSERT_NO_FATAL_FAILURE(typeRequisition(w, u"G1"_s, u"4"_s));
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"POITEM"_s, {u"prepono"_s, u"goodno"_s, u"tradeqty"_s}), "P00001:G1:5 P00002:G3:3 P00003:G1:4");
}

} // namespace
} // namespace inputtest
