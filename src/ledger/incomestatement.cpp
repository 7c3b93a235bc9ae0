/*
 * Works out a profit and loss report for a period as table rows plus named values. Booked debit
 * and credit sums are read per account, turned into signed amounts under keys sorted by class, and
 * then totalled by class; the margins come from those totals. The sections read the same two maps,
 * so both must be complete before the first row is written. A refused period, a failed read or a
 * period without any row puts text into the message and returns no report.
 */
#include "database/rules/ledger.h"
#include "database/rules/ledgerbalance.h"
#include "ledger/ledgerreportparts.h"
#include "ledger/ledgerreports.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace ledger {

namespace {

// The classes the statement has sections for, in their order.
const char16_t *const kIncomeClasses[] = {u"41", u"51", u"56", u"57", u"59", u"61", u"62", u"71", u"73", u"81"};
constexpr int kNameWidth = 30;

// Looks at the first character only: classes "41" and "81" pass, "11" does not. The empty test has
// to come first, because at(0) needs a character to read.
bool isProfitAndLossClass(const QString &kindno)
{
    return !kindno.isEmpty() && kindno.at(0) >= u'4' && kindno.at(0) <= u'8';
}

// The statement table as it is made, row by row.
class IncomeTable
{
public:
    // The table is kept by reference and must outlive this object; the revenue is copied, so it
    // has to be final when the object is made.
    IncomeTable(documents::PrintRows &table, const Decimal &revenue) : m_table(table), m_revenue(revenue) {}
    void blank() { m_table.rows.push_back(m_table.emptyRow()); }
    void account(const QString &name, const Decimal &amount) { add(name, amount, Decimal()); }
    void total(const QString &caption, const Decimal &amount) { add(caption, Decimal(), amount); }

private:
    // An account line fills a and a total line fills b, so the share of revenue is taken from b
    // whenever a is zero. An account whose amount is zero gets a zero share, as b is zero there
    // too.
    void add(const QString &caption, const Decimal &a, const Decimal &b)
    {
        m_table.rows.push_back({caption, detail::amount(a), detail::amount(b),
                                detail::amount(detail::percentOf(a.isZero() ? b : a, m_revenue))});
    }
    documents::PrintRows &m_table;
    Decimal m_revenue;
};

} // namespace

std::optional<ReportRun> incomeStatement(engine::Database &db, const IncomeQuery &query, QString *message)
{
    *message = detail::periodRefusal(db, query.from, query.to);
    if (!message->isEmpty())
        return std::nullopt;
    QString error;
    const auto chart = rules::readChart(db, &error);
    const auto names = rules::readClassNames(db, &error);
    const auto lines = rules::lineSums(db, query.from, query.to, rules::incomeStatementVouchers(), &error);
    if (!chart || !names || !lines) {
        *message = u"W"_s + error;
        return std::nullopt;
    }
    const bool periodic = rules::periodicInventory();
    // Without periodic inventory the stock figures of the query are ignored, and the default ones
    // also go into the values at the end.
    const StockFigures stock = periodic ? query.stock : StockFigures{};
    const QString openingAccount = rules::defaultAccount(rules::LedgerRole::OpeningInventory);
    const QString closingAccount = rules::defaultAccount(rules::LedgerRole::ClosingInventory);

    // The key of a code: its class in the chart and its code in the view, or the code alone outside the chart.
    const auto keyOf = [&](const QString &code) {
        // Booked sums reach this only after their account was found in the chart, so the fallback
        // serves the two stock accounts, which are added even when the chart lacks them.
        const rules::ChartAccount *a = chart->find(code);
        const QString listed = rules::viewCode(code, query.generalView);
        return a ? rules::statementKey(a->kindno, listed) : rules::statementKey(listed);
    };
    detail::KeyedAmounts amounts;
    bool anyRow = false;
    for (const rules::AccountSums &s : *lines) {
        const rules::ChartAccount *a = chart->find(s.itemno);
        if (!a || !isProfitAndLossClass(a->kindno))
            continue;
        // Under periodic inventory the counted stock replaces what is booked on the two stock accounts themselves.
        if (periodic && (s.itemno == openingAccount || s.itemno == closingAccount))
            continue;
        const QString key = keyOf(s.itemno);
        // Accounts that share a listed code within a class share a key, hence the addition. The
        // side of the class decides the sign, not the side of the single account.
        amounts[key] += s.sums.amount(rules::classSide(rules::keyClass(key)));
        anyRow = true;
    }
    if (periodic) {
        // Opening stock enters as a debit and closing stock as a credit. They are added and not
        // assigned, since both accounts may fall under one key.
        for (const auto &[code, debit, credit] : {std::tuple{openingAccount, stock.opening, Decimal()},
                                                  std::tuple{closingAccount, Decimal(), stock.closing}}) {
            const QString key = keyOf(code);
            amounts[key] += rules::statementAmount(rules::classSide(rules::keyClass(key)), debit, credit);
        }
        anyRow = true;
    }
    // Decided before zero sums are dropped, so a period whose bookings cancel out still gives a
    // report.
    if (!anyRow) {
        *message = QString::fromUtf16(kNoIncomeRows);
        return std::nullopt;
    }
    detail::dropZeroSums(amounts);
    detail::KeyedAmounts totals = detail::classTotals(amounts);
    // Adding zero creates the entry of a class without bookings and leaves the others unchanged,
    // so each of the ten has a total below.
    for (const char16_t *c : kIncomeClasses)
        totals[QString::fromUtf16(c)] += Decimal();
    const auto t = [&](const char16_t *c) { return totals[QString::fromUtf16(c)]; };
    const auto className = [&](const QString &c) { return names->value(c, u"*未 定 義 類 別*"_s); };

    ReportRun run;
    run.table.def = detail::reportTableDef(
        u"PINCOME"_s,
        {{u"itemname", true, 30}, {u"pricea", false, 17}, {u"priceb", false, 17}, {u"pricec", false, 17}});
    IncomeTable rows(run.table, t(u"41"));
    // A section lists the accounts of its class in key order; an account of a class outside the statement's ten
    // is passed over (it enters no section and no margin), so the sections after it still show their accounts.
    const auto section = [&](const char16_t *cls) {
        const QString c = QString::fromUtf16(cls);
        // This finds the first key not below the class, which may already belong to a later one:
        // with nothing in class 56 it can land on a key of class 57, and has is then false.
        const auto first = amounts.lower_bound(c);
        const bool has = first != amounts.end() && rules::keyClass(first->first) == c;
        const bool always = c == u"41"_s || c == u"51"_s || c == u"56"_s || c == u"81"_s;
        if (!has && !always)
            return;
        rows.total(u"〔"_s + className(c).trimmed() + u"〕"_s, totals[c]);
        for (auto it = first; it != amounts.end() && rules::keyClass(it->first) == c; ++it)
            rows.account(detail::accountName(*chart, it->first, kNameWidth, u"*** 未  定  義 ***"_s), it->second);
    };
    // With totals of 1000 for 41, 600 for 51, 250 for 56 to 62 together, 30 for 71 and 10 for 73,
    // gross is 400, operating 150 and profit 170. A class 81 total of 20 leaves 150 for the last
    // row.
    const Decimal gross = t(u"41") - t(u"51");
    const Decimal operating = gross - t(u"56") - t(u"57") - t(u"59") - t(u"61") - t(u"62");
    const Decimal profit = operating + t(u"71") - t(u"73");
    section(u"41");
    rows.blank();
    section(u"51");
    rows.blank();
    rows.total(u"◎  營 業 毛 利  ◎"_s, gross);
    rows.blank();
    for (const char16_t *c : {u"56", u"57", u"59", u"61", u"62"})
        section(c);
    rows.blank();
    rows.total(u"◎  營  業  利  益  ◎"_s, operating);
    rows.blank();
    section(u"71");
    rows.blank();
    section(u"73");
    rows.blank();
    rows.total(u"◎  本  期  損  益  ◎"_s, profit);
    rows.blank();
    section(u"81");
    rows.blank();
    rows.total(u"◎  稅  後  損  益  ◎"_s, profit - t(u"81"));

    run.values = {{u"lcKtype"_s, query.generalView ? u"總科目"_s : u"細科目"_s},
                  {u"ldBdate"_s, query.from},
                  {u"ldEdate"_s, query.to},
                  {u"nBegvalue"_s, detail::amount(stock.opening)},
                  {u"nEndvalue"_s, detail::amount(stock.closing)},
                  {u"cPridec"_s, detail::pridec()}};
    // The seeded classes are all in this map, so nPrice41 exists even when nothing was booked on
    // class 41.
    for (const auto &[c, total] : totals) {
        run.values.insert(u"nPrice"_s + c, detail::amount(total));
        run.values.insert(u"kname"_s + c, className(c));
    }
    return run;
}

} // namespace ledger
