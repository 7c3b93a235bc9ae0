#pragma once

// The walks through the posting-run windows: the document list as shown, a page chosen by its tab, New with the
// load range from a date and the load.

#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "posting/postingrunwindow.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "support/keyboard.h"
#include "support/toolbox.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace postingtest {

using namespace Qt::StringLiterals;

// The walks' working day, 15 March 2025 (era year 114), and kind 1 vouchers dated by the transfer.
inline void walkDay()
{
    runtime::env().setClock([] { return QDateTime(QDate(2025, 3, 15), QTime(9, 0)); });
    runtime::env()._xtoday = QDate(2025, 3, 15);
    testsupport::mark(u'4', 241, u"0"_s);
}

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

// Each voucher line as shown: the cells of `columns` joined by "|", trimmed, numbers without trailing zeros (the
// memo as it stands).
inline QStringList voucherLines(posting::postingrun *w, std::initializer_list<posting::postingrun::LineColumn> columns)
{
    using L = posting::postingrun;
    QStringList rows;
    framework::CursorModel *m = w->voucherGrid()->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (L::LineColumn c : columns) {
            const QString text = m->text(r, c);
            cells << (c == L::ColMemo                         ? text
                      : c == L::ColDebit || c == L::ColCredit ? testsupport::plainNumber(text)
                                                              : text.trimmed());
        }
        rows << cells.join(u'|');
    }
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
