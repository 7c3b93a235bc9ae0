/*
 * Defines the field shapes shared by the touch tables and declares the menu tables with them. The
 * tables nest by repeating their parents' keys: a row deeper in a menu book carries tsmno, then
 * kpkno, then gpkno, and its tags follow the same order. Seasoning sets and combo groups stand
 * outside the books and are reached through gtstno, which has the same width wherever it appears.
 * No views are declared here.
 */
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"
#include "database/ts/tsparts.h"

using namespace database::dsl;
using database::st::addTable;

namespace database::ts {

// Five digits give keys up to 99999. The pkno of a row and the kpkno or gpkno that repeats it
// elsewhere both take their width from here, so they cannot drift apart.
engine::FieldDef key(const char *name)
{
    return N(name, 5, 0);
}
// Ten digits reach 9999999999, which is more than a signed 32-bit integer holds, so code that
// reads such a key needs a wider type.
engine::FieldDef itemKey(const char *name)
{
    return N(name, 10, 0);
}
engine::FieldDef colour(const char *name)
{
    return I(name);
}
engine::FieldDef name60(const char *name)
{
    return C(name, 60);
}
engine::FieldDef font(const char *name)
{
    return C(name, 40);
}
engine::FieldDef price(const char *name)
{
    return N(name, 14, 4);
}
// A one-digit number and not a Logical field, unlike ok0 to ok9 of USERITEM, so it is compared
// with numbers.
engine::FieldDef flag(const char *name)
{
    return N(name, 1, 0);
}
engine::FieldDef qty(const char *name)
{
    return N(name, 13, 3);
}
engine::FieldDef order(const char *name)
{
    return N(name, 6, 1);
}

void addMenuTables(engine::DatabaseDef &db)
{
    addTable(
        db, "TSMENU",
        {C("tsmno", 10), name60("tsmname"), colour("tsmcolor"), colour("tsmbcolor"), font("tsmfont"), flag("showmk")});
    db.tags.push_back(tag("tsmenun", "TSMENU", {"tsmno"}));
    addTable(db, "TSMMK",
             {C("tsmno", 10), key("pkno"), order("line_no"), name60("mkdname"), colour("tskcolor"), colour("tskbcolor"),
              font("tskfont"), N("tstqty", 3, 0)});
    db.tags.push_back(tag("tsmmkn", "TSMMK", {"tsmno", "pkno"}));
    db.tags.push_back(tag("tsmmkl", "TSMMK", {"tsmno", "line_no"}));
    addTable(db, "TSMMG",
             {C("tsmno", 10),      key("kpkno"),       key("pkno"),       order("line_no"),   C("goodno", 20),
              name60("goodname2"), price("listprice"), name60("mkdname"), colour("tsgcolor"), colour("tsgbcolor"),
              font("tsgfont"),     price("cost"),      flag("pakmark"),   N("pakqty", 3, 0),  N("tstqty", 3, 0),
              N("sizeqty", 3, 0),  flag("stopmark"),   flag("kbmark"),    flag("nosmark"),    flag("notdis")});
    db.tags.push_back(tag("tsmmgn", "TSMMG", {"tsmno", "pkno"}));
    // This tag lists the dishes of one kind in display order, while tsmmgn finds a dish by book
    // and pkno without knowing its kind.
    db.tags.push_back(tag("tsmmgk", "TSMMG", {"tsmno", "kpkno", "line_no"}));
    addTable(db, "TSMMGS",
             {C("tsmno", 10), key("kpkno"), key("gpkno"), itemKey("pkno"), name60("sizename"), price("listprice"),
              order("line_no")});
    // A size is found by all four keys; its own pkno is an itemKey, wider than the kpkno and gpkno
    // before it.
    db.tags.push_back(tag("tsmmgsn", "TSMMGS", {"tsmno", "kpkno", "gpkno", "pkno"}));
    addTable(db, "TSMMGT", {C("tsmno", 10), key("kpkno"), key("gpkno"), C("gtstno", 20), order("line_no")});
    // The tag stops at gpkno, so it finds the sets of a dish but does not put them in line_no
    // order; a reader that needs that order must sort.
    db.tags.push_back(tag("tsmmgtn", "TSMMGT", {"tsmno", "kpkno", "gpkno"}));
    // The same link as TSMMGT one level higher: without a gpkno the set belongs to the whole kind.
    addTable(db, "TSMMKT", {C("tsmno", 10), key("kpkno"), C("gtstno", 20), order("line_no")});
    db.tags.push_back(tag("tsmmktn", "TSMMKT", {"tsmno", "kpkno"}));
    addTable(db, "TSMMGP",
             {C("tsmno", 10), key("kpkno"), key("gpkno"), C("gtstno", 20), name60("pkname"), order("line_no")});
    db.tags.push_back(tag("tsmmgpn", "TSMMGP", {"tsmno", "kpkno", "gpkno"}));
    addTable(db, "TSTST", {C("gtstno", 20), name60("gtstname")});
    db.tags.push_back(tag("tststn", "TSTST", {"gtstno"}));
    addTable(db, "TSTSTM",
             {C("gtstno", 20), itemKey("pkno"), order("line_no"), name60("tstname"), price("addprice"), flag("oneflag"),
              N("maxflag", 3, 0), colour("bbackcolor"), colour("gfontcolor"), font("gfontname")});
    db.tags.push_back(tag("tststmn", "TSTSTM", {"gtstno", "pkno"}));
    addTable(db, "TSTSTG",
             {C("gtstno", 20), flag("addmark"), price("taddpri"), C("tsmno", 10), key("pkno"), name60("goodname"),
              price("saleprice")});
    db.tags.push_back(tag("tststgn", "TSTSTG", {"gtstno"}));
    addTable(db, "TSTSTGI",
             {C("gtstno", 20), itemKey("pkno"), order("line_no"), name60("pkgoodname"), C("goodno", 20),
              price("addprice"), flag("oneflag"), N("maxflag", 3, 0), flag("qtyflag"), colour("bbackcolor"),
              colour("gfontcolor"), font("gfontname")});
    db.tags.push_back(tag("tststgin", "TSTSTGI", {"gtstno", "pkno"}));
    // There is no kpkno here, so a dish of the flat menu hangs directly under its book.
    addTable(db, "TSMENUI",
             {C("tsmno", 10), key("pkno"), name60("goodname"), price("saleprice"), N("goodtype", 1, 0), price("cost"),
              D("probdate"), D("proedate"), price("proprice"), flag("nodismk"), price("mebprice"), C("goodno", 20)});
    db.tags.push_back(tag("tsmenuin", "TSMENUI", {"tsmno", "pkno"}));
    // The flat screen lists a book's dishes by name, a page at a time.
    db.tags.push_back(tag("tsmenuig", "TSMENUI", {"tsmno", "goodname"}));
    // Tastes carry no tsmno and are therefore not tied to a menu book.
    addTable(db, "TASTE", {C("tasteno", 10), name60("taname"), price("taprice")});
    db.tags.push_back(tag("tasten", "TASTE", {"tasteno"}));
}

} // namespace database::ts
