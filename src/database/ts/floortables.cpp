/*
 * Declares the areas and their tables, the touch order's header and lines, and the table that
 * pairs logno with salesno. The order tables start from the field lists of OUTP and OPITEM, read
 * through stDatabase(), and add their own fields behind them. The definitions returned by addTable
 * then feed three views: an editable header, the lines that follow it, and a narrowed list of one
 * area's tables.
 */
#include "database/indexst.h"
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/st/stlookup.h"
#include "database/ts/tsparts.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;
using database::st::addTable;

namespace database::ts {

namespace {

// The fields of a table of the main database, in its stored order, then `more`: the touch order carries every
// field of the sale it becomes, under the same names and widths.
std::vector<engine::FieldDef> stFieldsThen(const char *stTable, std::initializer_list<engine::FieldDef> more)
{
    // A name the main database does not declare ends the program in declaredTable, so an order
    // table can never be built from the extra fields alone. The extra names must be new ones, as
    // they are appended without a check.
    std::vector<engine::FieldDef> f = st::declaredTable(stDatabase(), QString::fromLatin1(stTable)).fields;
    f.insert(f.end(), more.begin(), more.end());
    return f;
}

} // namespace

void addFloorTables(engine::DatabaseDef &db)
{
    addTable(db, "TSAREA", {C("areano", 10), key("imaxno")});
    db.tags.push_back(tag("tsarean", "TSAREA", {"areano"}));
    const engine::TableDef table = addTable(
        db, "TSTABLE",
        {C("areano", 10),      key("pkno"),           order("line_no"),     C("tableno", 20),   name60("tablename"),
         N("tbtype", 2, 0),    N("tbpamt", 3, 0),     colour("tbcolor"),    font("tbfont"),     N("tbtop", 14, 4),
         N("tbleft", 14, 4),   N("tbwidth", 14, 4),   N("tbheight", 14, 4), N("acttop", 14, 4), N("actleft", 14, 4),
         N("actwidth", 14, 4), N("actheight", 14, 4), key("mpkno"),         C("mtableno", 20),  flag("sonmark"),
         flag("dpmark"),       flag("tablebind"),     N("usetime", 5, 0),   C("nowcond", 10),   C("intime", 5),
         N("inpeople", 5, 0),  price("tamount"),      C("btableno", 20),    N("prncond", 5, 0), flag("savemark"),
         flag("opmark"),       C("opuser", 40),       flag("paylock")});
    // Both tags start with areano: pkno then finds one table within its area, line_no walks the
    // area in display order.
    db.tags.push_back(tag("tstablen", "TSTABLE", {"areano", "pkno"}));
    db.tags.push_back(tag("tstablel", "TSTABLE", {"areano", "line_no"}));

    // A field added to OUTP also appears here, ahead of deskno, and moves the four extra fields
    // back by one place.
    const engine::TableDef header = addTable(
        db, "TOUTP", stFieldsThen("OUTP", {C("deskno", 20), I("bmaxno"), price("taxamount"), price("taxamount0")}));
    // An order number is unique among live orders.
    db.tags.push_back(tag("toutpn", "TOUTP", {"tradeno"}, engine::TagKind::Primary));
    db.tags.push_back(tag("toutpk", "TOUTP", {"deskno"}));
    // The tradeno and line_no that topitemng and TOPITEM_V rely on are not in this list; they come
    // with the OPITEM fields, so renaming them there breaks both.
    const engine::TableDef lines = addTable(
        db, "TOPITEM",
        stFieldsThen("OPITEM",
                     {key("pkno"),      key("bpkno"),      name60("goodname2"), C("okind", 6),     C("tsmno", 10),
                      key("tskno"),     key("tsgno"),      qty("tradeqty2"),    M("smemo"),        name60("sizerem"),
                      M("omemo"),       C("orem", 254),    price("oaddpri"),    M("pmemo"),        C("pgrem", 254),
                      price("paddpri"), flag("notdis"),    flag("nosmark"),     C("gnote15", 15),  C("gnote2", 60),
                      flag("prtmark"),  name60("mkdname"), price("listprice"),  price("stax"),     price("gamount"),
                      C("prodno", 20),  C("pklist1", 254), C("pklist2", 254),   C("pklist3", 254), N("peopleqty", 5, 0),
                      qty("pointqty")}));
    db.tags.push_back(tag("topitemng", "TOPITEM", {"tradeno", "line_no"}));
    addTable(db, "PSUSERMARK", {C("logno", 10), C("salesno", 10)});
    db.tags.push_back(tag("psusern", "PSUSERMARK", {"logno"}));

    db.views.push_back(st::editableView(u"TOUTP_V"_s, header, {u"tradeno"_s}, {u"tradeno"_s}));
    // The lines follow the header the host opens as outp_v.
    db.views.push_back(st::itemView(u"TOPITEM_V"_s, lines, u"tradeno"_s, u"OUTP_V.tradeno"_s,
                                    {u"line_no"_s, u"tradeno"_s}, {u"tradeno"_s, u"line_no"_s}));
    // The floor plan's settings mode: the tables of the host's current area.
    const engine::TableDef shown =
        st::fieldSubset(table, {u"areano"_s, u"pkno"_s, u"tbtype"_s, u"tbwidth"_s, u"tbheight"_s, u"tbcolor"_s,
                                u"tbfont"_s, u"tableno"_s, u"tablename"_s, u"tbleft"_s, u"tbtop"_s});
    // The subset leaves the view eleven columns, so an edit through it cannot write the running
    // state such as nowcond, inpeople or tamount. Rows are sorted by line_no although the view
    // does not list it; areano and pkno must stay in the subset because they are the update keys.
    db.views.push_back(
        st::itemView(u"TSTABLE_V"_s, shown, u"areano"_s, u"pnowareano"_s, {u"line_no"_s}, {u"areano"_s, u"pkno"_s}));
}

} // namespace database::ts
