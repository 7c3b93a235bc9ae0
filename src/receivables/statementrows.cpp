/*
 * Builds one customer's statement at a time, rows and layout values, from copies that hold a whole
 * run's data. `StatementRun::read` must come first: it reads the balances of the customer range,
 * takes the customer list from them, and copies either document lines or document headers for the
 * period. `statement` then picks one customer's rows out of those copies, computes the balances,
 * filters and marks sales and returns, totals each document once, and finally orders the rows and
 * adds the previous debt row. Both methods choose between lines and headers by the same test on
 * the kind and format, so the two tests have to change together.
 */
#include "receivables/statementrows.h"

#include "database/rules/packages.h"
#include "database/rules/partnercopy.h"
#include "database/rules/settlement.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "receivables/rowvalues.h"
#include "runtime/dates.h"
#include "runtime/settings.h"

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace receivables {

namespace rules = database::rules;
using documents::PrintRows;

namespace {

// The copies' own column for the customer code. It must differ from every field copied beside it:
// the header copies also take the sales header's own `ctmno`.
const QString kPartner = u"partner"_s;
// The header fields a line row carries from its sale or return, beside the line's own fields; the header's
// invoice number, date and rate under names of their own, since the lines have fields of those names too.
const QStringList kSaleHeaderFields{u"clsmark"_s,  u"monthsec"_s, u"tax"_s,    u"taxmark"_s, u"tamount"_s,
                                    u"moneypay"_s, u"discount"_s, u"amount"_s, u"salesno"_s};
// `paymark` is read from returns only; sale rows get a 0 where the work table has that column.
const QStringList kReturnHeaderFields = kSaleHeaderFields + QStringList{u"paymark"_s};
// `CopyRows::at` takes the first field of a given name, so without these names a request for the
// header's date or rate would silently get the line's.
const struct
{
    const char16_t *field, *copyName;
} kRenamedHeaderFields[] = {{u"recpno", u"hrecpno"}, {u"tradedate", u"htradedate"}, {u"taxrate", u"htaxrate"}};

// The names keep the order of the table definition. Rows are read back with such a list, and a
// value's place in the row is its name's place in the list.
QStringList fieldNames(const engine::TableDef &def)
{
    QStringList out;
    for (const engine::FieldDef &f : def.fields)
        out << f.name;
    return out;
}

engine::FieldDef renamed(engine::FieldDef f, const QString &name)
{
    f.name = name;
    return f;
}

// The documents of the statement's period, by their header (`h`): its billing month, or its date in the range. Only
// they are copied for the rows; the balances read every header.
struct PeriodCondition
{
    QString where;
    QVariantList params;

    // Both ends of the date range are included. The conditions use the alias `h`, so every source
    // they are put into has to give the header table that alias.
    static PeriodCondition of(const StatementOptions &o)
    {
        if (o.kind == StatementKind::Period)
            return {u"h.tradedate >= ? AND h.tradedate <= ?"_s, {o.dateFrom, o.dateTo}};
        return {u"h.monthsec = ?"_s, {engine::big5::rtrim(o.monthsec)}};
    }
};

// The copy of a line table joined to its headers: the customer's code, every line field and the header fields.
std::unique_ptr<rules::PartnerCopy> copyLines(engine::Database &db, const QString &lineTable,
                                              const QString &headerTable, const QStringList &headerFields,
                                              const QString &from, const QString &to, const PeriodCondition &period,
                                              QString *error)
{
    // The inner join leaves out lines whose number has no header. Column names must match the
    // field list that `read` builds for the same copy: the line's fields, then the header fields,
    // then the renamed ones.
    rules::PartnerCopy::Source source;
    source.where = period.where;
    source.params = period.params;
    source.from = u"%1 l JOIN %2 h ON h.tradeno = l.tradeno"_s.arg(lineTable, headerTable);
    source.partner = u"h.ctmno"_s;
    source.partnerField = kPartner;
    for (const engine::FieldDef &f : db.table(lineTable)->fields)
        source.columns.push_back({f, u"l."_s + f.name});
    for (const QString &f : headerFields) {
        auto c = rules::PartnerCopy::storedColumn(db, headerTable, u"h"_s, f, error);
        if (!c)
            return nullptr;
        source.columns.push_back(*c);
    }
    for (const auto &r : kRenamedHeaderFields) {
        auto c = rules::PartnerCopy::storedColumn(db, headerTable, u"h"_s, QString::fromUtf16(r.field), error);
        if (!c)
            return nullptr;
        // Only the column's name in the copy changes; the value still comes from the header's
        // field.
        c->def.name = QString::fromUtf16(r.copyName);
        source.columns.push_back(*c);
    }
    return rules::PartnerCopy::make(db, source, from, to, error);
}

// The copy of every field of a header table that the sales header shares by name (all of OUTP's for the sales).
std::unique_ptr<rules::PartnerCopy> copyHeaders(engine::Database &db, const QString &table, const QStringList &fields,
                                                const QString &from, const QString &to, const PeriodCondition &period,
                                                QString *error)
{
    rules::PartnerCopy::Source source;
    source.where = period.where;
    source.params = period.params;
    source.from = table + u" h"_s;
    source.partner = u"h.ctmno"_s;
    source.partnerField = kPartner;
    // A field the table lacks is skipped without an error, so the caller's field list for reading
    // back must already be limited to fields that exist.
    for (const QString &f : fields)
        if (const engine::FieldDef *def = db.table(table)->field(f))
            source.columns.push_back({*def, u"h."_s + def->name});
    return rules::PartnerCopy::make(db, source, from, to, error);
}

// Rows read from a copy with their field names.
struct CopyRows
{
    QStringList fields;
    std::vector<QVariantList> rows;

    QVariant at(const QVariantList &row, const QString &field) const
    {
        // An unknown name gives a null value instead of an error, so a misspelt field shows up
        // only as an empty figure or text.
        const qsizetype i = fields.indexOf(field);
        return i < 0 ? QVariant() : row.at(i);
    }
    Decimal number(const QVariantList &row, const QString &field) const
    {
        return rules::detail::number(at(row, field));
    }
    QString text(const QVariantList &row, const QString &field) const { return rules::detail::trimmed(at(row, field)); }
};

// A row of the work table from a copy row: every field of the table that the copy has, by name.
QVariantList workRow(const PrintRows &table, const CopyRows &source, const QVariantList &row)
{
    // Fields the copy lacks keep the empty row's value. That covers the columns made for the
    // statement, such as `iamount` and `recpno1`, which the caller has to set afterwards.
    QVariantList out = table.emptyRow();
    for (size_t i = 0; i < table.def.fields.size(); ++i) {
        const qsizetype at = source.fields.indexOf(table.def.fields[i].name);
        if (at >= 0)
            out[qsizetype(i)] = row.at(at);
    }
    return out;
}

// The header of a line row as the totals read it: the header's amounts at the line's own rate.
rules::BalanceDocument lineDocument(const CopyRows &lines, const QVariantList &row)
{
    // The tax rate is the header's (`htaxrate`) while the exchange rate is the line's. As the
    // callers pass only the first counted line of a document, that line's rate stands for the
    // whole document. Month, date and `paymark` are not filled in, so the callers test those
    // before.
    rules::BalanceDocument d;
    d.tradeno = lines.text(row, u"tradeno"_s);
    d.taxmark = int(lines.number(row, u"taxmark"_s).round(0).units());
    d.taxrate = lines.number(row, u"htaxrate"_s);
    d.exrate = lines.number(row, u"exrate"_s);
    d.amount = lines.number(row, u"amount"_s);
    d.tax = lines.number(row, u"tax"_s);
    d.tamount = lines.number(row, u"tamount"_s);
    d.moneypay = lines.number(row, u"moneypay"_s);
    d.discount = lines.number(row, u"discount"_s);
    return d;
}

// Date order: the calendar order of the dates (the empty date first), then the number; equal keys keep their order.
void sortByDateAndNumber(PrintRows &table)
{
    // Works on any table with these two columns. Two empty dates count as equal and go on to the
    // number, which keeps the ordering consistent, as `std::stable_sort` requires. Numbers are
    // padded to the code width first, so trailing blanks make no difference.
    const int date = table.column(u"tradedate"_s);
    const int number = table.column(u"tradeno"_s);
    std::stable_sort(table.rows.begin(), table.rows.end(),
                     [date, number](const QVariantList &a, const QVariantList &b) {
                         const QDate da = a.at(date).toDate(), db = b.at(date).toDate();
                         if (da != db)
                             return !da.isValid() || (db.isValid() && da < db);
                         return engine::big5::compare(engine::big5::pad(a.at(number).toString(), kCodeWidth),
                                                      engine::big5::pad(b.at(number).toString(), kCodeWidth)) < 0;
                     });
}

} // namespace

StatementOptions StatementOptions::fromSettings(StatementKind kind)
{
    // The month, dates, customer range, format, output mode and `noPreviousDebt` keep their
    // defaults here; the caller fills them in before `read`. For 273 only "0" hides settled
    // documents, so an empty setting shows them.
    StatementOptions o;
    o.kind = kind;
    o.decimals = rules::decimalsFromSettings();
    o.settledShown = runtime::getmark(273, 1) != u"0"_s;
    o.packageFormat = rules::salesPackageFormat();
    return o;
}

QString statementLayout(StatementKind kind, bool linesFormat)
{
    // `linesFormat` matters for the period statement alone, which leaves the switch and chooses
    // below it.
    switch (kind) {
    case StatementKind::Lines:
        return u"rpctmdel"_s;
    case StatementKind::Documents:
        return u"rpctmde3"_s;
    case StatementKind::Period:
        break;
    }
    return linesFormat ? u"rpctmded"_s : u"rpctmdedt"_s;
}

// Besides the balances only one pair is filled, the two line copies or the two header copies; the
// other pair stays null. The field lists name the columns to read from each copy, in row order.
struct StatementRun::Copies
{
    std::unique_ptr<rules::BalanceReader> balances;
    std::unique_ptr<rules::PartnerCopy> saleLines, returnLines, sales, returns;
    QStringList saleLineFields, returnLineFields, saleFields, returnFields;
};

StatementRun::StatementRun(engine::Database &db, const StatementOptions &options) : m_db(db), m_options(options) {}

// Defined here because the `std::unique_ptr` to `Copies` can be destroyed only where that struct
// is complete.
StatementRun::~StatementRun() = default;

// Returns null on failure. A range without customers is no failure: the run comes back with an
// empty list and no row copies, so `statement` is to be called only with codes from `customers()`.
std::unique_ptr<StatementRun> StatementRun::read(engine::Database &db, const StatementOptions &options, QString *error)
{
    StatementOptions o = options;
    // The range is cut to the code width before anything uses it, so the balances, the copies, the
    // customer details and the printed range all work with the same bounds.
    o.ctmFrom = engine::big5::cut(o.ctmFrom, kCodeWidth);
    o.ctmTo = engine::big5::cut(o.ctmTo, kCodeWidth);
    std::unique_ptr<StatementRun> run(new StatementRun(db, o));
    run->m_copies = std::make_unique<Copies>();
    Copies &c = *run->m_copies;
    c.balances = rules::BalanceReader::read(db, rules::BalanceSide::Customer, o.ctmFrom, o.ctmTo, error);
    if (!c.balances)
        return nullptr;
    auto customers = c.balances->partnersWithDocuments(error);
    if (!customers)
        return nullptr;
    run->m_customers = *customers;
    if (run->m_customers.isEmpty())
        return run;

    // Makes a line copy and its field list together. The list repeats the column order of
    // `copyLines`: a name added in one place has to be added in the other.
    const auto copyOf = [&db, &o, error](std::unique_ptr<rules::PartnerCopy> &copy, const QString &lineTable,
                                         const QString &headerTable, const QStringList &headerFields,
                                         QStringList &fields) {
        copy = copyLines(db, lineTable, headerTable, headerFields, o.ctmFrom, o.ctmTo, PeriodCondition::of(o), error);
        fields = fieldNames(*db.table(lineTable)) + headerFields;
        for (const auto &r : kRenamedHeaderFields)
            fields << QString::fromUtf16(r.copyName);
        return copy != nullptr;
    };
    const bool lines = o.kind == StatementKind::Lines || (o.kind == StatementKind::Period && o.linesFormat);
    if (lines) {
        if (!copyOf(c.saleLines, u"OPITEM"_s, u"OUTP"_s, kSaleHeaderFields, c.saleLineFields) ||
            !copyOf(c.returnLines, u"OBITEM"_s, u"OUTBACK"_s, kReturnHeaderFields, c.returnLineFields))
            return nullptr;
    } else {
        c.saleFields = fieldNames(*db.table(u"OUTP"_s));
        // Returns are read with the fields both header tables have, since their rows go into a
        // table laid out like the sales header. `paymark` is added separately because the sales
        // header does not supply it.
        c.returnFields.clear();
        for (const QString &f : c.saleFields)
            if (db.table(u"OUTBACK"_s)->field(f))
                c.returnFields << f;
        c.returnFields << u"paymark"_s;
        const PeriodCondition period = PeriodCondition::of(o);
        c.sales = copyHeaders(db, u"OUTP"_s, c.saleFields, o.ctmFrom, o.ctmTo, period, error);
        // The returns are not tried once the sales copy has failed, so the error of the first
        // failure remains and one test below covers both.
        c.returns =
            c.sales ? copyHeaders(db, u"OUTBACK"_s, c.returnFields, o.ctmFrom, o.ctmTo, period, error) : nullptr;
        if (!c.returns)
            return nullptr;
    }
    // The customer details, in one read over the range.
    const QStringList ctmFields{u"ctmno"_s,    u"ctmname"_s, u"tel1"_s, u"fax1"_s,  u"addresss"_s,
                                u"addressc"_s, u"rem"_s,     u"idno"_s, u"areano"_s};
    // The order of `ctmFields` fixes the indexes `statement` uses: 1 is the name, 7 `idno`, 8
    // `areano`. Insert new fields at the end, or adjust those indexes.
    const auto ctm =
        rules::detail::selectRows(db, u"CTM"_s, ctmFields, u"WHERE ctmno >= ? AND ctmno <= ? ORDER BY ctmno, recno"_s,
                                  {engine::big5::rtrim(o.ctmFrom), engine::big5::rtrim(o.ctmTo)}, error);
    if (!ctm)
        return nullptr;
    // Where several records share a code, the one with the lowest `recno` wins, because the rows
    // come in that order and later ones are ignored.
    for (const QVariantList &row : *ctm) {
        const QString code = rules::detail::trimmed(row.at(0));
        if (!run->m_ctm.contains(code))
            run->m_ctm.insert(code, row);
    }
    return run;
}

std::optional<Statement> StatementRun::statement(const QString &ctmno, QString *error) const
{
    const StatementOptions &o = m_options;
    const Copies &c = *m_copies;
    const int dec = o.decimals.amount;
    const bool period = o.kind == StatementKind::Period;
    const bool lines = o.kind == StatementKind::Lines || (period && o.linesFormat);
    const auto docs = c.balances->of(ctmno, error);
    if (!docs)
        return std::nullopt;
    // One span serves the balances, the row filter and the totals, so a document cannot fall into
    // the month for one and before it for another.
    const rules::BalancePeriod span =
        period ? rules::BalancePeriod::ofDates(o.dateFrom, o.dateTo) : rules::BalancePeriod::ofMonth(o.monthsec);
    const rules::PartnerBalance balance = rules::partnerBalance(*docs, span, {dec, o.settledShown});
    // A document of the statement's period, by its header's billing month or date.
    const auto inPeriod = [&span](const QString &monthsec, const QDate &date) {
        // `Month` stands for the date range as well when the span was made from dates.
        return rules::periodPart(span, monthsec, date) == rules::MonthPart::Month;
    };

    Statement st;
    st.ctmno = ctmno;
    QVariantMap &v = st.values;
    // A customer with documents but no detail record gets an empty list here, and `detail` then
    // gives empty texts, so the statement is still produced.
    const QVariantList ctm = m_ctm.value(ctmno);
    const auto detail = [&ctm](int i) { return ctm.isEmpty() ? QString() : rules::detail::trimmed(ctm.at(i)); };
    v[u"lcCtmno"_s] = engine::big5::pad(ctmno, kCodeWidth);
    v[u"lcCtmname"_s] = detail(1);
    v[u"lcTel"_s] = detail(2);
    v[u"lcFax"_s] = detail(3);
    v[u"lcAddresss"_s] = detail(4);
    v[u"lcAddressc"_s] = detail(5);
    v[u"lcCtmrem"_s] = detail(6);
    if (period)
        v[u"lcAreano"_s] = detail(8);
    else
        v[u"lcIdno"_s] = detail(7);
    v[u"lxBeginno"_s] = engine::big5::pad(o.ctmFrom, kCodeWidth);
    v[u"lxEndno"_s] = engine::big5::pad(o.ctmTo, kCodeWidth);
    if (period) {
        v[u"ldBtradedate"_s] = o.dateFrom;
        v[u"ldEtradedate"_s] = o.dateTo;
    } else {
        v[u"lcMonthsec"_s] = engine::big5::pad(o.monthsec, kCodeWidth);
    }
    v[u"cPmark"_s] = runtime::getmark(273, 1);

    // The period statement ignores `noPreviousDebt`. This figure also decides on the previous debt
    // row further down, so suppressing it removes the row from a monthly statement too.
    const Decimal predebt = o.noPreviousDebt && !period ? Decimal(0, dec) : balance.previous;
    v[u"lnPredebt"_s] = decimalValue(predebt);
    v[u"lnPredent"_s] = decimalValue(balance.monthOpen);
    v[u"lnPredent1"_s] = decimalValue(balance.monthReturns);
    if (o.kind == StatementKind::Lines) {
        v[u"lnPredebt2"_s] = decimalValue(o.noPreviousDebt ? Decimal(0, dec) : balance.previousPreTax);
        v[u"lnPredent2"_s] = decimalValue(balance.monthOpenPreTax);
        v[u"lnPredent11"_s] = decimalValue(balance.monthReturnsPreTax);
    }

    // Returns listed: every return when settled documents are shown, open ones when hidden; the period statement
    // lists open returns only.
    const auto returnListed = [&o, period](int paymark) { return paymark == 1 || (o.settledShown && !period); };
    std::vector<rules::StatementTotal> totals;
    std::vector<rules::BalanceDocument> totalDocs; // the documents the totals point into
    PrintRows &table = st.rows;

    if (lines) {
        // The period's line statement is not sorted again, so this order is its final one: all
        // sales lines, then all return lines. The other statements are sorted by date and number
        // at the end, which mixes the two.
        const auto saleLines =
            c.saleLines->rowsOf(ctmno, c.saleLineFields, u"tradedate, tradeno, line_no, recno"_s, error);
        const auto returnLines =
            saleLines ? c.returnLines->rowsOf(ctmno, c.returnLineFields, u"tradedate, tradeno, line_no, recno"_s, error)
                      : std::nullopt;
        if (!returnLines)
            return std::nullopt;
        const CopyRows sales{c.saleLineFields, *saleLines};
        const CopyRows returns{c.returnLineFields, *returnLines};
        const engine::TableDef *outp = m_db.table(u"OUTP"_s);
        std::vector<engine::FieldDef> extra;
        // The order here is the order of the extra columns behind the line's own. `paymark`,
        // `iamount` and `salesno` exist only in the monthly table and `recpno1` only in the
        // period's, so code that sets them must stay in the matching branch.
        for (const QString &f : {u"clsmark"_s, u"monthsec"_s, u"tax"_s, u"taxmark"_s, u"tamount"_s})
            extra.push_back(*outp->field(f));
        if (!period)
            extra.push_back(*m_db.table(u"OUTBACK"_s)->field(u"paymark"_s));
        for (const QString &f : {u"moneypay"_s, u"discount"_s, u"amount"_s})
            extra.push_back(*outp->field(f));
        if (period) {
            extra.push_back(renamed(*outp->field(u"recpno"_s), u"recpno1"_s));
        } else {
            extra.push_back(renamed(*outp->field(u"amount"_s), u"iamount"_s));
            extra.push_back(*outp->field(u"salesno"_s));
        }
        table.def = documents::printTableDef(m_db, u"OPITEM"_s, extra);
        // Rounds the product once, not the price: with one decimal, 3 × 10.24 = 30.72 gives 30.7,
        // where a price rounded first would give 3 × 10.2 = 30.6.
        const auto lineAmount = [dec](const Decimal &qty, const Decimal &price) { return (qty * price).round(dec); };

        // The sales lines of the period (of open sales when settled ones are hidden), with the package quantity
        // and price in the package-unit format; the totals take every sale of the period, settled or not.
        std::set<QString> counted;
        for (const QVariantList &r : sales.rows) {
            // The header's date decides, not the line's own `tradedate`, so all lines of a
            // document are in or out together.
            if (!inPeriod(sales.text(r, u"monthsec"_s), sales.at(r, u"htradedate"_s).toDate()))
                continue;
            const QString number = sales.text(r, u"tradeno"_s);
            // Every line repeats its header's amounts, so only the first line of a number adds to
            // the totals: three lines with `tamount` 105 count 105, not 315. This has to stay
            // above the test that skips settled sales, or hidden ones would drop out of the
            // totals.
            if (counted.insert(number).second)
                totalDocs.push_back(lineDocument(sales, r));
            // Any open amount other than zero counts as open, a negative one included.
            const bool open = !rules::openAmount(sales.number(r, u"tamount"_s), sales.number(r, u"moneypay"_s),
                                                 sales.number(r, u"discount"_s))
                                   .isZero();
            if (!open && !o.settledShown)
                continue;
            table.rows.push_back(workRow(table, sales, r));
            const size_t at = table.rows.size() - 1;
            if (period) {
                table.set(at, u"recpno1"_s, sales.at(r, u"hrecpno"_s));
                continue;
            }
            table.set(at, u"paymark"_s, decimalValue(Decimal(0, 0)));
            // Quantity and price are replaced along with the amount so that the row multiplies
            // out. A line with `tradeqty` 24 at 5 and `pqty1` 2 at `saleprice2` 60 shows 2, 60 and
            // 120.
            if (o.packageFormat) {
                const Decimal qty = sales.number(r, u"pqty1"_s), price = sales.number(r, u"saleprice2"_s);
                table.set(at, u"iamount"_s, decimalValue(lineAmount(qty, price)));
                table.set(at, u"tradeqty"_s, decimalValue(qty));
                table.set(at, u"saleprice"_s, decimalValue(price));
            } else {
                table.set(at, u"iamount"_s,
                          decimalValue(lineAmount(sales.number(r, u"tradeqty"_s), sales.number(r, u"saleprice"_s))));
            }
        }
        // Marks where the sales end in `totalDocs`: with 3 sales and 2 returns, indexes 3 and 4
        // are passed on as returns.
        const size_t saleCount = totalDocs.size();
        // The return lines listed, after the sales lines; they keep their own quantity and price.
        std::set<QString> countedReturns;
        for (const QVariantList &r : returns.rows) {
            const int paymark = int(returns.number(r, u"paymark"_s).round(0).units());
            if (!inPeriod(returns.text(r, u"monthsec"_s), returns.at(r, u"htradedate"_s).toDate()) ||
                !returnListed(paymark))
                continue;
            table.rows.push_back(workRow(table, returns, r));
            const size_t at = table.rows.size() - 1;
            // Replaces the `clsmark` copied from the return's header, so return rows can be told
            // from sales; the previous debt row gets "u" in the same column.
            table.set(at, u"clsmark"_s, u"a"_s);
            if (period)
                table.set(at, u"recpno1"_s, returns.at(r, u"hrecpno"_s));
            else
                table.set(
                    at, u"iamount"_s,
                    decimalValue(lineAmount(returns.number(r, u"tradeqty"_s), returns.number(r, u"saleprice"_s))));
            // Unlike sales, returns enter the totals only when they are listed. One with `paymark`
            // 2 may be listed but adds nothing, and each other number counts once.
            if (paymark != 2 && countedReturns.insert(returns.text(r, u"tradeno"_s)).second)
                totalDocs.push_back(lineDocument(returns, r));
        }
        // The pointers are taken only now that `totalDocs` is complete, since a later `push_back`
        // could move its elements and leave them dangling.
        for (size_t i = 0; i < totalDocs.size(); ++i)
            totals.push_back({&totalDocs[i], i >= saleCount});
    } else {
        const auto saleRows = c.sales->rowsOf(ctmno, c.saleFields, u"tradedate, tradeno, recno"_s, error);
        const auto returnRows =
            saleRows ? c.returns->rowsOf(ctmno, c.returnFields, u"tradedate, tradeno, recno"_s, error) : std::nullopt;
        if (!returnRows)
            return std::nullopt;
        const CopyRows sales{c.saleFields, *saleRows};
        const CopyRows returns{c.returnFields, *returnRows};
        // The work table takes the sales header's fields; the monthly statement adds `paymark`
        // from the returns' table.
        std::vector<engine::FieldDef> fields = m_db.table(u"OUTP"_s)->fields;
        if (!period)
            fields.push_back(*m_db.table(u"OUTBACK"_s)->field(u"paymark"_s));
        table.def.name = u"OUTP"_s;
        table.def.fields = fields;
        for (const QVariantList &r : sales.rows) {
            // These rows are headers themselves, so the plain `tradedate` is the document's date.
            if (!inPeriod(sales.text(r, u"monthsec"_s), sales.at(r, u"tradedate"_s).toDate()))
                continue;
            const bool open = !rules::openAmount(sales.number(r, u"tamount"_s), sales.number(r, u"moneypay"_s),
                                                 sales.number(r, u"discount"_s))
                                   .isZero();
            if (open || o.settledShown) {
                table.rows.push_back(workRow(table, sales, r));
                if (!period)
                    table.set(table.rows.size() - 1, u"paymark"_s, decimalValue(Decimal(0, 0)));
            }
        }
        for (const QVariantList &r : returns.rows) {
            const int paymark = int(returns.number(r, u"paymark"_s).round(0).units());
            if (!inPeriod(returns.text(r, u"monthsec"_s), returns.at(r, u"tradedate"_s).toDate()) ||
                !returnListed(paymark))
                continue;
            table.rows.push_back(workRow(table, returns, r));
            table.set(table.rows.size() - 1, u"clsmark"_s, u"a"_s);
        }
        // The totals: every sale of the period, settled or not, and the returns listed that are not offset.
        for (const rules::BalanceDocument &d : docs->documents)
            if (inPeriod(d.monthsec, d.tradedate))
                totals.push_back({&d, false});
        for (const rules::BalanceDocument &r : docs->returns)
            if (inPeriod(r.monthsec, r.tradedate) && returnListed(r.paymark) && r.paymark != 2)
                totals.push_back({&r, true});
    }

    // The tax-included split applies to the line statements and to the period's, not to the monthly documents.
    const rules::StatementTotals t = rules::statementTotals(totals, o.kind != StatementKind::Documents, dec);
    v[u"lnTax"_s] = decimalValue(t.tax);
    v[u"lnAmount"_s] = decimalValue(t.amount);
    v[u"lnTotpay"_s] = decimalValue(t.paid);

    // Each document's header amounts on its last line only, for an export whose columns add up.
    const auto lastLineCarries = [&table] {
        // Compares each row with the next, so the lines of a document must already be adjacent. A
        // document of three lines with `tamount` 105 ends up as 0, 0, 105. Writing `i + 1 < size`
        // keeps an empty table from wrapping the unsigned count.
        const int number = table.column(u"tradeno"_s);
        for (size_t i = 0; i + 1 < table.rows.size(); ++i)
            if (table.rows[i].at(number).toString() == table.rows[i + 1].at(number).toString())
                for (const QString &f : {u"tax"_s, u"tamount"_s, u"moneypay"_s, u"discount"_s})
                    table.set(i, f, decimalValue(Decimal(0, 0)));
    };
    const auto previousRow = [&table, &predebt] {
        // Carries the debt in `tamount` under a text in place of a number. It is put in after
        // sorting, so it stays first whatever its date field holds.
        QVariantList row = table.emptyRow();
        row[table.column(u"tradeno"_s)] = u"上期未收"_s;
        row[table.column(u"tamount"_s)] = decimalValue(predebt);
        row[table.column(u"clsmark"_s)] = u"u"_s;
        table.rows.insert(table.rows.begin(), row);
    };
    if (period) {
        if (!o.linesFormat)
            sortByDateAndNumber(table);
        if (o.mode == 3 || o.mode == 6)
            lastLineCarries();
        // The period's document list shows the previous debt row even at zero as soon as it has
        // other rows; with no rows and no debt the table stays empty. The line format gets no such
        // row.
        if (!o.linesFormat && (!table.rows.empty() || !predebt.isZero()))
            previousRow();
        return st;
    }
    sortByDateAndNumber(table);
    // In the monthly statements a zero debt gives no row, even when documents follow.
    if (!predebt.isZero())
        previousRow();
    // The previous debt row is already in place here but keeps its amount, because its text
    // differs from the document number below it.
    if (o.mode == 6 && o.kind == StatementKind::Lines)
        lastLineCarries();
    if (o.settledShown) {
        // An offset return shows as fully received.
        const int paymark = table.column(u"paymark"_s);
        // Only monthly statements get this far, and only their tables have `paymark`. In a data
        // export `tamount` is already 0 on all but a document's last line, so `moneypay` becomes 0
        // there too and the columns still add up.
        for (size_t i = 0; i < table.rows.size(); ++i)
            if (rules::detail::number(table.rows[i].at(paymark)) == Decimal::fromInt(2))
                table.set(i, u"moneypay"_s, table.at(i, u"tamount"_s));
    }
    return st;
}

} // namespace receivables
