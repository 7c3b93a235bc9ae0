#include "database/indexcs.h"

#include "database/cs/csparts.h"
#include "database/st/stbuild.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace database {

namespace {

const QStringList kTableOrder = {
    u"UPSEQNO"_s,
    u"UPOI"_s,
    u"UPOB"_s,
    u"UPITEM"_s,
    u"CSSEQNO"_s,
    u"CBSEQNO"_s,
    u"UPOITEM"_s,
    u"CS_DSORDER"_s,
    u"CS_DSITEM"_s,
    u"CGOODS"_s,
    u"CABITEMBL"_s,
    u"CABITEM"_s,
    u"CABINET"_s,
    u"UPOISEQNO"_s,
    u"CTMGCHK"_s,
    u"CGKITEM"_s,
    u"CGKSEQNO"_s,
    // The colour-by-size entry's masters.
    u"GITEM"_s,
    u"SIZEGROUP"_s,
    u"SCOLOR"_s,
};

const QStringList kViewOrder = {
    u"CABINET_SV"_s,
    u"CABINET_V"_s,
    u"CABITEMBL_V"_s,
    u"CABITEM_V"_s,
    u"UPITEM_V"_s,
    u"UPOB_SV"_s,
    u"UPOB_V"_s,
    u"UPOITEM_SV"_s,
    u"UPOITEM_SV2"_s,
    u"UPOITEM_V"_s,
    u"UPOI_SV"_s,
    u"UPOI_V"_s,
    u"CGKITEM_V"_s,
    u"CTMGCHK_SV"_s,
    u"CTMGCHK_V"_s,
    // The colour-by-size entry's search views and colour palette.
    u"GITEM_SV"_s,
    u"SIZEGROUP_SV"_s,
    u"CT_CAPCR10_SV"_s,
};

engine::DatabaseDef collect()
{
    engine::DatabaseDef db;
    db.name = u"CS"_s;
    cs::addCounters(db);
    cs::addConsignmentSales(db);
    cs::addCounterReturns(db);
    cs::addCounterStock(db);
    cs::addPlacements(db);
    cs::addCounterCounts(db);
    cs::addColourMasters(db);
    // The lines that move warehouse stock, by goods and date, as ST's line tables.
    db.indexes.push_back({u"goodsdate"_s, u"UPITEM"_s, {u"goodno"_s, u"tradedate"_s}});
    for (const char *lines : {"CABITEM", "CABITEMBL"})
        db.indexes.push_back({u"goodsdate"_s, QString::fromLatin1(lines), {u"goodno"_s, u"datadate"_s}});
    // A return's lines read by its number (its line view, its save), which the one tag of UPITEM (customer + goods)
    // does not cover.
    db.indexes.push_back({u"returnlines"_s, u"UPITEM"_s, {u"upno"_s, u"line_no"_s}});
    // The counter documents by customer in number order: their browses sorted by the customer's name seek from the
    // customers' side, as the sales browse does.
    for (const auto &[table, number] :
         {std::pair{"CABINET", "cabino"}, {"UPOB", "upno"}, {"UPOI", "upno"}, {"CTMGCHK", "ctmgkno"}})
        db.indexes.push_back({u"partner"_s, QString::fromLatin1(table), {u"ctmno"_s, QString::fromLatin1(number)}});
    st::putInBuildOrder(db, kTableOrder, kViewOrder);
    return db;
}

} // namespace

const engine::DatabaseDef &csDatabase()
{
    static const engine::DatabaseDef db = collect();
    return db;
}

} // namespace database
