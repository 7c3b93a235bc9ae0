#pragma once

// Fixture of the placement window's tests: a data folder with ST and CS built, customers, goods (one with a
// barcode), warehouses and stock, the placement numbered continuously with head letter A and priced by the list
// price; the window opened from the main menu as the clerk opens it, keys typed into whatever has the focus and
// the program's message boxes answered by keys; readers of the stored tables.

#include "masters/windowfixture.h"

#include "consignment/cabinet.h"
#include "consignment/consignmentwindows.h"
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
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/settings.h"
#include "support/keyboard.h"
#include "support/storedrows.h"
#include "support/toolbox.h"

#include <QContextMenuEvent>

namespace cabinettest {

using namespace Qt::StringLiterals;
using consignment::cabinet;
using engine::Decimal;
namespace detail = database::rules::detail;

using testsupport::enter;
using testsupport::plainNumber;

// A stand-in for the customer window the record button opens: it keeps what it was opened with and never shows.
class CustomerWindow : public framework::stdforms
{
public:
    CustomerWindow() : stdforms(u"ctm"_s) {}
    static inline QVariantList opened;

protected:
    bool Init(const QVariantList &args) override
    {
        opened = args;
        return false; // looked at, never shown
    }
};

class CabinetTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        consignment::registerWindows();
        masters::registerSearchWindows();
        // Placements numbered continuously with head letter A, priced by the list price; no decimals.
        mark(u'8', 364, u"0"_s);
        mark(u'8', 365, u"A"_s);
        mark(u'8', 370, u"1"_s);
        for (int pos : {250, 251, 252})
            mark(u'1', pos, u"0"_s);
        mark(u'2', 358, u"0"_s);
        mark(u'1', 335, u"   "_s); // no local currency code set: "NTD"
        runtime::env().setClock([] { return QDateTime(QDate(2026, 12, 21), QTime(9, 0)); });
        runtime::env()._xtoday = QDate(2026, 12, 21);
        for (const char *c : {"C001", "C002"})
            add(u"CTM"_s, {{u"ctmno"_s, QString::fromLatin1(c)},
                           {u"ctmname"_s, u"客戶"_s + QString::fromLatin1(c)},
                           {u"salesno"_s, u"S1"_s},
                           {u"addresss"_s, u"台北市一路"_s}});
        add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s},
                         {u"goodname"_s, u"貨品G1"_s},
                         {u"listprice"_s, num("120")},
                         {u"quantity"_s, num("50")}});
        add(u"GOODS"_s, {{u"goodno"_s, u"G2"_s},
                         {u"goodname"_s, u"貨品G2"_s},
                         {u"gbarcode"_s, u"4710002"_s},
                         {u"listprice"_s, num("80")},
                         {u"quantity"_s, num("40")}});
        for (const char *st : {"W1", "W2"})
            add(u"STOCK"_s, {{u"stno"_s, QString::fromLatin1(st)}, {u"stname"_s, u"倉"_s + QString::fromLatin1(st)}});
        add(u"DGOODS"_s, {{u"stno"_s, u"W2"_s}, {u"goodno"_s, u"G1"_s}, {u"quantity"_s, num("50")}});
        add(u"DGOODS"_s, {{u"stno"_s, u"W2"_s}, {u"goodno"_s, u"G2"_s}, {u"quantity"_s, num("40")}});
    }

    // The rows of a table in file order (testsupport::storedRows).
    std::string stored(const QString &table, const QStringList &fields)
    {
        return testsupport::storedRows(db(), table, fields);
    }
    // Total stock, warehouse stock and counter stock with the counter's prices.
    std::string moves()
    {
        return stored(u"GOODS"_s, {u"goodno"_s, u"quantity"_s}) + " | " +
               stored(u"DGOODS"_s, {u"stno"_s, u"goodno"_s, u"quantity"_s}) + " | " +
               stored(u"CGOODS"_s,
                      {u"ctmno"_s, u"goodno"_s, u"tradeqty"_s, u"discrate"_s, u"price"_s, u"saleprice2"_s});
    }

    cabinet *openCabinet()
    {
        auto *w = testsupport::openFromMenu<cabinet>(u"mmenu"_s, u"寄售上櫃處理系統"_s);
        EXPECT_TRUE(w);
        return w;
    }
    static QString numberBox(cabinet *w)
    {
        return w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->value().trimmed();
    }

    // From a counter window showing `first`: Alt+R's query window answered with `second`, which the window then
    // shows; Alt+M's browse grid (captioned `browseCaption`) answered with its first row, `first` shown again; the
    // browse cursor closed afterwards.
    void searchThenBrowse(framework::stdforms *w, const QString &first, const QString &second,
                          const QString &browseCaption)
    {
        auto number = [w] { return w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->value().trimmed(); };
        ASSERT_EQ(number(), first);
        const QStringList aliases = w->session()->aliases();
        testsupport::answerSearch(second);
        testsupport::alt('R');
        ASSERT_TRUE(testsupport::waitFor([&] { return number() == second; })) << boxes.texts().join(u'|').toStdString();
        QString caption;
        testsupport::whenModalShows([&](QWidget *grid) {
            caption = grid->windowTitle();
            testsupport::keys({Qt::Key_Up, Qt::Key_Return});
        });
        testsupport::alt('M');
        ASSERT_TRUE(testsupport::waitFor([&] { return number() == first; })) << boxes.texts().join(u'|').toStdString();
        EXPECT_EQ(caption, browseCaption);
        EXPECT_EQ(w->session()->aliases(), aliases) << "the browse cursor is closed";
    }

    // A right click on a cell of a line grid, as the mouse gives it.
    static void rightClick(QAbstractItemView *grid, int row, int column)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QContextMenuEvent menu(QContextMenuEvent::Mouse, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(grid->viewport(), &menu);
    }

    testsupport::RealMessageBoxes boxes;
};

} // namespace cabinettest
