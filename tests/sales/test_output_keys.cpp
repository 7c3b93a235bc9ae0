// The sales window's line grid typed as a clerk types it: real keys into the focused cell, the program's own
// message boxes answered by keys, the window opened from the menu. The warnings of a cell close nothing twice,
// every way of saving takes the open cell, and Enter, Tab, Down and "+" leave the active cell where the next
// key is meant to go.

#include "outputfixture.h"

#include "framework/basiccontrols.h"
#include "framework/sgrid.h"
#include "support/keyboard.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using outputtest::dec;
using sales::output;

namespace {

class OutputKeys : public outputtest::OutputTest
{
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        mark(u'1', 272, u"0"_s); // no unit costs in sales entry: the amount is the line's last entry cell
        // No stock: every quantity takes the goods below its safety stock; standard cost 60.
        addGoods(u"G1"_s, "100", "0", "0", "60");
        addGoods(u"G2"_s, "80", "0", "0", "60");
        addCustomer(u"C1"_s);
    }

    // The window as the menu opens it, a new sale for C1 from W1, the focus in the first line's goods code.
    output *newSale()
    {
        auto *w = testsupport::openFromMenu<output>(u"mmenu"_s, u"銷貨資料管理系統"_s);
        if (!w)
            return nullptr;
        testsupport::alt('A');
        EXPECT_EQ(w->pcondflag(), framework::CondAdding);
        chooseCustomer(w, u"C1"_s);
        w->findChild<framework::combo *>(u"stno"_s)->setValue(u"W1"_s);
        testsupport::clickCell(grid(w), 0, output::ColGoodno);
        EXPECT_TRUE(testsupport::waitFor([w] { return grid(w)->hasFocus(); }));
        EXPECT_EQ(grid(w)->currentIndex(), lines(w)->index(0, output::ColGoodno));
        return w;
    }
    static framework::sgrid *grid(output *w) { return w->lineGrid()->grid1(); }
    static QModelIndex active(output *w) { return grid(w)->currentIndex(); }
    static QModelIndex cellAt(output *w, int row, int column) { return lines(w)->index(row, column); }
    // Moves with the arrows to a cell of the current line, as a clerk does.
    static void goTo(output *w, int column)
    {
        while (active(w).column() < column)
            testsupport::key(Qt::Key_Right);
        while (active(w).column() > column)
            testsupport::key(Qt::Key_Left);
    }
    QStringList storedLines()
    {
        QStringList out;
        const auto rows = outputtest::detail::selectRows(
            db(), u"OPITEM"_s, {u"goodno"_s, u"tradeqty"_s, u"saleprice"_s}, u"ORDER BY line_no"_s, {}, nullptr);
        for (const QVariantList &r : *rows)
            out << outputtest::detail::trimmed(r.at(0)) + u" "_s + outputtest::detail::number(r.at(1)).toString(0) +
                       u" "_s + outputtest::detail::number(r.at(2)).toString(0);
        return out;
    }
};

TEST_F(OutputKeys, TheWarningsOfACellShowOnceAfterItClosesAndTheSaleIsSaved)
{
    testsupport::RealMessageBoxes boxes;
    output *w = newSale();
    ASSERT_TRUE(w);
    QPointer<output> alive(w);
    testsupport::type(u"G1"_s);
    testsupport::key(Qt::Key_Return);
    goTo(w, output::ColQty);
    testsupport::type(u"2"_s);
    testsupport::key(Qt::Key_Return); // below the safety stock: the box opens and is answered by Enter
    ASSERT_TRUE(alive);
    EXPECT_EQ(active(w), cellAt(w, 0, output::ColPrice));
    testsupport::type(u"50"_s);
    testsupport::key(Qt::Key_Tab); // below the standard cost
    ASSERT_TRUE(alive);
    EXPECT_EQ(active(w), cellAt(w, 0, output::ColTotal));
    EXPECT_TRUE(testsupport::waitFor([w] { return grid(w)->hasFocus(); })) << "the active cell shows after Tab";
    testsupport::key(Qt::Key_Return); // the last entry cell: a new line, at its goods code
    testsupport::type(u"G2"_s);
    testsupport::key(Qt::Key_Return);
    goTo(w, output::ColQty);
    testsupport::type(u"1"_s);
    testsupport::key(Qt::Key_Return);
    ASSERT_TRUE(alive);
    EXPECT_EQ(boxes.texts(), QStringList({u"注意!銷貨後,庫存量將小於安全庫存"_s, u"銷貨價低於標準成本"_s,
                                          u"注意!銷貨後,庫存量將小於安全庫存"_s}));
    boxes.answer({{Qt::Key_Escape}}); // no next sale
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(4));
    EXPECT_EQ(boxes.texts().last(), u"存檔完成,是否繼續"_s);
    EXPECT_EQ(storedLines(), QStringList({u"G1 2 50"_s, u"G2 1 80"_s}));
}

TEST_F(OutputKeys, TypingAGoodsCodeAndClickingTheQuantityWarnsOfNothing)
{
    testsupport::RealMessageBoxes boxes;
    output *w = newSale();
    ASSERT_TRUE(w);
    testsupport::type(u"G1"_s);
    testsupport::clickCell(grid(w), 0, output::ColQty);
    testsupport::settle();
    EXPECT_EQ(active(w), cellAt(w, 0, output::ColQty));
    EXPECT_EQ(lines(w)->text(0, output::ColGoodno), u"G1"_s);
    EXPECT_EQ(lines(w)->text(0, output::ColPrice), u"100.0000"_s) << "the accepted code's list price";
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    testsupport::type(u"3"_s);
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), QStringList({u"注意!銷貨後,庫存量將小於安全庫存"_s}));
}

TEST_F(OutputKeys, EveryWayOfSavingTakesTheCellStillBeingTyped)
{
    const std::string ways[] = {"Alt+S", "F3", "mouse"};
    for (size_t n = 0; n < std::size(ways); ++n) {
        const std::string &way = ways[n];
        SCOPED_TRACE(way);
        SetUp();
        {
            testsupport::RealMessageBoxes boxes;
            boxes.answer({{Qt::Key_Return}, {Qt::Key_Escape}}); // the warning, then no next sale
            output *w = newSale();
            ASSERT_TRUE(w);
            testsupport::type(u"G1"_s);
            testsupport::key(Qt::Key_Return);
            goTo(w, output::ColQty);
            testsupport::type(u"7"_s);
            ASSERT_TRUE(testsupport::cellEditor(grid(w))) << "the quantity is still being typed";
            if (way == "Alt+S") {
                testsupport::alt('S');
            } else if (way == "F3") {
                testsupport::key(Qt::Key_F3);
            } else {
                testsupport::click(w->toolbar()->findChild<QPushButton *>(u"savebtn"_s));
            }
            ASSERT_TRUE(boxes.waitForBoxes(2));
            EXPECT_EQ(boxes.texts().last(), u"存檔完成,是否繼續"_s);
            EXPECT_EQ(storedLines().size(), qsizetype(n + 1)); // one line a sale
            EXPECT_EQ(storedLines().value(storedLines().size() - 1), u"G1 7 100"_s);
        }
        TearDown();
    }
}

TEST_F(OutputKeys, EnterDownAndPlusLeaveTheActiveCellWhereTheNextKeyGoes)
{
    testsupport::RealMessageBoxes boxes;
    auto *w = testsupport::openFromMenu<output>(u"mmenu"_s, u"銷貨資料管理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    chooseCustomer(w, u"C1"_s);
    // "+" on a grid that has no line yet gives it its first one.
    ASSERT_EQ(lines(w)->rowCount(), 0);
    testsupport::click(w->lineGrid()->scmdbtn1());
    EXPECT_EQ(lines(w)->rowCount(), 1);
    EXPECT_TRUE(grid(w)->hasFocus());
    goTo(w, output::ColGoodno);
    testsupport::type(u"G1"_s);
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(active(w), cellAt(w, 0, output::ColQty)) << "on along the same line, past the name and unit";
    // Down on the last line, in the grid and in a cell being typed, adds a line.
    testsupport::key(Qt::Key_Down);
    EXPECT_EQ(lines(w)->rowCount(), 2);
    EXPECT_EQ(active(w).row(), 1);
    goTo(w, output::ColGoodno);
    testsupport::type(u"G2"_s);
    testsupport::key(Qt::Key_Down);
    EXPECT_EQ(lines(w)->rowCount(), 3);
    EXPECT_EQ(active(w).row(), 2);
    EXPECT_EQ(lines(w)->text(1, output::ColGoodno), u"G2"_s);
}

TEST_F(OutputKeys, ACellTakesOnlyWhatItsFieldHolds)
{
    struct Case
    {
        int column;
        const char16_t *typed;
        const char16_t *kept;
    };
    const Case cases[] = {
        {output::ColQty, u"a1b2c", u"12"},                                         // a number's cell: digits only
        {output::ColPrice, u"12.5x", u"125"},                                      // no decimals here
        {output::ColGoodno, u"G123456789012345678901", u"G1234567890123456789"},   // C(20)
        {output::ColGoodno, u"貨品代號貨品代號貨品代號", u"貨品代號貨品代號貨品"}, // two bytes a character
    };
    output *w = newSale();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        goTo(w, c.column);
        testsupport::type(QString::fromUtf16(c.typed));
        auto *editor = qobject_cast<QLineEdit *>(testsupport::cellEditor(grid(w)));
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), QString::fromUtf16(c.kept));
        testsupport::key(Qt::Key_Escape);
    }
}

} // namespace
