// The transfer voucher picker on a large ledger: 200,000 vouchers in ACC (ten per day over 20,000 days, memos and
// totals of their own), driven as a window (offscreen): seekacc opened at a start number in the middle of the
// vouchers, as a voucher-number box opens it, until its first paint, then quit. Each figure is the wall time of the
// step; the peak resident size is printed at the end.

#include "windowbench.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "ledger/ledgerwindows.h"

#include <benchmark/benchmark.h>

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

constexpr int kVouchers = 200'000;
constexpr const char *kWho = "bench_seekacc";

struct Fixture : bench::WindowFixture
{
    framework::stdforms *opener = nullptr;
};

QString voucher(int i)
{
    return u"A%1"_s.arg(i, 7, 10, QChar(u'0'));
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.openStore(kWho);
    QString error;
    if (!database::createMissingDatabases(*f.db, {}, &error))
        bench::die(kWho, error);
    {
        engine::DataSession s(*f.db);
        engine::Transaction t(*f.db, {u"GA"_s});
        const int no = bench::fieldAt(kWho, s, u"ACC"_s, u"accno"_s),
                  date = bench::fieldAt(kWho, s, u"ACC"_s, u"accdate"_s),
                  in = bench::fieldAt(kWho, s, u"ACC"_s, u"indate"_s),
                  memo = bench::fieldAt(kWho, s, u"ACC"_s, u"memo"_s),
                  debit = bench::fieldAt(kWho, s, u"ACC"_s, u"tpricea"_s),
                  credit = bench::fieldAt(kWho, s, u"ACC"_s, u"tpriceb"_s);
        bench::fillTable(kWho, s, u"ACC"_s, kVouchers, [&](QVariantList &row, int i) {
            const QVariant total = QVariant::fromValue(engine::Decimal::fromInt(1000 + i % 997));
            row[no] = voucher(i);
            row[date] = QDate(1970, 1, 1).addDays(i / 10);
            row[in] = QDate(1970, 1, 2).addDays(i / 10);
            row[memo] = u"轉帳摘要%1"_s.arg(i);
            row[debit] = total;
            row[credit] = total;
        });
        if (!t.commit())
            bench::die(kWho, t.error());
    }
    framework::setCurrentDatabase(f.db.get());
    ledger::registerWindows();
    f.opener = new bench::Opener(*f.db);
    if (!f.opener->open())
        bench::die(kWho, u"opener"_s);
    return f;
}

void seekaccAtAStartKey(benchmark::State &state)
{
    Fixture &f = fixture();
    bench::timeGridOpenings(state, [&] {
        framework::callWindow(u"seekacc"_s, {voucher(kVouchers / 2), 3, 5}, f.opener);
    });
}

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("seekaccAtAStartKey", seekaccAtAStartKey)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    return true;
}();

} // namespace
