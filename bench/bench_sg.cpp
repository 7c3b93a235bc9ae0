// The posting database SG on the engine: building it from nothing, the voucher lines of one sales transfer
// (OUTPACC2_V, 100 lines) among 1,000,000 after its header moved, and a sales transfer number taken with the counter
// behind 1,000 used numbers (getbno passes over them with its growing step under the counter's lock).

#include "benchcommon.h"

#include "database/builders.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/numbering.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTransfers = 10'000;
constexpr int kLinesPerTransfer = 100; // 1,000,000 voucher lines
constexpr int kUsedNumbers = 1'000;

[[noreturn]] void die(const QString &what)
{
    bench::die("bench_sg", what);
}

QString transferNo(int i)
{
    return u"A%1"_s.arg(i, 5, 10, QChar(u'0'));
}

// One data folder: every database built, 10,000 sales transfers (A00001 …) with 100 voucher lines each.
struct TransferFolder
{
    std::unique_ptr<engine::Database> db;
};

TransferFolder &transferFolder()
{
    static TransferFolder f = [] {
        TransferFolder out;
        const QString folder = bench::scratchFolder() + u"/transfers"_s;
        QDir().mkpath(folder);
        out.db = bench::openFolder("bench_sg", folder);
        QString err;
        if (!database::createMissingDatabases(*out.db, {}, &err))
            die(err);
        engine::DataSession session(*out.db);
        engine::Transaction t(*out.db, {u"SG"_s});
        bench::fillTable("bench_sg", session, u"OUTPACC"_s, kTransfers,
                         [](QVariantList &row, int i) { row[0] = transferNo(i + 1); });
        const int accno = bench::fieldAt("bench_sg", session, u"OUTPACC2"_s, u"accno"_s);
        const int lineNo = bench::fieldAt("bench_sg", session, u"OUTPACC2"_s, u"line_no"_s);
        // Lines of the transfers interleaved, as runs saved one after another on several workstations leave them.
        bench::fillTable("bench_sg", session, u"OUTPACC2"_s, kTransfers * kLinesPerTransfer,
                         [&](QVariantList &row, int i) {
                             const int transfer = i % kTransfers;
                             const int line = i / kTransfers;
                             row[0] = transferNo(transfer + 1);
                             row[accno] = u"A1301%1"_s.arg(transfer % 9000 + 1, 4, 10, QChar(u'0'));
                             row[lineNo] = bench::num(line + 1);
                         });
        if (!t.commit())
            die(t.error());
        return out;
    }();
    return f;
}

const std::string kBuild = "SG/build from nothing (_indexsg)";
const std::string kLines = "SG/OUTPACC2_V requery, 100 of 1,000,000 voucher lines";
const std::string kTake = "SG/getbno take past 1,000 used numbers";

void buildBench(benchmark::State &state)
{
    bench::resetMeasured(kBuild);
    int n = 0;
    for (auto _ : state) {
        const QString folder = bench::scratchFolder() + u"/sg%1"_s.arg(n++);
        {
            auto db = bench::openFolder("bench_sg", folder);
            QString err;
            bool ok = false;
            {
                bench::Stopwatch w(state, kBuild);
                ok = database::_indexsg(*db, {}, &err);
            }
            if (!ok)
                die(err);
        }
        QDir(folder).removeRecursively();
    }
}

void linesBench(benchmark::State &state)
{
    bench::resetMeasured(kLines);
    engine::Database &db = *transferFolder().db;
    engine::DataSession session(db);
    engine::ViewCursor *header = session.useView(u"OUTPACC_V"_s, {}, engine::Buffering::Row);
    engine::ViewCursor *lines = session.useView(u"OUTPACC2_V"_s, {}, engine::Buffering::Table, true);
    if (!header || !lines)
        die(u"no OUTPACC_V / OUTPACC2_V"_s);
    int k = 0;
    for (auto _ : state) {
        // The header moves to another transfer (not timed), then the lines follow it.
        const int transfer = (k++ * 7919) % kTransfers;
        if (!header->goPosition(transfer) || header->text(u"tranno"_s) != transferNo(transfer + 1))
            die(u"OUTPACC_V is not on transfer %1"_s.arg(transfer + 1));
        bool ok = false;
        {
            bench::Stopwatch w(state, kLines);
            ok = lines->requery();
        }
        if (!ok || lines->rowCount() != kLinesPerTransfer)
            die(u"OUTPACC2_V holds %1 lines"_s.arg(lines->rowCount()));
    }
    state.counters["rows"] = kLinesPerTransfer;
}

void takeBench(benchmark::State &state)
{
    bench::resetMeasured(kTake);
    // A folder of its own: the counter behind the first 1,000 transfer numbers.
    const QString folder = bench::scratchFolder() + u"/numbers"_s;
    QDir().mkpath(folder);
    auto db = bench::openFolder("bench_sg", folder);
    QString err;
    if (!database::createMissingDatabases(*db, {}, &err))
        die(err);
    engine::DataSession session(*db);
    {
        engine::Transaction t(*db, {u"SG"_s});
        bench::fillTable("bench_sg", session, u"OUTPACC"_s, kUsedNumbers,
                         [](QVariantList &row, int i) { row[0] = transferNo(i + 1); });
        if (!t.commit())
            die(t.error());
    }
    // Candidates 1, 2, 4, 7 … 991 used, 1036 the first free one: 46 look-ups.
    const QString expected = transferNo(1036);
    for (auto _ : state) {
        if (!db->exec(u"DELETE FROM sg.TSEQNO"_s, {}, &err) ||
            !db->exec(u"INSERT INTO sg.TSEQNO (outpseqno) VALUES ('A00000')"_s, {}, &err))
            die(err);
        runtime::NumberResult r;
        {
            bench::Stopwatch w(state, kTake);
            r = runtime::getbno(session, u"tseqno"_s, u"outpseqno"_s, u"A"_s, runtime::NumberMode::Take, QString(),
                                u"outpacc"_s, u"tranno"_s);
        }
        if (r.number != expected)
            die(u"took %1 %2"_s.arg(r.number, r.message));
    }
}

BENCHMARK(buildBench)->Name(kBuild)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(linesBench)->Name(kLines)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(takeBench)->Name(kTake)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
