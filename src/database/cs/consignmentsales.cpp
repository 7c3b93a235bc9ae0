#include "database/cs/csparts.h"
#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;

namespace database::cs {

namespace {

// The sale lines still open from the window's start key on: sold on the counter (tradeqty) and not yet put back
// by placements (shipqty) in full. Both quantities are N(13,3), so the stored values compare as they are. Read
// only; listed by sale number and line key, so the list pages by key from the start key.
engine::ViewDef openLinesView(const QString &name, const engine::TableDef &lines)
{
    engine::ViewDef v;
    v.name = name;
    v.kind = engine::ViewKind::Search;
    v.sql = u"SELECT %1 FROM %2 WHERE %2.upno >= ? AND %2.tradeqty > %2.shipqty %3"_s.arg(
        st::selectList(lines), lines.name, st::orderBy({u"upno"_s, u"pkno"_s}, lines.name));
    v.parameters << u"pkeyvalue"_s;
    return v;
}

} // namespace

void addConsignmentSales(engine::DatabaseDef &db)
{
    using engine::FieldType;
    // What one customer's counter sold; a sale is open while tamount - moneypay - discount is above 0.
    std::vector<engine::FieldDef> header{
        C("upno", 10),   D("tradedate"),      C("ctmno", 10),     C("tradeno", 10),  N("amount", 14, 4),
        N("tax", 14, 4), N("tamount", 14, 4), N("taxmark", 3, 0), C("monthsec", 10), C("salesno", 10),
        C("rem", 150),   N("delmark", 3, 0),  D("deldate"),       C("psalesno", 10), C("stno", 10),
        C("curtype", 3), N("exrate", 12, 4),  C("cabino", 10),    C("addresss", 40), D("paydate"),
        D("paymdate"),   C("ctmsno", 10),     C("tkindno", 10),   C("deptno", 10),   C("recpno", 10),
        C("consno", 10), C("remark", 50),     C("titleno", 10),
    };
    st::appendSeries(header, "udfkey", 1, 6, FieldType::Char, 60);
    const std::vector<engine::FieldDef> headerTail{
        C("caseno", 10),      I("imaxno"),          N("taxrate", 10, 4), N("tax2", 14, 4),
        N("moneypay", 14, 3), N("discount", 14, 3), C("ctmgkno", 10),    C("pcashdate", 10),
    };
    header.insert(header.end(), headerTail.begin(), headerTail.end());
    const engine::TableDef upoi = st::addTable(db, "UPOI", std::move(header));
    db.tags.push_back(tag("upoin", "UPOI", {"upno"}));

    // Sale lines: pkno is the key placements name a line by (upno + pkno); shipqty what they put back against it.
    std::vector<engine::FieldDef> lines{
        C("upno", 10),        D("tradedate"),        C("ctmno", 10),       N("line_no", 7, 1), C("goodno", 20),
        N("tradeqty", 13, 3), N("saleprice", 14, 4), N("discrate", 10, 4), C("tradeno", 10),   N("saleprice2", 14, 4),
        C("gmark", 1),        C("ssize", 3),         C("itemno", 8),       C("citemno", 15),   C("stno", 10),
        N("price", 14, 4),    N("cost", 14, 4),      C("note", 100),
    };
    st::appendSeries(lines, "iudfkey", 1, 6, FieldType::Char, 60);
    const std::vector<engine::FieldDef> linesTail{
        N("idkey", 20, 0), I("pkno"),           N("shipqty", 13, 3), C("tgitemno", 20),  C("tcolor", 10),
        C("tsize", 10),    N("taxrate", 10, 4), C("gtaxmark", 10),   N("taxamt", 14, 4),
    };
    lines.insert(lines.end(), linesTail.begin(), linesTail.end());
    const engine::TableDef upoitem = st::addTable(db, "UPOITEM", std::move(lines));
    db.tags.push_back(tag("upoitemng", "UPOITEM", {"upno", "line_no"}));
    db.tags.push_back(tag("upoitemn", "UPOITEM", {"upno", "goodno"}));
    db.tags.push_back(tag("upoitemnk", "UPOITEM", {"upno", "pkno"}));

    // Two pickers list the open lines, each under its own view name.
    db.views.push_back(openLinesView(u"UPOITEM_SV"_s, upoitem));
    db.views.push_back(openLinesView(u"UPOITEM_SV2"_s, upoitem));
    engine::ViewDef linesView =
        st::itemView(u"UPOITEM_V"_s, upoitem, u"upno"_s, u"UPOI_V.upno"_s, {u"line_no"_s}, {u"upno"_s, u"line_no"_s});
    linesView.movedElsewhere = {u"shipqty"_s}; // the placements' returns against the line
    db.views.push_back(std::move(linesView));
    db.views.push_back(st::searchView(u"UPOI_SV"_s, upoi, u"upno"_s));
    db.views.push_back(st::editableView(u"UPOI_V"_s, upoi, {u"upno"_s}, {u"upno"_s}));
}

} // namespace database::cs
