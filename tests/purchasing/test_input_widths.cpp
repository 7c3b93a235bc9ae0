// A purchase whose figures do not fit their fields: refused at the save with the field's name, before any number
// is taken; nothing is stored and the clerk's entries stay.

#include "inputfixture.h"

namespace inputtest {
namespace {

class InputWidths : public InputTest
{
};

// One line of 100,000 × 100,000 makes a subtotal of 10,000,000,000, wider than N(14,4): the save is refused
// naming the subtotal, instead of storing it as 0 beside a tax of 500,000,000. The cell refuses such a price as it
// is typed; the line here gets it as a line the cell never saw does (copied from another document, written by a site
// program), so the save is the guard.
TEST_F(InputWidths, ASubtotalWiderThanItsFieldRefusesTheSave)
{
    input *w = openInput();
    ASSERT_TRUE(w);
    beginPurchase(w, u"W1"_s);
    typeLine(w, 0, u"G1"_s, u"100000"_s, u"1"_s);
    engine::Cursor *line = w->lineGrid()->model()->cursor();
    ASSERT_TRUE(line && line->first());
    ASSERT_TRUE(line->setValue(u"saleprice"_s, QVariant::fromValue(Decimal::fromInt(100000))));
    const std::string before = stock() + " | " + stored(u"ISEQNO"_s, {u"seqno"_s});
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"進貨小計的數值超過欄位寬度,故不可存檔"_s)
        << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(stored(u"INP"_s, {u"tradeno"_s}) + stored(u"IPITEM"_s, {u"tradeno"_s}), "");
    EXPECT_EQ(stock() + " | " + stored(u"ISEQNO"_s, {u"seqno"_s}), before) << "no stock moved, no number taken";
    framework::CursorModel *lines = w->lineGrid()->model();
    EXPECT_EQ(lines->value(0, u"goodno"_s).toString().trimmed(), u"G1"_s);
    EXPECT_EQ(shown(lines->value(0, u"tradeqty"_s)), u"100000"_s);
    EXPECT_EQ(shown(lines->value(0, u"saleprice"_s)), u"100000"_s);

    // A price that fits saves the same entries.
    testsupport::clickCell(w->lineGrid()->grid1(), 0, input::ColPrice);
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    enter(u"1000"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"INP"_s, {u"tradeno"_s, u"amount"_s, u"tax"_s, u"tamount"_s}),
              "2026122108:100000000:5000000:105000000");
}

} // namespace
} // namespace inputtest
