// Maintenance of the main database ST: the re-index run of the maintenance desk (pack of the whole database,
// then every tag of the 44 tables rebuilt) with 20,000 sales and 1,000,000 sales lines.

#include "benchcommon.h"

#include "database/builders.h"
#include "engine/database.h"
#include "maintenance/core/indexdesk.h"
#include "runtime/msgbox.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLines = 1'000'000;
constexpr int kLinesPerSale = 50;

const std::string kReindex = "ST/re-index run (pack + tags), 1,000,000 sales lines";

// The rows are made by SQL in one statement each: setting up is not what is measured.
std::unique_ptr<engine::Database> linesFolder()
{
    const QString folder = bench::scratchFolder() + u"/maintenance"_s;
    auto db = bench::openFolder("bench_maintenance", folder);
    QString err;
    if (!database::_indexst(*db, {}, &err))
        bench::die("bench_maintenance", err);
    const QString lines = u"INSERT INTO OPITEM (tradeno, line_no, goodno, rem, tradeqty, saleprice) "
                          "SELECT printf('S%09d', x / %1), (x % %1 + 1) * 10, printf('G%05d', x % 2000), '測試商品', "
                          "(x % 7 + 1) * 1000, 1250000 FROM (WITH RECURSIVE c(x) AS "
                          "(SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < %2) SELECT x FROM c)"_s.arg(kLinesPerSale)
                              .arg(kLines - 1);
    const QString sales = u"INSERT INTO OUTP (tradeno, ctmno, tradedate) SELECT DISTINCT tradeno, 'C00001', "
                          "'2026-12-01' FROM OPITEM"_s;
    engine::Transaction t(*db);
    if (!db->exec(lines, {}, &err) || !db->exec(sales, {}, &err) || !t.commit())
        bench::die("bench_maintenance", err.isEmpty() ? t.error() : err);
    // Deleted lines give the pack something to remove.
    if (!db->exec(u"DELETE FROM OPITEM WHERE recno % 100 = 0"_s, {}, &err))
        bench::die("bench_maintenance", err);
    return db;
}

void reindexBench(benchmark::State &state)
{
    bench::resetMeasured(kReindex);
    auto db = linesFolder();
    maintenance::IndexDesk desk(*db, bench::scratchFolder());
    for (auto _ : state) {
        maintenance::IndexDesk::After after;
        {
            bench::Stopwatch w(state, kReindex);
            after = desk.maintain(u"BAK\\"_s);
        }
        if (after != maintenance::IndexDesk::After::Close)
            bench::die("bench_maintenance", u"the re-index run stopped"_s);
    }
    state.counters["lines"] = double(db->scalar(u"SELECT count(*) FROM OPITEM"_s).toLongLong());
}

} // namespace

BENCHMARK(reindexBench)->Name(kReindex)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
