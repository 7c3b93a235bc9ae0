#pragma once

// The statements' tests: a ledger with a chart and voucher lines written straight into its tables, and the rows of
// a run as text ("field field …" per row, amounts without trailing zeros).

#include "ledger/ledgerreports.h"
#include "ledgerfixture.h"
#include "support/printrows.h"

namespace ledgertest {

class StatementsTest : public LedgerTest
{
protected:
    // A voucher line (the voucher's number, its date, the account, debit and credit).
    void line(const char *accno, const QDate &date, const char *itemno, const char *debit, const char *credit)
    {
        add(u"ACITEM"_s, {{u"accno"_s, QString::fromLatin1(accno)},
                          {u"accdate"_s, date},
                          {u"itemno"_s, QString::fromLatin1(itemno)},
                          {u"pricea"_s, dec(debit)},
                          {u"priceb"_s, dec(credit)}});
    }
    void stock(const QDate &day, const char *value)
    {
        add(u"TOTST"_s, {{u"datadate"_s, day}, {u"stvalue"_s, dec(value)}});
    }
    static void mark(int pos, const char *value) { testsupport::mark(u'3', pos, QString::fromLatin1(value)); }
    static ledger::StockFigures figures(const char *start, const char *opening, const char *closing)
    {
        return {engine::Decimal::fromString(QString::fromLatin1(start)),
                engine::Decimal::fromString(QString::fromLatin1(opening)),
                engine::Decimal::fromString(QString::fromLatin1(closing))};
    }
    // The rows of a run, or the message it refused with.
    template <typename Run> QStringList rows(Run run, const QStringList &fields)
    {
        QString message;
        const std::optional<ledger::ReportRun> r = run(&message);
        if (!r)
            return {message};
        m_values = r->values;
        return testsupport::printRows(r->table, fields);
    }
    QString value(const QString &name) const
    {
        const QVariant v = m_values.value(name);
        if (v.userType() == qMetaTypeId<engine::Decimal>())
            return testsupport::plainNumber(v.value<engine::Decimal>().toString());
        return v.toString();
    }
    QVariantMap m_values;
};

} // namespace ledgertest
