// The table tile's dispatch and commands on the floor plan host: the state-by-command table, the paid-table test,
// clearing a merge, reserving twice, merging, and moving (A1 → B3, A1 → A7, a target taken meanwhile, a failure
// inside the move), with the messages and the rows after each.
#include "floorfixture.h"

#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"

namespace {

using namespace touchtest;
using touchkit::TileMark;
using touchkit::tsfloor;

// Adds to the shared floor fixture a way to press the whole effect of one touch into a single
// string, so that the state table can be compared row by row.
class FloorCommands : public FloorTest
{
protected:
    // What one touch of A1 with a command did: its messages, the windows it opened and the selection it left.
    QString outcome(AnsweredFloor *w, int command)
    {
        // Everything an earlier row left behind is cleared first. The repaint makes the tile take
        // up the state that setTable has just written to the database; without it the touch would
        // be judged by the previous row's state.
        m_ui.reset();
        w->calls.clear();
        w->dropSelection();
        w->repaintTiles();
        w->chooseCommand(command);
        touch(w, 1);
        QStringList out = texts();
        if (!w->calls.isEmpty())
            out << u"open "_s + w->calls.join(u',');
        // Parts that are empty are left out, so a plain pick reads "list ,1". The order is fixed,
        // messages before windows, and does not tell which came first.
        if (!w->ppklist().isEmpty())
            out << u"list "_s + w->ppklist();
        if (w->floorState().poldpkno)
            out << u"source %1"_s.arg(w->floorState().poldpkno);
        if (!w->floorState().paddtableno.isEmpty())
            out << u"main "_s + w->floorState().paddtableno;
        return out.join(u" | "_s);
    }
};

TEST_F(FloorCommands, EachStateTakesOrRefusesEachCommand)
{
    // A1 needs an order in every state, because command 3 refuses a source table without one.
    addOrder(u"0000000001"_s, u"A1"_s);
    AnsweredFloor *w = openFloor();
    // Each dialog is answered with an empty string. For command 4 this counts as giving up, which
    // is why its rows expect both the opened window and the message that splitting was abandoned.
    w->dialog = [](const QString &, const QVariantList &) { return std::optional<QString>(QString()); };
    const QString paid = u"S請先清桌後,再行點餐!"_s;
    // A free table takes all the commands listed for it. A reserved one takes only 1 and 2, and a
    // paid one only 1. A table awaiting payment refuses the move but can still be ordered for, and
    // it can head a merge for checkout.
    struct Case
    {
        QString state;
        int command;
        QString expected;
    } cases[] = {
        {QString(), 0, u"open output4"_s},
        {QString(), 1, u"list ,1"_s},
        {QString(), 2, u"list ,1"_s},
        {QString(), 3, u"source 1"_s},
        {QString(), 4, u"W放棄拆桌作業 | open sptable"_s},
        {QString(), 5, u"main A1"_s},
        {u"保留中"_s, 0, u"W本桌保留中,無法執行點餐作業!"_s},
        {u"保留中"_s, 1, u"list ,1"_s},
        {u"保留中"_s, 2, u"list ,1"_s},
        {u"保留中"_s, 3, u"W本桌保留中,無法執行換桌作業!"_s},
        {u"保留中"_s, 4, u"W本桌保留中,無法執行拆桌作業,請重新選擇"_s},
        {u"保留中"_s, 5, u"W本桌保留中無法執行併桌作業,請重新選擇"_s},
        {u"保留中"_s, 6, u"W本桌保留中無法執行併桌作業,請重新選擇"_s},
        {u"用餐中"_s, 0, u"open output4"_s},
        {u"用餐中"_s, 1, u"list ,1"_s},
        {u"用餐中"_s, 3, u"source 1"_s},
        {u"用餐中"_s, 4, u"W放棄拆桌作業 | open sptable"_s},
        {u"用餐中"_s, 5, u"main A1"_s},
        {u"待結帳"_s, 0, u"open output4"_s},
        {u"待結帳"_s, 3, u"W本桌待結帳,無法執行換桌作業!"_s},
        {u"待結帳"_s, 4, u"W放棄拆桌作業 | open sptable"_s},
        {u"待結帳"_s, 6, u"main A1"_s},
        {u"已結帳"_s, 0, paid},
        {u"已結帳"_s, 1, u"list ,1"_s},
        {u"已結帳"_s, 2, paid},
        {u"已結帳"_s, 3, paid},
        {u"已結帳"_s, 4, paid},
        {u"已結帳"_s, 5, paid},
        {u"已結帳"_s, 6, paid},
    };
    for (const Case &c : cases) {
        // Only the state column changes from row to row; the order on A1 stays in place
        // throughout.
        setTable(u"A"_s, u"A1"_s, u"nowcond = ?"_s, {c.state});
        EXPECT_EQ(outcome(w, c.command), c.expected) << c.state.toStdString() << " / " << c.command;
    }
    // As a further table of a merge: dining refused by merging, taken by merging for checkout.
    for (const auto &[command, expected] :
         {std::pair{5, u"W本桌用餐中無法執行併桌作業,請重新選擇"_s}, std::pair{6, QString()}}) {
        // A3 is touched first and becomes the main table, so the later touch of A1 is judged as
        // that of a further table. A1 is set to dining only in between.
        w->dropSelection();
        w->chooseCommand(command);
        touch(w, 3);
        m_ui.reset();
        setTable(u"A"_s, u"A1"_s, u"nowcond = ?"_s, {u"用餐中"_s});
        w->repaintTiles();
        touch(w, 1);
        EXPECT_EQ(texts().join(u'|'), expected) << command;
        // The list holds the further tables alone. The main table is kept in paddtableno, so an
        // accepted A1 gives ",1" without A3.
        EXPECT_EQ(w->ppklist(), expected.isEmpty() ? u",1"_s : QString()) << command;
    }
    // As a move's target a dining table is refused, and the source stays picked.
    w->dropSelection();
    setTable(u"A"_s, u"A3"_s, u"nowcond = ?"_s, {u"用餐中"_s});
    w->repaintTiles();
    w->chooseCommand(3);
    touch(w, 1);
    m_ui.reset();
    touch(w, 3);
    EXPECT_EQ(texts(), QStringList{u"W本桌不是空桌,無法執行換桌作業,請重新點選"_s});
    // Key 1 is still the source after the refusal, so the user can go straight on to another
    // target.
    EXPECT_EQ(w->floorState().poldpkno, 1);
    w->dropSelection();
}

TEST_F(FloorCommands, APaidTableRefusesEveryTouchButClearingAndKeepsTheTimer)
{
    addTable(tableSpec(u"A"_s, 20, u"A20"_s, u"已結帳"_s, u"10:00"_s, 2, 300), 400);
    AnsweredFloor *w = openFloor();
    ASSERT_TRUE(w->timer1()->isActive());
    w->chooseCommand(0);
    // The timer is stopped by hand so that a refusal that restarted it would be noticed.
    w->timer1()->stop();
    touch(w, 20);
    EXPECT_EQ(texts(), QStringList{u"S請先清桌後,再行點餐!"_s});
    EXPECT_FALSE(w->timer1()->isActive()) << "the refusal leaves the timer as it was";
    EXPECT_TRUE(w->calls.isEmpty());
    // In the settings mode as well.
    w->setSettingsMode(true);
    m_ui.reset();
    touch(w, 20);
    EXPECT_EQ(texts(), QStringList{u"S請先清桌後,再行點餐!"_s});
    // No tile has been picked for the settings: the refusal comes before the settings mode gets to
    // see the touch.
    EXPECT_EQ(w->floorState().pprepkno, 0);
    w->setSettingsMode(false);
    // Clearing picks it, and the host's action frees it.
    w->chooseCommand(1);
    touch(w, 20);
    EXPECT_EQ(w->ppklist(), u",20"_s);
    EXPECT_EQ(tile(w, 20)->execbtn()->mark(), TileMark::Picked);
    // Acting on the list writes the row, takes the mark off the tile and starts the timer again,
    // all of which is checked below.
    EXPECT_TRUE(w->actOnSelection());
    const touchkit::TableRow r = row(u"A"_s, u"A20"_s);
    EXPECT_EQ(r.nowcond, QString());
    EXPECT_EQ(r.intime, QString());
    EXPECT_EQ(r.inpeople, 0);
    EXPECT_EQ(tile(w, 20)->execbtn()->mark(), TileMark::None);
    EXPECT_TRUE(w->timer1()->isActive());
}

TEST_F(FloorCommands, ClearingAMergePicksItWholeAndTheHostFreesRowsAndMarks)
{
    // A merge is held in the rows: each table has tablebind 1, and the further ones name their
    // main table in btableno. A1 names none, so it is the main table. Its operator mark is there
    // to show that clearing removes it too.
    setTable(u"A"_s, u"A1"_s, u"tablebind = 1, nowcond = ?, opmark = 1, opuser = 'OLD'"_s, {u"已結帳"_s});
    setTable(u"A"_s, u"A3"_s, u"tablebind = 1, btableno = 'A1', nowcond = ?"_s, {u"已結帳"_s});
    setTable(u"A"_s, u"A7"_s, u"tablebind = 1, btableno = 'A1', nowcond = ?"_s, {u"已結帳"_s});
    addOrder(u"0000000001"_s, u"A1"_s);
    AnsweredFloor *w = openFloor();
    w->chooseCommand(1);
    touch(w, 1);
    // One touch of the main table brings in every table that names it.
    EXPECT_EQ(w->ppklist(), u",1,3,7"_s);
    for (int key : {1, 3, 7})
        EXPECT_EQ(tile(w, key)->execbtn()->mark(), TileMark::Picked) << key;
    EXPECT_FALSE(w->timer1()->isActive()) << "a selection keeps the timer stopped";
    // A3 came in with A1, so touching it again must give a message and not a second entry.
    touch(w, 3);
    EXPECT_EQ(texts(), QStringList{u"W本桌已選入,不必重覆選取"_s});
    EXPECT_EQ(w->ppklist(), u",1,3,7"_s);
    ASSERT_TRUE(w->actOnSelection());
    for (const char16_t *n : {u"A1", u"A3", u"A7"}) {
        const touchkit::TableRow r = row(u"A"_s, QString::fromUtf16(n));
        EXPECT_EQ(r.nowcond, QString());
        EXPECT_EQ(r.tablebind, 0);
        EXPECT_EQ(r.btableno, QString());
        EXPECT_EQ(r.opmark, 0);
    }
    // Freeing the table also empties the desk number of its order, so the next guests at A1 do not
    // find the old order there.
    EXPECT_EQ(deskOf(u"0000000001"_s), QString()) << "the paid order leaves the table";

    // A table merged into another picks itself alone.
    setTable(u"A"_s, u"A1"_s, u"tablebind = 1"_s, {});
    setTable(u"A"_s, u"A3"_s, u"tablebind = 1, btableno = 'A1'"_s, {});
    w->repaintTiles();
    w->chooseCommand(1);
    touchkit::TableTile *a3 = tile(w, 3);
    // The flag is also set on the tile itself, so the touch meets a merged tile. A3 names A1 as
    // its main table and therefore lists only its own key.
    a3->tileState().ptablebind = 1;
    touch(w, 3);
    EXPECT_EQ(w->ppklist(), u",3"_s);
}

TEST_F(FloorCommands, ReservingTwiceListsTheTableTwiceAndMergingMarksTheRows)
{
    AnsweredFloor *w = openFloor();
    w->chooseCommand(2);
    touch(w, 1);
    touch(w, 1);
    // Unlike clearing, reserving accepts the same table again without a message. The action that
    // follows has to cope with the double key, and here it succeeds and reserves A1.
    EXPECT_EQ(w->ppklist(), u",1,1"_s);
    EXPECT_TRUE(texts().isEmpty());
    ASSERT_TRUE(w->actOnSelection());
    EXPECT_EQ(row(u"A"_s, u"A1"_s).nowcond, u"保留中"_s);
    EXPECT_EQ(tile(w, 1)->shownState(), u"保留中"_s) << "repainted from its row";

    // The first touch under command 5 names the main table, and later touches add further ones.
    // The two kinds get different marks, and only the further tables enter the list.
    w->chooseCommand(5);
    touch(w, 3);
    EXPECT_EQ(w->floorState().paddtableno, u"A3"_s);
    EXPECT_EQ(tile(w, 3)->execbtn()->mark(), TileMark::Picked);
    touch(w, 7);
    touch(w, 10);
    EXPECT_EQ(tile(w, 7)->execbtn()->mark(), TileMark::Further);
    EXPECT_EQ(w->ppklist(), u",7,10"_s);
    ASSERT_TRUE(w->actOnSelection());
    // The main table's row is bound as well, though it names no other table; the other two rows
    // point to it.
    EXPECT_EQ(row(u"A"_s, u"A3"_s).tablebind, 1);
    for (const char16_t *n : {u"A7", u"A10"}) {
        EXPECT_EQ(row(u"A"_s, QString::fromUtf16(n)).tablebind, 1);
        EXPECT_EQ(row(u"A"_s, QString::fromUtf16(n)).btableno, u"A3"_s);
    }
    // A merged table is merged no more; a main table removed meanwhile is refused.
    w->chooseCommand(5);
    touch(w, 7);
    EXPECT_EQ(texts().last(), u"W本桌已併桌,無法再執行併桌作業,請重新選擇"_s);
    // A1 is still reserved from the first half, which would bring the reservation message instead.
    // It has to be free for the next check to reach the removed-table rule.
    setTable(u"A"_s, u"A1"_s, u"nowcond = ''"_s, {});
    w->repaintTiles();
    // The row leaves the area behind the tile's back, after the repaint. The tile still looks
    // free, so the refusal must come from reading the database at the touch.
    exec(u"UPDATE TSTABLE SET areano = 'Z' WHERE tableno = 'A1'"_s);
    touch(w, 1);
    EXPECT_EQ(texts().last(), u"W本桌已撤桌無法執行併桌作業,請重新選擇"_s);
    EXPECT_TRUE(w->floorState().paddtableno.isEmpty());
}

TEST_F(FloorCommands, AMoveCarriesTheOrderAndTheTableWithinAnAreaAndAcross)
{
    // The amount is stored with four implied decimals: 10000000 in the column is read back as 1000
    // on B3.
    setTable(u"A"_s, u"A1"_s,
             u"nowcond = ?, intime = '10:00', inpeople = 4, tamount = 10000000, prncond = 1, "
             "usetime = 120, btableno = 'X9'"_s,
             {u"用餐中"_s});
    // A10 is occupied and has its own order because its name begins with A1; a move that matched
    // names loosely would carry it along.
    setTable(u"A"_s, u"A10"_s, u"nowcond = ?, intime = '09:00', inpeople = 2"_s, {u"用餐中"_s});
    addOrder(u"0000000001"_s, u"A1"_s);
    addOrder(u"0000000002"_s, u"A10"_s);
    AnsweredFloor *w = openFloor();
    // A1 → B3: the target lies in the other area.
    w->chooseCommand(3);
    touch(w, 1);
    EXPECT_EQ(tile(w, 1)->execbtn()->mark(), TileMark::Picked);
    // The source stays picked while another area is shown, which is what makes a move across areas
    // possible.
    testsupport::click(w->areaButton(u"B"_s));
    // The answer is queued before the touch, because the question is asked and answered within it.
    m_ui.answer({runtime::AnswerYes});
    // Keys repeat from area to area: 3 was A3 before the switch and is B3 now.
    touch(w, 3);
    EXPECT_EQ(texts(), (QStringList{u"Y確定換桌至B3?"_s, u"S換桌完成!"_s}));
    EXPECT_EQ(deskOf(u"0000000001"_s), u"B3"_s);
    EXPECT_EQ(deskOf(u"0000000002"_s), u"A10"_s);
    const touchkit::TableRow a1 = row(u"A"_s, u"A1"_s), b3 = row(u"B"_s, u"B3"_s), a10 = row(u"A"_s, u"A10"_s);
    EXPECT_EQ(a1.nowcond, QString());
    EXPECT_EQ(a1.intime, QString());
    EXPECT_EQ(a1.inpeople, 0);
    EXPECT_EQ(a1.tamount, engine::Decimal());
    EXPECT_EQ(a1.savemark, 0);
    EXPECT_EQ(b3.nowcond, u"用餐中"_s);
    EXPECT_EQ(b3.intime, u"10:00"_s);
    EXPECT_EQ(b3.inpeople, 4);
    EXPECT_EQ(b3.tamount, engine::Decimal::fromInt(1000));
    // The whole state travels, including the main table's name and the print condition, not just
    // the time and the number of guests.
    EXPECT_EQ(b3.btableno, u"X9"_s);
    EXPECT_EQ(b3.prncond, 1);
    EXPECT_EQ(a10.nowcond, u"用餐中"_s) << "A10 is not A1";
    // A finished move ends the command and forgets the source, so the next touch does not start or
    // complete another move.
    EXPECT_EQ(w->pcmdtype(), 0);
    EXPECT_EQ(w->floorState().poldpkno, 0);
    EXPECT_TRUE(w->timer1()->isActive());

    // B3 → B1, within the area: the source's mark, bar and lights go at once.
    testsupport::click(w->areaButton(u"B"_s));
    w->chooseCommand(3);
    touch(w, 3);
    auto *b3tile = qobject_cast<touchkit::tablebtn *>(tile(w, 3));
    ASSERT_TRUE(b3tile);
    // B3 shows the print light because the condition came over from A1. Visibility is asked
    // relative to the tile, so the answer does not depend on the window being on screen.
    EXPECT_TRUE(b3tile->prnlight()->isVisibleTo(b3tile));
    m_ui.answer({runtime::AnswerYes});
    touch(w, 1);
    EXPECT_EQ(deskOf(u"0000000001"_s), u"B1"_s);
    EXPECT_EQ(b3tile->execbtn()->mark(), TileMark::None);
    EXPECT_EQ(b3tile->timebar()->width(), 0);
    EXPECT_FALSE(b3tile->prnlight()->isVisibleTo(b3tile));
    EXPECT_FALSE(b3tile->notelight()->isVisibleTo(b3tile));
}

TEST_F(FloorCommands, AMoveIsWholeOrNothing)
{
    setTable(u"A"_s, u"A1"_s, u"nowcond = ?, intime = '10:00', inpeople = 4"_s, {u"用餐中"_s});
    addOrder(u"0000000001"_s, u"A1"_s);
    AnsweredFloor *w = openFloor();
    // Reads the order and the source row from the database on each call, so it shows what was
    // really written, not what the tiles display.
    const auto unchanged = [&] {
        EXPECT_EQ(deskOf(u"0000000001"_s), u"A1"_s);
        EXPECT_EQ(row(u"A"_s, u"A1"_s).nowcond, u"用餐中"_s);
        EXPECT_EQ(row(u"A"_s, u"A1"_s).inpeople, 4);
    };
    // A target taken by another station while the question is up: refused, the source still picked.
    w->chooseCommand(3);
    touch(w, 1);
    m_ui.answer({runtime::AnswerYes});
    // The hook runs when the question is answered, after the target was first found free and
    // before anything is written. The move must therefore check the target a second time.
    m_ui.onAnswered = [&](const testsupport::FakeMessageUi::Message &) {
        m_ui.onAnswered = nullptr;
        setTable(u"A"_s, u"A7"_s, u"nowcond = ?"_s, {u"用餐中"_s});
    };
    touch(w, 7);
    EXPECT_EQ(texts().last(), u"W本桌不是空桌,無法執行換桌作業,請重新點選"_s);
    unchanged();
    EXPECT_EQ(row(u"A"_s, u"A7"_s).inpeople, 0);
    EXPECT_EQ(w->floorState().poldpkno, 1) << "the next move asks for a target only";

    // A failure inside the move (the target's row refused) leaves the order and both rows as they were.
    exec(u"CREATE TEMP TRIGGER refuse BEFORE UPDATE ON TSTABLE WHEN NEW.tableno = 'A10' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    w->chooseCommand(3);
    // The source is entered by hand, as a touch of A1 would have left it, so the touch of A10
    // counts as the target.
    w->floorState().poldpkno = 1;
    w->floorState().poldtableno = u"A1"_s;
    w->floorState().poldtradeno = u"0000000001"_s;
    m_ui.reset();
    m_ui.answer({runtime::AnswerYes});
    touch(w, 10);
    // Two messages are expected: the question, then the report that the move was not completed.
    ASSERT_EQ(texts().size(), 2);
    EXPECT_TRUE(texts().last().startsWith(u"W換桌未完成"_s)) << texts().last().toStdString();
    unchanged();
    EXPECT_EQ(row(u"A"_s, u"A10"_s).nowcond, QString());
    exec(u"DROP TRIGGER refuse"_s);

    // The order gone meanwhile: refused, nothing written.
    w->chooseCommand(3);
    touch(w, 1);
    // The order leaves A1 after the source was picked, so the check made at that first touch no
    // longer holds and has to be repeated.
    exec(u"UPDATE TOUTP SET deskno = 'C5'"_s);
    m_ui.reset();
    m_ui.answer({runtime::AnswerYes});
    touch(w, 10);
    EXPECT_EQ(texts().last(), u"W本桌無點餐資料,不須執行換桌作業!"_s);
    EXPECT_EQ(row(u"A"_s, u"A1"_s).nowcond, u"用餐中"_s);
    // Here the source is dropped, in contrast to the taken target above: without an order there is
    // nothing left to move, so another target would not help.
    EXPECT_EQ(w->floorState().poldpkno, 0);

    // A source without an order is refused at once; a free table with one is a source.
    m_ui.reset();
    w->chooseCommand(3);
    touch(w, 3);
    EXPECT_EQ(texts(), QStringList{u"W本桌無點餐資料,不須執行換桌作業!"_s});
    EXPECT_EQ(w->pcmdtype(), 0);
    // A3's state is still empty. Having an order is what makes it a source, not being marked as
    // dining.
    addOrder(u"0000000003"_s, u"A3"_s);
    w->chooseCommand(3);
    touch(w, 3);
    EXPECT_EQ(w->floorState().poldpkno, 3);
}

TEST_F(FloorCommands, TheSettingsModeFillsTheBoxesFromTheViewAndSavesThem)
{
    AnsweredFloor *w = openFloor();
    // Finds a settings box by its number and returns the edit field inside it.
    const auto box = [w](int n) { return w->findChild<framework::getkey *>(u"getkey%1"_s.arg(n))->text1(); };
    testsupport::click(w->findChild<framework::scmdbtn *>(u"setbtn"_s));
    touch(w, 3);
    EXPECT_EQ(tile(w, 3)->execbtn()->mark(), TileMark::Settings);
    EXPECT_EQ(box(7)->text(), u"A3"_s);
    EXPECT_EQ(box(8)->text(), u"窗邊"_s);
    EXPECT_EQ(box(9)->text(), u"3"_s);
    EXPECT_EQ(box(10)->text(), u"110"_s);
    EXPECT_EQ(box(6)->text(), u"AR PL UMing TW,12,"_s);
    // Another tile takes the mark; while the host moves tiles a touch changes nothing.
    touch(w, 7);
    EXPECT_EQ(tile(w, 3)->execbtn()->mark(), TileMark::None);
    EXPECT_EQ(box(7)->text(), u"A7"_s);
    // While this flag is set, neither the mark nor the boxes may follow a touch, so A7 stays the
    // tile being edited.
    w->floorState().ptablemove = true;
    touch(w, 1);
    EXPECT_EQ(tile(w, 1)->execbtn()->mark(), TileMark::None);
    EXPECT_EQ(box(7)->text(), u"A7"_s);
    w->floorState().ptablemove = false;
    // A tile whose row the view lacks takes the mark and leaves the boxes.
    auto *lost = dynamic_cast<touchkit::TableTile *>(w->addTableTile(99));
    ASSERT_TRUE(lost);
    // This tile is created after the settings button was clicked, so its run mode is set by hand.
    lost->setPrunmode(1);
    touch(w, 99);
    EXPECT_EQ(lost->execbtn()->mark(), TileMark::Settings);
    EXPECT_EQ(tile(w, 7)->execbtn()->mark(), TileMark::None);
    EXPECT_EQ(box(7)->text(), u"A7"_s);
    // The saved layout moves the tile; a value that does not fit its field is refused with its name.
    touch(w, 7);
    // Box 10 is the left position and box 8 the name, as the row shows after saving. The tile
    // moves to 333 at once and keeps its settings mark.
    testsupport::retype(box(10), u"333"_s);
    testsupport::retype(box(8), u"包廂"_s);
    testsupport::click(w->findChild<framework::scmdbtn *>(u"savesetbtn"_s));
    EXPECT_EQ(row(u"A"_s, u"A7"_s).tbleft, engine::Decimal::fromInt(333));
    EXPECT_EQ(row(u"A"_s, u"A7"_s).tablename, u"包廂"_s);
    EXPECT_EQ(tile(w, 7)->x(), 333);
    EXPECT_EQ(tile(w, 7)->execbtn()->mark(), TileMark::Settings);
    // Box 2 belongs to tbtype, which does not take 123. The message names the field so the user
    // can find it, and the row keeps its former 20.
    testsupport::retype(box(2), u"123"_s);
    testsupport::click(w->findChild<framework::scmdbtn *>(u"savesetbtn"_s));
    ASSERT_FALSE(texts().isEmpty());
    EXPECT_TRUE(texts().last().contains(u"tbtype"_s)) << texts().last().toStdString();
    EXPECT_EQ(row(u"A"_s, u"A7"_s).tbtype, 20);
}

} // namespace
