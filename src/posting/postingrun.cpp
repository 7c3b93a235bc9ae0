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

// The fields a run reads of its documents, in this order.
QStringList documentFields(const RunMember &m)
{
    QStringList f{m.numberField, m.partnerField, u"accno"_s,   m.dateField, u"taxmark"_s,
                  u"amount"_s,   u"tax"_s,       u"tamount"_s, u"exrate"_s, u"curtype"_s};
    if (!m.invoiceField.isEmpty())
        f << m.invoiceField;
    return f;
}

// The first row in file order whose C(10) field `keyField` holds `key`, as a seek on its tag finds it.
std::optional<std::vector<QVariantList>> firstRowOf(engine::Database &db, const QString &table, const QString &keyField,
                                                    const QString &key, const QStringList &fields, QString *error)
{
    return detail::selectRows(db, table, fields, u"WHERE %1 = ? ORDER BY recno LIMIT 1"_s.arg(keyField),
                              {engine::big5::key(key, 10)}, error);
}

Decimal divisor105()
{
    return Decimal::fromString(u"1.05"_s);
}

bool sameHeading(const QString &a, const QString &b)
{
    const QString x = engine::big5::rtrim(b);
    return !x.isEmpty() && engine::big5::cut(a, 4) == engine::big5::cut(x, 4);
}

QVariant v(const Decimal &d)
{
    return QVariant::fromValue(d);
}

void replace(PostingRun::FieldValues &row, const QString &field, const QVariant &value)
{
    for (auto &[name, held] : row)
        if (name == field)
            held = value;
}

} // namespace

const RunMember &salesMember()
{
    static const RunMember m{
        .name = u"outpacc"_s,
        .documentTable = u"OUTP"_s,
        .numberField = u"tradeno"_s,
        .dateField = u"tradedate"_s,
        .partnerField = u"ctmno"_s,
        .partnerTable = u"CTM"_s,
        .partnerNameField = u"ctmname"_s,
        .accountsTable = u"CTMITEM"_s,
        .invoiceField = u"recpno"_s,
        .header = u"OUTPACC"_s,
        .documents = u"OUTPACC1"_s,
        .lines = u"OUTPACC2"_s,
        .counterField = u"outpseqno"_s,
        .head = u"A"_s,
        .templateCode = u"01"_s,
        .acsource = u"銷貨轉帳"_s,
        .postedText = u"S此銷貨單已轉過傳票"_s,
        .sources = {{1, Amount::BeforeTax},
                    {2, Amount::Tax},
                    {3, Amount::Total},
                    {6, Amount::Discount},
                    {10, Amount::Freight}},
        .twoPartSplit = true,
    };
    return m;
}

RunSettings RunSettings::fromSettings()
{
    RunSettings s;
    s.decimals = runtime::amountDecimals();
    s.twoPart = runtime::get2mark(347, 1) == u"1"_s;
    s.kind1TransferDate = runtime::getNmark(u'4', 241, 1) == u"0"_s;
    s.convert = runtime::getNmark(u'4', 247, 1) == u"1"_s;
    s.format = runtime::getNmark(u'3', 243, 1);
    return s;
}

Split twoPartSplit(const Decimal &total, int decimals)
{
    const Decimal net = total.divided(divisor105(), decimals).value_or(total);
    Split s;
    s.tax = (total - net).round(0);
    s.amount = total - s.tax;
    return s;
}

QString memoName(const QString &name)
{
    return engine::big5::pad(name, 8);
}

PostingRun::PostingRun(engine::DataSession &session, const RunMember &member, const RunSettings &settings)
    : m_session(session), m_member(member), m_settings(settings)
{
}

bool PostingRun::fillRowFrom(RunDocument &row, const QVariantList &r) const
{
    row.number = detail::trimmed(r.at(0));
    row.partner = detail::trimmed(r.at(1));
    row.accno = detail::trimmed(r.at(2));
    row.date = r.at(3).toDate();
    row.taxmark = detail::number(r.at(4)).toString(0).toInt();
    row.amount = detail::number(r.at(5));
    row.tax = detail::number(r.at(6));
    row.total = detail::number(r.at(7));
    row.exrate = detail::number(r.at(8));
    row.curtype = detail::trimmed(r.at(9));
    row.invoice = r.size() > 10 ? detail::trimmed(r.at(10)) : QString();
    row.freight = row.discount = Decimal();
    row.ticked = false;
    if (m_member.twoPartSplit && m_settings.twoPart && row.taxmark == 2) {
        const Split s = twoPartSplit(row.total, m_settings.decimals);
        row.amount = s.amount;
        row.tax = s.tax;
    }
    return true;
}

bool PostingRun::load(const QDate &from, const QDate &to, const QString &partner, QString *error)
{
    m_documents.clear();
    m_from = from;
    m_to = to;
    m_partner = engine::big5::rtrim(partner);
    QString where = u"WHERE %1 >= ? AND %1 <= ? AND coalesce(%2, '') = ''"_s.arg(m_member.dateField, u"accno"_s);
    QVariantList params{from, to};
    if (!engine::big5::rtrim(partner).isEmpty()) {
        where += u" AND %1 = ?"_s.arg(m_member.partnerField);
        params << engine::big5::key(partner, 10);
    }
    where += u" ORDER BY %1, recno"_s.arg(m_member.dateField);
    const auto rows = detail::selectRows(m_session.database(), m_member.documentTable, documentFields(m_member), where,
                                         params, error);
    if (!rows)
        return false;
    for (const QVariantList &r : *rows) {
        RunDocument d;
        fillRowFrom(d, r);
        m_documents.push_back(d);
    }
    return true;
}

QString PostingRun::postedRefusal(const QString &accno) const
{
    return m_member.postedText + accno + kAgain;
}

QString PostingRun::typeDocument(int row, const QString &number)
{
    const QString key = engine::big5::rtrim(number);
    QString error;
    const auto rows = firstRowOf(m_session.database(), m_member.documentTable, m_member.numberField, key,
                                 documentFields(m_member), &error);
    if (!rows)
        return error;
    if (rows->empty() || key.isEmpty())
        return kNotOnFile;
    for (int i = 0; i < int(m_documents.size()); ++i)
        if (i != row && m_documents[i].number == key)
            return kListed + key + kAgain;
    RunDocument d;
    fillRowFrom(d, rows->front());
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

void PostingRun::tickAll()
{
    if (m_documents.empty())
        return;
    const bool to = !m_documents.front().ticked;
    for (RunDocument &d : m_documents)
        d.ticked = to;
}

PostingRun::Totals PostingRun::totals() const
{
    Totals t;
    for (const RunDocument &d : m_documents)
        if (d.ticked) {
            t.amount += d.amount;
            t.tax += d.tax;
            t.total += d.total;
        }
    return t;
}

RunDocument PostingRun::converted(const RunDocument &doc) const
{
    if (!m_settings.convert)
        return doc;
    RunDocument c = doc;
    const int d = m_settings.decimals;
    c.amount = rules::toLocal(doc.amount, doc.exrate, d);
    c.tax = rules::toLocal(doc.tax, doc.exrate, d);
    c.freight = rules::toLocal(doc.freight, doc.exrate, d);
    c.discount = rules::toLocal(doc.discount, doc.exrate, d);
    c.total = c.amount + c.tax;
    return c;
}

Decimal PostingRun::amountFor(int code, const RunDocument &doc) const
{
    for (const AmountSource &s : m_member.sources) {
        if (s.code != code)
            continue;
        switch (s.amount) {
        case Amount::BeforeTax:
            return doc.amount;
        case Amount::Tax:
            return doc.tax;
        case Amount::Total:
            return doc.total;
        case Amount::Discount:
            return doc.discount;
        case Amount::Freight:
            return doc.freight;
        case Amount::None:
            return {};
        }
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

std::optional<std::pair<QString, QString>> PostingRun::partnerAccounts(const QString &partner) const
{
    QString error;
    const auto rows = firstRowOf(m_session.database(), m_member.accountsTable, m_member.partnerField, partner,
                                 {u"itemno1"_s, u"itemno2"_s}, &error);
    if (!rows || rows->empty())
        return std::nullopt;
    return std::pair{detail::trimmed(rows->front().at(0)), detail::trimmed(rows->front().at(1))};
}

bool PostingRun::generate(const QString &templateCode, Kind kind, const QDate &transferDate, QString *error)
{
    m_lines.clear();
    m_generated = {};
    const auto model =
        detail::selectRows(m_session.database(), u"MODELI"_s, {u"itemno"_s, u"dbno1"_s, u"dbno2"_s, u"smark"_s},
                           u"WHERE modelno = ? ORDER BY line_no, recno"_s, {engine::big5::key(templateCode, 5)}, error);
    if (!model)
        return false;
    std::vector<const RunDocument *> ticked;
    for (const RunDocument &d : m_documents)
        if (d.ticked)
            ticked.push_back(&d);

    // One template pass over the amounts of a document or a group.
    const auto apply = [&](const RunDocument &amounts, const QString &partner, const QString &number,
                           const QString &memo, const QDate &date) {
        std::optional<std::pair<QString, QString>> accounts;
        bool sought = false;
        int lineNo = 1;
        for (const QVariantList &t : *model) {
            const Decimal debit =
                rules::storedVoucherAmount(amountFor(detail::number(t.at(1)).toString(0).toInt(), amounts));
            const Decimal credit =
                rules::storedVoucherAmount(amountFor(detail::number(t.at(2)).toString(0).toInt(), amounts));
            if (debit.isZero() && credit.isZero())
                continue;
            QString itemno = detail::trimmed(t.at(0));
            if (t.at(3).toBool()) {
                if (!sought) {
                    accounts = partnerAccounts(partner);
                    sought = true;
                }
                if (accounts && sameHeading(itemno, accounts->first))
                    itemno = accounts->first;
                else if (accounts && sameHeading(itemno, accounts->second))
                    itemno = accounts->second;
            }
            RunLine line;
            line.number = number;
            line.partner = partner;
            line.itemno = itemno;
            line.memo = engine::big5::cut(memo, 50);
            line.date = date;
            line.lineNo = lineNo++;
            line.debit = debit;
            line.credit = credit;
            m_lines.push_back(line);
        }
    };
    const auto sum = [&](const std::vector<const RunDocument *> &docs) {
        RunDocument s;
        Decimal totals;
        for (const RunDocument *d : docs) {
            const RunDocument c = converted(*d);
            s.amount += c.amount;
            s.tax += c.tax;
            s.freight += c.freight;
            s.discount += c.discount;
            totals += c.total;
        }
        s.total = m_settings.convert ? s.amount + s.tax : totals;
        return s;
    };

    if (!model->empty() && !ticked.empty()) {
        switch (kind) {
        case Kind::PerDocument:
            for (const RunDocument *d : ticked) {
                QString memo = memoName(partnerName(d->partner)) + u"-"_s + d->number;
                if (!d->invoice.isEmpty())
                    memo += u"-"_s + d->invoice;
                if (m_settings.convert)
                    memo = u"  "_s + memo + d->curtype + u" "_s + rules::countedRate(d->exrate).toString(4);
                apply(converted(*d), d->partner, d->number, memo,
                      m_settings.kind1TransferDate ? transferDate : d->date);
            }
            break;
        case Kind::All: {
            std::vector<const RunDocument *> byDate = ticked;
            std::stable_sort(byDate.begin(), byDate.end(),
                             [](const RunDocument *a, const RunDocument *b) { return a->date < b->date; });
            const RunDocument *first = byDate.front();
            apply(sum(ticked), first->partner, first->number,
                  memoName(partnerName(first->partner)) + u"-"_s + first->number, transferDate);
            break;
        }
        case Kind::PerPartner: {
            std::map<QString, std::vector<const RunDocument *>, bool (*)(const QString &, const QString &)> byPartner(
                [](const QString &a, const QString &b) { return engine::big5::compare(a, b) < 0; });
            for (const RunDocument *d : ticked)
                byPartner[d->partner].push_back(d);
            for (const auto &[partner, docs] : byPartner) {
                const RunDocument *first = docs.front();
                apply(sum(docs), partner, first->number, memoName(partnerName(partner)) + u"-"_s + first->number,
                      transferDate);
            }
            break;
        }
        }
    }
    m_generated.templateCode = engine::big5::rtrim(templateCode);
    m_generated.kind = kind;
    for (const RunDocument *d : ticked)
        m_generated.ticked.push_back(d->number);
    m_generated.made = true;
    return true;
}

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
        const QString key = kind == Kind::PerDocument ? l.number : l.partner;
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

std::optional<QString> PostingRun::postedVoucher(const QString &number, QString *error) const
{
    const auto rows =
        firstRowOf(m_session.database(), m_member.documentTable, m_member.numberField, number, {u"accno"_s}, error);
    if (!rows)
        return std::nullopt;
    return rows->empty() ? QString() : detail::trimmed(rows->front().at(0));
}

QString PostingRun::refusalBeforeNumbers(const std::vector<Group> &groups, const QString &templateCode, Kind kind) const
{
    if (m_generated.made) {
        std::vector<QString> ticked;
        for (const RunDocument &d : m_documents)
            if (d.ticked)
                ticked.push_back(d.number);
        if (ticked != m_generated.ticked || engine::big5::rtrim(templateCode) != m_generated.templateCode ||
            kind != m_generated.kind)
            return kGenerateAgain;
    }
    std::vector<rules::VoucherAmounts> all;
    for (const RunLine &l : m_lines)
        all.push_back({l.itemno, l.memo, l.debit, l.credit});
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

SaveOutcome PostingRun::prepareSave(const QString &templateCode, Kind kind)
{
    SaveOutcome out;
    m_prepared = {};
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
    for (Group &g : vouchers) {
        const runtime::NumberResult n = runtime::ledgerVoucherNumber(
            m_session, runtime::NumberMode::Take, g.date, runtime::VoucherNumberOptions{.growingSteps = true});
        if (!n.ok() || n.number.isEmpty()) {
            out.message = n.message.isEmpty() ? kBadFormat : n.message;
            return out;
        }
        g.accno = n.number;
        out.vouchers << n.number;
    }
    m_prepared = {out.transfer, kind, std::move(vouchers)};
    out.ok = true;
    return out;
}

SaveOutcome PostingRun::save(const QString &templateCode, Kind kind, const QDate &transferDate, const QDate &today)
{
    SaveOutcome out = prepareSave(templateCode, kind);
    if (!out.ok)
        return out;
    out.ok = false;
    engine::Database &db = m_session.database();
    QString error;
    const auto written = [&] {
        engine::Transaction tx(
            db, {db.databaseOf(m_member.header), db.databaseOf(m_member.documentTable), db.databaseOf(u"ACC"_s)});
        if (!tx.ok())
            return detail::fail(&error, tx.error());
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
        out.message = error.startsWith(m_member.postedText) ? error : kSaveFailed;
        out.detail = error;
        return out;
    }
    out.ok = true;
    return out;
}

std::vector<QString> PostingRun::lineAccnos() const
{
    std::vector<QString> lineAccno(m_lines.size());
    for (const Group &g : m_prepared.vouchers)
        for (int i : g.lines)
            lineAccno[i] = g.accno;
    return lineAccno;
}

QString PostingRun::documentAccno(const RunDocument &d, const std::vector<QString> &lineAccno) const
{
    const Kind kind = m_prepared.kind;
    for (int i = 0; i < int(m_lines.size()); ++i)
        if (kind == Kind::All ||
            (kind == Kind::PerDocument ? m_lines[i].number == d.number : m_lines[i].partner == d.partner))
            return lineAccno[i];
    return QString();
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

PostingRun::TransferRows PostingRun::transferRows(const QString &templateCode, const QDate &transferDate) const
{
    const QString &tranno = m_prepared.tranno;
    const std::vector<QString> lineAccno = lineAccnos();
    const Totals sums = totals();
    Decimal shownDebit, shownCredit;
    for (const RunLine &l : m_lines) {
        shownDebit += l.debit.round(m_settings.decimals);
        shownCredit += l.credit.round(m_settings.decimals);
    }
    const QString p = m_member.partnerField;
    TransferRows rows;
    rows.header = {{u"tranno"_s, tranno},
                   {u"datadate"_s, transferDate},
                   {u"bdate"_s, m_from},
                   {u"edate"_s, m_to},
                   {p, m_partner},
                   {u"modelno"_s, templateCode},
                   {u"trantype"_s, v(Decimal::fromInt(int(m_prepared.kind)))},
                   {u"tpricea"_s, v(shownDebit)},
                   {u"tpriceb"_s, v(shownCredit)},
                   {u"amountt"_s, v(sums.amount)},
                   {u"taxt"_s, v(sums.tax)},
                   {u"tamountt"_s, v(sums.total)}};
    for (const RunDocument &d : m_documents)
        if (d.ticked) {
            FieldValues row = documentRow(d);
            row.insert(row.begin(), {u"tranno"_s, tranno});
            replace(row, u"accno"_s, documentAccno(d, lineAccno));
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

PostingRun::FieldValues PostingRun::documentRow(const RunDocument &d) const
{
    return {{m_member.partnerField, d.partner}, {m_member.numberField, d.number},
            {u"tranmark"_s, d.ticked},          {u"accno"_s, d.accno},
            {m_member.dateField, d.date},       {u"taxmark"_s, v(Decimal::fromInt(d.taxmark))},
            {u"amount"_s, v(d.amount)},         {u"tax"_s, v(d.tax)},
            {u"tamount"_s, v(d.total)},         {u"exrate"_s, v(d.exrate)},
            {u"curtype"_s, d.curtype}};
}

PostingRun::FieldValues PostingRun::lineRow(const RunLine &l) const
{
    return {{m_member.numberField, l.number},
            {u"accno"_s, l.accno},
            {u"accdate"_s, l.date},
            {u"line_no"_s, v(Decimal::fromInt(l.lineNo))},
            {u"itemno"_s, l.itemno},
            {u"memo"_s, l.memo},
            {u"pricea"_s, v(l.debit)},
            {u"priceb"_s, v(l.credit)},
            {m_member.partnerField, l.partner}};
}

bool PostingRun::post(const QDate &today, QString *error)
{
    engine::Database &db = m_session.database();
    const Kind kind = m_prepared.kind;
    const std::vector<QString> lineAccno = lineAccnos();
    for (const RunDocument &d : m_documents) {
        if (!d.ticked)
            continue;
        const QString accno = documentAccno(d, lineAccno);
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
            rows.lines.push_back({{u"accno"_s, g.accno},
                                  {u"accdate"_s, kind == Kind::All ? first.date : l.date},
                                  {u"itemno"_s, l.itemno},
                                  {u"pricea"_s, v(l.debit)},
                                  {u"priceb"_s, v(l.credit)},
                                  {u"memo"_s, l.memo},
                                  {u"line_no"_s, v(Decimal::fromInt(l.lineNo))},
                                  {u"ctmno"_s, kind == Kind::All ? first.partner : l.partner},
                                  {u"tradeno"_s, kind == Kind::All ? first.number : l.number},
                                  {u"indate"_s, today}});
        }
        // The header's totals are the sums of the stored lines, so what is posted balances as stored.
        const rules::VoucherTotals t = rules::voucherTotals(amounts);
        rows.header = {{u"accno"_s, g.accno},        {u"accdate"_s, first.date},
                       {u"tradeno"_s, first.number}, {u"ctmno"_s, first.partner},
                       {u"memo"_s, first.memo},      {u"titleno"_s, kCompany},
                       {u"tpricea"_s, v(t.pricea)},  {u"tpriceb"_s, v(t.priceb)},
                       {u"indate"_s, today},         {u"acsource"_s, m_member.acsource}};
        if (!rules::saveTransferVoucher(db, rows, true, error))
            return false;
    }
    return true;
}

} // namespace posting
