#include "gridfixture.h"

#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "support/keyboard.h"

using namespace Qt::StringLiterals;

namespace {

using gridtest::LinesWindow;
using gridtest::typeCell;

class BrowseGridTest : public doctest::DocumentTest
{
protected:
    // A window on document A001 whose lines are G1 … Gn numbered 1 … n, in editing state, grid focused.
    LinesWindow *openLines(int lineCount, const QString &mark26 = u"0"_s)
    {
        add(u"OUTP"_s, {{u"tradeno"_s, u"A001"_s}});
        for (int l = 1; l <= lineCount; ++l)
            add(u"OPITEM"_s, {{u"tradeno"_s, u"A001"_s}, {u"line_no"_s, l}, {u"goodno"_s, u"G%1"_s.arg(l)}});
        runtime::Settings::instance().setMark(u'1', 26, 1, mark26);
        auto *w = new LinesWindow(db());
        m_windows.push_back(w);
        EXPECT_TRUE(w->open());
        gridtest::activate(w);
        w->session()->viewCursor(u"outp_v"_s)->first();
        w->lines()->requery();
        w->grid->setColumns({{u"line_no"_s, u"項次"_s}, {u"goodno"_s, u"貨品編號"_s}, {u"rem"_s, u"備註"_s}});
        w->setPcondflag(framework::CondEditing);
        // The user enters the grid (the window's activation gave it the focus before editing began).
        w->grid->grid1()->clearFocus();
        w->grid->grid1()->setFocus();
        QCoreApplication::processEvents();
        return w;
    }
};

TEST_F(BrowseGridTest, RowButtonsKeepTheLineNumbers)
{
    struct Case
    {
        const char *name;
        int button; // 1 insert, 2 delete, 3 copy
        int at;     // the current line, from 1
        const char16_t *mark26;
        QStringList expected;
        int current; // from 1
    };
    const Case cases[] = {
        {"insert", 1, 3, u"0", {u"1:G1"_s, u"2:G2"_s, u"3:G3"_s, u"4:"_s, u"5:G4"_s, u"6:G5"_s}, 4},
        {"insert after the last", 1, 5, u"0", {u"1:G1"_s, u"2:G2"_s, u"3:G3"_s, u"4:G4"_s, u"5:G5"_s, u"6:"_s}, 6},
        {"delete, renumbered", 2, 3, u"0", {u"1:G1"_s, u"2:G2"_s, u"3:G4"_s, u"4:G5"_s}, 2},
        {"delete, numbers kept", 2, 3, u"1", {u"1:G1"_s, u"2:G2"_s, u"4:G4"_s, u"5:G5"_s}, 2},
        {"delete the first", 2, 1, u"0", {u"1:G2"_s, u"2:G3"_s, u"3:G4"_s, u"4:G5"_s}, 1},
        {"delete the second", 2, 2, u"0", {u"1:G1"_s, u"2:G3"_s, u"3:G4"_s, u"4:G5"_s}, 1},
        {"copy", 3, 2, u"1", {u"1:G1"_s, u"2:G2"_s, u"3:G3"_s, u"4:G4"_s, u"5:G5"_s, u"6:G2"_s}, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        LinesWindow *w = openLines(5, QString::fromUtf16(c.mark26));
        w->grid->grid1()->activateCell(c.at - 1, 1);
        ASSERT_EQ(w->lines()->position(), c.at - 1);
        QPushButton *b = c.button == 1   ? w->grid->scmdbtn1()
                         : c.button == 2 ? w->grid->scmdbtn2()
                                         : w->grid->scmdbtn3();
        testsupport::click(b); // with the mouse: the button takes the focus, the grid gets it back
        EXPECT_EQ(w->rows(), c.expected.join(u' ').toStdString());
        EXPECT_EQ(w->lines()->position() + 1, c.current);
        EXPECT_EQ(w->grid->grid1()->activeRow() + 1, c.current);
        EXPECT_EQ(w->grid->grid1()->activeColumn(), 0); // the column pbrowcolname names
        EXPECT_EQ(w->grid->grid1()->model()->rowCount(), c.expected.size());

        // The rebuilt rows are what the toolbar saves.
        QString error;
        ASSERT_TRUE(w->lines()->tableUpdate(true, true, &error)) << error.toStdString();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM OPITEM"_s), c.expected.size());
        TearDown();
    }
}

TEST_F(BrowseGridTest, RowButtonsWorkOnlyWhileAddingOrEditing)
{
    LinesWindow *w = openLines(3);
    EXPECT_TRUE(w->grid->scmdbtn2()->isEnabled());
    w->setPcondflag(framework::CondBrowsing);
    for (QPushButton *b : {w->grid->scmdbtn1(), w->grid->scmdbtn2(), w->grid->scmdbtn3()}) {
        EXPECT_FALSE(b->isEnabled());
        b->click();
    }
    EXPECT_EQ(w->rows(), "1:G1 2:G2 3:G3");
    EXPECT_FALSE(w->lines()->isModified());
}

TEST_F(BrowseGridTest, AViewWithoutLineNumbersIsNotRenumbered)
{
    add(u"STOCK"_s, {{u"stno"_s, u"W1"_s}, {u"stname"_s, u"一倉"_s}});
    add(u"STOCK"_s, {{u"stno"_s, u"W2"_s}, {u"stname"_s, u"二倉"_s}});
    auto *w = new LinesWindow(db(), u"STOCK_V"_s);
    m_windows.push_back(w);
    ASSERT_TRUE(w->open());
    w->grid->setColumns({{u"stno"_s, u"倉庫"_s}, {u"stname"_s, u"名稱"_s}});
    w->setPcondflag(framework::CondEditing);
    EXPECT_TRUE(w->grid->lineNumberField().isEmpty());
    w->lines()->first();
    w->grid->copyRow();
    w->lines()->first();
    w->grid->insertRow();
    EXPECT_EQ(w->rows(), "W1:一倉 : W2:二倉 W1:一倉");
    w->lines()->goPosition(2);
    w->grid->deleteRow();
    EXPECT_EQ(w->rows(), "W1:一倉 : W1:一倉");
}

TEST_F(BrowseGridTest, TheMaskAndTheStateDecideWhatTakesInput)
{
    LinesWindow *w = openLines(2);
    auto *model = w->grid->model();
    auto editable = [model] {
        QString s;
        for (int c = 0; c < model->columnCount(); ++c)
            s += (model->flags(model->index(0, c)) & Qt::ItemIsEditable) ? u'1' : u'0';
        return s;
    };
    w->grid->setPbrowmark(u"101"_s);
    w->grid->when();
    EXPECT_EQ(editable(), u"101"_s);
    w->grid->setPbrowmark(u"0"_s); // a short mask leaves the further columns editable
    w->grid->when();
    EXPECT_EQ(editable(), u"011"_s);

    // Browsing: nothing takes input and Down past the last row adds nothing.
    w->setPcondflag(framework::CondBrowsing);
    w->grid->when();
    EXPECT_EQ(editable(), u"000"_s);
    w->grid->grid1()->activateCell(1, 1);
    QTest::keyClick(w->grid->grid1(), Qt::Key_Down);
    EXPECT_EQ(w->lines()->rowCount(), 2);
    w->grid->grid1()->edit(model->index(1, 1));
    EXPECT_FALSE(qobject_cast<QLineEdit *>(QApplication::focusWidget()));

    // Editing: Down past the last row appends a row and moves onto it.
    w->setPcondflag(framework::CondEditing);
    w->grid->grid1()->clearFocus();
    w->grid->grid1()->setFocus();
    QCoreApplication::processEvents();
    w->grid->grid1()->activateCell(1, 1);
    QTest::keyClick(w->grid->grid1(), Qt::Key_Down);
    EXPECT_EQ(w->lines()->rowCount(), 3);
    EXPECT_EQ(w->grid->grid1()->activeRow(), 2);
    EXPECT_EQ(w->lines()->position(), 2);
    QTest::keyClick(w->grid->grid1(), Qt::Key_Up);
    EXPECT_EQ(w->lines()->position(), 1);
}

TEST_F(BrowseGridTest, AnEmptyGridGetsABlankRowWhenEnteredWhileEditing)
{
    LinesWindow *w = openLines(0);
    EXPECT_EQ(w->lines()->rowCount(), 1);
    EXPECT_EQ(w->grid->grid1()->model()->rowCount(), 1);
    // Only once: entering again finds the row.
    w->grid->grid1()->clearFocus();
    w->grid->grid1()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->lines()->rowCount(), 1);
}

// A click on the active cell and the code typed at once: every key goes into the cell, although the toolkit opens
// a clicked cell only after the double-click time.
TEST_F(BrowseGridTest, AClickOnTheActiveCellAndTypingAtOnceKeepEveryKey)
{
    struct Case
    {
        const char *name;
        int lines, row;
    } cases[] = {{"the first line of an empty list", 0, 0}, {"a stored line", 2, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        LinesWindow *w = openLines(c.lines);
        framework::sgrid *g = w->grid->grid1();
        g->activateCell(c.row, 1);
        testsupport::clickCell(g, c.row, 1);
        testsupport::type(u"G9"_s);
        testsupport::key(Qt::Key_Return);
        EXPECT_EQ(g->cursorModel()->text(c.row, 1).trimmed(), u"G9"_s);
        EXPECT_EQ(g->activeColumn(), 2);
        TearDown();
    }
}

TEST_F(BrowseGridTest, TypingAndEnterMoveAcrossThenDownAndAppendAtTheEnd)
{
    LinesWindow *w = openLines(1);
    framework::sgrid *g = w->grid->grid1();
    typeCell(g, 0, 1, u"G9"_s);
    EXPECT_EQ(w->lines()->text(u"goodno"_s), u"G9"_s);
    EXPECT_EQ(g->activeColumn(), 2); // Enter: the next column
    typeCell(g, 0, 2, u"備註"_s);
    EXPECT_EQ(g->activeRow(), 1);    // Enter on the last column: down, and past the last row a new one
    EXPECT_EQ(g->activeColumn(), 1); // at its goods code
    EXPECT_EQ(w->lines()->rowCount(), 2);
    w->lines()->first();
    EXPECT_EQ(w->lines()->text(u"rem"_s), u"備註"_s);
    // A number that does not fit its field is refused and the cell keeps its value.
    typeCell(g, 0, 0, u"abc"_s);
    w->lines()->first();
    EXPECT_EQ(w->lines()->number(u"line_no"_s).toString(0), u"1"_s);
    // The remembered cell.
    g->activateCell(1, 2);
    EXPECT_EQ(w->grid->pactiverow, 2);
    EXPECT_EQ(w->grid->pactivecol, 3);
}

// The Enter walk while the grid takes input: entering the grid by a key lands on the goods code, not on the line
// number; Enter passes the cells that take nothing (the goods name) and goes from the last cell that takes input to
// the next line's goods code; a key typed on a cell that takes nothing goes into the next cell of the walk.
TEST_F(BrowseGridTest, TheEnterWalkKeepsEveryTypedKeyInACellThatTakesIt)
{
    LinesWindow *w = openLines(1);
    w->grid->setColumns(
        {{u"line_no"_s, u"項次"_s},
         {u"goodno"_s, u"貨品編號"_s},
         {QString(), u"貨品名稱"_s, false, 0, false, [](const framework::CursorModel &, int) { return u"名稱"_s; }},
         {u"tradeqty"_s, u"數量"_s},
         {u"rem"_s, u"備註"_s, false}});
    w->grid->setPbrowmark(u"11110"_s); // the remark read-only by the mask, the name by its display
    framework::sgrid *g = w->grid->grid1();
    // Entering by a function key (the focus given by the program).
    g->clearFocus();
    g->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(testsupport::waitFor([g] { return g->hasFocus(); }));
    EXPECT_EQ(g->activeColumn(), 1);
    testsupport::enter(u"G7"_s);
    EXPECT_EQ(g->activeColumn(), 3) << "the goods name passed";
    testsupport::enter(u"5"_s);
    EXPECT_EQ(g->activeRow(), 1);
    EXPECT_EQ(g->activeColumn(), 1) << "the next line's goods code";
    testsupport::enter(u"G8"_s);
    // One Enter too early would be on the name: the quantity typed there goes into the quantity.
    g->activateCell(1, 2);
    testsupport::enter(u"4"_s);
    EXPECT_EQ(g->activeRow(), 2);
    EXPECT_EQ(g->activeColumn(), 1);
    EXPECT_EQ(w->rows(), "1:G7 0:G8 0:");
    w->lines()->goPosition(0);
    EXPECT_EQ(w->lines()->number(u"tradeqty"_s).toString(0), u"5"_s);
    w->lines()->goPosition(1);
    EXPECT_EQ(w->lines()->number(u"tradeqty"_s).toString(0), u"4"_s);
    // Browsing: Enter walks every shown column, and a typed key goes nowhere.
    w->setPcondflag(framework::CondBrowsing);
    g->activateCell(0, 1);
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(g->activeColumn(), 2);
}

TEST_F(BrowseGridTest, AWarningOfATypedCellOpensOnceTheCellIsClosedWhateverLeftIt)
{
    struct Case
    {
        const char *name;
        std::function<void(framework::sgrid *)> leave;
        int row, column; // the active cell afterwards
    };
    const Case cases[] = {
        {"Enter", [](framework::sgrid *) { testsupport::key(Qt::Key_Return); }, 0, 2},
        {"Tab", [](framework::sgrid *) { testsupport::key(Qt::Key_Tab); }, 0, 2},
        {"Down", [](framework::sgrid *) { testsupport::key(Qt::Key_Down); }, 1, 1},
        {"a click on another cell", [](framework::sgrid *g) { testsupport::clickCell(g, 1, 2); }, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        {
            testsupport::RealMessageBoxes boxes;
            LinesWindow *w = openLines(2);
            framework::sgrid *g = w->grid->grid1();
            QStringList seen; // what the handler found in the row
            QObject::connect(g->cursorModel(), &framework::CursorModel::cellEdited, w, [&](int row, int column) {
                if (column != 1)
                    return;
                seen << g->cursorModel()->text(row, column);
                runtime::msgbox(u"S注意!"_s); // a nested event loop while the grid was closing the cell
            });
            g->activateCell(0, 1);
            testsupport::type(u"G9"_s);
            ASSERT_TRUE(testsupport::cellEditor(g));
            c.leave(g);
            ASSERT_TRUE(boxes.waitForBoxes(1));
            testsupport::settle();
            EXPECT_EQ(boxes.count(), 1);
            EXPECT_EQ(seen, QStringList({u"G9"_s}));
            EXPECT_FALSE(testsupport::cellEditor(g));
            EXPECT_TRUE(g->hasFocus()) << "the active cell shows";
            EXPECT_EQ(g->activeRow(), c.row);
            EXPECT_EQ(g->activeColumn(), c.column);
            w->lines()->first();
            EXPECT_EQ(w->lines()->text(u"goodno"_s), u"G9"_s);
        }
        TearDown();
    }
}

TEST_F(BrowseGridTest, EnterInAMaskedCellOfAGridWithoutKeyHandlerKeepsTheValue)
{
    LinesWindow *w = openLines(1);
    auto *plain = new framework::sgrid(w);
    auto *model = new framework::CursorModel(w->session(), u"lines"_s, plain);
    model->setColumns({{u"line_no"_s, u"項次"_s}, {u"goodno"_s, u"貨品編號"_s}});
    model->setColumnInputMask(0, u"999.9"_s);
    plain->setCursorModel(model);
    plain->show();
    plain->setFocus();
    ASSERT_TRUE(testsupport::waitFor([plain] { return plain->hasFocus(); }));
    plain->activateCell(0, 0);
    testsupport::type(u"12x.5"_s);
    ASSERT_TRUE(testsupport::cellEditor(plain));
    EXPECT_EQ(qobject_cast<QLineEdit *>(testsupport::cellEditor(plain))->text(), u"12.5"_s);
    testsupport::key(Qt::Key_Return);
    EXPECT_FALSE(testsupport::cellEditor(plain));
    w->lines()->first();
    EXPECT_EQ(w->lines()->number(u"line_no"_s).toString(1), u"12.5"_s);
    EXPECT_EQ(plain->activeRow(), 0);
    EXPECT_EQ(plain->activeColumn(), 0);
}

TEST_F(BrowseGridTest, TooltipsInBothWordings)
{
    {
        framework::xbrowse panel;
        EXPECT_EQ(panel.scmdbtn1()->toolTip(), u"插入一行"_s);
        EXPECT_EQ(panel.scmdbtn2()->toolTip(), u"刪除一行"_s);
        EXPECT_EQ(panel.scmdbtn3()->toolTip(), u"覆製一行"_s);
    }
    runtime::Settings::instance().setMark(u'0', 97, 1, u"!"_s);
    framework::xbrowse panel;
    EXPECT_EQ(panel.scmdbtn1()->toolTip(), u"Insert a row"_s);
    EXPECT_EQ(panel.scmdbtn3()->toolTip(), u"Copy a row"_s);
}

} // namespace
