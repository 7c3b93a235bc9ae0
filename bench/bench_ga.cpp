// The ledger database GA on the engine: building it from nothing, and a voucher number taken in a month whose
// 9,000 vouchers stand in ACC, with the register at the month's last number (one look-up in ACC) and with the
// register left at the month's start (all 9,000 numbers passed over under the register's lock).

#include "benchcommon.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/numbering.h"
#include "runtime/settings.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

constexpr int kVouchers = 9'000;
const QDate kDay{2024, 1, 15};

[[noreturn]] void die(const QString &what)
{
    bench::die("bench_ga", what);
}

// One data folder: every database built, 9,000 vouchers of January 2024 (A13010001 …) in ACC.
struct VoucherFolder
{
    std::unique_ptr<engine::Database> db;
};

VoucherFolder &voucherFolder()
{
    static VoucherFolder f = [] {
        VoucherFolder out;
        const QString folder = bench::scratchFolder() + u"/vouchers"_s;
        QDir().mkpath(folder);
        out.db = bench::openFolder("bench_ga", folder);
        QString err;
        if (!database::createMissingDatabases(*out.db, {}, &err))
            die(err);
        engine::DataSession session(*out.db);
        engine::Transaction t(*out.db, {u"GA"_s});
        bench::fillTable("bench_ga", session, u"ACC"_s, kVouchers, [](QVariantList &row, int i) {
            row[0] = u"A1301%1"_s.arg(i + 1, 4, 10, QChar(u'0'));
            row[1] = kDay;
        });
        if (!t.commit())
            die(t.error());
        runtime::Settings::instance().setMark(u'3', 243, 1, u"0"_s);
        runtime::Settings::instance().setMark(u'1', 31, 1, u"0"_s);
        return out;
    }();
    return f;
}

// The register holds `serial` as January's last number taken.
void setRegister(engine::Database &db, int serial)
{
    QString err;
    if (!db.exec(u"DELETE FROM ga.SEQNO"_s, {}, &err) ||
        !db.exec(u"INSERT INTO ga.SEQNO (seqno) VALUES (?)"_s, {u"1301%1"_s.arg(serial, 4, 10, QChar(u'0'))}, &err))
        die(err);
}

const std::string kBuild = "GA/build from nothing (_indexga)";
const std::string kTakeAtEnd = "GA/take, register at the month's last of 9,000 vouchers";
const std::string kTakePassing = "GA/take, 9,000 vouchers passed over";

void buildBench(benchmark::State &state)
{
    bench::resetMeasured(kBuild);
    int n = 0;
    for (auto _ : state) {
        const QString folder = bench::scratchFolder() + u"/ga%1"_s.arg(n++);
        {
            auto db = bench::openFolder("bench_ga", folder);
            QString err;
            bool ok = false;
            {
                bench::Stopwatch w(state, kBuild);
                ok = database::_indexga(*db, {}, &err);
            }
            if (!ok)
                die(err);
        }
        QDir(folder).removeRecursively();
    }
}

void takeBench(benchmark::State &state, const std::string &key, int registerAt)
{
    bench::resetMeasured(key);
    engine::Database &db = *voucherFolder().db;
    engine::DataSession session(db);
    for (auto _ : state) {
        setRegister(db, registerAt);
        runtime::NumberResult r;
        {
            bench::Stopwatch w(state, key);
            r = runtime::ledgerVoucherNumber(session, runtime::NumberMode::Take, kDay);
        }
        if (r.number != u"A1301%1"_s.arg(kVouchers + 1, 4, 10, QChar(u'0')))
            die(u"took %1 %2"_s.arg(r.number, r.message));
    }
}

void takeAtEndBench(benchmark::State &state)
{
    takeBench(state, kTakeAtEnd, kVouchers);
}

void takePassingBench(benchmark::State &state)
{
    takeBench(state, kTakePassing, 0);
}

BENCHMARK(buildBench)->Name(kBuild)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(takeAtEndBench)->Name(kTakeAtEnd)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(takePassingBench)->Name(kTakePassing)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
