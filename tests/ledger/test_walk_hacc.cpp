// The clerk's walk through the history voucher window by keys and clicks: opened from the menu on its first voucher,
// only reading (the toolbar's four buttons, "範例傳票" disabled, nothing written whatever is pressed), two vouchers of
// one number each with the lines of both, the stored totals until a debit or credit cell is left, the search and its
// look-up list quit and chosen from, the browse grid quit and chosen from, the print of the voucher shown, and the
// opening at a voucher number.

#include "voucherwalk.h"

#include "documents/docsearchwindows.h"
#include "documents/voucherprintwindow.h"
#include "framework/reportwindows.h"
#include "framework/showgrid.h"
#include "ledger/hacc.h"

namespace ledgertest {
namespace {

using framework::cmdmenu;
using framework::fpointer;
using ledger::hacc;

class HistoryVoucherWalk : public VoucherWalk
{
protected:
    void SetUp() override
    {
        VoucherWalk::SetUp();
        // Two closed years typed the same number by hand; a voucher whose stored totals are not its lines'.
        voucher(u"A12120001"_s, QDate(2023, 12, 10), u"rent"_s, "1500", "1500");
        voucher(u"A12110001"_s, QDate(2022, 11, 3), u"old year"_s, "100", "100");
        voucher(u"A12110001"_s, QDate(2023, 11, 3), u"new year"_s, "200", "200");
        voucher(u"A12120002"_s, QDate(2023, 12, 20), u"stored wrong"_s, "999", "888");
        line(u"A12120001"_s, 1, u"5102-000"_s, "1500", "0");
        line(u"A12120001"_s, 2, u"1101-000"_s, "0", "1500");
        line(u"A12110001"_s, 1, u"5101-000"_s, "100", "0");
        line(u"A12110001"_s, 2, u"1101-000"_s, "0", "200");
        line(u"A12120002"_s, 1, u"5102-000"_s, "1234.5", "0");
        line(u"A12120002"_s, 2, u"1102-000"_s, "0", "1234.5");
        m_stored = all();
    }
    void voucher(const QString &no, const QDate &date, const QString &memo, const char *debit, const char *credit)
    {
        add(u"HACC"_s, {{u"accno"_s, no},
                        {u"accdate"_s, date},
                        {u"indate"_s, date},
                        {u"memo"_s, memo},
                        {u"tpricea"_s, dec(debit)},
                        {u"tpriceb"_s, dec(credit)}});
    }
    void line(const QString &no, int n, const QString &account, const char *debit, const char *credit)
    {
        add(u"HACITEM"_s, {{u"accno"_s, no},
                           {u"line_no"_s, n},
                           {u"itemno"_s, account},
                           {u"memo"_s, u"line %1"_s.arg(n)},
                           {u"pricea"_s, dec(debit)},
                           {u"priceb"_s, dec(credit)}});
    }
    std::string all() { return headers(u"HACC"_s) + " / " + lines(u"HACITEM"_s); }
    hacc *open() { return openFromMainMenu<hacc>(u"歷史傳票查詢處理"_s); }
    static QString memo(hacc *w) { return testsupport::boxText(w, u"memo"_s).trimmed(); }
    static QStringList shownLines(hacc *w)
    {
        QStringList out;
        for (int r = 0; r < w->browse()->model()->rowCount(); ++r)
            out << w->browse()->model()->value(r, u"itemno"_s).toString().trimmed();
        return out;
    }
    static void next(hacc *w) { testsupport::click(w->pointer()->button(fpointer::Next)); }

    std::string m_stored;
};

// Opened on the first voucher in number order; only Search, Print, Adjust and Close are shown, "範例傳票" is disabled,
// and neither the toolbar's letters nor keys typed into the boxes and the lines change anything. Both vouchers of one
// number follow each other, each with the lines of both.
TEST_F(HistoryVoucherWalk, OnlyReadsAndShowsVouchersOfOneNumberWithTheLinesOfBoth)
{
    hacc *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"歷史傳票資料查詢處理"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    for (const cmdmenu::Button b : {cmdmenu::New, cmdmenu::Edit, cmdmenu::Delete, cmdmenu::Save, cmdmenu::Undo})
        EXPECT_FALSE(w->toolbar()->button(b)->isVisible()) << b;
    for (const cmdmenu::Button b : {cmdmenu::Search, cmdmenu::Print, cmdmenu::Adjust, cmdmenu::Close})
        EXPECT_TRUE(w->toolbar()->button(b)->isVisible()) << b;
    EXPECT_FALSE(w->sampleButton()->isEnabled());
    EXPECT_EQ(w->sampleButton()->text(), u"範例傳票"_s);
    EXPECT_EQ(w->sampleButton()->toolTip(), u"按左鍵抓取範例傳票資料"_s);

    EXPECT_EQ(number(w), u"A12110001"_s);
    EXPECT_EQ(memo(w), u"old year"_s);
    EXPECT_EQ(shownLines(w), (QStringList{u"5101-000"_s, u"1101-000"_s}));
    next(w);
    EXPECT_EQ(number(w), u"A12110001"_s);
    EXPECT_EQ(memo(w), u"new year"_s);
    EXPECT_EQ(shownLines(w), (QStringList{u"5101-000"_s, u"1101-000"_s}));
    next(w);
    EXPECT_EQ(number(w), u"A12120001"_s);
    EXPECT_EQ(shownLines(w), (QStringList{u"5102-000"_s, u"1101-000"_s}));

    // New, Edit, Delete and Save by their letters; a memo and an account typed into the lines and the header.
    for (const char letter : {'A', 'E', 'D', 'S'}) {
        testsupport::alt(letter);
        EXPECT_EQ(w->pcondflag(), framework::CondBrowsing) << letter;
    }
    testsupport::clickCell(w->browse()->grid1(), 0, VoucherWindow::ColMemo);
    testsupport::type(u"changed"_s);
    testsupport::key(Qt::Key_Return);
    testsupport::clickCell(w->browse()->grid1(), 1, VoucherWindow::ColAccount);
    testsupport::type(u"5101"_s);
    testsupport::key(Qt::Key_Return);
    testsupport::click(w->numberBox()->text1());
    testsupport::type(u"X"_s);
    testsupport::key(Qt::Key_Tab);
    next(w);
    testsupport::click(w->pointer()->button(fpointer::Top));
    EXPECT_EQ(number(w), u"A12110001"_s);
    EXPECT_EQ(boxes.texts(), QStringList()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(all(), m_stored);
    testsupport::alt('C');
    EXPECT_TRUE(testsupport::waitFor([] { return framework::stdforms::openWindows().isEmpty(); }));
    EXPECT_EQ(all(), m_stored);
}

// The stored totals, with thousands separators, until a debit or credit cell is left: then that column's sum.
TEST_F(HistoryVoucherWalk, TheStoredTotalsUntilAnAmountCellIsLeft)
{
    hacc *w = open();
    ASSERT_TRUE(w);
    testsupport::click(w->pointer()->button(fpointer::End));
    ASSERT_EQ(number(w), u"A12120002"_s);
    EXPECT_EQ(w->totalBox(0)->text(), u"999.00"_s);
    EXPECT_EQ(w->totalBox(1)->text(), u"888.00"_s);
    EXPECT_EQ(w->browse()->model()->text(0, VoucherWindow::ColDebit), u"1,234.50"_s);
    testsupport::clickCell(w->browse()->grid1(), 0, VoucherWindow::ColMemo);
    testsupport::key(Qt::Key_Right);
    EXPECT_EQ(w->totalBox(0)->text(), u"999.00"_s) << "entering a debit cell changes nothing";
    testsupport::key(Qt::Key_Right);
    EXPECT_EQ(w->totalBox(0)->text(), u"1,234.50"_s);
    EXPECT_EQ(w->totalBox(1)->text(), u"888.00"_s);
    testsupport::key(Qt::Key_Down);
    EXPECT_EQ(w->totalBox(1)->text(), u"1,234.50"_s);
    testsupport::click(w->pointer()->button(fpointer::Top));
    EXPECT_EQ(w->totalBox(0)->text(), u"100.00"_s) << "another voucher: its stored totals";
    EXPECT_EQ(all(), m_stored);
}

// The search: the query opens with an empty from date and today's to date; quitting it stays on the voucher shown,
// quitting its look-up list shows the first voucher, a voucher chosen in the list or a number typed is shown.
TEST_F(HistoryVoucherWalk, TheSearchAndItsLookUpList)
{
    hacc *w = open();
    ASSERT_TRUE(w);
    testsupport::click(w->pointer()->button(fpointer::End));
    ASSERT_EQ(number(w), u"A12120002"_s);

    QString from, to, caption;
    testsupport::whenModalShows([&](QWidget *q) {
        auto *query = static_cast<documents::docquery *>(q);
        caption = query->caption();
        from = query->fromBox()->text();
        to = query->toBox()->text();
        testsupport::click(query->cancelButton());
    });
    testsupport::alt('R');
    EXPECT_EQ(caption, u"歷史傳票查詢處理"_s);
    EXPECT_FALSE(runtime::ctod(from).isValid()) << from.toStdString();
    EXPECT_EQ(to, runtime::dtoc(QDate(2024, 1, 5)));
    EXPECT_EQ(number(w), u"A12120002"_s) << "a quit search stays";

    // The list of every voucher up to today, quit: the first voucher.
    QStringList listed;
    testsupport::whenModalShows([&](QWidget *q) {
        testsupport::whenModalShows([&](QWidget *list) {
            framework::showgrid *g = list->findChild<framework::showgrid *>();
            for (int r = 0; r < g->model()->rowCount(); ++r)
                listed << g->model()->text(r, 0).trimmed();
            testsupport::key(Qt::Key_Escape);
        });
        testsupport::click(static_cast<documents::docquery *>(q)->okButton());
    });
    testsupport::alt('R');
    EXPECT_EQ(listed, (QStringList{u"A12110001"_s, u"A12110001"_s, u"A12120001"_s, u"A12120002"_s}));
    EXPECT_TRUE(testsupport::waitFor([w] { return number(w) == u"A12110001"_s; })) << number(w).toStdString();

    // Down three rows and Enter: the last voucher.
    testsupport::whenModalShows([&](QWidget *q) {
        testsupport::whenModalShows([](QWidget *) {
            testsupport::keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
        });
        testsupport::click(static_cast<documents::docquery *>(q)->okButton());
    });
    testsupport::alt('R');
    EXPECT_TRUE(testsupport::waitFor([w] { return number(w) == u"A12120002"_s; })) << number(w).toStdString();

    // A number typed.
    testsupport::whenModalShows([&](QWidget *q) {
        auto *query = static_cast<documents::docquery *>(q);
        testsupport::retype(query->numberBox()->text1(), u"A12120001"_s);
        testsupport::key(Qt::Key_Tab);
        testsupport::click(query->okButton());
    });
    testsupport::alt('R');
    EXPECT_TRUE(testsupport::waitFor([w] { return number(w) == u"A12120001"_s; })) << number(w).toStdString();
    EXPECT_EQ(memo(w), u"rent"_s);
    EXPECT_EQ(all(), m_stored);
}

// The browse grid: quit, the window stays; a voucher chosen with Enter is shown. The print shows the voucher's number.
TEST_F(HistoryVoucherWalk, TheBrowseGridAndThePrint)
{
    hacc *w = open();
    ASSERT_TRUE(w);
    testsupport::click(w->pointer()->button(fpointer::End));
    QString caption;
    testsupport::whenModalShows([&](QWidget *b) {
        caption = static_cast<framework::stdforms *>(b)->caption();
        testsupport::key(Qt::Key_Escape);
    });
    testsupport::click(w->pointer()->button(fpointer::Browse));
    EXPECT_EQ(caption, u"歷史傳票資料瀏覽"_s);
    EXPECT_EQ(number(w), u"A12120002"_s) << "a quit browse stays";
    testsupport::whenModalShows([](QWidget *b) {
        auto *grid = static_cast<documents::docbrowse *>(b)->showgrid1();
        testsupport::clickCell(grid->grid1(), 2, 0);
        testsupport::key(Qt::Key_Return);
    });
    testsupport::click(w->pointer()->button(fpointer::Browse));
    EXPECT_TRUE(testsupport::waitFor([w] { return number(w) == u"A12120001"_s; })) << number(w).toStdString();

    QString printed;
    testsupport::whenModalShows([&](QWidget *p) {
        auto *print = static_cast<documents::VoucherPrintWindow *>(p);
        caption = print->caption();
        printed = print->numberBox()->value().trimmed();
        testsupport::click(print->printBar()->button(u"exitbtn"_s));
    });
    testsupport::alt('P');
    EXPECT_EQ(caption, u"歷史傳票列印視窗"_s);
    EXPECT_EQ(printed, u"A12120001"_s);
    EXPECT_EQ(all(), m_stored);
}

// Opened with a voucher number: that voucher; with one no voucher bears: the first.
TEST_F(HistoryVoucherWalk, OpenedAtAVoucherNumber)
{
    for (const auto &[asked, shown] : {std::pair{u"A12120002"_s, u"A12120002"_s}, {u"Z"_s, u"A12110001"_s}}) {
        SCOPED_TRACE(asked.toStdString());
        framework::openWindowNamed(u"hacc"_s, {14, 34, asked});
        auto *w = qobject_cast<hacc *>(testsupport::waitForWindow(u"hacc"_s));
        ASSERT_TRUE(w);
        EXPECT_EQ(number(w), shown);
        w->release();
        ASSERT_TRUE(testsupport::waitFor([] { return framework::stdforms::openWindows().isEmpty(); }));
    }
}

} // namespace
} // namespace ledgertest
