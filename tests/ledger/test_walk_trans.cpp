// The clerk's walk through the period-end closing `trans` by keys: the period set each time it is entered, the end
// typed, OK by Enter; under periodic inventory the stock values shown on leaving the period; another program on
// the ledger closing the window.

#include "ledgerfixture.h"

#include "framework/inputboxes.h"
#include "framework/pchoice.h"
#include "ledger/trans.h"
#include "navigation/menus.h"
#include "runtime/dates.h"
#include "support/childprocess.h"
#include "support/storedrows.h"

#include <QDir>
#include <QPointer>
#include <QScopeGuard>

#include <functional>

using namespace Qt::StringLiterals;
using ledger::trans;
using ledgertest::dec;

// Another program on the data folder: holds its presence until told to leave.
TESTSUPPORT_CHILD(holdLedgerForTrans)
{
    return testsupport::holdDataFolder(args.value(0) + u"/data"_s, args.value(0) + u"/tmpchild"_s);
}

namespace {

class TransWalk : public ledgertest::LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        runtime::Settings::instance().setMark(u'1', 31, 1, u"0"_s);
        account(u"1101-000"_s, u"現金"_s);
        account(u"3218-000"_s, u"上期損益"_s);
        account(u"3219-000"_s, u"本期損益"_s);
        account(u"4101-000"_s, u"銷貨收入"_s);
        account(u"6101-000"_s, u"薪資支出"_s);
        line("A113000001", QDate(2024, 1, 1), "4101-000", "0", "1000");
        line("A113000001", QDate(2024, 1, 1), "1101-000", "1000", "0");
        line("A113000002", QDate(2024, 12, 31), "6101-000", "400", "0");
        line("A113000002", QDate(2024, 12, 31), "1101-000", "0", "400");
        line("A114000001", QDate(2025, 1, 2), "6101-000", "10", "0");
        line("A114000001", QDate(2025, 1, 2), "1101-000", "0", "10");
    }
    void line(const char *no, const QDate &date, const char *itemno, const char *debit, const char *credit)
    {
        add(u"ACITEM"_s, {{u"accno"_s, QString::fromLatin1(no)},
                          {u"accdate"_s, date},
                          {u"itemno"_s, QString::fromLatin1(itemno)},
                          {u"pricea"_s, dec(debit)},
                          {u"priceb"_s, dec(credit)}});
    }
    // Opens the window from the menu (modal there: the walk runs inside it) and hands it to `body`; the window is
    // closed at the end when the walk has not closed it.
    void walk(const std::function<void(trans *)> &body)
    {
        bool opened = false;
        testsupport::whenModalShows([&](QWidget *shown) {
            auto *w = qobject_cast<trans *>(shown);
            ASSERT_TRUE(w);
            opened = true;
            const QPointer<trans> guard(w);
            const auto closeAtEnd = qScopeGuard([guard] {
                if (guard && !guard->isReleased())
                    guard->release();
            });
            ASSERT_TRUE(testsupport::waitFor([w] { return testsupport::focused() == w->endBox(); }));
            body(w);
        });
        const navigation::BarDef *bar = testsupport::menuBar(u"mmenu"_s, u"期末結轉開帳處理"_s);
        ASSERT_TRUE(bar);
        navigation::runBar(*bar);
        EXPECT_TRUE(opened);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QString shown(int y, int m, int d) { return runtime::dtoc(QDate(y, m, d)); }
    // Into the focused end box: what it holds replaced by the keys typed.
    static void typeEnd(const QString &text)
    {
        testsupport::key(Qt::Key_A, Qt::ControlModifier);
        testsupport::key(Qt::Key_Delete);
        testsupport::type(text);
    }
    void perpetualWalk(trans *w);
    std::string lines() { return testsupport::storedRows(db(), u"ACITEM"_s, {u"accno"_s, u"itemno"_s}); }
};

TEST_F(TransWalk, ThePerpetualClosingByKeys)
{
    walk([this](trans *w) { perpetualWalk(w); });
    EXPECT_EQ(chart(), "1101-000:現金::11:600.00:0.00 3218-000:上期損益::32:0.00:600.00 "
                       "3219-000:本期損益::32:0.00:0.00 4101-000:銷貨收入::41:0.00:0.00 "
                       "6101-000:薪資支出::61:0.00:0.00");
}

void TransWalk::perpetualWalk(trans *w)
{
    EXPECT_EQ(w->caption(), u"期末結轉開帳處理"_s);
    EXPECT_EQ(w->period()->slabel1()->text(), u"期末結轉期間: 從"_s);
    EXPECT_EQ(w->startBox()->text(), shown(2024, 1, 1));
    EXPECT_TRUE(w->startBox()->isReadOnly());
    EXPECT_EQ(w->endBox()->text(), shown(2025, 1, 2));
    EXPECT_FALSE(w->openingStockBox()->isVisibleTo(w));

    // The period entered again (round the window by Tab) starts over from the vouchers.
    typeEnd(shown(2024, 12, 31));
    testsupport::keys({Qt::Key_Tab, Qt::Key_Tab});
    EXPECT_EQ(testsupport::focused(), w->quitButton());
    testsupport::key(Qt::Key_Tab);
    ASSERT_EQ(testsupport::focused(), w->endBox());
    EXPECT_EQ(w->endBox()->text(), shown(2025, 1, 2));

    // Across the year: refused, nothing done.
    testsupport::key(Qt::Key_Tab);
    ASSERT_EQ(testsupport::focused(), w->okButton());
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S不可跨年度結轉，請先結轉上一年度"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ACITEM"_s), 6);

    // To the end of 2024.
    m_ui.reset();
    testsupport::key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(testsupport::focused(), w->endBox());
    typeEnd(shown(2024, 12, 31));
    testsupport::key(Qt::Key_Tab);
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S結轉開帳作業完成,請重新進入系統"_s});
    EXPECT_EQ(lines(), "A114000001:6101-000 A114000001:1101-000");
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM HACITEM"_s), 4);
    EXPECT_EQ(QDir(m_program.filePath(u"bak"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    // The window stays, its period now that of the vouchers left.
    EXPECT_EQ(w->startBox()->text(), shown(2025, 1, 2));
    EXPECT_EQ(w->endBox()->text(), shown(2025, 1, 2));

    const QPointer<trans> left(w);
    testsupport::keys({Qt::Key_Tab, Qt::Key_Return});
    EXPECT_TRUE(testsupport::waitFor([&left] { return !left || left->isReleased(); }));
}

// Under periodic inventory leaving the period shows the stock values found, and says which dates have none.
TEST_F(TransWalk, LeavingThePeriodShowsTheStockValues)
{
    runtime::Settings::instance().setMark(u'3', 241, 1, u"1"_s);
    runtime::Settings::instance().setMark(u'3', 242, 1, u"2"_s);
    add(u"TOTST"_s, {{u"datadate"_s, QDate(2023, 12, 31)}, {u"stvalue"_s, dec("300")}});
    add(u"TOTST"_s, {{u"datadate"_s, QDate(2024, 12, 31)}, {u"stvalue"_s, dec("500")}});
    walk([this](trans *w) {
        typeEnd(shown(2024, 12, 30));
        testsupport::key(Qt::Key_Tab);
        EXPECT_EQ(m_ui.texts(), QStringList{u"S0113.12.30未建立存貨總值,無法進行結轉開帳"_s});
        EXPECT_TRUE(w->openingStockBox()->isVisibleTo(w));
        EXPECT_EQ(w->openingStockBox()->text(), u"300.00"_s);
        EXPECT_FALSE(w->closingStockBox()->isVisibleTo(w));

        m_ui.reset();
        testsupport::key(Qt::Key_Tab, Qt::ShiftModifier);
        typeEnd(shown(2024, 12, 31));
        testsupport::key(Qt::Key_Tab);
        EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u' ').toStdString();
        EXPECT_TRUE(w->closingStockBox()->isVisibleTo(w));
        EXPECT_EQ(w->closingStockBox()->text(), u"500.00"_s);
        testsupport::key(Qt::Key_Return);
        EXPECT_EQ(m_ui.texts(), QStringList{u"S結轉開帳作業完成,請重新進入系統"_s});
        EXPECT_FALSE(w->openingStockBox()->isVisibleTo(w));
    });
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TOTST WHERE datadate = '2024-12-30' AND stvalue = 50000"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TOTST"_s), 1);
}

// Another program with the ledger open: OK says so and the window closes, nothing done.
TEST_F(TransWalk, AnotherProgramOnTheLedgerClosesTheWindow)
{
    auto child = testsupport::startChild(u"holdLedgerForTrans"_s, {m_folder.path()});
    ASSERT_TRUE(child);
    ASSERT_TRUE(testsupport::readLine(*child).value_or(QString()).startsWith(u"FILE"_s));
    walk([this](trans *w) {
        typeEnd(shown(2024, 12, 31));
        const QPointer<trans> closed(w);
        testsupport::keys({Qt::Key_Tab, Qt::Key_Return});
        EXPECT_EQ(m_ui.texts(), QStringList{u"W資料庫:GA使用中,請離線後,確認無使用者正在使用"_s});
        EXPECT_TRUE(testsupport::waitFor([&closed] { return !closed || closed->isReleased(); }));
    });
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ACITEM"_s), 6);
    testsupport::sendLine(*child, u"EXIT"_s);
    testsupport::waitForExit(*child);
}

// The system menus open the window by name with its menu numbers, which its rights follow.
TEST(TransMenus, TheMenuBarsOpenItByItsNumbers)
{
    for (const auto &[menu, args] :
         {std::pair{u"mmenu"_s, QVariantList{13, 1}}, std::pair{u"mmenu2"_s, QVariantList{4, 1}}}) {
        SCOPED_TRACE(menu.toStdString());
        const navigation::BarDef *bar = testsupport::menuBar(menu, u"期末結轉開帳處理"_s);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->resolvedWindow(), u"trans"_s);
        EXPECT_EQ(bar->args(), args);
    }
}

} // namespace
