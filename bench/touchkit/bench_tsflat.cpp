// The flat ordering host tsflat (offscreen), N 25 in every row:
// - a taste touch on line 250 of an order of 500 lines (the taste put on and taken off in turn), until the host's
//   first paint; beside it by hand on the SQLite C API the tastes' statement and, in C++, the 500 lines' sums;
// - a flat dish order (a set meal of three components) on the same order of 500 lines, until painted (the four lines
//   taken away again untimed); beside it by hand the book's name, the dish row, the components and the sums;
// - next and back at the first, middle and last page of a book of 5,000 dishes by name, each until painted, beside
//   the page's statement by hand.
// Each figure is wall time; the peak resident size is printed at the end.
#include "handfloor.h"
#include "windowbench.h"

#include "database/builders.h"
#include "database/rules/tax.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "touchkit/flat/flatscreen.h"
#include "touchkit/flat/flattiles.h"
#include "touchkit/flat/tsflat.h"
#include "touchkit/touchkitwindows.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace {

constexpr int kDishes = 5'000;
constexpr int kLines = 500;
constexpr int kTastes = 20;
constexpr int kTiles = 25;
// A page holds kTiles - 1 = 24 dishes, and the division rounds up: 5,023 / 24 gives 209, so 208
// full pages hold 4,992 dishes and the last one holds 8. pageTurn stops the run if the host counts
// its pages differently.
constexpr int kPages = (kDishes + kTiles - 2) / (kTiles - 1); // 209
const char *const kWho = "bench_tsflat";

// Builds the database on the first call and hands the same one to every later call, with f.db as
// the mark that it is filled. Each benchmark calls this before openHost, because the database is
// made current and the windows are registered here.
bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    f.fillEveryDatabase(kWho, {u"TS"_s}, [&](engine::DataSession &s) {
        const int showmk = bench::fieldAt(kWho, s, u"TSMENU"_s, u"showmk"_s);
        // The order of the two rows matters: the benchmarks reach book F by kind tile 1 and book S
        // by kind tile 2.
        bench::fillTable(kWho, s, u"TSMENU"_s, 2, [&](QVariantList &row, int i) {
            row[0] = i == 0 ? u"F"_s : u"S"_s;
            row[1] = i == 0 ? u"平面"_s : u"套餐"_s;
            row[showmk] = bench::num(1);
        });
        // Book F: 5,000 dishes named out of their key order; book S: the set meal.
        const QStringList dish{u"pkno"_s, u"goodname"_s, u"saleprice"_s, u"goodtype"_s};
        // The positions follow the order of the names in dish, so d[0] is pkno and d[3] is
        // goodtype. A name put in the middle of the list shifts the indices used below.
        std::vector<int> d;
        for (const QString &name : dish)
            d.push_back(bench::fieldAt(kWho, s, u"TSMENUI"_s, name));
        // One row more than kDishes: the last, i = 5,000, is the set meal of book S with pkno
        // 5001, so book F keeps exactly 5,000 dishes and its 209 pages.
        bench::fillTable(kWho, s, u"TSMENUI"_s, kDishes + 1, [&](QVariantList &row, int i) {
            const bool setMeal = i == kDishes;
            row[0] = setMeal ? u"S"_s : u"F"_s;
            row[d[0]] = bench::num(i + 1);
            // 7919 shares no factor with 5,000, so each number from 0 to 4,999 comes up once and
            // no two dishes of book F share a name: i = 1 gives 02919, i = 2 gives 00838. The zero
            // padding makes text order equal number order. The largest product, about 39.6
            // million, fits an int.
            row[d[1]] = setMeal ? u"A套餐"_s : u"菜%1"_s.arg((i * 7919) % kDishes, 5, 10, QChar(u'0'));
            row[d[2]] = bench::num(100 + i % 50);
            row[d[3]] = bench::num(setMeal ? 2 : 0);
        });
        const int gtsm = bench::fieldAt(kWho, s, u"TSTSTG"_s, u"tsmno"_s);
        const int gpk = bench::fieldAt(kWho, s, u"TSTSTG"_s, u"pkno"_s);
        const int gname = bench::fieldAt(kWho, s, u"TSTSTG"_s, u"goodname"_s);
        bench::fillTable(kWho, s, u"TSTSTG"_s, 3, [&](QVariantList &row, int i) {
            row[gtsm] = u"S"_s;
            // The components hang on the set meal by its book and its pkno, 5001; this must stay
            // equal to the number given to the last TSMENUI row.
            row[gpk] = bench::num(kDishes + 1);
            row[gname] = u"配%1"_s.arg(i + 1);
        });
        bench::fillTable(kWho, s, u"TASTE"_s, kTastes, [&](QVariantList &row, int i) {
            row[0] = u"T%1"_s.arg(i + 1, 2, 10, QChar(u'0'));
            row[1] = u"味%1"_s.arg(i + 1);
            row[2] = bench::num(i % 3);
        });
        const int imaxno = bench::fieldAt(kWho, s, u"TOUTP"_s, u"imaxno"_s);
        const int bmaxno = bench::fieldAt(kWho, s, u"TOUTP"_s, u"bmaxno"_s);
        const int tradeno = bench::fieldAt(kWho, s, u"TOUTP"_s, u"tradeno"_s);
        bench::fillTable(kWho, s, u"TOUTP"_s, 1, [&](QVariantList &row, int) {
            row[tradeno] = u"0000000001"_s;
            // Both maxima agree with the lines filled below, whose line_no and bpkno run from 1 to
            // 500.
            row[imaxno] = kLines;
            row[bmaxno] = kLines;
        });
        const QStringList line{u"tradeno"_s,   u"line_no"_s,  u"pkno"_s,      u"bpkno"_s,
                               u"goodname2"_s, u"tradeqty"_s, u"saleprice"_s, u"saleprice2"_s};
        std::vector<int> l;
        for (const QString &name : line)
            l.push_back(bench::fieldAt(kWho, s, u"TOPITEM"_s, name));
        bench::fillTable(kWho, s, u"TOPITEM"_s, kLines, [&](QVariantList &row, int i) {
            // The same tradeno as the TOUTP row, and the one written out in the statement of
            // sumsByHand; the three must change together.
            row[l[0]] = u"0000000001"_s;
            row[l[1]] = bench::num(i + 1);
            row[l[2]] = bench::num(i + 1);
            row[l[3]] = bench::num(i + 1);
            row[l[4]] = u"菜%1"_s.arg(i);
            row[l[5]] = bench::num(1);
            row[l[6]] = bench::num(100);
            row[l[7]] = bench::num(100);
        });
        s.closeAll();
    });
    framework::setCurrentDatabase(f.db.get());
    touchkit::registerWindows();
    return f;
}

using Statement = bench::HandStatement;
using bench::reportFloor;

// Opens a fresh host for one benchmark, which gives it back with release() at its end. fixture()
// must have run before.
touchkit::tsflat *openHost()
{
    auto *w = new touchkit::tsflat(nullptr, kTiles, kTiles, kTiles);
    if (!w->open())
        bench::die(kWho, u"tsflat did not open"_s);
    w->setPcondflag(framework::CondEditing);
    // Handles the events left over from opening, so that they do not fall into the first timed
    // paint.
    QCoreApplication::processEvents();
    return w;
}

// The result is dereferenced at once by the callers, so the name must be that of a container the
// host has.
touchkit::TileContainer *row(touchkit::tsflat *w, const char16_t *name)
{
    return w->container(QString::fromUtf16(name));
}

// The order's sums by hand over its lines as plain structs: the amount and the quantity.
Decimal sumsByHand(sqlite3 *h)
{
    // The statement is made anew on each call, so its preparation counts in the floor. With no
    // matching line the loop ends at once and the floor merely comes out too small, with no error.
    Statement lines(h, "SELECT tradeqty, saleprice, okind, goodname2 FROM TOPITEM WHERE tradeno = '0000000001'", kWho);
    Decimal amount;
    while (sqlite3_step(lines.st) == SQLITE_ROW)
        amount += database::rules::lineAmount(Decimal(sqlite3_column_int64(lines.st, 0), 3),
                                              Decimal(sqlite3_column_int64(lines.st, 1), 4), 0);
    return amount;
}

void tasteTouch(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    touchkit::tsflat *w = openHost();
    engine::ViewCursor *lines = w->session()->viewCursor(u"opitem_v"_s);
    auto *taste = row(w, u"menuctn")->tileAs<touchkit::tamenubtn>(1);
    double window = 0, floor = 0;
    for (auto _ : state) {
        // Put back on the same line before each touch and outside the timed call, so that
        // successive touches switch the taste on one line.
        lines->goPosition(kLines / 2);
        const double t = bench::paintedAfter(w, [&] { touchkit::touchTaste(*w, *taste); });
        state.SetIterationTime(t);
        window += t;
        const auto start = std::chrono::steady_clock::now();
        Statement tastes(f.db->handle(), "SELECT tasteno, taname, taprice FROM TASTE ORDER BY tasteno, recno", kWho);
        // The rows are not used; stepping through them is the work being measured.
        while (sqlite3_step(tastes.st) == SQLITE_ROW) {
        }
        sumsByHand(f.db->handle());
        floor += bench::secondsSince(start);
    }
    reportFloor(state, window, floor);
    w->release();
}

void dishOrder(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    touchkit::tsflat *w = openHost();
    engine::ViewCursor *lines = w->session()->viewCursor(u"opitem_v"_s);
    // Book S has to be opened first: only then is dish tile 1 the set meal, the single dish of
    // that book.
    touchkit::touchFlatBook(*w, *row(w, u"kindctn")->tileAs<touchkit::tmenubtn>(2));
    auto *setMeal = row(w, u"goodctn")->tileAs<touchkit::tgmenubtn>(1);
    double window = 0, floor = 0;
    for (auto _ : state) {
        const double t = bench::paintedAfter(w, [&] { touchkit::orderFlatDish(*w, *setMeal); });
        state.SetIterationTime(t);
        window += t;
        // One line for the set meal and three for its components make 504. The check also relies
        // on the previous iteration having brought the order back to 500.
        if (lines->rowCount() != kLines + 4)
            bench::die(kWho, u"the set meal gave %1 lines"_s.arg(lines->rowCount()));
        // Deletes from the end, at positions 503, 502, 501 and 500, so the original lines stay. If
        // a move fails the loop ends instead of running forever, and the line count check of a
        // following iteration then stops the run.
        while (lines->rowCount() > kLines && lines->goPosition(int(lines->rowCount()) - 1))
            lines->deleteRow();
        // Starts after the clean-up, so the deletions count neither for the host nor for the
        // floor.
        const auto start = std::chrono::steady_clock::now();
        sqlite3 *h = f.db->handle();
        Statement book(h, "SELECT tsmname FROM TSMENU WHERE tsmno = 'S' ORDER BY recno LIMIT 1", kWho);
        sqlite3_step(book.st);
        Statement dish(h, "SELECT * FROM TSMENUI WHERE tsmno = 'S' AND pkno = ? ORDER BY recno LIMIT 1", kWho);
        sqlite3_bind_int(dish.st, 1, kDishes + 1);
        sqlite3_step(dish.st);
        Statement parts(h, "SELECT goodname, saleprice FROM TSTSTG WHERE tsmno = 'S' AND pkno = ? ORDER BY recno",
                        kWho);
        sqlite3_bind_int(parts.st, 1, kDishes + 1);
        while (sqlite3_step(parts.st) == SQLITE_ROW) {
        }
        sumsByHand(h);
        floor += bench::secondsSince(start);
    }
    reportFloor(state, window, floor);
    w->release();
}

// Pages count from 1: page 1 skips nothing, page 105 skips 2,496 dishes, and page 209 skips 4,992
// and returns 8. SQLite still has to pass over the skipped rows, so later pages cost more by hand
// too.
int pageByHand(sqlite3 *h, int page)
{
    Statement dishes(h,
                     "SELECT tsmno, pkno, goodname, saleprice FROM TSMENUI WHERE tsmno = 'F' ORDER BY goodname, recno "
                     "LIMIT ? OFFSET ?",
                     kWho);
    sqlite3_bind_int(dishes.st, 1, kTiles - 1);
    sqlite3_bind_int(dishes.st, 2, (kTiles - 1) * (page - 1));
    int n = 0;
    while (sqlite3_step(dishes.st) == SQLITE_ROW)
        ++n;
    return n;
}

// Times one turn from a fixed page, over and over, in book F.
void pageTurn(benchmark::State &state, int from, bool forward)
{
    bench::WindowFixture &f = fixture();
    touchkit::tsflat *w = openHost();
    touchkit::touchFlatBook(*w, *row(w, u"kindctn")->tileAs<touchkit::tmenubtn>(1));
    if (w->ptsgpage != kPages)
        bench::die(kWho, u"the book gave %1 pages"_s.arg(w->ptsgpage));
    auto *point = qobject_cast<touchkit::pointbtnt *>(row(w, u"goodctn")->point1());
    // Clamped to the ends: forward from 209 stays on 209 and back from 1 stays on 1. Those rows
    // therefore time a turn that does not change the page, while the floor still reads that page
    // in full.
    const int to = forward ? std::min(from + 1, kPages) : std::max(from - 1, 1);
    double window = 0, floor = 0;
    for (auto _ : state) {
        // Each turn moves the page number, so it is set back before the clock starts; otherwise
        // the second iteration would start from the page the first one reached.
        w->ptsgpagen = from;
        const double t = bench::paintedAfter(w, [&] { touchkit::turnFlatPage(*w, *point, forward); });
        state.SetIterationTime(t);
        window += t;
        if (w->ptsgpagen != to)
            bench::die(kWho, u"the turn left page %1"_s.arg(w->ptsgpagen));
        const auto start = std::chrono::steady_clock::now();
        pageByHand(f.db->handle(), to);
        floor += bench::secondsSince(start);
    }
    // Both totals cover the same iterations, so their ratio is not affected by how many there
    // were.
    reportFloor(state, window, floor);
    w->release();
}

// The lambda runs while the constant is initialised, which puts the rows on the benchmark list. No
// database or window is made at that point, as fixture() is called only inside the benchmark
// bodies.
const bool kRegistered = [] {
    const auto timed = bench::registerTimed;
    timed("tasteTouchOn500Lines", tasteTouch, 20);
    timed("setMealOrderOn500Lines", dishOrder, 20);
    // The lambdas fix the start page and the direction, since a registered function receives the
    // state alone.
    timed(
        "nextAtFirstPage", [](benchmark::State &s) { pageTurn(s, 1, true); }, 20);
    // kPages / 2 is 104, so this row turns to 105 and the matching back row to 103.
    timed(
        "nextAtMiddlePage", [](benchmark::State &s) { pageTurn(s, kPages / 2, true); }, 20);
    timed(
        "nextAtLastPage", [](benchmark::State &s) { pageTurn(s, kPages, true); }, 20);
    timed(
        "backAtFirstPage", [](benchmark::State &s) { pageTurn(s, 1, false); }, 20);
    timed(
        "backAtMiddlePage", [](benchmark::State &s) { pageTurn(s, kPages / 2, false); }, 20);
    timed(
        "backAtLastPage", [](benchmark::State &s) { pageTurn(s, kPages, false); }, 20);
    return true;
}();

} // namespace
