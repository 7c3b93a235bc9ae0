/*
 * Turns unposted documents into ledger vouchers by way of a posting template. load() and
 * typeDocument() fill the document list, ticks choose from it, and generate() makes the voucher
 * lines, which insertLine() and deleteLine() may then change. save() calls prepareSave() for the
 * tests and the numbers, then writes the transfer's own rows, the vouchers and the documents'
 * voucher numbers in one transaction. The RunMember supplies the table names, field names and
 * rules, so the same steps serve different kinds of document. Voucher groups hold indexes into
 * m_lines, so the lines must stay as they are from prepareSave() to the end of save().
 */
#include "posting/postingrun.h"

#include "database/rules/currency.h"
#include "database/rules/tablerows.h"
#include "database/rules/vouchers.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/numbering.h"
#include "runtime/settings.h"

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;
namespace detail = database::rules::detail;

namespace posting {

namespace {

const QString kNotOnFile = u"此資料不在檔內"_s;
const QString kAgain = u",請重新輸入"_s;
const QString kListed = u"S此單據已在明細中"_s;
const QString kGenerateAgain = u"W選取、分錄代號或傳票產生方式已變更,請重新產生傳票"_s;
const QString kBadFormat = u"W傳票編號格式(總帳設定)須為 0、2 或 3,自行輸入的編號無法轉帳"_s;
const QString kSaveFailed = u"S存檔不成功,請重存!"_s;
const QString kCompany = u"00"_s;

// The first row in file order whose C(10) field `keyField` holds `key`, as a seek on its tag finds it.
std::optional<std::vector<QVariantList>> firstRowOf(engine::Database &db, const QString &table, const QString &keyField,
                                                    const QString &key, const QStringList &fields, QString *error)
{
    // Callers tell two cases apart: no value is a failed read with `error` set, an empty vector is
    // a key that is not on file. recno order with LIMIT 1 makes the earliest row win where a
    // number is held twice.
    return detail::selectRows(db, table, fields, u"WHERE %1 = ? ORDER BY recno LIMIT 1"_s.arg(keyField),
                              {engine::big5::key(key, 10)}, error);
}

Decimal divisor105()
{
    // Built from text so the divisor is exactly 1.05, which a binary floating-point number cannot
    // hold.
    return Decimal::fromString(u"1.05"_s);
}

// Compares the two codes cut to 4, so template account "1234" matches a partner's "1234005". A
// blank `b` matches nothing; without that test a partner with no account could blank out a
// template line's account.
bool sameHeading(const QString &a, const QString &b)
{
    const QString x = engine::big5::rtrim(b);
    return !x.isEmpty() && engine::big5::cut(a, 4) == engine::big5::cut(x, 4);
}

QVariant v(const Decimal &d)
{
    return QVariant::fromValue(d);
}

// Overwrites the value where it stands, so the order of the columns is kept. A field that the row
// lacks is not added.
void replace(PostingRun::FieldValues &row, const QString &field, const QVariant &value)
{
    for (auto &[name, held] : row)
        if (name == field)
            held = value;
}

} // namespace

RunSettings RunSettings::fromSettings()
{
    // Flags are on for "1", except kind1TransferDate, which is on for "0". Two pairs of goods-tax
    // settings are read, and goodsTaxApplies() and goodsTaxes() choose between them by the
    // member's inputTax.
    RunSettings s;
    s.decimals = runtime::amountDecimals();
    s.twoPart = runtime::get2mark(347, 1) == u"1"_s;
    s.kind1TransferDate = runtime::getNmark(u'4', 241, 1) == u"0"_s;
    s.convert = runtime::getNmark(u'4', 247, 1) == u"1"_s;
    s.format = runtime::getNmark(u'3', 243, 1);
    s.goodsTax = runtime::getNmark(u'4', 367, 1) == u"1"_s;
    s.taxGoods = runtime::getNmark(u'4', 378, 10);
    s.inputGoodsTax = runtime::getNmark(u'4', 366, 1) == u"1"_s;
    s.inputTaxGoods = runtime::getNmark(u'4', 368, 10);
    return s;
}

// Takes the tax out of a tax-included total: the net is total / 1.05, the tax is the rest rounded
// to a whole number, and the amount is recomputed from that tax so that amount + tax equals the
// total. With 1000 and 2 decimals: net 952.38, tax 47.62 rounded to 48, amount 952. Should the
// division give no value, the net is the total and the tax 0.
Split twoPartSplit(const Decimal &total, int decimals)
{
    const Decimal net = total.divided(divisor105(), decimals).value_or(total);
    Split s;
    s.tax = (total - net).round(0);
    s.amount = total - s.tax;
    return s;
}

// The tax is 5 % of the total itself, rounded to a whole number, not the part above total / 1.05.
// A total of 1000 gives tax 50 and amount 950, where twoPartSplit() gives 48 and 952, so the two
// rules cannot stand in for one another.
Split purchaseTwoPartSplit(const Decimal &total, int decimals)
{
    Split s;
    s.tax = (total * Decimal::fromString(u"0.05"_s)).round(0);
    s.amount = (total - s.tax).round(decimals);
    return s;
}

QString memoName(const QString &name)
{
    return engine::big5::pad(name, 8);
}

// TotalLessCash has no field of its own and is worked out at each call: total 1000 with cash 300
// gives 700. None gives a default Decimal, so a source without an amount adds nothing.
Decimal RunDocument::value(Amount a) const
{
    switch (a) {
    case Amount::BeforeTax:
        return amount;
    case Amount::Tax:
        return tax;
    case Amount::Total:
        return total;
    case Amount::Discount:
        return discount;
    case Amount::Freight:
        return freight;
    case Amount::Cash:
        return cash;
    case Amount::Cheques:
        return cheques;
    case Amount::Returns:
        return returns;
    case Amount::Advance:
        return advance;
    case Amount::TotalLessCash:
        return total - cash;
    case Amount::None:
        break;
    }
    return {};
}

// The counterpart of value() for amounts that have a field. TotalLessCash and None are passed over
// silently, since the first follows from total and cash; to change it, set those two.
void RunDocument::set(Amount a, const Decimal &value)
{
    Decimal *to = nullptr;
    switch (a) {
    case Amount::BeforeTax:
        to = &amount;
        break;
    case Amount::Tax:
        to = &tax;
        break;
    case Amount::Total:
        to = &total;
        break;
    case Amount::Discount:
        to = &discount;
        break;
    case Amount::Freight:
        to = &freight;
        break;
    case Amount::Cash:
        to = &cash;
        break;
    case Amount::Cheques:
        to = &cheques;
        break;
    case Amount::Returns:
        to = &returns;
        break;
    case Amount::Advance:
        to = &advance;
        break;
    case Amount::TotalLessCash:
    case Amount::None:
        break;
    }
    if (to)
        *to = value;
}

PostingRun::PostingRun(engine::DataSession &session, const RunMember &member, const RunSettings &settings)
    : m_session(session), m_member(member), m_settings(settings)
{
}

// The same list must go to the SELECT and to fillRowFrom(), which finds each column by its place
// here. Members without a tax kind, invoice or month leave that name empty, and an empty name must
// not reach the SQL.
QStringList PostingRun::documentFields() const
{
    const RunMember &m = m_member;
    QStringList f{m.numberField, m.partnerField, u"accno"_s, m.dateField, u"exrate"_s, u"curtype"_s};
    for (const AmountField &a : m.amounts)
        f << a.field;
    for (const QString &optional : {m.taxKindField, m.invoiceField, m.monthField})
        if (!optional.isEmpty())
            f << optional;
    return f;
}

void PostingRun::fillRowFrom(RunDocument &row, const QStringList &fields, const QVariantList &r) const
{
    const auto at = [&](const QString &field) {
        // An unnamed or unselected field reads as an empty QVariant instead of indexing the row at
        // -1, so one reader serves members with and without the optional fields.
        const qsizetype i = field.isEmpty() ? -1 : fields.indexOf(field);
        return i < 0 ? QVariant() : r.at(i);
    };
    // Starting from a fresh document also drops the tick, which is why typeDocument() copies it
    // back after this call.
    row = RunDocument();
    row.number = detail::trimmed(at(m_member.numberField));
    row.partner = detail::trimmed(at(m_member.partnerField));
    row.accno = detail::trimmed(at(u"accno"_s));
    row.date = at(m_member.dateField).toDate();
    row.exrate = detail::number(at(u"exrate"_s));
    row.curtype = detail::trimmed(at(u"curtype"_s));
    for (const AmountField &a : m_member.amounts) {
        const Decimal stored = detail::number(at(a.field));
        // A listDecimals of 0 or more rounds the stored figures as they enter the list, and every
        // later sum works on the rounded ones; a negative value keeps them as stored.
        row.set(a.amount, m_member.listDecimals >= 0 ? stored.round(m_member.listDecimals) : stored);
    }
    row.taxmark = detail::number(at(m_member.taxKindField)).toString(0).toInt();
    row.invoice = detail::trimmed(at(m_member.invoiceField));
    row.month = detail::trimmed(at(m_member.monthField));
    // The split needs the member's rule, the setting and tax kind 2 together. It replaces amount
    // and tax and leaves the total, and applyGoodsTax(), which runs later, may replace both again.
    if (m_member.twoPartSplit && m_settings.twoPart && row.taxmark == 2) {
        const Split s = m_member.twoPartRule(row.total, m_settings.decimals);
        row.amount = s.amount;
        row.tax = s.tax;
    }
}

bool PostingRun::goodsTaxApplies() const
{
    return !m_member.goodsLines.isEmpty() && (m_member.inputTax ? m_settings.inputGoodsTax : m_settings.goodsTax);
}

// Adds up, by document number, the lines whose goods number stands for the tax. An empty `number`
// reads the lines of all documents in one query, a given one those of that document. An empty map
// means there is nothing to apply; no value means the read failed.
std::optional<std::map<QString, Decimal>> PostingRun::goodsTaxes(const QString &number, QString *error) const
{
    std::map<QString, Decimal> taxes;
    if (!goodsTaxApplies())
        return taxes;
    QString where = u"WHERE goodno = ?"_s;
    // The parameters follow the order of the placeholders: the goods number first, then the
    // document number where one is given.
    QVariantList params{engine::big5::key(m_member.inputTax ? m_settings.inputTaxGoods : m_settings.taxGoods, 20)};
    if (!number.isEmpty()) {
        where += u" AND %1 = ?"_s.arg(m_member.numberField);
        params << engine::big5::key(number, 10);
    }
    const auto rows = detail::selectRows(m_session.database(), m_member.goodsLines,
                                         {m_member.numberField, u"tradeqty"_s, u"saleprice"_s}, where, params, error);
    if (!rows)
        return std::nullopt;
    // Every line is rounded before it is added: with no decimals, two lines of 0.4 give 0, not 0.8
    // rounded to 1. The key is trimmed because applyGoodsTax() looks it up by the trimmed
    // row.number.
    for (const QVariantList &r : *rows)
        taxes[detail::trimmed(r.at(0))] +=
            (detail::number(r.at(1)) * detail::number(r.at(2))).round(m_settings.decimals);
    return taxes;
}

void PostingRun::applyGoodsTax(RunDocument &row, const std::map<QString, Decimal> &taxes) const
{
    if (!goodsTaxApplies())
        return;
    // A document without a tax line keeps the tax it has, but its amount is still recomputed as
    // total less tax. With total 1050 and a tax line of 50, the amount becomes 1000.
    if (const auto it = taxes.find(row.number); it != taxes.end())
        row.tax = it->second;
    row.amount = row.total - row.tax;
}

bool PostingRun::load(const QDate &from, const QDate &to, const QString &partner, QString *error)
{
    return load(from, to, partner, QString(), error);
}

bool PostingRun::load(const QDate &from, const QDate &to, const QString &partner, const QString &month, QString *error)
{
    // Cleared before any read, so a failed load leaves an empty list rather than documents of the
    // earlier choice. The dates, partner and month are kept because transferRows() writes them
    // into the transfer's header.
    m_documents.clear();
    m_from = from;
    m_to = to;
    m_partner = engine::big5::rtrim(partner);
    m_month = m_member.monthField.isEmpty() ? QString() : engine::big5::rtrim(month);
    // Both dates are included. coalesce lets a null voucher number count as blank, so rows that
    // never had one are listed as unposted too.
    QString where = u"WHERE %1 >= ? AND %1 <= ? AND coalesce(%2, '') = ''"_s.arg(m_member.dateField, u"accno"_s);
    QVariantList params{from, to};
    if (!m_partner.isEmpty()) {
        where += u" AND %1 = ?"_s.arg(m_member.partnerField);
        params << engine::big5::key(partner, 10);
    }
    if (!m_month.isEmpty()) {
        where += u" AND %1 = ?"_s.arg(m_member.monthField);
        params << engine::big5::key(month, 10);
    }
    where += u" ORDER BY %1, recno"_s.arg(m_member.dateField);
    const QStringList fields = documentFields();
    const auto rows = detail::selectRows(m_session.database(), m_member.documentTable, fields, where, params, error);
    if (!rows)
        return false;
    // Read once for the whole list, so the loop below needs no query per document.
    const auto taxes = goodsTaxes(QString(), error);
    if (!taxes)
        return false;
    m_documents.reserve(rows->size());
    for (const QVariantList &r : *rows) {
        RunDocument d;
        fillRowFrom(d, fields, r);
        applyGoodsTax(d, *taxes);
        m_documents.push_back(d);
    }
    return true;
}

// The text must begin with postedText: save() recognises this refusal by that prefix and shows it
// as it is instead of the general message for a failed save.
QString PostingRun::postedRefusal(const QString &accno) const
{
    return m_member.postedText + accno + kAgain;
}

// Puts the document with the typed number at `row`, or appends it when `row` is outside the list.
// An empty result means success, otherwise it is the message to show. The dates, partner and month
// given to load() are not tested here, so a typed document may lie outside them.
QString PostingRun::typeDocument(int row, const QString &number)
{
    const QString key = engine::big5::rtrim(number);
    QString error;
    const QStringList fields = documentFields();
    const auto rows =
        firstRowOf(m_session.database(), m_member.documentTable, m_member.numberField, key, fields, &error);
    if (!rows)
        return error;
    // A blank number is refused even if the read found a row for it.
    if (rows->empty() || key.isEmpty())
        return kNotOnFile;
    // The row being typed is left out of the comparison, so typing its own number again refreshes
    // it instead of being refused as a duplicate.
    for (int i = 0; i < int(m_documents.size()); ++i)
        if (i != row && m_documents[i].number == key)
            return kListed + key + kAgain;
    RunDocument d;
    fillRowFrom(d, fields, rows->front());
    const auto taxes = goodsTaxes(key, &error);
    if (!taxes)
        return error;
    applyGoodsTax(d, *taxes);
    // An already posted document also clears the number held in the row; the refusals above return
    // with the row unchanged.
    if (!d.accno.isEmpty()) {
        if (row >= 0 && row < int(m_documents.size()))
            m_documents[row].number.clear();
        return postedRefusal(d.accno);
    }
    if (row >= 0 && row < int(m_documents.size())) {
        d.ticked = m_documents[row].ticked;
        m_documents[row] = d;
    } else {
        m_documents.push_back(d);
    }
    return {};
}

void PostingRun::tick(int row, bool ticked)
{
    if (row >= 0 && row < int(m_documents.size()))
        m_documents[row].ticked = ticked;
}

// The first row decides for all: if it is unticked every row becomes ticked, even those ticked
// before, and otherwise every row is unticked. A mixed list thus becomes uniform at the first
// call.
void PostingRun::tickAll()
{
    if (m_documents.empty())
        return;
    const bool to = !m_documents.front().ticked;
    for (RunDocument &d : m_documents)
        d.ticked = to;
}

// Sums the listed figures as they are, without the conversion to local currency that generate()
// applies, so with foreign documents these totals can differ from the voucher lines.
PostingRun::Totals PostingRun::totals() const
{
    Totals t;
    for (const RunDocument &d : m_documents)
        if (d.ticked) {
            t.amount += d.amount;
            t.tax += d.tax;
            t.total += d.total;
            t.cash += d.cash;
            t.cheques += d.cheques;
            t.discount += d.discount;
        }
    return t;
}

// Goes through value(), so it can also sum TotalLessCash, which totals() does not hold.
Decimal PostingRun::tickedTotal(Amount a) const
{
    Decimal sum;
    for (const RunDocument &d : m_documents)
        if (d.ticked)
            sum += d.value(a);
    return sum;
}

// Converts the parts one by one and rebuilds the total from the converted parts, so that the
// voucher balances. Parts that round to 305 and 15 give a total of 320, even where the total
// converted by itself would round to 321. With conversion off the document is returned unchanged.
RunDocument PostingRun::converted(const RunDocument &doc) const
{
    if (!m_settings.convert)
        return doc;
    RunDocument c = doc;
    for (Amount a : {Amount::BeforeTax, Amount::Tax, Amount::Freight, Amount::Discount, Amount::Cash, Amount::Cheques,
                     Amount::Returns, Amount::Advance})
        c.set(a, rules::toLocal(doc.value(a), doc.exrate, m_settings.decimals));
    c.total = Decimal();
    for (Amount a : m_member.totalParts)
        c.total += c.value(a);
    return c;
}

// Translates a template's source code through the member's own list, the first match counting. A
// code the member does not list gives 0, and generate() drops a line whose two sides are both 0.
Decimal PostingRun::amountFor(int code, const RunDocument &doc) const
{
    for (const AmountSource &s : m_member.sources)
        if (s.code == code)
            return doc.value(s.amount);
    return {};
}

// generate() stores this key in the lines and documentAccno() computes it again to find a
// document's voucher, so both must use the same rule. The partner is padded to 10 before the month
// is joined: unpadded, partner "A1" with month "12" and partner "A11" with month "2" would both
// read "A112" and share a voucher.
QString PostingRun::groupKey(Kind kind, const RunDocument &doc) const
{
    switch (kind) {
    case Kind::PerDocument:
        return doc.number;
    case Kind::All:
        return {};
    case Kind::PerPartner:
        // The billing month whole: months that share their first four characters stay apart.
        return m_member.monthField.isEmpty() ? doc.partner : engine::big5::pad(doc.partner, 10) + doc.month;
    }
    return {};
}

QString PostingRun::partnerName(const QString &partner) const
{
    QString error;
    const auto rows = firstRowOf(m_session.database(), m_member.partnerTable, m_member.partnerField, partner,
                                 {m_member.partnerNameField}, &error);
    return rows && !rows->empty() ? detail::trimmed(rows->front().at(0)) : QString();
}

// No value means that the template's own account stays in the line. Otherwise the pair is itemno1
// and itemno2, which generate() tries in that order.
std::optional<std::pair<QString, QString>> PostingRun::partnerAccounts(const QString &partner) const
{
    QString error;
    const auto rows = firstRowOf(m_session.database(), m_member.accountsTable, m_member.partnerField, partner,
                                 {u"itemno1"_s, u"itemno2"_s}, &error);
    if (!rows || rows->empty())
        return std::nullopt;
    return std::pair{detail::trimmed(rows->front().at(0)), detail::trimmed(rows->front().at(1))};
}

// Rebuilds all voucher lines from the ticked documents, so changes made to earlier lines by hand
// are lost. An empty template or no ticked document is not an error: it gives no lines and returns
// true. False means that the template could not be read.
bool PostingRun::generate(const QString &templateCode, Kind kind, const QDate &transferDate, QString *error)
{
    m_lines.clear();
    m_generated = {};
    const auto model = detail::selectRows(
        m_session.database(), u"MODELI"_s, {u"itemno"_s, u"dbno1"_s, u"dbno2"_s, u"smark"_s, u"remark"_s},
        u"WHERE modelno = ? ORDER BY line_no, recno"_s, {engine::big5::key(templateCode, 5)}, error);
    if (!model)
        return false;
    // These pointers lead into m_documents, which must not grow or shrink while they are in use.
    std::vector<const RunDocument *> ticked;
    for (const RunDocument &d : m_documents)
        if (d.ticked)
            ticked.push_back(&d);

    // Each partner's name and accounts are read once per generating.
    std::map<QString, QString> names;
    std::map<QString, std::optional<std::pair<QString, QString>>> accountsOf;
    const auto nameOf = [&](const QString &partner) -> const QString & {
        auto [it, added] = names.try_emplace(partner);
        if (added)
            it->second = memoName(partnerName(partner));
        return it->second;
    };
    // A partner without accounts is remembered as an empty optional. Whether to read therefore
    // depends on `added`, not on the value, or such a partner would be read again for every line.
    // References into a std::map stay valid as more partners are added.
    const auto accounts = [&](const QString &partner) -> const std::optional<std::pair<QString, QString>> & {
        auto [it, added] = accountsOf.try_emplace(partner);
        if (added)
            it->second = partnerAccounts(partner);
        return it->second;
    };

    // One template pass over the amounts of a document or a group; `first` gives the memo's number, invoice and
    // currency.
    const auto apply = [&](const RunDocument &amounts, const RunDocument &first, const QString &group,
                           const QDate &date) {
        MemoParts parts;
        parts.kind = kind;
        parts.name = nameOf(first.partner);
        parts.number = first.number;
        parts.month = engine::big5::pad(first.month, 4);
        parts.invoice = first.invoice.trimmed();
        parts.convert = m_settings.convert;
        parts.curtype = first.curtype;
        parts.rate = rules::countedRate(first.exrate);
        // A voucher of Kind::All can span several months, so its lines carry none.
        const QString month = kind == Kind::All ? QString() : engine::big5::cut(first.month, 4);
        int lineNo = 1;
        for (const QVariantList &t : *model) {
            // dbno1 names the debit's source and dbno2 the credit's. Both pass through
            // storedVoucherAmount() before the test for zero, so the test sees the amount the line
            // will hold.
            const Decimal debit =
                rules::storedVoucherAmount(amountFor(detail::number(t.at(1)).toString(0).toInt(), amounts));
            const Decimal credit =
                rules::storedVoucherAmount(amountFor(detail::number(t.at(2)).toString(0).toInt(), amounts));
            // A skipped line does not use up a number: if the second of three template lines is
            // zero, the others become 1 and 2.
            if (debit.isZero() && credit.isZero())
                continue;
            QString itemno = detail::trimmed(t.at(0));
            // With smark set, the partner's own account replaces the template's if both begin with
            // the same four characters, itemno1 before itemno2; if neither matches, the template's
            // account stays. In a group the partner is that of `first`.
            if (t.at(3).toBool()) {
                const auto &own = accounts(first.partner);
                if (own && sameHeading(itemno, own->first))
                    itemno = own->first;
                else if (own && sameHeading(itemno, own->second))
                    itemno = own->second;
            }
            parts.remark = detail::trimmed(t.at(4)).trimmed();
            RunLine line;
            line.number = first.number;
            line.partner = first.partner;
            line.itemno = itemno;
            // Trimmed after the cut, because cutting at 50 can leave blanks at the new end.
            line.memo = engine::big5::rtrim(engine::big5::cut(m_member.memo(parts), 50));
            line.month = month;
            line.group = group;
            line.date = date;
            line.lineNo = lineNo++;
            line.debit = debit;
            line.credit = credit;
            m_lines.push_back(line);
        }
    };
    // Converts every document before adding, so a group's amounts equal the sum of what its
    // documents would give one by one; converting the sum would round differently. TotalLessCash
    // is not in the list because value() derives it from total and cash.
    const auto sum = [&](const std::vector<const RunDocument *> &docs) {
        RunDocument s;
        for (const RunDocument *d : docs) {
            const RunDocument c = converted(*d);
            for (Amount a : {Amount::BeforeTax, Amount::Tax, Amount::Total, Amount::Freight, Amount::Discount,
                             Amount::Cash, Amount::Cheques, Amount::Returns, Amount::Advance})
                s.set(a, s.value(a) + c.value(a));
        }
        if (m_settings.convert) {
            s.total = Decimal();
            for (Amount a : m_member.totalParts)
                s.total += s.value(a);
        }
        return s;
    };

    if (!model->empty() && !ticked.empty()) {
        switch (kind) {
        case Kind::PerDocument:
            // Each document makes its own voucher from its own amounts. The date is the document's
            // unless the setting asks for the transfer date; the other two kinds use the transfer
            // date.
            for (const RunDocument *d : ticked)
                apply(converted(*d), *d, groupKey(kind, *d), m_settings.kind1TransferDate ? transferDate : d->date);
            break;
        case Kind::All: {
            std::vector<const RunDocument *> byDate = ticked;
            // The earliest document gives the memo, partner and number of the single voucher, and
            // the stable sort lets list order decide between equal dates. Sorting a copy of the
            // pointers leaves `ticked` in list order for m_generated below.
            std::stable_sort(byDate.begin(), byDate.end(),
                             [](const RunDocument *a, const RunDocument *b) { return a->date < b->date; });
            apply(sum(ticked), *byDate.front(), QString(), transferDate);
            break;
        }
        case Kind::PerPartner: {
            // Ordered by big5::compare, as in groups(), rather than by QString's own order. Within
            // a group the documents keep list order, so the first one listed gives the memo.
            std::map<QString, std::vector<const RunDocument *>, bool (*)(const QString &, const QString &)> byKey(
                [](const QString &a, const QString &b) { return engine::big5::compare(a, b) < 0; });
            for (const RunDocument *d : ticked)
                byKey[groupKey(kind, *d)].push_back(d);
            for (const auto &[key, docs] : byKey)
                apply(sum(docs), *docs.front(), key, transferDate);
            break;
        }
        }
    }
    // Records what the lines were made from. refusalBeforeNumbers() compares it with the state at
    // saving, so a tick, template or kind changed since then asks for a new generating.
    m_generated.templateCode = engine::big5::rtrim(templateCode);
    m_generated.kind = kind;
    for (const RunDocument *d : ticked)
        m_generated.ticked.push_back(d->number);
    m_generated.made = true;
    return true;
}

// Gathers the lines into vouchers as indexes into m_lines; inserting or deleting a line makes the
// result stale. Kind::All puts every line in one group with an empty key. No lines gives no group,
// so a returned group has at least one line, which later code relies on when it takes
// lines.front().
std::vector<PostingRun::Group> PostingRun::groups(Kind kind) const
{
    std::vector<Group> out;
    if (m_lines.empty())
        return out;
    if (kind == Kind::All) {
        Group g;
        g.date = m_lines.front().date;
        for (int i = 0; i < int(m_lines.size()); ++i)
            g.lines.push_back(i);
        out.push_back(g);
        return out;
    }
    std::map<QString, Group, bool (*)(const QString &, const QString &)> byKey(
        [](const QString &a, const QString &b) { return engine::big5::compare(a, b) < 0; });
    for (int i = 0; i < int(m_lines.size()); ++i) {
        const RunLine &l = m_lines[i];
        const QString &key = l.group;
        // The voucher's date is that of the group's first line in list order.
        auto [it, added] = byKey.try_emplace(key);
        if (added) {
            it->second.key = key;
            it->second.date = l.date;
        }
        it->second.lines.push_back(i);
    }
    for (auto &[key, g] : byKey)
        out.push_back(g);
    return out;
}

// No value is a failed read, and empty text means no voucher number, which also covers a number
// that is not on file.
std::optional<QString> PostingRun::postedVoucher(const QString &number, QString *error) const
{
    const auto rows =
        firstRowOf(m_session.database(), m_member.documentTable, m_member.numberField, number, {u"accno"_s}, error);
    if (!rows)
        return std::nullopt;
    return rows->empty() ? QString() : detail::trimmed(rows->front().at(0));
}

// Runs every test that needs no number, so that a refused save uses up none. An empty result lets
// prepareSave() go on.
QString PostingRun::refusalBeforeNumbers(const std::vector<Group> &groups, const QString &templateCode, Kind kind) const
{
    if (m_generated.made) {
        std::vector<QString> ticked;
        for (const RunDocument &d : m_documents)
            if (d.ticked)
                ticked.push_back(d.number);
        // Numbers are compared in list order, so the same documents ticked in another order also
        // count as a change.
        if (ticked != m_generated.ticked || engine::big5::rtrim(templateCode) != m_generated.templateCode ||
            kind != m_generated.kind)
            return kGenerateAgain;
    }
    std::vector<rules::VoucherAmounts> all;
    for (const RunLine &l : m_lines)
        all.push_back({l.itemno, l.memo, l.debit, l.credit});
    // All lines together must balance first. Each voucher is then tested by itself, because two
    // vouchers can be off by 10 in opposite directions and still balance as a whole.
    const rules::VoucherTotals t = rules::voucherTotals(all);
    if (t.pricea != t.priceb)
        return QString::fromUtf16(rules::kVoucherUnbalanced);
    for (const Group &g : groups) {
        std::vector<rules::VoucherAmounts> lines;
        for (int i : g.lines)
            lines.push_back(all[i]);
        if (const QString r = rules::lineCountRefusal(int(lines.size()), false); !r.isEmpty())
            return r;
        if (const QString r = rules::transferTotalsRefusal(rules::voucherTotals(lines)); !r.isEmpty())
            return r;
    }
    if (!groups.empty() && m_settings.format != u"0"_s && m_settings.format != u"2"_s && m_settings.format != u"3"_s)
        return kBadFormat;
    // Reads the voucher numbers again from the database, since a document may have been posted
    // elsewhere after it was listed. checkUnposted() repeats this inside the transaction.
    for (const RunDocument &d : m_documents) {
        if (!d.ticked)
            continue;
        QString error;
        const auto posted = postedVoucher(d.number, &error);
        if (!posted)
            return error;
        if (!posted->isEmpty())
            return postedRefusal(*posted);
    }
    return {};
}

// The new line goes below `row` and keeps its group, date, partner, document number and month even
// when it is not a copy, which ties it to the same voucher. A blank line that is never given an
// amount is dropped by prepareSave(). With no lines there is no valid row, so nothing can be
// inserted.
bool PostingRun::insertLine(int row, bool copy)
{
    if (row < 0 || row >= int(m_lines.size()))
        return false;
    RunLine line = m_lines[row];
    if (!copy) {
        line.itemno.clear();
        line.memo.clear();
        line.debit = line.credit = Decimal();
    }
    m_lines.insert(m_lines.begin() + row + 1, line);
    renumber();
    return true;
}

bool PostingRun::deleteLine(int row)
{
    if (row < 0 || row >= int(m_lines.size()))
        return false;
    m_lines.erase(m_lines.begin() + row);
    renumber();
    return true;
}

// Counts separately for each group: lines of groups A, A, B, A become 1, 2, 1, 3. A new map entry
// starts at 0, so the first line gets 1.
void PostingRun::renumber()
{
    std::map<QString, int> next;
    for (RunLine &l : m_lines)
        l.lineNo = ++next[l.group];
}

// Rounds each line before adding. The sums go into the transfer's header as tpricea and tpriceb,
// whereas post() takes the voucher totals from the unrounded lines.
std::pair<Decimal, Decimal> PostingRun::lineTotals() const
{
    std::pair<Decimal, Decimal> t;
    for (const RunLine &l : m_lines) {
        t.first += l.debit.round(m_settings.decimals);
        t.second += l.credit.round(m_settings.decimals);
    }
    return t;
}

// Drops empty lines, tests, then takes the transfer number and the voucher numbers, and leaves the
// result in m_prepared for save(). On refusal ok stays unset, message says why and m_prepared
// stays empty.
SaveOutcome PostingRun::prepareSave(const QString &templateCode, Kind kind)
{
    SaveOutcome out;
    m_prepared = {};
    // A line whose debit and credit are both 0 is not stored; each voucher's lines are numbered from 1 in their
    // order, whatever lines were inserted, copied or deleted.
    std::erase_if(m_lines, [](const RunLine &l) { return l.debit.isZero() && l.credit.isZero(); });
    renumber();
    // Must follow the erasing above, because the groups refer to lines by index.
    std::vector<Group> vouchers = groups(kind);
    out.message = refusalBeforeNumbers(vouchers, templateCode, kind);
    if (!out.message.isEmpty())
        return out;

    const runtime::NumberResult transfer =
        runtime::getbno(m_session, u"TSEQNO"_s, m_member.counterField, m_member.head, runtime::NumberMode::Take,
                        QString(), m_member.header, u"tranno"_s);
    if (!transfer.ok()) {
        out.message = transfer.message;
        return out;
    }
    out.transfer = transfer.number;
    // The vouchers of one period take their numbers in one block, in numbering order, as one take each would.
    std::vector<std::pair<QString, std::vector<Group *>>> periods;
    // Periods are kept in the order first met. Vouchers dated in periods P, Q, P make a block of
    // two for P, used by the first and third, and a block of one for Q. The pointers lead into
    // `vouchers`, which must not be resized before the numbers are filled in.
    for (Group &g : vouchers) {
        const QString period = runtime::ledgerVoucherPeriod(g.date);
        auto it = std::find_if(periods.begin(), periods.end(), [&](const auto &p) { return p.first == period; });
        if (it == periods.end())
            it = periods.insert(periods.end(), {period, {}});
        it->second.push_back(&g);
    }
    for (const auto &[period, members] : periods) {
        const runtime::NumberResult n = runtime::ledgerVoucherNumber(
            m_session, runtime::NumberMode::Take, members.front()->date,
            runtime::VoucherNumberOptions{.growingSteps = true, .count = int(members.size())});
        // A block of the wrong size is refused as well, because the loop below takes one number
        // for every member.
        if (!n.ok() || n.block.size() != qsizetype(members.size())) {
            out.message = n.message.isEmpty() ? kBadFormat : n.message;
            return out;
        }
        for (size_t i = 0; i < members.size(); ++i)
            members[i]->accno = n.block.at(qsizetype(i));
    }
    // The numbers must be copied before `vouchers` is moved into m_prepared.
    for (const Group &g : vouchers)
        out.vouchers << g.accno;
    m_prepared = {out.transfer, kind, std::move(vouchers)};
    out.ok = true;
    return out;
}

SaveOutcome PostingRun::save(const QString &templateCode, Kind kind, const QDate &transferDate, const QDate &today)
{
    SaveOutcome out = prepareSave(templateCode, kind);
    if (!out.ok)
        return out;
    // prepareSave() set this for the numbers; from here on it means that the transaction was
    // committed, so it stays false until then.
    out.ok = false;
    engine::Database &db = m_session.database();
    QString error;
    const auto written = [&] {
        // Covers the databases of all tables written here: the transfer's tables, the documents
        // and the ledger vouchers. Each early return below leaves before the commit.
        engine::Transaction tx(
            db, {db.databaseOf(m_member.header), db.databaseOf(m_member.documentTable), db.databaseOf(u"ACC"_s)});
        if (!tx.ok())
            return detail::fail(&error, tx.error());
        // Tested again now that the transaction is open, because a document could have been posted
        // between the first test and this point.
        if (!checkUnposted(&error))
            return false;
        const TransferRows rows = transferRows(templateCode, transferDate);
        const auto append = [&](const QString &table, const FieldValues &values) {
            std::vector<detail::FieldValue> fields;
            for (const auto &[field, value] : values)
                fields.push_back({field, value});
            return detail::appendRow(db, table, fields, &error);
        };
        if (!append(m_member.header, rows.header))
            return false;
        for (const FieldValues &d : rows.documents)
            if (!append(m_member.documents, d))
                return false;
        for (const FieldValues &l : rows.lines)
            if (!append(m_member.lines, l))
                return false;
        return post(today, &error) && (tx.commit() || detail::fail(&error, tx.error()));
    };
    if (!written()) {
        // A document posted meanwhile is reported in its own words, other failures by the general
        // message; the full error text goes into detail either way.
        out.message = error.startsWith(m_member.postedText) ? error : kSaveFailed;
        out.detail = error;
        return out;
    }
    out.ok = true;
    return out;
}

// The result runs parallel to m_lines, one voucher number per line, and is right only while the
// lines are those that prepareSave() grouped.
std::vector<QString> PostingRun::lineAccnos() const
{
    std::vector<QString> lineAccno(m_lines.size());
    for (const Group &g : m_prepared.vouchers)
        for (int i : g.lines)
            lineAccno[i] = g.accno;
    return lineAccno;
}

// Takes the key from the group's first line, not from Group::key. For Kind::All both are empty,
// which is also what groupKey() gives for every document of that kind.
std::map<QString, QString> PostingRun::groupAccnos() const
{
    std::map<QString, QString> out;
    for (const Group &g : m_prepared.vouchers)
        out.try_emplace(m_lines[g.lines.front()].group, g.accno);
    return out;
}

// Empty when no voucher was made for the document's key, for instance because all its amounts were
// 0 or its lines were deleted. post() then leaves that document without a voucher number.
QString PostingRun::documentAccno(const RunDocument &d, const std::map<QString, QString> &groupAccno) const
{
    const auto it = groupAccno.find(groupKey(m_prepared.kind, d));
    return it == groupAccno.end() ? QString() : it->second;
}

bool PostingRun::checkUnposted(QString *error) const
{
    for (const RunDocument &d : m_documents) {
        if (!d.ticked)
            continue;
        const auto posted = postedVoucher(d.number, error);
        if (!posted)
            return false;
        if (!posted->isEmpty())
            return detail::fail(error, postedRefusal(*posted));
    }
    return true;
}

// Builds all rows of the transfer in memory before anything is appended. documentRow() and
// lineRow() supply the accno column with the value held so far, and the number taken in
// prepareSave() replaces it here.
PostingRun::TransferRows PostingRun::transferRows(const QString &templateCode, const QDate &transferDate) const
{
    const QString &tranno = m_prepared.tranno;
    const std::vector<QString> lineAccno = lineAccnos();
    const std::map<QString, QString> groupAccno = groupAccnos();
    const auto [shownDebit, shownCredit] = lineTotals();
    TransferRows rows;
    rows.header = {{u"tranno"_s, tranno},
                   {u"datadate"_s, transferDate},
                   {u"bdate"_s, m_from},
                   {u"edate"_s, m_to},
                   {m_member.partnerField, m_partner},
                   {u"modelno"_s, templateCode},
                   {u"trantype"_s, v(Decimal::fromInt(int(m_prepared.kind)))},
                   {u"tpricea"_s, v(shownDebit)},
                   {u"tpriceb"_s, v(shownCredit)}};
    for (const auto &[field, value] : headerTotals())
        rows.header.push_back({field, value});
    if (!m_member.monthField.isEmpty())
        rows.header.push_back({m_member.monthField, m_month});
    for (const RunDocument &d : m_documents)
        if (d.ticked) {
            FieldValues row = documentRow(d);
            row.insert(row.begin(), {u"tranno"_s, tranno});
            replace(row, u"accno"_s, documentAccno(d, groupAccno));
            rows.documents.push_back(row);
        }
    for (int i = 0; i < int(m_lines.size()); ++i) {
        FieldValues row = lineRow(m_lines[i]);
        row.insert(row.begin(), {u"tranno"_s, tranno});
        replace(row, u"accno"_s, lineAccno[i]);
        row.push_back({u"titleno"_s, kCompany});
        rows.lines.push_back(row);
    }
    return rows;
}

// Sums the ticked documents as listed, unconverted, for the fields the member names. The sums pass
// through a RunDocument, so set() and value() map each field to its amount.
PostingRun::FieldValues PostingRun::headerTotals() const
{
    RunDocument sums;
    for (const RunDocument &d : m_documents)
        if (d.ticked)
            for (const AmountField &a : m_member.headerTotals)
                sums.set(a.amount, sums.value(a.amount) + d.value(a.amount));
    FieldValues out;
    for (const AmountField &a : m_member.headerTotals)
        out.push_back({a.field, v(sums.value(a.amount))});
    return out;
}

PostingRun::FieldValues PostingRun::documentRow(const RunDocument &d) const
{
    FieldValues row{{m_member.partnerField, d.partner}, {m_member.numberField, d.number},
                    {u"tranmark"_s, d.ticked},          {u"accno"_s, d.accno},
                    {m_member.dateField, d.date},       {u"exrate"_s, v(d.exrate)},
                    {u"curtype"_s, d.curtype}};
    for (const AmountField &a : m_member.amounts)
        row.push_back({a.field, v(d.value(a.amount))});
    if (!m_member.taxKindField.isEmpty())
        row.push_back({m_member.taxKindField, v(Decimal::fromInt(d.taxmark))});
    // Stored cut to 4, although groupKey() groups by the whole month; two vouchers can therefore
    // show the same month here.
    if (!m_member.monthField.isEmpty())
        row.push_back({m_member.monthField, engine::big5::cut(d.month, 4)});
    return row;
}

PostingRun::FieldValues PostingRun::lineRow(const RunLine &l) const
{
    FieldValues row{{m_member.numberField, l.number},
                    {u"accno"_s, l.accno},
                    {u"accdate"_s, l.date},
                    {u"line_no"_s, v(Decimal::fromInt(l.lineNo))},
                    {u"itemno"_s, l.itemno},
                    {u"memo"_s, l.memo},
                    {u"pricea"_s, v(l.debit)},
                    {u"priceb"_s, v(l.credit)},
                    {m_member.partnerField, l.partner}};
    if (!m_member.monthField.isEmpty())
        row.push_back({m_member.monthField, l.month});
    return row;
}

// Writes the voucher numbers into the documents, then saves the vouchers themselves. It opens no
// transaction of its own and relies on the one in save(): returning false at any point keeps that
// one from being committed.
bool PostingRun::post(const QDate &today, QString *error)
{
    engine::Database &db = m_session.database();
    const Kind kind = m_prepared.kind;
    const std::map<QString, QString> groupAccno = groupAccnos();
    for (const RunDocument &d : m_documents) {
        if (!d.ticked)
            continue;
        const QString accno = documentAccno(d, groupAccno);
        // A ticked document without a voucher is passed over, so it remains unposted and can be
        // listed again.
        if (!accno.isEmpty() &&
            !detail::moveFirstRow(db, m_member.documentTable, u"%1 = ?"_s.arg(m_member.numberField),
                                  {engine::big5::key(d.number, 10)}, {}, {{u"accno"_s, accno}}, error))
            return false;
    }
    for (const Group &g : m_prepared.vouchers) {
        const RunLine &first = m_lines[g.lines.front()];
        rules::VoucherRows rows;
        std::vector<rules::VoucherAmounts> amounts;
        for (int i : g.lines) {
            const RunLine &l = m_lines[i];
            amounts.push_back({l.itemno, l.memo, l.debit, l.credit});
            // In a voucher of Kind::All the date, partner and document number of the first line go
            // on every line, matching the header; in the other kinds each line keeps its own.
            rows.lines.push_back({{u"accno"_s, g.accno},
                                  {u"accdate"_s, kind == Kind::All ? first.date : l.date},
                                  {u"itemno"_s, l.itemno},
                                  {u"pricea"_s, v(l.debit)},
                                  {u"priceb"_s, v(l.credit)},
                                  {u"memo"_s, l.memo},
                                  {u"line_no"_s, v(Decimal::fromInt(l.lineNo))},
                                  {m_member.partnerField, kind == Kind::All ? first.partner : l.partner},
                                  {u"tradeno"_s, kind == Kind::All ? first.number : l.number},
                                  {u"indate"_s, today}});
        }
        // The header's totals are the sums of the stored lines, so what is posted balances as stored.
        const rules::VoucherTotals t = rules::voucherTotals(amounts);
        // Date, document number, partner and memo come from the voucher's first line, so deleting
        // or inserting lines before saving can change what the header shows.
        rows.header = {{u"accno"_s, g.accno},        {u"accdate"_s, first.date},
                       {u"tradeno"_s, first.number}, {m_member.partnerField, first.partner},
                       {u"memo"_s, first.memo},      {u"titleno"_s, kCompany},
                       {u"tpricea"_s, v(t.pricea)},  {u"tpriceb"_s, v(t.priceb)},
                       {u"indate"_s, today},         {u"acsource"_s, m_member.acsource}};
        if (!rules::saveTransferVoucher(db, rows, true, error))
            return false;
    }
    return true;
}

} // namespace posting
