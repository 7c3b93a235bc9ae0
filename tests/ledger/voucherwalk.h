#pragma once

// The clerk's walks through the voucher windows: the ledger fixture's data folder with a small chart, the ledger's
// settings of the walks (era dates, numbers "A" + year and month + serial, two decimals), today 5 January 2024, the
// window opened from the main menu, keys typed into whatever has the focus and the program's own message boxes
// answered by keys.

#include "ledgerfixture.h"

#include "framework/cmdmenu.h"
#include "framework/fpointer.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "ledger/voucherwindow.h"
#include "runtime/dates.h"
#include "support/storedrows.h"

#include <QLineEdit>
#include <QPushButton>

namespace ledgertest {

using ledger::VoucherWindow;
using testsupport::enter;

class VoucherWalk : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        using testsupport::mark;
        mark(u'1', 31, u"0"_s);  // era dates
        mark(u'3', 243, u"0"_s); // A + year, month + serial
        mark(u'3', 242, u"2"_s);
        mark(u'3', 297, u"0"_s);
        mark(u'3', 348, u"2"_s);
        mark(u'3', 349, u"0"_s);
        mark(u'3', 350, u"&"_s);
        mark(u'3', 351, u"0"_s);
        mark(u'3', 300, u"0"_s);
        mark(u'2', 122, u"0"_s);
        mark(u'2', 127, u"0"_s);
        mark(u'2', 128, u"0"_s);
        // The working date every window takes as it opens.
        runtime::env().setClock([] { return QDateTime(QDate(2024, 1, 5), QTime(9, 0)); });
        runtime::env()._xtoday = QDate(2024, 1, 5);
        account(u"1101-000"_s, u"現金"_s);
        account(u"1102-000"_s, u"銀行存款"_s);
        account(u"4101-000"_s, u"銷貨收入"_s, "0", "0", QString(), u"-"_s);
        account(u"5101-000"_s, u"薪資支出"_s);
        account(u"5102-000"_s, u"租金支出"_s);
    }

    // The window of that bar of the main menu, opened as the clerk opens it.
    template <typename W> W *openFromMainMenu(const QString &bar)
    {
        auto *w = testsupport::openFromMenu<W>(u"mmenu"_s, bar);
        EXPECT_TRUE(w);
        return w;
    }
    std::string stored(const QString &table, const QStringList &fields)
    {
        return testsupport::storedRows(db(), table, fields);
    }
    std::string headers(const QString &table = u"ACC"_s)
    {
        return stored(table, {u"accno"_s, u"accdate"_s, u"memo"_s, u"tpricea"_s, u"tpriceb"_s});
    }
    std::string lines(const QString &table = u"ACITEM"_s)
    {
        return stored(table, {u"accno"_s, u"line_no"_s, u"itemno"_s, u"memo"_s, u"pricea"_s, u"priceb"_s});
    }
    std::string counter() { return stored(u"SEQNO"_s, {u"seqno"_s}); }
    static QString number(VoucherWindow *w) { return w->numberBox()->value().trimmed(); }

    // New, the voucher date left with Enter: the number previewed, the lines open.
    static void newVoucher(VoucherWindow *w)
    {
        testsupport::alt('A');
        ASSERT_EQ(w->pcondflag(), framework::CondAdding);
        ASSERT_TRUE(testsupport::waitForFocus(u"accdate"_s)) << "New puts the focus into the voucher date";
        EXPECT_FALSE(w->browse()->isEnabled()) << "the lines wait for the date";
        EXPECT_FALSE(w->toolbar()->isEnabled()) << "the toolbar waits for the date";
        testsupport::key(Qt::Key_Return);
        ASSERT_TRUE(testsupport::waitFor([w] { return w->browse()->isEnabled(); }));
    }
    // A line typed from its account cell on, by the grid's Enter walk: account, memo, the two amounts (an empty
    // text passes the cell as it is).
    static void typeLine(VoucherWindow *w, int row, const QString &account, const QString &memo, const QString &debit,
                         const QString &credit)
    {
        testsupport::clickCell(w->browse()->grid1(), row, VoucherWindow::ColAccount);
        for (const QString &t : {account, memo, debit, credit})
            enter(t);
    }
    // Alt+S; the box it shows (a refusal, the continue question) answered with Esc (No), when one is awaited.
    void save(bool box = true)
    {
        const int before = boxes.count();
        if (box)
            boxes.answer({{Qt::Key_Escape}});
        testsupport::alt('S');
        if (box) {
            EXPECT_TRUE(boxes.waitForBoxes(before + 1)) << "Save shows a box";
        }
    }
    QString lastBox() const { return boxes.texts().isEmpty() ? QString() : boxes.texts().last(); }

    testsupport::RealMessageBoxes boxes;
};

} // namespace ledgertest
