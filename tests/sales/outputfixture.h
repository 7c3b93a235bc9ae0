/*
 * Seeds a database with settings, warehouses, goods and customers, drives a sales window through
 * its own grid, key boxes and toolbar, and reads the results back with SQL. SetUp must run before
 * the rest, since it registers the windows and fixes the settings and the date. A case then adds
 * its goods, stock and customers, opens the window, clicks New, chooses a customer and types
 * lines. The stored figures come from the tables and not from the window, so they show what was
 * really written.
 */
#pragma once

// Fixture of the sales window's tests: the main database with customers, goods, warehouses and stock, the
// window opened by its registered name as the menu opens it, and small readers of the stored sale.

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/decimal.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "masters/windowfixture.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "sales/output.h"
#include "sales/saleswindows.h"
#include "support/toolbox.h"

namespace outputtest {

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace detail = database::rules::detail;

// Returns a bare Decimal for comparing with the figures read below; a field value has to be
// wrapped with QVariant::fromValue first, as addCustomer does for its level.
inline Decimal dec(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

// Derived fixtures call this SetUp first and then put their own marks and rows on top, so a
// default changed here reaches their cases too.
class OutputTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        masterstest::WindowTest::SetUp();
        sales::registerWindows();
        // Sales numbering: continuous with head letter A, amounts without decimals, tax added at 5 %.
        mark(u'1', 241, u"0"_s);
        mark(u'1', 284, u"A"_s);
        mark(u'1', 250, u"0"_s);
        mark(u'1', 251, u"0"_s);
        mark(u'1', 252, u"0"_s);
        mark(u'1', 279, u"0"_s);
        mark(u'1', 271, u"0"_s);
        mark(u'1', 328, u"0"_s);
        mark(u'1', 104, u"0"_s);
        mark(u'1', 338, u"0"_s);
        mark(u'2', 166, u"0"_s);
        mark(u'1', 248, u"0"_s);
        mark(u'2', 358, u"0"_s);
        // The clock and the working date are set separately and must name the same day, 10 July
        // 2025, or dates taken from one would disagree with those from the other.
        runtime::env().setClock([] { return QDateTime(QDate(2025, 7, 10), QTime(9, 0)); });
        runtime::env()._xtoday = QDate(2025, 7, 10);
        add(u"STOCK"_s, {{u"stno"_s, u"W1"_s}, {u"stname"_s, u"總倉"_s}});
        add(u"STOCK"_s, {{u"stno"_s, u"W2"_s}, {u"stname"_s, u"分倉"_s}});
    }

    void addGoods(const QString &code, const char *listprice, const char *quantity, const char *safeqty = "0",
                  const char *scost = "0")
    {
        add(u"GOODS"_s, {{u"goodno"_s, code},
                         {u"goodname"_s, u"貨品"_s + code},
                         {u"unit"_s, u"個"_s},
                         {u"listprice"_s, num(listprice)},
                         {u"quantity"_s, num(quantity)},
                         {u"safeqty"_s, num(safeqty)},
                         {u"scost"_s, num(scost)}});
    }
    // Warehouse stock lives in DGOODS, apart from the total that addGoods puts in GOODS, so a case
    // passes matching figures to both, such as 100 and 100 for goods held in one warehouse.
    void addStock(const QString &stno, const QString &code, const char *quantity)
    {
        add(u"DGOODS"_s, {{u"stno"_s, stno}, {u"goodno"_s, code}, {u"quantity"_s, num(quantity)}});
    }
    // A customer of monthly payment (paytype 2), 30 days, closing day 25.
    void addCustomer(const QString &code, int level = 0)
    {
        add(u"CTM"_s, {{u"ctmno"_s, code},
                       {u"ctmname"_s, u"客戶"_s + code},
                       {u"tel1"_s, u"02-1234"_s},
                       {u"paytype"_s, num("2")},
                       {u"payday"_s, num("30")},
                       {u"debtday"_s, num("25")},
                       {u"salesno"_s, u"S1"_s},
                       {u"addresss"_s, u"台北市一路"_s + code},
                       {u"outside"_s, QVariant::fromValue(Decimal::fromInt(level))}});
    }

    // The default arguments are the menu pad and bar numbers, 14 and 66.
    sales::output *openOutput(const QVariantList &args = {14, 66}) { return open<sales::output>(u"output"_s, args); }

    // Stored figures.
    Decimal figure(const QString &sql, const QVariantList &params, int decimals)
    {
        // The query yields a whole number that `decimals` scales: 7000 at 3 decimals reads as
        // 7.000. No row gives a default Decimal, so a mistyped code is not reported here.
        const QVariant v = db().scalar(sql, params);
        return v.isValid() ? Decimal(v.toLongLong(), decimals) : Decimal();
    }
    Decimal goodsQty(const QString &g) { return figure(u"SELECT quantity FROM GOODS WHERE goodno = ?"_s, {g}, 3); }
    // Unlike goodsQty, this keeps a missing warehouse row (nullopt) apart from a row whose
    // quantity is zero.
    std::optional<Decimal> stockQty(const QString &st, const QString &g)
    {
        const QVariant v = db().scalar(u"SELECT quantity FROM DGOODS WHERE stno = ? AND goodno = ?"_s, {st, g});
        if (!v.isValid())
            return std::nullopt;
        return Decimal(v.toLongLong(), 3);
    }
    Decimal credit(const QString &c) { return figure(u"SELECT usecredit FROM CTM WHERE ctmno = ?"_s, {c}, 0); }

    // The window's parts.
    static framework::fgetkey *keyBox(sales::output *w, const char *name)
    {
        return w->findChild<framework::fgetkey *>(QString::fromLatin1(name));
    }
    static framework::CursorModel *lines(sales::output *w) { return w->lineGrid()->model(); }
    // Enters a line as the user does: a row below the last, the goods code, the quantity, the price.
    static void typeLine(sales::output *w, const QString &goods, const char *qty, const char *price = nullptr)
    {
        framework::xbrowse *g = w->lineGrid();
        g->when(); // an empty list gets its first blank line here
        framework::CursorModel *m = g->model();
        // A blank last row is reused and a filled one gets a new row below it: on an empty list
        // the first call fills row 0, the next appends row 1.
        if (m->rowCount() == 0 || !m->value(m->rowCount() - 1, u"goodno"_s).toString().trimmed().isEmpty())
            g->appendRow();
        const int row = m->rowCount() - 1;
        // A failed assertion leaves only this helper; the calling test goes on with the line half
        // entered.
        ASSERT_TRUE(m->setData(m->index(row, sales::output::ColGoodno), goods, Qt::EditRole));
        ASSERT_TRUE(m->setData(m->index(row, sales::output::ColQty), QString::fromLatin1(qty), Qt::EditRole));
        if (price) {
            ASSERT_TRUE(m->setData(m->index(row, sales::output::ColPrice), QString::fromLatin1(price), Qt::EditRole));
        }
    }
    static void chooseCustomer(sales::output *w, const QString &code)
    {
        framework::fgetkey *box = keyBox(w, "fgetkey2");
        testsupport::retype(box->text1(), code, testsupport::Reach::Focus);
        // Retyping only changes the text and focus; the explicit valid() call runs the box's own
        // check on the code.
        box->valid();
    }
    static void click(sales::output *w, framework::cmdmenu::Button b) { w->toolbar()->click(b); }
    // Undoes an unsaved entry and closes the window.
    static void closeWindow(sales::output *w)
    {
        if (framework::acceptsInput(w->pcondflag()))
            click(w, framework::cmdmenu::Undo);
        w->release();
        // Deferred deletions normally wait for the event loop, so they are delivered here; `w`
        // must not be used after this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace outputtest
