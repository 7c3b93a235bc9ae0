// The payables summary `ptsupde` over 200,000 stored purchases of 1,000 suppliers (200 each over 20 billing months,
// every other earlier purchase paid in full, every third other one paid 300; 20 returns each, every other one still
// open; a tenth of the suppliers at rate 2, a tenth at rate 0), run as the user runs it (offscreen): the window
// opened by its name with its pad and bar, the billing month typed, the supplier range as it opens, then the print
// button (the summary's pages into one PDF file) or the data export button (the raw data export to a CSV file,
// answered as the first time: no export program, the table as it is). Every 50th supplier has paid everything and
// kept no open return: its row is dropped. Each run's rows are compared with the balances summed by a hand-written
// statement on the stored tables (every purchase's unpaid part less every open return, at the document's rate): the
// summary's `subtot` per supplier. The figure is the wall time of one whole run.

#include "windowbench.h"

#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/statements.h"
#include "framework/inputboxes.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "framework/stdforms.h"
#include "payables/payableswindows.h"
#include "payables/psupde.h"
#include "runtime/env.h"
#include "runtime/masks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>

#include <sqlite3.h>

#include <chrono>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSuppliers = 1'000;
constexpr int kPurchasesPerSupplier = 200;
constexpr int kReturnsPerSupplier = 20;
constexpr int kMonths = 20;
constexpr int kBillingMonth = 15; // months 16 … 19 come later
const char *const kWho = "bench_ptsupde";

// A supplier's whole balance as the summary's subtot.
using Balances = std::vector<std::pair<QString, engine::Decimal>>;

struct Fixture : bench::WindowFixture
{
    payables::ptsupde *window = nullptr;
    QString pdf;
    QStringList opened; // the files the export handed to the desktop
    Balances expected;
    double byHandSeconds = 0; // the hand-written statement's time, beside the run's
};

QString monthCode(int m)
{
    return QString::asprintf("M%03d", m);
}

QString supplierCode(int s)
{
    return QString::asprintf("S%04d", s);
}

// The rate of supplier s's documents: 2 for a tenth, 0 (counting as 1) for another tenth, else 1.
int rateOf(int s)
{
    return s % 10 == 3 ? 2 : (s % 10 == 7 ? 0 : 1);
}

// Every supplier's purchases' unpaid parts less its open returns, each document at its rate, in stored units of the
// money fields (four decimals); suppliers whose balance is 0 left out.
Balances balancesByHand(engine::Database &db)
{
    const char *sql =
        "SELECT rtrim(supno), SUM(v) FROM ("
        " SELECT supno, (tamount - moneypay - discount) * (CASE WHEN exrate = 0 THEN 10000 ELSE exrate END) / 10000"
        "  AS v FROM INP"
        " UNION ALL SELECT supno, -tamount * (CASE WHEN exrate = 0 THEN 10000 ELSE exrate END) / 10000 FROM INPBACK"
        "  WHERE paymark = 1"
        ") GROUP BY supno HAVING SUM(v) <> 0 ORDER BY supno";
    QString err;
    engine::Statement st = db.prepare(QString::fromLatin1(sql), &err);
    if (!st)
        bench::die(kWho, err);
    Balances out;
    while (st.step())
        out.emplace_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))),
                         engine::Decimal(sqlite3_column_int64(st.get(), 1), 4));
    if (!st.ok())
        bench::die(kWho, st.error());
    return out;
}

// Ends the run when what the run produced is not the hand-written balances, row for row.
void check(const Fixture &f, const Balances &got, const char *output)
{
    if (got.size() != f.expected.size())
        bench::die(kWho,
                   u"%1: %2 rows, %3 by hand"_s.arg(QLatin1String(output)).arg(got.size()).arg(f.expected.size()));
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i].first != f.expected[i].first || got[i].second != f.expected[i].second)
            bench::die(kWho, u"%1: row %2 is %3 %4, by hand %5 %6"_s.arg(QLatin1String(output))
                                 .arg(i)
                                 .arg(got[i].first, got[i].second.toString(), f.expected[i].first,
                                      f.expected[i].second.toString()));
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.fillStore(kWho, [](engine::DataSession &s) {
        bench::fillTable(kWho, s, u"SUP"_s, kSuppliers, [](QVariantList &row, int i) {
            row[0] = supplierCode(i);
            row[1] = u"廠商名稱%1"_s.arg(i);
        });
        const auto fields = [&](const QString &table, std::initializer_list<const char *> names) {
            std::vector<int> at;
            for (const char *n : names)
                at.push_back(bench::fieldAt(kWho, s, table, QString::fromLatin1(n)));
            return at;
        };
        // Purchase i: supplier i / 200, billing month (i % 200) / 10; paid in full every other one before the
        // billing month and every one of each 50th supplier, otherwise 300 paid on every third.
        const std::vector<int> p = fields(u"INP"_s, {"tradeno", "supno", "tradedate", "monthsec", "taxmark", "amount",
                                                     "tax", "tamount", "moneypay", "exrate"});
        bench::fillTable(kWho, s, u"INP"_s, kSuppliers * kPurchasesPerSupplier, [&](QVariantList &row, int i) {
            const int sup = i / kPurchasesPerSupplier,
                      m = (i % kPurchasesPerSupplier) * kMonths / kPurchasesPerSupplier;
            const bool settled = sup % 50 == 0 || (m < kBillingMonth && i % 2);
            row[p[0]] = QString::asprintf("P%07d", i);
            row[p[1]] = supplierCode(sup);
            row[p[2]] = QDate(2022, 1, 1).addMonths(m).addDays(i % 28);
            row[p[3]] = monthCode(m);
            row[p[4]] = bench::num(1);
            row[p[5]] = bench::num(1000);
            row[p[6]] = bench::num(50);
            row[p[7]] = bench::num(1050);
            row[p[8]] = bench::num(settled ? 1050 : (i % 3 == 0 ? 300 : 0));
            row[p[9]] = bench::num(rateOf(sup));
        });
        // Return i: supplier i / 20, one a month; open (paymark 1) every other one, offset (2) the rest and all of
        // each 50th supplier.
        const std::vector<int> r = fields(u"INPBACK"_s, {"tradeno", "supno", "tradedate", "monthsec", "amount", "tax",
                                                         "tamount", "paymark", "exrate"});
        bench::fillTable(kWho, s, u"INPBACK"_s, kSuppliers * kReturnsPerSupplier, [&](QVariantList &row, int i) {
            const int sup = i / kReturnsPerSupplier, m = i % kReturnsPerSupplier * kMonths / kReturnsPerSupplier;
            row[r[0]] = QString::asprintf("R%07d", i);
            row[r[1]] = supplierCode(sup);
            row[r[2]] = QDate(2022, 1, 1).addMonths(m).addDays(i % 28);
            row[r[3]] = monthCode(m);
            row[r[4]] = bench::num(100);
            row[r[5]] = bench::num(5);
            row[r[6]] = bench::num(105);
            row[r[7]] = bench::num(sup % 50 == 0 || i % 2 ? 2 : 1);
            row[r[8]] = bench::num(rateOf(sup));
        });
    });
    runtime::env().setProgramFolder(f.dir.path());
    runtime::env()._xtemppath = f.dir.path() + u"/tmp/"_s;
    for (const char *sub : {"/rpt", "/tmp", "/prg"})
        QDir().mkpath(f.dir.path() + QLatin1String(sub));
    QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/rptsupde.json"), f.dir.path() + u"/rpt/rptsupde.json"_s);
    framework::setCurrentDatabase(f.db.get());
    runtime::refreshPublicDecimals();
    payables::registerWindows();
    bench::answerQuietly(); // the export's question answered with its first button: the raw data
    framework::setDesktopOpener([&](const QString &file) {
        f.opened << file;
        return true;
    });
    f.pdf = f.dir.path() + u"/summary.pdf"_s;
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(f.pdf);
    const auto start = std::chrono::steady_clock::now();
    f.expected = balancesByHand(*f.db);
    f.byHandSeconds = bench::secondsSince(start);
    if (f.expected.size() != size_t(kSuppliers - kSuppliers / 50))
        bench::die(kWho, u"the fixture leaves %1 suppliers with a balance"_s.arg(f.expected.size()));
    if (framework::openWindowNamed(u"ptsupde"_s, {3, 3}) != framework::WindowOpening::Opened)
        bench::die(kWho, u"ptsupde did not open"_s);
    f.window = qobject_cast<payables::ptsupde *>(framework::stdforms::openWindow(u"ptsupde"_s));
    f.window->monthBox()->setValue(monthCode(kBillingMonth));
    QCoreApplication::processEvents();
    return f;
}

void summaryToPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QFile::remove(f.pdf);
        const auto start = std::chrono::steady_clock::now();
        f.window->printBar()->button(u"prtbtn"_s)->click();
        state.SetIterationTime(bench::secondsSince(start));
        const documents::PrintRows &t = f.window->lastTable();
        const int supno = t.column(u"supno"_s), subtot = t.column(u"subtot"_s);
        Balances got;
        for (const QVariantList &row : t.rows)
            got.emplace_back(row.at(supno).toString().trimmed(), row.at(subtot).value<engine::Decimal>());
        check(f, got, "the print");
        if (QFileInfo(f.pdf).size() == 0)
            bench::die(kWho, u"no PDF written"_s);
    }
    state.counters["rows"] = double(f.expected.size());
    state.counters["purchases"] = double(kSuppliers * kPurchasesPerSupplier);
    state.counters["by_hand_ms"] = f.byHandSeconds * 1000;
    state.counters["pdf_bytes"] = double(QFileInfo(f.pdf).size());
}
BENCHMARK(summaryToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void summaryToRawExport(benchmark::State &state)
{
    Fixture &f = fixture();
    qint64 bytes = 0;
    for (auto _ : state) {
        f.opened.clear();
        const auto start = std::chrono::steady_clock::now();
        f.window->printBar()->button(u"exportbtn"_s)->click();
        state.SetIterationTime(bench::secondsSince(start));
        if (f.opened.size() != 1)
            bench::die(kWho,
                       u"the export opened %1 files (%2)"_s.arg(f.opened.size()).arg(bench::QuietAnswers::lastText()));
        QFile csv(f.opened.first());
        if (!csv.open(QIODevice::ReadOnly))
            bench::die(kWho, u"cannot read "_s + csv.fileName());
        bytes = csv.size();
        const QStringList lines = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
        csv.close();
        QFile::remove(f.opened.first());
        if (lines.isEmpty() || !lines.first().trimmed().endsWith(u",subtot"_s))
            bench::die(kWho, u"the export's header: "_s + lines.value(0));
        Balances got;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList cells = lines.at(i).trimmed().split(u',');
            const std::optional<engine::Decimal> subtot = engine::Decimal::parse(cells.last());
            if (!subtot)
                bench::die(kWho, u"the export's row: "_s + lines.at(i));
            got.emplace_back(cells.first().trimmed(), *subtot);
        }
        check(f, got, "the export");
    }
    state.counters["rows"] = double(f.expected.size());
    state.counters["purchases"] = double(kSuppliers * kPurchasesPerSupplier);
    state.counters["by_hand_ms"] = f.byHandSeconds * 1000;
    state.counters["csv_bytes"] = double(bytes);
}
BENCHMARK(summaryToRawExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace
