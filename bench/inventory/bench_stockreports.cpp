// The stock reports' selections on a store of 1,000,000 document lines over 1,000 goods and one year (300,000
// sales lines, 200,000 purchase lines, 100,000 each of sales returns, purchase returns, stock counts, transfers
// and placements, headers of ten lines each; every 50th sale kept out of the stock by its mark, counted
// differences of −2 … 2):
// - `pgio` for one goods over the year (its movements and the stock brought forward);
// - `pdgqty` recomputed as at the year's end, every goods and warehouse;
// - `pmonthg` over every goods for one month.
// `pdgqty` and `pmonthg` run in every iteration beside the same figures written by hand on the SQLite C API (one
// statement each, on the same connection), taking turns which runs first; their rows are compared.

#include "windowbench.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "inventory/stockreports.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace {

constexpr int kGoods = 1'000;
constexpr const char *kWho = "bench_stockreports";
const QDate kStart(2026, 1, 1);

using bench::num;

// `lines` lines of `items` under headers of ten lines in `header` (none when empty), numbered by `key`; `headerRow`
// fills in more of each header.
void fill(engine::DataSession &s, const QString &header, const QString &items, const QString &key,
          const QString &dateField, int lines, int offset,
          const std::function<void(QVariantList &, int)> &headerRow = {})
{
    const int good = bench::fieldAt(kWho, s, items, u"goodno"_s), no = bench::fieldAt(kWho, s, items, key),
              qty = bench::fieldAt(kWho, s, items, u"tradeqty"_s);
    const bool transfer = items == u"TRITEM"_s, count = items == u"SGITEM"_s;
    const int date = count ? -1 : bench::fieldAt(kWho, s, items, dateField);
    const int from = transfer || count ? bench::fieldAt(kWho, s, items, u"stno"_s) : -1,
              to = transfer ? bench::fieldAt(kWho, s, items, u"istno"_s) : -1;
    bench::fillTable(kWho, s, items, lines, [&](QVariantList &row, int i) {
        row[good] = QString::asprintf("G%05d", (i * 7 + offset) % kGoods);
        row[no] = QString::asprintf("N%08d", i / 10);
        if (date >= 0)
            row[date] = kStart.addDays((i + offset) % 365);
        row[qty] = num(count ? i % 5 - 2 : 1 + i % 9);
        if (transfer) {
            row[from] = QString::asprintf("W%02d", i % 20);
            row[to] = QString::asprintf("W%02d", (i + 1) % 20);
        } else if (count) {
            row[from] = QString::asprintf("W%02d", (i / 10) % 20);
        }
    });
    if (header.isEmpty())
        return;
    const int hNo = bench::fieldAt(kWho, s, header, key), hDate = bench::fieldAt(kWho, s, header, dateField),
              hStno = bench::fieldAt(kWho, s, header, u"stno"_s);
    bench::fillTable(kWho, s, header, lines / 10, [&](QVariantList &row, int i) {
        row[hNo] = QString::asprintf("N%08d", i);
        row[hDate] = kStart.addDays((i * 10 + offset) % 365);
        row[hStno] = QString::asprintf("W%02d", i % 20);
        if (headerRow)
            headerRow(row, i);
    });
}

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    f.openStore(kWho);
    QString err;
    if (!database::_indexcs(*f.db, {}, &err))
        bench::die(kWho, err);
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s, u"CS"_s});
    const int goodno = bench::fieldAt(kWho, s, u"GOODS"_s, u"goodno"_s),
              goodname = bench::fieldAt(kWho, s, u"GOODS"_s, u"goodname"_s);
    bench::fillTable(kWho, s, u"GOODS"_s, kGoods, [&](QVariantList &row, int i) {
        row[goodno] = QString::asprintf("G%05d", i);
        row[goodname] = u"貨品 %1"_s.arg(i);
    });
    const int stmark = bench::fieldAt(kWho, s, u"OUTP"_s, u"stmark"_s);
    fill(s, u"OUTP"_s, u"OPITEM"_s, u"tradeno"_s, u"tradedate"_s, 300'000, 0, [&](QVariantList &row, int i) {
        if (i % 50 == 0)
            row[stmark] = 1;
    });
    fill(s, u"INP"_s, u"IPITEM"_s, u"tradeno"_s, u"tradedate"_s, 200'000, 1);
    fill(s, u"OUTBACK"_s, u"OBITEM"_s, u"tradeno"_s, u"tradedate"_s, 100'000, 2);
    fill(s, u"INPBACK"_s, u"IBITEM"_s, u"tradeno"_s, u"tradedate"_s, 100'000, 3);
    fill(s, QString(), u"TRITEM"_s, u"tradeno"_s, u"tradedate"_s, 100'000, 4);
    fill(s, u"CABINET"_s, u"CABITEM"_s, u"cabino"_s, u"datadate"_s, 100'000, 5);
    fill(s, u"SGOODS"_s, u"SGITEM"_s, u"tradeno"_s, u"datadate"_s, 100'000, 6);
    if (!t.commit())
        bench::die(kWho, t.error());
    return f;
}

// --- by hand ---------------------------------------------------------------------------------------------------

// One row of a figure as the hand-written statement gives it: the key texts and the sums at four decimals.
struct HandRow
{
    QString goodno, stno, name;
    std::vector<qint64> sums;
};

// Runs `sql` with the dates bound as ?1, ?2 and the ranges' texts from ?3 on: its rows' texts first (`texts`
// columns), then integers.
std::vector<HandRow> handRows(engine::Database &db, const char *sql, const QDate &d1, const QDate &d2,
                              const QStringList &ranges, int texts)
{
    sqlite3 *h = db.handle();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(h)));
    const QByteArray a = d1.toString(Qt::ISODate).toUtf8(), b = d2.toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    for (int i = 0; i < ranges.size(); ++i) {
        const QByteArray r = ranges[i].toUtf8();
        sqlite3_bind_text(st, 3 + i, r.constData(), int(r.size()), SQLITE_TRANSIENT);
    }
    std::vector<HandRow> rows;
    const int n = sqlite3_column_count(st);
    const auto text = [&](int c) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                 sqlite3_column_bytes(st, c));
    };
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        HandRow r;
        r.goodno = text(0);
        if (texts == 3)
            r.stno = text(1);
        r.name = text(texts - 1);
        for (int c = texts; c < n; ++c)
            r.sums.push_back(sqlite3_column_int64(st, c));
        rows.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE)
        bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(h)));
    sqlite3_finalize(st);
    return rows;
}

// The stock per goods and warehouse up to ?1, the goods from ?3 to ?4 and the warehouses from ?5 to ?6, with the
// goods' names, by goods and warehouse. As a careful direct writer puts it: one statement; the first header of
// each number gathered once per header table (numbers are not unique by themselves); the goods range on every
// line, kept out of the (goods, date) index as the reports keep it, the warehouse range on the totals; summed per line
// table, then per goods and warehouse, grouped as stored (byte for byte) and ordered in Big5 at the end; the counts'
// differences at four decimals, the other quantities at three.
const char *const kRecomputedByHand =
    "WITH o AS MATERIALIZED (SELECT min(recno), tradeno, stno, tradedate FROM OUTP GROUP BY tradeno),"
    " i AS MATERIALIZED (SELECT min(recno), tradeno, stno, tradedate FROM INP GROUP BY tradeno),"
    " ib AS MATERIALIZED (SELECT min(recno), tradeno, stno, tradedate FROM INPBACK GROUP BY tradeno),"
    " ob AS MATERIALIZED (SELECT min(recno), tradeno, stno, tradedate FROM OUTBACK GROUP BY tradeno),"
    " sg AS MATERIALIZED (SELECT min(recno), tradeno, datadate FROM SGOODS GROUP BY tradeno)"
    " SELECT m.goodno, m.stno, IFNULL(g.goodname, ''), m.q FROM (SELECT goodno, stno, SUM(q) AS q FROM ("
    " SELECT h.stno AS stno, l.goodno AS goodno, SUM(-10 * l.tradeqty) AS q FROM OPITEM l JOIN o h ON h.tradeno ="
    "  l.tradeno WHERE h.tradedate <= ?1 AND +l.goodno BETWEEN ?3 AND ?4"
    "  GROUP BY l.goodno COLLATE BINARY, h.stno COLLATE BINARY"
    " UNION ALL SELECT h.stno, l.goodno, SUM(10 * l.tradeqty) FROM IPITEM l JOIN i h ON h.tradeno = l.tradeno"
    "  WHERE h.tradedate <= ?1 AND +l.goodno BETWEEN ?3 AND ?4 GROUP BY l.goodno COLLATE BINARY, h.stno COLLATE BINARY"
    " UNION ALL SELECT h.stno, l.goodno, SUM(-10 * l.tradeqty) FROM IBITEM l JOIN ib h ON h.tradeno = l.tradeno"
    "  WHERE h.tradedate <= ?1 AND +l.goodno BETWEEN ?3 AND ?4 GROUP BY l.goodno COLLATE BINARY, h.stno COLLATE BINARY"
    " UNION ALL SELECT h.stno, l.goodno, SUM(10 * l.tradeqty) FROM OBITEM l JOIN ob h ON h.tradeno = l.tradeno"
    "  WHERE h.tradedate <= ?1 AND +l.goodno BETWEEN ?3 AND ?4 GROUP BY l.goodno COLLATE BINARY, h.stno COLLATE BINARY"
    " UNION ALL SELECT l.stno, l.goodno, SUM(l.tradeqty) FROM SGITEM l JOIN sg h ON h.tradeno = l.tradeno"
    "  WHERE h.datadate <= ?1 AND +l.goodno BETWEEN ?3 AND ?4 GROUP BY l.goodno COLLATE BINARY, l.stno COLLATE BINARY"
    " UNION ALL SELECT stno, goodno, SUM(-10 * tradeqty) FROM TRITEM WHERE tradedate <= ?1 AND +goodno BETWEEN ?3 AND "
    "?4"
    "  GROUP BY goodno COLLATE BINARY, stno COLLATE BINARY"
    " UNION ALL SELECT istno, goodno, SUM(10 * tradeqty) FROM TRITEM WHERE tradedate <= ?1 AND +goodno BETWEEN ?3 AND "
    "?4"
    "  GROUP BY goodno COLLATE BINARY, istno COLLATE BINARY"
    ") GROUP BY goodno COLLATE BINARY, stno COLLATE BINARY HAVING stno BETWEEN ?5 AND ?6) m"
    " LEFT JOIN GOODS g ON g.goodno = m.goodno ORDER BY m.goodno, m.stno";

// Per goods from ?3 to ?4 up to ?2: the stock brought forward from before ?1, then the period's sales, sales
// returns, purchases, purchase returns and placements less counter returns (positive), at three decimals, summed
// per line table and then per goods; only the sales need their header (its mark).
const char *const kSummaryByHand =
    "WITH o AS MATERIALIZED (SELECT min(recno), tradeno, stmark FROM OUTP GROUP BY tradeno)"
    " SELECT m.goodno, IFNULL(g.goodname, ''), SUM(m.b), SUM(m.s), SUM(m.r), SUM(m.p), SUM(m.x), SUM(m.c) FROM ("
    " SELECT l.goodno AS goodno, IFNULL(SUM(CASE WHEN l.tradedate < ?1 THEN -l.tradeqty END), 0) AS b,"
    "  IFNULL(SUM(CASE WHEN l.tradedate >= ?1 THEN l.tradeqty END), 0) AS s, 0 AS r, 0 AS p, 0 AS x, 0 AS c"
    "  FROM OPITEM l JOIN o h ON h.tradeno = l.tradeno WHERE h.stmark <> 1 AND l.tradedate <= ?2"
    "  AND +l.goodno BETWEEN ?3 AND ?4 GROUP BY l.goodno COLLATE BINARY"
    " UNION ALL SELECT goodno, IFNULL(SUM(CASE WHEN tradedate < ?1 THEN tradeqty END), 0), 0,"
    "  IFNULL(SUM(CASE WHEN tradedate >= ?1 THEN tradeqty END), 0), 0, 0, 0 FROM OBITEM WHERE tradedate <= ?2"
    "  AND +goodno BETWEEN ?3 AND ?4 GROUP BY goodno COLLATE BINARY"
    " UNION ALL SELECT goodno, IFNULL(SUM(CASE WHEN tradedate < ?1 THEN tradeqty END), 0), 0, 0,"
    "  IFNULL(SUM(CASE WHEN tradedate >= ?1 THEN tradeqty END), 0), 0, 0 FROM IPITEM WHERE tradedate <= ?2"
    "  AND +goodno BETWEEN ?3 AND ?4 GROUP BY goodno COLLATE BINARY"
    " UNION ALL SELECT goodno, IFNULL(SUM(CASE WHEN tradedate < ?1 THEN -tradeqty END), 0), 0, 0, 0,"
    "  IFNULL(SUM(CASE WHEN tradedate >= ?1 THEN tradeqty END), 0), 0 FROM IBITEM WHERE tradedate <= ?2"
    "  AND +goodno BETWEEN ?3 AND ?4 GROUP BY goodno COLLATE BINARY"
    " UNION ALL SELECT goodno, IFNULL(SUM(CASE WHEN datadate < ?1 THEN -tradeqty END), 0), 0, 0, 0, 0,"
    "  IFNULL(SUM(CASE WHEN datadate >= ?1 THEN tradeqty END), 0) FROM CABITEM WHERE datadate <= ?2"
    "  AND +goodno BETWEEN ?3 AND ?4 GROUP BY goodno COLLATE BINARY"
    " UNION ALL SELECT goodno, IFNULL(SUM(CASE WHEN tradedate < ?1 THEN tradeqty END), 0), 0, 0, 0, 0,"
    "  IFNULL(SUM(CASE WHEN tradedate >= ?1 THEN -tradeqty END), 0) FROM UPITEM WHERE tradedate <= ?2"
    "  AND +goodno BETWEEN ?3 AND ?4 GROUP BY goodno COLLATE BINARY"
    ") m LEFT JOIN GOODS g ON g.goodno = m.goodno GROUP BY m.goodno COLLATE BINARY ORDER BY m.goodno";

QString trimmed(const QVariant &v)
{
    QString s = v.toString();
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

[[noreturn]] void differ(const char *what, size_t row)
{
    bench::die(kWho, u"%1: row %2 differs from the hand-written figure"_s.arg(QString::fromLatin1(what)).arg(row));
}

// --- benchmarks ------------------------------------------------------------------------------------------------

void goodsMovementsOverAYear(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    size_t rows = 0;
    for (auto _ : state)
        rows = inventory::goodsMovementRows(*f.db, {u"G00500"_s, QDate(2026, 2, 1), QDate(2026, 12, 31), QString()})
                   ->rows.size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(goodsMovementsOverAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void recomputedStockOfEveryGoods(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    inventory::WarehouseStockBounds b;
    b.goodsTo = u"G99999"_s;
    b.stnoTo = u"W99"_s;
    b.recompute = true;
    b.endDate = QDate(2026, 12, 31);
    documents::PrintRows rule;
    std::vector<HandRow> hand;
    bench::againstFloor(
        state, [&] { rule = *inventory::warehouseStockRows(*f.db, b); },
        [&] {
            hand = handRows(*f.db, kRecomputedByHand, b.endDate, b.endDate,
                            {b.goodsFrom, b.goodsTo, b.stnoFrom, b.stnoTo}, 3);
        },
        [&] {
            if (rule.rows.size() != hand.size())
                bench::die(kWho, u"pdgqty: %1 rows, by hand %2"_s.arg(rule.rows.size()).arg(hand.size()));
            for (size_t i = 0; i < hand.size(); ++i)
                if (trimmed(rule.at(i, u"goodno"_s)) != hand[i].goodno ||
                    trimmed(rule.at(i, u"stno"_s)) != hand[i].stno ||
                    trimmed(rule.at(i, u"goodname"_s)) != hand[i].name ||
                    rule.at(i, u"quantity"_s).value<Decimal>() != Decimal(hand[i].sums[0], 4))
                    differ("pdgqty", i);
        });
    state.counters["rows"] = double(rule.rows.size());
}
BENCHMARK(recomputedStockOfEveryGoods)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void periodSummaryOfEveryGoods(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    const inventory::PeriodSummaryBounds b{QDate(2026, 6, 1), QDate(2026, 6, 30), QString(), u"G99999"_s,
                                           inventory::SummaryZeros::Show};
    documents::PrintRows rule;
    std::vector<HandRow> hand;
    bench::againstFloor(
        state, [&] { rule = *inventory::periodSummaryRows(*f.db, b); },
        [&] {
            hand = handRows(*f.db, kSummaryByHand, b.dateFrom, b.dateTo, {b.goodsFrom, b.goodsTo}, 2);
        },
        [&] {
            if (rule.rows.size() != hand.size())
                bench::die(kWho, u"pmonthg: %1 rows, by hand %2"_s.arg(rule.rows.size()).arg(hand.size()));
            for (size_t i = 0; i < hand.size(); ++i) {
                const QVariantList &r = rule.rows[i];
                const std::vector<qint64> &s = hand[i].sums;
                bool same = trimmed(r.at(0)) == hand[i].goodno && trimmed(r.at(10)) == hand[i].name;
                for (size_t k = 0; k < s.size(); ++k)
                    same = same && r.at(int(k) + 1).value<Decimal>() == Decimal(s[k], 3);
                const qint64 closing = s[0] - s[1] + s[2] + s[3] - s[4] - s[5];
                if (!same || r.at(7).value<Decimal>() != Decimal(closing, 3))
                    differ("pmonthg", i);
            }
        });
    state.counters["rows"] = double(rule.rows.size());
}
BENCHMARK(periodSummaryOfEveryGoods)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
