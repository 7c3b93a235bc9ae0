// The receipt's save on a large sales file: 100,000 sales of 1,000 customers, the customer of the receipt holding
// 500 of them open:
// - a new receipt of 500 settled sales, its number drawn from its date (style "2") and saved through the document
//   kit's unit with the settlement rules (the stored version looked for inside the transaction, each sale settled by
//   a relative update, the customer's used credit lowered, header and lines written in one transaction);
// - the same receipt edited (every line's amount changed) and saved: each sale first given back what the stored
//   version took, then settled again.
// Each figure is the wall time of the step; the peak resident size is printed at the end.

#include "windowbench.h"

#include "documents/documentlines.h"
#include "documents/settlementdocument.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "returns/cashin.h"
#include "runtime/numbering.h"
#include "runtime/settings.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSales = 100'000;
constexpr int kCustomers = 1'000;
constexpr int kLines = 500;
constexpr const char *kWho = "bench_receipt";

using bench::num;

QString customer(int i)
{
    return QString::asprintf("C%04d", i);
}

bench::WindowFixture &fixture()
{
    static bench::WindowFixture f;
    if (f.db)
        return f;
    f.fillStore(kWho, [&](engine::DataSession &s) {
        auto at = [&](const QString &table, const QString &field) { return bench::fieldAt(kWho, s, table, field); };
        const int no = at(u"OUTP"_s, u"tradeno"_s), ctm = at(u"OUTP"_s, u"ctmno"_s),
                  amount = at(u"OUTP"_s, u"amount"_s), tamount = at(u"OUTP"_s, u"tamount"_s),
                  unpay = at(u"OUTP"_s, u"unpay"_s);
        // Every 200th sale is the receipt's customer's: 500 of them.
        bench::fillTable(kWho, s, u"OUTP"_s, kSales, [&](QVariantList &row, int i) {
            row[no] = QString::asprintf("S%07d", i);
            row[ctm] = customer(i % 200 == 0 ? 0 : 1 + i % (kCustomers - 1));
            row[amount] = num(1'000);
            row[tamount] = num(1'000);
            row[unpay] = num(1'000);
        });
        const int cNo = at(u"CTM"_s, u"ctmno"_s);
        bench::fillTable(kWho, s, u"CTM"_s, kCustomers, [&](QVariantList &row, int i) { row[cNo] = customer(i); });
    });
    framework::setCurrentDatabase(f.db.get());
    runtime::Settings::instance().setMark(u'1', 243, 1, u"2"_s); // numbers by the receipt's date
    runtime::Settings::instance().setMark(u'1', 252, 1, u"0"_s);
    return f;
}

// The receipt in the views: a new header row with its 500 sales, or the stored one with every amount changed.
void typeReceipt(const framework::DocumentViews &v, bool isNew, int each)
{
    engine::ViewCursor *h = v.headerView();
    engine::ViewCursor *d = v.detail(1);
    if (isNew) {
        h->appendRow();
        v.requeryDetails();
        h->setValue(u"datadate"_s, QDate(2025, 3, 15));
        h->setValue(u"ctmno"_s, customer(0));
        for (int l = 0; l < kLines; ++l) {
            d->appendRow();
            d->setValue(u"tradeno"_s, QString::asprintf("S%07d", l * 200));
        }
    }
    h->setValue(u"cashpay"_s, num(each * kLines));
    h->setValue(u"totpay"_s, num(each * kLines));
    for (bool more = d->first(); more; more = d->next())
        d->setValue(u"tpay"_s, num(each));
}

double timedSave(engine::DataSession &s, const framework::DocumentViews &v, bool isNew)
{
    const auto start = std::chrono::steady_clock::now();
    if (isNew) {
        const runtime::NumberResult r =
            runtime::documentNumber(s, runtime::DocumentKind::Receipt, runtime::NumberMode::Take, QDate(2025, 3, 15));
        if (!r.ok() || r.number.isEmpty())
            bench::die(kWho, u"no number drawn"_s);
        documents::setDocumentNumber(v, u"cashino"_s, r.number);
    }
    documents::DocumentSaveOptions options;
    options.isNew = isNew;
    const auto r = documents::saveStockDocument(v, documents::settlementKindRules(returns::receiptSide()), options);
    if (!r.save.saved)
        bench::die(kWho, r.save.error + r.save.hookMessage);
    return bench::secondsSince(start);
}

void receiptOf500LinesSavedAndEdited(benchmark::State &state)
{
    bench::WindowFixture &f = fixture();
    for (auto _ : state) {
        engine::DataSession s(*f.db);
        const documents::SettlementSideTexts &side = returns::receiptSide();
        const framework::DocumentViews v = documents::documentViews(
            s, {side.headerView, side.headerAlias},
            {{side.lineView, side.lineAlias}, {side.offsetView, side.offsetAlias}}, u"cashino"_s);
        typeReceipt(v, true, 100);
        state.SetIterationTime(timedSave(s, v, true));
        const QString number = v.headerView()->text(u"cashino"_s);
        v.headerView()->requery();
        v.headerView()->locate(u"cashino"_s, number);
        v.requeryDetails();
        typeReceipt(v, false, 200);
        state.counters["edit_ms"] += timedSave(s, v, false) * 1000.0 / double(state.max_iterations);
    }
}
BENCHMARK(receiptOf500LinesSavedAndEdited)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
