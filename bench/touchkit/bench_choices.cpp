// The size-and-seasoning screen tsbomadd1 over a dish of 20 seasoning sets (set 1 of 500 items, the others of 25),
// its item row at N 25, with a seasoning memo of 200 entries (100 of set 1, 100 of the others) (offscreen):
// - set 1 opened by a touch on its set tile, until the screen's first paint: the item row reset, the count, the first
//   24 items marked from the memo; beside it the statements by hand (the count and the first page): counter
//   "floor_ms" and the screen's time over it, "x_floor";
// - a touch on a chosen item of set 1, taking it back and choosing it again in turn, until painted: the limits, the
//   memo, the row marked again and the text and extra price worked out over the 975 items of the 20 sets; beside it
//   the statements by hand (the limits, the dish's sets, their items).
// Each figure is wall time.
#include "handfloor.h"
#include "windowbench.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "touchkit/choices/choicememo.h"
#include "touchkit/choices/choicerows.h"
#include "touchkit/choices/choicescreen.h"
#include "touchkit/choices/choicetiles.h"
#include "touchkit/host/tshost.h"
#include "touchkit/touchkitwindows.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <sqlite3.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSets = 20;
constexpr int kFirstSetItems = 500;
constexpr int kOtherSetItems = 25;
constexpr int kTiles = 25;
constexpr int kItems = kFirstSetItems + (kSets - 1) * kOtherSetItems; // 975
const char *const kWho = "bench_choices";

QString setCode(int s)
{
    return u"S%1"_s.arg(s, 2, 10, QChar(u'0'));
}

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    f.fillEveryDatabase(kWho, {u"TS"_s}, [&](engine::DataSession &s) {
        const int dish = bench::fieldAt(kWho, s, u"TSMMGT"_s, u"gpkno"_s);
        const int kind = bench::fieldAt(kWho, s, u"TSMMGT"_s, u"kpkno"_s);
        const int set = bench::fieldAt(kWho, s, u"TSMMGT"_s, u"gtstno"_s);
        const int line = bench::fieldAt(kWho, s, u"TSMMGT"_s, u"line_no"_s);
        bench::fillTable(kWho, s, u"TSMMGT"_s, kSets, [&](QVariantList &row, int i) {
            row[0] = u"A"_s;
            row[kind] = bench::num(1);
            row[dish] = bench::num(1);
            row[set] = setCode(i + 1);
            row[line] = bench::num(i + 1);
        });
        bench::fillTable(kWho, s, u"TSTST"_s, kSets, [&](QVariantList &row, int i) {
            row[0] = setCode(i + 1);
            row[1] = u"調味%1"_s.arg(i + 1);
        });
        const int pkno = bench::fieldAt(kWho, s, u"TSTSTM"_s, u"pkno"_s);
        const int itemLine = bench::fieldAt(kWho, s, u"TSTSTM"_s, u"line_no"_s);
        const int name = bench::fieldAt(kWho, s, u"TSTSTM"_s, u"tstname"_s);
        const int price = bench::fieldAt(kWho, s, u"TSTSTM"_s, u"addprice"_s);
        bench::fillTable(kWho, s, u"TSTSTM"_s, kItems, [&](QVariantList &row, int i) {
            const int setNo = i < kFirstSetItems ? 1 : 2 + (i - kFirstSetItems) / kOtherSetItems;
            const int key = i < kFirstSetItems ? i + 1 : (i - kFirstSetItems) % kOtherSetItems + 1;
            row[0] = setCode(setNo);
            row[pkno] = bench::num(key);
            row[itemLine] = bench::num(key);
            row[name] = u"料%1-%2"_s.arg(setNo).arg(key);
            row[price] = bench::num(key % 7);
        });
        s.closeAll();
    });
    framework::setCurrentDatabase(f.db.get());
    touchkit::registerWindows();
    return f;
}

// The memo of 200 entries: items 1–100 of set 1, items 1–5 of sets 2–20 and 6–10 of set 20.
touchkit::ChoiceState chosen200()
{
    touchkit::ChoiceState state;
    for (int k = 1; k <= 100; ++k)
        state.lcOmemo += u","_s + touchkit::choiceKey(setCode(1), k);
    for (int s = 2; s <= kSets; ++s)
        for (int k = 1; k <= 5; ++k)
            state.lcOmemo += u","_s + touchkit::choiceKey(setCode(s), k);
    for (int k = 6; k <= 10; ++k)
        state.lcOmemo += u","_s + touchkit::choiceKey(setCode(kSets), k);
    return state;
}

touchkit::ChoiceScreen *openScreen()
{
    auto *w = new touchkit::tsbomadd1(false, {5, 5, kTiles});
    const QVariantList args{113, 447, 1, 1, u"A"_s, 1, u"0"_s, QVariant::fromValue(chosen200())};
    if (!w->open(args))
        bench::die(kWho, u"tsbomadd1 did not open"_s);
    QCoreApplication::processEvents();
    return w;
}

using Statement = bench::HandStatement;

// The first page of set 1 by hand: its count and its first 24 items.
int firstPageByHand(sqlite3 *h)
{
    Statement c(h, "SELECT count(*) FROM TSTSTM WHERE gtstno = 'S01'", kWho);
    sqlite3_step(c.st);
    Statement items(h,
                    "SELECT gtstno, pkno, tstname, addprice, oneflag, maxflag, bbackcolor, gfontcolor, gfontname FROM "
                    "TSTSTM WHERE gtstno = 'S01' ORDER BY line_no, recno LIMIT ? OFFSET 0",
                    kWho);
    sqlite3_bind_int(items.st, 1, kTiles - 1);
    int n = 0;
    while (sqlite3_step(items.st) == SQLITE_ROW)
        ++n;
    return n;
}

// An item touch's statements by hand: the item's limits, the dish's sets, the items of all of them.
int touchByHand(sqlite3 *h)
{
    Statement limits(h, "SELECT oneflag, maxflag FROM TSTSTM WHERE gtstno = 'S01' AND pkno = 1 ORDER BY recno LIMIT 1",
                     kWho);
    sqlite3_step(limits.st);
    Statement sets(h, "SELECT gtstno FROM TSMMGT WHERE tsmno = 'A' AND kpkno = 1 AND gpkno = 1 ORDER BY recno", kWho);
    int n = 0;
    while (sqlite3_step(sets.st) == SQLITE_ROW)
        ++n;
    Statement items(h,
                    "SELECT gtstno, pkno, tstname, addprice FROM TSTSTM WHERE gtstno IN (SELECT gtstno FROM TSMMGT "
                    "WHERE tsmno = 'A' AND kpkno = 1 AND gpkno = 1) ORDER BY line_no, recno",
                    kWho);
    while (sqlite3_step(items.st) == SQLITE_ROW)
        ++n;
    return n;
}

void openSetOf500(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    touchkit::ChoiceScreen *w = openScreen();
    auto *set1 = w->container(u"menuctno"_s)->tileAs<touchkit::ChoiceSetTile>(1);
    double window = 0, floor = 0;
    for (auto _ : state) {
        const double t = bench::paintedAfter(w, [&] { touchkit::openSet(*w, *set1); });
        state.SetIterationTime(t);
        window += t;
        if (w->ptsmpageoi != (kFirstSetItems + kTiles - 2) / (kTiles - 1))
            bench::die(kWho, u"set 1 gave %1 pages"_s.arg(w->ptsmpageoi));
        const auto start = std::chrono::steady_clock::now();
        if (firstPageByHand(f.db->handle()) != kTiles - 1)
            bench::die(kWho, u"the first page by hand"_s);
        floor += bench::secondsSince(start);
    }
    bench::reportFloor(state, window, floor);
    w->release();
}

void itemTouchOver20Sets(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    touchkit::ChoiceScreen *w = openScreen();
    auto *item1 = w->container(u"menuctnoi"_s)->tileAs<touchkit::gmenubtns>(1);
    double window = 0, floor = 0;
    for (auto _ : state) {
        const bool wasChosen = item1->pselect;
        const double t = bench::paintedAfter(w, [&] { touchkit::touchItem(*w, *item1); });
        state.SetIterationTime(t);
        window += t;
        if (item1->pselect == wasChosen)
            bench::die(kWho, u"the touch did not turn the item"_s);
        const auto start = std::chrono::steady_clock::now();
        if (touchByHand(f.db->handle()) != kSets + kItems)
            bench::die(kWho, u"the touch by hand"_s);
        floor += bench::secondsSince(start);
    }
    bench::reportFloor(state, window, floor);
    w->release();
}

const bool kRegistered = [] {
    bench::registerTimed("openSetOf500With200Chosen", openSetOf500, 20);
    bench::registerTimed("itemTouchOver20Sets", itemTouchOver20Sets, 20);
    return true;
}();

} // namespace
