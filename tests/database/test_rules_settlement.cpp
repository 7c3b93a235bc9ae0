// Settlement of sales and purchases by receipts and payments, returns set off whole, open items and cash taken
// on the spot.
#include "database/rules/openitems.h"
#include "database/rules/receipts.h"
#include "database/rules/settlement.h"
#include "rulesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace database::rules;
using engine::Decimal;
using rulestest::dec;

namespace {

// Tests the arithmetic of settling first, then its effect on stored documents. The figures, the
// hand-out of an amount over lines and the taking of cash need no database. The fixture behind the
// remaining tests holds two customers, a supplier and a few open documents, and its save and
// remove helpers pair the settlement rules with the rows of the receipt or payment in one
// transaction. The order in that pair matters: the rules work out what an earlier save did from
// the rows still stored, so those rows may be replaced only afterwards.
TEST(Settlement, Figures)
{
    EXPECT_EQ(openAmount(dec("105"), dec("60"), dec("5")), dec("40"));
    // Paying more than the document leaves a negative open amount: 105 - 110 = -5.
    EXPECT_EQ(openAmount(dec("105"), dec("110"), dec("0")), dec("-5"));
    EXPECT_EQ(closedMark(dec("100"), dec("5"), dec("100"), dec("5")), u"Y"_s);
    // The discount counts towards closing: without its 5, a payment of 100 does not cover 105.
    EXPECT_EQ(closedMark(dec("100"), dec("5"), dec("100"), dec("0")), u"N"_s);
    // The test is on amount + tax, not on tamount.
    EXPECT_EQ(closedMark(dec("100.4"), dec("6"), dec("106.4"), dec("0")), u"Y"_s);
    EXPECT_EQ(settlementTotal(dec("10"), dec("20.5"), dec("3"), dec("4"), dec("5")), dec("42.5"));
    // The five days run over the end of January. A missing date stays invalid instead of being
    // counted from some default day.
    EXPECT_EQ(estimatedCashingDate(QDate(2025, 1, 30), 5), QDate(2025, 2, 4));
    EXPECT_FALSE(estimatedCashingDate(QDate(), 5).isValid());
    // The comparison is made at the given decimals: 15.004 equals 15 at two decimals, but not
    // 15.01.
    EXPECT_TRUE(linesMatchTotal({dec("10.004"), dec("5")}, dec("15"), 2));
    EXPECT_FALSE(linesMatchTotal({dec("10.004"), dec("5")}, dec("15.01"), 2));
    // The leading blank lets the text be joined straight onto a remark that is already there.
    EXPECT_EQ(changeRemark(dec("20"), 2), u" 找零:20.00"_s);
}

// The automatic settlement over the lines in their order; `expected` holds one (tpay, tdis) per line reached, the
// lines after them keeping what they held.
TEST(Settlement, HandOut)
{
    struct Case
    {
        const char *name, *totpay, *dispay;
        std::vector<const char *> unpaid;
        std::vector<std::pair<const char *, const char *>> expected; // tpay, tdis
    };
    // tpay includes tdis, so both run down side by side. With 1000 and 100 over 60, 500 and 700,
    // the first line takes 60 of each, the second 500 with the last 40 of discount, and the third
    // the remaining 440. A negative line gives back to both: 300 and 100 become 350 and 150 after
    // -50. The discount of a line cannot exceed its tpay, as 30 and 50 over 20 and 40 show with 10
    // and 10.
    const Case cases[] = {
        {"all_three_reached", "1000", "100", {"60", "500", "700"}, {{"60", "60"}, {"500", "40"}, {"440", "0"}}},
        {"third_untouched", "300", "100", {"60", "500", "700"}, {{"60", "60"}, {"240", "40"}}},
        {"negative_taken_whole", "300", "100", {"-50", "60", "500"}, {{"-50", "-50"}, {"60", "60"}, {"290", "90"}}},
        {"discount_above_first", "400", "150", {"60", "500"}, {{"60", "60"}, {"340", "90"}}},
        {"stops_when_used_up", "150", "20", {"100", "80", "50"}, {{"100", "20"}, {"50", "0"}}},
        {"discount_over_lines", "30", "50", {"20", "40"}, {{"20", "20"}, {"10", "10"}}},
        {"nothing_open_takes_nothing", "100", "0", {"0", "30"}, {{"0", "0"}, {"30", "0"}}},
        {"more_than_open", "500", "0", {"10"}, {{"10", "0"}}},
        {"nothing_to_hand_out", "0", "0", {"10", "20"}, {{"0", "0"}}},
    };
    for (const Case &c : cases) {
        std::vector<Decimal> unpaid;
        for (const char *u : c.unpaid)
            unpaid.push_back(dec(u));
        const auto a = handOutSettlement(dec(c.totpay), dec(c.dispay), unpaid);
        // The result ends at the line where the amount runs out, so it can be shorter than the
        // input. That test comes after a line is handled: with 0 to hand out, the first line is
        // still reached and gets 0. The size must match before the loop below indexes both lists.
        ASSERT_EQ(a.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].tpay, dec(c.expected[i].first)) << c.name << " line " << i;
            EXPECT_EQ(a[i].tdis, dec(c.expected[i].second)) << c.name << " line " << i;
        }
    }
}

TEST(Settlement, CashTaken)
{
    const auto beyond = takeCash(dec("100"), dec("80"));
    ASSERT_TRUE(beyond);
    // What is settled stops at the open amount: 100 against 80 gives 20 back.
    EXPECT_EQ(beyond->settled, dec("80"));
    EXPECT_EQ(beyond->change, dec("20"));
    const auto part = takeCash(dec("50"), dec("80"));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->settled, dec("50"));
    EXPECT_EQ(part->change, dec("0"));
    // With nothing open there is no result at all, rather than one with 0 settled and 50 change.
    EXPECT_FALSE(takeCash(dec("50"), dec("0")));
}

// Gives the tests a starting state they can count from: C1 has used credit of 1000 with sales S1
// of 105 and S2 of 210 and an open return B1 of 50, C2 has credit 0 and sale S9 of 50. V1 has
// purchase P1 of 105 and return PB1 of 30. The helpers read figures back as decimals and play the
// part of the window that saves or deletes.
class ReceiptRules : public rulestest::RulesDb
{
protected:
    void SetUp() override
    {
        RulesDb::SetUp();
        exec(u"INSERT INTO CTM (ctmno, usecredit) VALUES ('C1', 1000), ('C2', 0)"_s);
        addSale(u"S1"_s, u"C1"_s, "100", "5");
        addSale(u"S2"_s, u"C1"_s, "200", "10");
        addSale(u"S9"_s, u"C2"_s, "50", "0");
        exec(u"INSERT INTO OUTBACK (tradeno, ctmno, amount, tamount, paymark, monthsec) VALUES "
             "('B1', 'C1', 50000, 50000, 1, '1404')"_s);
        // Purchases are stored with four decimals where sales have three, so 1000000 is 100 here,
        // while 50000 above is 50.
        exec(u"INSERT INTO INP (tradeno, supno, amount, tax, tamount) VALUES ('P1', 'V1', 1000000, 5, 1050000)"_s);
        exec(u"INSERT INTO INPBACK (tradeno, supno, tamount, paymark) VALUES ('PB1', 'V1', 300000, 1)"_s);
    }
    void addSale(const QString &tradeno, const QString &ctmno, const char *amount, const char *tax,
                 const QString &monthsec = u"1404"_s, const QString &curtype = {})
    {
        const Decimal a = dec(amount), t = dec(tax);
        exec(
            u"INSERT INTO OUTP (tradeno, ctmno, amount, tax, tamount, monthsec, curtype) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
            {tradeno, ctmno, qlonglong(a.unitsAt(3)), qlonglong(t.unitsAt(0)), qlonglong((a + t).unitsAt(3)), monthsec,
             curtype});
    }
    struct SaleState
    {
        Decimal moneypay, discount, unpay;
        QString clsmark;
    };
    SaleState sale(const QString &table, const QString &tradeno)
    {
        // The scale depends on the table: three decimals for sales and their returns, four for the
        // purchase side. Reading with the wrong one would put figures out by a factor of ten.
        const int d = table == u"OUTP"_s || table == u"OUTBACK"_s ? 3 : 4;
        // A figure that cannot be read becomes 0, so an expected 0 alone does not prove that the
        // document exists.
        const auto n = [&](const char *f) {
            return stored(db(), u"SELECT %1 FROM %2 WHERE tradeno = ?"_s.arg(QString::fromLatin1(f), table), {tradeno},
                          d)
                .value_or(Decimal());
        };
        return {n("moneypay"), n("discount"), n("unpay"),
                db().scalar(u"SELECT clsmark FROM %1 WHERE tradeno = ?"_s.arg(table), {tradeno}).toString()};
    }
    int paymark(const QString &table, const QString &tradeno)
    {
        return db().scalar(u"SELECT paymark FROM %1 WHERE tradeno = ?"_s.arg(table), {tradeno}).toInt();
    }
    std::optional<Decimal> usecredit(const QString &ctmno)
    {
        return stored(db(), u"SELECT usecredit FROM CTM WHERE ctmno = ?"_s, {ctmno}, 0);
    }

    // The receipt window's save: the settlement rules, then its three views' rows, the header with what the save
    // took off the used credit.
    void save(SettlementSide side, Settlement s)
    {
        // Documents, used credit and the receipt's own rows are committed together. A failed
        // assertion leaves this helper before the commit, but it does not end the calling test.
        engine::Transaction t(db());
        QString error;
        // Must run before store: the rows of the previous save are what it takes back from the
        // documents and the used credit. The amount it reports goes into the local copy of the
        // settlement, from where store writes it to the header.
        ASSERT_TRUE(saveSettlement(db(), side, s, &s.creditback, &error)) << qPrintable(error);
        store(side, s);
        ASSERT_TRUE(t.commit());
    }
    std::optional<Decimal> creditback(const QString &cashino)
    {
        return stored(db(), u"SELECT creditback FROM CASHIN WHERE cashino = ?"_s, {cashino}, 4);
    }
    void remove(SettlementSide side, const QString &cashino)
    {
        engine::Transaction t(db());
        QString error;
        // The stored lines say what has to be undone, so they are deleted only after the rules
        // have read them.
        ASSERT_TRUE(deleteSettlement(db(), side, cashino, &error)) << qPrintable(error);
        store(side, {cashino, {}, {}, {}, {}}, false);
        ASSERT_TRUE(t.commit());
    }
    // Replaces the rows of one receipt or payment without touching documents or credit. With
    // header false it stops after the deletes, which is how remove clears everything.
    void store(SettlementSide side, const Settlement &s, bool header = true)
    {
        const bool receipt = side == SettlementSide::Receipt;
        const QString h = receipt ? u"CASHIN"_s : u"CASHOUT"_s;
        const QString l = receipt ? u"CASHTRA"_s : u"CASHOTRA"_s;
        const QString o = receipt ? u"CASHTRB"_s : u"CASHOTRB"_s;
        // Deleting from all three tables first keeps a second save from leaving lines or ticked
        // returns that are no longer part of it.
        for (const QString &table : {h, l, o})
            exec(u"DELETE FROM %1 WHERE cashino = ?"_s.arg(table), {s.cashino});
        if (!header)
            return;
        // Only receipts carry creditback; payments do not move a customer's used credit.
        if (receipt)
            exec(u"INSERT INTO CASHIN (cashino, ctmno, totpay, creditback) VALUES (?, ?, ?, ?)"_s,
                 {s.cashino, s.partner, qlonglong(s.totpay.unitsAt(4)), qlonglong(s.creditback.unitsAt(4))});
        else
            exec(u"INSERT INTO CASHOUT (cashino, supno, totpay) VALUES (?, ?, ?)"_s,
                 {s.cashino, s.partner, qlonglong(s.totpay.unitsAt(4))});
        for (const SettlementLine &line : s.lines)
            exec(u"INSERT INTO %1 (cashino, tradeno, tpay, tdis) VALUES (?, ?, ?, ?)"_s.arg(l),
                 {s.cashino, line.tradeno, qlonglong(line.tpay.unitsAt(4)), qlonglong(line.tdis.unitsAt(4))});
        for (const QString &r : s.offsetReturns)
            exec(u"INSERT INTO %1 (cashino, tradeno, cashmark) VALUES (?, ?, 1)"_s.arg(o), {s.cashino, r});
    }
};

TEST_F(ReceiptRules, SaveResaveEditAndDelete)
{
    // The used credit moves by totpay, not by the sum of the lines: 1000 - 205 = 795, although the
    // lines add up to 155.
    const Settlement first{
        u"R1"_s, u"C1"_s, dec("205"), {{u"S1"_s, dec("105"), dec("5")}, {u"S2"_s, dec("50"), {}}}, {u"B1"_s}};
    save(SettlementSide::Receipt, first);
    // Shared by the first and the second save, so that both are held to the same figures. S1 gets
    // 105 - 5 = 100 as payment and 5 as discount, S2 keeps 210 - 50 = 160 open, and the ticked
    // return is settled whole with its 50.
    auto check = [&](const char *step) {
        const SaleState s1 = sale(u"OUTP"_s, u"S1"_s);
        EXPECT_EQ(s1.moneypay, dec("100")) << step;
        EXPECT_EQ(s1.discount, dec("5")) << step;
        EXPECT_EQ(s1.unpay, dec("0")) << step;
        EXPECT_EQ(s1.clsmark, u"Y"_s) << step;
        const SaleState s2 = sale(u"OUTP"_s, u"S2"_s);
        EXPECT_EQ(s2.moneypay, dec("50")) << step;
        EXPECT_EQ(s2.unpay, dec("160")) << step;
        EXPECT_EQ(s2.clsmark, u"N"_s) << step;
        const SaleState b1 = sale(u"OUTBACK"_s, u"B1"_s);
        EXPECT_EQ(paymark(u"OUTBACK"_s, u"B1"_s), 2) << step;
        EXPECT_EQ(b1.moneypay, dec("50")) << step;
        EXPECT_EQ(b1.unpay, dec("0")) << step;
        EXPECT_EQ(b1.clsmark, u"Y"_s) << step;
        EXPECT_EQ(usecredit(u"C1"_s), dec("795")) << step;
    };
    check("first save");
    EXPECT_EQ(creditback(u"R1"_s), dec("205"));
    // Saving again without change leaves everything as after the first save.
    save(SettlementSide::Receipt, first);
    check("second save");

    // The first line removed, the return unticked, a smaller amount on the second line.
    save(SettlementSide::Receipt, {u"R1"_s, u"C1"_s, dec("30"), {{u"S2"_s, dec("30"), {}}}, {}});
    // S1 is no longer named by the receipt, yet it must be opened again in full, which works only
    // because the old lines are taken back first.
    const SaleState s1 = sale(u"OUTP"_s, u"S1"_s);
    EXPECT_EQ(s1.moneypay, dec("0"));
    EXPECT_EQ(s1.discount, dec("0"));
    EXPECT_EQ(s1.unpay, dec("105"));
    EXPECT_EQ(s1.clsmark, u"N"_s);
    EXPECT_EQ(sale(u"OUTP"_s, u"S2"_s).moneypay, dec("30"));
    EXPECT_EQ(paymark(u"OUTBACK"_s, u"B1"_s), 1);
    EXPECT_EQ(sale(u"OUTBACK"_s, u"B1"_s).unpay, dec("50"));
    EXPECT_EQ(sale(u"OUTBACK"_s, u"B1"_s).clsmark, u"N"_s);
    // The old total returns before the new one is taken: 795 + 205 - 30 = 970.
    EXPECT_EQ(usecredit(u"C1"_s), dec("970"));

    // Saved under another customer: the old totpay goes back to the stored row's customer.
    save(SettlementSide::Receipt, {u"R1"_s, u"C2"_s, dec("30"), {}, {}});
    EXPECT_EQ(usecredit(u"C1"_s), dec("1000"));
    // The new customer starts at 0 and goes to -30; used credit is not held at zero.
    EXPECT_EQ(usecredit(u"C2"_s), dec("-30"));
    EXPECT_EQ(sale(u"OUTP"_s, u"S2"_s).moneypay, dec("0"));

    remove(SettlementSide::Receipt, u"R1"_s);
    EXPECT_EQ(usecredit(u"C2"_s), dec("0"));
    // After the delete no sale may keep a trace of the receipt, whichever of its versions had
    // touched it.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OUTP WHERE moneypay <> 0 OR discount <> 0"_s), 0);
}

TEST_F(ReceiptRules, LinesWithoutNumberOrAmountAreSkipped)
{
    // The three lines have an empty number, an amount of 0 and a number without a sale. None of
    // them makes the save fail.
    save(SettlementSide::Receipt, {u"R1"_s,
                                   u"C1"_s,
                                   dec("0"),
                                   {{u""_s, dec("10"), {}}, {u"S1"_s, dec("0"), {}}, {u"NOSALE"_s, dec("5"), {}}},
                                   {}});
    EXPECT_EQ(sale(u"OUTP"_s, u"S1"_s).clsmark, u""_s); // never touched
}

TEST_F(ReceiptRules, AnotherReceiptMeanwhileIsKept)
{
    // The wrapper ends the test if the other connection fails; otherwise the figures below would
    // be judged without its 40.
    ASSERT_NO_FATAL_FAILURE(commitOnAnotherWorkstation([](engine::Database &other, QString *error) {
        return settleDocument(other, SettlementSide::Receipt, u"S2"_s, dec("40"), dec("0"), +1, error);
    }));
    save(SettlementSide::Receipt, {u"R1"_s, u"C1"_s, dec("170"), {{u"S2"_s, dec("170"), dec("10")}}, {}});
    const SaleState s2 = sale(u"OUTP"_s, u"S2"_s);
    // The save adds to the stored figure instead of writing one worked out earlier: 40 from the
    // other receipt plus 170 - 10 gives 200. With the discount of 10 that reaches the 210 of the
    // sale and closes it.
    EXPECT_EQ(s2.moneypay, dec("200"));
    EXPECT_EQ(s2.discount, dec("10"));
    EXPECT_EQ(s2.clsmark, u"Y"_s);
}

TEST_F(ReceiptRules, PaymentsSettlePurchasesWithoutCredit)
{
    save(SettlementSide::Payment, {u"Q1"_s, u"V1"_s, dec("105"), {{u"P1"_s, dec("105"), dec("1.5")}}, {u"PB1"_s}});
    const SaleState p1 = sale(u"INP"_s, u"P1"_s);
    // 105 less the discount of 1.5; the two together close the purchase.
    EXPECT_EQ(p1.moneypay, dec("103.5"));
    EXPECT_EQ(p1.discount, dec("1.5"));
    EXPECT_EQ(p1.unpay, dec("0"));
    EXPECT_EQ(p1.clsmark, u"Y"_s);
    EXPECT_EQ(paymark(u"INPBACK"_s, u"PB1"_s), 2);
    EXPECT_EQ(sale(u"INPBACK"_s, u"PB1"_s).moneypay, dec("30"));
    // A payment leaves the customers' used credit alone.
    EXPECT_EQ(usecredit(u"C1"_s), dec("1000"));
    remove(SettlementSide::Payment, u"Q1"_s);
    // Deleting the payment opens both documents again, the purchase with its full 105 and the
    // return with its 30.
    EXPECT_EQ(sale(u"INP"_s, u"P1"_s).clsmark, u"N"_s);
    EXPECT_EQ(sale(u"INP"_s, u"P1"_s).unpay, dec("105"));
    EXPECT_EQ(paymark(u"INPBACK"_s, u"PB1"_s), 1);
    EXPECT_EQ(sale(u"INPBACK"_s, u"PB1"_s).unpay, dec("30"));
}

TEST_F(ReceiptRules, PartnerMismatch)
{
    QString error;
    // Three outcomes are kept apart: no value means the check could not be made, an empty text
    // that the partners agree, any other text is the message to show. A line whose document does
    // not exist is no mismatch.
    const auto ok = partnerMismatch(db(), SettlementSide::Receipt, u"C1"_s,
                                    {{u"S1"_s, dec("1"), {}}, {u"NOSALE"_s, dec("1"), {}}}, &error);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->isEmpty());
    const auto other = partnerMismatch(db(), SettlementSide::Receipt, u"C1"_s, {{u"S9"_s, dec("1"), {}}}, &error);
    ASSERT_TRUE(other);
    EXPECT_EQ(*other, u"S 客戶代號與明細銷貨資料不合,請檢查,或重代銷貨資料"_s);
    // P1 belongs to V1, so asking for V2 brings the supplier's wording of the message.
    const auto supplier = partnerMismatch(db(), SettlementSide::Payment, u"V2"_s, {{u"P1"_s, dec("1"), {}}}, &error);
    ASSERT_TRUE(supplier);
    EXPECT_EQ(*supplier, u"S 廠商代號與明細進貨資料不合,請檢查,或重代進貨資料"_s);
}

TEST_F(ReceiptRules, CashOnTheSpot)
{
    exec(u"UPDATE OUTP SET moneypay = 25000, remark = '現場', tradedate = '2025-03-05', curtype = 'NTD', "
         "exrate = 10000 WHERE tradeno = 'S1'"_s); // 80 unpaid
    {
        // The block ends this transaction before the second one further down begins on the same
        // database.
        engine::Transaction t(db());
        QString error;
        CashTaken taken;
        ASSERT_TRUE(takeCashOnTheSpot(db(), u"S1"_s, u"A00001"_s, dec("100"), 2, &taken, &error)) << qPrintable(error);
        EXPECT_EQ(taken.settled, dec("80"));
        EXPECT_EQ(taken.change, dec("20"));
        ASSERT_TRUE(t.commit());
    }
    const SaleState s1 = sale(u"OUTP"_s, u"S1"_s);
    // 25 paid before plus the 80 settled now; the 20 of change is not booked on the sale.
    EXPECT_EQ(s1.moneypay, dec("105"));
    EXPECT_EQ(s1.unpay, dec("0"));
    EXPECT_EQ(s1.clsmark, u"Y"_s);
    EXPECT_EQ(db().scalar(u"SELECT remark FROM OUTP WHERE tradeno = 'S1'"_s).toString(), u"現場 找零:20.00"_s);
    // The receipt copies date, customer, currency, month and rate from the sale. Both amounts are
    // 800000, which is 80 at four decimals: the receipt holds what was settled, not the 100 handed
    // over.
    EXPECT_EQ(db().scalar(u"SELECT datadate || ctmno || curtype || monthsec || exrate || ':' || cashpay || ':' || "
                          "totpay FROM CASHIN WHERE cashino = 'A00001'"_s)
                  .toString(),
              u"2025-03-05C1NTD140410000:800000:800000"_s);
    EXPECT_EQ(
        db().scalar(u"SELECT tradeno || ':' || tpay || ':' || tdis FROM CASHTRA WHERE cashino = 'A00001'"_s).toString(),
        u"S1:800000:0"_s);
    EXPECT_EQ(usecredit(u"C1"_s), dec("1000"));

    engine::Transaction t(db());
    QString error;
    // S1 is closed by now, so a second taking is refused with its own message. The result pointer
    // may be null when the caller does not need the figures.
    EXPECT_FALSE(takeCashOnTheSpot(db(), u"S1"_s, u"A00002"_s, dec("10"), 2, nullptr, &error));
    EXPECT_EQ(error, QString::fromUtf16(kNothingOpen));
}

// A receipt gives back what it took off the used credit, no more: cash taken on the spot took nothing, so deleting
// its receipt leaves the used credit alone; once saved from the receipt window it takes its total like any receipt,
// and a delete then gives that back. A customer without a row has nothing taken, and nothing comes back.
TEST_F(ReceiptRules, UsedCreditGetsBackWhatTheReceiptTook)
{
    struct Case
    {
        const char *name;
        bool editFirst;
        const char *afterEdit; // usecredit after the edit
    };
    const Case cases[] = {{"deleted", false, "1000"}, {"edited_then_deleted", true, "920"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts S1 back to the same start for each case. The statements below clear the receipt
        // rows, since both cases use the number A00001.
        exec(u"UPDATE OUTP SET moneypay = 25000, discount = 0 WHERE tradeno = 'S1'"_s); // 80 unpaid
        exec(u"DELETE FROM CASHIN"_s);
        exec(u"DELETE FROM CASHTRA"_s);
        {
            engine::Transaction t(db());
            QString error;
            ASSERT_TRUE(takeCashOnTheSpot(db(), u"S1"_s, u"A00001"_s, dec("80"), 2, nullptr, &error))
                << qPrintable(error);
            ASSERT_TRUE(t.commit());
        }
        EXPECT_EQ(creditback(u"A00001"_s), dec("0"));
        if (c.editFirst) {
            save(SettlementSide::Receipt, {u"A00001"_s, u"C1"_s, dec("80"), {{u"S1"_s, dec("80"), {}}}, {}, {}});
            // 1000 - 80 = 920. The sale itself does not change: the 80 of the stored line is taken
            // back and applied again, so it is not counted twice.
            EXPECT_EQ(usecredit(u"C1"_s), dec(c.afterEdit));
            EXPECT_EQ(creditback(u"A00001"_s), dec("80"));
            EXPECT_EQ(sale(u"OUTP"_s, u"S1"_s).unpay, dec("0"));
        }
        remove(SettlementSide::Receipt, u"A00001"_s);
        // Both ways end at 1000: 0 comes back in the first case, 80 in the second. The 25 paid
        // before the receipt stays on the sale, which leaves 80 open.
        EXPECT_EQ(usecredit(u"C1"_s), dec("1000"));
        EXPECT_EQ(sale(u"OUTP"_s, u"S1"_s).unpay, dec("80"));
    }

    save(SettlementSide::Receipt, {u"R2"_s, u"NOCTM"_s, dec("50"), {}, {}, {}});
    EXPECT_EQ(creditback(u"R2"_s), dec("0"));
    // The customer row appears only after the save. Going by totpay, the delete would raise its 7
    // to 57; going by the stored creditback of 0, it leaves the 7 as it is.
    exec(u"INSERT INTO CTM (ctmno, usecredit) VALUES ('NOCTM', 7)"_s);
    remove(SettlementSide::Receipt, u"R2"_s);
    EXPECT_EQ(usecredit(u"NOCTM"_s), dec("7"));
}

TEST_F(ReceiptRules, OpenItems)
{
    addSale(u"S3"_s, u"C1"_s, "10", "0", u"1405"_s);
    addSale(u"S4"_s, u"C1"_s, "10", "0", u"1403"_s);
    // Only moneypay is changed, so the sale has to drop out by its paid amount, not by a closing
    // mark.
    exec(u"UPDATE OUTP SET moneypay = tamount WHERE tradeno = 'S4'"_s); // settled: not open
    addSale(u"S0"_s, u"C1"_s, "10", "0", u"1403"_s, u"USD"_s);
    exec(u"INSERT INTO OUTBACK (tradeno, ctmno, tamount, paymark, monthsec) VALUES "
         "('B2', 'C1', 1000, 1, '1403'), ('B3', 'C1', 1000, 2, '1404')"_s);
    // Joins the numbers in the order received, so the comparisons check the sorting too: S0 is
    // inserted after S3 and S4 but comes first.
    auto numbers = [](const std::vector<OpenDocument> &docs) {
        QStringList out;
        for (const OpenDocument &d : docs)
            out << d.tradeno;
        return out.join(u' ');
    };
    QString error;
    rulestest::setMark(u'1', 278, "0");
    auto items = loadOpenItems(db(), SettlementSide::Receipt, u"C1"_s, u"1404"_s, u"NTD"_s, &error);
    ASSERT_TRUE(items) << qPrintable(error);
    // With mark 278 at 0 the currency asked for is ignored, and S0 in USD is listed. The month
    // limits the two lists differently: sales up to 1404 are taken, including S0 of 1403, while B2
    // of 1403 is missing among the returns.
    EXPECT_EQ(numbers(items->documents), u"S0 S1 S2"_s);
    EXPECT_EQ(numbers(items->returns), u"B1"_s);
    EXPECT_EQ(items->documents.at(1).open, dec("105"));
    EXPECT_EQ(items->returns.at(0).open, dec("50"));

    items = loadOpenItems(db(), SettlementSide::Receipt, u"C1"_s, u""_s, u"NTD"_s, &error);
    ASSERT_TRUE(items);
    EXPECT_EQ(numbers(items->documents), u"S0 S1 S2 S3"_s);
    // A blank month lifts the limit, which brings in S3 and B2. B3 stays out because its paymark
    // of 2 says it is already set off.
    EXPECT_EQ(numbers(items->returns), u"B1 B2"_s);

    // With foreign currencies only the receipt's currency, a blank code counting as the local one.
    rulestest::setMark(u'1', 278, "1");
    rulestest::setMark(u'1', 335, "NTD");
    items = loadOpenItems(db(), SettlementSide::Receipt, u"C1"_s, u""_s, u""_s, &error);
    ASSERT_TRUE(items);
    // The sales S1 to S3 have a blank currency and the receipt has one too; both stand for NTD, so
    // only the USD sale drops out.
    EXPECT_EQ(numbers(items->documents), u"S1 S2 S3"_s);

    items = loadOpenItems(db(), SettlementSide::Payment, u"V1"_s, u""_s, u""_s, &error);
    ASSERT_TRUE(items);
    EXPECT_EQ(numbers(items->documents), u"P1"_s);
    EXPECT_EQ(numbers(items->returns), u"PB1"_s);
}

// Documents, returns and used credit change in several steps that must stand or fall together, so
// both calls refuse to start without an open transaction and leave the credit at 1000.
TEST_F(ReceiptRules, OnlyInsideATransaction)
{
    QString error;
    Decimal taken;
    EXPECT_FALSE(
        saveSettlement(db(), SettlementSide::Receipt, {u"R1"_s, u"C1"_s, dec("1"), {}, {}, {}}, &taken, &error));
    EXPECT_FALSE(deleteSettlement(db(), SettlementSide::Receipt, u"R1"_s, &error));
    EXPECT_EQ(usecredit(u"C1"_s), dec("1000"));
}

} // namespace

namespace {

TEST_F(ReceiptRules, SettlementCheckRebuildsFromTheLines)
{
    // store is used instead of save, so the receipts have their lines while the documents know
    // nothing of them. That gap is what the rebuild has to close.
    store(SettlementSide::Receipt,
          {u"R1"_s, u"C1"_s, dec("0"), {{u"S1"_s, dec("60"), dec("5")}, {u"S2"_s, dec("10"), {}}}, {u"B1"_s}});
    store(SettlementSide::Receipt, {u"R2"_s, u"C1"_s, dec("0"), {{u"S1"_s, dec("20"), dec("1")}}, {}});
    exec(u"UPDATE OUTP SET moneypay = 999000, unpay = 7000, clsmark = 'Y'"_s); // out of step with the lines
    exec(u"INSERT INTO OUTBACK (tradeno, ctmno, tamount, paymark) VALUES ('B2', 'C1', 1000, 2)"_s);
    engine::Transaction t(db());
    QString error;
    // S9 lies outside the range and keeps its figures.
    ASSERT_TRUE(rebuildSettledAmounts(db(), SettlementSide::Receipt, u"B1"_s, u"S8"_s, &error)) << qPrintable(error);
    ASSERT_TRUE(t.commit());
    const SaleState s1 = sale(u"OUTP"_s, u"S1"_s);
    // Sums the lines of both receipts: (60 - 5) + (20 - 1) = 74 paid, with 5 + 1 = 6 of discount.
    // The wrong 999 is replaced, not added to.
    EXPECT_EQ(s1.moneypay, dec("74"));
    EXPECT_EQ(s1.discount, dec("6"));
    EXPECT_EQ(s1.unpay, dec("7")); // left as it was
    // The mark still says closed although 74 + 6 is less than 105: the rebuild sets neither the
    // mark nor the open amount.
    EXPECT_EQ(s1.clsmark, u"Y"_s);
    EXPECT_EQ(sale(u"OUTP"_s, u"S2"_s).moneypay, dec("10"));
    EXPECT_EQ(sale(u"OUTP"_s, u"S9"_s).moneypay, dec("999"));
    EXPECT_EQ(paymark(u"OUTBACK"_s, u"B1"_s), 2);
    EXPECT_EQ(paymark(u"OUTBACK"_s, u"B2"_s), 1); // set off by hand, named by no receipt
}

} // namespace
