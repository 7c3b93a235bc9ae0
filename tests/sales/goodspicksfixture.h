#pragma once

// The tests of the line aids that pick goods and prices: a small host window standing in for the sales and
// quotation windows (its session has OUTP_V/OPITEM_V and QUOT_V/QITEM_V open on a stored document), goods,
// customers and earlier lines on file, and helpers to drive the modal dialogs the host opens.

#include "framework/gridfixture.h"
#include "masters/mastersfixture.h"
#include "masters/windowfixture.h"

#include "engine/cursor.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/settings.h"
#include "sales/saleswindows.h"
#include "support/whenopen.h"

#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace pickstest {

using namespace Qt::StringLiterals;
using engine::Decimal;

inline QVariant dec(const char *text)
{
    return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(text)));
}

// The sales or quotation window as the dialogs see it: its private session with the header and line views
// open on one stored document, in editing.
class HostWindow : public framework::stdforms
{
public:
    HostWindow(engine::Database &db, bool quotation)
        : stdforms(quotation ? u"testquot"_s : u"testoutp"_s), m_db(db), m_quotation(quotation)
    {
        setCaption(u"測試單據"_s);
        new QVBoxLayout(this);
        resize(400, 200);
    }
    engine::ViewCursor *header() const { return session()->viewCursor(m_quotation ? u"quot_v"_s : u"outp_v"_s); }
    engine::ViewCursor *lines() const { return session()->viewCursor(m_quotation ? u"qitem_v"_s : u"opitem_v"_s); }

    int lineCount() const
    {
        int n = 0;
        for (bool more = lines()->first(); more; more = lines()->next())
            ++n;
        return n;
    }

protected:
    void load() override
    {
        usePrivateSession(&m_db);
        if (m_quotation) {
            session()->useView(u"QUOT_V"_s, QString(), engine::Buffering::Row);
            session()->useView(u"QITEM_V"_s, QString(), engine::Buffering::Table);
        } else {
            session()->useView(u"OUTP_V"_s, QString(), engine::Buffering::Row);
            session()->useView(u"OPITEM_V"_s, QString(), engine::Buffering::Table);
        }
    }

private:
    engine::Database &m_db;
    bool m_quotation;
};

class PicksTest : public masterstest::MastersTest
{
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        sales::registerGoodsPickWindows();
        runtime::env().setClock([] { return QDateTime(QDate(2026, 5, 20), QTime(9, 30)); });
        runtime::env()._xtoday = QDate(2026, 5, 20);
        runtime::Settings::instance().setMark(u'1', 251, 1, u"2"_s); // price decimals
        runtime::Settings::instance().setMark(u'1', 252, 1, u"0"_s); // amount decimals
        runtime::Settings::instance().setMark(u'1', 271, 1, u"0"_s); // sales price mode: list price
        runtime::Settings::instance().setMark(u'1', 245, 1, u"0"_s); // quotation price mode: list price
        runtime::Settings::instance().setMark(u'1', 328, 1, u"1"_s); // moving-average cost
        runtime::refreshPublicDecimals();
    }

    void goods(const QString &code, const QString &name, const char *list, const char *cost = "0",
               const char *scost = "0", const QVariantMap &more = {})
    {
        QVariantMap v{{u"goodno"_s, code},      {u"goodname"_s, name},    {u"listprice"_s, dec(list)},
                      {u"cost"_s, dec(cost)},   {u"scost"_s, dec(scost)}, {u"unit"_s, u"個"_s},
                      {u"quantity"_s, dec("7")}};
        for (auto it = more.begin(); it != more.end(); ++it)
            v.insert(it.key(), it.value());
        add(u"GOODS"_s, v);
    }
    void customer(const QString &code, const QString &name)
    {
        add(u"CTM"_s, {{u"ctmno"_s, code}, {u"ctmname"_s, name}});
    }
    // The lines of a line view as "line_no:goods:qty:price:price2:cost", joined by blanks (blank lines as "n:").
    static std::string linesText(engine::ViewCursor *v)
    {
        QStringList out;
        for (bool more = v->first(); more; more = v->next()) {
            const QString goods = v->text(u"goodno"_s);
            QString row = plain(v->number(u"line_no"_s)) + u':' + goods;
            if (!goods.isEmpty())
                row += u':' + plain(v->number(u"tradeqty"_s)) + u':' + plain(v->number(u"saleprice"_s)) + u':' +
                       plain(v->number(u"saleprice2"_s)) + u':' + plain(v->number(u"cost"_s));
            out << row;
        }
        v->first();
        return out.join(u' ').toStdString();
    }

    // A stored line of a sale (OPITEM) or a quotation (QITEM).
    void storedLine(bool quotation, const QString &number, const QDate &date, const QString &ctm, const QString &goods,
                    const char *price, const char *qty, int line)
    {
        add(quotation ? u"QITEM"_s : u"OPITEM"_s, {{quotation ? u"quotno"_s : u"tradeno"_s, number},
                                                   {quotation ? u"datadate"_s : u"tradedate"_s, date},
                                                   {u"ctmno"_s, ctm},
                                                   {u"goodno"_s, goods},
                                                   {u"saleprice"_s, dec(price)},
                                                   {u"tradeqty"_s, dec(qty)},
                                                   {u"line_no"_s, line}});
    }
    void saleLine(const QString &tradeno, const QDate &date, const QString &ctm, const QString &goods,
                  const char *price, const char *qty = "1", int line = 1)
    {
        storedLine(false, tradeno, date, ctm, goods, price, qty, line);
    }
    void quoteLine(const QString &quotno, const QDate &date, const QString &ctm, const QString &goods,
                   const char *price, const char *qty = "1", int line = 1)
    {
        storedLine(true, quotno, date, ctm, goods, price, qty, line);
    }

    // Opens the host on the stored document `number` (sales: OUTP, quotations: QUOT) in editing.
    HostWindow *openHost(bool quotation, const QString &number)
    {
        auto *w = new HostWindow(db(), quotation);
        m_windows.push_back(w);
        EXPECT_TRUE(w->open());
        gridtest::activate(w);
        engine::ViewCursor *h = w->header();
        EXPECT_TRUE(h->locate(quotation ? u"quotno"_s : u"tradeno"_s, number));
        EXPECT_TRUE(w->lines()->requery());
        w->setPcondflag(framework::CondEditing);
        return w;
    }

    // The open window of a type (the dialogs keep the framework's form-set name, so they are told by class).
    template <typename W> static W *openDialog()
    {
        for (framework::stdforms *f : framework::stdforms::openWindows())
            if (auto *w = qobject_cast<W *>(f); w && w->isVisible())
                return w;
        return nullptr;
    }
    // Runs `action` once a dialog of that type is open (the code under test waits in it).
    template <typename W> static void whenOpen(std::function<void(W *)> action)
    {
        testsupport::whenShown([] { return static_cast<QWidget *>(openDialog<W>()); },
                               [action](QWidget *shown) {
                                   auto *w = static_cast<W *>(shown);
                                   w->activateWindow();
                                   QApplication::setActiveWindow(w);
                                   action(w);
                               },
                               QStringLiteral("dialog"));
    }
};

} // namespace pickstest
