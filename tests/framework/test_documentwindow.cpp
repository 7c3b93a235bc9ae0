// The document window as the user works it: the toolbar, the navigation bar and the main key box together
// on the sales header and its lines, driven through the widgets (clicks, typing, function keys).

#include "documentfixture.h"

#include "framework/inputgate.h"
#include "runtime/msgbox.h"

#include <QtTest/QTest>

using namespace Qt::StringLiterals;
using framework::cmdmenu;
using framework::fpointer;

namespace {

using doctest::DocumentTest;
using doctest::DocWindow;
using doctest::enabledMap;
using doctest::navMap;

// The sales window of the test: its Save checks the number, takes the remark box, numbers the lines and
// gives them the document number, then calls the base save, as the document windows do.
class SalesWindow : public DocWindow
{
public:
    explicit SalesWindow(engine::Database &db) : DocWindow(db)
    {
        toolbar->setClickHandler(cmdmenu::Save, [this] {
            if (header()->text(u"tradeno"_s).isEmpty()) {
                runtime::msgbox(u"W單號不可空白"_s);
                return;
            }
            header()->setValue(u"remark"_s, remark->text());
            int n = 0;
            for (bool more = lines()->first(); more; more = lines()->next()) {
                lines()->setValue(u"tradeno"_s, header()->value(u"tradeno"_s));
                lines()->setValue(u"line_no"_s, ++n);
            }
            toolbar->baseSave();
        });
    }

    void addLine(const QString &goods)
    {
        lines()->appendRow();
        lines()->setValue(u"goodno"_s, goods);
    }
};

class DocumentWindowTest : public DocumentTest
{
protected:
    SalesWindow *openSales()
    {
        auto *w = new SalesWindow(db());
        m_windows.push_back(w);
        EXPECT_TRUE(w->open());
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    static void press(framework::cmdmenu *bar, cmdmenu::Button b)
    {
        QTest::mouseClick(bar->button(b), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    static void press(framework::fpointer *bar, fpointer::Button b)
    {
        QTest::mouseClick(bar->button(b), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

TEST_F(DocumentWindowTest, AddEditUndoSaveDeleteAndMoveThroughTheDocuments)
{
    addSales(2);
    // A write of the lines that the database refuses (as a failing constraint or a full disk would).
    ASSERT_TRUE(db().exec(u"CREATE TEMP TRIGGER refuse_bad_line BEFORE INSERT ON OPITEM WHEN NEW.goodno = 'BAD' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    SalesWindow *w = openSales();
    EXPECT_EQ(w->shownNumber(), u"A001"_s);

    // --- both ends of the navigation bar, with their messages ----------------------------------------------
    press(w->pointer, fpointer::Back);
    EXPECT_EQ(ui.texts(), QStringList{u"S已最上一筆"_s});
    EXPECT_EQ(navMap(w->pointer), u"00111"_s);
    press(w->pointer, fpointer::End);
    EXPECT_EQ(w->shownNumber(), u"A002"_s);
    EXPECT_EQ(w->remark->text(), u"單據2"_s);
    EXPECT_EQ(w->lineGoods(), (QStringList{u"G21"_s, u"G22"_s}));
    w->pointer->onoffbtn(3);
    press(w->pointer, fpointer::Next);
    EXPECT_EQ(ui.texts().value(1), u"S已最後一筆"_s);
    EXPECT_EQ(navMap(w->pointer), u"11001"_s);

    // --- add a document whose lines fail to save: nothing is stored, every entry stays -----------------------
    ui.reset();
    press(w->toolbar, cmdmenu::New);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(QApplication::focusWidget(), w->key->text1());
    EXPECT_EQ(navMap(w->pointer), u"00000"_s);
    QTest::keyClicks(w->key->text1(), u"A003"_s);
    w->remark->setFocus();
    w->remark->insert(u"新單據"_s); // typed (keyClicks knows ASCII only)
    w->addLine(u"G31"_s);
    w->addLine(u"BAD"_s);
    ui.answer({runtime::AnswerOk});
    press(w->toolbar, cmdmenu::Save);
    EXPECT_EQ(ui.texts(), QStringList{u"S存檔不成功!請檢查及重新輸入!(10111111111)"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP WHERE tradeno = 'A003'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OPITEM WHERE tradeno = 'A003'"_s), 0);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(enabledMap(w->toolbar), u"000001100"_s);
    EXPECT_EQ(navMap(w->pointer), u"00000"_s);
    EXPECT_EQ(w->shownNumber(), u"A003"_s);
    EXPECT_EQ(w->currentNumber(), u"A003"_s);
    EXPECT_EQ(w->remark->text(), u"新單據"_s);
    EXPECT_EQ(w->lineGoods(), (QStringList{u"G31"_s, u"BAD"_s}));

    // --- correct the line and save again with F3 from the key box; no more documents --------------------------
    ui.reset();
    w->lines()->last();
    w->lines()->setValue(u"goodno"_s, u"G32"_s);
    w->key->text1()->setFocus();
    ui.answer({runtime::AnswerNo});
    QTest::keyClick(w->key->text1(), Qt::Key_F3);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.texts(), QStringList{u"Y存檔完畢!是否繼續"_s});
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(enabledMap(w->toolbar), u"111110011"_s);
    EXPECT_EQ(navMap(w->pointer), u"11111"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP WHERE tradeno = 'A003' AND remark = '新單據'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OPITEM WHERE tradeno = 'A003'"_s), 2);
    EXPECT_EQ(w->lineGoods(), (QStringList{u"G31"_s, u"G32"_s}));

    // --- edit, then undo with F4: the stored values come back ----------------------------------------------
    ui.reset();
    press(w->toolbar, cmdmenu::Edit);
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_FALSE(w->key->core()->gate()->accepts()); // the main key is not edited
    w->remark->setFocus();
    w->remark->clear();
    w->remark->insert(u"改了"_s); // typed (keyClicks knows ASCII only)
    w->lines()->first();
    w->lines()->setValue(u"goodno"_s, u"G39"_s);
    w->key->text1()->setFocus();
    QTest::keyClick(w->key->text1(), Qt::Key_F4);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(w->shownNumber(), u"A003"_s);
    EXPECT_EQ(w->remark->text(), u"新單據"_s);
    EXPECT_EQ(w->lineGoods(), (QStringList{u"G31"_s, u"G32"_s}));
    EXPECT_TRUE(ui.texts().isEmpty());

    // --- edit and save -------------------------------------------------------------------------------------
    press(w->toolbar, cmdmenu::Edit);
    w->remark->setFocus();
    w->remark->clear();
    w->remark->insert(u"改好了"_s); // typed (keyClicks knows ASCII only)
    ui.answer({runtime::AnswerNo});
    press(w->toolbar, cmdmenu::Save);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP WHERE tradeno = 'A003' AND remark = '改好了'"_s), 1);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);

    // --- delete the last document: the one before it is shown, next and last off ------------------------------
    ui.reset();
    ui.answer({runtime::AnswerYes});
    press(w->toolbar, cmdmenu::Delete);
    EXPECT_EQ(ui.texts(), QStringList{u"Y是否確定刪除?"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP WHERE tradeno = 'A003'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OPITEM WHERE tradeno = 'A003'"_s), 0);
    EXPECT_EQ(w->pcondflag(), framework::CondDeleting);
    EXPECT_EQ(w->shownNumber(), u"A002"_s);
    EXPECT_EQ(w->remark->text(), u"單據2"_s);
    EXPECT_EQ(w->lineGoods(), (QStringList{u"G21"_s, u"G22"_s}));
    EXPECT_EQ(navMap(w->pointer), u"11001"_s);
    EXPECT_EQ(enabledMap(w->toolbar), u"111110011"_s);

    // --- and the ends again on what is left ------------------------------------------------------------------
    ui.reset();
    press(w->pointer, fpointer::Back);
    EXPECT_EQ(w->shownNumber(), u"A001"_s);
    EXPECT_EQ(navMap(w->pointer), u"11111"_s); // a plain step does not know it reached the top
    press(w->pointer, fpointer::Back);
    EXPECT_EQ(ui.texts(), QStringList{u"S已最上一筆"_s});
    EXPECT_EQ(w->shownNumber(), u"A001"_s);
    EXPECT_EQ(navMap(w->pointer), u"00111"_s);
}

// A main key box that takes no entry (a number the save draws; in editing, the kept number) leaves the clerk at the
// first box after it that does, past a box that only shows a value; the box that takes one still gets the focus.
TEST_F(DocumentWindowTest, NewAndEditStartAtTheFirstBoxThatTakesAnEntry)
{
    addSales(1);
    SalesWindow *w = openSales();
    auto *shown = new QLineEdit(w); // a customer's name beside its code
    shown->setObjectName(u"shown"_s);
    shown->setReadOnly(true);
    w->layout()->addWidget(shown);
    QWidget::setTabOrder(w->key->text1(), shown);
    QWidget::setTabOrder(shown, w->remark);
    struct Case
    {
        const char *what;
        cmdmenu::Button button;
        bool keyOpen;
        QWidget *focused;
    } cases[] = {
        {"New, the number typed", cmdmenu::New, true, w->key->text1()},
        {"New, the number drawn at the save", cmdmenu::New, false, w->remark},
        {"Edit", cmdmenu::Edit, true, w->remark},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        w->key->setEnabled(c.keyOpen);
        press(w->toolbar, c.button);
        EXPECT_EQ(QApplication::focusWidget(), c.focused);
        press(w->toolbar, cmdmenu::Undo);
        ASSERT_EQ(w->pcondflag(), framework::CondBrowsing);
    }
}

TEST_F(DocumentWindowTest, AnExistingNumberIsRefusedInTheKeyBoxBeforeTheSave)
{
    addSales(1);
    SalesWindow *w = openSales();
    press(w->toolbar, cmdmenu::New);
    QTest::keyClicks(w->key->text1(), u"A001"_s);
    press(w->toolbar, cmdmenu::Save); // leaving the box refuses; the save does not run
    EXPECT_EQ(ui.texts(), QStringList{u"S此編號已存在檔內"_s});
    EXPECT_EQ(QApplication::focusWidget(), w->key->text1());
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP"_s), 1);

    // Undo is never held back by the box.
    press(w->toolbar, cmdmenu::Undo);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(w->shownNumber(), u"A001"_s);
    EXPECT_EQ(ui.texts().size(), 1);
}

} // namespace

// A document saved just now and deleted at once: the window shows the document that follows it in number order
// (not the last of the file, where the new row stood in the window's buffer until it was read again).
TEST_F(DocumentWindowTest, ADocumentDeletedRightAfterItsSaveGivesWayToTheNextNumber)
{
    addSales(4);
    SalesWindow *w = openSales();
    w->setPdelask(false);
    press(w->toolbar, cmdmenu::New);
    QTest::keyClicks(w->key->text1(), u"A0015"_s);
    w->addLine(u"G151"_s);
    ui.answer({runtime::AnswerNo}); // no next document after the save
    press(w->toolbar, cmdmenu::Save);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM OUTP WHERE tradeno = 'A0015'"_s), 1);
    ASSERT_EQ(w->currentNumber(), u"A0015"_s);
    press(w->toolbar, cmdmenu::Delete);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP WHERE tradeno = 'A0015'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OPITEM WHERE tradeno = 'A0015'"_s), 0);
    EXPECT_EQ(w->currentNumber(), u"A002"_s);
    EXPECT_EQ(w->shownNumber(), u"A002"_s);
    EXPECT_EQ(w->lineGoods(), (QStringList{u"G21"_s, u"G22"_s}));
    press(w->pointer, fpointer::Back);
    EXPECT_EQ(w->currentNumber(), u"A001"_s);
}
