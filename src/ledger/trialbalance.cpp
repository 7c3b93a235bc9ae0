/*
 * Computes the trial balance and its sheet total row. trialBalance checks the period, reads the
 * chart and the voucher sums before and within the range, adds them up by account code in an
 * ordered map, applies the stock adjustment when the setting asks for it, and writes one row per
 * code with six running totals. The totals leave under the names in kTotalNames, which the sheet
 * function uses again to build its last row.
 */
#include "database/rules/ledgerbalance.h"
#include "engine/value.h"
#include "ledger/ledgerreportparts.h"
#include "ledger/ledgerreports.h"
#include "report/sheetwriter.h"

#include <map>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace ledger {

namespace {

// One account code's columns while the work table is added up.
struct TrialColumns
{
    // In debit and credit pairs: the chart's opening balance, the amount brought forward (which
    // includes that balance), and the movement of the range.
    Decimal remaina, remainb, pricea, priceb, pricea1, priceb1;
};

// The order must match the columns array in trialBalance, because totals are paired with names by
// index.
const char16_t *const kTotalNames[6] = {u"nTotpricea", u"nTotpriceb", u"nTotalpa1",
                                        u"nTotalpb1",  u"nTotalpa",   u"nTotalpb"};

} // namespace

// Returns nothing when the period is refused or a read fails, with the reason in *message, which
// is written on entry and must not be null.
std::optional<ReportRun> trialBalance(engine::Database &db, const TrialQuery &query, QString *message)
{
    *message = detail::periodRefusal(db, query.from, query.to);
    if (!message->isEmpty())
        return std::nullopt;
    QString error;
    const auto chart = rules::readChart(db, &error);
    // The null start leaves the earlier range open. It ends the day before from, so a voucher
    // dated on from is counted once: for a range starting 1 July this sum stops at 30 June.
    const auto before =
        rules::lineSums(db, QDate(), query.from.addDays(-1), rules::ClosingVouchers::LeftOutOfTrialBalance, &error);
    const auto within =
        rules::lineSums(db, query.from, query.to, rules::ClosingVouchers::LeftOutOfTrialBalance, &error);
    if (!chart || !before || !within) {
        *message = u"W"_s + error;
        return std::nullopt;
    }
    const bool adjust = rules::trialStockAdjustment();
    // Without the adjustment the figures are default ones, and these, not the query's, go into the
    // printed values below.
    const StockFigures stock = adjust ? query.stock : StockFigures{};
    const rules::TrialStockAccounts accounts = rules::trialStockAccounts();

    // The work table added up by the code of the view: the lines of the range and those before it (whatever their
    // account, in the chart or not), the chart's opening balances, and the opening stock adjustment.
    std::map<QString, TrialColumns, detail::ByCode> rows;
    // Creates the row on first use. In the general view, detail codes that share a view code add
    // up in one row.
    const auto row = [&](const QString &code) -> TrialColumns & {
        return rows[rules::viewCode(code, query.generalView)];
    };
    for (const rules::AccountSums &a : *within) {
        TrialColumns &r = row(a.itemno);
        r.pricea1 += a.sums.debit;
        r.priceb1 += a.sums.credit;
    }
    for (const rules::AccountSums &a : *before) {
        TrialColumns &r = row(a.itemno);
        r.pricea += a.sums.debit;
        r.priceb += a.sums.credit;
    }
    for (const rules::ChartAccount &a : chart->accounts) {
        // An account without an opening balance gets no row from the chart; it appears only if
        // voucher lines or the stock adjustment bring it in.
        if (a.remaina.isZero() && a.remainb.isZero())
            continue;
        TrialColumns &r = row(a.itemno);
        r.remaina += a.remaina;
        r.remainb += a.remainb;
        r.pricea += a.remaina;
        r.priceb += a.remainb;
    }
    if (adjust) {
        // The stock counted before the range against the period's start, on the inventory's debit and the cost of
        // sales' credit (the other way round when it fell).
        const Decimal d = stock.opening - stock.periodStart;
        TrialColumns &inventory = row(accounts.inventory);
        (d.isNegative() ? inventory.priceb : inventory.pricea) += d.abs();
        // Adding a row to a std::map leaves references to its other rows valid, so inventory can
        // still be used after this.
        TrialColumns &cost = row(accounts.costOfSales);
        (d.isNegative() ? cost.pricea : cost.priceb) += d.abs();
        // The range's purchases and the cost of the goods sold in it, between the two accounts.
        const auto purchases = rows.find(rules::viewCode(accounts.purchases, query.generalView));
        // Looked up with find, so that a purchases account without entries does not gain an empty
        // row.
        const Decimal p = purchases == rows.end() ? Decimal() : purchases->second.pricea1 - purchases->second.priceb1;
        // The cost of the goods sold is found by difference: 120 opening plus 500 purchased less
        // 150 closing gives 470. Inventory then moves by 500 less 470, which is the 30 from 120 to
        // 150.
        const Decimal c = stock.opening + p - stock.closing;
        inventory.pricea1 += p;
        inventory.priceb1 += c;
        cost.pricea1 += c;
        cost.priceb1 += p;
    }

    ReportRun run;
    run.table.def = detail::reportTableDef(u"PTRIAL"_s, {{u"itemno", true, 8},
                                                         {u"remaina", false, 17},
                                                         {u"remainb", false, 17},
                                                         {u"pricea", false, 17},
                                                         {u"priceb", false, 17},
                                                         {u"pricea1", false, 17},
                                                         {u"priceb1", false, 17},
                                                         {u"tpricea", false, 17},
                                                         {u"tpriceb", false, 17}});
    std::array<Decimal, 6> totals;
    for (const auto &[code, r] : rows) {
        // The closing balance stands on one side only: a net of 120 goes to the debit column, a
        // net of -40 shows as 40 in the credit column, and zero leaves both at zero.
        const Decimal net = r.pricea + r.pricea1 - r.priceb - r.priceb1;
        const Decimal tpricea = net.sign() > 0 ? net : Decimal();
        const Decimal tpriceb = net.sign() < 0 ? -net : Decimal();
        const std::array<Decimal, 6> columns{r.pricea, r.priceb, r.pricea1, r.priceb1, tpricea, tpriceb};
        // The values must follow the column order of the table definition above.
        QVariantList out{code, detail::amount(r.remaina), detail::amount(r.remainb)};
        for (size_t i = 0; i < columns.size(); ++i) {
            out << detail::amount(columns[i]);
            // Closing totals add up the net of each row, so the two views can differ: accounts
            // closing at 50 debit and 20 credit total 50 and 20 in detail, but 30 and 0 once
            // merged into one general account.
            totals[i] += columns[i];
        }
        run.table.rows.push_back(std::move(out));
    }
    run.values = {{u"lcKtype"_s, query.generalView ? u"總科目"_s : u"細科目"_s},
                  {u"xBeginno"_s, query.from},
                  {u"xEndno"_s, query.to},
                  {u"nInitvalue"_s, detail::amount(stock.periodStart)},
                  {u"nBegvalue"_s, detail::amount(stock.opening)},
                  {u"nEndvalue"_s, detail::amount(stock.closing)},
                  {u"cPridec"_s, detail::pridec()}};
    for (size_t i = 0; i < totals.size(); ++i)
        run.values.insert(QString::fromUtf16(kTotalNames[i]), detail::amount(totals[i]));
    return run;
}

QString ptrialEndRow(const std::vector<SheetColumn> &columns, int rows, const std::array<Decimal, 6> &totals)
{
    return detail::sheetTotalRow(columns, rows, 2, {totals.begin(), totals.end()});
}

void ptrial_e(report::SheetWriter &writer)
{
    QStringList names;
    for (const char16_t *name : kTotalNames)
        names << QString::fromUtf16(name);
    detail::writeSheetTotalRow(writer, 2, names);
}

} // namespace ledger
