// Counter stock: its relative moves and the recalculations. What each document's save and delete move is tested
// through the document kit (tests/consignment/test_placementsave.cpp and its neighbours).
#include "database/rules/counterstock.h"
#include "database/rules/stockrecalc.h"
#include "rulesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace database::rules;
using engine::Decimal;
using rulestest::dec;

namespace {

class CounterStock : public rulestest::RulesDb
{
protected:
    // Runs `work` in a transaction of its own and commits it; false when the work refused.
    bool inSave(const std::function<bool(QString *error)> &work, QString *why = nullptr)
    {
        engine::Transaction t(db(), {u"ST"_s, u"CS"_s});
        QString error;
        const bool ok = work(&error);
        if (why)
            *why = error;
        return ok && t.commit();
    }
    void addSaleLine(const QString &upno, int pkno, const char *tradeqty = "5")
    {
        exec(u"INSERT INTO UPOITEM (upno, pkno, tradeqty) VALUES (?, ?, ?)"_s,
             {upno, pkno, qlonglong(dec(tradeqty).unitsAt(3))});
    }
};

// The moves: the first row of the key moves by a relative update; a missing counter-stock row is appended
// only when applying (with the prices, the unit price whole); a missing or unnamed linked line changes nothing.
TEST_F(CounterStock, MovesChangeTheFirstRowOfTheirKeyRelatively)
{
    exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty, price) VALUES ('C', 'G', 7000, 50000)"_s);
    exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty) VALUES ('C', 'G', 1000)"_s); // a second row stays
    addSaleLine(u"S1"_s, 2);
    addSaleLine(u""_s, 0); // a sale line without a number is never a link
    exec(u"INSERT INTO CS_DSITEM (tradeno, pkno, upbqty) VALUES ('D1', 3, 1000)"_s);
    const CounterPrices prices{dec("120"), dec("85"), dec("102.5")};
    QString error;
    // Undoing a stored line of C/G, then the lines being saved: one onto C/G and a new goods with prices, an undo
    // of a goods C has no row of, an accessory line (no prices) under a customer code with trailing blanks.
    const std::vector<CounterLineMove> undo{{u"C"_s, u"G"_s, dec("-2.5"), CounterMove::Undo, {}}};
    const std::vector<CounterLineMove> apply{{u"C"_s, u"G"_s, dec("1"), CounterMove::Apply, prices},
                                             {u"C"_s, u"NEW"_s, dec("3"), CounterMove::Apply, prices},
                                             {u"C"_s, u"NONE"_s, dec("-3"), CounterMove::Undo, {}},
                                             {u"C          "_s, u"ACC"_s, dec("-4"), CounterMove::Apply, {}}};
    ASSERT_TRUE(inSave(
        [&](QString *e) {
            return moveNetCounterStock(db(), undo, apply, e) && moveShippedQuantity(db(), u"S1"_s, 2, dec("2"), e) &&
                   moveShippedQuantity(db(), u"S1"_s, 9, dec("2"), e) &&
                   moveShippedQuantity(db(), u""_s, 0, dec("2"), e) &&
                   moveReturnedQuantity(db(), u"D1"_s, 3, dec("-0.5"), e) &&
                   moveReturnedQuantity(db(), u"D2"_s, 3, dec("1"), e);
        },
        &error))
        << qPrintable(error);
    EXPECT_EQ(counter(u"C"_s, u"G"_s), dec("5.5"));
    EXPECT_EQ(counter(u"C"_s, u"G"_s, "price"), dec("120"));
    EXPECT_EQ(counter(u"C"_s, u"G"_s, "discrate"), dec("85"));
    EXPECT_EQ(counter(u"C"_s, u"G"_s, "saleprice2"), dec("103")) << "whole, halves away from zero";
    EXPECT_EQ(count(u"SELECT count(*) FROM CGOODS WHERE goodno = 'G' AND tradeqty = 1000"_s), 1);
    EXPECT_EQ(counter(u"C"_s, u"NEW"_s), dec("3"));
    EXPECT_EQ(counter(u"C"_s, u"NEW"_s, "saleprice2"), dec("103"));
    EXPECT_FALSE(counter(u"C"_s, u"NONE"_s)) << "undoing appends nothing";
    EXPECT_EQ(counter(u"C"_s, u"ACC"_s), dec("-4")) << "an accessory line's row has no prices";
    EXPECT_EQ(counter(u"C"_s, u"ACC"_s, "price"), dec("0"));
    EXPECT_EQ(shipped(u"S1"_s, 2), dec("2"));
    EXPECT_EQ(shipped(u""_s, 0), dec("0"));
    EXPECT_EQ(count(u"SELECT count(*) FROM UPOITEM"_s), 2);
    EXPECT_EQ(stored(db(), u"SELECT upbqty FROM CS_DSITEM WHERE tradeno = 'D1'"_s, {}, 3), dec("0.5"));
    EXPECT_EQ(count(u"SELECT count(*) FROM CS_DSITEM"_s), 1);

    // Outside a save, or past the field's width, nothing moves.
    const auto one = [](const QString &goodno, const char *delta) {
        return std::vector<CounterLineMove>{{u"C"_s, goodno, dec(delta), CounterMove::Apply, {}}};
    };
    EXPECT_FALSE(moveNetCounterStock(db(), {}, one(u"G"_s, "1"), &error));
    EXPECT_FALSE(moveShippedQuantity(db(), u"S1"_s, 2, dec("1"), &error));
    EXPECT_FALSE(inSave([&](QString *e) { return moveNetCounterStock(db(), {}, one(u"G"_s, "9999999999"), e); }));
    EXPECT_FALSE(inSave([&](QString *e) { return moveNetCounterStock(db(), {}, one(u"WIDE"_s, "9999999999"), e); }));
    EXPECT_EQ(counter(u"C"_s, u"G"_s), dec("5.5"));
    EXPECT_FALSE(counter(u"C"_s, u"WIDE"_s));
}

// The recalculations read the stored documents: warehouse stock from ST and CS lines, counter stock from
// placements (accessory lines included), consignment sales, counter returns and counts, each by its header.
TEST_F(CounterStock, TheRecalculationsCountEveryConsignmentDocumentByItsHeader)
{
    addGoods(u"G1"_s, "99");
    exec(u"INSERT INTO CABINET (cabino, ctmno, stno) VALUES ('P1', 'C', 'W')"_s);
    exec(u"INSERT INTO CABINET (cabino, ctmno, stno) VALUES ('P1', 'X', 'X')"_s); // a second header is not read
    exec(u"INSERT INTO CABITEM (cabino, ctmno, goodno, tradeqty) VALUES ('P1', 'OTHER', 'G1', 10000)"_s);
    exec(u"INSERT INTO CABITEMBL (cabino, goodno, stno, ttype, tradeqty) VALUES ('P1', 'G1', 'B', '-', 10005)"_s);
    exec(u"INSERT INTO CABITEMBL (cabino, goodno, stno, ttype, tradeqty) VALUES ('P1', 'G1', 'B', ' ', 20000)"_s);
    exec(u"INSERT INTO UPOI (upno, ctmno) VALUES ('S1', 'C')"_s);
    exec(u"INSERT INTO UPOITEM (upno, goodno, tradeqty) VALUES ('S1', 'G1', 3000)"_s);
    exec(u"INSERT INTO UPOB (upno, ctmno, stno) VALUES ('R1', 'C', 'W')"_s);
    exec(u"INSERT INTO UPITEM (upno, goodno, tradeqty) VALUES ('R1', 'G1', 1000)"_s);
    exec(u"INSERT INTO UPITEM (upno, goodno, tradeqty) VALUES ('ORPHAN', 'G1', 500)"_s);
    exec(u"INSERT INTO CTMGCHK (ctmgkno, ctmno) VALUES ('K1', 'C')"_s);
    exec(u"INSERT INTO CGKITEM (ctmgkno, goodno, qtya, qtyb) VALUES ('K1', 'G1', 5000, 4500)"_s);
    // Stale rows: set to 0 (or to the total), prices kept; the first of two rows takes the total.
    exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty, price) VALUES ('C', 'G1', 77000, 1230000)"_s);
    exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty) VALUES ('C', 'G1', 5000)"_s);
    exec(u"INSERT INTO CGOODS (ctmno, goodno, tradeqty) VALUES ('Z', 'G9', 5000)"_s);

    QString error;
    ASSERT_TRUE(rebuildCounterStock(db(), &error)) << qPrintable(error);
    // 10 placed + 1.001 onto the counter (1.0005 at the stock's three decimals) − 2 back − 3 sold − 1 returned
    // − 0.5 short in the count.
    EXPECT_EQ(counter(u"C"_s, u"G1"_s), dec("4.501"));
    EXPECT_EQ(counter(u"C"_s, u"G1"_s, "price"), dec("123"));
    EXPECT_EQ(count(u"SELECT count(*) FROM CGOODS WHERE ctmno = 'C' AND goodno = 'G1' AND tradeqty = 0"_s), 1);
    EXPECT_EQ(counter(u"Z"_s, u"G9"_s), dec("0"));
    EXPECT_EQ(counter(u""_s, u"G1"_s), dec("-0.5")) << "a return line without its header";
    EXPECT_FALSE(counter(u"OTHER"_s, u"G1"_s)) << "lines count for their header's customer";

    ASSERT_TRUE(recalculateStock(db(), &error)) << qPrintable(error);
    EXPECT_EQ(warehouseQuantity(u"W"_s, u"G1"_s), dec("-9"));    // −10 placed, +1 returned
    EXPECT_EQ(warehouseQuantity(u"B"_s, u"G1"_s), dec("0.999")); // −1.001 onto the counter, +2 back
    EXPECT_EQ(warehouseQuantity(u""_s, u"G1"_s), dec("0.5"));
    EXPECT_EQ(goodsQuantity(u"G1"_s), dec("-7.501"));
    expectStockInvariant(u"G1"_s);
}

} // namespace
