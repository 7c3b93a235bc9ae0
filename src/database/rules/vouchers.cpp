/*
 * Checks, saves and deletes transfer vouchers (ACC with ACITEM) and cash vouchers (CASHACC with
 * CACITEM), and gives a saved cash voucher a balanced copy in ACC under the same number. The rule
 * functions work on amounts alone and return a refusal text, empty when there is nothing to
 * refuse. The writers need the caller's open transaction: they delete the rows of the number,
 * append the new ones and then check what the tables really hold. saveCashVoucher ends in
 * writeCashVoucherCopy, which builds the copy from the stored cash voucher. A failure after the
 * delete leaves the change half done, so the caller must roll back.
 */
#include "database/rules/vouchers.h"

#include "database/rules/ledger.h"
#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/catalogue.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

namespace {

// The tables of one kind of voucher.
struct VoucherTables
{
    QString header, lines;
};
const VoucherTables kTransfer{u"ACC"_s, u"ACITEM"_s};
const VoucherTables kCash{u"CASHACC"_s, u"CACITEM"_s};

// The number as the queries here bind it: without trailing blanks, a number read padded from its
// field and one typed short mean the same voucher. A number of blanks alone becomes empty, which
// numberRefusedForNew refuses.
QString key(const QString &accno)
{
    return engine::big5::rtrim(accno);
}

std::vector<detail::FieldValue> valuesOf(const QVariantMap &row)
{
    std::vector<detail::FieldValue> values;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        values.push_back({it.key(), it.value()});
    return values;
}

// The two sides are added before rounding, so a line with 100 and -100 counts as having no amount.
bool hasAmount(const VoucherAmounts &line)
{
    return !storedVoucherAmount(line.pricea + line.priceb).isZero();
}

std::optional<qint64> rowsOf(engine::Database &db, const QString &table, const QString &accno, QString *error)
{
    const QVariant n = db.scalar(u"SELECT count(*) FROM %1 WHERE accno = ?"_s.arg(table), {key(accno)}, error);
    // A count always yields a value, even 0, so an invalid one can only mean that the query
    // failed.
    if (!n.isValid())
        return std::nullopt;
    return n.toLongLong();
}

// Deletes all rows of the number, repeated headers included. Finding none is no failure, which
// lets the save functions call it for a new voucher as well.
bool removeVoucher(engine::Database &db, const VoucherTables &t, const QString &accno, QString *error)
{
    return db.exec(u"DELETE FROM %1 WHERE accno = ?"_s.arg(t.lines), {key(accno)}, error) &&
           db.exec(u"DELETE FROM %1 WHERE accno = ?"_s.arg(t.header), {key(accno)}, error);
}

// Stops at the first row that is refused and leaves the rows already appended in place; only the
// caller's rollback takes them away.
bool appendVoucher(engine::Database &db, const VoucherTables &t, const VoucherRows &voucher, QString *error)
{
    if (!detail::appendRow(db, t.header, valuesOf(voucher.header), error))
        return false;
    for (const QVariantMap &line : voucher.lines)
        if (!detail::appendRow(db, t.lines, valuesOf(line), error))
            return false;
    return true;
}

// The stored lines of a voucher as the rules read them, in line order.
std::optional<std::vector<VoucherAmounts>> storedLines(engine::Database &db, const QString &table, const QString &accno,
                                                       QString *error)
{
    // The field order matters: the positions 0 to 3 fill VoucherAmounts below. recno settles the
    // order of lines that share a line_no.
    const auto rows = detail::selectRows(db, table, {u"itemno"_s, u"memo"_s, u"pricea"_s, u"priceb"_s},
                                         u"WHERE accno = ? ORDER BY line_no, recno"_s, {key(accno)}, error);
    if (!rows)
        return std::nullopt;
    std::vector<VoucherAmounts> lines;
    for (const QVariantList &r : *rows)
        lines.push_back(
            {detail::trimmed(r.at(0)), detail::trimmed(r.at(1)), detail::number(r.at(2)), detail::number(r.at(3))});
    return lines;
}

// The totals of the voucher's stored header (the first of its number); nullopt with `error` when there is none.
std::optional<VoucherTotals> storedHeaderTotals(engine::Database &db, const QString &table, const QString &accno,
                                                QString *error)
{
    const auto rows = detail::selectRows(db, table, {u"tpricea"_s, u"tpriceb"_s},
                                         u"WHERE accno = ? ORDER BY recno LIMIT 1"_s, {key(accno)}, error);
    if (!rows)
        return std::nullopt;
    if (rows->empty()) {
        detail::fail(error, u"%1 %2: no header"_s.arg(table, key(accno)));
        return std::nullopt;
    }
    return VoucherTotals{detail::number(rows->front().at(0)), detail::number(rows->front().at(1))};
}

// True means refused, the opposite sense of the checks that return true on success; detail::fail
// returns false, hence the negation. A failed query refuses too, so a voucher is never changed
// while it is unknown whether it is a copy.
bool refuseCopy(engine::Database &db, const QString &accno, QString *error)
{
    const auto copy = isCashVoucherCopy(db, accno, error);
    if (!copy)
        return true;
    if (*copy)
        return !detail::fail(error, QString::fromUtf16(kCashVoucherCopy));
    return false;
}

bool numberRefusedForNew(engine::Database &db, const QString &accno, bool isNew, QString *error)
{
    if (key(accno).isEmpty())
        return !detail::fail(error, u"voucher without a number"_s);
    // A voucher being changed is expected to find its own header on file, so only a new one is
    // tested for a free number. The empty number above is refused for both.
    if (!isNew)
        return false;
    const auto free = voucherNumberFree(db, accno, error);
    if (!free)
        return true;
    if (!*free)
        return !detail::fail(error, QString::fromUtf16(kVoucherNumberUsed));
    return false;
}

} // namespace

// Amounts are rounded this way before they are added or compared, so that sums made in memory
// agree with sums of stored rows.
Decimal storedVoucherAmount(const Decimal &amount)
{
    return amount.round(kStoredAmountDecimals);
}

// Only a lone dash, with or without blanks around it, stands for no account; any other text, such
// as "-1", comes back unchanged with its blanks.
QString cleanedVoucherAccount(const QString &itemno)
{
    return itemno.trimmed() == u"-"_s ? QString() : itemno;
}

// Rule "0" keeps only lines with both an account and an amount. Rule "1" drops a line that has
// just one of the two, so a line with neither stays. Rule "2" drops only lines with neither, and
// any other rule drops nothing.
bool dropsVoucherLine(const QString &rule, const VoucherAmounts &line)
{
    const bool account = !cleanedVoucherAccount(line.itemno).trimmed().isEmpty();
    const bool amount = hasAmount(line);
    if (rule == u"0"_s)
        return !account || !amount;
    if (rule == u"1"_s)
        return account != amount;
    if (rule == u"2"_s)
        return !account && !amount;
    return false;
}

VoucherTotals voucherTotals(const std::vector<VoucherAmounts> &lines)
{
    VoucherTotals t;
    for (const VoucherAmounts &l : lines) {
        t.pricea += storedVoucherAmount(l.pricea);
        t.priceb += storedVoucherAmount(l.priceb);
    }
    return t;
}

QString transferTotalsRefusal(const VoucherTotals &totals)
{
    // The blank test comes first because 0 against 0 would pass as balanced. Once the totals are
    // known to be equal, the sign of one side is enough: -50 against -50 is refused as negative.
    if (totals.pricea.isZero() && totals.priceb.isZero())
        return QString::fromUtf16(kVoucherBlank);
    if (totals.pricea != totals.priceb)
        return QString::fromUtf16(kVoucherUnbalanced);
    if (totals.pricea.isNegative())
        return QString::fromUtf16(kVoucherNegative);
    return {};
}

// A cash voucher need not balance, but a line may carry an amount on one side only. Totals of -50
// and 100 pass, since one positive side is enough; -50 and 0 are refused.
QString cashLinesRefusal(const std::vector<VoucherAmounts> &lines)
{
    for (const VoucherAmounts &l : lines)
        if (!storedVoucherAmount(l.pricea).isZero() && !storedVoucherAmount(l.priceb).isZero())
            return QString::fromUtf16(kCashBothAmounts);
    const VoucherTotals t = voucherTotals(lines);
    // Two zero totals would also meet the next test, so this one must come first to give the
    // message for a blank voucher.
    if (t.pricea.isZero() && t.priceb.isZero())
        return QString::fromUtf16(kVoucherBlank);
    if (t.pricea.sign() <= 0 && t.priceb.sign() <= 0)
        return QString::fromUtf16(kCashNegative);
    return {};
}

QString cashRuleRefusal(const std::vector<VoucherAmounts> &lines, const QString &mark, const QString &cashAccount)
{
    // A blank mark or "0" switches the rule off.
    if (mark.trimmed().isEmpty() || mark == u"0"_s)
        return {};
    Decimal marked, cash;
    for (const VoucherAmounts &l : lines) {
        const Decimal net = storedVoucherAmount(l.pricea) - storedVoucherAmount(l.priceb);
        // The two tests are independent, so a line on the cash account whose memo starts with the
        // mark counts in both sums.
        if (l.memo.trimmed().startsWith(mark))
            marked += net;
        if (engine::big5::equal(l.itemno, cashAccount))
            cash += net;
    }
    // Signs are ignored because the two sums normally lie on opposite sides: a marked line with
    // pricea 100 nets 100, the cash line with priceb 100 nets -100, and the voucher passes. With
    // no line in either sum, 0 equals 0 and it passes too.
    if (marked.abs() == cash.abs())
        return {};
    return u"S現金傳票中，現金科目須等於對方科目(有作 ["_s + mark + u"]號) 的合計"_s;
}

QString lineCountRefusal(int lines, bool cashVoucher)
{
    const int most = cashVoucher ? kMaxCashVoucherLines : kMaxVoucherLines;
    if (lines <= most)
        return {};
    return u"S傳票項次最多%1筆,不可存檔"_s.arg(most);
}

// Gives the one line that balances a cash voucher: totals of 300 and 100 need 200 in priceb,
// totals of 100 and 300 need 200 in pricea. Equal totals leave both at 0.
VoucherTotals cashLineAmounts(const VoucherTotals &cashTotals)
{
    const Decimal net = cashTotals.pricea - cashTotals.priceb;
    VoucherTotals t;
    if (net.sign() > 0)
        t.priceb = net;
    else if (net.sign() < 0)
        t.pricea = -net;
    return t;
}

// --- the writer ------------------------------------------------------------------------------------------------

std::optional<bool> voucherNumberFree(engine::Database &db, const QString &accno, QString *error)
{
    // Both kinds share one range of numbers, so both header tables are asked. Lines left without a
    // header do not make a number used.
    for (const QString &table : {kTransfer.header, kCash.header}) {
        const auto n = rowsOf(db, table, accno, error);
        if (!n)
            return std::nullopt;
        if (*n > 0)
            return false;
    }
    return true;
}

std::optional<bool> isCashVoucherCopy(engine::Database &db, const QString &accno, QString *error)
{
    // No mark in ACC tells a copy from an ordinary voucher; a header of the same number in CASHACC
    // does.
    const auto n = rowsOf(db, kCash.header, accno, error);
    if (!n)
        return std::nullopt;
    return *n > 0;
}

bool checkStoredTransferVoucher(engine::Database &db, const QString &accno, QString *error)
{
    const auto lines = storedLines(db, kTransfer.lines, accno, error);
    // The header is read only when the lines could be read, so the first error stands and the
    // single test below covers both failures.
    const auto header = lines ? storedHeaderTotals(db, kTransfer.header, accno, error) : std::nullopt;
    if (!header)
        return false;
    if (const QString tooMany = lineCountRefusal(int(lines->size()), false); !tooMany.isEmpty())
        return detail::fail(error, tooMany);
    const VoucherTotals t = voucherTotals(*lines);
    if (const QString refusal = transferTotalsRefusal(t); !refusal.isEmpty())
        return detail::fail(error, refusal);
    // Balanced lines are not enough: the header's stored totals must also equal the sums of the
    // lines, side by side.
    if (header->pricea != t.pricea || header->priceb != t.priceb)
        return detail::fail(error, QString::fromUtf16(kVoucherUnbalanced));
    return true;
}

bool checkStoredCashVoucher(engine::Database &db, const QString &accno, QString *error)
{
    const auto lines = storedLines(db, kCash.lines, accno, error);
    const auto header = lines ? storedHeaderTotals(db, kCash.header, accno, error) : std::nullopt;
    if (!header)
        return false;
    if (const QString tooMany = lineCountRefusal(int(lines->size()), true); !tooMany.isEmpty())
        return detail::fail(error, tooMany);
    if (const QString refusal = cashLinesRefusal(*lines); !refusal.isEmpty())
        return detail::fail(error, refusal);
    const VoucherTotals t = voucherTotals(*lines);
    // The two sides are compared separately with the header and not with each other, as a cash
    // voucher may hold 300 against 100.
    if (header->pricea != t.pricea || header->priceb != t.priceb)
        return detail::fail(error, QString::fromUtf16(kVoucherUnbalanced));
    return true;
}

bool saveTransferVoucher(engine::Database &db, const VoucherRows &voucher, bool isNew, QString *error)
{
    const QString accno = voucher.header.value(u"accno"_s).toString();
    // These refusals, like the line count below, come before the delete, so a refused voucher
    // leaves the stored rows untouched.
    if (!detail::requireTransaction(db, error) || numberRefusedForNew(db, accno, isNew, error) ||
        refuseCopy(db, accno, error))
        return false;
    if (const QString tooMany = lineCountRefusal(int(voucher.lines.size()), false); !tooMany.isEmpty())
        return detail::fail(error, tooMany);
    // The check reads the rows back by number, so it judges the amounts as the fields stored them.
    // A line that carries another accno than the header is missing from those sums.
    return removeVoucher(db, kTransfer, accno, error) && appendVoucher(db, kTransfer, voucher, error) &&
           checkStoredTransferVoucher(db, accno, error);
}

bool deleteTransferVoucher(engine::Database &db, const QString &accno, QString *error)
{
    // A copy is refused here; it goes only through deleteCashVoucher or deleteCashVoucherCopy,
    // which do not call refuseCopy.
    if (!detail::requireTransaction(db, error) || refuseCopy(db, accno, error))
        return false;
    return removeVoucher(db, kTransfer, accno, error);
}

// Builds the ACC copy from the stored cash voucher, not from the caller's data, so the cash rows
// must be written first. It can be run again, since it replaces the copy on file.
bool writeCashVoucherCopy(engine::Database &db, const QString &accno, QString *error)
{
    if (!detail::requireTransaction(db, error) || !checkStoredCashVoucher(db, accno, error))
        return false;
    const auto header = detail::selectRows(
        db, kCash.header, {u"accno"_s, u"titleno"_s, u"accdate"_s, u"indate"_s, u"pno"_s, u"memo"_s, u"caitemno"_s},
        u"WHERE accno = ? ORDER BY recno LIMIT 1"_s, {key(accno)}, error);
    if (!header)
        return false;
    const engine::TableDef *lineTable = db.table(kCash.lines);
    if (!lineTable)
        return detail::fail(error, u"CACITEM is not in the catalogue"_s);
    QStringList fields;
    // The field list comes from the catalogue, so each catalogued field of CACITEM is passed on
    // under its own name to the ACITEM row.
    for (const engine::FieldDef &f : lineTable->fields)
        fields << f.name;
    const auto lines =
        detail::selectRows(db, kCash.lines, fields, u"WHERE accno = ? ORDER BY line_no, recno"_s, {key(accno)}, error);
    const auto amounts = lines ? storedLines(db, kCash.lines, accno, error) : std::nullopt;
    if (!amounts)
        return false;
    // front() needs a row; checkStoredCashVoucher has already failed the call if the number has no
    // header.
    const QVariantList &h = header->front();
    const VoucherTotals totals = voucherTotals(*amounts);
    // With the balancing line added, both sides of the copy come to the larger total: for 300 and
    // 100 the line adds 200 to priceb, and both header totals are 300.
    const Decimal larger = std::max(totals.pricea, totals.priceb);

    VoucherRows copy;
    copy.header = {{u"accno"_s, h.at(0)},
                   {u"titleno"_s, h.at(1)},
                   {u"accdate"_s, h.at(2)},
                   {u"indate"_s, h.at(3)},
                   {u"pno"_s, h.at(4)},
                   {u"memo"_s, h.at(5)},
                   {u"tpricea"_s, QVariant::fromValue(larger)},
                   {u"tpriceb"_s, QVariant::fromValue(larger)}};
    for (const QVariantList &r : *lines) {
        QVariantMap line;
        for (int i = 0; i < fields.size(); ++i)
            line.insert(fields.at(i), r.at(i));
        copy.lines.push_back(line);
    }
    if (!lines->empty()) {
        // This refers to an element of copy.lines, so it must not be used after the push_back
        // below, which may move the elements.
        const QVariantMap &first = copy.lines.front();
        const VoucherTotals cash = cashLineAmounts(totals);
        // The cash line takes the header's cash account and memo and is numbered one past the
        // count of lines: 4 after three lines. It is added even when the totals are equal and both
        // its amounts are 0.
        QVariantMap line{{u"accno"_s, h.at(0)},
                         {u"line_no"_s, QVariant::fromValue(Decimal::fromInt(qint64(lines->size()) + 1))},
                         {u"itemno"_s, h.at(6)},
                         {u"memo"_s, h.at(5)},
                         {u"pricea"_s, QVariant::fromValue(cash.pricea)},
                         {u"priceb"_s, QVariant::fromValue(cash.priceb)}};
        // The header gives no values for these fields of the cash line, so they are taken from the
        // voucher's first line.
        for (const char16_t *f : {u"accdate", u"indate", u"deptno", u"caseno", u"checkno", u"dbtno", u"rdbtno"})
            line.insert(QString::fromUtf16(f), first.value(QString::fromUtf16(f)));
        copy.lines.push_back(line);
    }
    // The added cash line counts towards the limit of a transfer voucher. Testing here refuses the
    // copy before the one on file is deleted.
    if (const QString tooMany = lineCountRefusal(int(copy.lines.size()), false); !tooMany.isEmpty())
        return detail::fail(error, tooMany);
    return removeVoucher(db, kTransfer, accno, error) && appendVoucher(db, kTransfer, copy, error) &&
           checkStoredTransferVoucher(db, accno, error);
}

bool saveCashVoucher(engine::Database &db, const VoucherRows &voucher, bool isNew, QString *error)
{
    const QString accno = voucher.header.value(u"accno"_s).toString();
    if (!detail::requireTransaction(db, error) || numberRefusedForNew(db, accno, isNew, error))
        return false;
    if (const QString tooMany = lineCountRefusal(int(voucher.lines.size()), true); !tooMany.isEmpty())
        return detail::fail(error, tooMany);
    // The order is fixed: the copy is made from the cash rows just stored, and it is
    // writeCashVoucherCopy that checks them.
    return removeVoucher(db, kCash, accno, error) && appendVoucher(db, kCash, voucher, error) &&
           writeCashVoucherCopy(db, accno, error);
}

bool deleteCashVoucherCopy(engine::Database &db, const QString &accno, QString *error)
{
    // The cash voucher itself stays. CASHACC is not asked, so the caller must pass the number of a
    // cash voucher: the ACC rows of any number given are deleted.
    return detail::requireTransaction(db, error) && removeVoucher(db, kTransfer, accno, error);
}

bool deleteCashVoucher(engine::Database &db, const QString &accno, QString *error)
{
    // The voucher and its copy go together; if the second delete fails, the first is undone only
    // by the caller's rollback.
    return detail::requireTransaction(db, error) && removeVoucher(db, kCash, accno, error) &&
           removeVoucher(db, kTransfer, accno, error);
}

} // namespace database::rules
