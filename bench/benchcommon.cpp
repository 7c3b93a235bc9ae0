// What every benchmark program shares (benchcommon.h): the run of the registered benchmarks, and the data folders
// opened on the engine and filled with rows, ending the run when that fails.

#include "benchcommon.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace bench {

bool runRegistered(int *argc, char **argv)
{
    benchmark::Initialize(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(*argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

void die(const char *who, const QString &what)
{
    std::fprintf(stderr, "%s: %s\n", who, qPrintable(what));
    std::exit(2);
}

std::unique_ptr<engine::Database> openFolder(const char *who, const QString &folder)
{
    engine::Database::Options o;
    o.dataFolder = folder + QStringLiteral("/data");
    o.tempFolder = folder + QStringLiteral("/tmp");
    QString err;
    auto db = engine::Database::open(o, &err);
    if (!db)
        die(who, err);
    return db;
}

void fillTable(const char *who, engine::DataSession &session, const QString &table, int rows,
               const std::function<void(QVariantList &row, int index)> &row)
{
    engine::TableCursor *tc = session.useTable(table);
    const engine::TableDef *def = session.database().table(table);
    if (!tc || !def)
        die(who, QStringLiteral("no table ") + table);
    QVariantList empty;
    for (const engine::FieldDef &f : def->fields)
        empty << engine::emptyValue(f);
    QString err;
    for (int i = 0; i < rows; ++i) {
        QVariantList r = empty;
        row(r, i);
        if (!tc->append(r, &err))
            die(who, err);
    }
}

void againstFloor(benchmark::State &state, const std::function<void()> &work, const std::function<void()> &floor,
                  const std::function<void()> &check)
{
    timedAgainstFloor(
        state,
        [&] {
            const auto start = std::chrono::steady_clock::now();
            work();
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        },
        floor, check);
}

void timedAgainstFloor(benchmark::State &state, const std::function<double()> &work, const std::function<void()> &floor,
                       const std::function<void()> &check)
{
    double workSeconds = 0, floorSeconds = 0;
    bool floorFirst = false;
    const auto timedFloor = [&] {
        const auto start = std::chrono::steady_clock::now();
        floor();
        floorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        double w = 0;
        if (floorFirst) {
            timedFloor();
            w = work();
        } else {
            w = work();
            timedFloor();
        }
        floorFirst = !floorFirst;
        workSeconds += w;
        state.SetIterationTime(w);
        check();
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["floor_ms"] = floorSeconds * 1000.0 / n;
    state.counters["x_floor"] = floorSeconds > 0 ? workSeconds / floorSeconds : 0;
}

QVariant num(int v)
{
    return QVariant::fromValue(engine::Decimal::fromInt(v));
}

QString goodsCode(int i)
{
    return QString::asprintf("G%06d", i);
}

void fillWarehouseStock(const char *who, engine::DataSession &session, int goods, int warehouses)
{
    const QString table = QStringLiteral("DGOODS");
    const int stno = fieldAt(who, session, table, QStringLiteral("stno")),
              goodno = fieldAt(who, session, table, QStringLiteral("goodno")),
              quantity = fieldAt(who, session, table, QStringLiteral("quantity"));
    fillTable(who, session, table, goods, [&](QVariantList &row, int i) {
        row[stno] = QString::asprintf("W%03d", i % warehouses);
        row[goodno] = goodsCode(i);
        row[quantity] = num(1'000);
    });
}

void fillStockedGoods(const char *who, engine::DataSession &session, int goods, int warehouses)
{
    const QString table = QStringLiteral("GOODS");
    const int goodno = fieldAt(who, session, table, QStringLiteral("goodno")),
              goodname = fieldAt(who, session, table, QStringLiteral("goodname")),
              quantity = fieldAt(who, session, table, QStringLiteral("quantity"));
    fillTable(who, session, table, goods, [&](QVariantList &row, int i) {
        row[goodno] = goodsCode(i);
        row[goodname] = QStringLiteral("貨品名稱%1").arg(i);
        row[quantity] = num(1'000);
    });
    fillWarehouseStock(who, session, goods, warehouses);
}

int fieldAt(const char *who, engine::DataSession &session, const QString &table, const QString &field)
{
    const engine::TableDef *def = session.database().table(table);
    for (size_t i = 0; def && i < def->fields.size(); ++i)
        if (def->fields[i].name == field)
            return int(i);
    die(who, QStringLiteral("no field ") + table + u'.' + field);
}

namespace {

long statusKb(const char *field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    return 0;
}

} // namespace

long peakGrowthKb(const std::function<void()> &work)
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS:");
    work();
    return statusKb("VmHWM:") - before;
}

WithoutIndexes::WithoutIndexes(const char *who, engine::Database &db, const QStringList &names) : m_who(who), m_db(db)
{
    using namespace Qt::StringLiterals;
    for (const QString &name : names) {
        const QString table = name.contains(u"__"_s) ? name.section(u"__"_s, 0, 0) : name.section(u'_', 0, 0);
        const QString schema = engine::Database::schemaFor(m_db.databaseOf(table));
        QString err;
        // Its own statement, made again as it was.
        const QString sql =
            m_db.scalar(u"SELECT sql FROM %1.sqlite_schema WHERE type = 'index' AND name = ?"_s.arg(schema), {name},
                        &err)
                .toString();
        if (sql.isEmpty() || !m_db.exec(u"DROP INDEX %1.\"%2\""_s.arg(schema, name), {}, &err))
            die(m_who, u"index %1 not dropped: %2"_s.arg(name, err));
        m_made << u"CREATE INDEX %1.%2"_s.arg(schema, sql.section(u"INDEX "_s, 1));
    }
}

WithoutIndexes::~WithoutIndexes()
{
    for (const QString &sql : m_made) {
        QString err;
        if (!m_db.exec(sql, {}, &err))
            die(m_who, err);
    }
}

} // namespace bench
