/*
 * Computes the account book: for one account, or for a group sharing its first four characters, an
 * opening balance followed by the period's voucher lines with a running balance. accountBook takes
 * the chart opening, adds the effect of earlier lines, collects the period's lines and perhaps
 * their memo rows, sorts them and only then runs the balance. The same path serves the current
 * ledger and the history ledger, with other tables and a different lower date limit.
 * ledgerAccounts lists the codes of a range, and the sheet functions write the totals that
 * accountBook leaves in the run's values. Failed reads come back as an empty optional with a text.
 */
#include "database/rules/ledger.h"
#include "database/rules/ledgerbalance.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/value.h"
#include "ledger/ledgerbooks.h"
#include "ledger/ledgerreportparts.h"
#include "report/sheetwriter.h"
#include "runtime/settings.h"

#include <QHash>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;
namespace rows = database::rules::detail;

namespace ledger {

namespace {

// One voucher line of the book as read.
struct BookLine
{
    QDate accdate;
    QString accno, itemno, memo;
    // lineNo serves only to find the memo row that follows a line; it is not printed.
    Decimal pricea, priceb, lineNo;
};

engine::TableDef bookTableDef()
{
    using engine::FieldType;
    engine::TableDef def;
    def.name = u"PDITEM"_s;
    // Rows are filled and read by position, so the order matters: the running balance loop takes
    // debit from 4 and credit from 5 and writes the balance to 6. A column put in before these
    // would shift all three.
    def.fields = {{u"accdate"_s, FieldType::Date, 8, 0},    {u"accno"_s, FieldType::Char, 10, 0},
                  {u"itemno"_s, FieldType::Char, 8, 0},     {u"memo"_s, FieldType::Char, 50, 0},
                  {u"pricea"_s, FieldType::Numeric, 14, 2}, {u"priceb"_s, FieldType::Numeric, 14, 2},
                  {u"presum"_s, FieldType::Numeric, 17, 2}, {u"short"_s, FieldType::Char, 2, 0}};
    return def;
}

// The lines of the code (a general account: of its group) in `table` whose date satisfies `dateWhere`, in date
// order and then as stored.
std::optional<std::vector<BookLine>> bookLines(engine::Database &db, const QString &table, const QString &code,
                                               bool group, const QString &dateWhere, const QVariantList &dateParams,
                                               QString *error)
{
    // The codes are ASCII: their first four characters are their first four bytes.
    QString where = group ? u"WHERE substr(itemno, 1, 4) = ?"_s : u"WHERE itemno = ?"_s;
    // For "1101-001" the group search binds "1101" and so also finds "1101-002"; the single search
    // binds the whole code without trailing blanks. The code comes first because its placeholder
    // stands before those of the dates.
    QVariantList params{group ? code.left(4) : engine::big5::rtrim(code)};
    where += u" AND "_s + dateWhere + u" ORDER BY accdate, recno"_s;
    params += dateParams;
    const auto found = rows::selectRows(
        db, table, {u"accdate"_s, u"accno"_s, u"itemno"_s, u"memo"_s, u"pricea"_s, u"priceb"_s, u"line_no"_s}, where,
        params, error);
    // An empty optional is a failed read; a search that finds nothing gives an empty vector
    // instead.
    if (!found)
        return std::nullopt;
    std::vector<BookLine> out;
    out.reserve(found->size());
    for (const QVariantList &r : *found)
        out.push_back({r.at(0).toDate(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString(),
                       rows::number(r.at(4)), rows::number(r.at(5)), rows::number(r.at(6))});
    return out;
}

// The lines without an account, with a memo and with both amounts 0 of a voucher: its memo continuation rows.
std::optional<std::vector<BookLine>> memoLines(engine::Database &db, const QString &table, const QString &accno,
                                               QString *error)
{
    const auto found = rows::selectRows(
        db, table, {u"accdate"_s, u"accno"_s, u"itemno"_s, u"memo"_s, u"pricea"_s, u"priceb"_s, u"line_no"_s},
        u"WHERE accno = ? AND itemno = '' AND memo <> '' AND pricea = 0 AND priceb = 0 ORDER BY recno"_s,
        {engine::big5::rtrim(accno)}, error);
    if (!found)
        return std::nullopt;
    std::vector<BookLine> out;
    // Account and amounts are set to empty and 0 without reading them, as the condition above
    // admits no other values.
    for (const QVariantList &r : *found)
        out.push_back({r.at(0).toDate(), r.at(1).toString(), QString(), r.at(3).toString(), Decimal(), Decimal(),
                       rows::number(r.at(6))});
    return out;
}

} // namespace

QString historyYear(const QDate &day)
{
    if (!day.isValid())
        return QString();
    // Mark "0" counts years from 1911, so 2024 becomes "0113"; otherwise it is "2024". The zeros
    // keep the text four characters long, and an invalid date gives an empty text.
    const int year = runtime::getmark(31, 1) == u"0"_s ? day.year() - 1911 : day.year();
    return u"%1"_s.arg(year, 4, 10, QChar(u'0'));
}

std::optional<ReportRun> accountBook(engine::Database &db, const BookQuery &query, QString *message)
{
    message->clear();
    // The padded form goes into the report's values, while the form without trailing blanks is
    // used for every comparison and search.
    const QString code =
        engine::big5::pad(engine::big5::cut(query.code, rules::kAccountCodeWidth), rules::kAccountCodeWidth);
    const QString bare = engine::big5::rtrim(code);
    // The history opening is built from one year's chart and the lines since 1 January of that
    // year, so a range over two years would have no single opening.
    if (query.history && query.from.year() != query.to.year()) {
        *message = QString::fromUtf16(kHistoryAcrossYears);
        return std::nullopt;
    }
    if (query.history && bare.trimmed().isEmpty()) {
        *message = QString::fromUtf16(kHistoryBlankCode);
        return std::nullopt;
    }
    QString error;
    const auto chart = rules::readChart(db, &error);
    if (!chart) {
        *message = u"W"_s + error;
        return std::nullopt;
    }
    // The nature, name and mark always of the chosen code in the current chart.
    const rules::ChartAccount *chosen = chart->find(bare);
    // The side is fixed once from the chosen account and used for every amount of the group. The
    // amounts can then be summed even if accounts in the group bear different marks.
    const rules::Side side = rules::bookSide(chosen ? chosen->sign : QString());
    const bool group = query.generalView;
    const auto inGroup = [&](const QString &itemno) {
        return group ? itemno.left(4) == bare.left(4) : engine::big5::rtrim(itemno) == bare;
    };
    // A blank code has no row in the chart: nothing of the account ledger takes part.
    const bool anyLine = query.history || chosen;

    // The chart opening: the current chart, or the history year's chart.
    Decimal opening;
    // In the general view the openings of all accounts in the group are added up. A code the
    // current chart does not hold leaves the opening at 0.
    if (!query.history) {
        if (chosen)
            for (const rules::ChartAccount &a : chart->accounts)
                if (inGroup(a.itemno))
                    opening += rules::bookBalance(side, a.remaina, a.remainb);
    } else {
        // The whole chart of the year is read and then filtered with inGroup, so both kinds of
        // ledger choose their accounts by the same test.
        const auto yearly = rows::selectRows(db, u"HITEMS"_s, {u"itemno"_s, u"remaina"_s, u"remainb"_s},
                                             u"WHERE itemyear = ? ORDER BY recno"_s, {query.year}, &error);
        if (!yearly) {
            *message = u"W"_s + error;
            return std::nullopt;
        }
        for (const QVariantList &r : *yearly)
            if (inGroup(r.at(0).toString()))
                opening += rules::bookBalance(side, rows::number(r.at(1)), rows::number(r.at(2)));
    }

    const QString table = query.history ? u"HACITEM"_s : u"ACITEM"_s;
    // The account ledger takes only lines whose account the chart holds; each brings that account's mark.
    const auto taken = [&](const BookLine &l) { return query.history || chart->find(l.itemno) != nullptr; };
    std::vector<BookLine> period;
    if (anyLine) {
        // Earlier lines: every line before the start, the history ledger's from 1 January of the start's year.
        QString earlierWhere = u"accdate < ?"_s;
        // For a start of 1 March 2024 the history ledger adds the lines from 1 January to 29
        // February to the opening. The current ledger has no lower limit, because its chart
        // opening stands before all its lines.
        QVariantList earlierParams{detail::dateText(query.from)};
        if (query.history) {
            earlierWhere += u" AND accdate >= ?"_s;
            earlierParams << detail::dateText(QDate(query.from.year(), 1, 1));
        }
        const auto earlier = bookLines(db, table, bare, group, earlierWhere, earlierParams, &error);
        const auto within = bookLines(db, table, bare, group, u"accdate >= ? AND accdate <= ?"_s,
                                      {detail::dateText(query.from), detail::dateText(query.to)}, &error);
        if (!earlier || !within) {
            *message = u"W"_s + error;
            return std::nullopt;
        }
        // Earlier lines enter only as a sum in the opening, whereas those of the period are kept
        // whole for printing. Both pass the same test, so an account is not counted in one and
        // missed in the other.
        for (const BookLine &l : *earlier)
            if (taken(l))
                opening += rules::bookBalance(side, l.pricea, l.priceb);
        for (const BookLine &l : *within)
            if (taken(l))
                period.push_back(l);
    }
    // Memo continuation rows only where voucher lines without an account stay in the voucher.
    std::vector<BookLine> continued;
    if (runtime::getNmark(u'3', 297, 1) == u"1"_s) {
        // Keeps the memo rows by voucher number, so a voucher with several lines in the period is
        // read only once. A voucher without memo rows is kept too, as an empty list.
        QHash<QString, std::vector<BookLine>> byVoucher;
        for (const BookLine &l : period) {
            const QString accno = engine::big5::rtrim(l.accno);
            if (!byVoucher.contains(accno)) {
                auto found = memoLines(db, table, accno, &error);
                if (!found) {
                    *message = u"W"_s + error;
                    return std::nullopt;
                }
                byVoucher.insert(accno, std::move(*found));
            }
            // At most one row follows a line: the one numbered next.
            for (const BookLine &m : byVoucher.value(accno))
                if (m.lineNo == l.lineNo + Decimal(1, 0)) {
                    // A line numbered 3 takes the memo row numbered 4. A memo row numbered 5 is
                    // left out unless a line of the period is numbered 4.
                    continued.push_back(m);
                    break;
                }
        }
    }

    ReportRun run;
    run.table.def = bookTableDef();
    // The opening row carries the day before the start, so a start of 1 March 2024 shows 29
    // February. An invalid start leaves the date empty.
    const QDate openingDate = query.from.isValid() ? query.from.addDays(-1) : QDate();
    // Put straight into the result and not among the lines, so sorting cannot move it and it does
    // not count in the totals.
    run.table.rows.push_back({openingDate, QString(), QString(), QString::fromUtf16(kOpeningMemo),
                              detail::amount(Decimal()), detail::amount(Decimal()), detail::amount(opening),
                              QString()});
    documents::PrintRows lines;
    lines.def = run.table.def;
    for (const BookLine &l : period) {
        // Only the current ledger prints each line's own mark; history lines leave that column
        // empty.
        const rules::ChartAccount *own = query.history ? nullptr : chart->find(l.itemno);
        lines.rows.push_back({l.accdate, l.accno, l.itemno, l.memo, detail::amount(l.pricea), detail::amount(l.priceb),
                              detail::amount(Decimal()), own ? own->sign.left(2) : QString()});
    }
    for (const BookLine &l : continued)
        lines.rows.push_back({l.accdate, l.accno, QString(), l.memo, detail::amount(Decimal()),
                              detail::amount(Decimal()), detail::amount(Decimal()), QString()});
    // The memo rows were added after all the lines, so this brings them to the lines of the same
    // date and voucher. It has to come before the balance is run, since each balance depends on
    // the rows above it.
    documents::sortRowsByFields(lines, {u"accdate"_s, u"accno"_s});

    Decimal balance = opening, debits, credits;
    for (QVariantList &row : lines.rows) {
        const Decimal debit = engine::toDecimal(row.at(4)).value_or(Decimal());
        const Decimal credit = engine::toDecimal(row.at(5)).value_or(Decimal());
        // From an opening of 1000, a line for which bookBalance gives -200 shows 800. A memo row
        // has both amounts 0 and repeats the balance above it.
        balance += rules::bookBalance(side, debit, credit);
        debits += debit;
        credits += credit;
        row[6] = detail::amount(balance);
        // The row is moved away here, so everything read from it or written to it has to come
        // before.
        run.table.rows.push_back(std::move(row));
    }
    // The totals cover the period's lines only, without the opening. A code that is not in the
    // chart shows a blank name and no mark.
    run.values = {{u"lcItemno"_s, code},
                  {u"lcItemname"_s, chosen ? chosen->itemname : u" "_s},
                  {u"lcShort"_s, chosen ? chosen->sign.left(1) : QString()},
                  {u"lnKtype"_s, group ? u"總科目"_s : u"細科目"_s},
                  {u"xBeginno"_s, query.from},
                  {u"xEndno"_s, query.to},
                  {u"nTotpricea"_s, detail::amount(debits)},
                  {u"nTotpriceb"_s, detail::amount(credits)},
                  {u"cPridec"_s, detail::pridec()}};
    if (query.history)
        run.values.insert(u"lcYearno"_s, query.year);
    return run;
}

QString pditemEndRow(const std::vector<SheetColumn> &columns, int rows, const Decimal &debit, const Decimal &credit)
{
    return detail::sheetTotalRow(columns, rows, 3, {debit, credit});
}

void pditem_e(report::SheetWriter &writer)
{
    // These are the names under which accountBook stores the totals; a change of name there has to
    // be made here too.
    detail::writeSheetTotalRow(writer, 3, {u"nTotpricea"_s, u"nTotpriceb"_s});
}

std::optional<QStringList> ledgerAccounts(engine::Database &db, const QString &first, const QString &last,
                                          bool generalView, QString *error)
{
    // A bound that is empty after trimming adds no condition, so the range is open on that side.
    const QString lo = engine::big5::rtrim(engine::big5::cut(first, rules::kAccountCodeWidth)).trimmed();
    const QString hi = engine::big5::rtrim(engine::big5::cut(last, rules::kAccountCodeWidth)).trimmed();
    QStringList where;
    QVariantList params;
    // The general view lists only the codes with "000" in characters 6 to 8, such as "1101-000",
    // and not the detail accounts of the group.
    if (generalView) {
        where << u"substr(itemno, 6, 3) = ?"_s;
        params << u"000"_s;
    }
    // Bounds in the general view compare four characters only. A lower bound "1101-005" becomes
    // "1101" and still takes in "1101-000", which a comparison of whole codes would drop.
    const QString field = generalView ? u"substr(itemno, 1, 4)"_s : u"itemno"_s;
    if (!lo.isEmpty()) {
        where << field + u" >= ?"_s;
        params << (generalView ? lo.left(4) : lo);
    }
    if (!hi.isEmpty()) {
        where << field + u" <= ?"_s;
        params << (generalView ? hi.left(4) : hi);
    }
    // Conditions and parameters were added in pairs, so the placeholders match in order. With no
    // condition the word WHERE is left out as well and the whole chart is listed.
    const auto found = rows::selectRows(db, u"ITEMS"_s, {u"itemno"_s},
                                        (where.isEmpty() ? QString() : u"WHERE "_s + where.join(u" AND "_s)) +
                                            u" ORDER BY itemno, recno"_s,
                                        params, error);
    if (!found)
        return std::nullopt;
    QStringList codes;
    for (const QVariantList &r : *found)
        codes << r.at(0).toString();
    return codes;
}

} // namespace ledger
