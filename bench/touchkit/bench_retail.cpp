// The demo retail host tsretail among 100,000 goods (offscreen), under 5/394 "!" (the tax base from every line's
// goods' tax flags) and "三聯":
// - a touch on a goods tile of a sale of 990 lines, until the host's paint of its refreshed totals; beside it the
//   statements by hand on the SQLite C API that the touch needs (the stop-sale row, the open-price mark, the
//   customer, the goods and its touch fields, its level prices, the 990 lines' tax flags in one statement) and the
//   sums over the lines: counter "floor_ms" and the window's time over it, "x_floor";
// - 200 touches in a row on a new sale (each a new line of another goods), until painted after the last, beside the
//   same statements by hand 200 times over the growing lines.
// Each figure is wall time; the peak resident size is printed at the end.
#include "handfloor.h"
#include "retailgoods.h"
#include "windowbench.h"

#include "database/builders.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/settings.h"
#include "touchkit/host/tshost.h"
#include "touchkit/menubook/tiles.h"
#include "touchkit/retail/goodstiles.h"
#include "touchkit/retail/tsretail.h"
#include "touchkit/touchkitwindows.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>

#include <sqlite3.h>

#include <chrono>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 100'000;
constexpr int kLines = 990;
constexpr int kRow = 200;
constexpr int kTiles = 12;
const char *const kWho = "bench_retail";

// The goods of line l of the stored sale.
int lineGoods(int l)
{
    return (l * 491 + 7) % kGoods;
}

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    f.fillEveryDatabase(kWho, {u"ST"_s, u"TS"_s}, [&](engine::DataSession &s) {
        bench::fillRetailGoods(kWho, s, kGoods);
        const int tradeno = bench::fieldAt(kWho, s, u"TOUTP"_s, u"tradeno"_s);
        const int imaxno = bench::fieldAt(kWho, s, u"TOUTP"_s, u"imaxno"_s);
        const int taxrate = bench::fieldAt(kWho, s, u"TOUTP"_s, u"taxrate"_s);
        bench::fillTable(kWho, s, u"TOUTP"_s, 1, [&](QVariantList &row, int) {
            row[tradeno] = u"0000000001"_s;
            row[imaxno] = bench::num(kLines);
            row[taxrate] = bench::num(5);
        });
        bench::fillRetailLines(kWho, s, kLines, [](int i) { return lineGoods(i); });
        s.closeAll();
    });
    framework::setCurrentDatabase(f.db.get());
    touchkit::registerWindows();
    runtime::Settings::instance().setMark(u'5', 394, 1, u"!"_s);
    return f;
}

// --- statements by hand on the SQLite C API ---------------------------------------------------------------------

using Statement = bench::HandStatement;

struct HandLine
{
    QByteArray goodno;
    double qty = 1, price = 0;
};

// One touch by hand: the goods' look-ups and the tax base over `lines` (the touch's line appended to them).
void touchByHand(sqlite3 *h, const QByteArray &code, std::vector<HandLine> &lines)
{
    for (const char *sql : {"SELECT gmark, besdate, eesdate FROM ENDSALES WHERE goodno = ? ORDER BY recno LIMIT 1",
                            "SELECT pgmark FROM TSGOODS WHERE goodno = ? ORDER BY recno LIMIT 1",
                            "SELECT outside, discrate FROM CTM WHERE ctmno = ? ORDER BY recno LIMIT 1",
                            "SELECT listprice1, listprice2, listprice3, listprice4, listprice5 FROM GOODS WHERE "
                            "goodno = ? ORDER BY recno LIMIT 1"}) {
        Statement st(h, sql, kWho);
        st.bind(1, code);
        sqlite3_step(st.st);
    }
    Statement goods(h,
                    "SELECT goodno, goodname, kindno, listprice, discrate, cost, scost, quantity, safeqty FROM GOODS "
                    "WHERE goodno = ? ORDER BY recno LIMIT 1",
                    kWho);
    goods.bind(1, code);
    double price = 0;
    if (sqlite3_step(goods.st) == SQLITE_ROW)
        price = sqlite3_column_double(goods.st, 3);
    Statement touch(h, "SELECT * FROM TSGOODS WHERE goodno = ? ORDER BY recno LIMIT 1", kWho);
    touch.bind(1, code);
    sqlite3_step(touch.st);
    lines.push_back({code, 1, price});
    QByteArray json = "[";
    for (const HandLine &l : lines)
        json += '"' + l.goodno + "\",";
    json.back() = ']';
    Statement flags(
        h, "SELECT j.value, t.notaxmk, t.zmark FROM json_each(?) j LEFT JOIN TSGOODS t ON t.goodno = j.value", kWho);
    flags.bind(1, json);
    double amount = 0, taxable = 0, zero = 0;
    size_t i = 0;
    while (sqlite3_step(flags.st) == SQLITE_ROW && i < lines.size()) {
        const double a = lines[i].qty * lines[i].price;
        amount += a;
        if (sqlite3_column_int(flags.st, 1) == 0)
            taxable += a;
        if (sqlite3_column_int(flags.st, 2) == 1)
            zero += a;
        ++i;
    }
    benchmark::DoNotOptimize(amount + (taxable - zero) * 0.05);
}

std::vector<HandLine> storedLines(sqlite3 *h)
{
    std::vector<HandLine> out;
    Statement st(h, "SELECT goodno, tradeqty, saleprice FROM TOPITEM WHERE tradeno = '0000000001' ORDER BY line_no",
                 kWho);
    while (sqlite3_step(st.st) == SQLITE_ROW)
        out.push_back({st.text(0).toUtf8(), sqlite3_column_double(st.st, 1), sqlite3_column_double(st.st, 2)});
    return out;
}

using bench::reportFloor;

touchkit::retail::tsretail *openHost()
{
    auto *w = new touchkit::retail::tsretail(nullptr, 6, kTiles);
    if (!w->open())
        bench::die(kWho, u"tsretail did not open"_s);
    w->setPcondflag(framework::CondEditing);
    if (auto *kind = w->findChild<QWidget *>(u"getkey11"_s))
        if (auto *box = kind->findChild<QLineEdit *>())
            box->setText(u"三聯"_s);
    QCoreApplication::processEvents();
    return w;
}

touchkit::retail::GoodsTile *tileOf(touchkit::retail::tsretail *w, int n)
{
    return w->container(u"goodctn"_s)->tileAs<touchkit::retail::GoodsTile>(n);
}

void touchOn990Lines(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    touchkit::retail::tsretail *w = openHost();
    engine::ViewCursor *lines = w->session()->viewCursor(u"opitem_v"_s);
    engine::ViewCursor *header = w->session()->viewCursor(u"outp_v"_s);
    if (lines->rowCount() != kLines)
        bench::die(kWho, u"the sale shows %1 lines"_s.arg(lines->rowCount()));
    double window = 0, floor = 0;
    int n = 0;
    for (auto _ : state) {
        touchkit::retail::GoodsTile *tile = tileOf(w, 1 + n++ % kTiles);
        touchkit::retail::TouchResult r;
        const double t = bench::paintedAfter(w, [&] { r = tile->touch(); });
        state.SetIterationTime(t);
        window += t;
        if (!r.written || lines->rowCount() != kLines + 1)
            bench::die(kWho, u"the touch wrote no line (%1)"_s.arg(bench::QuietAnswers::lastText()));
        // The line given back, untimed: the sale stays at 990 lines.
        lines->last();
        lines->deleteRow();
        QString error;
        header->setValue(header->fieldIndex(u"imaxno"_s), kLines, &error);
        std::vector<HandLine> hand = storedLines(f.db->handle());
        const auto start = std::chrono::steady_clock::now();
        touchByHand(f.db->handle(), tile->pgoodno.trimmed().toUtf8(), hand);
        floor += bench::secondsSince(start);
    }
    reportFloor(state, window, floor);
    w->release();
}

void touches200InARow(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    touchkit::retail::tsretail *w = openHost();
    double window = 0, floor = 0;
    for (auto _ : state) {
        w->undoOrder();
        if (!w->newOrder())
            bench::die(kWho, u"New refused"_s);
        const double t = bench::paintedAfter(w, [&] {
            for (int i = 0; i < kRow; ++i)
                tileOf(w, 1 + i % kTiles)->touch();
        });
        state.SetIterationTime(t);
        window += t;
        if (w->session()->viewCursor(u"opitem_v"_s)->rowCount() != kRow)
            bench::die(kWho,
                       u"the row of touches left %1 lines"_s.arg(w->session()->viewCursor(u"opitem_v"_s)->rowCount()));
        std::vector<HandLine> hand;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRow; ++i)
            touchByHand(f.db->handle(), tileOf(w, 1 + i % kTiles)->pgoodno.trimmed().toUtf8(), hand);
        floor += bench::secondsSince(start);
    }
    reportFloor(state, window, floor);
    w->undoOrder();
    w->release();
}

const bool kRegistered = [] {
    bench::registerTimed("touchOnASaleOf990Lines", touchOn990Lines, 20);
    bench::registerTimed("touches200InARow", touches200InARow, 3);
    return true;
}();

} // namespace
