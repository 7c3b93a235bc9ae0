/*
 * Declares the goods extension TSGOODS with its one view, then small side tables linked to goods
 * by goodno or prodno. The TSGOODS field list is assembled step by step, partly in loops, and the
 * order of those steps is its stored order. The view is built from the definition addTable
 * returns.
 */
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/ts/tsparts.h"

using namespace database::dsl;
using database::st::addTable;
using engine::FieldType;

namespace database::ts {

void addRetailTables(engine::DatabaseDef &db)
{
    // The goods fields the touch counter reads beyond the main database's GOODS, one row per goods code; a goods
    // without a row reads zeros.
    std::vector<engine::FieldDef> goods{C("goodno", 20), C("ctmno", 10), C("btradeno", 10), D("bedate"),
                                        price("limitprice")};
    // Width and decimals repeat those of price() by hand, so a change there must be made here too.
    st::appendSeries(goods, "listprice", 6, 9, FieldType::Numeric, 14, 4);
    // Each quantity is stored next to its price: maxqty1, mprice1, maxqty2 and so on to mprice10.
    // Two appendSeries calls would put all quantities first. The Latin-1 buffer lasts only until
    // its statement ends, so a field must not keep the pointer.
    for (int i = 1; i <= 10; ++i) {
        goods.push_back(qty(QStringLiteral("maxqty%1").arg(i).toLatin1().constData()));
        goods.push_back(price(QStringLiteral("mprice%1").arg(i).toLatin1().constData()));
    }
    for (const engine::FieldDef &f :
         {flag("cobmk"), flag("notaxmk"), flag("staxmk"), price("stax"), flag("shmark"), flag("zmark"), flag("prmark"),
          flag("peoplemk"), flag("pgmark"), N("pointtype", 1, 0), qty("pointqty")})
        goods.push_back(f);
    const engine::TableDef tsgoods = addTable(db, "TSGOODS", goods);
    db.tags.push_back(tag("tsgoodn", "TSGOODS", {"goodno"}, engine::TagKind::Candidate));
    // The lending forms' one goods row: the TSGOODS row of the form's goods code `pgoodno`.
    db.views.push_back(st::itemView(QStringLiteral("TSGOODS_V"), tsgoods, QStringLiteral("goodno"),
                                    QStringLiteral("pgoodno"), {QStringLiteral("goodno")}, {QStringLiteral("goodno")}));

    addTable(db, "ENDSALES", {C("goodno", 20), flag("gmark"), D("besdate"), D("eesdate")});
    db.tags.push_back(tag("endsalen", "ENDSALES", {"goodno"}));
    addTable(db, "CGITEM", {C("goodno", 20), C("ctmno", 10), price("saleprice"), D("edate")});
    // With goodno first, the tag gathers all rows of one goods and then separates them by ctmno.
    db.tags.push_back(tag("cgitemn", "CGITEM", {"goodno", "ctmno"}));
    // BOM holds just the product code; its components are the BITEM rows with the same prodno, in
    // line_no order.
    addTable(db, "BOM", {C("prodno", 20)});
    db.tags.push_back(tag("bomn", "BOM", {"prodno"}));
    addTable(db, "BITEM", {C("prodno", 20), order("line_no"), C("goodno", 20), qty("bomqty")});
    db.tags.push_back(tag("bitemn", "BITEM", {"prodno", "line_no"}));
    addTable(db, "PRBITEM", {itemKey("pkno"), C("goodno", 20), C("mkno", 10), name60("mkspec")});
    // PRBITEM is found by goods code, and its mkno then leads to the name in MAKEI.
    db.tags.push_back(tag("prbitemg", "PRBITEM", {"goodno"}));
    addTable(db, "MAKEI", {C("mkno", 10), name60("mkname")});
    db.tags.push_back(tag("makein", "MAKEI", {"mkno"}));
}

} // namespace database::ts
