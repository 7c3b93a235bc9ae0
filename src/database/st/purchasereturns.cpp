/*
 * Adds the two purchase-return tables and their tags to the database definition. addTable puts the
 * field lists into db.tables, and the tags go to db.tags, tied to their table by nothing but its
 * name string. addPurchaseReturnViews fetches both tables by name through declaredTable, so this
 * function has to run before it.
 */
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;

namespace database::st {

// Purchase returns: the header INPBACK and its lines IBITEM; their views are declared apart. A return number
// is not unique in the table: only the number box refuses a typed duplicate.
void addPurchaseReturns(engine::DatabaseDef &db)
{
    // The order of the fields matters: selectList walks them as declared, so it becomes the column
    // order of INPBACK_V and INPBACK_SV.
    addTable(db, "INPBACK",
             {
                 C("tradeno", 10),  C("otradeno", 10),   C("pono", 10),        C("supno", 10),       D("tradedate"),
                 C("recpno", 10),   C("addresss", 50),   N("taxmark", 1, 0),   N("amount", 14, 4),   N("tax", 10, 0),
                 C("salesno", 10),  C("stno", 10),       N("moneypay", 14, 4), N("discount", 14, 4), N("tpay", 14, 4),
                 N("tdis", 14, 4),  C("clsmark", 1),     N("tamount", 14, 4),  N("unpay", 14, 4),    C("remark", 50),
                 C("monthsec", 10), C("sendtype", 12),   N("exrate", 10, 4),   C("curtype", 3),      N("paymark", 1, 0),
                 C("accno", 10),    N("taxrate", 10, 4), N("tax2", 14, 4),
             });
    db.tags.push_back(tag("inpbd", "INPBACK", {"tradedate"}));
    db.tags.push_back(tag("inpbn", "INPBACK", {"tradeno"}));

    addTable(db, "IBITEM",
             {
                 C("tradeno", 10),   C("supno", 10),        N("line_no", 5, 1),   D("tradedate"),
                 C("goodno", 20),    N("saleprice", 14, 4), N("tradeqty", 13, 3), C("pono", 10),
                 N("pquan1", 10, 4), N("pquan2", 10, 4),    N("pqty1", 13, 3),    N("pqty2", 13, 3),
                 N("pqty4", 13, 3),  C("punit1", 4),        C("punit2", 4),       C("unit", 4),
                 C("curtype", 3),    C("gmark", 1),         N("exrate", 10, 4),   C("recpno", 10),
                 C("rem", 20),       N("taxrate", 10, 4),   C("gtaxmark", 10),    N("taxamt", 14, 4),
             });
    db.tags.push_back(tag("ibitemn", "IBITEM", {"tradeno"}));
    // line_no has one decimal place, so a line numbered 2.5 sorts between 2 and 3. Number and line
    // together are also the key fields of IBITEM_V.
    db.tags.push_back(tag("ibitemng", "IBITEM", {"tradeno", "line_no"}));
}

} // namespace database::st
