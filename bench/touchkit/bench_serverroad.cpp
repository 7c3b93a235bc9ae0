// The touch kit's server road beside its local road (offscreen): the demo host tsorder over one menu book of nine
// kinds whose kind 1 holds 500 dishes (each on a goods of its own), N 25; a touch on the book's menu tile until the
// host's first paint: the kinds counted and filled, the dishes counted, the kind's look, the first 24 dishes and
// their goods' list prices.
// - tileFillLocal: on the local tables, beside the same statements by hand on the SQLite C API;
// - tileFillServer: on a PostgreSQL server of the run's own (a Unix socket, started and stopped by the program), the
//   server's tables made by the schema statements and filled from the local ones, beside the same statements by hand
//   through libpq on a connection of their own.
// Counters "floor_ms" (by hand, per iteration) and "x_floor" (the host's time over it). The peak resident size is
// printed at the end.
#include "benchserver.h"
#include "handfloor.h"
#include "menufill.h"
#include "windowbench.h"

#include "database/builders.h"
#include "database/serverschema.h"
#include "engine/database.h"
#include "engine/session.h"
#include "platform/sqlserver.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "runtime/sqlaccess.h"
#include "support/pgserver.h"
#include "support/servertables.h"
#include "touchkit/menubook/menubook.h"
#include "touchkit/menubook/tiles.h"
#include "touchkit/touchkitwindows.h"
#include "touchkit/tsorder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kKinds = 9;
constexpr int kDishes = 500;
constexpr int kTiles = 25;
constexpr int kPages = (kDishes + kTiles - 2) / (kTiles - 1); // 21
const char *const kWho = "bench_serverroad";

struct Fixture
{
    bench::WindowFixture local;
    bench::ServerBench server;
};

void fillLocal(bench::WindowFixture &f)
{
    f.fillEveryDatabase(kWho, {u"ST"_s, u"TS"_s}, [&](engine::DataSession &s) {
        bench::fillMenuBook(kWho, s, kKinds, kDishes);
        s.closeAll();
    });
}

Fixture &fixture()
{
    static Fixture *f = nullptr;
    if (f)
        return *f;
    f = new Fixture;
    fillLocal(f->local);
    f->server.start(kWho, *f->local.db, {u"GOODS"_s, u"TSMENU"_s, u"TSMMK"_s, u"TSMMG"_s});
    // Closed and the server stopped at the end of the run, before the runtime's connections go (they were made
    // after this is registered).
    std::atexit([] { delete f; });
    framework::setCurrentDatabase(f->local.db.get());
    touchkit::registerWindows();
    return *f;
}

// --- the statements of the fill by hand -------------------------------------------------------------------------

const QByteArray kBook = QByteArrayLiteral("A         ");
const char *const kDishList = "tsmno, kpkno, pkno, goodno, goodname2, listprice, tsgcolor, tsgbcolor, tsgfont";

// On the SQLite C API: one price look-up per dish, as a seek on the goods' index.
void fillByHandLocal(sqlite3 *h)
{
    using Statement = bench::HandStatement;
    Statement kinds(h, "SELECT count(*) FROM TSMMK WHERE tsmno = ?", kWho);
    kinds.bind(1, kBook);
    sqlite3_step(kinds.st);
    Statement kindPage(h,
                       "SELECT tsmno, pkno, mkdname, tskcolor, tskbcolor, tskfont FROM TSMMK WHERE tsmno = ? "
                       "ORDER BY line_no, recno LIMIT 24 OFFSET 0",
                       kWho);
    kindPage.bind(1, kBook);
    while (sqlite3_step(kindPage.st) == SQLITE_ROW) {
    }
    Statement dishes(h, "SELECT count(*) FROM TSMMG WHERE tsmno = ? AND kpkno = 1", kWho);
    dishes.bind(1, kBook);
    sqlite3_step(dishes.st);
    Statement look(h, "SELECT tskcolor, tskfont FROM TSMMK WHERE tsmno = ? AND pkno = 1 ORDER BY recno LIMIT 1", kWho);
    look.bind(1, kBook);
    sqlite3_step(look.st);
    const QByteArray page = QByteArray("SELECT ") + kDishList +
                            " FROM TSMMG WHERE tsmno = ? AND kpkno = 1 ORDER BY line_no, recno LIMIT 24 OFFSET 0";
    Statement dishPage(h, page.constData(), kWho);
    dishPage.bind(1, kBook);
    std::vector<QByteArray> goods;
    while (sqlite3_step(dishPage.st) == SQLITE_ROW)
        goods.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(dishPage.st, 3)),
                           sqlite3_column_bytes(dishPage.st, 3));
    Statement price(h, "SELECT listprice FROM GOODS WHERE goodno = ? ORDER BY recno LIMIT 1", kWho);
    for (QByteArray &g : goods) {
        g = g.trimmed();
        price.bind(1, g);
        sqlite3_step(price.st);
        sqlite3_reset(price.st);
    }
    if (goods.size() != size_t(kTiles - 1))
        bench::die(kWho, u"the first page by hand"_s);
}

// Through libpq: the same statements, the prices in one IN list.
PGresult *execByHand(pg_conn *c, const char *sql, const std::vector<QByteArray> &params)
{
    std::vector<const char *> values;
    for (const QByteArray &p : params)
        values.push_back(p.constData());
    PGresult *r = PQexecParams(c, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        bench::die(kWho, QString::fromUtf8(PQresultErrorMessage(r)));
    return r;
}

void fillByHandServer(pg_conn *c)
{
    PQclear(execByHand(c, "SELECT count(*) FROM ts_tsmmk WHERE tsmno = $1", {kBook}));
    PQclear(execByHand(c,
                       "SELECT tsmno, pkno, mkdname, tskcolor, tskbcolor, tskfont FROM ts_tsmmk WHERE tsmno = $1 "
                       "ORDER BY line_no, recno LIMIT $2 OFFSET $3",
                       {kBook, "24", "0"}));
    PQclear(execByHand(c, "SELECT count(*) FROM ts_tsmmg WHERE tsmno = $1 AND kpkno = $2", {kBook, "1"}));
    PQclear(execByHand(c,
                       "SELECT tskcolor, tskfont FROM ts_tsmmk WHERE tsmno = $1 AND pkno = $2 ORDER BY recno LIMIT 1",
                       {kBook, "1"}));
    const QByteArray page = QByteArray("SELECT ") + kDishList +
                            " FROM ts_tsmmg WHERE tsmno = $1 AND kpkno = $2 ORDER BY line_no, recno LIMIT $3 OFFSET $4";
    PGresult *dishes = execByHand(c, page.constData(), {kBook, "1", "24", "0"});
    std::vector<QByteArray> goods;
    QByteArray marks;
    for (int i = 0; i < PQntuples(dishes); ++i) {
        goods.emplace_back(QByteArray(PQgetvalue(dishes, i, 3)).trimmed());
        marks += (i ? ", $" : "$") + QByteArray::number(i + 1);
    }
    PQclear(dishes);
    if (goods.size() != size_t(kTiles - 1))
        bench::die(kWho, u"the first page by hand"_s);
    const QByteArray prices = "SELECT goodno, listprice FROM st_goods WHERE goodno IN (" + marks + ") ORDER BY recno";
    PQclear(execByHand(c, prices.constData(), goods));
}

void tileFill(benchmark::State &state, bool server)
{
    Fixture &f = fixture();
    runtime::Settings::instance().setMark(u'1', 88, 1, server ? u"1"_s : u"0"_s);
    auto *w = new touchkit::tsorder(nullptr, kTiles, kTiles, kTiles);
    if (!w->open() || w->psqlquery != server)
        bench::die(kWho, u"tsorder did not open on its road"_s);
    QCoreApplication::processEvents();
    auto *menu = w->container(u"menuctn"_s)->tileAs<touchkit::mmenubtn>(1);
    double window = 0, floor = 0;
    for (auto _ : state) {
        bool ok = false;
        const double t = bench::paintedAfter(w, [&] { ok = touchkit::touchMenu(*w, *menu); });
        state.SetIterationTime(t);
        window += t;
        if (!ok || w->ptsgpage != kPages || w->ptskpage != 1)
            bench::die(kWho, u"the fill gave %1 pages (%2)"_s.arg(w->ptsgpage).arg(bench::QuietAnswers::lastText()));
        const auto start = std::chrono::steady_clock::now();
        if (server)
            fillByHandServer(f.server.hand);
        else
            fillByHandLocal(f.local.db->handle());
        floor += bench::secondsSince(start);
    }
    bench::reportFloor(state, window, floor);
    w->release();
}

const bool kRegistered = [] {
    bench::registerTimed(
        "tileFillLocal", [](benchmark::State &s) { tileFill(s, false); }, 50);
    bench::registerTimed(
        "tileFillServer", [](benchmark::State &s) { tileFill(s, true); }, 50);
    return true;
}();

} // namespace
