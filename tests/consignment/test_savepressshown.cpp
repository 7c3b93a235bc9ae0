// What the clerk sees of a counter window after each press of a document's walk (New, typing, Save, Edit, Save, a
// refused save of a goods code no longer on file): every box's text, cursor place, undo, enabled and read-only state,
// the focus, the grid's rows, current cell and selection and the messages. A Save shows the header before its unit
// and again by the form's refresh after it: a showing or a grid reload left out or moved shows here as another text,
// cursor place, undo, focus or cell.

#include "ctmgckfixture.h"

#include "consignment/upoi.h"
#include "framework/sgrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ctmgcktest {
namespace {

using consignment::upoi;

// The window as the clerk sees it: one line a box (name, text, cursor, undo, enabled, read-only), the focus, the
// line grid's rows and current cell, the messages since the last look.
class SeenWindow
{
public:
    // The message recorder is held by reference and must outlive this object. Messages it already
    // holds at construction come out in the first look, because m_seen starts at zero.
    explicit SeenWindow(testsupport::RealMessageBoxes &boxes) : m_boxes(boxes) {}

    // Builds one string in a fixed order: line edits, plain text boxes, focus, grid, messages. The
    // boxes come in the order findChildren returns them, so the expected texts depend on how the
    // window's widgets are nested and created. A look also uses up the messages it reports, so a
    // second look straight after shows none of them.
    QString look(QWidget *w, framework::xbrowse *grid)
    {
        QStringList out;
        for (const QLineEdit *e : w->findChildren<QLineEdit *>()) {
            // Visibility is asked relative to w, so a box on a hidden panel is left out whatever
            // the state of the window itself. Editors inside the grid are skipped because the grid
            // part of the look already stands for them.
            if (!e->isVisibleTo(w) || e->parentWidget() == grid->grid1()->viewport() || isCellEditor(e, grid))
                continue;
            // Reads as text, @cursor, then u for undo available, d for disabled and r for
            // read-only: "tax=10@2dr" is text 10 with the cursor after both digits, no undo,
            // disabled and read-only. The expected looks below hold no u, so a box left with an
            // undo step fails the comparison.
            out << boxName(e) + u'=' + e->text() + u'@' + QString::number(e->cursorPosition()) +
                       (e->isUndoAvailable() ? u"u"_s : QString()) + (e->isEnabled() ? QString() : u"d"_s) +
                       (e->isReadOnly() ? u"r"_s : QString());
        }
        // These boxes are listed without cursor place, enabled state or a visibility check, so
        // even a hidden one would add an entry.
        for (const QPlainTextEdit *m : w->findChildren<QPlainTextEdit *>())
            out << boxName(m) + u'=' + m->toPlainText() + (m->document()->isUndoAvailable() ? u"u"_s : QString()) +
                       (m->isReadOnly() ? u"r"_s : QString());
        // The focus is the application's, not this window's: a box focused in another window is
        // named here too, and "-" means nothing has it.
        const QWidget *focus = QApplication::focusWidget();
        out << u"focus "_s + (focus ? boxName(focus) : u"-"_s);
        const QModelIndex cell = grid->grid1()->currentIndex();
        // "grid 1 0,7 selected 1" is one row, current cell at row 0 column 7, one selected cell. A
        // grid without a model gives -1 rows, and no current cell gives -1,-1.
        out << u"grid "_s + QString::number(grid->model() ? grid->model()->rowCount() : -1) + u' ' +
                   QString::number(cell.row()) + u',' + QString::number(cell.column()) + u" selected "_s +
                   QString::number(grid->grid1()->selectionModel()->selectedIndexes().size());
        const QStringList texts = m_boxes.texts();
        out << u"messages "_s + texts.mid(m_seen).join(u'|');
        // Moves the mark past what was just reported, so a message appears in one look and the
        // next starts empty.
        m_seen = texts.size();
        return out.join(u"; "_s);
    }

private:
    // Climbs from the widget itself to the top of its parents, so an editor nested several levels
    // below the grid is found as well.
    static bool isCellEditor(const QWidget *e, framework::xbrowse *grid)
    {
        for (const QWidget *p = e; p; p = p->parentWidget())
            if (p == grid->grid1())
                return true;
        return false;
    }
    // A box by its own name, else by its parent's (a key box's line edit).
    static QString boxName(const QWidget *e)
    {
        // "Text1" counts as no name, since it would not tell one box from another. The climb goes
        // on past unnamed parents to the first one with a name of its own, and ends with the
        // topmost widget's name if there is none.
        QString name = e->objectName();
        for (const QWidget *p = e->parentWidget(); (name.isEmpty() || name == u"Text1"_s) && p; p = p->parentWidget())
            name = p->objectName();
        return name;
    }

    testsupport::RealMessageBoxes &m_boxes;
    qsizetype m_seen = 0;
};

// One walk serves both windows: W has to offer lineGrid() and pcondflag(), and the typeLine
// callable hides which columns are filled. Each test then compares the five looks as whole
// strings.
class SavePressShown : public CtmgckTest
{
protected:
    // New, the customer, G1 counted/sold on the first line, Save answered No; Edit, the quantity again, Save; Edit,
    // the quantity again, G1 renamed on file, Save refused; the window's looks after each press.
    template <typename W, typename Type> QStringList walk(W *w, const QString &customer, Type typeLine)
    {
        // One SeenWindow lasts the whole walk, because its message mark must carry over from press
        // to press.
        SeenWindow seen(boxes);
        QStringList looks;
        framework::xbrowse *grid = w->lineGrid();
        testsupport::alt('A');
        // EXPECT rather than ASSERT, as gtest's fatal assertions need a function returning void
        // and this one returns the looks.
        EXPECT_TRUE(testsupport::enterTo(u"fgetkey2"_s));
        testsupport::enter(customer);
        typeLine(w, u"G1"_s, u"3"_s);
        looks << seen.look(w, grid);
        // Queued before the press, because the question comes up while the Save is still being
        // handled.
        boxes.answer({{Qt::Key_Escape}});
        testsupport::alt('S');
        looks << seen.look(w, grid);
        testsupport::alt('E');
        typeLine(w, u"G1"_s, u"4"_s);
        looks << seen.look(w, grid);
        // No answer is queued here: the look expected after an edit's Save has no message.
        testsupport::alt('S');
        looks << seen.look(w, grid);
        testsupport::alt('E');
        // The line is typed while G1 is still on file, since typeLine enters the goods code again.
        // The rename has to fall between this typing and the Save, so that the Save is what meets
        // the missing code.
        typeLine(w, u"G1"_s, u"2"_s);
        set(u"GOODS"_s, u"goodno = 'G1'"_s, {{u"goodno"_s, u"G9"_s}}); // renamed by another workstation
        testsupport::alt('S');
        looks << seen.look(w, grid);
        EXPECT_EQ(w->pcondflag(), framework::CondEditing) << "the refused save keeps the edit";
        return looks;
    }
    // Works on any two lists of equal length up to the five names in after. The size check guards
    // the indexing below; being fatal, it leaves this function but not the calling test.
    static void expectLooks(const QStringList &looks, const QStringList &expected)
    {
        static const char *const after[] = {"typing", "the new document's Save", "Edit and typing", "the edit's Save",
                                            "the refused Save"};
        ASSERT_EQ(looks.size(), expected.size());
        // Compared as std::string so that gtest prints both texts when they differ.
        for (qsizetype i = 0; i < looks.size(); ++i)
            EXPECT_EQ(looks[i].toStdString(), expected[i].toStdString()) << "after " << after[i];
    }
};

// The figure typed here is the counted quantity, so totqty moves against it: counts of 3, 4 and 2
// give 2, 1 and 3, which is 5 less the count.
TEST_F(SavePressShown, TheCounterCountShowsAfterEachPressItsBoxesFocusAndCell)
{
    ctmgck *w = openCount();
    // Stops the test before walk would use a null window.
    ASSERT_TRUE(w);
    const QStringList looks = walk(w, u"C001"_s, [](ctmgck *c, const QString &goods, const QString &counted) {
        testsupport::clickCell(c->lineGrid()->grid1(), 0, ctmgck::ColGoodno);
        // Selects what the cell holds, so the code replaces it. This matters from the second call
        // on, when the line already has G1.
        testsupport::key(Qt::Key_A, Qt::ControlModifier);
        testsupport::enter(goods);
        typeCell(c, 0, ctmgck::ColCounted, counted);
    });
    // At 96 a piece, totqty 2 gives 192, tax 9.6 shown as 10 and a total of 202; 1 gives 96, 5 and
    // 101; 3 gives 288, 14 and 302. The first Save fills tradeno and turns the header boxes
    // read-only, Edit opens them again except fgetkey1, and the refused Save leaves them open with
    // the typed figures. salesno and stno carry no r in any look.
    expectLooks(looks,
                {
                    u"fgetkey1=K00001@6d; datadate=0115.12.21@10; fgetkey2=C001@4; discrate=0@1; monthsec=1512@4; "
                    u"nwmonth=11512@5; recpno=@0; remark=@0; totqty=2@1r; stname=@0r; paydate=..@10; "
                    u"paymdate=..@10; amount=192@3r; tax=10@2d; tamount=202@3r; tradeno=@0r; ctmname=客戶C001@6r; "
                    u"attention=@0r; fax1=@0r; tel1=@0r; salesno=@0; salesname=@0r; stno=@0; focus grid1; "
                    u"grid 1 0,7 selected 1; messages "_s,
                    u"fgetkey1=K00001@6r; datadate=0115.12.21@10r; fgetkey2=C001@4r; discrate=0@1r; "
                    u"monthsec=1512@4r; nwmonth=11512@5r; recpno=@0r; remark=@0r; totqty=2@1r; stname=@0r; "
                    u"paydate=..@10r; paymdate=..@10r; amount=192@3r; tax=10@2dr; tamount=202@3r; "
                    u"tradeno=S00001@6r; ctmname=客戶C001@6r; attention=@0r; fax1=@0r; tel1=@0r; salesno=@0; "
                    u"salesname=@0r; stno=@0; focus grid1; grid 1 0,7 selected 1; messages 存檔完成,是否繼續"_s,
                    u"fgetkey1=K00001@6r; datadate=0115.12.21@10; fgetkey2=C001@4; discrate=0@1; monthsec=1512@4; "
                    u"nwmonth=11512@5; recpno=@0; remark=@0; totqty=1@1r; stname=@0r; paydate=..@10; "
                    u"paymdate=..@10; amount=96@2r; tax=5@1d; tamount=101@3r; tradeno=S00001@6r; "
                    u"ctmname=客戶C001@6r; attention=@0r; fax1=@0r; tel1=@0r; salesno=@0; salesname=@0r; stno=@0; "
                    u"focus grid1; grid 1 0,7 selected 1; messages "_s,
                    u"fgetkey1=K00001@6r; datadate=0115.12.21@10r; fgetkey2=C001@4r; discrate=0@1r; "
                    u"monthsec=1512@4r; nwmonth=11512@5r; recpno=@0r; remark=@0r; totqty=1@1r; stname=@0r; "
                    u"paydate=..@10r; paymdate=..@10r; amount=96@2r; tax=5@1dr; tamount=101@3r; "
                    u"tradeno=S00001@6r; ctmname=客戶C001@6r; attention=@0r; fax1=@0r; tel1=@0r; salesno=@0; "
                    u"salesname=@0r; stno=@0; focus grid1; grid 1 0,7 selected 1; messages "_s,
                    u"fgetkey1=K00001@6r; datadate=0115.12.21@10; fgetkey2=C001@4; discrate=0@1; monthsec=1512@4; "
                    u"nwmonth=11512@5; recpno=@0; remark=@0; totqty=3@1r; stname=@0r; paydate=..@10; "
                    u"paymdate=..@10; amount=288@3r; tax=14@2d; tamount=302@3r; tradeno=S00001@6r; "
                    u"ctmname=客戶C001@6r; attention=@0r; fax1=@0r; tel1=@0r; salesno=@0; salesname=@0r; stno=@0; "
                    u"focus grid1; grid 1 0,7 selected 1; messages 資料不存在,請重新輸入"_s,
                });
}

TEST_F(SavePressShown, TheConsignmentSaleShowsAfterEachPressItsBoxesFocusAndCell)
{
    auto *w = testsupport::openFromMenu<upoi>(u"mmenu"_s, u"寄售銷貨處理系統"_s);
    ASSERT_TRUE(w);
    const QStringList looks = walk(w, u"C001"_s, [](upoi *s, const QString &goods, const QString &quantity) {
        testsupport::clickCell(s->lineGrid()->grid1(), 0, upoi::ColGoodno);
        testsupport::key(Qt::Key_A, Qt::ControlModifier);
        testsupport::enter(goods);
        // The quantity cell is clicked outright, so the step does not depend on where Enter on the
        // goods code leaves the current cell.
        testsupport::clickCell(s->lineGrid()->grid1(), 0, upoi::ColQty);
        testsupport::key(Qt::Key_A, Qt::ControlModifier);
        testsupport::enter(quantity);
    });
    // Here the typed quantity is the amount's factor: 3 at 102 is 306, tax 15.3 shown as 15, total
    // 321; 4 gives 408, 20 and 428; 2 gives 204, 10 and 214. The address and salesno S1 stand in
    // the first look although the walk types only the customer and the line.
    expectLooks(looks,
                {
                    u"fgetkey1=U00001@6d; tradedate=0115.12.21@10; fgetkey2=C001@4; monthsec=1512@4; fgetkey3=@0; "
                    u"addresss=台北市一路@5; recpno=@0; remark=@0; salesname=@0r; stname=@0r; paydate=..@10; "
                    u"paymdate=..@10; amount=306@3r; tax=15@2d; tamount=321@3r; moneypay=0@1; discount=0@1; "
                    u"tradeno=@0r; ctmname=客戶C001@6r; salesno=S1@2; stno=@0; focus grid1; grid 1 0,6 selected 1; "
                    u"messages "_s,
                    u"fgetkey1=U00001@6r; tradedate=0115.12.21@10r; fgetkey2=C001@4r; monthsec=1512@4r; "
                    u"fgetkey3=@0r; addresss=台北市一路@5r; recpno=@0r; remark=@0r; salesname=@0r; stname=@0r; "
                    u"paydate=..@10r; paymdate=..@10r; amount=306@3r; tax=15@2dr; tamount=321@3r; moneypay=0@1r; "
                    u"discount=0@1r; tradeno=S00001@6r; ctmname=客戶C001@6r; salesno=S1@2; stno=@0; focus grid1; "
                    u"grid 1 0,6 selected 1; messages 存檔完成,是否繼續"_s,
                    u"fgetkey1=U00001@6r; tradedate=0115.12.21@10; fgetkey2=C001@4; monthsec=1512@4; fgetkey3=@0; "
                    u"addresss=台北市一路@5; recpno=@0; remark=@0; salesname=@0r; stname=@0r; paydate=..@10; "
                    u"paymdate=..@10; amount=408@3r; tax=20@2d; tamount=428@3r; moneypay=0@1; discount=0@1; "
                    u"tradeno=S00001@6r; ctmname=客戶C001@6r; salesno=S1@2; stno=@0; focus grid1; "
                    u"grid 1 0,6 selected 1; messages "_s,
                    u"fgetkey1=U00001@6r; tradedate=0115.12.21@10r; fgetkey2=C001@4r; monthsec=1512@4r; "
                    u"fgetkey3=@0r; addresss=台北市一路@5r; recpno=@0r; remark=@0r; salesname=@0r; stname=@0r; "
                    u"paydate=..@10r; paymdate=..@10r; amount=408@3r; tax=20@2dr; tamount=428@3r; moneypay=0@1r; "
                    u"discount=0@1r; tradeno=S00001@6r; ctmname=客戶C001@6r; salesno=S1@2; stno=@0; focus grid1; "
                    u"grid 1 0,6 selected 1; messages "_s,
                    u"fgetkey1=U00001@6r; tradedate=0115.12.21@10; fgetkey2=C001@4; monthsec=1512@4; fgetkey3=@0; "
                    u"addresss=台北市一路@5; recpno=@0; remark=@0; salesname=@0r; stname=@0r; paydate=..@10; "
                    u"paymdate=..@10; amount=204@3r; tax=10@2d; tamount=214@3r; moneypay=0@1; discount=0@1; "
                    u"tradeno=S00001@6r; ctmname=客戶C001@6r; salesno=S1@2; stno=@0; focus grid1; "
                    u"grid 1 0,6 selected 1; messages 資料不存在,請重新輸入"_s,
                });
}

} // namespace
} // namespace ctmgcktest
