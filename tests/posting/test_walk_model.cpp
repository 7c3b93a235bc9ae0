// The clerk's walk through the template window `model` by keys, opened from the menu: New shows the counter's next
// code in the closed code box; a new line takes its place as its number when its "項次" cell is entered; a line left
// without an account is dropped at Save; another workstation taking a code meanwhile makes Save take the next one,
// which the header and every line carry.

#include "postingfixture.h"

#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "posting/model.h"
#include "runtime/numbering.h"
#include "support/storedrows.h"

#include <QLineEdit>

namespace postingtest {
namespace {

using testsupport::enter;

class ModelWalk : public PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        add(u"ITEMS"_s, {{u"itemno"_s, u"1131-000"_s}, {u"itemname"_s, u"應收帳款"_s}});
        add(u"ITEMS"_s, {{u"itemno"_s, u"4111-000"_s}, {u"itemname"_s, u"銷貨收入"_s}});
        add(u"TSEQNO"_s, {{u"modelno"_s, u"06"_s}});
    }
    testsupport::RealMessageBoxes boxes;
};

TEST_F(ModelWalk, NewCodeLinesNumberedDroppedAndTheNextCodeTaken)
{
    auto *w = testsupport::openFromMenu<posting::model>(u"mmenu"_s, u"傳票分錄設定"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"傳票分錄管理系統"_s);

    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"07"_s) << "the counter 06 previews 07";
    EXPECT_FALSE(w->numberBox()->text1()->isEnabled());

    // The purpose, then the grid: the first line's number is its place, then its account and sources.
    ASSERT_TRUE(testsupport::waitFor([w] { return w->nameBox()->text1()->hasFocus(); })) << "New goes to the purpose";
    enter(u"Sales"_s);
    framework::xbrowse *g = w->lineGrid();
    testsupport::clickCell(g->grid1(), 0, posting::model::ColLineNo);
    ASSERT_TRUE(testsupport::waitFor([g] { return g->model()->rowCount() >= 1; }));
    EXPECT_EQ(g->model()->text(0, posting::model::ColLineNo).trimmed(), u"1"_s);
    testsupport::clickCell(g->grid1(), 0, posting::model::ColAccount);
    enter(u"1131-000"_s);
    enter(u"3"_s);
    EXPECT_EQ(g->model()->text(0, posting::model::ColAccountName).trimmed(), u"應收帳款"_s);
    EXPECT_EQ(g->model()->text(0, posting::model::ColDebitName).trimmed(), u"單別總額"_s);
    // A second line, entered at its number cell and left without an account.
    testsupport::clickCell(g->grid1(), 0, posting::model::ColLineNo);
    testsupport::key(Qt::Key_Down);
    ASSERT_TRUE(testsupport::waitFor([g] { return g->model()->rowCount() >= 2; }));
    testsupport::clickCell(g->grid1(), 1, posting::model::ColAccount);
    testsupport::clickCell(g->grid1(), 1, posting::model::ColLineNo);
    EXPECT_EQ(g->model()->text(1, posting::model::ColLineNo).trimmed(), u"2"_s);

    // Another workstation takes 07 meanwhile.
    {
        std::unique_ptr<engine::Database> other = m_folder.openAnother();
        ASSERT_TRUE(other);
        engine::DataSession s(*other);
        EXPECT_EQ(posting::templateCode(s, true).trimmed(), u"07"_s);
    }
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"存檔完畢!是否繼續"_s);
    EXPECT_EQ(stored(u"MODEL"_s, {u"modelno"_s, u"mname"_s}), "08:Sales");
    EXPECT_EQ(stored(u"MODELI"_s, {u"modelno"_s, u"line_no"_s, u"itemno"_s, u"dbno1"_s}), "08:1:1131-000:3");
    EXPECT_EQ(stored(u"TSEQNO"_s, {u"modelno"_s}), "08");
}

} // namespace
} // namespace postingtest
