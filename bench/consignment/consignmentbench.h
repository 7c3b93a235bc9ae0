#pragma once

// What the consignment benchmarks share: the store with CS built, and a document of many lines typed into its
// views as a window's user types it.

#include "windowbench.h"

#include "database/builders.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/savedelete.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>

#include <chrono>
#include <functional>

namespace consignmentbench {

inline QVariant num(int v)
{
    return QVariant::fromValue(engine::Decimal::fromInt(v));
}

// The fixture's store with the consignment database built beside ST.
inline void openConsignmentStore(bench::WindowFixture &f, const char *who)
{
    f.openStore(who);
    QString err;
    if (!database::_indexcs(*f.db, {}, &err))
        bench::die(who, err);
}

// `goods` goods G00000, G00001 … in GOODS, inside the caller's transaction.
inline void fillGoods(const char *who, engine::DataSession &s, int goods)
{
    using namespace Qt::StringLiterals;
    const int goodno = bench::fieldAt(who, s, u"GOODS"_s, u"goodno"_s);
    bench::fillTable(who, s, u"GOODS"_s, goods,
                     [&](QVariantList &row, int i) { row[goodno] = QString::asprintf("G%05d", i); });
}

// A counter stock of `customers` customers C0000 … with each of `goods` goods, 1,000,000 of each, inside the
// caller's transaction.
inline void fillCounterStock(const char *who, engine::DataSession &s, int customers, int goods)
{
    using namespace Qt::StringLiterals;
    const int cCtm = bench::fieldAt(who, s, u"CGOODS"_s, u"ctmno"_s),
              cGood = bench::fieldAt(who, s, u"CGOODS"_s, u"goodno"_s),
              cQty = bench::fieldAt(who, s, u"CGOODS"_s, u"tradeqty"_s);
    bench::fillTable(who, s, u"CGOODS"_s, customers * goods, [&](QVariantList &row, int i) {
        row[cCtm] = QString::asprintf("C%04d", i / goods);
        row[cGood] = QString::asprintf("G%05d", i % goods);
        row[cQty] = num(1'000'000);
    });
}

// `customers` customers C0000 … in CTM (the customer the counter windows check on file), inside the caller's
// transaction.
inline void fillCustomers(const char *who, engine::DataSession &s, int customers)
{
    using namespace Qt::StringLiterals;
    const int no = bench::fieldAt(who, s, u"CTM"_s, u"ctmno"_s), name = bench::fieldAt(who, s, u"CTM"_s, u"ctmname"_s);
    bench::fillTable(who, s, u"CTM"_s, customers, [&](QVariantList &row, int i) {
        row[no] = QString::asprintf("C%04d", i);
        row[name] = u"客戶"_s;
    });
}

// The fixture's consignment store (opened once) with `goods` goods and the counter stock of `customers`
// customers holding each of them (fillCounterStock), committed.
inline bench::WindowFixture &counterStoreFixture(bench::WindowFixture &f, const char *who, int customers, int goods)
{
    using namespace Qt::StringLiterals;
    if (f.db)
        return f;
    openConsignmentStore(f, who);
    engine::DataSession s(*f.db);
    engine::Transaction t(*f.db, {u"ST"_s, u"CS"_s});
    fillGoods(who, s, goods);
    fillCounterStock(who, s, customers, goods);
    fillCustomers(who, s, customers);
    if (!t.commit())
        bench::die(who, t.error());
    return f;
}

// Types a document of `lines` lines into the views: a new header row (number, customer C0001 or `ctmno`,
// warehouse W007, a date) with lines of goods G00000, G00003 … priced 120, or the stored one; then every line's
// quantity set to `quantity`.
inline void typeDocument(const framework::DocumentViews &v, const QString &keyField, const QString &dateField,
                         const QString &number, bool isNew, int quantity, int lines, int goods,
                         const QString &ctmno = QStringLiteral("C0001"))
{
    using namespace Qt::StringLiterals;
    engine::ViewCursor *h = v.headerView();
    engine::ViewCursor *d = v.detail(1);
    if (isNew) {
        h->appendRow();
        d->requery();
        h->setValue(keyField, number);
        h->setValue(u"ctmno"_s, ctmno);
        h->setValue(u"stno"_s, u"W007"_s);
        h->setValue(dateField, QDate(2026, 12, 21));
        for (int l = 0; l < lines; ++l) {
            d->appendRow();
            d->setValue(u"goodno"_s, QString::asprintf("G%05d", l * 3 % goods));
            d->setValue(u"saleprice"_s, num(120));
            d->setValue(u"discrate"_s, num(100));
            d->setValue(u"saleprice2"_s, num(120));
        }
    }
    for (bool more = d->first(); more; more = d->next())
        d->setValue(u"tradeqty"_s, num(quantity));
}

// Each iteration: a new document `number` of `lines` lines of customer C0007 typed into the views `makeViews` opens
// in a fresh session (`completeHeader` adds the kind's own header fields) and saved by `save` (the iteration's
// time), then every quantity changed and saved again (the counter edit_ms).
inline void timeSaveAndEdit(benchmark::State &state, engine::Database &db,
                            const std::function<framework::DocumentViews(engine::DataSession &)> &makeViews,
                            const std::function<QString()> &nextNumber, int lines, int goods,
                            const std::function<void(engine::ViewCursor &header)> &completeHeader,
                            const std::function<void(const framework::DocumentViews &, bool isNew)> &save)
{
    using namespace Qt::StringLiterals;
    for (auto _ : state) {
        engine::DataSession s(db);
        const framework::DocumentViews v = makeViews(s);
        const QString number = nextNumber();
        typeDocument(v, u"upno"_s, u"tradedate"_s, number, true, 2, lines, goods, u"C0007"_s);
        if (completeHeader)
            completeHeader(*v.headerView());
        auto start = std::chrono::steady_clock::now();
        save(v, true);
        state.SetIterationTime(bench::secondsSince(start));
        v.headerView()->requery();
        v.headerView()->locate(u"upno"_s, number);
        v.detail(1)->requery();
        typeDocument(v, u"upno"_s, u"tradedate"_s, number, false, 3, lines, goods);
        start = std::chrono::steady_clock::now();
        save(v, false);
        state.counters["edit_ms"] += bench::secondsSince(start) * 1000.0 / double(state.max_iterations);
    }
}

// A counter window's document through its toolbar (bench::timeDocumentRound): the number in fgetkey1, the date in
// its box (named as its field), the customer `ctmno` in fgetkey2 and warehouse W007, and `lines` lines of goods
// G00000, G00003 … priced 120 with quantity 2 in the line view `lines`; the edit sets every quantity to 3. The figures
// the round checks are those quantities in units of the stored field's decimals.
struct CounterRound
{
    QString window, header, lineView, linesTable, keyField, dateField;
    QVariantList args;
    int lines = 0, goods = 0;
    QString ctmno = QStringLiteral("C0001");
    // Header fields of the kind beyond the boxes above, put into the header view after them.
    std::function<void(engine::ViewCursor &header, const QString &number)> completeHeader;
};
inline bench::DocumentRound counterRound(engine::Database &db, const CounterRound &c)
{
    using namespace Qt::StringLiterals;
    bench::DocumentRound r;
    r.window = c.window;
    r.args = c.args;
    r.header = c.header;
    r.linesTable = c.linesTable;
    r.keyField = c.keyField;
    const engine::TableDef *t = db.table(c.linesTable);
    const engine::FieldDef *q = t ? t->field(r.quantityField) : nullptr;
    qint64 unit = 1;
    for (int d = q ? q->decimals : 0; d > 0; --d)
        unit *= 10;
    r.newStored = 2 * unit * c.lines;
    r.editStored = 3 * unit * c.lines;
    r.typeNew = [c](framework::stdforms *w, const QString &number) {
        bench::typeHeader(w, number, c.dateField, c.ctmno, u"W007"_s);
        engine::ViewCursor *d = w->session()->viewCursor(c.lineView);
        for (int l = 0; l < c.lines; ++l) {
            d->appendRow();
            d->setValue(u"goodno"_s, QString::asprintf("G%05d", l * 3 % c.goods));
            d->setValue(u"saleprice"_s, num(120));
            d->setValue(u"discrate"_s, num(100));
            d->setValue(u"saleprice2"_s, num(120));
            d->setValue(u"tradeqty"_s, num(2));
        }
        if (c.completeHeader)
            c.completeHeader(*w->session()->viewCursor(c.header), number);
    };
    r.typeEdit = [c](framework::stdforms *w) { bench::setEveryLine(w, c.lineView, u"tradeqty"_s, num(3)); };
    return r;
}

// Each iteration: the document window `name` created by its registered name, opened with its menu cell `args`
// until painted (the iteration's time), then released.
inline void timeWindowOpening(benchmark::State &state, const char *who, const QString &name, const QVariantList &args)
{
    using namespace Qt::StringLiterals;
    for (auto _ : state) {
        framework::stdforms *w = framework::createWindow(name);
        if (!w)
            bench::die(who, name + u" is not registered"_s);
        bool opened = false;
        state.SetIterationTime(bench::paintedAfter(w, [&] { opened = w->open(args); }));
        if (!opened)
            bench::die(who, name + u" did not open"_s);
        w->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace consignmentbench
