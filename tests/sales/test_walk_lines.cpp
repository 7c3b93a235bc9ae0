// The line grids by keys: in the sales window Down below the last line adds one, Enter walks the cells that take
// input, a figure that cannot fit is refused at its cell; in the quotation window F2 in the goods code cell opens
// the goods search.

#include "walkfixture.h"

#include <QLabel>
#include <QLineEdit>

namespace walktest {
namespace {

// Enter passes the goods name and unit, and from the line's last cell goes to the next line's goods code; a
// quantity typed on the name (one Enter early) goes into the quantity, never lost; Down below the last line adds one.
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
    EXPECT_EQ(grid->activeColumn(), sales::output::ColQty);
    enter(u"5"_s);
    EXPECT_EQ(plainNumber(m->value(0, u"tradeqty"_s).value<engine::Decimal>().toString()), u"5"_s);
    for (int i = 0; i < 3 && grid->activeRow() == 0; ++i)
        testsupport::key(Qt::Key_Return);
    EXPECT_EQ(grid->activeRow(), 1);
    EXPECT_EQ(grid->activeColumn(), sales::output::ColGoodno);
    enter(u"G2"_s);
    EXPECT_EQ(m->value(1, u"goodno"_s).toString().trimmed(), u"G2"_s);
    testsupport::clickCell(grid, 1, sales::output::ColName);
    enter(u"3"_s);
    EXPECT_EQ(plainNumber(m->value(1, u"tradeqty"_s).value<engine::Decimal>().toString()), u"3"_s);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    testsupport::key(Qt::Key_Down);
    EXPECT_EQ(m->rowCount(), 3) << "Down below the last line adds one";
}

// After a saved sale, New (Alt+A, or the save's question to go on with a new sale answered Yes) starts the lines
// empty: the header walked by Enter enters the new sale's first line, and what is typed there is its only line.
TEST_F(WalkTest, NewAfterASavedSaleEntersItsOwnFirstLine)
{
    auto *w = testsupport::openFromMenu<sales::output>(u"mmenu"_s, u"銷貨資料管理系統"_s);
    ASSERT_TRUE(w);
    framework::sgrid *grid = w->lineGrid()->grid1();
    framework::CursorModel *m = w->lineGrid()->model();
    // One sale typed and saved; `goOn` answers the question after the save.
    const auto sale = [&](const QString &goods, const QString &qty, bool goOn) {
        ASSERT_EQ(w->pcondflag(), framework::CondAdding);
        EXPECT_LE(m->rowCount(), 1) << "a new sale shows no line of the sale before";
        EXPECT_TRUE(m->rowCount() == 0 || m->value(0, u"goodno"_s).toString().trimmed().isEmpty());
        ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
        enter(u"C001"_s);
        ASSERT_TRUE(testsupport::enterTo(u"stno"_s));
        enter(u"W1"_s);
        ASSERT_TRUE(testsupport::enterTo(u"xbrowse1"_s)) << "Enter walks the header into the lines";
        EXPECT_EQ(grid->activeRow(), 0);
        EXPECT_EQ(grid->activeColumn(), sales::output::ColGoodno);
        enterAll({goods, qty});
        for (int i = 0; i < 3 && grid->activeRow() == 0; ++i)
            testsupport::key(Qt::Key_Return);
        boxes.answer({{goOn ? Qt::Key_Return : Qt::Key_Escape}});
        testsupport::alt('S');
        ASSERT_EQ(w->pcondflag(), goOn ? framework::CondAdding : framework::CondBrowsing)
            << boxes.texts().join(u'|').toStdString();
    };
    testsupport::alt('A');
    sale(u"G1"_s, u"5"_s, false);
    testsupport::alt('A');
    sale(u"G2"_s, u"3"_s, true);
    sale(u"G1"_s, u"2"_s, false);
    EXPECT_EQ(stored(u"OPITEM"_s, {u"tradeno"_s, u"line_no"_s, u"goodno"_s, u"tradeqty"_s}),
              "A00001:1:G1:5 A00002:1:G2:3 A00003:1:G1:2");
}

// A quantity whose line amount would not fit the subtotal, one that would take the warehouse's stock beyond its
// field, and one wider than the quantity's own field: each refused at the cell with a message naming the limit, the
// quantity as it was, the clerk still on the cell.
TEST_F(WalkTest, SalesQuantityThatCannotFitIsRefusedAtTheCell)
{
    addGoods(u"G9"_s, "0", "0");
    auto *w = testsupport::openFromMenu<sales::output>(u"mmenu"_s, u"銷貨資料管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    framework::sgrid *grid = w->lineGrid()->grid1();
    framework::CursorModel *m = w->lineGrid()->model();
    auto quantity = [m](int row) {
        return plainNumber(m->value(row, u"tradeqty"_s).value<engine::Decimal>().toString());
    };
    testsupport::clickCell(grid, 0, sales::output::ColGoodno);
    enterAll({u"G1"_s, u"5"_s, u"100"_s});
    const QString subtotal = testsupport::boxText(w, u"amount"_s);
    struct Case
    {
        const char *name;
        int row;
        QString goods, typed, message;
    };
    const Case cases[] = {
        {"the subtotal", 0, {}, u"999999999"_s, u"金額小計 99999999900.000 超過欄位寬度 N(14,3)"_s},
        {"the stock", 1, u"G9"_s, u"999999999"_s, u"G9的庫存數將為 -999999999.000,超過欄位寬度 N(13,3)"_s},
        {"the quantity's field", 1, {}, u"1234567890123"_s, u"銷貨數量 1234567890123 超過欄位寬度 N(13,3)"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = boxes.count();
        const QString was = quantity(c.row);
        testsupport::clickCell(grid, c.row,
                               c.goods.isEmpty() ? int(sales::output::ColQty) : int(sales::output::ColGoodno));
        if (!c.goods.isEmpty())
            enter(c.goods);
        ASSERT_EQ(grid->activeColumn(), sales::output::ColQty);
        enter(c.typed);
        ASSERT_TRUE(boxes.waitForBoxes(before + 1));
        EXPECT_TRUE(boxes.texts().last().contains(c.message)) << boxes.texts().last().toStdString();
        EXPECT_EQ(quantity(c.row), was);
        EXPECT_EQ(grid->activeRow(), c.row);
        EXPECT_EQ(grid->activeColumn(), sales::output::ColQty);
        EXPECT_EQ(testsupport::boxText(w, u"amount"_s), subtotal);
    }
}

// The quotation's header as the sales header: the customer search a small button beside the code, the customer's
// name and company address boxes as wide as their column, each caption just left of its box.
TEST_F(WalkTest, QuotationHeaderLaysOutAsTheSalesHeader)
{
    auto *w = testsupport::openFromMenu<sales::QuotWindow>(u"mmenu"_s, u"客戶報價管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    const auto inWindow = [w](const QWidget *c) { return QRect(c->mapTo(w, QPoint(0, 0)), c->size()); };
    auto *query = w->findChild<QWidget *>(u"ctmquery"_s);
    auto *customer = w->findChild<QWidget *>(u"fgetkey2"_s);
    ASSERT_TRUE(query && customer);
    EXPECT_LT(query->width(), customer->width() / 3);
    EXPECT_LE(inWindow(query).left() - inWindow(customer).right(), 12) << "beside the code box";
    for (const QString &name : {u"ctmname"_s, u"addressc"_s}) {
        SCOPED_TRACE(name.toStdString());
        auto *box = w->findChild<QLineEdit *>(name);
        ASSERT_TRUE(box);
        EXPECT_GE(box->width(), customer->width() * 2 / 3);
        const auto labels = box->parentWidget()->findChildren<QLabel *>();
        ASSERT_EQ(labels.size(), 1);
        EXPECT_LE(inWindow(box).left() - inWindow(labels.first()).right(), 12) << "the caption beside its box";
    }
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
