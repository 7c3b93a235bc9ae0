// The message windows on 100,000 stored messages of 1,000 customers (offscreen):
// - svevent opened as the menu opens it (14, 7) until its first paint (the first message in number order, the
//   salespersons' names), then End until painted again (counter "end_ms"); beside it the statements by hand that
//   show the same two messages: the first and the last row in number order and the names of their salespersons
//   ("floor_ms", "x_floor");
// - the name query: svevsfmt's OK with a part of a name typed, until the result list looksvev has painted (the
//   messages whose name contains it, 100 of them, by number); beside it the same selection by hand on the SQLite
//   C API, every field read, and the count compared;
// - a month of pdaymsg (the closed messages of March 2024, about 2,000), the whole run from the print button to the
//   PDF written; beside it the selection by hand ("by_hand_ms") and the run's rows compared with it in order.
// Each figure is wall time; the peak resident size is printed at the end. Run with --benchmark_repetitions for the
// minimum, median and maximum of the repetitions.
#include "windowbench.h"

#include "handfloor.h"

#include "crmfixture.h"

#include "crm/messagequery.h"
#include "crm/svevent.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/cursormodel.h"
#include "framework/fpointer.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/showgrid.h"
#include "framework/stdforms.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMessages = 100'000;
constexpr int kCustomers = 1'000;
constexpr int kSalespersons = 20;
// 100 messages a day from 1 January 2024; every third one still open.
const QDate kMonthFrom(2024, 3, 1), kMonthTo(2024, 3, 31);
const QString kName = u"客戶0123"_s; // held by the messages of one customer in a thousand
const char *const kWho = "bench_crm";

using Fixture = crmbench::Fixture;

Fixture &fixture()
{
    static Fixture f;
    if (!f.store.db)
        f.make(
            kWho,
            [](engine::DataSession &s) {
                crmbench::fillPeople(kWho, s, kCustomers, kSalespersons);
                crmbench::fillMessages(kWho, s, kMessages, kCustomers, kSalespersons, [](int i) { return i % 3 != 0; });
            },
            {u"rpdaymsg.json"_s}, u"pdaymsg.pdf"_s);
    return f;
}

// --- statements by hand on the SQLite C API ---------------------------------------------------------------------

using Statement = bench::HandStatement;
using crmbench::readRow;

// --- svevent -----------------------------------------------------------------------------------------------------

// The first or last message in number order with its two salespersons' names, by hand: its number.
QString endMessageByHand(sqlite3 *h, bool last)
{
    Statement end(h, last ? "SELECT * FROM SVEVENT ORDER BY tradeno DESC, recno DESC LIMIT 1"
                          : "SELECT * FROM SVEVENT ORDER BY tradeno, recno LIMIT 1");
    if (sqlite3_step(end.st) != SQLITE_ROW)
        bench::die(kWho, u"no message by hand"_s);
    readRow(end.st);
    QString number, codes[2];
    for (int c = 0; c < sqlite3_column_count(end.st); ++c) {
        const char *name = sqlite3_column_name(end.st, c);
        if (qstrcmp(name, "tradeno") == 0)
            number = end.text(c);
        else if (qstrcmp(name, "salesno") == 0)
            codes[0] = end.text(c);
        else if (qstrcmp(name, "tsalesno") == 0)
            codes[1] = end.text(c);
    }
    Statement name(h, "SELECT salesname FROM SALES WHERE salesno = ? ORDER BY recno LIMIT 1");
    for (const QString &code : codes) {
        const QByteArray key = code.toUtf8();
        name.bind(1, key);
        if (sqlite3_step(name.st) == SQLITE_ROW)
            benchmark::DoNotOptimize(name.text(0));
        sqlite3_reset(name.st);
    }
    return number.trimmed();
}

void sveventOpenedAndEnd(benchmark::State &state)
{
    Fixture &f = fixture();
    sqlite3 *h = f.store.db->handle();
    double window = 0, floor = 0, end = 0;
    for (auto _ : state) {
        auto *w = qobject_cast<crm::SveventWindow *>(framework::createWindow(u"svevent"_s));
        if (!w)
            bench::die(kWho, u"svevent is not registered"_s);
        bool opened = false;
        const double painted = bench::paintedAfter(w, [&] { opened = w->open({14, 7}); });
        if (!opened)
            bench::die(kWho, u"svevent did not open"_s);
        const QString first = w->codeBox()->value().trimmed();
        const double last = bench::paintedAfter(w, [&] { w->pointer()->click(framework::fpointer::End); });
        const QString shownLast = w->codeBox()->value().trimmed();
        state.SetIterationTime(painted);
        window += painted;
        end += last;
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto start = std::chrono::steady_clock::now();
        const QString firstByHand = endMessageByHand(h, false);
        const QString lastByHand = endMessageByHand(h, true);
        floor += bench::secondsSince(start);
        if (first != firstByHand || shownLast != lastByHand)
            bench::die(kWho,
                       u"svevent showed %1 and %2, by hand %3 and %4"_s.arg(first, shownLast, firstByHand, lastByHand));
    }
    state.counters["end_ms"] = end * 1000.0 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    bench::reportFloor(state, window, floor);
}

// --- the name query ----------------------------------------------------------------------------------------------

// The messages whose name contains `part`, every field read, by number: their count.
qint64 nameQueryByHand(sqlite3 *h, const QString &part)
{
    Statement q(h, "SELECT * FROM SVEVENT WHERE instr(ctmname, ?) > 0 ORDER BY +tradeno, recno");
    const QByteArray key = part.toUtf8();
    q.bind(1, key);
    qint64 rows = 0;
    while (sqlite3_step(q.st) == SQLITE_ROW) {
        readRow(q.st);
        ++rows;
    }
    return rows;
}

void nameQuery(benchmark::State &state)
{
    Fixture &f = fixture();
    auto *w = qobject_cast<crm::SveventWindow *>(framework::createWindow(u"svevent"_s));
    if (!w || !w->open({14, 7}))
        bench::die(kWho, u"svevent did not open"_s);
    double window = 0, floor = 0;
    qint64 listed = 0;
    for (auto _ : state) {
        double painted = 0;
        bench::timedOpening([&] { framework::callWindow(u"svevsfmt"_s, {}, w); },
                            [&](framework::stdforms *query) {
                                auto *q = static_cast<crm::svevsfmt *>(query);
                                q->boxText(2)->setText(kName);
                                const bench::Opening list = bench::timedOpening(
                                    [q] { q->ok(); },
                                    [&](framework::stdforms *l) {
                                        listed = l->findChild<framework::showgrid *>()->model()->rowCount();
                                        bench::quitGrid(l);
                                    });
                                painted = list.painted;
                            });
        state.SetIterationTime(painted);
        window += painted;
        const auto start = std::chrono::steady_clock::now();
        const qint64 byHand = nameQueryByHand(f.store.db->handle(), kName);
        floor += bench::secondsSince(start);
        if (listed != byHand || listed != kMessages / kCustomers)
            bench::die(kWho, u"the query listed %1 messages, by hand %2"_s.arg(listed).arg(byHand));
    }
    w->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["rows"] = double(listed);
    bench::reportFloor(state, window, floor);
}

// --- pdaymsg -----------------------------------------------------------------------------------------------------

void pdaymsgMonthToPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    // The month's closed messages in the list's order.
    crmbench::timePeriodListToPdf(state, kWho, u"pdaymsg"_s, {14, 8}, kMonthFrom, kMonthTo, f.pdf, f.store.db->handle(),
                                  "SELECT tradeno, * FROM SVEVENT WHERE tradedate >= ? AND tradedate <= ? AND "
                                  "clsmark <> 0 ORDER BY tradedate, recno");
}

const bool kRegistered = [] {
    bench::registerTimed("sveventOpenedAndEnd", sveventOpenedAndEnd, 5);
    bench::registerTimed("nameQuery", nameQuery, 5);
    bench::registerTimed("pdaymsgMonthToPdf", pdaymsgMonthToPdf, 1);
    return true;
}();

} // namespace
