#pragma once

// Fixture of the purchasing document windows' tests: a data folder with ST built, a supplier, goods (one whose
// barcode is another goods' code), two warehouses, the purchases numbered by year, month and day (serial 07 used
// today), no decimals; a window opened from the main menu as the clerk opens it, keys typed into whatever has the
// focus and the program's message boxes answered by keys; readers of the stored tables.

#include "masters/windowfixture.h"

#include "database/rules/tablerows.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/cursormodel.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "masters/searchwindows.h"
#include "purchasing/purchasingwindows.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/keyboard.h"
#include "support/storedrows.h"
#include "support/toolbox.h"

namespace purchasingwindow {

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace detail = database::rules::detail;

using testsupport::enter;
using testsupport::plainNumber;

// A line cell's number as the tests compare it ("60.0000" → "60").
inline QString shown(const QVariant &v)
{
    return plainNumber(detail::number(v).toString());
}

class PurchasingWindowTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        purchasing::registerWindows();
        masters::registerSearchWindows();
        mark(u'1', 242, u"2"_s); // year, month, day and a two-digit serial
        mark(u'1', 31, u"1"_s);  // years of the common era
        for (int pos : {250, 251, 252})
            mark(u'1', pos, u"0"_s);
        mark(u'1', 248, u"0"_s);   // goods by code
        mark(u'1', 279, u"0"_s);   // tax added
        mark(u'1', 335, u"   "_s); // no local currency set: "NTD"
        mark(u'2', 121, u"0"_s);   // the tax is computed
        mark(u'2', 162, u"0"_s);   // a line priced 0 takes the goods' cost
        mark(u'2', 166, u"0"_s);   // no goods created from a line
        mark(u'2', 357, u"1"_s);   // edits and deletes move the average cost
        mark(u'3', 95, u" "_s);    // every purchase at 5 %
        runtime::env().setClock([] { return QDateTime(QDate(2026, 12, 21), QTime(9, 0)); });
        runtime::env()._xtoday = QDate(2026, 12, 21);
        runtime::env()._xaddress = u"台北市公司路1號"_s;
        exec(u"INSERT INTO ISEQNO (seqno) VALUES ('2026122107'), ('2026122009')"_s);
        add(u"SUP"_s, {{u"supno"_s, u"S1"_s},
                       {u"supname"_s, u"大同五金"_s},
                       {u"attention"_s, u"王先生"_s},
                       {u"paytype"_s, num("2")},
                       {u"payday"_s, num("30")},
                       {u"debtday"_s, num("25")}});
        add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s},
                         {u"goodname"_s, u"貨品G1"_s},
                         {u"unit"_s, u"個"_s},
                         {u"punit1"_s, u"箱"_s},
                         {u"pquan1"_s, num("12")},
                         {u"quantity"_s, num("10")},
                         {u"cost"_s, num("50")},
                         {u"lastin"_s, QDate(2026, 1, 5)}});
        // B7 is the code of one goods and the barcode of another.
        add(u"GOODS"_s, {{u"goodno"_s, u"B7"_s}, {u"goodname"_s, u"貨品B7"_s}, {u"cost"_s, num("7")}});
        add(u"GOODS"_s,
            {{u"goodno"_s, u"G3"_s}, {u"goodname"_s, u"貨品G3"_s}, {u"gbarcode"_s, u"B7"_s}, {u"cost"_s, num("3")}});
        for (const char *st : {"W1", "W2"})
            add(u"STOCK"_s, {{u"stno"_s, QString::fromLatin1(st)}, {u"stname"_s, u"倉"_s + QString::fromLatin1(st)}});
        add(u"DGOODS"_s, {{u"stno"_s, u"W1"_s}, {u"goodno"_s, u"G1"_s}, {u"quantity"_s, num("10")}});
    }
    void exec(const QString &sql)
    {
        QString err;
        ASSERT_TRUE(db().exec(sql, {}, &err)) << err.toStdString();
    }

    // The rows of a table in file order (testsupport::storedRows).
    std::string stored(const QString &table, const QStringList &fields)
    {
        return testsupport::storedRows(db(), table, fields);
    }
    // The goods' stock, cost and last purchase date, then the warehouse stock.
    std::string stock()
    {
        return stored(u"GOODS"_s, {u"goodno"_s, u"quantity"_s, u"cost"_s, u"lastin"_s}) + " | " +
               stored(u"DGOODS"_s, {u"stno"_s, u"goodno"_s, u"quantity"_s});
    }

    // The window of the main menu's bar `prompt`, opened as the clerk opens it.
    template <typename W> W *openWindow(const QString &prompt)
    {
        auto *w = testsupport::openFromMenu<W>(u"mmenu"_s, prompt);
        EXPECT_TRUE(w);
        return w;
    }
    // What the window's number box shows.
    static QString numberBox(framework::stdforms *w)
    {
        return w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->value().trimmed();
    }

    testsupport::RealMessageBoxes boxes;
};

} // namespace purchasingwindow
