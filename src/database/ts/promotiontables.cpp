/*
 * Declares five promotion tables and the holiday dates. promotionFields takes the leading fields
 * of each table, which name the goods concerned, and appends the shared period, daily window,
 * optional day flags and price. Fields that only one table has are pushed after that shared block,
 * so the order of the calls is the stored order.
 */
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/ts/tsparts.h"

using namespace database::dsl;
using database::st::addTable;
using engine::FieldType;

namespace database::ts {

namespace {

// The period, the daily window and the price of a promotion row; with `weekdays` also the day flags day1 … day8.
std::vector<engine::FieldDef> promotionFields(std::vector<engine::FieldDef> head, bool weekdays)
{
    // Hours and minutes are separate two-digit fields, so a window that opens at 17:30 has beghour
    // 17 and begmin 30.
    for (const engine::FieldDef &f :
         {D("begdate"), D("enddate"), N("beghour", 2, 0), N("begmin", 2, 0), N("endhour", 2, 0), N("endmin", 2, 0)})
        head.push_back(f);
    if (weekdays)
        st::appendSeries(head, "day", 1, 8, FieldType::Numeric, 1);
    head.push_back(price("promprice"));
    head.push_back(N("promdis", 10, 4));
    return head;
}

} // namespace

void addPromotionTables(engine::DatabaseDef &db)
{
    std::vector<engine::FieldDef> p1 =
        promotionFields({C("tsmno", 10), key("gpkno"), C("goodno", 20), name60("gsize")}, true);
    // These two follow promdis and do not continue the run of day1 to day8: day8 is field 18, day9
    // is field 21 and day10 field 22.
    p1.push_back(flag("day9"));
    p1.push_back(flag("day10"));
    addTable(db, "PROMOTION1", p1);
    db.tags.push_back(tag("promo1n", "PROMOTION1", {"tsmno", "gpkno"}));
    db.tags.push_back(tag("promo1g", "PROMOTION1", {"goodno"}));
    addTable(db, "PROMOTION2",
             promotionFields({C("tsmno", 10), key("gpkno"), C("tsmno2", 10), key("gpkno2"), C("goodno", 20),
                              C("goodno2", 20), qty("tradeqty"), qty("tradeqty2")},
                             true));
    // Both tags of PROMOTION2 cover the first goods of the pair only; no tag finds a row by
    // tsmno2, gpkno2 or goodno2.
    db.tags.push_back(tag("promo2n", "PROMOTION2", {"tsmno", "gpkno"}));
    db.tags.push_back(tag("promo2g", "PROMOTION2", {"goodno"}));
    // Without day flags a row is limited by its dates and daily window alone.
    addTable(db, "PROMOTION3",
             promotionFields({C("tsmno", 10), key("gpkno"), C("goodno", 20), name60("gsize")}, false));
    db.tags.push_back(tag("promo3n", "PROMOTION3", {"tsmno", "gpkno"}));
    std::vector<engine::FieldDef> p4 = promotionFields({C("tsmno", 10), key("gpkno"), C("goodno", 20)}, true);
    for (const engine::FieldDef &f : {N("dstype", 1, 0), price("setamo"), N("discrate", 10, 4), price("disprice")})
        p4.push_back(f);
    addTable(db, "PROMOTION4", p4);
    db.tags.push_back(tag("promo4n", "PROMOTION4", {"tsmno", "gpkno"}));
    addTable(db, "PROMOTION5",
             promotionFields({C("promno", 10), order("line_no"), C("tsmno", 10), key("gpkno"), C("tsmno2", 10),
                              key("gpkno2"), qty("tradeqty"), qty("tradeqty2"), name60("goodname2"), name60("mkdname"),
                              price("saleprice"), flag("bommark")},
                             true));
    // Rows are grouped by promno here, and with no goodno field the dish is looked up by tsmno and
    // gpkno through promo5g.
    db.tags.push_back(tag("promo5n", "PROMOTION5", {"promno", "line_no"}));
    db.tags.push_back(tag("promo5g", "PROMOTION5", {"tsmno", "gpkno"}));
    addTable(db, "HOLITEM", {D("holdate")});
    db.tags.push_back(tag("holitemd", "HOLITEM", {"holdate"}));
}

} // namespace database::ts
