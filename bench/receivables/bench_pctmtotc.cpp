// The customer gross-profit totals `pctmtotc` over 1,000,000 stored sales lines (100,000 sales of ten lines, 100 per
// customer for 1,000 customers, over 2025) and 50,000 return lines (every other one with no cost of its own, costed
// at the goods' moving-average cost), run as the user runs it (offscreen): the window opened by its name with its pad
// and bar, the ranges as they open, the print button pressed, the ranked report into one PDF file. Each run's
// amounts and cost amounts per customer are compared with the same sums by one hand-written statement on the stored
// tables. The figure is the wall time of one whole run; `by_hand_ms` is the statement's.

#include "windowbench.h"

#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/statements.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "framework/stdforms.h"
#include "receivables/profitwindows.h"
#include "receivables/receivableswindows.h"
#include "runtime/env.h"
#include "runtime/masks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPrinter>
#include <QPushButton>

#include <sqlite3.h>

#include <chrono>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The counts hang together: sales and returns are dealt out as document index modulo this number,
// so both need at least this many documents for every customer to get some. Here each customer has
// 100 sales and 10 returns.
constexpr int kCustomers = 1'000;
constexpr int kSales = 100'000;
constexpr int kLinesPerSale = 10;
constexpr int kReturns = 10'000;
constexpr int kLinesPerReturn = 5;
constexpr int kGoods = 100;
const char *const kWho = "bench_pctmtotc";

// A customer's net amount and net cost amount.
using Sums = QHash<QString, std::pair<engine::Decimal, engine::Decimal>>;

// Built once and shared by all repetitions. The expected sums stay valid because the stored tables
// are filled before they are taken and the benchmark itself writes nothing to them afterwards.
struct Fixture : bench::WindowFixture
{
    receivables::GroupProfitWindow *window = nullptr;
    QString pdf;
    Sums expected;
    double byHandSeconds = 0;
};

QString customerCode(int c)
{
    // Customers, headers and lines all take their code from here, so the keys agree across the
    // tables.
    return QString::asprintf("C%04d", c);
}

// Every customer's lines less its return lines, quantity × price and quantity × cost (a return's cost 0 taken from
// the goods), in the stored units: quantities of three decimals times prices of four.
Sums sumsByHand(engine::Database &db)
{
    const char *sql = "SELECT rtrim(ctmno), SUM(a), SUM(c) FROM ("
                      " SELECT ctmno, tradeqty * saleprice AS a, tradeqty * cost AS c FROM OPITEM"
                      " UNION ALL SELECT l.ctmno, -l.tradeqty * l.saleprice,"
                      "  -l.tradeqty * (CASE WHEN l.cost = 0 THEN coalesce(g.cost, 0) ELSE l.cost END)"
                      "  FROM OBITEM l LEFT JOIN GOODS g ON g.goodno = l.goodno"
                      ") GROUP BY ctmno";
    QString err;
    engine::Statement st = db.prepare(QString::fromLatin1(sql), &err);
    if (!st)
        bench::die(kWho, err);
    Sums out;
    // The products are summed as integers and only here given their 3 + 4 = 7 decimals, so no
    // rounding enters the comparison.
    while (st.step())
        out.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))),
                   {engine::Decimal(sqlite3_column_int64(st.get(), 1), 7),
                    engine::Decimal(sqlite3_column_int64(st.get(), 2), 7)});
    // The loop also stops when a step fails, so partial sums must be ruled out before they are
    // returned.
    if (!st.ok())
        bench::die(kWho, st.error());
    return out;
}

Fixture &fixture()
{
    static Fixture f;
    // A database already present means an earlier repetition did the setup; the same window and
    // data are used again.
    if (f.db)
        return f;
    f.fillStore(kWho, [](engine::DataSession &s) {
        bench::fillTable(kWho, s, u"CTM"_s, kCustomers, [](QVariantList &row, int i) {
            row[0] = customerCode(i);
            row[1] = u"客戶名稱%1"_s.arg(i);
        });
        const int gno = bench::fieldAt(kWho, s, u"GOODS"_s, u"goodno"_s),
                  gname = bench::fieldAt(kWho, s, u"GOODS"_s, u"goodname"_s),
                  gcost = bench::fieldAt(kWho, s, u"GOODS"_s, u"cost"_s);
        bench::fillTable(kWho, s, u"GOODS"_s, kGoods, [&](QVariantList &row, int i) {
            row[gno] = QString::asprintf("G%04d", i);
            row[gname] = u"貨品名稱%1"_s.arg(i);
            row[gcost] = bench::num(50 + i);
        });
        // Gives the field positions in the order of the names asked for, so the indexes into `h`
        // and `l` below must follow their name lists.
        const auto fields = [&](const QString &table, std::initializer_list<const char *> names) {
            std::vector<int> at;
            for (const char *n : names)
                at.push_back(bench::fieldAt(kWho, s, table, QString::fromLatin1(n)));
            return at;
        };
        // Sale i: customer i % 1,000, dated over 2025, tax added at 5 (counted without tax).
        for (const auto &[header, count] : {std::pair{u"OUTP"_s, kSales}, std::pair{u"OUTBACK"_s, kReturns}}) {
            const std::vector<int> h =
                fields(header, {"tradeno", "ctmno", "tradedate", "taxmark", "taxrate", "exrate"});
            // The letter keeps sale and return numbers apart; the line tables below must build the
            // same numbers.
            const QChar lead = header == u"OUTP"_s ? u'A' : u'R';
            bench::fillTable(kWho, s, header, count, [&](QVariantList &row, int i) {
                row[h[0]] = lead + QString::asprintf("%07d", i);
                row[h[1]] = customerCode(i % kCustomers);
                row[h[2]] = QDate(2025, 1, 1).addDays(i % 365);
                row[h[3]] = bench::num(1);
                row[h[4]] = bench::num(5);
                row[h[5]] = bench::num(1);
            });
        }
        for (const auto &[table, count, per] :
             {std::tuple{u"OPITEM"_s, kSales, kLinesPerSale}, std::tuple{u"OBITEM"_s, kReturns, kLinesPerReturn}}) {
            const std::vector<int> l = fields(table, {"tradeno", "ctmno", "tradedate", "line_no", "goodno", "tradeqty",
                                                      "saleprice", "cost", "exrate"});
            const bool returns = table == u"OBITEM"_s;
            bench::fillTable(kWho, s, table, count * per, [&](QVariantList &row, int i) {
                const int doc = i / per;
                row[l[0]] = QChar(returns ? u'R' : u'A') + QString::asprintf("%07d", doc);
                row[l[1]] = customerCode(doc % kCustomers);
                row[l[2]] = QDate(2025, 1, 1).addDays(doc % 365);
                row[l[3]] = bench::num(i % per + 1);
                row[l[4]] = QString::asprintf("G%04d", i % kGoods);
                row[l[5]] = bench::num(1 + i % 7);
                row[l[6]] = bench::num(100 + i % 50);
                // The condition reads as (returns && i % 2): odd return lines get cost 0, and sale
                // lines always get 60 to 89.
                row[l[7]] = bench::num(returns && i % 2 ? 0 : 60 + i % 30);
                row[l[8]] = bench::num(1);
            });
        }
    });
    runtime::env().setProgramFolder(f.dir.path());
    runtime::env()._xtemppath = f.dir.path() + u"/tmp/"_s;
    for (const char *sub : {"/rpt", "/tmp", "/prg"})
        QDir().mkpath(f.dir.path() + QLatin1String(sub));
    QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/rpctmtotc.json"), f.dir.path() + u"/rpt/rpctmtotc.json"_s);
    framework::setCurrentDatabase(f.db.get());
    runtime::refreshPublicDecimals();
    receivables::registerWindows();
    f.pdf = f.dir.path() + u"/profit.pdf"_s;
    // The shared printer is pointed at a file before the window opens, so the button press writes
    // a PDF.
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(f.pdf);
    const auto start = std::chrono::steady_clock::now();
    f.expected = sumsByHand(*f.db);
    f.byHandSeconds = bench::secondsSince(start);
    // A customer without any line would have no group, so a smaller count shows that the data was
    // not spread as intended.
    if (f.expected.size() != kCustomers)
        bench::die(kWho, u"the fixture gives %1 customers"_s.arg(f.expected.size()));
    if (framework::openWindowNamed(u"pctmtotc"_s, {14, 84}) != framework::WindowOpening::Opened)
        bench::die(kWho, u"pctmtotc did not open"_s);
    f.window = qobject_cast<receivables::GroupProfitWindow *>(framework::stdforms::openWindow(u"pctmtotc"_s));
    // Events left from opening the window are handled here, outside the first timed run.
    QCoreApplication::processEvents();
    return f;
}

void profitToPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // The old file goes first, so that the size check below cannot pass on an earlier run's
        // PDF; a missing file has size 0.
        QFile::remove(f.pdf);
        const auto start = std::chrono::steady_clock::now();
        f.window->printBar()->button(u"prtbtn"_s)->click();
        // The time is taken right after the click, which leaves the checks below out of the
        // figure.
        state.SetIterationTime(bench::secondsSince(start));
        const documents::PrintRows &t = f.window->lastTable();
        if (t.rows.size() != size_t(kCustomers))
            bench::die(kWho, u"the report has %1 rows"_s.arg(t.rows.size()));
        // In the report's rows `saleprice` and `saleprice2` hold the customer's amount and cost
        // amount totals, not unit prices.
        const int ctm = t.column(u"ctmno"_s), amount = t.column(u"saleprice"_s), cost = t.column(u"saleprice2"_s);
        for (const QVariantList &row : t.rows) {
            const QString code = row.at(ctm).toString().trimmed();
            // Looked up by code, so the ranking of the rows does not matter. An unknown code
            // yields a pair of default decimals. The code is trimmed because the statement's keys
            // are stripped of trailing blanks.
            const auto want = f.expected.value(code);
            if (row.at(amount).value<engine::Decimal>() != want.first ||
                row.at(cost).value<engine::Decimal>() != want.second)
                bench::die(kWho,
                           u"%1: %2 %3, by hand %4 %5"_s.arg(code, row.at(amount).toString(), row.at(cost).toString(),
                                                             want.first.toString(), want.second.toString()));
        }
        if (QFileInfo(f.pdf).size() == 0)
            bench::die(kWho, u"no PDF written"_s);
    }
    state.counters["customers"] = double(kCustomers);
    state.counters["lines"] = double(kSales * kLinesPerSale + kReturns * kLinesPerReturn);
    // Measured once during setup, so every repetition shows the same value.
    state.counters["by_hand_ms"] = f.byHandSeconds * 1000;
    state.counters["pdf_bytes"] = double(QFileInfo(f.pdf).size());
}
// Manual time makes the reported figure the one set in the loop. Each of the three repetitions is
// one button press, and only the first call builds the fixture.
BENCHMARK(profitToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace
