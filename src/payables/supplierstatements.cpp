#include "payables/supplierstatements.h"

#include "database/rules/currency.h"
#include "database/rules/rounding.h"
#include "database/rules/settlement.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/value.h"
#include "runtime/masks.h"

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using database::rules::BalanceDocument;
using database::rules::BalanceReader;
using database::rules::BalanceSide;
using database::rules::MonthPart;
using database::rules::PartnerCopy;
using engine::Decimal;

namespace payables {

namespace {

// The header fields a line row of the statement by line carries after the line's own.
const QStringList kLineHeaderFields{u"clsmark"_s, u"monthsec"_s, u"tax"_s,     u"taxmark"_s,
                                    u"tamount"_s, u"moneypay"_s, u"discount"_s};
const QString kPrevious = u"上期未付"_s;

QVariant decimal(const Decimal &d)
{
    return QVariant::fromValue(d);
}

// The month's lines of the purchases or of the open returns, each with its header's fields, for the range.
std::unique_ptr<PartnerCopy> copyLines(engine::Database &db, const QString &lines, const QString &headers,
                                       const QString &extraWhere, const StatementInputs &inputs,
                                       const engine::TableDef &work, QString *error)
{
    PartnerCopy::Source source;
    source.from = u"%1 l JOIN %2 h ON h.tradeno = l.tradeno"_s.arg(lines, headers);
    source.partner = u"l.supno"_s;
    source.partnerField = u"supno"_s;
    source.where = u"h.monthsec = ?"_s + extraWhere;
    source.params = {engine::big5::rtrim(inputs.month)};
    const engine::TableDef *lineDef = db.table(lines);
    if (!lineDef) {
        database::rules::detail::fail(error, lines);
        return nullptr;
    }
    for (const engine::FieldDef &f : lineDef->fields)
        if (f.name != u"supno"_s && work.fieldIndex(f.name) >= 0)
            source.columns.push_back({f, u"l."_s + f.name});
    for (const QString &f : kLineHeaderFields) {
        auto c = PartnerCopy::storedColumn(db, headers, u"h"_s, f, error);
        if (!c)
            return nullptr;
        source.columns.push_back(*c);
    }
    return PartnerCopy::make(db, source, inputs.from, inputs.to, error);
}

// The copy's rows of the listed fields put into rows of the work table by name.
void appendByName(documents::PrintRows &work, const QStringList &fields, const std::vector<QVariantList> &rows,
                  const std::function<bool(const QVariantList &)> &keep = {})
{
    std::vector<int> to;
    for (const QString &f : fields)
        to.push_back(work.column(f));
    for (const QVariantList &r : rows) {
        if (keep && !keep(r))
            continue;
        QVariantList row = work.emptyRow();
        for (int i = 0; i < int(to.size()); ++i)
            if (to[size_t(i)] >= 0)
                row[to[size_t(i)]] = r.at(i);
        work.rows.push_back(std::move(row));
    }
}

QStringList columnsOf(const PartnerCopy &copy, engine::Database &db)
{
    QStringList out;
    if (const engine::TableDef *def = db.table(copy.table()))
        for (const engine::FieldDef &f : def->fields)
            out << f.name;
    return out;
}

} // namespace

std::unique_ptr<SupplierStatements> SupplierStatements::read(engine::Database &db, StatementKind kind,
                                                             const StatementInputs &inputs, QString *error)
{
    std::unique_ptr<SupplierStatements> run(new SupplierStatements(db));
    run->m_kind = kind;
    run->m_month = inputs.month;
    run->m_amountDecimals = database::rules::decimalsFromSettings().amount;
    const QString from = engine::big5::rtrim(inputs.from), to = engine::big5::rtrim(inputs.to);
    const auto sup = database::rules::detail::selectRows(
        db, u"SUP"_s, {u"supno"_s, u"supname"_s, u"tel1"_s, u"fax1"_s, u"addresss"_s},
        u"WHERE supno >= ? AND supno <= ? ORDER BY supno, recno"_s, {from, to}, error);
    if (!sup)
        return nullptr;
    QStringList onFile;
    for (const QVariantList &r : *sup) {
        const QString code = database::rules::detail::trimmed(r.at(0));
        if (run->m_details.contains(code))
            continue;
        onFile << code;
        run->m_details.insert(code, {r.at(1).toString(), r.at(2).toString(), r.at(3).toString(), r.at(4).toString()});
    }
    BalanceReader::MoreFields more;
    if (kind == StatementKind::Documents) {
        run->m_def = documents::printTableDef(db, u"INP"_s);
        for (const engine::FieldDef &f : run->m_def.fields) {
            more.documents << f.name;
            if (const engine::TableDef *back = db.table(u"INPBACK"_s); back && back->fieldIndex(f.name) >= 0)
                more.returns << f.name;
        }
    } else {
        run->m_def = documents::printTableDef(db, u"IPITEM"_s,
                                              {{u"clsmark"_s, engine::FieldType::Char, 1, 0},
                                               {u"monthsec"_s, engine::FieldType::Char, 10, 0},
                                               {u"tax"_s, engine::FieldType::Numeric, 10, 0},
                                               {u"taxmark"_s, engine::FieldType::Numeric, 1, 0},
                                               {u"tamount"_s, engine::FieldType::Numeric, 14, 4},
                                               {u"moneypay"_s, engine::FieldType::Numeric, 14, 4},
                                               {u"discount"_s, engine::FieldType::Numeric, 14, 4}});
    }
    run->m_balances = BalanceReader::read(db, BalanceSide::Supplier, from, to, error, more);
    if (!run->m_balances)
        return nullptr;
    if (kind == StatementKind::Lines) {
        run->m_suppliers = onFile;
        run->m_purchaseLines = copyLines(db, u"IPITEM"_s, u"INP"_s, {}, inputs, run->m_def, error);
        if (!run->m_purchaseLines)
            return nullptr;
        run->m_returnLines =
            copyLines(db, u"IBITEM"_s, u"INPBACK"_s, u" AND h.paymark = 1"_s, inputs, run->m_def, error);
        if (!run->m_returnLines)
            return nullptr;
    } else {
        auto partners = run->m_balances->partnersWithDocuments(error);
        if (!partners)
            return nullptr;
        run->m_suppliers = *partners;
    }
    return run;
}

std::optional<documents::PrintRows> SupplierStatements::lineRows(const QString &supno, QString *error) const
{
    documents::PrintRows work;
    work.def = m_def;
    const QString order = u"tradedate, tradeno, line_no, recno"_s;
    const QStringList purchaseFields = columnsOf(*m_purchaseLines, m_db);
    const auto purchases = m_purchaseLines->rowsOf(supno, purchaseFields, order, error);
    if (!purchases)
        return std::nullopt;
    const int tamount = int(purchaseFields.indexOf(u"tamount"_s));
    const int moneypay = int(purchaseFields.indexOf(u"moneypay"_s));
    const int discount = int(purchaseFields.indexOf(u"discount"_s));
    // Only the lines of purchases with something unpaid.
    appendByName(work, purchaseFields, *purchases, [&](const QVariantList &r) {
        return !database::rules::openAmount(database::rules::detail::number(r.at(tamount)),
                                            database::rules::detail::number(r.at(moneypay)),
                                            database::rules::detail::number(r.at(discount)))
                    .isZero();
    });
    const size_t firstReturn = work.rows.size();
    const QStringList returnFields = columnsOf(*m_returnLines, m_db);
    const auto returns = m_returnLines->rowsOf(supno, returnFields, order, error);
    if (!returns)
        return std::nullopt;
    appendByName(work, returnFields, *returns);
    for (size_t r = firstReturn; r < work.rows.size(); ++r)
        work.set(r, u"clsmark"_s, u"a"_s);
    return work;
}

std::optional<documents::PrintRows> SupplierStatements::documentRows(const QString &supno,
                                                                     const database::rules::PartnerDocuments &docs,
                                                                     QString *error) const
{
    documents::PrintRows work;
    work.def = m_def;
    QStringList fields;
    for (const engine::FieldDef &f : m_def.fields)
        fields << f.name;
    const auto purchases = m_balances->documentCopy().rowsOf(supno, fields, u"tradedate, tradeno, recno"_s, error);
    if (!purchases)
        return std::nullopt;
    // The copy's rows come in the order in which the balances read the same copy, so the i-th row is docs' i-th.
    size_t i = 0;
    appendByName(work, fields, *purchases, [&](const QVariantList &) {
        const BalanceDocument &d = docs.documents.at(i++);
        return database::rules::monthPart(d.monthsec, m_month) == MonthPart::Month &&
               database::rules::isOpenDocument(d);
    });
    const QStringList returnColumns = columnsOf(m_balances->returnCopy(), m_db);
    QStringList shared;
    for (const QString &f : fields)
        if (returnColumns.contains(f))
            shared << f;
    const auto returns = m_balances->returnCopy().rowsOf(supno, shared, u"tradedate, tradeno, recno"_s, error);
    if (!returns)
        return std::nullopt;
    const size_t firstReturn = work.rows.size();
    i = 0;
    appendByName(work, shared, *returns, [&](const QVariantList &) {
        const BalanceDocument &r = docs.returns.at(i++);
        return database::rules::monthPart(r.monthsec, m_month) == MonthPart::Month && database::rules::isOpenReturn(r);
    });
    for (size_t r = firstReturn; r < work.rows.size(); ++r)
        work.set(r, u"clsmark"_s, u"a"_s);
    return work;
}

std::optional<SupplierStatement> SupplierStatements::statement(const QString &supno, QString *error) const
{
    const auto docs = m_balances->of(supno, error);
    if (!docs)
        return std::nullopt;
    const database::rules::PartnerBalance b = database::rules::partnerBalance(*docs, m_month, {m_amountDecimals, true});
    auto rows = m_kind == StatementKind::Lines ? lineRows(supno, error) : documentRows(supno, *docs, error);
    if (!rows)
        return std::nullopt;

    SupplierStatement s;
    s.supno = supno;
    s.values = runtime::decimalsVariables();
    const QStringList details = m_details.value(supno, {QString(), QString(), QString(), QString()});
    s.values[u"lcSupname"_s] = details.at(0);
    s.values[u"lcTel"_s] = details.at(1);
    s.values[u"lcFax"_s] = details.at(2);
    s.values[u"lcAddresss"_s] = details.at(3);
    s.values[u"lcMonthsec"_s] = m_kind == StatementKind::Documents ? engine::big5::pad(m_month, 10) : QVariant(m_month);
    s.values[u"lnPredebt"_s] = decimal(b.previous);
    s.values[u"lnPredent"_s] = decimal(b.monthOpen);
    s.values[u"lnPredent1"_s] = decimal(b.monthReturns);
    if (m_kind == StatementKind::Documents) {
        // The month's totals: every purchase of the month, settled ones too, and the open returns of the month.
        std::vector<database::rules::StatementTotal> totals;
        for (const BalanceDocument &d : docs->documents)
            if (database::rules::monthPart(d.monthsec, m_month) == MonthPart::Month)
                totals.push_back({&d, false});
        for (const BalanceDocument &r : docs->returns)
            if (database::rules::monthPart(r.monthsec, m_month) == MonthPart::Month && database::rules::isOpenReturn(r))
                totals.push_back({&r, true});
        const database::rules::StatementTotals t = database::rules::statementTotals(totals, true, m_amountDecimals);
        s.values[u"lnAmount"_s] = decimal(t.amount);
        s.values[u"lnTax"_s] = decimal(t.tax);
        s.values[u"lnTotpay"_s] = decimal(t.paid);
    }
    // By date in calendar order (the empty date first), then by number; the previous balance before all: by line
    // only when it is not 0, by document always beside rows and otherwise when it is not 0.
    const int date = rows->column(u"tradedate"_s), number = rows->column(u"tradeno"_s);
    std::stable_sort(rows->rows.begin(), rows->rows.end(), [&](const QVariantList &a, const QVariantList &b) {
        const QDate da = a.at(date).toDate(), db = b.at(date).toDate();
        if (da != db)
            return !da.isValid() || (db.isValid() && da < db);
        return engine::big5::compare(a.at(number).toString(), b.at(number).toString()) < 0;
    });
    if (!b.previous.isZero() || (m_kind == StatementKind::Documents && !rows->rows.empty())) {
        QVariantList row = rows->emptyRow();
        row[rows->column(u"tradeno"_s)] = kPrevious;
        row[rows->column(u"tamount"_s)] = decimal(b.previous);
        row[rows->column(u"clsmark"_s)] = u"u"_s;
        rows->rows.insert(rows->rows.begin(), std::move(row));
    }
    s.rows = std::move(*rows);
    return s;
}

std::optional<documents::PrintRows> payablesSummary(engine::Database &db, const StatementInputs &inputs, QString *error)
{
    const int d = database::rules::decimalsFromSettings().amount;
    const QString month = engine::big5::pad(inputs.month, 10);
    auto reader = BalanceReader::read(db, BalanceSide::Supplier, engine::big5::pad(inputs.from, 10),
                                      engine::big5::pad(inputs.to, 10), error);
    if (!reader)
        return std::nullopt;
    const auto partners = reader->partners(error);
    if (!partners)
        return std::nullopt;
    documents::PrintRows out;
    out.def.fields.push_back({u"supno"_s, engine::FieldType::Char, 10, 0});
    for (const char *f :
         {"punpay", "nowamo", "nowback", "nowpay", "nextamo", "nextback", "nextpay", "nowunpay", "subtot"})
        out.def.fields.push_back({QString::fromLatin1(f), engine::FieldType::Numeric, 14, 3});
    for (const QString &supno : *partners) {
        const auto docs = reader->of(supno, error);
        if (!docs)
            return std::nullopt;
        const database::rules::SummaryRow s = database::rules::summaryRow(
            BalanceSide::Supplier, database::rules::partnerBalance(*docs, month, {d, true}));
        if (s.subtot.isZero())
            continue;
        out.rows.push_back({supno, decimal(s.punpay), decimal(s.nowamo), decimal(s.nowback), decimal(s.nowpay),
                            decimal(s.nextamo), decimal(s.nextback), decimal(s.nextpay), decimal(s.nowunpay),
                            decimal(s.subtot)});
    }
    return out;
}

} // namespace payables
