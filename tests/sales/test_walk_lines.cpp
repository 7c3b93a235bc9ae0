// The line grids by keys: in the sales window Down below the last line adds one; in the quotation window F2 in
// the goods code cell opens the goods search.

#include "walkfixture.h"

namespace walktest {
namespace {

TEST_F(WalkTest, SalesLinesByKeys)
{
    auto *w = testsupport::openFromMenu<sales::output>(u"mmenu"_s, u"銷貨資料管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    framework::sgrid *grid = w->lineGrid()->grid1();
    framework::CursorModel *m = w->lineGrid()->model();
    testsupport::clickCell(grid, 0, sales::output::ColGoodno);
    enter(u"G1"_s);
    EXPECT_EQ(m->value(0, u"goodno"_s).toString().trimmed(), u"G1"_s);
    testsupport::clickCell(grid, 0, sales::output::ColQty);
    enter(u"5"_s);
    EXPECT_EQ(plainNumber(m->value(0, u"tradeqty"_s).value<engine::Decimal>().toString()), u"5"_s);
    testsupport::key(Qt::Key_Down);
    EXPECT_EQ(m->rowCount(), 2) << "Down below the last line adds one";
}

TEST_F(WalkTest, QuotationGoodsSearchByF2)
{
    auto *w = testsupport::openFromMenu<sales::QuotWindow>(u"mmenu"_s, u"客戶報價管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    testsupport::clickCell(w->browse()->grid1(), 0, sales::QuotWindow::ColGoods);
    QString caption;
    testsupport::whenModalShows([&caption](QWidget *search) {
        auto *f = qobject_cast<framework::stdforms *>(search);
        caption = f ? f->caption() : search->windowTitle();
        if (f)
            f->release();
    });
    testsupport::key(Qt::Key_F2);
    EXPECT_TRUE(testsupport::waitFor([&caption] { return !caption.isEmpty(); }));
    EXPECT_TRUE(caption.contains(u"貨品查詢視窗"_s)) << boxes.texts().join(u'|').toStdString();
}

} // namespace
} // namespace walktest
