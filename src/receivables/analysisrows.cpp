/*
 * Builds the row tables behind the three receivables analyses. The two document lists share one
 * path: start an empty table shaped like OUTP, append sales headers, append return headers
 * reshaped to the same columns, then sort by a text key. The bounds go into the SQL, while the
 * settlement state is judged row by row in C++ through the `keep` callbacks. The summary instead
 * takes its figures from the balance rules and may append customers from CTM. A failed read ends
 * the run with nullopt, and the order in which rows are appended matters because the sort is
 * stable.
 */
#include "receivables/analysisrows.h"

#include "database/rules/balances.h"
#include "database/rules/settlement.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "receivables/rowvalues.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace receivables {

namespace rules = database::rules;
using documents::PrintRows;

namespace {

// Cutting first and trimming afterwards gives the same parameter for a code typed bare and for one
// padded with blanks by the window. A blank bound becomes an empty string.
QString bound(const QString &typed)
{
    return engine::big5::rtrim(engine::big5::cut(typed, kCodeWidth));
}

// The analysis table: every OUTP field.
PrintRows analysisTable(engine::Database &db)
{
    PrintRows t;
    t.def.name = u"OUTP"_s;
    t.def.fields = db.table(u"OUTP"_s)->fields;
    return t;
}

// Any remainder other than zero counts as open, a negative one included. The row must be in the
// column order of `t`, since its values are looked up by `t.column`.
bool isOpenSale(const PrintRows &t, const QVariantList &row)
{
    const auto n = [&](const char16_t *f) { return rules::detail::number(row.at(t.column(QString::fromUtf16(f)))); };
    return !rules::openAmount(n(u"tamount"), n(u"moneypay"), n(u"discount")).isZero();
}

// The sales headers chosen by `where` (bound `params`), as stored but for a blank invoice number, kept by `keep`.
bool addSales(engine::Database &db, PrintRows &t, const QString &where, const QVariantList &params,
              const std::function<bool(bool open)> &keep, QString *error)
{
    // Selecting the fields in the order of the table definition lets a result row be used as a
    // table row without remapping.
    QStringList fields;
    for (const engine::FieldDef &f : t.def.fields)
        fields << f.name;
    const auto rows = rules::detail::selectRows(db, u"OUTP"_s, fields, where + u" ORDER BY recno"_s, params, error);
    if (!rows)
        return false;
    const int recpno = t.column(u"recpno"_s);
    for (const QVariantList &r : *rows) {
        if (!keep(isOpenSale(t, r)))
            continue;
        t.rows.push_back(r);
        // Only the copy in the table is blanked, after `keep` has judged the row as read.
        t.rows.back()[recpno] = QString(kCodeWidth, u' ');
    }
    return true;
}

// The return headers chosen by `where`, into the columns they share with OUTP, negated, their invoice number the
// mark of their state; kept by `keep` on their paymark.
bool addReturns(engine::Database &db, PrintRows &t, const QString &where, const QVariantList &params,
                const std::function<bool(int paymark)> &keep, QString *error)
{
    const engine::TableDef *outback = db.table(u"OUTBACK"_s);
    // paymark is read at index 0, ahead of the shared fields, because it decides what is kept but
    // is not copied to the output from there. OUTP fields that OUTBACK lacks are left out of the
    // query.
    QStringList fields{u"paymark"_s};
    for (const engine::FieldDef &f : t.def.fields)
        if (outback->field(f.name))
            fields << f.name;
    const auto rows = rules::detail::selectRows(db, u"OUTBACK"_s, fields, where + u" ORDER BY recno"_s, params, error);
    if (!rows)
        return false;
    for (const QVariantList &r : *rows) {
        const int paymark = int(rules::detail::number(r.at(0)).round(0).units());
        if (!keep(paymark))
            continue;
        // Starting from an empty row gives the columns OUTBACK lacks a value too. The copy starts
        // at 1 to skip paymark.
        QVariantList row = t.emptyRow();
        for (qsizetype i = 1; i < fields.size(); ++i)
            row[t.column(fields.at(i))] = r.at(i);
        // The sign change lets a plain sum net returns against sales: an amount of 1000 sold and
        // 200 returned adds up to 800.
        for (const QString &f : {u"amount"_s, u"tax"_s, u"moneypay"_s, u"discount"_s})
            row[t.column(f)] = decimalValue(-rules::detail::number(row.at(t.column(f))));
        // Every paymark other than 1 gets the offset mark, so with the state All this covers
        // values besides 2 as well.
        row[t.column(u"recpno"_s)] = paymark == 1 ? u"退貨未沖"_s : u"退貨已沖"_s;
        t.rows.push_back(row);
    }
    return true;
}

// A key of the rows: the texts of the fields as stored (padded to their widths), a date as yyyymmdd.
QString sortKey(const PrintRows &t, const QVariantList &row, const QStringList &fields)
{
    // Each part is filled to a fixed width, so comparing the joined texts equals comparing field
    // by field. Numbers are right-aligned to make 9 sort before 10, and an invalid date becomes
    // eight blanks, ahead of any real date.
    QString key;
    for (const QString &f : fields) {
        const QVariant v = row.at(t.column(f));
        const engine::FieldDef &def = t.def.fields[size_t(t.column(f))];
        if (def.type == engine::FieldType::Date)
            key += v.toDate().toString(u"yyyyMMdd"_s).leftJustified(8, u' ');
        else if (def.type == engine::FieldType::Numeric)
            key += rules::detail::number(v).toString(def.decimals).rightJustified(def.width, u' ');
        else
            key += engine::big5::pad(v.toString(), def.width);
    }
    return key;
}

void sortRows(PrintRows &t, const QStringList &fields)
{
    std::vector<std::pair<QString, QVariantList>> keyed;
    keyed.reserve(t.rows.size());
    // `std::move` is only a cast here: the key is built from the intact row before the pair takes
    // the row over. `sortKey` uses just the definition of `t`, so rows already moved out do no
    // harm.
    for (QVariantList &r : t.rows)
        keyed.emplace_back(sortKey(t, r, fields), std::move(r));
    // Rows with equal keys keep the order they were appended in: sales before returns, each by
    // recno.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return engine::big5::compare(a.first, b.first) < 0; });
    t.rows.clear();
    for (auto &k : keyed)
        t.rows.push_back(std::move(k.second));
}

} // namespace

QString stateCaption(SettlementState state)
{
    switch (state) {
    case SettlementState::Settled:
        return u"已沖"_s;
    case SettlementState::Open:
        return u"未沖"_s;
    case SettlementState::All:
        break;
    }
    return u"全部"_s;
}

std::optional<PrintRows> monthRangeRows(engine::Database &db, const MonthRangeBounds &b, QString *error)
{
    PrintRows t = analysisTable(db);
    const QString where = u"WHERE monthsec >= ? AND monthsec <= ? AND ctmno >= ? AND ctmno <= ?"_s;
    const QVariantList params{bound(b.monthFrom), bound(b.monthTo), bound(b.ctmFrom), bound(b.ctmTo)};
    const bool shown = b.settledShown;
    // The `||` stops at the first failed read and fixes the order, sales first and then the open
    // returns.
    if (!addSales(
            db, t, where, params, [shown](bool open) { return open || shown; }, error) ||
        !addReturns(
            db, t, where, params, [](int paymark) { return paymark == 1; }, error))
        return std::nullopt;
    // A second pass over OUTBACK, rather than a wider `keep` in the first, puts offset returns
    // after open ones where the sort keys are equal.
    if (shown && !addReturns(
                     db, t, where, params, [](int paymark) { return paymark == 2; }, error))
        return std::nullopt;
    // Compared after trimming, so trailing blanks do not turn one customer into a range. Two blank
    // bounds also count as one.
    const bool one = bound(b.ctmFrom) == bound(b.ctmTo);
    sortRows(t, one ? QStringList{u"monthsec"_s, u"tradedate"_s} : QStringList{u"monthsec"_s, u"ctmno"_s});
    return t;
}

std::optional<PrintRows> periodRows(engine::Database &db, const PeriodBounds &b, QString *error)
{
    PrintRows t = analysisTable(db);
    QString where = u"WHERE tradedate >= ? AND tradedate <= ? AND ctmno >= ? AND ctmno <= ?"_s;
    QVariantList params{b.dateFrom, b.dateTo, bound(b.ctmFrom), bound(b.ctmTo)};
    // The warehouse of the header, sales and returns alike.
    if (!b.stno.trimmed().isEmpty()) {
        where += u" AND stno = ?"_s;
        // The condition and its parameter are added together, since the parameters must match the
        // question marks in number and order.
        params << bound(b.stno);
    }
    const SettlementState state = b.state;
    // For Open and Settled the sale's openness must equal the wish. A fully paid sale has open =
    // false, so Settled compares false with false and keeps it.
    const auto saleKept = [state](bool open) {
        return state == SettlementState::All || open == (state == SettlementState::Open);
    };
    // A paymark other than 1 or 2 is listed only under All.
    const auto returnKept = [state](int paymark) {
        return state == SettlementState::All || (state == SettlementState::Open ? paymark == 1 : paymark == 2);
    };
    if (!addSales(db, t, where, params, saleKept, error) || !addReturns(db, t, where, params, returnKept, error))
        return std::nullopt;
    switch (b.order) {
    case PeriodOrder::CustomerDate:
        sortRows(t, {u"ctmno"_s, u"tradedate"_s});
        break;
    case PeriodOrder::CustomerMonth:
        sortRows(t, {u"ctmno"_s, u"monthsec"_s});
        break;
    case PeriodOrder::DateNumber:
        sortRows(t, {u"tradedate"_s, u"tradeno"_s});
        break;
    }
    return t;
}

std::optional<PrintRows> summaryRows(engine::Database &db, const SummaryBounds &b, QString *error)
{
    PrintRows t;
    t.def.name = u"CTMDE"_s;
    t.def.fields.push_back({u"ctmno"_s, engine::FieldType::Char, kCodeWidth, 0});
    for (const char *f :
         {"punpay", "nowamo", "nowback", "nowpay", "nextamo", "nextback", "nextpay", "nowunpay", "subtot"})
        t.def.fields.push_back({QString::fromLatin1(f), engine::FieldType::Numeric, 14, 3});
    t.def.fields.push_back({u"upay"_s, engine::FieldType::Numeric, 1, 0});
    const QString from = engine::big5::cut(b.ctmFrom, kCodeWidth), to = engine::big5::cut(b.ctmTo, kCodeWidth);
    const auto reader = rules::BalanceReader::read(db, rules::BalanceSide::Customer, from, to, error);
    // `partners` is asked only if the reader exists, so the single check below covers the failure
    // of either step.
    const auto partners = reader ? reader->partners(error) : std::nullopt;
    if (!partners)
        return std::nullopt;
    const QString month = engine::big5::cut(b.monthsec, kCodeWidth);
    QSet<QString> listed;
    for (const QString &ctmno : *partners) {
        const auto docs = reader->of(ctmno, error);
        if (!docs)
            return std::nullopt;
        const rules::PartnerBalance balance =
            rules::partnerBalance(*docs, rules::BalancePeriod::ofMonth(month), {b.decimals.amount, true});
        const rules::SummaryRow s = rules::summaryRow(rules::BalanceSide::Customer, balance);
        // A customer dropped here is not entered in `listed`, so the `untraded` step below can
        // still add it with zeros and upay 1.
        if (s.subtot.isZero())
            continue;
        listed.insert(ctmno);
        // The values stand in the order in which the fields were defined above; a new column must
        // be added in both places.
        t.rows.push_back({ctmno, decimalValue(s.punpay), decimalValue(s.nowamo), decimalValue(s.nowback),
                          decimalValue(s.nowpay), decimalValue(s.nextamo), decimalValue(s.nextback),
                          decimalValue(s.nextpay), decimalValue(s.nowunpay), decimalValue(s.subtot),
                          decimalValue(Decimal(0, 0))});
    }
    if (b.untraded) {
        const auto ctm = rules::detail::selectRows(db, u"CTM"_s, {u"ctmno"_s, u"udcname5"_s},
                                                   u"WHERE ctmno >= ? AND ctmno <= ? ORDER BY ctmno, recno"_s,
                                                   {engine::big5::rtrim(from), engine::big5::rtrim(to)}, error);
        if (!ctm)
            return std::nullopt;
        // The exclusion is a prefix of the user field, over the length of the typed text.
        const QString exclusion = engine::big5::rtrim(b.exclusion);
        for (const QVariantList &c : *ctm) {
            // The lookup works on trimmed codes and also keeps a code that occurs twice in CTM
            // from being listed twice.
            const QString ctmno = rules::detail::trimmed(c.at(0));
            if (listed.contains(ctmno))
                continue;
            // The emptiness test is needed because every text starts with an empty one, which
            // would exclude all customers. With "AB" typed, "AB1" is left out and "1AB" stays.
            if (!exclusion.isEmpty() && c.at(1).toString().startsWith(exclusion))
                continue;
            listed.insert(ctmno);
            QVariantList row = t.emptyRow();
            row[0] = ctmno;
            row[t.column(u"upay"_s)] = decimalValue(Decimal(1, 0));
            t.rows.push_back(row);
        }
    }
    // upay is 0 for customers with figures and 1 for the added ones, so sorting on it first puts
    // the added ones last.
    sortRows(t, b.order == 2 ? QStringList{u"upay"_s, u"ctmno"_s} : QStringList{u"ctmno"_s});
    return t;
}

} // namespace receivables
