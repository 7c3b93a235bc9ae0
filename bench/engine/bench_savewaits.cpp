// Two programs saving documents in a loop on one data folder: how long a save waits for the other's saves, and
// how many of the other's saves get in ahead of a save that is already waiting.
//
//     build-bench/bin/veziz_bench_savewaits [saves per program, default 2000] [runs, default 1] [folder]
//
// The data folder is made under `folder` (default the system's temporary folder); on /dev/shm the disk's syncs
// cost nothing, so what is left is the engine and its locks.
//
// Each program saves its own documents (10 lines, the stock of shared goods moved by relative updates) one after
// the other as a clerk's save does: the writer taken, the stored lines read and their moves undone, the lines
// written again and their moves applied, the commit; then the document read again outside the transaction, as
// the window shows it after the save. The programs are this executable run again (`--saver`); the times come from
// the monotonic clock both share.
//
// Per program, in ms: the wait for the writer (median, 99th percentile, worst), the whole save from asking for the
// writer to the commit (median, worst), the worst read after a save; then the most saves of the other program that
// took the writer while one save of this one waited for it (ahead/save), and the most commits of the other while
// one read after a save waited for the file (ahead/read).

#include "engine/database.h"
#include "engine/statements.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 40;
constexpr int kLines = 10;
constexpr int kDocuments = 50; // per program: saves go round them, each a new version of a stored document

[[noreturn]] void die(const QString &what)
{
    std::fprintf(stderr, "bench_savewaits: %s\n", qPrintable(what));
    std::exit(2);
}

qint64 nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

std::unique_ptr<engine::Database> open(const QString &folder, const QString &tempName)
{
    engine::Database::Options o;
    o.dataFolder = folder + u"/data"_s;
    o.tempFolder = folder + u'/' + tempName;
    QDir().mkpath(o.tempFolder);
    QString err;
    auto db = engine::Database::open(o, &err);
    if (!db)
        die(err);
    return db;
}

void exec(engine::Database &db, const QString &sql, const QVariantList &params = {})
{
    QString err;
    if (!db.exec(sql, params, &err))
        die(err);
}

void build(engine::Database &db)
{
    using engine::FieldType;
    const auto c = [](const char *name, int width) {
        return engine::FieldDef{QString::fromLatin1(name), FieldType::Char, width, 0};
    };
    const auto n = [](const char *name, int width) {
        return engine::FieldDef{QString::fromLatin1(name), FieldType::Numeric, width, 0};
    };
    QString err;
    if (!db.dropDatabaseObjects(u"ST"_s, &err) ||
        !db.createTable(u"ST"_s, {u"DOCHEAD"_s, {c("docno", 12), n("lines", 6)}}, &err) ||
        !db.createTable(u"ST"_s, {u"DOCLINE"_s, {c("docno", 12), n("line_no", 4), c("goodno", 10), n("qty", 10)}},
                        &err) ||
        !db.createTable(u"ST"_s, {u"STOCK"_s, {c("goodno", 10), n("qty", 12)}}, &err) ||
        !db.createTag(u"ST"_s, {u"dochead"_s, u"DOCHEAD"_s, {u"docno"_s}, engine::TagKind::Candidate}, &err) ||
        !db.createTag(u"ST"_s, {u"docline"_s, u"DOCLINE"_s, {u"docno"_s, u"line_no"_s}}, &err) ||
        !db.createTag(u"ST"_s, {u"stock"_s, u"STOCK"_s, {u"goodno"_s}, engine::TagKind::Candidate}, &err))
        die(err);
    engine::Transaction t(db, {u"ST"_s});
    for (int g = 0; g < kGoods; ++g)
        exec(db, u"INSERT INTO STOCK (goodno, qty) VALUES (?, 0)"_s, {u"G%1"_s.arg(g, 3, 10, QChar(u'0'))});
    if (!t.commit())
        die(t.error());
}

// One save of document `doc` of program `who`; its times (asked, writer taken, committed, read again) go to `out`.
void save(engine::Database &db, const QString &docno, int round, std::vector<qint64> &out)
{
    const qint64 asked = nowNs();
    engine::Transaction t(db, {u"ST"_s});
    if (!t.ok())
        die(t.error());
    const qint64 taken = nowNs();
    QString err;
    {
        engine::Statement s = db.prepare(u"SELECT goodno, qty FROM DOCLINE WHERE docno = ?"_s, &err);
        if (!s)
            die(err);
        s.bind(1, docno);
        std::vector<std::pair<QString, qint64>> stored;
        while (s.step())
            stored.emplace_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.get(), 0))),
                                sqlite3_column_int64(s.get(), 1));
        if (!s.ok())
            die(s.error());
        for (const auto &[goodno, qty] : stored)
            exec(db, u"UPDATE STOCK SET qty = qty + ? WHERE goodno = ?"_s, {qty, goodno});
    }
    exec(db, u"DELETE FROM DOCLINE WHERE docno = ?"_s, {docno});
    exec(db, u"INSERT OR REPLACE INTO DOCHEAD (docno, lines) VALUES (?, ?)"_s, {docno, kLines});
    for (int l = 0; l < kLines; ++l) {
        const QString goodno = u"G%1"_s.arg((round + l * 3) % kGoods, 3, 10, QChar(u'0'));
        const qint64 qty = 1 + (round + l) % 7;
        exec(db, u"INSERT INTO DOCLINE (docno, line_no, goodno, qty) VALUES (?, ?, ?, ?)"_s,
             {docno, l + 1, goodno, qty});
        exec(db, u"UPDATE STOCK SET qty = qty - ? WHERE goodno = ?"_s, {qty, goodno});
    }
    if (!t.commit())
        die(t.error());
    const qint64 committed = nowNs();
    if (db.scalar(u"SELECT COUNT(*) FROM DOCLINE WHERE docno = ?"_s, {docno}, &err).toInt() != kLines)
        die(u"document %1 read back: %2"_s.arg(docno, err));
    out.insert(out.end(), {asked, taken, committed, nowNs()});
}

// A program: "READY", waits for "GO" on its input, saves, then prints each save's four times on a line.
int saver(const QString &folder, const QString &who, int saves)
{
    auto db = open(folder, u"tmp_"_s + who);
    std::vector<qint64> times;
    times.reserve(size_t(saves) * 4);
    std::printf("READY\n");
    std::fflush(stdout);
    char line[16] = {};
    if (!std::fgets(line, sizeof line, stdin))
        return 3;
    for (int i = 0; i < saves; ++i)
        save(*db, u"%1-%2"_s.arg(who).arg(i % kDocuments), i, times);
    for (size_t i = 0; i < times.size(); i += 4)
        std::printf("%lld %lld %lld %lld\n", qlonglong(times[i]), qlonglong(times[i + 1]), qlonglong(times[i + 2]),
                    qlonglong(times[i + 3]));
    return 0;
}

struct Save
{
    qint64 asked, taken, committed, readBack;
};

std::vector<Save> readSaves(QProcess &p)
{
    std::vector<Save> out;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 4)
            out.push_back({f[0].toLongLong(), f[1].toLongLong(), f[2].toLongLong(), f[3].toLongLong()});
    }
    return out;
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

qint64 quantile(std::vector<qint64> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

// The most events of `other` (its saves' `event` times) that fell inside one wait of `waiter` (from its `from` time to
// its `to` time): the other's saves that took the writer while a save waited for it, or the other's commits while a
// read after a save waited for the file.
int longestRunAhead(const std::vector<Save> &waiter, qint64 Save::*from, qint64 Save::*to,
                    const std::vector<Save> &other, qint64 Save::*event)
{
    std::vector<qint64> times;
    for (const Save &s : other)
        times.push_back(s.*event);
    std::sort(times.begin(), times.end());
    long most = 0;
    for (const Save &s : waiter) {
        const auto first = std::upper_bound(times.begin(), times.end(), s.*from);
        const auto last = std::lower_bound(times.begin(), times.end(), s.*to);
        most = std::max(most, long(last - first));
    }
    return int(most);
}

void run(int saves, const QString &base)
{
    QTemporaryDir dir(base.isEmpty() ? QDir::tempPath() + u"/savewaits"_s : base + u"/savewaits"_s);
    build(*open(dir.path(), u"tmp_build"_s));
    std::vector<std::unique_ptr<QProcess>> programs;
    for (const QString &who : {u"A"_s, u"B"_s}) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), {u"--saver"_s, dir.path(), who, QString::number(saves)});
        if (!p->waitForStarted() || !p->waitForReadyRead(60000) || p->readLine().trimmed() != "READY")
            die(u"program %1 did not start"_s.arg(who));
        programs.push_back(std::move(p));
    }
    for (auto &p : programs) {
        p->write("GO\n");
        p->closeWriteChannel();
        if (!p->waitForBytesWritten(10000) && p->bytesToWrite() > 0)
            die(u"a program did not take its start"_s);
    }
    std::vector<std::vector<Save>> figures;
    for (auto &p : programs) {
        if (!p->waitForFinished(-1) || p->exitCode() != 0)
            die(u"a program failed"_s);
        figures.push_back(readSaves(*p));
    }
    qint64 first = figures[0].front().asked, last = 0;
    for (const auto &f : figures) {
        first = std::min(first, f.front().asked);
        last = std::max(last, f.back().readBack);
    }
    std::printf("%d saves per program, %.0f ms in all\n", saves, ms(last - first));
    std::printf("%-8s %9s %9s %9s %9s %9s %9s %10s %10s\n", "program", "wait med", "wait p99", "wait max", "save med",
                "save max", "read max", "ahead/save", "ahead/read");
    for (size_t i = 0; i < figures.size(); ++i) {
        std::vector<qint64> waits, whole, reads;
        for (const Save &s : figures[i]) {
            waits.push_back(s.taken - s.asked);
            whole.push_back(s.committed - s.asked);
            reads.push_back(s.readBack - s.committed);
        }
        const std::vector<Save> &other = figures[1 - i];
        std::printf("%-8c %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %10d %10d\n", char('A' + i), ms(quantile(waits, 0.5)),
                    ms(quantile(waits, 0.99)), ms(quantile(waits, 1.0)), ms(quantile(whole, 0.5)),
                    ms(quantile(whole, 1.0)), ms(quantile(reads, 1.0)),
                    longestRunAhead(figures[i], &Save::asked, &Save::taken, other, &Save::taken),
                    longestRunAhead(figures[i], &Save::committed, &Save::readBack, other, &Save::committed));
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == u"--saver"_s)
        return saver(args.value(2), args.value(3), args.value(4).toInt());
    const int saves = args.size() > 1 ? args.value(1).toInt() : 2000;
    const int runs = args.size() > 2 ? args.value(2).toInt() : 1;
    for (int r = 0; r < runs; ++r)
        run(saves, args.value(3));
    return 0;
}
