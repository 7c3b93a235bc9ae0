// What the windows show is what their saves store: the quotation's subtotal, cost, gross profit, margin, tax
// and total follow every line typed, and a sale filled from a quotation shows its tax and total at once. Keys
// go into the real windows opened from the menu; the stored rows are compared with the boxes as shown.

#include "walkfixture.h"

#include <QPushButton>

namespace walktest {
namespace {

using sales::QuotWindow;

// The boxes of the quotation's figures as the screen shows them, and the stored row's fields.
const QStringList kQuotFigures{u"amount"_s, u"totcost"_s, u"totprofit"_s, u"prate"_s, u"tax"_s, u"tamount"_s};

// The figures as shown, joined by ":", each as a number without trailing zeros (as stored() gives them).
std::string shownQuotFigures(QuotWindow *w)
{
    QStringList out;
    for (const QString &f : kQuotFigures)
        out << plainNumber(testsupport::boxText(w, u"get"_s + f));
    return out.join(u':').toStdString();
}

TEST_F(WalkTest, QuotationFiguresFollowTheLinesAsTheSaveStoresThem)
{
    auto *w = testsupport::openFromMenu<QuotWindow>(u"mmenu"_s, u"客戶報價管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    testsupport::clickCell(w->browse()->grid1(), 0, QuotWindow::ColGoods);
    // G1: 3 at the list price and the goods' cost that entering the price cell proposes (taken by Enter);
    // G2: 2 at a typed 250 over its proposal, cost 150.
    // Enter passes the cells that take nothing (name, unit, total, profit); from the cost to the next goods code.
    enterAll({u"G1"_s, u"3"_s, {}, {}});
    enterAll({u"G2"_s, u"2"_s, u"250"_s, {}});
    // 300 + 500; cost 180 + 300; profit 120 + 200 = 320; margin 320 / 800; tax 5 % of 800.
    EXPECT_EQ(shownQuotFigures(w), "800:480:320:0.4:40:840");

    // The first line's quantity typed again and its cost changed: every figure follows at once.
    testsupport::clickCell(w->browse()->grid1(), 0, QuotWindow::ColQty);
    enterAll({u"5"_s, {}, u"80"_s});
    // 500 + 500; cost 400 + 300; profit 100 + 200; tax 50.
    EXPECT_EQ(shownQuotFigures(w), "1000:700:300:0.3:50:1050");
    const std::string shown = shownQuotFigures(w);

    boxes.answer({{Qt::Key_Escape}}); // "存檔完畢!是否繼續": no next quotation
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"存檔完畢!是否繼續"_s);
    EXPECT_EQ(stored(u"QUOT"_s, kQuotFigures), shown);
    EXPECT_EQ(stored(u"QITEM"_s, {u"goodno"_s, u"tradeqty"_s, u"saleprice"_s, u"cost"_s, u"profit"_s}),
              "G1:5:100:80:20 G2:2:250:150:100");
    EXPECT_EQ(shownQuotFigures(w), shown);
}

TEST_F(WalkTest, SaleCopiedFromAQuotationShowsItsTaxAndTotalBeforeTheSave)
{
    add(u"QUOT"_s, {{u"quotno"_s, u"Q1"_s}, {u"ctmno"_s, u"C001"_s}, {u"datadate"_s, QDate(2025, 7, 1)}});
    for (const auto &[n, goods, qty, price] : {std::tuple{"1", u"G1"_s, "2", "100"}, {"2", u"G2"_s, "1", "210"}})
        add(u"QITEM"_s, {{u"quotno"_s, u"Q1"_s},
                         {u"ctmno"_s, u"C001"_s},
                         {u"line_no"_s, num(n)},
                         {u"goodno"_s, goods},
                         {u"tradeqty"_s, num(qty)},
                         {u"saleprice"_s, num(price)}});
    auto *w = testsupport::openFromMenu<sales::output>(u"mmenu"_s, u"銷貨資料管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    // No customer yet: the quotation is named in the choice of source, and the sale takes its customer.
    testsupport::whenModalShows([](QWidget *choice) {
        testsupport::click(choice->findChild<QWidget *>(u"fgetkey1"_s)->findChild<QLineEdit *>());
        testsupport::type(u"Q1"_s);
        testsupport::click(choice->findChild<QPushButton *>(u"cmdok"_s));
    });
    testsupport::alt('Q');
    ASSERT_TRUE(testsupport::waitFor([w] { return w->lineGrid()->model()->rowCount() == 2; }))
        << boxes.texts().join(u'|').toStdString();
    // 200 + 210 with 5 % added.
    const QStringList shown{testsupport::boxText(w, u"amount"_s), testsupport::boxText(w, u"tax"_s),
                            testsupport::boxText(w, u"tamount"_s)};
    EXPECT_EQ(shown, QStringList({u"410"_s, u"21"_s, u"431"_s}));

    // The sales window back in front once the choice closed (a desktop gives it back; offscreen the clerk's click).
    ASSERT_TRUE(testsupport::activate(w));
    boxes.answer({{Qt::Key_Escape}}); // "存檔完成,是否繼續": no next sale
    testsupport::alt('S');
    EXPECT_EQ(stored(u"OUTP"_s, {u"ctmno"_s, u"amount"_s, u"tax"_s, u"tamount"_s}),
              "C001:" + shown.join(u':').toStdString())
        << boxes.texts().join(u'|').toStdString();
}

} // namespace
} // namespace walktest
