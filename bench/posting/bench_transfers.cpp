// The sales transfers' finders and voucher print on a large posting store: 100,000 sales transfers of 1,000 customers
// (every 50th naming a customer not on file, dates over 1,000 days), the first of them with 1,000 vouchers of five
// lines (5,000 voucher lines, stored last voucher first), driven as windows (offscreen):
// - seekopac opened at a start number in the middle of the transfers, until painted, then quit;
// - lookopacbrs opened as the posting run's browse button opens it (`documents::browseDocuments`) until the grid's
//   first paint, sorted by number, the customers' names beside;
// - poutpacc opened from the run's views on the first transfer, the print button pressed: every voucher its own
//   output, all in one printer job, into one PDF file.
// Beside each, the same by hand on the SQLite C API: the page the search list paints from the start number, the
// count and the first page of the browse with the names, and the vouchers' lines in voucher and line order, which
// the print's outputs are compared with (vouchers, lines and amounts). `floor_ms` is the hand-written side's time.

#include "windowbench.h"

#include "database/builders.h"
#include "documents/docsearch.h"
#include "documents/voucherprint.h"
#include "documents/voucherprintwindow.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/statements.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "masters/searchwindows.h"
#include "posting/postingwindows.h"
#include "runtime/env.h"
#include "runtime/masks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>

#include <sqlite3.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCustomers = 1'000;
constexpr int kTransfers = 100'000;
constexpr int kVouchers = 1'000;
constexpr int kLinesPerVoucher = 5;
constexpr int kPageRows = 14; // the rows a finder's grid paints first
constexpr const char *kWho = "bench_transfers";

QString transferNo(int i)
{
    return u"A%1"_s.arg(i, 7, 10, QChar(u'0'));
}
QString customerCode(int i)
{
    return u"C%1"_s.arg(i, 5, 10, QChar(u'0'));
}
QString voucherNo(int i)
{
    return u"V%1"_s.arg(i, 7, 10, QChar(u'0'));
}

// The posting run as its print sees it: its header view on the first transfer, that transfer's voucher lines, the
// chart open.
class RunHost : public framework::stdforms
{
public:
    explicit RunHost(engine::Database &db) : stdforms(u"outpacc"_s), m_db(db) {}

protected:
    void load() override
    {
        usePrivateSession(&m_db);
        session()->useView(u"OUTPACC_V"_s, u"outpacc_v"_s, engine::Buffering::Row);
        session()->useView(u"OUTPACC2_V"_s, u"outpacc2_v"_s, engine::Buffering::Table);
        session()->useTable(u"ITEMS"_s, u"items"_s)->setOrder(u"itemsn"_s);
        session()->cursor(u"outpacc_v"_s)->first();
        session()->viewCursor(u"outpacc2_v"_s)->requery();
        session()->setVariable(u"cTranno"_s, transferNo(0) + u"  "_s);
    }

private:
    engine::Database &m_db;
};

struct Fixture : bench::WindowFixture
{
    framework::stdforms *opener = nullptr;
    RunHost *run = nullptr;
    QString pdf;
};

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.openStore(kWho);
    {
        // The posting and ledger databases beside the main one.
        QString error;
        if (!database::createMissingDatabases(*f.db, {}, &error))
            bench::die(kWho, error);
    }
    {
        engine::DataSession s(*f.db);
        engine::Transaction t(*f.db, {u"ST"_s, u"GA"_s, u"SG"_s});
        const auto at = [&](const QString &table, const QString &field) {
            return bench::fieldAt(kWho, s, table, field);
        };
        const int cNo = at(u"CTM"_s, u"ctmno"_s), cName = at(u"CTM"_s, u"ctmname"_s);
        bench::fillTable(kWho, s, u"CTM"_s, kCustomers, [&](QVariantList &row, int i) {
            row[cNo] = customerCode(i);
            row[cName] = u"客戶名稱%1"_s.arg(i);
        });
        const int iNo = at(u"ITEMS"_s, u"itemno"_s), iName = at(u"ITEMS"_s, u"itemname"_s);
        bench::fillTable(kWho, s, u"ITEMS"_s, 100, [&](QVariantList &row, int i) {
            row[iNo] = u"41%1-000"_s.arg(i, 2, 10, QChar(u'0'));
            row[iName] = u"會計科目%1"_s.arg(i);
        });
        const int hNo = at(u"OUTPACC"_s, u"tranno"_s), hDate = at(u"OUTPACC"_s, u"datadate"_s),
                  hCtm = at(u"OUTPACC"_s, u"ctmno"_s), hFrom = at(u"OUTPACC"_s, u"bdate"_s),
                  hTo = at(u"OUTPACC"_s, u"edate"_s);
        bench::fillTable(kWho, s, u"OUTPACC"_s, kTransfers, [&](QVariantList &row, int i) {
            row[hNo] = transferNo(i);
            row[hCtm] = customerCode(i % 50 == 0 ? 99999 : i % kCustomers);
            row[hDate] = QDate(2022, 1, 1).addDays(i % 1000);
            row[hFrom] = QDate(2021, 12, 1).addDays(i % 1000);
            row[hTo] = QDate(2021, 12, 31).addDays(i % 1000);
        });
        const int lNo = at(u"OUTPACC2"_s, u"tranno"_s), lAcc = at(u"OUTPACC2"_s, u"accno"_s),
                  lDate = at(u"OUTPACC2"_s, u"accdate"_s), lLine = at(u"OUTPACC2"_s, u"line_no"_s),
                  lItem = at(u"OUTPACC2"_s, u"itemno"_s), lMemo = at(u"OUTPACC2"_s, u"memo"_s),
                  lAmount = at(u"OUTPACC2"_s, u"pricea"_s);
        // The first transfer's vouchers, the last stored first and each one's lines last first.
        bench::fillTable(kWho, s, u"OUTPACC2"_s, kVouchers * kLinesPerVoucher, [&](QVariantList &row, int i) {
            const int voucher = kVouchers - 1 - i / kLinesPerVoucher, line = kLinesPerVoucher - i % kLinesPerVoucher;
            row[lNo] = transferNo(0);
            row[lAcc] = voucherNo(voucher);
            row[lDate] = QDate(2022, 1, 1);
            row[lLine] = bench::num(line);
            row[lItem] = u"41%1-000"_s.arg((voucher + line) % 100, 2, 10, QChar(u'0'));
            row[lMemo] = u"銷貨轉帳%1-%2"_s.arg(voucher).arg(line);
            row[lAmount] = bench::num(100 + voucher % 900 + line);
        });
        if (!t.commit())
            bench::die(kWho, t.error());
    }
    runtime::env().setProgramFolder(f.dir.path());
    runtime::env()._xtemppath = f.dir.path() + u"/tmp/"_s;
    for (const char *sub : {"/rpt", "/tmp", "/prg"})
        QDir().mkpath(f.dir.path() + QLatin1String(sub));
    for (const char *layout : {"rpaccfmt", "rpaccform", "rpaccfmta5"})
        QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/%1.json").arg(QLatin1String(layout)),
                    f.dir.path() + u"/rpt/%1.json"_s.arg(QLatin1String(layout)));
    framework::setCurrentDatabase(f.db.get());
    runtime::refreshPublicDecimals();
    masters::registerSearchWindows();
    posting::registerWindows();
    f.pdf = f.dir.path() + u"/vouchers.pdf"_s;
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(f.pdf);
    f.opener = new bench::Opener(*f.db);
    if (!f.opener->open())
        bench::die(kWho, u"opener"_s);
    f.run = new RunHost(*f.db);
    if (!f.run->open())
        bench::die(kWho, u"the run's views"_s);
    f.run->setPuserright(u"1111110000"_s);
    return f;
}

QString text(sqlite3_stmt *st, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, column)),
                             sqlite3_column_bytes(st, column));
}

engine::Statement prepared(engine::Database &db, const char *sql, const QVariantList &params = {})
{
    QString err;
    engine::Statement st = db.prepare(QString::fromUtf8(sql), &err);
    if (!st)
        bench::die(kWho, err);
    st.bindAll(params);
    return st;
}

// The rows a finder's grid paints first, by hand: number, date, customer and (with `names`) the customer's name.
int pageByHand(engine::Database &db, const QString &start, bool names)
{
    engine::Statement st =
        prepared(db,
                 names ? "SELECT t.tranno, t.datadate, t.ctmno, (SELECT c.ctmname FROM CTM c WHERE c.ctmno = t.ctmno)"
                         " FROM OUTPACC t WHERE t.tranno >= ? ORDER BY t.tranno, t.recno LIMIT ?"
                       : "SELECT t.tranno, t.datadate, t.ctmno, '' FROM OUTPACC t WHERE t.tranno >= ?"
                         " ORDER BY t.tranno, t.recno LIMIT ?",
                 {start, kPageRows});
    int rows = 0;
    QStringList seen;
    while (st.step()) {
        seen << text(st.get(), 0) + text(st.get(), 1) + text(st.get(), 2) + text(st.get(), 3);
        ++rows;
    }
    if (!st.ok())
        bench::die(kWho, st.error());
    return rows;
}

void seekopacAtAStartNumber(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString start = transferNo(kTransfers / 2);
    double floor = 0;
    for (auto _ : state) {
        state.SetIterationTime(bench::timedOpening(
                                   [&] {
                                       framework::callWindow(u"seekopac"_s, {start, 3, 5}, f.opener);
                                   },
                                   bench::quitGrid)
                                   .painted);
        const auto begin = std::chrono::steady_clock::now();
        if (pageByHand(*f.db, start, false) != kPageRows)
            bench::die(kWho, u"the page by hand is short"_s);
        floor += bench::secondsSince(begin);
    }
    state.counters["floor_ms"] = floor * 1000 / double(state.iterations());
}

void lookopacbrsOpened(benchmark::State &state)
{
    Fixture &f = fixture();
    double floor = 0;
    for (auto _ : state) {
        state.SetIterationTime(
            bench::timedOpening([&] { documents::browseDocuments(documents::DocKind::SalesTransfer, f.opener); },
                                bench::quitGrid)
                .painted);
        const auto begin = std::chrono::steady_clock::now();
        engine::Statement count = prepared(*f.db, "SELECT count(*) FROM OUTPACC");
        if (!count.step() || sqlite3_column_int64(count.get(), 0) != kTransfers ||
            pageByHand(*f.db, QString(), true) != kPageRows)
            bench::die(kWho, u"the browse by hand is short"_s);
        floor += bench::secondsSince(begin);
    }
    state.counters["floor_ms"] = floor * 1000 / double(state.iterations());
}

// The first transfer's vouchers by hand: per voucher (ascending) its lines in line order, and their amounts.
struct Vouchers
{
    int vouchers = 0, lines = 0;
    engine::Decimal amount;
};
Vouchers vouchersByHand(engine::Database &db)
{
    engine::Statement st = prepared(db,
                                    "SELECT l.accno, l.line_no, l.itemno, l.memo, l.pricea,"
                                    " (SELECT i.itemname FROM ITEMS i WHERE i.itemno = l.itemno)"
                                    " FROM OUTPACC2 l WHERE l.tranno = ? ORDER BY l.accno, l.line_no, l.recno",
                                    {transferNo(0)});
    Vouchers out;
    qint64 units = 0;
    QString previous;
    while (st.step()) {
        const QString accno = text(st.get(), 0), item = text(st.get(), 2), memo = text(st.get(), 3),
                      name = text(st.get(), 5);
        Q_UNUSED(item);
        Q_UNUSED(memo);
        Q_UNUSED(name);
        if (accno != previous)
            ++out.vouchers;
        previous = accno;
        units += sqlite3_column_int64(st.get(), 4);
        ++out.lines;
    }
    if (!st.ok())
        bench::die(kWho, st.error());
    const engine::TableDef *t = db.table(u"OUTPACC2"_s);
    out.amount = engine::Decimal(units, t->field(u"pricea"_s)->decimals);
    return out;
}

void poutpaccOf1000Vouchers(benchmark::State &state)
{
    Fixture &f = fixture();
    double floor = 0;
    for (auto _ : state) {
        QFile::remove(f.pdf);
        double printed = 0;
        Vouchers got;
        bench::timedOpening([&] { framework::callDialog(u"poutpacc"_s, {transferNo(0)}, f.run); },
                            [&](framework::stdforms *w) {
                                auto *p = qobject_cast<documents::VoucherPrintWindow *>(w);
                                if (!p)
                                    bench::die(kWho, u"poutpacc is not the voucher print"_s);
                                const auto begin = std::chrono::steady_clock::now();
                                p->printBar()->button(u"prtbtn"_s)->click();
                                printed = bench::secondsSince(begin);
                                const QString filler = QString::fromUtf16(documents::kVoucherFillText).trimmed();
                                for (const documents::VoucherPrint &v : p->lastVouchers()) {
                                    ++got.vouchers;
                                    const int memo = v.rows.column(u"memo"_s), amount = v.rows.column(u"pricea"_s);
                                    for (const QVariantList &row : v.rows.rows) {
                                        const QString m = row.at(memo).toString().trimmed();
                                        if (m.isEmpty() || m == filler)
                                            continue; // the fill to ten lines
                                        ++got.lines;
                                        got.amount = got.amount + row.at(amount).value<engine::Decimal>();
                                    }
                                }
                                p->printBar()->button(u"exitbtn"_s)->click();
                            });
        state.SetIterationTime(printed);
        const auto begin = std::chrono::steady_clock::now();
        const Vouchers want = vouchersByHand(*f.db);
        floor += bench::secondsSince(begin);
        if (want.vouchers != kVouchers || got.vouchers != want.vouchers || got.lines != want.lines ||
            got.amount != want.amount)
            bench::die(kWho, u"printed %1 vouchers, %2 lines, %3; by hand %4, %5, %6"_s.arg(
                                 QString::number(got.vouchers), QString::number(got.lines), got.amount.toString(),
                                 QString::number(want.vouchers), QString::number(want.lines), want.amount.toString()));
        if (QFileInfo(f.pdf).size() == 0)
            bench::die(kWho, u"no PDF written"_s);
    }
    state.counters["vouchers"] = kVouchers;
    state.counters["floor_ms"] = floor * 1000 / double(state.iterations());
    state.counters["pdf_bytes"] = double(QFileInfo(f.pdf).size());
}

const bool kRegistered = [] {
    auto timed = [](benchmark::internal::Benchmark *b, int iterations) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
    };
    timed(benchmark::RegisterBenchmark("seekopacAtAStartNumber", seekopacAtAStartNumber), 20);
    timed(benchmark::RegisterBenchmark("lookopacbrsOpened", lookopacbrsOpened), 5);
    timed(benchmark::RegisterBenchmark("poutpaccOf1000Vouchers", poutpaccOf1000Vouchers), 1);
    return true;
}();

} // namespace
