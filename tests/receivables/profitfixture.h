#pragma once

// The gross-profit and totals tests: sales and returns written field by field (tax kind, rate, cost, warehouse,
// salesperson), the goods with both costs, and the shipped layouts of the five reports.

#include "receivablesfixture.h"

#include "receivables/profitreports.h"
#include "support/printrows.h"

namespace rectest {

// A line of a profit test: goods, quantity, price, stored cost, rate; the package quantities for pdcgpro.
struct ProfitLine
{
    const char *goodno = "G1";
    const char *qty = "1", *price = "0", *cost = "0", *exrate = "1";
    const char *pqty1 = "0";
};

class ProfitTest : public ReceivablesTest
{
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        testsupport::usePrintFolders(m_program, {u"rpprofit"_s, u"rpdcgpro"_s, u"rpdcgpro2"_s, u"rpctmtotc"_s,
                                                 u"rpsaltot1"_s, u"rpsaltot2"_s, u"rpoutptot"_s});
        mark(u'1', 329, u"0"_s);
        mark(u'1', 328, u"1"_s);
        // The goods with their costs, in place of the shared fixture's.
        db().exec(u"DELETE FROM GOODS"_s);
        goods("G1", "螺絲", "7", "6");
        goods("G2", "螺帽", "20", "18");
    }
    void goods(const char *code, const char *name, const char *cost, const char *scost)
    {
        add(u"GOODS"_s, {{u"goodno"_s, QString::fromUtf8(code)},
                         {u"goodname"_s, QString::fromUtf8(name)},
                         {u"unit"_s, u"個"_s},
                         {u"cost"_s, num(cost)},
                         {u"scost"_s, num(scost)}});
    }
    // A sale (or return) header of tax kind `taxmark` at `rate`, and its lines; no header when `taxmark` < 0.
    void document(bool isReturn, const char *no, const char *ctm, QDate date, int taxmark, const char *rate,
                  const std::vector<ProfitLine> &lines, const char *salesno = "", const char *stno = "W1")
    {
        const QString number = QString::fromLatin1(no), customer = QString::fromLatin1(ctm);
        if (taxmark >= 0)
            add(isReturn ? u"OUTBACK"_s : u"OUTP"_s, {{u"tradeno"_s, number},
                                                      {u"ctmno"_s, customer},
                                                      {u"tradedate"_s, date},
                                                      {u"taxmark"_s, taxmark},
                                                      {u"taxrate"_s, num(rate)},
                                                      {u"salesno"_s, QString::fromLatin1(salesno)},
                                                      {u"stno"_s, QString::fromLatin1(stno)}});
        int n = 0;
        for (const ProfitLine &l : lines)
            add(isReturn ? u"OBITEM"_s : u"OPITEM"_s, {{u"tradeno"_s, number},
                                                       {u"ctmno"_s, customer},
                                                       {u"tradedate"_s, date},
                                                       {u"line_no"_s, ++n},
                                                       {u"goodno"_s, QString::fromLatin1(l.goodno)},
                                                       {u"tradeqty"_s, num(l.qty)},
                                                       {u"saleprice"_s, num(l.price)},
                                                       {u"cost"_s, num(l.cost)},
                                                       {u"exrate"_s, num(l.exrate)},
                                                       {u"pqty1"_s, num(l.pqty1)}});
    }
    void sale(const char *no, const char *ctm, int taxmark, const char *rate, const std::vector<ProfitLine> &lines,
              const char *salesno = "", const char *stno = "W1")
    {
        document(false, no, ctm, kDay, taxmark, rate, lines, salesno, stno);
    }
    void salesReturn(const char *no, const char *ctm, int taxmark, const char *rate,
                     const std::vector<ProfitLine> &lines, const char *salesno = "", const char *stno = "W1")
    {
        document(true, no, ctm, kDay, taxmark, rate, lines, salesno, stno);
    }
    static QStringList cells(const documents::PrintRows &rows, const QStringList &fields)
    {
        return testsupport::printRows(rows, fields);
    }

    static inline const QDate kDay{2025, 7, 3};
};

} // namespace rectest
