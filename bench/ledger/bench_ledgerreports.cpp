// The ledger's statements and books over 1,000,000 stored voucher lines (500,000 vouchers of a debit and a credit
// line, dated over 2025) on a chart of 2,000 accounts (200 groups of ten under fourteen classes, each with an opening
// balance), run as the user runs them (offscreen): each window opened by its name with its pad and bar, the range
// typed into its boxes, the preview button pressed; the figure is the wall time from the press to the end of the
// preview's first paint (the whole run: the sums, the rows, the layout's pages), the preview then closed.
// - the trial balance `ptrial`, detail and general view, each run's rows compared with the same per-account sums of
//   one hand-written statement on the SQLite C API (the floor, timed in the same iteration, the two taking turns);
// - the income statement `pincome` and the balance sheet `passeta` on the same data;
// - the account ledger `pditem` of one account and of a general account (its group of ten), each run's balance and
//   lines compared with the account's lines read by hand;
// - the continuous ledger `pditem1` over 500 accounts to one PDF file (one output and one layout pass per account).
// The fixture is built once per program run in the temporary folder, removed at exit.

#include "windowbench.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/statements.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "framework/stdforms.h"
#include "ledger/bookwindows.h"
#include "ledger/ledgerreportwindow.h"
#include "ledger/ledgerwindows.h"
#include "report/layoutrun.h"
#include "runtime/dates.h"
#include "runtime/env.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPrinter>
#include <QPushButton>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace {

constexpr int kGroups = 200;
constexpr int kPerGroup = 10;
constexpr int kAccounts = kGroups * kPerGroup;
constexpr int kVouchers = 500'000; // two lines each
constexpr int kContinuousAccounts = 500;
const char *const kWho = "bench_ledgerreports";
const char *const kClasses[] = {"11", "12", "13", "14", "21", "22", "31", "32", "41", "51", "56", "61", "71", "81"};
constexpr int kClassCount = int(std::size(kClasses));
const QDate kFrom(2025, 4, 1), kTo(2025, 9, 30);

// Account i: group i / 10 under class kClasses[group % 14], numbered within its class, detail i % 10 ("-000" the
// group's general account itself).
QString accountCode(int i)
{
    const int group = i / kPerGroup;
    return QString::asprintf("%s%02d-%03d", kClasses[group % kClassCount], group / kClassCount + 1, i % kPerGroup);
}

bool creditNatured(const QString &code)
{
    return code.startsWith(u'2') || code.startsWith(u'3') || code.startsWith(u"41"_s) || code.startsWith(u"71"_s);
}

// Voucher v: its debit and its credit account, and its amount in cents.
int debitAccount(int v)
{
    return int((qint64(v) * 7919) % kAccounts);
}
int creditAccount(int v)
{
    const int c = int((qint64(v) * 104'729 + 1) % kAccounts);
    return c == debitAccount(v) ? (c + 1) % kAccounts : c;
}
qint64 cents(int v)
{
    return 10'000 + v % 90'000;
}

// One row's brought-forward and range columns, in cents.
using Columns = std::array<qint64, 4>;

struct Fixture : bench::WindowFixture
{
    QString pdf;
};

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.openStore(kWho);
    QString err;
    if (!database::createMissingDatabases(*f.db, {}, &err))
        bench::die(kWho, err);
    {
        engine::DataSession s(*f.db);
        engine::Transaction t(*f.db, {u"GA"_s});
        const auto at = [&](const QString &table, const char *field) {
            return bench::fieldAt(kWho, s, table, QString::fromLatin1(field));
        };
        const int no = at(u"ITEMS"_s, "itemno"), name = at(u"ITEMS"_s, "itemname"), sign = at(u"ITEMS"_s, "short"),
                  kind = at(u"ITEMS"_s, "kindno"), ra = at(u"ITEMS"_s, "remaina"), rb = at(u"ITEMS"_s, "remainb");
        bench::fillTable(kWho, s, u"ITEMS"_s, kAccounts, [&](QVariantList &row, int i) {
            const QString code = accountCode(i);
            row[no] = code;
            row[name] = u"會計科目%1"_s.arg(i);
            row[kind] = code.left(2);
            row[sign] = creditNatured(code) ? u"-"_s : QString();
            row[creditNatured(code) ? rb : ra] = QVariant::fromValue(Decimal(100'000 + i, 2));
        });
        const int accno = at(u"ACITEM"_s, "accno"), date = at(u"ACITEM"_s, "accdate"), item = at(u"ACITEM"_s, "itemno"),
                  debit = at(u"ACITEM"_s, "pricea"), credit = at(u"ACITEM"_s, "priceb"),
                  lineNo = at(u"ACITEM"_s, "line_no"), memo = at(u"ACITEM"_s, "memo");
        bench::fillTable(kWho, s, u"ACITEM"_s, kVouchers * 2, [&](QVariantList &row, int i) {
            const int v = i / 2;
            const bool debitLine = i % 2 == 0;
            row[accno] = QString::asprintf("A%09d", v);
            row[date] = QDate(2025, 1, 1).addDays(v % 365);
            row[item] = accountCode(debitLine ? debitAccount(v) : creditAccount(v));
            row[debitLine ? debit : credit] = QVariant::fromValue(Decimal(cents(v), 2));
            row[lineNo] = bench::num(i % 2 + 1);
            row[memo] = u"摘要%1"_s.arg(v % 97);
        });
        if (!t.commit())
            bench::die(kWho, t.error());
    }
    runtime::env().setProgramFolder(f.dir.path());
    runtime::env()._xtemppath = f.dir.path() + u"/tmp/"_s;
    for (const char *sub : {"/rpt", "/tmp", "/prg"})
        QDir().mkpath(f.dir.path() + QLatin1String(sub));
    for (const char *layout : {"rptrial", "rpincome", "rpasseta", "rpditem"})
        QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + QLatin1String(layout) + u".json"_s,
                    f.dir.path() + u"/rpt/"_s + QLatin1String(layout) + u".json"_s);
    framework::setCurrentDatabase(f.db.get());
    ledger::registerWindows();
    bench::answerQuietly();
    f.pdf = f.dir.path() + u"/ledger.pdf"_s;
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(f.pdf);
    return f;
}

// The window `name` opened as its menu bar opens it (pad, bar).
template <typename W> W *openReport(const QString &name, int pad, int bar)
{
    fixture();
    if (framework::openWindowNamed(name, {pad, bar}) != framework::WindowOpening::Opened)
        bench::die(kWho, name + u" did not open"_s);
    auto *w = qobject_cast<W *>(framework::stdforms::openWindow(name));
    if (!w)
        bench::die(kWho, name + u" is not open"_s);
    QCoreApplication::processEvents();
    return w;
}

void typeRange(ledger::LedgerReportWindow *w)
{
    w->range()->xbeginno()->setText(runtime::dtoc(kFrom));
    w->range()->xendno()->setText(runtime::dtoc(kTo));
}

// The seconds from the preview button's press to the end of the preview's first paint; the preview then closed.
double previewed(ledger::LedgerReportWindow *w)
{
    const bench::Opening o = bench::timedOpening(
        [&] { w->printBar()->button(u"prvbtn"_s)->click(); },
        [](framework::stdforms *preview) { preview->findChild<QPushButton *>(u"exitbtn"_s)->click(); });
    if (w->lastTable().rows.empty())
        bench::die(kWho, u"the run made no rows: "_s + bench::QuietAnswers::lastText());
    return o.painted;
}

// Times the preview against `floor` (bench::timedAgainstFloor); `check` compares the window's last rows with the
// floor's.
void previewAgainstFloor(benchmark::State &state, ledger::LedgerReportWindow *w, const std::function<void()> &floor,
                         const std::function<void()> &check)
{
    bench::timedAgainstFloor(
        state, [w] { return previewed(w); }, floor, check);
    state.counters["rows"] = double(w->lastTable().rows.size());
}

// The trial balance's per-account sums by hand: the chart's opening balances, the lines before the range and the
// lines of the range, each one statement summing the stored columns (cents) by account, added up by the code of the
// view; the brought-forward columns take the openings and the earlier lines.
QHash<QString, Columns> trialByHand(engine::Database &db, bool general)
{
    const QByteArray from = kFrom.toString(u"yyyy-MM-dd"_s).toLatin1(), to = kTo.toString(u"yyyy-MM-dd"_s).toLatin1();
    QHash<QString, Columns> out;
    const auto sums = [&](const char *sql, size_t first) {
        QString err;
        engine::Statement st = db.prepare(QString::fromLatin1(sql), &err);
        if (!st)
            bench::die(kWho, err);
        // A statement without the range's dates leaves them unbound (SQLITE_RANGE, nothing bound).
        sqlite3_bind_text(st.get(), 1, from.constData(), int(from.size()), SQLITE_STATIC);
        sqlite3_bind_text(st.get(), 2, to.constData(), int(to.size()), SQLITE_STATIC);
        while (st.step()) {
            const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0));
            const QString code = QString::fromLatin1(p, sqlite3_column_bytes(st.get(), 0)).trimmed();
            Columns &c = out[general ? code.left(5) + u"000"_s : code];
            c[first] += sqlite3_column_int64(st.get(), 1);
            c[first + 1] += sqlite3_column_int64(st.get(), 2);
        }
        if (!st.ok())
            bench::die(kWho, st.error());
    };
    sums("SELECT itemno, remaina, remainb FROM ITEMS", 0);
    sums("SELECT itemno, SUM(pricea), SUM(priceb) FROM ACITEM WHERE accdate < ?1 AND substr(accno, 2, 7) <> '9999999'"
         " GROUP BY itemno",
         0);
    sums("SELECT itemno, SUM(pricea), SUM(priceb) FROM ACITEM WHERE accdate >= ?1 AND accdate <= ?2"
         " AND substr(accno, 2, 7) <> '9999999' GROUP BY itemno",
         2);
    return out;
}

qint64 centsOf(const QVariant &v)
{
    const Decimal d = v.value<Decimal>();
    return d.unitsAt(2);
}

void trialBalance(benchmark::State &state, bool general)
{
    static auto *w = openReport<ledger::LedgerReportWindow>(u"ptrial"_s, 11, 5);
    w->viewGroup()->setValue(general ? 2 : 1);
    typeRange(w);
    QHash<QString, Columns> byHand;
    previewAgainstFloor(
        state, w, [&] { byHand = trialByHand(*fixture().db, general); },
        [&] {
            const documents::PrintRows &t = w->lastTable();
            if (t.rows.size() != size_t(byHand.size()))
                bench::die(kWho, u"%1 rows, by hand %2"_s.arg(t.rows.size()).arg(byHand.size()));
            const std::array<int, 4> at{t.column(u"pricea"_s), t.column(u"priceb"_s), t.column(u"pricea1"_s),
                                        t.column(u"priceb1"_s)};
            for (const QVariantList &row : t.rows) {
                const QString code = row.at(t.column(u"itemno"_s)).toString().trimmed();
                const Columns want = byHand.value(code);
                for (size_t c = 0; c < at.size(); ++c)
                    if (centsOf(row.at(at[c])) != want[c])
                        bench::die(kWho, u"%1 column %2: %3, by hand %4 cents"_s.arg(code)
                                             .arg(c)
                                             .arg(row.at(at[c]).toString())
                                             .arg(want[c]));
            }
        });
}

void trialBalanceDetail(benchmark::State &state)
{
    trialBalance(state, false);
}
void trialBalanceGeneral(benchmark::State &state)
{
    trialBalance(state, true);
}

void incomeStatement(benchmark::State &state)
{
    static auto *w = openReport<ledger::LedgerReportWindow>(u"pincome"_s, 11, 6);
    typeRange(w);
    for (auto _ : state)
        state.SetIterationTime(previewed(w));
    state.counters["rows"] = double(w->lastTable().rows.size());
}

void balanceSheet(benchmark::State &state)
{
    static auto *w = openReport<ledger::LedgerReportWindow>(u"passeta"_s, 11, 7);
    w->dayBox()->setText(runtime::dtoc(kTo));
    for (auto _ : state)
        state.SetIterationTime(previewed(w));
    state.counters["rows"] = double(w->lastTable().rows.size());
}

// --- the books ----------------------------------------------------------------------------------------------------

// The account's (general: its group's) book by hand: the chart's openings and the lines before the range summed by
// one statement each, then the lines of the range read in date and stored order, each balance in cents by the
// account's nature; per row of the book (the opening row first) the voucher number and the balance.
std::vector<std::pair<QString, qint64>> bookByHand(engine::Database &db, const QString &code, bool general)
{
    const QString match = general ? u"substr(itemno, 1, 4) = ?1"_s : u"itemno = ?1"_s;
    const QByteArray key = (general ? code.left(4) : code).toLatin1(),
                     from = kFrom.toString(u"yyyy-MM-dd"_s).toLatin1(), to = kTo.toString(u"yyyy-MM-dd"_s).toLatin1();
    const int sign = creditNatured(code) ? -1 : 1;
    qint64 balance = 0;
    std::vector<std::pair<QString, qint64>> out;
    const auto each = [&](const QString &sql, const std::function<void(sqlite3_stmt *)> &row) {
        QString err;
        engine::Statement st = db.prepare(sql, &err);
        if (!st)
            bench::die(kWho, err);
        // A statement without the range's dates leaves them unbound (SQLITE_RANGE, nothing bound).
        sqlite3_bind_text(st.get(), 1, key.constData(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(st.get(), 2, from.constData(), int(from.size()), SQLITE_STATIC);
        sqlite3_bind_text(st.get(), 3, to.constData(), int(to.size()), SQLITE_STATIC);
        while (st.step())
            row(st.get());
        if (!st.ok())
            bench::die(kWho, st.error());
    };
    const auto add = [&](sqlite3_stmt *st) {
        balance += sign * (sqlite3_column_int64(st, 0) - sqlite3_column_int64(st, 1));
    };
    each(u"SELECT IFNULL(SUM(remaina), 0), IFNULL(SUM(remainb), 0) FROM ITEMS WHERE %1"_s.arg(match), add);
    each(u"SELECT IFNULL(SUM(pricea), 0), IFNULL(SUM(priceb), 0) FROM ACITEM WHERE %1 AND accdate < ?2"_s.arg(match),
         add);
    out.emplace_back(QString(), balance);
    each(u"SELECT pricea, priceb, accno FROM ACITEM WHERE %1 AND accdate >= ?2 AND accdate <= ?3"
         " ORDER BY accdate, recno"_s.arg(match),
         [&](sqlite3_stmt *st) {
             add(st);
             out.emplace_back(QString::fromLatin1(reinterpret_cast<const char *>(sqlite3_column_text(st, 2))), balance);
         });
    return out;
}

void accountLedger(benchmark::State &state, bool general)
{
    static auto *w = openReport<ledger::pditem>(u"pditem"_s, 11, 3);
    const QString code = general ? u"1101-000"_s : u"1101-001"_s;
    w->viewGroup()->setValue(general ? 2 : 1);
    (general ? w->generalBox() : w->detailBox())->setValue(code);
    typeRange(w);
    std::vector<std::pair<QString, qint64>> byHand;
    previewAgainstFloor(
        state, w, [&] { byHand = bookByHand(*fixture().db, code, general); },
        [&] {
            const documents::PrintRows &t = w->lastTable();
            if (t.rows.size() != byHand.size())
                bench::die(kWho, u"%1 rows, by hand %2"_s.arg(t.rows.size()).arg(byHand.size()));
            const int accno = t.column(u"accno"_s), presum = t.column(u"presum"_s);
            for (size_t r = 0; r < t.rows.size(); ++r)
                if (t.rows[r].at(accno).toString().trimmed() != byHand[r].first ||
                    centsOf(t.rows[r].at(presum)) != byHand[r].second)
                    bench::die(
                        kWho, u"row %1: %2 %3, by hand %4 %5 cents"_s.arg(r)
                                  .arg(t.rows[r].at(accno).toString(), t.rows[r].at(presum).toString(), byHand[r].first)
                                  .arg(byHand[r].second));
        });
}

void accountLedgerOfOneAccount(benchmark::State &state)
{
    accountLedger(state, false);
}
void accountLedgerOfAGeneralAccount(benchmark::State &state)
{
    accountLedger(state, true);
}

// The continuous ledger of the first 500 accounts in code order, printed into one PDF file: one output per account,
// each laid out in one pass (a layout whose pages depend on the page total would take two).
void continuousLedgerToPdf(benchmark::State &state)
{
    static auto *w = openReport<ledger::pditem1>(u"pditem1"_s, 11, 4);
    Fixture &f = fixture();
    QStringList codes;
    for (int i = 0; i < kAccounts; ++i)
        codes << accountCode(i);
    std::sort(codes.begin(), codes.end());
    w->detailRange()->xbeginno()->setText(codes.at(0));
    w->detailRange()->xendno()->setText(codes.at(kContinuousAccounts - 1));
    typeRange(w);
    const auto layout = framework::openLayout(u"rpditem"_s);
    if (!layout)
        bench::die(kWho, u"rpditem did not load"_s);
    const int passesPerOutput = report::pageTotalNeedsACount(*layout) ? 2 : 1;
    for (auto _ : state) {
        QFile::remove(f.pdf);
        const auto start = std::chrono::steady_clock::now();
        w->printBar()->button(u"prtbtn"_s)->click();
        state.SetIterationTime(bench::secondsSince(start));
        if (w->outputs().size() != size_t(kContinuousAccounts) || QFileInfo(f.pdf).size() == 0)
            bench::die(kWho, u"%1 books output: "_s.arg(w->outputs().size()) + bench::QuietAnswers::lastText());
    }
    state.counters["accounts"] = double(w->outputs().size());
    state.counters["layout_passes"] = double(w->outputs().size() * size_t(passesPerOutput));
    state.counters["pdf_bytes"] = double(QFileInfo(f.pdf).size());
}

const bool kRegistered = [] {
    const auto timed = [](benchmark::internal::Benchmark *b) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
    };
    timed(benchmark::RegisterBenchmark("ptrialDetailOf1000000Lines", trialBalanceDetail));
    timed(benchmark::RegisterBenchmark("ptrialGeneralOf1000000Lines", trialBalanceGeneral));
    timed(benchmark::RegisterBenchmark("pincomeOf1000000Lines", incomeStatement));
    timed(benchmark::RegisterBenchmark("passetaOf1000000Lines", balanceSheet));
    timed(benchmark::RegisterBenchmark("pditemOfOneAccount", accountLedgerOfOneAccount));
    timed(benchmark::RegisterBenchmark("pditemOfAGeneralAccount", accountLedgerOfAGeneralAccount));
    // One repetition: every account's book reads the line table through (docs/BENCHMARKS.md).
    benchmark::RegisterBenchmark("pditem1Of500AccountsToPdf", continuousLedgerToPdf)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(1);
    return true;
}();

} // namespace
