/*
 * Builds the balance sheet for one day, either as a single list with percentages or with assets
 * beside liabilities and equity. balanceFigures() does the shared work: it adds opening balances
 * and voucher lines per account, puts the unclosed profit into equity and totals the classes.
 * balanceSheetReport() and balanceSheetAccounts() lay those figures out through walkGroup(), and
 * sheetValues() supplies the values for the heading. Statement keys tie the steps together, since
 * their order decides the order of the rows and their class the group.
 */
#include "database/rules/ledger.h"
#include "database/rules/ledgerbalance.h"
#include "engine/big5.h"
#include "ledger/ledgerreportparts.h"
#include "ledger/ledgerreports.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace ledger {

namespace {

// The class the period-end closing files the current-period profit account under: a profit row whose account the
// chart lacks is shown there, among the equity accounts.
const QString kClosingProfitClass = u"32"_s;
const QString kUndefinedAccount = u"*未  定  義  科  目*"_s;

// Tests the first character alone: "11" and "32" belong to the sheet, "41" does not, and neither
// does an account without a class.
bool isBalanceSheetClass(const QString &kindno)
{
    return !kindno.isEmpty() && kindno.at(0) >= u'1' && kindno.at(0) <= u'3';
}

// The sheet up to its class totals, which both forms print.
struct BalanceFigures
{
    rules::Chart chart;
    QHash<QString, QString> classNames;
    // Both are ordered by key. `accounts` is keyed by statement key, `classes` by class code, and
    // walkGroup() needs the two to sort alike.
    detail::KeyedAmounts accounts, classes;
    // Totals of the groups 1, 2 and 3. Once balanceFigures() returns, k3 includes the unclosed
    // profit, so k1 equals k2 + k3.
    Decimal k1, k2, k3;
    StockFigures stock;

    QString className(const QString &c) const
    {
        return u"【"_s + classNames.value(c, u"*未  定  義  類  別*"_s).trimmed() + u"】"_s;
    }
    // The class totals and the accounts of the group (first digit of the class), in order, with the heading of
    // each class before its accounts.
    template <typename Heading, typename Account> void walkGroup(QChar group, Heading heading, Account account) const
    {
        // lower_bound(c) lands on the first account of the class because an account's key begins
        // with its class; the walk then stops at the first key of another class. For class "11"
        // the heading comes first, then the accounts keyed under "11", then the heading of the
        // next class in the group.
        for (const auto &[c, total] : classes) {
            if (!c.startsWith(group))
                continue;
            heading(className(c), total);
            for (auto it = accounts.lower_bound(c); it != accounts.end() && rules::keyClass(it->first) == c; ++it)
                account(it->first, it->second);
        }
    }
};

// Returns the figures, or nothing with the reason in `message`: a refused day, a failed read, or
// no row to show.
std::optional<BalanceFigures> balanceFigures(engine::Database &db, const BalanceQuery &query, QString *message)
{
    *message = detail::dayRefusal(db, query.day);
    if (!message->isEmpty())
        return std::nullopt;
    QString error;
    auto chart = rules::readChart(db, &error);
    auto names = rules::readClassNames(db, &error);
    // No start date is given: the opening balances are added separately below, and the sheet shows
    // balances on the day rather than the movement of a period.
    const auto lines = rules::lineSums(db, QDate(), query.day, rules::ClosingVouchers::Taken, &error);
    if (!chart || !names || !lines) {
        *message = u"W"_s + error;
        return std::nullopt;
    }
    BalanceFigures f;
    const bool periodic = rules::periodicInventory();
    // Without periodic inventory the stock figures of the query are dropped, so sheetValues()
    // reports zeros whatever the caller passed.
    f.stock = periodic ? query.stock : StockFigures{};
    const QString inventory = rules::defaultAccount(rules::LedgerRole::Inventory);
    const QString profitAccount = rules::defaultAccount(rules::LedgerRole::CurrentProfit);

    // The class is looked up with the full code, but the key carries the code as listed in the
    // chosen view. Detail accounts of one class that share a listed code thus get the same key,
    // and their amounts add up in one row.
    const auto keyOf = [&](const QString &code) {
        const rules::ChartAccount *a = chart->find(code);
        const QString listed = rules::viewCode(code, query.generalView);
        return a ? rules::statementKey(a->kindno, listed) : rules::statementKey(listed);
    };
    // Every row's amount by the side of its key's group.
    const auto add = [&](const QString &code, const Decimal &amount) { f.accounts[keyOf(code)] += amount; };
    const auto side = [&](const QString &code) { return rules::classSide(rules::keyClass(keyOf(code)).left(1)); };
    // Under periodic inventory the inventory account holds the stock counted on the day, whatever is booked on it.
    const auto counted = [&](const QString &code) { return periodic && code == inventory; };
    bool anyRow = false;
    for (const rules::ChartAccount &a : chart->accounts) {
        // Accounts with both opening balances zero are passed over so that they do not count as a
        // row; otherwise an unused chart would never reach the "no rows" message.
        if (!isBalanceSheetClass(a.kindno) || (a.remaina.isZero() && a.remainb.isZero()) || counted(a.itemno))
            continue;
        add(a.itemno, rules::statementAmount(side(a.itemno), a.remaina, a.remainb));
        anyRow = true;
    }
    for (const rules::AccountSums &s : *lines) {
        const rules::ChartAccount *a = chart->find(s.itemno);
        // A line whose account is not in the chart has no class to test and is left out here.
        if (!a || !isBalanceSheetClass(a->kindno) || counted(s.itemno))
            continue;
        add(s.itemno, s.sums.amount(side(s.itemno)));
        anyRow = true;
    }
    if (periodic) {
        add(inventory, rules::statementAmount(side(inventory), f.stock.closing, Decimal()));
        anyRow = true;
    }
    // Tested before the zero sums are dropped: a sheet whose amounts cancel out is still produced,
    // while one with nothing booked is refused.
    if (!anyRow) {
        *message = QString::fromUtf16(kNoBalanceRows);
        return std::nullopt;
    }
    detail::dropZeroSums(f.accounts);
    for (const auto &[key, amount] : f.accounts) {
        if (key.startsWith(u'1'))
            f.k1 += amount;
        else if (key.startsWith(u'2'))
            f.k2 += amount;
        else if (key.startsWith(u'3'))
            f.k3 += amount;
    }
    // The profit not yet closed into equity goes onto the current-period profit account, so the sheet balances.
    const Decimal m = f.k1 - f.k2 - f.k3;
    // With k1 = 1000, k2 = 300 and k3 = 500, m is 200; k3 becomes 700 and 300 + 700 equals the
    // assets again. A loss gives a negative m and lowers k3.
    f.k3 += m;
    const QString profitCode = rules::viewCode(profitAccount, query.generalView);
    auto profitRow = f.accounts.end();
    // The search compares the account part of the key, because the class in front of it depends on
    // how the chart files the account.
    for (auto it = f.accounts.begin(); it != f.accounts.end(); ++it)
        if (rules::keyAccount(it->first) == profitCode) {
            profitRow = it;
            break;
        }
    if (profitRow != f.accounts.end()) {
        profitRow->second += m;
    } else {
        const rules::ChartAccount *a = chart->find(profitAccount);
        // This runs after the zero sums were dropped, so a newly made profit row stays on the
        // sheet even when m is zero.
        f.accounts[rules::statementKey(a ? a->kindno : kClosingProfitClass, profitCode)] += m;
    }
    // The class totals are taken after the profit was added, otherwise the equity headings would
    // not add up to k3.
    f.classes = detail::classTotals(f.accounts);
    // The chart is moved out last; keyOf() and the lookups above read it until here.
    f.chart = std::move(*chart);
    f.classNames = std::move(*names);
    return f;
}

QVariantMap sheetValues(const BalanceQuery &query, const BalanceFigures &f)
{
    return {{u"lcKtype"_s, query.generalView ? u"總科目"_s : u"細科目"_s},
            {u"ldBdate"_s, query.day},
            {u"cYear"_s, sheetYear(query.day)},
            {u"cMonthsec"_s, u"%1"_s.arg(query.day.month(), 2, 10, QChar(u'0'))},
            {u"cDay"_s, u"%1"_s.arg(query.day.day(), 2, 10, QChar(u'0'))},
            {u"nBegvalue"_s, detail::amount(f.stock.periodStart)},
            {u"nEndvalue"_s, detail::amount(f.stock.closing)},
            {u"cPridec"_s, detail::pridec()}};
}

} // namespace

// Year text for the heading. With the setting at "0", 1911 is subtracted and the result padded to
// three digits: 2024 gives "113", 2010 gives "099". Any other setting gives the four-digit year.
QString sheetYear(const QDate &day)
{
    if (runtime::getmark(31, 1) == u"0"_s)
        return u"%1"_s.arg(day.year() - 1911, 3, 10, QChar(u'0'));
    return u"%1"_s.arg(day.year(), 4, 10, QChar(u'0'));
}

std::optional<ReportRun> balanceSheetReport(engine::Database &db, const BalanceQuery &query, QString *message)
{
    const std::optional<BalanceFigures> f = balanceFigures(db, query, message);
    if (!f)
        return std::nullopt;
    constexpr int kNameWidth = 30;
    ReportRun run;
    run.table.def = detail::reportTableDef(
        u"PASSETA"_s,
        {{u"itemname", true, kNameWidth}, {u"pricea", false, 17}, {u"priceb", false, 17}, {u"pricec", false, 17}});
    auto &rows = run.table.rows;
    const auto caption = [&](const QString &text) {
        QVariantList r = run.table.emptyRow();
        r[0] = text;
        rows.push_back(std::move(r));
    };
    const auto blank = [&] { rows.push_back(run.table.emptyRow()); };
    // A row fills one amount column and leaves the other zero: accounts use `a`, headings and
    // totals `b`. The percentage takes whichever is filled, and its base is the asset total in the
    // liability and equity blocks too.
    const auto line = [&](const QString &text, const Decimal &a, const Decimal &b) {
        rows.push_back(
            {text, detail::amount(a), detail::amount(b), detail::amount(detail::percentOf(a.isZero() ? b : a, f->k1))});
    };
    const auto block = [&](QChar group) {
        f->walkGroup(
            group,
            [&](const QString &heading, const Decimal &total) {
                blank();
                line(heading, Decimal(), total);
            },
            [&](const QString &key, const Decimal &amount) {
                line(detail::accountName(f->chart, key, kNameWidth, kUndefinedAccount), amount, Decimal());
            });
    };
    caption(u"◎  資        產  ◎"_s);
    block(u'1');
    line(u"【資產總額】"_s, Decimal(), f->k1);
    blank();
    caption(u"◎  負        債  ◎"_s);
    block(u'2');
    line(u"【負債總額】"_s, Decimal(), f->k2);
    blank();
    caption(u"◎  業主權益  ◎"_s);
    block(u'3');
    line(u"【業主權益總計】"_s, Decimal(), f->k3);
    blank();
    line(u"◎負債與業主權益總額◎"_s, Decimal(), f->k2 + f->k3);
    run.values = sheetValues(query, *f);
    return run;
}

std::optional<ReportRun> balanceSheetAccounts(engine::Database &db, const BalanceQuery &query, QString *message)
{
    const std::optional<BalanceFigures> f = balanceFigures(db, query, message);
    if (!f)
        return std::nullopt;
    constexpr int kNameWidth = 24;
    ReportRun run;
    run.table.def = detail::reportTableDef(u"PASSETB"_s, {{u"itemname", true, kNameWidth},
                                                          {u"pricea", false, 14},
                                                          {u"priceb", false, 14},
                                                          {u"itemname1", true, kNameWidth},
                                                          {u"pricea1", false, 14},
                                                          {u"priceb1", false, 14}});
    auto &rows = run.table.rows;
    const auto name = [&](const QString &key) {
        return detail::accountName(f->chart, key, kNameWidth, kUndefinedAccount);
    };
    // The left column: the asset classes, each after a blank row, with their accounts.
    const auto left = [&](const QString &text, const Decimal &a, const Decimal &b) {
        QVariantList r = run.table.emptyRow();
        r[0] = engine::big5::cut(text, kNameWidth);
        r[1] = detail::amount(a);
        r[2] = detail::amount(b);
        rows.push_back(std::move(r));
    };
    f->walkGroup(
        u'1',
        [&](const QString &heading, const Decimal &total) {
            rows.push_back(run.table.emptyRow());
            left(heading, Decimal(), total);
        },
        [&](const QString &key, const Decimal &amount) { left(name(key), amount, Decimal()); });
    // The right column from the second row down (the first when the left one is empty), one entry a row, rows
    // added below the last one as needed.
    size_t next = rows.empty() ? 0 : 1;
    // Since `next` starts no higher than the row count and grows by one, a single added row is
    // always enough. With five rows on the left, the first four entries fill rows 1 to 4 and the
    // fifth adds row 5. Row 0 is the blank before the first asset heading, so the first entry on
    // the right stands level with that heading.
    const auto right = [&](const QString &text, const Decimal &a, const Decimal &b) {
        if (next >= rows.size())
            rows.push_back(run.table.emptyRow());
        rows[next][3] = engine::big5::cut(text, kNameWidth);
        rows[next][4] = detail::amount(a);
        rows[next][5] = detail::amount(b);
        ++next;
    };
    const auto heading = [&](const QString &text, const Decimal &total) { right(text, Decimal(), total); };
    const auto account = [&](const QString &key, const Decimal &amount) { right(name(key), amount, Decimal()); };
    f->walkGroup(u'2', heading, account);
    right(u"負債合計："_s, Decimal(), f->k2);
    f->walkGroup(u'3', heading, account);
    right(u"業主權益合計："_s, Decimal(), f->k3);
    // The closing row goes below the longer column. Both sides print k1, which the profit added in
    // balanceFigures() has made equal to k2 + k3.
    rows.push_back({u"◎  資產總額  ◎"_s, detail::amount(Decimal()), detail::amount(f->k1), u"◎負債與業主權益總額◎"_s,
                    detail::amount(Decimal()), detail::amount(f->k1)});
    run.values = sheetValues(query, *f);
    return run;
}

} // namespace ledger
