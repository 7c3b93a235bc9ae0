// The purchase-side members of the posting run without their windows: the purchase side's two-part rule, the input
// tax by goods code, the memo forms, the amount sources, each member posted, stamped and no longer deleted, the
// payments' third kind by supplier and billing month, kind 2 without lines, and lines inserted and copied.

#include "postingfixture.h"

#include "database/rules/vouchers.h"
#include "documents/settlementdocument.h"
#include "posting/postingmembers.h"
#include "posting/purchasemembers.h"
#include "purchasing/inpbackrules.h"
#include "purchasing/purchaserules.h"

namespace postingtest {
namespace {

using engine::Decimal;
using posting::Kind;
using posting::MemoParts;

// This split takes 5 % of the total itself, rounds it half up to whole units and leaves the rest
// as the amount: 210 gives 10.5, so 11 and 199; 10.5 gives 0.525, so 1 and 9.5. Decimals bring no
// fraction into the tax.
TEST(PurchaseTwoPart, TheTaxIsFivePerCentOfTheTotalInWholeUnits)
{
    struct Case
    {
        const char *total;
        int decimals;
        const char *amount, *tax;
    };
    for (const Case &c : {Case{"210", 0, "199", "11"}, Case{"101", 2, "96", "5"}, Case{"105", 0, "100", "5"},
                          Case{"0", 0, "0", "0"}, Case{"10.5", 2, "9.5", "1"}}) {
        const posting::Split s = posting::purchaseTwoPartSplit(d(c.total), c.decimals);
        EXPECT_EQ(s.tax, d(c.tax)) << c.total;
        EXPECT_EQ(s.amount, d(c.amount)) << c.total;
    }
    // The sales side keeps its own split: 210 → 200/10.
    EXPECT_EQ(posting::twoPartSplit(d("210"), 0).tax, d("10"));
}

// The purchase memo carries the invoice number in kind 1 and drops it in kinds 2 and 3; currency
// and rate appear in kind 1 when conversion is on. The return's kind 1 and the payments fill the
// number to ten characters, so the blanks after P00001 are part of the expected text. The payment
// memo shows the billing month in kinds 1 and 3 and leaves it out in kind 2.
TEST(PurchaseMemo, EachPurchaseSideMemberFormsItsMemoByKind)
{
    struct Case
    {
        const char *what;
        posting::MemoForm form;
        Kind kind;
        bool convert;
        QString expected;
    };
    MemoParts p;
    p.remark = u"付款"_s;
    p.name = posting::memoName(u"大同公司股份"_s);
    p.number = u"P00001"_s;
    p.month = u"1403"_s;
    p.invoice = u"XY123"_s;
    p.curtype = u"USD"_s;
    const posting::MemoForm payments = posting::paymentMember().memo;
    const std::vector<Case> cases{
        {"purchase, kind 1", posting::purchaseMemo, Kind::PerDocument, false, u"大同公司-P00001-XY123"_s},
        {"purchase, kind 1 converted", posting::purchaseMemo, Kind::PerDocument, true,
         u"大同公司-P00001-XY123 USD 1.0000"_s},
        {"purchase, kind 2", posting::purchaseMemo, Kind::All, true, u"大同公司-P00001"_s},
        {"purchase, kind 3", posting::purchaseMemo, Kind::PerPartner, false, u"大同公司-P00001"_s},
        {"return, kind 1", posting::purchaseReturnMemo, Kind::PerDocument, false, u"大同公司-P00001    "_s},
        {"return, kind 1 converted", posting::purchaseReturnMemo, Kind::PerDocument, true,
         u"大同公司-P00001      USD      1.0000"_s},
        {"return, kind 3 converted", posting::purchaseReturnMemo, Kind::PerPartner, true, u"大同公司-P00001"_s},
        {"payment, kind 1 converted", payments, Kind::PerDocument, true,
         u"付款大同公司1403-P00001     USD     1.0000"_s},
        {"payment, kind 2", payments, Kind::All, false, u"付款大同公司-P00001    "_s},
        {"payment, kind 3", payments, Kind::PerPartner, false, u"付款大同公司1403-P00001    "_s},
    };
    for (const Case &c : cases) {
        // One MemoParts serves all the cases with its texts unchanged, so a part missing from an
        // expected memo was left out by the form and not by its input.
        p.kind = c.kind;
        p.convert = c.convert;
        p.rate = d("1");
        EXPECT_EQ(c.form(p), c.expected) << c.what;
    }
}

class PurchaseMembersTest : public RunTest
{
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        add(u"SUP"_s, {{u"supno"_s, u"S001"_s}, {u"supname"_s, u"大同公司股份"_s}});
        add(u"SUP"_s, {{u"supno"_s, u"S002"_s}, {u"supname"_s, u"東元"_s}});
        // S001 has accounts of its own and S002 has none, so one run can show both outcomes of a
        // marked template line: 2144-001 for S001 and the template's 2144-000 for S002.
        add(u"SUPITEM"_s, {{u"supno"_s, u"S001"_s}, {u"itemno1"_s, u"2144-001"_s}, {u"itemno2"_s, u"2141-001"_s}});
    }

    // Serves INP and INPBACK, which share these columns. The amounts are stored as given, with no
    // check that they add up; the two-part cases rely on this when they store a total of 210 with
    // amount and tax 0.
    void document(const QString &table, const QString &no, const QString &sup, const char *amount, const char *tax,
                  const char *total, int taxmark = 1, const QString &curtype = QString(), const char *exrate = "0",
                  const QString &recpno = QString())
    {
        add(table, {{u"tradeno"_s, no},
                    {u"supno"_s, sup},
                    {u"tradedate"_s, kDate},
                    {u"taxmark"_s, dec(taxmark)},
                    {u"amount"_s, n(amount)},
                    {u"tax"_s, n(tax)},
                    {u"tamount"_s, n(total)},
                    {u"curtype"_s, curtype},
                    {u"exrate"_s, n(exrate)},
                    {u"recpno"_s, recpno}});
    }
    // Tax lines and ordinary goods are stored alike; the goods code tells the run which lines are
    // tax.
    void goodsLine(const QString &table, const QString &no, const QString &goodno, const char *qty, const char *price)
    {
        add(table, {{u"tradeno"_s, no}, {u"goodno"_s, goodno}, {u"tradeqty"_s, n(qty)}, {u"saleprice"_s, n(price)}});
    }
    struct Paid
    {
        // A part not named stays at zero. Designated initializers have to follow this order, so a
        // new part must be placed with the existing calls in mind.
        const char *cash = "0", *cheques = "0", *discount = "0", *advance = "0", *returns = "0";
    };
    void payment(const QString &no, const QString &sup, const QString &month, const Paid &p,
                 const QDate &date = QDate(2025, 3, 15))
    {
        // The total is summed from the parts and not passed in, so a stored payment agrees with
        // itself and paymentTemplate() balances for it.
        const Decimal total = d(p.cash) + d(p.cheques) + d(p.discount) + d(p.advance) + d(p.returns);
        add(u"CASHOUT"_s, {{u"cashino"_s, no},
                           {u"supno"_s, sup},
                           {u"datadate"_s, date},
                           {u"monthsec"_s, month},
                           {u"cashpay"_s, n(p.cash)},
                           {u"checkpay"_s, n(p.cheques)},
                           {u"dispay"_s, n(p.discount)},
                           {u"prepay"_s, n(p.advance)},
                           {u"backpay"_s, n(p.returns)},
                           {u"totpay"_s, QVariant::fromValue(total)}});
    }
    // Debit the untaxed amount and the tax, credit the total to the supplier's payable account.
    void documentTemplate(const QString &code)
    {
        // The first number is the line's debit source, the second its credit source, 0 for none: 1
        // is the amount, 2 the tax, 3 the total. A purchase of 100 with tax 5 gives 100 + 5
        // against 105.
        templateLine(code, 1, u"5111-000"_s, 1, 0);
        templateLine(code, 2, u"1144-000"_s, 2, 0);
        templateLine(code, 3, u"2144-000"_s, 0, 3, true);
    }
    // Debit the payable with the total settled, credit cash, cheques, discount, returns offset and prepayment.
    void paymentTemplate()
    {
        // Sources 4, 5, 6, 7 and 9 are the five parts of a payment and together make source 3, so
        // the voucher balances whichever parts are zero. The text 付款 opens the memo of this line.
        templateLine(u"06"_s, 1, u"2144-000"_s, 3, 0, true, u"付款"_s);
        templateLine(u"06"_s, 2, u"1111-000"_s, 0, 4);
        templateLine(u"06"_s, 3, u"2141-000"_s, 0, 5, true);
        templateLine(u"06"_s, 4, u"5121-000"_s, 0, 6);
        templateLine(u"06"_s, 5, u"5171-000"_s, 0, 7);
        templateLine(u"06"_s, 6, u"1266-000"_s, 0, 9);
    }
};

TEST_F(PurchaseMembersTest, AmountSourcesOfEachMember)
{
    document(u"INP"_s, u"P1"_s, u"S002"_s, "100", "5", "105");
    document(u"INPBACK"_s, u"B1"_s, u"S002"_s, "40", "2", "42");
    // Each part is a different power of two, so a sum shows which parts went into it: source 21
    // gives 30 = 2 + 4 + 8 + 16, the total without the cash.
    payment(u"F1"_s, u"S002"_s, u"1403"_s, {"1", "2", "4", "8", "16"}); // total 31
    const posting::RunMember &p = posting::purchaseMember();
    const posting::RunMember &r = posting::purchaseReturnMember();
    const posting::RunMember &c = posting::paymentMember();
    // nullptr stands for a source the member does not offer. The advance of a payment is source 9,
    // so 8 gives it nothing, and the amount and tax sources 1 and 2 belong to purchases and
    // returns.
    expectSources({
        {p, 1, "100"},   {p, 2, "5"},     {p, 3, "105"},    {p, 4, nullptr},  {p, 6, nullptr}, {p, 10, nullptr},
        {r, 1, "40"},    {r, 2, "2"},     {r, 3, "42"},     {r, 21, nullptr}, {c, 3, "31"},    {c, 4, "1"},
        {c, 5, "2"},     {c, 6, "4"},     {c, 7, "16"},     {c, 9, "8"},      {c, 21, "30"},   {c, 8, nullptr},
        {c, 1, nullptr}, {c, 2, nullptr}, {c, 10, nullptr},
    });
}

TEST_F(PurchaseMembersTest, TwoPartAndInputTaxByGoodsCodeAtLoadAndTyped)
{
    struct Case
    {
        const char *what;
        int decimals;
        bool twoPart, goodsTax;
        int taxmark;
        const char *amount, *tax, *total;
        std::vector<std::pair<const char *, const char *>> taxLines; // quantity, price of the goods code
        const char *wantAmount, *wantTax;
    };
    // Two-part applies to tax kind 2 and not to kind 1. The goods rule sums quantity times price
    // over the tax code's lines and makes the amount the total less that tax: 2 × 2.505 and 1 ×
    // 0.333 give 5.34 at 2 decimals, and 105 − 5.34 = 99.66. Without such a line the stored tax of
    // 7 stays, but the amount becomes 98, not the stored 90. With both rules on, the goods lines
    // win: 207 and 3 in place of 199 and 11.
    const std::vector<Case> cases{
        {"two-part 210 at d 0", 0, true, false, 2, "0", "0", "210", {}, "199", "11"},
        {"two-part 101 at d 2", 2, true, false, 2, "0", "0", "101", {}, "96", "5"},
        {"two-part off", 0, false, false, 2, "200", "10", "210", {}, "200", "10"},
        {"tax added is no two-part", 0, true, false, 1, "200", "10", "210", {}, "200", "10"},
        {"goods lines at d 0", 0, false, true, 1, "100", "5", "105", {{"2", "2.5"}, {"1", "0.4"}}, "100", "5"},
        {"goods lines at d 2", 2, false, true, 1, "100", "5", "105", {{"2", "2.505"}, {"1", "0.333"}}, "99.66", "5.34"},
        {"no goods line: total − tax", 0, false, true, 1, "90", "7", "105", {}, "98", "7"},
        {"two-part then goods lines", 0, true, true, 2, "0", "0", "210", {{"1", "3"}}, "207", "3"},
        {"goods lines with the setting off", 0, true, false, 1, "100", "5", "105", {{"1", "3"}}, "100", "5"},
    };
    int no = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_settings.decimals = c.decimals;
        m_settings.twoPart = c.twoPart;
        m_settings.inputGoodsTax = c.goodsTax;
        m_settings.inputTaxGoods = u"TAX"_s;
        m_settings.goodsTax = !c.goodsTax; // the output tax's setting is not the purchases'
        m_settings.taxGoods = u"TAX"_s;
        for (const QString &table : {u"INP"_s, u"INPBACK"_s}) {
            // The number grows across tables and cases. Each round deletes its document but leaves
            // the goods lines, so a repeated number would pick up the tax lines of an earlier
            // case.
            const QString number = u"P%1"_s.arg(++no);
            document(table, number, u"S001"_s, c.amount, c.tax, c.total, c.taxmark);
            const QString lines = table == u"INP"_s ? u"IPITEM"_s : u"IBITEM"_s;
            for (const auto &[qty, price] : c.taxLines)
                goodsLine(lines, number, u"TAX"_s, qty, price);
            // An ordinary goods line of 100, which must stay out of the tax.
            goodsLine(lines, number, u"G1"_s, "1", "100");
            const posting::RunMember &member =
                table == u"INP"_s ? posting::purchaseMember() : posting::purchaseReturnMember();
            posting::PostingRun run = loaded(member);
            ASSERT_EQ(run.documents().size(), 1u);
            EXPECT_EQ(run.documents()[0].amount, d(c.wantAmount)) << table.toStdString();
            EXPECT_EQ(run.documents()[0].tax, d(c.wantTax)) << table.toStdString();
            // The typed path starts from a run that has loaded nothing. typeDocument fills row 0,
            // returns an empty string on success and has to reach the same split as loading.
            posting::PostingRun typed(db().defaultSession(), member, m_settings);
            ASSERT_EQ(typed.typeDocument(0, number), QString());
            EXPECT_EQ(typed.documents()[0].amount, d(c.wantAmount)) << table.toStdString() << " typed";
            EXPECT_EQ(typed.documents()[0].tax, d(c.wantTax)) << table.toStdString() << " typed";
            db().exec(u"DELETE FROM %1"_s.arg(table));
        }
    }
    // The input tax's settings are read from their own places.
    testsupport::mark(u'4', 366, u"1"_s);
    testsupport::mark(u'4', 368, u"TAXIN"_s, 10);
    // The code is stored in a field of ten characters, hence the trim below. goodsTax staying
    // false shows that the input tax's switch does not turn on the output tax's.
    const posting::RunSettings s = posting::RunSettings::fromSettings();
    EXPECT_TRUE(s.inputGoodsTax);
    EXPECT_FALSE(s.goodsTax);
    EXPECT_EQ(s.inputTaxGoods.trimmed(), u"TAXIN"_s);
}

TEST_F(PurchaseMembersTest, PurchasesPerSupplierPostedStampedAndNoLongerDeleted)
{
    documentTemplate(u"02"_s);
    // Entered out of number order, so the order of the lines and vouchers below comes from the run
    // and not from the inserts.
    document(u"INP"_s, u"P0002"_s, u"S002"_s, "200", "10", "210");
    document(u"INP"_s, u"P0001"_s, u"S001"_s, "100", "5", "105", 1, QString(), "0", u"AB123"_s);
    document(u"INP"_s, u"P0003"_s, u"S001"_s, "300", "15", "315");
    posting::PostingRun run = loaded(posting::purchaseMember());
    const auto lines = generated(run, u"02"_s, Kind::PerPartner);
    ASSERT_EQ(lines.size(), 6u);
    // S001's two purchases are summed line by line, 100 + 300, 5 + 15 and 105 + 315; S002's single
    // one follows.
    EXPECT_EQ(amounts(lines), (std::vector<Decimal>{d("400"), d("20"), d("420"), d("200"), d("10"), d("210")}));
    EXPECT_EQ(lines[0].memo, u"大同公司-P0001"_s); // the supplier's first purchase in list order
    EXPECT_EQ(lines[2].itemno, u"2144-001"_s);
    EXPECT_EQ(lines[5].itemno, u"2144-000"_s); // S002 has no accounts

    const posting::SaveOutcome out = run.save(u"02"_s, Kind::PerPartner, kDate, kDate);
    ASSERT_TRUE(out.ok) << out.message.toStdString() << out.detail.toStdString();
    EXPECT_EQ(out.transfer, u"C00001"_s);
    ASSERT_EQ(out.vouchers, (QStringList{u"A14030001"_s, u"A14030002"_s}));
    EXPECT_EQ(text(u"SELECT group_concat(tradeno || ':' || accno, ' ') FROM (SELECT * FROM INP ORDER BY tradeno)"_s),
              u"P0001:A14030001 P0002:A14030002 P0003:A14030001"_s);
    EXPECT_EQ(text(u"SELECT acsource || '/' || supno || '/' || tradeno FROM ACC WHERE accno = 'A14030001'"_s),
              u"進貨轉帳/S001/P0001"_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM ACITEM WHERE supno = 'S001' AND accno = 'A14030001'"_s), 3);
    // The header carries the amounts without tax: 100 + 200 + 300 = 600.
    EXPECT_EQ(text(u"SELECT supno || '/' || amountt FROM INPACC"_s), u"/60000"_s); // every supplier; hundredths
    EXPECT_EQ(count(u"SELECT count(*) FROM INPACC1 WHERE tranno = 'C00001'"_s), 3);
    EXPECT_EQ(count(u"SELECT count(*) FROM INPACC2 WHERE tranno = 'C00001' AND supno = 'S001'"_s), 3);
    for (const QString &accno : out.vouchers) {
        QString err;
        EXPECT_TRUE(database::rules::checkStoredTransferVoucher(db(), accno, &err)) << err.toStdString();
    }
    posting::PostingRun again = loaded(posting::purchaseMember());
    EXPECT_TRUE(again.documents().empty());
    EXPECT_EQ(again.typeDocument(0, u"P0002"_s), u"S此進貨單已轉過傳票A14030002,請重新輸入"_s);
    EXPECT_EQ(purchasing::purchaseDeleteRefusal(db(), u"P0002"_s), u"S 此進貨單已沖帳或已轉帳,不可刪除"_s);
}

TEST_F(PurchaseMembersTest, AReturnAtRateZeroIsConvertedAtOneWithItsMemoThenStamped)
{
    // The document has a currency but rate 0. Converting at 0 would wipe out its amounts, so the
    // run takes the rate as 1, in the lines and the memo alike: 100, 5 and 105 stay, and the memo
    // ends in 1.0000.
    m_settings.convert = true;
    documentTemplate(u"03"_s);
    document(u"INPBACK"_s, u"B0001"_s, u"S001"_s, "100", "5", "105", 1, u"USD"_s, "0", u"INV1"_s);
    posting::PostingRun run = loaded(posting::purchaseReturnMember());
    const auto lines = generated(run, u"03"_s, Kind::PerDocument);
    EXPECT_EQ(amounts(lines), (std::vector<Decimal>{d("100"), d("5"), d("105")}));
    EXPECT_EQ(lines[0].memo, u"大同公司-B0001       USD      1.0000"_s); // no invoice number
    const posting::SaveOutcome out = run.save(u"03"_s, Kind::PerDocument, kDate, kDate);
    ASSERT_TRUE(out.ok) << out.message.toStdString() << out.detail.toStdString();
    // Returns draw transfer numbers with the letter D from a counter of their own, so the
    // purchases' column checked below stays blank.
    EXPECT_EQ(out.transfer, u"D00001"_s);
    EXPECT_EQ(text(u"SELECT accno FROM INPBACK"_s), u"A14030001"_s);
    EXPECT_EQ(text(u"SELECT acsource FROM ACC"_s), u"進退轉帳"_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM TSEQNO WHERE trim(inpseqno) <> ''"_s), 0); // the purchases' counter
    EXPECT_EQ(loaded(posting::purchaseReturnMember()).typeDocument(0, u"B0001"_s),
              u"S此進退單已轉過傳票A14030001,請重新輸入"_s);
    EXPECT_EQ(purchasing::purchaseReturnDeleteRefusal(db(), u"B0001"_s), u"S 此進退單已沖帳或已轉帳,不可刪除"_s);
}

TEST_F(PurchaseMembersTest, PaymentsOfOneSupplierAndMonthShareAVoucherAndAnotherMonthHasItsOwn)
{
    paymentTemplate();
    // F0002 has the earlier date, F0001 the lower number. The date decides the place in the grid,
    // so F0002 gives the shared voucher its memo and its document number.
    payment(u"F0002"_s, u"S001"_s, u"1403"_s, {.cash = "100", .cheques = "400"}, QDate(2025, 3, 10));
    payment(u"F0001"_s, u"S001"_s, u"1403"_s, {.cash = "50"}, QDate(2025, 3, 12));
    payment(u"F0003"_s, u"S001"_s, u"1404"_s, {.cash = "70", .advance = "5", .returns = "3"});
    payment(u"F0009"_s, u"S002"_s, u"1403"_s, {.cash = "1"}, QDate(2025, 4, 2)); // outside the range
    posting::PostingRun run = loaded(posting::paymentMember());
    ASSERT_EQ(run.documents().size(), 3u);
    EXPECT_EQ(run.totals().cheques, d("400"));
    const auto lines = generated(run, u"06"_s, Kind::PerPartner);
    // The memo form fills the number with blanks; the memo of the generated line ends at the
    // number.
    EXPECT_EQ(lines.front().memo, u"付款大同公司1403-F0002"_s); // the first in the grid
    const posting::SaveOutcome out = run.save(u"06"_s, Kind::PerPartner, kDate, kDate);
    ASSERT_TRUE(out.ok) << out.message.toStdString() << out.detail.toStdString();
    EXPECT_EQ(out.transfer, u"F00001"_s);
    ASSERT_EQ(out.vouchers, (QStringList{u"A14030001"_s, u"A14030002"_s}));
    EXPECT_EQ(
        text(u"SELECT group_concat(cashino || ':' || accno, ' ') FROM (SELECT * FROM CASHOUT ORDER BY cashino)"_s),
        u"F0001:A14030001 F0002:A14030001 F0003:A14030002 F0009:"_s);
    EXPECT_EQ(text(u"SELECT tradeno || '/' || supno || '/' || acsource FROM ACC WHERE accno = 'A14030001'"_s),
              u"F0002/S001/付沖轉帳"_s);
    // The voucher of 1403 holds 100 + 400 + 50 = 550; the 78 of 1404 goes to the second one.
    EXPECT_EQ(count(u"SELECT tpricea FROM ACC WHERE accno = 'A14030001'"_s), 55000);
    // The header sums both months of the transfer: cash 100 + 50 + 70 = 220, cheques 400, and 550
    // + 78 = 628 in all.
    EXPECT_EQ(text(u"SELECT cashtot || '/' || checktot || '/' || paytot FROM CASHOACC"_s), u"22000/40000/62800"_s);
    for (const QString &accno : out.vouchers) {
        QString err;
        EXPECT_TRUE(database::rules::checkStoredTransferVoucher(db(), accno, &err)) << err.toStdString();
    }
    EXPECT_EQ(loaded(posting::paymentMember()).typeDocument(0, u"F0001"_s),
              u"S此沖帳單已轉過傳票A14030001,請重新輸入"_s);
    EXPECT_EQ(documents::settlementDeleteRefusal(db(), u"CASHOUT"_s, u"F0001"_s),
              QString::fromUtf16(documents::kPostedSettlement));
}

TEST_F(PurchaseMembersTest, PaymentsLoadByTheWholeBillingMonthAndCode21IsTheTotalLessCash)
{
    // Source 21 on both sides balances by itself: 500 less 100 in cash gives 400 twice.
    templateLine(u"21"_s, 1, u"2144-000"_s, 21, 0);
    templateLine(u"21"_s, 2, u"1111-000"_s, 0, 21);
    payment(u"F1"_s, u"S001"_s, u"1403"_s, {.cash = "100", .cheques = "400"});
    payment(u"F2"_s, u"S001"_s, u"140301"_s, {.cash = "7"});
    payment(u"F3"_s, u"S002"_s, QString(), {.cash = "9"});
    // With no month given, the payment without a month loads too. A given month must match in
    // full, so 1403 does not bring in 140301.
    EXPECT_EQ(loaded(posting::paymentMember()).documents().size(), 3u);
    EXPECT_EQ(loaded(posting::paymentMember(), u"140301"_s).documents().size(), 1u);
    posting::PostingRun run = loaded(posting::paymentMember(), u"1403"_s);
    ASSERT_EQ(run.documents().size(), 1u);
    EXPECT_EQ(amounts(generated(run, u"21"_s, Kind::PerDocument)), (std::vector<Decimal>{d("400"), d("400")}));
    // A range from above to loads nothing.
    QString err;
    // The run still holds F1 from the load before. A reversed range is no error: the load succeeds
    // and leaves the list empty.
    ASSERT_TRUE(run.load(QDate(2025, 3, 31), QDate(2025, 3, 1), QString(), QString(), &err));
    EXPECT_TRUE(run.documents().empty());
}

TEST_F(PurchaseMembersTest, PaymentsOfSixCharacterMonthsOfOneYearStayApartInTheThirdKind)
{
    paymentTemplate();
    // Both months begin with 2025, so grouping by the first four characters would merge them. F1
    // and F3 make 10 + 30 = 40 on one voucher, although F2 stands between them in number order.
    payment(u"F1"_s, u"S001"_s, u"202503"_s, {.cash = "10"});
    payment(u"F2"_s, u"S001"_s, u"202504"_s, {.cash = "20"});
    payment(u"F3"_s, u"S001"_s, u"202503"_s, {.cash = "30"});
    posting::PostingRun run = loaded(posting::paymentMember());
    generated(run, u"06"_s, Kind::PerPartner);
    const posting::SaveOutcome out = run.save(u"06"_s, Kind::PerPartner, kDate, kDate);
    ASSERT_TRUE(out.ok) << out.message.toStdString() << out.detail.toStdString();
    ASSERT_EQ(out.vouchers.size(), 2);
    EXPECT_EQ(
        text(u"SELECT group_concat(cashino || ':' || accno, ' ') FROM (SELECT * FROM CASHOUT ORDER BY cashino)"_s),
        u"F1:A14030001 F2:A14030002 F3:A14030001"_s);
    EXPECT_EQ(count(u"SELECT tpricea FROM ACC WHERE accno = 'A14030001'"_s), 4000);
}

TEST_F(PurchaseMembersTest, KindTwoWithoutALineMakesNoVoucherAndLeavesItsDocumentsUnposted)
{
    templateLine(u"02"_s, 1, u"5111-000"_s, 6, 0); // no purchase amount: no line
    document(u"INP"_s, u"P1"_s, u"S001"_s, "100", "5", "105");
    posting::PostingRun run = loaded(posting::purchaseMember());
    EXPECT_TRUE(generated(run, u"02"_s, Kind::All).empty());
    // Without lines the save still succeeds: the purchase is recorded in INPACC1 with an empty
    // voucher number, and as INP gets no stamp, the purchase loads again.
    const posting::SaveOutcome out = run.save(u"02"_s, Kind::All, kDate, kDate);
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_TRUE(out.vouchers.isEmpty());
    EXPECT_EQ(count(u"SELECT count(*) FROM ACC"_s), 0);
    EXPECT_EQ(text(u"SELECT accno FROM INPACC1"_s), QString());
    EXPECT_EQ(loaded(posting::purchaseMember()).documents().size(), 1u);
}

TEST_F(PurchaseMembersTest, InsertedAndCopiedLinesJoinTheirVoucherAndAreNumberedFromOne)
{
    documentTemplate(u"02"_s);
    document(u"INP"_s, u"P1"_s, u"S001"_s, "100", "5", "105");
    document(u"INP"_s, u"P2"_s, u"S002"_s, "200", "10", "210");
    posting::PostingRun run = loaded(posting::purchaseMember());
    generated(run, u"02"_s, Kind::PerDocument);
    // P1: a copy of its tax line, then a blank line crediting that tax to another account.
    ASSERT_TRUE(run.insertLine(1, true));
    // A new line goes in right after the given row and takes over its document and partner; a row
    // outside the list is refused. After both inserts P1 has rows 0 to 4: the amount, the tax, its
    // copy, the blank line and the total. P2 has rows 5 to 7.
    ASSERT_TRUE(run.insertLine(2, false));
    EXPECT_FALSE(run.insertLine(99, false));
    std::vector<posting::RunLine> &lines = run.lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3].number, u"P1"_s);
    EXPECT_EQ(lines[3].partner, u"S001"_s);
    EXPECT_TRUE(lines[3].debit.isZero() && lines[3].itemno.isEmpty());
    lines[3].itemno = u"1145-000"_s;
    lines[3].credit = d("5");
    // Debits are 100 + 5 + 5 + 200 + 10, credits 5 + 105 + 210.
    EXPECT_EQ(run.lineTotals(), (std::pair{d("320"), d("320")}));
    // The run balances, but neither voucher does: refused before any number.
    lines[3].credit = d("10");
    // P1 now has 110 against 115 and P2 210 against 205, while the totals stay at 320. A check of
    // the whole run would pass, so the save has to look at each voucher.
    lines[7].credit = d("205");
    EXPECT_EQ(run.save(u"02"_s, Kind::PerDocument, kDate, kDate).message,
              QString::fromUtf16(database::rules::kVoucherUnbalanced));
    EXPECT_EQ(numbersDrawn(), 0);
    lines[3].credit = d("5");
    lines[7].credit = d("210");
    ASSERT_TRUE(run.insertLine(0, true)); // a copy put in and taken out again
    ASSERT_TRUE(run.deleteLine(1));
    // Eight lines are left, so row 7 is the last and 8 is out of range.
    EXPECT_FALSE(run.deleteLine(8));
    // Row 5 is P2's first line, so the blank lands inside P2; the numbers 1,2,3 below show that it
    // leaves no gap.
    ASSERT_TRUE(run.insertLine(5, false)); // a line left blank is not stored
    const posting::SaveOutcome out = run.save(u"02"_s, Kind::PerDocument, kDate, kDate);
    ASSERT_TRUE(out.ok) << out.message.toStdString() << out.detail.toStdString();
    EXPECT_EQ(text(u"SELECT group_concat(line_no, ',') FROM (SELECT line_no FROM INPACC2 WHERE accno = 'A14030001' "
                   u"ORDER BY recno)"_s),
              u"1,2,3,4,5"_s);
    EXPECT_EQ(text(u"SELECT group_concat(line_no, ',') FROM (SELECT line_no FROM INPACC2 WHERE tradeno = 'P2' "
                   u"ORDER BY recno)"_s),
              u"1,2,3"_s);
    EXPECT_EQ(text(u"SELECT accno FROM INPACC2 WHERE itemno = '1145-000'"_s), u"A14030001"_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM INPACC2 WHERE pricea = 0 AND priceb = 0"_s), 0);
}

TEST_F(PurchaseMembersTest, AVoucherOfAThousandLinesIsRefusedWithNoNumberDrawn)
{
    documentTemplate(u"02"_s);
    document(u"INP"_s, u"P1"_s, u"S001"_s, "100", "5", "105");
    posting::PostingRun run = loaded(posting::purchaseMember());
    generated(run, u"02"_s, Kind::PerDocument);
    // 1,001 lines, balanced: 499 pairs of a debit and a credit of 1.
    for (int i = 0; i < 499; ++i) {
        // Each insert lands below row 0 and is filled at row 1 at once, before the next insert
        // pushes it down. The new lines join P1, whose own three lines and these 998 make 1,001.
        // The debits and credits of 1 cancel out, so the save refuses the voucher for its line
        // count and not for its balance.
        ASSERT_TRUE(run.insertLine(0, false));
        run.lines()[1].debit = d("1");
        ASSERT_TRUE(run.insertLine(0, false));
        run.lines()[1].credit = d("1");
    }
    EXPECT_EQ(run.save(u"02"_s, Kind::PerDocument, kDate, kDate).message,
              database::rules::lineCountRefusal(1001, false));
    EXPECT_EQ(numbersDrawn(), 0);
}

} // namespace
} // namespace postingtest
