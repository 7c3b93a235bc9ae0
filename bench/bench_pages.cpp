// Search lists and small saves on the main database ST.
// - The sales search OUTP_SV (its customer's name in a sub-select) paged by the engine on 20,000, 200,000 and
//   1,000,000 sales: the first page, the last page (End) and a soft seek to the middle, each against the same
//   page read by a hand-written keyset query on the SQLite C API (same connection, same file), read into
//   QString / integers. Then the peak memory of a search window moving through the 1,000,000 sales.
// - A sales window's header view OUTP_V (updatable, row buffering, pages of 100 read by key) on 200,000
//   sales: opening it, End, 100 rows down and back across pages, a jump to the middle position and a soft
//   seek, against the same view asked for every row (setFetchSize(0)); and the peak memory of each.
//   Its middle row read again after a refused save (DocumentViews::rereadHeader) against the walk from the
//   first row that found it before.
// - 200 one-row transactions on ST, and 200 transactions writing one row each into ST and CS, by the engine
//   (Transaction declaring what it writes, TableCursor::append) and directly (BEGIN, INSERT, COMMIT on a
//   connection to the same kind of files with the same pragmas).

#include "benchcommon.h"

#include "database/builders.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "engine/schema.h"
#include "engine/session.h"
#include "framework/savedelete.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace {

constexpr int kPage = engine::ViewCursor::kDefaultFetchSize;
constexpr int kCustomers = 2'000;
constexpr int kTransactions = 200;

[[noreturn]] void die(const QString &what)
{
    bench::die("bench_pages", what);
}

QString saleNo(int i)
{
    return QString::asprintf("S%09d", i);
}

// A data folder with ST built, 2,000 customers and `sales` sales (every 50th naming a missing customer).
engine::Database &salesFolder(int sales)
{
    static std::map<int, std::unique_ptr<engine::Database>> folders;
    auto &db = folders[sales];
    if (db)
        return *db;
    const QString folder = bench::scratchFolder() + u"/pages%1"_s.arg(sales);
    QDir().mkpath(folder);
    db = bench::openFolder("bench_pages", folder);
    QString err;
    if (!database::_indexst(*db, {}, &err))
        die(err);
    engine::DataSession session(*db);
    engine::Transaction t(*db, {u"ST"_s});
    auto fill = [&](const QString &table, int rows, const std::function<void(QVariantList &, int)> &row) {
        bench::fillTable("bench_pages", session, table, rows, row);
    };
    const engine::TableDef *ctm = db->table(u"CTM"_s);
    const engine::TableDef *outp = db->table(u"OUTP"_s);
    const int cNo = ctm->fieldIndex(u"ctmno"_s), cName = ctm->fieldIndex(u"ctmname"_s);
    fill(u"CTM"_s, kCustomers, [&](QVariantList &r, int i) {
        r[cNo] = QString::asprintf("C%05d", i);
        r[cName] = u"客戶%1號有限公司"_s.arg(i);
    });
    const int no = outp->fieldIndex(u"tradeno"_s), ctmno = outp->fieldIndex(u"ctmno"_s),
              date = outp->fieldIndex(u"tradedate"_s), amount = outp->fieldIndex(u"amount"_s),
              remark = outp->fieldIndex(u"remark"_s);
    fill(u"OUTP"_s, sales, [&](QVariantList &r, int i) {
        r[no] = saleNo(i);
        r[ctmno] = i % 50 == 49 ? u"GONE"_s : QString::asprintf("C%05d", i % kCustomers);
        r[date] = QDate(2024, 1, 1).addDays(i % 700);
        r[amount] = QVariant::fromValue(Decimal(int64_t(i % 9973) * 1000 + 500, 3));
        r[remark] = u"備註 %1"_s.arg(i % 37);
    });
    if (!t.commit())
        die(t.error());
    return *db;
}

// --- the hand-written keyset query --------------------------------------------------------------------------

struct DirectRow
{
    qint64 recno = 0;
    std::vector<QString> text;
    std::vector<qint64> number;
};

// One page of the sales search as a careful direct caller writes it: after (or from) a key, or the last page.
class DirectPages
{
public:
    explicit DirectPages(engine::Database &db) : m_db(db.handle())
    {
        const engine::TableDef *outp = db.table(u"OUTP"_s);
        QStringList cols;
        for (const engine::FieldDef &f : outp->fields)
            cols << u"OUTP."_s + f.name;
        const QString select =
            u"SELECT %1, IFNULL((SELECT m.ctmname FROM CTM m WHERE m.ctmno = OUTP.ctmno ORDER BY m.recno LIMIT 1), "
            "'') AS ctmname, OUTP.recno FROM OUTP WHERE "_s.arg(cols.join(u", "_s));
        m_from = prepare(select + u"OUTP.tradeno >= ?1 ORDER BY OUTP.tradeno, OUTP.recno LIMIT ?2"_s);
        m_last = prepare(select + u"OUTP.tradeno >= ?1 ORDER BY OUTP.tradeno DESC, OUTP.recno DESC LIMIT ?2"_s);
    }
    ~DirectPages()
    {
        for (sqlite3_stmt *s : {m_from, m_last})
            sqlite3_finalize(s);
    }
    // The first page from `start` (soft seek), or the last page.
    std::vector<DirectRow> from(const QString &start) { return run(m_from, start); }
    std::vector<DirectRow> last() { return run(m_last, {}); }

private:
    sqlite3_stmt *prepare(const QString &sql)
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK)
            die(QString::fromUtf8(sqlite3_errmsg(m_db)));
        return st;
    }
    std::vector<DirectRow> run(sqlite3_stmt *st, const QString &start)
    {
        const QByteArray key = start.toUtf8();
        sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, kPage);
        std::vector<DirectRow> rows;
        rows.reserve(kPage);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            DirectRow r;
            for (int c = 0; c + 1 < n; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_INTEGER)
                    r.number.push_back(sqlite3_column_int64(st, c));
                else
                    r.text.push_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                                       sqlite3_column_bytes(st, c)));
            }
            r.recno = sqlite3_column_int64(st, n - 1);
            rows.push_back(std::move(r));
        }
        sqlite3_reset(st);
        if (st == m_last)
            std::reverse(rows.begin(), rows.end());
        return rows;
    }

    sqlite3 *m_db;
    sqlite3_stmt *m_from = nullptr, *m_last = nullptr;
};

// --- paging benchmarks -------------------------------------------------------------------------------------

enum class Move { First, Last, Middle };

std::string pageKey(bool engineSide, Move move, int sales)
{
    static const char *const names[] = {"first page", "last page", "seek to the middle"};
    return QString::asprintf("pages/%s %s, %d sales", engineSide ? "engine" : "direct", names[int(move)], sales)
        .toStdString();
}

void engineMove(benchmark::State &state, Move move, int sales)
{
    const std::string key = pageKey(true, move, sales);
    bench::resetMeasured(key);
    engine::Database &db = salesFolder(sales);
    engine::DataSession session(db);
    session.setVariable(u"pkeyvalue"_s, QString());
    engine::ViewCursor *v = session.useView(u"OUTP_SV"_s, {}, engine::Buffering::Row, true);
    if (!v || !v->pagedByKey())
        die(u"OUTP_SV is not read by key"_s);
    const QString middle = saleNo(sales / 2);
    for (auto _ : state) {
        if (move != Move::First && !v->requery())
            die(u"requery"_s);
        bool ok = false;
        {
            bench::Stopwatch w(state, key);
            switch (move) {
            case Move::First:
                ok = v->requery() && !v->eof();
                break;
            case Move::Last:
                ok = v->last();
                break;
            case Move::Middle:
                ok = v->softSeek({middle});
                break;
            }
        }
        const QString want = move == Move::First ? saleNo(0) : move == Move::Last ? saleNo(sales - 1) : middle;
        if (!ok || v->text(u"tradeno"_s) != want || v->rowsFetched() != kPage)
            die(u"OUTP_SV is on %1 holding %2 rows"_s.arg(v->text(u"tradeno"_s)).arg(v->rowsFetched()));
    }
    bench::reportRatio(state, key, pageKey(false, move, sales));
}

void directMove(benchmark::State &state, Move move, int sales)
{
    const std::string key = pageKey(false, move, sales);
    bench::resetMeasured(key);
    DirectPages pages(salesFolder(sales));
    const QString middle = saleNo(sales / 2);
    for (auto _ : state) {
        std::vector<DirectRow> rows;
        {
            bench::Stopwatch w(state, key);
            rows = move == Move::Last ? pages.last() : pages.from(move == Move::Middle ? middle : QString());
        }
        if (rows.size() != size_t(kPage))
            die(u"direct page of %1 rows"_s.arg(rows.size()));
    }
}

// Runs `walk` (which reports the rows it saw held) `state` times, timed, and reports the largest growth of the
// peak resident size over the resident size before each run, and the most rows held.
void memoryBench(benchmark::State &state, const std::string &key, const char *what,
                 const std::function<void(qint64 &held)> &walk)
{
    bench::resetMeasured(key);
    long grown = 0;
    qint64 held = 0;
    for (auto _ : state) {
        grown = std::max(grown, bench::peakGrowthKb([&] {
                             bench::Stopwatch w(state, key);
                             walk(held);
                         }));
    }
    state.counters["peak_growth_MB"] = double(grown) / 1024.0;
    state.counters["rows_held"] = double(held);
    std::printf("%s: peak resident size grew by %.1f MB, at most %lld rows held\n", what, double(grown) / 1024.0, held);
}

// A search window on 1,000,000 sales: opened, End, Home, a seek to the middle, then 200 pages down, one row
// at a time.
void windowMemoryBench(benchmark::State &state)
{
    engine::Database &db = salesFolder(1'000'000);
    memoryBench(state, "pages/engine search window on 1,000,000 sales: open, End, Home, seek, 200 pages",
                "search window on 1,000,000 sales", [&](qint64 &held) {
                    engine::DataSession session(db);
                    session.setVariable(u"pkeyvalue"_s, QString());
                    engine::ViewCursor *v = session.useView(u"OUTP_SV"_s);
                    if (!v || v->rowCount() != 1'000'000 || !v->last() || !v->first() ||
                        !v->softSeek({saleNo(500'000)}))
                        die(u"search window"_s);
                    for (int i = 0; i < 200 * kPage; ++i) {
                        if (!v->next())
                            die(u"search window ended early"_s);
                        held = std::max(held, v->rowsFetched());
                    }
                });
}

// --- a document window's header view ------------------------------------------------------------------------

enum class Header { Open, Last, Steps, Position, Seek, Locate };
constexpr int kHeaderSales = 200'000;

std::string headerKey(Header move, bool whole)
{
    static const char *const names[] = {"open",
                                        "End",
                                        "150 rows up and back from the middle",
                                        "jump to the middle position",
                                        "seek to the middle",
                                        "locate the middle number"};
    return QString::asprintf("header/OUTP_V %s, %d sales%s", names[int(move)], kHeaderSales,
                             whole ? ", every row held" : ", paged")
        .toStdString();
}

// Opens the sales window's header view as the window does (row buffering); `whole` asks for every row.
engine::ViewCursor *openHeader(engine::DataSession &session, bool whole)
{
    engine::ViewCursor *v = session.useView(u"OUTP_V"_s, u"outp_v"_s, engine::Buffering::Row, true);
    if (!v)
        die(u"OUTP_V"_s);
    if (whole)
        v->setFetchSize(0);
    if (!v->requery())
        die(u"OUTP_V requery"_s);
    if (v->pagedByKey() == whole)
        die(u"OUTP_V paged: %1"_s.arg(v->pagedByKey()));
    return v;
}

void headerBench(benchmark::State &state, Header move, bool whole)
{
    const std::string key = headerKey(move, whole);
    bench::resetMeasured(key);
    engine::Database &db = salesFolder(kHeaderSales);
    engine::DataSession session(db);
    engine::ViewCursor *v = move == Header::Open ? nullptr : openHeader(session, whole);
    const int middle = kHeaderSales / 2;
    for (auto _ : state) {
        // From the first row; the steps from the middle, reading the pages before it and after it again.
        if (v && !(v->first() && (move != Header::Steps || v->goPosition(middle))))
            die(u"first"_s);
        bool ok = true;
        {
            bench::Stopwatch w(state, key);
            switch (move) {
            case Header::Open:
                v = openHeader(session, whole);
                break;
            case Header::Last:
                ok = v->last();
                break;
            case Header::Steps:
                for (int i = 0; i < 150 && ok; ++i)
                    ok = v->previous();
                for (int i = 0; i < 150 && ok; ++i)
                    ok = v->next();
                break;
            case Header::Position:
                ok = v->goPosition(middle);
                break;
            case Header::Seek: // a view holding every row offers no seek by key: it looks the number up
                ok = whole ? v->locate(u"tradeno"_s, saleNo(middle)) : v->softSeek({saleNo(middle)});
                break;
            case Header::Locate:
                ok = v->locate(u"tradeno"_s, saleNo(middle));
                break;
            }
        }
        const int at = move == Header::Last ? kHeaderSales - 1 : move == Header::Open ? 0 : middle;
        if (!ok || v->text(u"tradeno"_s) != saleNo(at) || v->position() != at)
            die(u"OUTP_V is on %1 at %2"_s.arg(v->text(u"tradeno"_s)).arg(v->position()));
        if (move == Header::Open) {
            session.close(u"outp_v"_s);
            v = nullptr;
        }
    }
}

// After a save another workstation's change refused: the header's buffer dropped and its row (the middle
// sale) read again as stored, by DocumentViews::rereadHeader (its number looked up, a page read from it), or
// `walk`: found by walking the view from its first row, as it was found before.
std::string rereadKey(bool walk)
{
    return QString::asprintf("header/OUTP_V reread the middle sale after a refused save, %d sales, %s", kHeaderSales,
                             walk ? "walked from the first row (before)" : "by its number (now)")
        .toStdString();
}

void rereadBench(benchmark::State &state, bool walk)
{
    const std::string key = rereadKey(walk);
    bench::resetMeasured(key);
    engine::Database &db = salesFolder(kHeaderSales);
    engine::DataSession session(db);
    engine::ViewCursor *v = openHeader(session, false);
    framework::DocumentViews views;
    views.session = &session;
    views.header = u"outp_v"_s;
    views.mainField = u"tradeno"_s;
    const QString middle = saleNo(kHeaderSales / 2);
    for (auto _ : state) {
        if (!v->softSeek({middle}) || !v->setValue(u"remark"_s, u"改過"_s))
            die(u"seek"_s);
        const qint64 recno = v->recno();
        {
            bench::Stopwatch w(state, key);
            if (walk) {
                v->tableRevert(true);
                v->requery();
                for (bool more = v->first(); more; more = v->next())
                    if (v->recno() == recno)
                        break;
            } else {
                views.rereadHeader();
            }
        }
        if (v->recno() != recno || v->text(u"tradeno"_s) != middle || v->isModified())
            die(u"OUTP_V is on %1"_s.arg(v->text(u"tradeno"_s)));
    }
}

// A master window's table through a buffer (row buffering, in the order of the sale number), opened and
// sent to End: the whole table, or its first and last pages.
void bufferedTableBench(benchmark::State &state, bool whole)
{
    const std::string key = std::string("header/useBufferedTable OUTP open and End, 200,000 rows") +
                            (whole ? ", every row held" : ", paged");
    bench::resetMeasured(key);
    engine::Database &db = salesFolder(kHeaderSales);
    engine::DataSession session(db);
    for (auto _ : state) {
        bench::Stopwatch w(state, key);
        engine::ViewCursor *v = session.useBufferedTable(u"OUTP"_s, u"master"_s, engine::Buffering::Row, u"outpn"_s);
        if (!v)
            die(u"useBufferedTable"_s);
        if (whole) {
            v->setFetchSize(0);
            if (!v->requery())
                die(u"useBufferedTable requery"_s);
        }
        if (v->pagedByKey() == whole || !v->last() || v->text(u"tradeno"_s) != saleNo(kHeaderSales - 1))
            die(u"useBufferedTable End"_s);
        session.close(u"master"_s);
    }
}

// A sales window's header on 200,000 sales: opened, End, Home, a jump to the middle, then 50 sales on one by
// one with an edit written when the pointer leaves it.
void headerMemoryBench(benchmark::State &state, bool whole)
{
    engine::Database &db = salesFolder(kHeaderSales);
    memoryBench(state, std::string("header/OUTP_V memory, 200,000 sales") + (whole ? ", every row held" : ", paged"),
                whole ? "OUTP_V header on 200,000 sales, every row held" : "OUTP_V header on 200,000 sales, paged",
                [&](qint64 &held) {
                    engine::DataSession session(db);
                    engine::ViewCursor *v = openHeader(session, whole);
                    if (v->rowCount() != kHeaderSales || !v->last() || !v->first() || !v->goPosition(kHeaderSales / 2))
                        die(u"header window"_s);
                    for (int i = 0; i < 50; ++i) {
                        if (!v->setValue(u"remark"_s, u"改 %1"_s.arg(i)) || !v->next())
                            die(u"header window edit"_s);
                        held = std::max(held, v->rowsFetched());
                    }
                });
}

// --- transactions -------------------------------------------------------------------------------------------

engine::TableDef txTable(const QString &name)
{
    return {name,
            {{u"tradeno"_s, engine::FieldType::Char, 10, 0},
             {u"ctmno"_s, engine::FieldType::Char, 10, 0},
             {u"remark"_s, engine::FieldType::Char, 40, 0},
             {u"amount"_s, engine::FieldType::Numeric, 14, 3}}};
}

std::string txKey(bool engineSide, bool twoFiles)
{
    return std::string(engineSide ? "tx/engine " : "tx/direct ") +
           (twoFiles ? "200 transactions, one row in ST and one in CS" : "200 one-row transactions on ST");
}

// The engine's side: a data folder of its own, one row per database written, the transaction declaring them.
class EngineTx
{
public:
    explicit EngineTx(bool twoFiles)
        : m_db(bench::openFolder("bench_pages", bench::scratchFolder() + (twoFiles ? u"/tx2"_s : u"/tx1"_s))),
          m_session(*m_db), m_writes(twoFiles ? QStringList{u"ST"_s, u"CS"_s} : QStringList{u"ST"_s})
    {
        QString err;
        for (const QString &d : {u"ST"_s, u"CS"_s})
            if (!m_db->dropDatabaseObjects(d, &err) || !m_db->createTable(d, txTable(u"TX"_s + d), &err))
                die(err);
        m_st = m_session.useTable(u"TXST"_s);
        m_cs = twoFiles ? m_session.useTable(u"TXCS"_s) : nullptr;
    }
    void save(int n)
    {
        QString err;
        const QVariantList row{saleNo(n), u"C00001"_s, u"備註"_s, QVariant::fromValue(Decimal(n, 0))};
        engine::Transaction t(*m_db, m_writes);
        if (!t.ok() || !m_st->append(row, &err) || (m_cs && !m_cs->append(row, &err)) || !t.commit())
            die(err + t.error());
    }

private:
    std::unique_ptr<engine::Database> m_db;
    engine::DataSession m_session;
    QStringList m_writes;
    engine::TableCursor *m_st = nullptr, *m_cs = nullptr;
};

// The direct side: st.db (and cs.db attached), the same pragmas and DDL, BEGIN / INSERT / COMMIT prepared.
class DirectTx
{
public:
    explicit DirectTx(bool twoFiles)
    {
        const QString folder = bench::scratchFolder() + (twoFiles ? u"/dtx2"_s : u"/dtx1"_s);
        QDir().mkpath(folder);
        if (sqlite3_open_v2(QFile::encodeName(folder + u"/st.db"_s).constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            die(u"cannot open the direct database"_s);
        engine::big5::registerCollation(m_db);
        if (twoFiles)
            exec(u"ATTACH DATABASE '%1/cs.db' AS cs"_s.arg(folder));
        QStringList schemas{u"main"_s};
        if (twoFiles)
            schemas << u"cs"_s;
        for (const QString &s : schemas) {
            exec(u"PRAGMA %1.journal_mode=DELETE"_s.arg(s));
            exec(u"PRAGMA %1.synchronous=FULL"_s.arg(s));
            exec(u"DROP TABLE IF EXISTS %1.TX"_s.arg(s));
            exec(engine::schema::createTable(txTable(u"TX"_s), s));
            m_inserts.push_back(
                prepare(u"INSERT INTO %1.TX (tradeno, ctmno, remark, amount) VALUES (?, ?, ?, ?)"_s.arg(s)));
        }
        m_begin = prepare(u"BEGIN"_s);
        m_commit = prepare(u"COMMIT"_s);
    }
    ~DirectTx()
    {
        for (sqlite3_stmt *s : m_inserts)
            sqlite3_finalize(s);
        sqlite3_finalize(m_begin);
        sqlite3_finalize(m_commit);
        sqlite3_close_v2(m_db);
    }
    void save(int n)
    {
        step(m_begin);
        const QByteArray no = saleNo(n).toUtf8(), remark = u"備註"_s.toUtf8();
        for (sqlite3_stmt *ins : m_inserts) {
            sqlite3_bind_text(ins, 1, no.constData(), int(no.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, "C00001", 6, SQLITE_STATIC);
            sqlite3_bind_text(ins, 3, remark.constData(), int(remark.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(ins, 4, qint64(n) * 1000);
            step(ins);
        }
        step(m_commit);
    }

private:
    void exec(const QString &sql)
    {
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            die(QString::fromUtf8(sqlite3_errmsg(m_db)) + u" in: "_s + sql);
    }
    sqlite3_stmt *prepare(const QString &sql)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            die(QString::fromUtf8(sqlite3_errmsg(m_db)) + u" in: "_s + sql);
        return st;
    }
    void step(sqlite3_stmt *st)
    {
        if (sqlite3_step(st) != SQLITE_DONE)
            die(QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_reset(st);
    }
    sqlite3 *m_db = nullptr;
    std::vector<sqlite3_stmt *> m_inserts;
    sqlite3_stmt *m_begin = nullptr, *m_commit = nullptr;
};

// Disk syncs dominate and the disk is shared with other work, so the two sides take turns: 200 direct
// transactions, then 200 by the engine, in every iteration.
void txBench(benchmark::State &state, bool twoFiles)
{
    const std::string engineKey = txKey(true, twoFiles), directKey = txKey(false, twoFiles);
    bench::resetMeasured(directKey);
    bench::resetMeasured(engineKey);
    DirectTx direct(twoFiles);
    EngineTx engineSide(twoFiles);
    int n = 0;
    for (auto _ : state) {
        {
            bench::Stopwatch w(state, directKey, false);
            for (int i = 0; i < kTransactions; ++i)
                direct.save(n + i);
        }
        bench::Stopwatch w(state, engineKey); // the iteration's time shown is the engine's
        for (int i = 0; i < kTransactions; ++i)
            engineSide.save(n + i);
        n += kTransactions;
    }
    bench::reportRatio(state, engineKey, directKey);
}

const bool registered = [] {
    for (int sales : {20'000, 200'000, 1'000'000})
        for (Move move : {Move::First, Move::Last, Move::Middle}) {
            // Direct first, so the engine's figure can name its ratio.
            benchmark::RegisterBenchmark(pageKey(false, move, sales).c_str(),
                                         [=](benchmark::State &s) { directMove(s, move, sales); })
                ->Iterations(200)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(pageKey(true, move, sales).c_str(),
                                         [=](benchmark::State &s) { engineMove(s, move, sales); })
                ->Iterations(200)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            static const char *const labels[] = {"first page", "last page", "seek to the middle"};
            bench::addPair(QString::asprintf("OUTP_SV %s, %dk", labels[int(move)], sales / 1000).toStdString(),
                           pageKey(true, move, sales), pageKey(false, move, sales), 2.0);
        }
    benchmark::RegisterBenchmark("pages/engine search window memory, 1,000,000 sales", windowMemoryBench)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (bool whole : {false, true}) {
        for (Header move : {Header::Open, Header::Last, Header::Steps, Header::Position, Header::Seek, Header::Locate})
            benchmark::RegisterBenchmark(headerKey(move, whole).c_str(),
                                         [=](benchmark::State &s) { headerBench(s, move, whole); })
                ->Iterations(whole ? 3 : 100)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        if (!whole)
            for (bool walk : {true, false})
                benchmark::RegisterBenchmark(rereadKey(walk).c_str(),
                                             [=](benchmark::State &s) { rereadBench(s, walk); })
                    ->Iterations(walk ? 3 : 100)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(whole ? "header/useBufferedTable, every row held"
                                           : "header/useBufferedTable, paged",
                                     [=](benchmark::State &s) { bufferedTableBench(s, whole); })
            ->Iterations(whole ? 3 : 50)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(whole ? "header/OUTP_V memory, every row held" : "header/OUTP_V memory, paged",
                                     [=](benchmark::State &s) { headerMemoryBench(s, whole); })
            ->Iterations(2)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (bool two : {false, true}) {
        benchmark::RegisterBenchmark(txKey(true, two).c_str(), [=](benchmark::State &s) { txBench(s, two); })
            ->Iterations(10)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        bench::addPair(two ? "200 transactions, ST + CS" : "200 one-row transactions, ST", txKey(true, two),
                       txKey(false, two), two ? 1.5 : 1.2);
    }
    return true;
}();

} // namespace
