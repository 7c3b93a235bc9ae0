/*
 * Declares the customer master CTM, the SALES list and the address book ADDR in the catalogue,
 * with their tags and views. The CTM field list is built first, from fixed blocks and numbered
 * series, and the order of the appends is the order of the table's columns. Each table is added
 * before its views, because a view is made from the definition addTable returns. addCash looks up
 * CTM in the same catalogue for its receipt search view, so addCustomers has to run before it.
 */
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;

namespace database::st {

namespace {

// The customer master: documents, receipts and consignment records name their customer by ctmno.
std::vector<engine::FieldDef> customerFields()
{
    using engine::FieldType;
    std::vector<engine::FieldDef> f{
        C("ctmno", 10),     C("ctmname", 50),   C("shortname", 10), C("tel1", 20),     C("tel2", 20),
        C("fax1", 20),      C("fax2", 20),      C("mobtel", 20),    C("email", 50),    C("addresss", 60),
        C("addresss2", 60), C("addresss3", 60), C("addressc", 60),  C("addressr", 60), C("attention", 30),
    };
    // The series starts at 2 because the plain attention field above is the first: with attention2
    // to attention10 a customer has ten.
    appendSeries(f, "attention", 2, 10, FieldType::Char, 30);
    // Amounts differ in decimals: debt and initdebt keep three, credit and usecredit none, while
    // receipts and prepay keep four. An amount of 12.3456 therefore fits prepay but not debt
    // unchanged.
    const std::vector<engine::FieldDef> middle{
        C("president", 30),   C("payment", 40),     N("paytype", 1, 0),    N("payday", 3, 0),    C("idno", 8),
        N("debtday", 2, 0),   N("credit", 10, 0),   N("usecredit", 10, 0), N("debt", 14, 3),     M("rem"),
        N("initdebt", 14, 3), N("discrate", 10, 4), C("areano", 10),       C("salesno", 10),     N("outside", 1, 0),
        C("placeno", 10),     D("datadate"),        C("kindno", 10),       N("ctmkindno", 1, 0), C("ectmname", 50),
        C("abbrname", 10),
    };
    f.insert(f.end(), middle.begin(), middle.end());
    appendSeries(f, "contact", 1, 3, FieldType::Char, 20);
    appendSeries(f, "sendtel", 1, 3, FieldType::Char, 20);
    appendSeries(f, "addr", 1, 4, FieldType::Char, 30);
    const std::vector<engine::FieldDef> tail{
        N("basevalue", 10, 0), D("startdate"),     C("curtype", 3),    M("tbkname"),       C("taccount", 20),
        C("cur_p", 3),         N("prepay", 14, 4), C("dts", 12),       C("website", 50),   C("gradeno", 10),
        C("markno", 10),       C("comeinno", 10),  N("okrate", 14, 4), C("countryno", 10), C("seqno", 4),
    };
    f.insert(f.end(), tail.begin(), tail.end());
    // Unlike attention, these two series have no unnumbered first field in CTM; each gives nine
    // fields, numbered 2 to 10.
    appendSeries(f, "atel", 2, 10, FieldType::Char, 20);
    appendSeries(f, "aemail", 2, 10, FieldType::Char, 50);
    appendSeries(f, "udcname", 1, 5, FieldType::Char, 20);
    f.push_back(M("tellist"));
    f.push_back(C("paytrem", 20));
    return f;
}

} // namespace

void addCustomers(engine::DatabaseDef &db)
{
    const engine::TableDef ctm = addTable(db, "CTM", customerFields());
    db.tags.push_back(tag("ctmm", "CTM", {"ctmname"}));
    db.tags.push_back(tag("ctmt", "CTM", {"tel1"}));
    db.tags.push_back(tag("ctmid", "CTM", {"idno"}));
    db.tags.push_back(tag("ctmad", "CTM", {"addressc"}));
    // A regular tag like the four above: it orders and finds rows by ctmno but does not itself
    // refuse a second row with the same number.
    db.tags.push_back(tag("ctmn", "CTM", {"ctmno"}));
    db.views.push_back(searchView(u"CTM_SV"_s, ctm, u"ctmno"_s));

    const engine::TableDef sales = addTable(db, "SALES", {C("salesno", 10), C("salesname", 10)});
    db.tags.push_back(tag("salesn", "SALES", {"salesno"}));
    db.views.push_back(searchView(u"SALES_SV"_s, sales, u"salesno"_s));
    db.views.push_back(editableView(u"SALES_V"_s, sales, {u"salesno"_s}, {u"salesno"_s}));

    // The postal address book: a three-level tree selected by fatherno, without a tag.
    const engine::TableDef addr = addTable(
        db, "ADDR", {C("serno", 6), C("fatherno", 6), C("name", 16), C("areano", 5), C("type", 4), C("scoop", 100)});
    db.views.push_back(searchView(u"ADDR_SV"_s, addr, u"serno"_s));
}

} // namespace database::st
