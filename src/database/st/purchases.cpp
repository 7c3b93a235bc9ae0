/*
 * Declares requisitions and purchases as two pairs of header and line tables, with the tags that
 * order them. Local helpers build the header field lists, while the line lists stand inline.
 * addPurchases appends everything to the shared DatabaseDef, and addPurchaseViews then reads the
 * tables back by name, so it depends on this having run. A line belongs to its header by carrying
 * the same number: prepono for requisitions, tradeno for purchases.
 */
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;

namespace database::st {

namespace {

// Requisition header. Many fields are used by no window but travel with reloads and copies by name.
std::vector<engine::FieldDef> requisitionFields()
{
    using engine::FieldType;
    // The list is built in three pieces because the numbered pline fields sit in its middle, and
    // their place decides the column order of PREPO_V. The amounts have three decimals here but
    // four in purchaseFields, so the two headers do not hold money to the same precision.
    std::vector<engine::FieldDef> f{
        C("prepono", 10),    D("datadate"),   C("supno", 10), N("taxmark", 1, 0),     N("amount", 14, 3),
        N("tamount", 14, 3), N("tax", 10, 0), M("rem"),       C("salesno", 10),       C("payment", 60),
        N("exrate", 10, 4),  C("curtype", 3), C("term", 60),  C("dts", 12),           C("for1", 60),
        C("salcno", 10),     C("ctmno", 10),  D("cfmdate"),   N("commission", 10, 4), N("discrate", 10, 4),
        N("prepay", 14, 4),  M("remark"),     D("shipdate"),  C("dstn", 60),          C("loaddstn", 60),
    };
    // Gives pline1 to pline5, each 60 characters wide, between loaddstn and shipmark.
    appendSeries(f, "pline", 1, 5, FieldType::Char, 60);
    const std::vector<engine::FieldDef> tail{
        C("shipmark", 250), C("installer", 20),   D("indate"),      C("checker", 20),    C("shipment", 60),
        N("clsmark", 1, 0), N("workcost", 14, 4), C("titleno", 10), N("taxrate", 10, 4), N("tax2", 14, 4),
    };
    f.insert(f.end(), tail.begin(), tail.end());
    return f;
}

// Purchase header: money fields N(14,4), unlike the sales side.
std::vector<engine::FieldDef> purchaseFields()
{
    // tax and tax2 are separate columns of different precision: 12.5 fits tax2 with its four
    // decimals, but not tax, which has none.
    return {
        C("tradeno", 10),     C("pono", 10),        C("supno", 10),         D("tradedate"),     C("recpno", 10),
        C("addresss", 50),    N("taxmark", 1, 0),   N("amount", 14, 4),     N("tax", 10, 0),    C("salesno", 10),
        C("stno", 10),        N("moneypay", 14, 4), N("discount", 14, 4),   N("tpay", 14, 4),   N("tdis", 14, 4),
        C("clsmark", 1),      N("tamount", 14, 4),  N("unpay", 14, 4),      C("remark", 50),    C("monthsec", 10),
        C("sendtype", 12),    N("exrate", 10, 4),   C("curtype", 3),        C("accno", 10),     N("carcost", 12, 2),
        N("toolcost", 12, 2), N("elsecost", 12, 2), N("payamo", 14, 4),     C("payment", 60),   C("invono", 10),
        N("discrate", 10, 4), N("postage", 10, 2),  N("commission", 14, 4), N("profit", 14, 4), C("sgateno", 10),
        C("billno", 15),      C("ctmno", 10),       N("taxrate", 10, 4),    N("tax2", 14, 4),
    };
}

} // namespace

// Purchase requisitions (PREPO, POITEM) and purchases (INP, IPITEM); their views are declared apart.
void addPurchases(engine::DatabaseDef &db)
{
    addTable(db, "PREPO", requisitionFields());
    // The table name given here must match the addTable name exactly, since putInBuildOrder ranks
    // a tag by it and sorts a tag with an unknown table behind the others.
    db.tags.push_back(tag("prepon", "PREPO", {"prepono"}));
    db.tags.push_back(tag("prepod", "PREPO", {"datadate"}));

    // Requisition lines have no line number: they are told apart by number, goods and delivery date.
    addTable(
        db, "POITEM",
        {
            C("prepono", 10),     D("datadate"),         C("supno", 10),      C("goodno", 20),    D("shipdate"),
            N("tradeqty", 13, 3), N("saleprice", 14, 4), N("shipqty", 13, 3), C("clsmark", 1),    N("pquan1", 10, 4),
            N("pquan2", 10, 4),   N("pqty1", 13, 3),     N("pqty2", 13, 3),   N("pqty4", 13, 3),  C("punit1", 4),
            C("punit2", 4),       C("unit", 4),          C("curtype", 3),     M("desc2"),         C("packing", 40),
            C("salcno", 10),      C("prodno", 20),       C("mark", 101),      D("lastin"),        N("exrate", 10, 4),
            C("rem", 40),         N("taxrate", 10, 4),   C("gtaxmark", 10),   N("taxamt", 14, 4),
        });
    db.tags.push_back(tag("poitemn", "POITEM", {"prepono"}));
    // The delivery date is not part of this tag, so one goods item due on two dates gives two
    // entries with the same key. POITEM_V adds shipdate to its key fields to tell such rows apart.
    db.tags.push_back(tag("poitemng", "POITEM", {"prepono", "goodno"}));

    addTable(db, "INP", purchaseFields());
    db.tags.push_back(tag("inpd", "INP", {"tradedate"}));
    db.tags.push_back(tag("inpn", "INP", {"tradeno"}));

    addTable(db, "IPITEM",
             {
                 C("tradeno", 10),    C("supno", 10),     N("line_no", 5, 1),    D("tradedate"),
                 C("goodno", 20),     D("shipdate"),      N("saleprice", 14, 4), N("tradeqty", 13, 3),
                 N("shipqty", 13, 3), C("pono", 10),      N("pquan1", 10, 4),    N("pquan2", 10, 4),
                 N("pqty1", 13, 3),   N("pqty2", 13, 3),  N("pqty4", 13, 3),     C("punit1", 4),
                 C("punit2", 4),      C("unit", 4),       C("sgateno", 10),      C("gmark", 1),
                 C("curtype", 3),     N("exrate", 10, 4), C("recpno", 10),       C("rem", 20),
                 N("taxrate", 10, 4), C("gtaxmark", 10),  N("taxamt", 14, 4),
             });
    db.tags.push_back(tag("ipitemn", "IPITEM", {"tradeno"}));
    // The same pair serves as the key fields of IPITEM_V. The tag on tradeno alone brings a
    // purchase's lines together but says nothing of their line-number order.
    db.tags.push_back(tag("ipitemng", "IPITEM", {"tradeno", "line_no"}));
}

} // namespace database::st
