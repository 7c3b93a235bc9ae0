// The consignment reports' selections on a large consignment store:
// - the goods movement report (`pgctmio`) over 1,000,000 placement lines (1,000 goods on 100 customers' counters,
//   ten lines each, a third of them before the period), 100,000 counter-return lines, 100,000 consignment-sale
//   lines, 50,000 accessory lines (onto the counter and back) and 50,000 dispatch lines, for a range of ten goods:
//   the line listing and the column listing, gathering the period and the quantities brought forward, each against
//   the same listing made by hand on the SQLite C API (the floor), the rows compared one by one;
// - the counter stock report (`pctmqty`) over 200,000 CGOODS rows, every customer and goods, by goods, against the
//   same selection written by hand on the SQLite C API (the floor), the rows compared one by one.
// Each figure is the wall time of one selection; the peak resident size is printed at the end.

#include "consignmentbench.h"

#include "consignment/consignmentreports.h"
#include "consignment/goodsmovement.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/value.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <sqlite3.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 1'000;
constexpr int kCustomers = 100;
constexpr int kLines = 1'000'000;
constexpr int kCounters = 200'000;
constexpr int kOtherLines = 100'000;
constexpr const char *kWho = "bench_consignmentreports";

using consignmentbench::num;

// The other movements of the counters, dated over the same 300 days: counter returns and consignment sales (every
// tenth goods), accessory lines ("+" back off the counter every third line, four decimals) and dispatches from one
// counter to the next (every other one returned in full).
void fillOtherMovements(engine::DataSession &s)
{
    const auto goods = [](int i) { return QString::asprintf("G%05d", i * 10 % kGoods + i / 100 % 10); };
    const auto customer = [](int i) { return QString::asprintf("C%04d", i / 7 % kCustomers); };
    const auto day = [](int i) { return QDate(2026, 1, 1).addDays(i * 13 % 300); };
    for (const char16_t *table : {u"UPITEM", u"UPOITEM"}) {
        const QString t = QString::fromUtf16(table);
        const int no = bench::fieldAt(kWho, s, t, u"upno"_s), good = bench::fieldAt(kWho, s, t, u"goodno"_s),
                  ctm = bench::fieldAt(kWho, s, t, u"ctmno"_s), date = bench::fieldAt(kWho, s, t, u"tradedate"_s),
                  qty = bench::fieldAt(kWho, s, t, u"tradeqty"_s);
        bench::fillTable(kWho, s, t, kOtherLines, [&](QVariantList &row, int i) {
            row[no] = QString::asprintf("U%07d", i / 10);
            row[good] = goods(i);
            row[ctm] = customer(i);
            row[date] = day(i);
            row[qty] = num(1 + i % 3);
        });
    }
    const int aNo = bench::fieldAt(kWho, s, u"CABITEMBL"_s, u"cabino"_s),
              aGood = bench::fieldAt(kWho, s, u"CABITEMBL"_s, u"goodno"_s),
              aCtm = bench::fieldAt(kWho, s, u"CABITEMBL"_s, u"ctmno"_s),
              aDate = bench::fieldAt(kWho, s, u"CABITEMBL"_s, u"datadate"_s),
              aType = bench::fieldAt(kWho, s, u"CABITEMBL"_s, u"ttype"_s),
              aQty = bench::fieldAt(kWho, s, u"CABITEMBL"_s, u"tradeqty"_s);
    bench::fillTable(kWho, s, u"CABITEMBL"_s, kOtherLines / 2, [&](QVariantList &row, int i) {
        row[aNo] = QString::asprintf("B%07d", i / 10);
        row[aGood] = goods(i + 3);
        row[aCtm] = customer(i + 3);
        row[aDate] = day(i + 3);
        row[aType] = i % 3 == 0 ? u"+"_s : u"-"_s;
        row[aQty] = QVariant::fromValue(engine::Decimal(10'000 + i % 9 * 1'005, 4));
    });
    const int dNo = bench::fieldAt(kWho, s, u"CS_DSITEM"_s, u"tradeno"_s),
              dGood = bench::fieldAt(kWho, s, u"CS_DSITEM"_s, u"goodno"_s),
              dFrom = bench::fieldAt(kWho, s, u"CS_DSITEM"_s, u"octmno"_s),
              dTo = bench::fieldAt(kWho, s, u"CS_DSITEM"_s, u"ictmno"_s),
              dDate = bench::fieldAt(kWho, s, u"CS_DSITEM"_s, u"datadate"_s),
              dQty = bench::fieldAt(kWho, s, u"CS_DSITEM"_s, u"dtqty"_s),
              dBack = bench::fieldAt(kWho, s, u"CS_DSITEM"_s, u"upbqty"_s),
              dRem = bench::fieldAt(kWho, s, u"CS_DSITEM"_s, u"rem"_s);
    bench::fillTable(kWho, s, u"CS_DSITEM"_s, kOtherLines / 2, [&](QVariantList &row, int i) {
        row[dNo] = QString::asprintf("D%07d", i / 10);
        row[dGood] = goods(i + 5);
        row[dFrom] = customer(i + 5);
        row[dTo] = customer(i + 12);
        row[dDate] = day(i + 5);
        row[dQty] = num(2);
        row[dBack] = num(i % 2 == 0 ? 2 : 1);
        row[dRem] = u"配貨%1"_s.arg(i % 4);
    });
}

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    consignmentbench::openConsignmentStore(f, kWho);
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s, u"CS"_s});
    const int goodno = bench::fieldAt(kWho, s, u"GOODS"_s, u"goodno"_s);
    const int goodname = bench::fieldAt(kWho, s, u"GOODS"_s, u"goodname"_s);
    bench::fillTable(kWho, s, u"GOODS"_s, kGoods, [&](QVariantList &row, int i) {
        row[goodno] = QString::asprintf("G%05d", i);
        row[goodname] = u"商品%1"_s.arg(i);
    });
    const int ctmno = bench::fieldAt(kWho, s, u"CTM"_s, u"ctmno"_s),
              ctmname = bench::fieldAt(kWho, s, u"CTM"_s, u"ctmname"_s);
    bench::fillTable(kWho, s, u"CTM"_s, kCustomers, [&](QVariantList &row, int i) {
        row[ctmno] = QString::asprintf("C%04d", i);
        row[ctmname] = u"客戶%1"_s.arg(i);
    });
    const int lGood = bench::fieldAt(kWho, s, u"CABITEM"_s, u"goodno"_s),
              lCtm = bench::fieldAt(kWho, s, u"CABITEM"_s, u"ctmno"_s),
              lNo = bench::fieldAt(kWho, s, u"CABITEM"_s, u"cabino"_s),
              lDate = bench::fieldAt(kWho, s, u"CABITEM"_s, u"datadate"_s),
              lQty = bench::fieldAt(kWho, s, u"CABITEM"_s, u"tradeqty"_s);
    bench::fillTable(kWho, s, u"CABITEM"_s, kLines, [&](QVariantList &row, int i) {
        row[lGood] = QString::asprintf("G%05d", i % kGoods);
        row[lCtm] = QString::asprintf("C%04d", (i / kGoods) % kCustomers);
        row[lNo] = QString::asprintf("B%07d", i / 100);
        row[lDate] = QDate(2026, 1, 1).addDays(i % 300);
        row[lQty] = num(1 + i % 7);
    });
    fillOtherMovements(s);
    const int cCtm = bench::fieldAt(kWho, s, u"CGOODS"_s, u"ctmno"_s),
              cGood = bench::fieldAt(kWho, s, u"CGOODS"_s, u"goodno"_s),
              cQty = bench::fieldAt(kWho, s, u"CGOODS"_s, u"tradeqty"_s);
    bench::fillTable(kWho, s, u"CGOODS"_s, kCounters, [&](QVariantList &row, int i) {
        row[cCtm] = QString::asprintf("C%04d", i / kGoods);
        row[cGood] = QString::asprintf("G%05d", i % kGoods);
        row[cQty] = num(i % 5);
    });
    if (!t.commit())
        bench::die(kWho, t.error());
    return f;
}

consignment::MovementBounds tenGoods()
{
    consignment::MovementBounds b;
    b.dateFrom = QDate(2026, 4, 1);
    b.dateTo = QDate(2026, 12, 31);
    b.goodsFrom = u"G00100"_s;
    b.goodsTo = u"G00109"_s;
    b.ctmTo = u"C9999"_s;
    return b;
}

// One movement as the listings and the floor give it: goods, customer, date ("yyyy-MM-dd", blank brought forward),
// number, quantity in units of 4 decimals, names and the kind's label (the line listing) or kind (the columns).
struct MoveRow
{
    QString goodno, ctmno, date, tradeno;
    qint64 qty = 0;
    QString goodname, ctmname, label;
    // A dispatch's receiving customer and name, its mark and remark.
    QString ctmno2, ctmname2, mark, rem;
    bool operator==(const MoveRow &) const = default;
};

// The movements of the ten goods by hand, in one statement: each kind of line in the period with its signed
// quantity (a 3-decimal quantity times 10, the accessories' 4 decimals as stored; "+" accessories back off the
// counter), the sums brought forward per goods and customer (the lines dated up to the day before the period),
// the goods' and customers' names of the first row of each code, ordered by goods, customer, date and number (the
// columns: kind), then kind and file order as the report gathers them. `columns` adds the dispatches and keeps the
// rows of zero; the line listing leaves them out.
std::vector<MoveRow> movementsByHand(engine::Database &db, bool columns)
{
    const char *period =
        "SELECT 1 AS s, '1' AS k, goodno, ctmno, datadate AS d, cabino AS no, tradeqty * 10 AS q, recno, '' AS c2,"
        " 0 AS v, '' AS rem FROM CABITEM WHERE %1 AND datadate BETWEEN ?5 AND ?6"
        " UNION ALL SELECT 2, '2', goodno, ctmno, tradedate, upno, -tradeqty * 10, recno, '', 0, '' FROM UPITEM"
        "  WHERE %1 AND tradedate BETWEEN ?5 AND ?6"
        " UNION ALL SELECT 3, '3', goodno, ctmno, tradedate, upno, -tradeqty * 10, recno, '', 0, '' FROM UPOITEM"
        "  WHERE %1 AND tradedate BETWEEN ?5 AND ?6"
        " UNION ALL SELECT 4, '1', goodno, ctmno, datadate, '', CASE WHEN ttype = '+' THEN -tradeqty ELSE tradeqty"
        "  END, recno, '', 0, '' FROM CABITEMBL WHERE %1 AND datadate BETWEEN ?5 AND ?6";
    const char *dispatches =
        " UNION ALL SELECT 5, '6', goodno, octmno, datadate, '', dtqty * 10, recno, ictmno, upbqty >= dtqty, rem"
        "  FROM CS_DSITEM WHERE goodno BETWEEN ?1 AND ?2 AND octmno BETWEEN ?3 AND ?4 AND datadate BETWEEN ?5 AND ?6";
    const char *forward =
        " UNION ALL SELECT 0, '0', goodno, ctmno, '', '', SUM(q), 0, '', 0, '' FROM ("
        "  SELECT goodno, ctmno, tradeqty * 10 AS q FROM CABITEM WHERE %1 AND datadate <= ?7"
        "  UNION ALL SELECT goodno, ctmno, -tradeqty * 10 FROM UPITEM WHERE %1 AND tradedate <= ?7"
        "  UNION ALL SELECT goodno, ctmno, -tradeqty * 10 FROM UPOITEM WHERE %1 AND tradedate <= ?7"
        "  UNION ALL SELECT goodno, ctmno, CASE WHEN ttype = '+' THEN -tradeqty ELSE tradeqty END FROM CABITEMBL"
        "   WHERE %1 AND datadate <= ?7) GROUP BY goodno, ctmno";
    const QString ranges = u"goodno BETWEEN ?1 AND ?2 AND ctmno BETWEEN ?3 AND ?4"_s;
    const QString moves = QString::fromLatin1(period).arg(ranges) +
                          (columns ? QString::fromLatin1(dispatches) : QString()) +
                          QString::fromLatin1(forward).arg(ranges);
    const QString sql =
        u"SELECT m.k, m.s, m.goodno, m.ctmno, m.d, m.no, m.q, IFNULL(g.goodname, ''), IFNULL(c.ctmname, ''), m.c2,"
        u" IFNULL(c2.ctmname, ''), m.v, m.rem FROM ("_s +
        moves +
        u") m LEFT JOIN GOODS g ON g.recno = (SELECT min(recno) FROM GOODS WHERE goodno = m.goodno)"
        u" LEFT JOIN CTM c ON c.recno = (SELECT min(recno) FROM CTM WHERE ctmno = m.ctmno)"
        u" LEFT JOIN CTM c2 ON c2.recno = (SELECT min(recno) FROM CTM WHERE ctmno = m.c2 AND m.k = '6')"_s +
        (columns ? u" ORDER BY m.goodno, m.ctmno, m.d, m.k, m.s, m.recno"_s
                 : u" WHERE m.q <> 0 ORDER BY m.goodno, m.ctmno, m.d, m.no, m.s, m.recno"_s);
    sqlite3 *h = db.handle();
    sqlite3_stmt *st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &st, nullptr) != SQLITE_OK)
        bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(h)));
    const consignment::MovementBounds b = tenGoods();
    const QByteArray bounds[] = {b.goodsFrom.toUtf8(),
                                 b.goodsTo.toUtf8(),
                                 b.ctmFrom.toUtf8(),
                                 b.ctmTo.toUtf8(),
                                 b.dateFrom.toString(u"yyyy-MM-dd"_s).toUtf8(),
                                 b.dateTo.toString(u"yyyy-MM-dd"_s).toUtf8(),
                                 b.dateFrom.addDays(-1).toString(u"yyyy-MM-dd"_s).toUtf8()};
    for (int i = 0; i < 7; ++i)
        sqlite3_bind_text(st, i + 1, bounds[i].constData(), int(bounds[i].size()), SQLITE_STATIC);
    const auto text = [st](int i) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    };
    // By source: the line listing's labels.
    static const QString labels[] = {u"上期庫存"_s, u"寄售上櫃"_s, u"寄售退回"_s, u"寄售銷貨"_s, u"寄售上櫃配件"_s};
    std::vector<MoveRow> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString kind = text(0);
        MoveRow r{text(2), text(3), text(4), text(5), sqlite3_column_int64(st, 6), text(7), text(8), kind,
                  {},      {},      {},      {}};
        if (!columns)
            r.label = labels[sqlite3_column_int(st, 1)];
        if (kind == u"6"_s) {
            r.ctmno2 = text(9);
            r.ctmname2 = text(10);
            r.mark = sqlite3_column_int(st, 11) ? u"V"_s : QString();
            r.rem = text(12);
        }
        out.push_back(std::move(r));
    }
    if (sqlite3_finalize(st) != SQLITE_OK)
        bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(h)));
    return out;
}

QString dateOf(const QVariant &v)
{
    return v.toDate().isValid() ? v.toDate().toString(u"yyyy-MM-dd"_s) : QString();
}

qint64 units(const QVariant &v)
{
    return engine::toDecimal(v).value_or(engine::Decimal()).unitsAt(4);
}

QString trimmed(const QVariant &v)
{
    return v.toString().trimmed();
}

// The line listing's rows as the floor reads them.
std::vector<MoveRow> listedLines(const documents::PrintRows &t)
{
    std::vector<MoveRow> out;
    for (size_t i = 0; i < t.rows.size(); ++i)
        out.push_back({trimmed(t.at(i, u"goodno"_s)),
                       trimmed(t.at(i, u"ctmno"_s)),
                       dateOf(t.at(i, u"tradedate"_s)),
                       trimmed(t.at(i, u"tradeno"_s)),
                       units(t.at(i, u"tradeqty"_s)),
                       trimmed(t.at(i, u"goodname"_s)),
                       trimmed(t.at(i, u"ctmname"_s)),
                       trimmed(t.at(i, u"gmark2"_s)),
                       {},
                       {},
                       {},
                       {}});
    return out;
}

// One row of the column listing: goods, customer and name, then per column its date and quantity (units of 4
// decimals), the brought-forward quantity, the dispatch's fields and the balance.
struct ColumnRow
{
    QString goodno, ctmno, ctmname;
    QString dates[7];
    qint64 qty[8] = {};
    QString ctmno2, ctmname2, mark, rem;
    bool operator==(const ColumnRow &) const = default;
};

// The column listing packed by hand from the floor's movements: a new row for each goods and customer, for a row
// brought forward, after a row holding a brought-forward quantity, and when the kind's column or a later one is
// taken; the balance runs over every kind but the dispatches.
std::vector<ColumnRow> packedByHand(const std::vector<MoveRow> &moves)
{
    std::vector<ColumnRow> out;
    qint64 balance = 0;
    for (const MoveRow &m : moves) {
        const int kind = m.label.toInt();
        const bool group = out.empty() || out.back().goodno != m.goodno || out.back().ctmno != m.ctmno;
        if (group)
            balance = 0;
        if (kind != 6)
            balance += m.qty;
        bool fresh = kind == 0 || group || out.back().qty[5] != 0;
        // The kind's own column and those after it (a dispatch: the count's and its own) send it to a new row.
        for (int c = kind == 6 ? 4 : kind; !fresh && c <= 6; ++c)
            fresh = c != 5 && !out.back().dates[c].isEmpty();
        if (fresh)
            out.emplace_back();
        ColumnRow &r = out.back();
        r.goodno = m.goodno;
        r.ctmno = m.ctmno;
        r.ctmname = m.ctmname;
        if (kind == 0) {
            r.qty[5] = m.qty;
        } else {
            r.dates[kind] = m.date;
            r.qty[kind] = m.qty;
            if (kind == 6) {
                r.ctmno2 = m.ctmno2;
                r.ctmname2 = m.ctmname2;
                r.mark = m.mark;
                r.rem = m.rem;
            }
        }
        r.qty[7] = balance;
    }
    return out;
}

std::vector<ColumnRow> listedColumns(const documents::PrintRows &t)
{
    std::vector<ColumnRow> out;
    for (size_t i = 0; i < t.rows.size(); ++i) {
        ColumnRow r;
        r.goodno = trimmed(t.at(i, u"goodno"_s));
        r.ctmno = trimmed(t.at(i, u"ctmno"_s));
        r.ctmname = trimmed(t.at(i, u"ctmname"_s));
        for (int c : {1, 2, 3, 4, 6})
            r.dates[c] = dateOf(t.at(i, u"tdate%1"_s.arg(c)));
        for (int c = 1; c <= 7; ++c)
            r.qty[c] = units(t.at(i, u"qty%1"_s.arg(c)));
        r.ctmno2 = trimmed(t.at(i, u"ctmno2"_s));
        r.ctmname2 = trimmed(t.at(i, u"ctmname2"_s));
        r.mark = trimmed(t.at(i, u"gmark"_s));
        r.rem = trimmed(t.at(i, u"rem"_s));
        out.push_back(std::move(r));
    }
    return out;
}

// A listing against its floor in the same iteration, taking turns which runs first, the rows compared one by one;
// the iteration's time is the listing's, the floor's time and the ratio beside it.
template <typename Listed, typename ByHand>
void againstTheFloor(benchmark::State &state, const char *what, Listed listed, ByHand byHand)
{
    fixture();
    size_t rows = 0;
    double report = 0, floor = 0;
    bool handFirst = false;
    for (auto _ : state) {
        decltype(listed()) got;
        decltype(byHand()) want;
        for (int side = 0; side < 2; ++side) {
            const bool hand = (side == 0) == handFirst;
            const auto start = std::chrono::steady_clock::now();
            if (hand)
                want = byHand();
            else
                got = listed();
            const double seconds = bench::secondsSince(start);
            (hand ? floor : report) += seconds;
            if (!hand)
                state.SetIterationTime(seconds);
        }
        handFirst = !handFirst;
        rows = got.size();
        if (got != want)
            bench::die(kWho, u"the %1 listed %2 rows, the floor %3, or they differ"_s.arg(QString::fromLatin1(what))
                                 .arg(got.size())
                                 .arg(want.size()));
    }
    state.counters["rows"] = double(rows);
    state.counters["floor_ms"] = floor * 1000.0 / double(state.iterations());
    state.counters["x_floor"] = floor > 0 ? report / floor : 0;
}

void movementLinesOfTenGoods(benchmark::State &state)
{
    engine::Database &db = *fixture().db;
    againstTheFloor(
        state, "line listing",
        [&] {
            return listedLines(consignment::movementLines(db, consignment::gatherMovements(db, tenGoods(), false)));
        },
        [&] { return movementsByHand(db, false); });
}
BENCHMARK(movementLinesOfTenGoods)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void movementColumnsOfTenGoods(benchmark::State &state)
{
    engine::Database &db = *fixture().db;
    againstTheFloor(
        state, "column listing",
        [&] { return listedColumns(consignment::movementColumns(consignment::gatherMovements(db, tenGoods(), true))); },
        [&] { return packedByHand(movementsByHand(db, true)); });
}
BENCHMARK(movementColumnsOfTenGoods)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One row of the counter stock report as both sides give it: customer, goods, stock (units of 3 decimals), the
// goods' name.
struct StockRow
{
    QString ctmno, goodno;
    qint64 quantity = 0;
    QString goodname;
    bool operator==(const StockRow &) const = default;
};

// The same selection written by hand on the SQLite C API, the report's floor: every counter row in the ranges with
// its goods' fields and its customer's name (the first master row of each code, as a seek finds it), zero stock
// left out, by goods, customer and file order; each row read into its values.
std::vector<StockRow> counterStockByHand(engine::Database &db)
{
    sqlite3 *h = db.handle();
    sqlite3_stmt *st = nullptr;
    const char *sql =
        "SELECT l.ctmno, l.goodno, l.discrate, l.price, l.tradeqty, g.goodname, g.kindno, g.scost, g.cost, g.unit,"
        " g.safeqty, g.stopmark, g.pquan1, g.pquan2, g.gwunit, g.punit1, g.punit2, c.ctmname FROM CGOODS l"
        " LEFT JOIN GOODS g ON g.recno = (SELECT min(recno) FROM GOODS WHERE goodno = l.goodno)"
        " LEFT JOIN CTM c ON c.recno = (SELECT min(recno) FROM CTM WHERE ctmno = l.ctmno)"
        " WHERE l.goodno BETWEEN '' AND 'G99999' AND l.ctmno BETWEEN '' AND 'C9999' AND l.tradeqty <> 0"
        " ORDER BY l.goodno, l.ctmno, l.recno";
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        bench::die(kWho, QString::fromUtf8(sqlite3_errmsg(h)));
    const auto text = [st](int i) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    };
    std::vector<StockRow> out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back({text(0), text(1), sqlite3_column_int64(st, 4), text(5)});
    sqlite3_finalize(st);
    return out;
}

// The report's selection (`counterStockRows`) against the floor in the same iteration, the rows compared one by
// one; the iteration's time is the report's, the floor's time and the ratio beside it.
void counterStockByGoods(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    consignment::CounterStockBounds b;
    b.ctmTo = u"C9999"_s;
    b.goodsTo = u"G99999"_s;
    b.byGoods = true;
    b.dropZero = true;
    size_t rows = 0;
    double report = 0, floor = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const documents::PrintRows t = consignment::counterStockRows(*f.db, b);
        const double seconds = bench::secondsSince(start);
        state.SetIterationTime(seconds);
        report += seconds;
        rows = t.rows.size();
        start = std::chrono::steady_clock::now();
        const std::vector<StockRow> byHand = counterStockByHand(*f.db);
        floor += bench::secondsSince(start);
        std::vector<StockRow> listed;
        listed.reserve(t.rows.size());
        for (size_t i = 0; i < t.rows.size(); ++i)
            listed.push_back({t.at(i, u"ctmno"_s).toString().trimmed(), t.at(i, u"goodno"_s).toString().trimmed(),
                              engine::toDecimal(t.at(i, u"tradeqty"_s)).value_or(engine::Decimal()).unitsAt(3),
                              t.at(i, u"goodname"_s).toString().trimmed()});
        if (listed != byHand)
            bench::die(kWho,
                       u"the counter stock report listed %1 rows, the floor %2, or they differ"_s.arg(listed.size())
                           .arg(byHand.size()));
    }
    state.counters["rows"] = double(rows);
    state.counters["floor_ms"] = floor * 1000.0 / double(state.iterations());
    state.counters["x_floor"] = floor > 0 ? report / floor : 0;
}
BENCHMARK(counterStockByGoods)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
