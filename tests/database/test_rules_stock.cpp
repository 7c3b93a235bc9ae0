// Stock per warehouse and in total: the moves and the recalculation. What each document's save and delete move is
// tested through the document kit (tests/documents/test_stockmoves.cpp).
#include "database/rules/stock.h"
#include "database/rules/stockrecalc.h"
#include "database/rules/tablerows.h"
#include "engine/locks.h"
#include "rulesfixture.h"
#include "support/childprocess.h"
#include "support/waitlimit.h"

#include <QProcess>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace database::rules;
using engine::Decimal;
using rulestest::dec;

// Another workstation saving a sale of 4 of G1 from warehouse A when told to: the sale's stock move and last sale
// date inside its own transaction, then the header and the line, as the sales window stores them.
TESTSUPPORT_CHILD(saveSaleWhenTold)
{
    QString error;
    auto db = testsupport::openDataFolder(args.value(0), u"tmpchild"_s, &error);
    if (!db)
        return 1;
    testsupport::childSendLine(u"OPEN"_s);
    if (testsupport::childReadLine() != u"SAVE"_s)
        return 2;
    engine::Transaction t(*db, {u"ST"_s});
    const bool ok =
        t.ok() && applyNetStockMoves(*db, {{u"A"_s, u"G1"_s, Decimal::fromString(u"-4"_s)}}, &error) &&
        moveLastDate(*db, {u"G1"_s}, LastDate::LastOut, QDate(2025, 3, 2), &error) &&
        db->exec(u"INSERT INTO OUTP (tradeno, stno, tradedate) VALUES ('S9', 'A', '2025-03-02')"_s, {}, &error) &&
        db->exec(u"INSERT INTO OPITEM (tradeno, goodno, tradeqty) VALUES ('S9', 'G1', 4000)"_s, {}, &error) &&
        t.commit();
    if (!ok) {
        std::fprintf(stderr, "%s %s\n", qPrintable(error), qPrintable(t.error()));
        return 3;
    }
    testsupport::childSendLine(u"SAVED"_s);
    return 0;
}

namespace {

// The stock documents whose stored lines the recalculation reads.
enum class StockDocument { Sale, SalesReturn, Purchase, PurchaseReturn, Transfer, StockCount };

// A stored line: a count's tradeqty is its difference; a transfer's stno its source and istno its destination.
struct StockLine
{
    QString goodno;
    Decimal tradeqty;
    QString stno;
    QString istno;
};

class StockRules : public rulestest::RulesDb
{
protected:
    // Stores a document's header and lines (replacing any stored), as a save leaves them.
    void storeDocument(StockDocument kind, const QString &tradeno, const QString &stno,
                       const std::vector<StockLine> &lines, const QDate &date = QDate(2025, 3, 1), int stmark = 0)
    {
        const auto [header, items] = tablesOf(kind);
        if (!header.isEmpty()) {
            exec(u"DELETE FROM %1 WHERE tradeno = ?"_s.arg(header), {tradeno});
            if (kind == StockDocument::Sale)
                exec(u"INSERT INTO OUTP (tradeno, stno, tradedate, stmark) VALUES (?, ?, ?, ?)"_s,
                     {tradeno, stno, date, stmark});
            else
                exec(u"INSERT INTO %1 (tradeno, stno, tradedate) VALUES (?, ?, ?)"_s.arg(header),
                     {tradeno, stno, date});
        }
        exec(u"DELETE FROM %1 WHERE tradeno = ?"_s.arg(items), {tradeno});
        for (const StockLine &l : lines) {
            if (kind == StockDocument::Transfer)
                exec(u"INSERT INTO TRITEM (tradeno, stno, istno, goodno, tradeqty) VALUES (?, ?, ?, ?, ?)"_s,
                     {tradeno, l.stno, l.istno, l.goodno, qlonglong(l.tradeqty.unitsAt(3))});
            else if (kind == StockDocument::StockCount)
                exec(u"INSERT INTO SGITEM (tradeno, stno, goodno, tradeqty) VALUES (?, ?, ?, ?)"_s,
                     {tradeno, l.stno, l.goodno, qlonglong(l.tradeqty.unitsAt(4))});
            else
                exec(u"INSERT INTO %1 (tradeno, goodno, tradeqty) VALUES (?, ?, ?)"_s.arg(items),
                     {tradeno, l.goodno, qlonglong(l.tradeqty.unitsAt(3))});
        }
    }

    static std::pair<QString, QString> tablesOf(StockDocument kind)
    {
        switch (kind) {
        case StockDocument::Sale:
            return {u"OUTP"_s, u"OPITEM"_s};
        case StockDocument::SalesReturn:
            return {u"OUTBACK"_s, u"OBITEM"_s};
        case StockDocument::Purchase:
            return {u"INP"_s, u"IPITEM"_s};
        case StockDocument::PurchaseReturn:
            return {u"INPBACK"_s, u"IBITEM"_s};
        case StockDocument::Transfer:
            return {{}, u"TRITEM"_s};
        case StockDocument::StockCount:
            return {{}, u"SGITEM"_s};
        }
        return {};
    }
};

TEST_F(StockRules, MovesOnlyInsideATransaction)
{
    QString error;
    EXPECT_FALSE(applyNetStockMoves(db(), {{u"A"_s, u"G1"_s, dec("1")}}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DGOODS"_s), 0);
}

TEST_F(StockRules, FirstMoveAppendsTheWarehouseRow)
{
    addGoods(u"G1"_s, "10");
    addWarehouseStock(u""_s, u"G1"_s, "10");
    engine::Transaction t(db());
    QString error;
    // The first sale from warehouse A appends its row with minus the quantity; the blank warehouse is a warehouse;
    // goods missing from GOODS move only their warehouse row.
    ASSERT_TRUE(applyNetStockMoves(
        db(), {{u"A"_s, u"G1"_s, dec("-3")}, {u""_s, u"G1"_s, dec("2.5")}, {u"A"_s, u"NOGOODS"_s, dec("4")}}, &error))
        << qPrintable(error);
    ASSERT_TRUE(t.commit());
    EXPECT_EQ(warehouseQuantity(u"A"_s, u"G1"_s), dec("-3"));
    EXPECT_EQ(warehouseQuantity(u""_s, u"G1"_s), dec("12.5"));
    EXPECT_EQ(goodsQuantity(u"G1"_s), dec("9.5"));
    EXPECT_EQ(warehouseQuantity(u"A"_s, u"NOGOODS"_s), dec("4"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GOODS WHERE goodno = 'NOGOODS'"_s), 0);
    expectStockInvariant(u"G1"_s);
}

TEST_F(StockRules, OnlyTheFirstRowOfAPairMoves)
{
    addGoods(u"G1"_s);
    addWarehouseStock(u"A"_s, u"G1"_s, "1");
    addWarehouseStock(u"A"_s, u"G1"_s, "1");
    engine::Transaction t(db());
    QString error;
    ASSERT_TRUE(applyNetStockMoves(db(), {{u"A"_s, u"G1"_s, dec("5")}}, &error));
    ASSERT_TRUE(t.commit());
    EXPECT_EQ(count(u"SELECT quantity FROM DGOODS ORDER BY recno LIMIT 1 OFFSET 1"_s), 1000); // untouched 1.000
    EXPECT_EQ(warehouseQuantity(u"A"_s, u"G1"_s), dec("6"));
}

// The codes are bound as the rows store them whatever their characters: Chinese codes, ASCII codes that begin alike,
// a code given with trailing blanks and a Chinese warehouse each move their own rows and no other.
TEST_F(StockRules, EachCodeMovesItsOwnRowsWhateverItsCharacters)
{
    const QString codes[] = {u"G1"_s, u"G1A"_s, u"G"_s, u"G1中"_s, u"中文貨品"_s, u"中文"_s};
    for (const QString &g : codes) {
        addGoods(g, "20");
        addWarehouseStock(u"A"_s, g, "10");
        addWarehouseStock(u"倉一"_s, g, "10");
    }
    std::vector<StockMove> moves;
    for (int i = 0; i < int(std::size(codes)); ++i) {
        moves.push_back({u"A"_s, codes[i] + u"  "_s, Decimal(i + 1, 0)});
        moves.push_back({u"倉一 "_s, codes[i], Decimal(-1, 0)});
    }
    engine::Transaction t(db());
    QString error;
    ASSERT_TRUE(applyNetStockMoves(db(), moves, &error)) << qPrintable(error);
    ASSERT_TRUE(t.commit());
    for (int i = 0; i < int(std::size(codes)); ++i) {
        SCOPED_TRACE(codes[i].toStdString());
        EXPECT_EQ(warehouseQuantity(u"A"_s, codes[i]), Decimal(10 + i + 1, 0));
        EXPECT_EQ(warehouseQuantity(u"倉一"_s, codes[i]), dec("9"));
        EXPECT_EQ(goodsQuantity(codes[i]), Decimal(20 + i, 0));
        expectStockInvariant(codes[i]);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DGOODS"_s), 2 * int(std::size(codes)));
}

TEST_F(StockRules, AResultWiderThanTheFieldIsRefused)
{
    addGoods(u"G1"_s, "999999999.999");
    addWarehouseStock(u"A"_s, u"G1"_s, "0");
    engine::Transaction t(db());
    QString error;
    EXPECT_FALSE(applyNetStockMoves(db(), {{u"A"_s, u"G1"_s, dec("0.001")}}, &error));
    EXPECT_TRUE(error.contains(u"GOODS.quantity"_s)) << qPrintable(error);
}

// Every row of GOODS and DGOODS as text, in file order: what a way of writing them left.
QString goodsAndWarehouseRows(engine::Database &db)
{
    return db.scalar(u"SELECT group_concat(r, ';') FROM (SELECT recno || '|' || goodno || '|' || quantity || '|' || "
                     "cost || '|' || lastin || '|' || lastout AS r FROM GOODS ORDER BY recno)"_s)
               .toString() +
           u" / "_s +
           db.scalar(u"SELECT group_concat(r, ';') FROM (SELECT recno || '|' || stno || '|' || goodno || '|' || "
                     "quantity AS r FROM DGOODS ORDER BY recno)"_s)
               .toString();
}

// A document's GOODS writes go into the update that moves each goods' quantity: the rows come out as the cost
// written before the moves and the last date after them left them, for goods whose quantity moves, whose sum is 0,
// that only take a cost or only a date, that hold a later date already, that have a second row or none at all.
TEST_F(StockRules, TheGoodsWritesGoWithTheQuantityAsWrittenBeforeAndAfter)
{
    for (const char *g : {"G1", "G1", "G2", "G3", "G4", "G5"})
        addGoods(QString::fromLatin1(g), "10", "5");
    exec(u"UPDATE GOODS SET lastin = '2025-01-01', lastout = '2025-01-01'"_s);
    exec(u"UPDATE GOODS SET lastin = '2025-06-01', lastout = '2025-06-01' WHERE goodno = 'G2'"_s);
    for (const char *g : {"G1", "G2", "G3", "G5"})
        addWarehouseStock(u"A"_s, QString::fromLatin1(g), "10");
    const std::vector<StockMove> moves = {{u"A"_s, u"G1"_s, dec("3")},  {u"A"_s, u"G2"_s, dec("2")},
                                          {u"A"_s, u"G3"_s, dec("1")},  {u"A"_s, u"G3"_s, dec("-1")},
                                          {u"A"_s, u"G5"_s, dec("-4")}, {u"A"_s, u"NOGOODS"_s, dec("1")}};
    for (const LastDate which : {LastDate::LastIn, LastDate::LastOut}) {
        SCOPED_TRACE(which == LastDate::LastIn ? "lastin" : "lastout");
        GoodsWrites writes;
        writes.costs = {{u"G1"_s, dec("5.5")}, {u"G2"_s, dec("6")}, {u"G3"_s, dec("7.25")}, {u"NOGOODS"_s, dec("9")}};
        writes.lastDate = which;
        writes.date = QDate(2025, 3, 1);
        writes.datedGoods = {u"G1"_s, u"G2"_s, u"G4"_s, u"NOGOODS"_s};
        QString error;
        QString oneAfterTheOther, folded;
        {
            engine::Transaction t(db());
            for (const GoodsCost &c : writes.costs)
                ASSERT_TRUE(detail::moveFirstRow(db(), u"GOODS"_s, u"goodno = ?"_s, {c.goodno}, {},
                                                 {{u"cost"_s, QVariant::fromValue(c.cost)}}, &error));
            ASSERT_TRUE(applyNetStockMoves(db(), moves, &error)) << qPrintable(error);
            ASSERT_TRUE(moveLastDate(db(), writes.datedGoods, which, writes.date, &error)) << qPrintable(error);
            oneAfterTheOther = goodsAndWarehouseRows(db());
        }
        {
            engine::Transaction t(db());
            ASSERT_TRUE(applyNetStockMoves(db(), moves, &error, writes)) << qPrintable(error);
            folded = goodsAndWarehouseRows(db());
            EXPECT_EQ(goodsQuantity(u"G1"_s), dec("13"));
            EXPECT_EQ(goodsCost(u"G1"_s), dec("5.5"));
            EXPECT_EQ(goodsCost(u"G3"_s), dec("7.25"));
            EXPECT_EQ(goodsQuantity(u"G3"_s), dec("10"));
            EXPECT_EQ(goodsQuantity(u"G5"_s), dec("6"));
            EXPECT_EQ(db().scalar(u"SELECT group_concat(goodno || '=' || lastin || '/' || lastout, ' ') FROM "
                                  "(SELECT * FROM GOODS ORDER BY recno)"_s)
                          .toString(),
                      which == LastDate::LastIn
                          ? u"G1=2025-03-01/2025-01-01 G1=2025-01-01/2025-01-01 G2=2025-06-01/2025-06-01 "
                            "G3=2025-01-01/2025-01-01 G4=2025-03-01/2025-01-01 G5=2025-01-01/2025-01-01"_s
                          : u"G1=2025-01-01/2025-03-01 G1=2025-01-01/2025-01-01 G2=2025-06-01/2025-06-01 "
                            "G3=2025-01-01/2025-01-01 G4=2025-01-01/2025-03-01 G5=2025-01-01/2025-01-01"_s);
        }
        EXPECT_EQ(folded, oneAfterTheOther);
    }
}

// A sum that does not fit refuses the whole move with its message even when the goods' cost and date go into the
// same update: the goods before it moved, its own row not written at all.
TEST_F(StockRules, ASumThatDoesNotFitRefusesTheGoodsWritesWithIt)
{
    addGoods(u"G1"_s, "10", "5");
    addGoods(u"G2"_s, "999999999.999", "5");
    GoodsWrites writes;
    writes.costs = {{u"G1"_s, dec("6")}, {u"G2"_s, dec("6")}};
    writes.lastDate = LastDate::LastIn;
    writes.date = QDate(2025, 3, 1);
    writes.datedGoods = {u"G1"_s, u"G2"_s};
    engine::Transaction t(db());
    QString error;
    EXPECT_FALSE(
        applyNetStockMoves(db(), {{u"A"_s, u"G1"_s, dec("1")}, {u"A"_s, u"G2"_s, dec("0.001")}}, &error, writes));
    EXPECT_TRUE(error.contains(u"GOODS.quantity would become 1000000000"_s)) << qPrintable(error);
    EXPECT_EQ(goodsQuantity(u"G1"_s), dec("11"));
    EXPECT_EQ(
        db().scalar(u"SELECT quantity || '|' || cost || '|' || lastin FROM GOODS WHERE goodno = 'G2'"_s).toString(),
        u"999999999999|50000|"_s);
}

TEST_F(StockRules, RecalculationRebuildsFromTheLines)
{
    addGoods(u"G1"_s, "99");
    addGoods(u"G2"_s, "5");
    addGoods(u"G3"_s, "7"); // no lines: 0 afterwards
    addWarehouseStock(u"Z"_s, u"G1"_s, "99");
    storeDocument(StockDocument::Sale, u"S1"_s, u"A"_s, {{u"G1"_s, dec("3"), {}, {}}});
    storeDocument(StockDocument::Sale, u"S2"_s, u"A"_s, {{u"G1"_s, dec("100"), {}, {}}}, QDate(2025, 3, 1), 1);
    storeDocument(StockDocument::Purchase, u"P1"_s, u"A"_s,
                  {{u"G1"_s, dec("10"), {}, {}}, {u"G2"_s, dec("1"), {}, {}}});
    storeDocument(StockDocument::SalesReturn, u"B1"_s, u"B"_s, {{u"G1"_s, dec("1"), {}, {}}});
    storeDocument(StockDocument::PurchaseReturn, u"R1"_s, u"A"_s, {{u"G2"_s, dec("1"), {}, {}}});
    storeDocument(StockDocument::Transfer, u"T1"_s, {}, {{u"G1"_s, dec("2"), u"A"_s, u"C"_s}});
    storeDocument(StockDocument::StockCount, u"C1"_s, {}, {{u"G1"_s, dec("0.5"), u"B"_s, {}}});
    // A purchase-return line without a header counts at the blank warehouse.
    exec(u"INSERT INTO IBITEM (tradeno, goodno, tradeqty) VALUES ('ORPHAN', 'G1', 1000)"_s);

    // The consignment database's lines are read by the recalculation itself: a counter return into P.
    exec(u"INSERT INTO UPOB (upno, stno) VALUES ('U1', 'P')"_s);
    exec(u"INSERT INTO UPITEM (upno, goodno, tradeqty) VALUES ('U1', 'G1', 4000)"_s);

    QString error;
    ASSERT_TRUE(recalculateStock(db(), &error)) << qPrintable(error);
    EXPECT_EQ(warehouseQuantity(u"A"_s, u"G1"_s), dec("5")); // −3 + 10 − 2; the sale not counted in stock left out
    EXPECT_EQ(warehouseQuantity(u"B"_s, u"G1"_s), dec("1.5"));
    EXPECT_EQ(warehouseQuantity(u"C"_s, u"G1"_s), dec("2"));
    EXPECT_EQ(warehouseQuantity(u""_s, u"G1"_s), dec("-1"));
    EXPECT_EQ(warehouseQuantity(u"P"_s, u"G1"_s), dec("4"));
    EXPECT_EQ(warehouseQuantity(u"A"_s, u"G2"_s), dec("0")); // a total of 0 keeps its row
    EXPECT_FALSE(warehouseQuantity(u"Z"_s, u"G1"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DGOODS"_s), 6);
    EXPECT_EQ(goodsQuantity(u"G1"_s), dec("11.5"));
    EXPECT_EQ(goodsQuantity(u"G2"_s), dec("0"));
    EXPECT_EQ(goodsQuantity(u"G3"_s), dec("0"));
    for (const QString &g : {u"G1"_s, u"G2"_s, u"G3"_s})
        expectStockInvariant(g);
}

// A sale that is not on file moved no stock: its lines count nowhere, while the lines of a purchase, a purchase
// return or a sales return without a header count under the blank warehouse. The run's notices: the wait text,
// then the goods codes in their order (the first always).
TEST_F(StockRules, RecalculationLeavesOutSalesLinesWithoutASale)
{
    addGoods(u"G1"_s, "50");
    addGoods(u"G2"_s);
    exec(u"INSERT INTO OPITEM (tradeno, goodno, tradeqty) VALUES ('NOSALE', 'G1', 7000)"_s);
    exec(u"INSERT INTO IPITEM (tradeno, goodno, tradeqty) VALUES ('NOPUR', 'G1', 2000)"_s);
    exec(u"INSERT INTO OBITEM (tradeno, goodno, tradeqty) VALUES ('NORET', 'G2', 1000)"_s);
    QStringList notices;
    QString error;
    ASSERT_TRUE(recalculateStock(db(), &error, [&](const QString &text) { notices << text; })) << qPrintable(error);
    EXPECT_EQ(warehouseQuantity(u""_s, u"G1"_s), dec("2"));
    EXPECT_EQ(warehouseQuantity(u""_s, u"G2"_s), dec("1"));
    EXPECT_EQ(goodsQuantity(u"G1"_s), dec("2"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DGOODS"_s), 2);
    ASSERT_GE(notices.size(), 2);
    EXPECT_EQ(notices.first(), u"重新計算庫存,請耐心等待.."_s);
    EXPECT_EQ(notices.at(1), u"G1"_s);
}

// Another workstation saves a sale while the run has read the lines and not yet committed: the save waits for the
// run's commit and then moves the stock the run wrote, so the stock equals what a fresh recalculation finds. (Had
// the run read before taking its locks, the save would land in between and the run would write it away.)
TEST_F(StockRules, ASaleSavedDuringTheRunIsNotLost)
{
    addGoods(u"G1"_s);
    storeDocument(StockDocument::Purchase, u"P1"_s, u"A"_s, {{u"G1"_s, dec("10"), {}, {}}});
    auto child = testsupport::startChild(u"saveSaleWhenTold"_s, {folder().path()});
    ASSERT_TRUE(child && testsupport::waitForLine(*child, u"OPEN"_s));
    engine::LockFile lck(folder().path() + u"/data/st.lck"_s);
    bool paused = false;
    QString error;
    ASSERT_TRUE(recalculateStock(db(), &error, [&](const QString &) {
        if (paused)
            return;
        paused = true;
        // The other save is under way: waiting in line for the writer, or done.
        ASSERT_TRUE(testsupport::sendLine(*child, u"SAVE"_s));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return lck.isLockedByOther(engine::LockFile::LineByte, true) || child->state() == QProcess::NotRunning;
            },
            testsupport::kEventTimeoutMs));
    })) << qPrintable(error);
    ASSERT_TRUE(testsupport::waitForLine(*child, u"SAVED"_s, testsupport::kEventTimeoutMs));
    ASSERT_TRUE(testsupport::waitForExit(*child));
    EXPECT_EQ(child->exitCode(), 0);
    EXPECT_EQ(warehouseQuantity(u"A"_s, u"G1"_s), dec("6"));
    const auto afterSave = stockFigures();
    ASSERT_TRUE(recalculateStock(db(), &error)) << qPrintable(error);
    EXPECT_EQ(stockFigures(), afterSave);
}

// A run that meets another workstation's open save waits for it up to the busy timeout, then fails and changes
// nothing; the stock stays what the save leaves.
TEST_F(StockRules, ARunMeetingAnOpenSaveWaitsThenFails)
{
    addGoods(u"G1"_s, "7");
    storeDocument(StockDocument::Purchase, u"P1"_s, u"A"_s, {{u"G1"_s, dec("10"), {}, {}}});
    engine::Database::Options o;
    o.dataFolder = folder().path() + u"/data"_s;
    o.tempFolder = folder().path() + u"/tmpwait"_s;
    o.busyTimeoutMs = 300;
    QString error;
    auto waiting = engine::Database::open(o, &error);
    ASSERT_TRUE(waiting) << qPrintable(error);
    {
        engine::Transaction save(db(), {u"ST"_s});
        ASSERT_TRUE(save.ok());
        EXPECT_FALSE(recalculateStock(*waiting, &error));
        EXPECT_EQ(error, u"資料庫正由其他工作站寫入,請稍後重試"_s);
    }
    EXPECT_EQ(goodsQuantity(u"G1"_s), dec("7"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DGOODS"_s), 0);
    ASSERT_TRUE(recalculateStock(*waiting, &error)) << qPrintable(error);
    EXPECT_EQ(goodsQuantity(u"G1"_s), dec("10"));
}

} // namespace
