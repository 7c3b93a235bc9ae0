// The placement's save, edit and delete through the document kit's unit: what the lines move, what the save does
// to the lines before writing them, the stock refusal, a save failing inside, and the property that any run of
// saves, edits and deletes leaves the stocks as the recalculations rebuild them.
#include "placementfixture.h"

#include <map>
#include <random>

using namespace placementtest;

namespace {

class PlacementSave : public PlacementDb
{
};

// New placement, customer C, warehouse W without a DGOODS row; an edit to 5 at warehouse V for customer D gives
// W and C back; the delete leaves everything as at the start.
TEST_F(PlacementSave, SaveEditAndDeleteMoveTheStoredLinesBackAndTheCurrentOnesOut)
{
    addGoods(u"G1"_s, "10");
    addGoods(u"G2"_s, "10");
    addWarehouseStock(u"V"_s, u"G1"_s, "8");
    Entry e{u"A00001"_s,
            u"C"_s,
            u"W"_s,
            {mainLine(u"G1"_s, "3"), mainLine(u""_s, "2"), mainLine(u"G2"_s, "3", "90")},
            {accessoryLine(u"G2"_s, "1", u"V"_s, u"-"_s), accessoryLine(u""_s, "4", u"V"_s, u"-"_s)}};
    saveOk(e, true);

    EXPECT_EQ(stockFigures(), figures({{"GOODS:G1", "7"},
                                       {"GOODS:G2", "6"},
                                       {"DGOODS:W/G1", "-3"},
                                       {"DGOODS:W/G2", "-3"},
                                       {"DGOODS:V/G1", "8"},
                                       {"DGOODS:V/G2", "-1"},
                                       {"CGOODS:C/G1", "3"},
                                       {"CGOODS:C/G2", "4"}}));
    EXPECT_EQ(counter(u"C"_s, u"G1"_s, "price"), dec("120"));
    EXPECT_EQ(counter(u"C"_s, u"G1"_s, "discrate"), dec("100"));
    EXPECT_EQ(counter(u"C"_s, u"G1"_s, "saleprice2"), dec("120"));
    // The blank lines are gone and count in no total; every kept line carries the header's number and customer.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CABITEM WHERE cabino = 'A00001' AND ctmno = 'C'"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CABITEMBL WHERE cabino = 'A00001' AND ctmno = 'C'"_s), 1);
    EXPECT_EQ(stored(db(), u"SELECT tamount FROM CABINET WHERE cabino = 'A00001'"_s, {}, 4), dec("630"));
    EXPECT_EQ(stored(db(), u"SELECT totqty FROM CABINET WHERE cabino = 'A00001'"_s, {}, 4), dec("6"));
    EXPECT_EQ(count(u"SELECT group_concat(pkno, '') FROM (SELECT pkno FROM CABITEM ORDER BY recno)"_s), 12);

    // The edit: the first line to 5, the second deleted and a new one added, warehouse V, customer D. The new
    // line gets key 3: key 2, given to the deleted line, is never given again.
    e.ctmno = u"D"_s;
    e.stno = u"V"_s;
    Values added = mainLine(u"G1"_s, "1");
    added << std::pair{u"pkno"_s, QVariant(0)};
    e.lines = {mainLine(u"G1"_s, "5"), added};
    saveOk(e, false);
    EXPECT_EQ(stockFigures(), figures({{"GOODS:G1", "4"},
                                       {"GOODS:G2", "9"},
                                       {"DGOODS:V/G1", "2"},
                                       {"DGOODS:V/G2", "-1"},
                                       {"CGOODS:D/G1", "6"},
                                       {"CGOODS:D/G2", "1"}}));
    EXPECT_EQ(count(u"SELECT group_concat(pkno, '') FROM (SELECT pkno FROM CABITEM ORDER BY line_no)"_s), 13);
    EXPECT_EQ(count(u"SELECT imaxno FROM CABINET WHERE cabino = 'A00001'"_s), 3);

    remove(u"A00001"_s);
    EXPECT_EQ(stockFigures(), figures({{"GOODS:G1", "10"}, {"GOODS:G2", "10"}, {"DGOODS:V/G1", "8"}}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CABITEM"_s) + count(u"SELECT COUNT(*) FROM CABITEMBL"_s), 0);
}

// A line's prices go onto its customer's counter row (the unit price without decimals); an accessory line "-"
// takes goods out of its own warehouse onto the counter and "+" brings them back; an edit to another customer and
// warehouse gives everything back first; saving it unchanged moves nothing but writes the prices again.
TEST_F(PlacementSave, PricesAccessoryLinesAndAnEditToAnotherCustomerAndWarehouse)
{
    addGoods(u"G1"_s, "10");
    addGoods(u"G2"_s, "10");
    addWarehouseStock(u"W"_s, u"G2"_s, "10");
    exec(u"INSERT INTO UPOITEM (upno, pkno, tradeqty) VALUES ('S1', 1, 5000)"_s);
    auto priced = [](const char *quantity) {
        return Values{{u"goodno"_s, u"G1"_s},
                      {u"tradeqty"_s, num(quantity)},
                      {u"saleprice"_s, num("120")},
                      {u"discrate"_s, num("83.3333")},
                      {u"saleprice2"_s, num("99.9999")}};
    };
    // New: 3 of G1 out of W (which has no G1 row) onto C's counter against sale line S1/1; an accessory line takes
    // 2 of G2 out of its own warehouse W onto the counter.
    Values linked = priced("3");
    linked << std::pair{u"upno"_s, QVariant(u"S1"_s)} << std::pair{u"upkno"_s, QVariant(1)};
    Entry e{u"A00001"_s, u"C"_s, u"W"_s, {linked}, {accessoryLine(u"G2"_s, "2", u"W"_s, u"-"_s)}};
    saveOk(e, true);
    EXPECT_EQ(warehouseQuantity(u"W"_s, u"G1"_s), dec("-3"));
    EXPECT_EQ(goodsQuantity(u"G1"_s), dec("7"));
    EXPECT_EQ(counter(u"C"_s, u"G1"_s), dec("3"));
    EXPECT_EQ(counter(u"C"_s, u"G1"_s, "price"), dec("120"));
    EXPECT_EQ(counter(u"C"_s, u"G1"_s, "discrate"), dec("83.3333"));
    EXPECT_EQ(counter(u"C"_s, u"G1"_s, "saleprice2"), dec("100"));
    EXPECT_EQ(shipped(u"S1"_s, 1), dec("3"));
    EXPECT_EQ(warehouseQuantity(u"W"_s, u"G2"_s), dec("8"));
    EXPECT_EQ(counter(u"C"_s, u"G2"_s), dec("2"));

    // Edit: 5 from V to D's counter, no sale link; the accessory line now brings 1 back into V.
    e.ctmno = u"D"_s;
    e.stno = u"V"_s;
    e.lines = {priced("5")};
    e.accessories = {accessoryLine(u"G2"_s, "1", u"V"_s, u"+"_s)};
    saveOk(e, false);
    EXPECT_EQ(warehouseQuantity(u"W"_s, u"G1"_s), dec("0"));
    EXPECT_EQ(warehouseQuantity(u"V"_s, u"G1"_s), dec("-5"));
    EXPECT_EQ(goodsQuantity(u"G1"_s), dec("5"));
    EXPECT_EQ(counter(u"C"_s, u"G1"_s), dec("0"));
    EXPECT_EQ(counter(u"D"_s, u"G1"_s), dec("5"));
    EXPECT_EQ(shipped(u"S1"_s, 1), dec("0"));
    EXPECT_EQ(warehouseQuantity(u"W"_s, u"G2"_s), dec("10"));
    EXPECT_EQ(warehouseQuantity(u"V"_s, u"G2"_s), dec("1"));
    EXPECT_EQ(goodsQuantity(u"G2"_s), dec("11"));
    EXPECT_EQ(counter(u"C"_s, u"G2"_s), dec("0"));
    EXPECT_EQ(counter(u"D"_s, u"G2"_s), dec("-1"));

    // Saving it unchanged moves nothing but writes the prices again.
    exec(u"UPDATE CGOODS SET price = 0"_s);
    saveOk(e, false);
    EXPECT_EQ(counter(u"D"_s, u"G1"_s), dec("5"));
    EXPECT_EQ(counter(u"D"_s, u"G1"_s, "price"), dec("120"));
    EXPECT_EQ(goodsQuantity(u"G2"_s), dec("11"));

    // Delete: everything as at the start.
    remove(u"A00001"_s);
    for (const QString &w : {u"W"_s, u"V"_s})
        EXPECT_EQ(warehouseQuantity(w, u"G1"_s), dec("0")) << qPrintable(w);
    EXPECT_EQ(warehouseQuantity(u"W"_s, u"G2"_s), dec("10"));
    EXPECT_EQ(warehouseQuantity(u"V"_s, u"G2"_s), dec("0"));
    for (const QString &g : {u"G1"_s, u"G2"_s}) {
        EXPECT_EQ(goodsQuantity(g), dec("10"));
        for (const QString &c : {u"C"_s, u"D"_s})
            EXPECT_EQ(counter(c, g).value_or(Decimal()), dec("0"));
    }
    EXPECT_EQ(shipped(u"S1"_s, 1), dec("0"));
}

// A main line tied to a consignment-sale line raises its shipped quantity; an edit moving the link and the
// delete take it back.
TEST_F(PlacementSave, TheSaleLinkMovesTheShippedQuantity)
{
    addGoods(u"G1"_s, "10");
    exec(u"INSERT INTO UPOITEM (upno, pkno, tradeqty) VALUES ('S1', 1, 5000), ('S1', 2, 5000)"_s);
    Values linked = mainLine(u"G1"_s, "3");
    linked << std::pair{u"upno"_s, QVariant(u"S1"_s)} << std::pair{u"upkno"_s, QVariant(1)};
    Entry e{u"A1"_s, u"C"_s, u"W"_s, {linked}, {}};
    saveOk(e, true);
    EXPECT_EQ(shipped(u"S1"_s, 1), dec("3"));
    e.lines.front().back().second = 2;
    saveOk(e, false);
    EXPECT_EQ(shipped(u"S1"_s, 1), dec("0"));
    EXPECT_EQ(shipped(u"S1"_s, 2), dec("3"));
    remove(u"A1"_s);
    EXPECT_EQ(shipped(u"S1"_s, 2), dec("0"));
}

// The stock refusal sums each goods over the lines and counts the stored lines back at their warehouse; a
// refused save moves nothing, writes nothing and keeps every line typed.
TEST_F(PlacementSave, TheStockRefusalSumsEachGoodsAndCountsTheStoredLinesBack)
{
    addGoods(u"G1"_s, "10");
    addWarehouseStock(u"W"_s, u"G1"_s, "3");
    Entry e{u"A1"_s, u"C"_s, u"W"_s, {mainLine(u"G1"_s, "2"), mainLine(u"G1"_s, "2"), mainLine(u"G9"_s, "1")}, {}};
    type(e, true);
    const documents::DocumentSaveResult refused = save(true, true);
    EXPECT_FALSE(refused.save.saved);
    EXPECT_EQ(refused.shortfalls, (QStringList{u"S 目前G1的庫存數為3不足"_s, u"S 目前G9的庫存數不足"_s}));
    EXPECT_EQ(at(u"W"_s, u"G1"_s), dec("3"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CABINET"_s), 0);
    EXPECT_EQ(lines()->rowCount(), 3);
    EXPECT_EQ(header()->text(u"ctmno"_s), u"C"_s);

    // What fits is saved from the same entries; raising it to the whole stock passes, since the stored 3 come
    // back first.
    e.lines = {mainLine(u"G1"_s, "3")};
    fill(*lines(), e.lines);
    ASSERT_TRUE(save(true, true).save.saved);
    e.lines = {mainLine(u"G1"_s, "2"), mainLine(u"G1"_s, "1")};
    type(e, false);
    EXPECT_TRUE(save(false, true).save.saved);
    EXPECT_EQ(at(u"W"_s, u"G1"_s), dec("0"));
}

// A move refused inside the transaction (a counter figure wider than its field) fails the whole unit: no stock
// moves, nothing is written, the entries stay.
TEST_F(PlacementSave, ASaveFailingInsideMovesNothingAndKeepsTheEntries)
{
    addGoods(u"G1"_s, "10");
    addGoods(u"G2"_s, "10");
    exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty) VALUES ('C', 'G2', ?)"_s, {qlonglong(9999999999000LL)});
    Entry e{u"A1"_s, u"C"_s, u"W"_s, {mainLine(u"G1"_s, "3"), mainLine(u"G2"_s, "1")}, {}};
    type(e, true);
    const documents::DocumentSaveResult r = save(true);
    EXPECT_FALSE(r.save.saved);
    EXPECT_EQ(total(u"G1"_s), dec("10"));
    EXPECT_EQ(at(u"W"_s, u"G1"_s), dec("0"));
    EXPECT_EQ(counter(u"C"_s, u"G1"_s), std::nullopt);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CABINET"_s) + count(u"SELECT COUNT(*) FROM CABITEM"_s), 0);
    EXPECT_EQ(lines()->rowCount(), 2);
    EXPECT_EQ(header()->text(u"cabino"_s), u"A1"_s);
}

// Random saves, edits (quantity, warehouse, customer, accessory direction, sale link, dispatch link) and deletes
// of placements and counter returns through the unit leave GOODS, DGOODS and CGOODS as the recalculations rebuild
// them, each shipped quantity equal to the placement lines tied to its sale line and each returned quantity equal
// to the return lines naming its dispatch line.
TEST_F(PlacementSave, AnyRunOfSavesEditsAndDeletesLeavesWhatTheRecalculationsRebuild)
{
    const QStringList goods{u"G1"_s, u"G2"_s, u"G3"_s};
    const QStringList customers{u"C1"_s, u"C2"_s};
    const QStringList warehouses{u"W1"_s, u"W2"_s};
    for (const QString &g : goods)
        addGoods(g, "0");
    for (int k = 1; k <= 3; ++k) {
        exec(u"INSERT INTO UPOITEM (upno, pkno, tradeqty) VALUES ('S1', ?, 0)"_s, {k});
        addDispatchLine(u"DS1"_s, k);
    }

    std::mt19937 rng(7);
    auto pick = [&](const QStringList &from) { return from.at(int(rng() % unsigned(from.size()))); };
    auto qty = [&] { return QByteArray::number(int(rng() % 9) + 1); };
    std::map<QString, bool> stored;
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        const bool isReturn = rng() % 3 == 0;
        const QString number = (isReturn ? u"R%1"_s : u"P%1"_s).arg(rng() % 4);
        if (rng() % 4 == 0 && stored[number]) {
            if (isReturn)
                removeReturn(number);
            else
                remove(number);
            stored[number] = false;
        } else if (isReturn) {
            ReturnEntry e{number, pick(customers), pick(warehouses), {}};
            for (unsigned n = rng() % 3 + 1; n > 0; --n) {
                Values l = mainLine(pick(goods), qty().constData());
                if (const unsigned link = rng() % 4; link > 0)
                    l << std::pair{u"dsno"_s, QVariant(u"DS1"_s)} << std::pair{u"dpkno"_s, QVariant(int(link))};
                e.lines << l;
            }
            ASSERT_NO_FATAL_FAILURE(saveReturnOk(e, !stored[number]));
            stored[number] = true;
        } else {
            Entry e{number, pick(customers), pick(warehouses), {}, {}};
            for (unsigned n = rng() % 3 + 1; n > 0; --n) {
                Values l = mainLine(pick(goods), qty().constData());
                if (const unsigned link = rng() % 4; link > 0)
                    l << std::pair{u"upno"_s, QVariant(u"S1"_s)} << std::pair{u"upkno"_s, QVariant(int(link))};
                e.lines << l;
            }
            for (unsigned n = rng() % 3; n > 0; --n)
                e.accessories << accessoryLine(pick(goods), qty().constData(), pick(warehouses),
                                               rng() % 2 ? u"-"_s : u"+"_s);
            ASSERT_NO_FATAL_FAILURE(saveOk(e, !stored[number]));
            stored[number] = true;
        }
        expectAsRebuilt(u"S1"_s, 3);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(returned(u"DS1"_s, k).unitsAt(3),
                      count(u"SELECT COALESCE(SUM(tradeqty), 0) FROM UPITEM WHERE dsno = 'DS1' AND dpkno = ?"_s, {k}))
                << k;
    }
}

} // namespace
