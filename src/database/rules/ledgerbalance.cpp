/*
 * Supplies the figures and keys from which ledger balances and statements are put together.
 * lineSums adds up ACITEM per account over a date range, and a Side, taken from the class or from
 * the account's sign, then decides how debit and credit become one signed amount. Keys are padded
 * to fixed widths so that they sort by column and can be cut apart again. Where a function returns
 * an optional and takes an error, nullopt means the read failed, not that nothing was found.
 */
#include "database/rules/ledgerbalance.h"

#include "database/rules/ledger.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/catalogue.h"
#include "runtime/settings.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

namespace {

const QString kGeneralDetail = u"000"_s;

// Year first and zero-padded, so comparing these texts in SQL orders them as dates.
QString dateText(const QDate &d)
{
    return d.toString(u"yyyy-MM-dd"_s);
}

int storedDecimals(engine::Database &db, const QString &table, const QString &field)
{
    const engine::TableDef *t = db.table(table);
    const engine::FieldDef *f = t ? t->field(field) : nullptr;
    // A table or field the catalogue does not know counts as having the ledger's stored decimals.
    return f ? f->decimals : kStoredAmountDecimals;
}

QDate lineDateExtreme(engine::Database &db, const char16_t *fn)
{
    // Blank dates are excluded because an empty text sorts before any date and would win MIN. With
    // no dated line the aggregate is NULL, which becomes an invalid QDate.
    const QVariant v = db.scalar(u"SELECT %1(accdate) FROM ACITEM WHERE accdate <> ''"_s.arg(QString::fromUtf16(fn)));
    return v.isValid() && !v.isNull() ? QDate::fromString(v.toString(), Qt::ISODate) : QDate();
}

} // namespace

QString generalViewCode(const QString &code)
{
    // Padding first keeps the detail part in its columns for short codes: "1101-001" becomes
    // "1101-000", and "11" becomes "11", three blanks and "000".
    return engine::big5::pad(code, kAccountCodeWidth).left(5) + kGeneralDetail;
}

QString viewCode(const QString &code, bool generalView)
{
    return generalView ? generalViewCode(code) : code;
}

QString statementKey(const QString &kindno, const QString &code)
{
    // Both parts take their full width, as keyClass and keyAccount cut by position; without the
    // padding a short class would shift the account.
    return engine::big5::pad(kindno, kClassWidth) + engine::big5::pad(code, kAccountCodeWidth);
}

QString statementKey(const QString &code)
{
    // This form has no class in front, so keyClass and keyAccount do not apply to it.
    return engine::big5::pad(code, kAccountCodeWidth);
}

QString keyClass(const QString &key)
{
    return engine::big5::rtrim(engine::big5::mid(key, 1, kClassWidth));
}

QString keyAccount(const QString &key)
{
    // Positions count from 1, so the account starts right after the class; trimming takes the
    // key's padding off again.
    return engine::big5::rtrim(engine::big5::mid(key, kClassWidth + 1, kAccountCodeWidth));
}

Side classSide(const QString &kindno)
{
    const QString k = engine::big5::rtrim(kindno);
    // Classes starting with 2 or 3 are credit whatever follows, but 41 and 71 must match exactly:
    // "21" and "41" are credit, "42" and "51" debit.
    if (k.startsWith(u'2') || k.startsWith(u'3') || k == u"41"_s || k == u"71"_s)
        return Side::Credit;
    return Side::Debit;
}

Side bookSide(const QString &shortSign)
{
    return isCreditSide(shortSign) ? Side::Credit : Side::Debit;
}

Decimal statementAmount(Side side, const Decimal &debit, const Decimal &credit)
{
    // Takes one column, not the difference: on the debit side, debit 100 with credit 30 gives 100,
    // and debit 0 with credit 30 gives -30. bookBalance gives 70 for the first pair.
    if (side == Side::Debit)
        return debit.isZero() ? -credit : debit;
    return credit.isZero() ? -debit : credit;
}

Decimal bookBalance(Side side, const Decimal &debit, const Decimal &credit)
{
    return side == Side::Debit ? debit - credit : credit - debit;
}

bool isLeftOut(ClosingVouchers rule, const QString &accno)
{
    // lineSums states the same tests in SQL, so the two must change together. The first character
    // of the number is ignored, and whatever the eight-nines test leaves out, the seven-nines test
    // leaves out too.
    switch (rule) {
    case ClosingVouchers::Taken:
        return false;
    case ClosingVouchers::LeftOutOfTrialBalance:
        return engine::big5::mid(accno, 2, 7) == u"9999999"_s;
    case ClosingVouchers::LeftOutOfIncomeStatement:
        return engine::big5::mid(accno, 2, 8) == u"99999999"_s;
    }
    return false;
}

ClosingVouchers incomeStatementVouchers()
{
    return runtime::getNmark(u'3', 249, 1) == u"1"_s ? ClosingVouchers::Taken
                                                     : ClosingVouchers::LeftOutOfIncomeStatement;
}

bool periodicInventory()
{
    return runtime::getNmark(u'3', 241, 1) == u"1"_s;
}

bool trialStockAdjustment()
{
    return periodicInventory() && runtime::getNmark(u'3', 247, 1) == u"1"_s;
}

TrialStockAccounts trialStockAccounts()
{
    const auto account = [](LedgerRole role) {
        const QString code = settingsAccount(role);
        // Cost of sales and purchases have no fixed code, so blank settings give an empty account;
        // four blanks before the hyphen keep the code at its full eight characters.
        return code.isEmpty() ? u"    -"_s + kGeneralDetail : code;
    };
    return {account(LedgerRole::Inventory), account(LedgerRole::CostOfSales), account(LedgerRole::Purchases)};
}

std::optional<bool> hasStockValues(engine::Database &db, QString *error)
{
    const QVariant n = db.scalar(u"SELECT EXISTS (SELECT 1 FROM TOTST)"_s, {}, error);
    // EXISTS yields 0 or 1 even for an empty table, so an invalid value can only mean that the
    // query failed.
    if (!n.isValid())
        return std::nullopt;
    return n.toLongLong() != 0;
}

Decimal periodStartStock(engine::Database &db)
{
    // The first row in date order, the earlier stored first among rows of one date (as the date tag finds it).
    const auto rows =
        detail::selectRows(db, u"TOTST"_s, {u"stvalue"_s}, u"ORDER BY datadate, recno LIMIT 1"_s, {}, nullptr);
    return rows && !rows->empty() ? detail::number(rows->front().at(0)) : Decimal();
}

std::optional<Decimal> stockOn(engine::Database &db, const QDate &day)
{
    if (!day.isValid())
        return std::nullopt;
    const auto rows = detail::selectRows(db, u"TOTST"_s, {u"stvalue"_s}, u"WHERE datadate = ? ORDER BY recno LIMIT 1"_s,
                                         {dateText(day)}, nullptr);
    // No row for the day is kept apart from a stored value of 0, which is returned as a figure.
    if (!rows || rows->empty())
        return std::nullopt;
    return detail::number(rows->front().at(0));
}

const ChartAccount *Chart::find(const QString &code) const
{
    // Trailing blanks are dropped to match the trimmed keys readChart stores. The pointer leads
    // into accounts, so it lasts only as long as the chart lives and that list is unchanged.
    const auto it = byCode.constFind(engine::big5::rtrim(code));
    return it == byCode.constEnd() ? nullptr : &accounts.at(*it);
}

std::optional<Chart> readChart(engine::Database &db, QString *error)
{
    const auto rows = detail::selectRows(
        db, u"ITEMS"_s, {u"itemno"_s, u"itemname"_s, u"short"_s, u"kindno"_s, u"remaina"_s, u"remainb"_s},
        u"ORDER BY recno"_s, {}, error);
    if (!rows)
        return std::nullopt;
    Chart chart;
    chart.accounts.reserve(rows->size());
    for (const QVariantList &r : *rows) {
        chart.accounts.push_back({detail::trimmed(r.at(0)), detail::trimmed(r.at(1)), detail::trimmed(r.at(2)),
                                  detail::trimmed(r.at(3)), detail::number(r.at(4)), detail::number(r.at(5))});
        // Of rows sharing a code, the first stored is the one find returns, though accounts keeps
        // them all. The index holds positions, not pointers, so it stays right when the chart is
        // moved or copied.
        if (!chart.byCode.contains(chart.accounts.back().itemno))
            chart.byCode.insert(chart.accounts.back().itemno, chart.accounts.size() - 1);
    }
    return chart;
}

std::optional<QHash<QString, QString>> readClassNames(engine::Database &db, QString *error)
{
    const auto rows = detail::firstRowOfEach(db, u"KIND"_s, u"kindno"_s, {u"kindname"_s}, error);
    if (!rows)
        return std::nullopt;
    QHash<QString, QString> names;
    for (auto it = rows->cbegin(); it != rows->cend(); ++it)
        names.insert(it.key(), detail::trimmed(it.value().at(0)));
    return names;
}

// Gives the total of statementAmount over the single lines, from sums alone. Lines of debit/credit
// 100/0, 0/30 and 50/20 make a debit of 150 and a credit without debit of 30, so 120, as 100 - 30
// + 50 does; the plain difference would be 100.
Decimal LineSums::amount(Side side) const
{
    // Line by line a debit-natured line counts its debit, or minus its credit when it has no debit.
    return side == Side::Debit ? debit - creditWithoutDebit : credit - debitWithoutCredit;
}

std::optional<std::vector<AccountSums>> lineSums(engine::Database &db, const QDate &from, const QDate &to,
                                                 ClosingVouchers rule, QString *error)
{
    // Conditions and parameters are appended in pairs, since the placeholders are bound by order.
    // An invalid date leaves its end of the range open.
    QStringList where;
    QVariantList params;
    if (from.isValid()) {
        where << u"accdate >= ?"_s;
        params << dateText(from);
    }
    if (to.isValid()) {
        where << u"accdate <= ?"_s;
        params << dateText(to);
    }
    // The voucher numbers are ASCII: their characters are their bytes.
    if (rule == ClosingVouchers::LeftOutOfTrialBalance) {
        where << u"substr(accno, 2, 7) <> ?"_s;
        params << u"9999999"_s;
    } else if (rule == ClosingVouchers::LeftOutOfIncomeStatement) {
        where << u"substr(accno, 2, 8) <> ?"_s;
        params << u"99999999"_s;
    }
    // Each figure is a sum of one stored column (exact on the stored units), over the rows the filter names.
    const QString sql = u"SELECT itemno, SUM(pricea), SUM(priceb), SUM(priceb) FILTER (WHERE pricea = 0), "
                        u"SUM(pricea) FILTER (WHERE priceb = 0) FROM ACITEM %1 GROUP BY itemno COLLATE BINARY"_s.arg(
                            where.isEmpty() ? QString() : u"WHERE "_s + where.join(u" AND "_s));
    engine::Statement st = db.prepare(sql, error);
    if (!st)
        return std::nullopt;
    st.bindAll(params);
    // The sums arrive as whole stored units, so each needs its column's decimals: 12345 units at 2
    // decimals are 123.45.
    const int da = storedDecimals(db, u"ACITEM"_s, u"pricea"_s), db_ = storedDecimals(db, u"ACITEM"_s, u"priceb"_s);
    std::vector<AccountSums> out;
    while (st.step()) {
        // The text is fetched before its byte count, so the count belongs to the UTF-8 form.
        // SQLite keeps the pointer valid only until the next step; fromUtf8 copies it in time.
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0));
        // A filtered SUM that matches no line is NULL, which SQLite reads out as the integer 0, so
        // it needs no case of its own.
        const auto units = [&](int col, int decimals) {
            return Decimal(sqlite3_column_int64(st.get(), col), decimals);
        };
        out.push_back({engine::big5::rtrim(QString::fromUtf8(p, sqlite3_column_bytes(st.get(), 0))),
                       {units(1, da), units(2, db_), units(3, db_), units(4, da)}});
    }
    // step ends the loop on an error as well as after the last row; without this check, sums cut
    // short would pass for complete ones.
    if (!st.ok()) {
        detail::fail(error, st.error());
        return std::nullopt;
    }
    return out;
}

QDate earliestLineDate(engine::Database &db)
{
    return lineDateExtreme(db, u"MIN");
}

QDate latestLineDate(engine::Database &db)
{
    return lineDateExtreme(db, u"MAX");
}

std::optional<bool> hasVoucherLines(engine::Database &db, QString *error)
{
    const QVariant n = db.scalar(u"SELECT EXISTS (SELECT 1 FROM ACITEM)"_s, {}, error);
    if (!n.isValid())
        return std::nullopt;
    return n.toLongLong() != 0;
}

bool codeLess(const QString &a, const QString &b)
{
    // Strictly less, so equal codes are unordered both ways, as sorting requires.
    return engine::big5::compare(a, b) < 0;
}

} // namespace database::rules
