#pragma once

#include "database/rules/partnercopy.h"
#include "engine/database.h"
#include "engine/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace database::rules {

// A partner's balances around a billing month, as the statements and the payables and receivables summaries read
// them from the documents' headers: purchases (INP) and purchase returns (INPBACK) of a supplier, sales (OUTP)
// and sales returns (OUTBACK) of a customer. Every figure is in local currency, each document at its own rate
// (toLocal, 0 counting as 1) and rounded to the amount decimals before it is summed. Billing months compare as
// 10-character texts: earlier, the month, later.
enum class BalanceSide { Supplier, Customer };

struct BalanceTables
{
    QString documents; // INP or OUTP
    QString returns;   // INPBACK or OUTBACK
    QString partner;   // supno or ctmno
};
BalanceTables balanceTables(BalanceSide side);

// One document or return header as the balances read it.
struct BalanceDocument
{
    QString tradeno;
    QDate tradedate;
    QString monthsec;
    QString clsmark;
    int taxmark = 0;
    int paymark = 0; // returns: 1 open, 2 offset
    engine::Decimal exrate;
    engine::Decimal taxrate;
    engine::Decimal amount;
    engine::Decimal tax;
    engine::Decimal tamount;
    engine::Decimal moneypay;
    engine::Decimal discount;
};

struct PartnerDocuments
{
    std::vector<BalanceDocument> documents; // purchases or sales, by date then number
    std::vector<BalanceDocument> returns;   // every return, offset ones too, by date then number
};

// A document is open while tamount − moneypay − discount is not 0; a return while its paymark is 1.
bool isOpenDocument(const BalanceDocument &d);
bool isOpenReturn(const BalanceDocument &r);

enum class MonthPart { Earlier, Month, Later };
MonthPart monthPart(const QString &monthsec, const QString &month);

struct PartnerBalance
{
    // Earlier months: the open documents' tamount − moneypay − discount less the open returns' tamount;
    // `previousPreTax` the same with amount in the place of tamount.
    engine::Decimal previous;
    engine::Decimal previousPreTax;
    // The month's documents: tamount − moneypay − discount (settled ones add 0 to it), and amount − moneypay −
    // discount (of the open ones only when settled documents are hidden).
    engine::Decimal monthOpen;
    engine::Decimal monthOpenPreTax;
    // The month's open returns, positive: tamount and amount.
    engine::Decimal monthReturns;
    engine::Decimal monthReturnsPreTax;
    // Every document of the month, settled ones too: tamount, and moneypay and discount each rounded on its own.
    engine::Decimal monthAmount;
    engine::Decimal monthPaid;
    // The same of the later months, and their open returns.
    engine::Decimal laterAmount;
    engine::Decimal laterReturns;
    engine::Decimal laterPaid;
};

struct BalanceOptions
{
    int amountDecimals = 0;   // getmark(252,1)
    bool settledShown = true; // getmark(273,1) other than "0"
};
PartnerBalance partnerBalance(const PartnerDocuments &docs, const QString &month, const BalanceOptions &options);

// The period the figures are taken around: a billing month (earlier and later months by their codes as text) or,
// for the customers' period statement, a range of document dates (earlier: dated before the first date, the empty
// date too; later: dated after the last).
struct BalancePeriod
{
    QString month;
    QDate from, to;
    bool byDates = false;

    static BalancePeriod ofMonth(const QString &month) { return {month, {}, {}, false}; }
    static BalancePeriod ofDates(const QDate &from, const QDate &to) { return {{}, from, to, true}; }
};
// Where a document of billing month `monthsec` dated `date` falls around the period.
MonthPart periodPart(const BalancePeriod &period, const QString &monthsec, const QDate &date);
PartnerBalance partnerBalance(const PartnerDocuments &docs, const BalancePeriod &period, const BalanceOptions &options);

// One row of the payables summary (supplier) or of the receivables summary (customer). The sides differ on
// purpose in nowunpay: a supplier's includes the previous balance, a customer's is the month's net alone; subtot
// is the whole balance on both.
struct SummaryRow
{
    engine::Decimal punpay, nowamo, nowback, nowpay, nextamo, nextback, nextpay, nowunpay, subtot;
};
SummaryRow summaryRow(BalanceSide side, const PartnerBalance &b);

// A tax-included document's split: amount = int(tamount ÷ (1 + r/100) + 0.5) at the document's effective rate
// (effectiveTaxRate of its stored rate), tax = tamount − amount.
struct TaxSplit
{
    engine::Decimal amount;
    engine::Decimal tax;
};
TaxSplit taxIncludedSplit(const engine::Decimal &tamount, const engine::Decimal &storedRate);

// A statement's totals over its documents (one row per number and kind): lnAmount, lnTax and lnTotpay. Tax-included
// documents (taxmark 2) take taxIncludedSplit when `splitTaxIncluded`, the others their stored amount and tax;
// returns count amount and tax negated; paid is moneypay + discount of every row, added before conversion.
struct StatementTotal
{
    const BalanceDocument *document = nullptr;
    bool isReturn = false;
};
struct StatementTotals
{
    engine::Decimal amount;
    engine::Decimal tax;
    engine::Decimal paid;
};
StatementTotals statementTotals(const std::vector<StatementTotal> &rows, bool splitTaxIncluded, int amountDecimals);

// The headers of both tables of a side for the partners of a code range, read once per run (PartnerCopy) and then
// handed out partner by partner.
class BalanceReader
{
public:
    // Further stored fields of the two tables that the run reads from the same copies (a statement's rows).
    struct MoreFields
    {
        QStringList documents;
        QStringList returns;
    };
    static std::unique_ptr<BalanceReader> read(engine::Database &db, BalanceSide side, const QString &from,
                                               const QString &to, QString *error, const MoreFields &more = {});
    // The copies themselves (their columns: the headers' fields the balances read, then the further fields).
    const PartnerCopy &documentCopy() const { return *m_documents; }
    const PartnerCopy &returnCopy() const { return *m_returns; }
    // The partners with a document (purchases, sales), in code order.
    std::optional<QStringList> partnersWithDocuments(QString *error) const;
    // The partners with a document or a return, in code order.
    std::optional<QStringList> partners(QString *error) const;
    std::optional<PartnerDocuments> of(const QString &partner, QString *error) const;

private:
    BalanceReader() = default;
    std::unique_ptr<PartnerCopy> m_documents;
    std::unique_ptr<PartnerCopy> m_returns;
};

} // namespace database::rules
