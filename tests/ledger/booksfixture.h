#pragma once

// The books' tests: voucher lines, headers and history lines written straight into the ledger's tables with the
// fields the books read, and a book's rows as text ("a|b|…" per row: trimmed texts, numbers without trailing
// zeros, dates as yyyy-MM-dd).

#include "ledger/ledgerbooks.h"
#include "statementsfixture.h"

namespace ledgertest {

// A voucher line as the books read it.
struct Line
{
    const char *accno;
    QDate accdate;
    const char *itemno;
    const char *debit = "0";
    const char *credit = "0";
    const char *memo = "";
    int lineNo = 0;
    QDate indate = {};
};

class BooksTest : public StatementsTest
{
protected:
    void put(const QString &table, const Line &l)
    {
        QVariantMap row{{u"accno"_s, QString::fromLatin1(l.accno)},
                        {u"accdate"_s, l.accdate},
                        {u"itemno"_s, QString::fromLatin1(l.itemno)},
                        {u"pricea"_s, dec(l.debit)},
                        {u"priceb"_s, dec(l.credit)},
                        {u"memo"_s, QString::fromUtf8(l.memo)},
                        {u"line_no"_s, l.lineNo}};
        if (l.indate.isValid())
            row.insert(u"indate"_s, l.indate);
        add(table, row);
    }
    void lines(const QString &table, std::initializer_list<Line> all)
    {
        for (const Line &l : all)
            put(table, l);
    }
    void header(const QString &table, const char *accno, const QDate &accdate, const QDate &indate)
    {
        add(table, {{u"accno"_s, QString::fromLatin1(accno)}, {u"accdate"_s, accdate}, {u"indate"_s, indate}});
    }
    static QStringList rowsOf(const documents::PrintRows &t, const QStringList &fields)
    {
        QStringList out;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            QStringList cells;
            for (const QString &f : fields)
                cells << testsupport::printCell(t, r, f);
            out << cells.join(u'|');
        }
        return out;
    }
    // The rows of a run as text, or its message alone.
    template <typename Run> QStringList run(Run r, const QStringList &fields)
    {
        QString message;
        const std::optional<ledger::ReportRun> result = r(&message);
        if (!result)
            return {message};
        m_values = result->values;
        return rowsOf(result->table, fields);
    }
};

} // namespace ledgertest
