#pragma once

// The stored sales the sales-window benchmarks work on: 200,000 dated sales of two lines each, 2,000 customers
// and 1,000 goods in one warehouse, with the settings the windows read (numbers typed, no activity log) and the
// windows registered. Header only: each file of bench/sales is a program of its own.

#include "windowbench.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "runtime/settings.h"
#include "sales/output.h"
#include "sales/saleswindows.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <QDate>
#include <QVariantMap>

#include <chrono>
#include <functional>

namespace salesbench {

using namespace Qt::StringLiterals;

constexpr int kSales = 200'000;
constexpr int kCustomers = 2'000;
constexpr int kGoods = 1'000;
// The stored sales are dated over 2,000 days from this one; a new sale is dated the day after the last.
inline const QDate kFirstDay(2020, 1, 1);

inline QVariant num(int v)
{
    return QVariant::fromValue(engine::Decimal::fromInt(v));
}

// Fills the store once; `goodsFields` are the goods' own values beside their stock, `more` adds what a
// benchmark needs besides (inside the same transaction).
inline void fillSalesStore(bench::WindowFixture &f, const char *who, const QVariantMap &goodsFields,
                           const std::function<void(engine::DataSession &)> &more = {})
{
    f.openStore(who);
    {
        engine::DataSession s(*f.db);
        engine::Transaction t(*f.db, {u"ST"_s});
        engine::TableCursor *goods = s.useTable(u"GOODS"_s);
        engine::TableCursor *dgoods = s.useTable(u"DGOODS"_s);
        engine::TableCursor *ctm = s.useTable(u"CTM"_s);
        engine::TableCursor *outp = s.useTable(u"OUTP"_s);
        engine::TableCursor *opitem = s.useTable(u"OPITEM"_s);
        engine::TableCursor *stock = s.useTable(u"STOCK"_s);
        stock->append({u"W1"_s, u"總倉"_s});
        if (more)
            more(s);
        for (int i = 0; i < kGoods; ++i) {
            const QString g = QString::asprintf("G%05d", i);
            goods->append({g, u"貨品"_s + g});
            QVariantMap fields = goodsFields;
            fields.insert(u"quantity"_s, num(1'000'000));
            goods->replace(fields);
            dgoods->append({u"W1"_s, g});
            dgoods->replace({{u"quantity"_s, num(1'000'000)}});
        }
        for (int i = 0; i < kCustomers; ++i)
            ctm->append({QString::asprintf("C%05d", i), u"客戶"_s});
        for (int i = 0; i < kSales; ++i) {
            const QString no = QString::asprintf("A%05d", i);
            const QString c = QString::asprintf("C%05d", i % kCustomers);
            const QDate date = kFirstDay.addDays(i % 2000);
            outp->append({no, QString(), c});
            outp->replace({{u"tradedate"_s, date}, {u"stno"_s, u"W1"_s}, {u"tamount"_s, num(210)}});
            for (int l = 1; l <= 2; ++l) {
                opitem->append({no, QString(), c});
                opitem->replace({{u"tradedate"_s, date},
                                 {u"line_no"_s, num(l)},
                                 {u"goodno"_s, QString::asprintf("G%05d", (i + l) % kGoods)},
                                 {u"tradeqty"_s, num(1)},
                                 {u"saleprice"_s, num(100)}});
            }
        }
        if (!t.commit())
            bench::die(who, u"the sales were not stored"_s);
    }
    runtime::Settings::instance().setMark(u'1', 241, 1, u"1"_s); // numbers typed
    runtime::Settings::instance().setMark(u'1', 104, 1, u"0"_s); // no activity log
    bench::answerQuietly();
    framework::setCurrentDatabase(f.db.get());
    sales::registerWindows();
}

// A sales window (`output` or `output1`) opened as the menu opens it; `painted`, when given, takes the seconds
// from the opening to the end of the window's first paint.
inline sales::output *openSalesWindow(const QString &name, const char *who, double *painted = nullptr)
{
    auto *w = qobject_cast<sales::output *>(framework::createWindow(name));
    if (!w)
        bench::die(who, name + u" is not registered"_s);
    bool opened = false;
    const double seconds = bench::paintedAfter(w, [&] { opened = w->open({14, 66}); });
    if (!opened)
        bench::die(who, name + u" did not open"_s);
    if (painted)
        *painted = seconds;
    return w;
}

inline void closeSalesWindow(sales::output *w)
{
    w->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Per iteration: the sales window `window` opened as the menu opens it until painted (the iteration's time), then
// closed.
inline void timeOpening(benchmark::State &state, const QString &window, const char *who)
{
    for (auto _ : state) {
        double painted = 0;
        sales::output *w = openSalesWindow(window, who, &painted);
        state.SetIterationTime(painted);
        closeSalesWindow(w);
    }
}

// Per iteration: a new sale typed in and saved (the iteration's time), then edited and saved again (counter
// "edit_ms"). The sale is dated, so its save also dates the goods' last sale; its number is typed (the numbers
// are typed), a new one in every iteration of every repetition. `fillLines` types the lines with a quantity step
// (2 for the new sale, 3 for the edit).
inline void timeSaveAndEdit(benchmark::State &state, const QString &window, const char *who,
                            const std::function<void(sales::output *, int)> &fillLines)
{
    static int n = 0;
    for (auto _ : state) {
        sales::output *w = openSalesWindow(window, who);
        w->newDocument();
        // The number and the date as their boxes write them into the header when the user leaves them (the
        // boxes are shown again from the header as the lines come in).
        engine::ViewCursor *h = w->session()->viewCursor(u"outp_v"_s);
        h->setValue(u"tradeno"_s, QString::asprintf("B%05d", n++));
        h->setValue(u"tradedate"_s, kFirstDay.addDays(2000));
        w->findChild<QWidget *>(u"fgetkey2"_s)->setProperty("value", u"C00001"_s);
        w->customerLeft();
        fillLines(w, 2);
        auto start = std::chrono::steady_clock::now();
        if (!w->saveDocument())
            bench::die(who, u"the new sale was not saved"_s);
        const double saved = bench::secondsSince(start);

        w->editDocument();
        fillLines(w, 3);
        start = std::chrono::steady_clock::now();
        if (!w->saveDocument())
            bench::die(who, u"the edit was not saved"_s);
        const double edited = bench::secondsSince(start);
        state.SetIterationTime(saved);
        state.counters["edit_ms"] += edited * 1000.0 / double(state.max_iterations);
        closeSalesWindow(w);
    }
}

} // namespace salesbench
