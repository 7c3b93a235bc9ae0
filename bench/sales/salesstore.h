#pragma once

// The stored sales the sales-window benchmarks work on: 200,000 sales of two lines each, 2,000 customers and
// 1,000 goods in one warehouse, with the settings the windows read (numbers typed, no activity log) and the
// windows registered. Header only: each file of bench/sales is a program of its own.

#include "windowbench.h"

#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "runtime/settings.h"
#include "sales/saleswindows.h"

#include <QVariantMap>

#include <functional>

namespace salesbench {

using namespace Qt::StringLiterals;

constexpr int kSales = 200'000;
constexpr int kCustomers = 2'000;
constexpr int kGoods = 1'000;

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
            outp->append({no, QString(), c});
            outp->replace({{u"stno"_s, u"W1"_s}, {u"tamount"_s, num(210)}});
            for (int l = 1; l <= 2; ++l) {
                opitem->append({no, QString(), c});
                opitem->replace({{u"line_no"_s, num(l)},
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

} // namespace salesbench
