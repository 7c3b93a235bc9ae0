// The clerk's walks through the purchase-side posting runs by keys, opened from the menu: `inpacc` with two suppliers,
// a two-part purchase loaded at the purchase side's tax, posted per supplier under head letter "B", a line inserted
// into one voucher refused until taken out again, the purchase window then refusing the delete; `inpbacc` converting
// a return at rate 0; `cashoacc` loading by billing month and forming a voucher per supplier and month; and the three
// windows' answers to a search.

#include "postingfixture.h"

#include "documents/docsearchwindows.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "framework/xbrowse.h"
#include "posting/postingrunwindow.h"
#include "purchasing/input.h"
#include "purchasing/purchasingwindows.h"
#include "runtime/dates.h"
#include "support/storedrows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace postingtest {
namespace {

using Line = posting::postingrun;

// Walks the three purchase-side runs through the real menu, keys and message boxes, then compares
// the stored rows. SetUp puts in the suppliers, accounts and templates they share; each test adds
// its own documents and any marks that differ before it opens the window. The expected numbers,
// tax and totals all follow from these few rows, so a change to SetUp reaches every test here.
class PurchaseRunWalk : public PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // The inpacc walk ends by opening the purchase window from the menu, so the purchasing
        // windows are registered along with the posting ones.
        purchasing::registerWindows();
        // Clock and working date are pinned to the same day. Voucher numbers carry the era year
        // and month, so the expected A1403... and B1403... numbers hold only with these dates.
        runtime::env().setClock([] { return QDateTime(QDate(2025, 3, 15), QTime(9, 0)); });
        runtime::env()._xtoday = QDate(2025, 3, 15);
        testsupport::mark(u'1', 31, u"0"_s);  // era dates: March 2025 is March of 114
        testsupport::mark(u'1', 252, u"0"_s); // whole amounts
        testsupport::mark(u'3', 243, u"0"_s); // head letter, year and month, four digits
        testsupport::mark(u'4', 31, u" "_s);
        testsupport::mark(u'4', 241, u"0"_s);
        add(u"SUP"_s, {{u"supno"_s, u"S001"_s}, {u"supname"_s, u"大同公司股份"_s}});
        add(u"SUP"_s, {{u"supno"_s, u"S002"_s}, {u"supname"_s, u"東元"_s}});
        // Only S001 has accounts of its own. Its payable line therefore moves from the template's
        // 2144-000 to 2144-001.
        add(u"SUPITEM"_s, {{u"supno"_s, u"S001"_s}, {u"itemno1"_s, u"2144-001"_s}, {u"itemno2"_s, u"2141-001"_s}});
        for (const auto &[itemno, name] : {std::pair{u"5111-000"_s, u"進貨"_s},
                                           {u"1144-000"_s, u"進項稅額"_s},
                                           {u"2144-000"_s, u"應付帳款"_s},
                                           {u"2144-001"_s, u"應付帳款-大同"_s},
                                           {u"1111-000"_s, u"現金"_s},
                                           {u"2141-000"_s, u"應付票據"_s}})
            add(u"ITEMS"_s, {{u"itemno"_s, itemno}, {u"itemname"_s, name}});
        // inpacc proposes template 02 and inpbacc 03, with the same lines in both. Source 1 is the
        // amount and 2 the tax, both debited; 3 is the total, credited. A document of 100 and 5
        // thus balances at 105.
        for (const QString &code : {u"02"_s, u"03"_s}) {
            add(u"MODEL"_s, {{u"modelno"_s, code}, {u"mname"_s, u"進貨"_s}});
            templateLine(code, 1, u"5111-000"_s, 1, 0);
            templateLine(code, 2, u"1144-000"_s, 2, 0);
            templateLine(code, 3, u"2144-000"_s, 0, 3, true);
        }
        // Payments: the payable debited with the total settled, cash credited, the rest (code 21) to notes payable.
        add(u"MODEL"_s, {{u"modelno"_s, u"06"_s}, {u"mname"_s, u"付款"_s}});
        // The last argument is the text that opens the memo of the line. For F0002 the three lines
        // give 500 debited against 100 cash and 400 notes.
        templateLine(u"06"_s, 1, u"2144-000"_s, 3, 0, true, u"付款"_s);
        templateLine(u"06"_s, 2, u"1111-000"_s, 0, 4);
        templateLine(u"06"_s, 3, u"2141-000"_s, 0, 21);
    }
    // Adds a purchase or a purchase return, whose tables share these columns. The total is always
    // amount plus tax, so a stored document is consistent before any recomputing. No exchange rate
    // is written, which the test of the return at rate 0 relies on.
    void document(const QString &table, const QString &no, const QString &sup, const QDate &date, int taxmark,
                  int amount, int tax, const QString &curtype = QString())
    {
        add(table, {{u"tradeno"_s, no},
                    {u"supno"_s, sup},
                    {u"tradedate"_s, date},
                    {u"taxmark"_s, dec(taxmark)},
                    {u"amount"_s, dec(amount)},
                    {u"tax"_s, dec(tax)},
                    {u"tamount"_s, dec(amount + tax)},
                    {u"curtype"_s, curtype}});
    }
    // Every payment belongs to S001, so only the billing month can separate the vouchers. The
    // month is passed apart from the date because the two may differ: F0003 is dated in March but
    // billed in 1404.
    void payment(const QString &no, const QString &month, const QDate &date, int cash, int cheques)
    {
        add(u"CASHOUT"_s, {{u"cashino"_s, no},
                           {u"supno"_s, u"S001"_s},
                           {u"datadate"_s, date},
                           {u"monthsec"_s, month},
                           {u"cashpay"_s, dec(cash)},
                           {u"checkpay"_s, dec(cheques)},
                           {u"totpay"_s, dec(cash + cheques)}});
    }
    // Gives the rows as one string, fields joined by colons and rows by blanks. The expected
    // strings follow the order in which the rows were added, so P0002 stands before P0001, and an
    // empty field leaves nothing before or after its colon.
    std::string stored(const QString &table, const QStringList &fields)
    {
        return testsupport::storedRows(db(), table, fields);
    }
    // The document list as shown: number, tick.
    static QStringList listed(posting::postingrun *w, const QString &numberField = u"tradeno"_s)
    {
        QStringList rows;
        framework::CursorModel *m = w->documentGrid()->model();
        // Rows are taken in the order shown, so comparing the result checks the sorting of the
        // load as well as its contents.
        for (int r = 0; r < m->rowCount(); ++r)
            rows << m->text(r, w->listColumn(numberField)).trimmed() + u":"_s +
                        (m->value(r, u"tranmark"_s).toBool() ? u"1"_s : u"0"_s);
        return rows;
    }
    // An amount of the document list, in whole units.
    static QString cell(posting::postingrun *w, int row, const QString &field)
    {
        // Reads the value behind the cell rather than its text, so the number of decimals on
        // display does not matter here.
        return w->documentGrid()->model()->value(row, field).value<engine::Decimal>().toString(0);
    }
    static QString line(posting::postingrun *w, int row, int column)
    {
        // This is the text as displayed, so amounts compare with their decimals, as in "105.00".
        return w->voucherGrid()->model()->text(row, column).trimmed();
    }
    static void showPage(posting::postingrun *w, int page)
    {
        // The tab itself is clicked, as the clerk would do, and the wait keeps later clicks from
        // reaching controls on a page not yet in front. A failed ASSERT here leaves only this
        // helper; the calling test runs on.
        QTabBar *bar = w->pages()->tabBar();
        testsupport::click(bar, bar->tabRect(page).center());
        ASSERT_TRUE(testsupport::waitFor([w, page] { return w->pages()->currentIndex() == page; }));
    }
    // New, the documents' range from the first of the month, the load.
    static void newAndLoad(posting::postingrun *w)
    {
        testsupport::alt('A');
        ASSERT_EQ(w->pcondflag(), framework::CondAdding);
        // Only the start of the range is typed; its end stays as New sets it. Return takes the
        // cursor out of the box so that the date is entered before the load is clicked.
        testsupport::retype(w->findChild<framework::getkey *>(u"bdate"_s)->text1(), runtime::dtoc(QDate(2025, 3, 1)));
        testsupport::key(Qt::Key_Return);
        testsupport::click(w->loadButton());
    }
    static void tickAll(posting::postingrun *w) { testsupport::click(w->tickAllButton()); }
    // The button's index is also what is stored as trantype: 3 groups by supplier, and in cashoacc
    // by billing month too. It is chosen before generating, since it decides how the lines are
    // grouped.
    void kind(posting::postingrun *w, int k)
    {
        testsupport::click(w->findChild<framework::opkey *>(u"trantype"_s)->button(k));
    }
    // An answer is queued before the key that brings up its box, because the box holds up the key
    // press until it is closed. The texts accumulate, hence the checks on the last one.
    testsupport::RealMessageBoxes boxes;
};

TEST_F(PurchaseRunWalk, InpaccPostsPerSupplierUnderHeadLetterBAndRefusesALineThatUnbalancesAVoucher)
{
    testsupport::mark(u'2', 347, u"1"_s); // two-part invoices recomputed
    // Replaces the blank from SetUp, under which vouchers are headed "A" as in the other two runs.
    testsupport::mark(u'4', 31, u"!"_s);
    testsupport::mark(u'4', 32, u"B"_s);
    // The earlier document belongs to the higher supplier code. Order by date in the list and
    // order by supplier in the vouchers are therefore opposite, and neither can pass for the
    // other.
    document(u"INP"_s, u"P0002"_s, u"S002"_s, QDate(2025, 3, 10), 2, 200, 10); // two-part, 210
    document(u"INP"_s, u"P0001"_s, u"S001"_s, QDate(2025, 3, 12), 1, 100, 5);
    auto *w = testsupport::openFromMenu<posting::postingrun>(u"mmenu"_s, u"進貨轉帳處理"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"進貨資料轉帳管理系統"_s);
    newAndLoad(w);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"C00001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"modelno"_s).trimmed(), u"02"_s);
    ASSERT_EQ(listed(w), (QStringList{u"P0002:0"_s, u"P0001:0"_s}));
    // The purchase side's two-part tax: five per cent of 210, rounded: 11, and 199.
    EXPECT_EQ(cell(w, 0, u"tax"_s), u"11"_s);
    EXPECT_EQ(cell(w, 0, u"amount"_s), u"199"_s);
    EXPECT_EQ(cell(w, 0, u"tamount"_s), u"210"_s);
    tickAll(w);
    // 11 recomputed plus 5 as stored; the tax of 10 entered on P0002 would have given 15.
    EXPECT_EQ(testsupport::boxText(w, u"taxt"_s), u"16"_s);

    showPage(w, 1);
    kind(w, 3);
    testsupport::click(w->generateButton());
    // Two suppliers with three template lines each.
    ASSERT_EQ(w->voucherGrid()->model()->rowCount(), 6);
    // Per supplier, the lower code first: S001's lines on its own payable account.
    EXPECT_EQ(line(w, 0, Line::ColMemo), u"大同公司-P0001"_s);
    EXPECT_EQ(line(w, 2, Line::ColItemno), u"2144-001"_s);
    EXPECT_EQ(line(w, 3, Line::ColMemo), u"東元    -P0002"_s);

    // A line inserted into S001's voucher with a debit of 5: refused before any number, still adding.
    framework::sgrid *grid = w->voucherGrid()->grid1();
    // The new line goes in below the current one, so row 0 is made current first and the insertion
    // lands at row 1.
    testsupport::clickCell(grid, 0, Line::ColMemo);
    testsupport::click(w->voucherGrid()->scmdbtn1());
    ASSERT_EQ(w->voucherGrid()->model()->rowCount(), 7);
    EXPECT_EQ(line(w, 1, Line::ColLineNo), u"2"_s) << "numbered within its voucher";
    testsupport::clickCell(grid, 1, Line::ColItemno);
    testsupport::enter(u"1144-000"_s);
    testsupport::clickCell(grid, 1, Line::ColDebit);
    testsupport::enter(u"5"_s);
    // 315 plus the new 5. S001's voucher now has debits of 110 against credits of 105.
    ASSERT_TRUE(testsupport::waitFor([w] { return testsupport::boxText(w, u"tpricea"_s) == u"320"_s; }))
        << testsupport::boxText(w, u"tpricea"_s).toStdString();
    testsupport::alt('S');
    EXPECT_EQ(boxes.texts().last(), u"借貸金額不平衡"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    // Two counters could have moved: the voucher number in SEQNO and the transfer number in
    // TSEQNO. Both are checked.
    EXPECT_EQ(count(u"SELECT count(*) FROM SEQNO"_s), 0) << "no number drawn";
    EXPECT_EQ(count(u"SELECT count(*) FROM TSEQNO WHERE trim(inpseqno) <> ''"_s), 0);

    // Deleted again, the totals follow; saved: two vouchers B14030001 (S001) and B14030002 (S002).
    testsupport::clickCell(grid, 1, Line::ColMemo);
    testsupport::click(w->voucherGrid()->scmdbtn2());
    ASSERT_EQ(w->voucherGrid()->model()->rowCount(), 6);
    EXPECT_EQ(testsupport::boxText(w, u"tpricea"_s), u"315"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    // Numbers follow the supplier order of the vouchers, so P0001 gets the first although it was
    // loaded second.
    EXPECT_EQ(stored(u"INP"_s, {u"tradeno"_s, u"accno"_s}), "P0002:B14030002 P0001:B14030001");
    EXPECT_EQ(stored(u"ACC"_s, {u"accno"_s, u"supno"_s, u"tpricea"_s, u"acsource"_s}),
              "B14030001:S001:105:進貨轉帳 B14030002:S002:210:進貨轉帳");
    // The transfer keeps the recomputed tax of 11 for P0002, not the 10 entered.
    EXPECT_EQ(stored(u"INPACC1"_s, {u"tradeno"_s, u"tax"_s, u"accno"_s}), "P0002:11:B14030002 P0001:5:B14030001");
    EXPECT_EQ(stored(u"INPACC"_s, {u"tranno"_s, u"trantype"_s, u"taxt"_s}), "C00001:3:16");
    EXPECT_EQ(stored(u"TSEQNO"_s, {u"inpseqno"_s}), "C00001");
    w->release();

    // The purchase window refuses to delete the posted P0001.
    auto *inp = testsupport::openFromMenu<purchasing::input>(u"mmenu"_s, u"進貨資料管理系統"_s);
    ASSERT_TRUE(inp);
    testsupport::answerSearch(u"P0001"_s);
    testsupport::alt('R');
    ASSERT_EQ(inp->numberBox()->value().trimmed(), u"P0001"_s);
    boxes.answer({{Qt::Key_Return}});
    testsupport::alt('D');
    EXPECT_EQ(boxes.texts().last().trimmed(), u"此進貨單已沖帳或已轉帳,不可刪除"_s);
    EXPECT_EQ(stored(u"INP"_s, {u"tradeno"_s}), "P0002 P0001");
}

TEST_F(PurchaseRunWalk, InpbaccConvertsAReturnAtRateZeroAtOne)
{
    testsupport::mark(u'4', 247, u"1"_s);
    document(u"INPBACK"_s, u"R0001"_s, u"S001"_s, QDate(2025, 3, 10), 1, 100, 5, u"USD"_s);
    auto *w = testsupport::openFromMenu<posting::postingrun>(u"mmenu"_s, u"進退轉帳處理"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"進貨退出資料轉帳管理系統"_s);
    EXPECT_TRUE(w->voucherGrid()->scmdbtn1()->isHidden()) << "no line is inserted by hand";
    newAndLoad(w);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"D00001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"modelno"_s).trimmed(), u"03"_s);
    ASSERT_EQ(listed(w), QStringList{u"R0001:0"_s});
    tickAll(w);
    showPage(w, 1);
    testsupport::click(w->generateButton());
    ASSERT_EQ(w->voucherGrid()->model()->rowCount(), 3);
    // The blanks are part of the check: after the currency come two blanks and the rate
    // right-aligned in ten places. The missing rate appears as 1.0000, which leaves the total at
    // 105.
    EXPECT_EQ(line(w, 0, Line::ColMemo), u"大同公司-R0001       USD      1.0000"_s);
    EXPECT_EQ(line(w, 2, Line::ColCredit), u"105.00"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"INPBACK"_s, {u"tradeno"_s, u"accno"_s}), "R0001:A14030001");
    EXPECT_EQ(stored(u"ACC"_s, {u"accno"_s, u"tpricea"_s, u"acsource"_s}), "A14030001:105:進退轉帳");
    // The return draws on a counter of its own; the one for purchases stays empty.
    EXPECT_EQ(stored(u"TSEQNO"_s, {u"inpseqno"_s, u"inpbseqno"_s}), ":D00001");
}

TEST_F(PurchaseRunWalk, CashoaccLoadsByBillingMonthAndFormsAVoucherPerSupplierAndMonth)
{
    payment(u"F0002"_s, u"1403"_s, QDate(2025, 3, 10), 100, 400);
    payment(u"F0001"_s, u"1403"_s, QDate(2025, 3, 12), 50, 0);
    payment(u"F0003"_s, u"1404"_s, QDate(2025, 3, 13), 70, 0);
    auto *w = testsupport::openFromMenu<posting::postingrun>(u"mmenu"_s, u"付款沖帳轉帳"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"應付沖帳資料轉帳管理系統"_s);
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(w->numberBox()->value().trimmed(), u"F00001"_s);
    EXPECT_EQ(testsupport::boxText(w, u"modelno"_s).trimmed(), u"06"_s);
    testsupport::retype(w->findChild<framework::getkey *>(u"bdate"_s)->text1(), runtime::dtoc(QDate(2025, 3, 1)));
    testsupport::key(Qt::Key_Return);
    // One billing month: only its payment.
    testsupport::retype(w->findChild<framework::getkey *>(u"monthsec"_s)->text1(), u"1404"_s);
    testsupport::key(Qt::Key_Return);
    testsupport::click(w->loadButton());
    // All three payments fall within the dates, so the month alone keeps out the other two.
    EXPECT_EQ(listed(w, u"cashino"_s), QStringList{u"F0003:0"_s});
    // Every month.
    testsupport::retype(w->findChild<framework::getkey *>(u"monthsec"_s)->text1(), QString());
    testsupport::key(Qt::Key_Return);
    testsupport::click(w->loadButton());
    ASSERT_EQ(listed(w, u"cashino"_s), (QStringList{u"F0002:0"_s, u"F0001:0"_s, u"F0003:0"_s}));
    tickAll(w);
    EXPECT_EQ(testsupport::boxText(w, u"checktot"_s), u"400"_s);
    EXPECT_EQ(testsupport::boxText(w, u"paytot"_s), u"620"_s);

    showPage(w, 1);
    kind(w, 3);
    testsupport::click(w->generateButton());
    // The month 1403 joins F0002 and F0001 into 550 debited, 150 cash and 400 notes. The month
    // 1404 gives 70 and 70; nothing is left for notes payable, so it has two lines.
    ASSERT_EQ(w->voucherGrid()->model()->rowCount(), 5);
    EXPECT_EQ(line(w, 0, Line::ColMemo), u"付款大同公司1403-F0002"_s);
    EXPECT_EQ(line(w, 2, Line::ColCredit), u"400.00"_s) << "code 21: the total less the cash";
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(u"CASHOUT"_s, {u"cashino"_s, u"accno"_s}), "F0002:A14030001 F0001:A14030001 F0003:A14030002");
    // A joined voucher carries the number of its first payment, F0002, and the sum 500 + 50.
    EXPECT_EQ(stored(u"ACC"_s, {u"accno"_s, u"tradeno"_s, u"tpricea"_s, u"acsource"_s}),
              "A14030001:F0002:550:付沖轉帳 A14030002:F0003:70:付沖轉帳");
    EXPECT_EQ(stored(u"CASHOACC"_s, {u"tranno"_s, u"cashtot"_s, u"paytot"_s}), "F00001:220:620");
}

// What each run does with the search's answers, standing on its second transfer: a cancel leaves it there; a list
// quit (ten blanks) leaves the purchase run there and stands the other two on their first transfer.
TEST_F(PurchaseRunWalk, ASearchAnswerOfBlanksLeavesInpaccAndStandsTheOthersOnTheirFirst)
{
    // The runs differ here only in menu entry, table, head letter and what a blank answer does.
    const struct
    {
        const char16_t *menu;
        const char16_t *table;
        QChar head;
        bool blankShowsFirst;
    } runs[] = {{u"進貨轉帳處理", u"INPACC", u'C', false},
                {u"進退轉帳處理", u"INPBACC", u'D', true},
                {u"付款沖帳轉帳", u"CASHOACC", u'F', true}};
    for (const auto &r : runs) {
        const QString table = QString::fromUtf16(r.table);
        SCOPED_TRACE(table.toStdString());
        // Both transfers are stored before the window opens, since it stands on the first one from
        // the start.
        add(table, {{u"tranno"_s, r.head + u"00001"_s}, {u"datadate"_s, QDate(2025, 3, 1)}});
        add(table, {{u"tranno"_s, r.head + u"00002"_s}, {u"datadate"_s, QDate(2025, 3, 2)}});
        auto *w = testsupport::openFromMenu<posting::postingrun>(u"mmenu"_s, QString::fromUtf16(r.menu));
        ASSERT_TRUE(w);
        const auto shown = [w] { return w->numberBox()->value().trimmed(); };
        ASSERT_EQ(shown(), r.head + u"00001"_s);
        // Moving to the second transfer makes staying put distinguishable from a jump to the
        // first.
        testsupport::answerSearch(r.head + u"00002"_s);
        testsupport::alt('R');
        ASSERT_EQ(shown(), r.head + u"00002"_s);

        testsupport::whenModalShows(
            [](QWidget *q) { testsupport::click(static_cast<documents::docquery *>(q)->cancelButton()); });
        testsupport::alt('R');
        EXPECT_EQ(shown(), r.head + u"00002"_s) << "cancelled";

        // Two modal windows nest: OK in the query opens the list from within the click. The
        // handler that quits the list must therefore be set before OK is clicked.
        testsupport::whenModalShows([](QWidget *q) {
            testsupport::whenModalShows(
                [](QWidget *l) { testsupport::click(l->findChild<framework::showgrid *>()->command2()); });
            testsupport::click(static_cast<documents::docquery *>(q)->okButton());
        });
        testsupport::alt('R');
        EXPECT_EQ(shown(), r.blankShowsFirst ? r.head + u"00001"_s : r.head + u"00002"_s) << "the list quit";
        EXPECT_FALSE(w->loadButton()->isEnabled());
        w->release();
        // Deferred deletions are carried out at once, so the released window is gone before the
        // next run opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace postingtest
