/*
 * Works out the cash book for a date range: an opening balance, then the range's movements with a
 * running balance after each. The opening adds the cash account's balance in the chart to the net
 * of the lines dated before the range. Cash voucher lines are read first, marked transfer lines
 * are added when a mark is set, and one date sort merges them before the balance is run. A failed
 * read ends the run with a "W" message and no report.
 */
#include "database/rules/ledger.h"
#include "database/rules/ledgerbalance.h"
#include "database/rules/tablerows.h"
#include "ledger/ledgerbooks.h"
#include "ledger/ledgerreportparts.h"
#include "runtime/settings.h"

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;
namespace rows = database::rules::detail;

namespace ledger {

namespace {

// The order is fixed: the rows selected with this list are read by position below, so 2 is the
// account, 4 and 5 the two amounts and 6 the department.
const QStringList kLineFields{u"accdate"_s, u"accno"_s, u"itemno"_s, u"memo"_s, u"pricea"_s, u"priceb"_s, u"deptno"_s};

// The cash book's own fields. Its amounts take any amount a voucher line holds (N(14,2), as the lines store them);
// the balance is kept in whole units.
engine::TableDef cashTableDef()
{
    using engine::FieldType;
    // The rows are filled by position too, so a field moved here must move in both `push_back`
    // lists and in `row[6]`, which is `presum`.
    engine::TableDef def;
    def.name = u"PCASHLIST"_s;
    def.fields = {{u"accdate"_s, FieldType::Date, 8, 0},    {u"accno"_s, FieldType::Char, 10, 0},
                  {u"itemname"_s, FieldType::Char, 40, 0},  {u"memo1"_s, FieldType::Char, 50, 0},
                  {u"pricea"_s, FieldType::Numeric, 14, 2}, {u"priceb"_s, FieldType::Numeric, 14, 2},
                  {u"presum"_s, FieldType::Numeric, 15, 0}, {u"deptno"_s, FieldType::Char, 2, 0}};
    return def;
}

} // namespace

std::optional<ReportRun> cashBook(engine::Database &db, const CashQuery &query, QString *message)
{
    message->clear();
    const QString cashno = rules::cashAccount(rules::CashSwitch::DefaultAccounts);
    const QString mark = runtime::getNmark(u'2', 127, 1).trimmed();
    // A blank mark or "0" leaves the transfer vouchers out altogether.
    const bool marked = !mark.isEmpty() && mark != u"0"_s;
    QString error;
    const auto chart = rules::readChart(db, &error);
    if (!chart) {
        *message = u"W"_s + error;
        return std::nullopt;
    }
    const rules::ChartAccount *cash = chart->find(cashno);
    // A cash account that the chart does not hold opens at zero; the report still runs.
    const Decimal lnCash = cash ? cash->remaina - cash->remainb : Decimal();

    // The cash voucher lines, then the transfer-voucher lines whose memo, less its leading blanks, begins with the
    // mark; each in date order and then as stored.
    const auto select = [&](const QString &dateWhere,
                            const QVariantList &dates) -> std::optional<std::vector<QVariantList>> {
        // The values bind in the order of the question marks, so the mark has to follow the dates
        // in the second query.
        auto cashLines = rows::selectRows(db, u"CACITEM"_s, kLineFields,
                                          u"WHERE "_s + dateWhere + u" ORDER BY accdate, recno"_s, dates, &error);
        if (!cashLines)
            return std::nullopt;
        if (marked) {
            const auto transfer =
                rows::selectRows(db, u"ACITEM"_s, kLineFields,
                                 u"WHERE "_s + dateWhere + u" AND instr(ltrim(memo), ?) = 1 ORDER BY accdate, recno"_s,
                                 dates + QVariantList{mark}, &error);
            if (!transfer)
                return std::nullopt;
            cashLines->insert(cashLines->end(), transfer->begin(), transfer->end());
        }
        return cashLines;
    };
    const auto earlier = select(u"accdate < ?"_s, {detail::dateText(query.from)});
    const auto within =
        select(u"accdate >= ? AND accdate <= ?"_s, {detail::dateText(query.from), detail::dateText(query.to)});
    if (!earlier || !within) {
        *message = u"W"_s + error;
        return std::nullopt;
    }
    // Lines carry the counter account's side, so cash moves by `priceb` less `pricea`, the reverse
    // of the chart balance above. With a chart balance of 1000 and earlier lines totalling 300 in
    // `pricea` and 500 in `priceb`, the book opens at 1200.
    Decimal firstAmt;
    for (const QVariantList &l : *earlier)
        firstAmt += rows::number(l.at(5)) - rows::number(l.at(4));

    ReportRun run;
    run.table.def = cashTableDef();
    documents::PrintRows lines{run.table.def, {}};
    for (const QVariantList &l : *within) {
        // An account missing from the chart leaves the name empty but keeps the line, as its
        // amounts still count.
        const rules::ChartAccount *account = chart->find(l.at(2).toString());
        lines.rows.push_back({l.at(0), l.at(1), account ? account->itemname : QString(), l.at(3), l.at(4), l.at(5),
                              detail::amount(Decimal()), l.at(6)});
    }
    // By date alone: on one date the cash voucher lines stay before the transfer-voucher lines.
    documents::sortRowsByFields(lines, {u"accdate"_s});
    Decimal balance = lnCash + firstAmt;
    // The opening row goes straight into the result, past the sort, and is dated the day before
    // the range. A range without lines gets no opening row, so the table stays empty.
    if (!lines.rows.empty())
        run.table.rows.push_back({query.from.isValid() ? query.from.addDays(-1) : QDate(), QString(), QString(),
                                  QString::fromUtf16(kCashOpeningMemo), detail::amount(Decimal()),
                                  detail::amount(Decimal()), detail::amount(balance.round(0)), QString()});
    for (QVariantList &row : lines.rows) {
        // From 100.40, a receipt of 0.40 gives 100.80 and shows 101; going on from the shown 100
        // would give 100.40 and show 100.
        balance += rows::number(row.at(5)) - rows::number(row.at(4));
        // Stored in whole units; the next row goes on from the unrounded balance.
        row[6] = detail::amount(balance.round(0));
        run.table.rows.push_back(std::move(row));
    }
    // `lnCash` and `first_amt` go out separately and unrounded; their sum, rounded to whole units,
    // is the opening row's balance.
    run.values = {{u"lcCashno"_s, cashno},
                  {u"lcCashname"_s, mark},
                  {u"cDeptno"_s, QString()},
                  {u"cDeptname"_s, u"所有部門"_s},
                  {u"xBeginno"_s, query.from},
                  {u"xEndno"_s, query.to},
                  {u"lnCash"_s, detail::amount(lnCash)},
                  {u"first_amt"_s, detail::amount(firstAmt)},
                  {u"cPridec"_s, detail::pridec()}};
    return run;
}

} // namespace ledger
