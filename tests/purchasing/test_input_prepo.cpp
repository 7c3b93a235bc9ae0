// The purchase window's grid buttons driven by keys: "代請購" with the purchase's supplier (the supplier's
// requisitions listed, the lines copied in code order, the header kept; saved; the requisition unchanged and copied
// again alike) and without one (the number typed, No changes nothing, Yes takes the header); the bulk fill by a
// name part, and quit.

#include "inputfixture.h"

#include "documents/bulkfilldialog.h"
#include "documents/docsearchwindows.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/pchoice.h"
#include "framework/showgrid.h"
#include "purchasing/prepodialogs.h"
#include "support/whenopen.h"

#include <QAbstractItemModel>
#include <QPushButton>

namespace inputtest {
namespace {

// Works the purchase window through its buttons and keys and compares the line grid, the header
// boxes and the stored tables with literal strings. SetUp stores two requisitions of supplier S1
// and keeps both requisition tables as text in m_requisitions, which the two copy tests compare
// again afterwards. A handler for a dialog, or an answer for a box, has to be registered before
// the click or key that opens it. The test then waits for what the handler recorded, or for the
// box count, before it looks at the grid.
class InputPrepo : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        // With 02 in mark 3/35 a filled grid ends in two blank lines, the 3::0:0 4::0:0 of the
        // expected strings.
        mark(u'3', 35, u"02"_s);
        mark(u'3', 95, u"!"_s); // each document holds its own rate
        // R1 is newer than R2; its lines stand out of code order, one with a remark wider than a purchase line's.
        requisition(u"R2"_s, QDate(2026, 11, 1), u"2"_s, {{u"B7"_s, num("1"), num("7"), QString()}});
        requisition(u"R1"_s, QDate(2026, 12, 1), u"0"_s,
                    {{u"G3"_s, num("2"), num("10"), u"交貨前請先來電確認數量與時間謝謝"_s},
                     {u"G1"_s, num("5"), num("20"), QString()}});
        // The columns must be the same, in the same order, as those in requisitions(), or the
        // later comparison fails although nothing was written.
        m_requisitions = stored(u"PREPO"_s, {u"prepono"_s, u"supno"_s, u"payment"_s, u"tamount"_s}) + " | " +
                         stored(u"POITEM"_s, {u"prepono"_s, u"goodno"_s, u"tradeqty"_s, u"rem"_s});
    }
    struct StoredLine
    {
        QString goodno;
        QVariant tradeqty, saleprice;
        QString rem;
    };
    // Writes the header and its lines straight into the tables, without a window. Payment and the
    // exchange rate of 30 are fixed here so that the tests can tell a header taken from the
    // requisition from one that was kept.
    void requisition(const QString &number, const QDate &date, const QString &rate, const QList<StoredLine> &lines)
    {
        add(u"PREPO"_s, {{u"prepono"_s, number},
                         {u"supno"_s, u"S1"_s},
                         {u"datadate"_s, date},
                         {u"payment"_s, u"貨到付現"_s},
                         {u"curtype"_s, u"USD"_s},
                         {u"exrate"_s, num("30")},
                         {u"taxrate"_s, QVariant::fromValue(Decimal::fromString(rate))}});
        for (const StoredLine &l : lines)
            add(u"POITEM"_s, {{u"prepono"_s, number},
                              {u"supno"_s, u"S1"_s},
                              {u"goodno"_s, l.goodno},
                              {u"tradeqty"_s, l.tradeqty},
                              {u"saleprice"_s, l.saleprice},
                              {u"rem"_s, l.rem}});
    }
    std::string requisitions()
    {
        return stored(u"PREPO"_s, {u"prepono"_s, u"supno"_s, u"payment"_s, u"tamount"_s}) + " | " +
               stored(u"POITEM"_s, {u"prepono"_s, u"goodno"_s, u"tradeqty"_s, u"rem"_s});
    }
    static std::string grid(input *w)
    {
        framework::CursorModel *m = w->lineGrid()->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << shown(m->value(r, u"line_no"_s)) + u':' + m->value(r, u"goodno"_s).toString().trimmed() + u':' +
                       shown(m->value(r, u"tradeqty"_s)) + u':' + shown(m->value(r, u"saleprice"_s));
        return out.join(u' ').toStdString();
    }
    // "代請購" with the supplier's list open: the list's rows, then the row `row` chosen.
    QStringList copyFromList(input *w, int row)
    {
        QStringList listed;
        testsupport::whenOpen(u"lookprepo1"_s, [this, &listed, row](framework::stdforms *f) {
            framework::showgrid *list = static_cast<documents::doclist *>(f)->showgrid1();
            m_listWidth = f->width();
            m_columnsWidth = 0;
            // Hidden columns add 0, so the sum is the width the visible columns need.
            for (int c = 0; c < list->model()->columnCount(); ++c)
                m_columnsWidth += list->grid1()->isColumnHidden(c) ? 0 : list->grid1()->columnWidth(c);
            for (int r = 0; r < list->model()->rowCount(); ++r)
                listed << list->model()->text(r, 0).trimmed();
            // choose() takes the current row, so the row is set first. Rows count from 0: row 1 of
            // R2, R1 is R1.
            list->model()->setCurrentRow(row);
            list->choose();
        });
        testsupport::click(w->findChild<QPushButton *>(u"prepobtn"_s));
        // A filled list is the sign that the handler ran, so this helper needs a supplier with at
        // least one requisition; an empty list fails here.
        EXPECT_TRUE(testsupport::waitFor([&] { return !listed.isEmpty(); }));
        return listed;
    }
    // "代請購" without a supplier: the number typed into choiceprepo and confirmed.
    void copyTyped(input *w, const QString &number)
    {
        bool asked = false;
        testsupport::whenOpen(u"choiceprepo"_s, [&asked, number](framework::stdforms *f) {
            auto *c = static_cast<purchasing::choiceprepo *>(f);
            EXPECT_EQ(c->caption(), u"請購單資料選擇視窗"_s);
            testsupport::click(c->numberBox()->text1());
            testsupport::type(number);
            asked = true;
            c->ok();
        });
        testsupport::click(w->findChild<QPushButton *>(u"prepobtn"_s));
        EXPECT_TRUE(testsupport::waitFor([&] { return asked; }));
    }

    std::string m_requisitions;
    int m_listWidth = 0, m_columnsWidth = 0; // the list window of the last copy, and its columns together
};

TEST_F(InputPrepo, WithTheSupplierTheLinesComeInCodeOrderAndTheHeaderStays)
{
    input *w = openInput();
    ASSERT_TRUE(w);
    beginPurchase(w, u"W1"_s);
    // Read before the copy, so the comparisons below show that the copy left these boxes alone,
    // whatever beginPurchase put in them.
    const QString payment = testsupport::boxText(w, u"payment"_s);
    const QString address = testsupport::boxText(w, u"addresss"_s);

    EXPECT_EQ(copyFromList(w, 1), (QStringList{u"R2"_s, u"R1"_s})) << "the supplier's requisitions, oldest first";
    EXPECT_GE(m_listWidth, m_columnsWidth) << "the list opens wide enough for its columns";
    EXPECT_EQ(grid(w), "1:G1:5:20 2:G3:2:10 3::0:0 4::0:0");
    // 5 × 20 + 2 × 10 = 120.
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"120"_s);
    EXPECT_EQ(testsupport::boxText(w, u"payment"_s), payment);
    EXPECT_EQ(testsupport::boxText(w, u"addresss"_s), address);
    EXPECT_EQ(testsupport::boxText(w, u"exrate"_s), u"1.0000"_s);

    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    // Two rows are stored out of the grid's four, since the blank lines are not saved. A Chinese
    // character counts as two here, so ten of them fill the remark's 20.
    EXPECT_EQ(stored(u"IPITEM"_s, {u"line_no"_s, u"goodno"_s, u"tradeqty"_s, u"saleprice"_s, u"pono"_s, u"rem"_s}),
              "1:G1:5:20:: 2:G3:2:10::交貨前請先來電確認數")
        << "the remark cut to the purchase's 20 characters, no requisition named";
    EXPECT_EQ(stored(u"INP"_s, {u"supno"_s, u"amount"_s, u"tax"_s, u"taxrate"_s}), "S1:120:6:5")
        << "a requisition's rate of 0 is 5 in effect";
    EXPECT_EQ(requisitions(), m_requisitions);

    // Copied again into another purchase: the same lines.
    beginPurchase(w, u"W1"_s);
    // R1 is still in row 1: being copied did not take it off the list.
    copyFromList(w, 1);
    EXPECT_EQ(grid(w), "1:G1:5:20 2:G3:2:10 3::0:0 4::0:0");
}

TEST_F(InputPrepo, WithoutASupplierNoChangesNothingAndYesTakesTheHeader)
{
    input *w = openInput();
    ASSERT_TRUE(w);
    // Alt+A alone starts a purchase without a supplier, which sends 代請購 to the number dialog
    // instead of the list.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    typeLine(w, 0, u"B7"_s, u"1"_s, u"9"_s);
    const std::string before = grid(w);

    boxes.answer({{Qt::Key_Escape}});
    copyTyped(w, u"R1"_s);
    // Boxes are counted from the start of the test, so the wait after the second copy is for 2.
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"目前進貨明細中有資料,是否刪除"_s);
    EXPECT_EQ(grid(w), before);
    EXPECT_EQ(testsupport::boxText(w, u"fgetkey2"_s).trimmed(), QString()) << "no header field changed";
    EXPECT_EQ(testsupport::boxText(w, u"payment"_s), QString());

    boxes.answer({{Qt::Key_Y}});
    copyTyped(w, u"R1"_s);
    ASSERT_TRUE(boxes.waitForBoxes(2));
    EXPECT_EQ(grid(w), "1:G1:5:20 2:G3:2:10 3::0:0 4::0:0");
    EXPECT_EQ(w->findChild<framework::fgetkey *>(u"fgetkey2"_s)->value().trimmed(), u"S1"_s);
    EXPECT_EQ(testsupport::boxText(w, u"supname"_s), u"大同五金"_s);
    EXPECT_EQ(testsupport::boxText(w, u"payment"_s), u"貨到付現"_s);
    EXPECT_EQ(testsupport::boxText(w, u"exrate"_s), u"30.0000"_s);
    EXPECT_EQ(requisitions(), m_requisitions);
}

TEST_F(InputPrepo, TheBulkFillByANamePartAndItsQuit)
{
    input *w = openInput();
    ASSERT_TRUE(w);
    beginPurchase(w, u"W1"_s);
    typeLine(w, 0, u"B7"_s, u"1"_s, u"9"_s);

    // Quit: nothing comes in, the lines stay.
    const std::string before = grid(w);
    // The handler fills the dialog's list first and quits after, so that rows already listed are
    // shown to be dropped.
    testsupport::whenModalShows([](QWidget *dialog) {
        auto *d = qobject_cast<documents::goodadd *>(dialog);
        ASSERT_TRUE(d);
        testsupport::click(d->fillButton());
        testsupport::click(d->quitButton());
    });
    // Boxes may have come up while the purchase was begun, so the wait counts from here.
    int seen = boxes.count();
    testsupport::click(w->findChild<QPushButton *>(u"bulkfill"_s));
    ASSERT_TRUE(boxes.waitForBoxes(seen + 1));
    EXPECT_EQ(boxes.texts().last(), u"無資料代入"_s);
    EXPECT_EQ(grid(w), before);

    // The name part "G1" of the whole range lists only 貨品G1, at its cost (2/162 "0").
    bool filled = false;
    testsupport::whenModalShows([&](QWidget *dialog) {
        auto *d = qobject_cast<documents::goodadd *>(dialog);
        ASSERT_TRUE(d);
        ASSERT_TRUE(d->namePart());
        // The range opens as B7 to G3, wider than G1 alone, so the single row found below is due
        // to the name part.
        EXPECT_EQ(d->goodsRange()->xbeginno()->text().trimmed(), u"B7"_s);
        EXPECT_EQ(d->goodsRange()->xendno()->text().trimmed(), u"G3"_s);
        EXPECT_EQ(d->grid()->model()->headerData(4, Qt::Horizontal).toString(), u"本次進貨數"_s);
        testsupport::click(d->namePart());
        testsupport::type(u"G1"_s);
        testsupport::click(d->fillButton());
        // A failed ASSERT leaves just the handler, not the test; filled then stays false and the
        // wait after the click fails.
        ASSERT_EQ(d->grid()->model()->rowCount(), 1);
        QAbstractItemModel *m = d->grid()->model();
        ASSERT_TRUE(m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        testsupport::clickCell(d->grid(), 0, 4);
        enter(u"3"_s);
        filled = true;
        testsupport::click(d->okButton());
    });
    testsupport::click(w->findChild<QPushButton *>(u"bulkfill"_s));
    ASSERT_TRUE(testsupport::waitFor([&] { return filled; }));
    // The filled line goes below the typed one, and two blank lines follow. The amount is 1 × 9 +
    // 3 × 50 = 159.
    EXPECT_EQ(grid(w), "1:B7:1:9 2:G1:3:50 3::0:0 4::0:0");
    EXPECT_EQ(testsupport::boxText(w, u"amount"_s), u"159"_s);
}

} // namespace
} // namespace inputtest
