// The ledger's voucher rules: the save's line clean-up, the totals and their refusals, and the one writer of
// transfer vouchers, cash vouchers and their ledger copies.
#include "database/rules/vouchers.h"
#include "rulesfixture.h"
#include "support/storedrows.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace database::rules;
using engine::Decimal;
using rulestest::dec;

// Rows are QVariantMaps, so a decimal has to travel inside a QVariant. cash() reads it back with
// value<Decimal>(), which finds the amount only when exactly this type was stored, so row amounts
// go through here and not in as plain numbers or strings.
QVariant amount(const char *text)
{
    return QVariant::fromValue(dec(text));
}

namespace {

// Takes the debit and credit before the memo, so most calls can leave the memo out, while the
// aggregate below wants account, memo, debit, credit. Keep the swap in mind when adding a case.
VoucherAmounts line(const char *itemno, const char *debit, const char *credit, const char *memo = "")
{
    return {QString::fromUtf8(itemno), QString::fromUtf8(memo), dec(debit), dec(credit)};
}

// Runs five line kinds through five settings; position i of an expected vector belongs to
// kinds[i]. Setting 0 keeps only the line with both account and amount, 1 keeps the memo-only line
// as well, 2 drops nothing but the memo-only line, and 3 keeps all five. An unknown setting such
// as x behaves like 3. The lone hyphen fares like the missing account in each row.
TEST(VoucherLines, TheLineSettingDropsItsLines)
{
    // Per line kind: an account and an amount, an account only, an amount only, a memo only, the mask's hyphen
    // with an amount (cleaned to no account first).
    const std::vector<VoucherAmounts> kinds{line("1101-000", "100", "0"), line("1101-000", "0", "0"),
                                            line("", "0", "50"), line("", "0", "0", "memo"), line(" - ", "10", "0")};
    struct Case
    {
        const char *rule;
        std::vector<bool> dropped;
    };
    for (const Case &c : {Case{"0", {false, true, true, true, true}}, Case{"1", {false, true, true, false, true}},
                          Case{"2", {false, false, false, true, false}}, Case{"3", {false, false, false, false, false}},
                          Case{"x", {false, false, false, false, false}}}) {
        // Collects the whole row of answers before comparing, so a failure shows all five kinds
        // for the setting at once.
        std::vector<bool> got;
        for (const VoucherAmounts &k : kinds)
            got.push_back(dropsVoucherLine(QString::fromUtf8(c.rule), k));
        EXPECT_EQ(got, c.dropped) << "rule " << c.rule;
    }
    // QString() compares equal to any empty string, so this proves that the mask is cleaned to
    // nothing, not that the result is null.
    EXPECT_EQ(cleanedVoucherAccount(u" -  "_s), QString());
    EXPECT_EQ(cleanedVoucherAccount(u"1101-000"_s), u"1101-000"_s);
}

// A voucher passes only if its rounded debit and credit totals are equal, not zero and not
// negative. Equality alone is not enough: -100 against -100 balances and is still refused, and a
// voucher without lines is refused with the same text as one whose lines are all zero.
TEST(VoucherLines, TotalsAreOfStoredAmountsAndRefusedWhenEmptyUnequalOrNegative)
{
    struct Case
    {
        std::vector<VoucherAmounts> lines;
        // An empty text means the voucher is accepted. fromUtf16() gets no length, so each text
        // here must end in a null character, as a string literal does.
        const char16_t *refusal;
    };
    const Case cases[] = {
        {{line("5101-000", "100", "0"), line("1101-000", "0", "100")}, u""},
        {{line("5101-000", "100", "0"), line("1101-000", "0", "90")}, kVoucherUnbalanced},
        {{line("", "0", "0")}, kVoucherBlank},
        {{}, kVoucherBlank},
        // 0.005 + 0.005 typed in four ledger decimals is stored as 0.01 + 0.01 against 0.01.
        {{line("5101-000", "0.005", "0"), line("5102-000", "0.005", "0"), line("1101-000", "0", "0.01")},
         kVoucherUnbalanced},
        {{line("5101-000", "-100", "0"), line("1101-000", "0", "-100")}, kVoucherNegative},
    };
    for (const Case &c : cases)
        EXPECT_EQ(transferTotalsRefusal(voucherTotals(c.lines)), QString::fromUtf16(c.refusal));
    // Each amount is rounded to two decimals on its own line: 0.005 becomes 0.01 and 0.004 becomes
    // 0, which makes the debit 0.01, and the credit 1.234 becomes 1.23.
    const VoucherTotals t = voucherTotals({line("a", "0.005", "1.234"), line("b", "0.004", "0")});
    EXPECT_EQ(t.pricea.toString(2), u"0.01"_s);
    EXPECT_EQ(t.priceb.toString(2), u"1.23"_s);
}

// The lines typed into a cash voucher need not balance, because the cash line makes up the
// difference: 300 and 200 paid with nothing received is accepted. One line may not hold both a
// payment and a receipt. A negative payment is not refused in itself: -300 beside a receipt of 500
// passes, -300 beside -5 does not.
TEST(VoucherLines, CashVoucherLinesAndTheirCashLine)
{
    struct Case
    {
        std::vector<VoucherAmounts> lines;
        const char16_t *refusal;
    };
    const Case cases[] = {
        {{line("5101-000", "300", "0"), line("5102-000", "200", "0")}, u""},
        {{line("5101-000", "300", "10")}, kCashBothAmounts},
        {{line("5101-000", "0", "0")}, kVoucherBlank},
        {{line("5101-000", "-300", "0"), line("4101-000", "0", "-5")}, kCashNegative},
        {{line("5101-000", "-300", "0"), line("4101-000", "0", "500")}, u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cashLinesRefusal(c.lines), QString::fromUtf16(c.refusal));
    // The cash line takes the difference on the lighter side. Receipts of 1000 against payments of
    // 400 debit cash with 600, payments of 500 alone credit it with 500, and 70 against 70 leaves
    // both sides 0.
    struct Cash
    {
        const char *payments, *receipts, *debit, *credit;
    };
    for (const Cash &c : {Cash{"500", "0", "0", "500"}, Cash{"400", "1000", "600", "0"}, Cash{"70", "70", "0", "0"}}) {
        const VoucherTotals cash = cashLineAmounts({dec(c.payments), dec(c.receipts)});
        EXPECT_EQ(cash.pricea, dec(c.debit)) << c.payments << "/" << c.receipts;
        EXPECT_EQ(cash.priceb, dec(c.credit)) << c.payments << "/" << c.receipts;
    }
}

// Checks two separate refusals: cash must equal the total of the marked counterpart lines, and a
// voucher may not exceed its line limit.
TEST(VoucherLines, TheCashRuleAndTheLineLimit)
{
    const QString refused = u"S現金傳票中，現金科目須等於對方科目(有作 [*]號) 的合計"_s;
    // Only the 500 sale carries the mark, after a leading blank in its memo. With 300 in cash the
    // voucher balances, 300 + 200 against 500, yet the rule refuses it because 300 is not the
    // marked 500. With 500 in cash the rule is content although the debits now come to 700, so
    // balance must be checked elsewhere.
    const auto lines = [](const char *cashDebit) {
        return std::vector<VoucherAmounts>{line("4101-000", "0", "500", " *sale"), line("1101-000", cashDebit, "0"),
                                           line("1102-000", "200", "0")};
    };
    EXPECT_EQ(cashRuleRefusal(lines("300"), u"*"_s, u"1101-000"_s), refused);
    EXPECT_EQ(cashRuleRefusal(lines("500"), u"*"_s, u"1101-000"_s), QString());
    EXPECT_EQ(cashRuleRefusal(lines("300"), u"0"_s, u"1101-000"_s), QString()) << "mark 0 switches the rule off";
    EXPECT_EQ(cashRuleRefusal(lines("300"), u" "_s, u"1101-000"_s), QString());

    // The flag is true for a cash voucher, whose ledger copy gains a cash line. One of the 999
    // places is kept for it, so 998 typed lines are the most it may have.
    EXPECT_EQ(lineCountRefusal(999, false), QString());
    EXPECT_EQ(lineCountRefusal(1000, false), u"S傳票項次最多999筆,不可存檔"_s);
    EXPECT_EQ(lineCountRefusal(998, true), QString());
    EXPECT_EQ(lineCountRefusal(999, true), u"S傳票項次最多998筆,不可存檔"_s);
}

// Fixture for tests that write to the tables: cash() and transfer() build a voucher's rows, run()
// carries one write through its own transaction, and rows() and copy() read back what was stored.
// Since each step commits separately, a later step sees what the earlier ones left behind.
class VoucherWriter : public rulestest::RulesDb
{
protected:
    // The line number also goes into the memo, as m1 or m2, so a copied row can be traced to its
    // source line. The date set here is only a default, as cash() overwrites it. The temporary
    // QByteArray lives until the end of the full expression, by which time amount() has parsed its
    // text.
    static QVariantMap cashLine(int no, const char *itemno, const char *payment, const char *receipt)
    {
        return {{u"accno"_s, u"A13010001"_s},
                {u"accdate"_s, QDate(2024, 1, 5)},
                {u"line_no"_s, amount(QByteArray::number(no).constData())},
                {u"itemno"_s, QString::fromUtf8(itemno)},
                {u"memo"_s, u"m%1"_s.arg(no)},
                {u"pricea"_s, amount(payment)},
                {u"priceb"_s, amount(receipt)},
                {u"deptno"_s, u"D1"_s}};
    }
    // Takes the lines by value because it stamps the voucher date on each and then moves them into
    // the result. The header totals are summed from the lines so the two cannot disagree. The
    // header's account and memo are what the copy's cash line is expected to show.
    static VoucherRows cash(std::vector<QVariantMap> lines, const QDate &date = QDate(2024, 1, 5))
    {
        VoucherRows v;
        Decimal pay, receive;
        for (QVariantMap &l : lines) {
            l[u"accdate"_s] = date;
            pay += l.value(u"pricea"_s).value<Decimal>();
            receive += l.value(u"priceb"_s).value<Decimal>();
        }
        v.header = {{u"accno"_s, u"A13010001"_s},
                    {u"caitemno"_s, u"1101-000"_s},
                    {u"accdate"_s, date},
                    {u"indate"_s, date},
                    {u"memo"_s, u"現金"_s},
                    {u"tpricea"_s, QVariant::fromValue(pay)},
                    {u"tpriceb"_s, QVariant::fromValue(receive)}};
        v.lines = std::move(lines);
        return v;
    }
    // Each of the two lines names only its own side; the amount left out is read back from the
    // ledger as 0. Equal arguments give a balanced voucher, and the header totals repeat them.
    static VoucherRows transfer(const QString &accno, const char *debit, const char *credit)
    {
        VoucherRows v;
        v.header = {{u"accno"_s, accno},
                    {u"accdate"_s, QDate(2024, 1, 5)},
                    {u"tpricea"_s, amount(debit)},
                    {u"tpriceb"_s, amount(credit)}};
        v.lines = {{{u"accno"_s, accno},
                    {u"line_no"_s, amount("1")},
                    {u"itemno"_s, u"5101-000"_s},
                    {u"pricea"_s, amount(debit)}},
                   {{u"accno"_s, accno},
                    {u"line_no"_s, amount("2")},
                    {u"itemno"_s, u"1101-000"_s},
                    {u"priceb"_s, amount(credit)}}};
        return v;
    }
    // Returns an empty string on success, otherwise the refusal. A step that fails without giving
    // a text yields "failed", so it cannot pass for success. On failure the function returns
    // before commit().
    QString run(const std::function<bool(QString *)> &step)
    {
        engine::Transaction t(db(), {u"GA"_s});
        QString error;
        if (!step(&error))
            return error.isEmpty() ? u"failed"_s : error;
        EXPECT_TRUE(t.commit());
        return {};
    }
    std::string rows(const QString &table, const QStringList &fields)
    {
        return testsupport::storedRows(db(), table, fields);
    }
    // Gives the header rows, a bar, then the line rows; the field lists fix the order of the
    // values in the expected strings. With no voucher in the ledger only the bar is left.
    std::string copy()
    {
        return rows(u"ACC"_s, {u"accno"_s, u"accdate"_s, u"memo"_s, u"tpricea"_s, u"tpriceb"_s}) + "|" +
               rows(u"ACITEM"_s,
                    {u"line_no"_s, u"itemno"_s, u"accdate"_s, u"memo"_s, u"deptno"_s, u"pricea"_s, u"priceb"_s});
    }
};

// The cash line comes last, with the account and memo of the voucher's header, and brings both
// header totals of the copy to the larger side: 400 paid and 1000 received gives 1000:1000 with
// 600 debited to cash. When payments equal receipts the line is still written, with 0 on both
// sides.
TEST_F(VoucherWriter, CashVoucherCopiesBalanceOnTheCashLine)
{
    struct Case
    {
        std::vector<QVariantMap> lines;
        std::string copy;
    };
    const Case cases[] = {
        {{cashLine(1, "5101-000", "300", "0"), cashLine(2, "5102-000", "200", "0")},
         "A13010001:2024-01-05:現金:500:500|1:5101-000:2024-01-05:m1:D1:300:0 2:5102-000:2024-01-05:m2:D1:200:0 "
         "3:1101-000:2024-01-05:現金:D1:0:500"},
        {{cashLine(1, "4101-000", "0", "1000"), cashLine(2, "5101-000", "400", "0")},
         "A13010001:2024-01-05:現金:1000:1000|1:4101-000:2024-01-05:m1:D1:0:1000 2:5101-000:2024-01-05:m2:D1:400:0 "
         "3:1101-000:2024-01-05:現金:D1:600:0"},
        {{cashLine(1, "4101-000", "0", "70"), cashLine(2, "5101-000", "70", "0")},
         "A13010001:2024-01-05:現金:70:70|1:4101-000:2024-01-05:m1:D1:0:70 2:5101-000:2024-01-05:m2:D1:70:0 "
         "3:1101-000:2024-01-05:現金:D1:0:0"},
    };
    for (const Case &c : cases) {
        // All cases use number A13010001 and save it as new, so rows left in the voucher or ledger
        // tables would have the next case refused as a used number.
        exec(u"DELETE FROM CASHACC"_s);
        exec(u"DELETE FROM CACITEM"_s);
        exec(u"DELETE FROM ACC"_s);
        exec(u"DELETE FROM ACITEM"_s);
        EXPECT_EQ(run([&](QString *e) { return saveCashVoucher(db(), cash(c.lines), true, e); }), QString());
        EXPECT_EQ(copy(), c.copy);
    }
}

TEST_F(VoucherWriter, AnEditReplacesTheCopyAndADeleteRemovesBoth)
{
    ASSERT_EQ(
        run([&](QString *e) { return saveCashVoucher(db(), cash({cashLine(1, "5101-000", "300", "0")}), true, e); }),
        QString());
    EXPECT_EQ(
        run([&](QString *e) { return saveCashVoucher(db(), cash({cashLine(1, "5101-000", "300", "0")}), true, e); }),
        QString::fromUtf16(kVoucherNumberUsed))
        << "a second new voucher of the number";
    // The edit changes date, account and amount together, so a row left over from the first save
    // would show up in the copy compared next.
    ASSERT_EQ(run([&](QString *e) {
                  return saveCashVoucher(db(), cash({cashLine(1, "5102-000", "80", "0")}, QDate(2024, 2, 9)), false, e);
              }),
              QString());
    EXPECT_EQ(copy(), "A13010001:2024-02-09:現金:80:80|1:5102-000:2024-02-09:m1:D1:80:0 "
                      "2:1101-000:2024-02-09:現金:D1:0:80");
    // The transfer voucher writer leaves a cash voucher's copy alone.
    EXPECT_EQ(run([&](QString *e) { return deleteTransferVoucher(db(), u"A13010001"_s, e); }),
              QString::fromUtf16(kCashVoucherCopy));
    // The amounts 9 and 9 balance, which leaves the number's belonging to a cash voucher as the
    // reason for the refusal.
    EXPECT_EQ(run([&](QString *e) { return saveTransferVoucher(db(), transfer(u"A13010001"_s, "9", "9"), false, e); }),
              QString::fromUtf16(kCashVoucherCopy));
    // Afterwards both ledger tables and both cash tables must be empty, which leaves just the bar
    // of copy().
    EXPECT_EQ(run([&](QString *e) { return deleteCashVoucher(db(), u"A13010001"_s, e); }), QString());
    EXPECT_EQ(copy() + rows(u"CASHACC"_s, {u"accno"_s}) + rows(u"CACITEM"_s, {u"accno"_s}), "|");
}

TEST_F(VoucherWriter, ANumberInEitherTableIsNoNewNumberAndAnUnbalancedVoucherIsNotStored)
{
    ASSERT_EQ(
        run([&](QString *e) { return saveTransferVoucher(db(), transfer(u"A13010001"_s, "100", "100"), true, e); }),
        QString());
    // A cash voucher never takes over a transfer voucher's number, nor a transfer voucher a cash voucher's.
    EXPECT_EQ(
        run([&](QString *e) { return saveCashVoucher(db(), cash({cashLine(1, "5101-000", "300", "0")}), true, e); }),
        QString::fromUtf16(kVoucherNumberUsed));
    // Puts the number into CASHACC alone, with no ledger copy, so the refusal must come from
    // looking at the cash table and not only at ACC.
    exec(u"INSERT INTO CASHACC (accno) VALUES ('A13010002')"_s);
    EXPECT_EQ(run([&](QString *e) { return saveTransferVoucher(db(), transfer(u"A13010002"_s, "5", "5"), true, e); }),
              QString::fromUtf16(kVoucherNumberUsed));
    // Stored amounts decide: 0.005 against 0.01 is stored as 0.01 against 0.01 … and 0.004 as 0.
    EXPECT_EQ(
        run([&](QString *e) { return saveTransferVoucher(db(), transfer(u"A13010003"_s, "0.005", "0.01"), true, e); }),
        QString());
    // 0.004 is typed on both sides but rounds to 0, so the voucher counts as blank even though no
    // amount was entered as zero.
    EXPECT_EQ(
        run([&](QString *e) { return saveTransferVoucher(db(), transfer(u"A13010004"_s, "0.004", "0.004"), true, e); }),
        QString::fromUtf16(kVoucherBlank));
    EXPECT_EQ(run([&](QString *e) { return saveTransferVoucher(db(), transfer(u"A13010005"_s, "-5", "-5"), true, e); }),
              QString::fromUtf16(kVoucherNegative));
    // Of the five transfer saves only the first and third left rows, the third with its rounded
    // 0.01; the refused ones left neither header nor lines.
    EXPECT_EQ(rows(u"ACC"_s, {u"accno"_s, u"tpricea"_s}), "A13010001:100 A13010003:0.01");
    EXPECT_EQ(rows(u"ACITEM"_s, {u"accno"_s, u"pricea"_s, u"priceb"_s}),
              "A13010001:100:0 A13010001:0:100 A13010003:0.01:0 A13010003:0:0.01");
}

TEST_F(VoucherWriter, TooManyLinesAreRefusedByTheWriter)
{
    VoucherRows v = transfer(u"A13010001"_s, "1000", "1000");
    for (int i = 3; i <= 1000; ++i)
        v.lines.push_back({{u"accno"_s, u"A13010001"_s},
                           {u"line_no"_s, amount(QByteArray::number(i).constData())},
                           {u"memo"_s, u"memo"_s}});
    EXPECT_EQ(run([&](QString *e) { return saveTransferVoucher(db(), v, true, e); }), lineCountRefusal(1000, false));
    std::vector<QVariantMap> lines;
    for (int i = 1; i <= 999; ++i)
        lines.push_back(cashLine(i, "5101-000", "1", "0"));
    EXPECT_EQ(run([&](QString *e) { return saveCashVoucher(db(), cash(lines), true, e); }),
              lineCountRefusal(999, true));
    // Dropping one line goes from just over the limit to exactly on it.
    lines.pop_back();
    EXPECT_EQ(run([&](QString *e) { return saveCashVoucher(db(), cash(lines), true, e); }), QString())
        << "998 lines and the cash line fill the copy's 999";
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM ACITEM"_s).toInt(), 999);
    EXPECT_EQ(db().scalar(u"SELECT max(line_no) FROM ACITEM"_s).toInt(), 9990);
}

} // namespace
