// The stock count's save, edit and delete through the document kit's unit: what the lines move (each line's
// difference at its own warehouse, in DGOODS and GOODS), which lines are kept, the number held by a stored count
// refused inside the save, the warehouse and bulk loads, and the property that any run of counts and transfers
// leaves the stocks as the recalculation rebuilds them.
#include "countfixture.h"

#include "inventory/transferrules.h"

#include <map>
#include <random>

using namespace counttest;

namespace {

class CountSave : public CountDb
{
};

// G: 8 in W, counted 10 (+2). H: no row anywhere, counted 10 in W (appended). X: not in GOODS, counted 1 in V (only
// DGOODS). A blank-warehouse line moves the blank warehouse. A line without goods is dropped. The edit counts G at
// 7: the stock follows the new difference only; saving unchanged moves nothing; the delete takes everything back.
TEST_F(CountSave, EachLineMovesItsOwnWarehouseByItsDifference)
{
    addGoods(u"G"_s, "8");
    addGoods(u"H"_s, "0");
    addWarehouseStock(u"W"_s, u"G"_s, "8");
    const QList<Line> rows{{u"G"_s, u"W"_s, "8", "10"},
                           {u"H"_s, u"W"_s, "0", "10"},
                           {u"X"_s, u"V"_s, "0", "1"},
                           {u"G"_s, u""_s, "0", "2"},
                           {u""_s, u"W"_s, "0", "5"}};
    saveOk(u"C00001"_s, u"W"_s, rows, true);
    EXPECT_EQ(stockFigures(), figures({{"GOODS:G", "12"},
                                       {"GOODS:H", "10"},
                                       {"DGOODS:W/G", "10"},
                                       {"DGOODS:W/H", "10"},
                                       {"DGOODS:V/X", "1"},
                                       {"DGOODS:/G", "2"}}));
    EXPECT_EQ(db().scalar(u"SELECT group_concat(goodno || ':' || (tradeqty / 10000) || ':' || pkno || ':' || tradeno, "
                          u"',') FROM (SELECT * FROM SGITEM ORDER BY pkno)"_s)
                  .toString(),
              u"G:2:1:C00001,H:10:2:C00001,X:1:3:C00001,G:2:4:C00001"_s);
    EXPECT_EQ(count(u"SELECT imaxno FROM SGOODS WHERE tradeno = 'C00001'"_s), 4);

    type(u"C00001"_s, u"W"_s, {{u"G"_s, u"W"_s, "10", "7"}, {u"H"_s, u"W"_s, "0", "10"}}, false);
    ASSERT_TRUE(save(false).save.saved);
    EXPECT_EQ(stockFigures(),
              figures({{"GOODS:G", "5"}, {"GOODS:H", "10"}, {"DGOODS:W/G", "5"}, {"DGOODS:W/H", "10"}}));
    type(u"C00001"_s, u"W"_s, {{u"G"_s, u"W"_s, "10", "7"}, {u"H"_s, u"W"_s, "0", "10"}}, false);
    ASSERT_TRUE(save(false).save.saved);
    EXPECT_EQ(stockFigures(),
              figures({{"GOODS:G", "5"}, {"GOODS:H", "10"}, {"DGOODS:W/G", "5"}, {"DGOODS:W/H", "10"}}));

    remove(u"C00001"_s);
    EXPECT_EQ(stockFigures(), figures({{"GOODS:G", "8"}, {"DGOODS:W/G", "8"}}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SGOODS"_s) + count(u"SELECT COUNT(*) FROM SGITEM"_s), 0);
}

// Numbers longer than ten characters are stored and read back whole: two counts whose numbers share the first ten
// characters keep their own lines and moves.
TEST_F(CountSave, FifteenCharacterNumbersAreKeptApart)
{
    addGoods(u"G"_s, "0");
    saveOk(u"20261221-A0001"_s, u"W"_s, {{u"G"_s, u"W"_s, "0", "3"}}, true);
    saveOk(u"20261221-A0002"_s, u"W"_s, {{u"G"_s, u"W"_s, "0", "4"}}, true);
    type(u"20261221-A0001"_s, u"W"_s, {{u"G"_s, u"W"_s, "0", "1"}}, false);
    ASSERT_TRUE(save(false).save.saved);
    EXPECT_EQ(stockFigures(), figures({{"GOODS:G", "5"}, {"DGOODS:W/G", "5"}}));
    remove(u"20261221-A0002"_s);
    EXPECT_EQ(stockFigures(), figures({{"GOODS:G", "1"}, {"DGOODS:W/G", "1"}}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SGITEM WHERE tradeno = '20261221-A0001'"_s), 1);
}

// SGOODS has no unique tag: a number another workstation stored meanwhile is refused inside the save's transaction.
// Nothing moves, the other count is untouched, the entries stay in the buffers.
TEST_F(CountSave, ANumberAStoredCountHoldsFailsTheSaveAndKeepsTheEntries)
{
    addGoods(u"G"_s, "0");
    type(u"C00001"_s, u"W"_s, {{u"G"_s, u"W"_s, "0", "3"}, {u"G"_s, u"V"_s, "0", "2"}}, true);
    commitOnAnotherWorkstation([](engine::Database &other, QString *error) {
        return other.exec(u"INSERT INTO SGOODS (tradeno, stno) VALUES ('C00001', 'X')"_s, {}, error);
    });
    const documents::DocumentSaveResult r = save(true);
    EXPECT_FALSE(r.save.saved);
    EXPECT_TRUE(r.numberTaken);
    EXPECT_EQ(stockFigures(), figures({}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SGITEM"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SGOODS"_s), 1);
    EXPECT_EQ(lines()->rowCount(), 2);
    EXPECT_EQ(header()->text(u"stno"_s), u"W"_s);
}

// "代庫別": the stock rows of one warehouse, or of every warehouse for a blank one, zero and negative too, by goods
// and then warehouse, book = counted = stock, the moving-average cost, keys 1 … n; nothing for a warehouse without
// rows. The bulk load keeps the lines with goods, drops the blank ones and keys the new lines on.
TEST_F(CountSave, TheLoadsFillLinesFromTheWarehouseStock)
{
    addGoods(u"B"_s, "0", "2.5");
    addGoods(u"A"_s, "0", "1");
    addWarehouseStock(u"W2"_s, u"B"_s, "4");
    addWarehouseStock(u"W1"_s, u"B"_s, "0");
    addWarehouseStock(u"W1"_s, u"A"_s, "-2");
    addWarehouseStock(u"W1"_s, u"Z"_s, "1");
    type(u"C1"_s, u"W1"_s, {{u"A"_s, u"W9"_s, "0", "0"}}, true);
    engine::ViewCursor &h = *header();
    engine::ViewCursor &d = *lines();

    inventory::replaceCountLines(h, d, inventory::warehouseStockLines(db(), u""_s));
    EXPECT_EQ(shownLines(),
              QStringList({u"A/W1/-2/-2/0/1/1"_s, u"B/W1/0/0/0/2.5/2"_s, u"B/W2/4/4/0/2.5/3"_s, u"Z/W1/1/1/0/0/4"_s}));
    EXPECT_EQ(h.number(u"imaxno"_s), Decimal::fromInt(4));
    inventory::replaceCountLines(h, d, inventory::warehouseStockLines(db(), u"W2"_s));
    EXPECT_EQ(shownLines(), QStringList({u"B/W2/4/4/0/2.5/1"_s}));
    EXPECT_TRUE(inventory::warehouseStockLines(db(), u"W3"_s).empty());

    d.appendRow();
    inventory::appendPickedCountGoods(db(), h, d, {u"A"_s, u"B"_s, u"A"_s}, u"W1"_s);
    EXPECT_EQ(shownLines(), QStringList({u"B/W2/4/4/0/2.5/1"_s, u"A/W1/-2/-2/0/1/2"_s, u"B/W1/0/0/0/2.5/3"_s,
                                         u"A/W1/-2/-2/0/1/4"_s}));
}

// The line rules: leaving the warehouse takes the book quantity, and the counted one while it is 0; a counted
// quantity already typed stays. Leaving the counted cell takes the standard cost, or the average by 328.
TEST_F(CountSave, TheLineRulesTakeTheBookQuantityAndTheCost)
{
    addGoods(u"G"_s, "0", "3");
    exec(u"UPDATE GOODS SET scost = 40000 WHERE goodno = 'G'"_s);
    addWarehouseStock(u"W"_s, u"G"_s, "6");
    type(u"C1"_s, u"W"_s, {{u"G"_s, u"W"_s, "0", "0"}, {u"G"_s, u"W"_s, "0", "9"}, {u"G"_s, u"V"_s, "1", "0"}}, true);
    engine::ViewCursor &d = *lines();
    for (bool more = d.first(); more; more = d.next())
        inventory::takeBookQuantity(db(), d);
    d.first();
    inventory::countedQuantityLeft(db(), d);
    rulestest::setMark(u'1', 328, "1");
    d.next();
    inventory::countedQuantityLeft(db(), d);
    EXPECT_EQ(shownLines(), QStringList({u"G/W/6/6/0/4/0"_s, u"G/W/6/9/3/3/0"_s, u"G/V/0/0/0/0/0"_s}));
}

// Random counts (lines of several warehouses, blank goods and warehouses) mixed with transfers, edited, deleted:
// the stocks stay what the recalculation rebuilds from the stored lines.
TEST_F(CountSave, AnyRunOfCountsAndTransfersLeavesWhatTheRecalculationRebuilds)
{
    const QStringList goods{u"G1"_s, u"G2"_s, u"G3"_s};
    const QStringList warehouses{u"W1"_s, u"W2"_s, u"W3"_s, u""_s};
    for (const QString &g : goods)
        addGoods(g, "0");
    const framework::DocumentViews transfers = inventory::transferViews(*m_session);
    std::mt19937 rng(17);
    auto pick = [&](const QStringList &from) { return from.at(int(rng() % unsigned(from.size()))); };
    static const char *const quantities[] = {"1", "2", "7", "-3", "0", "0.5"};
    std::map<QString, bool> stored;
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        const bool isCount = rng() % 2 == 0;
        const QString number = (isCount ? u"C%1"_s : u"T%1"_s).arg(rng() % 3);
        if (rng() % 4 == 0 && stored[number]) {
            if (isCount) {
                ASSERT_NO_FATAL_FAILURE(remove(number));
            } else {
                engine::ViewCursor *h = m_session->viewCursor(transfers.header);
                h->requery();
                ASSERT_TRUE(h->locate(u"tradeno"_s, number));
                transfers.detail(1)->requery();
                ASSERT_TRUE(documents::deleteStockDocument(transfers, inventory::transferRules(transfers)).del.deleted);
            }
            stored[number] = false;
        } else if (isCount) {
            QList<Line> rows;
            for (unsigned n = rng() % 4; n > 0; --n)
                rows << Line{rng() % 5 == 0 ? QString() : pick(goods), pick(warehouses), quantities[rng() % 6],
                             quantities[rng() % 6]};
            ASSERT_NO_FATAL_FAILURE(saveOk(number, pick(warehouses), rows, !stored[number]));
            stored[number] = true;
        } else {
            engine::ViewCursor *h = m_session->viewCursor(transfers.header);
            engine::ViewCursor *d = transfers.detail(1);
            if (stored[number]) {
                h->requery();
                ASSERT_TRUE(h->locate(u"tradeno"_s, number));
                d->requery();
                while (d->first())
                    d->deleteRow();
            } else {
                h->appendRow();
                d->requery();
            }
            h->setValue(u"tradeno"_s, number);
            h->setValue(u"stno"_s, pick(warehouses));
            h->setValue(u"tradedate"_s, QDate(2026, 12, 21));
            for (unsigned n = rng() % 4; n > 0; --n) {
                d->appendRow();
                d->setValue(u"goodno"_s, pick(goods));
                d->setValue(u"tradeqty"_s, QVariant::fromValue(dec(quantities[rng() % 6])));
                d->setValue(u"istno"_s, pick(warehouses));
            }
            inventory::prepareTransfer(transfers);
            const documents::DocumentSaveResult r = documents::saveStockDocument(
                transfers, inventory::transferRules(transfers), inventory::transferSaveOptions(!stored[number]));
            ASSERT_TRUE(r.save.saved) << qPrintable(r.save.error);
            stored[number] = true;
        }
        expectAsRebuilt(QString(), 0);
        for (const QString &g : goods)
            expectStockInvariant(g);
    }
}

} // namespace
