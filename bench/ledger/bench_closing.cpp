// The period-end closing of a year (offscreen, no window): 200,000 transfer vouchers of five lines each (1,000,000
// lines) dated over 2024 on a chart of 1,000 accounts (500 real, 500 nominal, 50 of the lines' accounts missing from
// it), 2,000 vouchers of 2025 that stay, and 20,000 cash vouchers of 2024. Each iteration restores the ledger as it
// was (untimed), then times `closePeriod` to 2024-12-31 whole: the checks, the hold, the checked backup of the data
// folder, and the one transaction (the chart rewritten, 200,000 headers and 1,000,000 lines into history by field
// name and out of the open period, the cash vouchers deleted, the chart into HITEMS). The result is checked: the
// period's lines in history, the later ones kept, the new openings balanced.

#include "windowbench.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "ledger/ledgerclose.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr const char *kWho = "bench_closing";
constexpr int kVouchers = 200'000, kLinesPer = 5, kLater = 2'000, kCash = 20'000, kAccounts = 1'000;
const QStringList kRestored{u"ACC"_s, u"ACITEM"_s, u"ITEMS"_s, u"CASHACC"_s, u"CACITEM"_s};
const QStringList kEmptied{u"HACC"_s, u"HACITEM"_s, u"HITEMS"_s};

void exec(engine::Database &db, const QString &sql, const QVariantList &params = {})
{
    QString err;
    if (!db.exec(sql, params, &err))
        bench::die(kWho, err + u": "_s + sql);
}

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    f.openStore(kWho);
    QString err;
    if (!database::createMissingDatabases(*f.db, {}, &err))
        bench::die(kWho, err);
    engine::Database &db = *f.db;
    {
        engine::Transaction t(db, {u"GA"_s});
        // Accounts 1000-000 … 1499-000 real, 5000-000 … 5499-000 nominal, and the two profit accounts.
        exec(db,
             u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?1 - 1), c(code) AS (SELECT "
             u"CASE WHEN i < ?1 / 2 THEN 1000 + i ELSE 4500 + i END FROM n) INSERT INTO ITEMS (itemno, itemname, "
             u"kindno) SELECT code || '-000', 'account ' || code, substr(code, 1, 2) FROM c"_s,
             {kAccounts});
        exec(db, u"INSERT INTO ITEMS (itemno, itemname, kindno) VALUES ('3218-000', '上期損益', '32'), "
                 u"('3219-000', '本期損益', '32')"_s);
        // Vouchers of five lines: a debit of 1,000 on a real account (50 of them missing from the chart), a credit
        // of 1,000 on a nominal one, 25 debited and credited on two more real ones, and a line of no amount.
        const auto vouchers = [&](const QString &table, const QString &lines, const QString &head, int count,
                                  const QString &firstDay, int days) {
            const QString dated = u"date(?3, '+' || (%1 % ?4) || ' days')"_s;
            exec(db,
                 u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?1 - 1) INSERT INTO "_s +
                     table + u" (accno, accdate, indate, tpricea, tpriceb) SELECT ?2 || printf('%08d', i), "_s +
                     dated.arg(u"i"_s) + u", "_s + dated.arg(u"i"_s) + u", 102500, 102500 FROM n"_s,
                 {count, head, firstDay, days});
            exec(
                db,
                u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?1 * 5 - 1) INSERT INTO "_s +
                    lines +
                    u" (accno, accdate, indate, itemno, pricea, priceb, line_no) SELECT ?2 || printf('%08d', i / 5), "_s +
                    dated.arg(u"(i / 5)"_s) + u", "_s + dated.arg(u"(i / 5)"_s) +
                    u", CASE i % 5 WHEN 0 THEN (1000 + (i / 5) % 550) || '-000' WHEN 1 THEN (5000 + (i / 5) % 500) || "
                    u"'-000' ELSE (1100 + i % 300) || '-000' END, CASE i % 5 WHEN 0 THEN 100000 WHEN 2 THEN 2500 ELSE "
                    u"0 END, CASE i % 5 WHEN 1 THEN 100000 WHEN 3 THEN 2500 ELSE 0 END, 10 * (i % 5 + 1) FROM n"_s,
                {count, head, firstDay, days});
        };
        vouchers(u"ACC"_s, u"ACITEM"_s, u"A"_s, kVouchers, u"2024-01-01"_s, 366);
        vouchers(u"ACC"_s, u"ACITEM"_s, u"B"_s, kLater, u"2025-01-01"_s, 31);
        vouchers(u"CASHACC"_s, u"CACITEM"_s, u"C"_s, kCash, u"2024-01-01"_s, 366);
        if (!t.commit())
            bench::die(kWho, t.error());
    }
    // The ledger as it was, kept aside for each iteration.
    exec(db, u"VACUUM ga INTO '%1'"_s.arg(f.dir.filePath(u"pristine.db"_s)));
    return f;
}

// The ledger put back as it was before a closing, with history emptied; the backups of earlier iterations removed.
void restore(bench::WindowFixture &f, const QString &program)
{
    engine::Database &db = *f.db;
    QDir(program + u"/bak"_s).removeRecursively();
    exec(db, u"ATTACH DATABASE '%1' AS pristine"_s.arg(f.dir.filePath(u"pristine.db"_s)));
    {
        engine::Transaction t(db, {u"GA"_s});
        for (const QString &table : kRestored + kEmptied)
            exec(db, u"DELETE FROM ga.%1"_s.arg(table));
        for (const QString &table : kRestored)
            exec(db, u"INSERT INTO ga.%1 SELECT * FROM pristine.%1"_s.arg(table));
        if (!t.commit())
            bench::die(kWho, t.error());
    }
    exec(db, u"DETACH DATABASE pristine"_s);
}

qint64 count(engine::Database &db, const QString &sql)
{
    return db.scalar(sql).toLongLong();
}

void closingAYear(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    const QString program = f.dir.filePath(u"program"_s);
    QDir().mkpath(program);
    runtime::env().setProgramFolder(program);
    for (auto _ : state) {
        restore(f, program);
        const auto start = std::chrono::steady_clock::now();
        const ledger::ClosingResult r = ledger::closePeriod(*f.db, QDate(2024, 12, 31), program);
        state.SetIterationTime(bench::secondsSince(start));
        if (r.outcome != ledger::ClosingOutcome::Done)
            bench::die(kWho, r.messages.join(u' '));
        engine::Database &db = *f.db;
        if (count(db, u"SELECT COUNT(*) FROM HACITEM"_s) != qint64(kVouchers) * kLinesPer ||
            count(db, u"SELECT COUNT(*) FROM HACC"_s) != kVouchers ||
            count(db, u"SELECT COUNT(*) FROM ACITEM"_s) != qint64(kLater) * kLinesPer ||
            count(db, u"SELECT COUNT(*) FROM CASHACC"_s) != 0 ||
            count(db, u"SELECT COUNT(*) FROM HITEMS"_s) != kAccounts + 2)
            bench::die(kWho, u"the closing left other rows than it should"_s);
        if (db.scalar(u"SELECT SUM(remaina) - SUM(remainb) FROM ITEMS"_s).toLongLong() != 0)
            bench::die(kWho, u"the new openings do not balance"_s);
    }
}
BENCHMARK(closingAYear)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
