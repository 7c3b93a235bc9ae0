// The purchase's save, edit and delete through the document kit's unit: the stock, average cost and last
// purchase date they move, the refusal to delete a settled or posted purchase, a save failing inside, and the
// property that any run of saves, edits and deletes leaves the stocks as the recalculation rebuilds them.
#include "purchasefixture.h"

#include "documents/windowsave.h"

#include <map>
#include <random>

using namespace purchasetest;

namespace {

using PurchaseSave = PurchaseDb;

// Goods of stock 10 at cost 50 (all of it in W0) bought 10 at 60 into W1, which has no row for it; edited to 70;
// moved to W2; deleted once neither a payment nor posting holds it.
TEST_F(PurchaseSave, SaveEditMoveAndDeleteKeepStockCostAndLastPurchaseDate)
{
    addGoods(u"G1"_s, "10", "50");
    addWarehouseStock(u"W0"_s, u"G1"_s, "10");
    Entry e{u"P001"_s, u"W1"_s, {{u"G1"_s, "10", "60"}}};
    saveOk(e, true);
    EXPECT_EQ(cost(u"G1"_s), dec("55"));
    EXPECT_EQ(total(u"G1"_s), dec("20"));
    EXPECT_EQ(at(u"W1"_s, u"G1"_s), dec("10")) << "the missing warehouse row is appended";
    EXPECT_EQ(lastin(u"G1"_s), u"2026-03-05"_s);
    EXPECT_EQ(headerField(u"P001"_s, u"tamount"_s, 4), dec("630"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM IPITEM WHERE tradeno = 'P001' AND supno = 'S1' AND tradedate = "
                    u"'2026-03-05' AND curtype = 'NTD'"_s),
              1);

    // Under 2/357 "1" the stored 10 at 60 is backed out first ((1100 − 600) ÷ 10 = 50 on a stock of 10), then
    // 10 at 70 goes in ((500 + 700) ÷ 20).
    e.lines = {{u"G1"_s, "10", "70"}};
    saveOk(e, false);
    EXPECT_EQ(cost(u"G1"_s), dec("60"));
    EXPECT_EQ(total(u"G1"_s), dec("20"));

    // Another warehouse: the first one gives its 10 back, the new one takes them.
    e.stno = u"W2"_s;
    saveOk(e, false);
    EXPECT_EQ(at(u"W1"_s, u"G1"_s), dec("0"));
    EXPECT_EQ(at(u"W2"_s, u"G1"_s), dec("10"));
    EXPECT_EQ(total(u"G1"_s), dec("20"));
    EXPECT_EQ(cost(u"G1"_s), dec("60"));

    // A settled or posted purchase is not deleted, and nothing moves.
    for (const char *held : {"moneypay = 10000", "discount = 10000", "accno = 'V001'"}) {
        SCOPED_TRACE(held);
        exec(u"UPDATE INP SET moneypay = 0, discount = 0, accno = '', %1"_s.arg(QString::fromLatin1(held)));
        EXPECT_EQ(remove(u"P001"_s), u"S 此進貨單已沖帳或已轉帳,不可刪除"_s);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM IPITEM WHERE tradeno = 'P001'"_s), 1);
        EXPECT_EQ(total(u"G1"_s), dec("20"));
    }
    exec(u"UPDATE INP SET moneypay = 0, discount = 0, accno = ''"_s);
    EXPECT_EQ(remove(u"P001"_s), QString());
    EXPECT_EQ(total(u"G1"_s), dec("10"));
    EXPECT_EQ(at(u"W2"_s, u"G1"_s), dec("0"));
    EXPECT_EQ(cost(u"G1"_s), dec("50"));
    EXPECT_EQ(lastin(u"G1"_s), u"2026-03-05"_s) << "the last purchase date never goes back";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM INP"_s) + count(u"SELECT COUNT(*) FROM IPITEM"_s), 0);
}

// The average cost as purchases saved through the unit move it: a new purchase feeds the average (two lines of one
// goods in turn); an edit backs the stored lines out only under 2/357 "1"; a delete without the setting gives back
// only the stock; included tax and a foreign currency come out of the value first; stock at or below zero keeps
// the cost; goods missing from GOODS move only their warehouse row.
TEST_F(PurchaseSave, ANewPurchaseFeedsTheAverage)
{
    addGoods(u"G1"_s, "10", "5");
    addWarehouseStock(u"A"_s, u"G1"_s, "10");
    saveOk({u"P1"_s, u"A"_s, {{u"G1"_s, "10", "7"}}, 1, "1", "5", QDate(2025, 3, 1)}, true);
    EXPECT_EQ(cost(u"G1"_s), dec("6"));
    EXPECT_EQ(total(u"G1"_s), dec("20"));
    EXPECT_EQ(at(u"A"_s, u"G1"_s), dec("20"));
    EXPECT_EQ(lastin(u"G1"_s), u"2025-03-01"_s);
    // Two lines of one goods: the second averages with the quantity after the first.
    saveOk({u"P2"_s, u"A"_s, {{u"G1"_s, "20", "9"}, {u"G1"_s, "10", "2"}}, 1, "1", "5", QDate(2025, 2, 1)}, true);
    EXPECT_EQ(cost(u"G1"_s), dec("6.4")); // (120 + 180) / 40 = 7.5, then (300 + 20) / 50
    EXPECT_EQ(lastin(u"G1"_s), u"2025-03-01"_s);
}

TEST_F(PurchaseSave, EditsLeaveTheCostUnlessTheAverageFollowsThem)
{
    addGoods(u"G1"_s, "10", "5");
    Entry e{u"P1"_s, u"A"_s, {{u"G1"_s, "10", "7"}}};
    saveOk(e, true);
    ASSERT_EQ(cost(u"G1"_s), dec("6"));

    rulestest::setMark(u'2', 357, "0");
    e.lines = {{u"G1"_s, "10", "9"}};
    saveOk(e, false);
    EXPECT_EQ(cost(u"G1"_s), dec("6"));
    EXPECT_EQ(total(u"G1"_s), dec("20"));

    rulestest::setMark(u'2', 357, "1");
    // The stored line (10 at 9) is backed out: (120 − 90) / 10 = 3; the new line (10 at 8) goes in: 110 / 20.
    e.lines = {{u"G1"_s, "10", "8"}};
    saveOk(e, false);
    EXPECT_EQ(cost(u"G1"_s), dec("5.5"));
    EXPECT_EQ(remove(u"P1"_s), QString());
    EXPECT_EQ(cost(u"G1"_s), dec("3"));
    EXPECT_EQ(total(u"G1"_s), dec("10"));
}

TEST_F(PurchaseSave, ADeleteWithoutTheSettingGivesBackOnlyTheStock)
{
    rulestest::setMark(u'2', 357, "0");
    addGoods(u"G1"_s, "10", "5");
    saveOk({u"P1"_s, u"A"_s, {{u"G1"_s, "10", "7"}}}, true);
    EXPECT_EQ(remove(u"P1"_s), QString());
    EXPECT_EQ(cost(u"G1"_s), dec("6"));
    EXPECT_EQ(total(u"G1"_s), dec("10"));
    EXPECT_EQ(at(u"A"_s, u"G1"_s), dec("0"));
}

TEST_F(PurchaseSave, IncludedTaxAndAForeignCurrencyComeOutOfTheValue)
{
    addGoods(u"G1"_s);
    addGoods(u"G2"_s, "10", "100");
    // Included tax at 5 %, exchange rate 0 counting as 1.
    saveOk({u"P1"_s, u"A"_s, {{u"G1"_s, "1", "105"}}, 2, "0"}, true);
    EXPECT_EQ(cost(u"G1"_s), dec("100"));
    saveOk({u"P2"_s, u"A"_s, {{u"G2"_s, "10", "4"}}, 1, "30"}, true);
    EXPECT_EQ(cost(u"G2"_s), dec("110"));
}

TEST_F(PurchaseSave, StockAtOrBelowZeroKeepsTheCost)
{
    addGoods(u"G1"_s, "-10", "5");
    saveOk({u"P1"_s, u"A"_s, {{u"G1"_s, "4", "9"}}}, true);
    EXPECT_EQ(cost(u"G1"_s), dec("5"));
    EXPECT_EQ(total(u"G1"_s), dec("-6"));
    // Goods missing from GOODS: only the warehouse row moves.
    saveOk({u"P2"_s, u"A"_s, {{u"NONE"_s, "4", "9"}}}, true);
    EXPECT_EQ(at(u"A"_s, u"NONE"_s), dec("4"));
}

// The moving average of a new purchase, and of an edit: under 2/357 "0" only the stock moves; under "1" the
// stored line is backed out at the rate and tax kind it was stored with, whatever the edit changes them to.
TEST_F(PurchaseSave, TheAverageCostOfANewPurchaseAndOfAnEdit)
{
    struct Edit
    {
        const char *averageFollows; // 2/357
        const char *price;
        int taxmark;
        const char *exrate;
    };
    struct Case
    {
        const char *name, *quantity, *cost, *bought, *price;
        int taxmark;
        const char *exrate;
        const char *expectedCost, *expectedStock;
        std::optional<Edit> edit = {};
    };
    const Case cases[] = {
        {"prices with the tax included at 5 %", "0", "0", "10", "105", 2, "1", "100", "10"},
        {"a negative stock: −50 + 120 over 5", "-5", "10", "10", "12", 1, "1", "14", "5"},
        {"a stock coming to 0 keeps the cost", "-10", "10", "10", "12", 1, "1", "10", "0"},
        {"a foreign currency at rate 30: 900 in local currency", "0", "0", "10", "3", 1, "30", "90", "10"},
        {"an edit under 2/357 \"0\" moves only the stock", "10", "50", "10", "60", 1, "1", "55", "20",
         Edit{"0", "70", 1, "1"}},
        // Stored at rate 30: (500 + 900) / 20 = 70; the 900 comes out again (50), then 600 goes in.
        {"an edit to rate 1 backs out the value stored at rate 30", "10", "50", "10", "3", 1, "30", "55", "20",
         Edit{"1", "60", 1, "1"}},
        // Stored tax included: (500 + 1000) / 20 = 75; the 1000 comes out again (50), then 600 goes in.
        {"an edit to tax added backs out the value stored tax included", "10", "50", "10", "105", 2, "1", "55", "20",
         Edit{"1", "60", 1, "1"}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString goods = u"G%1"_s.arg(++n), number = u"P%1"_s.arg(n);
        addGoods(goods, c.quantity, c.cost);
        Entry e{number, u"W1"_s, {{goods, c.bought, c.price}}, c.taxmark, c.exrate};
        rulestest::setMark(u'2', 357, "1");
        saveOk(e, true);
        if (c.edit) {
            rulestest::setMark(u'2', 357, c.edit->averageFollows);
            e.lines = {{goods, c.bought, c.edit->price}};
            e.taxmark = c.edit->taxmark;
            e.exrate = c.edit->exrate;
            saveOk(e, false);
        }
        EXPECT_EQ(cost(goods), dec(c.expectedCost));
        EXPECT_EQ(total(goods), dec(c.expectedStock));
    }
}

// What the save does to the lines: empty ones dropped, the rest in line-number order numbered 1, 2, 3; the
// header's tax in whole units and each line's share of it, the difference on the first line with an amount.
TEST_F(PurchaseSave, TheSaveReadiesTheLinesAndSpreadsTheTax)
{
    addGoods(u"G1"_s);
    addGoods(u"G2"_s);
    addGoods(u"G3"_s);
    struct Case
    {
        const char *name;
        QList<Line> lines;
        int taxmark;
        const char *typedTaxMark; // 2/121
        const char *taxBox;
        std::string stored;
        const char *amount, *tax, *tamount, *tax2;
    };
    const Case cases[] = {
        {"lines 3, 1, 2 in their order; blank goods and quantity 0 dropped",
         {{u"G3"_s, "1", "30", 3},
          {u""_s, "5", "9", 4},
          {u"G1"_s, "1", "10", 1},
          {u"G2"_s, "0", "7", 2},
          {u"G2"_s, "1", "20", 2}},
         1,
         "0",
         "0",
         "1:G1:1:10:0 2:G2:1:20:1 3:G3:1:30:2",
         "60",
         "3",
         "63",
         "0"},
        {"two lines of 333: tax 33, line taxes 17 and 17 less the difference on the first",
         {{u"G1"_s, "1", "333"}, {u"G2"_s, "1", "333"}},
         1,
         "0",
         "0",
         "1:G1:1:333:16 2:G2:1:333:17",
         "666",
         "33",
         "699",
         "0"},
        {"prices with the tax included: a total of 1,050 holds 50",
         {{u"G1"_s, "10", "105"}},
         2,
         "0",
         "0",
         "1:G1:10:105:50",
         "1050",
         "0",
         "1050",
         "50"},
        {"a typed tax stands", {{u"G1"_s, "1", "100"}}, 1, "1", "7", "1:G1:1:100:7", "100", "7", "107", "0"},
        {"a typed tax of 0 under tax added is computed",
         {{u"G1"_s, "1", "100"}},
         1,
         "1",
         "0",
         "1:G1:1:100:5",
         "100",
         "5",
         "105",
         "0"},
        {"exempt", {{u"G1"_s, "1", "100"}}, 3, "0", "0", "1:G1:1:100:0", "100", "0", "100", "0"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rulestest::setMark(u'2', 121, c.typedTaxMark);
        const QString t = u"T%1"_s.arg(++n);
        Entry e{t, u"W1"_s, c.lines, c.taxmark};
        e.tax = c.taxBox;
        saveOk(e, true);
        EXPECT_EQ(storedLines(t), c.stored);
        EXPECT_EQ(headerField(t, u"amount"_s, 4), dec(c.amount));
        EXPECT_EQ(headerField(t, u"tax"_s, 0), dec(c.tax));
        EXPECT_EQ(headerField(t, u"tamount"_s, 4), dec(c.tamount));
        EXPECT_EQ(headerField(t, u"tax2"_s, 4), dec(c.tax2));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM IPITEM WHERE tradeno = ? AND taxrate = 50000"_s, {t}),
                  count(u"SELECT COUNT(*) FROM IPITEM WHERE tradeno = ?"_s, {t}));
    }
}

// A stock that would grow beyond N(13,3) fails the whole unit: nothing moves, nothing is written, the entries
// stay, and the continuous number taken for it stays used; the same entries save once the stock fits.
TEST_F(PurchaseSave, AFailedSaveMovesNothingKeepsTheEntriesAndLeavesAGap)
{
    rulestest::setMark(u'1', 242, "0");
    rulestest::setMark(u'1', 287, "A");
    addGoods(u"G1"_s, "10", "50");
    addGoods(u"G2"_s, "999999995", "1");
    type({QString(), u"W1"_s, {{u"G1"_s, "10", "60"}, {u"G2"_s, "10", "1"}}}, true);
    const documents::DocumentSaveResult failed = save(true);
    EXPECT_FALSE(failed.save.saved);
    EXPECT_EQ(documents::numberTakenOrFailed(failed), u"S存檔不成功,請重存!"_s);
    EXPECT_EQ(total(u"G1"_s), dec("10"));
    EXPECT_EQ(cost(u"G1"_s), dec("50"));
    EXPECT_EQ(at(u"W1"_s, u"G1"_s), dec("0"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DGOODS"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM INP"_s) + count(u"SELECT COUNT(*) FROM IPITEM"_s), 0);
    EXPECT_EQ(lines()->rowCount(), 2);
    EXPECT_EQ(header()->text(u"tradeno"_s), u"A00001"_s);
    EXPECT_EQ(header()->text(u"supno"_s), u"S1"_s);

    // The stock fits again (another workstation's return): the entries as they stand are saved again, under
    // the next number.
    exec(u"UPDATE GOODS SET quantity = 0 WHERE goodno = 'G2'"_s);
    const documents::DocumentSaveResult saved = save(true);
    ASSERT_TRUE(saved.save.saved) << qPrintable(saved.save.error);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM INP WHERE tradeno = 'A00002'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM INP WHERE tradeno = 'A00001'"_s), 0);
    EXPECT_EQ(total(u"G1"_s), dec("20"));
    EXPECT_EQ(cost(u"G1"_s), dec("55"));
}

// A typed number another workstation stored meanwhile fails the new purchase with the key box's words; the
// stored purchase and its stock stay as they are.
TEST_F(PurchaseSave, ATypedNumberStoredMeanwhileIsRefused)
{
    addGoods(u"G1"_s);
    type({u"P7"_s, u"W1"_s, {{u"G1"_s, "4", "10"}}}, true);
    commitOnAnotherWorkstation([](engine::Database &other, QString *error) {
        return other.exec(u"INSERT INTO INP (tradeno, stno) VALUES ('P7', 'W9')"_s, {}, error) &&
               other.exec(u"INSERT INTO IPITEM (tradeno, goodno, tradeqty) VALUES ('P7', 'G1', 2000)"_s, {}, error);
    });
    const documents::DocumentSaveResult r = save(true);
    EXPECT_FALSE(r.save.saved);
    EXPECT_TRUE(r.numberTaken);
    EXPECT_EQ(documents::numberTakenOrFailed(r), u"W此編號已存在檔內"_s);
    EXPECT_EQ(total(u"G1"_s), dec("0"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DGOODS"_s), 0);
    EXPECT_EQ(count(u"SELECT stno = 'W9' FROM INP WHERE tradeno = 'P7'"_s), 1);
    EXPECT_EQ(storedLines(u"P7"_s), "0:G1:2:0:0");
    EXPECT_EQ(lines()->rowCount(), 1);
}

// Random saves, edits (quantity, price, warehouse, rate, tax kind) and deletes through the unit leave GOODS and
// DGOODS as the stock recalculation rebuilds them, and GOODS.quantity the sum of the goods' warehouse rows.
TEST_F(PurchaseSave, AnyRunOfSavesEditsAndDeletesLeavesWhatTheRecalculationRebuilds)
{
    const QStringList goods{u"G1"_s, u"G2"_s, u"G3"_s};
    const QStringList warehouses{u"W1"_s, u"W2"_s, u"W3"_s};
    for (const QString &g : goods)
        addGoods(g);
    const char *rates[] = {"1", "0", "30.5", "0.25"};
    const char *taxRates[] = {"5", "0", "10"};

    std::mt19937 rng(41);
    auto pick = [&](const QStringList &from) { return from.at(int(rng() % unsigned(from.size()))); };
    auto figure = [&](int most) { return QByteArray::number(int(rng() % unsigned(most)) + 1); };
    std::map<QString, bool> stored;
    std::vector<QByteArray> keep; // the texts the entries point at
    keep.reserve(1000);
    auto text = [&](QByteArray t) { return keep.emplace_back(std::move(t)).constData(); };
    for (int step = 0; step < 50; ++step) {
        SCOPED_TRACE(step);
        const QString tradeno = u"P%1"_s.arg(rng() % 5);
        rulestest::setMark(u'2', 357, rng() % 3 ? "1" : "0");
        if (rng() % 4 == 0 && stored[tradeno]) {
            ASSERT_EQ(remove(tradeno), QString());
            stored[tradeno] = false;
        } else {
            Entry e{tradeno, pick(warehouses), {}, int(rng() % 3) + 1, rates[rng() % 4], taxRates[rng() % 3]};
            for (unsigned n = rng() % 4 + 1; n > 0; --n)
                e.lines << Line{pick(goods), text(figure(20) + (rng() % 2 ? ".5" : "")), text(figure(200))};
            ASSERT_NO_FATAL_FAILURE(saveOk(e, !stored[tradeno]));
            stored[tradeno] = true;
        }
        expectAsRebuilt(QString(), 0);
        for (const QString &g : goods)
            expectStockInvariant(g);
    }
}

} // namespace
