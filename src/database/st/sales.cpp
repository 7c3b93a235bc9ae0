/*
 * Declares the sales header OUTP and its lines OPITEM with their tags, then the views the sales
 * windows work through. Two local helpers supply the field lists, and the TableDef copies that
 * addTable returns go straight into the view builders. CTM has to be declared beforehand, since
 * the search view looks up the customer's name there.
 */
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/st/stlookup.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;

namespace database::st {

namespace {

// Sales header: the firm's receivable. Totals and settlement figures carry three decimals, the tax none;
// the open amount is tamount - moneypay - discount.
std::vector<engine::FieldDef> saleFields()
{
    using engine::FieldType;
    // unpay is one digit narrower than the other totals, N(13,3) against N(14,3), and the
    // sales-return header repeats these widths. Change them in both places or a copied amount may
    // not fit.
    std::vector<engine::FieldDef> f{
        C("tradeno", 10),  C("salcno", 10),      C("ctmno", 10),       D("tradedate"),       C("recpno", 10),
        C("addresss", 50), N("taxmark", 1, 0),   N("amount", 14, 3),   N("tax", 10, 0),      C("salesno", 10),
        C("stno", 10),     N("moneypay", 14, 3), N("discount", 14, 3), N("tpay", 14, 3),     N("tdis", 14, 3),
        C("clsmark", 1),   N("tamount", 14, 3),  N("unpay", 13, 3),    C("remark", 50),      C("monthsec", 10),
        C("sendtype", 12), C("signo", 2),        C("sender", 10),      N("discrate", 10, 4), C("accno", 10),
        C("invono", 10),   C("curtype", 3),      N("exrate", 10, 4),   N("oamount", 14, 4),  C("payment", 30),
        C("rpmonth", 6),   N("costamt", 14, 4),
    };
    appendSeries(f, "udfkey", 1, 5, FieldType::Char, 40);
    const std::vector<engine::FieldDef> tail{
        N("taxrate", 10, 4), N("tax2", 14, 4),   C("upno", 10), I("imaxno"),
        D("paymdate"),       C("pcashdate", 10), I("stmark"),   C("ctmgkno", 10),
    };
    f.insert(f.end(), tail.begin(), tail.end());
    return f;
}

// Sale lines. Unit prices, costs and taxamt have four decimals, one more than the header's amount
// and tamount, so a sum of lines can carry a digit that the header has no room for.
std::vector<engine::FieldDef> saleLineFields()
{
    return {
        C("tradeno", 10),       C("salcno", 10),       C("ctmno", 10),       N("line_no", 5, 1), D("tradedate"),
        C("goodno", 20),        N("saleprice", 14, 4), N("tradeqty", 13, 3), N("cost", 14, 4),   N("discrate", 10, 4),
        N("saleprice2", 14, 4), N("pquan1", 10, 4),    N("pquan2", 10, 4),   N("pqty1", 13, 3),  N("pqty2", 13, 3),
        N("pqty4", 13, 3),      C("punit1", 4),        C("punit2", 4),       C("unit", 4),       C("rem", 60),
        N("osaleprice", 14, 4), N("gcost", 14, 4),     N("smark", 1, 0),     C("ctmgno", 20),    C("gmark", 1),
        N("exrate", 10, 4),     C("curtype", 3),       D("shipdate"),        C("recpno", 10),    N("taxrate", 10, 4),
        C("gtaxmark", 10),      N("taxamt", 14, 4),    C("inote1", 40),      C("inote2", 40),
    };
}

} // namespace

void addSales(engine::DatabaseDef &db)
{
    // addTable returns a copy, so outp stays valid when adding OPITEM makes db.tables reallocate.
    const engine::TableDef outp = addTable(db, "OUTP", saleFields());
    db.tags.push_back(tag("outpd", "OUTP", {"tradedate"}));
    // A sale number is unique among live sales: a deleted sale's number may be given again before a pack.
    db.tags.push_back(tag("outpn", "OUTP", {"tradeno"}, engine::TagKind::Primary));

    const engine::TableDef opitem = addTable(db, "OPITEM", saleLineFields());
    // Goods sold on two lines of one sale share a key in this tag; the next one separates them by
    // line number.
    db.tags.push_back(tag("opitemn", "OPITEM", {"tradeno", "goodno"}));
    db.tags.push_back(tag("opitemng", "OPITEM", {"tradeno", "line_no"}));

    db.views.push_back(editableView(u"OUTP_V"_s, outp, {u"tradeno"_s}, {u"tradeno"_s}));
    // The WHERE clause holds tradeno to a single value, so the second order field cannot change
    // the result: lines come by line_no, and equal numbers by recno.
    db.views.push_back(itemView(u"OPITEM_V"_s, opitem, u"tradeno"_s, u"OUTP_V.tradeno"_s, {u"line_no"_s, u"tradeno"_s},
                                {u"tradeno"_s, u"line_no"_s}));
    db.views.push_back(searchViewWithName(u"OUTP_SV"_s, outp, u"tradeno"_s, declaredTable(db, u"CTM"_s), u"ctmno"_s,
                                          u"ctmno"_s, u"ctmname"_s));
}

} // namespace database::st
