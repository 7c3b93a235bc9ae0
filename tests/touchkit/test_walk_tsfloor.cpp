// The demo floor plan tsfloor walked as a waiter does, from the 觸控 pad of the main frame, by touches and keys: an
// order at A1 (class3 answered by its typed code, output4 saved by Alt+S with its people typed), the table shown
// dining with its people and amount; a move to A7; A7 split in three in the split window by its Alt keys; the table
// cleared and the split undone; and the smaller tile qvtablebtn moving A3 to B1 in English mode.
#include "floorfixture.h"

#include "framework/keyboxes.h"
#include "framework/mainframe.h"
#include "touchkit/floor/tableorder.h"
#include "touchkit/tsorder.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

namespace {

using namespace touchtest;
using touchkit::tsfloor;

class TsfloorWalk : public FloorTest
{
protected:
    void TearDown() override
    {
        FloorTest::TearDown();
        m_frame.reset();
    }
    tsfloor *openFromPad() { return qobject_cast<tsfloor *>(openFromTouchPad(m_frame, Qt::Key_D, u"tsfloor"_s)); }
    std::unique_ptr<framework::MainFrame> m_frame;
};

TEST_F(TsfloorWalk, OrderMoveSplitClearAndUndoByTouches)
{
    runtime::Settings::instance().setMark(u'8', 369, 1, u"0"_s);
    runtime::Settings::instance().setMark(u'7', 323, 1, u"1"_s);
    setTable(u"A"_s, u"A1"_s, u"usetime = 120"_s, {});
    tsfloor *w = openFromPad();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->pnowareano().trimmed(), u"A"_s);

    // The order: class3 takes the typed code, output4 the people and a line, Alt+S saves it.
    bool saved = false;
    testsupport::whenModalShows([&](QWidget *check) {
        EXPECT_EQ(qobject_cast<framework::stdforms *>(check)->formSetName(), u"class3"_s);
        testsupport::whenModalShows([&](QWidget *order) {
            auto *host = qobject_cast<touchkit::tsorder *>(order);
            ASSERT_TRUE(host && host->tableOrder());
            touchkit::OrderLine line;
            line.goodname2 = u"牛肉麵"_s;
            line.tradeqty = engine::Decimal::fromInt(2);
            line.saleprice = engine::Decimal::fromInt(150);
            ASSERT_TRUE(host->appendLine(line));
            EXPECT_TRUE(testsupport::waitForFocus(u"getkey12"_s));
            testsupport::key(Qt::Key_A, Qt::ControlModifier);
            testsupport::type(u"4"_s);
            testsupport::alt('S');
            saved = true;
        });
        testsupport::type(u"S01"_s);
        testsupport::key(Qt::Key_Return);
    });
    testsupport::click(tile(w, 1)->execbtn());
    ASSERT_TRUE(testsupport::waitFor([&] { return saved && w->timer1()->isActive(); }));
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    touchkit::TableTile *a1 = tile(w, 1);
    EXPECT_EQ(a1->shownState(), u"用餐中"_s);
    EXPECT_EQ(a1->tbinpno()->text(), u"4人$300"_s);
    EXPECT_EQ(a1->tbintime()->text(), u"11:45"_s);
    EXPECT_EQ(row(u"A"_s, u"A1"_s).opmark, 0);
    EXPECT_EQ(db().scalar(u"SELECT salesno FROM TOUTP"_s).toString().trimmed(), u"S01"_s);

    // The move to A7, answered Yes.
    testsupport::click(w->commandButton(3));
    testsupport::click(tile(w, 1)->execbtn());
    m_ui.answer({runtime::AnswerYes});
    testsupport::click(tile(w, 7)->execbtn());
    EXPECT_EQ(texts(), (QStringList{u"Y確定換桌至A7?"_s, u"S換桌完成!"_s}));
    EXPECT_EQ(db().scalar(u"SELECT deskno FROM TOUTP"_s).toString().trimmed(), u"A7"_s);
    EXPECT_EQ(row(u"A"_s, u"A7"_s).inpeople, 4);
    EXPECT_EQ(row(u"A"_s, u"A1"_s).nowcond, QString());
    w->repaintTiles();
    EXPECT_EQ(tile(w, 7)->shownState(), u"用餐中"_s);

    // A7 split in three: the split window's Alt keys add two pieces and confirm.
    m_ui.reset();
    testsupport::click(w->commandButton(4));
    testsupport::whenModalShows([](QWidget *split) {
        EXPECT_EQ(qobject_cast<framework::stdforms *>(split)->formSetName(), u"sptable"_s);
        testsupport::alt('A');
        testsupport::alt('A');
        testsupport::alt('O');
    });
    testsupport::click(tile(w, 7)->execbtn());
    EXPECT_EQ(texts(), QStringList{u"WA7拆桌作業完成!"_s});
    ASSERT_TRUE(w->tile(11) && w->tile(12));
    EXPECT_EQ(row(u"A"_s, u"A7-1"_s).pkno, 11);
    EXPECT_EQ(w->tile(12)->tbname()->text(), u"A7-2"_s);

    // Paid and cleared, then the split undone.
    testsupport::click(w->commandButton(1));
    testsupport::click(tile(w, 7)->execbtn());
    testsupport::click(w->findChild<framework::scmdbtn *>(u"okbtn"_s));
    EXPECT_EQ(row(u"A"_s, u"A7"_s).nowcond, QString());
    m_ui.reset();
    m_ui.answer({runtime::AnswerYes});
    testsupport::click(w->commandButton(4));
    testsupport::click(tile(w, 7)->execbtn());
    EXPECT_EQ(texts(), (QStringList{u"Y確定執行還原拆桌處理?"_s, u"S桌位併桌已取消完成!"_s}));
    EXPECT_TRUE(testsupport::waitFor([&] { return !w->tile(11) && !w->tile(12); }));
    EXPECT_EQ(rows(u"TSTABLE"_s), 7);
    EXPECT_EQ(tile(w, 7)->geometry().topLeft(), QPoint(210, 10));
}

TEST_F(TsfloorWalk, TheSmallerTileMovesA3ToB1InEnglish)
{
    runtime::Settings::instance().setMark(u'0', 97, 1, u"!"_s);
    setTable(u"A"_s, u"A3"_s, u"intime = '11:00', inpeople = 3, tamount = 4500000, tbcolor = 255"_s, {});
    setTable(u"B"_s, u"B1"_s, u"tbcolor = 65280"_s, {});
    addOrder(u"0000000001"_s, u"A3"_s);
    framework::registerWindow(u"tsfloor"_s, [] { return new tsfloor(nullptr, tsfloor::Tiles::AreaRows); });
    tsfloor *w = openFromPad();
    ASSERT_TRUE(w);
    EXPECT_TRUE(qobject_cast<touchkit::qvtablebtn *>(tile(w, 3)));
    EXPECT_EQ(tile(w, 3)->shownState(), u"Dine In"_s);
    // Commands 2, 4, 5 and 6 do nothing and leave the timer stopped.
    for (int command : {2, 4, 5, 6}) {
        testsupport::click(w->commandButton(command));
        testsupport::click(tile(w, 3)->execbtn());
        EXPECT_TRUE(texts().isEmpty()) << command;
        EXPECT_TRUE(w->ppklist().isEmpty()) << command;
        EXPECT_FALSE(w->timer1()->isActive()) << command;
    }
    // Ordering opens output4 without a mark: the window answered by its close.
    testsupport::click(w->commandButton(0));
    testsupport::whenModalShows([](QWidget *order) { qobject_cast<framework::stdforms *>(order)->release(); });
    testsupport::click(tile(w, 3)->execbtn());
    EXPECT_EQ(tile(w, 3)->shownState(), u"Dine In"_s);
    EXPECT_EQ(tile(w, 3)->tbinpno()->text(), u"3人$450"_s);
    EXPECT_EQ(row(u"A"_s, u"A3"_s).opmark, 0);
    // The move to B1 in the other area.
    testsupport::click(w->commandButton(3));
    testsupport::click(tile(w, 3)->execbtn());
    EXPECT_EQ(w->floorState().poldpkno, 3);
    testsupport::click(w->areaButton(u"B"_s));
    m_ui.answer({runtime::AnswerYes});
    testsupport::click(tile(w, 1)->execbtn());
    EXPECT_EQ(texts(), (QStringList{u"YChange table to B1?"_s, u"SIn other tables to complete!"_s}));
    const touchkit::TableRow a3 = row(u"A"_s, u"A3"_s), b1 = row(u"B"_s, u"B1"_s);
    EXPECT_EQ(a3.intime, QString());
    EXPECT_EQ(a3.inpeople, 0);
    EXPECT_EQ(b1.intime, u"11:00"_s);
    EXPECT_EQ(b1.inpeople, 3);
    EXPECT_EQ(b1.tamount, engine::Decimal::fromInt(450));
    EXPECT_EQ(a3.tbcolor, 255) << "the colours stay";
    EXPECT_EQ(b1.tbcolor, 65280);
    EXPECT_EQ(deskOf(u"0000000001"_s), u"B1"_s);
    // Within the area the source is reset at once: B1 to B3.
    testsupport::click(w->commandButton(3));
    testsupport::click(tile(w, 1)->execbtn());
    m_ui.answer({runtime::AnswerYes});
    testsupport::click(tile(w, 3)->execbtn());
    EXPECT_EQ(tile(w, 1)->execbtn()->mark(), touchkit::TileMark::None);
    EXPECT_EQ(tile(w, 1)->pnowcond(), QString());
    EXPECT_EQ(row(u"B"_s, u"B3"_s).inpeople, 3);
    // Clearing twice: the English refusal.
    m_ui.reset();
    testsupport::click(w->commandButton(1));
    testsupport::click(tile(w, 3)->execbtn());
    testsupport::click(tile(w, 3)->execbtn());
    EXPECT_EQ(texts(), QStringList{u"WThis table has been selected,do not have to repeat the selected"_s});
}

} // namespace
