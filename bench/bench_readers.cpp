// Readers of outside data at their bounds: the telephone host's status table of 100,000 records read as the
// caller-ID tick reads it (one pass, two fields a record) against the record-by-record reads the tick made
// before (every value re-reading the header); and a sheet at the import's bounds (200,000 rows of 10 cells,
// the 2,000,000 cells the import takes) read from an .xlsx file.

#include "benchcommon.h"

#include "masters/masterimport.h"
#include "platform/dbf.h"

#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

// The count must stay a multiple of 400: hostTable numbers its records 100 + i % 400, so the last
// one (i = 99,999, remainder 399) gets 499. That record alone has status 1, and both host benches
// die unless they find it exactly once.
constexpr int kHostRecords = 100'000;
constexpr int kSheetRows = 200'000;
constexpr int kSheetColumns = 10;

// Must not return: callers go on to use what they have just checked, as hostTable does with t,
// without a return of their own after the call.
[[noreturn]] void die(const QString &what)
{
    bench::die("bench_readers", what);
}

QString hostTable()
{
    // Made by whichever host bench asks first and kept for the process, so both read the same
    // file. They call this before their loops, which keeps the 100,000 appends out of the timings.
    static const QString path = [] {
        const QString folder = bench::scratchFolder() + u"/readers"_s;
        QDir().mkpath(folder);
        const QString p = folder + u"/FSTATUS.DBF"_s;
        QString err;
        if (!platform::DbfFile::create(p,
                                       {{u"telidno"_s, u'C', 5, 0},
                                        {u"wstatus"_s, u'C', 1, 0},
                                        {u"callid"_s, u'C', 20, 0},
                                        {u"datem"_s, u'C', 14, 0}},
                                       &err))
            die(err);
        auto t = platform::DbfFile::open(p, true, &err);
        if (!t)
            die(err);
        for (int i = 0; i < kHostRecords; ++i)
            if (!t->append({{u"telidno"_s, QString::number(100 + i % 400)},
                            {u"wstatus"_s, i == kHostRecords - 1 ? u"1"_s : u"0"_s},
                            {u"callid"_s, u"09%1"_s.arg(i, 8, 10, QChar(u'0'))},
                            {u"datem"_s, u"20261227090000"_s}},
                           &err))
                die(err);
        return p;
    }();
    return path;
}

void hostTick(benchmark::State &state)
{
    const std::string name = "platform/host_table_tick_100k";
    bench::resetMeasured(name);
    const QString path = hostTable();
    for (auto _ : state) {
        int ringing = 0;
        {
            // Opening the table and looking up the fields are part of the measured tick. t is
            // declared after w and so destroyed before it, which puts the closing inside the
            // measured block too; the check on ringing comes after it.
            bench::Stopwatch w(state, name);
            auto t = platform::DbfFile::open(path);
            const int fTel = t->fieldIndex(u"telidno"_s), fStatus = t->fieldIndex(u"wstatus"_s);
            // Both fields are decoded from the record bytes handed to the callback. The status is
            // compared first, so the telephone number is decoded only for a record with status 1,
            // here one in 100,000.
            t->scan(200000, [&](qint64, const QByteArray &record) {
                if (t->fieldValue(record, fStatus).toString().trimmed() == u"1"_s &&
                    t->fieldValue(record, fTel).toString().trimmed() == u"499"_s)
                    ++ringing;
                return true;
            });
        }
        if (ringing != 1)
            die(u"the ringing record was not found"_s);
    }
    state.counters["records"] = kHostRecords;
}

void hostByValue(benchmark::State &state)
{
    const std::string name = "platform/host_table_by_value_100k";
    bench::resetMeasured(name);
    const QString path = hostTable();
    for (auto _ : state) {
        int ringing = 0;
        {
            bench::Stopwatch w(state, name);
            auto t = platform::DbfFile::open(path);
            const int fTel = t->fieldIndex(u"telidno"_s), fStatus = t->fieldIndex(u"wstatus"_s);
            // Records are numbered from 1, so the last is count itself. With no deleted records in
            // the table, a pass makes 100,000 isDeleted calls, 100,000 status reads and a single
            // read of the number.
            const qint64 count = t->recordCount();
            for (qint64 r = 1; r <= count; ++r)
                if (!t->isDeleted(r) && t->value(r, fStatus).toString().trimmed() == u"1"_s &&
                    t->value(r, fTel).toString().trimmed() == u"499"_s)
                    ++ringing;
        }
        if (ringing != 1)
            die(u"the ringing record was not found"_s);
    }
    state.counters["records"] = kHostRecords;
}

void sheetAtBounds(benchmark::State &state)
{
    const std::string name = "masters/read_xlsx_2m_cells";
    bench::resetMeasured(name);
    static const QString path = [] {
        const QString folder = bench::scratchFolder() + u"/readers"_s;
        QDir().mkpath(folder);
        const QString p = folder + u"/bounds.xlsx"_s;
        lxw_workbook_options options{};
        // In this mode libxlsxwriter keeps only the current row in memory and writes it out when a
        // later row begins. The cells must therefore be written row by row, as the loops below do.
        options.constant_memory = LXW_TRUE;
        lxw_workbook *wb = workbook_new_opt(QFile::encodeName(p).constData(), &options);
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        for (int r = 0; r < kSheetRows; ++r)
            for (int c = 0; c < kSheetColumns; ++c) {
                // One text column and nine numeric ones: row 1234 holds G1234, and its column 3
                // holds 234 + 0.75 = 234.75.
                if (c == 0)
                    worksheet_write_string(ws, lxw_row_t(r), 0, u"G%1"_s.arg(r).toUtf8().constData(), nullptr);
                else
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), r % 1000 + c * 0.25, nullptr);
            }
        if (workbook_close(wb) != LXW_NO_ERROR)
            die(u"cannot write the sheet"_s);
        return p;
    }();
    for (auto _ : state) {
        // Declared outside the measured block, so freeing the records is not timed, and new for
        // each iteration, so the count below covers one read.
        std::vector<masters::ImportRecord> records;
        QString error;
        {
            bench::Stopwatch w(state, name);
            if (!masters::readImportFile(masters::ImportKind::Xls, path, {}, &records, &error))
                die(error);
        }
        // One of the 200,000 rows does not come back as a record, so 199,999 are expected.
        if (records.size() != size_t(kSheetRows - 1))
            die(u"wrong row count"_s);
    }
    state.counters["cells"] = double(kSheetRows) * kSheetColumns;
}

} // namespace

// Manual time reports only what the loop body hands over as its time, so the checks between
// measurements do not count.
BENCHMARK(hostTick)->Name("platform/host_table_tick_100k")->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(hostByValue)
    ->Name("platform/host_table_by_value_100k")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(sheetAtBounds)
    ->Name("masters/read_xlsx_2m_cells")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
