// The call windows on 100,000 customers and 100,000 stored messages (offscreen):
// - a call on line 1 of the simulated caller-ID box from a customer's number (stored with dashes), from the timer's
//   tick to the missed-call row stored ("stored_ms": the tick returned, the pop-up opened and its row written) and
//   to the pop-up's first paint (the iteration's time); the same for a number nobody has (both masters looked
//   through); beside each the same work by hand on the SQLite C API ("floor_ms", "x_floor"): the caller looked up
//   by the same statement, the partner's fax, contact and e-mail, the message number taken from the counter (passing
//   over a number in use) and the row inserted;
// - a dial request into the telephone host's two tables of 100,000 rows each (platform::writeDialRequest: both
//   tables found, checked, locked, appended to); beside it the same two appends by hand with POSIX calls (both files
//   locked, the record and the count written).
// Each figure is wall time; the peak resident size is printed at the end. Run with --benchmark_repetitions for the
// minimum, median and maximum of the repetitions.
#include "windowbench.h"

#include "handfloor.h"

#include "crm/crmwindows.h"
#include "crm/opentel.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/mainframe.h"
#include "framework/stdforms.h"
#include "navigation/funstga.h"
#include "navigation/navigation.h"
#include "platform/callerid.h"
#include "platform/dbf.h"
#include "platform/dialrequest.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCustomers = 100'000;
constexpr int kMessages = 100'000;
constexpr int kHostRows = 100'000;
const char *const kWho = "bench_crm_calls";

// The number a caller-ID box gives for customer i, and the way the customer's first number is stored.
QString boxNumber(int i)
{
    return u"02%1"_s.arg(i, 8, 10, QChar(u'0'));
}
QString storedNumber(int i)
{
    return u"02-%1-%2"_s.arg(i / 10'000, 4, 10, QChar(u'0')).arg(i % 10'000, 4, 10, QChar(u'0'));
}

struct Fixture
{
    bench::WindowFixture store;
    QPointer<framework::MainFrame> frame;
    QPointer<navigation::funstga> launcher;
    platform::SimulatedCallerIdDevice *box = nullptr;
    QString host; // the telephone host's folder
};

void setting(QChar key, int pos, const QString &value)
{
    runtime::Settings::instance().setMark(key, pos, int(value.size()), value);
}

// A host table of `rows` incoming-call rows, written as the host writes them: the records, then the count.
void fillHostTable(const QString &path, int rows)
{
    const QList<platform::DbfField> fields{{u"datem"_s, u'C', 14, 0},   {u"telidno"_s, u'C', 5, 0},
                                           {u"wstatus"_s, u'C', 1, 0},  {u"callid"_s, u'C', 20, 0},
                                           {u"datadate"_s, u'D', 8, 0}, {u"ttime"_s, u'C', 5, 0}};
    QString err;
    if (!platform::DbfFile::create(path, fields, &err))
        bench::die(kWho, err);
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        bench::die(kWho, f.errorString());
    const std::optional<platform::DbfRawHeader> head = platform::parseDbfHeader(f.read(platform::kDbfHeaderBytes));
    if (!head)
        bench::die(kWho, u"no header in "_s + path);
    QByteArray records;
    records.reserve(qsizetype(rows) * head->recordSize + 1);
    for (int i = 0; i < rows; ++i) {
        const QByteArray r = QString::asprintf(" 20240101%06d%-5d1%-20s20240101%02d:%02d", i, 100 + i % 50,
                                               qPrintable(boxNumber(i)), 8 + i % 10, i % 60)
                                 .toLatin1();
        if (r.size() != head->recordSize)
            bench::die(kWho, u"a host record of the wrong size"_s);
        records += r;
    }
    records += '\x1a';
    if (!f.seek(head->headerSize) || f.write(records) != records.size() || !f.seek(platform::kDbfRecordCountOffset) ||
        f.write(platform::dbfCountBytes(quint32(rows))) != 4)
        bench::die(kWho, f.errorString());
}

Fixture &fixture()
{
    static Fixture f;
    if (f.store.db)
        return f;
    f.store.fillEveryDatabase(kWho, {u"ST"_s, u"CR"_s}, [](engine::DataSession &s) {
        const auto at = [&](const QString &table, const char16_t *field) {
            return bench::fieldAt(kWho, s, table, QString::fromUtf16(field));
        };
        const int tel1 = at(u"CTM"_s, u"tel1"), tellist = at(u"CTM"_s, u"tellist"), fax = at(u"CTM"_s, u"fax1"),
                  attention = at(u"CTM"_s, u"attention"), address = at(u"CTM"_s, u"addressc");
        bench::fillTable(kWho, s, u"CTM"_s, kCustomers, [&](QVariantList &row, int i) {
            row[0] = u"C%1"_s.arg(i, 6, 10, QChar(u'0'));
            row[1] = u"客戶%1"_s.arg(i, 6, 10, QChar(u'0'));
            row[tel1] = storedNumber(i);
            row[tellist] = u"09-%1,"_s.arg(i, 8, 10, QChar(u'0'));
            row[fax] = u"02-9"_s;
            row[attention] = u"王先生"_s;
            row[address] = u"台北市"_s;
        });
        bench::fillTable(kWho, s, u"SUP"_s, 1'000, [&](QVariantList &row, int i) {
            row[0] = u"V%1"_s.arg(i, 5, 10, QChar(u'0'));
            row[1] = u"廠商%1"_s.arg(i);
        });
        const int tradeno = at(u"SVEVENT"_s, u"tradeno"), tradedate = at(u"SVEVENT"_s, u"tradedate"),
                  ctmno = at(u"SVEVENT"_s, u"ctmno"), tel = at(u"SVEVENT"_s, u"tel"),
                  askmemo = at(u"SVEVENT"_s, u"askmemo");
        // Messages of another numbering, so the pop-ups' continuous numbers start at the first.
        bench::fillTable(kWho, s, u"SVEVENT"_s, kMessages, [&](QVariantList &row, int i) {
            row[tradeno] = u"A%1"_s.arg((i * 7919) % kMessages, 8, 10, QChar(u'0'));
            row[tradedate] = QDate(2024, 1, 1).addDays(i / 100);
            row[ctmno] = u"C%1"_s.arg(i, 6, 10, QChar(u'0'));
            row[tel] = storedNumber(i);
            row[askmemo] = u"來電詢問第%1號訂單"_s.arg(i);
        });
    });
    engine::Database &db = *f.store.db;
    framework::setCurrentDatabase(&db);
    runtime::env().setProgramFolder(f.store.dir.path());
    runtime::env()._xtemppath = f.store.dir.path() + u"/tmp/"_s;
    QDir().mkpath(runtime::env()._xtemppath);
    runtime::refreshPublicDecimals();
    crm::registerWindows();
    bench::answerQuietly();
    setting(u'5', 1, u"2"_s);   // caller ID by the USB box
    setting(u'5', 146, u"1"_s); // one line
    setting(u'5', 147, u"00"_s);
    setting(u'5', 49, u"0"_s); // continuous message numbers
    setting(u'5', 50, u"M"_s);
    runtime::env()._xcallids = {0, 0, 0, 0};
    platform::setCallerIdDeviceFactory([] {
        auto box = std::make_unique<platform::SimulatedCallerIdDevice>();
        f.box = box.get();
        return box;
    });
    f.frame = new framework::MainFrame;
    f.frame->resize(1200, 800);
    f.frame->show();
    f.launcher = navigation::openLauncher(u"001"_s, f.frame);
    if (!f.launcher || !f.box)
        bench::die(kWho, u"the launcher or its caller-ID box did not open"_s);
    f.launcher->timer()->stop(); // the benchmark ticks it itself

    f.host = f.store.dir.path() + u"/host"_s;
    QDir().mkpath(f.host);
    for (const QString &name : {u"fstatus.dbf"_s, u"tfstatus.dbf"_s})
        fillHostTable(QDir(f.host).filePath(name), kHostRows);
    return f;
}

using Statement = bench::HandStatement;

// --- the missed call ---------------------------------------------------------------------------------------------

// The pop-up's work by hand: the caller found as the timer finds it (customers, then suppliers), the customer's fax,
// contact and e-mail, the next free continuous number taken from the counter, the row inserted. Its number.
QString missedCallByHand(sqlite3 *h, const QString &number)
{
    const QByteArray key = number.toUtf8();
    QByteArray code, name, address, fax, attention, email;
    bool customer = false;
    for (const char *table : {"CTM", "SUP"}) {
        const bool ctm = qstrcmp(table, "CTM") == 0;
        const QByteArray sql =
            QByteArray("SELECT ") + (ctm ? "ctmno, ctmname" : "supno, supname") + ", addressc, attention FROM " +
            table +
            " WHERE instr(replace(tel1, '-', ''), ?1) > 0 OR instr(replace(tel2, '-', ''), ?1) > 0 OR "
            "instr(replace(tellist, '-', ''), ?1) > 0 OR instr(replace(mobtel, '-', ''), ?1) > 0 ORDER BY " +
            (ctm ? "ctmno" : "supno") + " COLLATE BIG5 LIMIT 1";
        Statement find(h, sql.constData(), kWho);
        find.bind(1, key);
        if (sqlite3_step(find.st) == SQLITE_ROW) {
            code = find.text(0).toUtf8();
            name = find.text(1).toUtf8();
            address = find.text(2).toUtf8();
            customer = ctm;
            Statement details(h,
                              ctm ? "SELECT fax1, attention, email FROM CTM WHERE ctmno = ? ORDER BY recno LIMIT 1"
                                  : "SELECT fax1, attention, email FROM SUP WHERE supno = ? ORDER BY recno LIMIT 1",
                              kWho);
            details.bind(1, code);
            if (sqlite3_step(details.st) == SQLITE_ROW) {
                fax = details.text(0).toUtf8();
                attention = details.text(1).toUtf8();
                email = details.text(2).toUtf8();
            }
            break;
        }
    }
    const auto exec = [h](const char *sql) {
        if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(h)));
    };
    // The number, taken in a write of its own before the row's.
    exec("BEGIN IMMEDIATE");
    Statement counter(h, "SELECT recno, sveventno FROM CRSEQNO ORDER BY recno LIMIT 1", kWho);
    qint64 row = 0, serial = 0;
    if (sqlite3_step(counter.st) == SQLITE_ROW) {
        row = sqlite3_column_int64(counter.st, 0);
        serial = counter.text(1).mid(1).trimmed().toLongLong();
    }
    Statement used(h, "SELECT 1 FROM SVEVENT WHERE tradeno = ? LIMIT 1", kWho);
    QByteArray taken;
    do {
        taken = QString::asprintf("M%05lld", ++serial).toUtf8();
        sqlite3_reset(used.st);
        used.bind(1, taken);
    } while (sqlite3_step(used.st) == SQLITE_ROW);
    Statement store(
        h, row ? "UPDATE CRSEQNO SET sveventno = ?1 WHERE recno = ?2" : "INSERT INTO CRSEQNO (sveventno) VALUES (?1)",
        kWho);
    store.bind(1, taken);
    if (row)
        sqlite3_bind_int64(store.st, 2, row);
    if (sqlite3_step(store.st) != SQLITE_DONE)
        bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(h)));
    exec("COMMIT");

    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray date = now.date().toString(Qt::ISODate).toUtf8(), time = now.time().toString(u"HH:mm"_s).toUtf8(),
                     memo = u"未接來電"_s.toUtf8(), empty;
    exec("BEGIN IMMEDIATE");
    Statement insert(h,
                     "INSERT INTO SVEVENT (tradeno, ctmno, supno, askmemo, ctmname, tradedate, tradetime, address, "
                     "tel, fax, attention, email) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     kWho);
    const QByteArray values[] = {
        taken, customer ? code : empty, customer ? empty : code, memo, name, date, time, address, key, fax, attention,
        email};
    for (int i = 0; i < 12; ++i)
        insert.bind(i + 1, values[i]);
    if (sqlite3_step(insert.st) != SQLITE_DONE)
        bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(h)));
    exec("COMMIT");
    return QString::fromUtf8(taken);
}

void missedCall(benchmark::State &state, bool known)
{
    Fixture &f = fixture();
    engine::Database &db = *f.store.db;
    double window = 0, stored = 0, floor = 0;
    int k = 0;
    for (auto _ : state) {
        const int i = (++k * 7'919) % kCustomers;
        const QString number = known ? boxNumber(i) : u"0799999999"_s;
        f.box->queueCall(1, number);
        framework::stdforms *opened = nullptr;
        auto tickStart = std::chrono::steady_clock::now();
        double tickReturned = 0;
        const double painted = bench::paintedOpening(
            [&] {
                f.launcher->tick();
                tickReturned = bench::secondsSince(tickStart);
            },
            &opened);
        auto *popUp = qobject_cast<crm::opentel *>(opened);
        if (!popUp)
            bench::die(kWho, u"the call opened no pop-up"_s);
        state.SetIterationTime(painted);
        window += painted;
        stored += tickReturned;
        const QString row = db.scalar(u"SELECT ctmno || '|' || askmemo || '|' || tel FROM SVEVENT WHERE tradeno = ?"_s,
                                      {popUp->pmsgtno()})
                                .toString();
        const QString want = (known ? u"C%1"_s.arg(i, 6, 10, QChar(u'0')) : QString()) + u"|未接來電|"_s + number;
        if (popUp->pmsgtno().isEmpty() || row != want)
            bench::die(kWho, u"the missed-call row %1 holds \"%2\", not \"%3\""_s.arg(popUp->pmsgtno(), row, want));
        popUp->dismiss();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto start = std::chrono::steady_clock::now();
        const QString byHand = missedCallByHand(db.handle(), number);
        floor += bench::secondsSince(start);
        if (db.scalar(u"SELECT count(*) FROM SVEVENT WHERE tradeno = ?"_s, {byHand}).toInt() != 1)
            bench::die(kWho, u"the row by hand was not stored"_s);
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["stored_ms"] = stored * 1000.0 / n;
    bench::reportFloor(state, window, floor);
}

void missedCallCustomer(benchmark::State &state)
{
    missedCall(state, true);
}
void missedCallUnknown(benchmark::State &state)
{
    missedCall(state, false);
}

// --- the dial request --------------------------------------------------------------------------------------------

// The two appends by hand: both files opened and locked whole, then each takes the record after its last and the
// raised count (and the date of the last update).
void dialByHand(const QString paths[2], const QString &callid, const QDateTime &now)
{
    int fds[2];
    for (int t = 0; t < 2; ++t) {
        fds[t] = ::open(QFile::encodeName(paths[t]).constData(), O_RDWR);
        struct flock fl = {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        if (fds[t] < 0 || ::fcntl(fds[t], F_OFD_SETLK, &fl) != 0)
            bench::die(kWho, u"a host table could not be locked by hand"_s);
    }
    const QByteArray record =
        QString::asprintf(" %14s%-5s2%-20s%s%s", "", "101", qPrintable(callid),
                          qPrintable(now.date().toString(u"yyyyMMdd"_s)), qPrintable(now.time().toString(u"HH:mm"_s)))
            .toLatin1() +
        '\x1a';
    for (int fd : fds) {
        unsigned char head[12];
        if (::pread(fd, head, sizeof head, 0) != qsizetype(sizeof head))
            bench::die(kWho, u"a host table's header could not be read by hand"_s);
        const quint32 count = head[4] | head[5] << 8 | head[6] << 16 | quint32(head[7]) << 24;
        const qint64 at = (head[8] | head[9] << 8) + qint64(count) * (head[10] | head[11] << 8);
        const unsigned char raised[7] = {(unsigned char)(now.date().year() - 1900), (unsigned char)now.date().month(),
                                         (unsigned char)now.date().day(),           (unsigned char)(count + 1),
                                         (unsigned char)((count + 1) >> 8),         (unsigned char)((count + 1) >> 16),
                                         (unsigned char)((count + 1) >> 24)};
        if (::pwrite(fd, record.constData(), size_t(record.size()), at) != record.size() ||
            ::pwrite(fd, raised, sizeof raised, 1) != qsizetype(sizeof raised))
            bench::die(kWho, u"a host table could not be written by hand"_s);
    }
    for (int fd : fds)
        ::close(fd);
}

void dialRequest(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString paths[2] = {QDir(f.host).filePath(u"fstatus.dbf"_s), QDir(f.host).filePath(u"tfstatus.dbf"_s)};
    double window = 0, floor = 0;
    for (auto _ : state) {
        const QDateTime now = QDateTime::currentDateTime();
        auto start = std::chrono::steady_clock::now();
        const platform::DialRequestResult r = platform::writeDialRequest(f.host, u"02-2345-6789"_s, u"101"_s, now);
        const double took = bench::secondsSince(start);
        state.SetIterationTime(took);
        window += took;
        if (!r.written)
            bench::die(kWho, u"the dial request was not written: "_s + r.message);
        start = std::chrono::steady_clock::now();
        dialByHand(paths, u"0223456789"_s, now);
        floor += bench::secondsSince(start);
        for (const QString &path : paths) {
            auto t = platform::DbfFile::open(path);
            const qint64 n = t ? t->recordCount() : 0;
            if (!t || t->value(n - 1, u"callid"_s).toString().trimmed() != u"0223456789"_s ||
                t->value(n, u"callid"_s).toString().trimmed() != u"0223456789"_s)
                bench::die(kWho, u"the last two rows of %1 are not the two requests"_s.arg(path));
        }
    }
    bench::reportFloor(state, window, floor);
}

const bool kRegistered = [] {
    bench::registerTimed("missedCallCustomer", missedCallCustomer, 20);
    bench::registerTimed("missedCallUnknown", missedCallUnknown, 20);
    bench::registerTimed("dialRequest", dialRequest, 50);
    return true;
}();

} // namespace
