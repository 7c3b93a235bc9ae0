// The master import and the postal conversion at their full sizes: 50,000 rows of a TXT, CSV and .xlsx file
// applied in "取代" to a goods master of 100,000 rows (half the rows overwrite, half are new), and a postal
// source of 70,000 road stretches converted into the three-level address file.

#include "benchcommon.h"

#include "database/builders.h"
#include "engine/big5.h"
#include "engine/database.h"
#include "masters/addrtran.h"
#include "masters/masterimport.h"
#include "platform/dbf.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 100'000;
constexpr int kRows = 50'000;
constexpr int kPostal = 70'000;

[[noreturn]] void die(const QString &what)
{
    bench::die("bench_masters", what);
}

struct Shared
{
    std::unique_ptr<engine::Database> db;
    QString folder, txt, csv, xlsx, postal;
};

QString code(int i)
{
    return u"G%1"_s.arg(i, 7, 10, QChar(u'0'));
}

Shared &shared()
{
    static Shared s = [] {
        Shared r;
        r.folder = bench::scratchFolder() + u"/masters"_s;
        QDir().mkpath(r.folder);
        r.db = bench::openFolder("bench_masters", r.folder);
        QString err;
        if (!database::createMissingDatabases(*r.db, {}, &err))
            die(err);
        // Codes of the file: every second one exists.
        QByteArray txt, csv = "goodno,goodname,listprice\r\n";
        lxw_workbook *wb = workbook_new(QFile::encodeName(r.folder + u"/in.xlsx"_s).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        worksheet_write_string(ws, 0, 0, "goodno", nullptr);
        for (int i = 0; i < kRows; ++i) {
            const QString c = code(kGoods - kRows / 2 + i), name = u"匯入貨品%1"_s.arg(i);
            txt += engine::big5::encode(engine::big5::pad(c, 20) + engine::big5::pad(name, 40) +
                                        engine::big5::pad(QString::number(i % 1000) + u".5"_s, 14)) +
                   "\r\n";
            csv += (c + u',' + name + u',' + QString::number(i % 1000) + u".5\r\n"_s).toUtf8();
            worksheet_write_string(ws, lxw_row_t(i + 1), 0, c.toUtf8().constData(), nullptr);
            worksheet_write_string(ws, lxw_row_t(i + 1), 1, name.toUtf8().constData(), nullptr);
            worksheet_write_number(ws, lxw_row_t(i + 1), 2, i % 1000 + 0.5, nullptr);
        }
        workbook_close(wb);
        const auto save = [&](const QString &name, const QByteArray &bytes) {
            QFile f(r.folder + u'/' + name);
            if (!f.open(QIODevice::WriteOnly))
                die(u"cannot write "_s + name);
            f.write(bytes);
            return f.fileName();
        };
        r.txt = save(u"in.txt"_s, txt);
        r.csv = save(u"in.csv"_s, csv);
        r.xlsx = r.folder + u"/in.xlsx"_s;

        r.postal = r.folder + u"/rall1.dbf"_s;
        if (!platform::DbfFile::create(r.postal,
                                       {{u"city"_s, u'C', 6, 0},
                                        {u"area"_s, u'C', 16, 0},
                                        {u"road"_s, u'C', 16, 0},
                                        {u"zipcode"_s, u'C', 5, 0},
                                        {u"zip3a"_s, u'C', 3, 0},
                                        {u"scoop"_s, u'C', 60, 0}},
                                       &err))
            die(err);
        auto f = platform::DbfFile::open(r.postal, true, &err);
        for (int i = 0; i < kPostal; ++i)
            if (!f->append({{u"city"_s, u"市%1"_s.arg(i % 22)},
                            {u"area"_s, u"區%1"_s.arg(i % 350)},
                            {u"road"_s, u"路%1"_s.arg(i)},
                            {u"zipcode"_s, QString::number(10000 + i % 90000)},
                            {u"zip3a"_s, QString::number(100 + i % 900)},
                            {u"scoop"_s, u"單　%1號"_s.arg(i)}},
                           &err))
                die(err);
        return r;
    }();
    return s;
}

void resetGoods(Shared &s)
{
    s.db->exec(u"DELETE FROM goods"_s);
    engine::Transaction tx(*s.db, {u"ST"_s});
    engine::Statement st = s.db->prepare(u"INSERT INTO goods (goodno, goodname) VALUES (?, ?)"_s);
    for (int i = 0; i < kGoods; ++i) {
        st.bind(1, code(i));
        st.bind(2, u"貨品"_s);
        st.step();
        sqlite3_reset(st.get());
    }
    if (!tx.commit())
        die(u"cannot fill goods"_s);
}

void importBench(benchmark::State &state, masters::ImportKind kind, const std::string &name)
{
    bench::resetMeasured(name);
    Shared &s = shared();
    masters::ImportRun run;
    run.kind = kind;
    run.path = kind == masters::ImportKind::Txt ? s.txt : kind == masters::ImportKind::Csv ? s.csv : s.xlsx;
    run.mode = masters::ImportMode::Replace;
    run.names[1] = u"goodname"_s;
    run.names[2] = u"listprice"_s;
    for (auto _ : state) {
        resetGoods(s);
        QString result;
        {
            bench::Stopwatch w(state, name);
            result = masters::runImport(*s.db, masters::goodsImportTarget(), run);
        }
        if (result != u"S 更新完成"_s)
            die(result);
        if (s.db->scalar(u"SELECT count(*) FROM goods"_s).toInt() != kGoods + kRows / 2)
            die(u"wrong row count"_s);
    }
    state.counters["rows"] = kRows;
}

void importTxt(benchmark::State &state)
{
    importBench(state, masters::ImportKind::Txt, "masters/import_txt_50k");
}
void importCsv(benchmark::State &state)
{
    importBench(state, masters::ImportKind::Csv, "masters/import_csv_50k");
}
void importXlsx(benchmark::State &state)
{
    importBench(state, masters::ImportKind::Xls, "masters/import_xlsx_50k");
}

void convertPostal(benchmark::State &state)
{
    const std::string name = "masters/convert_postal_70k";
    bench::resetMeasured(name);
    Shared &s = shared();
    for (auto _ : state) {
        QString result;
        {
            bench::Stopwatch w(state, name);
            result = masters::convertPostalSource(s.postal, s.folder + u"/oaddr.dbf"_s);
        }
        if (result != u"S 地址轉檔處理完成。"_s)
            die(result);
    }
    state.counters["rows"] = kPostal;
}

} // namespace

BENCHMARK(importTxt)->Name("masters/import_txt_50k")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(importCsv)->Name("masters/import_csv_50k")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(importXlsx)->Name("masters/import_xlsx_50k")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(convertPostal)
    ->Name("masters/convert_postal_70k")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
