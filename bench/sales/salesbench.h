#pragma once

// The stored sales the sales-window benchmarks run on (200,000 sales of two lines, 2,000 customers, 1,000
// goods in one warehouse), the message answers, and opening and closing a sales window by its registered name.

#include "database/builders.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/stdforms.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "sales/saleswindows.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace salesbench {

using namespace Qt::StringLiterals;
using engine::Decimal;

constexpr int kSales = 200'000;
constexpr int kCustomers = 2'000;
constexpr int kGoods = 1'000;
constexpr int kLines = 200;

// Every box answered with its first button but the question after a save: No.
class Answers : public runtime::MessageUi
{
public:
    int ask(const runtime::MessageRequest &r) override
    {
        return r.text.contains(u"是否繼續"_s) ? runtime::AnswerNo : (r.buttons.isEmpty() ? 1 : r.buttons.first());
    }
    void notice(const QString &, bool) override {}
    void clearNotice() override {}
};

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<engine::Database> db;
    Answers answers;
};

inline QVariant num(int v)
{
    return QVariant::fromValue(Decimal::fromInt(v));
}

// The stored sales, made once per program. `goodsUnit` and `listprice` describe every goods; `more` adds rows
// of the program's own in the same transaction.
inline Fixture &fixture(const char *program, const QString &goodsUnit = QString(), int listprice = 100,
                        const std::function<void(engine::DataSession &)> &more = {})
{
    static Fixture f;
    if (f.db)
        return f;
    engine::Database::Options o;
    o.dataFolder = f.dir.path() + u"/data"_s;
    o.tempFolder = f.dir.path() + u"/tmp"_s;
    QString err;
    f.db = engine::Database::open(o, &err);
    if (!f.db || !database::_indexst(*f.db, {}, &err)) {
        std::fprintf(stderr, "%s: %s\n", program, qPrintable(err));
        std::exit(2);
    }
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
        for (int i = 0; i < kGoods; ++i) {
            const QString g = QString::asprintf("G%05d", i);
            goods->append({g, u"貨品"_s + g});
            goods->replace({{u"listprice"_s, num(listprice)}, {u"quantity"_s, num(1'000'000)}});
            if (!goodsUnit.isEmpty())
                goods->replace({{u"unit"_s, goodsUnit}});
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
        if (more)
            more(s);
        if (!t.commit()) {
            std::fprintf(stderr, "%s: the sales were not stored\n", program);
            std::exit(2);
        }
    }
    runtime::Settings::instance().setMark(u'1', 241, 1, u"1"_s); // numbers typed
    runtime::Settings::instance().setMark(u'1', 104, 1, u"0"_s); // no activity log
    runtime::setMessageUi(&f.answers);
    framework::setCurrentDatabase(f.db.get());
    sales::registerWindows();
    return f;
}

inline double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The window `name` opened with (14, 66) as the menu opens it; the program stops when it does not open.
template <class Window> Window *openWindow(const char *program, const QString &name)
{
    auto *w = qobject_cast<Window *>(framework::createWindow(name));
    if (!w || !w->open({14, 66})) {
        std::fprintf(stderr, "%s: %s did not open\n", program, qPrintable(name));
        std::exit(2);
    }
    return w;
}

inline void closeWindow(framework::stdforms *w)
{
    w->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace salesbench
