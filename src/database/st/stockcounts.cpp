#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/st/stparts.h"

using namespace database::dsl;

namespace database::st {

// Stock counts (SGOODS, SGITEM) and warehouse transfers (TRAN, TRITEM); their views are declared apart.
void addStockCounts(engine::DatabaseDef &db)
{
    // A count number is up to 15 characters; imaxno is the highest line key pkno given out.
    addTable(db, "SGOODS",
             {C("tradeno", 15), C("stno", 10), D("datadate"), C("salesno", 10), M("remark"), I("imaxno")});
    db.tags.push_back(tag("sgoodsn", "SGOODS", {"tradeno"}));

    // tradeqty = factqty - baseqty, the difference a count books into GOODS and DGOODS.
    addTable(db, "SGITEM",
             {
                 C("goodno", 20),
                 C("stno", 10),
                 N("baseqty", 13, 4),
                 N("factqty", 13, 4),
                 N("tradeqty", 13, 4),
                 N("unreqty", 13, 4),
                 N("cost", 14, 4),
                 C("lotno", 30),
                 I("pkno"),
                 C("tradeno", 15),
                 D("mdate"),
             });
    db.tags.push_back(tag("sgitemn", "SGITEM", {"tradeno"}));

    addTable(db, "TRAN",
             {
                 C("tradeno", 10),    C("stno", 10),        C("istno", 10),     D("tradedate"),     M("rem"),
                 C("ctmno", 10),      C("addresss", 50),    C("remark", 50),    C("rctmname", 50),  C("rtel1", 20),
                 C("rattention", 30), N("discrate", 10, 4), C("salesno", 10),   C("deptno", 10),    C("sender", 10),
                 C("sendtype", 12),   C("curtype", 3),      N("exrate", 10, 4), C("tkindno", 10),   I("imaxno"),
                 C("titleno", 10),    C("gpdata", 20),      N("taxmark", 1, 0), N("amount", 14, 4), N("tax", 14, 4),
                 N("tamount", 14, 4), C("clsmark", 1),
             });
    // The only unique tag besides the sales number: a live transfer's number is refused a second time, a
    // deleted transfer's number may be given again.
    db.tags.push_back(tag("trann", "TRAN", {"tradeno"}, engine::TagKind::Candidate));

    // Each line carries its own destination istno; pkno is the line key, line_no only the shown order.
    addTable(db, "TRITEM",
             {
                 C("tradeno", 10),
                 C("stno", 10),
                 C("istno", 10),
                 D("tradedate"),
                 C("goodno", 20),
                 N("tradeqty", 13, 3),
                 C("desc2", 20),
                 N("line_no", 5, 1),
                 C("lotno", 30),
                 N("salepricea", 14, 4),
                 C("okind", 16),
                 N("discrate", 10, 4),
                 N("pquan1", 10, 4),
                 N("pquan2", 10, 4),
                 N("pqty1", 13, 3),
                 N("pqty2", 13, 3),
                 N("pqty4", 13, 3),
                 C("punit1", 4),
                 C("punit2", 4),
                 C("unit", 4),
                 N("saleprice2", 14, 4),
                 C("ctmgno", 20),
                 N("exrate", 10, 4),
                 C("curtype", 3),
                 I("pkno"),
                 C("ctmno", 10),
             });
    db.tags.push_back(tag("tritemn", "TRITEM", {"tradeno"}));
    db.tags.push_back(tag("trgoodn", "TRITEM", {"goodno"}));
}

} // namespace database::st
