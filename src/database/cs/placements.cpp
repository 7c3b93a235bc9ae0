#include "database/cs/csparts.h"
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;

namespace database::cs {

namespace {

// Goods taken out of one warehouse onto one customer's counter. imaxno and imaxno2 count the line keys ever
// given to main and accessory lines, so a key is never given twice within a placement.
std::vector<engine::FieldDef> placementFields()
{
    return {
        C("cabino", 10),    C("ctmno", 10),      D("datadate"),     C("stno", 10),       C("rem", 60),
        N("totqty", 13, 4), N("tamount", 14, 4), C("addresss", 60), C("salesno", 10),    N("addmark", 1, 0),
        C("curtype", 3),    N("exrate", 10, 4),  I("imaxno"),       I("imaxno2"),        C("sendtype", 12),
        C("sender", 10),    C("caseno", 10),     C("deptno", 2),    C("tkindno", 10),    C("payment", 30),
        M("rem2"),          C("rctmname", 50),   C("rtel1", 20),    C("rattention", 30), C("erpuser", 20),
        C("dtgno", 20),     C("rctmno", 10),     C("dsno", 10),
    };
}

// Main lines: pkno is the line's lasting key (other documents name a line by header number + key), line_no only
// the position a save gives it. upno + upkno name the consignment-sale line the line replenishes.
std::vector<engine::FieldDef> placementLineFields()
{
    return {
        C("cabino", 10),
        C("goodno", 20),
        C("ctmno", 10),
        D("datadate"),
        N("tradeqty", 13, 3),
        N("saleprice", 14, 4),
        N("discrate", 10, 4),
        N("line_no", 5, 1),
        C("tradeno", 10),
        D("tradedate"),
        N("price", 14, 4),
        C("rem", 60),
        N("saleprice2", 14, 4),
        C("lotno", 30),
        I("cobmk"),
        I("pkno"),
        I("dpkno"),
        C("upno", 10),
        I("upkno"),
        C("tgitemno", 20),
        C("tcolor", 10),
        C("tsize", 10),
    };
}

// Accessory lines: goods moved with the placement between their own warehouse and the counter, "-" onto the
// counter and any other direction back.
std::vector<engine::FieldDef> accessoryLineFields()
{
    return {
        C("cabino", 10), D("datadate"),        C("ctmno", 10), N("line_no", 5, 1), C("goodno", 20),
        C("ttype", 1),   N("tradeqty", 14, 4), C("lotno", 30), C("stno", 10),      N("cost", 14, 4),
        I("pkno"),       D("limitdate"),       D("makedate"),
    };
}

} // namespace

void addPlacements(engine::DatabaseDef &db)
{
    const engine::TableDef cabinet = st::addTable(db, "CABINET", placementFields());
    db.tags.push_back(tag("cabinetn", "CABINET", {"cabino"}));
    const engine::TableDef cabitem = st::addTable(db, "CABITEM", placementLineFields());
    db.tags.push_back(tag("cabitemn", "CABITEM", {"goodno"}));
    db.tags.push_back(tag("cabitempk", "CABITEM", {"cabino", "pkno"}));
    const engine::TableDef cabitembl = st::addTable(db, "CABITEMBL", accessoryLineFields());
    db.tags.push_back(tag("cabitembln", "CABITEMBL", {"cabino", "line_no"}));

    db.views.push_back(st::searchView(u"CABINET_SV"_s, cabinet, u"cabino"_s));
    db.views.push_back(st::editableView(u"CABINET_V"_s, cabinet, {u"cabino"_s}, {u"cabino"_s}));
    db.views.push_back(st::itemView(u"CABITEMBL_V"_s, cabitembl, u"cabino"_s, u"CABINET_V.cabino"_s, {u"line_no"_s},
                                    {u"cabino"_s, u"pkno"_s}));
    // The main lines come back as the table stores them, not by line number.
    db.views.push_back(
        st::itemView(u"CABITEM_V"_s, cabitem, u"cabino"_s, u"CABINET_V.cabino"_s, {}, {u"cabino"_s, u"pkno"_s}));
}

} // namespace database::cs
