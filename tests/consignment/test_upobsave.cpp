// The counter return's save, edit and delete through the document kit's unit: what the lines move, what the save
// does to the lines before writing them, the counter-stock refusal and a save failing inside.
#include "placementfixture.h"

using namespace placementtest;

namespace {

using ReturnSave = PlacementDb;

// A return line: goods, quantity, list price 150, discount 80, unit price 120.
Values returnLine(const QString &goods, const char *quantity)
{
    return {{u"goodno"_s, goods},
            {u"tradeqty"_s, num(quantity)},
            {u"saleprice"_s, num("150")},
            {u"discrate"_s, num("80")},
            {u"saleprice2"_s, num("120")}};
}
Values dispatched(Values line, const QString &dsno, int dpkno)
{
    line << std::pair{u"dsno"_s, QVariant(dsno)} << std::pair{u"dpkno"_s, QVariant(dpkno)};
    return line;
}

// A new return of 3 of G from customer C into warehouse W, where W has no DGOODS row and C no CGOODS row; an edit
// to 5 for customer D into warehouse V; the delete leaves everything as at the start.
TEST_F(ReturnSave, SaveEditAndDeleteMoveTheStoredLinesBackAndTheCurrentOnesIn)
{
    addGoods(u"G"_s, "10");
    addGoods(u"H"_s, "10");
    addDispatchLine(u"DS1"_s, 2);
    // An existing counter row keeps the prices of the last placement: a return changes only its quantity.
    exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty, price, discrate, saleprice2) VALUES ('C', 'H', 4000, "
         u"2000000, 1000000, 200)"_s);
    ReturnEntry e{u"R1"_s, u"C"_s, u"W"_s, {returnLine(u"G"_s, "3"), dispatched(returnLine(u"H"_s, "1"), u"DS1"_s, 2)}};
    saveReturnOk(e, true);
    EXPECT_EQ(total(u"G"_s), dec("13"));
    EXPECT_EQ(at(u"W"_s, u"G"_s), dec("3"));
    EXPECT_EQ(counter(u"C"_s, u"G"_s), dec("-3"));
    EXPECT_EQ(counter(u"C"_s, u"G"_s, "price"), dec("150"));
    EXPECT_EQ(counter(u"C"_s, u"G"_s, "discrate"), dec("80"));
    EXPECT_EQ(counter(u"C"_s, u"G"_s, "saleprice2"), dec("120"));
    EXPECT_EQ(counter(u"C"_s, u"H"_s), dec("3"));
    EXPECT_EQ(counter(u"C"_s, u"H"_s, "price"), dec("200"));
    EXPECT_EQ(counter(u"C"_s, u"H"_s, "saleprice2"), dec("200"));
    EXPECT_EQ(returned(u"DS1"_s, 2), dec("1"));
    // Every line carries the header's number, customer and warehouse.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM UPITEM WHERE upno = 'R1' AND ctmno = 'C' AND stno = 'W'"_s), 2);

    e.ctmno = u"D"_s;
    e.stno = u"V"_s;
    e.lines = {returnLine(u"G"_s, "5")};
    saveReturnOk(e, false);
    EXPECT_EQ(total(u"G"_s), dec("15"));
    EXPECT_EQ(at(u"W"_s, u"G"_s), dec("0"));
    EXPECT_EQ(at(u"V"_s, u"G"_s), dec("5"));
    EXPECT_EQ(counter(u"C"_s, u"G"_s), dec("0"));
    EXPECT_EQ(counter(u"D"_s, u"G"_s), dec("-5"));
    EXPECT_EQ(counter(u"C"_s, u"H"_s), dec("4"));
    EXPECT_EQ(returned(u"DS1"_s, 2), dec("0"));

    removeReturn(u"R1"_s);
    EXPECT_EQ(stockFigures(),
              (std::map<QString, qlonglong>{{u"GOODS:G"_s, 10000}, {u"GOODS:H"_s, 10000}, {u"CGOODS:C/H"_s, 4000}}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM UPOB"_s) + count(u"SELECT COUNT(*) FROM UPITEM"_s), 0);
}

// The save keeps only lines with a goods code and a quantity, numbers them from 1 and totals them after the
// drop; a return whose every line goes is stored as a header alone.
TEST_F(ReturnSave, TheSaveDropsLinesWithoutGoodsOrQuantityBeforeTheTotals)
{
    addGoods(u"G"_s, "10");
    saveReturnOk({u"R1"_s,
                  u"C"_s,
                  u"W"_s,
                  {returnLine(u""_s, "2"), returnLine(u"G"_s, "2"), returnLine(u"G"_s, "0"), returnLine(u"G"_s, "1")}},
                 true);
    EXPECT_EQ(count(u"SELECT group_concat(line_no / 10, '') FROM (SELECT line_no FROM UPITEM ORDER BY recno)"_s), 12);
    EXPECT_EQ(stored(db(), u"SELECT tamount FROM UPOB WHERE upno = 'R1'"_s, {}, 4), dec("360"));
    EXPECT_EQ(stored(db(), u"SELECT totqty FROM UPOB WHERE upno = 'R1'"_s, {}, 3), dec("3"));
    EXPECT_EQ(counter(u"C"_s, u"G"_s), dec("-3"));

    saveReturnOk({u"R2"_s, u"C"_s, u"W"_s, {returnLine(u""_s, "2"), returnLine(u"G"_s, "0")}}, true);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM UPOB WHERE upno = 'R2'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM UPITEM WHERE upno = 'R2'"_s), 0);
    EXPECT_EQ(stored(db(), u"SELECT tamount FROM UPOB WHERE upno = 'R2'"_s, {}, 4), dec("0"));
}

// The counter-stock refusal: each goods summed against the customer's counter, the stored lines counted back; a
// zero line (dropped) is never refused; a refused save writes nothing and keeps the entries.
TEST_F(ReturnSave, TheCounterStockRefusalSumsEachGoodsAndCountsTheStoredLinesBack)
{
    addGoods(u"G"_s, "10");
    exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty) VALUES ('C', 'G', 5000), ('D', 'G', 9000)"_s);
    struct Case
    {
        const char *name;
        QList<Values> lines;
        QStringList refused;
    };
    const Case cases[] = {
        {"4 + 4 against 5", {returnLine(u"G"_s, "4"), returnLine(u"G"_s, "4")}, {u"S 目前G的庫存數為5不足"_s}},
        {"never on the counter",
         {returnLine(u"X"_s, "1"), returnLine(u"G"_s, "6")},
         {u"S 目前X的庫存數不足"_s, u"S 目前G的庫存數為5不足"_s}},
        {"a zero line of goods never on the counter", {returnLine(u"X"_s, "0"), returnLine(u"G"_s, "5")}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        typeReturn({u"R1"_s, u"C"_s, u"W"_s, c.lines}, true);
        const qsizetype typed = returnLines()->rowCount();
        const documents::DocumentSaveResult r = saveReturn(true, true);
        EXPECT_EQ(r.shortfalls, c.refused);
        EXPECT_EQ(r.save.saved, c.refused.isEmpty());
        if (!r.save.saved) {
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM UPOB"_s), 0);
            EXPECT_EQ(counter(u"C"_s, u"G"_s), dec("5"));
            EXPECT_EQ(returnLines()->rowCount(), typed);
            EXPECT_EQ(returnHeader()->text(u"ctmno"_s), u"C"_s);
            returnHeader()->tableRevert(false);
        }
    }
    // The 5 saved came off C's counter; an edit back to 5 passes since the stored 5 come back first, while the
    // same return for customer D is decided on D's counter alone.
    EXPECT_EQ(counter(u"C"_s, u"G"_s), dec("0"));
    typeReturn({u"R1"_s, u"C"_s, u"W"_s, {returnLine(u"G"_s, "2"), returnLine(u"G"_s, "3")}}, false);
    EXPECT_TRUE(saveReturn(false, true).save.saved);
    typeReturn({u"R1"_s, u"D"_s, u"W"_s, {returnLine(u"G"_s, "10")}}, false);
    EXPECT_EQ(saveReturn(false, true).shortfalls, QStringList{u"S 目前G的庫存數為9不足"_s});
}

// A move refused inside the transaction (the total stock wider than its field) fails the whole unit: nothing
// moves, nothing is written, the entries stay; a delete failing inside keeps the return. A delete undoes the lines
// as stored, not as the window shows them.
TEST_F(ReturnSave, AFailedSaveKeepsTheEntriesAndADeleteUndoesTheStoredLines)
{
    addGoods(u"G"_s, "9999999999");
    addGoods(u"H"_s, "0");
    typeReturn({u"R1"_s, u"C"_s, u"W"_s, {returnLine(u"H"_s, "1"), returnLine(u"G"_s, "1")}}, true);
    EXPECT_FALSE(saveReturn(true).save.saved);
    EXPECT_EQ(total(u"H"_s), dec("0"));
    EXPECT_EQ(counter(u"C"_s, u"H"_s), std::nullopt);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM UPOB"_s) + count(u"SELECT COUNT(*) FROM UPITEM"_s), 0);
    EXPECT_EQ(returnLines()->rowCount(), 2);
    EXPECT_EQ(returnHeader()->text(u"upno"_s), u"R1"_s);

    returnHeader()->tableRevert(false);
    saveReturnOk({u"R1"_s, u"C"_s, u"W"_s, {returnLine(u"H"_s, "2")}}, true);
    // A delete failing inside (the total stock of H would leave its field) keeps the return and says so.
    exec(u"UPDATE GOODS SET quantity = ? WHERE goodno = 'H'"_s, {qlonglong(-9999999999000LL)});
    returnHeader()->requery();
    ASSERT_TRUE(returnHeader()->locate(u"upno"_s, u"R1"_s));
    returnLines()->requery();
    const documents::DocumentDeleteResult failed =
        documents::deleteStockDocument(m_returns, consignment::counterReturnRules(m_returns));
    EXPECT_FALSE(failed.del.deleted);
    EXPECT_EQ(failed.del.hookMessage, u"S 刪除不成功,請重存!"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM UPITEM WHERE upno = 'R1'"_s), 1);
    exec(u"UPDATE GOODS SET quantity = 2000 WHERE goodno = 'H'"_s);
    // The window shows other entries (warehouse V, 7 of H) when Delete is pressed: the stored 2 at W are undone.
    typeReturn({u"R1"_s, u"C"_s, u"V"_s, {returnLine(u"H"_s, "7")}}, false);
    const documents::DocumentDeleteResult r =
        documents::deleteStockDocument(m_returns, consignment::counterReturnRules(m_returns));
    ASSERT_TRUE(r.del.deleted);
    EXPECT_EQ(stockFigures(), (std::map<QString, qlonglong>{{u"GOODS:G"_s, 9999999999000LL}}));
}

} // namespace
