#include "database/indexst.h"

#include "database/builders.h"
#include "database/st/stparts.h"

#include <QtGlobal>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The builder's order of tables: the structure update walks the same list when it reloads the rows.
const char *const kTableOrder[] = {
    "CTM",    "SALES",   "ADDR",     "GOODS",    "GKIND",   "SUP",     "DGOODS",   "STOCK",    "CURRENCY",
    "SIG",    "QUOT",    "QITEM",    "OUTP",     "OPITEM",  "SITEM",   "PHRASE",   "STSEQNO",  "OSEQNO",
    "OBITEM", "OUTBACK", "OBSEQNO",  "CASHIN",   "CASHTRA", "CASHTRB", "CHISEQNO", "PREPO",    "POITEM",
    "INP",    "IPITEM",  "ISEQNO",   "INPBACK",  "IBITEM",  "IBSEQNO", "CASHOTRA", "CASHOTRB", "CASHOUT",
    "GUNIT",  "UNITCHG", "USERITEM", "USERMARK", "SGOODS",  "SGITEM",  "TRAN",     "TRITEM",
};

const char *const kViewOrder[] = {
    "ADDR_SV",    "CTM_SV",      "SALES_SV",   "GOODS_SV",   "SUP_SV",    "STOCK_V",   "CUR_V",     "SIG_SV",
    "QUOT_V",     "QITEM_V",     "QUOT_SV",    "OUTP_V",     "OPITEM_V",  "PHRASE_V",  "PHRASE_SV", "GKIND_V",
    "OUTPBACK_V", "OUTPBACK_SV", "OUTP_SV",    "CASHIN_V",   "CASHTRA_V", "CASHTRB_V", "CASHIN_SV", "PREPO_V",
    "POITEM_V",   "PREPO_SV",    "INP_V",      "IPITEM_V",   "INP_SV",    "INPBACK_V", "IBITEM_V",  "INPBACK_SV",
    "CASHOUT_V",  "CASHOTRA_V",  "CASHOTRB_V", "CASHOUT_SV", "GOODS_UV",  "GUNIT_V",   "UNITCHG_V", "GUNIT_SV",
    "USERITEM_V", "USERMARK_SV", "USERMARK_V", "SALES_V",    "CTM_UV",    "STOCK_SV",  "OBITEM_V",  "SGOODS_V",
    "SGOODS_SV",  "SGITEM_V",    "TRAN_V",     "TRITEM_V",   "TRAN_SV",
};

// Items of `from` in the order of `names` (found by name), then any the order does not name; the census
// test catches both a missing and an unlisted one.
template <typename T, size_t N>
std::vector<T> inOrder(std::vector<T> from, const char *const (&names)[N], const char *what)
{
    std::vector<T> out;
    out.reserve(from.size());
    for (const char *n : names) {
        const QString name = QString::fromLatin1(n);
        auto it = std::find_if(from.begin(), from.end(), [&](const T &x) { return x.name == name; });
        if (it == from.end()) {
            qWarning("ST: %s %s is not declared", what, n);
            continue;
        }
        out.push_back(std::move(*it));
        from.erase(it);
    }
    for (T &rest : from) {
        qWarning("ST: %s %s is not in the build order", what, qPrintable(rest.name));
        out.push_back(std::move(rest));
    }
    return out;
}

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

    db.tables = inOrder(std::move(db.tables), kTableOrder, "table");
    db.views = inOrder(std::move(db.views), kViewOrder, "view");
    // Tags follow their tables; within a table they keep the order in which they were declared.
    auto rank = [&](const engine::TagDef &t) {
        for (size_t i = 0; i < db.tables.size(); ++i)
            if (db.tables[i].name == t.table)
                return i;
        return db.tables.size();
    };
    std::stable_sort(db.tags.begin(), db.tags.end(),
                     [&](const engine::TagDef &a, const engine::TagDef &b) { return rank(a) < rank(b); });
    return db;
}

} // namespace

const engine::DatabaseDef &stDatabase()
{
    static const engine::DatabaseDef db = collect();
    return db;
}

QStringList stBuildNotices()
{
    return buildNotices(stDatabase());
}

} // namespace database
