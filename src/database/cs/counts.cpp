/*
 * Adds the two tables of a counter count, CTMGCHK for the headers and CGKITEM for the lines, to a
 * database definition, followed by their tags and three views. Each field list is put together in
 * stages because a numbered series sits in the middle of the stored order; the finished list goes
 * to addTable, and the views are made from the definition it returns. Headers and lines meet
 * through ctmgkno alone, which the line view takes from CTMGCHK_V. The order of tables and views
 * here is not final: csDatabase() rearranges them by its own name lists.
 */
#include "database/cs/csparts.h"
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;

namespace database::cs {

void addCounterCounts(engine::DatabaseDef &db)
{
    using engine::FieldType;
    // One count of one customer's counter; its shortfall is billed as a sale or a consignment sale.
    std::vector<engine::FieldDef> header{
        C("ctmgkno", 10), D("datadate"),      C("ctmno", 10),      N("discrate", 10, 4),
        C("tradeno", 10), C("lpath", 50),     C("monthsec", 10),   N("taxmark", 1, 0),
        N("tax", 14, 4),  N("amount", 14, 4), N("tamount", 14, 4), N("totqty", 13, 3),
    };
    // The eight colour fields stand between totqty and rem. The position counts, since fields are
    // kept in stored order: 12 before, 8 here and 19 after make 39.
    st::appendSeries(header, "color", 1, 8, FieldType::Char, 3);
    const std::vector<engine::FieldDef> headerTail{
        C("rem", 60),         C("lastmonth", 10),  D("bday"),        D("eday"),       N("moneypay", 14, 4),
        N("discount", 14, 4), C("salesno", 10),    C("stno", 10),    C("recpno", 10), C("nwmonth", 10),
        C("remark", 50),      D("paydate"),        D("paymdate"),    C("curtype", 3), N("exrate", 10, 4),
        C("tkindno", 10),     N("taxrate", 10, 4), N("tax2", 14, 4), C("upno", 10),
    };
    header.insert(header.end(), headerTail.begin(), headerTail.end());
    // The list is moved away here, so header must be complete by now and not be read afterwards.
    const engine::TableDef ctmgchk = st::addTable(db, "CTMGCHK", std::move(header));
    db.tags.push_back(tag("ctmgkn", "CTMGCHK", {"ctmgkno"}));

    // Count lines: qtya the book quantity on the counter, qtyb the counted one.
    std::vector<engine::FieldDef> lines{
        C("ctmgkno", 10),  C("ctmno", 10),   C("goodno", 20),    N("qtya", 13, 3),   N("qtyb", 13, 3),
        N("price", 14, 4), N("odis", 14, 4), N("oprice", 14, 4), N("newdis", 14, 4), N("newpri", 14, 4),
        D("datadate"),     C("tradeno", 10), N("line_no", 5, 1), C("itemno", 9),     C("color", 3),
        C("size", 3),      C("citemno", 15),
    };
    st::appendSeries(lines, "colorq", 1, 8, FieldType::Numeric, 13, 4);
    const std::vector<engine::FieldDef> linesTail{
        N("tradeqty", 13, 4), D("tradedate"),    N("price1", 14, 4), N("discrate", 14, 4),
        N("cost", 14, 4),     C("tgitemno", 20), C("tcolor", 10),    C("tsize", 10),
        N("taxrate", 10, 4),  C("gtaxmark", 10), N("taxamt", 14, 4), C("upno", 10),
    };
    lines.insert(lines.end(), linesTail.begin(), linesTail.end());
    const engine::TableDef cgkitem = st::addTable(db, "CGKITEM", std::move(lines));
    // Both tables use the tag name ctmgkn, so a tag is identified only together with its table.
    db.tags.push_back(tag("ctmgkn", "CGKITEM", {"ctmgkno"}));
    db.tags.push_back(tag("goodn", "CGKITEM", {"goodno"}));

    // Count lines are found by count number and goods, and listed by goods.
    db.views.push_back(st::itemView(u"CGKITEM_V"_s, cgkitem, u"ctmgkno"_s, u"CTMGCHK_V.ctmgkno"_s, {u"goodno"_s},
                                    {u"ctmgkno"_s, u"goodno"_s}));
    db.views.push_back(st::searchView(u"CTMGCHK_SV"_s, ctmgchk, u"ctmgkno"_s));
    db.views.push_back(st::editableView(u"CTMGCHK_V"_s, ctmgchk, {u"ctmgkno"_s}, {u"ctmgkno"_s}));
}

} // namespace database::cs
