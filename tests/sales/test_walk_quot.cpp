// The clerk's walk through the quotation window, end to end, by keys alone: a new quotation with its header
// filled box by box, a line typed and a line picked from the goods search, the figures followed on screen, the
// save, the quotation found again by its number, a quantity changed and saved again, the print preview, the
// delete; the tables checked after each step.

#include "walkfixture.h"

namespace walktest {
namespace {

using sales::QuotWindow;

class QuotationWalk : public WalkTest
{
protected:
    void SetUp() override
    {
        WalkTest::SetUp();
        // Continuous quotation numbers with head letter Q, the list price proposed, tax added.
        mark(u'1', 247, u"0"_s);
        mark(u'1', 280, u"Q"_s);
        mark(u'1', 245, u"0"_s);
        mark(u'1', 113, u"0"_s);
        add(u"QUOT"_s, {{u"quotno"_s, u"P00001"_s}, {u"ctmno"_s, u"C001"_s}});
    }
    static std::string figures(QuotWindow *w)
    {
        QStringList out;
        for (const char16_t *f : {u"amount", u"totcost", u"totprofit", u"prate", u"tax", u"tamount"})
            out << plainNumber(testsupport::boxText(w, u"get"_s + QString::fromUtf16(f)));
        return out.join(u':').toStdString();
    }
    static QString number(QuotWindow *w) { return w->numberBox()->value().trimmed(); }
};

TEST_F(QuotationWalk, NewQuotationSavedFoundEditedPrintedAndDeleted)
{
    auto *w = testsupport::openFromMenu<QuotWindow>(u"mmenu"_s, u"客戶報價管理系統"_s);
    ASSERT_TRUE(w);
    framework::sgrid *grid = w->browse()->grid1();
    const std::string untouched =
        stored(u"GOODS"_s, {u"goodno"_s, u"quantity"_s}) + "|" + stored(u"DGOODS"_s, {u"goodno"_s, u"quantity"_s});

    // New: the number previewed; the date takes the working day as it is entered; Enter from box to box.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(number(w), u"Q00001"_s);
    ASSERT_TRUE(testsupport::waitForFocus(u"getdatadate"_s)) << "New puts the focus into the first open box";
    EXPECT_EQ(testsupport::boxText(w, u"getdatadate"_s), runtime::dtoc(QDate(2025, 7, 10)));
    ASSERT_TRUE(testsupport::enterTo(u"fgetkey2"_s)) << "Enter walks the header to the customer box";
    enter(u"C001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"ctmname"_s), u"客戶C001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"getaddresss"_s), u"台北市一路C001"_s);
    ASSERT_TRUE(testsupport::enterTo(u"getvaidity"_s)) << "Enter walks the header past the customer's details";
    enter(u"一個月"_s);

    // A line typed by its code at the proposed price; a line picked in the goods search at a typed price.
    testsupport::clickCell(grid, 0, QuotWindow::ColGoods);
    enterAll({u"G1"_s, u"3"_s, {}});
    testsupport::clickCell(grid, 0, QuotWindow::ColProfit);
    testsupport::key(Qt::Key_Return); // the profit cell's Enter starts the next line
    testsupport::clickCell(grid, 1, QuotWindow::ColGoods);
    testsupport::whenModalShows([](QWidget *) { testsupport::keys({Qt::Key_Down, Qt::Key_Return}); });
    testsupport::key(Qt::Key_F2);
    ASSERT_TRUE(testsupport::waitFor([w] {
        return w->browse()->model()->value(1, u"goodno"_s).toString().trimmed() == u"G2"_s;
    })) << "the goods search fills the cell";
    testsupport::clickCell(grid, 1, QuotWindow::ColQty);
    enterAll({u"2"_s, u"250"_s});
    // 300 + 500; cost 180 + 300; profit 320; margin 0.4; tax 40.
    EXPECT_EQ(figures(w), "800:480:320:0.4:40:840");

    // Alt+S: stored with its number; no next quotation; nothing else moves.
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(boxes.texts().last(), u"存檔完畢!是否繼續"_s);
    EXPECT_EQ(number(w), u"Q00001"_s);
    EXPECT_EQ(stored(u"QUOT"_s,
                     {u"quotno"_s, u"ctmno"_s, u"datadate"_s, u"vaidity"_s, u"amount"_s, u"totprofit"_s, u"tamount"_s}),
              "P00001:C001:::0:0:0 Q00001:C001:2025-07-10:一個月:800:320:840");
    EXPECT_EQ(stored(u"QITEM"_s, {u"quotno"_s, u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s}),
              "Q00001:1:G1:3:100 Q00001:2:G2:2:250");

    // Found again by its number after another quotation was shown.
    findByNumber(u"P00001"_s);
    EXPECT_EQ(number(w), u"P00001"_s);
    findByNumber(u"Q00001"_s);
    EXPECT_EQ(number(w), u"Q00001"_s);
    ASSERT_EQ(w->browse()->model()->rowCount(), 2);

    // Alt+E: the picked line's quantity typed again, Alt+S.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    testsupport::clickCell(grid, 1, QuotWindow::ColQty);
    enter(u"4"_s);
    // 300 + 1000; cost 180 + 600; profit 120 + 400; tax 65.
    EXPECT_EQ(figures(w), "1300:780:520:0.4:65:1365");
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"QITEM"_s, {u"goodno"_s, u"tradeqty"_s}), "G1:3 G2:4");
    EXPECT_EQ(stored(u"QUOT"_s, {u"quotno"_s, u"amount"_s, u"tamount"_s}), "P00001:0:0 Q00001:1300:1365");

    previewAndClose(w, u"pquot"_s);

    // Alt+D with its question (No preselected) answered Yes: header and lines gone.
    boxes.answer({{Qt::Key_Y}});
    testsupport::alt('D');
    EXPECT_TRUE(boxes.texts().contains(u"是否確定刪除?"_s)) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"QUOT"_s, {u"quotno"_s}), "P00001");
    EXPECT_EQ(stored(u"QITEM"_s, {u"quotno"_s}), "");
    EXPECT_EQ(stored(u"GOODS"_s, {u"goodno"_s, u"quantity"_s}) + "|" +
                  stored(u"DGOODS"_s, {u"goodno"_s, u"quantity"_s}),
              untouched);
}

} // namespace
} // namespace walktest
