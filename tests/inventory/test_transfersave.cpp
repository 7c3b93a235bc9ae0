// The transfer's save, edit and delete through the document kit's unit: which lines are kept and how they are
// stamped, what the lines move (DGOODS only, a missing row appended both ways), a save failing inside, and the
// property that any run of saves, edits and deletes leaves the stocks as the recalculation rebuilds them.
#include "transferfixture.h"

#include <map>
#include <random>

using namespace transfertest;

namespace {

class TransferSave : public TransferDb
{
};

// From A: 2 of G1 to B, 5 of G2 (no row in A) to B, 1 of G1 to A itself, a line without a to-warehouse, a line
// without goods and one of quantity 0. The kept lines are 1-3 with keys 1-3 and the header's number, date and
// warehouse; GOODS never moves. The edit to warehouse C gives A back; the delete leaves everything as at the start.
TEST_F(TransferSave, SaveEditAndDeleteMoveOnlyTheWarehouses)
{
    addGoods(u"G1"_s, "10");
    addGoods(u"G2"_s, "10");
    addWarehouseStock(u"A"_s, u"G1"_s, "10");
    addWarehouseStock(u"B"_s, u"G1"_s, "1");
    const QList<Line> rows{{u"G1"_s, "2", u"B"_s}, {u"G2"_s, "5", u"B"_s}, {u"G1"_s, "1", u"A"_s},
                           {u"G1"_s, "3", u""_s},  {u""_s, "4", u"B"_s},   {u"G2"_s, "0", u"B"_s}};
    saveOk(u"000001"_s, u"A"_s, rows, true);

    EXPECT_EQ(stockFigures(), figures({{"GOODS:G1", "10"},
                                       {"GOODS:G2", "10"},
                                       {"DGOODS:A/G1", "8"},
                                       {"DGOODS:B/G1", "3"},
                                       {"DGOODS:A/G2", "-5"},
                                       {"DGOODS:B/G2", "5"}}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TRITEM WHERE tradeno = '000001' AND stno = 'A' AND tradedate = "
                    u"'2026-12-21'"_s),
              3);
    EXPECT_EQ(db().scalar(u"SELECT group_concat(goodno || istno || (line_no / 10) || '/' || pkno, ',') FROM "
                          u"(SELECT * FROM TRITEM ORDER BY line_no)"_s)
                  .toString(),
              u"G1B1/1,G2B2/2,G1A3/3"_s);
    EXPECT_EQ(count(u"SELECT imaxno FROM TRAN WHERE tradeno = '000001'"_s), 3);

    // The edit: from-warehouse C, the first line to 4, the third dropped, a new line; keys stay, the new line gets 4.
    type(u"000001"_s, u"C"_s, {{u"G1"_s, "4", u"B"_s}, {u"G2"_s, "5", u"B"_s}, {u"G2"_s, "1", u"A"_s}}, false);
    lines()->last();
    lines()->setValue(u"pkno"_s, 0);
    ASSERT_TRUE(save(false).save.saved);
    EXPECT_EQ(stockFigures(), figures({{"GOODS:G1", "10"},
                                       {"GOODS:G2", "10"},
                                       {"DGOODS:A/G1", "10"},
                                       {"DGOODS:B/G1", "5"},
                                       {"DGOODS:C/G1", "-4"},
                                       {"DGOODS:A/G2", "1"},
                                       {"DGOODS:B/G2", "5"},
                                       {"DGOODS:C/G2", "-6"}}));
    EXPECT_EQ(db().scalar(u"SELECT group_concat(stno || pkno, ',') FROM (SELECT * FROM TRITEM ORDER BY line_no)"_s)
                  .toString(),
              u"C1,C2,C4"_s);

    remove(u"000001"_s);
    EXPECT_EQ(stockFigures(),
              figures({{"GOODS:G1", "10"}, {"GOODS:G2", "10"}, {"DGOODS:A/G1", "10"}, {"DGOODS:B/G1", "1"}}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TRAN"_s) + count(u"SELECT COUNT(*) FROM TRITEM"_s), 0);
}

// A stock row gone between the save and the delete is appended by the delete's undo, as the save appends one:
// the save and the delete cancel out.
TEST_F(TransferSave, TheDeleteAppendsAMissingRowAsTheSaveDoes)
{
    addGoods(u"G1"_s, "0");
    saveOk(u"T1"_s, u"A"_s, {{u"G1"_s, "3", u"B"_s}}, true);
    exec(u"DELETE FROM DGOODS WHERE stno = 'B'"_s);
    remove(u"T1"_s);
    EXPECT_EQ(at(u"A"_s, u"G1"_s), dec("0"));
    EXPECT_EQ(at(u"B"_s, u"G1"_s), dec("-3"));
}

// Typed numbers: another workstation stores the number while this one types it. The save fails inside its
// transaction: nothing moves, the other transfer is untouched, the entries stay in the buffers.
TEST_F(TransferSave, ANumberStoredMeanwhileFailsTheSaveAndKeepsTheEntries)
{
    addGoods(u"G1"_s, "0");
    type(u"T1"_s, u"A"_s, {{u"G1"_s, "3", u"B"_s}, {u"G1"_s, "2", u"C"_s}}, true);
    commitOnAnotherWorkstation([](engine::Database &other, QString *error) {
        return other.exec(u"INSERT INTO TRAN (tradeno, stno) VALUES ('T1', 'X')"_s, {}, error);
    });
    const documents::DocumentSaveResult r = save(true);
    EXPECT_FALSE(r.save.saved);
    EXPECT_TRUE(r.numberTaken);
    EXPECT_EQ(stockFigures(), figures({}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TRITEM"_s), 0);
    EXPECT_EQ(db().scalar(u"SELECT stno FROM TRAN WHERE tradeno = 'T1'"_s).toString(), u"X"_s);
    EXPECT_EQ(lines()->rowCount(), 2);
    EXPECT_EQ(header()->text(u"tradeno"_s), u"T1"_s);
    EXPECT_EQ(header()->text(u"stno"_s), u"A"_s);
}

// Random saves, edits (lines, both warehouses, negative quantities, lines dropped) and deletes leave DGOODS and
// GOODS as the recalculation rebuilds them from the stored lines.
TEST_F(TransferSave, AnyRunOfSavesEditsAndDeletesLeavesWhatTheRecalculationRebuilds)
{
    const QStringList goods{u"G1"_s, u"G2"_s, u"G3"_s};
    const QStringList warehouses{u"W1"_s, u"W2"_s, u"W3"_s, u""_s};
    for (const QString &g : goods)
        addGoods(g, "0");
    std::mt19937 rng(11);
    auto pick = [&](const QStringList &from) { return from.at(int(rng() % unsigned(from.size()))); };
    std::map<QString, bool> stored;
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        const QString tradeno = u"T%1"_s.arg(rng() % 4);
        if (rng() % 4 == 0 && stored[tradeno]) {
            remove(tradeno);
            stored[tradeno] = false;
        } else {
            QList<Line> rows;
            static const char *const quantities[] = {"1", "2", "7", "-3", "0", "0.5"};
            for (unsigned n = rng() % 4; n > 0; --n)
                rows << Line{pick(goods), quantities[rng() % 6], pick(warehouses)};
            ASSERT_NO_FATAL_FAILURE(saveOk(tradeno, pick(warehouses), rows, !stored[tradeno]));
            stored[tradeno] = true;
        }
        expectAsRebuilt(QString(), 0);
        for (const QString &g : goods)
            EXPECT_EQ(goodsQuantity(g).value_or(Decimal()), dec("0"));
    }
}

} // namespace
