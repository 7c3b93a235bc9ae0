// Counter stock: its relative moves, what placements move on save and delete, the recalculations, and the
// property that any run of saves and deletes leaves the stocks as the recalculations rebuild them.
#include "database/rules/counterstock.h"
#include "database/rules/stockrecalc.h"
#include "rulesfixture.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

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

    // Saves a placement as the save unit does: inside one transaction its stock moves are worked out against
    // the stored version, then the stored rows are replaced by the current ones.
    bool savePlacement(const QString &cabino, const QString &ctmno, const PlacementStock &p)
    {
        return inSave([&](QString *error) {
            if (!savePlacementStock(db(), cabino, p, error))
                return false;
            writePlacementRows(cabino, ctmno, p);
            return true;
        });
    }
    bool deletePlacement(const QString &cabino)
    {
        return inSave([&](QString *error) {
            if (!deletePlacementStock(db(), cabino, error))
                return false;
            for (const char *t : {"CABINET", "CABITEM", "CABITEMBL"})
                exec(u"DELETE FROM %1 WHERE cabino = ?"_s.arg(QString::fromLatin1(t)), {cabino});
            return true;
        });
    }
    void writePlacementRows(const QString &cabino, const QString &ctmno, const PlacementStock &p)
    {
        for (const char *t : {"CABINET", "CABITEM", "CABITEMBL"})
            exec(u"DELETE FROM %1 WHERE cabino = ?"_s.arg(QString::fromLatin1(t)), {cabino});
        exec(u"INSERT INTO CABINET (cabino, ctmno, stno) VALUES (?, ?, ?)"_s, {cabino, ctmno, p.stno});
        for (const PlacementLine &l : p.lines)
            exec(u"INSERT INTO CABITEM (cabino, ctmno, goodno, tradeqty, saleprice, discrate, saleprice2, upno, "
                 u"upkno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 {cabino, l.ctmno, l.goodno, qlonglong(l.tradeqty.unitsAt(3)), qlonglong(l.prices.price.unitsAt(4)),
                  qlonglong(l.prices.discrate.unitsAt(4)), qlonglong(l.prices.saleprice2.unitsAt(4)), l.upno, l.upkno});
        for (const AccessoryLine &a : p.accessories)
            exec(u"INSERT INTO CABITEMBL (cabino, ctmno, goodno, stno, ttype, tradeqty) VALUES (?, ?, ?, ?, ?, ?)"_s,
                 {cabino, a.ctmno, a.goodno, a.stno, a.ttype, qlonglong(a.tradeqty.unitsAt(4))});
    }
    static PlacementLine line(const QString &ctmno, const QString &goodno, const char *q, const QString &upno = {},
                              int upkno = 0)
    {
        return {ctmno, goodno, dec(q), {dec("120"), dec("83.3333"), dec("99.9999")}, upno, upkno};
    }
};

// The three moves: the first row of the key moves by a relative update; a missing counter-stock row is appended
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
    ASSERT_TRUE(inSave(
        [&](QString *e) {
            return moveCounterStock(db(), u"C"_s, u"G"_s, dec("-2.5"), CounterMove::Undo, nullptr, e) &&
                   moveCounterStock(db(), u"C"_s, u"G"_s, dec("1"), CounterMove::Apply, &prices, e) &&
                   moveCounterStock(db(), u"C"_s, u"NEW"_s, dec("3"), CounterMove::Apply, &prices, e) &&
                   moveCounterStock(db(), u"C"_s, u"NONE"_s, dec("-3"), CounterMove::Undo, nullptr, e) &&
                   moveCounterStock(db(), u"C          "_s, u"ACC"_s, dec("-4"), CounterMove::Apply, nullptr, e) &&
                   moveShippedQuantity(db(), u"S1"_s, 2, dec("2"), e) &&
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
    EXPECT_FALSE(moveCounterStock(db(), u"C"_s, u"G"_s, dec("1"), CounterMove::Apply, nullptr, &error));
    EXPECT_FALSE(moveShippedQuantity(db(), u"S1"_s, 2, dec("1"), &error));
    EXPECT_FALSE(inSave([&](QString *e) {
        return moveCounterStock(db(), u"C"_s, u"G"_s, dec("9999999999"), CounterMove::Apply, nullptr, e);
    }));
    EXPECT_FALSE(inSave([&](QString *e) {
        return moveCounterStock(db(), u"C"_s, u"WIDE"_s, dec("9999999999"), CounterMove::Apply, nullptr, e);
    }));
    EXPECT_EQ(counter(u"C"_s, u"G"_s), dec("5.5"));
    EXPECT_FALSE(counter(u"C"_s, u"WIDE"_s));
}

// A placement's road through new, edit (quantity, warehouse, customer, sale link, accessory direction) and
// delete, as 8.104's table of effects gives it.
TEST_F(CounterStock, APlacementSaveUndoesWhatIsStoredAndAppliesWhatIsSaved)
{
    addGoods(u"G1"_s, "10");
    addGoods(u"G2"_s, "10");
    addWarehouseStock(u"W"_s, u"G2"_s, "10");
    addSaleLine(u"S1"_s, 1);
    // New: 3 of G1 out of W (which has no G1 row) onto C's counter against sale line S1/1; an accessory line takes
    // 2 of G2 out of its own warehouse W onto the counter.
    PlacementStock p{u"W"_s, {line(u"C"_s, u"G1"_s, "3", u"S1"_s, 1)}, {{u"C"_s, u"G2"_s, u"W"_s, u"-"_s, dec("2")}}};
    ASSERT_TRUE(savePlacement(u"A00001"_s, u"C"_s, p));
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
    p = {u"V"_s, {line(u"D"_s, u"G1"_s, "5")}, {{u"D"_s, u"G2"_s, u"V"_s, u"+"_s, dec("1")}}};
    ASSERT_TRUE(savePlacement(u"A00001"_s, u"D"_s, p));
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
    ASSERT_TRUE(savePlacement(u"A00001"_s, u"D"_s, p));
    EXPECT_EQ(counter(u"D"_s, u"G1"_s), dec("5"));
    EXPECT_EQ(counter(u"D"_s, u"G1"_s, "price"), dec("120"));
    EXPECT_EQ(goodsQuantity(u"G2"_s), dec("11"));

    // Delete: everything as at the start.
    ASSERT_TRUE(deletePlacement(u"A00001"_s));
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

// Any run of placement saves and deletes, consignment sales and counter returns leaves GOODS, DGOODS and CGOODS
// as the recalculations rebuild them from the stored documents, and each sale line's shipqty equal to the
// quantities of the placement lines that name it.
TEST_F(CounterStock, AnyRunOfSavesAndDeletesLeavesWhatTheRecalculationsRebuild)
{
    const QStringList goods{u"G1"_s, u"G2"_s, u"G3"_s, u"GX"_s}; // GX is not on file: only DGOODS moves
    const QStringList customers{u"C1"_s, u"C2"_s, u"C3"_s};
    const QStringList warehouses{u"W1"_s, u"W2"_s, u""_s};
    for (const QString &g : goods.mid(0, 3))
        addGoods(g, "0");
    // Sale lines the placements link to (nothing sold on them, so the recalculation takes nothing off a counter).
    for (int k = 1; k <= 4; ++k)
        addSaleLine(u"S1"_s, k, "0");

    auto expectAsRebuilt = [&](int step) {
        SCOPED_TRACE(step);
        RulesDb::expectAsRebuilt(u"S1"_s, 4);
    };

    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        auto pick = [&](const QStringList &from) { return from.at(int(rng() % unsigned(from.size()))); };
        // Quantities with up to three decimals on main lines and four on accessory lines, negative ones too.
        auto quantity = [&](int decimals) { return Decimal(qint64(rng() % 20001) - 5000, decimals); };
        int sales = 0;
        for (int step = 0; step < 60; ++step) {
            const unsigned what = rng() % 10;
            const QString cabino = u"P%1-%2"_s.arg(seed).arg(rng() % 5);
            if (what < 6) {
                const QString ctmno = pick(customers);
                PlacementStock p{pick(warehouses), {}, {}};
                for (unsigned n = rng() % 4; n > 0; --n) {
                    const unsigned link = rng() % 6; // a sale line 1 … 4, one that is not there, or none
                    p.lines.push_back({ctmno,
                                       pick(goods),
                                       quantity(3),
                                       {dec("100"), dec("90"), dec("90.5")},
                                       link < 5 ? u"S1"_s : QString(),
                                       link < 5 ? int(link) : 0});
                }
                for (unsigned n = rng() % 3; n > 0; --n)
                    p.accessories.push_back(
                        {ctmno, pick(goods), pick(warehouses), rng() % 2 ? u"-"_s : u"+"_s, quantity(4)});
                ASSERT_TRUE(savePlacement(cabino, ctmno, p));
            } else if (what < 8) {
                ASSERT_TRUE(deletePlacement(cabino));
            } else {
                // A consignment sale or a counter return, as their saves move the counter (and a return the
                // warehouse) stock.
                const bool sale = what == 8;
                const QString no = u"%1%2-%3"_s.arg(sale ? u"S"_s : u"R"_s).arg(seed).arg(++sales);
                const QString ctmno = pick(customers), goodno = pick(goods), stno = pick(warehouses);
                const Decimal q = quantity(3);
                ASSERT_TRUE(inSave([&](QString *e) {
                    if (!moveCounterStock(db(), ctmno, goodno, -q, CounterMove::Apply, nullptr, e))
                        return false;
                    if (!sale && !applyStockMove(db(), stno, goodno, q, StockScope::WarehouseAndTotal, e))
                        return false;
                    exec(u"INSERT INTO %1 (upno, ctmno, stno) VALUES (?, ?, ?)"_s.arg(sale ? u"UPOI"_s : u"UPOB"_s),
                         {no, ctmno, stno});
                    exec(u"INSERT INTO %1 (upno, goodno, tradeqty) VALUES (?, ?, ?)"_s.arg(sale ? u"UPOITEM"_s
                                                                                                : u"UPITEM"_s),
                         {no, goodno, qlonglong(q.unitsAt(3))});
                    return true;
                }));
            }
            if (step % 6 == 5)
                expectAsRebuilt(step);
        }
        expectAsRebuilt(60);
    }
}

} // namespace
