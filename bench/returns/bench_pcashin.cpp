// The receipt print on a receipt settling 2,000 sales (of one customer, amounts in two decimals), driven as a
// window (offscreen): `pcashin` called from a window holding the receipt table, its print button pressed, to a PDF
// file: the receipt's lines read with their sales, the eight-column table written and totalled, the layout
// `rpcashin` run, the pages drawn, the table erased. The figure is the wall time of that whole run; the peak
// resident size is printed at the end.

#include "windowbench.h"

#include "documents/settlementprintwindow.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "masters/searchwindows.h"
#include "returns/returnswindows.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSales = 2'000;
constexpr const char *kWho = "bench_pcashin";
const QString kReceipt = u"R000000001"_s;

struct Fixture : bench::WindowFixture
{
    QString pdf;
};

QVariant cents(int v)
{
    return QVariant::fromValue(engine::Decimal(v, 2));
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.fillStore(kWho, [&](engine::DataSession &s) {
        const auto at = [&](const QString &table, const QString &field) {
            return bench::fieldAt(kWho, s, table, field);
        };
        bench::fillTable(kWho, s, u"CTM"_s, 1, [&](QVariantList &row, int) {
            row[at(u"CTM"_s, u"ctmno"_s)] = u"C1"_s;
            row[at(u"CTM"_s, u"ctmname"_s)] = u"客戶名稱"_s;
        });
        const int sNo = at(u"OUTP"_s, u"tradeno"_s), sDate = at(u"OUTP"_s, u"tradedate"_s),
                  sCtm = at(u"OUTP"_s, u"ctmno"_s), sTotal = at(u"OUTP"_s, u"tamount"_s),
                  sPaid = at(u"OUTP"_s, u"moneypay"_s);
        bench::fillTable(kWho, s, u"OUTP"_s, kSales, [&](QVariantList &row, int i) {
            row[sNo] = u"S%1"_s.arg(i, 9, 10, QChar(u'0'));
            row[sDate] = QDate(2025, 1, 1).addDays(i % 300);
            row[sCtm] = u"C1"_s;
            row[sTotal] = cents(35060 + i);
            row[sPaid] = cents(30000);
        });
        const int lNo = at(u"CASHTRA"_s, u"cashino"_s), lSale = at(u"CASHTRA"_s, u"tradeno"_s),
                  lPay = at(u"CASHTRA"_s, u"tpay"_s);
        bench::fillTable(kWho, s, u"CASHTRA"_s, kSales, [&](QVariantList &row, int i) {
            row[lNo] = kReceipt;
            row[lSale] = u"S%1"_s.arg(i, 9, 10, QChar(u'0'));
            row[lPay] = cents(30000);
        });
        bench::fillTable(kWho, s, u"CASHIN"_s, 1, [&](QVariantList &row, int) {
            row[at(u"CASHIN"_s, u"cashino"_s)] = kReceipt;
            row[at(u"CASHIN"_s, u"ctmno"_s)] = u"C1"_s;
            row[at(u"CASHIN"_s, u"datadate"_s)] = QDate(2025, 12, 1);
        });
    });
    runtime::Settings::instance().setMark(u'1', 252, 1, u"2"_s);
    framework::setCurrentDatabase(f.db.get());
    masters::registerSearchWindows();
    returns::registerWindows();
    f.pdf = f.dir.path() + u"/receipt.pdf"_s;
    framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    framework::reportPrinter().setOutputFileName(f.pdf);
    return f;
}

// The receipt window as its print sees it: the receipt table open under the alias its number box looks in.
class ReceiptWindow : public bench::Opener
{
public:
    explicit ReceiptWindow(engine::Database &db) : Opener(db) {}

protected:
    void load() override
    {
        Opener::load();
        session()->useTable(u"CASHIN"_s, u"cashin"_s);
    }
};

void pcashinOf2000SalesPrintedToPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    // Released by the program's main() with the other windows still open.
    auto *host = new ReceiptWindow(*f.db);
    if (!host->open({}))
        bench::die(kWho, u"the receipt window did not open"_s);
    for (auto _ : state) {
        QFile::remove(f.pdf);
        double printed = 0;
        bench::timedCall(u"pcashin"_s, {kReceipt}, host, [&](framework::stdforms *w) {
            auto *p = static_cast<documents::SettlementPrintWindow *>(w);
            const auto start = std::chrono::steady_clock::now();
            p->printBar()->button(u"prtbtn"_s)->click();
            printed = bench::secondsSince(start);
            if (p->lastTable().rows.size() != kSales + 3)
                bench::die(kWho, u"the receipt's table is not whole"_s);
            p->printBar()->button(u"exitbtn"_s)->click();
        });
        if (QFileInfo(f.pdf).size() == 0)
            bench::die(kWho, u"no PDF was written"_s);
        state.SetIterationTime(printed);
    }
}

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("pcashinOf2000SalesPrintedToPdf", pcashinOf2000SalesPrintedToPdf)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    return true;
}();

} // namespace
