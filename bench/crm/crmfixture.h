#pragma once

// What the customer-relations benchmarks share: the customers and salespersons, the message log's rows as the call
// windows and the log write them on several workstations, a row read whole by hand, and the data folder made ready
// for the crm windows.

#include "benchcommon.h"
#include "windowbench.h"

#include "crm/crmwindows.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "runtime/env.h"
#include "runtime/masks.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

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
// rpt/ ("rpdaymsg.json" …), the engine current, the crm windows registered and every box answered quietly.
inline void readyFolder(engine::Database &db, const QString &folder, const QStringList &layouts)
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
}

} // namespace crmbench
