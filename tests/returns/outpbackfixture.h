#pragma once

// Fixture of the sales return's tests: the main database with a customer, goods, warehouses, stock and a sale;
// the return numbered by its month under head letter R in era years, amounts without decimals, tax added at 5 %;
// the return window's views in a session of their own (as the window holds them) for the rules, and the window
// opened as the menu opens it for the walks.

#include "documents/documentlines.h"
#include "documents/stockdocument.h"
#include "documents/windowsave.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/keyboxes.h"
#include "masters/windowfixture.h"
#include "returns/outpback.h"
#include "returns/outpbackrules.h"
#include "returns/returnswindows.h"
#include "runtime/env.h"
#include "runtime/numbering.h"
#include "support/keyboard.h"
#include "support/storedrows.h"

#include <memory>

namespace outpbacktest {

using namespace Qt::StringLiterals;
using engine::Decimal;
using returns::outpback;
using testsupport::enter;
using testsupport::plainNumber;

inline const QDate kToday(2026, 12, 28);

struct Line
{
    QString goodno;
    const char *tradeqty;
    const char *saleprice = "0";
    int lineNo = -1; // -1: the line's place in the grid
};

class OutpbackTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        returns::registerWindows();
        mark(u'1', 263, u"3"_s); // numbered by the month
        mark(u'1', 283, u"R"_s);
        mark(u'1', 31, u"0"_s); // era years
        for (int pos : {250, 251, 252, 279, 290, 328, 104, 338, 248})
            mark(u'1', pos, u"0"_s);
        mark(u'1', 272, u"1"_s);
        runtime::env().setClock([] { return QDateTime(kToday, QTime(9, 0)); });
        runtime::env()._xtoday = kToday;
        add(u"STOCK"_s, {{u"stno"_s, u"W1"_s}, {u"stname"_s, u"總倉"_s}});
        add(u"STOCK"_s, {{u"stno"_s, u"W2"_s}, {u"stname"_s, u"分倉"_s}});
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s},
                       {u"ctmname"_s, u"客戶C001"_s},
                       {u"addresss"_s, u"台北市退貨路1號"_s},
                       {u"debtday"_s, num("25")},
                       {u"usecredit"_s, num("1000")}});
        addGoods(u"G1"_s, "333", "50");
        addGoods(u"G2"_s, "333", "10");
        add(u"DGOODS"_s, {{u"stno"_s, u"W1"_s}, {u"goodno"_s, u"G1"_s}, {u"quantity"_s, num("50")}});
        add(u"OUTP"_s, {{u"tradeno"_s, u"A00001"_s}, {u"ctmno"_s, u"C001"_s}, {u"tamount"_s, num("700")}});
    }
    void TearDown() override
    {
        m_session.reset();
        WindowTest::TearDown();
    }

    void addGoods(const QString &code, const char *listprice, const char *quantity)
    {
        add(u"GOODS"_s, {{u"goodno"_s, code},
                         {u"goodname"_s, u"貨品"_s + code},
                         {u"unit"_s, u"個"_s},
                         {u"listprice"_s, num(listprice)},
                         {u"cost"_s, num("200")},
                         {u"scost"_s, num("150")},
                         {u"quantity"_s, num(quantity)}});
    }
    void exec(const QString &sql) { ASSERT_TRUE(db().exec(sql)) << sql.toStdString(); }

    // The rows of a table in file order (testsupport::storedRows).
    std::string stored(const QString &table, const QStringList &fields)
    {
        return testsupport::storedRows(db(), table, fields);
    }
    std::string stock()
    {
        return stored(u"GOODS"_s, {u"goodno"_s, u"quantity"_s}) + " | " +
               stored(u"DGOODS"_s, {u"stno"_s, u"goodno"_s, u"quantity"_s});
    }

    // --- the return's views, as the window holds them -----------------------------------------------------------
    framework::DocumentViews &views()
    {
        if (!m_session) {
            m_session = std::make_unique<engine::DataSession>(db(), u"outpback"_s);
            m_views = returns::salesReturnViews(*m_session);
        }
        return m_views;
    }
    engine::ViewCursor *header() { return views().headerView(); }
    engine::ViewCursor *lines() { return views().detail(1); }
    // A new return in the buffers: a header of customer C001 at W1 dated today, and `lines`.
    void typeReturn(const QList<Line> &entered, int taxmark = 1)
    {
        engine::ViewCursor *h = header();
        h->appendRow();
        returns::startNewSalesReturn(*h, runtime::NumberStyle::Typed, kToday);
        h->setValue(u"ctmno"_s, u"C001"_s);
        h->setValue(u"stno"_s, u"W1"_s);
        h->setValue(u"tradedate"_s, kToday);
        h->setValue(u"taxmark"_s, QVariant::fromValue(Decimal::fromInt(taxmark)));
        engine::ViewCursor *d = lines();
        d->requery();
        for (qsizetype i = 0; i < entered.size(); ++i)
            addLine(entered.at(i), int(i) + 1);
    }
    void addLine(const Line &l, int place)
    {
        engine::ViewCursor *d = lines();
        d->appendRow();
        d->setValue(u"line_no"_s, QVariant::fromValue(Decimal::fromInt(l.lineNo < 0 ? place : l.lineNo)));
        d->setValue(u"goodno"_s, l.goodno);
        d->setValue(u"tradeqty"_s, num(l.tradeqty));
        d->setValue(u"saleprice"_s, num(l.saleprice));
    }
    // The lines of the buffers as "line_no:goods:qty:price" (numbers without trailing zeros).
    QStringList bufferedLines()
    {
        QStringList out;
        engine::ViewCursor *d = lines();
        for (bool more = d->first(); more; more = d->next())
            out << u"%1:%2:%3:%4"_s.arg(plainNumber(d->number(u"line_no"_s).toString()), d->text(u"goodno"_s).trimmed(),
                                        plainNumber(d->number(u"tradeqty"_s).toString()),
                                        plainNumber(d->number(u"saleprice"_s).toString()));
        return out;
    }

    outpback *openReturn() { return testsupport::openFromMenu<outpback>(u"mmenu"_s, u"銷退資料管理系統"_s); }
    static QString numberBox(outpback *w) { return w->numberBox()->value().trimmed(); }

    std::unique_ptr<engine::DataSession> m_session;
    framework::DocumentViews m_views;
};

} // namespace outpbacktest
