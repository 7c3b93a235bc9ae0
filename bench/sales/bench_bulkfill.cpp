// The bulk fill of sales lines on 50,000 goods and 20,000 earlier sales lines of the customer, driven as the
// user drives it (offscreen):
// - "資料代入" in `opgoodadd` listing every one of the 50,000 goods (from the press to the grid shown);
// - OK with 500 of them ticked: the 500 lines appended to the sale's line view under the last-price mode (one
//   look-up of the customer's latest price per goods), the reserve of blank lines, renumbering and the total.
// Each figure is the wall time of that step, with the peak resident size printed at the end.

#include "windowbench.h"

#include "documents/bulkfill.h"
#include "documents/bulkfilldialog.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/sgrid.h"
#include "framework/stdforms.h"
#include "runtime/settings.h"
#include "sales/goodspicks.h"
#include "sales/saleswindows.h"

#include <benchmark/benchmark.h>

#include <QTimer>

#include <chrono>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGoods = 50'000;
constexpr int kHistory = 20'000;
constexpr int kTicked = 500;

class Sale : public framework::stdforms
{
public:
    explicit Sale(engine::Database &db) : stdforms(u"benchoutp"_s), m_db(db) {}

protected:
    void load() override
    {
        usePrivateSession(&m_db);
        session()->useView(u"OUTP_V"_s, QString(), engine::Buffering::Row);
        session()->useView(u"OPITEM_V"_s, QString(), engine::Buffering::Table);
    }

private:
    engine::Database &m_db;
};

struct Fixture : bench::WindowFixture
{
    Sale *sale = nullptr;
};

QVariant dec(const QString &s)
{
    return QVariant::fromValue(engine::Decimal::fromString(s));
}

Fixture &fixture()
{
    static Fixture f;
    if (f.db)
        return f;
    f.openStore("bench_bulkfill");
    {
        engine::DataSession s(*f.db);
        engine::Transaction t(*f.db, {u"ST"_s});
        engine::TableCursor *goods = s.useTable(u"GOODS"_s);
        for (int i = 0; i < kGoods; ++i) {
            const QString n = QString::asprintf("%06d", i);
            goods->appendBlank();
            goods->replace({{u"goodno"_s, u"G"_s + n},
                            {u"goodname"_s, u"貨品名稱"_s + n},
                            {u"listprice"_s, dec(QString::number(100 + i % 900))},
                            {u"cost"_s, dec(QString::number(300 + i % 90))},
                            {u"unit"_s, u"個"_s}});
        }
        engine::TableCursor *lines = s.useTable(u"OPITEM"_s);
        for (int i = 0; i < kHistory; ++i) {
            lines->appendBlank();
            lines->replace({{u"tradeno"_s, QString::asprintf("H%06d", i)},
                            {u"ctmno"_s, i % 2 ? u"C001"_s : u"C002"_s},
                            {u"goodno"_s, bench::goodsCode(i * 7 % kGoods)},
                            {u"tradedate"_s, QDate(2025, 1, 1).addDays(i % 365)},
                            {u"saleprice"_s, dec(QString::number(90 + i % 50))},
                            {u"tradeqty"_s, dec(u"1"_s)}});
        }
        engine::TableCursor *outp = s.useTable(u"OUTP"_s);
        outp->appendBlank();
        outp->replace({{u"tradeno"_s, u"S000001"_s}, {u"ctmno"_s, u"C001"_s}, {u"exrate"_s, dec(u"30"_s)}});
        t.commit();
    }
    runtime::Settings::instance().setMark(u'1', 271, 1, u"1"_s); // the last price: a look-up per goods
    framework::setCurrentDatabase(f.db.get());
    sales::registerGoodsPickWindows();
    f.sale = new Sale(*f.db);
    f.sale->open();
    f.sale->session()->viewCursor(u"outp_v"_s)->first();
    f.sale->session()->viewCursor(u"opitem_v"_s)->requery();
    f.sale->setPcondflag(framework::CondEditing);
    return f;
}

documents::goodadd *openDialog()
{
    for (framework::stdforms *w : framework::stdforms::openWindows())
        if (auto *d = qobject_cast<documents::goodadd *>(w))
            return d;
    return nullptr;
}

// One press of the bulk-fill button: `user` acts in the dialog once it shows. Returns when the fill ended.
std::chrono::steady_clock::time_point press(const std::function<void(documents::goodadd *)> &user)
{
    QTimer::singleShot(0, [&] { user(openDialog()); });
    documents::runBulkFill(fixture().sale, sales::salesBulkFill());
    const auto end = std::chrono::steady_clock::now();
    // The lines go back to the stored ones, so every iteration starts from the same sale.
    fixture().sale->session()->viewCursor(u"opitem_v"_s)->tableRevert(true);
    return end;
}

void listingFiftyThousandGoods(benchmark::State &state)
{
    fixture();
    for (auto _ : state)
        press([&](documents::goodadd *d) {
            const auto start = std::chrono::steady_clock::now();
            d->fillButton()->click();
            state.SetIterationTime(bench::secondsSince(start));
            if (d->grid()->model()->rowCount() != kGoods)
                std::fprintf(stderr, "bench_bulkfill: %d rows listed\n", d->grid()->model()->rowCount());
            d->quitButton()->click();
        });
}
BENCHMARK(listingFiftyThousandGoods)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void appendingFiveHundredTickedGoods(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        std::chrono::steady_clock::time_point start;
        const auto end = press([&](documents::goodadd *d) {
            d->fillButton()->click();
            // Every hundredth goods ticked, with a quantity, as the grid's check box and cell would write them.
            engine::TableCursor *list =
                f.sale->session()->tableCursor(f.sale->session()->variable(u"cOldaliasy"_s).toString());
            int n = 0;
            for (bool more = list->first(); more && n < kTicked; more = list->next())
                if (list->recno() % 100 == 0) {
                    list->replace({{u"chktype"_s, 1}, {u"tradeqty"_s, dec(u"2"_s)}});
                    ++n;
                }
            start = std::chrono::steady_clock::now();
            d->okButton()->click();
        });
        const double s = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(s);
    }
}
BENCHMARK(appendingFiveHundredTickedGoods)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
