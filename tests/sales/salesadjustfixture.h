#pragma once

// The sales line computations' tests: the main database in a temporary folder (its settings undone after each
// test), a recording message UI, and the masters the computations read (units, conversions, goods prices,
// customers' dealer levels).

#include "database/rulesfixture.h"
#include "support/fakemessageui.h"

namespace salesadjusttest {

using namespace Qt::StringLiterals;
using engine::Decimal;
using rulestest::dec;
using rulestest::setMark;

class SalesLinesDb : public rulestest::RulesDb
{
protected:
    // Stored numbers are the field's units: N(w,d) keeps value × 10^d.
    static qlonglong units(const char *value, int decimals) { return qlonglong(dec(value).unitsAt(decimals)); }

    void addUnit(const QString &unit) { exec(u"INSERT INTO GUNIT (unit) VALUES (?)"_s, {unit}); }
    // pquan2 sales units `punit1` equal pquan1 stock units `unit`.
    void addConversion(const QString &unit, const QString &punit1, const char *pquan1, const char *pquan2)
    {
        exec(u"INSERT INTO UNITCHG (unit, punit1, pquan1, pquan2) VALUES (?, ?, ?, ?)"_s,
             {unit, punit1, units(pquan1, 4), units(pquan2, 4)});
    }
    // The list price and the five dealer level prices.
    void addPricedGoods(const QString &goodno, const char *listprice, const std::array<const char *, 5> &levels)
    {
        exec(u"INSERT INTO GOODS (goodno, listprice, listprice1, listprice2, listprice3, listprice4, listprice5) "
             "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
             {goodno, units(listprice, 4), units(levels[0], 4), units(levels[1], 4), units(levels[2], 4),
              units(levels[3], 4), units(levels[4], 4)});
    }
    void addCustomer(const QString &ctmno, int level)
    {
        exec(u"INSERT INTO CTM (ctmno, outside) VALUES (?, ?)"_s, {ctmno, level});
    }

    testsupport::ScopedMessageUi ui;
};

} // namespace salesadjusttest
