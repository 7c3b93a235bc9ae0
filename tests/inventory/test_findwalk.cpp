// The transfer's and the stock count's Search (Alt+R) and browse button (Alt+M) driven by keys through the kit's
// finding windows: a number typed whole into the query moves the window to it, a blank query's list quit shows the
// first document, a cancel changes nothing; the count's 15-character numbers are typed, listed and handed back
// whole, and the answer is also in the window's cTradeno.

#include "walkfixture.h"

#include "documents/docsearchwindows.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "inventory/chkstock.h"
#include "inventory/tran.h"

#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;

class FindWalk : public inventorywalk::InventoryWalk
{
protected:
    // The answer the window's last finding left in its session.
    QString reply() const { return m_walked->session()->variable(u"cTradeno"_s).toString(); }

    // Alt+R, then `inQuery` in the query window once it shows.
    static void search(const std::function<void(QWidget *)> &inQuery)
    {
        testsupport::whenModalShows(inQuery);
        testsupport::alt('R');
    }
    // Types the number into the query's number box and clicks the button of that name.
    static void typeAndClick(QWidget *query, const QString &number, const QString &button)
    {
        testsupport::click(query->findChild<QWidget *>(u"fgetkey1"_s)->findChild<QLineEdit *>());
        testsupport::type(number);
        testsupport::click(query->findChild<QPushButton *>(button));
    }
    // In the list or browse grid that shows next: the rows' numbers (column 0) recorded, the `row`th chosen by a
    // click and Enter, or the list quit by Esc when `row` is negative.
    static void inNextList(QStringList *numbers, int row)
    {
        testsupport::whenModalShows([numbers, row](QWidget *w) {
            auto *list = w->findChild<framework::showgrid *>();
            for (int r = 0; r < list->model()->rowCount(); ++r)
                *numbers << list->model()->text(r, 0);
            if (row < 0) {
                testsupport::key(Qt::Key_Escape);
                return;
            }
            testsupport::clickCell(list->grid1(), row, 0);
            testsupport::key(Qt::Key_Return);
        });
    }
};

class TransferFindWalk : public FindWalk
{
protected:
    void SetUp() override
    {
        setUpWalk(179, {});
        warehouses({u"A"});
        for (const char16_t *no : {u"T1", u"T2", u"T3"})
            add(u"TRAN"_s,
                {{u"tradeno"_s, QString::fromUtf16(no)}, {u"tradedate"_s, QDate(2026, 3, 14)}, {u"stno"_s, u"A"_s}});
    }
};

TEST_F(TransferFindWalk, TheSearchMovesToTheTypedOrListedNumberAndAListQuitShowsTheFirst)
{
    auto *w = openWalked<inventory::tran>(u"貨品調撥管理系統"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"T1"_s);

    search([](QWidget *q) { typeAndClick(q, u"T3"_s, u"command1"_s); });
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"T3"_s);
    EXPECT_EQ(reply(), u"T3        "_s);

    // A blank number lists the day's transfers; the second is chosen.
    QStringList listed;
    search([&listed](QWidget *q) {
        inNextList(&listed, 1);
        testsupport::click(q->findChild<QPushButton *>(u"command1"_s));
    });
    EXPECT_EQ(listed, (QStringList{u"T1"_s, u"T2"_s, u"T3"_s}));
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"T2"_s);

    // Cancel changes nothing; the list quit shows the first transfer.
    search([](QWidget *q) { testsupport::click(q->findChild<QPushButton *>(u"command2"_s)); });
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"T2"_s);
    EXPECT_EQ(reply(), u"NOSHOW    "_s);
    listed.clear();
    search([&listed](QWidget *q) {
        inNextList(&listed, -1);
        testsupport::click(q->findChild<QPushButton *>(u"command1"_s));
    });
    EXPECT_EQ(listed.size(), 3);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"T1"_s);
}

class CountFindWalk : public FindWalk
{
protected:
    void SetUp() override
    {
        setUpWalk(152, {});
        warehouses({u"W"});
        for (const char16_t *no : {u"C00000000000001", u"C00000000000002", u"C00000000000003"})
            add(u"SGOODS"_s,
                {{u"tradeno"_s, QString::fromUtf16(no)}, {u"datadate"_s, QDate(2026, 3, 14)}, {u"stno"_s, u"W"_s}});
    }
};

TEST_F(CountFindWalk, FifteenCharacterNumbersAreTypedListedAndHandedBackWhole)
{
    auto *w = openWalked<inventory::chkstock>(u"貨品盤點管理系統"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->numberBox()->value(), u"C00000000000001"_s);

    // The query takes the whole number (its box as wide as the count's number) and the window moves to it.
    int width = 0;
    search([&width](QWidget *q) {
        width = q->findChild<QWidget *>(u"fgetkey1"_s)->findChild<QLineEdit *>()->maxLength();
        typeAndClick(q, u"C00000000000003"_s, u"okbtn"_s);
    });
    EXPECT_EQ(width, 15);
    EXPECT_EQ(w->numberBox()->value(), u"C00000000000003"_s);
    EXPECT_EQ(reply(), u"C00000000000003"_s);

    // Quit changes nothing.
    search([](QWidget *q) { testsupport::click(q->findChild<QPushButton *>(u"quitbtn"_s)); });
    EXPECT_EQ(w->numberBox()->value(), u"C00000000000003"_s);
    EXPECT_EQ(reply(), u"NOSHOW"_s);

    // The browse lists the numbers whole; the second chosen.
    QStringList listed;
    inNextList(&listed, 1);
    testsupport::alt('M');
    EXPECT_EQ(listed, (QStringList{u"C00000000000001"_s, u"C00000000000002"_s, u"C00000000000003"_s}));
    EXPECT_EQ(w->numberBox()->value(), u"C00000000000002"_s);
    EXPECT_EQ(reply(), u"C00000000000002"_s);
}

} // namespace
