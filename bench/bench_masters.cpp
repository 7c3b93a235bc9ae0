// Master windows' data work on large master tables:
// - the customer and goods windows open their table through a row buffer in code order and move to a code
//   in the middle of 100,000 rows (what opening at a caller's code does), then step next and previous;
// - the address pad lists one district's roads from an address book of 70,000 rows (a selection over the
//   whole table: ADDR has no tag).

#include "benchcommon.h"

#include "database/builders.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "masters/seekcity1.h"

#include <QDir>

#include <chrono>

#include <functional>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMasters = 100'000;
constexpr int kAddresses = 70'000;

[[noreturn]] void die(const QString &what)
{
    bench::die("bench_masters", what);
}

// A data folder with ST built, 100,000 customers and goods and an address book of 70,000 rows: 20 cities
// of 50 districts each, the remaining rows roads spread over the districts.
engine::Database &mastersFolder()
{
    static std::unique_ptr<engine::Database> db;
    if (db)
        return *db;
    const QString folder = bench::scratchFolder() + u"/masters"_s;
    QDir().mkpath(folder);
    db = bench::openFolder("bench_masters", folder);
    QString err;
    if (!database::_indexst(*db, {}, &err))
        die(err);
    engine::DataSession session(*db);
    engine::Transaction t(*db, {u"ST"_s});
    auto fill = [&](const QString &table, int rows, const std::function<void(QVariantList &, int)> &row) {
        bench::fillTable("bench_masters", session, table, rows, row);
    };
    const engine::TableDef *ctm = db->table(u"CTM"_s);
    const int cNo = ctm->fieldIndex(u"ctmno"_s), cName = ctm->fieldIndex(u"ctmname"_s);
    // Appended out of code order, as years of entry leave them.
    fill(u"CTM"_s, kMasters, [&](QVariantList &r, int i) {
        r[cNo] = QString::asprintf("C%06d", (i * 7919) % kMasters);
        r[cName] = u"客戶%1號有限公司"_s.arg(i);
    });
    const engine::TableDef *goods = db->table(u"GOODS"_s);
    const int gNo = goods->fieldIndex(u"goodno"_s), gName = goods->fieldIndex(u"goodname"_s);
    fill(u"GOODS"_s, kMasters, [&](QVariantList &r, int i) {
        r[gNo] = QString::asprintf("G%08d", (i * 7919) % kMasters);
        r[gName] = u"貨品%1"_s.arg(i);
    });
    const engine::TableDef *addr = db->table(u"ADDR"_s);
    const int aSer = addr->fieldIndex(u"serno"_s), aFather = addr->fieldIndex(u"fatherno"_s),
              aName = addr->fieldIndex(u"name"_s), aArea = addr->fieldIndex(u"areano"_s);
    constexpr int cities = 20, districts = 1000;
    fill(u"ADDR"_s, kAddresses, [&](QVariantList &r, int i) {
        if (i < cities) {
            r[aSer] = QString::number(100001 + i);
            r[aName] = u"城市%1"_s.arg(i);
        } else if (i < cities + districts) {
            const int d = i - cities;
            r[aSer] = QString::number(200001 + d);
            r[aFather] = QString::number(100001 + d % cities);
            r[aName] = u"區%1"_s.arg(d);
        } else {
            const int road = i - cities - districts;
            r[aSer] = QString::number(300001 + road);
            r[aFather] = QString::number(200001 + road % districts);
            r[aName] = u"路%1"_s.arg(road);
            r[aArea] = QString::asprintf("%05d", 10000 + road % 90000);
        }
    });
    if (!t.commit())
        die(t.error());
    return *db;
}

void openAtCode(benchmark::State &state, const QString &table, const QString &tag, const QString &key,
                const QString &code, const std::string &name)
{
    engine::Database &db = mastersFolder();
    for (auto _ : state) {
        bench::Stopwatch watch(state, name);
        engine::DataSession session(db);
        QString err;
        engine::ViewCursor *v = session.useBufferedTable(table, u"m"_s, engine::Buffering::Row, tag, &err);
        if (!v)
            die(err);
        const auto opened = std::chrono::steady_clock::now();
        if (!v->locate(key, code))
            die(u"code not found: "_s + code);
        state.counters["locate_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened).count();
        for (int i = 0; i < 50; ++i)
            v->next();
        for (int i = 0; i < 50; ++i)
            v->previous();
        benchmark::DoNotOptimize(v->value(key));
    }
}

void BM_OpenCustomerAtCode(benchmark::State &state)
{
    openAtCode(state, u"CTM"_s, u"ctmn"_s, u"ctmno"_s, u"C050000"_s, "Masters/ctm open at a code, 100k");
}
BENCHMARK(BM_OpenCustomerAtCode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenGoodsAtCode(benchmark::State &state)
{
    openAtCode(state, u"GOODS"_s, u"goodn"_s, u"goodno"_s, u"G00050000"_s, "Masters/goods open at a code, 100k");
}
BENCHMARK(BM_OpenGoodsAtCode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DistrictRoads(benchmark::State &state)
{
    engine::Database &db = mastersFolder();
    engine::DataSession session(db);
    for (auto _ : state) {
        bench::Stopwatch watch(state, "Masters/one district's roads, ADDR 70k");
        const int rows = masters::fillAddressList(session, u"200500"_s);
        if (rows != (kAddresses - 1020) / 1000 && rows != (kAddresses - 1020) / 1000 + 1)
            die(u"unexpected road count %1"_s.arg(rows));
    }
}
BENCHMARK(BM_DistrictRoads)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
