#include "database/indexcr.h"

#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;
using database::st::addTable;
using engine::FieldType;

namespace database {

namespace {

std::vector<engine::FieldDef> messageFields()
{
    std::vector<engine::FieldDef> f{
        C("tradeno", 10), D("tradedate"),        C("tradetime", 20), C("gsno", 25),      C("ctmno", 10),
        C("csno", 10),    C("goodno", 20),       C("ctmname", 50),   C("attention", 30), C("tel", 20),
        C("fax", 20),     C("address", 60),      C("email", 50),     M("askmemo"),       C("whyno", 10),
        C("kindno", 10),  N("svtype", 1, 0),     M("wksos"),         N("wkhour", 10, 0), N("qsaleprice", 14, 4),
        D("qdatadate"),   N("saleprice", 14, 4), D("clsdate"),       N("clsmark", 1, 0), C("salesno", 10),
        C("crdno", 20),   N("nowuse", 14, 4),    M("quottext"),      C("agentno", 10),   D("agedate"),
        M("agetext"),     C("ctmkind", 10),      C("nctmname", 50),  C("natten", 30),    C("naddr", 60),
        C("natel", 20),   C("nafax", 20),        C("nemail", 50),    M("newtext"),       C("psalesno", 10),
        M("saletext"),    D("saledate"),         M("remark"),        C("datatype", 20),  C("tsalesno", 10),
        C("clsdata", 40), C("goodname", 40),     D("sdatadate"),     D("rdate"),         C("datatime", 15),
        I("impmark"),     C("applyno", 25),      D("svokdate"),      C("oktime", 15),
    };
    // The carried check slots are numbered with two digits (ck01 … ck42).
    for (int i = 1; i <= 42; ++i)
        f.push_back({u"ck%1"_s.arg(i, 2, 10, QChar(u'0')), FieldType::Integer, 4, 0});
    st::appendSeries(f, "note", 1, 4, FieldType::Char, 30);
    for (const engine::FieldDef &tail : {C("note5", 150), N("fixtime", 10, 1), C("supno", 10)})
        f.push_back(tail);
    return f;
}

std::vector<engine::FieldDef> todoFields()
{
    return {
        C("tradeno", 20), C("kindno", 30),    D("tradedate"),  C("tradetime", 15), C("wksub", 120),  M("wkmemo"),
        M("ntflister"),   M("keepmemo"),      M("okmemo"),     C("tsalesno", 10),  C("salesno", 10), C("chsalesno", 10),
        D("pshipdate"),   C("pshiptime", 15), I("impmark"),    D("rcdate"),        C("rctime", 15),  C("msgtype", 30),
        I("okmark"),      D("okdate"),        C("oktime", 15), N("wkhour", 10, 2),
    };
}

// The open items of a board: every row whose closed mark is not 1 (any other value stays open), by date and then
// by the time text, so a call's five-character time comes before the eight-character times of its minute.
engine::ViewDef openItemView(const QString &name, const engine::TableDef &table, const QString &closedMark)
{
    engine::ViewDef v;
    v.name = name;
    v.kind = engine::ViewKind::Board;
    v.sql = u"SELECT %1 FROM %2 WHERE %2.%3 <> 1 %4"_s.arg(st::selectList(table), table.name, closedMark,
                                                           st::orderBy({u"tradedate"_s, u"tradetime"_s}, table.name));
    return v;
}

engine::DatabaseDef collect()
{
    engine::DatabaseDef db;
    db.name = u"CR"_s;
    // Tables in build order, each with its tags in creation order.
    const engine::TableDef message = addTable(db, "SVEVENT", messageFields());
    db.tags.push_back(tag("traden", "SVEVENT", {"tradeno"}));
    db.tags.push_back(tag("gsn", "SVEVENT", {"gsno"}));
    db.tags.push_back(tag("ctmn", "SVEVENT", {"ctmno"}));
    db.tags.push_back(tag("goodn", "SVEVENT", {"goodno"}));
    // The open-message board lists by date: without this tag its first page and its "N days" filter sort or scan
    // every message.
    db.tags.push_back(tag("sveventd", "SVEVENT", {"tradedate"}));
    addTable(db, "CRSEQNO", {C("sveventno", 10), C("wkmsgno", 10)});
    addTable(db, "SVESEQNO", {C("seqno", 10)});
    const engine::TableDef todo = addTable(db, "WKMSG", todoFields());
    // A deleted to-do no longer holds its number.
    db.tags.push_back(tag("wkmsgn", "WKMSG", {"tradeno"}, engine::TagKind::Candidate));
    db.tags.push_back(tag("wkmsgd", "WKMSG", {"tradedate"}));
    addTable(db, "CRWKSEQNO", {C("seqno", 10)});
    // No view sends anything: a board narrows its copy by deleting rows, and a re-query brings them back.
    db.views = {
        st::searchView(u"SVEVENT_SV"_s, message, u"tradeno"_s),
        openItemView(u"SVEVENT_TV"_s, message, u"clsmark"_s),
        st::searchView(u"WKMSG_SV"_s, todo, u"tradeno"_s),
        openItemView(u"WKMSG_TV"_s, todo, u"okmark"_s),
    };
    return db;
}

} // namespace

const engine::DatabaseDef &crDatabase()
{
    static const engine::DatabaseDef db = collect();
    return db;
}

} // namespace database
