// The purchase-side posting runs without their windows, beside the sales run of bench_postingrun.cpp: a month of
// 20,000 purchases and a month of 20,000 payments of 500 suppliers (every supplier with its posting accounts, spread
// over the 31 days of March, the payments of one billing month), voucher numbers by day (format "3", kind 1 dated by
// each document's day):
// - purchasePostingRun/kind:1 and /kind:3: load, every purchase ticked, generate, save, until the vouchers are
//   stored (kind 1: 20,000 vouchers of 3 lines, untaxed amount and tax debited, the total credited to the supplier's
//   payable; kind 3: 500 vouchers);
// - paymentPostingRun/kind:1 and /kind:3: the same for the payments (the payable debited with the total settled,
//   cash and the rest, source 21, credited; kind 3 one voucher per supplier and billing month);
// counters load_ms, generate_ms, save_ms and the vouchers stored; each iteration checks that every voucher balances
// and that the debits posted are the documents' totals. Every iteration starts from the documents unposted and the
// ledger, the transfers and the counters empty (untimed).

#include "windowbench.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "posting/purchasemembers.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSuppliers = 500;
constexpr int kDocuments = 20'000;
constexpr const char *kWho = "bench_purchaseruns";
const QDate kFrom{2025, 3, 1}, kTo{2025, 3, 31}, kTransfer{2025, 3, 31};

QString supplierCode(int i)
{
    return u"S%1"_s.arg(i, 5, 10, QChar(u'0'));
}

struct Fixture : bench::WindowFixture
{
    qint64 purchaseTotals = 0, paymentTotals = 0; // whole units
};

void templateOf(engine::DataSession &s, const QString &code, const std::vector<std::tuple<QString, int, int, bool>> &l)
{
    const auto at = [&](const QString &field) { return bench::fieldAt(kWho, s, u"MODELI"_s, field); };
    const int mCode = at(u"modelno"_s), mLine = at(u"line_no"_s), mItem = at(u"itemno"_s), mDebit = at(u"dbno1"_s),
              mCredit = at(u"dbno2"_s), mSwitch = at(u"smark"_s);
    bench::fillTable(kWho, s, u"MODELI"_s, int(l.size()), [&](QVariantList &row, int i) {
        const auto &[itemno, debit, credit, smark] = l[size_t(i)];
        row[mCode] = code;
        row[mLine] = bench::num(i + 1);
        row[mItem] = itemno;
        row[mDebit] = bench::num(debit);
        row[mCredit] = bench::num(credit);
        row[mSwitch] = smark;
    });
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
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s, u"SG"_s});
    const auto at = [&](const QString &table, const QString &field) { return bench::fieldAt(kWho, s, table, field); };
    const int cNo = at(u"SUP"_s, u"supno"_s), cName = at(u"SUP"_s, u"supname"_s);
    bench::fillTable(kWho, s, u"SUP"_s, kSuppliers, [&](QVariantList &row, int i) {
        row[cNo] = supplierCode(i);
        row[cName] = u"廠商名稱%1"_s.arg(i);
    });
    const int aNo = at(u"SUPITEM"_s, u"supno"_s), aItem = at(u"SUPITEM"_s, u"itemno1"_s);
    bench::fillTable(kWho, s, u"SUPITEM"_s, kSuppliers, [&](QVariantList &row, int i) {
        row[aNo] = supplierCode(i);
        row[aItem] = u"2144-%1"_s.arg(i % 1000, 3, 10, QChar(u'0'));
    });
    templateOf(s, u"02"_s, {{u"5111-000"_s, 1, 0, false}, {u"1144-000"_s, 2, 0, false}, {u"2144-000"_s, 0, 3, true}});
    templateOf(s, u"06"_s, {{u"2144-000"_s, 3, 0, true}, {u"1111-000"_s, 0, 4, false}, {u"2141-000"_s, 0, 21, false}});
    const int pNo = at(u"INP"_s, u"tradeno"_s), pSup = at(u"INP"_s, u"supno"_s), pDate = at(u"INP"_s, u"tradedate"_s),
              pKind = at(u"INP"_s, u"taxmark"_s), pAmount = at(u"INP"_s, u"amount"_s), pTax = at(u"INP"_s, u"tax"_s),
              pTotal = at(u"INP"_s, u"tamount"_s);
    bench::fillTable(kWho, s, u"INP"_s, kDocuments, [&](QVariantList &row, int i) {
        const int amount = 100 + i % 900 * 20;
        row[pNo] = u"P%1"_s.arg(i, 7, 10, QChar(u'0'));
        row[pSup] = supplierCode(i * 7 % kSuppliers);
        row[pDate] = kFrom.addDays(i % 31);
        row[pKind] = bench::num(1);
        row[pAmount] = bench::num(amount);
        row[pTax] = bench::num(amount / 20);
        row[pTotal] = bench::num(amount + amount / 20);
        f.purchaseTotals += amount + amount / 20;
    });
    const int cashNo = at(u"CASHOUT"_s, u"cashino"_s), cashSup = at(u"CASHOUT"_s, u"supno"_s),
              cashDate = at(u"CASHOUT"_s, u"datadate"_s), cashMonth = at(u"CASHOUT"_s, u"monthsec"_s),
              cashCash = at(u"CASHOUT"_s, u"cashpay"_s), cashCheques = at(u"CASHOUT"_s, u"checkpay"_s),
              cashTotal = at(u"CASHOUT"_s, u"totpay"_s);
    bench::fillTable(kWho, s, u"CASHOUT"_s, kDocuments, [&](QVariantList &row, int i) {
        const int cash = 50 + i % 300 * 10, cheques = i % 3 == 0 ? 0 : 1000 + i % 50 * 100;
        row[cashNo] = u"F%1"_s.arg(i, 7, 10, QChar(u'0'));
        row[cashSup] = supplierCode(i * 7 % kSuppliers);
        row[cashDate] = kFrom.addDays(i % 31);
        row[cashMonth] = u"1403"_s;
        row[cashCash] = bench::num(cash);
        row[cashCheques] = bench::num(cheques);
        row[cashTotal] = bench::num(cash + cheques);
        f.paymentTotals += cash + cheques;
    });
    if (!t.commit())
        bench::die(kWho, t.error());
    runtime::Settings &settings = runtime::Settings::instance();
    settings.setMark(u'3', 243, 1, u"3"_s); // two-digit year, month and day, four digits
    settings.setMark(u'1', 31, 1, u"1"_s);  // western years
    settings.setMark(u'4', 241, 1, u"1"_s); // kind 1 dated by the document
    settings.setMark(u'4', 247, 1, u"0"_s); // no conversion
    settings.setMark(u'2', 347, 1, u"0"_s);
    return f;
}

// The documents unposted again; the ledger, the transfers and the counters empty.
void reset(engine::Database &db, const posting::RunMember &m)
{
    engine::Transaction t(db, {u"ST"_s, u"GA"_s, u"SG"_s});
    for (const QString &table : {u"ACC"_s, u"ACITEM"_s, u"SEQNO"_s, m.header, m.documents, m.lines, u"TSEQNO"_s})
        if (!db.exec(u"DELETE FROM %1.%2"_s.arg(engine::Database::schemaFor(db.databaseOf(table)), table)))
            bench::die(kWho, db.lastError());
    if (!db.exec(u"UPDATE %1 SET accno = '' WHERE accno <> ''"_s.arg(m.documentTable)) || !t.commit())
        bench::die(kWho, db.lastError());
}

void postingRun(benchmark::State &state, const posting::RunMember &member, qint64 totals)
{
    Fixture &f = fixture();
    const auto kind = posting::Kind(state.range(0));
    double loadS = 0, generateS = 0, saveS = 0;
    qint64 vouchers = 0;
    for (auto _ : state) {
        reset(*f.db, member);
        posting::PostingRun run(f.db->defaultSession(), member, posting::RunSettings::fromSettings());
        QString error;
        auto begin = std::chrono::steady_clock::now();
        if (!run.load(kFrom, kTo, QString(), QString(), &error))
            bench::die(kWho, error);
        run.tickAll();
        const double load = bench::secondsSince(begin);
        begin = std::chrono::steady_clock::now();
        if (!run.generate(member.templateCode, kind, kTransfer, &error))
            bench::die(kWho, error);
        const double generate = bench::secondsSince(begin);
        begin = std::chrono::steady_clock::now();
        const posting::SaveOutcome out = run.save(member.templateCode, kind, kTransfer, kTransfer);
        const double save = bench::secondsSince(begin);
        if (!out.ok)
            bench::die(kWho, out.message + u" "_s + out.detail);
        state.SetIterationTime(load + generate + save);
        loadS += load;
        generateS += generate;
        saveS += save;

        vouchers = f.db->scalar(u"SELECT count(*) FROM ACC"_s).toLongLong();
        const qint64 expected = kind == posting::Kind::PerDocument ? kDocuments : kSuppliers;
        // Debits in the stored hundredths: the purchases' untaxed amounts and taxes, the payments' totals settled.
        const qint64 debits = f.db->scalar(u"SELECT sum(pricea) FROM ACITEM"_s).toLongLong();
        const qint64 unbalanced = f.db->scalar(u"SELECT count(*) FROM ACC WHERE tpricea <> tpriceb OR tpricea <> "
                                               u"(SELECT sum(pricea) FROM ACITEM i WHERE i.accno = ACC.accno)"_s)
                                      .toLongLong();
        if (vouchers != expected || debits != totals * 100 || unbalanced != 0 ||
            f.db->scalar(u"SELECT count(*) FROM %1 WHERE accno = ''"_s.arg(member.documentTable)).toLongLong() != 0)
            bench::die(kWho, u"%1: %2 vouchers, debits %3 (expected %4), %5 unbalanced"_s.arg(member.name)
                                 .arg(vouchers)
                                 .arg(debits)
                                 .arg(totals * 100)
                                 .arg(unbalanced));
    }
    const double n = double(state.iterations());
    state.counters["vouchers"] = double(vouchers);
    state.counters["load_ms"] = loadS * 1000 / n;
    state.counters["generate_ms"] = generateS * 1000 / n;
    state.counters["save_ms"] = saveS * 1000 / n;
}

void purchasePostingRun(benchmark::State &state)
{
    postingRun(state, posting::purchaseMember(), fixture().purchaseTotals);
}

void paymentPostingRun(benchmark::State &state)
{
    postingRun(state, posting::paymentMember(), fixture().paymentTotals);
}

const bool kRegistered = [] {
    for (auto [name, run] :
         {std::pair{"purchasePostingRun", &purchasePostingRun}, {"paymentPostingRun", &paymentPostingRun}})
        benchmark::RegisterBenchmark(name, run)
            ->ArgName("kind")
            ->Arg(1)
            ->Arg(3)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    return true;
}();

} // namespace
