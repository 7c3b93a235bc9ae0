// The sales-return and receipt members of the posting run without their windows: their amount sources and memos,
// conversion, the receipts' third kind by customer and whole billing month, a typed receipt, the tax from the
// output-tax goods code, and the delete refusals of what they stamped.

#include "postingfixture.h"

#include "database/rules/vouchers.h"
#include "documents/settlementdocument.h"
#include "posting/postingmembers.h"
#include "returns/outpbackrules.h"

namespace postingtest {
namespace {

using engine::Decimal;
using posting::Kind;
using posting::MemoParts;

// Currency and rate enter a memo only when conversion is on and the kind is per document; a
// voucher that gathers documents drops both. The cases that convert under kinds 2 and 3 pin this
// down.
TEST(PostingMemberMemo, EachMemberFormsItsMemoByKind)
{
    // The form is held as a plain function pointer, so one table can drive the sale, return and
    // receipt memos from the same parts.
    struct Case
    {
        const char *what;
        posting::MemoForm form;
        Kind kind;
        bool convert;
        QString expected;
    };
    // One set of parts serves every case, and each form takes what it needs: the sale shows the
    // invoice under kind 1, only the receipt leads with the remark, and only the receipt shows the
    // month, leaving it out under kind 2.
    MemoParts p;
    p.remark = u"收款"_s;
    // The name is cut before it goes into the parts: the six characters given here appear as the
    // first four in every expected memo.
    p.name = posting::memoName(u"大同公司股份"_s);
    p.number = u"R00001"_s;
    p.month = u"1403"_s;
    p.invoice = u"XY123"_s;
    p.curtype = u"USD"_s;
    // The blanks are part of the expected text. The number is filled to ten characters (R00001 and
    // four blanks) except in the sale's kind 1, where the invoice follows it directly. The receipt
    // puts one more blank before the currency, and its rate is right-aligned: 30.0000 follows USD
    // after four blanks, while 2.0000 in the posting test below follows after five.
    const std::vector<Case> cases{
        {"sale, kind 1", posting::salesMemo, Kind::PerDocument, false, u"大同公司-R00001-XY123"_s},
        {"sale, kind 1 converted", posting::salesMemo, Kind::PerDocument, true,
         u"  大同公司-R00001-XY123USD 30.0000"_s},
        {"sale, kind 2", posting::salesMemo, Kind::All, true, u"大同公司-R00001    "_s},
        {"return, kind 1", posting::returnMemo, Kind::PerDocument, false, u"大同公司-R00001    "_s},
        {"return, kind 1 converted", posting::returnMemo, Kind::PerDocument, true,
         u"大同公司-R00001    USD     30.0000"_s},
        {"return, kind 3 converted", posting::returnMemo, Kind::PerPartner, true, u"大同公司-R00001    "_s},
        {"receipt, kind 1 converted", posting::receiptMemo, Kind::PerDocument, true,
         u"收款大同公司1403-R00001     USD    30.0000"_s},
        {"receipt, kind 2", posting::receiptMemo, Kind::All, true, u"收款大同公司-R00001    "_s},
        {"receipt, kind 3", posting::receiptMemo, Kind::PerPartner, true, u"收款大同公司1403-R00001    "_s},
    };
    for (const Case &c : cases) {
        p.kind = c.kind;
        p.convert = c.convert;
        p.rate = d("30");
        EXPECT_EQ(c.form(p), c.expected) << c.what;
    }
}

// Adds return and receipt rows and their templates to the run fixture. The rows are headers only,
// because the amounts posted come from the header; a test that needs goods lines adds them itself.
class PostingMembersTest : public RunTest
{
protected:
    // The three amounts are stored as given and not checked against each other, so the caller must
    // keep amount + tax = total if the return template is to balance. By default there is no
    // currency and the rate is 0.
    void salesReturn(const QString &no, const QString &ctm, const char *amount, const char *tax, const char *total,
                     int taxmark = 1, const QString &curtype = QString(), const char *exrate = "0")
    {
        add(u"OUTBACK"_s, {{u"tradeno"_s, no},
                           {u"ctmno"_s, ctm},
                           {u"tradedate"_s, kDate},
                           {u"taxmark"_s, dec(taxmark)},
                           {u"amount"_s, n(amount)},
                           {u"tax"_s, n(tax)},
                           {u"tamount"_s, n(total)},
                           {u"curtype"_s, curtype},
                           {u"exrate"_s, n(exrate)}});
    }
    // Each part defaults to zero, so a test names only the parts it needs. The declared order
    // matters where the values are given by position, as in the amount source test.
    struct Paid
    {
        const char *cash = "0", *cheques = "0", *discount = "0", *advance = "0", *returns = "0";
    };
    void receipt(const QString &no, const QString &ctm, const QString &month, const Paid &p,
                 const QString &curtype = QString(), const char *exrate = "0")
    {
        // The total is summed from the five parts, so the debits of the receipt template always
        // equal its credit. With cash 100, cheques 50 and discount 3 it is 153.
        const Decimal total = d(p.cash) + d(p.cheques) + d(p.discount) + d(p.advance) + d(p.returns);
        add(u"CASHIN"_s, {{u"cashino"_s, no},
                          {u"ctmno"_s, ctm},
                          {u"datadate"_s, kDate},
                          {u"monthsec"_s, month},
                          {u"cashpay"_s, n(p.cash)},
                          {u"checkpay"_s, n(p.cheques)},
                          {u"dispay"_s, n(p.discount)},
                          {u"prepay"_s, n(p.advance)},
                          {u"backpay"_s, n(p.returns)},
                          {u"totpay"_s, QVariant::fromValue(total)},
                          {u"curtype"_s, curtype},
                          {u"exrate"_s, n(exrate)}});
    }
    // A return template: debit the untaxed amount and the tax, credit the total to the customer's account.
    void returnTemplate()
    {
        // The last two numbers are the debit and the credit source, 0 meaning none. For a return,
        // source 1 is the untaxed amount, 2 the tax and 3 the total.
        templateLine(u"04"_s, 1, u"4171-000"_s, 1, 0);
        templateLine(u"04"_s, 2, u"2194-000"_s, 2, 0);
        // The flag makes the line post to the customer's own account: for C001 the generated line
        // carries 1143-001 in place of 1143-000.
        templateLine(u"04"_s, 3, u"1143-000"_s, 0, 3, true);
    }
    // A receipt template: debit cash, cheques, discount, returns and advances, credit the total settled.
    void receiptTemplate()
    {
        // The remark given here leads the memo of this line alone; the lines without one start
        // with the customer's name.
        templateLine(u"05"_s, 1, u"1111-000"_s, 4, 0, false, u"收現"_s);
        templateLine(u"05"_s, 2, u"1121-000"_s, 5, 0);
        templateLine(u"05"_s, 3, u"4114-000"_s, 6, 0);
        // Returns (source 7) come before advances (source 8), the reverse of their order in Paid.
        // Expected amounts follow the template's order.
        templateLine(u"05"_s, 4, u"4171-000"_s, 7, 0);
        templateLine(u"05"_s, 5, u"2131-000"_s, 8, 0);
        templateLine(u"05"_s, 6, u"1143-000"_s, 0, 3, true);
    }
};

TEST_F(PostingMembersTest, AmountSourcesOfEachMember)
{
    // C002 is used with plain amounts and no currency, so each source gives back the stored figure
    // unchanged.
    salesReturn(u"R1"_s, u"C002"_s, "100", "5", "105");
    // The parts are powers of two, so any sum tells which parts it holds: source 21 gives 30,
    // which is 31 less the cash of 1.
    receipt(u"E1"_s, u"C002"_s, u"1403"_s, {"1", "2", "4", "8", "16"}); // total 31
    const posting::RunMember &r = posting::returnMember();
    const posting::RunMember &c = posting::receiptMember();
    // A null amount marks a source number the member does not supply. The same number can differ
    // by member: source 4 is the receipt's cash but nothing for a return.
    expectSources({
        {r, 1, "100"},
        {r, 2, "5"},
        {r, 3, "105"},
        {r, 4, nullptr},
        {r, 6, nullptr},
        {r, 10, nullptr},
        {c, 3, "31"},
        {c, 4, "1"},
        {c, 5, "2"},
        {c, 6, "4"},
        {c, 7, "16"},
        {c, 8, "8"},
        {c, 21, "30"},
        {c, 1, nullptr},
        {c, 2, nullptr},
        {c, 10, nullptr},
    });
}

TEST_F(PostingMembersTest, ReturnConvertedInEveryKindThenPostedStampedAndNoLongerDeleted)
{
    m_settings.convert = true;
    returnTemplate();
    salesReturn(u"R00001"_s, u"C001"_s, "100", "5", "105", 1, u"USD"_s, "30");
    // With a single document the grouping cannot change the amounts, so all three kinds must give
    // 100 × 30, 5 × 30 and 105 × 30. Generating stamps nothing, which is why the return can be
    // loaded again for each kind and once more for the save.
    for (Kind kind : {Kind::All, Kind::PerPartner, Kind::PerDocument}) {
        posting::PostingRun run = loaded(posting::returnMember());
        EXPECT_EQ(amounts(generated(run, u"04"_s, kind)), (std::vector<Decimal>{d("3000"), d("150"), d("3150")}))
            << int(kind);
    }
    posting::PostingRun run = loaded(posting::returnMember());
    const auto lines = generated(run, u"04"_s, Kind::PerDocument);
    EXPECT_EQ(lines[0].memo, u"大同公司-R00001    USD     30.0000"_s);
    EXPECT_EQ(lines[2].itemno, u"1143-001"_s);

    const posting::SaveOutcome out = run.save(u"04"_s, Kind::PerDocument, kDate, kDate);
    ASSERT_TRUE(out.ok) << out.message.toStdString() << out.detail.toStdString();
    EXPECT_EQ(out.transfer, u"B00001"_s);
    ASSERT_EQ(out.vouchers, QStringList{u"A14030001"_s});
    EXPECT_EQ(text(u"SELECT accno FROM OUTBACK WHERE tradeno = 'R00001'"_s), u"A14030001"_s);
    EXPECT_EQ(text(u"SELECT acsource FROM ACC WHERE accno = 'A14030001'"_s), u"銷退轉帳"_s);
    // The transfer keeps the total in the document's own currency: 105.00 is stored as 10500, not
    // the converted 3150. Only the voucher lines carry converted amounts.
    EXPECT_EQ(count(u"SELECT tamountt FROM OUTBACC WHERE tranno = 'B00001'"_s), 10500); // stored in hundredths
    // The document list gets one row for the return, and the voucher line table one row for each
    // of the three template lines.
    EXPECT_EQ(count(u"SELECT count(*) FROM OUTBACC1 WHERE tranno = 'B00001' AND accno = 'A14030001'"_s), 1);
    EXPECT_EQ(count(u"SELECT count(*) FROM OUTBACC2 WHERE tranno = 'B00001' AND accno = 'A14030001'"_s), 3);
    QString err;
    EXPECT_TRUE(database::rules::checkStoredTransferVoucher(db(), u"A14030001"_s, &err)) << err.toStdString();

    // The voucher number stamped on the return shuts it out in three ways: a new load skips it,
    // typing its number is refused with the voucher named, and deleting it is refused.
    posting::PostingRun again = loaded(posting::returnMember());
    EXPECT_TRUE(again.documents().empty());
    EXPECT_EQ(again.typeDocument(0, u"R00001"_s), u"S此銷退單已轉過傳票A14030001,請重新輸入"_s);
    EXPECT_EQ(returns::salesReturnDeleteRefusal(db(), u"R00001"_s), u"S 此銷退單已沖帳或已轉帳,不可刪除"_s);
}

TEST_F(PostingMembersTest, AnUnbalancedTemplateOrOneOfAThousandLinesIsRefusedBeforeAnyNumberByEachMember)
{
    // Both templates are unbalanced on purpose. The return debits the total of 105 against the
    // untaxed 100, and the receipt debits the cash of 100 against the total of 150.
    templateLine(u"04"_s, 1, u"4171-000"_s, 3, 0);
    templateLine(u"04"_s, 2, u"1143-000"_s, 0, 1);
    templateLine(u"05"_s, 1, u"1111-000"_s, 4, 0);
    templateLine(u"05"_s, 2, u"1143-000"_s, 0, 3);
    // Each line takes the total on both sides, so this template balances and only the line count
    // can refuse it. Source 3 is used because both members supply it.
    for (int i = 1; i <= 1000; ++i)
        templateLine(u"99"_s, i, u"1143-000"_s, 3, 3);
    salesReturn(u"R1"_s, u"C001"_s, "100", "5", "105");
    receipt(u"E1"_s, u"C001"_s, u"1403"_s, {.cash = "100", .cheques = "50"});
    const QString unbalanced = QString::fromUtf16(database::rules::kVoucherUnbalanced);
    const QString tooLong = database::rules::lineCountRefusal(1000, false);
    for (const posting::RunMember *member : {&posting::returnMember(), &posting::receiptMember()}) {
        for (const auto &[code, refusal] : {std::pair{member->templateCode, unbalanced}, {u"99"_s, tooLong}}) {
            posting::PostingRun run = loaded(*member);
            generated(run, code, Kind::PerDocument);
            EXPECT_EQ(run.save(code, Kind::PerDocument, kDate, kDate).message, refusal)
                << member->name.toStdString() << " " << code.toStdString();
        }
    }
    // The refusal must come before a number is drawn; otherwise each failed save would leave a gap
    // in the numbering.
    EXPECT_EQ(numbersDrawn(), 0);
    // Counts cannot be negative, so a sum of zero proves that all three tables are empty.
    EXPECT_EQ(count(u"SELECT count(*) FROM ACC"_s) + count(u"SELECT count(*) FROM OUTBACC"_s) +
                  count(u"SELECT count(*) FROM CASHIACC"_s),
              0);
}

TEST_F(PostingMembersTest, ReceiptConvertedByItsPartsThenPostedStampedAndNoLongerDeleted)
{
    m_settings.convert = true;
    receiptTemplate();
    receipt(u"E0001"_s, u"C001"_s, u"1403"_s, {.cash = "100", .cheques = "50", .discount = "3"}, u"USD"_s, "2");
    {
        posting::PostingRun run = loaded(posting::receiptMember());
        // The rate is cleared only in the run's loaded copy. The stored receipt keeps its rate of
        // 2, which the next load reads again.
        run.documents()[0].exrate = Decimal(); // a rate of 0 counts as 1
        EXPECT_EQ(amounts(generated(run, u"05"_s, Kind::PerDocument)),
                  (std::vector<Decimal>{d("100"), d("50"), d("3"), d("153")}));
    }
    posting::PostingRun run = loaded(posting::receiptMember());
    const auto lines = generated(run, u"05"_s, Kind::PerDocument);
    // Each part is doubled by the rate of 2. Returns and advances are zero and give no line, so
    // the six template lines yield four.
    EXPECT_EQ(amounts(lines), (std::vector<Decimal>{d("200"), d("100"), d("6"), d("306")}));
    EXPECT_EQ(lines[0].memo, u"收現大同公司1403-E0001      USD     2.0000"_s);
    EXPECT_EQ(lines[1].memo, u"大同公司1403-E0001      USD     2.0000"_s);
    // The run's totals stay in the receipt's currency: 100 here, although the cash line posts 200.
    EXPECT_EQ(run.totals().cash, d("100"));

    const posting::SaveOutcome out = run.save(u"05"_s, Kind::PerDocument, kDate, kDate);
    ASSERT_TRUE(out.ok) << out.message.toStdString() << out.detail.toStdString();
    EXPECT_EQ(out.transfer, u"E00001"_s);
    EXPECT_EQ(text(u"SELECT accno FROM CASHIN WHERE cashino = 'E0001'"_s), u"A14030001"_s);
    EXPECT_EQ(text(u"SELECT acsource FROM ACC WHERE accno = 'A14030001'"_s), u"收沖轉帳"_s);
    EXPECT_EQ(text(u"SELECT tradeno FROM ACC WHERE accno = 'A14030001'"_s), u"E0001"_s);
    EXPECT_EQ(text(u"SELECT cashtot || '/' || checktot || '/' || distot || '/' || paytot FROM CASHIACC"_s),
              u"10000/5000/300/15300"_s); // hundredths as stored
    EXPECT_EQ(text(u"SELECT monthsec || '/' || accno FROM CASHIAC1"_s), u"1403/A14030001"_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM CASHIAC2 WHERE monthsec = '1403' AND cashino = 'E0001'"_s), 4);

    posting::PostingRun again = loaded(posting::receiptMember());
    EXPECT_TRUE(again.documents().empty());
    EXPECT_EQ(again.typeDocument(0, u"E0001"_s), u"S此沖帳單已轉過傳票A14030001,請重新輸入"_s);
    EXPECT_EQ(documents::settlementDeleteRefusal(db(), u"CASHIN"_s, u"E0001"_s),
              QString::fromUtf16(documents::kPostedSettlement));
}

TEST_F(PostingMembersTest, ReceiptsThirdKindGroupsByCustomerAndTheWholeBillingMonth)
{
    receiptTemplate();
    // The receipts are entered out of order by month and customer, so the voucher order checked
    // below has to come from sorting and not from the order of entry.
    receipt(u"E1"_s, u"C001"_s, u"1404"_s, {.cash = "10"});
    receipt(u"E2"_s, u"C001"_s, u"1403"_s, {.cash = "20"});
    receipt(u"E3"_s, u"C002"_s, u"1403"_s, {.cash = "30"});
    receipt(u"E4"_s, u"C001"_s, u"202503"_s, {.cash = "40"}); // the same four characters, another month
    receipt(u"E5"_s, u"C001"_s, u"202504"_s, {.cash = "50"});
    // A blank month is a group of its own: E6 and E7 share one voucher, and it sorts ahead of the
    // customer's dated months.
    receipt(u"E6"_s, u"C001"_s, QString(), {.cash = "60"});
    receipt(u"E7"_s, u"C001"_s, QString(), {.cash = "70"});
    receipt(u"E8"_s, u"C001"_s, u"1403"_s, {.cash = "80"});
    posting::PostingRun run = loaded(posting::receiptMember());
    generated(run, u"05"_s, Kind::PerPartner);
    const posting::SaveOutcome out = run.save(u"05"_s, Kind::PerPartner, kDate, kDate);
    ASSERT_TRUE(out.ok) << out.message.toStdString() << out.detail.toStdString();
    // Eight receipts make six vouchers, since only E6 with E7 and E2 with E8 share both customer
    // and month.
    ASSERT_EQ(out.vouchers.size(), 6);
    // Numbered by customer and month: C001 without a month, 1403, 1404, 202503, 202504, then C002.
    const auto accnoOf = [&](const char *cashino) {
        return text(u"SELECT accno FROM CASHIN WHERE cashino = '%1'"_s.arg(QLatin1StringView(cashino)));
    };
    EXPECT_EQ(accnoOf("E6"), out.vouchers[0]);
    EXPECT_EQ(accnoOf("E7"), out.vouchers[0]);
    EXPECT_EQ(accnoOf("E2"), out.vouchers[1]);
    EXPECT_EQ(accnoOf("E8"), out.vouchers[1]);
    EXPECT_EQ(accnoOf("E1"), out.vouchers[2]);
    EXPECT_EQ(accnoOf("E4"), out.vouchers[3]);
    EXPECT_EQ(accnoOf("E5"), out.vouchers[4]);
    EXPECT_EQ(accnoOf("E3"), out.vouchers[5]);
    // The shared voucher sums its receipts: E2's 20 and E8's 80 make 100.00, stored as 10000.
    EXPECT_EQ(count(u"SELECT tpricea FROM ACC WHERE accno = '%1'"_s.arg(out.vouchers[1])), 10000);
    // The lists keep four characters of the month.
    EXPECT_EQ(count(u"SELECT count(*) FROM CASHIAC1 WHERE monthsec = '2025'"_s), 2);
    EXPECT_EQ(text(u"SELECT group_concat(DISTINCT monthsec) FROM CASHIAC2 WHERE accno = '%1'"_s.arg(out.vouchers[4])),
              u"2025"_s);
    // The memo shows the shortened month as well, so 202503 reads 2025. Neither the memo nor the
    // lists can separate E4 from E5; the voucher number does.
    EXPECT_EQ(text(u"SELECT memo FROM CASHIAC2 WHERE accno = '%1' ORDER BY line_no LIMIT 1"_s.arg(out.vouchers[3])),
              u"收現大同公司2025-E4"_s);
}

TEST_F(PostingMembersTest, ATypedReceiptWithAdvancesAndReturnsPostsBalanced)
{
    receiptTemplate();
    receipt(u"E0009"_s, u"C001"_s, u"1403"_s, {.cash = "100", .advance = "10", .returns = "5"});
    // This run is built without a load, so the typed receipt is its only document. An empty answer
    // from typeDocument means the number was accepted.
    posting::PostingRun run(db().defaultSession(), posting::receiptMember(), m_settings);
    ASSERT_EQ(run.typeDocument(0, u"E0009"_s), QString());
    ASSERT_EQ(run.documents().size(), 1u);
    EXPECT_EQ(run.documents()[0].advance, d("10"));
    EXPECT_EQ(run.documents()[0].returns, d("5"));
    run.tick(0, true);
    // The order is the template's: cash 100, returns 5, advances 10, then the total of 115.
    // Cheques and discount are zero and leave no line.
    EXPECT_EQ(amounts(generated(run, u"05"_s, Kind::PerDocument)),
              (std::vector<Decimal>{d("100"), d("5"), d("10"), d("115")}));
    const posting::SaveOutcome out = run.save(u"05"_s, Kind::PerDocument, kDate, kDate);
    EXPECT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_EQ(text(u"SELECT prepay || '/' || backpay FROM CASHIAC1"_s), u"1000/500"_s);
}

TEST_F(PostingMembersTest, TaxFromTheOutputTaxGoodsCodeAfterTheTwoPartSplit)
{
    testsupport::mark(u'1', 252, u"2"_s);
    testsupport::mark(u'2', 347, u"1"_s);
    testsupport::mark(u'4', 367, u"1"_s);
    testsupport::mark(u'4', 378, u"TAX"_s, 10);
    // The settings are read here, so the marks above must be set first. The runs below work with
    // this copy.
    m_settings = posting::RunSettings::fromSettings();
    ASSERT_TRUE(m_settings.goodsTax);
    const auto line = [&](const QString &table, const QString &no, const QString &goodno, const char *qty,
                          const char *price) {
        add(table, {{u"tradeno"_s, no}, {u"goodno"_s, goodno}, {u"tradeqty"_s, n(qty)}, {u"saleprice"_s, n(price)}});
    };
    // The amounts are stored as given, so a sale may start with figures that do not add up. S2
    // relies on this: 90 and 7 against a total of 105 show that the amount is worked out anew.
    const auto sale = [&](const QString &no, int taxmark, const char *amount, const char *tax, const char *total) {
        add(u"OUTP"_s, {{u"tradeno"_s, no},
                        {u"ctmno"_s, u"C001"_s},
                        {u"tradedate"_s, kDate},
                        {u"taxmark"_s, dec(taxmark)},
                        {u"amount"_s, n(amount)},
                        {u"tax"_s, n(tax)},
                        {u"tamount"_s, n(total)}});
    };
    // Each product rounded to two decimals before it is summed: 2 × 2.505 → 5.01, 1 × 0.333 → 0.33.
    sale(u"S1"_s, 1, "100", "5", "105");
    // The two matching lines give a tax of 5.01 + 0.33 = 5.34, and the amount becomes 105 − 5.34 =
    // 99.66. The G1 line carries another goods code and adds nothing.
    line(u"OPITEM"_s, u"S1"_s, u"TAX"_s, "2", "2.505");
    line(u"OPITEM"_s, u"S1"_s, u"TAX"_s, "1", "0.333");
    line(u"OPITEM"_s, u"S1"_s, u"G1"_s, "1", "100");
    sale(u"S2"_s, 1, "90", "7", "105"); // no such line: the tax stays, the amount becomes total − tax
    // The tax mark of 2 splits the total of 100 into 95 and 5. The goods line then replaces the 5
    // with 3, leaving an amount of 97.
    sale(u"S3"_s, 2, "0", "0", "100");  // split first: 95/5, then the goods code: 3
    line(u"OPITEM"_s, u"S3"_s, u"TAX"_s, "1", "3");
    // A return is corrected from its own goods lines in OBITEM: 4 × 1 gives a tax of 4 and leaves
    // 105 − 4 = 101.
    salesReturn(u"R1"_s, u"C001"_s, "100", "5", "105");
    line(u"OBITEM"_s, u"R1"_s, u"TAX"_s, "4", "1");

    struct Expect
    {
        const char *number, *amount, *tax;
    };
    const auto check = [&](const posting::RunDocument &doc, const Expect &e) {
        EXPECT_EQ(doc.number, QString::fromLatin1(e.number));
        EXPECT_EQ(doc.tax, d(e.tax)) << e.number;
        EXPECT_EQ(doc.amount, d(e.amount)) << e.number;
    };
    posting::PostingRun sales = loaded(posting::salesMember());
    ASSERT_EQ(sales.documents().size(), 3u);
    const std::vector<Expect> expected{{"S1", "99.66", "5.34"}, {"S2", "98", "7"}, {"S3", "97", "3"}};
    for (size_t i = 0; i < expected.size(); ++i)
        check(sales.documents()[i], expected[i]);
    // A typed document is corrected as a load corrects it.
    posting::PostingRun typed(db().defaultSession(), posting::salesMember(), m_settings);
    // S1 can be typed although the run above has loaded it, because that run was never saved and
    // so left no stamp.
    ASSERT_EQ(typed.typeDocument(0, u"S1"_s), QString());
    check(typed.documents()[0], expected[0]);
    check(loaded(posting::returnMember()).documents().at(0), {"R1", "101", "4"});
}

} // namespace
} // namespace postingtest
