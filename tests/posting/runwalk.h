#pragma once

// The walks through the posting-run windows: the document list as shown, a page chosen by its tab, New with the
// load range from a date and the load.

#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "posting/postingrunwindow.h"
#include "runtime/dates.h"
#include "support/keyboard.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace postingtest {

using namespace Qt::StringLiterals;

// The document list as shown: each row's number and tick ("B0002:1").
inline QStringList listed(posting::postingrun *w, const QString &numberField)
{
    QStringList rows;
    framework::CursorModel *m = w->documentGrid()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        rows << m->text(r, w->listColumn(numberField)).trimmed() + u":"_s +
                    (m->value(r, u"tranmark"_s).toBool() ? u"1"_s : u"0"_s);
    return rows;
}

inline void showPage(posting::postingrun *w, int page)
{
    QTabBar *bar = w->pages()->tabBar();
    testsupport::click(bar, bar->tabRect(page).center());
    ASSERT_TRUE(testsupport::waitFor([w, page] { return w->pages()->currentIndex() == page; }));
}

// Alt+A, the load range from `from` to today, the load.
inline void newAndLoad(posting::postingrun *w, const QDate &from)
{
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    testsupport::retype(w->findChild<framework::getkey *>(u"bdate"_s)->text1(), runtime::dtoc(from));
    testsupport::key(Qt::Key_Return);
    testsupport::click(w->loadButton());
}

} // namespace postingtest
