// The receipt's finding windows on a large store: 200,000 receipts of 2,000 customers (every 50th naming a customer
// not on file, dates over 1,500 days, every third posted to a voucher of the ledger), driven as windows (offscreen):
// - seekcashin opened at a start number in the middle of the receipts, until painted, then quit;
// - lookcashibrs opened as the receipt window's browse button opens it (`documents::browseDocuments`) until the
//   grid's first paint, sorted by number, the vouchers read from the ledger's ACC.
// Each figure is the wall time of the step; the peak resident size is printed at the end.

#include "windowbench.h"

#include "database/builders.h"
#include "documents/docsearch.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "masters/searchwindows.h"
#include "returns/returnswindows.h"

#include <benchmark/benchmark.h>

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCustomers = 2'000;
constexpr int kReceipts = 200'000;
constexpr int kVouchers = kReceipts / 3;
constexpr const char *kWho = "bench_cashfind";

struct Fixture : bench::WindowFixture
{
    framework::stdforms *opener = nullptr;
};

int fieldAt(engine::DataSession &s, const QString &table, const QString &field)
{
    return bench::fieldAt(kWho, s, table, field);
}

QString voucher(int i)
{
    return u"V%1"_s.arg(i, 7, 10, QChar(u'0'));
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.openStore(kWho);
    {
        // The ledger database beside the main one, with its voucher headers ACC.
        QString error;
        if (!database::createMissingDatabases(*f.db, {}, &error))
            bench::die(kWho, error);
    }
    {
        engine::DataSession s(*f.db);
        engine::Transaction t(*f.db, {u"ST"_s, u"GA"_s});
        const int cNo = fieldAt(s, u"CTM"_s, u"ctmno"_s), cName = fieldAt(s, u"CTM"_s, u"ctmname"_s);
        bench::fillTable(kWho, s, u"CTM"_s, kCustomers, [&](QVariantList &row, int i) {
            row[cNo] = u"C%1"_s.arg(i, 5, 10, QChar(u'0'));
            row[cName] = u"客戶名稱%1"_s.arg(i);
        });
        const int hNo = fieldAt(s, u"CASHIN"_s, u"cashino"_s), hDate = fieldAt(s, u"CASHIN"_s, u"datadate"_s),
                  hCtm = fieldAt(s, u"CASHIN"_s, u"ctmno"_s), hTotal = fieldAt(s, u"CASHIN"_s, u"totpay"_s),
                  hAcc = fieldAt(s, u"CASHIN"_s, u"accno"_s);
        bench::fillTable(kWho, s, u"CASHIN"_s, kReceipts, [&](QVariantList &row, int i) {
            row[hNo] = u"A%1"_s.arg(i, 7, 10, QChar(u'0'));
            row[hCtm] = u"C%1"_s.arg(i % 50 == 0 ? 99999 : i % kCustomers, 5, 10, QChar(u'0'));
            row[hDate] = QDate(2020, 1, 1).addDays(i % 1500);
            row[hTotal] = QVariant::fromValue(engine::Decimal::fromInt(1000 + i % 97));
            if (i % 3 == 0)
                row[hAcc] = voucher(i / 3);
        });
        const int aNo = fieldAt(s, u"ACC"_s, u"accno"_s), aDate = fieldAt(s, u"ACC"_s, u"accdate"_s),
                  aIn = fieldAt(s, u"ACC"_s, u"indate"_s), aMemo = fieldAt(s, u"ACC"_s, u"memo"_s);
        bench::fillTable(kWho, s, u"ACC"_s, kVouchers, [&](QVariantList &row, int i) {
            row[aNo] = voucher(i);
            row[aDate] = QDate(2020, 1, 1).addDays(i % 1500);
            row[aIn] = QDate(2020, 1, 2).addDays(i % 1500);
            row[aMemo] = u"收款轉帳%1"_s.arg(i);
        });
        if (!t.commit())
            bench::die(kWho, t.error());
    }
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    returns::registerWindows();
    f.opener = new bench::Opener(*f.db);
    if (!f.opener->open())
        bench::die(kWho, u"opener"_s);
    return f;
}

void seekcashinAtAStartNumber(benchmark::State &state)
{
    Fixture &f = fixture();
    bench::timeGridOpenings(state, [&] { framework::callWindow(u"seekcashin"_s, {u"A0100000"_s, 3, 5}, f.opener); });
}

void lookcashibrsOpened(benchmark::State &state)
{
    Fixture &f = fixture();
    bench::timeGridOpenings(state, [&] { documents::browseDocuments(documents::DocKind::Receipt, f.opener); });
}

const bool kRegistered = [] {
    auto timed = [](benchmark::internal::Benchmark *b, int iterations) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
    };
    timed(benchmark::RegisterBenchmark("seekcashinAtAStartNumber", seekcashinAtAStartNumber), 20);
    timed(benchmark::RegisterBenchmark("lookcashibrsOpened", lookcashibrsOpened), 3);
    return true;
}();

} // namespace
