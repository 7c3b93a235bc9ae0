// The demo floor plan tsfloor over an area of 200 tables (20 × 10 tiles, every other one dining with an open order
// and a time bar), driven offscreen:
// - the area opened (its tiles made, placed and shown from their rows) until the first paint; beside it the area's
//   rows read by hand on the SQLite C API;
// - one repaint of all its tiles from their rows (the host's timer) until painted, beside the same read by hand;
// - a move of a dining table's order to a free table (source touched untimed, then the target and its question)
//   until painted, beside its statements by hand in one transaction (the two rows and the order read, the order
//   and both rows written); the next round moves it back;
// - a split of a free table into three pieces (the split window answered at once) until painted, beside its
//   statements by hand in one transaction; each split undone untimed.
// Each figure is wall time; the peak resident size is printed at the end.
#include "handfloor.h"
#include "windowbench.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"
#include "touchkit/floor/floorcommands.h"
#include "touchkit/floor/tablebtn.h"
#include "touchkit/floor/tsfloor.h"
#include "touchkit/touchkitwindows.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <sqlite3.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTables = 200;
const char *const kWho = "bench_floor";

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    f.openStore(kWho);
    bench::answerQuietly();
    QString err;
    if (!database::createMissingDatabases(*f.db, {}, &err))
        bench::die(kWho, err);
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"TS"_s});
    bench::fillTable(kWho, s, u"TSAREA"_s, 1, [&](QVariantList &row, int) {
        row[0] = u"A"_s;
        row[1] = bench::num(kTables);
    });
    const QStringList fields{u"areano"_s,   u"pkno"_s,    u"line_no"_s,  u"tableno"_s, u"tbtop"_s,
                             u"tbleft"_s,   u"tbwidth"_s, u"tbheight"_s, u"nowcond"_s, u"intime"_s,
                             u"inpeople"_s, u"tamount"_s, u"usetime"_s,  u"tbtype"_s};
    std::vector<int> at;
    for (const QString &name : fields)
        at.push_back(bench::fieldAt(kWho, s, u"TSTABLE"_s, name));
    bench::fillTable(kWho, s, u"TSTABLE"_s, kTables, [&](QVariantList &row, int i) {
        const bool dining = i % 2 == 0;
        row[at[0]] = u"A"_s;
        row[at[1]] = bench::num(i + 1);
        row[at[2]] = bench::num(i + 1);
        row[at[3]] = u"A%1"_s.arg(i + 1);
        row[at[4]] = bench::num(10 + i / 20 * 55);
        row[at[5]] = bench::num(10 + i % 20 * 65);
        row[at[6]] = bench::num(60);
        row[at[7]] = bench::num(50);
        row[at[8]] = dining ? u"用餐中"_s : QString();
        row[at[9]] = dining ? u"11:%1"_s.arg(i % 60, 2, 10, QChar(u'0')) : QString();
        row[at[10]] = bench::num(dining ? 4 : 0);
        row[at[11]] = bench::num(dining ? 1000 + i : 0);
        row[at[12]] = bench::num(120);
        row[at[13]] = bench::num(20);
    });
    const int tradeno = bench::fieldAt(kWho, s, u"TOUTP"_s, u"tradeno"_s);
    const int deskno = bench::fieldAt(kWho, s, u"TOUTP"_s, u"deskno"_s);
    bench::fillTable(kWho, s, u"TOUTP"_s, kTables / 2, [&](QVariantList &row, int i) {
        row[tradeno] = u"%1"_s.arg(i + 1, 10, 10, QChar(u'0'));
        row[deskno] = u"A%1"_s.arg(2 * i + 1);
    });
    s.closeAll();
    if (!t.commit())
        bench::die(kWho, t.error());
    framework::setCurrentDatabase(f.db.get());
    touchkit::registerWindows();
    return f;
}

using Statement = bench::HandStatement;

// The area's rows by hand, every field the tiles show.
int areaByHand(sqlite3 *h)
{
    Statement rows(h,
                   "SELECT recno, areano, tableno, tablename, tbfont, mtableno, nowcond, intime, btableno, opuser, "
                   "pkno, tbtype, tbpamt, mpkno, sonmark, dpmark, tablebind, usetime, inpeople, prncond, savemark, "
                   "opmark, line_no, tbtop, tbleft, tbwidth, tbheight, acttop, actleft, actwidth, actheight, "
                   "tamount, tbcolor FROM TSTABLE WHERE areano = 'A' ORDER BY line_no, recno",
                   kWho);
    int n = 0;
    while (sqlite3_step(rows.st) == SQLITE_ROW)
        ++n;
    return n;
}

void execByHand(sqlite3 *h, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK)
        bench::die(kWho, QString::fromUtf8(error));
}

// A move by hand: the target, the order and the source read, then the order and both rows written.
void moveByHand(sqlite3 *h, const QByteArray &from, const QByteArray &to)
{
    execByHand(h, "BEGIN IMMEDIATE");
    for (const QByteArray &sql :
         {"SELECT nowcond, tablebind FROM TSTABLE WHERE tableno = '" + to + "' ORDER BY recno LIMIT 1",
          "SELECT tradeno FROM TOUTP WHERE deskno = '" + from + "' ORDER BY recno LIMIT 1",
          "SELECT recno, nowcond, intime, inpeople, tamount FROM TSTABLE WHERE tableno = '" + from +
              "' ORDER BY recno LIMIT 1"}) {
        Statement s(h, sql.constData(), kWho);
        sqlite3_step(s.st);
    }
    execByHand(h, ("UPDATE TOUTP SET deskno = '" + to + "' WHERE deskno = '" + from + "'").constData());
    execByHand(
        h, ("UPDATE TSTABLE SET nowcond = '', intime = '', inpeople = 0, tamount = 0 WHERE tableno = '" + from + "'")
               .constData());
    execByHand(h, ("UPDATE TSTABLE SET nowcond = '用餐中', intime = '11:00', inpeople = 4, tamount = 10000000 "
                   "WHERE tableno = '" +
                   to + "'")
                      .constData());
    execByHand(h, "COMMIT");
}

// A split by hand: the mother and the area's keys read, two pieces inserted, the mother and imaxno written; then
// rolled back so every round splits the same table.
void splitByHand(sqlite3 *h)
{
    execByHand(h, "BEGIN IMMEDIATE");
    for (const char *sql : {"SELECT recno, dpmark, tablebind FROM TSTABLE WHERE areano = 'A' AND pkno = 2",
                            "SELECT recno, imaxno FROM TSAREA WHERE areano = 'A' ORDER BY recno LIMIT 1",
                            "SELECT pkno FROM TSTABLE WHERE areano = 'A' ORDER BY pkno DESC, recno LIMIT 1",
                            "SELECT line_no FROM TSTABLE WHERE areano = 'A' ORDER BY line_no DESC, recno LIMIT 1"}) {
        Statement s(h, sql, kWho);
        sqlite3_step(s.st);
    }
    execByHand(h, "INSERT INTO TSTABLE (areano, pkno, line_no, tableno, tbwidth, tbheight, mpkno, sonmark, dpmark, "
                  "tablebind) VALUES ('A', 9001, 9001, 'A2-1', 30, 50, 2, 1, 1, 2), "
                  "('A', 9002, 9002, 'A2-2', 30, 50, 2, 1, 1, 2)");
    execByHand(h, "UPDATE TSTABLE SET dpmark = 1, tablebind = 2, actwidth = 300000, mpkno = 2 WHERE areano = 'A' "
                  "AND pkno = 2");
    execByHand(h, "UPDATE TSAREA SET imaxno = imaxno + 2 WHERE areano = 'A'");
    execByHand(h, "ROLLBACK");
}

// The host with the split window answered at once by three pieces of the touched table.
class BenchFloor : public touchkit::tsfloor
{
public:
    std::optional<QString> callDialog(const QString &name, const QVariantList &args) override
    {
        if (name != u"sptable"_s)
            return QString();
        std::vector<touchkit::SplitPiece> pieces;
        for (int n = 0; n < 3; ++n) {
            touchkit::SplitPiece p;
            p.tableno = n == 0 ? args.value(0).toString() : args.value(0).toString() + u"-%1"_s.arg(n);
            p.left = engine::Decimal::fromInt(75 + 20 * n);
            p.top = engine::Decimal::fromInt(10);
            p.width = engine::Decimal::fromInt(20);
            p.height = engine::Decimal::fromInt(50);
            pieces.push_back(p);
        }
        return touchkit::splitReply(pieces);
    }
};

BenchFloor *openHost()
{
    auto *w = new BenchFloor;
    if (!w->open())
        bench::die(kWho, u"tsfloor did not open (%1)"_s.arg(bench::QuietAnswers::lastText()));
    QCoreApplication::processEvents();
    return w;
}

void touch(touchkit::tsfloor *w, int key)
{
    touchkit::TableTile *t = w->tile(key);
    if (!t)
        bench::die(kWho, u"no Tablebtn%1"_s.arg(key));
    t->execbtn()->click();
}

void openArea(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    BenchFloor *w = openHost();
    double window = 0, floor = 0;
    for (auto _ : state) {
        const double t = bench::paintedAfter(w, [&] { w->showArea(u"A"_s); });
        state.SetIterationTime(t);
        window += t;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto start = std::chrono::steady_clock::now();
        if (areaByHand(f.db->handle()) != kTables)
            bench::die(kWho, u"the area by hand"_s);
        floor += bench::secondsSince(start);
    }
    bench::reportFloor(state, window, floor);
    w->release();
}

void repaintAll(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    BenchFloor *w = openHost();
    double window = 0, floor = 0;
    for (auto _ : state) {
        const double t = bench::paintedAfter(w, [&] { w->repaintTiles(); });
        state.SetIterationTime(t);
        window += t;
        const auto start = std::chrono::steady_clock::now();
        areaByHand(f.db->handle());
        floor += bench::secondsSince(start);
    }
    bench::reportFloor(state, window, floor);
    w->release();
}

void moveThere(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    BenchFloor *w = openHost();
    double window = 0, floor = 0;
    // Table 1 (dining) and table 2 (free) trade the order round by round; by hand 3 and 4 do the same.
    bool forward = true;
    for (auto _ : state) {
        w->chooseCommand(3);
        touch(w, forward ? 1 : 2);
        if (w->floorState().poldpkno == 0)
            bench::die(kWho, u"the source was refused (%1)"_s.arg(bench::QuietAnswers::lastText()));
        const double t = bench::paintedAfter(w, [&] { touch(w, forward ? 2 : 1); });
        if (bench::QuietAnswers::lastText() != u"換桌完成!"_s)
            bench::die(kWho, u"the move: %1"_s.arg(bench::QuietAnswers::lastText()));
        state.SetIterationTime(t);
        window += t;
        w->repaintTiles();
        const auto start = std::chrono::steady_clock::now();
        moveByHand(f.db->handle(), forward ? "A3" : "A4", forward ? "A4" : "A3");
        floor += bench::secondsSince(start);
        forward = !forward;
    }
    bench::reportFloor(state, window, floor);
    w->release();
}

void splitThere(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    BenchFloor *w = openHost();
    double window = 0, floor = 0;
    for (auto _ : state) {
        w->chooseCommand(4);
        const double t = bench::paintedAfter(w, [&] { touch(w, 2); });
        if (w->tile(2)->tileState().ptablebind != 2)
            bench::die(kWho, u"the split: %1"_s.arg(bench::QuietAnswers::lastText()));
        state.SetIterationTime(t);
        window += t;
        const auto start = std::chrono::steady_clock::now();
        splitByHand(f.db->handle());
        floor += bench::secondsSince(start);
        // Undone untimed (the question answered Yes), so every round splits the same table.
        w->chooseCommand(4);
        touch(w, 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (w->tile(2)->tileState().ptablebind != 0 ||
            w->tablectn()->findChildren<touchkit::TableTile *>(Qt::FindDirectChildrenOnly).size() != kTables)
            bench::die(kWho, u"the undo: %1"_s.arg(bench::QuietAnswers::lastText()));
    }
    bench::reportFloor(state, window, floor);
    w->release();
}

const bool kRegistered = [] {
    const auto timed = bench::registerTimed;
    timed("openAreaOf200Tables", openArea, 20);
    timed("repaintAll200Tiles", repaintAll, 20);
    timed("moveAnOrderThere", moveThere, 20);
    timed("splitATableInThreeThere", splitThere, 20);
    return true;
}();

} // namespace
