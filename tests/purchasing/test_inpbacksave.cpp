// The purchase return's save, edit and delete through the document kit's unit: the stock they move (and the
// cost and last purchase date they leave), the refusal to delete an offset or posted return, the tax cases, the
// line numbers kept, the numbering, a save failing inside, a typed number stored meanwhile, and the property that
// any run of purchases and returns, edits and deletes leaves the stocks as the recalculation rebuilds them.
#include "returnfixture.h"

#include "documents/windowsave.h"

#include <map>
#include <random>

using namespace purchasetest;

namespace {

using ReturnSave = ReturnDb;

// 5 of A back out of W, which has no row for A; moved to W2; delete refused while offset or posted; then deleted.
TEST_F(ReturnSave, SaveEditMoveAndDeleteMoveOnlyTheStock)
{
    addGoods(u"A"_s, "0", "50");
    exec(u"UPDATE GOODS SET lastin = '2026-01-02' WHERE goodno = 'A'"_s);
    saveReturnOk({u"R1"_s, u"W"_s, {{u"A"_s, "5", "60"}}}, true);
    EXPECT_EQ(total(u"A"_s), dec("-5")) << "stock may go below 0";
    EXPECT_EQ(at(u"W"_s, u"A"_s), dec("-5")) << "the missing warehouse row is appended at -5";
    EXPECT_EQ(cost(u"A"_s), dec("50"));
    EXPECT_EQ(lastin(u"A"_s), u"2026-01-02"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM IBITEM WHERE tradeno = 'R1' AND supno = 'S1' AND tradedate = "
                    u"'2026-03-05' AND curtype = 'NTD'"_s),
              1);

    // Edited to another warehouse: W gets its 5 back (its row, removed meanwhile, appended again holding them),
    // W2 gives 7; the total moves only by the difference.
    exec(u"DELETE FROM DGOODS WHERE stno = 'W'"_s);
    saveReturnOk({u"R1"_s, u"W2"_s, {{u"A"_s, "7", "60"}}}, false);
    EXPECT_EQ(at(u"W"_s, u"A"_s), dec("5"));
    EXPECT_EQ(at(u"W2"_s, u"A"_s), dec("-7"));
    EXPECT_EQ(total(u"A"_s), dec("-7"));

    for (const char *held : {"paymark = 2", "accno = 'V001'"}) {
        SCOPED_TRACE(held);
        exec(u"UPDATE INPBACK SET paymark = 1, accno = '', %1"_s.arg(QString::fromLatin1(held)));
        EXPECT_EQ(removeReturn(u"R1"_s), u"S 此進退單已沖帳或已轉帳,不可刪除"_s);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM IBITEM WHERE tradeno = 'R1'"_s), 1);
        EXPECT_EQ(total(u"A"_s), dec("-7"));
    }
    exec(u"UPDATE INPBACK SET paymark = 1, accno = ''"_s);
    EXPECT_EQ(removeReturn(u"R1"_s), QString());
    EXPECT_EQ(total(u"A"_s), dec("0"));
    EXPECT_EQ(at(u"W2"_s, u"A"_s), dec("0"));
    EXPECT_EQ(at(u"W"_s, u"A"_s), dec("5"));
    EXPECT_EQ(cost(u"A"_s), dec("50"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM INPBACK"_s) + count(u"SELECT COUNT(*) FROM IBITEM"_s), 0);
}

// The header tax rule and the line taxes, with the difference on the first line with an amount.
TEST_F(ReturnSave, TheTaxOfTheHeaderAndItsLines)
{
    addGoods(u"A"_s);
    addGoods(u"B"_s);
    struct Case
    {
        const char *name;
        QList<ReturnLine> lines;
        int taxmark, amountDecimals;
        std::string stored;
        const char *amount, *tax, *tamount, *tax2;
    };
    const Case cases[] = {
        {"tax included, one line of 105 at 5 %", {{u"A"_s, "1", "105"}}, 2, 0, "1:A:1:5", "105", "0", "105", "5"},
        {"tax added, 10 and 11 at two amount decimals: 0.5 and 0.55 less the difference on the first",
         {{u"A"_s, "1", "10"}, {u"B"_s, "1", "11"}},
         1,
         2,
         "1:A:1:0.45 2:B:1:0.55",
         "21",
         "1",
         "22",
         "0"},
        {"exempt", {{u"A"_s, "1", "100"}}, 3, 0, "1:A:1:0", "100", "0", "100", "0"},
        {"the difference goes to the first line with an amount in the grid's order",
         {{u"A"_s, "1", "0", 1}, {u"B"_s, "1", "333", 2}, {u"A"_s, "1", "333", 3}},
         1,
         0,
         "1:A:1:0 2:B:1:16 3:A:1:17",
         "666",
         "33",
         "699",
         "0"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString t = u"T%1"_s.arg(++n);
        ReturnEntry e{t, u"W1"_s, c.lines, c.taxmark};
        saveReturnOk(e, true, c.amountDecimals);
        EXPECT_EQ(storedReturnLines(t), c.stored);
        EXPECT_EQ(returnField(t, u"amount"_s, 4), dec(c.amount));
        EXPECT_EQ(returnField(t, u"tax"_s, 0), dec(c.tax));
        EXPECT_EQ(returnField(t, u"tamount"_s, 4), dec(c.tamount));
        EXPECT_EQ(returnField(t, u"tax2"_s, 4), dec(c.tax2));
    }
}

// Lines keep the numbers they were entered with; a line with goods and a quantity that was never numbered is
// kept at its place in the grid; blank goods and zero quantities are dropped.
TEST_F(ReturnSave, LinesKeepTheirNumbers)
{
    for (const QString &g : {u"A"_s, u"B"_s, u"C"_s, u"D"_s})
        addGoods(g);
    struct Case
    {
        const char *name;
        QList<ReturnLine> lines;
        std::string stored;
    };
    const Case cases[] = {
        {"1, 2 and 4 stay",
         {{u"A"_s, "1", "1", 1}, {u"B"_s, "1", "1", 2}, {u"C"_s, "1", "1", 4}},
         "1:A:1:0 2:B:1:0 4:C:1:0"},
        {"a line numbered 0 takes its place in the grid",
         {{u"A"_s, "1", "1", 1}, {u"B"_s, "1", "1", 2}, {u"C"_s, "2", "1", 0}},
         "1:A:1:0 2:B:1:0 3:C:2:0"},
        {"blank goods and zero quantities dropped, the others keep their numbers",
         {{u""_s, "3", "1", 1}, {u"A"_s, "0", "1", 2}, {u"B"_s, "1", "1", 3}, {u"D"_s, "1", "1", 0}},
         "3:B:1:0 4:D:1:0"},
    };
    rulestest::setMark(u'2', 121, "0");
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString t = u"L%1"_s.arg(++n);
        ReturnEntry e{t, u"W1"_s, c.lines, 3};
        saveReturnOk(e, true);
        EXPECT_EQ(storedReturnLines(t), c.stored);
    }
}

// Numbers by the return's numbering; what the save refuses before a number is taken.
TEST_F(ReturnSave, NumbersAndRefusals)
{
    addGoods(u"A"_s);
    rulestest::setMark(u'1', 264, "3");
    rulestest::setMark(u'1', 288, "R");
    rulestest::setMark(u'1', 31, "0");
    const QDate may15(2024, 5, 15);
    EXPECT_EQ(purchasing::purchaseReturnNumber(*m_returnSession, runtime::NumberMode::Preview, may15).number,
              u"R13050001"_s);
    saveReturnOk({QString(), u"W1"_s, {{u"A"_s, "1"}}, 1, "5", may15}, true);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM INPBACK WHERE tradeno = 'R13050001'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM IBITEM WHERE tradeno = 'R13050001'"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT seqno FROM IBSEQNO"_s).toString(), u"13050001"_s);
    saveReturnOk({QString(), u"W1"_s, {{u"A"_s, "1"}}, 1, "5", may15}, true);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM INPBACK WHERE tradeno = 'R13050002'"_s), 1);

    struct Refusal
    {
        const char *name, *style;
        QString number;
        QDate date;
        QString expected;
    };
    const Refusal refusals[] = {
        {"a blank typed number", "1", QString(), may15, u"S 進貨退回單號無法為空白,故不可存檔"_s},
        {"no date under date numbering", "3", QString(), QDate(), u"W退貨日期未輸入"_s},
        {"a number under date numbering is the save's to give", "3", QString(), may15, QString()},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        rulestest::setMark(u'1', 264, r.style);
        EXPECT_EQ(purchasing::purchaseReturnSaveRefusal(
                      r.number, r.date, runtime::numberStyle(runtime::DocumentKind::PurchaseReturn).style, true),
                  r.expected);
    }
}

// A failed save moves nothing, writes nothing and keeps the entries; a typed number stored meanwhile by another
// workstation fails the new return without touching that one.
TEST_F(ReturnSave, AFailedSaveKeepsTheEntriesAndATypedNumberStaysUnique)
{
    addGoods(u"A"_s, "10");
    addGoods(u"B"_s, "-999999995");
    typeReturn({u"F1"_s, u"W1"_s, {{u"A"_s, "4", "10"}, {u"B"_s, "10", "1"}}}, true);
    const documents::DocumentSaveResult failed = saveReturn(true);
    EXPECT_FALSE(failed.save.saved);
    EXPECT_EQ(documents::numberTakenOrFailed(failed), u"S存檔不成功,請重存!"_s);
    EXPECT_EQ(total(u"A"_s), dec("10"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DGOODS"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM INPBACK"_s) + count(u"SELECT COUNT(*) FROM IBITEM"_s), 0);
    EXPECT_EQ(returnLines()->rowCount(), 2);
    EXPECT_EQ(returnHeader()->text(u"tradeno"_s).trimmed(), u"F1"_s);

    typeReturn({u"R7"_s, u"W1"_s, {{u"A"_s, "4", "10"}}}, true);
    commitOnAnotherWorkstation([](engine::Database &other, QString *error) {
        return other.exec(u"INSERT INTO INPBACK (tradeno, stno) VALUES ('R7', 'W9')"_s, {}, error) &&
               other.exec(u"INSERT INTO IBITEM (tradeno, goodno, tradeqty) VALUES ('R7', 'A', 2000)"_s, {}, error);
    });
    const documents::DocumentSaveResult r = saveReturn(true);
    EXPECT_FALSE(r.save.saved);
    EXPECT_TRUE(r.numberTaken);
    EXPECT_EQ(documents::numberTakenOrFailed(r), u"W此編號已存在檔內"_s);
    EXPECT_EQ(total(u"A"_s), dec("10"));
    EXPECT_EQ(storedReturnLines(u"R7"_s), "0:A:2:0");
}

// Random purchases and returns on the same goods, their edits (quantity, warehouse) and deletes leave GOODS and
// DGOODS as the stock recalculation rebuilds them, and GOODS.quantity the sum of the goods' warehouse rows.
TEST_F(ReturnSave, AnyRunOfPurchasesAndReturnsLeavesWhatTheRecalculationRebuilds)
{
    const QStringList goods{u"G1"_s, u"G2"_s, u"G3"_s};
    const QStringList warehouses{u"W1"_s, u"W2"_s, u"W3"_s};
    for (const QString &g : goods)
        addGoods(g);
    std::mt19937 rng(42);
    auto pick = [&](const QStringList &from) { return from.at(int(rng() % unsigned(from.size()))); };
    auto figure = [&](int most) { return QByteArray::number(int(rng() % unsigned(most)) + 1); };
    std::map<QString, bool> stored;
    std::vector<QByteArray> keep;
    keep.reserve(2000);
    auto text = [&](QByteArray t) { return keep.emplace_back(std::move(t)).constData(); };
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        const bool isReturn = rng() % 2;
        const QString tradeno = (isReturn ? u"R%1"_s : u"P%1"_s).arg(rng() % 4);
        if (rng() % 4 == 0 && stored[tradeno]) {
            ASSERT_EQ(isReturn ? removeReturn(tradeno) : remove(tradeno), QString());
            stored[tradeno] = false;
            continue;
        }
        if (isReturn) {
            ReturnEntry e{tradeno, pick(warehouses), {}, int(rng() % 3) + 1};
            for (unsigned n = rng() % 4 + 1; n > 0; --n)
                e.lines << ReturnLine{pick(goods), text(figure(20) + (rng() % 2 ? ".5" : "")), text(figure(200)),
                                      int(rng() % 6)};
            ASSERT_NO_FATAL_FAILURE(saveReturnOk(e, !stored[tradeno]));
        } else {
            Entry e{tradeno, pick(warehouses), {}, int(rng() % 3) + 1};
            for (unsigned n = rng() % 4 + 1; n > 0; --n)
                e.lines << Line{pick(goods), text(figure(20)), text(figure(200))};
            ASSERT_NO_FATAL_FAILURE(saveOk(e, !stored[tradeno]));
        }
        stored[tradeno] = true;
        expectAsRebuilt(QString(), 0);
        for (const QString &g : goods)
            expectStockInvariant(g);
    }
}

} // namespace
