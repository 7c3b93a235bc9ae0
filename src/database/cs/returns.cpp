/*
 * Adds the counter-return tables UPOB, one row per return, and UPITEM, its lines, to a database
 * definition, with their tags and three views. The field lists are assembled before addTable takes
 * them, and the definitions it returns supply the views with their columns. A line belongs to its
 * header through upno, which UPITEM_V takes from UPOB_V. The calling csDatabase() adds further
 * indexes on both tables and settles the final order of tables and views.
 */
#include "database/cs/csparts.h"
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;

namespace database::cs {

void addCounterReturns(engine::DatabaseDef &db)
{
    using engine::FieldType;
    // Goods taken back from one customer's counter into one warehouse.
    std::vector<engine::FieldDef> header{
        C("upno", 10),      D("tradedate"),     N("obtype", 1, 0),   C("ctmno", 10),
        C("tradeno", 10),   N("amount", 14, 4), N("tamount", 14, 4), N("tax", 14, 4),
        N("taxmark", 1, 0), C("monthsec", 10),  C("salesno", 10),    N("totqty", 13, 3),
    };
    st::appendSeries(header, "color", 1, 8, FieldType::Char, 3);
    const std::vector<engine::FieldDef> headerTail{C("rem", 60),    C("stno", 10),      C("cabino", 10),
                                                   C("curtype", 3), N("exrate", 10, 4), C("dsno", 10)};
    // The tail must follow the series to keep the stored order: 12 fields, 8 colours and these 6
    // give 26.
    header.insert(header.end(), headerTail.begin(), headerTail.end());
    const engine::TableDef upob = st::addTable(db, "UPOB", std::move(header));
    db.tags.push_back(tag("upobn", "UPOB", {"upno"}));

    // A return line names the dispatch line (dsno + dpkno) whose returned quantity its save moves.
    std::vector<engine::FieldDef> lines{
        C("upno", 10),        D("tradedate"),        C("ctmno", 10),       N("line_no", 5, 1), C("goodno", 20),
        N("tradeqty", 13, 3), N("saleprice", 14, 4), N("discrate", 10, 4), C("tradeno", 10),   N("saleprice2", 14, 4),
        C("gmark", 1),        C("size", 3),          C("itemno", 8),       C("color", 3),
    };
    // These eight quantities keep three decimals, like tradeqty, while the series of the same name
    // in CGKITEM keeps four.
    st::appendSeries(lines, "colorq", 1, 8, FieldType::Numeric, 13, 3);
    const std::vector<engine::FieldDef> linesTail{
        C("citemno", 15), C("stno", 10), N("price", 14, 4), C("rem1", 60),   C("lotno", 30),
        I("dpkno"),       C("dsno", 10), C("tgitemno", 20), C("tcolor", 10), C("tsize", 10),
    };
    lines.insert(lines.end(), linesTail.begin(), linesTail.end());
    const engine::TableDef upitem = st::addTable(db, "UPITEM", std::move(lines));
    // The tag starts with the customer, so it helps a search by customer or by customer and goods,
    // but not one by goods alone.
    db.tags.push_back(tag("upobcg", "UPITEM", {"ctmno", "goodno"}));

    // A return line is found by number and line number, which every save renumbers in place.
    db.views.push_back(
        st::itemView(u"UPITEM_V"_s, upitem, u"upno"_s, u"UPOB_V.upno"_s, {u"line_no"_s}, {u"upno"_s, u"line_no"_s}));
    db.views.push_back(st::searchView(u"UPOB_SV"_s, upob, u"upno"_s));
    db.views.push_back(st::editableView(u"UPOB_V"_s, upob, {u"upno"_s}, {u"upno"_s}));
}

} // namespace database::cs
