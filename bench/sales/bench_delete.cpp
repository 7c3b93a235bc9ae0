// The delete of a 200-line sale through the sales window on a file of 10,000, then 200,000, then 1,000,000 stored
// sales (one line each, 1,000 goods in one warehouse), driven as the user drives it (offscreen):
// - each iteration saves a new sale of 200 lines through the window (untimed) under a number that sorts just after
//   the sale in the middle of the file, then presses Delete (answered yes) and times it until the window has
//   painted again, showing the sale that followed: the stock given back line by line, the lines and the header
//   removed in one transaction, the next sale and its lines read;
// - beside it, in the same iteration, the same delete written by hand on the SQLite C API (the floor): a sale of
//   200 lines stored by hand (untimed), then in one transaction its lines read, the warehouse and total stock given
//   back per line, the lines and the header deleted, and after the commit the next sale's header and lines read.
//   The floor's transactions lock what the program's does: BEGIN, its first write taking the main database's file
//   alone (BEGIN IMMEDIATE would lock and commit every attached file, through a super-journal).
// Counters: floor_ms, the floor's time, and x_floor, the ratio of the two over the repetition. A delete that costs
// the same at any depth of the file shows the same figures at the three sizes.

#include "windowbench.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/stdforms.h"
#include "runtime/settings.h"
#include "sales/output.h"
#include "sales/saleswindows.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QPushButton>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

constexpr const char *kWho = "bench_delete";
constexpr int kGoods = 1'000;
constexpr int kLines = 200;

using bench::num;

QString goodsCode(int i)
{
    return QString::asprintf("G%05d", i % kGoods);
}

QString saleNumber(int i)
{
    return QString::asprintf("A%07d", i);
}

struct Fixture : bench::WindowFixture
{
    int sales = 0;
};

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.fillStore(kWho, [&](engine::DataSession &s) {
        const int goodno = bench::fieldAt(kWho, s, u"GOODS"_s, u"goodno"_s),
                  quantity = bench::fieldAt(kWho, s, u"GOODS"_s, u"quantity"_s);
        bench::fillTable(kWho, s, u"GOODS"_s, kGoods, [&](QVariantList &row, int i) {
            row[goodno] = goodsCode(i);
            row[quantity] = num(1'000'000);
        });
        const int dStno = bench::fieldAt(kWho, s, u"DGOODS"_s, u"stno"_s),
                  dGood = bench::fieldAt(kWho, s, u"DGOODS"_s, u"goodno"_s),
                  dQty = bench::fieldAt(kWho, s, u"DGOODS"_s, u"quantity"_s);
        bench::fillTable(kWho, s, u"DGOODS"_s, kGoods, [&](QVariantList &row, int i) {
            row[dStno] = u"W1"_s;
            row[dGood] = goodsCode(i);
            row[dQty] = num(1'000'000);
        });
        const int cNo = bench::fieldAt(kWho, s, u"CTM"_s, u"ctmno"_s);
        bench::fillTable(kWho, s, u"CTM"_s, 10,
                         [&](QVariantList &row, int i) { row[cNo] = QString::asprintf("C%05d", i); });
        s.useTable(u"STOCK"_s)->append({u"W1"_s, u"總倉"_s});
    });
    runtime::Settings::instance().setMark(u'1', 241, 1, u"1"_s); // numbers typed
    runtime::Settings::instance().setMark(u'1', 104, 1, u"0"_s); // no activity log
    bench::answerQuietly();
    framework::setCurrentDatabase(f.db.get());
    sales::registerWindows();
    return f;
}

// The fixture with `n` stored sales of one line each; the benchmarks on fewer sales run first.
Fixture &withSales(int n)
{
    Fixture &f = fixture();
    if (f.sales > n)
        bench::die(kWho, u"a benchmark on fewer sales ran after one on more"_s);
    const int from = f.sales;
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s});
    const int hNo = bench::fieldAt(kWho, s, u"OUTP"_s, u"tradeno"_s),
              hCtm = bench::fieldAt(kWho, s, u"OUTP"_s, u"ctmno"_s),
              hSt = bench::fieldAt(kWho, s, u"OUTP"_s, u"stno"_s),
              hDate = bench::fieldAt(kWho, s, u"OUTP"_s, u"tradedate"_s);
    bench::fillTable(kWho, s, u"OUTP"_s, n - from, [&](QVariantList &row, int k) {
        row[hNo] = saleNumber(from + k);
        row[hCtm] = QString::asprintf("C%05d", (from + k) % 10);
        row[hSt] = u"W1"_s;
        row[hDate] = QDate(2020, 1, 1).addDays((from + k) % 2000);
    });
    const int lNo = bench::fieldAt(kWho, s, u"OPITEM"_s, u"tradeno"_s),
              lGood = bench::fieldAt(kWho, s, u"OPITEM"_s, u"goodno"_s),
              lQty = bench::fieldAt(kWho, s, u"OPITEM"_s, u"tradeqty"_s),
              lLine = bench::fieldAt(kWho, s, u"OPITEM"_s, u"line_no"_s);
    bench::fillTable(kWho, s, u"OPITEM"_s, n - from, [&](QVariantList &row, int k) {
        row[lNo] = saleNumber(from + k);
        row[lGood] = goodsCode(from + k);
        row[lQty] = num(1);
        row[lLine] = num(1);
    });
    if (!t.commit())
        bench::die(kWho, t.error());
    f.sales = n;
    return f;
}

// The hand-written floor on the connection's own handle.
class ByHand
{
public:
    explicit ByHand(sqlite3 *h) : m_h(h) {}

    void run(const char *sql)
    {
        char *message = nullptr;
        if (sqlite3_exec(m_h, sql, nullptr, nullptr, &message) != SQLITE_OK)
            bench::die(kWho, QString::fromUtf8(message));
    }
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_h, sql, -1, &st, nullptr) != SQLITE_OK)
            bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(m_h)));
        return st;
    }
    static void text(sqlite3_stmt *st, int i, const QByteArray &v)
    {
        sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    void done(sqlite3_stmt *st)
    {
        if (sqlite3_step(st) != SQLITE_DONE)
            bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(m_h)));
        sqlite3_reset(st);
    }

    // A sale of kLines lines stored with its stock moves, untimed.
    void store(const QByteArray &number)
    {
        run("BEGIN");
        sqlite3_stmt *h = prepare("INSERT INTO OUTP (tradeno, ctmno, stno, tradedate) VALUES (?, 'C00001', 'W1', "
                                  "'2025-06-23')");
        text(h, 1, number);
        done(h);
        sqlite3_finalize(h);
        sqlite3_stmt *l = prepare("INSERT INTO OPITEM (tradeno, line_no, goodno, tradeqty, saleprice) "
                                  "VALUES (?, ?, ?, 2000, 1000000)");
        sqlite3_stmt *d = prepare("UPDATE DGOODS SET quantity = quantity - 2000 WHERE stno = 'W1' AND goodno = ?");
        sqlite3_stmt *g = prepare("UPDATE GOODS SET quantity = quantity - 2000 WHERE goodno = ?");
        for (int i = 0; i < kLines; ++i) {
            const QByteArray goods = goodsCode(i * 3).toUtf8();
            text(l, 1, number);
            sqlite3_bind_int64(l, 2, (i + 1) * 10);
            text(l, 3, goods);
            done(l);
            text(d, 1, goods);
            done(d);
            text(g, 1, goods);
            done(g);
        }
        for (sqlite3_stmt *st : {l, d, g})
            sqlite3_finalize(st);
        run("COMMIT");
    }

    // The delete and the read of the sale that follows; seconds.
    double remove(const QByteArray &number)
    {
        const auto start = std::chrono::steady_clock::now();
        run("BEGIN");
        sqlite3_stmt *lines = prepare("SELECT goodno, tradeqty FROM OPITEM WHERE tradeno = ? ORDER BY recno");
        sqlite3_stmt *d = prepare("UPDATE DGOODS SET quantity = quantity + ? WHERE stno = 'W1' AND goodno = ?");
        sqlite3_stmt *g = prepare("UPDATE GOODS SET quantity = quantity + ? WHERE goodno = ?");
        text(lines, 1, number);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const QByteArray goods(reinterpret_cast<const char *>(sqlite3_column_text(lines, 0)),
                                   sqlite3_column_bytes(lines, 0));
            const qint64 quantity = sqlite3_column_int64(lines, 1);
            sqlite3_bind_int64(d, 1, quantity);
            text(d, 2, goods);
            done(d);
            sqlite3_bind_int64(g, 1, quantity);
            text(g, 2, goods);
            done(g);
        }
        for (sqlite3_stmt *st : {lines, d, g})
            sqlite3_finalize(st);
        for (const char *sql : {"DELETE FROM OPITEM WHERE tradeno = ?", "DELETE FROM OUTP WHERE tradeno = ?"}) {
            sqlite3_stmt *st = prepare(sql);
            text(st, 1, number);
            done(st);
            sqlite3_finalize(st);
        }
        run("COMMIT");
        // The sale that followed, and its lines.
        sqlite3_stmt *next = prepare("SELECT * FROM OUTP WHERE tradeno > ? ORDER BY tradeno, recno LIMIT 1");
        text(next, 1, number);
        QByteArray following;
        if (sqlite3_step(next) == SQLITE_ROW)
            following = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(next, 0)));
        sqlite3_finalize(next);
        sqlite3_stmt *its = prepare("SELECT * FROM OPITEM WHERE tradeno = ? ORDER BY line_no, recno");
        text(its, 1, following);
        while (sqlite3_step(its) == SQLITE_ROW) {
        }
        sqlite3_finalize(its);
        return bench::secondsSince(start);
    }

private:
    sqlite3 *m_h;
};

void saleOf200LinesDeleted(benchmark::State &state)
{
    Fixture &f = withSales(int(state.range(0)));
    const int middle = f.sales / 2;
    static int n = 0; // numbers go on across repetitions and sizes: a number used before would be refused as taken
    ByHand hand(f.db->handle());
    double window = 0, floor = 0;
    for (auto _ : state) {
        const int k = n++;
        // Just after the sale in the middle of the file: "A0500000ab" sorts between A0500000 and A0500001.
        const QString number = saleNumber(middle) + QChar(u'a' + k / 26 % 26) + QChar(u'a' + k % 26);
        auto *w = qobject_cast<sales::output *>(framework::createWindow(u"output"_s));
        if (!w || !w->open({14, 66}))
            bench::die(kWho, u"output did not open"_s);
        w->newDocument();
        engine::ViewCursor *h = w->session()->viewCursor(u"outp_v"_s);
        h->setValue(u"tradeno"_s, number);
        h->setValue(u"tradedate"_s, QDate(2025, 6, 23));
        w->findChild<QWidget *>(u"fgetkey2"_s)->setProperty("value", u"C00001"_s);
        w->customerLeft();
        engine::ViewCursor *d = w->session()->viewCursor(u"opitem_v"_s);
        for (int l = 0; l < kLines; ++l) {
            d->appendRow();
            d->setValue(u"line_no"_s, num(l + 1));
            d->setValue(u"goodno"_s, goodsCode(l * 3));
            d->setValue(u"saleprice"_s, num(100));
            d->setValue(u"tradeqty"_s, num(2));
        }
        w->recomputeAmount();
        if (!w->saveDocument())
            bench::die(kWho, u"the sale was not saved"_s);
        bench::paintedAfter(w, [] {}); // the window is on the screen when Delete is pressed
        const double seconds =
            bench::paintedAfter(w, [&] { w->toolbar()->button(framework::cmdmenu::Delete)->click(); });
        const QString shown = h->text(u"tradeno"_s).trimmed();
        if (f.db->scalar(u"SELECT COUNT(*) FROM OPITEM WHERE tradeno = ?"_s, {number}).toLongLong() != 0 ||
            shown != saleNumber(middle + 1))
            bench::die(kWho, u"the delete of %1 left its lines or shows %2"_s.arg(number, shown));
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.SetIterationTime(seconds);
        window += seconds;

        const QByteArray byHand = (saleNumber(middle) + u'z' + QChar(u'a' + k % 26)).toUtf8();
        hand.store(byHand);
        floor += hand.remove(byHand);
    }
    state.counters["floor_ms"] = floor * 1000.0 / double(state.iterations());
    state.counters["x_floor"] = floor > 0 ? window / floor : 0;
}
BENCHMARK(saleOf200LinesDeleted)
    ->Arg(10'000)
    ->Arg(200'000)
    ->Arg(1'000'000)
    ->ArgName("sales")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
