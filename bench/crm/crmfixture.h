#pragma once

// What the customer-relations benchmarks share: the customers and salespersons, the message log's rows as the call
// windows and the log write them on several workstations, a row read whole by hand, and the data folder made ready
// for the crm windows.

#include "benchcommon.h"
#include "windowbench.h"

#include "handfloor.h"

#include "crm/crmwindows.h"
#include "documents/periodlistwindow.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "framework/stdforms.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <chrono>
#include <functional>

namespace crmbench {

using namespace Qt::StringLiterals;

// 100 messages (and to-do items) a day from 1 January 2024.
inline const QDate kFirstDay(2024, 1, 1);
constexpr int kPerDay = 100;

inline QString customerName(int i)
{
    return u"客戶%1"_s.arg(i, 4, 10, QChar(u'0'));
}

// Customers "C00000" … named customerName(i), salespersons "S00" … named "業務<i>".
inline void fillPeople(const char *who, engine::DataSession &s, int customers, int salespersons)
{
    bench::fillTable(who, s, u"CTM"_s, customers, [&](QVariantList &row, int i) {
        row[0] = u"C%1"_s.arg(i, 5, 10, QChar(u'0'));
        row[1] = customerName(i);
    });
    bench::fillTable(who, s, u"SALES"_s, salespersons, [&](QVariantList &row, int i) {
        row[0] = u"S%1"_s.arg(i, 2, 10, QChar(u'0'));
        row[1] = u"業務%1"_s.arg(i);
    });
}

// The time text of row i: HH:MM:00 between 08:00 and 17:59.
inline QString rowTime(int i)
{
    return u"%1:%2:00"_s.arg(8 + i % 10, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0'));
}

// `count` messages kPerDay a day from kFirstDay, message i of customer i % customers, forwarded to salesperson
// i % salespersons, entered by (i / 7) % salespersons, telephone "02-" and i % 10000 in four digits; closed when
// `closed(i)`. The numbers ("M" and eight digits) are stored out of their order (count must be prime to 7919).
inline void fillMessages(const char *who, engine::DataSession &s, int count, int customers, int salespersons,
                         bool (*closed)(int))
{
    const auto at = [&](const char16_t *field) {
        return bench::fieldAt(who, s, u"SVEVENT"_s, QString::fromUtf16(field));
    };
    const int tradeno = at(u"tradeno"), tradedate = at(u"tradedate"), tradetime = at(u"tradetime"),
              ctmno = at(u"ctmno"), ctmname = at(u"ctmname"), tel = at(u"tel"), salesno = at(u"salesno"),
              tsalesno = at(u"tsalesno"), clsmark = at(u"clsmark"), askmemo = at(u"askmemo");
    bench::fillTable(who, s, u"SVEVENT"_s, count, [&](QVariantList &row, int i) {
        row[tradeno] = u"M%1"_s.arg((qint64(i) * 7919) % count, 8, 10, QChar(u'0'));
        row[tradedate] = kFirstDay.addDays(i / kPerDay);
        row[tradetime] = rowTime(i);
        row[ctmno] = u"C%1"_s.arg(i % customers, 5, 10, QChar(u'0'));
        row[ctmname] = customerName(i % customers);
        row[tel] = u"02-%1"_s.arg(i % 10000, 4, 10, QChar(u'0'));
        row[salesno] = u"S%1"_s.arg(i % salespersons, 2, 10, QChar(u'0'));
        row[tsalesno] = u"S%1"_s.arg((i / 7) % salespersons, 2, 10, QChar(u'0'));
        row[clsmark] = bench::num(closed(i) ? 1 : 0);
        row[askmemo] = u"來電詢問第%1號訂單的交貨日期,請回電。"_s.arg(i);
    });
}

// Every column of the current row read as the engine would hand it on (texts decoded, numbers taken).
inline void readRow(sqlite3_stmt *st)
{
    const int columns = sqlite3_column_count(st);
    for (int c = 0; c < columns; ++c)
        if (sqlite3_column_type(st, c) == SQLITE_TEXT)
            benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                                       sqlite3_column_bytes(st, c)));
        else
            benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
}

// The fixture's folder as the program folder with rpt/, tmp/ and prg/, the `layouts` copied from the source tree's
// rpt/ ("rpdaymsg.json" …), the engine current, the crm windows registered, every box answered quietly and the prints
// sent to the PDF `pdf` in the folder: its path.
inline QString readyFolder(engine::Database &db, const QString &folder, const QStringList &layouts, const QString &pdf)
{
    runtime::env().setProgramFolder(folder);
    runtime::env()._xtemppath = folder + u"/tmp/"_s;
    for (const char *sub : {"/rpt", "/tmp", "/prg"})
        QDir().mkpath(folder + QLatin1String(sub));
    for (const QString &layout : layouts)
        QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/") + layout, folder + u"/rpt/"_s + layout);
    framework::setCurrentDatabase(&db);
    runtime::refreshPublicDecimals();
    crm::registerWindows();
    bench::answerQuietly();
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(folder + u'/' + pdf);
    return folder + u'/' + pdf;
}

// A data folder whose ST and CR `fill` fills in one transaction, then made ready by readyFolder with the `layouts`
// and its prints sent to `pdf`.
struct Fixture
{
    bench::WindowFixture store;
    QString pdf;

    void make(const char *who, const std::function<void(engine::DataSession &)> &fill, const QStringList &layouts,
              const QString &pdfName)
    {
        store.fillEveryDatabase(who, {u"ST"_s, u"CR"_s}, fill);
        pdf = readyFolder(*store.db, store.dir.path(), layouts, pdfName);
    }
};

// By hand: the rows of `sql` (its first column the number, then every field; two parameters, the period) from `from`
// to `to`, every field read: their numbers in the statement's order.
inline QStringList periodByHand(sqlite3 *h, const char *sql, QDate from, QDate to)
{
    bench::HandStatement q(h, sql, "crm period by hand");
    const QByteArray first = from.toString(Qt::ISODate).toUtf8(), last = to.toString(Qt::ISODate).toUtf8();
    q.bind(1, first);
    q.bind(2, last);
    QStringList numbers;
    while (sqlite3_step(q.st) == SQLITE_ROW) {
        readRow(q.st);
        numbers << q.text(0).trimmed();
    }
    return numbers;
}

// The period list `name` opened as its menu opens it (`args`) with the period from `from` to `to`: each iteration the
// whole run from the print button to the PDF `pdf` written; beside it periodByHand of `sql` on `h` (counter
// "by_hand_ms"), whose numbers the run's rows must give in order. Counters "rows" and "pdf_bytes".
inline void timePeriodListToPdf(benchmark::State &state, const char *who, const QString &name, const QVariantList &args,
                                QDate from, QDate to, const QString &pdf, sqlite3 *h, const char *sql)
{
    if (framework::openWindowNamed(name, args) != framework::WindowOpening::Opened)
        bench::die(who, name + u" did not open"_s);
    auto *w = qobject_cast<documents::PeriodListWindow *>(framework::stdforms::openWindow(name));
    if (!w)
        bench::die(who, name + u" is not open"_s);
    QCoreApplication::processEvents();
    auto *dates = static_cast<framework::pchoice_x *>(w->range(0));
    dates->xbeginno()->setText(runtime::dtoc(from));
    dates->xendno()->setText(runtime::dtoc(to));
    double byHandSeconds = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        QFile::remove(pdf);
        auto start = std::chrono::steady_clock::now();
        w->printBar()->button(u"prtbtn"_s)->click();
        state.SetIterationTime(bench::secondsSince(start));
        start = std::chrono::steady_clock::now();
        const QStringList want = periodByHand(h, sql, from, to);
        byHandSeconds = bench::secondsSince(start);
        QStringList got;
        for (size_t r = 0; r < w->lastTable().rows.size(); ++r)
            got << w->lastTable().at(r, u"tradeno"_s).toString().trimmed();
        if (want.isEmpty() || got != want)
            bench::die(who, u"the run listed %1 rows, by hand %2"_s.arg(got.size()).arg(want.size()));
        if (QFileInfo(pdf).size() == 0)
            bench::die(who, u"no PDF written"_s);
        rows = got.size();
    }
    w->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["rows"] = double(rows);
    state.counters["by_hand_ms"] = byHandSeconds * 1000;
    state.counters["pdf_bytes"] = double(QFileInfo(pdf).size());
}

} // namespace crmbench
