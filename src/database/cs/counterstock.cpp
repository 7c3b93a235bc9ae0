#include "database/cs/csparts.h"
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"

using namespace database::dsl;

namespace database::cs {

void addCounterStock(engine::DatabaseDef &db)
{
    // The quantity of a goods on a customer's counter and the prices last placed there; saleprice2 keeps no
    // decimals.
    st::addTable(db, "CGOODS",
                 {C("ctmno", 10), C("goodno", 20), N("discrate", 10, 4), N("price", 14, 4), N("tradeqty", 13, 3),
                  N("saleprice", 14, 4), N("saleprice2", 14, 0)});
    db.tags.push_back(tag("cgoodscg", "CGOODS", {"ctmno", "goodno"}));

    // Dispatch orders move goods from one counter (octmno) to another (ictmno); no window here adds them.
    st::addTable(db, "CS_DSORDER", {C("tradeno", 10), D("datadate"), I("imaxno"), C("ocstno", 10), C("bstno", 10)});
    db.tags.push_back(tag("dsordern", "CS_DSORDER", {"tradeno"}));
    st::addTable(db, "CS_DSITEM",
                 {C("tradeno", 10),  D("datadate"),  N("line_no", 5, 1), I("pkno"),         C("goodno", 20),
                  C("ocstno", 10),   C("bstno", 10), C("octmno", 10),    C("ictmno", 10),   D("dtdate"),
                  N("dtqty", 13, 3), C("upno", 10),  I("upkno"),         N("caqty", 13, 3), N("upbqty", 13, 3),
                  I("ocqty"),        I("bqty"),      C("rem", 60),       C("tgitemno", 20), C("tcolor", 10),
                  C("tsize", 10)});
    db.tags.push_back(tag("dsitemnk", "CS_DSITEM", {"tradeno", "pkno"}));
}

} // namespace database::cs
