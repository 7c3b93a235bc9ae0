#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/st/stlookup.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;

namespace database::st {

// Sales returns: the lines OBITEM and the header OUTBACK (in that build order), the return window's header and
// line views and the return search with the customer's name.
void addSalesReturns(engine::DatabaseDef &db)
{
    // The fields of a sale line that a return takes over by name when it copies the returned sale.
    const engine::TableDef obitem = addTable(
        db, "OBITEM",
        {
            C("tradeno", 10),  C("salcno", 10),        C("ctmno", 10),       N("line_no", 5, 1), D("tradedate"),
            C("goodno", 20),   N("saleprice", 14, 4),  N("tradeqty", 13, 3), N("pquan1", 10, 4), N("pquan2", 10, 4),
            N("pqty1", 13, 3), N("pqty2", 13, 3),      N("pqty4", 13, 3),    C("punit1", 4),     C("punit2", 4),
            C("unit", 4),      N("cost", 14, 4),       C("curtype", 3),      C("gmark", 1),      N("exrate", 10, 4),
            C("recpno", 10),   N("saleprice2", 14, 4), N("discrate", 10, 4), C("rem", 60),       N("taxrate", 10, 4),
            C("gtaxmark", 10), N("taxamt", 14, 4),
        });
    db.tags.push_back(tag("obitemn", "OBITEM", {"tradeno"}));
    db.tags.push_back(tag("obitemng", "OBITEM", {"tradeno", "line_no"}));

    // The money fields keep the sale's widths (N(14,3), unpay N(13,3)); the settlement fields only mirror
    // the all-or-nothing offset state in paymark.
    const engine::TableDef outback = addTable(
        db, "OUTBACK",
        {
            C("tradeno", 10),   C("otradeno", 10),   C("salcno", 10),      C("ctmno", 10),       D("tradedate"),
            C("recpno", 10),    C("addresss", 50),   N("taxmark", 1, 0),   N("amount", 14, 3),   N("tax", 10, 0),
            C("salesno", 10),   C("stno", 10),       N("moneypay", 14, 3), N("discount", 14, 3), N("tpay", 14, 3),
            N("tdis", 14, 3),   C("clsmark", 1),     N("tamount", 14, 3),  N("unpay", 13, 3),    C("remark", 50),
            C("monthsec", 10),  C("sendtype", 12),   N("paymark", 1, 0),   C("accno", 10),       C("curtype", 3),
            N("exrate", 10, 4), N("taxrate", 10, 4), N("tax2", 14, 4),
        });
    // A return number is not unique in the table: only the number box refuses a typed duplicate.
    db.tags.push_back(tag("outbd", "OUTBACK", {"tradedate"}));
    db.tags.push_back(tag("outbn", "OUTBACK", {"tradeno"}));

    const engine::TableDef ctm = declaredTable(db, u"CTM"_s);

    db.views.push_back(editableView(u"OUTPBACK_V"_s, outback, {u"tradeno"_s}, {u"tradeno"_s}));
    db.views.push_back(
        searchViewWithName(u"OUTPBACK_SV"_s, outback, u"tradeno"_s, ctm, u"ctmno"_s, u"ctmno"_s, u"ctmname"_s));
    // The return window keeps the line numbers as typed, so the lines come back in line-number order.
    db.views.push_back(itemView(u"OBITEM_V"_s, obitem, u"tradeno"_s, u"OUTPBACK_V.tradeno"_s, {u"line_no"_s},
                                {u"tradeno"_s, u"line_no"_s}));
}

} // namespace database::st
