// The open-item boards and the to-do report on 120,000 messages and 120,000 to-do items, every sixth closed, so that
// each board lists 100,000 open rows (offscreen):
// - `registry` and `wkregistry` opened as the launcher opens them until their first paint (the first page of the
//   open rows by date and time, their count for the scroll bar, the salespersons' list), and each filter alone typed
//   into its box and "查詢資料" pressed until the list has painted again: the salesperson, the telephone and the name
//   contained (messages), the subject and the kind contained (to-dos), the rows exactly one day old; beside each the
//   same statements by hand on the SQLite C API (the count and the rows the grid shows, every field read), the count
//   and the numbers shown compared with them ("floor_ms", "x_floor");
// - a month of `pdwkmsg` (the to-do items entered in March 2024, 3,100 of them), the whole run from the print button
//   to the PDF written; beside it the selection by hand ("by_hand_ms") and the run's rows compared with it in order.
// Each figure is wall time; the peak resident size is printed at the end. Run with --benchmark_repetitions for the
// minimum, median and maximum of the repetitions.
#include "windowbench.h"

#include "handfloor.h"

#include "crmfixture.h"

#include "crm/registry.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using crm::BoardKind;

constexpr int kRows = 120'000; // of each table; every sixth closed: 100,000 open
constexpr int kCustomers = 1'000;
constexpr int kSalespersons = 20;
constexpr int kKinds = 50;
// The working date: the day after the last day of rows, so that "one day old" is the last day.
const QDate kToday = crmbench::kFirstDay.addDays(kRows / crmbench::kPerDay);
const QDate kMonthFrom(2024, 3, 1), kMonthTo(2024, 3, 31);
const char *const kWho = "bench_crm_boards";

bool closedRow(int i)
{
    return i % 6 == 0;
}

using Fixture = crmbench::Fixture;

// To-do item i: entered kPerDay a day as the messages are, handled by salesperson i % kSalespersons, entered by
// (i / 7) % kSalespersons, of kind "類別" and i % kKinds in two digits, its subject naming customer i % kCustomers.
void fillToDos(engine::DataSession &s)
{
    const auto at = [&](const char16_t *field) {
        return bench::fieldAt(kWho, s, u"WKMSG"_s, QString::fromUtf16(field));
    };
    const int tradeno = at(u"tradeno"), kindno = at(u"kindno"), tradedate = at(u"tradedate"),
              tradetime = at(u"tradetime"), wksub = at(u"wksub"), wkmemo = at(u"wkmemo"), tsalesno = at(u"tsalesno"),
              salesno = at(u"salesno"), impmark = at(u"impmark"), okmark = at(u"okmark");
    bench::fillTable(kWho, s, u"WKMSG"_s, kRows, [&](QVariantList &row, int i) {
        row[tradeno] = u"W%1"_s.arg((qint64(i) * 7919) % kRows, 8, 10, QChar(u'0'));
        row[kindno] = u"類別%1"_s.arg(i % kKinds, 2, 10, QChar(u'0'));
        row[tradedate] = crmbench::kFirstDay.addDays(i / crmbench::kPerDay);
        row[tradetime] = crmbench::rowTime(i);
        row[wksub] = u"回覆%1的詢價"_s.arg(crmbench::customerName(i % kCustomers));
        row[wkmemo] = u"請於本週內回覆第%1號詢價單。"_s.arg(i);
        row[tsalesno] = u"S%1"_s.arg((i / 7) % kSalespersons, 2, 10, QChar(u'0'));
        row[salesno] = u"S%1"_s.arg(i % kSalespersons, 2, 10, QChar(u'0'));
        row[impmark] = i % 10;
        row[okmark] = closedRow(i) ? 1 : 0;
    });
}

Fixture &fixture()
{
    static Fixture f;
    if (f.store.db)
        return f;
    f.make(
        kWho,
        [](engine::DataSession &s) {
            crmbench::fillPeople(kWho, s, kCustomers, kSalespersons);
            crmbench::fillMessages(kWho, s, kRows, kCustomers, kSalespersons, closedRow);
            fillToDos(s);
        },
        {u"rpdwkmsg.json"_s}, u"pdwkmsg.pdf"_s);
    // The working date is read from the clock again as windows open (the date may have changed meanwhile).
    runtime::env().setClock([] { return QDateTime(kToday, QTime(10, 0)); });
    runtime::env()._xtoday = kToday;
    return f;
}

// --- the boards --------------------------------------------------------------------------------------------------

// One case of a board: the filters typed ("opened": none, the board's opening timed).
struct Case
{
    const char *name;
    QString salesperson;
    QString texts[2];
    int days = 0;
};

// The cases in the order they are registered: the board opened, then each filter alone.
const Case kMessageCases[] = {
    {"opened", {}, {}, 0},
    {"salesperson", u"S03"_s, {}, 0},
    {"telephone", {}, {u"02-0123"_s, QString()}, 0},
    {"name", {}, {QString(), u"客戶0123"_s}, 0},
    {"oneDayOld", {}, {}, 1},
};
const Case kToDoCases[] = {
    {"opened", {}, {}, 0},
    {"handler", u"S03"_s, {}, 0},
    {"subject", {}, {u"客戶0123"_s, QString()}, 0},
    {"kind", {}, {QString(), u"類別07"_s}, 0},
    {"oneDayOld", {}, {}, 1},
};

// The board's statement by hand: the open rows passing the case's filters, as the board's conditions read them.
QByteArray boardWhere(BoardKind kind, const Case &c)
{
    const bool messages = kind == BoardKind::Messages;
    QByteArray where = messages ? "clsmark <> 1" : "okmark <> 1";
    if (!c.salesperson.isEmpty())
        where += " AND salesno = ?";
    if (!c.texts[0].isEmpty())
        where += messages ? " AND instr(tel, ?) > 0" : " AND instr(wksub, ?) > 0";
    if (!c.texts[1].isEmpty())
        where += messages ? " AND instr(ctmname, ?) > 0" : " AND instr(kindno, ?) > 0";
    if (c.days > 0)
        where += " AND tradedate = ?";
    return where;
}

// The case's values bound in the order boardWhere names them; `keep` holds their texts while the statement runs.
void bindCase(bench::HandStatement &st, const Case &c, std::vector<QByteArray> &keep)
{
    keep.clear();
    if (!c.salesperson.isEmpty())
        keep.push_back(c.salesperson.toUtf8());
    for (const QString &t : c.texts)
        if (!t.isEmpty())
            keep.push_back(t.toUtf8());
    if (c.days > 0)
        keep.push_back(kToday.addDays(-c.days).toString(Qt::ISODate).toUtf8());
    for (size_t i = 0; i < keep.size(); ++i)
        st.bind(int(i) + 1, keep[i]);
}

struct Listed
{
    qint64 count = 0;
    QStringList numbers; // of the rows shown
};

// By hand: the first page of the board's rows by date, time text and file order (the engine's first read, 100 rows),
// every field read, and their count: the page's rows when it holds them all, else counted. The numbers of the first
// `shown` rows are kept.
Listed boardByHand(sqlite3 *h, BoardKind kind, const Case &c, int shown)
{
    constexpr int kPage = 100;
    const QByteArray table = kind == BoardKind::Messages ? "SVEVENT" : "WKMSG";
    const QByteArray where = boardWhere(kind, c);
    std::vector<QByteArray> keep, keepCount;
    Listed out;
    bench::HandStatement page(
        h, "SELECT tradeno, * FROM " + table + " WHERE " + where + " ORDER BY tradedate, tradetime, recno LIMIT ?",
        kWho);
    bindCase(page, c, keep);
    // Bound, as the engine binds its page's size: a literal limit makes SQLite sort every row instead of walking the
    // date tag.
    sqlite3_bind_int(page.st, int(keep.size()) + 1, kPage);
    while (sqlite3_step(page.st) == SQLITE_ROW) {
        crmbench::readRow(page.st);
        if (out.count++ < shown)
            out.numbers << page.text(0).trimmed();
    }
    if (out.count == kPage) {
        bench::HandStatement count(h, "SELECT COUNT(*) FROM " + table + " WHERE " + where, kWho);
        bindCase(count, c, keepCount);
        out.count = sqlite3_step(count.st) == SQLITE_ROW ? sqlite3_column_int64(count.st, 0) : -1;
    }
    return out;
}

// What the board's grid holds: its count and the numbers of the rows it shows.
Listed boardShows(crm::OpenBoard *b)
{
    Listed out;
    framework::sgrid *g = b->grid();
    const framework::CursorModel *m = g->cursorModel();
    out.count = m->rowCount();
    int last = g->rowAt(g->viewport()->height() - 1);
    if (last < 0)
        last = m->rowCount() - 1;
    for (int r = 0; r <= last; ++r)
        out.numbers << m->text(r, 4).trimmed();
    return out;
}

void typeCase(crm::OpenBoard *b, const Case &c)
{
    b->salesBox()->setValue(c.salesperson);
    for (int i = 0; i < 2; ++i)
        b->textBox(i)->text1()->setText(c.texts[i]);
    b->daysBox()->text1()->setText(QString::number(c.days));
}

// One case of a board, five iterations; `withoutDateTag`: the message log's date tag dropped for the run, as the log
// was before it had one.
void timeBoard(benchmark::State &state, BoardKind kind, int index, bool withoutDateTag)
{
    Fixture &f = fixture();
    std::optional<bench::WithoutIndexes> plain;
    if (withoutDateTag)
        plain.emplace(kWho, *f.store.db, QStringList{u"SVEVENT_sveventd"_s});
    const Case &c = kind == BoardKind::Messages ? kMessageCases[index] : kToDoCases[index];
    const QString name = kind == BoardKind::Messages ? u"registry"_s : u"wkregistry"_s;
    double window = 0, floor = 0;
    Listed shown;
    for (auto _ : state) {
        double queried = 0;
        const bench::Opening opening =
            bench::timedOpening([&] { framework::openWindowNamed(name); },
                                [&](framework::stdforms *w) {
                                    auto *b = qobject_cast<crm::OpenBoard *>(w);
                                    if (!b)
                                        bench::die(kWho, name + u" did not open"_s);
                                    if (index > 0) {
                                        typeCase(b, c);
                                        queried = bench::paintedAfter(b, [b] { b->queryButton()->click(); });
                                    }
                                    shown = boardShows(b);
                                    b->release();
                                });
        const double seconds = index > 0 ? queried : opening.painted;
        state.SetIterationTime(seconds);
        window += seconds;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto start = std::chrono::steady_clock::now();
        const Listed byHand = boardByHand(f.store.db->handle(), kind, c, int(shown.numbers.size()));
        floor += bench::secondsSince(start);
        if (shown.count != byHand.count || shown.numbers != byHand.numbers || shown.count == 0)
            bench::die(kWho, u"%1 %2 listed %3 rows (%4 shown), by hand %5 (%6)"_s.arg(name, QLatin1String(c.name))
                                 .arg(shown.count)
                                 .arg(shown.numbers.join(u' '))
                                 .arg(byHand.count)
                                 .arg(byHand.numbers.join(u' ')));
    }
    state.counters["rows"] = double(shown.count);
    bench::reportFloor(state, window, floor);
}

template <BoardKind K, int I, bool WithoutDateTag = false> void boardRun(benchmark::State &state)
{
    timeBoard(state, K, I, WithoutDateTag);
}

// --- pdwkmsg -----------------------------------------------------------------------------------------------------

void pdwkmsgMonthToPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    // The month's to-do items in the report's order: by date, then number.
    crmbench::timePeriodListToPdf(state, kWho, u"pdwkmsg"_s, {14, 20}, kMonthFrom, kMonthTo, f.pdf,
                                  f.store.db->handle(),
                                  "SELECT tradeno, * FROM WKMSG WHERE tradedate >= ? AND tradedate <= ? "
                                  "ORDER BY tradedate, tradeno");
}

const bool kRegistered = [] {
    bench::registerTimed("registryOpened", boardRun<BoardKind::Messages, 0>, 5);
    bench::registerTimed("registrySalesperson", boardRun<BoardKind::Messages, 1>, 5);
    bench::registerTimed("registryTelephone", boardRun<BoardKind::Messages, 2>, 5);
    bench::registerTimed("registryName", boardRun<BoardKind::Messages, 3>, 5);
    bench::registerTimed("registryOneDayOld", boardRun<BoardKind::Messages, 4>, 5);
    bench::registerTimed("registryOpenedWithoutDateTag", boardRun<BoardKind::Messages, 0, true>, 5);
    bench::registerTimed("registryOneDayOldWithoutDateTag", boardRun<BoardKind::Messages, 4, true>, 5);
    bench::registerTimed("wkregistryOpened", boardRun<BoardKind::ToDos, 0>, 5);
    bench::registerTimed("wkregistryHandler", boardRun<BoardKind::ToDos, 1>, 5);
    bench::registerTimed("wkregistrySubject", boardRun<BoardKind::ToDos, 2>, 5);
    bench::registerTimed("wkregistryKind", boardRun<BoardKind::ToDos, 3>, 5);
    bench::registerTimed("wkregistryOneDayOld", boardRun<BoardKind::ToDos, 4>, 5);
    bench::registerTimed("pdwkmsgMonthToPdf", pdwkmsgMonthToPdf, 1);
    return true;
}();

} // namespace
