// Opening a table and ordering: the salesperson (the login user's waiter, class2 or class3), the ordering mark
// taken by one statement and cleared however the ordering window ends, another station's mark, the workstation
// identity, A1 and A10 apart, a merge's tables brought in line, the second-screen start, and output4 (tsorder for a
// table) whose save writes the table in its own transaction.
#include "floorfixture.h"

#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/keyboxes.h"
#include "runtime/workstation.h"
#include "touchkit/display/secondscreen.h"
#include "touchkit/floor/secondstart.h"
#include "touchkit/floor/tableorder.h"
#include "touchkit/tsorder.h"

namespace {

using namespace touchtest;

class FloorOrder : public FloorTest
{
protected:
    void TearDown() override
    {
        touchkit::setProgramStarter({});
        runtime::env()._xscr2prog.clear();
        FloorTest::TearDown();
    }
    // output4 answered by writing `number` as a saved order would, noting the mark it found on its own table.
    void orderWrites(AnsweredFloor *w, const QString &number, const QString &intime)
    {
        w->dialog = [this, number, intime](const QString &name, const QVariantList &args) -> std::optional<QString> {
            if (name != u"output4"_s)
                return QString();
            const touchkit::TableRow r = row(u"A"_s, args.value(2).toString());
            marks << u"%1 %2"_s.arg(r.opmark).arg(r.opuser);
            marks << u"A10 %1"_s.arg(row(u"A"_s, u"A10"_s).opmark);
            setTable(u"A"_s, number, u"nowcond = ?, intime = ?, inpeople = 4, tamount = 10000000, prncond = 1"_s,
                     {u"用餐中"_s, intime});
            return QString();
        };
    }
    QStringList marks;
};

TEST_F(FloorOrder, TheWaiterOrdersUnderTheMarkAndTheTileShowsTheTable)
{
    setTable(u"A"_s, u"A1"_s, u"usetime = 120"_s, {});
    setTime(QTime(11, 45));
    AnsweredFloor *w = openFloor();
    orderWrites(w, u"A1"_s, u"10:00"_s);
    touch(w, 1);
    ASSERT_EQ(w->calls, QStringList{u"output4"_s});
    EXPECT_EQ(w->callArgs.first(), (QVariantList{5, 1, u"A1"_s, u"11:45"_s, u"A"_s, u"S01"_s, false}));
    EXPECT_EQ(marks, (QStringList{u"1 RUN-1"_s, u"A10 0"_s}));
    EXPECT_EQ(row(u"A"_s, u"A1"_s).opmark, 0) << "the mark goes when the window closes";
    EXPECT_EQ(row(u"A"_s, u"A1"_s).opuser, QString());
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    auto *a1 = qobject_cast<touchkit::tablebtn *>(tile(w, 1));
    EXPECT_EQ(a1->shownState(), u"用餐中"_s);
    EXPECT_EQ(a1->tbinpno()->text(), u"4人$1000"_s);
    EXPECT_EQ(a1->tbintime()->text(), u"10:00"_s);
    EXPECT_EQ(a1->timebar()->width(), 70) << "0.875 of the body";
    EXPECT_TRUE(a1->notelight()->isVisibleTo(a1));
    EXPECT_TRUE(a1->prnlight()->isVisibleTo(a1));
    EXPECT_EQ(a1->fillColour(), w->colours.use);
    EXPECT_TRUE(w->timer1()->isActive());
    EXPECT_EQ(tile(w, 10)->shownState(), QString()) << "A10 is not A1";

    // The window that did not open leaves no mark either.
    w->dialog = [](const QString &, const QVariantList &) { return std::nullopt; };
    touch(w, 3);
    EXPECT_EQ(row(u"A"_s, u"A3"_s).opmark, 0);
    // A stale mark of this same station is taken over and given back.
    setTable(u"A"_s, u"A3"_s, u"opmark = 1, opuser = 'RUN-1'"_s, {});
    w->calls.clear();
    touch(w, 3);
    EXPECT_EQ(w->calls, QStringList{u"output4"_s});
    EXPECT_EQ(row(u"A"_s, u"A3"_s).opmark, 0);
}

TEST_F(FloorOrder, AnotherStationsMarkRefusesTheWindowAndTheIdentityFollowsTheSetting)
{
    setTable(u"A"_s, u"A1"_s, u"opmark = 1, opuser = 'POS-9'"_s, {});
    AnsweredFloor *w = openFloor();
    orderWrites(w, u"A1"_s, u"10:00"_s);
    touch(w, 1);
    EXPECT_EQ(texts(), QStringList{u"S目前此桌POS-9已在點餐中"_s});
    EXPECT_TRUE(w->calls.isEmpty());
    EXPECT_EQ(row(u"A"_s, u"A1"_s).opuser, u"POS-9"_s) << "another station's mark stays";
    EXPECT_TRUE(w->timer1()->isActive());
    // With 0/96 "!" the machine name is the identity.
    runtime::Settings::instance().setMark(u'0', 96, 1, u"!"_s);
    touch(w, 3);
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks.first(), u"1 "_s + runtime::workstationMachine(runtime::workstationId()));
}

TEST_F(FloorOrder, TheSalespersonComesFromTheCheckWindowsOrTheWaiterList)
{
    setTable(u"A"_s, u"A1"_s, u"nowcond = ?, intime = '11:00', inpeople = 2"_s, {u"待結帳"_s});
    AnsweredFloor *w = openFloor();
    // No waiter for the login user: no window, the tile still repainted from its row.
    exec(u"DELETE FROM PSUSERMARK"_s);
    setTable(u"A"_s, u"A1"_s, u"inpeople = 6"_s, {});
    touch(w, 1);
    EXPECT_EQ(texts(), QStringList{u"S請輸入正確的資訊"_s});
    EXPECT_TRUE(w->calls.isEmpty());
    EXPECT_EQ(tile(w, 1)->tbinpno()->text(), u"6人"_s);
    EXPECT_EQ(row(u"A"_s, u"A1"_s).opmark, 0);
    // 8/369 "0": class3 (7/323 not "0"), here leaving no salesperson.
    runtime::Settings::instance().setMark(u'8', 369, 1, u"0"_s);
    runtime::Settings::instance().setMark(u'7', 323, 1, u"1"_s);
    w->dialog = [](const QString &, const QVariantList &) { return std::optional<QString>(QString()); };
    m_ui.reset();
    touch(w, 1);
    EXPECT_EQ(w->calls, QStringList{u"class3"_s});
    EXPECT_EQ(texts(), QStringList{u"S請輸入正確的資訊"_s});
    // class2 (7/323 "0") with a salesperson and a number kept.
    runtime::Settings::instance().setMark(u'7', 323, 1, u"0"_s);
    w->dialog = [](const QString &name, const QVariantList &) {
        return std::optional<QString>(name == u"class2"_s ? u"S01\t12"_s : QString());
    };
    w->calls.clear();
    w->callArgs.clear();
    touch(w, 1);
    EXPECT_EQ(w->calls, (QStringList{u"class2"_s, u"output4"_s}));
    EXPECT_EQ(w->callArgs.last().value(5), u"S01"_s);
    EXPECT_EQ(w->floorState().xSchno, u"12"_s);
    // A reserved table: the message, no window, the timer again.
    setTable(u"A"_s, u"A3"_s, u"nowcond = ?"_s, {u"保留中"_s});
    w->repaintTiles();
    m_ui.reset();
    w->calls.clear();
    touch(w, 3);
    EXPECT_EQ(texts(), QStringList{u"W本桌保留中,無法執行點餐作業!"_s});
    EXPECT_TRUE(w->calls.isEmpty());
    EXPECT_TRUE(w->timer1()->isActive());
    // A tile whose row is gone: the window opens, no mark is written anywhere.
    exec(u"DELETE FROM TSTABLE WHERE tableno = 'A7'"_s);
    touch(w, 7);
    EXPECT_EQ(w->calls, (QStringList{u"class2"_s, u"output4"_s}));
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM TSTABLE WHERE opmark = 1"_s).toInt(), 0);
}

TEST_F(FloorOrder, TheMainTableOfAMergeBringsItsTablesInLine)
{
    setTable(u"A"_s, u"A1"_s, u"tablebind = 1, usetime = 60"_s, {});
    setTable(u"A"_s, u"A3"_s, u"tablebind = 1, btableno = 'A1'"_s, {});
    setTime(QTime(19, 30));
    AnsweredFloor *w = openFloor();
    orderWrites(w, u"A1"_s, u"19:00"_s);
    touch(w, 1);
    const touchkit::TableRow a3 = row(u"A"_s, u"A3"_s);
    EXPECT_EQ(a3.nowcond, u"用餐中"_s);
    EXPECT_EQ(a3.intime, u"19:00"_s);
    EXPECT_EQ(a3.inpeople, 4);
    EXPECT_EQ(a3.tamount, engine::Decimal::fromInt(1000));
    auto *t = qobject_cast<touchkit::tablebtn *>(tile(w, 3));
    EXPECT_EQ(t->tbinpno()->text(), u"4人$1000"_s);
    EXPECT_EQ(t->shownState(), u"用餐中"_s);
    EXPECT_EQ(t->timebar()->width(), tile(w, 1)->bodyWidth() / 2);
    EXPECT_EQ(tile(w, 7)->shownState(), QString()) << "a table not merged stays as it was";
}

TEST_F(FloorOrder, TheSecondScreenStartsOnceAndOnlyWhenItsProgramStarted)
{
    runtime::Settings::instance().setMark(u'3', 91, 1, u"2"_s);
    QStringList started;
    bool starts = true;
    touchkit::setProgramStarter([&](const QString &program) {
        started << program;
        return starts;
    });
    const QString file = touchkit::secondScreenFile(db().dataFolder());
    touchkit::SecondScreen screen(file, false);
    AnsweredFloor *w = openFloor();
    w->dialog = [](const QString &, const QVariantList &) { return std::optional<QString>(QString()); };
    // A missing program starts nothing and leaves the screen to be started.
    runtime::env()._xscr2prog = u"/no/such/tsscreen2"_s;
    touch(w, 1);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(screen.autoexit(), -1) << "the exchange file made with its row";
    // A program that does not start: tried again the next time.
    runtime::env()._xscr2prog = u"/bin/true"_s;
    starts = false;
    touch(w, 1);
    EXPECT_EQ(started, QStringList{u"/bin/true"_s});
    EXPECT_EQ(screen.autoexit(), -1);
    starts = true;
    touch(w, 1);
    EXPECT_EQ(started.size(), 2);
    EXPECT_EQ(screen.autoexit(), 1);
    touch(w, 1);
    EXPECT_EQ(started.size(), 2) << "started once";
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    // The real start: detached, no arguments.
    touchkit::setProgramStarter({});
    exec(u"SELECT 1"_s);
    QFile::remove(file);
    EXPECT_TRUE(touchkit::startSecondScreen(db().dataFolder()));
    EXPECT_EQ(screen.autoexit(), 1);
}

TEST_F(FloorOrder, Output4SavesTheOrderAndTheTableTogether)
{
    setTime(QTime(12, 5));
    const QVariantList args{5, 1, u"A1"_s, u"12:05"_s, u"A"_s, u"S01"_s, false};
    auto *w = new touchkit::tsorder;
    ASSERT_TRUE(w->open(args));
    ASSERT_TRUE(w->tableOrder());
    touchkit::OrderLine line;
    line.goodname2 = u"牛肉麵"_s;
    line.tradeqty = engine::Decimal::fromInt(2);
    line.saleprice = engine::Decimal::fromInt(150);
    ASSERT_TRUE(w->appendLine(line));
    w->tableOrder()->people()->text1()->setText(u"3"_s);
    // A failure inside the save (the table's row refused) keeps the order and writes nothing.
    exec(u"CREATE TEMP TRIGGER refuse BEFORE UPDATE ON TSTABLE BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    EXPECT_FALSE(w->saveOrder());
    EXPECT_EQ(texts().size(), 1);
    EXPECT_EQ(rows(u"TOUTP"_s), 0);
    EXPECT_EQ(rows(u"TOPITEM"_s), 0);
    EXPECT_EQ(w->session()->viewCursor(u"opitem_v"_s)->rowCount(), 1) << "the entries stay";
    EXPECT_EQ(row(u"A"_s, u"A1"_s).nowcond, QString());
    exec(u"DROP TRIGGER refuse"_s);
    ASSERT_TRUE(w->saveOrder());
    EXPECT_EQ(db().scalar(u"SELECT deskno FROM TOUTP"_s).toString().trimmed(), u"A1"_s);
    EXPECT_EQ(rows(u"TOPITEM"_s), 1);
    const touchkit::TableRow r = row(u"A"_s, u"A1"_s);
    EXPECT_EQ(r.nowcond, u"用餐中"_s);
    EXPECT_EQ(r.intime, u"12:05"_s);
    EXPECT_EQ(r.inpeople, 3);
    EXPECT_EQ(r.tamount, engine::Decimal::fromInt(300));
    testsupport::settle();
    EXPECT_FALSE(framework::stdforms::openWindow(u"tsorder"_s)) << "a saved table's order closes";

    // Opened again for the table: its order, not a new one; the open time stays.
    setTime(QTime(13, 0));
    auto *again = new touchkit::tsorder;
    ASSERT_TRUE(again->open({5, 1, u"A1"_s, u"13:00"_s, u"A"_s, u"S01"_s, false}));
    EXPECT_EQ(again->session()->viewCursor(u"opitem_v"_s)->rowCount(), 1);
    EXPECT_EQ(again->tableOrder()->people()->text1()->text(), u"3"_s);
    ASSERT_TRUE(again->saveOrder());
    EXPECT_EQ(rows(u"TOUTP"_s), 1);
    EXPECT_EQ(row(u"A"_s, u"A1"_s).intime, u"12:05"_s);
}

} // namespace
