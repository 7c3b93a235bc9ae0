#include "database/indexst.h"

#include "database/st/stbuild.h"
#include "database/st/stparts.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The builder's order of tables: the structure update walks the same list when it reloads the rows.
const QStringList kTableOrder = {
    u"CTM"_s,      u"SALES"_s,    u"ADDR"_s,     u"GOODS"_s,   u"GKIND"_s,   u"SUP"_s,     u"DGOODS"_s,   u"STOCK"_s,
    u"CURRENCY"_s, u"SIG"_s,      u"QUOT"_s,     u"QITEM"_s,   u"OUTP"_s,    u"OPITEM"_s,  u"SITEM"_s,    u"PHRASE"_s,
    u"STSEQNO"_s,  u"OSEQNO"_s,   u"OBITEM"_s,   u"OUTBACK"_s, u"OBSEQNO"_s, u"CASHIN"_s,  u"CASHTRA"_s,  u"CASHTRB"_s,
    u"CHISEQNO"_s, u"PREPO"_s,    u"POITEM"_s,   u"INP"_s,     u"IPITEM"_s,  u"ISEQNO"_s,  u"INPBACK"_s,  u"IBITEM"_s,
    u"IBSEQNO"_s,  u"CASHOTRA"_s, u"CASHOTRB"_s, u"CASHOUT"_s, u"GUNIT"_s,   u"UNITCHG"_s, u"USERITEM"_s, u"USERMARK"_s,
    u"SGOODS"_s,   u"SGITEM"_s,   u"TRAN"_s,     u"TRITEM"_s,
};

const QStringList kViewOrder = {
    u"ADDR_SV"_s,    u"CTM_SV"_s,     u"SALES_SV"_s,  u"GOODS_SV"_s,   u"SUP_SV"_s,     u"STOCK_V"_s,
    u"CUR_V"_s,      u"SIG_SV"_s,     u"QUOT_V"_s,    u"QITEM_V"_s,    u"QUOT_SV"_s,    u"OUTP_V"_s,
    u"OPITEM_V"_s,   u"PHRASE_V"_s,   u"PHRASE_SV"_s, u"GKIND_V"_s,    u"OUTPBACK_V"_s, u"OUTPBACK_SV"_s,
    u"OUTP_SV"_s,    u"CASHIN_V"_s,   u"CASHTRA_V"_s, u"CASHTRB_V"_s,  u"CASHIN_SV"_s,  u"PREPO_V"_s,
    u"POITEM_V"_s,   u"PREPO_SV"_s,   u"INP_V"_s,     u"IPITEM_V"_s,   u"INP_SV"_s,     u"INPBACK_V"_s,
    u"IBITEM_V"_s,   u"INPBACK_SV"_s, u"CASHOUT_V"_s, u"CASHOTRA_V"_s, u"CASHOTRB_V"_s, u"CASHOUT_SV"_s,
    u"GOODS_UV"_s,   u"GUNIT_V"_s,    u"UNITCHG_V"_s, u"GUNIT_SV"_s,   u"USERITEM_V"_s, u"USERMARK_SV"_s,
    u"USERMARK_V"_s, u"SALES_V"_s,    u"CTM_UV"_s,    u"STOCK_SV"_s,   u"OBITEM_V"_s,   u"SGOODS_V"_s,
    u"SGOODS_SV"_s,  u"SGITEM_V"_s,   u"TRAN_V"_s,    u"TRITEM_V"_s,   u"TRAN_SV"_s,
};

engine::DatabaseDef collect()
{
    engine::DatabaseDef db;
    db.name = u"ST"_s;
    // Tables first (customers before the documents whose search views name the customer), then the parts
    // that only add views over them.
    st::addCustomers(db);
    st::addGoods(db);
    st::addSuppliers(db);
    st::addCurrencies(db);
    st::addQuotations(db);
    st::addSales(db);
    st::addSalesOrders(db);
    st::addCounters(db);
    st::addSalesReturns(db);
    st::addCash(db);
    st::addPurchases(db);
    st::addPurchaseReturns(db);
    st::addUsers(db);
    st::addStockCounts(db);
    st::addPurchaseViews(db);
    st::addPurchaseReturnViews(db);
    st::addPaymentViews(db);
    st::addMasterViews(db);
    st::addUnitViews(db);
    st::addUserViews(db);
    st::addStockCountViews(db);
    // The lines of every stock-moving document by goods and date, for the stock reports' walks of one goods.
    for (const char *lines : {"OPITEM", "IPITEM", "IBITEM", "OBITEM", "TRITEM"})
        db.indexes.push_back({u"goodsdate"_s, QString::fromLatin1(lines), {u"goodno"_s, u"tradedate"_s}});
    db.indexes.push_back({u"goods"_s, u"SGITEM"_s, {u"goodno"_s}});
    // The documents by partner in number order: a receipt's or payment's open items and a customer's open balance
    // seek them instead of reading every sale, and a browse sorted by the partner's name seeks from the partner's
    // side through them and the suppliers' name (the customers' name has a tag of its own).
    for (const char *table : {"OUTP", "OUTBACK"})
        db.indexes.push_back({u"partner"_s, QString::fromLatin1(table), {u"ctmno"_s, u"tradeno"_s}});
    for (const char *table : {"INP", "INPBACK"})
        db.indexes.push_back({u"partner"_s, QString::fromLatin1(table), {u"supno"_s, u"tradeno"_s}});
    // The quotations' and requisitions' browses sorted by the partner's name seek from the partner's side too.
    db.indexes.push_back({u"partner"_s, u"QUOT"_s, {u"ctmno"_s, u"quotno"_s}});
    db.indexes.push_back({u"partner"_s, u"PREPO"_s, {u"supno"_s, u"prepono"_s}});
    db.indexes.push_back({u"name"_s, u"SUP"_s, {u"supname"_s}});

    st::putInBuildOrder(db, kTableOrder, kViewOrder);
    return db;
}

} // namespace

const engine::DatabaseDef &stDatabase()
{
    static const engine::DatabaseDef db = collect();
    return db;
}

} // namespace database
