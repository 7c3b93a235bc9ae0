/*
 * Declares the SUP table with two tags and a read-only search view. The field list is built in
 * stored order by alternating literal runs with numbered series, so the place of each append
 * decides where its columns stand. SUP_SV is built from the definition addTable returns and so
 * carries the same fields in the same order.
 */
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;

namespace database::st {

namespace {

// The supplier master, twin of the customer master with widths of its own; requisitions, purchases, their
// returns, payments, goods and cheques name their supplier by supno.
std::vector<engine::FieldDef> supplierFields()
{
    using engine::FieldType;
    std::vector<engine::FieldDef> f{
        C("supno", 10),    C("supname", 50),  C("shortname", 10), C("tel1", 20),  C("tel2", 20),
        C("fax1", 20),     C("fax2", 20),     C("mobtel", 20),    C("email", 50), C("addresss", 50),
        C("addressc", 50), C("addressr", 50), C("attention", 20),
    };
    // The unnumbered attention above counts as the first, so the series starts at 2 and puts
    // attention2, attention3 and attention4 right behind it.
    appendSeries(f, "attention", 2, 4, FieldType::Char, 20);
    const std::vector<engine::FieldDef> middle{
        C("president", 20), C("payment", 40),     C("idno", 8),       N("credit", 10, 0), N("debt", 14, 3),
        M("rem"),           N("initdebt", 14, 3), C("areano", 10),    C("salesno", 10),   N("paytype", 1, 0),
        N("payday", 3, 0),  N("debtday", 2, 0),   C("sterm", 60),     C("shipment", 60),  C("lcbank", 200),
        C("ttbank", 200),   C("mainprd", 250),    C("countryno", 10), C("for1", 200),     C("esupname", 50),
        C("abbrname", 10),
    };
    // This run belongs between attention4 and addr1; appending it after the next series would
    // change the stored order.
    f.insert(f.end(), middle.begin(), middle.end());
    appendSeries(f, "addr", 1, 4, FieldType::Char, 30);
    const std::vector<engine::FieldDef> tail{
        C("curtype", 3), D("datadate"), C("dts", 12), C("rem1", 50), C("rem2", 50), N("prepay", 14, 4),
    };
    f.insert(f.end(), tail.begin(), tail.end());
    appendSeries(f, "udcname", 1, 5, FieldType::Char, 20);
    f.push_back(M("tellist"));
    return f;
}

} // namespace

void addSuppliers(engine::DatabaseDef &db)
{
    const engine::TableDef sup = addTable(db, "SUP", supplierFields());
    db.tags.push_back(tag("supn", "SUP", {"supno"}));
    db.tags.push_back(tag("supid", "SUP", {"idno"}));
    db.views.push_back(searchView(u"SUP_SV"_s, sup, u"supno"_s));
}

} // namespace database::st
