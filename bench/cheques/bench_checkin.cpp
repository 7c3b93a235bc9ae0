// The notes receivable window on 100,000 stored cheques of 1,000 customers (offscreen):
// - checkin opened as the menu opens it until its first paint (its row buffer over CHECKIN in cheque-number order,
//   the first cheque with its customer's and account's names, the account list), then closed;
// - beside it, the statements by hand that show the same first cheque: the first row in number order, its
//   customer's name and the account list (counter "floor_ms" and the window's time over it, "x_floor").
// Each figure is wall time; the peak resident size is printed at the end.

#include "windowbench.h"

#include "cheques/chequeswindows.h"
#include "database/builders.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/stdforms.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCheques = 100'000;
constexpr int kCustomers = 1'000;
const char *const kWho = "bench_checkin";

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    f.openStore(kWho);
    QString err;
    if (!database::createMissingDatabases(*f.db, {}, &err))
        bench::die(kWho, err);
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s, u"CK"_s});
    bench::fillTable(kWho, s, u"CTM"_s, kCustomers, [&](QVariantList &row, int i) {
        row[0] = u"C%1"_s.arg(i, 5, 10, QChar(u'0'));
        row[1] = u"客戶%1"_s.arg(i);
    });
    bench::fillTable(kWho, s, u"ACCOUNT"_s, 20, [&](QVariantList &row, int i) {
        row[0] = u"A%1"_s.arg(i, 2, 10, QChar(u'0'));
        row[1] = u"銀行%1"_s.arg(i);
    });
    const int ctmno = bench::fieldAt(kWho, s, u"CHECKIN"_s, u"ctmno"_s);
    const int accno = bench::fieldAt(kWho, s, u"CHECKIN"_s, u"accno"_s);
    const int amount = bench::fieldAt(kWho, s, u"CHECKIN"_s, u"amount"_s);
    const int outchk = bench::fieldAt(kWho, s, u"CHECKIN"_s, u"outchk"_s);
    const int cashdate = bench::fieldAt(kWho, s, u"CHECKIN"_s, u"cashdate"_s);
    // Numbers stored out of their order, as cheques arrive.
    bench::fillTable(kWho, s, u"CHECKIN"_s, kCheques, [&](QVariantList &row, int i) {
        row[0] = u"R%1"_s.arg(i / 3, 8, 10, QChar(u'0'));
        row[1] = u"K%1"_s.arg((i * 7919) % kCheques, 7, 10, QChar(u'0'));
        row[amount] = QVariant::fromValue(engine::Decimal::fromInt(1000 + i % 500));
        row[outchk] = QVariant::fromValue(engine::Decimal::fromInt(1 + i % 3));
        row[ctmno] = u"C%1"_s.arg(i % kCustomers, 5, 10, QChar(u'0'));
        row[accno] = u"A%1"_s.arg(i % 20, 2, 10, QChar(u'0'));
        row[cashdate] = QDate(2025, 1, 1).addDays(i % 730);
    });
    if (!t.commit())
        bench::die(kWho, u"the cheques were not stored"_s);
    framework::setCurrentDatabase(f.db.get());
    cheques::registerWindows();
    return f;
}

// The statements that show the first cheque by hand: seconds.
double floorSeconds(engine::Database &db)
{
    const auto start = std::chrono::steady_clock::now();
    QString err;
    const QVariant first = db.scalar(u"SELECT ctmno FROM CHECKIN ORDER BY checkno, recno LIMIT 1"_s, {}, &err);
    const QVariant name = db.scalar(u"SELECT ctmname FROM CTM WHERE ctmno = ? ORDER BY recno LIMIT 1"_s, {first}, &err);
    const QVariant accounts = db.scalar(u"SELECT group_concat(accno || accname) FROM ACCOUNT"_s, {}, &err);
    if (!err.isEmpty() || !name.isValid() || !accounts.isValid())
        bench::die(kWho, u"the first cheque could not be read by hand: "_s + err);
    return bench::secondsSince(start);
}

void checkinOpened(benchmark::State &state)
{
    fixture();
    double floor = 0;
    double window = 0;
    for (auto _ : state) {
        auto *w = framework::createWindow(u"checkin"_s);
        if (!w)
            bench::die(kWho, u"checkin is not registered"_s);
        bool opened = false;
        const double painted = bench::paintedAfter(w, [&] { opened = w->open({14, 55}); });
        if (!opened)
            bench::die(kWho, u"checkin did not open"_s);
        state.SetIterationTime(painted);
        window += painted;
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        floor += floorSeconds(*framework::currentDatabase());
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["floor_ms"] = floor * 1000.0 / n;
    state.counters["x_floor"] = floor > 0 ? window / floor : 0;
}
BENCHMARK(checkinOpened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
