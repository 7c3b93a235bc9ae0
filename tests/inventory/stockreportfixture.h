/*
 * Writes goods and one-line documents as plain rows and reads cells back out of a printed table.
 * Sales and purchases go through one shared header-and-line writer, while the other kinds have
 * their own, because their key, date and warehouse fields differ. Partners are fixed as C1 for
 * customers and S1 for suppliers, and warehouse A is the default or the only choice. No helper
 * writes a DGOODS row, so a test that needs stored stock has to add it separately.
 */
#pragma once

// The stock reports' data tests: the main and consignment databases in a temporary folder, and one line of each
// kind written as the documents store them (header and line), so each report's figure can be read per kind.

#include "database/rulesfixture.h"

#include "database/rules/tablerows.h"
#include "documents/printtable.h"
#include "support/printrows.h"
#include "support/toolbox.h"

namespace stockreporttest {

using namespace Qt::StringLiterals;
namespace detail = database::rules::detail;

class StockReportDb : public rulestest::RulesDb
{
protected:
    static QString s(const char *text) { return QString::fromUtf8(text); }
    void goods(const char *code, const std::vector<detail::FieldValue> &more = {})
    {
        std::vector<detail::FieldValue> v{{u"goodno"_s, s(code)}, {u"goodname"_s, u"貨品"_s + s(code)},
                                          {u"unit"_s, u"個"_s}};
        // The extra fields are appended, not merged: a name already among the defaults, such as
        // unit, would stand in the list twice instead of replacing the first.
        v.insert(v.end(), more.begin(), more.end());
        add(u"GOODS"_s, v);
    }
    // A document of one line: `header` / `lines` with the number `key`, the header's warehouse and date, the line's
    // date (the header's when invalid) and its partner.
    void document(const QString &header, const QString &lines, const char *no, const QDate &date, const char *goodno,
                  const char *qty, const char *stno = "A", const QDate &lineDate = {}, int stmark = 0)
    {
        // The line table alone decides the partner: IPITEM and IBITEM give supno S1, any other
        // gives ctmno C1. The header table is not checked against it, so the caller must pass a
        // matching pair.
        const bool sup = lines == u"IPITEM"_s || lines == u"IBITEM"_s;
        const QString partner = sup ? u"supno"_s : u"ctmno"_s;
        std::vector<detail::FieldValue> h{{u"tradeno"_s, s(no)}, {u"tradedate"_s, date}, {u"stno"_s, s(stno)},
                                          {partner, sup ? u"S1"_s : u"C1"_s}};
        // Only OUTP rows get the mark; a value passed with any other header table is dropped.
        if (header == u"OUTP"_s)
            h.push_back({u"stmark"_s, stmark});
        add(header, h);
        // The line carries no warehouse of its own, so that has to be found through tradeno in the
        // header.
        add(lines, {{u"tradeno"_s, s(no)},
                    {u"tradedate"_s, lineDate.isValid() ? lineDate : date},
                    {u"goodno"_s, s(goodno)},
                    {partner, sup ? u"S1"_s : u"C1"_s},
                    {u"tradeqty"_s, num(qty)}});
    }
    // Here stmark comes before lineDate, the reverse of document(), so the call below swaps them.
    void sale(const char *no, const QDate &d, const char *goodno, const char *qty, int stmark = 0,
              const QDate &lineDate = {})
    {
        document(u"OUTP"_s, u"OPITEM"_s, no, d, goodno, qty, "A", lineDate, stmark);
    }
    void purchase(const char *no, const QDate &d, const char *goodno, const char *qty, const QDate &lineDate = {})
    {
        document(u"INP"_s, u"IPITEM"_s, no, d, goodno, qty, "A", lineDate);
    }
    // The quantity is counted less book: 8 on the books and 10 counted is "2", 7 counted is "-1".
    // The date stands on the header only, the warehouse on both rows.
    void count(const char *no, const QDate &d, const char *goodno, const char *difference, const char *stno = "A")
    {
        add(u"SGOODS"_s, {{u"tradeno"_s, s(no)}, {u"datadate"_s, d}, {u"stno"_s, s(stno)}});
        add(u"SGITEM"_s,
            {{u"tradeno"_s, s(no)}, {u"goodno"_s, s(goodno)}, {u"stno"_s, s(stno)}, {u"tradeqty"_s, num(difference)}});
    }
    // One TRITEM row holds both sides, stno giving and istno receiving; no header is written.
    void transfer(const char *no, const QDate &d, const char *goodno, const char *qty, const char *from = "A",
                  const char *to = "B")
    {
        add(u"TRITEM"_s, {{u"tradeno"_s, s(no)},
                          {u"tradedate"_s, d},
                          {u"goodno"_s, s(goodno)},
                          {u"stno"_s, s(from)},
                          {u"istno"_s, s(to)},
                          {u"tradeqty"_s, num(qty)}});
    }
    // Both rows are keyed by cabino and dated by datadate, and only the header names the
    // warehouse.
    void placement(const char *no, const QDate &d, const char *goodno, const char *qty)
    {
        add(u"CABINET"_s, {{u"cabino"_s, s(no)}, {u"datadate"_s, d}, {u"stno"_s, u"A"_s}, {u"ctmno"_s, u"C1"_s}});
        add(u"CABITEM"_s, {{u"cabino"_s, s(no)},
                           {u"datadate"_s, d},
                           {u"goodno"_s, s(goodno)},
                           {u"ctmno"_s, u"C1"_s},
                           {u"tradeqty"_s, num(qty)}});
    }
    // Keyed by upno, but dated by tradedate, unlike a placement.
    void counterReturn(const char *no, const QDate &d, const char *goodno, const char *qty)
    {
        add(u"UPOB"_s, {{u"upno"_s, s(no)}, {u"tradedate"_s, d}, {u"stno"_s, u"A"_s}, {u"ctmno"_s, u"C1"_s}});
        add(u"UPITEM"_s, {{u"upno"_s, s(no)},
                          {u"tradedate"_s, d},
                          {u"goodno"_s, s(goodno)},
                          {u"ctmno"_s, u"C1"_s},
                          {u"tradeqty"_s, num(qty)}});
    }
    // An accessory line of a placement: "-" drawn from the warehouse.
    void accessory(const char *cabino, const QDate &d, const char *goodno, const char *qty, const char *ttype = "-")
    {
        // Only the line is written, with its warehouse on it; a CABINET header exists only if
        // placement() was called with the same number.
        add(u"CABITEMBL"_s, {{u"cabino"_s, s(cabino)},
                             {u"datadate"_s, d},
                             {u"goodno"_s, s(goodno)},
                             {u"stno"_s, u"A"_s},
                             {u"ttype"_s, s(ttype)},
                             {u"tradeqty"_s, num(qty)}});
    }

    static QString cell(const documents::PrintRows &t, size_t r, const QString &f)
    {
        return testsupport::printCell(t, r, f);
    }
    static QStringList rows(const documents::PrintRows &t, const QStringList &fields)
    {
        return testsupport::printRows(t, fields);
    }
};

} // namespace stockreporttest
