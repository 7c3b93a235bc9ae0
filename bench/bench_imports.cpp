// Appends of outside data: 100,000 rows of a goods-like table of 10 mixed fields from a CSV file
// (Database::appendFromCsv: strict reading, every value checked, one transaction) and from the same table of
// another data folder (Database::appendFromFile: its catalogue checked, every stored value checked against its
// type). Each is put next to the plain SQLite work it stands for, on the same connection, table and pragmas,
// in one transaction: a prepared INSERT bound from values already in memory (what the CSV load ends in), and
// INSERT … SELECT from the attached file (the least any copy between files can cost).

#include "benchcommon.h"

#include "engine/database.h"
#include "engine/value.h"

#include <QFile>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using engine::FieldType;

namespace {

constexpr int kRows = 100'000;

[[noreturn]] void die(const QString &what)
{
    bench::die("bench_imports", what);
}

const engine::TableDef &goods()
{
    static const engine::TableDef t{u"IGOODS"_s,
                                    {{u"goodno"_s, FieldType::Char, 20, 0},
                                     {u"goodname"_s, FieldType::Char, 40, 0},
                                     {u"spec"_s, FieldType::Char, 10, 0},
                                     {u"price"_s, FieldType::Numeric, 14, 4},
                                     {u"qty"_s, FieldType::Numeric, 13, 3},
                                     {u"indate"_s, FieldType::Date, 8, 0},
                                     {u"outdate"_s, FieldType::Date, 8, 0},
                                     {u"active"_s, FieldType::Logical, 1, 0},
                                     {u"memo"_s, FieldType::Memo, 4, 0},
                                     {u"cnt"_s, FieldType::Integer, 4, 0}}};
    return t;
}

// The CSV text of row i: Chinese names, quoted fields now and then, empty dates and memos.
QByteArray csvRow(int i)
{
    const QByteArray n = QByteArray::number(i);
    QByteArray r = "G" + n + ",\"品名 " + n + ", 大型紙箱\"," + (i % 3 ? "S" + QByteArray::number(i % 97) : "") + "," +
                   QByteArray::number(i % 10000) + "." + QByteArray::number(i % 100) + "," +
                   QByteArray::number(i % 500) + ".125," + "2024-0" + QByteArray::number(1 + i % 9) + "-1" +
                   QByteArray::number(i % 10) + "," + (i % 7 ? "" : "2025-12-31") + "," + (i % 2 ? "T" : "F") + ",";
    if (i % 5 == 0)
        r += "\"備註 \"\"" + n + "\"\"\"";
    return r + "," + QByteArray::number(i * 3) + "\r\n";
}

struct Shared
{
    std::unique_ptr<engine::Database> db;
    QString csv;
    QString sourceFile;
    std::vector<std::vector<QVariant>> normalized; // the rows as values bound by the direct INSERT
};

Shared &shared()
{
    static Shared s = [] {
        Shared out;
        const QString base = bench::scratchFolder();
        out.db = bench::openFolder("bench_imports", base + u"/imports"_s);
        QString err;
        if (!out.db->createTable(u"ST"_s, goods(), &err))
            die(err);
        out.csv = base + u"/goods.csv"_s;
        QFile f(out.csv);
        if (!f.open(QIODevice::WriteOnly))
            die(u"cannot write "_s + out.csv);
        QStringList header;
        for (const engine::FieldDef &fd : goods().fields)
            header << fd.name;
        f.write(header.join(u',').toUtf8() + "\r\n");
        for (int i = 1; i <= kRows; ++i)
            f.write(csvRow(i));
        f.close();
        // The other data folder holds the same rows, loaded the same way.
        auto source = bench::openFolder("bench_imports", base + u"/source"_s);
        if (!source->createTable(u"ST"_s, goods(), &err) || !source->appendFromCsv(goods().name, out.csv, &err))
            die(err);
        out.sourceFile = base + u"/source/data/st.db"_s;
        // Values as the CSV load binds them, for the direct INSERT.
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(source->handle(), "SELECT * FROM IGOODS ORDER BY recno", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<QVariant> row;
            for (size_t c = 0; c < goods().fields.size(); ++c)
                row.push_back(engine::readColumn(st, int(c) + 1, goods().fields[c]));
            out.normalized.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        if (out.normalized.size() != size_t(kRows))
            die(u"source holds %1 rows"_s.arg(out.normalized.size()));
        return out;
    }();
    return s;
}

void clearTarget(Shared &s)
{
    QString err;
    if (!s.db->zap(goods().name, &err))
        die(err);
}

void checkRows(Shared &s, qint64 added)
{
    const qint64 stored = s.db->scalar(u"SELECT COUNT(*) FROM IGOODS"_s).toLongLong();
    if (added != kRows || stored != kRows)
        die(u"appended %1, stored %2"_s.arg(added).arg(stored));
}

void setRows(benchmark::State &state)
{
    state.counters["rows_per_s"] = benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
}

void directExec(Shared &s, const char *sql)
{
    if (sqlite3_exec(s.db->handle(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        die(s.db->lastError());
}

const std::string kDirectInsert = "imports/direct INSERT";
const std::string kEngineCsv = "imports/appendFromCsv";
const std::string kDirectSelect = "imports/direct INSERT SELECT";
const std::string kEngineFile = "imports/appendFromFile";

void directInsertBench(benchmark::State &state)
{
    bench::resetMeasured(kDirectInsert);
    Shared &s = shared();
    QStringList cols, marks;
    for (const engine::FieldDef &fd : goods().fields) {
        cols << fd.name;
        marks << u"?"_s;
    }
    const QByteArray sql = u"INSERT INTO IGOODS (%1) VALUES (%2)"_s.arg(cols.join(u','), marks.join(u',')).toUtf8();
    for (auto _ : state) {
        clearTarget(s);
        {
            bench::Stopwatch w(state, kDirectInsert);
            sqlite3_stmt *st = nullptr;
            directExec(s, "BEGIN IMMEDIATE");
            sqlite3_prepare_v2(s.db->handle(), sql.constData(), -1, &st, nullptr);
            for (const auto &row : s.normalized) {
                for (size_t c = 0; c < row.size(); ++c)
                    engine::bindNormalized(st, int(c) + 1, row[c], goods().fields[c]);
                if (sqlite3_step(st) != SQLITE_DONE)
                    die(s.db->lastError());
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            directExec(s, "COMMIT");
        }
        checkRows(s, kRows);
    }
    setRows(state);
}

void engineCsvBench(benchmark::State &state)
{
    bench::resetMeasured(kEngineCsv);
    Shared &s = shared();
    for (auto _ : state) {
        clearTarget(s);
        std::optional<qint64> n;
        QString err;
        {
            bench::Stopwatch w(state, kEngineCsv);
            n = s.db->appendFromCsv(goods().name, s.csv, &err);
        }
        if (!n)
            die(err);
        checkRows(s, *n);
    }
    setRows(state);
    bench::reportRatio(state, kEngineCsv, kDirectInsert);
}

void directSelectBench(benchmark::State &state)
{
    bench::resetMeasured(kDirectSelect);
    Shared &s = shared();
    QStringList cols;
    for (const engine::FieldDef &fd : goods().fields)
        cols << fd.name;
    const QByteArray sql =
        u"INSERT INTO main.IGOODS (%1) SELECT %1 FROM xsrc.IGOODS ORDER BY recno"_s.arg(cols.join(u',')).toUtf8();
    for (auto _ : state) {
        clearTarget(s);
        {
            bench::Stopwatch w(state, kDirectSelect);
            sqlite3_stmt *at = nullptr;
            sqlite3_prepare_v2(s.db->handle(), "ATTACH DATABASE ? AS xsrc", -1, &at, nullptr);
            const QByteArray path = s.sourceFile.toUtf8();
            sqlite3_bind_text(at, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(at) != SQLITE_DONE)
                die(s.db->lastError());
            sqlite3_finalize(at);
            directExec(s, "BEGIN IMMEDIATE");
            directExec(s, sql.constData());
            directExec(s, "COMMIT");
            directExec(s, "DETACH DATABASE xsrc");
        }
        checkRows(s, kRows);
    }
    setRows(state);
}

void engineFileBench(benchmark::State &state)
{
    bench::resetMeasured(kEngineFile);
    Shared &s = shared();
    for (auto _ : state) {
        clearTarget(s);
        std::optional<qint64> n;
        QString err;
        {
            bench::Stopwatch w(state, kEngineFile);
            n = s.db->appendFromFile(goods().name, s.sourceFile, goods().name, &err);
        }
        if (!n)
            die(err);
        checkRows(s, *n);
    }
    setRows(state);
    bench::reportRatio(state, kEngineFile, kDirectSelect);
}

// The two inputs that used to take the longest (the time grew with the square of the rest of the file): one
// memo of 8 MB, and a quote left open on line 3 of 40,000 lines. Both are one pass over the bytes now.
const std::string kLongField = "imports/CSV with one 8 MB memo";
const std::string kUnclosed = "imports/CSV unclosed quote, line 3 of 40,000";

void csvShapeBench(benchmark::State &state, const std::string &key, const QByteArray &body, bool accepted)
{
    bench::resetMeasured(key);
    Shared &s = shared();
    const QString file = bench::scratchFolder() + u"/shape.csv"_s;
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write("goodno,memo\r\n" + body) < 0)
        die(u"cannot write "_s + file);
    f.close();
    for (auto _ : state) {
        clearTarget(s);
        std::optional<qint64> n;
        QString err;
        {
            bench::Stopwatch w(state, key);
            n = s.db->appendFromCsv(goods().name, file, &err);
        }
        if (n.has_value() != accepted)
            die(u"%1: %2"_s.arg(QString::fromStdString(key), err));
    }
}

void longFieldBench(benchmark::State &state)
{
    csvShapeBench(state, kLongField, "G1,\"" + QByteArray(8 * 1024 * 1024, 'x') + "\"\r\n", true);
}

void unclosedBench(benchmark::State &state)
{
    QByteArray body = "G1,a\nG2,\"open\n";
    for (int i = 3; i < 40'000; ++i)
        body += "G" + QByteArray::number(i) + ",memo\n";
    csvShapeBench(state, kUnclosed, body, false);
}

// Direct before engine, so each engine figure can be given as a ratio.
BENCHMARK(directInsertBench)->Name(kDirectInsert)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(engineCsvBench)->Name(kEngineCsv)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(directSelectBench)->Name(kDirectSelect)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(engineFileBench)->Name(kEngineFile)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(longFieldBench)->Name(kLongField)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(unclosedBench)->Name(kUnclosed)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kPairs = [] {
    bench::addPair("append 100,000 CSV rows", kEngineCsv, kDirectInsert, 3.0);
    bench::addPair("another file vs. INSERT SELECT", kEngineFile, kDirectSelect, 8.0);
    bench::addPair("another file vs. bound INSERT", kEngineFile, kDirectInsert, 3.0);
    return true;
}();

} // namespace
