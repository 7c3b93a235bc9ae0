// The demo touch host tsorder walked as a clerk does, from the 觸控 pad of the main frame: the menu book's first
// fill, touches on kind and menu tiles, the page turns of kinds and dishes, a kind tile reached by Tab and pressed
// by Space, New, lines, Save and Undo by their Alt keys; the 1,000th line refused with nothing written; a failed
// save keeping every entry; a container too small to page refusing the opening.
#include "touchfixture.h"

#include "engine/cursor.h"
#include "framework/inputboxes.h"
#include "framework/mainframe.h"
#include "support/keyboard.h"
#include "touchkit/menubook/tiles.h"
#include "touchkit/tsorder.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

namespace {

using namespace touchtest;
using touchkit::gmenubtn;
using touchkit::kmenubtn;
using touchkit::mmenubtn;
using touchkit::pointbtn;
using touchkit::TileContainer;

// A dish line of kind 1 of book A, as a dish tile orders it.
touchkit::OrderLine dish(const QString &goods, const QString &name, int key)
{
    touchkit::OrderLine line;
    line.goodno = goods;
    line.goodname2 = name;
    line.tsmno = u"A"_s;
    line.tskno = 1;
    line.tsgno = key;
    line.saleprice = engine::Decimal::fromInt(100);
    return line;
}

class TsorderWalk : public TouchTest
{
protected:
    void TearDown() override
    {
        TouchTest::TearDown();
        m_frame.reset();
    }
    // tsorder opened as the clerk opens it: Alt+T on the main frame, then the demo host's bar.
    touchkit::tsorder *openFromPad()
    {
        m_frame = std::make_unique<framework::MainFrame>();
        touchkit::installTouchMenu(m_frame->menuBar());
        m_frame->show();
        EXPECT_TRUE(testsupport::activate(m_frame.get()));
        // The frame's area holds the focus while no window is open.
        m_frame->mdiArea()->setFocus();
        EXPECT_TRUE(testsupport::waitFor([this] { return testsupport::focused() == m_frame->mdiArea(); }));
        testsupport::alt('T');
        EXPECT_TRUE(testsupport::waitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        // The open pad takes the keys (a popup is in front of every window).
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_O);
        return qobject_cast<touchkit::tsorder *>(testsupport::waitForWindow(u"tsorder"_s));
    }
    static TileContainer *box(touchkit::tsorder *w, const char *name)
    {
        return w->container(QString::fromLatin1(name));
    }
    static QStringList shown(TileContainer *c) { return shownCaptions(c); }
    static pointbtn *point(TileContainer *c) { return qobject_cast<pointbtn *>(c->point1()); }
    static void touch(QWidget *tile) { touchTile(tile); }
    std::unique_ptr<framework::MainFrame> m_frame;
};

TEST_F(TsorderWalk, MenuBookTouchedPagedAndWalkedByKeys)
{
    touchkit::tsorder *w = openFromPad();
    ASSERT_TRUE(w);
    TileContainer *kinds = box(w, "kindctn");
    TileContainer *dishes = box(w, "goodctn");
    // The first fill: three books; book A's nine kinds at N 9: kinds 1–8, tile 9 hidden, point1 for kinds.
    EXPECT_EQ(shown(box(w, "menuctn")), (QStringList{u"中餐"_s, u"西餐"_s, u"飲料"_s}));
    EXPECT_TRUE(point(box(w, "menuctn"))->isHidden());
    EXPECT_EQ(w->ptsmenuno.trimmed(), u"A"_s);
    EXPECT_EQ(w->ptskpage, 2);
    EXPECT_EQ(shown(kinds).size(), 8);
    EXPECT_TRUE(kinds->tile(9)->isHidden());
    ASSERT_FALSE(point(kinds)->isHidden());
    EXPECT_EQ(point(kinds)->ppmode, 2);
    // Kind 1's seventeen dishes: three pages, each priced at its goods' list price.
    EXPECT_EQ(w->ptskno, 1);
    EXPECT_EQ(w->ptsgpage, 3);
    EXPECT_EQ(w->ptsgno, 1);
    EXPECT_EQ(point(dishes)->ppmode, 3);
    auto *first = dishes->tileAs<gmenubtn>(1);
    EXPECT_EQ(first->gprice()->text(), touchkit::dishPriceText(engine::Decimal::fromInt(110)));

    // Next on the kinds shows kind 9 and leaves the dishes and the current keys.
    testsupport::click(point(kinds)->nextbtn());
    EXPECT_EQ(shown(kinds), QStringList{u"類別9"_s});
    EXPECT_EQ(w->ptskpagen, 2);
    EXPECT_EQ(w->ptskno, 1);
    EXPECT_EQ(shown(dishes).first(), u"菜1"_s);
    // Next on the last page shows it again.
    testsupport::click(point(kinds)->nextbtn());
    EXPECT_EQ(shown(kinds), QStringList{u"類別9"_s});
    EXPECT_EQ(w->ptskpagen, 2);
    testsupport::click(point(kinds)->backbtn());
    EXPECT_EQ(shown(kinds).size(), 8);
    EXPECT_EQ(w->ptskpagen, 1);

    // The dishes paged to 3: dish 17 at its goods' price (170 + 100) after the turns.
    testsupport::click(point(dishes)->nextbtn());
    testsupport::click(point(dishes)->nextbtn());
    EXPECT_EQ(w->ptsgpagen, 3);
    EXPECT_EQ(shown(dishes), QStringList{u"菜17"_s});
    EXPECT_EQ(first->gprice()->text(), touchkit::dishPriceText(engine::Decimal::fromInt(270)));
    EXPECT_EQ(w->ptsgno, 1) << "paging the dishes leaves the current dish";
    // Back on page 2 shows dishes 9–16, point1 with them.
    testsupport::click(point(dishes)->backbtn());
    EXPECT_EQ(shown(dishes).first(), u"菜9"_s);
    EXPECT_FALSE(point(dishes)->isHidden());
    testsupport::click(point(dishes)->nextbtn());

    // Another kind, reached by Tab and pressed by Space: its first page; a dish whose goods' list price is 0 and one
    // without goods show their own prices.
    QWidget *kind2 = kinds->tileAs<kmenubtn>(2)->touchArea();
    testsupport::click(kinds->tileAs<kmenubtn>(1)->touchArea());
    for (int i = 0; i < 40 && testsupport::focused() != kind2; ++i)
        testsupport::key(Qt::Key_Tab);
    ASSERT_EQ(testsupport::focused(), kind2);
    testsupport::key(Qt::Key_Space);
    EXPECT_EQ(w->ptskno, 2);
    EXPECT_EQ(w->ptsgpagen, 1);
    EXPECT_EQ(w->ptsgpage, 1);
    EXPECT_EQ(shown(dishes), (QStringList{u"時價魚"_s, u"自製甜點"_s}));
    EXPECT_EQ(first->gprice()->text(), touchkit::dishPriceText(engine::Decimal::fromInt(380)));
    EXPECT_EQ(dishes->tileAs<gmenubtn>(2)->gprice()->text(), touchkit::dishPriceText(engine::Decimal::fromInt(60)));
    EXPECT_TRUE(point(dishes)->isHidden());

    // Book B: its own dish 1, not book A's of the same key.
    touch(box(w, "menuctn")->tile(2));
    EXPECT_EQ(w->ptsmenuno.trimmed(), u"B"_s);
    EXPECT_EQ(shown(kinds), QStringList{u"主餐"_s});
    EXPECT_EQ(shown(dishes), QStringList{u"牛排"_s});
    EXPECT_EQ(dishes->tileAs<gmenubtn>(1)->ptsgno, 1);
    // Book C has no kinds: the kind row empty, the kind kept, the dishes of that kind number in book C (none).
    touch(box(w, "menuctn")->tile(3));
    EXPECT_TRUE(shown(kinds).isEmpty());
    EXPECT_TRUE(point(kinds)->isHidden());
    EXPECT_EQ(w->ptskpage, 0);
    EXPECT_EQ(w->ptskpagen, 1);
    EXPECT_EQ(w->ptskno, 1);
    EXPECT_TRUE(shown(dishes).isEmpty());

    // New, two lines, Save by the Alt keys: the order and its lines stored in one go.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    ASSERT_TRUE(w->appendLine(dish(u"TSG001"_s, u"菜1"_s, 1)));
    ASSERT_TRUE(w->appendLine(dish(u"TSG002"_s, u"菜2"_s, 2)));
    testsupport::alt('S');
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(rows(u"TOUTP"_s), 1);
    EXPECT_EQ(rows(u"TOPITEM"_s), 2);
    EXPECT_EQ(
        db().scalar(u"SELECT group_concat(pkno || '/' || bpkno || '/' || line_no, ' ') FROM TOPITEM"_s).toString(),
        u"1/1/10 2/2/20"_s);
    EXPECT_EQ(db().scalar(u"SELECT imaxno || '/' || bmaxno FROM TOUTP"_s).toString(), u"2/2"_s);
    // Another New given up by Undo writes nothing.
    testsupport::alt('A');
    ASSERT_TRUE(w->appendLine(dish(u"TSG003"_s, u"菜3"_s, 3)));
    testsupport::alt('U');
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(rows(u"TOUTP"_s), 1);
    EXPECT_EQ(rows(u"TOPITEM"_s), 2);
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
}

TEST_F(TsorderWalk, TheThousandthLineIsRefusedWithNothingWritten)
{
    exec(u"INSERT INTO TOUTP (tradeno, imaxno) VALUES ('0000000001', 998)"_s);
    for (int i = 1; i <= 998; ++i)
        exec(u"INSERT INTO TOPITEM (tradeno, line_no, pkno, goodname2) VALUES ('0000000001', ?, ?, 'x')"_s,
             {i * 10, i});
    touchkit::tsorder *w = openFromPad();
    ASSERT_TRUE(w);
    engine::ViewCursor *lines = w->session()->viewCursor(u"opitem_v"_s);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->rowCount(), 998);
    w->setPcondflag(framework::CondEditing);
    // The 999th is taken, the 1,000th refused before anything is written.
    ASSERT_TRUE(w->appendLine(dish(u"TSG001"_s, u"菜1"_s, 1)));
    EXPECT_EQ(lines->rowCount(), 999);
    EXPECT_FALSE(w->appendLine(dish(u"TSG002"_s, u"菜2"_s, 2)));
    EXPECT_EQ(m_ui.texts(), QStringList{u"W點菜明細已達 999 筆,無法再加入"_s});
    EXPECT_EQ(lines->rowCount(), 999);
    EXPECT_EQ(rows(u"TOPITEM"_s), 998);
    EXPECT_TRUE(w->saveOrder());
    EXPECT_EQ(rows(u"TOPITEM"_s), 999);
    EXPECT_EQ(db().scalar(u"SELECT max(line_no) FROM TOPITEM"_s).toInt(), 9990);
}

// An order whose stored lines left a number out between them (a line taken out and saved): a new line takes one above
// the greatest number, never the number of a line the order holds.
TEST_F(TsorderWalk, ANewLineNeverTakesTheNumberOfAnother)
{
    exec(u"INSERT INTO TOUTP (tradeno, imaxno, bmaxno) VALUES ('0000000001', 2, 2)"_s);
    exec(u"INSERT INTO TOPITEM (tradeno, line_no, pkno, bpkno, goodname2) VALUES ('0000000001', 10, 1, 1, 'a'), "
         "('0000000001', 30, 2, 2, 'b')"_s);
    touchkit::tsorder *w = openFromPad();
    ASSERT_TRUE(w);
    w->setPcondflag(framework::CondEditing);
    ASSERT_TRUE(w->appendLine(dish(u"TSG001"_s, u"菜1"_s, 1)));
    EXPECT_TRUE(w->saveOrder());
    EXPECT_EQ(
        db().scalar(u"SELECT group_concat(pkno || '/' || line_no, ' ') FROM TOPITEM ORDER BY line_no"_s).toString(),
        u"1/10 2/30 3/40"_s);
}

// An order number another workstation stored meanwhile fails the save; the order and its lines stay in the window
// to be saved again.
TEST_F(TsorderWalk, AFailedSaveKeepsEveryEntry)
{
    touchkit::tsorder *w = openFromPad();
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_TRUE(w->appendLine(dish(u"TSG001"_s, u"菜1"_s, 1)));
    exec(u"INSERT INTO TOUTP (tradeno) VALUES ('0000000001')"_s);
    testsupport::alt('S');
    ASSERT_EQ(m_ui.texts().size(), 1);
    EXPECT_TRUE(m_ui.texts()[0].startsWith(u"S存檔不成功"_s)) << m_ui.texts()[0].toStdString();
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->session()->viewCursor(u"opitem_v"_s)->rowCount(), 1);
    EXPECT_EQ(rows(u"TOPITEM"_s), 0);
    // The other order gone, the same entries save.
    exec(u"DELETE FROM TOUTP"_s);
    testsupport::alt('S');
    EXPECT_EQ(rows(u"TOUTP"_s), 1);
    EXPECT_EQ(rows(u"TOPITEM"_s), 1);
}

TEST_F(TsorderWalk, AContainerTooSmallToPageStopsTheOpening)
{
    auto *w = new touchkit::tsorder(nullptr, 9, 1, 9);
    EXPECT_FALSE(w->open());
    EXPECT_EQ(m_ui.texts(), QStringList{u"W觸控區 kindctn 的按鈕少於 2 個,無法分頁,請修改畫面"_s});
}

// Every bar of the 觸控 pad that names a window opens a registered one; the pad holds the demo hosts and the sample
// loader only.
TEST_F(TsorderWalk, EveryBarOfTheTouchPadOpensARegisteredWindow)
{
    QMenuBar bar;
    QMenu *pad = touchkit::installTouchMenu(&bar);
    QStringList windows;
    for (QAction *a : pad->actions())
        if (!a->data().toString().isEmpty())
            windows << a->data().toString();
    ASSERT_EQ(windows.size(), touchkit::demoHosts().size());
    for (const QString &name : windows)
        EXPECT_TRUE(framework::isWindowRegistered(name)) << name.toStdString();
}

// The sample set goes only into an empty touch menu; goods codes the firm has keep their rows.
TEST_F(TsorderWalk, TheSampleSetLoadsOnlyIntoAnEmptyMenu)
{
    QString error;
    EXPECT_FALSE(touchkit::loadSampleSet(db(), &error));
    EXPECT_EQ(error, u"觸控菜單已有資料,範例資料不載入"_s);
    EXPECT_EQ(rows(u"TSMMG"_s), 20);
    exec(u"DELETE FROM TSMENU"_s);
    exec(u"DELETE FROM TSMMK"_s);
    exec(u"DELETE FROM TSMMG"_s);
    exec(u"UPDATE GOODS SET goodname = 'mine' WHERE goodno = 'TSG001'"_s);
    ASSERT_TRUE(touchkit::loadSampleSet(db(), &error)) << error.toStdString();
    EXPECT_EQ(rows(u"GOODS WHERE goodno = 'TSG001'"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT goodname FROM GOODS WHERE goodno = 'TSG001'"_s).toString(), u"mine"_s);
}

} // namespace
