/*
 * Declares the quotation header QUOT and its lines QITEM, and in the same pass the editable and
 * search views over them. The TableDef returned by addTable feeds the view builders directly, so
 * the tables need no lookup by name. The customer table does: CTM must already be declared when
 * addQuotations runs, because the search view takes the customer's name from it.
 */
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/st/stlookup.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;

namespace database::st {

namespace {

// Quotation header. The list is assembled in stages so that the numbered series fall between the
// single fields; moving a stage changes the column order of QUOT_V and QUOT_SV.
std::vector<engine::FieldDef> quotationFields()
{
    using engine::FieldType;
    // vaidity and validity are two distinct fields of equal width. Fields are found by exact name,
    // so both spellings have to stay as they are.
    std::vector<engine::FieldDef> f{
        C("quotno", 10),       C("quotno2", 10),    D("datadate"),         C("ctmno", 10),      C("salesno", 10),
        C("vaidity", 40),      C("payment", 40),    N("amount", 14, 4),    N("taxmark", 1, 0),  N("tax", 14, 0),
        N("tamount", 14, 4),   N("totcost", 14, 4), N("totprofit", 14, 4), N("prate", 10, 4),   M("rem"),
        N("discrate", 10, 4),  C("contacter", 30),  C("inqno", 15),        C("term", 40),       C("deleivery", 40),
        C("validity", 40),     N("freight", 10, 2), N("insurance", 10, 2), N("profit", 10, 2),  N("commission", 10, 2),
        C("curtype", 3),       N("exrate", 10, 4),  C("loadport", 10),     C("destinatio", 10), C("agentno", 10),
        N("container", 10, 0), C("installer", 10),  D("indata"),           C("dts", 12),
    };
    // Four runs of three follow, text and amount in turn: aitem1 to aitem3, amt1 to amt3, then
    // pitem and pamt likewise. The texts are 40 wide and the amounts have four decimals.
    appendSeries(f, "aitem", 1, 3, FieldType::Char, 40);
    appendSeries(f, "amt", 1, 3, FieldType::Numeric, 14, 4);
    appendSeries(f, "pitem", 1, 3, FieldType::Char, 40);
    appendSeries(f, "pamt", 1, 3, FieldType::Numeric, 14, 4);
    const std::vector<engine::FieldDef> more{
        N("chaamt", 14, 4), N("oamount", 14, 4), C("nwunit", 6),
        C("measunit", 6),   N("nwrate", 10, 5),  N("measrate", 10, 5),
    };
    f.insert(f.end(), more.begin(), more.end());
    appendSeries(f, "udfkey", 1, 5, FieldType::Char, 40);
    f.push_back(C("addresss", 50));
    f.push_back(N("taxrate", 10, 4));
    f.push_back(N("tax2", 14, 4));
    return f;
}

// Quotation lines: prices and costs carry five decimals; gnote15, the line note, is twice as wide as the
// other note slots.
std::vector<engine::FieldDef> quotationLineFields()
{
    using engine::FieldType;
    // Five decimals apply to saleprice, cost and profit; saleprice2 has four, so 1.23456 fits the
    // first three but not the last.
    std::vector<engine::FieldDef> f{
        C("quotno", 10),        D("datadate"),         C("ctmno", 10),     C("goodno", 20),    N("line_no", 5, 1),
        N("tradeqty", 13, 3),   N("saleprice", 14, 5), N("cost", 14, 5),   N("profit", 14, 5), M("desc2"),
        N("saleprice2", 14, 4), N("discrate", 10, 4),  N("pquan1", 10, 4), N("pquan2", 10, 4), N("pqty1", 13, 3),
        N("pqty2", 13, 3),      N("pqty4", 13, 3),     C("punit1", 4),     C("punit2", 4),     C("unit", 4),
        C("packing", 40),       C("curtype", 3),       N("exrate", 10, 4), N("gains", 6, 2),   C("ctmgno", 20),
        N("nw", 8, 3),          N("gw", 8, 3),         N("meas", 8, 3),    N("pquan", 7, 0),
    };
    appendSeries(f, "gcolor", 1, 15, FieldType::Char, 20);
    // Adds ctmgno1 to ctmgno15 beside the plain ctmgno declared above, which remains a field of
    // its own.
    appendSeries(f, "ctmgno", 1, 15, FieldType::Char, 20);
    // Stops at 14 because the fifteenth slot has another width and is declared by itself in the
    // tail.
    appendSeries(f, "gnote", 1, 14, FieldType::Char, 40);
    const std::vector<engine::FieldDef> tail{
        C("gnote15", 80), C("rem", 60), N("taxrate", 10, 4), C("gtaxmark", 10), N("taxamt", 14, 4),
    };
    f.insert(f.end(), tail.begin(), tail.end());
    return f;
}

} // namespace

void addQuotations(engine::DatabaseDef &db)
{
    const engine::TableDef quot = addTable(db, "QUOT", quotationFields());
    // Not unique: the quotation window keeps numbers distinct.
    db.tags.push_back(tag("quotn", "QUOT", {"quotno"}));

    const engine::TableDef qitem = addTable(db, "QITEM", quotationLineFields());
    // This tag runs by goods within a quotation, so the same goods on two lines share a key.
    // QITEM_V therefore identifies its rows by line_no instead and gets its line order from its
    // own ORDER BY.
    db.tags.push_back(tag("qitemn", "QITEM", {"quotno", "goodno"}));

    db.views.push_back(editableView(u"QUOT_V"_s, quot, {u"quotno"_s}, {u"quotno"_s}));
    db.views.push_back(
        itemView(u"QITEM_V"_s, qitem, u"quotno"_s, u"QUOT_V.quotno"_s, {u"line_no"_s}, {u"quotno"_s, u"line_no"_s}));
    db.views.push_back(searchViewWithName(u"QUOT_SV"_s, quot, u"quotno"_s, declaredTable(db, u"CTM"_s), u"ctmno"_s,
                                          u"ctmno"_s, u"ctmname"_s));
}

} // namespace database::st
