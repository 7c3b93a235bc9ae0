// The books as the clerk drives them: each window opened from its menu bar, its boxes typed, a preview through the
// report output; the continuous ledger stopped by F4 and its empty books, the continuous voucher print's fill, and
// the ledger's adjustment windows as a table of dialog × setting → the file opened or the message.
#include "booksfixture.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/programeditor.h"
#include "framework/reportwindows.h"
#include "ledger/bookwindows.h"
#include "ledger/ledgeradjust.h"
#include "runtime/dates.h"
#include "support/previewtexts.h"
#include "support/printfolders.h"
#include "support/whenopen.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace ledgertest;

namespace {

// The fixture's chart gives general account 1101 two detail accounts with openings of 1,000 and
// 50, and revenue account 4101-000 none. The balances expected below start from these figures:
// 1,050 for the whole of 1101, 1,000 for the cash book. A changed opening therefore changes the
// expected rows of several tests.
class BookWindows : public BooksTest
{
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        testsupport::usePrintFolders(m_program, testsupport::shippedLayouts(u"rp*.json"_s));
        account(u"1101-000"_s, u"現金"_s, "1000");
        account(u"1101-001"_s, u"零用金"_s, "50");
        account(u"4101-000"_s, u"銷貨收入"_s, "0", "0", QString(), u"-"_s);
    }
    // Types a day in the form dtoc gives it, which follows the program's date setting, and then
    // leaves the box with Tab. Leaving matters as well as the text: the history ledger fills its
    // year box when the start date is left.
    static void typeDate(QWidget *box, const QDate &day)
    {
        testsupport::retype(box, runtime::dtoc(day));
        testsupport::key(Qt::Key_Tab);
    }
    // Previews every output of a run (Alt+V), each closed by its exit button; F4 typed into the `stopAt`th.
    int previewAll(QWidget *window, int stopAt = 0)
    {
        // Counts the previews that opened. The count goes up before it is compared, so the first
        // preview is 1 and the default stopAt of 0 never matches: such a run is never stopped.
        int shown = 0;
        testsupport::Pending next;
        // The handler has to be a named std::function because it passes itself on to the wait for
        // the following preview. It refers to the locals of this method, so no wait may outlive
        // the call; the cancel before the return sees to that.
        std::function<void(framework::stdforms *)> onPreview = [&](framework::stdforms *v) {
            ++shown;
            if (shown == stopAt)
                QTest::keyClick(v, Qt::Key_F4);
            // The wait for the next preview is set up before this one is closed, because closing
            // it lets the run go on and the next preview may open at once. In the other order that
            // preview could open with nobody to close it.
            next = testsupport::whenOpen(u"rptview"_s, onPreview);
            v->findChild<QPushButton *>(u"exitbtn"_s)->click();
        };
        // The first wait is in place before Alt+V for the same reason: the run opens its preview
        // in answer to the key.
        next = testsupport::whenOpen(u"rptview"_s, onPreview);
        testsupport::alt('V');
        EXPECT_TRUE(testsupport::activate(window));
        // The wait after the last output is given up: the run has ended.
        next.cancel();
        return shown;
    }
    // The texts of the message boxes add up over a whole test, so a test that expects several
    // messages counts from the number already there.
    testsupport::RealMessageBoxes boxes;
};

// The general code 1101 takes in both detail accounts and leaves out 4101-000. The balance runs
// over the group as one: 1,000 + 50 = 1,050 at the start, less the credit of 20 gives 1,030, plus
// the debit of 300 gives 1,330.
TEST_F(BookWindows, TheLedgerOfGeneral1101FromItsMenuPreviewsItsGroup)
{
    lines(u"ACITEM"_s, {{"A0001", QDate(2025, 1, 3), "1101-001", "0", "20", "零用", 1},
                        {"A0002", QDate(2025, 1, 9), "1101-000", "300", "0", "收現", 1},
                        {"A0002", QDate(2025, 1, 9), "4101-000", "0", "300", "銷貨", 2}});
    auto *w = testsupport::openFromMenu<ledger::pditem>(u"mmenu"_s, u"分類帳"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"分類明細帳查詢"_s);
    // The second choice of the view group swaps the detail code box for the general one. The test
    // waits until the swap shows, since the next step types into the general box.
    testsupport::click(w->viewGroup()->button(2));
    ASSERT_TRUE(testsupport::waitFor([&] { return w->generalBox()->isVisible() && !w->detailBox()->isVisible(); }));
    testsupport::retype(w->generalBox()->text1(), u"1101-000"_s);
    testsupport::key(Qt::Key_Tab);
    // Before any date is typed the start box already offers 3 January, the day of the earliest
    // line; the test then widens the period to the whole month.
    testsupport::click(w->range()->xbeginno());
    EXPECT_EQ(w->range()->xbeginno()->text(), runtime::dtoc(QDate(2025, 1, 3)));
    // With a start of 1 January the opening row carries the day before, 2024-12-31, and the
    // balance up to then.
    typeDate(w->range()->xbeginno(), QDate(2025, 1, 1));
    typeDate(w->range()->xendno(), QDate(2025, 1, 31));
    const QStringList texts = testsupport::previewTexts(w);
    EXPECT_EQ(w->lastLayout(), u"rpditem"_s);
    EXPECT_EQ(rowsOf(w->lastTable(), {u"accdate"_s, u"accno"_s, u"itemno"_s, u"pricea"_s, u"priceb"_s, u"presum"_s}),
              (QStringList{u"2024-12-31|||0|0|1050"_s, u"2025-01-03|A0001|1101-001|0|20|1030"_s,
                           u"2025-01-09|A0002|1101-000|300|0|1330"_s}));
    EXPECT_EQ(w->lastValues().value(u"lnKtype"_s).toString(), u"總科目"_s);
    EXPECT_TRUE(texts.contains(u"上日結餘"_s)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

// A cash voucher line names the account on the other side, so its columns work the opposite way on
// the cash balance: the credit of 500 raises 1,000 to 1,500 and the debit of 300 lowers it to
// 1,200. The opening is that of 1101-000 alone; petty cash, 1101-001, is here just the other side
// of C0002.
TEST_F(BookWindows, TheCashBookFromItsMenuTakesCredit500AndDebit300)
{
    lines(u"CACITEM"_s, {{"C0001", QDate(2025, 3, 2), "4101-000", "0", "500", "收款"},
                         {"C0002", QDate(2025, 3, 3), "1101-001", "300", "0", "付款"}});
    auto *w = testsupport::openFromMenu<ledger::pcashlist>(u"mmenu"_s, u"現金帳"_s);
    ASSERT_TRUE(w);
    // The cash book opens on today's date and not on the dates of its lines, so both ends of the
    // period have to be typed to reach March 2025.
    EXPECT_EQ(w->range()->xbeginno()->text(), runtime::dtoc(runtime::env().now().date()));
    testsupport::click(w->range()->xbeginno());
    typeDate(w->range()->xbeginno(), QDate(2025, 3, 1));
    typeDate(w->range()->xendno(), QDate(2025, 3, 31));
    testsupport::previewTexts(w);
    EXPECT_EQ(w->lastLayout(), u"rpcashlist"_s);
    EXPECT_EQ(rowsOf(w->lastTable(), {u"accno"_s, u"itemname"_s, u"pricea"_s, u"priceb"_s, u"presum"_s}),
              (QStringList{u"||0|0|1000"_s, u"C0001|銷貨收入|0|500|1500"_s, u"C0002|零用金|300|0|1200"_s}));
}

TEST_F(BookWindows, TheCashBookKeepsABalanceOf75_50As76AndGoesOnFromTheUnroundedBalance)
{
    // February's line takes the cash account's opening of 1,000 to 0 before the period.
    lines(u"CACITEM"_s, {{"C0000", QDate(2025, 2, 1), "4101-000", "1000", "0", "付款"},
                         {"C0001", QDate(2025, 3, 2), "4101-000", "0", "75.50", "收款"},
                         {"C0002", QDate(2025, 3, 3), "4101-000", "0.50", "0", "付款"}});
    auto *w = testsupport::openFromMenu<ledger::pcashlist>(u"mmenu"_s, u"現金帳"_s);
    ASSERT_TRUE(w);
    testsupport::click(w->range()->xbeginno());
    typeDate(w->range()->xbeginno(), QDate(2025, 3, 1));
    typeDate(w->range()->xendno(), QDate(2025, 3, 31));
    testsupport::previewTexts(w);
    // 75.50 is kept whole as 76; the next row goes on from 75.50, so 0.50 out leaves 75 (76 − 0.50 would give 76).
    EXPECT_EQ(rowsOf(w->lastTable(), {u"accno"_s, u"memo1"_s, u"pricea"_s, u"priceb"_s, u"presum"_s}),
              (QStringList{u"|上期結餘|0|0|0"_s, u"C0001|收款|0|75.5|76"_s, u"C0002|付款|0.5|0|75"_s}));
    const int presum = w->lastTable().column(u"presum"_s);
    // Looks at the value in the table itself and not at the text rowsOf makes of it: the rounding
    // to 76 is already done in the row the layout gets.
    EXPECT_EQ(w->lastTable().rows.at(1).at(presum).value<engine::Decimal>(), engine::Decimal(76, 0));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

TEST_F(BookWindows, TheHistoryJournalFromItsMenuOrdersByVoucherDateOrByTheLinesEntryDates)
{
    // The two vouchers stand in opposite order by their two dates: H0002 comes first by voucher
    // date (1 March against 5 March) and H0001 first by entry date (2 March against 10 March). The
    // order of the output thus tells which date was used.
    header(u"HACC"_s, "H0001", QDate(2024, 3, 5), QDate(2024, 3, 2));
    header(u"HACC"_s, "H0002", QDate(2024, 3, 1), QDate(2024, 3, 10));
    lines(u"HACITEM"_s, {{"H0001", QDate(2024, 3, 5), "1101-000", "10", "0", "運費", 1, QDate(2024, 3, 2)},
                         {"H0002", QDate(2024, 3, 1), "1101-001", "20", "0", "文具", 1, QDate(2024, 3, 10)}});
    auto *w = testsupport::openFromMenu<ledger::pacc>(u"mmenu"_s, u"歷史日記帳列印"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"歷史日記帳列印"_s);
    EXPECT_FALSE(w->memoBox()) << "the history journal has no memo filter";
    // The period the headers' voucher dates span, shown on opening.
    EXPECT_EQ(w->range()->xbeginno()->text(), runtime::dtoc(QDate(2024, 3, 1)));
    EXPECT_EQ(w->range()->xendno()->text(), runtime::dtoc(QDate(2024, 3, 5)));
    testsupport::previewTexts(w);
    EXPECT_EQ(w->lastLayout(), u"rpacch"_s);
    EXPECT_EQ(rowsOf(w->lastTable(), {u"accno"_s, u"accdate"_s}),
              (QStringList{u"H0002|2024-03-01"_s, u"H0001|2024-03-05"_s}));
    EXPECT_FALSE(w->lastValues().contains(u"nTotpricea"_s)) << "no totals";
    // "依登錄日期": the lines entered in the period, by their own entry dates.
    testsupport::click(w->viewGroup()->button(2));
    testsupport::click(w->range()->xbeginno());
    typeDate(w->range()->xbeginno(), QDate(2024, 3, 1));
    typeDate(w->range()->xendno(), QDate(2024, 3, 31));
    testsupport::previewTexts(w);
    EXPECT_EQ(rowsOf(w->lastTable(), {u"accno"_s, u"indate"_s}),
              (QStringList{u"H0001|2024-03-02"_s, u"H0002|2024-03-10"_s}));
    EXPECT_EQ(w->lastValues().value(u"cPtype"_s).toString(), u"登錄日期"_s);
    testsupport::click(w->range()->xbeginno());
    // An end of 5 March tells the two dates apart once more: both voucher dates lie in the period,
    // but H0002 was entered on 10 March and drops out.
    typeDate(w->range()->xendno(), QDate(2024, 3, 5));
    testsupport::previewTexts(w);
    EXPECT_EQ(rowsOf(w->lastTable(), {u"accno"_s}), QStringList{u"H0001"_s});
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

TEST_F(BookWindows, TheHistoryLedgerFromItsMenuTakesItsYearAndRefusesAcrossYearsAndABlankCode)
{
    // The history chart is kept by year, and 0113 is the era year of 2024 (2024 − 1911 = 113). Its
    // opening of 500 and January's 100 make the 600 of the first row; then 600 + 50 = 650 and 650
    // − 30 = 620.
    add(u"HITEMS"_s, {{u"itemyear"_s, u"0113"_s}, {u"itemno"_s, u"1101-000"_s}, {u"remaina"_s, dec("500")}});
    lines(u"HACITEM"_s, {{"H0001", QDate(2024, 1, 5), "1101-000", "100", "0", "一月"},
                         {"H0002", QDate(2024, 3, 10), "1101-000", "50", "0", "三月"},
                         {"H0003", QDate(2024, 6, 20), "1101-000", "0", "30", "六月"},
                         {"H0004", QDate(2024, 7, 1), "1101-000", "999", "0", "七月"}});
    auto *w = testsupport::openFromMenu<ledger::pditem>(u"mmenu"_s, u"歷史分類帳列印"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"歷史分類明細帳查詢"_s);
    testsupport::retype(w->detailBox()->text1(), u"1101-000"_s);
    testsupport::key(Qt::Key_Tab);
    testsupport::click(w->range()->xbeginno());
    // The period starts and ends on the very days of H0002 and H0003, so both ends are shown to
    // count as inside it. July's 999 lies after the end and must not reach the balance.
    typeDate(w->range()->xbeginno(), QDate(2024, 3, 10));
    typeDate(w->range()->xendno(), QDate(2024, 6, 20));
    EXPECT_EQ(w->yearBox()->text(), u"0113"_s) << "the start's era year, filled on leaving it";
    testsupport::previewTexts(w);
    EXPECT_EQ(w->lastLayout(), u"rpditemH"_s);
    // The year's chart opening and the year's earlier lines from 1 January.
    EXPECT_EQ(rowsOf(w->lastTable(), {u"accdate"_s, u"accno"_s, u"pricea"_s, u"priceb"_s, u"presum"_s}),
              (QStringList{u"2024-03-09||0|0|600"_s, u"2024-03-10|H0002|50|0|650"_s, u"2024-06-20|H0003|0|30|620"_s}));
    // Across two years, then a blank code: the message, and nothing output.
    struct Refused
    {
        QString code;
        QDate from, to;
        QString message;
    };
    // Each case breaks one rule and keeps the other: the first has a valid code but runs from 2024
    // into 2025, the second stays within 2024 but has no code.
    const Refused refused[] = {
        {u"1101-000"_s, QDate(2024, 12, 1), QDate(2025, 1, 31), u"歷史分類帳不可跨年"_s},
        {QString(), QDate(2024, 3, 1), QDate(2024, 3, 31), u"科目代號不可空白,請輸入!!"_s},
    };
    for (const Refused &r : refused) {
        // Typed keys and Alt+V go to the active window, so the ledger is made active again after
        // the preview and after the first refusal's message.
        ASSERT_TRUE(testsupport::activate(w));
        testsupport::retype(w->detailBox()->text1(), r.code);
        testsupport::key(Qt::Key_Tab);
        testsupport::click(w->range()->xbeginno());
        typeDate(w->range()->xbeginno(), r.from);
        typeDate(w->range()->xendno(), r.to);
        // Taken before Alt+V, so that the wait below is for one more box than before and an
        // earlier refusal's message can't satisfy it.
        const qsizetype before = boxes.texts().size();
        testsupport::alt('V');
        ASSERT_TRUE(boxes.waitForBoxes(int(before) + 1)) << r.message.toStdString();
        EXPECT_EQ(boxes.texts().last().trimmed(), r.message);
        // The preview above left three rows in the table; finding it empty shows that a refused
        // run doesn't keep the rows of the run before.
        EXPECT_TRUE(w->lastTable().rows.empty()) << r.message.toStdString();
    }
}

TEST_F(BookWindows, TheContinuousLedgerStopsOnF4AndLeavesOutEmptyBooksWhenAsked)
{
    for (int i = 1; i <= 10; ++i) {
        // The number is padded to two digits, giving 2101-000 to 2110-000, so the codes sort in
        // the order of their numbers. Each account gets one line of 1, on a day of its own.
        const QString code = u"21%1-000"_s.arg(i, 2, 10, QChar(u'0'));
        account(code, u"科目"_s + QString::number(i));
        add(u"ACITEM"_s, {{u"accno"_s, u"A%1"_s.arg(i)},
                          {u"accdate"_s, QDate(2025, 1, i)},
                          {u"itemno"_s, code},
                          {u"pricea"_s, dec("1")}});
    }
    // The eleventh book has an opening balance of 5 and no lines. It sorts last, which makes it
    // the one the final check of this test looks at.
    account(u"2199-000"_s, u"無交易"_s, "5");
    auto *w = testsupport::openFromMenu<ledger::pditem1>(u"mmenu"_s, u"連續分類帳"_s);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->detailRange()->xbeginno()->text().isEmpty());
    EXPECT_EQ(w->range()->xbeginno()->text(), runtime::dtoc(QDate(2025, 1, 1)));
    // The range from 2101-000 to 2199-000 holds the eleven accounts made here and leaves out the
    // fixture's own 1101 and 4101 accounts.
    testsupport::retype(w->detailRange()->xbeginno(), u"2101-000"_s);
    testsupport::key(Qt::Key_Tab);
    testsupport::retype(w->detailRange()->xendno(), u"2199-000"_s);
    testsupport::key(Qt::Key_Tab);
    // F4 while the third of eleven is output: the third completes, the fourth is never made.
    EXPECT_EQ(previewAll(w, 3), 3);
    ASSERT_EQ(w->outputs().size(), 3u);
    EXPECT_EQ(w->outputs().back().run.values.value(u"nRecno"_s).toInt(), 3);
    // The total stays at the eleven books chosen, although the run was stopped after the third.
    EXPECT_EQ(w->outputs().back().run.values.value(u"nTotrecno"_s).toInt(), 11);
    // "不印空帳" leaves out the book of the opening row alone; "月份小計" prints through rpditem3.
    mark(250, "1");
    testsupport::click(w->monthly());
    EXPECT_EQ(previewAll(w), 10);
    ASSERT_EQ(w->outputs().size(), 10u);
    EXPECT_EQ(w->outputs().back().layout, u"rpditem3"_s);
    mark(250, "0");
    // A second click takes the tick off again. With setting 250 back at 0 the empty book returns,
    // so the count goes from 10 to 11 and the layout back to rpditem.
    testsupport::click(w->monthly());
    EXPECT_EQ(previewAll(w), 11);
    EXPECT_EQ(w->outputs().back().layout, u"rpditem"_s);
    EXPECT_EQ(rowsOf(w->outputs().back().run.table, {u"memo"_s, u"presum"_s}), QStringList{u"上日結餘|5"_s});
}

TEST_F(BookWindows, TheContinuousVoucherPrintFillsEachVoucherAsTheSinglePrintDoes)
{
    const auto voucher = [&](const char *accno, int count) {
        header(u"ACC"_s, accno, QDate(2025, 1, 5), QDate(2025, 1, 5));
        for (int n = count; n >= 1; --n) // stored last line first: printed in line order
            put(u"ACITEM"_s, {accno, QDate(2025, 1, 5), "1101-000", "1", "0", "", n});
    };
    // Thirteen lines run over a page of ten and ten lines fill one exactly, which covers both a
    // voucher that needs filling and one that doesn't.
    voucher("A0001", 13);
    voucher("A0002", 10);
    auto *w = testsupport::openFromMenu<ledger::ppriacc>(u"mmenu"_s, u"傳票連續列印處理"_s);
    ASSERT_TRUE(w);
    // The window opens with the first and last voucher numbers filled in, so both vouchers are
    // printed without typing a range.
    EXPECT_EQ(w->numbers()->xbeginno()->text().trimmed(), u"A0001"_s);
    EXPECT_EQ(w->numbers()->xendno()->text().trimmed(), u"A0002"_s);
    // Under format 0 a voucher is filled up to whole pages of ten rows: 13 lines become 20 rows,
    // and the row after the last line says that the rest is blank. Under format 3 the 13 rows stay
    // as they are. The page count is 2 both times.
    for (const char *format : {"0", "3"}) {
        mark(244, format);
        EXPECT_EQ(previewAll(w), 2) << format;
        ASSERT_EQ(w->outputs().size(), 2u);
        const auto &first = w->outputs().at(0);
        const bool a4 = QString::fromLatin1(format) == u"3"_s;
        EXPECT_EQ(first.layout, a4 ? u"rpaccfmta4"_s : u"rpaccfmt"_s);
        EXPECT_EQ(first.run.table.rows.size(), a4 ? 13u : 20u);
        // Rows count from 0, so 13 is the row after the thirteenth line. In the A4 table there is
        // no such row, and the cell reads as empty.
        EXPECT_EQ(testsupport::printCell(first.run.table, 13, u"memo"_s),
                  a4 ? QString() : u"***   以   下   空   白   ***"_s);
        EXPECT_EQ(first.run.values.value(u"nTotrecno"_s).toInt(), 13);
        EXPECT_EQ(first.run.values.value(u"nTotalpage"_s).toInt(), 2);
        EXPECT_EQ(testsupport::printCell(first.run.table, 2, u"line_no"_s), u"3"_s);
        // A voucher of exactly ten lines gets no filling and no blank-rest row under either
        // format.
        EXPECT_EQ(w->outputs().at(1).run.table.rows.size(), 10u);
    }
}

TEST_F(BookWindows, TheJournalSaysNoDataAndTheMemoSearchHandsOverItsLines)
{
    header(u"ACC"_s, "A0001", QDate(2025, 1, 5), QDate(2025, 1, 5));
    // The current line and the history line have different memos. The journal finds nothing for
    // the history's memo and says so, which shows that it reads the current vouchers alone; the
    // memo search at the end finds that same history line.
    put(u"ACITEM"_s, {"A0001", QDate(2025, 1, 5), "1101-000", "1", "0", "文具"});
    put(u"HACITEM"_s, {"H0001", QDate(2024, 1, 5), "1101-000", "1", "0", "運費"});
    auto *journal = testsupport::openFromMenu<ledger::pacc>(u"mmenu"_s, u"日記帳"_s);
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->range()->xbeginno()->text(), runtime::dtoc(QDate(2025, 1, 5)));
    testsupport::retype(journal->memoBox(), u"運費"_s);
    testsupport::alt('V');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last(), u"無資料"_s);
    ASSERT_TRUE(testsupport::activate(journal));
    testsupport::retype(journal->memoBox(), QString());
    testsupport::previewTexts(journal);
    EXPECT_EQ(journal->lastLayout(), u"rpacc"_s);
    EXPECT_EQ(journal->lastTable().rows.size(), 1u);
    journal->printBar()->button(u"exitbtn"_s)->click();

    auto *memo = testsupport::openFromMenu<ledger::pdmemo>(u"mmenu"_s, u"歷史傳票摘要查詢"_s);
    ASSERT_TRUE(memo);
    // One character of the two-character memo is enough: the search matches a part of the text.
    testsupport::retype(memo->memoBox(), u"運"_s);
    testsupport::previewTexts(memo);
    EXPECT_EQ(rowsOf(memo->lastTable(), {u"accno"_s, u"memo"_s}), QStringList{u"H0001|運費"_s});
}

TEST_F(BookWindows, EachAdjustmentWindowOpensItsLayoutOrTellsWhatIsMissing)
{
    QStringList edited;
    // The hook stands in for the program editor and notes the name of the file it is asked to
    // open. It refers to a local list, so it has to be taken out again before the test ends.
    framework::setProgramEditor([&](const QString &path) { edited << QFileInfo(path).fileName(); });
    testsupport::ScopedMessageUi ui;
    const struct
    {
        // The dialog's name, then the values of settings 244 and 253. In the cases 244 picks the
        // form of the voucher print (2 gives the a5 layout, 3 the a4 one, a blank the plain one),
        // while 253 at 1 picks rpacc2, rptrial2 or rpditem2. The cash voucher, history ledger and
        // cash book layouts stay the same whatever the two say.
        const char *dialog, *format244, *paper253;
        int item;
        // Ticks the window's first check box, so a case that sets it needs a window that has one.
        // For scr_pditem1 the tick wins over setting 253: rpditem3 is opened and not rpditem2.
        bool tick;
        QString opened; // the file edited, or the message
    } cases[] = {
        {"scr_acc", "2", "0", 1, false, u"rpaccfmta5.json"_s},
        {"scr_acc", "7", "0", 1, false, QString()},
        {"scr_pcashacc", "7", "0", 1, false, u"rpcashaccfmt.json"_s},
        {"scr_ppriacc", "3", "0", 1, false, u"rpaccfmta4.json"_s},
        {"scr_ppriacc", " ", "0", 1, false, u"rpaccfmt.json"_s},
        {"scr_pacc", "0", "0", 1, false, u"rpacc.json"_s},
        {"scr_pacc", "0", "1", 1, false, u"rpacc2.json"_s},
        {"scr_ptrial", "0", "1", 1, false, u"rptrial2.json"_s},
        {"scr_pditem", "0", "0", 1, false, u"rpditem.json"_s},
        {"scr_pditem1", "0", "1", 1, false, u"rpditem2.json"_s},
        {"scr_pditem1", "0", "1", 1, true, u"rpditem3.json"_s},
        {"scr_pditemh", "0", "1", 1, false, u"rpditemH.json"_s},
        {"scr_pcashlist", "0", "1", 1, false, u"rpcashlist.json"_s},
        {"scr_items", "0", "0", 2, false, u"S欄位名稱調整檔(%1/scr_items.js),不存在"_s},
        {"scr_hacc", "0", "0", 1, false, u"S欄位名稱調整檔(%1/scr_hacc.js),不存在"_s},
        {"scr_pdmemo", "0", "0", 3, false, u"S匯出檔(%1/ex_pdmemo.js),不存在"_s},
        {"scr_pitems", "0", "0", 3, false, u"S匯出檔(%1/ex_pitems.js),不存在"_s},
    };
    const QString prg = m_program.filePath(u"prg"_s);
    for (const auto &c : cases) {
        // Both settings are written before the window is created, and anew for each case, so none
        // takes over the values of the case before.
        mark(244, c.format244);
        mark(253, c.paper253);
        auto *w = qobject_cast<documents::AdjustWindow *>(framework::createWindow(QString::fromLatin1(c.dialog)));
        ASSERT_TRUE(w) << c.dialog;
        // The window is opened with the dialog's name without its first four characters, "scr_":
        // scr_pacc is opened for pacc.
        ASSERT_TRUE(w->open({QString::fromLatin1(c.dialog).mid(4)})) << c.dialog;
        w->items()->button(c.item)->click();
        if (c.tick)
            w->checks().value(0)->setChecked(true);
        // Cleared after the item is chosen and just before the confirming clicks, so that what is
        // counted comes from those two clicks.
        edited.clear();
        ui.reset();
        // OK twice: the chosen item twice, the window still open.
        w->confirmButton()->click();
        w->confirmButton()->click();
        // The place marker is filled with the program's prg folder. Texts without one are left
        // alone, since arg() warns when it finds no marker to replace.
        const QString expected = c.opened.contains(u'%') ? c.opened.arg(prg) : c.opened;
        // The expected text decides what is checked: a name ending in .json must have reached the
        // editor twice, an empty one means that no file was opened, and anything else is a message
        // shown twice.
        if (c.opened.endsWith(u".json"_s) || c.opened.isEmpty())
            EXPECT_EQ(edited, (c.opened.isEmpty() ? QStringList{} : QStringList{expected, expected})) << c.dialog;
        else
            EXPECT_EQ(ui.texts(), (QStringList{expected, expected})) << c.dialog;
        EXPECT_TRUE(w->isVisible()) << c.dialog;
        w->release();
    }
    // The history voucher print's dialog opens on the caption program, its report item hidden.
    auto *phacc = qobject_cast<documents::AdjustWindow *>(framework::createWindow(u"scr_phacc"_s));
    ASSERT_TRUE(phacc && phacc->open({u"phacc"_s}));
    EXPECT_EQ(phacc->items()->value(), 2);
    EXPECT_TRUE(phacc->items()->button(1)->isHidden());
    phacc->release();
    framework::setProgramEditor({});
}

} // namespace
