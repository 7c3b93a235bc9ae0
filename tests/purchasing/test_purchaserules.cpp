// The purchase's rules beside its window: the numbers previewed for a new purchase, what the save refuses before a
// number is taken, the price conversion and the default unit price of a line.
#include "purchasefixture.h"

#include "runtime/dates.h"
#include "runtime/env.h"

using namespace purchasetest;

namespace {

using PurchaseRules = PurchaseDb;

// Each case sets the numbering style in 1/242 and the era switch in 1/31, then asks purchaseNumber
// for a preview on its own date. Style 2 gives the day and two digits, style 3 the month and four
// digits, and style 0 the head letter and five digits.
TEST_F(PurchaseRules, NumbersPreviewedForANewPurchase)
{
    // The rows are the highest numbers already used: 2026030507 makes 08 the next on March 5, and
    // 13030004 makes 0005 the next in March 113. The rows of March 4 and February 113 have higher
    // counters, which must not carry over into another day or month. March 6 and April 113 have no
    // row and start at 1.
    exec(u"INSERT INTO ISEQNO (seqno) VALUES ('2026030507'), ('2026030409'), ('13030004'), ('13020009')"_s);
    struct Case
    {
        const char *name, *style, *era;
        QDate date;
        QString preview;
    };
    const Case cases[] = {
        {"by day: a day numbered up to 07", "2", "1", QDate(2026, 3, 5), u"2026030508"_s},
        {"by day: a day without purchases", "2", "1", QDate(2026, 3, 6), u"2026030601"_s},
        {"by month in era years, March 113", "3", "0", QDate(2024, 3, 15), u"B13030005"_s},
        {"by month in era years, April 113", "3", "0", QDate(2024, 4, 1), u"B13040001"_s},
        {"continuous under head letter A", "0", "1", QDate(2026, 3, 5), u"A00001"_s},
    };
    // The head letter stays A for all cases, yet only the continuous number shows it; the monthly
    // numbers keep their B.
    rulestest::setMark(u'1', 287, "A");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rulestest::setMark(u'1', 242, c.style);
        rulestest::setMark(u'1', 31, c.era);
        const runtime::NumberResult r = purchasing::purchaseNumber(*m_session, runtime::NumberMode::Preview, c.date);
        EXPECT_TRUE(r.ok()) << qPrintable(r.message);
        EXPECT_EQ(r.number, c.preview);
    }
    // A preview takes nothing; typed numbering gives none.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ISEQNO"_s), 4);
    // Style 1 leaves the number to the user, so the result is marked as typed and its number is
    // empty, even though March 5 has a row to count on from.
    rulestest::setMark(u'1', 242, "1");
    const runtime::NumberResult typed =
        purchasing::purchaseNumber(*m_session, runtime::NumberMode::Preview, QDate(2026, 3, 5));
    EXPECT_TRUE(typed.typed);
    EXPECT_TRUE(typed.number.isEmpty());
}

// New: the tax kind of 1/279, the local currency of 1/335 at rate 1, the rate of 3/90 under 3/95 "!" (0 meaning 5),
// else 5; today's date only under date numbering.
TEST_F(PurchaseRules, ANewPurchaseStartsWithTheSettingsDefaults)
{
    struct Case
    {
        const char *name, *taxKind, *currency, *perDocument, *rate;
        runtime::NumberStyle style;
        int taxmark;
        QString curtype;
        const char *taxrate;
        QDate date;
    };
    const QDate today(2026, 3, 7);
    // The first case has 00003 in 3/90 but "0" in 3/95, so the rate is ignored and 5 stands; its
    // blank currency gives NTD. With "!" the second case takes the 3. An empty date in the last
    // column means that the trade date must stay unset.
    const Case cases[] = {
        {"tax added, NTD, rate 5", "0", "   ", "0", "00003", runtime::NumberStyle::Typed, 1, u"NTD"_s, "5", {}},
        {"tax included, the local currency, the document's rate", "1", "USD", "!", "00003", runtime::NumberStyle::Date,
         2, u"USD"_s, "3", today},
        {"exempt, a rate of 0 meaning 5", "2", "NTD", "!", "00000", runtime::NumberStyle::YearMonth, 3, u"NTD"_s, "5",
         today},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rulestest::setMark(u'1', 279, c.taxKind);
        rulestest::setMark(u'1', 335, c.currency);
        rulestest::setMark(u'3', 95, c.perDocument);
        rulestest::setMark(u'3', 90, c.rate);
        header()->appendRow();
        purchasing::startNewPurchase(*header(), c.style, today);
        EXPECT_EQ(header()->number(u"taxmark"_s), Decimal::fromInt(c.taxmark));
        EXPECT_EQ(header()->text(u"curtype"_s), c.curtype);
        EXPECT_EQ(header()->number(u"exrate"_s), dec("1"));
        EXPECT_EQ(header()->number(u"taxrate"_s), dec(c.taxrate));
        EXPECT_EQ(header()->date(u"tradedate"_s), c.date);
        // No case is saved; its row is reverted so that its defaults don't stay pending in the
        // view.
        header()->tableRevert(false);
    }
}

// The supplier's payment terms replace the payment text each time; the delivery address and the billing month
// are filled only while they are empty; a supplier not on file changes nothing.
TEST_F(PurchaseRules, TheSupplierFillsPaymentEachTimeAddressAndMonthOnlyWhileEmpty)
{
    runtime::env()._xaddress = u"台北市中山路1號"_s;
    // paytype picks the wording of the payment text, payday the number of days in it, and debtday
    // goes into the billing month. S9 is left out on purpose, for the lookup that must fail.
    exec(u"INSERT INTO SUP (supno, paytype, payday, debtday) VALUES ('S1', 1, 30, 25), ('S2', 2, 60, 0)"_s);
    header()->appendRow();
    // The trade date is one day past S1's debtday of 25 and today is before it, so the month
    // depends on which of the two dates is used.
    header()->setValue(u"tradedate"_s, QDate(2026, 3, 26));
    const QDate today(2026, 3, 7);
    EXPECT_FALSE(purchasing::takeSupplier(db(), *header(), u"S9"_s, today));
    EXPECT_EQ(header()->text(u"payment"_s), QString());
    ASSERT_TRUE(purchasing::takeSupplier(db(), *header(), u"S1"_s, today));
    EXPECT_EQ(header()->text(u"payment"_s), u"貨到 30 天內期票"_s);
    EXPECT_EQ(header()->text(u"addresss"_s), u"台北市中山路1號"_s);
    const QString month = header()->text(u"monthsec"_s);
    // The expected month comes from getdebtm itself, so this checks the day and date handed to it,
    // not its arithmetic. The check for an empty month rules out two empty texts passing as equal.
    EXPECT_EQ(month, runtime::getdebtm(25, QDate(2026, 3, 26)));
    EXPECT_FALSE(month.isEmpty());

    // An address differing from the company's shows that S2 replaces the payment text but leaves a
    // filled address alone.
    header()->setValue(u"addresss"_s, u"新竹市光復路2號"_s);
    ASSERT_TRUE(purchasing::takeSupplier(db(), *header(), u"S2"_s, today));
    EXPECT_EQ(header()->text(u"payment"_s), u"月結 60 天內期票"_s);
    EXPECT_EQ(header()->text(u"addresss"_s), u"新竹市光復路2號"_s);
    EXPECT_EQ(header()->text(u"monthsec"_s), month);

    // An empty date takes today's month.
    header()->setValue(u"monthsec"_s, QString());
    // The month had to be emptied first, since a filled one is kept and the fallback to today
    // would not show.
    header()->setValue(u"tradedate"_s, QDate());
    ASSERT_TRUE(purchasing::takeSupplier(db(), *header(), u"S1"_s, today));
    EXPECT_EQ(header()->text(u"monthsec"_s), runtime::getdebtm(25, today));
}

// A new purchase needs a number under typed and continuous numbering, and a date under day and
// month numbering, where a blank number passes. An edit needs its number whatever the style, and
// its date is not asked for.
TEST_F(PurchaseRules, WhatTheSaveRefusesBeforeANumberIsTaken)
{
    using runtime::NumberStyle;
    struct Case
    {
        const char *name;
        QString number;
        QDate date;
        NumberStyle style;
        bool adding;
        QString refusal;
    };
    const QDate day(2026, 3, 5);
    const QString blank = u"S 進貨單號無法為空白,故不可存檔"_s, noDate = u"W進貨日期未輸入"_s;
    // An empty refusal lets the save go on. The leading S or W belongs to the returned text and is
    // compared with it.
    const Case cases[] = {
        {"typed, blank", u"  "_s, day, NumberStyle::Typed, true, blank},
        {"typed", u"P1"_s, QDate(), NumberStyle::Typed, true, {}},
        {"continuous, no preview", QString(), day, NumberStyle::Continuous, true, blank},
        {"by day, numbered at the save", QString(), day, NumberStyle::Date, true, {}},
        {"by day without a date", QString(), QDate(), NumberStyle::Date, true, noDate},
        {"by month without a date, a preview shown", u"B13030001"_s, QDate(), NumberStyle::YearMonth, true, noDate},
        {"an edit keeps its number", u"B13030001"_s, QDate(), NumberStyle::YearMonth, false, {}},
        {"an edit with a blank number", QString(), day, NumberStyle::Date, false, blank},
    };
    for (const Case &c : cases)
        EXPECT_EQ(purchasing::purchaseSaveRefusal(c.number, c.date, c.style, c.adding), c.refusal) << c.name;
}

// Two lines of quantity 1 at 105 and 210, tax included at 5 %: prices 100 and 200, subtotal 300, tax 15, total
// 315, tax added.
TEST_F(PurchaseRules, ThePriceConversionTakesTheTaxOutOfThePrices)
{
    addGoods(u"G1"_s);
    addGoods(u"G2"_s);
    // The 2 after the lines is the tax kind for included tax. The entry is only typed into the
    // views, and the conversion works on them there: 105 / 1.05 = 100 and 210 / 1.05 = 200.
    type({u"P1"_s, u"W1"_s, {{u"G1"_s, "1", "105"}, {u"G2"_s, "1", "210"}}, 2}, true);
    const database::rules::PricesWithoutTax r =
        purchasing::convertPricesWithoutTax(m_views, dec("5"), database::rules::decimalsFromSettings());
    EXPECT_EQ(r.amount, dec("300"));
    QStringList prices;
    for (bool more = lines()->first(); more; more = lines()->next())
        prices << lines()->number(u"saleprice"_s).toString(2);
    EXPECT_EQ(prices, (QStringList{u"100.00"_s, u"200.00"_s}));
    EXPECT_EQ(header()->number(u"amount"_s), dec("300"));
    EXPECT_EQ(header()->number(u"tax"_s), dec("15"));
    EXPECT_EQ(header()->number(u"tamount"_s), dec("315"));
    // The tax kind has to change from 2 to 1 along with the prices; left at 2, the net prices
    // would still count as holding tax.
    EXPECT_EQ(header()->number(u"taxmark"_s), dec("1"));
}

// The default unit price of a line whose goods are entered, by 2/162, and the rule that only a line priced 0
// takes a default or a picked price.
TEST_F(PurchaseRules, TheDefaultUnitPriceOfALine)
{
    exec(u"INSERT INTO GOODS (goodno, cost) VALUES ('G1', 900000), ('G2', 0)"_s); // costs 90 and 0
    // Writes a stored purchase line straight into the table, past the save, so GOODS keeps the
    // cost given above. Prices are stored in units of four decimals: 80 becomes 800000.
    auto line = [this](const char *tradeno, const char *supno, const char *date, const char *price) {
        exec(u"INSERT INTO IPITEM (tradeno, supno, goodno, tradedate, saleprice) VALUES (?, ?, 'G1', ?, ?)"_s,
             {QString::fromLatin1(tradeno), QString::fromLatin1(supno), QString::fromLatin1(date),
              qlonglong(dec(price).unitsAt(4))});
    };
    // S1's newest line, P2 at 75, is neither the last inserted nor the newest of all, so insertion
    // order or a missing supplier filter would give 70 or 99.
    line("P1", "S1", "2026-01-05", "80");
    line("P2", "S1", "2026-02-01", "75");
    line("P3", "S2", "2026-03-01", "99"); // another supplier's, newer
    line("P4", "S1", "2025-12-01", "70");
    struct Case
    {
        const char *name, *mode;
        QString goodno, supno;
        const char *exrate, *expected;
    };
    // Mode 0 divides the cost by the exchange rate, 90 / 30 = 3. Mode 1 gives 0 when the supplier
    // has no line of the goods; it falls back neither on another supplier's price nor on the
    // average cost of 90.
    const Case cases[] = {
        {"the average cost", "0", u"G1"_s, u"S1"_s, "1", "90"},
        {"the average cost in a currency at rate 30", "0", u"G1"_s, u"S1"_s, "30", "3"},
        {"a rate of 0 counts as 1", "0", u"G1"_s, u"S1"_s, "0", "90"},
        {"goods not on file", "0", u"G9"_s, u"S1"_s, "1", "0"},
        {"the supplier's latest purchase", "1", u"G1"_s, u"S1"_s, "1", "75"},
        {"never bought from this supplier", "1", u"G1"_s, u"S3"_s, "1", "0"},
        {"never bought at all", "1", u"G2"_s, u"S1"_s, "1", "0"},
        {"no default", "2", u"G1"_s, u"S1"_s, "1", "0"},
    };
    for (const Case &c : cases) {
        rulestest::setMark(u'2', 162, c.mode);
        EXPECT_EQ(purchasing::defaultPurchasePrice(db(), c.goodno, c.supno, dec(c.exrate), 2), dec(c.expected))
            << c.name;
    }
    EXPECT_EQ(purchasing::priceAfterOffer(dec("0"), dec("75")), dec("75"));
    EXPECT_EQ(purchasing::priceAfterOffer(dec("80"), dec("75")), dec("80"));
}

} // namespace
