// The main database ST on the engine: building it from nothing, the sales search OUTP_SV on 200,000 sales
// (from a start key near the end, and from the empty key, which lists every sale: the view has no limit),
// and the lines of one sale (OPITEM_V, 50 lines) among 1,000,000 lines after its header moved.

#include "benchcommon.h"

#include "database/builders.h"
#include "engine/database.h"
#include "engine/session.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace {

constexpr int kSales = 200'000;
constexpr int kSalesWithLines = 20'000;
constexpr int kLinesPerSale = 50; // 20,000 x 50 = 1,000,000 lines
constexpr int kCustomers = 2'000;
constexpr int kNearEnd = 100; // sales listed from the start key near the end

[[noreturn]] void die(const QString &what) { bench::die("bench_st", what); }

std::unique_ptr<engine::Database> openFolder(const QString &folder) { return bench::openFolder("bench_st", folder); }

QString saleNo(int i)
{
    return QString::asprintf("S%09d", i);
}
QString customerNo(int i)
{
    return QString::asprintf("C%05d", i);
}

// A row of empty values for a table, filled by field name.
class RowBuilder
{
public:
    RowBuilder(engine::Database &db, const QString &table)
    {
        m_table = db.table(table);
        if (!m_table)
            die(u"no table "_s + table);
        for (const engine::FieldDef &f : m_table->fields)
            m_empty << engine::emptyValue(f);
    }
    int index(const char *field) const
    {
        const int i = m_table->fieldIndex(QString::fromLatin1(field));
        if (i < 0)
            die(u"no field "_s + QString::fromLatin1(field));
        return i;
    }
    QVariantList empty() const { return m_empty; }

private:
    const engine::TableDef *m_table = nullptr;
    QVariantList m_empty;
};

void append(engine::TableCursor *tc, const QVariantList &row)
{
    QString err;
    if (!tc->append(row, &err))
        die(err);
}

// One data folder: ST built, 2,000 customers, 200,000 sales (every 50th naming a customer that does not
// exist), 1,000,000 lines for the first 20,000 sales.
struct SalesFolder
{
    std::unique_ptr<engine::Database> db;
};

SalesFolder &salesFolder()
{
    static SalesFolder f = [] {
        SalesFolder out;
        const QString folder = bench::scratchFolder() + u"/sales"_s;
        QDir().mkpath(folder);
        out.db = openFolder(folder);
        engine::Database &db = *out.db;
        QString err;
        if (!database::_indexst(db, {}, &err))
            die(err);
        engine::DataSession session(db);
        engine::Transaction t(db);
        {
            RowBuilder ctm(db, u"CTM"_s);
            const int no = ctm.index("ctmno"), name = ctm.index("ctmname"), tel = ctm.index("tel1");
            engine::TableCursor *tc = session.useTable(u"CTM"_s);
            for (int i = 0; i < kCustomers; ++i) {
                QVariantList r = ctm.empty();
                r[no] = customerNo(i);
                r[name] = u"客戶%1號有限公司"_s.arg(i);
                r[tel] = u"02-2345-%1"_s.arg(i, 4, 10, QChar(u'0'));
                append(tc, r);
            }
        }
        {
            RowBuilder outp(db, u"OUTP"_s);
            const int no = outp.index("tradeno"), ctmno = outp.index("ctmno"), date = outp.index("tradedate"),
                      amount = outp.index("amount"), tamount = outp.index("tamount"), remark = outp.index("remark");
            engine::TableCursor *tc = session.useTable(u"OUTP"_s);
            for (int i = 0; i < kSales; ++i) {
                QVariantList r = outp.empty();
                r[no] = saleNo(i);
                r[ctmno] = i % 50 == 49 ? u"GONE"_s : customerNo(i % kCustomers);
                r[date] = QDate(2024, 1, 1).addDays(i % 700);
                r[amount] = QVariant::fromValue(Decimal(int64_t(i % 9973) * 1000 + 500, 3));
                r[tamount] = QVariant::fromValue(Decimal(int64_t(i % 9973) * 1050 + 525, 3));
                r[remark] = u"備註 %1"_s.arg(i % 37);
                append(tc, r);
            }
        }
        {
            RowBuilder item(db, u"OPITEM"_s);
            const int no = item.index("tradeno"), line = item.index("line_no"), goodno = item.index("goodno"),
                      qty = item.index("tradeqty"), price = item.index("saleprice"), ctmno = item.index("ctmno");
            engine::TableCursor *tc = session.useTable(u"OPITEM"_s);
            for (int s = 0; s < kSalesWithLines; ++s) {
                const QString sale = saleNo(s);
                const QString customer = customerNo(s % kCustomers);
                for (int l = 1; l <= kLinesPerSale; ++l) {
                    QVariantList r = item.empty();
                    r[no] = sale;
                    r[line] = QVariant::fromValue(Decimal(l, 0));
                    r[goodno] = u"G%1"_s.arg((s * 7 + l) % 5000, 6, 10, QChar(u'0'));
                    r[qty] = QVariant::fromValue(Decimal(l * 1000, 3));
                    r[price] = QVariant::fromValue(Decimal(int64_t(l) * 12345, 4));
                    r[ctmno] = customer;
                    append(tc, r);
                }
            }
        }
        if (!t.commit())
            die(t.error());
        return out;
    }();
    return f;
}

const std::string kBuild = "ST/build from nothing (_indexst)";
const std::string kSvNearEndOpen = "ST/OUTP_SV key near end: useView";
const std::string kSvNearEndRequery = "ST/OUTP_SV key near end: requery";
const std::string kSvEmptyOpen = "ST/OUTP_SV empty key (200,000 rows): useView, every row";
const std::string kSvEmptyPaged = "ST/OUTP_SV empty key, paged by 100: first page + count";
const std::string kItems = "ST/OPITEM_V requery, 50 of 1,000,000 lines";

void buildBench(benchmark::State &state)
{
    bench::resetMeasured(kBuild);
    int n = 0;
    for (auto _ : state) {
        const QString folder = bench::scratchFolder() + u"/build%1"_s.arg(n++);
        {
            auto db = openFolder(folder);
            QString err;
            bool ok = false;
            {
                bench::Stopwatch w(state, kBuild);
                ok = database::_indexst(*db, {}, &err);
            }
            if (!ok)
                die(err);
        }
        QDir(folder).removeRecursively();
    }
}

void nearEndOpenBench(benchmark::State &state)
{
    bench::resetMeasured(kSvNearEndOpen);
    engine::Database &db = *salesFolder().db;
    engine::DataSession session(db);
    session.setVariable(u"pkeyvalue"_s, saleNo(kSales - kNearEnd));
    for (auto _ : state) {
        qint64 rows = 0;
        {
            bench::Stopwatch w(state, kSvNearEndOpen);
            engine::ViewCursor *v = session.useView(u"OUTP_SV"_s);
            rows = v ? v->rowCount() : -1;
        }
        if (rows != kNearEnd)
            die(u"OUTP_SV near the end listed %1"_s.arg(rows));
        session.close(u"OUTP_SV"_s);
    }
    state.counters["rows"] = kNearEnd;
}

void nearEndRequeryBench(benchmark::State &state)
{
    bench::resetMeasured(kSvNearEndRequery);
    engine::Database &db = *salesFolder().db;
    engine::DataSession session(db);
    session.setVariable(u"pkeyvalue"_s, saleNo(kSales - kNearEnd));
    engine::ViewCursor *v = session.useView(u"OUTP_SV"_s, {}, engine::Buffering::Row, true);
    if (!v)
        die(u"no OUTP_SV"_s);
    for (auto _ : state) {
        bool ok = false;
        {
            bench::Stopwatch w(state, kSvNearEndRequery);
            ok = v->requery();
        }
        if (!ok || v->rowCount() != kNearEnd)
            die(u"OUTP_SV requery listed %1"_s.arg(v->rowCount()));
    }
    state.counters["rows"] = kNearEnd;
}

void emptyKeyOpenBench(benchmark::State &state)
{
    bench::resetMeasured(kSvEmptyOpen);
    engine::Database &db = *salesFolder().db;
    engine::DataSession session(db);
    session.setVariable(u"pkeyvalue"_s, QString());
    for (auto _ : state) {
        qint64 rows = 0;
        {
            bench::Stopwatch w(state, kSvEmptyOpen);
            // Every row held: what a search view costs when its caller asks for all of them.
            engine::ViewCursor *v = session.useView(u"OUTP_SV"_s, {}, engine::Buffering::Row, true);
            if (v) {
                v->setFetchSize(0);
                v->requery();
            }
            rows = v ? v->rowCount() : -1;
        }
        if (rows != kSales)
            die(u"OUTP_SV from the empty key listed %1"_s.arg(rows));
        session.close(u"OUTP_SV"_s);
    }
    state.counters["rows"] = kSales;
}

// What a search window does with a paged search view: the first page and the count for its scroll bar.
void emptyKeyPagedBench(benchmark::State &state)
{
    bench::resetMeasured(kSvEmptyPaged);
    engine::Database &db = *salesFolder().db;
    engine::DataSession session(db);
    session.setVariable(u"pkeyvalue"_s, QString());
    for (auto _ : state) {
        qint64 rows = 0;
        {
            bench::Stopwatch w(state, kSvEmptyPaged);
            engine::ViewCursor *v = session.useView(u"OUTP_SV"_s, {}, engine::Buffering::Row, true);
            if (v) {
                v->setFetchSize(100);
                v->requery();
                rows = v->rowCount();
            }
        }
        if (rows != kSales)
            die(u"paged OUTP_SV from the empty key counted %1"_s.arg(rows));
        session.close(u"OUTP_SV"_s);
    }
    state.counters["rows"] = kSales;
}

void itemsBench(benchmark::State &state)
{
    bench::resetMeasured(kItems);
    engine::Database &db = *salesFolder().db;
    engine::DataSession session(db);
    engine::ViewCursor *header = session.useView(u"OUTP_V"_s);
    engine::ViewCursor *items = session.useView(u"OPITEM_V"_s, {}, engine::Buffering::Table, true);
    if (!header || !items)
        die(u"no OUTP_V / OPITEM_V"_s);
    int k = 0;
    for (auto _ : state) {
        // The header moves to another sale with lines (not timed), then the lines follow it.
        const int sale = (k++ * 7919) % kSalesWithLines;
        if (!header->goPosition(sale) || header->text(u"tradeno"_s) != saleNo(sale))
            die(u"OUTP_V is not on sale %1"_s.arg(sale));
        bool ok = false;
        {
            bench::Stopwatch w(state, kItems);
            ok = items->requery();
        }
        if (!ok || items->rowCount() != kLinesPerSale)
            die(u"OPITEM_V holds %1 lines"_s.arg(items->rowCount()));
    }
    state.counters["rows"] = kLinesPerSale;
}

BENCHMARK(buildBench)->Name(kBuild)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(nearEndOpenBench)->Name(kSvNearEndOpen)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(nearEndRequeryBench)
    ->Name(kSvNearEndRequery)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(emptyKeyOpenBench)->Name(kSvEmptyOpen)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(emptyKeyPagedBench)->Name(kSvEmptyPaged)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(itemsBench)->Name(kItems)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
