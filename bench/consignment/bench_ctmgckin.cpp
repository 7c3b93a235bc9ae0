// The counter count's data-collector import on a large counter stock (10 customers' counters of 5,000 goods, 50,000
// CGOODS rows), through the count window as the clerk runs it: `ctmgck` on a new count of customer C0007, its
// "盤點機匯入" clicked, the file's name put into "盤點資料匯入"'s box and "匯入" clicked; a file of 10,000 records
// (5,000 goods of the customer's counter, each scanned twice) read and checked whole, cut by the record layout, added
// up per goods, each goods looked up once (the counter's quantity, the goods' prices and costs, the customer's
// discount) and made the count's 5,000 lines; then the same file imported again into those lines, the question answered
// No (merge_ms: each goods found in the count's lines and its quantities and cost overwritten). Beside them, in the
// same iteration, the same import written by hand on the SQLite C API (consignmentbench::HandLookups), its lines
// compared with the window's. Each figure is the wall time of the step; the peak resident size is printed at the end.

#include "consignmentbench.h"
#include "scanfloor.h"

#include "consignment/consignmentwindows.h"
#include "consignment/ctmgckrules.h"
#include "engine/session.h"
#include "masters/searchwindows.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCustomers = 10;
constexpr int kGoods = 5'000;
constexpr int kRecords = 10'000;
constexpr const char *kWho = "bench_ctmgckin";

struct Fixture : bench::WindowFixture
{
    QString scanFile;
};

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    consignmentbench::counterStoreFixture(f, kWho, kCustomers, kGoods);
    consignmentbench::priceTheGoods(kWho, *f.db, u"C0007"_s);
    // The record layout: goods 1-10, quantity 11-16, no warehouse; the customer's discount, the standard cost.
    runtime::Settings &settings = runtime::Settings::instance();
    settings.setMark(u'5', 154, 21, u"1  10 111 6  10  0  0"_s);
    settings.setMark(u'8', 375, 1, u"0"_s);
    settings.setMark(u'8', 376, 1, u"0"_s);
    settings.setMark(u'1', 251, 1, u"2"_s);
    f.scanFile = QDir(f.dir.path()).filePath(u"COUNT.TXT"_s);
    QFile file(f.scanFile);
    if (!file.open(QIODevice::WriteOnly))
        bench::die(kWho, u"the scan file cannot be written"_s);
    for (int i = 0; i < kRecords; ++i)
        file.write((QString::asprintf("G%05d", i % kGoods).leftJustified(10) +
                    QString::number(i % 7 + 1).rightJustified(6) + u"\r\n"_s)
                       .toLatin1());
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    consignment::registerWindows();
    return f;
}

// The count line's fields the comparison reads, in this order (not line_no: N(5,1) numbers the first 999 lines only,
// the most a count saves).
const QStringList &comparedFields()
{
    static const QStringList fields{u"qtyb"_s,   u"tradeqty"_s, u"qtya"_s,   u"price"_s,  u"odis"_s,
                                    u"oprice"_s, u"price1"_s,   u"newdis"_s, u"newpri"_s, u"cost"_s};
    return fields;
}

// The import by hand: the file read, the records cut and added up per goods in the order each first comes, then each
// goods' list price, standard cost and the customer's counter stock read by prepared statements in one read
// transaction, the line's prices by the customer's discount (100 when it has none) over the list price. A merge into
// the lines of the same file keeps what the lines hold and sets the same figures, so its lines are these too.
std::vector<consignmentbench::ScanLine> importedByHand(engine::Database &db, const QString &path)
{
    const std::vector<bench::ScanRecord> records = bench::readScanFile(kWho, path);
    QHash<QByteArray, size_t> lineOf;
    std::vector<std::pair<QByteArray, qint64>> totals;
    for (const bench::ScanRecord &r : records) {
        auto at = lineOf.constFind(r.code);
        if (at == lineOf.constEnd()) {
            at = lineOf.insert(r.code, totals.size());
            totals.push_back({r.code, 0});
        }
        totals[*at].second += r.quantity;
    }
    consignmentbench::HandLookups look(kWho, db, "C0007", 2);
    const qint64 discount = look.discount() ? look.discount() : 100 * 10'000;
    std::vector<consignmentbench::ScanLine> out;
    out.reserve(totals.size());
    for (const auto &[code, counted] : totals) {
        const consignmentbench::HandLookups::Goods g = look.goods(code);
        const qint64 price = look.ofList(g.listprice, discount);
        out.push_back(
            {QString::fromLatin1(code),
             QString(),
             {counted, counted, g.counter, g.listprice, discount, price, g.listprice, discount, price, g.cost}});
    }
    return out;
}

// Answers the import's question "此盤點單已有資料,是否刪除重新抓入" No: the file merged into the lines there.
class MergeAnswers : public bench::QuietAnswers
{
public:
    int ask(const runtime::MessageRequest &r) override
    {
        if (!r.text.contains(u"是否刪除重新抓入"_s))
            return QuietAnswers::ask(r);
        ++asked;
        return runtime::AnswerNo;
    }
    int asked = 0;
};

void importOf10000Records(benchmark::State &state)
{
    Fixture &f = fixture();
    bench::answerQuietly();
    MergeAnswers merging;
    const QString lines = consignment::kCountLines.toString();
    double window = 0, merged = 0, floor = 0;
    for (auto _ : state) {
        framework::stdforms *w = consignmentbench::newCounterDocument(kWho, u"ctmgck"_s, {14, 42}, u"datadate"_s);
        const double seconds = consignmentbench::importedThroughWindow(kWho, w, u"ctmgckinbtn"_s, f.scanFile);
        state.SetIterationTime(seconds);
        window += seconds;
        engine::ViewCursor &d = *w->session()->viewCursor(lines);
        const std::vector<consignmentbench::ScanLine> shown = consignmentbench::shownLines(d, comparedFields(), {});
        runtime::setMessageUi(&merging);
        merged += consignmentbench::importedThroughWindow(kWho, w, u"ctmgckinbtn"_s, f.scanFile);
        bench::answerQuietly();
        if (merging.asked != 1)
            bench::die(kWho, u"the second import did not ask whether to merge (%1)"_s.arg(merging.asked));
        merging.asked = 0;
        const std::vector<consignmentbench::ScanLine> afterMerge =
            consignmentbench::shownLines(d, comparedFields(), {});
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const auto start = std::chrono::steady_clock::now();
        const std::vector<consignmentbench::ScanLine> byHand = importedByHand(*f.db, f.scanFile);
        floor += bench::secondsSince(start);
        if (shown.size() != size_t(kGoods) || shown != byHand)
            bench::die(kWho,
                       u"the import gave %1 lines, not the %2 made by hand"_s.arg(shown.size()).arg(byHand.size()));
        if (afterMerge != byHand)
            bench::die(kWho, u"the merge changed the lines"_s);
    }
    const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["merge_ms"] = merged * 1000.0 / iterations;
    state.counters["floor_ms"] = floor * 1000.0 / iterations;
    state.counters["ratio"] = floor > 0 ? window / floor : 0;
    state.counters["x_merge"] = floor > 0 ? merged / floor : 0;
}
BENCHMARK(importOf10000Records)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
