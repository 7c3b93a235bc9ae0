// A dish touch on the demo touch host tsorder (bench/touchkit/menufill.h's book of 50 dishes) with an order of 500
// lines and the five promotion kinds switched on (8/362 … 8/366 "1"), every kind with a row for the dish inside its
// window (offscreen; the pickers answered by a script that takes nothing):
// - `dishTouchOn500Lines`: DishOrder::touch on the dish's tile until the host's next paint: the dish row, its kind,
//   its goods, the line appended, the time-limited sale (passes), the time-limited promotion (reprices), the
//   quantity promotion (its add-on offered), the threshold promotion (reprices), the companion promotion (its five
//   companions offered), the totals refreshed, the grid on the line. Beside it the same reads by hand on the SQLite C
//   API with the arithmetic over the 500 lines held in memory (the counted quantities, the spent amount, the totals
//   and the tax): counter "floor_ms" and "x_floor". The line the touch wrote is taken back after each (untimed).
// - `order500LinesSaved`: New, 500 lines (untimed), Save until painted; beside it the documents' floor of a save
//   (the header and its lines inserted by hand in one transaction, read back).
#include "documentfloor.h"
#include "handfloor.h"
#include "menufill.h"
#include "windowbench.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "touchkit/host/tshost.h"
#include "touchkit/menubook/dishorder.h"
#include "touchkit/promotions/promotionpass.h"
#include "touchkit/touchkitwindows.h"
#include "touchkit/tsorder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>

#include <sqlite3.h>

#include <chrono>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDishes = 50;
constexpr int kLines = 500;
constexpr int kCompanions = 5;
const char *const kWho = "bench_dishorder";

QVariant money(int whole)
{
    return QVariant::fromValue(engine::Decimal::fromInt(whole));
}

// Every promotion row's window: all the years of the run, the whole day, every day (day flags 0).
void window(QVariantList &row, engine::DataSession &s, const QString &table)
{
    row[bench::fieldAt(kWho, s, table, u"tsmno"_s)] = u"A"_s;
    row[bench::fieldAt(kWho, s, table, u"gpkno"_s)] = bench::num(1);
    row[bench::fieldAt(kWho, s, table, u"begdate"_s)] = QDate(2000, 1, 1);
    row[bench::fieldAt(kWho, s, table, u"enddate"_s)] = QDate(2099, 12, 31);
    row[bench::fieldAt(kWho, s, table, u"endhour"_s)] = bench::num(23);
    row[bench::fieldAt(kWho, s, table, u"endmin"_s)] = bench::num(59);
}

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    f.fillEveryDatabase(kWho, {u"ST"_s, u"TS"_s}, [](engine::DataSession &s) {
        bench::fillMenuBook(kWho, s, 1, kDishes);
        // The five kinds for dish 1: the sale at its own price, the promotion at 90, the quantity promotion's add-on
        // (dish 2) from 1 portion, the threshold at 100 and the companion promotion of dishes 2 … 6.
        bench::fillTable(kWho, s, u"PROMOTION3"_s, 1, [&](QVariantList &row, int) { window(row, s, u"PROMOTION3"_s); });
        bench::fillTable(kWho, s, u"PROMOTION1"_s, 1, [&](QVariantList &row, int) {
            window(row, s, u"PROMOTION1"_s);
            row[bench::fieldAt(kWho, s, u"PROMOTION1"_s, u"promprice"_s)] = money(90);
        });
        bench::fillTable(kWho, s, u"PROMOTION2"_s, 1, [&](QVariantList &row, int) {
            window(row, s, u"PROMOTION2"_s);
            row[bench::fieldAt(kWho, s, u"PROMOTION2"_s, u"promprice"_s)] = money(20);
            row[bench::fieldAt(kWho, s, u"PROMOTION2"_s, u"tsmno2"_s)] = u"A"_s;
            row[bench::fieldAt(kWho, s, u"PROMOTION2"_s, u"gpkno2"_s)] = bench::num(2);
            row[bench::fieldAt(kWho, s, u"PROMOTION2"_s, u"tradeqty"_s)] = money(1);
            row[bench::fieldAt(kWho, s, u"PROMOTION2"_s, u"tradeqty2"_s)] = money(1);
        });
        bench::fillTable(kWho, s, u"PROMOTION4"_s, 1, [&](QVariantList &row, int) {
            window(row, s, u"PROMOTION4"_s);
            row[bench::fieldAt(kWho, s, u"PROMOTION4"_s, u"promprice"_s)] = money(80);
            row[bench::fieldAt(kWho, s, u"PROMOTION4"_s, u"dstype"_s)] = bench::num(2);
            row[bench::fieldAt(kWho, s, u"PROMOTION4"_s, u"setamo"_s)] = money(100);
        });
        bench::fillTable(kWho, s, u"PROMOTION5"_s, kCompanions, [&](QVariantList &row, int i) {
            window(row, s, u"PROMOTION5"_s);
            row[bench::fieldAt(kWho, s, u"PROMOTION5"_s, u"promno"_s)] = u"P1"_s;
            row[bench::fieldAt(kWho, s, u"PROMOTION5"_s, u"line_no"_s)] = bench::num(i + 1);
            row[bench::fieldAt(kWho, s, u"PROMOTION5"_s, u"tsmno2"_s)] = u"A"_s;
            row[bench::fieldAt(kWho, s, u"PROMOTION5"_s, u"gpkno2"_s)] = bench::num(i + 2);
            row[bench::fieldAt(kWho, s, u"PROMOTION5"_s, u"tradeqty"_s)] = money(1);
            row[bench::fieldAt(kWho, s, u"PROMOTION5"_s, u"tradeqty2"_s)] = money(1);
            row[bench::fieldAt(kWho, s, u"PROMOTION5"_s, u"promdis"_s)] = money(90);
        });
    });
    runtime::Settings::instance().setMark(u'8', 362, 5, u"11111"_s);
    runtime::env().setClock([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
    framework::setCurrentDatabase(f.db.get());
    touchkit::registerWindows();
    bench::answerQuietly();
    return f;
}

// The screens and pickers of the run: nothing chosen, nothing taken.
class Declining : public touchkit::DishScreens, public touchkit::promotions::PromotionPickers
{
public:
    std::optional<touchkit::ChoiceState> choose(const QString &, const touchkit::ChoiceScreenCall &) override
    {
        return std::nullopt;
    }
    touchkit::promotions::AddOnAnswer getitemg(const touchkit::promotions::AddOnOffer &) override { return {}; }
    std::vector<touchkit::promotions::CompanionRow>
    gettsmenui2(const std::vector<touchkit::promotions::CompanionRow> &rows) override
    {
        return rows;
    }
};

touchkit::tsorder *openHost()
{
    auto *w = new touchkit::tsorder;
    if (!w->open())
        bench::die(kWho, u"tsorder did not open"_s);
    QCoreApplication::processEvents();
    return w;
}

// New and 500 lines of dishes 2 … 50 by the host's line routine.
void orderOf500(touchkit::tsorder *w)
{
    if (!w->newOrder())
        bench::die(kWho, u"New refused"_s);
    for (int i = 0; i < kLines; ++i) {
        touchkit::OrderLine line;
        line.goodno = bench::goodsCode(1 + i % (kDishes - 1));
        line.goodname2 = u"菜%1"_s.arg(2 + i % (kDishes - 1));
        line.tsmno = u"A"_s;
        line.tskno = 1;
        line.tsgno = 2 + i % (kDishes - 1);
        line.saleprice = engine::Decimal::fromInt(100 + i % 50);
        if (!w->appendLine(line))
            bench::die(kWho, u"line %1 refused"_s.arg(i + 1));
    }
}

// --- the dish touch by hand ---------------------------------------------------------------------------------------

using Statement = bench::HandStatement;

// A line of the order as held in memory: the fields the pass and the totals read.
struct HeldLine
{
    int tsgno = 0, group = 0;
    qint64 qty = 0, price = 0; // quantity × 1000, unit price × 10000
    QByteArray okind, gnote15;
};

// The dish touch's reads by hand, one statement each as the touch needs them, and its arithmetic over the lines.
void touchByHand(sqlite3 *h, const std::vector<HeldLine> &lines)
{
    const auto one = [&](const char *sql, std::initializer_list<QByteArray> texts, std::initializer_list<int> ints) {
        Statement st(h, sql, kWho);
        int i = 1;
        for (const QByteArray &t : texts)
            st.bind(i++, t);
        for (int v : ints)
            sqlite3_bind_int(st.st, i++, v);
        int rows = 0;
        while (sqlite3_step(st.st) == SQLITE_ROW)
            ++rows;
        return rows;
    };
    one("SELECT stopmark, tstqty, sizeqty, pakmark, pakqty, kbmark, nosmark, notdis, cost FROM TSMMG WHERE tsmno = ? "
        "AND kpkno = ? AND pkno = ? ORDER BY recno LIMIT 1",
        {"A"}, {1, 1});
    one("SELECT tstqty FROM TSMMK WHERE tsmno = ? AND pkno = ? ORDER BY recno LIMIT 1", {"A"}, {1});
    one("SELECT listprice, cost, scost FROM GOODS WHERE goodno = ? ORDER BY recno LIMIT 1",
        {bench::goodsCode(0).toUtf8()}, {});
    one("SELECT holdate FROM HOLITEM WHERE holdate = ? LIMIT 1", {"2026-06-01"}, {});
    for (const char *table : {"PROMOTION3", "PROMOTION1", "PROMOTION2", "PROMOTION4", "PROMOTION5"}) {
        const QByteArray sql = "SELECT * FROM " + QByteArray(table) + " WHERE tsmno = ? AND gpkno = ? ORDER BY recno";
        one(sql.constData(), {"A"}, {1});
    }
    one("SELECT goodno, goodname2, listprice, kpkno, mkdname FROM TSMMG WHERE tsmno = ? AND pkno = ? ORDER BY recno "
        "LIMIT 1",
        {"A"}, {2});
    one("SELECT cost FROM GOODS WHERE goodno = ? ORDER BY recno LIMIT 1", {bench::goodsCode(1).toUtf8()}, {});
    one("SELECT * FROM PROMOTION5 WHERE promno = ? ORDER BY line_no, recno", {"P1"}, {});
    for (int c = 0; c < kCompanions; ++c)
        one("SELECT goodno, goodname2, listprice, kpkno, mkdname FROM TSMMG WHERE tsmno = ? AND pkno = ? ORDER BY "
            "recno LIMIT 1",
            {"A"}, {c + 2});
    // The counted quantity (twice), the spent amount without the dish's group, the totals and the tax.
    qint64 counted = 0, spent = 0, amount = 0, discount = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (const HeldLine &l : lines)
            if (l.tsgno == 1 && l.okind.isEmpty() && l.gnote15 != "Y")
                counted += l.qty;
    for (const HeldLine &l : lines) {
        const qint64 a = (l.qty * l.price + 5'000'000) / 10'000'000;
        if (l.group != 501)
            spent += a;
        amount += a;
        if (l.okind == "折")
            discount += a;
    }
    const qint64 tax = (amount * 5 + 50) / 100;
    benchmark::DoNotOptimize(counted + spent + amount + discount + tax);
}

void dishTouch(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    touchkit::tsorder *w = openHost();
    orderOf500(w);
    std::vector<HeldLine> held;
    for (int i = 0; i < kLines; ++i)
        held.push_back({2 + i % (kDishes - 1), i + 1, 1000, qint64(100 + i % 50) * 10000, {}, {}});
    held.push_back({1, kLines + 1, 1000, 90 * 10000, "促", {}});
    Declining pickers;
    touchkit::DishTouch tile{bench::goodsCode(0), u"菜1"_s, u"A"_s, {}, 1, 1};
    engine::ViewCursor *lines = w->session()->viewCursor(u"opitem_v"_s);
    double window = 0, floor = 0;
    for (auto _ : state) {
        bool ok = false;
        const double t = bench::paintedAfter(w, [&] {
            touchkit::DishOrder order(*w, pickers, pickers);
            ok = order.touch(tile);
        });
        if (!ok || lines->rowCount() != kLines + 1)
            bench::die(kWho,
                       u"the touch left %1 lines (%2)"_s.arg(lines->rowCount()).arg(bench::QuietAnswers::lastText()));
        state.SetIterationTime(t);
        window += t;
        lines->last();
        lines->deleteRow();
        const auto start = std::chrono::steady_clock::now();
        touchByHand(f.db->handle(), held);
        floor += bench::secondsSince(start);
    }
    bench::reportFloor(state, window, floor);
    w->release();
}

void saved500Lines(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    touchkit::tsorder *w = openHost();
    documents::DocumentKindRules kind;
    kind.headerTable = u"TOUTP"_s;
    kind.itemTable = u"TOPITEM"_s;
    bench::DocumentFloor hand(*f.db, kind, u"tradeqty"_s);
    double window = 0, floor = 0;
    for (auto _ : state) {
        orderOf500(w);
        engine::ViewCursor *header = w->session()->viewCursor(u"outp_v"_s);
        const QString number = header->value(header->fieldIndex(u"tradeno"_s)).toString();
        bool ok = false;
        const double t = bench::paintedAfter(w, [&] { ok = w->saveOrder(); });
        if (!ok)
            bench::die(kWho, u"the save failed (%1)"_s.arg(bench::QuietAnswers::lastText()));
        state.SetIterationTime(t);
        window += t;
        hand.takeNew(number);
        hand.takeEdited(number);
        floor += hand.run(u"X"_s + number.mid(1)).save;
    }
    bench::reportFloor(state, window, floor);
    w->release();
}

const bool kRegistered = [] {
    bench::registerTimed("dishTouchOn500Lines", dishTouch, 50);
    bench::registerTimed("order500LinesSaved", saved500Lines, 5);
    return true;
}();

} // namespace
