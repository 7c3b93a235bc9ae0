// One customer's open items (loadOpenItems, what "代入未沖" loads) and open balance (getunpay) among 400,000 sales
// of 4,000 customers, each with a few open sales and returns: through the partner indexes of OUTP and OUTBACK, and
// with those indexes dropped (a pass over every sale, as before they existed).

#include "benchcommon.h"

#include "database/builders.h"
#include "database/rules/openbalance.h"
#include "database/rules/openitems.h"
#include "engine/database.h"
#include "engine/session.h"

#include <QDir>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace {

// Times two lookups for a single customer, each with the partner indexes in place and again
// without them. The first benchmark to run builds the data through folder(), and the later ones
// share that database, so each must leave it as it was found. The scan variants keep an
// IndexesDropped alive around the same bench function the indexed variants call, so a pair differs
// only in the indexes. A failure at any step ends in bench::die, so no figure comes from a failed
// call.
constexpr int kSales = 400'000;
constexpr int kCustomers = 4'000;
constexpr int kReturns = 40'000;
constexpr char kWho[] = "bench_openitems";

// Filling and lookup both build numbers here, so the padding always matches: 12 gives C00012.
QString customerNo(int i)
{
    return QString::asprintf("C%05d", i);
}

engine::Database &folder()
{
    // A function-local static: the lambda runs on the first call only, and the database then lives
    // until the program exits. Callers reach it outside their Stopwatch, so the fill is not timed.
    static std::unique_ptr<engine::Database> db = [] {
        const QString path = bench::scratchFolder() + u"/openitems"_s;
        QDir().mkpath(path);
        auto out = bench::openFolder(kWho, path);
        QString err;
        if (!database::_indexst(*out, {}, &err))
            bench::die(kWho, err);
        engine::DataSession session(*out);
        engine::Transaction t(*out);
        const int no = bench::fieldAt(kWho, session, u"OUTP"_s, u"tradeno"_s);
        const int ctmno = bench::fieldAt(kWho, session, u"OUTP"_s, u"ctmno"_s);
        const int tamount = bench::fieldAt(kWho, session, u"OUTP"_s, u"tamount"_s);
        const int moneypay = bench::fieldAt(kWho, session, u"OUTP"_s, u"moneypay"_s);
        // Every tenth sale stays open; the others are settled.
        bench::fillTable(kWho, session, u"OUTP"_s, kSales, [&](QVariantList &r, int i) {
            // Unscaled value with three decimals: i = 1 gives 1575, that is 1.575. The added 525
            // keeps every total above zero, so a sale with nothing paid has something left to pay.
            const Decimal total(int64_t(i % 9973) * 1050 + 525, 3);
            r[no] = QString::asprintf("S%09d", i);
            // Each customer gets 100 sales, 4,000 rows apart: C00001 has sales 1, 4001, 8001 and
            // so on.
            r[ctmno] = customerNo(i % kCustomers);
            r[tamount] = QVariant::fromValue(total);
            r[moneypay] = QVariant::fromValue(i % 10 == 0 ? Decimal() : total);
        });
        const int bno = bench::fieldAt(kWho, session, u"OUTBACK"_s, u"tradeno"_s);
        const int bctmno = bench::fieldAt(kWho, session, u"OUTBACK"_s, u"ctmno"_s);
        const int btamount = bench::fieldAt(kWho, session, u"OUTBACK"_s, u"tamount"_s);
        const int paymark = bench::fieldAt(kWho, session, u"OUTBACK"_s, u"paymark"_s);
        bench::fillTable(kWho, session, u"OUTBACK"_s, kReturns, [&](QVariantList &r, int i) {
            r[bno] = QString::asprintf("B%09d", i);
            r[bctmno] = customerNo(i % kCustomers);
            r[btamount] = QVariant::fromValue(Decimal(int64_t(i % 97) * 1000, 3));
            r[paymark] = QVariant::fromValue(Decimal::fromInt(i % 2 ? 1 : 2));
        });
        session.closeAll();
        if (!t.commit())
            bench::die(kWho, t.error());
        return out;
    }();
    return *db;
}

// Each string is both the benchmark's name and its key for the measured times. They must stay
// above the BENCHMARK lines, which read them during static initialization, in order of definition.
const std::string kItemsIndexed = "Open items/one customer of 400,000 sales: loadOpenItems, partner index";
const std::string kItemsScan = "Open items/one customer of 400,000 sales: loadOpenItems, no index";
const std::string kBalanceIndexed = "Open items/one customer of 400,000 sales: getunpay, partner index";
const std::string kBalanceScan = "Open items/one customer of 400,000 sales: getunpay, no index";

// Without the partner indexes for the run of one benchmark, put back after it.
class IndexesDropped
{
public:
    explicit IndexesDropped(engine::Database &db) : m_db(db) { run(u"DROP INDEX \"%1__partner\""_s); }
    // The name and columns must match the index that was dropped, or later benchmarks would run on
    // a different one. arg() fills both %1 with the table name.
    ~IndexesDropped() { run(u"CREATE INDEX \"%1__partner\" ON \"%1\" (ctmno, tradeno)"_s); }

private:
    void run(const QString &sql)
    {
        for (const QString &table : {u"OUTP"_s, u"OUTBACK"_s}) {
            QString err;
            if (!m_db.exec(sql.arg(table), {}, &err))
                bench::die(kWho, err);
        }
    }
    engine::Database &m_db;
};

void itemsBench(benchmark::State &state, const std::string &key)
{
    bench::resetMeasured(key);
    engine::Database &db = folder();
    int k = 0;
    size_t open = 0;
    for (auto _ : state) {
        // 7919 shares no factor with 4,000, so no customer repeats within 4,000 steps: C00000,
        // C03919, C03838 and so on. The product stays far inside int for the 200 iterations set
        // below.
        const QString customer = customerNo((k++ * 7919) % kCustomers);
        QString err;
        std::optional<database::rules::OpenItems> items;
        {
            bench::Stopwatch w(state, key);
            items =
                database::rules::loadOpenItems(db, database::rules::SettlementSide::Receipt, customer, {}, {}, &err);
        }
        if (!items)
            bench::die(kWho, err);
        // Overwritten each time, so the counter shows the last customer only: C03881 after 200
        // iterations, C03271 after 10.
        open = items->documents.size() + items->returns.size();
    }
    state.counters["items"] = double(open);
}

void balanceBench(benchmark::State &state, const std::string &key)
{
    bench::resetMeasured(key);
    engine::Database &db = folder();
    int k = 0;
    for (auto _ : state) {
        const QString customer = customerNo((k++ * 7919) % kCustomers);
        QString err;
        {
            bench::Stopwatch w(state, key);
            database::rules::getunpay(db, customer, &err);
        }
        // The returned balance is dropped, so err, fresh in each iteration, is the only sign of
        // failure.
        if (!err.isEmpty())
            bench::die(kWho, err);
    }
}

void itemsIndexed(benchmark::State &state)
{
    itemsBench(state, kItemsIndexed);
}
void itemsScan(benchmark::State &state)
{
    // Must be a named local: a temporary would put the indexes back before the bench starts.
    // Dropping and rebuilding fall outside the Stopwatch.
    IndexesDropped dropped(folder());
    itemsBench(state, kItemsScan);
}
void balanceIndexed(benchmark::State &state)
{
    balanceBench(state, kBalanceIndexed);
}
void balanceScan(benchmark::State &state)
{
    IndexesDropped dropped(folder());
    balanceBench(state, kBalanceScan);
}

BENCHMARK(itemsIndexed)->Name(kItemsIndexed)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(itemsScan)->Name(kItemsScan)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(balanceIndexed)->Name(kBalanceIndexed)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(balanceScan)->Name(kBalanceScan)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
