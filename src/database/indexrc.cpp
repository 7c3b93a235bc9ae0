/*
 * Builds the definition of database RC and hands out one shared instance of it. collect fills a
 * single DatabaseDef from top to bottom: a table goes in through addTable, its tag, where it has
 * one, is pushed straight after, and the views come last because they are made from the table
 * definitions that addTable returned. The order of these statements is therefore the order of
 * tables and tags in the result. rcDatabase runs collect on its first call and returns the same
 * object from then on.
 */
#include "database/indexrc.h"

#include "database/st/fielddsl.h"
#include "database/st/stbuild.h"

using namespace Qt::StringLiterals;
using namespace database::dsl;
using database::st::addTable;

namespace database {

namespace {

// A number a document settles or prepays, and the number of the document that took it (blank while none has).
std::vector<engine::FieldDef> settledNumber()
{
    // RCASHIN, RCASHTRA and PREOUT all take this list, so a change to a name, width or position
    // here changes the stored layout of all three.
    return {C("cashino", 10), C("cashno", 10), D("datadate"), N("amount", 14, 2)};
}

engine::DatabaseDef collect()
{
    engine::DatabaseDef db;
    db.name = u"RC"_s;
    const engine::TableDef cash = addTable(db, "CASH",
                                           {C("tradeno", 10), D("datadate"), C("cashino2", 10), C("cashino", 10),
                                            N("tpricea", 14, 2), N("tpriceb", 14, 2)});
    db.tags.push_back(tag("cashn", "CASH", {"tradeno"}));
    db.tags.push_back(tag("cashd", "CASH", {"datadate"}));
    const engine::TableDef cashi =
        addTable(db, "CASHI",
                 {C("tradeno", 10), D("datadate"), N("line_no", 5, 0), C("itemno", 8), C("rem", 50),
                  N("tpricea", 14, 2), N("tpriceb", 14, 2), C("checkno", 10), D("cashdate"), C("paybank", 20),
                  N("amount", 14, 2), C("ctmno", 10), C("ctmname", 50)});
    db.tags.push_back(tag("cashitn", "CASHI", {"tradeno"}));
    const engine::TableDef costi = addTable(db, "COSTI", {C("itemno", 8), C("itemname", 40)});
    db.tags.push_back(tag("itemn", "COSTI", {"itemno"}));
    addTable(db, "RCASHIN", settledNumber());
    db.tags.push_back(tag("rcashinn", "RCASHIN", {"cashino"}));
    addTable(db, "RCASHTRA", settledNumber());
    db.tags.push_back(tag("rcashtran", "RCASHTRA", {"cashino"}));
    addTable(db, "PREOUT", settledNumber());
    db.tags.push_back(tag("preoutn", "PREOUT", {"cashino"}));
    const engine::TableDef paycharge = addTable(db, "PAYCHARGE", {C("cashino", 10), D("datadate"), N("amount", 14, 2)});
    db.tags.push_back(tag("paychargen", "PAYCHARGE", {"cashino"}));
    addTable(db, "CASHSEQNO", {C("seqno", 10)});
    db.tags.push_back(tag("cashseqn", "CASHSEQNO", {"seqno"}));
    addTable(db, "RCSEQNO", {C("casseqno", 10)});

    // This assignment replaces the whole list, so a view pushed earlier would be lost. CASHI_V
    // names CASH_V.tradeno as the value its lines follow, so the two names must stay in step.
    db.views = {
        st::editableView(u"CASH_V"_s, cash, {u"tradeno"_s}, {u"tradeno"_s}),
        st::itemView(u"CASHI_V"_s, cashi, u"tradeno"_s, u"CASH_V.tradeno"_s, {u"line_no"_s},
                     {u"tradeno"_s, u"line_no"_s}),
        st::searchView(u"CASH_SV"_s, cash, u"tradeno"_s),
        st::searchView(u"COSTI_SV"_s, costi, u"itemno"_s),
        st::searchView(u"PAYCHARGE_SV"_s, paycharge, u"cashino"_s),
    };
    return db;
}

} // namespace

const engine::DatabaseDef &rcDatabase()
{
    static const engine::DatabaseDef db = collect();
    return db;
}

} // namespace database
