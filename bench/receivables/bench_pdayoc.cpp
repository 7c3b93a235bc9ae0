// The customer sales details `pdayoc` over 1,000,000 stored sales lines (100,000 sales of ten lines, 100 per customer
// for 1,000 customers, over 2025), run as the user runs it (offscreen): the window opened by its name with its pad and
// bar, the ranges as they open (every date, every customer), the print button pressed, every line into one PDF file.
// Beside it the same selection by hand on the SQLite C API: one prepared statement over the lines, their headers and
// customers in the list's order, each row read into the values the list prints, the tax kept on each sale's last
// line, the line amount quantity × price. Each run's line count, amount and tax totals and the order of its lines are
// compared with the hand-made ones. The figure is the wall time of one whole run; `by_hand_ms` is the selection's.

#include "windowbench.h"

#include "documents/periodlistwindow.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "engine/statements.h"
#include "engine/value.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "framework/stdforms.h"
#include "receivables/receivableswindows.h"
#include "runtime/env.h"
#include "runtime/masks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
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
constexpr int kLinesPerSale = 10;
constexpr int kGoods = 100;
const char *const kWho = "bench_pdayoc";

// VEZIZ_BENCH_ROWS=<lines> runs on fewer lines (for profiling).
int salesCount()
{
    const int lines = qEnvironmentVariableIntValue("VEZIZ_BENCH_ROWS");
    return (lines > 0 ? lines : 1'000'000) / kLinesPerSale;
}

// What the list's run and the hand-written selection are compared by.
struct Selection
{
    qint64 lines = 0;
    engine::Decimal amount, tax;
    QByteArray order; // a hash of the lines' numbers and line numbers in the list's order
};

struct Fixture : bench::WindowFixture
{
    documents::PeriodListWindow *window = nullptr;
    QString pdf;
};

QString customerCode(int c)
{
    return QString::asprintf("C%04d", c);
}

QString text(sqlite3_stmt *st, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, column)),
                             sqlite3_column_bytes(st, column));
}

// A stored date (yyyy-MM-dd) read by hand.
QDate isoDate(const char *p)
{
    const auto digits = [p](int at, int n) {
        int v = 0;
        for (int i = at; i < at + n; ++i)
            v = v * 10 + (p[i] - '0');
        return v;
    };
    return p && p[0] ? QDate(digits(0, 4), digits(5, 2), digits(8, 2)) : QDate();
}

// The decimals of a stored field.
int decimalsOf(engine::Database &db, const QString &table, const QString &field)
{
    const engine::TableDef *t = db.table(table);
    const engine::FieldDef *f = t ? t->field(field) : nullptr;
    if (!f)
        bench::die(kWho, u"no field %1.%2"_s.arg(table, field));
    return f->decimals;
}

// The list's selection written by hand: the lines dated in 2025 of every customer with their header's tax,
// salesperson, remark and receipt and their customer's name, by date, number and stored order; each row's values
// read as the list prints them, the tax on a sale's last line only, the amount quantity × price in stored units.
Selection selectionByHand(engine::Database &db)
{
    const char *sql = "SELECT l.tradeno, l.tradedate, l.ctmno, l.goodno, l.line_no, l.tradeqty, l.saleprice,"
                      " coalesce(h.tax, 0), coalesce(h.salesno, ''), coalesce(h.remark, ''),"
                      " coalesce(h.recpno, ''), coalesce(c.ctmname, '')"
                      " FROM OPITEM l LEFT JOIN OUTP h ON h.tradeno = l.tradeno LEFT JOIN CTM c ON c.ctmno = l.ctmno"
                      " WHERE l.tradedate >= ? AND l.tradedate <= ? AND l.ctmno >= ? AND l.ctmno <= ?"
                      " ORDER BY l.tradedate, l.tradeno, l.recno";
    QString err;
    engine::Statement st = db.prepare(QString::fromLatin1(sql), &err);
    if (!st)
        bench::die(kWho, err);
    st.bindAll({u"2025-01-01"_s, u"2025-12-31"_s, customerCode(0), customerCode(kCustomers - 1)});
    Selection out;
    QCryptographicHash order(QCryptographicHash::Sha1);
    qint64 amountUnits = 0, taxUnits = 0, pendingTax = 0;
    QString previous;
    while (st.step()) {
        sqlite3_stmt *s = st.get();
        const QString number = text(s, 0);
        const QDate date = isoDate(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)));
        const QString customer = text(s, 2), goods = text(s, 3), salesperson = text(s, 8), remark = text(s, 9),
                      receipt = text(s, 10), name = text(s, 11);
        Q_UNUSED(date);
        Q_UNUSED(customer);
        Q_UNUSED(goods);
        Q_UNUSED(salesperson);
        Q_UNUSED(remark);
        Q_UNUSED(receipt);
        Q_UNUSED(name);
        // The sale before this line ended on the line before: its tax stands there.
        if (number != previous)
            taxUnits += pendingTax;
        pendingTax = sqlite3_column_int64(s, 7);
        previous = number;
        amountUnits += sqlite3_column_int64(s, 5) * sqlite3_column_int64(s, 6);
        order.addData(number.trimmed().toUtf8());
        order.addData(QByteArray::number(sqlite3_column_int64(s, 4)));
        ++out.lines;
    }
    if (!st.ok())
        bench::die(kWho, st.error());
    taxUnits += pendingTax;
    out.amount = engine::Decimal(amountUnits, decimalsOf(db, u"OPITEM"_s, u"tradeqty"_s) +
                                                  decimalsOf(db, u"OPITEM"_s, u"saleprice"_s));
    out.tax = engine::Decimal(taxUnits, decimalsOf(db, u"OUTP"_s, u"tax"_s));
    out.order = order.result();
    return out;
}

// The same figures of the rows (the line numbers in stored units) the window's run handed to the output.
Selection selectionOf(const documents::PrintRows &t, int lineDecimals)
{
    Selection out;
    QCryptographicHash order(QCryptographicHash::Sha1);
    const int number = t.column(u"tradeno"_s), line = t.column(u"line_no"_s), amount = t.column(u"iamount"_s),
              tax = t.column(u"tax"_s);
    for (const QVariantList &row : t.rows) {
        out.amount = out.amount + row.at(amount).value<engine::Decimal>();
        out.tax = out.tax + row.at(tax).value<engine::Decimal>();
        order.addData(row.at(number).toString().trimmed().toUtf8());
        order.addData(QByteArray::number(row.at(line).value<engine::Decimal>().unitsAt(lineDecimals)));
        ++out.lines;
    }
    out.order = order.result();
    return out;
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    const int sales = salesCount();
    f.fillStore(kWho, [sales](engine::DataSession &s) {
        bench::fillTable(kWho, s, u"CTM"_s, kCustomers, [](QVariantList &row, int i) {
            row[0] = customerCode(i);
            row[1] = u"客戶名稱%1"_s.arg(i);
        });
        const int gno = bench::fieldAt(kWho, s, u"GOODS"_s, u"goodno"_s),
                  gname = bench::fieldAt(kWho, s, u"GOODS"_s, u"goodname"_s);
        bench::fillTable(kWho, s, u"GOODS"_s, kGoods, [&](QVariantList &row, int i) {
            row[gno] = QString::asprintf("G%04d", i);
            row[gname] = u"貨品名稱%1"_s.arg(i);
        });
        const auto fields = [&](const QString &table, std::initializer_list<const char *> names) {
            std::vector<int> at;
            for (const char *n : names)
                at.push_back(bench::fieldAt(kWho, s, table, QString::fromLatin1(n)));
            return at;
        };
        // Sale i: customer i % 1,000, dated over 2025; its numbers out of date order, so the list sorts.
        const std::vector<int> h = fields(u"OUTP"_s, {"tradeno", "ctmno", "tradedate", "tax", "salesno", "remark",
                                                      "recpno", "taxmark", "taxrate", "exrate"});
        bench::fillTable(kWho, s, u"OUTP"_s, sales, [&](QVariantList &row, int i) {
            row[h[0]] = QString::asprintf("A%07d", i);
            row[h[1]] = customerCode(i % kCustomers);
            row[h[2]] = QDate(2025, 1, 1).addDays(i % 365);
            row[h[3]] = bench::num(50 + i % 40);
            row[h[4]] = QString::asprintf("S%02d", i % 20);
            row[h[5]] = u"備註%1"_s.arg(i % 97);
            row[h[6]] = QString::asprintf("R%07d", i);
            row[h[7]] = bench::num(1);
            row[h[8]] = bench::num(5);
            row[h[9]] = bench::num(1);
        });
        const std::vector<int> l = fields(u"OPITEM"_s, {"tradeno", "ctmno", "tradedate", "line_no", "goodno",
                                                        "tradeqty", "saleprice", "pqty1", "saleprice2", "exrate"});
        bench::fillTable(kWho, s, u"OPITEM"_s, sales * kLinesPerSale, [&](QVariantList &row, int i) {
            const int doc = i / kLinesPerSale;
            row[l[0]] = QString::asprintf("A%07d", doc);
            row[l[1]] = customerCode(doc % kCustomers);
            row[l[2]] = QDate(2025, 1, 1).addDays(doc % 365);
            row[l[3]] = bench::num(i % kLinesPerSale + 1);
            row[l[4]] = QString::asprintf("G%04d", i % kGoods);
            row[l[5]] = bench::num(1 + i % 7);
            row[l[6]] = bench::num(100 + i % 50);
            row[l[7]] = bench::num(1);
            row[l[8]] = bench::num(120);
            row[l[9]] = bench::num(1);
        });
    });
    runtime::env().setProgramFolder(f.dir.path());
    runtime::env()._xtemppath = f.dir.path() + u"/tmp/"_s;
    for (const char *sub : {"/rpt", "/tmp", "/prg"})
        QDir().mkpath(f.dir.path() + QLatin1String(sub));
    QFile::copy(QStringLiteral(VEZIZ_SOURCE_DIR "/rpt/rpdayoc.json"), f.dir.path() + u"/rpt/rpdayoc.json"_s);
    framework::setCurrentDatabase(f.db.get());
    runtime::refreshPublicDecimals();
    receivables::registerWindows();
    f.pdf = f.dir.path() + u"/pdayoc.pdf"_s;
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(f.pdf);
    if (framework::openWindowNamed(u"pdayoc"_s, {14, 73}) != framework::WindowOpening::Opened)
        bench::die(kWho, u"pdayoc did not open"_s);
    f.window = qobject_cast<documents::PeriodListWindow *>(framework::stdforms::openWindow(u"pdayoc"_s));
    if (!f.window)
        bench::die(kWho, u"pdayoc is not a period list window"_s);
    QCoreApplication::processEvents();
    return f;
}

void pdayocToPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    double byHand = 0;
    for (auto _ : state) {
        QFile::remove(f.pdf);
        auto start = std::chrono::steady_clock::now();
        f.window->printBar()->button(u"prtbtn"_s)->click();
        state.SetIterationTime(bench::secondsSince(start));
        start = std::chrono::steady_clock::now();
        const Selection want = selectionByHand(*f.db);
        byHand = bench::secondsSince(start);
        const Selection got = selectionOf(f.window->lastTable(), decimalsOf(*f.db, u"OPITEM"_s, u"line_no"_s));
        if (want.lines != qint64(salesCount()) * kLinesPerSale)
            bench::die(kWho, u"the selection by hand has %1 lines"_s.arg(want.lines));
        if (got.lines != want.lines || got.amount != want.amount || got.tax != want.tax || got.order != want.order)
            bench::die(kWho, u"the run: %1 lines, amount %2, tax %3; by hand: %4, %5, %6 (same order: %7)"_s.arg(
                                 QString::number(got.lines), got.amount.toString(), got.tax.toString(),
                                 QString::number(want.lines), want.amount.toString(), want.tax.toString(),
                                 got.order == want.order ? u"yes"_s : u"no"_s));
        if (QFileInfo(f.pdf).size() == 0)
            bench::die(kWho, u"no PDF written"_s);
    }
    state.counters["lines"] = double(qint64(salesCount()) * kLinesPerSale);
    state.counters["by_hand_ms"] = byHand * 1000;
    state.counters["pdf_bytes"] = double(QFileInfo(f.pdf).size());
}
BENCHMARK(pdayocToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace
