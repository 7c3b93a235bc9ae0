// Splitting a table and undoing a split on the floor plan host: the keys from the area's imaxno (areas A and AB
// apart, a missing area row added), the mother's piece, compact pieces, giving up, a failure inside the split
// leaving every row as it was, and the undo with its refusals while a table of the group has an order open.
#include "floorfixture.h"

#include "touchkit/floor/floorcommands.h"

namespace {

using namespace touchtest;
using touchkit::SplitPiece;
using touchkit::TableTile;

SplitPiece piece(const QString &number, int left, int top = 200)
{
    SplitPiece p;
    p.tableno = number;
    p.left = engine::Decimal::fromInt(left);
    p.top = engine::Decimal::fromInt(top);
    p.width = engine::Decimal::fromInt(40);
    p.height = engine::Decimal::fromInt(50);
    p.seats = 2;
    p.usetime = 120;
    return p;
}

class FloorSplit : public FloorTest
{
protected:
    void SetUp() override
    {
        FloorTest::SetUp();
        setTable(u"A"_s, u"A7"_s, u"nowcond = ?, intime = '10:00', inpeople = 4, tamount = 10000000, usetime = 120"_s,
                 {u"用餐中"_s});
    }
    // The split window answered with these pieces (none: given up).
    AnsweredFloor *floorSplitting(const std::vector<SplitPiece> &pieces)
    {
        AnsweredFloor *w = openFloor();
        w->dialog = [pieces](const QString &name, const QVariantList &) -> std::optional<QString> {
            if (name == u"sptable"_s)
                return touchkit::splitReply(pieces);
            return QString();
        };
        return w;
    }
    int imaxno(const QString &area)
    {
        return int(engine::toDecimal(db().scalar(u"SELECT imaxno FROM TSAREA WHERE areano = ?"_s, {area}))
                       .value_or(engine::Decimal())
                       .unitsAt(0));
    }
    qint64 tableRows() { return rows(u"TSTABLE"_s); }
};

TEST_F(FloorSplit, ADiningTableSplitInThreeTakesKeysFromItsAreaAndKeepsItsOrder)
{
    AnsweredFloor *w = floorSplitting({piece(u"A7"_s, 300), piece(u"A7-1"_s, 345), piece(u"A7-2"_s, 390)});
    w->chooseCommand(4);
    touch(w, 7);
    EXPECT_EQ(w->calls, QStringList{u"sptable"_s});
    EXPECT_EQ(w->callArgs.first().mid(0, 3), (QVariantList{u"A7"_s, u"A"_s, 7}));
    EXPECT_EQ(texts(), QStringList{u"WA7拆桌作業完成!"_s});
    EXPECT_EQ(w->pcmdtype(), 0);
    EXPECT_TRUE(w->timer1()->isActive());

    const touchkit::TableRow mother = row(u"A"_s, u"A7"_s);
    EXPECT_EQ(mother.dpmark, 1);
    EXPECT_EQ(mother.tablebind, 2);
    EXPECT_EQ(mother.mpkno, 7);
    EXPECT_EQ(mother.actleft, engine::Decimal::fromInt(300));
    EXPECT_EQ(mother.actwidth, engine::Decimal::fromInt(40));
    EXPECT_EQ(mother.tbleft, engine::Decimal::fromInt(210)) << "her design place stays";
    EXPECT_EQ(mother.nowcond, u"用餐中"_s);
    EXPECT_EQ(mother.inpeople, 4);
    // Keys imaxno + 1 and + 2 of area A; AB's greater keys do not count.
    const touchkit::TableRow one = row(u"A"_s, u"A7-1"_s), two = row(u"A"_s, u"A7-2"_s);
    EXPECT_EQ(one.pkno, 11);
    EXPECT_EQ(two.pkno, 12);
    EXPECT_EQ(imaxno(u"A"_s), 12);
    EXPECT_EQ(imaxno(u"AB"_s), 60);
    EXPECT_EQ(one.line_no, engine::Decimal::fromInt(11)) << "after the greatest line of area A";
    for (const touchkit::TableRow &p : {one, two}) {
        EXPECT_EQ(p.nowcond, QString());
        EXPECT_EQ(p.inpeople, 0);
        EXPECT_EQ(p.sonmark, 1);
        EXPECT_EQ(p.mpkno, 7);
        EXPECT_EQ(p.mtableno, u"A7"_s);
        EXPECT_EQ(p.tbtype, 20);
        EXPECT_EQ(p.tbcolor, 0x00c0c0);
        EXPECT_EQ(p.tbfont, u"AR PL UMing TW,12,"_s);
        EXPECT_EQ(p.usetime, 120);
        EXPECT_EQ(p.tbpamt, 2);
    }
    // Three tiles drawn, two of them new.
    TableTile *m = tile(w, 7), *t11 = tile(w, 11), *t12 = tile(w, 12);
    ASSERT_TRUE(m && t11 && t12);
    EXPECT_EQ(m->geometry(), QRect(300, 200, 40, 50));
    EXPECT_EQ(t12->geometry(), QRect(390, 200, 40, 50));
    EXPECT_EQ(m->tbinpno()->text(), u"4人$1000"_s);
    EXPECT_EQ(t11->tbinpno()->text(), u"0人"_s);
    EXPECT_EQ(t11->tileState().ptablebind, 2);
    EXPECT_EQ(t11->tbname()->text(), u"A7-1"_s);
    // A split table is split no more: its piece asks for the mother.
    w->chooseCommand(4);
    touch(w, 11);
    EXPECT_EQ(texts().last(), u"W還原拆桌請點選主桌,請重新選擇"_s);
    EXPECT_EQ(w->pcmdtype(), 4);
    EXPECT_FALSE(w->timer1()->isActive());
    // The mother dining: no undo.
    touch(w, 7);
    EXPECT_EQ(texts().last(), u"W本桌用餐中,無法取消拆桌作業,請重新選擇"_s);
    EXPECT_EQ(tableRows(), 9);
}

TEST_F(FloorSplit, CompactPiecesTheMothersPieceAloneAndGivingUp)
{
    runtime::Settings::instance().setMark(u'7', 350, 1, u"0"_s);
    AnsweredFloor *w = floorSplitting({});
    // Given up: nothing changes.
    w->chooseCommand(4);
    touch(w, 3);
    EXPECT_EQ(texts(), QStringList{u"W放棄拆桌作業"_s});
    EXPECT_EQ(row(u"A"_s, u"A3"_s).dpmark, 0);
    EXPECT_EQ(w->pcmdtype(), 0);
    EXPECT_EQ(tableRows(), 7);
    // The mother's piece alone: she is split, nothing is added, imaxno stays.
    w->dialog = [](const QString &, const QVariantList &) {
        return std::optional<QString>(touchkit::splitReply({piece(u"A3"_s, 500)}));
    };
    m_ui.reset();
    w->chooseCommand(4);
    touch(w, 3);
    EXPECT_EQ(texts(), QStringList{u"WA3拆桌作業完成!"_s});
    EXPECT_EQ(row(u"A"_s, u"A3"_s).dpmark, 1);
    EXPECT_EQ(tableRows(), 7);
    EXPECT_EQ(imaxno(u"A"_s), 10);
    // Compact pieces: no state or people box, the name at 5, 3 and the time at 14.
    TableTile *t = tile(w, 3);
    EXPECT_FALSE(t->tbnowcond()->isVisibleTo(t));
    EXPECT_FALSE(t->tbinpno()->isVisibleTo(t));
    EXPECT_EQ(t->tbname()->pos(), QPoint(5, 3));
    EXPECT_EQ(t->tbintime()->y(), 14);
}

TEST_F(FloorSplit, AnAreaWithoutItsRowAndAFailureInsideTheSplit)
{
    AnsweredFloor *w = floorSplitting({piece(u"B1"_s, 10), piece(u"B1-1"_s, 60)});
    // A failure inside the split (the piece's row refused) leaves every row as it was.
    exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON TSTABLE BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    testsupport::click(w->areaButton(u"B"_s));
    w->chooseCommand(4);
    touch(w, 1);
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().first().startsWith(u"W拆桌未完成"_s)) << texts().first().toStdString();
    EXPECT_EQ(row(u"B"_s, u"B1"_s).dpmark, 0);
    EXPECT_EQ(row(u"B"_s, u"B1"_s).actwidth, engine::Decimal());
    EXPECT_EQ(rows(u"TSAREA"_s), 2);
    EXPECT_FALSE(w->tile(4)) << "no tile for a piece that was not written";
    exec(u"DROP TRIGGER refuse"_s);
    // Area B has no row: the key follows its greatest key, and the row is added.
    m_ui.reset();
    w->chooseCommand(4);
    touch(w, 1);
    EXPECT_EQ(texts(), QStringList{u"WB1拆桌作業完成!"_s});
    EXPECT_EQ(row(u"B"_s, u"B1-1"_s).pkno, 4);
    EXPECT_EQ(imaxno(u"B"_s), 4);
    EXPECT_TRUE(w->tile(4));
}

TEST_F(FloorSplit, UndoDeletesThePiecesAndIsRefusedWhileAnOrderIsOpen)
{
    AnsweredFloor *w = floorSplitting({piece(u"A3"_s, 300), piece(u"A3-1"_s, 345), piece(u"A3-2"_s, 390)});
    w->chooseCommand(4);
    touch(w, 3);
    ASSERT_EQ(tableRows(), 9);
    // A piece dining, or the mother awaiting payment: refused inside the undo, nothing changed.
    for (const auto &[number, state] : {std::pair{u"A3-2"_s, u"用餐中"_s}, std::pair{u"A3"_s, u"待結帳"_s}}) {
        setTable(u"A"_s, u"A3-1"_s, u"nowcond = ''"_s, {});
        setTable(u"A"_s, u"A3-2"_s, u"nowcond = ''"_s, {});
        setTable(u"A"_s, number, u"nowcond = ?"_s, {state});
        w->repaintTiles();
        m_ui.reset();
        m_ui.answer({runtime::AnswerYes});
        w->chooseCommand(4);
        touch(w, 3);
        EXPECT_EQ(texts(),
                  (QStringList{u"Y確定執行還原拆桌處理?"_s, u"W桌位"_s + number + state + u"無法取消拆桌!"_s}));
        EXPECT_EQ(tableRows(), 9);
        EXPECT_EQ(row(u"A"_s, u"A3"_s).dpmark, 1);
        EXPECT_EQ(w->pcmdtype(), 0);
    }
    // Answered No: nothing changes.
    setTable(u"A"_s, u"A3"_s, u"nowcond = '', intime = '11:00', inpeople = 3"_s, {});
    setTable(u"A"_s, u"A3-1"_s, u"nowcond = ''"_s, {});
    w->repaintTiles();
    m_ui.reset();
    m_ui.answer({runtime::AnswerNo});
    w->chooseCommand(4);
    touch(w, 3);
    EXPECT_EQ(tableRows(), 9);
    EXPECT_EQ(w->pcmdtype(), 0);
    // Yes: the pieces and their tiles go, the mother is free again at her design place.
    m_ui.reset();
    m_ui.answer({runtime::AnswerYes});
    w->chooseCommand(4);
    touch(w, 3);
    EXPECT_EQ(texts(), (QStringList{u"Y確定執行還原拆桌處理?"_s, u"S桌位併桌已取消完成!"_s}));
    EXPECT_EQ(tableRows(), 7);
    const touchkit::TableRow m = row(u"A"_s, u"A3"_s);
    EXPECT_EQ(m.dpmark, 0);
    EXPECT_EQ(m.tablebind, 0);
    EXPECT_EQ(m.actwidth, engine::Decimal());
    EXPECT_EQ(m.intime, QString());
    EXPECT_EQ(m.inpeople, 0);
    testsupport::settle();
    EXPECT_FALSE(w->tile(11));
    EXPECT_FALSE(w->tile(12));
    TableTile *t = tile(w, 3);
    EXPECT_EQ(t->geometry(), QRect(110, 10, 80, 70));
    EXPECT_EQ(t->tbinpno()->text(), u"0人"_s);
    EXPECT_EQ(t->tbname()->text(), u"A3窗邊"_s);
    EXPECT_EQ(w->pcmdtype(), 4) << "the command stays";
    // The keys of the deleted pieces are not issued again.
    EXPECT_EQ(imaxno(u"A"_s), 12);
}

} // namespace
