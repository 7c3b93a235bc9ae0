// The demo touch host tsorder over one kind of 5,000 dishes (each on a goods of its own), N 25 (offscreen):
// - the first fill of the kind's dishes by a touch on its menu tile, until the host's first paint; beside it the
//   statements by hand on the SQLite C API that give the same first page (the count, the kind's look, the 24 dishes
//   and their goods' list prices): counter "floor_ms" and the window's time over it, "x_floor";
// - next and back at the first, middle and last page, each until the first paint, beside the page's statements by
//   hand (the kind's look, the 24 dishes after (N − 1)(p − 1), their prices);
// - a 999-line order: New, 999 lines by the host's line routine (untimed), Save until painted.
// Each figure is wall time; the peak resident size is printed at the end.
#include "handfloor.h"
#include "menufill.h"
#include "windowbench.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "touchkit/host/tshost.h"
#include "touchkit/menubook/menubook.h"
#include "touchkit/menubook/tiles.h"
#include "touchkit/tables/touchdata.h"
#include "touchkit/touchkitwindows.h"
#include "touchkit/tsorder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDishes = 5'000;
constexpr int kTiles = 25;
constexpr int kPages = (kDishes + kTiles - 2) / (kTiles - 1); // 209
const char *const kWho = "bench_tsorder";

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    f.fillEveryDatabase(kWho, {u"ST"_s, u"TS"_s}, [&](engine::DataSession &s) {
        bench::fillMenuBook(kWho, s, 1, kDishes);
        s.closeAll();
    });
    framework::setCurrentDatabase(f.db.get());
    touchkit::registerWindows();
    return f;
}

// --- statements by hand on the SQLite C API ---------------------------------------------------------------------

using Statement = bench::HandStatement;

// One page of the kind by hand: the kind's look, the page's dishes and their goods' prices; with `count` the count
// of the kind's dishes first (a first fill). Returns the dishes read.
int pageByHand(sqlite3 *h, int page, bool count)
{
    if (count) {
        Statement c(h, "SELECT count(*) FROM TSMMG WHERE tsmno = 'A' AND kpkno = 1", kWho);
        sqlite3_step(c.st);
    }
    Statement look(h, "SELECT tskcolor, tskfont FROM TSMMK WHERE tsmno = 'A' AND pkno = 1 ORDER BY recno LIMIT 1",
                   kWho);
    sqlite3_step(look.st);
    Statement dishes(h,
                     "SELECT tsmno, kpkno, pkno, goodno, goodname2, listprice, tsgcolor, tsgbcolor, tsgfont FROM "
                     "TSMMG WHERE tsmno = 'A' AND kpkno = 1 ORDER BY line_no, recno LIMIT ? OFFSET ?",
                     kWho);
    sqlite3_bind_int(dishes.st, 1, kTiles - 1);
    sqlite3_bind_int(dishes.st, 2, (kTiles - 1) * (page - 1));
    std::vector<QByteArray> goods;
    while (sqlite3_step(dishes.st) == SQLITE_ROW)
        goods.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(dishes.st, 3)),
                           sqlite3_column_bytes(dishes.st, 3));
    Statement price(h, "SELECT listprice FROM GOODS WHERE goodno = ? ORDER BY recno LIMIT 1", kWho);
    for (const QByteArray &g : goods) {
        sqlite3_bind_text(price.st, 1, g.constData(), int(g.size()), nullptr);
        sqlite3_step(price.st);
        sqlite3_reset(price.st);
    }
    return int(goods.size());
}

using bench::reportFloor;

touchkit::tsorder *openHost()
{
    auto *w = new touchkit::tsorder(nullptr, kTiles, kTiles, kTiles);
    if (!w->open())
        bench::die(kWho, u"tsorder did not open"_s);
    QCoreApplication::processEvents();
    return w;
}

void firstFill(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    touchkit::tsorder *w = openHost();
    auto *menu = w->container(u"menuctn"_s)->tileAs<touchkit::mmenubtn>(1);
    double window = 0, floor = 0;
    for (auto _ : state) {
        const double t = bench::paintedAfter(w, [&] { touchkit::touchMenu(*w, *menu); });
        state.SetIterationTime(t);
        window += t;
        if (w->ptsgpage != kPages)
            bench::die(kWho, u"the first fill gave %1 pages"_s.arg(w->ptsgpage));
        const auto start = std::chrono::steady_clock::now();
        if (pageByHand(f.db->handle(), 1, true) != kTiles - 1)
            bench::die(kWho, u"the first page by hand"_s);
        floor += bench::secondsSince(start);
    }
    reportFloor(state, window, floor);
    w->release();
}

// A page turn of the dishes from page `from`, forward or back, until painted.
void pageTurn(benchmark::State &state, int from, bool forward)
{
    bench::WindowFixture &f = fixture();
    touchkit::tsorder *w = openHost();
    auto *point = qobject_cast<touchkit::pointbtn *>(w->container(u"goodctn"_s)->point1());
    const int to = forward ? std::min(from + 1, kPages) : std::max(from - 1, 1);
    double window = 0, floor = 0;
    for (auto _ : state) {
        w->ptsgpagen = from;
        const double t = bench::paintedAfter(w, [&] { touchkit::turnPage(*w, *point, forward); });
        state.SetIterationTime(t);
        window += t;
        if (w->ptsgpagen != to)
            bench::die(kWho, u"the turn left page %1"_s.arg(w->ptsgpagen));
        const auto start = std::chrono::steady_clock::now();
        pageByHand(f.db->handle(), to, false);
        floor += bench::secondsSince(start);
    }
    reportFloor(state, window, floor);
    w->release();
}

void saved999Lines(benchmark::State &state)
{
    fixture();
    touchkit::tsorder *w = openHost();
    touchkit::OrderLine line;
    line.goodno = bench::goodsCode(1);
    line.goodname2 = u"菜2"_s;
    line.tsmno = u"A"_s;
    line.tskno = 1;
    line.tsgno = 2;
    line.saleprice = engine::Decimal::fromInt(100);
    for (auto _ : state) {
        if (!w->newOrder())
            bench::die(kWho, u"New refused"_s);
        for (int i = 0; i < touchkit::tshost::kMaxLines; ++i)
            if (!w->appendLine(line))
                bench::die(kWho, u"line %1 refused"_s.arg(i + 1));
        bool ok = false;
        const double t = bench::paintedAfter(w, [&] { ok = w->saveOrder(); });
        if (!ok)
            bench::die(kWho, u"the save failed (%1)"_s.arg(bench::QuietAnswers::lastText()));
        state.SetIterationTime(t);
    }
    w->release();
}

const bool kRegistered = [] {
    const auto timed = bench::registerTimed;
    timed("firstFillOf5000Dishes", firstFill, 20);
    timed(
        "nextAtFirstPage", [](benchmark::State &s) { pageTurn(s, 1, true); }, 20);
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
    timed("order999LinesSaved", saved999Lines, 3);
    return true;
}();

} // namespace
