// The cheque windows on 100,000 stored cheques of 1,000 customers (offscreen):
// - checkin opened as the menu opens it until its first paint (its row buffer over CHECKIN in cheque-number order,
//   the first cheque with its customer's and account's names, the account list), then closed; beside it, the
//   statements by hand that show the same first cheque: the first row in number order, its customer's name and the
//   account list (counter "floor_ms" and the window's time over it, "x_floor");
// - lookchkinbrs opened as the notes window's browse button opens it (the snapshot with the customers' and the
//   accounts' names, sorted by number) until its first paint; beside it the same page read by hand on the SQLite C
//   API, and the rows the grid holds compared with it row by row;
// - ckcashin with the 10,000 cheques still uncashed due by its date listed and all ticked, cashed by its Save in one
//   transaction (the window's own path: the rows read again under the write lock, each locked and set to 2); beside
//   it the same statements by hand on the SQLite C API in one transaction, and every row's state after the two
//   compared row by row.
// Each figure is wall time; the peak resident size is printed at the end. Run with --benchmark_repetitions for the
// minimum, median and maximum of the repetitions.
#include "windowbench.h"

#include "cheques/checkin.h"
#include "cheques/chequeswindows.h"
#include "cheques/ckcash.h"
#include "database/builders.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "framework/stdforms.h"
#include "runtime/dates.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCheques = 100'000;
constexpr int kCustomers = 1'000;
constexpr int kAccounts = 20;
// Due dates run 1,000 cheques a day from 1 January 2025 and every third cheque is still uncashed, so the 30,000
// cheques due by 30 January hold 10,000 uncashed ones.
const QDate kFirstDue(2025, 1, 1);
const QDate kCashingDate(2025, 1, 30);
constexpr int kDue = 10'000;
const char *const kWho = "bench_cheques";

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
    bench::fillTable(kWho, s, u"ACCOUNT"_s, kAccounts, [&](QVariantList &row, int i) {
        row[0] = u"A%1"_s.arg(i, 2, 10, QChar(u'0'));
        row[1] = u"銀行%1"_s.arg(i);
    });
    const int ctmno = bench::fieldAt(kWho, s, u"CHECKIN"_s, u"ctmno"_s);
    const int accno = bench::fieldAt(kWho, s, u"CHECKIN"_s, u"accno"_s);
    const int amount = bench::fieldAt(kWho, s, u"CHECKIN"_s, u"amount"_s);
    const int outchk = bench::fieldAt(kWho, s, u"CHECKIN"_s, u"outchk"_s);
    const int cashdate = bench::fieldAt(kWho, s, u"CHECKIN"_s, u"cashdate"_s);
    // Numbers stored out of their order, as cheques arrive; every 97th names a customer and every 89th an account
    // that is not on file (their names show blank).
    bench::fillTable(kWho, s, u"CHECKIN"_s, kCheques, [&](QVariantList &row, int i) {
        row[0] = u"R%1"_s.arg(i / 3, 8, 10, QChar(u'0'));
        row[1] = u"K%1"_s.arg((i * 7919) % kCheques, 7, 10, QChar(u'0'));
        row[amount] = QVariant::fromValue(engine::Decimal::fromInt(1000 + i % 500));
        row[outchk] = QVariant::fromValue(engine::Decimal::fromInt(1 + i % 3));
        row[ctmno] = u"C%1"_s.arg(i % 97 == 96 ? 99999 : i % kCustomers, 5, 10, QChar(u'0'));
        row[accno] = u"A%1"_s.arg(i % 89 == 88 ? 99 : i % kAccounts, 2, 10, QChar(u'0'));
        row[cashdate] = kFirstDue.addDays(i / 1000);
    });
    if (!t.commit())
        bench::die(kWho, u"the cheques were not stored"_s);
    framework::setCurrentDatabase(f.db.get());
    cheques::registerWindows();
    bench::answerQuietly();
    return f;
}

// --- statements by hand on the SQLite C API ---------------------------------------------------------------------

using Statement = bench::SqlStatement;

void execByHand(sqlite3 *h, const char *sql)
{
    if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(h)));
}

using bench::fastest;
using bench::reportFloor;
using bench::slowest;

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
    reportFloor(state, window, floor);
}

// --- lookchkinbrs ----------------------------------------------------------------------------------------------

// What the browse list shows of a cheque, as compared: number, customer and its name, account and its name, the
// amount in units of its four decimals, the state.
struct BrowseRow
{
    QString checkno, ctmno, ctmname, accno, accname;
    qint64 amount = 0;
    int outchk = 0;
    bool operator==(const BrowseRow &) const = default;
};

// The rows the browse list painted first (those its grid shows), read from its grid's model; `total` the rows the
// list knows of.
std::vector<BrowseRow> rowsShown(framework::stdforms *browse, qint64 *total)
{
    auto *list = browse->findChild<framework::showgrid *>();
    if (!list)
        bench::die(kWho, u"lookchkinbrs has no list"_s);
    framework::CursorModel *m = list->model();
    *total = m->rowCount();
    const int last = list->grid1()->rowAt(list->grid1()->viewport()->height() - 1);
    const int shown = last < 0 ? m->rowCount() : last + 1;
    std::vector<BrowseRow> out;
    const auto text = [m](int r, const char16_t *field) {
        return m->value(r, QString::fromUtf16(field)).toString().trimmed();
    };
    for (int r = 0; r < shown; ++r)
        out.push_back({text(r, u"checkno"), text(r, u"ctmno"), text(r, u"ctmname"), text(r, u"accno"),
                       text(r, u"accname"), m->value(r, u"amount"_s).value<engine::Decimal>().unitsAt(4),
                       int(m->value(r, u"outchk"_s).value<engine::Decimal>().unitsAt(0))});
    return out;
}

// The same page by hand: the count of the cheques (the list's extent) and the first `rows` cheques in number order
// with the first customer and account row of their codes (blank when none).
std::vector<BrowseRow> browsePageByHand(engine::Database &db, int rows, qint64 *total)
{
    {
        Statement count(kWho, db.handle(), "SELECT count(*) FROM CHECKIN");
        *total = sqlite3_step(count.st) == SQLITE_ROW ? sqlite3_column_int64(count.st, 0) : 0;
    }
    Statement page(kWho, db.handle(),
                   "SELECT c.checkno, c.ctmno, "
                   "IFNULL((SELECT m.ctmname FROM CTM m WHERE m.ctmno = c.ctmno ORDER BY m.recno LIMIT 1), ''), "
                   "c.accno, "
                   "IFNULL((SELECT a.accname FROM ACCOUNT a WHERE a.accno = c.accno ORDER BY a.recno LIMIT 1), ''), "
                   "c.amount, c.outchk FROM CHECKIN c ORDER BY c.checkno, c.recno LIMIT ?");
    sqlite3_bind_int(page.st, 1, rows);
    std::vector<BrowseRow> out;
    while (sqlite3_step(page.st) == SQLITE_ROW)
        out.push_back({page.text(0).trimmed(), page.text(1).trimmed(), page.text(2).trimmed(), page.text(3).trimmed(),
                       page.text(4).trimmed(), sqlite3_column_int64(page.st, 5),
                       int(sqlite3_column_int64(page.st, 6))});
    return out;
}

void lookchkinbrsOpened(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    auto *notes = qobject_cast<cheques::NotesWindow *>(framework::createWindow(u"checkin"_s));
    if (!notes || !notes->open({14, 55}))
        bench::die(kWho, u"checkin did not open"_s);
    double window = 0, floor = 0;
    size_t shownRows = 0;
    for (auto _ : state) {
        std::vector<BrowseRow> shown;
        qint64 listed = 0, counted = 0;
        const bench::Opening o = bench::timedOpening([&] { notes->browse(); },
                                                     [&](framework::stdforms *browse) {
                                                         shown = rowsShown(browse, &listed);
                                                         bench::quitGrid(browse);
                                                     });
        state.SetIterationTime(o.painted);
        window += o.painted;
        const auto start = std::chrono::steady_clock::now();
        const std::vector<BrowseRow> byHand = browsePageByHand(*f.db, int(shown.size()), &counted);
        floor += bench::secondsSince(start);
        if (shown.empty() || shown != byHand || listed != kCheques || counted != listed)
            bench::die(
                kWho,
                u"the browse list shows %1 rows unlike the %2 read by hand"_s.arg(shown.size()).arg(byHand.size()));
        shownRows = shown.size();
    }
    notes->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["rows_painted"] = double(shownRows);
    reportFloor(state, window, floor);
}

// --- ckcashin ----------------------------------------------------------------------------------------------------

// Every cheque's state, in file order.
std::vector<int> statesOf(engine::Database &db)
{
    Statement all(kWho, db.handle(), "SELECT outchk FROM CHECKIN ORDER BY recno");
    std::vector<int> out;
    out.reserve(kCheques);
    while (sqlite3_step(all.st) == SQLITE_ROW)
        out.push_back(int(sqlite3_column_int64(all.st, 0)));
    return out;
}

// The cheques due by the cashing date and still uncashed when the run starts: their rows and numbers, in the order
// the window lists them.
struct DueCheques
{
    std::vector<qint64> recnos;
    std::vector<QByteArray> numbers;
};

DueCheques dueAtStart(engine::Database &db)
{
    Statement due(kWho, db.handle(),
                  "SELECT recno, checkno FROM CHECKIN WHERE outchk = 1 AND cashdate <= ? ORDER BY cashdate, checkno, "
                  "recno");
    const QByteArray date = kCashingDate.toString(Qt::ISODate).toUtf8();
    due.bind(1, date);
    DueCheques out;
    while (sqlite3_step(due.st) == SQLITE_ROW) {
        out.recnos.push_back(sqlite3_column_int64(due.st, 0));
        out.numbers.push_back(due.text(1).toUtf8());
    }
    if (out.recnos.size() != size_t(kDue))
        bench::die(kWho, u"%1 cheques are due, not %2"_s.arg(out.recnos.size()).arg(kDue));
    return out;
}

// The due cheques back in state 1 before each run (untimed).
void uncash(engine::Database &db, const DueCheques &due)
{
    sqlite3 *h = db.handle();
    execByHand(h, "BEGIN IMMEDIATE");
    {
        Statement back(kWho, h, "UPDATE CHECKIN SET outchk = 1 WHERE recno = ?");
        for (qint64 recno : due.recnos) {
            sqlite3_bind_int64(back.st, 1, recno);
            if (sqlite3_step(back.st) != SQLITE_DONE)
                bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(h)));
            sqlite3_reset(back.st);
        }
    }
    execByHand(h, "COMMIT");
}

// The batch cashing's statements by hand in one transaction: each number's rows read again, the ones still in
// state 1 set to 2. No byte-range record locks: those are the window's own.
void cashByHand(engine::Database &db, const DueCheques &due)
{
    sqlite3 *h = db.handle();
    execByHand(h, "BEGIN IMMEDIATE");
    {
        Statement rows(kWho, h, "SELECT recno, outchk FROM CHECKIN WHERE checkno = ? ORDER BY recno");
        Statement cash(kWho, h, "UPDATE CHECKIN SET outchk = 2 WHERE recno = ?");
        for (const QByteArray &number : due.numbers) {
            rows.bind(1, number);
            while (sqlite3_step(rows.st) == SQLITE_ROW) {
                if (sqlite3_column_int64(rows.st, 1) != 1)
                    continue;
                sqlite3_bind_int64(cash.st, 1, sqlite3_column_int64(rows.st, 0));
                if (sqlite3_step(cash.st) != SQLITE_DONE)
                    bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(h)));
                sqlite3_reset(cash.st);
            }
            sqlite3_reset(rows.st);
        }
    }
    execByHand(h, "COMMIT");
}

void ckcashinOf10000DueCheques(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    // Read before the first repetition cashes them; each run puts them back in state 1 first.
    static const DueCheques due = dueAtStart(*f.db);
    static const std::vector<int> expected = [&] {
        std::vector<int> states = statesOf(*f.db);
        for (qint64 recno : due.recnos)
            states[size_t(recno - 1)] = 2;
        return states;
    }();
    double window = 0, floor = 0, searched = 0;
    for (auto _ : state) {
        uncash(*f.db, due);
        auto *w = qobject_cast<cheques::ckcash *>(framework::createWindow(u"ckcashin"_s));
        if (!w || !w->open({14, 56}))
            bench::die(kWho, u"ckcashin did not open"_s);
        w->dateBox()->setValue(runtime::dtoc(kCashingDate));
        auto start = std::chrono::steady_clock::now();
        w->searchButton()->click();
        searched += bench::secondsSince(start);
        engine::Cursor *list = w->session()->cursor(w->listAlias());
        if (!list || list->rowCount() != kDue || !w->saveButton()->isEnabled())
            bench::die(kWho, u"the search did not list the %1 due cheques (%2)"_s.arg(kDue).arg(
                                 bench::QuietAnswers::lastText()));
        // Save, then No to "Y存檔完成,是否繼續", which closes the window.
        start = std::chrono::steady_clock::now();
        w->saveButton()->click();
        const double saved = bench::secondsSince(start);
        state.SetIterationTime(saved);
        window += saved;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const std::vector<int> cashed = statesOf(*f.db);
        if (cashed != expected)
            bench::die(kWho, u"the window's save left other states (%1)"_s.arg(bench::QuietAnswers::lastText()));

        uncash(*f.db, due);
        start = std::chrono::steady_clock::now();
        cashByHand(*f.db, due);
        floor += bench::secondsSince(start);
        if (statesOf(*f.db) != cashed)
            bench::die(kWho, u"the statements by hand left other states than the window's save"_s);
    }
    state.counters["search_ms"] =
        searched * 1000.0 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    reportFloor(state, window, floor);
}

const bool kRegistered = [] {
    const auto timed = [](const char *name, void (*run)(benchmark::State &), int iterations) {
        benchmark::RegisterBenchmark(name, run)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations)
            ->ComputeStatistics("min", fastest)
            ->ComputeStatistics("max", slowest);
    };
    timed("checkinOpened", checkinOpened, 5);
    timed("lookchkinbrsOpened", lookchkinbrsOpened, 3);
    timed("ckcashinOf10000DueCheques", ckcashinOf10000DueCheques, 1);
    return true;
}();

} // namespace
