// The stock recalculation and the carry-forward on a large store: 10,000 goods in 20 warehouses and 1,000,000
// document lines (400,000 sales lines of 40,000 sales, 200,000 purchase lines of 20,000 purchases, 100,000
// transfer lines counted out and in, 300,000 stock-count lines of 3,000 counts: 1,100,000 movements), dated over
// 2024, and 200,000 consignment lines that move warehouse stock (100,000 placement lines of 10,000 placements,
// 50,000 counter-return lines of 5,000 returns, 50,000 accessory lines with four decimals, onto the counter and
// back).
// - "重新計算庫存" (`recalculateStock`: every line read inside its transaction, DGOODS refilled, GOODS set) against
//   one hand-written SQL rebuild of the same figures (an INSERT … SELECT … GROUP BY warehouse and goods over the
//   first headers, then GOODS set from DGOODS), each in one transaction on the same connection, taking turns which
//   runs first, with what each leaves in DGOODS and GOODS compared row by row;
// - the carry-forward to the middle of the year (`runCarryForward`: the checks, the checked backup of the whole
//   folder, the reading of what goes, the opening documents, the sixteen tables in one transaction), once, then the
//   same work by hand on the SQLite C API on the copy it backed up (the floor), the sixteen tables compared row by
//   row.

#include "windowbench.h"

#include "database/builders.h"
#include "database/rules/stockrecalc.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/statements.h"
#include "inventory/carryforward.h"
#include "inventory/openingdocs.h"
#include "runtime/env.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr const char *kWho = "bench_stock";
constexpr int kGoods = 10'000;
constexpr int kWarehouses = 20;
constexpr int kSales = 40'000, kSaleLines = 10;
constexpr int kPurchases = 20'000, kPurchaseLines = 10;
constexpr int kTransferLines = 100'000;
constexpr int kCounts = 3'000, kCountLines = 100;
constexpr int kPlacements = 10'000, kReturns = 5'000, kConsignmentLines = 10, kAccessoryLines = 50'000;

QVariant num(int v)
{
    return QVariant::fromValue(engine::Decimal::fromInt(v));
}

QString goods(int i)
{
    return QString::asprintf("G%05d", i % kGoods);
}

QString warehouse(int i)
{
    return QString::asprintf("W%02d", i % kWarehouses);
}

QDate dateOf(int i)
{
    return QDate(2024, 1, 1).addDays(i % 366);
}

struct Fixture : bench::WindowFixture
{
};

// Headers of `count` documents and `perHeader` lines each, numbered by `prefix`.
void fillDocuments(engine::DataSession &s, const QString &header, const QString &lines, const char *prefix, int count,
                   int perHeader)
{
    const int hNo = bench::fieldAt(kWho, s, header, u"tradeno"_s), hSt = bench::fieldAt(kWho, s, header, u"stno"_s),
              hDate = bench::fieldAt(kWho, s, header, u"tradedate"_s),
              hTotal = bench::fieldAt(kWho, s, header, u"tamount"_s);
    const int hMark = header == u"OUTP"_s ? bench::fieldAt(kWho, s, header, u"stmark"_s) : -1;
    bench::fillTable(kWho, s, header, count, [&](QVariantList &row, int i) {
        row[hNo] = QString::asprintf("%s%07d", prefix, i);
        row[hSt] = warehouse(i);
        row[hDate] = dateOf(i);
        row[hTotal] = num(100 + i % 900);
        if (hMark >= 0 && i % 50 == 0)
            row[hMark] = 1; // a sale that moved no stock
    });
    const int lNo = bench::fieldAt(kWho, s, lines, u"tradeno"_s), lGood = bench::fieldAt(kWho, s, lines, u"goodno"_s),
              lQty = bench::fieldAt(kWho, s, lines, u"tradeqty"_s),
              lDate = bench::fieldAt(kWho, s, lines, u"tradedate"_s);
    bench::fillTable(kWho, s, lines, count * perHeader, [&](QVariantList &row, int i) {
        row[lNo] = QString::asprintf("%s%07d", prefix, i / perHeader);
        row[lGood] = goods(i * 7);
        row[lQty] = num(1 + i % 5);
        row[lDate] = dateOf(i / perHeader);
    });
}

// The consignment documents that move warehouse stock: placements out of their header's warehouse (every 100th
// line's number without a header, at the blank warehouse), counter returns into it, accessory lines out of their
// own warehouse onto the counter ("-") or back, with a fourth decimal that the stock rounds away.
void fillConsignment(engine::DataSession &s)
{
    engine::Transaction t(s.database(), {u"CS"_s});
    const struct
    {
        const char16_t *header, *lines, *key, *prefix;
        int count;
    } kinds[] = {{u"CABINET", u"CABITEM", u"cabino", u"B", kPlacements}, {u"UPOB", u"UPITEM", u"upno", u"R", kReturns}};
    for (const auto &k : kinds) {
        const QString header = QString::fromUtf16(k.header), lines = QString::fromUtf16(k.lines),
                      key = QString::fromUtf16(k.key), prefix = QString::fromUtf16(k.prefix);
        const int hNo = bench::fieldAt(kWho, s, header, key), hSt = bench::fieldAt(kWho, s, header, u"stno"_s);
        bench::fillTable(kWho, s, header, k.count, [&](QVariantList &row, int i) {
            row[hNo] = prefix + QString::asprintf("%07d", i);
            row[hSt] = warehouse(i * 3);
        });
        const int lNo = bench::fieldAt(kWho, s, lines, key), lGood = bench::fieldAt(kWho, s, lines, u"goodno"_s),
                  lQty = bench::fieldAt(kWho, s, lines, u"tradeqty"_s);
        bench::fillTable(kWho, s, lines, k.count * kConsignmentLines, [&](QVariantList &row, int i) {
            row[lNo] = prefix + QString::asprintf("%07d", i % 100 == 99 ? 9'999'999 : i / kConsignmentLines);
            row[lGood] = goods(i * 11);
            row[lQty] = num(1 + i % 4);
        });
    }
    const int aSt = bench::fieldAt(kWho, s, u"CABITEMBL"_s, u"stno"_s),
              aGood = bench::fieldAt(kWho, s, u"CABITEMBL"_s, u"goodno"_s),
              aType = bench::fieldAt(kWho, s, u"CABITEMBL"_s, u"ttype"_s),
              aQty = bench::fieldAt(kWho, s, u"CABITEMBL"_s, u"tradeqty"_s);
    bench::fillTable(kWho, s, u"CABITEMBL"_s, kAccessoryLines, [&](QVariantList &row, int i) {
        row[aSt] = warehouse(i);
        row[aGood] = goods(i * 13);
        row[aType] = i % 3 == 0 ? u"+"_s : u"-"_s;
        row[aQty] = QVariant::fromValue(engine::Decimal((i % 5 + 1) * 10'005, 4)); // 1.0005 … 5.0025
    });
    if (!t.commit())
        bench::die(kWho, t.error());
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.openStore(kWho);
    QString err;
    if (!database::_indexcs(*f.db, {}, &err) || !database::_indexga(*f.db, {}, &err))
        bench::die(kWho, err);
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s});
    const int goodno = bench::fieldAt(kWho, s, u"GOODS"_s, u"goodno"_s);
    bench::fillTable(kWho, s, u"GOODS"_s, kGoods, [&](QVariantList &row, int i) { row[goodno] = goods(i); });
    fillDocuments(s, u"OUTP"_s, u"OPITEM"_s, "S", kSales, kSaleLines);
    fillDocuments(s, u"INP"_s, u"IPITEM"_s, "P", kPurchases, kPurchaseLines);
    const int tNo = bench::fieldAt(kWho, s, u"TRITEM"_s, u"tradeno"_s),
              tSt = bench::fieldAt(kWho, s, u"TRITEM"_s, u"stno"_s),
              tIst = bench::fieldAt(kWho, s, u"TRITEM"_s, u"istno"_s),
              tGood = bench::fieldAt(kWho, s, u"TRITEM"_s, u"goodno"_s),
              tQty = bench::fieldAt(kWho, s, u"TRITEM"_s, u"tradeqty"_s),
              tDate = bench::fieldAt(kWho, s, u"TRITEM"_s, u"tradedate"_s);
    bench::fillTable(kWho, s, u"TRITEM"_s, kTransferLines, [&](QVariantList &row, int i) {
        row[tNo] = QString::asprintf("T%07d", i / 10);
        row[tSt] = warehouse(i);
        row[tIst] = warehouse(i + 1);
        row[tGood] = goods(i * 3);
        row[tQty] = num(1);
        row[tDate] = dateOf(i / 10);
    });
    const int kNo = bench::fieldAt(kWho, s, u"SGOODS"_s, u"tradeno"_s),
              kDate = bench::fieldAt(kWho, s, u"SGOODS"_s, u"datadate"_s);
    bench::fillTable(kWho, s, u"SGOODS"_s, kCounts, [&](QVariantList &row, int i) {
        row[kNo] = QString::asprintf("K%07d", i);
        row[kDate] = dateOf(i * 7);
    });
    const int cNo = bench::fieldAt(kWho, s, u"SGITEM"_s, u"tradeno"_s),
              cSt = bench::fieldAt(kWho, s, u"SGITEM"_s, u"stno"_s),
              cGood = bench::fieldAt(kWho, s, u"SGITEM"_s, u"goodno"_s),
              cQty = bench::fieldAt(kWho, s, u"SGITEM"_s, u"tradeqty"_s);
    bench::fillTable(kWho, s, u"SGITEM"_s, kCounts * kCountLines, [&](QVariantList &row, int i) {
        row[cNo] = QString::asprintf("K%07d", i / kCountLines);
        row[cSt] = warehouse(i / kCountLines);
        row[cGood] = goods(i);
        // Counted differences with a fourth decimal (−3.0015 … 3.0015): the stock keeps three, rounded per line.
        row[cQty] = QVariant::fromValue(engine::Decimal((i % 7 - 3) * 10'005, 4));
    });
    if (!t.commit())
        bench::die(kWho, t.error());
    fillConsignment(s);
    return f;
}

// The same figures by one hand-written rebuild: the first header of each number gathered once per header table
// (numbers are not unique by themselves), every movement summed per warehouse and goods straight into DGOODS (the
// counts' differences and the accessory lines rounded to three decimals per line, half away from zero; sales
// without a header and sales that moved no stock left out, other lines without a header at the blank warehouse;
// placements out of the warehouse, counter returns into it, accessories out of their own warehouse onto the
// counter and into it back), then GOODS from the warehouse rows (transfers cancel out there).
const char *const kDirectRebuild[] = {
    "DELETE FROM DGOODS",
    "INSERT INTO DGOODS (stno, goodno, quantity) "
    "WITH o AS MATERIALIZED (SELECT min(recno), tradeno, stno, stmark FROM OUTP GROUP BY tradeno),"
    " i AS MATERIALIZED (SELECT min(recno), tradeno, stno FROM INP GROUP BY tradeno),"
    " ib AS MATERIALIZED (SELECT min(recno), tradeno, stno FROM INPBACK GROUP BY tradeno),"
    " ob AS MATERIALIZED (SELECT min(recno), tradeno, stno FROM OUTBACK GROUP BY tradeno),"
    " cb AS MATERIALIZED (SELECT min(recno), cabino, stno FROM CABINET GROUP BY cabino),"
    " ub AS MATERIALIZED (SELECT min(recno), upno, stno FROM UPOB GROUP BY upno)"
    " SELECT stno, goodno, SUM(q) FROM ("
    " SELECT h.stno AS stno, l.goodno AS goodno, -l.tradeqty AS q FROM OPITEM l JOIN o h ON h.tradeno = l.tradeno"
    "  WHERE h.stmark <> 1"
    " UNION ALL SELECT COALESCE(h.stno, ''), l.goodno, l.tradeqty FROM IPITEM l LEFT JOIN i h ON h.tradeno = l.tradeno"
    " UNION ALL SELECT COALESCE(h.stno, ''), l.goodno, -l.tradeqty FROM IBITEM l LEFT JOIN ib h"
    "  ON h.tradeno = l.tradeno"
    " UNION ALL SELECT COALESCE(h.stno, ''), l.goodno, l.tradeqty FROM OBITEM l LEFT JOIN ob h"
    "  ON h.tradeno = l.tradeno"
    " UNION ALL SELECT stno, goodno, CASE WHEN tradeqty < 0 THEN (tradeqty - 5) / 10 ELSE (tradeqty + 5) / 10 END"
    "  FROM SGITEM"
    " UNION ALL SELECT stno, goodno, -tradeqty FROM TRITEM"
    " UNION ALL SELECT istno, goodno, tradeqty FROM TRITEM"
    " UNION ALL SELECT COALESCE(h.stno, ''), l.goodno, -l.tradeqty FROM CABITEM l LEFT JOIN cb h ON h.cabino = l.cabino"
    " UNION ALL SELECT COALESCE(h.stno, ''), l.goodno, l.tradeqty FROM UPITEM l LEFT JOIN ub h ON h.upno = l.upno"
    " UNION ALL SELECT stno, goodno, (CASE WHEN ttype = '-' THEN -1 ELSE 1 END)"
    "  * (CASE WHEN tradeqty < 0 THEN (tradeqty - 5) / 10 ELSE (tradeqty + 5) / 10 END) FROM CABITEMBL"
    ") GROUP BY stno, goodno",
    "UPDATE GOODS SET quantity = COALESCE((SELECT SUM(d.quantity) FROM DGOODS d WHERE d.goodno = GOODS.goodno), 0)",
};

// What a rebuild leaves: every DGOODS row (warehouse, goods, quantity) in that order, then every goods' quantity.
QStringList stockRows(engine::Database &db)
{
    QStringList rows;
    QString err;
    for (const char *sql : {"SELECT stno || ' ' || goodno || ' ' || quantity FROM DGOODS ORDER BY stno, goodno",
                            "SELECT goodno || ' ' || quantity FROM GOODS ORDER BY goodno, recno"}) {
        engine::Statement st = db.prepare(QString::fromLatin1(sql), &err);
        if (!st)
            bench::die(kWho, err);
        while (st.step())
            rows << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
        if (!st.ok())
            bench::die(kWho, st.error());
    }
    return rows;
}

// Each iteration: the hand-written rebuild and the recalculation, taking turns which runs first, and what each
// left compared row by row; the iteration's time is the recalculation's, with the rebuild's time and the ratio
// beside it.
void recalculationAgainstDirectRebuild(benchmark::State &state)
{
    Fixture &f = fixture();
    const auto rebuildByHand = [&] {
        engine::Transaction t(*f.db, {u"ST"_s});
        QString err;
        for (const char *sql : kDirectRebuild)
            if (!f.db->exec(QString::fromLatin1(sql), {}, &err))
                bench::die(kWho, err);
        if (!t.commit())
            bench::die(kWho, t.error());
    };
    const auto recalculate = [&] {
        QString err;
        if (!database::rules::recalculateStock(*f.db, &err))
            bench::die(kWho, err);
    };
    double engineSeconds = 0, directSeconds = 0;
    bool handFirst = false;
    for (auto _ : state) {
        // Each side's result is read (untimed) before the other rebuilds the same tables.
        QStringList hand, rule;
        double seconds = 0;
        for (int side = 0; side < 2; ++side) {
            const bool byHand = (side == 0) == handFirst;
            const auto start = std::chrono::steady_clock::now();
            byHand ? rebuildByHand() : recalculate();
            const double s = bench::secondsSince(start);
            (byHand ? directSeconds : engineSeconds) += s;
            if (!byHand)
                seconds = s;
            (byHand ? hand : rule) = stockRows(*f.db);
        }
        handFirst = !handFirst;
        if (hand != rule)
            bench::die(kWho,
                       u"the recalculation left %1 rows, the hand-written rebuild %2, or they differ"_s.arg(rule.size())
                           .arg(hand.size()));
        state.SetIterationTime(seconds);
    }
    state.counters["direct_ms"] = directSeconds * 1000.0 / double(state.iterations());
    state.counters["x_direct"] = directSeconds > 0 ? engineSeconds / directSeconds : 0;
}
BENCHMARK(recalculationAgainstDirectRebuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The carry-forward by hand on the SQLite C API, on the copy of the data folder the run backed up (the data as it
// was): the same checked copy of each database (VACUUM INTO, integrity check), then in one transaction the opening
// stock summed in SQL from the lines that go, the open balances summed in SQL, the count lines kept re-dated, the
// lines and headers that go deleted by their conditions, and the opening documents inserted by one prepared
// statement per table, under the numbers the run drew (`numbers`: INP's, then OUTP's, in order; the numbering
// tables are not among the sixteen).
class CarryForwardByHand
{
public:
    CarryForwardByHand(engine::Database &db, const QDate &cutoff, const QStringList &inpNumbers,
                       const QStringList &outpNumbers)
        : m_db(db), m_h(db.handle()), m_cutoff(cutoff.toString(Qt::ISODate)), m_inp(inpNumbers), m_outp(outpNumbers)
    {
    }

    void run(const QString &scratch)
    {
        QStringList schemas;
        sqlite3_stmt *list = prepare(u"SELECT name FROM pragma_database_list WHERE name NOT IN ('temp', 'xtemp')"_s);
        while (sqlite3_step(list) == SQLITE_ROW)
            schemas << text(list, 0);
        sqlite3_finalize(list);
        for (const QString &schema : schemas) {
            const QString file = scratch + u"/"_s + schema + u".db"_s;
            QFile::remove(file);
            exec(u"VACUUM %1 INTO '%2'"_s.arg(schema, file));
            exec(u"ATTACH DATABASE '%1' AS xchk"_s.arg(file));
            if (scalarText(u"PRAGMA xchk.integrity_check"_s) != u"ok"_s)
                bench::die(kWho, u"the hand-made copy of %1 is damaged"_s.arg(schema));
            exec(u"DETACH DATABASE xchk"_s);
        }
        exec(u"BEGIN IMMEDIATE"_s);
        openingStock();
        balances(u"OUTP"_s, u"OUTBACK"_s, u"ctmno"_s, m_receivable);
        balances(u"INP"_s, u"INPBACK"_s, u"supno"_s, m_payable);
        exec(u"UPDATE SGITEM SET mdate = h.datadate FROM (SELECT min(recno), tradeno, datadate FROM SGOODS GROUP BY "
             u"tradeno) h WHERE h.tradeno = SGITEM.tradeno AND h.datadate > '%1' AND SGITEM.mdate <> h.datadate"_s.arg(
                 m_cutoff));
        const struct
        {
            const char *header, *lines, *key, *headerDate, *lineDate;
        } pairs[] = {{"INP", "IPITEM", "tradeno", "tradedate", "tradedate"},
                     {"OUTP", "OPITEM", "tradeno", "tradedate", "tradedate"},
                     {"OUTBACK", "OBITEM", "tradeno", "tradedate", "tradedate"},
                     {"INPBACK", "IBITEM", "tradeno", "tradedate", "tradedate"},
                     {"PREPO", "POITEM", "prepono", "datadate", "datadate"},
                     {"QUOT", "QITEM", "quotno", "datadate", "datadate"},
                     {"SGOODS", "SGITEM", "tradeno", "datadate", "mdate"},
                     {"TRAN", "TRITEM", "tradeno", "tradedate", "tradedate"}};
        for (const auto &p : pairs) {
            exec(
                u"DELETE FROM %2 WHERE recno IN (SELECT l.recno FROM %2 l LEFT JOIN (SELECT min(recno), %3, %4 FROM %1 "
                u"GROUP BY %3) h ON h.%3 = l.%3 WHERE COALESCE(h.%4, l.%5) <= '%6')"_s.arg(
                    QString::fromLatin1(p.header), QString::fromLatin1(p.lines), QString::fromLatin1(p.key),
                    QString::fromLatin1(p.headerDate), QString::fromLatin1(p.lineDate), m_cutoff));
            exec(u"DELETE FROM %1 WHERE %2 <= '%3'"_s.arg(QString::fromLatin1(p.header),
                                                          QString::fromLatin1(p.headerDate), m_cutoff));
        }
        insertOpening();
        exec(u"COMMIT"_s);
    }

private:
    // An open balance group: partner, currency, the exchange rate and the total in the document table's units.
    struct Group
    {
        QString code, currency;
        qint64 exrate = 0, total = 0;
    };
    // A warehouse's opening quantity of a goods, in the stored units of the stock (three decimals).
    struct StockTotal
    {
        QString stno, goodno;
        qint64 quantity = 0;
    };

    void exec(const QString &sql)
    {
        char *message = nullptr;
        if (sqlite3_exec(m_h, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const QString m = QString::fromUtf8(message);
            sqlite3_free(message);
            bench::die(kWho, m + u": "_s + sql);
        }
    }
    sqlite3_stmt *prepare(const QString &sql)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(m_h)) + u": "_s + sql);
        return st;
    }
    QString scalarText(const QString &sql)
    {
        sqlite3_stmt *st = prepare(sql);
        QString out;
        if (sqlite3_step(st) == SQLITE_ROW)
            out = text(st, 0);
        sqlite3_finalize(st);
        return out;
    }
    static QString text(sqlite3_stmt *st, int i)
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    }
    int scale(const char *table, const char *field) const
    {
        return m_db.table(QString::fromLatin1(table))->field(QString::fromLatin1(field))->decimals;
    }

    // What the lines that go moved, per warehouse and goods, in Big5 order: the first header of each number gives a
    // line its warehouse and date (a line without one goes by its own date, at the blank warehouse; a sale without
    // one, or one that moved no stock, moves nothing), the counted differences rounded to the stock's three
    // decimals, transfers out of one warehouse and into the other.
    void openingStock()
    {
        const QString c = m_cutoff;
        sqlite3_stmt *st = prepare(
            u"WITH o AS MATERIALIZED (SELECT min(recno), tradeno, stno, stmark, tradedate FROM OUTP GROUP BY tradeno),"
            u" i AS MATERIALIZED (SELECT min(recno), tradeno, stno, tradedate FROM INP GROUP BY tradeno),"
            u" ib AS MATERIALIZED (SELECT min(recno), tradeno, stno, tradedate FROM INPBACK GROUP BY tradeno),"
            u" ob AS MATERIALIZED (SELECT min(recno), tradeno, stno, tradedate FROM OUTBACK GROUP BY tradeno),"
            u" sg AS MATERIALIZED (SELECT min(recno), tradeno, datadate FROM SGOODS GROUP BY tradeno),"
            u" tr AS MATERIALIZED (SELECT min(recno), tradeno, tradedate FROM TRAN GROUP BY tradeno)"
            u" SELECT stno, goodno, SUM(q) FROM ("
            u" SELECT h.stno AS stno, l.goodno AS goodno, -l.tradeqty AS q FROM OPITEM l JOIN o h ON h.tradeno ="
            u"  l.tradeno WHERE h.tradedate <= '%1' AND h.stmark <> 1"
            u" UNION ALL SELECT COALESCE(h.stno, ''), l.goodno, l.tradeqty FROM IPITEM l LEFT JOIN i h ON h.tradeno ="
            u"  l.tradeno WHERE COALESCE(h.tradedate, l.tradedate) <= '%1'"
            u" UNION ALL SELECT COALESCE(h.stno, ''), l.goodno, -l.tradeqty FROM IBITEM l LEFT JOIN ib h ON h.tradeno ="
            u"  l.tradeno WHERE COALESCE(h.tradedate, l.tradedate) <= '%1'"
            u" UNION ALL SELECT COALESCE(h.stno, ''), l.goodno, l.tradeqty FROM OBITEM l LEFT JOIN ob h ON h.tradeno ="
            u"  l.tradeno WHERE COALESCE(h.tradedate, l.tradedate) <= '%1'"
            u" UNION ALL SELECT l.stno, l.goodno, CASE WHEN l.tradeqty < 0 THEN (l.tradeqty - 5) / 10 ELSE"
            u"  (l.tradeqty + 5) / 10 END FROM SGITEM l LEFT JOIN sg h ON h.tradeno = l.tradeno"
            u"  WHERE COALESCE(h.datadate, l.mdate) <= '%1'"
            u" UNION ALL SELECT l.stno, l.goodno, -l.tradeqty FROM TRITEM l LEFT JOIN tr h ON h.tradeno = l.tradeno"
            u"  WHERE COALESCE(h.tradedate, l.tradedate) <= '%1'"
            u" UNION ALL SELECT l.istno, l.goodno, l.tradeqty FROM TRITEM l LEFT JOIN tr h ON h.tradeno = l.tradeno"
            u"  WHERE COALESCE(h.tradedate, l.tradedate) <= '%1'"
            u") GROUP BY stno, goodno ORDER BY stno, goodno"_s.arg(c));
        while (sqlite3_step(st) == SQLITE_ROW)
            m_stock.push_back({text(st, 0), text(st, 1), sqlite3_column_int64(st, 2)});
        sqlite3_finalize(st);
    }

    // The open documents up to the cut-off per partner and currency, in Big5 order: a document's total less paid and
    // discount (when not 0) rounded to the amount decimals, a return not offset with its whole total negated; the
    // group's exchange rate that of its first document (the documents before the returns, in stored order).
    void balances(const QString &documents, const QString &returns, const QString &partner, std::vector<Group> &out)
    {
        const int stored = scale("OUTP", "tamount"),
                  decimals = inventory::OpeningSettings::fromSettings().amountDecimals;
        qint64 f = 1;
        for (int d = decimals; d < stored; ++d)
            f *= 10;
        const QString round =
            u"CASE WHEN o < 0 THEN -((%2 - o) / %1) * %1 ELSE ((o + %2) / %1) * %1 END"_s.arg(f).arg(f / 2);
        sqlite3_stmt *st = prepare(
            u"WITH docs AS MATERIALIZED (SELECT 0 AS side, recno, %3 AS code, curtype, exrate, %4 AS bal FROM (SELECT"
            u" recno, %3, curtype, exrate, tamount - moneypay - discount AS o FROM %1 WHERE tradedate <= '%5') WHERE"
            u" o <> 0 UNION ALL SELECT 1, recno, %3, curtype, exrate, -tamount FROM %2 WHERE tradedate <= '%5' AND"
            u" paymark <> 2) SELECT d.code, d.curtype, (SELECT x.exrate FROM docs x WHERE x.code = d.code AND"
            u" x.curtype = d.curtype ORDER BY x.side, x.recno LIMIT 1), SUM(d.bal) FROM docs d GROUP BY d.code,"
            u" d.curtype ORDER BY d.code, d.curtype"_s.arg(documents, returns, partner, round, m_cutoff));
        while (sqlite3_step(st) == SQLITE_ROW)
            out.push_back({text(st, 0), text(st, 1), sqlite3_column_int64(st, 2), sqlite3_column_int64(st, 3)});
        sqlite3_finalize(st);
    }

    // The opening documents in the order the run appends them: INP the stock purchases (999 lines each at most, per
    // warehouse) and then the payables; OUTP the receivables; each with its lines.
    void insertOpening()
    {
        const inventory::OpeningSettings s = inventory::OpeningSettings::fromSettings();
        const QString today = s.today.toString(Qt::ISODate);
        const QDate cut = QDate::fromString(m_cutoff, Qt::ISODate);
        const QString month =
            QString::asprintf("%02d%02d", (s.eraDates ? cut.year() - 1911 : cut.year()) % 100, cut.month());
        const qint64 lineOne = pow10(scale("IPITEM", "line_no")), rateOne = pow10(scale("INP", "exrate")),
                     lineRateOne = pow10(scale("IPITEM", "exrate"));
        sqlite3_stmt *inp =
            prepare(u"INSERT INTO INP (tradeno, stno, tradedate, supno, curtype, exrate) VALUES (?, ?, ?, ?, ?, ?)"_s);
        sqlite3_stmt *ipitem = prepare(u"INSERT INTO IPITEM (tradeno, line_no, goodno, tradeqty, tradedate, supno, "
                                       u"curtype, exrate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s);
        qsizetype number = 0;
        std::vector<std::vector<QVariant>> lines;
        for (size_t i = 0; i < m_stock.size();) {
            const QString stno = m_stock[i].stno, no = m_inp.value(number++);
            step(inp, {no, stno, today, s.stockSupplier, s.localCurrency, rateOne});
            for (qint64 n = 1; i < m_stock.size() && m_stock[i].stno == stno && n <= 999; ++i, ++n)
                lines.push_back({no, n * lineOne, m_stock[i].goodno, m_stock[i].quantity, m_cutoff, s.stockSupplier,
                                 s.localCurrency, lineRateOne});
        }
        const auto balanceDocuments = [&](const char *header, const char *item, const QString &partner,
                                          const std::vector<Group> &groups, const QStringList &numbers, qsizetype &next,
                                          std::vector<std::vector<QVariant>> &items) {
            sqlite3_stmt *h = prepare(
                u"INSERT INTO %1 (tradeno, %2, curtype, exrate, taxmark, tradedate, monthsec, "
                u"amount, tamount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(QString::fromLatin1(header), partner));
            // The fixture's scales only grow from the header's totals and rates to the line's fields.
            const qint64 toAmount = pow10(scale(header, "amount") - scale(header, "tamount"));
            const qint64 toPrice = pow10(scale(item, "saleprice") - scale(header, "tamount"));
            const qint64 toRate = pow10(scale(item, "exrate") - scale(header, "exrate"));
            for (const Group &g : groups) {
                const QString no = numbers.value(next++);
                step(h, {no, g.code, g.currency, g.exrate, qint64(3), m_cutoff, month, g.total * toAmount, g.total});
                items.push_back({no, g.code, g.currency, g.exrate * toRate, pow10(scale(item, "line_no")),
                                 s.balanceGoods, pow10(scale(item, "tradeqty")), g.total * toPrice, m_cutoff});
            }
            sqlite3_finalize(h);
        };
        std::vector<std::vector<QVariant>> payableLines, receivableLines;
        balanceDocuments("INP", "IPITEM", u"supno"_s, m_payable, m_inp, number, payableLines);
        for (const auto &l : lines)
            step(ipitem, l);
        sqlite3_finalize(inp);
        sqlite3_stmt *payable = prepare(u"INSERT INTO IPITEM (tradeno, supno, curtype, exrate, line_no, goodno, "
                                        u"tradeqty, saleprice, tradedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        for (const auto &l : payableLines)
            step(payable, l);
        sqlite3_finalize(payable);
        sqlite3_finalize(ipitem);
        qsizetype outpNumber = 0;
        balanceDocuments("OUTP", "OPITEM", u"ctmno"_s, m_receivable, m_outp, outpNumber, receivableLines);
        sqlite3_stmt *opitem = prepare(u"INSERT INTO OPITEM (tradeno, ctmno, curtype, exrate, line_no, goodno, "
                                       u"tradeqty, saleprice, tradedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        for (const auto &l : receivableLines)
            step(opitem, l);
        sqlite3_finalize(opitem);
    }
    static qint64 pow10(int n)
    {
        qint64 v = 1;
        for (int i = 0; i < n; ++i)
            v *= 10;
        return v;
    }
    void step(sqlite3_stmt *st, const std::vector<QVariant> &values)
    {
        std::vector<QByteArray> texts;
        texts.reserve(values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            const QVariant &v = values[i];
            if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
                sqlite3_bind_int64(st, int(i) + 1, v.toLongLong());
            } else {
                texts.push_back(v.toString().toUtf8());
                sqlite3_bind_text(st, int(i) + 1, texts.back().constData(), int(texts.back().size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(st) != SQLITE_DONE)
            bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(m_h)));
        sqlite3_reset(st);
    }

    engine::Database &m_db;
    sqlite3 *m_h;
    QString m_cutoff;
    QStringList m_inp, m_outp;
    std::vector<StockTotal> m_stock;
    std::vector<Group> m_receivable, m_payable;
};

// Every row of the sixteen tables, every field, in file order: what the two sides must leave the same.
QStringList sixteenTables(engine::Database &db)
{
    QStringList rows;
    for (const QString &table : inventory::carryForwardTables(inventory::CarryForwardKind::Full)) {
        const engine::TableDef *def = db.table(table);
        QStringList cols{u"recno"_s};
        for (const engine::FieldDef &f : def->fields)
            cols << u"quote(\"%1\")"_s.arg(f.name);
        engine::Statement st =
            db.prepare(u"SELECT %1 FROM %2 ORDER BY recno"_s.arg(cols.join(u" || '|' || "_s), table));
        while (st.step())
            rows << table + u' ' + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
    }
    return rows;
}

// The numbers of the rows a table gained after the row `lastRecno`, in file order.
QStringList numbersAfter(engine::Database &db, const QString &table, qint64 lastRecno)
{
    QStringList out;
    engine::Statement st = db.prepare(u"SELECT tradeno FROM %1 WHERE recno > ? ORDER BY recno"_s.arg(table));
    st.bindAll({lastRecno});
    while (st.step())
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
    return out;
}

// The run once, then the same work by hand on the copy it backed up; the sixteen tables compared row by row. The
// iteration's time is the run's (its checks and backup too), the floor's time and the ratio beside it.
void carryForwardAtHalfWay(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString program = f.dir.filePath(u"program"_s);
    QDir().mkpath(program);
    runtime::env().setProgramFolder(program);
    runtime::env()._xtoday = QDate(2025, 1, 5);
    runtime::Settings::instance().setMark(u'8', 11, 20, u"BAL"_s);
    const QDate cutoff(2024, 6, 30);
    double run = 0, floor = 0;
    for (auto _ : state) {
        const qint64 lastInp = f.db->scalar(u"SELECT IFNULL(max(recno), 0) FROM INP"_s).toLongLong(),
                     lastOutp = f.db->scalar(u"SELECT IFNULL(max(recno), 0) FROM OUTP"_s).toLongLong();
        auto start = std::chrono::steady_clock::now();
        engine::DataSession s(*f.db);
        const auto r = inventory::runCarryForward(s, inventory::CarryForwardKind::Full, cutoff, program);
        if (r.outcome != inventory::CarryForwardOutcome::Done)
            bench::die(kWho, r.message);
        run += bench::secondsSince(start);
        state.SetIterationTime(bench::secondsSince(start));

        engine::Database::Options o;
        o.dataFolder = r.backupFolder;
        o.tempFolder = f.dir.filePath(u"tmp-by-hand"_s);
        QDir().mkpath(o.tempFolder);
        QString err;
        auto copy = engine::Database::open(o, &err);
        if (!copy)
            bench::die(kWho, err);
        CarryForwardByHand hand(*copy, cutoff, numbersAfter(*f.db, u"INP"_s, lastInp),
                                numbersAfter(*f.db, u"OUTP"_s, lastOutp));
        const QString scratch = f.dir.filePath(u"bak-by-hand"_s);
        QDir().mkpath(scratch);
        start = std::chrono::steady_clock::now();
        hand.run(scratch);
        floor += bench::secondsSince(start);
        const QStringList left = sixteenTables(*f.db), byHand = sixteenTables(*copy);
        if (left != byHand) {
            qsizetype i = 0;
            while (i < left.size() && i < byHand.size() && left[i] == byHand[i])
                ++i;
            bench::die(kWho, u"the carry-forward left %1 rows, by hand %2; first difference:\n%3\n%4"_s.arg(left.size())
                                 .arg(byHand.size())
                                 .arg(left.value(i), byHand.value(i)));
        }
    }
    state.counters["floor_ms"] = floor * 1000.0 / double(state.iterations());
    state.counters["x_floor"] = floor > 0 ? run / floor : 0;
}
BENCHMARK(carryForwardAtHalfWay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
