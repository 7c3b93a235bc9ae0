// The statements over any history of vouchers: after random transfer- and cash-voucher saves, edits and deletes
// through the voucher writer, the trial balance's pairs of totals are equal, its closing columns balance, every
// row is what the chart and the voucher lines give when added up here, and the balance sheet's last row is its
// total assets.
#include "database/rules/vouchers.h"
#include "engine/big5.h"
#include "statementsfixture.h"

#include <map>
#include <random>

using namespace ledgertest;
using engine::Decimal;

namespace {

// Random vouchers are built in memory, stored through the voucher rules, and the reports are then
// checked against a second calculation made from the stored tables. Generator, builders and
// write() supply the history; recomputed() supplies the expected trial balance without using the
// report code. The equalities hold only because the chart opens in balance and each stored voucher
// balances too, so a change to either side of that breaks the test.
class StatementsProperty : public StatementsTest
{
protected:
    // Debits open at 1000 + 500 and credits at 300 + 1200, 1500 each. An account added with an
    // opening balance needs a counterpart, or the totals differ from the first step on.
    void SetUp() override
    {
        StatementsTest::SetUp();
        // A balanced chart; the nominal accounts open at 0.
        account(u"1101-000"_s, u"現金"_s, "1000");
        account(u"1102-000"_s, u"銀行存款"_s, "500");
        account(u"1102-001"_s, u"銀行存款-甲"_s, "0");
        account(u"2101-000"_s, u"應付帳款"_s, "0", "300");
        account(u"3101-000"_s, u"資本"_s, "0", "1200");
        account(u"3219-000"_s, u"本期損益"_s, "0", "0", u"32"_s);
        account(u"4101-000"_s, u"銷貨收入"_s);
        account(u"5101-000"_s, u"銷貨成本"_s);
        account(u"6101-000"_s, u"薪資支出"_s);
    }
    // The second argument is the number of decimals, so amounts run from 0.01 to 5000.00. Zero
    // cannot come up, which means each generated line moves its account.
    Decimal randomAmount() { return Decimal(std::uniform_int_distribution<int>(1, 500000)(m_random), 2); }
    QString randomAccount()
    {
        // The current-profit account 3219-000 is left out on purpose of the draw, so vouchers
        // never post to it and its figure comes from the balance sheet alone. The upper bound 7
        // below is the last index and must follow the length of this list.
        static const char *codes[] = {"1101-000", "1102-000", "1102-001", "2101-000",
                                      "3101-000", "4101-000", "5101-000", "6101-000"};
        return QString::fromLatin1(codes[std::uniform_int_distribution<int>(0, 7)(m_random)]);
    }
    // Offsets 0 to 89 cover January 1 to March 31, 2025. Ranges are drawn from the same days, so
    // lines fall before, inside and after them.
    QDate randomDate() { return QDate(2025, 1, 1).addDays(std::uniform_int_distribution<int>(0, 89)(m_random)); }

    // One to three debit lines are answered by a single credit line for their sum, so the voucher
    // balances whichever accounts are drawn. Debits of 10 and 25 give a third line crediting 35.
    // The same account may turn up on both sides.
    database::rules::VoucherRows transfer(const QString &accno)
    {
        const QDate date = randomDate();
        database::rules::VoucherRows v;
        Decimal total;
        const int lines = std::uniform_int_distribution<int>(1, 3)(m_random);
        for (int i = 0; i < lines; ++i) {
            const Decimal a = randomAmount();
            total += a;
            v.lines.push_back(line(accno, date, i + 1, randomAccount(), a, Decimal()));
        }
        // Numbered after the debit lines, so line numbers run on without a gap or a repeat.
        v.lines.push_back(line(accno, date, lines + 1, randomAccount(), Decimal(), total));
        v.header = {{u"accno"_s, accno}, {u"accdate"_s, date}, {u"tpricea"_s, dec(total)}, {u"tpriceb"_s, dec(total)}};
        return v;
    }
    // Unlike a transfer, the rows built here need not balance: each line is either paid or
    // received, and the header names 1101-000 as the cash account. The equal totals checked later
    // hold only if saving the voucher brings in the cash side.
    database::rules::VoucherRows cash(const QString &accno)
    {
        const QDate date = randomDate();
        database::rules::VoucherRows v;
        // Kept apart and not netted: lines of 100 paid and 40 received give the header 100 and 40,
        // not 60.
        Decimal pay, receive;
        const int lines = std::uniform_int_distribution<int>(1, 3)(m_random);
        for (int i = 0; i < lines; ++i) {
            const Decimal a = randomAmount();
            const bool paid = std::uniform_int_distribution<int>(0, 1)(m_random);
            (paid ? pay : receive) += a;
            v.lines.push_back(line(accno, date, i + 1, randomAccount(), paid ? a : Decimal(), paid ? Decimal() : a));
        }
        v.header = {{u"accno"_s, accno},         {u"caitemno"_s, u"1101-000"_s}, {u"accdate"_s, date},
                    {u"indate"_s, date},         {u"memo"_s, u"現金"_s},         {u"tpricea"_s, dec(pay)},
                    {u"tpriceb"_s, dec(receive)}};
        return v;
    }
    // Makes a row in memory and stores nothing. The name hides the fixture's own line() inside
    // this class, so a call here cannot write a voucher line directly past the voucher rules.
    static QVariantMap line(const QString &accno, const QDate &date, int no, const QString &itemno, const Decimal &a,
                            const Decimal &b)
    {
        return {{u"accno"_s, accno},
                {u"accdate"_s, date},
                {u"line_no"_s, QVariant::fromValue(Decimal::fromInt(no))},
                {u"itemno"_s, itemno},
                {u"pricea"_s, QVariant::fromValue(a)},
                {u"priceb"_s, QVariant::fromValue(b)}};
    }
    static QVariant dec(const Decimal &d) { return QVariant::fromValue(d); }

    // One transaction per change, committed only if the step succeeded. A failed ASSERT returns
    // from this function alone and not from the test, so the caller has to look at
    // HasFatalFailure() afterwards.
    void write(const std::function<bool(engine::Database &, QString *)> &step)
    {
        engine::Transaction t(db(), {u"GA"_s});
        QString error;
        ASSERT_TRUE(step(db(), &error)) << error.toStdString();
        ASSERT_TRUE(t.commit());
    }

    // The trial balance of a range added up here from ITEMS and ACITEM, row by row, as "code a b a1 b1 ta tb".
    QStringList recomputed(const QDate &from, const QDate &to)
    {
        // The pair a and b is what stood before the range: opening balances plus earlier lines.
        // The pair a1 and b1 is the movement inside it.
        struct Cols
        {
            Decimal a, b, a1, b1;
        };
        // Keyed by the Big5 bytes of the code padded to eight, so walking the map gives the rows
        // in byte order of the codes, the order the report is compared in. The code itself is kept
        // beside the figures for printing.
        std::map<QByteArray, std::pair<QString, Cols>> rows;
        // Asking for a code creates its row with zero figures, so it must be called only for
        // accounts that belong in the result.
        const auto at = [&](const QString &code) -> Cols & {
            auto &slot = rows[engine::big5::encode(engine::big5::pad(code, 8))];
            slot.first = code;
            return slot.second;
        };
        engine::DataSession s(db());
        engine::TableCursor *items = s.useTable(u"ITEMS"_s);
        for (bool more = items->first(); more; more = items->next()) {
            const Decimal a = items->number(u"remaina"_s), b = items->number(u"remainb"_s);
            // An account that opens at 0 gets no row from the chart; it appears only if a voucher
            // line brings it in.
            if (!a.isZero() || !b.isZero()) {
                at(items->text(u"itemno"_s).trimmed()).a += a;
                at(items->text(u"itemno"_s).trimmed()).b += b;
            }
        }
        engine::TableCursor *lines = s.useTable(u"ACITEM"_s);
        for (bool more = lines->first(); more; more = lines->next()) {
            // Skips the first character and compares the next seven: A999999912 is a closing
            // voucher, T0012 is not.
            if (lines->text(u"accno"_s).mid(1, 7) == u"9999999"_s)
                continue;
            const QDate d = lines->value(u"accdate"_s).toDate();
            // Left before the row is asked for, so an account with only later lines stays out of
            // the result altogether.
            if (d > to)
                continue;
            Cols &c = at(lines->text(u"itemno"_s).trimmed());
            (d < from ? c.a : c.a1) += lines->number(u"pricea"_s);
            (d < from ? c.b : c.b1) += lines->number(u"priceb"_s);
        }
        QStringList out;
        for (const auto &[key, row] : rows) {
            const Cols &c = row.second;
            // One net figure fills one closing column: 1000 opening debit less 300 credited in the
            // range leaves 700 on the debit side and 0 on the credit side. A net of 0 leaves both
            // at 0, yet the row stays.
            const Decimal net = c.a + c.a1 - c.b - c.b1;
            out << QStringList{row.first,
                               testsupport::plainNumber(c.a.toString()),
                               testsupport::plainNumber(c.b.toString()),
                               testsupport::plainNumber(c.a1.toString()),
                               testsupport::plainNumber(c.b1.toString()),
                               testsupport::plainNumber((net.sign() > 0 ? net : Decimal()).toString()),
                               testsupport::plainNumber((net.sign() < 0 ? -net : Decimal()).toString())}
                       .join(u' ');
        }
        return out;
    }
    QString total(const QString &name) const { return value(name); }

    // The fixed seed makes a failing step come back on the next run with the same standard
    // library; the distributions may draw differently in another one. Adding or removing a draw
    // anywhere changes the history after it.
    std::mt19937 m_random{20250101};
};

// Each of the 60 steps adds, rewrites or deletes one voucher and then checks the reports over a
// fresh random range. Errors that build up through edits and deletes therefore show at the step
// that caused them.
TEST_F(StatementsProperty, AnyHistoryOfVouchersBalancesAndAddsUp)
{
    std::vector<std::pair<QString, bool>> live; // number, cash voucher
    // Goes up with each new voucher and is not lowered by a delete, so a number is never used
    // twice.
    int next = 1;
    const QStringList fields{u"itemno"_s,  u"pricea"_s,  u"priceb"_s, u"pricea1"_s,
                             u"priceb1"_s, u"tpricea"_s, u"tpriceb"_s};
    for (int step = 0; step < 60; ++step) {
        // With nothing to edit or delete the step must add. Otherwise 0 and 1 add, 2 edits and 3
        // deletes, so the history tends to grow.
        const int action = live.empty() ? 0 : std::uniform_int_distribution<int>(0, 3)(m_random);
        if (action <= 1) {
            const bool isCash = std::uniform_int_distribution<int>(0, 2)(m_random) == 0;
            // Now and then a closing voucher (a letter and seven nines), which the trial balance leaves out.
            const bool closing = !isCash && std::uniform_int_distribution<int>(0, 5)(m_random) == 0;
            // Two digits are enough behind the nines, as 60 steps can hand out no number above 60.
            const QString accno = (closing  ? u"A9999999%1"_s
                                   : isCash ? u"C%1"_s
                                            : u"T%1"_s)
                                      .arg(next++, closing ? 2 : 4, 10, QChar(u'0'));
            const auto v = isCash ? cash(accno) : transfer(accno);
            write([&](engine::Database &d, QString *e) {
                // The flag is true for a new voucher and false when an existing number is saved
                // again.
                return isCash ? database::rules::saveCashVoucher(d, v, true, e)
                              : database::rules::saveTransferVoucher(d, v, true, e);
            });
            live.push_back({accno, isCash});
        } else {
            const size_t pick = std::uniform_int_distribution<size_t>(0, live.size() - 1)(m_random);
            // A copy of the entry, not a reference, so the number stays valid whatever happens to
            // the list.
            const auto [accno, isCash] = live[pick];
            if (action == 2) {
                // An edit replaces the whole voucher under its old number: new day, new lines, new
                // amounts. Its kind must stay the same, which is why the list remembers whether it
                // was a cash voucher.
                const auto v = isCash ? cash(accno) : transfer(accno);
                write([&](engine::Database &d, QString *e) {
                    return isCash ? database::rules::saveCashVoucher(d, v, false, e)
                                  : database::rules::saveTransferVoucher(d, v, false, e);
                });
            } else {
                write([&](engine::Database &d, QString *e) {
                    return isCash ? database::rules::deleteCashVoucher(d, accno, e)
                                  : database::rules::deleteTransferVoucher(d, accno, e);
                });
                live.erase(live.begin() + qsizetype(pick));
            }
        }
        // After a failed write the list and the tables may no longer agree, and further steps
        // would only report errors that follow from it.
        if (HasFatalFailure())
            return;
        QDate from = randomDate(), to = randomDate();
        if (to < from)
            std::swap(from, to);
        for (bool general : {false, true}) {
            const QStringList got = rows(
                [&](QString *m) {
                    return ledger::trialBalance(db(), {from, to, general, {}}, m);
                },
                fields);
            // The recalculation gives 1102-001 its own row, while the general view adds a detail
            // into its main account. The two are comparable only with that view off; the totals
            // below must agree in both.
            if (!general) {
                EXPECT_EQ(got, recomputed(from, to)) << "step " << step;
            }
            EXPECT_EQ(total(u"nTotpricea"_s), total(u"nTotpriceb"_s)) << "step " << step;
            EXPECT_EQ(total(u"nTotalpa1"_s), total(u"nTotalpb1"_s)) << "step " << step;
            EXPECT_EQ(total(u"nTotalpa"_s), total(u"nTotalpb"_s)) << "step " << step;
        }
        // Odd steps take the general view and even ones the detailed view, so both are exercised
        // along the same history.
        const QStringList sheet = rows(
            [&](QString *m) {
                return ledger::balanceSheetReport(db(), {to, step % 2 == 1, {}}, m);
            },
            {u"itemname"_s, u"priceb"_s});
        // Looked up by its heading, because its position depends on how many asset accounts are
        // listed above it.
        const auto assets =
            std::find_if(sheet.begin(), sheet.end(), [](const QString &r) { return r.startsWith(u"【資產總額】"_s); });
        // Fatal, since the next check reads through this iterator.
        ASSERT_NE(assets, sheet.end()) << sheet.join(u'|').toStdString();
        // Cuts off the name and compares only the amounts.
        EXPECT_EQ(sheet.last().section(u' ', 1), assets->section(u' ', 1)) << "step " << step;
    }
}

} // namespace
