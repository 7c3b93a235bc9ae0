/*
 * Declares the goods master GOODS, the goods kinds GKIND, the stock per warehouse DGOODS and the
 * warehouses STOCK. The GOODS columns are put together from fixed blocks and numbered series in
 * the order they are appended, and the server tables repeat that order. Stock is held twice, as a
 * total in GOODS and split by warehouse in DGOODS, so code that changes one has to keep the other
 * in step.
 */
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;

namespace database::st {

namespace {

// The goods master: every item table refers to goodno; quantity is the total over all warehouses.
std::vector<engine::FieldDef> goodsFields()
{
    using engine::FieldType;
    // quantity has the same N(13,3) as in DGOODS, which leaves nine digits before the point, up to
    // 999999999.999; a change of width belongs in both tables.
    std::vector<engine::FieldDef> f{
        C("goodno", 20),
        C("goodname", 40),
        C("spec", 40),
        N("quantity", 13, 3),
        N("safeqty", 13, 3),
        C("stocks", 15),
        N("listprice", 14, 4),
        C("cur_c", 3),
        N("cost", 14, 4),
        C("cur_s", 3),
        C("unit", 4),
        C("unitf", 4),
        C("supno", 10),
        C("kindno", 10),
        N("initqty", 13, 3),
        N("pquan", 10, 4),
        N("pquan1", 10, 4),
        C("punit1", 4),
        N("pquan2", 10, 4),
        C("punit2", 4),
        M("desc1"),
        M("desc2"),
        D("lastout"),
        D("lastin"),
        M("rem"),
        N("nw", 8, 3),
        N("gw", 8, 3),
        C("gwunit", 4),
        N("gweight", 8, 3),
        N("meas", 8, 3),
        C("photopath", 50),
        N("discrate", 10, 4),
    };
    // Five more prices, listprice1 to listprice5, beside the plain listprice above. The last
    // argument is the decimals, which a Char series leaves out, and matches listprice's N(14,4).
    appendSeries(f, "listprice", 1, 5, FieldType::Numeric, 14, 4);
    // pkqty keeps four decimals in the same width as the three-decimal quantities, so it holds one
    // digit less before the point: eight instead of nine.
    const std::vector<engine::FieldDef> rest{
        C("sgoodno", 30),     C("gbarcode", 25),    N("poday", 10, 0),    N("poqty", 13, 3),    N("lowqty", 13, 3),
        N("upqty", 13, 3),    N("lastpri", 14, 4),  N("lastcost", 14, 4), N("artcost", 14, 4),  N("mancost", 14, 4),
        N("manucost", 14, 4), N("oemcost", 14, 4),  N("levelman", 14, 4), N("levelmau", 14, 4), N("leveloem", 14, 4),
        C("model", 10),       C("size1", 10),       C("mark1", 10),       C("cur_li", 3),       C("cur_lc", 3),
        N("totcost", 14, 4),  N("totlevel", 14, 4), N("grate", 10, 4),    C("packing", 40),     C("dts", 12),
        D("datadate"),        N("measunit", 10, 4), N("scost", 14, 4),    N("pkqty", 13, 4),    N("stopmark", 1, 0),
        M("desc11"),          M("desc12"),          C("packing2", 40),
    };
    f.insert(f.end(), rest.begin(), rest.end());
    // These are 40 wide, while the customer fields of the same names are 20, so a text that fits
    // here may not fit there.
    appendSeries(f, "udcname", 1, 5, FieldType::Char, 40);
    f.push_back(I("bmark"));
    return f;
}

} // namespace

void addGoods(engine::DatabaseDef &db)
{
    const engine::TableDef goods = addTable(db, "GOODS", goodsFields());
    db.tags.push_back(tag("goodn", "GOODS", {"goodno"}));
    db.tags.push_back(tag("goodna", "GOODS", {"goodname"}));
    db.tags.push_back(tag("goodbc", "GOODS", {"gbarcode"}));
    db.views.push_back(searchView(u"GOODS_SV"_s, goods, u"goodno"_s));

    // Goods kinds: line_no is the list place the user types, compared as text ("10" before "2").
    const engine::TableDef gkind = addTable(db, "GKIND", {C("kindno", 10), C("line_no", 2)});
    // Rows are keyed by line_no and not by kindno, so two kinds sharing a list place are not told
    // apart by the key.
    db.views.push_back(editableView(u"GKIND_V"_s, gkind, {u"line_no"_s}, {u"line_no"_s}));

    // Stock of each goods in each warehouse; at most one row per (warehouse, goods) pair.
    addTable(db, "DGOODS", {C("stno", 10), C("goodno", 20), N("quantity", 13, 3)});
    // The warehouse leads, so the tag finds one pair and also keeps a warehouse's rows together.
    // It is a regular tag: the single row per pair depends on the code that writes DGOODS.
    db.tags.push_back(tag("dgoodsg", "DGOODS", {"stno", "goodno"}));
    // Gathers one goods' rows across the warehouses, the ones whose quantities add up to
    // GOODS.quantity; the tag above cannot, as goodno comes second there.
    db.tags.push_back(tag("dgoodsn", "DGOODS", {"goodno"}));

    const engine::TableDef stock = addTable(db, "STOCK", {C("stno", 10), C("stname", 20)});
    db.tags.push_back(tag("stockn", "STOCK", {"stno"}));
    db.views.push_back(editableView(u"STOCK_V"_s, stock, {u"stno"_s}, {u"stno"_s}));
    db.views.push_back(searchView(u"STOCK_SV"_s, stock, u"stno"_s));
}

} // namespace database::st
