/*
 * Turns the requests of batch cashing and the prints into rows read from the cheque registers. The
 * public selections each build a condition with ? marks and a parameter list in the same order,
 * then pass both to selectCheques, which runs the query, shapes the rows after chequeListDef and
 * joins the names when asked. periodVariables and signVariables supply the values that a layout
 * reads beside those rows. Codes go through code() before they are bound or looked up, so padded
 * box text compares with the stored form.
 */
#include "cheques/chequelists.h"

#include "database/rules/tablerows.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "runtime/dates.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using documents::PrintRows;
using engine::Decimal;

namespace cheques {

namespace {

namespace detail = database::rules::detail;

// A code as the register stores it: without its trailing blanks.
QString code(const QString &text)
{
    // Only trailing blanks go: "A01   " becomes "A01", a code of ten blanks becomes empty, and
    // leading blanks stay.
    QString s = text;
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

QString basisField(int basis)
{
    // Choice 1 and every value outside 2 and 3 fall to cashdate, so the result is always a usable
    // column name.
    switch (basis) {
    case 2:
        return u"datadate"_s;
    case 3:
        return u"pcashdate"_s;
    default:
        return u"cashdate"_s;
    }
}

// The names of the codes in `field` of every row from `table` (first row of each code), into `target`.
bool joinNames(engine::Database &db, PrintRows &list, const QString &field, const QString &table, const QString &key,
               const QString &nameField, const QString &target, QString *error)
{
    // One key per row, repeated codes included, keeps the look-up's answers parallel to the rows,
    // so index r means the same cheque in both loops.
    std::vector<QStringList> keys;
    keys.reserve(list.rows.size());
    for (size_t r = 0; r < list.rows.size(); ++r)
        keys.push_back({code(list.at(r, field).toString())});
    const auto names = detail::firstRowsOfKeys(db, table, {key}, keys, {nameField}, error);
    if (!names)
        return false;
    // An empty answer means the code has no master row; its name is then set to an empty string
    // and the cheque stays in the list.
    for (size_t r = 0; r < list.rows.size(); ++r)
        list.set(r, target, names->at(r).isEmpty() ? QString() : names->at(r).at(0).toString());
    return true;
}

// The first value of `field` in `table` whose `key` is `value`; empty when there is none.
QString nameOf(engine::Database &db, const QString &table, const QString &key, const QString &value,
               const QString &field)
{
    // The error text stays local, so a failed look-up gives the same empty result as an unknown
    // code.
    QString error;
    const auto rows = detail::firstRowsOfKeys(db, table, {key}, {{code(value)}}, {field}, &error);
    if (!rows || rows->empty() || rows->front().isEmpty())
        return {};
    return rows->front().at(0).toString().trimmed();
}

QString twoDigits(int n)
{
    // Pads with zeros to a width of two: 7 becomes "07" and 12 stays "12".
    return u"%1"_s.arg(n, 2, 10, QChar(u'0'));
}

} // namespace

engine::TableDef chequeListDef(const engine::Database &db, const ChequeKind &kind, bool withNames)
{
    std::vector<engine::FieldDef> extra;
    if (withNames)
        extra = {{kind.partnerName, engine::FieldType::Char, 50, 0}, {u"accname"_s, engine::FieldType::Char, 30, 0}};
    return documents::printTableDef(db, kind.table, extra);
}

// The texts of `where` and `order` are placed into the SQL as they are, so callers must build them
// from field names and fixed text and pass user input through `params` only.
std::optional<PrintRows> selectCheques(engine::Database &db, const ChequeKind &kind, const QString &where,
                                       const QVariantList &params, const QString &order, bool withNames, QString *error)
{
    PrintRows list;
    list.def = chequeListDef(db, kind, withNames);
    const engine::TableDef *table = db.table(kind.table);
    if (!table) {
        // The error for a table that the database does not know is just the table's name.
        if (error)
            *error = kind.table;
        return std::nullopt;
    }
    // Asking for the fields in the table's own order makes each result line up with the leading
    // columns of list.def.
    QStringList fields;
    for (const engine::FieldDef &f : table->fields)
        fields << f.name;
    const auto rows =
        detail::selectRows(db, kind.table, fields, u"WHERE %1 ORDER BY %2"_s.arg(where, order), params, error);
    if (!rows)
        return std::nullopt;
    for (const QVariantList &r : *rows) {
        QVariantList row = r;
        // The query returns the register's fields only; blank cells are added up to the full
        // definition so that joinNames has a cell to fill. With names that means two more cells,
        // without names none.
        while (row.size() < qsizetype(list.def.fields.size()))
            row << QString();
        list.rows.push_back(std::move(row));
    }
    // The partner's name field serves twice, as the column read from the partner table and as the
    // column filled in the list. If either join fails, the whole selection fails.
    if (withNames && (!joinNames(db, list, kind.partnerField, kind.partnerTable, kind.partnerField, kind.partnerName,
                                 kind.partnerName, error) ||
                      !joinNames(db, list, u"accno"_s, u"ACCOUNT"_s, u"accno"_s, u"accname"_s, u"accname"_s, error)))
        return std::nullopt;
    return list;
}

std::optional<PrintRows> dueCheques(engine::Database &db, const ChequeKind &kind, const QDate &due, QString *error)
{
    return selectCheques(db, kind, u"outchk = 1 AND cashdate <= ?"_s, {due}, u"cashdate, checkno, recno"_s, true,
                         error);
}

std::optional<PrintRows> periodCheques(engine::Database &db, const ChequeKind &kind, const PeriodInputs &in,
                                       QString *error)
{
    const QString basis = basisField(in.basis);
    // %1 and %2 become column names chosen in code, while the four ? marks take the dates and
    // codes from params in exactly this order. Further conditions must append their mark and their
    // value together.
    QString where = u"%1 >= ? AND %1 <= ? AND %2 >= ? AND %2 <= ?"_s.arg(basis, kind.partnerField);
    QVariantList params{in.from, in.to, code(in.partnerFrom), code(in.partnerTo)};
    // State 3 adds no condition and so takes cheques of every state; 1 and 2 are compared with
    // outchk directly.
    if (in.state == 1 || in.state == 2) {
        where += u" AND outchk = ?"_s;
        params << in.state;
    }
    // The bank of the joined account: a cheque whose account is not on file drops out.
    if (!code(in.bank).isEmpty()) {
        where += u" AND accno = ? AND EXISTS (SELECT 1 FROM ACCOUNT a WHERE a.accno = CHECK_TABLE.accno)"_s;
        where.replace(u"CHECK_TABLE"_s, kind.table);
        params << code(in.bank);
    }
    const bool payable = kind.side == database::rules::SettlementSide::Payment;
    // The payable rows are fetched by recno because the sort below sets their final order; the
    // receivable rows get theirs here.
    const QString order = payable ? u"recno"_s : u"%1, checkno, recno"_s.arg(basis);
    auto list = selectCheques(db, kind, where, params, order, true, error);
    if (!list)
        return std::nullopt;
    // This runs before the payable sort, so under basis 3 a sort by cashdate compares the
    // pcashdate values just copied in. Only the list changes, not the register.
    if (in.basis == 3)
        for (size_t r = 0; r < list->rows.size(); ++r)
            list->set(r, u"cashdate"_s, list->at(r, u"pcashdate"_s));
    if (payable) {
        const int column = list->column(basisField(in.sort));
        // The sort must be stable: cheques with equal dates keep the recno order of the query.
        std::stable_sort(list->rows.begin(), list->rows.end(), [column](const QVariantList &a, const QVariantList &b) {
            const QDate x = a.at(column).toDate(), y = b.at(column).toDate();
            // The empty date sorts first.
            return !x.isValid() ? y.isValid() : y.isValid() && x < y;
        });
    }
    return list;
}

QVariantMap periodVariables(const ChequeKind &kind, const PeriodInputs &in)
{
    // The side decides the names under which the partner range is stored, since the two layouts
    // read different variables.
    const bool payable = kind.side == database::rules::SettlementSide::Payment;
    static const QStringList states{u"未兌"_s, u"已兌"_s, u"全部"_s};
    static const QStringList bases{u"依兌現日期"_s, u"依付票日期"_s, u"依預估兌現日期"_s};
    QVariantMap v;
    v[u"xBdayno"_s] = in.from;
    v[u"xEdayno"_s] = in.to;
    v[payable ? u"cBsupno"_s : u"cBctmno"_s] = in.partnerFrom;
    v[payable ? u"cEsupno"_s : u"cEctmno"_s] = in.partnerTo;
    v[u"cOutchk"_s] = in.state;
    v[u"cBankno"_s] = in.bank;
    v[u"nPtype"_s] = in.basis;
    // Choices count from 1 and the lists from 0: state 2 gives index 1, 已兌. An index outside the
    // list gives an empty text.
    v[u"cType"_s] = states.value(in.state - 1);
    v[u"cType1"_s] = bases.value(in.basis - 1);
    if (payable) {
        v[u"nStore"_s] = in.sort;
        v[u"cStore"_s] = bases.value(in.sort - 1);
    }
    return v;
}

std::optional<PrintRows> ageCheques(engine::Database &db, const QDate &start, int type, QString *error)
{
    // The report's type numbers run opposite to outchk: type 1 (cashed) selects outchk 2 and type
    // 2 (not cashed) selects outchk 1. Any other type takes all but state 3.
    const QString state = type == 1 ? u"outchk = 2"_s : type == 2 ? u"outchk = 1"_s : u"outchk <> 3"_s;
    return selectCheques(db, receivableKind(), u"cashdate >= ? AND "_s + state, {start}, u"cashdate, recno"_s, true,
                         error);
}

std::optional<PrintRows> chequesBetween(engine::Database &db, const QString &from, const QString &to, QString *error)
{
    // The cut to ten is what counts, as code() strips the padding again: "123456789012" becomes
    // "1234567890" and "AB" stays "AB". The comparison is between texts, not numbers.
    const auto ten = [](const QString &s) { return code(s.leftJustified(10, u' ', true)); };
    return selectCheques(db, payableKind(), u"checkno >= ? AND checkno <= ?"_s, {ten(from), ten(to)},
                         u"checkno, recno"_s, false, error);
}

std::optional<PrintRows> chequesNumbered(engine::Database &db, const QString &checkno, QString *error)
{
    return selectCheques(db, payableKind(), u"checkno = ?"_s, {code(checkno.leftJustified(10, u' ', true))}, u"recno"_s,
                         false, error);
}

QString yearText(const QDate &date, QChar dateFormat)
{
    if (!date.isValid())
        return {};
    // The offset is subtracted only for the era formats; the result is then filled with zeros to
    // four digits, so an era year of 113 reads "0113" and a Western 2024 stays "2024".
    int year = date.year();
    if (dateFormat != u'1' && dateFormat != u'2' && dateFormat != u'3')
        year -= runtime::EraYearOffset;
    return u"%1"_s.arg(year, 4, 10, QChar(u'0'));
}

// `row` must be a valid index into `cheques`, and the rows must come from the payable register,
// whose supno and remark fields are read here. The names are looked up for each call because
// chequesBetween joins none.
QVariantMap signVariables(engine::Database &db, const PrintRows &cheques, size_t row, QChar dateFormat)
{
    const auto text = [&](const QString &field) { return cheques.at(row, field).toString(); };
    const QDate issued = cheques.at(row, u"datadate"_s).toDate();
    const QDate due = cheques.at(row, u"cashdate"_s).toDate();
    // An empty date gives empty texts for month and day, matching yearText, so its parts print
    // blank together.
    const auto month = [](const QDate &d) { return d.isValid() ? twoDigits(d.month()) : QString(); };
    const auto day = [](const QDate &d) { return d.isValid() ? twoDigits(d.day()) : QString(); };
    QVariantMap v;
    v[u"lcCheckno"_s] = text(u"checkno"_s);
    v[u"lcSupno"_s] = text(u"supno"_s);
    v[u"lcSupname"_s] = nameOf(db, u"SUP"_s, u"supno"_s, text(u"supno"_s), u"supname"_s);
    v[u"lcAccno"_s] = text(u"accno"_s);
    v[u"lcAccname"_s] = nameOf(db, u"ACCOUNT"_s, u"accno"_s, text(u"accno"_s), u"accname"_s);
    v[u"lcBkaccno"_s] = nameOf(db, u"ACCOUNT"_s, u"accno"_s, text(u"accno"_s), u"bkaccno"_s);
    v[u"ldDatadate"_s] = issued;
    v[u"lcYear"_s] = yearText(issued, dateFormat);
    v[u"lcMonth"_s] = month(issued);
    v[u"lcDay"_s] = day(issued);
    v[u"ldCashdate"_s] = due;
    v[u"lcDYear"_s] = yearText(due, dateFormat);
    v[u"lcDMonth"_s] = month(due);
    v[u"lcDDay"_s] = day(due);
    v[u"lnAmount"_s] = cheques.at(row, u"amount"_s);
    v[u"lcRemark"_s] = text(u"remark"_s);
    return v;
}

} // namespace cheques
