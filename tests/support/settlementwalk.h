#pragma once

// Fixture of the settlement windows' walks (the receipt window `cashin`, the payment window `cashout`): a data
// folder with ST built, no decimals, 15 March 2025 as the working day; the window opened from the main menu as the
// clerk opens it, keys typed into whatever has the focus, the program's message boxes answered by keys; readers of
// the stored rows and the grids.

#include "masters/windowfixture.h"

#include "database/rules/tablerows.h"
#include "documents/settlementwindow.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "masters/searchwindows.h"
#include "runtime/env.h"
#include "support/keyboard.h"
#include "support/storedrows.h"

#include <QPushButton>

namespace settlementwalk {

using namespace Qt::StringLiterals;
using documents::SettlementWindow;
using testsupport::enter;

class SettlementWalk : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        masters::registerSearchWindows();
        for (int pos : {250, 251, 252})
            mark(u'1', pos, u"0"_s);
        mark(u'1', 278, u"0"_s);   // no foreign currencies
        mark(u'1', 335, u"NTD"_s); // the local currency
        runtime::env().setClock([] { return QDateTime(QDate(2025, 3, 15), QTime(9, 0)); });
        runtime::env()._xtoday = QDate(2025, 3, 15);
    }
    void exec(const QString &sql)
    {
        QString err;
        ASSERT_TRUE(db().exec(sql, {}, &err)) << err.toStdString();
    }
    std::string stored(const QString &table, const QStringList &fields)
    {
        return testsupport::storedRows(db(), table, fields);
    }

    template <typename W> W *openWindow(const QString &prompt)
    {
        auto *w = testsupport::openFromMenu<W>(u"mmenu"_s, prompt);
        EXPECT_TRUE(w);
        return w;
    }
    static QString numberBox(framework::stdforms *w)
    {
        return w->findChild<framework::fgetkey *>(u"fgetkey1"_s)->value().trimmed();
    }
    static void press(SettlementWindow *w, const QString &button)
    {
        testsupport::click(w->findChild<QPushButton *>(button));
    }
    static QString shown(const QVariant &v)
    {
        return testsupport::plainNumber(database::rules::detail::number(v).toString());
    }
    // Page 1's rows as "number:tdis:tpay".
    static QStringList documentRows(SettlementWindow *w)
    {
        QStringList out;
        framework::CursorModel *m = w->lineGrid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->value(r, u"tradeno"_s).toString().trimmed() + u':' + shown(m->value(r, u"tdis"_s)) + u':' +
                       shown(m->value(r, u"tpay"_s));
        return out;
    }
    // Into a grid cell as the clerk does: the cell clicked, the text typed, Enter.
    static void typeInto(framework::xbrowse *grid, int row, int column, const QString &text)
    {
        testsupport::clickCell(grid->grid1(), row, column);
        enter(text);
    }

    testsupport::RealMessageBoxes boxes;
};

} // namespace settlementwalk
