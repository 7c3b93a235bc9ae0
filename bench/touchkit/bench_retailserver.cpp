// One retail goods touch on the demo retail host tsretail (offscreen) among 10,000 goods, on a sale of 100 lines,
// customer C01, "三聯" with the tax base from the lines' goods (5/394 and 3/386 "!"), until the host's paint of its
// refreshed totals:
// - retailTouchLocal: the tile thobj on the local tables, beside the touch's statements by hand on the SQLite C API
//   (the stop-sale row, the open-price mark, the customer, the goods and its touch fields, its level prices, the
//   101 lines' tax flags in one statement, the current line's goods name);
// - retailTouchServer: the tile thobjs on a PostgreSQL server of the program's own (a Unix socket, started and
//   stopped by the program; the server's tables made by the schema statements and filled from the local ones),
//   beside the same statements by hand through libpq on a connection of their own (thobjs reads no open-price mark).
// Counters "floor_ms" (by hand, per iteration) and "x_floor" (the host's time over it). The peak resident size is
// printed at the end.
#include "benchserver.h"
#include "handfloor.h"
#include "retailgoods.h"
#include "windowbench.h"

#include "database/builders.h"
#include "database/serverschema.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "runtime/sqlaccess.h"
#include "support/pgserver.h"
#include "support/servertables.h"
#include "touchkit/host/tshost.h"
#include "touchkit/menubook/tiles.h"
#include "touchkit/retail/goodstiles.h"
#include "touchkit/retail/tsretail.h"
#include "touchkit/touchkitwindows.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 10'000;
constexpr int kLines = 100;
constexpr int kTiles = 12;
const char *const kWho = "bench_retailserver";
const QByteArray kCustomer = QByteArrayLiteral("C01");

struct Fixture
{
    bench::WindowFixture local;
    bench::ServerBench server;
};

void fillLocal(bench::WindowFixture &f)
{
    f.fillEveryDatabase(kWho, {u"ST"_s, u"TS"_s}, [&](engine::DataSession &s) {
        bench::fillRetailGoods(kWho, s, kGoods);
        const int ctmno = bench::fieldAt(kWho, s, u"CTM"_s, u"ctmno"_s);
        const int outside = bench::fieldAt(kWho, s, u"CTM"_s, u"outside"_s);
        bench::fillTable(kWho, s, u"CTM"_s, 1, [&](QVariantList &row, int) {
            row[ctmno] = QString::fromLatin1(kCustomer);
            row[outside] = bench::num(1);
        });
        const int tradeno = bench::fieldAt(kWho, s, u"TOUTP"_s, u"tradeno"_s);
        const int imaxno = bench::fieldAt(kWho, s, u"TOUTP"_s, u"imaxno"_s);
        bench::fillTable(kWho, s, u"TOUTP"_s, 1, [&](QVariantList &row, int) {
            row[tradeno] = u"0000000001"_s;
            row[imaxno] = bench::num(kLines);
        });
        bench::fillRetailLines(kWho, s, kLines, [](int i) { return (i * 491 + 7) % kGoods; });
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
    f->server.start(kWho, *f->local.db,
                    {u"GOODS"_s, u"TSGOODS"_s, u"CTM"_s, u"ENDSALES"_s, u"CGITEM"_s, u"BOM"_s, u"BITEM"_s});
    std::atexit([] { delete f; });
    framework::setCurrentDatabase(f->local.db.get());
    touchkit::registerWindows();
    runtime::Settings::instance().setMark(u'5', 394, 1, u"!"_s);
    runtime::Settings::instance().setMark(u'3', 386, 1, u"!"_s);
    return *f;
}

// --- the touch's statements by hand -----------------------------------------------------------------------------

// Each look-up of one key, as the touch runs it: its text on the local tables and on the server.
struct Lookup
{
    const char *local, *server;
    bool byCustomer;
};
const Lookup kLookups[] = {
    {"SELECT gmark, besdate, eesdate FROM ENDSALES WHERE goodno = ? ORDER BY recno LIMIT 1",
     "SELECT gmark, besdate, eesdate FROM st_endsales WHERE goodno = $1 ORDER BY recno LIMIT 1", false},
    {"SELECT pgmark FROM TSGOODS WHERE goodno = ? ORDER BY recno LIMIT 1", nullptr, false},
    {"SELECT outside, discrate FROM CTM WHERE ctmno = ? ORDER BY recno LIMIT 1",
     "SELECT outside, discrate FROM st_ctm WHERE ctmno = $1 ORDER BY recno LIMIT 1", true},
    {"SELECT goodno, gbarcode, goodname, kindno, photopath, listprice, discrate, cost, scost, quantity, safeqty, "
     "stopmark FROM GOODS WHERE goodno = ? ORDER BY recno LIMIT 1",
     "SELECT goodno, gbarcode, goodname, kindno, photopath, listprice, discrate, cost, scost, quantity, safeqty, "
     "stopmark FROM st_goods WHERE goodno = $1 ORDER BY recno LIMIT 1",
     false},
    {"SELECT * FROM TSGOODS WHERE goodno = ? ORDER BY recno LIMIT 1",
     "SELECT * FROM ts_tsgoods WHERE goodno = $1 ORDER BY recno LIMIT 1", false},
    {"SELECT listprice1, listprice2, listprice3, listprice4, listprice5 FROM GOODS WHERE goodno = ? ORDER BY recno "
     "LIMIT 1",
     "SELECT listprice1, listprice2, listprice3, listprice4, listprice5 FROM st_goods WHERE goodno = $1 ORDER BY "
     "recno LIMIT 1",
     false},
    {"SELECT goodname FROM GOODS WHERE goodno = ? ORDER BY recno LIMIT 1",
     "SELECT goodno, goodname FROM st_goods WHERE goodno IN ($1) ORDER BY recno", false},
};

void touchByHandLocal(sqlite3 *h, const QByteArray &code, const std::vector<QByteArray> &lines)
{
    for (const Lookup &l : kLookups) {
        bench::HandStatement st(h, l.local, kWho);
        st.bind(1, l.byCustomer ? kCustomer : code);
        sqlite3_step(st.st);
    }
    QByteArray json = "[";
    for (const QByteArray &g : lines)
        json += '"' + g + "\",";
    json += '"' + code + "\"]";
    bench::HandStatement flags(
        h,
        "SELECT j.value, t.notaxmk, t.zmark, t.staxmk, t.shmark, t.stax FROM json_each(?) j LEFT JOIN TSGOODS t ON "
        "t.goodno = j.value",
        kWho);
    flags.bind(1, json);
    int rows = 0;
    while (sqlite3_step(flags.st) == SQLITE_ROW)
        ++rows;
    benchmark::DoNotOptimize(rows);
}

void execByHand(pg_conn *c, const char *sql, const std::vector<QByteArray> &params)
{
    std::vector<const char *> values;
    for (const QByteArray &p : params)
        values.push_back(p.constData());
    PGresult *r = PQexecParams(c, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        bench::die(kWho, QString::fromUtf8(PQresultErrorMessage(r)));
    PQclear(r);
}

void touchByHandServer(pg_conn *c, const QByteArray &code, const std::vector<QByteArray> &lines)
{
    for (const Lookup &l : kLookups)
        if (l.server)
            execByHand(c, l.server, {l.byCustomer ? kCustomer : code});
    std::vector<QByteArray> keys = lines;
    keys.push_back(code);
    QByteArray marks;
    for (size_t i = 0; i < keys.size(); ++i)
        marks += (i ? ", $" : "$") + QByteArray::number(qsizetype(i + 1));
    const QByteArray flags = "SELECT goodno, notaxmk, staxmk, shmark, zmark, stax FROM ts_tsgoods WHERE goodno IN (" +
                             marks + ") ORDER BY recno";
    execByHand(c, flags.constData(), keys);
}

void retailTouch(benchmark::State &state, bool server)
{
    Fixture &f = fixture();
    auto *w = new touchkit::retail::tsretail(nullptr, 6, kTiles, server ? u"thobjs"_s : u"thobj"_s);
    if (!w->open())
        bench::die(kWho, u"tsretail did not open"_s);
    w->setPcondflag(framework::CondEditing);
    for (const auto &[name, text] : {std::pair{u"getkey11"_s, u"三聯"_s}, std::pair{u"fgetkey2"_s, u"C01"_s}})
        if (auto *box = w->findChild<QWidget *>(name))
            if (auto *edit = box->findChild<QLineEdit *>())
                edit->setText(text);
    QCoreApplication::processEvents();
    engine::ViewCursor *lines = w->session()->viewCursor(u"opitem_v"_s);
    engine::ViewCursor *header = w->session()->viewCursor(u"outp_v"_s);
    if (lines->rowCount() != kLines)
        bench::die(kWho, u"the sale shows %1 lines"_s.arg(lines->rowCount()));
    std::vector<QByteArray> stored;
    for (int row = 0; row < kLines; ++row)
        stored.push_back(lines->valueAt(row, lines->fieldIndex(u"goodno"_s)).toString().trimmed().toUtf8());
    double window = 0, floor = 0;
    int n = 0;
    for (auto _ : state) {
        auto *tile = w->container(u"goodctn"_s)->tileAs<touchkit::retail::GoodsTile>(1 + n++ % kTiles);
        touchkit::retail::TouchResult r;
        const double t = bench::paintedAfter(w, [&] { r = tile->touch(); });
        state.SetIterationTime(t);
        window += t;
        if (!r.written || lines->rowCount() != kLines + 1)
            bench::die(kWho, u"the touch wrote no line (%1)"_s.arg(bench::QuietAnswers::lastText()));
        // The line given back, untimed: the sale stays at 100 lines.
        lines->last();
        lines->deleteRow();
        QString error;
        header->setValue(header->fieldIndex(u"imaxno"_s), kLines, &error);
        const QByteArray code = tile->pgoodno.trimmed().toUtf8();
        const auto start = std::chrono::steady_clock::now();
        if (server)
            touchByHandServer(f.server.hand, code, stored);
        else
            touchByHandLocal(f.local.db->handle(), code, stored);
        floor += bench::secondsSince(start);
    }
    bench::reportFloor(state, window, floor);
    w->release();
}

const bool kRegistered = [] {
    bench::registerTimed(
        "retailTouchLocal", [](benchmark::State &s) { retailTouch(s, false); }, 50);
    bench::registerTimed(
        "retailTouchServer", [](benchmark::State &s) { retailTouch(s, true); }, 50);
    return true;
}();

} // namespace
