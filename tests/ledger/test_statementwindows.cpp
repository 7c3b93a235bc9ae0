// The statements as the clerk drives them: each window opened from its menu bar, the range or day typed (the
// panel filled from the voucher lines on entry), the stock look-up on leaving it, and a preview of the Part's
// first example; the opening refused without stock values, and the refusals of a run.
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/pchoice.h"
#include "framework/reportwindows.h"
#include "ledger/passet.h"
#include "ledger/pincome.h"
#include "ledger/ptrial.h"
#include "runtime/dates.h"
#include "statementsfixture.h"
#include "support/previewtexts.h"
#include "support/printfolders.h"

#include <QPushButton>
#include <QRadioButton>

using namespace ledgertest;
using framework::stdforms;

namespace {

// Real windows are opened from their menus and worked with clicks and keys, and the tests then
// read the table, values and layout the run left behind. The chart opens in balance (1000 against
// 300 and 700) and so do the three January vouchers. Message boxes are collected for the whole
// test, so a wait for boxes names the total so far and not the number of new ones.
class StatementWindows : public StatementsTest
{
protected:
    // The layouts go in first, since a preview needs them. Of the voucher days, January 5 and
    // January 20 are the first and last, the values the panels are expected to fill in by
    // themselves.
    void SetUp() override
    {
        StatementsTest::SetUp();
        // The bracket pattern picks up both rptri… and rpinc…; the balance sheet layouts do not
        // fit it and need the second call.
        testsupport::usePrintFolders(m_program, testsupport::shippedLayouts(u"rp[ti][rn][ic]*.json"_s) +
                                                    testsupport::shippedLayouts(u"rpasset*.json"_s));
        account(u"1101-000"_s, u"現金"_s, "1000");
        account(u"2101-000"_s, u"應付帳款"_s, "0", "300");
        account(u"3101-000"_s, u"資本"_s, "0", "700");
        account(u"3219-000"_s, u"本期損益"_s, "0", "0", u"32"_s);
        account(u"4101-000"_s, u"銷貨收入"_s);
        account(u"5101-000"_s, u"銷貨成本"_s);
        account(u"6101-000"_s, u"推銷費用"_s);
        line("A114010001", QDate(2025, 1, 5), "1101-000", "1000", "0");
        line("A114010001", QDate(2025, 1, 5), "4101-000", "0", "1000");
        line("A114010002", QDate(2025, 1, 6), "5101-000", "600", "0");
        line("A114010002", QDate(2025, 1, 6), "6101-000", "150", "0");
        line("A114010002", QDate(2025, 1, 6), "1101-000", "0", "750");
        line("A114010003", QDate(2025, 1, 20), "1101-000", "0", "30");
        line("A114010003", QDate(2025, 1, 20), "2101-000", "30", "0");
    }
    QStringList preview(QWidget *window)
    {
        const QStringList texts = testsupport::previewTexts(window);
        // Not fatal, so the test goes on; the collected messages are printed because a refused run
        // is the likely reason for an empty preview.
        EXPECT_FALSE(texts.isEmpty()) << boxes.texts().join(u'|').toStdString();
        return texts;
    }
    // Into a box as the clerk retypes it, then Tab on.
    static void typeDate(QWidget *box, const QDate &day)
    {
        // The day is typed in the program's own date format, the same one shown() uses for
        // comparing.
        testsupport::retype(box, runtime::dtoc(day));
        // Leaving the box matters as much as the typing: the stock look-up starts when the range
        // is left.
        testsupport::key(Qt::Key_Tab);
    }
    static QString shown(const QDate &day) { return runtime::dtoc(day); }
    testsupport::RealMessageBoxes boxes;
};

TEST_F(StatementWindows, TrialBalanceFromItsMenuFillsTheRangeAndPreviewsARangeAfterTheLastLine)
{
    auto *w = testsupport::openFromMenu<ledger::ptrial>(u"mmenu"_s, u"試算表"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"試算表"_s);
    EXPECT_TRUE(w->range()->xbeginno()->text().isEmpty()) << "empty until the panel takes the focus";
    // The click gives the panel the focus, and that fills the range.
    testsupport::click(w->range()->xbeginno());
    EXPECT_EQ(w->range()->xbeginno()->text(), shown(QDate(2025, 1, 5)));
    EXPECT_EQ(w->range()->xendno()->text(), shown(QDate(2025, 1, 20)));
    // Without periodic inventory the window has no use for a stock value and keeps the box hidden.
    EXPECT_FALSE(w->openingStockBox()->isVisible());
    typeDate(w->range()->xbeginno(), QDate(2025, 2, 1));
    typeDate(w->range()->xendno(), QDate(2025, 2, 28));
    const QStringList texts = preview(w);
    EXPECT_EQ(w->lastLayout(), u"rptrial"_s);
    // The range starts after the last voucher, so the lines count as opening figures and the two
    // range columns are 0. Cash shows 1000 + 1000 = 2000 against 750 + 30 = 780, which leaves 1220
    // on the debit side.
    EXPECT_EQ(
        testsupport::printRows(w->lastTable(), {u"itemno"_s, u"pricea"_s, u"priceb"_s, u"pricea1"_s, u"priceb1"_s,
                                                u"tpricea"_s, u"tpriceb"_s}),
        (QStringList{u"1101-000 2000 780 0 0 1220 0"_s, u"2101-000 30 300 0 0 0 270"_s, u"3101-000 0 700 0 0 0 700"_s,
                     u"4101-000 0 1000 0 0 0 1000"_s, u"5101-000 600 0 0 0 600 0"_s, u"6101-000 150 0 0 0 150 0"_s}));
    EXPECT_TRUE(texts.contains(u"現金"_s)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

TEST_F(StatementWindows, TrialBalanceUnderPeriodicInventoryLooksTheStockUpOnLeavingTheRange)
{
    // Set before a window is created, because the check for stock values is made when it opens.
    mark(241, "1");
    mark(247, "1");
    // No stock value at all: the window says so and does not open.
    stdforms *refused = framework::createWindow(u"ptrial"_s);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->open({11, 5}));
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"檔內無存貨總值資料"_s);
    // The opening stock of a range is the value of the day before it, so a range from January 1
    // needs the row of December 31; the closing stock is that of its last day.
    stock(QDate(2024, 12, 31), "1000");
    stock(QDate(2025, 1, 31), "900");
    auto *w = testsupport::openFromMenu<ledger::ptrial>(u"mmenu"_s, u"試算表"_s);
    ASSERT_TRUE(w);
    testsupport::click(w->range()->xbeginno());
    typeDate(w->range()->xbeginno(), QDate(2025, 1, 1));
    typeDate(w->range()->xendno(), QDate(2025, 1, 31));
    // The day before the range has its row; the last day too: both boxes show.
    ASSERT_TRUE(testsupport::waitFor([&] { return w->closingStockBox()->isVisible(); }));
    EXPECT_EQ(testsupport::plainNumber(w->openingStockBox()->text()), u"1000"_s);
    EXPECT_EQ(testsupport::plainNumber(w->closingStockBox()->text()), u"900"_s);
    // A range whose day before has no row: the message with that day, the focus to "細科目", the value 0.
    testsupport::click(w->range()->xbeginno());
    // The day before is now January 1, which has no row. The message names that day, in the
    // calendar where 2025 is 0114.
    typeDate(w->range()->xbeginno(), QDate(2025, 1, 2));
    typeDate(w->range()->xendno(), QDate(2025, 1, 31));
    // Two in total: the refused opening at the start was the first.
    ASSERT_TRUE(boxes.waitForBoxes(2));
    EXPECT_EQ(boxes.texts().last(), u"0114.01.01未建立存貨總值,無法進行試算"_s);
    EXPECT_TRUE(testsupport::waitFor([&] { return testsupport::focused() == w->viewGroup()->button(1); }));
    // The 1000 found for the earlier range must not linger; only the opening value drops to 0, and
    // the closing 900 is still found.
    EXPECT_EQ(w->stock().opening, engine::Decimal());
    EXPECT_EQ(w->stock().closing, engine::Decimal(900, 0));
    // The message does not block the run: a preview still comes out and carries the closing value.
    preview(w);
    EXPECT_EQ(w->lastValues().value(u"nEndvalue"_s).value<engine::Decimal>(), engine::Decimal(900, 0));
}

TEST_F(StatementWindows, IncomeStatementPreviewsTheMarginsAndRefusesABadRange)
{
    auto *w = testsupport::openFromMenu<ledger::pincome>(u"mmenu2"_s, u"損益表"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"損益表查詢"_s);
    // The click comes before the typing, because taking the focus fills the boxes and would
    // otherwise overwrite what was typed.
    testsupport::click(w->range()->xbeginno());
    typeDate(w->range()->xbeginno(), QDate(2025, 1, 1));
    typeDate(w->range()->xendno(), QDate(2025, 1, 31));
    const QStringList texts = preview(w);
    EXPECT_EQ(w->lastLayout(), u"rpincome"_s);
    const QStringList table =
        testsupport::printRows(w->lastTable(), {u"itemname"_s, u"pricea"_s, u"priceb"_s, u"pricec"_s});
    // Sales 1000 less cost 600 is 400, and less the expense of 150 is 250, as percentages 40 and
    // 25.
    EXPECT_TRUE(table.contains(u"◎  營 業 毛 利  ◎ 0 400 40"_s)) << table.join(u'|').toStdString();
    EXPECT_TRUE(table.contains(u"◎  營  業  利  益  ◎ 0 250 25"_s));
    EXPECT_TRUE(texts.contains(u"◎  營 業 毛 利  ◎"_s)) << texts.join(u'|').toStdString();
    // Month 13 and day 40 do not exist, so the box cannot give a valid last day.
    testsupport::retype(w->range()->xendno(), u"0114.13.40"_s);
    // Alt+V starts the run from the keyboard.
    testsupport::alt('V');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"期間日期有誤,請檢查!"_s);
    // The rows of the earlier preview are gone after the refusal, so old figures cannot pass for
    // the result of the new range.
    EXPECT_TRUE(w->lastTable().rows.empty());
}

TEST_F(StatementWindows, BalanceSheetsFromTheLedgerMenusBalanceOnTheirDay)
{
    // Both menu bars open the same window class; only the form set name tells the report form from
    // the account form.
    for (const auto &[menu, bar, name] : {std::tuple{u"mmenux"_s, u"資產負債表[報告式]"_s, u"passeta"_s},
                                          std::tuple{u"mmenu"_s, u"資產負債表[帳戶式]"_s, u"passetb"_s}}) {
        auto *w = testsupport::openFromMenu<ledger::passet>(menu, bar);
        ASSERT_TRUE(w) << name.toStdString();
        EXPECT_EQ(w->formSetName(), name);
        EXPECT_EQ(w->openedBox()->text(), shown(QDate(2025, 1, 5)));
        // An empty box: its own message.
        testsupport::click(w->dayBox());
        EXPECT_EQ(w->dayBox()->text(), shown(QDate(2025, 1, 20)));
        testsupport::retype(w->dayBox(), QString());
        // Boxes from the first pass of the loop are still counted, so the wait is for one more
        // than there were.
        const int before = boxes.count();
        testsupport::alt('V');
        ASSERT_TRUE(boxes.waitForBoxes(before + 1));
        EXPECT_EQ(boxes.texts().last(), u"請輸入查詢結止日期"_s);
        // The message box took the activation, and keys typed next have to reach the window again.
        testsupport::activate(w);
        typeDate(w->dayBox(), QDate(2025, 1, 31));
        preview(w);
        // Fatal, because with no rows the index of the last one below would wrap round to a huge
        // number.
        ASSERT_FALSE(w->lastTable().rows.empty()) << boxes.texts().join(u'|').toStdString();
        const documents::PrintRows &t = w->lastTable();
        const size_t last = t.rows.size() - 1;
        // The report form has a single column of totals, while the account form carries the
        // liabilities and equity total in its right half.
        const QString total = name == u"passeta"_s ? u"priceb"_s : u"priceb1"_s;
        // Assets 1,220, liabilities 270 (300 less the 30 paid), equity 700 and the unclosed profit of 250.
        EXPECT_EQ(testsupport::printCell(t, last, total), u"1220"_s) << name.toStdString();
        EXPECT_EQ(w->lastValues().value(u"cYear"_s).toString(), u"114"_s);
        // Leaves the window through its own button before the next pass opens the other form from
        // the menu.
        w->printBar()->button(u"exitbtn"_s)->click();
    }
}

} // namespace
