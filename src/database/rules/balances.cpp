/*
 * Copies the document and return headers of a partner range, then works out balances, summary rows
 * and statement totals from them in memory. BalanceReader::read fills both copies; `of` turns one
 * partner's rows into BalanceDocument records, which partnerBalance places with periodPart and
 * adds up in local currency. summaryRow nets that result, while statementTotals works from the
 * documents themselves. The arithmetic keeps no state between calls.
 */
#include "database/rules/balances.h"

#include "database/rules/currency.h"
#include "database/rules/settlement.h"
#include "database/rules/tablerows.h"
#include "database/rules/tax.h"
#include "engine/big5.h"

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace database::rules {

namespace {

// The order matters: documentsOf reads these by position 0 to 11 and a return's paymark at 12, so
// a field inserted here shifts every later index.
const QStringList kHeaderFields{u"tradeno"_s, u"tradedate"_s, u"monthsec"_s, u"clsmark"_s,
                                u"taxmark"_s, u"exrate"_s,    u"taxrate"_s,  u"amount"_s,
                                u"tax"_s,     u"tamount"_s,   u"moneypay"_s, u"discount"_s};

std::unique_ptr<PartnerCopy> copyHeaders(engine::Database &db, const QString &table, const QString &partner,
                                         bool returns, const QString &from, const QString &to, const QStringList &more,
                                         QString *error)
{
    PartnerCopy::Source source;
    source.from = table + u" h"_s;
    source.partner = u"h."_s + partner;
    source.partnerField = partner;
    QStringList fields = kHeaderFields;
    if (returns)
        fields << u"paymark"_s;
    // A further field that is already listed, or is the partner column itself, is left out so that
    // no column is copied twice.
    for (const QString &f : more)
        if (f != partner && !fields.contains(f))
            fields << f;
    for (const QString &f : fields) {
        auto c = PartnerCopy::storedColumn(db, table, u"h"_s, f, error);
        if (!c)
            return nullptr;
        source.columns.push_back(*c);
    }
    source.index = {u"tradedate"_s, u"tradeno"_s};
    return PartnerCopy::make(db, source, from, to, error);
}

std::optional<std::vector<BalanceDocument>> documentsOf(const PartnerCopy &copy, const QString &partner, bool returns,
                                                        QString *error)
{
    QStringList fields = kHeaderFields;
    if (returns)
        fields << u"paymark"_s;
    // recno settles the order of rows that share both date and number.
    const auto rows = copy.rowsOf(partner, fields, u"tradedate, tradeno, recno"_s, error);
    if (!rows)
        return std::nullopt;
    std::vector<BalanceDocument> out;
    out.reserve(rows->size());
    for (const QVariantList &r : *rows) {
        BalanceDocument d;
        d.tradeno = detail::trimmed(r.at(0));
        d.tradedate = r.at(1).toDate();
        d.monthsec = detail::trimmed(r.at(2));
        d.clsmark = detail::trimmed(r.at(3));
        // units() is the value without its decimal point, so 2.00 would give 200; rounding to 0
        // decimals first gives 2.
        d.taxmark = int(detail::number(r.at(4)).round(0).units());
        d.exrate = detail::number(r.at(5));
        d.taxrate = detail::number(r.at(6));
        d.amount = detail::number(r.at(7));
        d.tax = detail::number(r.at(8));
        d.tamount = detail::number(r.at(9));
        d.moneypay = detail::number(r.at(10));
        d.discount = detail::number(r.at(11));
        if (returns)
            d.paymark = int(detail::number(r.at(12)).round(0).units());
        out.push_back(std::move(d));
    }
    return out;
}

// The integer part, toward zero.
Decimal wholePart(const Decimal &x)
{
    int64_t scale = 1;
    for (int i = 0; i < x.scale(); ++i)
        scale *= 10;
    // Integer division drops the remainder: 95.74 is 9574 units at scale 2, and 9574 / 100 leaves
    // 95.
    return Decimal::fromInt(x.units() / scale);
}

} // namespace

BalanceTables balanceTables(BalanceSide side)
{
    if (side == BalanceSide::Supplier)
        return {u"INP"_s, u"INPBACK"_s, u"supno"_s};
    return {u"OUTP"_s, u"OUTBACK"_s, u"ctmno"_s};
}

bool isOpenDocument(const BalanceDocument &d)
{
    // A remainder of either sign counts, so an overpaid document is open too: 100 less 120 leaves
    // -20, which lowers the balance.
    return !openAmount(d.tamount, d.moneypay, d.discount).isZero();
}

bool isOpenReturn(const BalanceDocument &r)
{
    return r.paymark == 1;
}

MonthPart monthPart(const QString &monthsec, const QString &month)
{
    // Both texts are brought to the same width, so a month whose trailing blanks were trimmed
    // still equals the same month stored with them.
    const int c = engine::big5::compare(engine::big5::pad(monthsec, 10), engine::big5::pad(month, 10));
    return c < 0 ? MonthPart::Earlier : (c == 0 ? MonthPart::Month : MonthPart::Later);
}

MonthPart periodPart(const BalancePeriod &period, const QString &monthsec, const QDate &date)
{
    if (!period.byDates)
        return monthPart(monthsec, period.month);
    // Both ends belong to the period: a document dated on `from` or on `to` is Month. monthsec
    // plays no part here.
    if (!date.isValid() || date < period.from)
        return MonthPart::Earlier;
    return date > period.to ? MonthPart::Later : MonthPart::Month;
}

PartnerBalance partnerBalance(const PartnerDocuments &docs, const QString &month, const BalanceOptions &options)
{
    return partnerBalance(docs, BalancePeriod::ofMonth(month), options);
}

PartnerBalance partnerBalance(const PartnerDocuments &docs, const BalancePeriod &period, const BalanceOptions &options)
{
    const int dec = options.amountDecimals;
    auto local = [dec](const Decimal &amount, const BalanceDocument &d) { return toLocal(amount, d.exrate, dec); };
    PartnerBalance b;
    // Zeros at the amount decimals, so a figure to which no document adds still carries the right
    // scale.
    for (Decimal *v :
         {&b.previous, &b.previousPreTax, &b.monthOpen, &b.monthOpenPreTax, &b.monthReturns, &b.monthReturnsPreTax,
          &b.monthAmount, &b.monthPaid, &b.laterAmount, &b.laterReturns, &b.laterPaid})
        *v = Decimal(0, dec);
    for (const BalanceDocument &d : docs.documents) {
        const bool open = isOpenDocument(d);
        const Decimal unpaid = local(openAmount(d.tamount, d.moneypay, d.discount), d);
        const Decimal unpaidPreTax = local(openAmount(d.amount, d.moneypay, d.discount), d);
        // Rounding the two apart can leave a unit's difference from `unpaid`: with 0 decimals,
        // rate 1, tamount 100 and moneypay and discount of 10.4 each, paid is 10 + 10 = 20, while
        // unpaid is 79.2 rounded to 79, not 80.
        const Decimal paid = local(d.moneypay, d) + local(d.discount, d);
        switch (periodPart(period, d.monthsec, d.tradedate)) {
        case MonthPart::Earlier:
            // The test matters for the pre-tax figure: a settled document with amount 95, tamount
            // 100 and 100 paid has unpaid 0 but unpaidPreTax -5, which would otherwise lower
            // previousPreTax.
            if (open) {
                b.previous += unpaid;
                b.previousPreTax += unpaidPreTax;
            }
            break;
        case MonthPart::Month:
            b.monthAmount += local(d.tamount, d);
            b.monthPaid += paid;
            // With settledShown, that -5 of a settled document does enter monthOpenPreTax;
            // monthOpen stays the same either way.
            if (open || options.settledShown) {
                b.monthOpen += unpaid;
                b.monthOpenPreTax += unpaidPreTax;
            }
            break;
        case MonthPart::Later:
            b.laterAmount += local(d.tamount, d);
            b.laterPaid += paid;
            break;
        }
    }
    for (const BalanceDocument &r : docs.returns) {
        if (!isOpenReturn(r))
            continue; // an offset return counts nowhere
        switch (periodPart(period, r.monthsec, r.tradedate)) {
        case MonthPart::Earlier:
            // Earlier returns are netted straight into the previous balance, hence the minus;
            // those of the month and later stay positive, and summaryRow subtracts them.
            b.previous += local(-r.tamount, r);
            b.previousPreTax += local(-r.amount, r);
            break;
        case MonthPart::Month:
            b.monthReturns += local(r.tamount, r);
            b.monthReturnsPreTax += local(r.amount, r);
            break;
        case MonthPart::Later:
            b.laterReturns += local(r.tamount, r);
            break;
        }
    }
    return b;
}

SummaryRow summaryRow(BalanceSide side, const PartnerBalance &b)
{
    SummaryRow s;
    s.punpay = b.previous;
    s.nowamo = b.monthAmount;
    s.nowback = b.monthReturns;
    s.nowpay = b.monthPaid;
    s.nextamo = b.laterAmount;
    s.nextback = b.laterReturns;
    s.nextpay = b.laterPaid;
    const Decimal monthNet = s.nowamo - s.nowback - s.nowpay;
    const Decimal later = s.nextamo - s.nextback - s.nextpay;
    // With previous 100, month 50, returns 10 and paid 20, monthNet is 20: a supplier shows 120, a
    // customer 20. If later months net 25, subtot is 145 for both.
    s.nowunpay = side == BalanceSide::Supplier ? s.punpay + monthNet : monthNet;
    s.subtot = s.punpay + monthNet + later;
    return s;
}

TaxSplit taxIncludedSplit(const Decimal &tamount, const Decimal &storedRate)
{
    const Decimal rate = effectiveTaxRate(storedRate);
    const Decimal hundred = Decimal::fromInt(100);
    // Adding 0.5 and cutting the fraction rounds to a whole amount: 1010 at an effective rate of 5
    // gives 101000 / 105 = 961.904..., plus 0.5 is 962.404..., so amount is 962 and tax 48. A
    // failed division counts as 0, which leaves the whole of tamount as tax.
    const Decimal x = (tamount * hundred).divided(hundred + rate, 9).value_or(Decimal()) + Decimal(5, 1);
    const Decimal amount = wholePart(x);
    return {amount, tamount - amount};
}

StatementTotals statementTotals(const std::vector<StatementTotal> &rows, bool splitTaxIncluded, int amountDecimals)
{
    StatementTotals t{Decimal(0, amountDecimals), Decimal(0, amountDecimals), Decimal(0, amountDecimals)};
    for (const StatementTotal &row : rows) {
        // The row only points at its document, so the pointer must be set and the document must
        // outlive this call.
        const BalanceDocument &d = *row.document;
        TaxSplit split{d.amount, d.tax};
        if (splitTaxIncluded && d.taxmark == TaxIncluded)
            split = taxIncludedSplit(d.tamount, d.taxrate);
        // Negated after the split, so a return divides like a document of the same size: 100 at
        // rate 5 gives 95 and then -95, whereas splitting -100 would cut -94.738 to -94.
        if (row.isReturn)
            split = {-split.amount, -split.tax};
        t.amount += toLocal(split.amount, d.exrate, amountDecimals);
        t.tax += toLocal(split.tax, d.exrate, amountDecimals);
        // One rounding for the sum, unlike partnerBalance: 10.4 + 10.4 at rate 1 and 0 decimals is
        // 21 here and 20 there. Returns add their payments unnegated.
        t.paid += toLocal(d.moneypay + d.discount, d.exrate, amountDecimals);
    }
    return t;
}

std::unique_ptr<BalanceReader> BalanceReader::read(engine::Database &db, BalanceSide side, const QString &from,
                                                   const QString &to, QString *error, const MoreFields &more)
{
    const BalanceTables t = balanceTables(side);
    // The constructor is private, so std::make_unique cannot be used. A reader is handed out only
    // once both copies exist, which is why the other methods use them without a null check.
    std::unique_ptr<BalanceReader> reader(new BalanceReader);
    reader->m_documents = copyHeaders(db, t.documents, t.partner, false, from, to, more.documents, error);
    if (!reader->m_documents)
        return nullptr;
    reader->m_returns = copyHeaders(db, t.returns, t.partner, true, from, to, more.returns, error);
    if (!reader->m_returns)
        return nullptr;
    return reader;
}

std::optional<QStringList> BalanceReader::partnersWithDocuments(QString *error) const
{
    return m_documents->partners(error);
}

std::optional<QStringList> BalanceReader::partners(QString *error) const
{
    const auto documents = m_documents->partners(error);
    // The returns are read only if the documents were, so the one test below covers both failures
    // and `error` keeps the message of the first.
    const auto returns = documents ? m_returns->partners(error) : std::nullopt;
    if (!returns)
        return std::nullopt;
    QStringList out;
    qsizetype i = 0, j = 0;
    while (i < documents->size() || j < returns->size()) {
        if (j == returns->size()) {
            out << documents->at(i++);
            continue;
        }
        if (i == documents->size()) {
            out << returns->at(j++);
            continue;
        }
        const int c = engine::big5::compare(documents->at(i), returns->at(j));
        out << (c <= 0 ? documents->at(i) : returns->at(j));
        // Merges two lists that must already be in Big5 order. On a tie both indexes advance, so a
        // partner in both appears once: A1, B2 and B2, C3 give A1, B2, C3.
        i += c <= 0;
        j += c >= 0;
    }
    return out;
}

std::optional<PartnerDocuments> BalanceReader::of(const QString &partner, QString *error) const
{
    auto documents = documentsOf(*m_documents, partner, false, error);
    auto returns = documents ? documentsOf(*m_returns, partner, true, error) : std::nullopt;
    if (!returns)
        return std::nullopt;
    return PartnerDocuments{std::move(*documents), std::move(*returns)};
}

} // namespace database::rules
