/*
 * Reads voucher lines for the journal and the history memo search, and the header recnos for the
 * continuous voucher print. Both reports fetch whole rows through `lines`, in recno order, and
 * then sort them by their print fields, so recno decides the order of equal keys. The journal
 * picks its rows in one of two ways, with or without a memo text, and both feed the same `add`
 * step, sort and values. A failed read ends in an empty optional, with "W" and the database error
 * as the message in the two reports.
 */
#include "database/rules/tablerows.h"
#include "documents/printtable.h"
#include "engine/big5.h"
#include "engine/value.h"
#include "ledger/ledgerbooks.h"
#include "ledger/ledgerreportparts.h"

#include <map>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rows = database::rules::detail;

namespace ledger {

namespace {

// The names keep the order of the table definition, so a value's place in a selected row is its
// field's place in the table.
QStringList fieldNames(const engine::TableDef &def)
{
    QStringList names;
    for (const engine::FieldDef &f : def.fields)
        names << f.name;
    return names;
}

// The lines of `table` matching `where`, every field of the table, in stored order.
std::optional<std::vector<QVariantList>> lines(engine::Database &db, const QString &table, const QString &where,
                                               const QVariantList &params, QString *error)
{
    // An unknown table is reported by its name alone, before any SQL is built.
    const engine::TableDef *def = db.table(table);
    if (!def) {
        rows::fail(error, table);
        return std::nullopt;
    }
    return rows::selectRows(db, table, fieldNames(*def), where + u" ORDER BY recno"_s, params, error);
}

} // namespace

std::optional<ReportRun> journal(engine::Database &db, const JournalQuery &query, QString *message)
{
    message->clear();
    const QString lineTable = query.history ? u"HACITEM"_s : u"ACITEM"_s;
    const QString headerTable = query.history ? u"HACC"_s : u"ACC"_s;
    // History drops the memo here, so it always takes the branch without a text below.
    const QString memo = query.history ? QString() : query.memo.trimmed();
    QString error;
    ReportRun run;
    run.table = {documents::printTableDef(db, lineTable, {{u"hindate"_s, engine::FieldType::Date, 8, 0}}), {}};
    // This column number is also used on the raw lines, before `hindate` is added; that works only
    // while the extra field stands after the table's own.
    const int accnoAt = run.table.column(u"accno"_s);
    const QVariantList period{detail::dateText(query.from), detail::dateText(query.to)};

    // The entry date of each voucher: its first header's.
    QHash<QString, QVariantList> headers;
    // The headers are read only in entry-date mode; by voucher date the map stays empty and `add`
    // leaves `hindate` a null date.
    if (query.entryDate) {
        auto found = rows::firstRowOfEach(db, headerTable, u"accno"_s, {u"indate"_s}, &error);
        if (!found) {
            *message = u"W"_s + error;
            return std::nullopt;
        }
        headers = std::move(*found);
    }
    // A line whose voucher has no header gets an invalid date, which `enteredInPeriod` turns down,
    // so such a line is not picked by entry date.
    const auto headerDate = [&](const QVariantList &line) {
        const auto it = headers.constFind(rows::trimmed(line.at(accnoAt)));
        return it == headers.constEnd() ? QDate() : it->at(0).toDate();
    };
    const auto enteredInPeriod = [&](const QDate &d) { return d.isValid() && d >= query.from && d <= query.to; };
    const auto add = [&](QVariantList line) {
        line << (query.entryDate ? QVariant(headerDate(line)) : QVariant(QDate()));
        run.table.rows.push_back(std::move(line));
    };

    if (memo.isEmpty()) {
        // Every line of the period by voucher date, or every line whose voucher was entered in the period.
        const auto found = query.entryDate
                               ? lines(db, lineTable, QString(), {}, &error)
                               : lines(db, lineTable, u"WHERE accdate >= ? AND accdate <= ?"_s, period, &error);
        if (!found) {
            *message = u"W"_s + error;
            return std::nullopt;
        }
        // With March as the period, a voucher dated 28 February but entered on 2 March is listed
        // in entry-date mode, and one dated 5 March but entered on 1 April is not. The entry date
        // is kept in the header, so the whole line table is read and filtered here.
        for (const QVariantList &line : *found)
            if (!query.entryDate || enteredInPeriod(headerDate(line)))
                add(line);
    } else {
        // Whole vouchers: the candidates are the lines of the period by voucher date; a voucher is listed when one
        // of its lines (of the period, or of a voucher entered in it) holds the text.
        const auto candidates = lines(db, lineTable, u"WHERE accdate >= ? AND accdate <= ?"_s, period, &error);
        // In entry-date mode the text is looked for in lines of any date, since the header decides
        // the period; the rows printed still come from `candidates` alone.
        const auto matching =
            query.entryDate ? lines(db, lineTable, u"WHERE instr(memo, ?) > 0"_s, {memo}, &error)
                            : lines(db, lineTable, u"WHERE accdate >= ? AND accdate <= ? AND instr(memo, ?) > 0"_s,
                                    period + QVariantList{memo}, &error);
        if (!candidates || !matching) {
            *message = u"W"_s + error;
            return std::nullopt;
        }
        std::map<QString, std::vector<size_t>, detail::ByCode> vouchers;
        // Naming the key is enough to create an empty entry, so a voucher with three matching
        // lines is still entered once and its lines are not repeated.
        for (const QVariantList &line : *matching)
            if (!query.entryDate || enteredInPeriod(headerDate(line)))
                vouchers[rows::trimmed(line.at(accnoAt)).trimmed()];
        for (size_t i = 0; i < candidates->size(); ++i) {
            const auto it = vouchers.find(rows::trimmed(candidates->at(i).at(accnoAt)).trimmed());
            if (it != vouchers.end())
                it->second.push_back(i);
        }
        for (const auto &[accno, at] : vouchers)
            for (size_t i : at)
                add(candidates->at(i));
    }
    // The history journal in entry-date mode follows the lines' own entry dates.
    documents::sortRowsByFields(run.table, {query.history && query.entryDate ? u"indate"_s : u"accdate"_s, u"accno"_s});

    run.values = {{u"cPtype"_s, query.entryDate ? u"登錄日期"_s : u"傳票日期"_s},
                  {u"dBeginno"_s, query.from},
                  {u"dEndno"_s, query.to},
                  {u"cPridec"_s, detail::pridec()}};
    if (query.history)
        return run;
    if (run.table.rows.empty()) {
        *message = QString::fromUtf16(kNoData);
        return std::nullopt;
    }
    // The totals cover the rows listed, so under a memo filter they are those of the whole
    // vouchers shown; an amount that does not convert counts as zero.
    Decimal debits, credits;
    for (size_t r = 0; r < run.table.rows.size(); ++r) {
        debits += engine::toDecimal(run.table.at(r, u"pricea"_s)).value_or(Decimal());
        credits += engine::toDecimal(run.table.at(r, u"priceb"_s)).value_or(Decimal());
    }
    run.values.insert(u"cMemo"_s, memo);
    run.values.insert(u"nTotpricea"_s, detail::amount(debits));
    run.values.insert(u"nTotpriceb"_s, detail::amount(credits));
    return run;
}

std::optional<ReportRun> memoSearch(engine::Database &db, const QString &text, QString *message)
{
    message->clear();
    const QString memo = text.trimmed();
    QString error;
    const auto found = memo.isEmpty() ? lines(db, u"HACITEM"_s, QString(), {}, &error)
                                      : lines(db, u"HACITEM"_s, u"WHERE instr(memo, ?) > 0"_s, {memo}, &error);
    if (!found) {
        *message = u"W"_s + error;
        return std::nullopt;
    }
    ReportRun run;
    // No field is added to the definition here, so the rows found fit it as they are.
    run.table = {documents::printTableDef(db, u"HACITEM"_s), *found};
    documents::sortRowsByFields(run.table, {u"accdate"_s});
    run.values = {{u"lcMemo"_s, memo}, {u"cPridec"_s, detail::pridec()}};
    return run;
}

std::optional<std::vector<qint64>> voucherRange(engine::Database &db, const QString &first, const QString &last,
                                                QString *error)
{
    // Conditions and parameters grow in step, which keeps each bound with its own placeholder.
    // With only a last number given, the clause is "WHERE accno <= ?" with one parameter; with
    // neither, there is no WHERE and all headers are taken.
    QStringList where;
    QVariantList params;
    const QString lo = engine::big5::rtrim(first), hi = engine::big5::rtrim(last);
    if (!lo.trimmed().isEmpty()) {
        where << u"accno >= ?"_s;
        params << lo;
    }
    if (!hi.trimmed().isEmpty()) {
        where << u"accno <= ?"_s;
        params << hi;
    }
    const auto found = rows::selectRows(
        db, u"ACC"_s, {u"recno"_s},
        (where.isEmpty() ? QString() : u"WHERE "_s + where.join(u" AND "_s)) + u" ORDER BY recno"_s, params, error);
    // An empty optional means the read failed; a range that matches nothing gives an empty list
    // instead.
    if (!found)
        return std::nullopt;
    std::vector<qint64> out;
    for (const QVariantList &r : *found)
        out.push_back(r.at(0).toLongLong());
    return out;
}

} // namespace ledger
