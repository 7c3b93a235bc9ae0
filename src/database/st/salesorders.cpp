#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/st/stparts.h"

using namespace database::dsl;

namespace database::st {

void addSalesOrders(engine::DatabaseDef &db)
{
    using engine::FieldType;
    // Sales-order lines, keyed by the sales-order number. The sales windows open the table under its first tag;
    // its rows arrive only from a data upgrade and travel with the data.
    std::vector<engine::FieldDef> f{
        C("salcno", 10),    D("datadate"),        C("ctmno", 10),         C("goodno", 20),
        D("shipdate"),      N("tradeqty", 13, 3), N("saleprice", 14, 4),  N("shipqty", 13, 3),
        C("clsmark", 1),    N("discrate", 10, 4), N("saleprice2", 14, 4), N("pquan1", 10, 4),
        N("pquan2", 10, 4), N("pqty1", 13, 3),    N("pqty2", 13, 3),      N("pqty4", 13, 3),
        C("punit1", 4),     C("punit2", 4),       C("unit", 4),           C("curtype", 3),
        M("desc2"),         C("packing", 40),     N("cost", 14, 4),       N("line_no", 5, 1),
        N("poqty", 13, 3),  N("exrate", 10, 4),   N("pquan", 7, 0),       N("nw", 8, 3),
        N("gw", 8, 3),      N("meas", 8, 3),
    };
    appendSeries(f, "gcolor", 1, 15, FieldType::Char, 20);
    appendSeries(f, "gqty", 1, 15, FieldType::Numeric, 13, 3);
    appendSeries(f, "ctmgno", 1, 15, FieldType::Char, 20);
    appendSeries(f, "gnote", 1, 15, FieldType::Char, 40);
    appendSeries(f, "ctnno", 1, 15, FieldType::Char, 10);
    addTable(db, "SITEM", std::move(f));
    db.tags.push_back(tag("sitemn", "SITEM", {"salcno"}));
    db.tags.push_back(tag("sitemng", "SITEM", {"salcno", "goodno"}));
    db.tags.push_back(tag("sitemngp", "SITEM", {"salcno", "goodno", "shipdate"}));
}

} // namespace database::st
