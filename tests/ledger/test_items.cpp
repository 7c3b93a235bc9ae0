// The chart-of-accounts window driven as a clerk does: opened from the menu, a range edited in the grid by keys,
// saved, refused, undone and searched; the chart checked in ITEMS after each step.

#include "ledgerfixture.h"

#include "framework/cmdmenu2.h"
#include "framework/fhelp.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/stdforms.h"
#include "framework/xbrowse.h"
#include "ledger/items.h"

#include <QAbstractButton>
#include <QPushButton>

using namespace Qt::StringLiterals;
using ledger::items;
using ledgertest::LedgerTest;
using ledgertest::typeInto;

namespace {

const char *const kChart = "1101-000:現金::11:1000.00:0.00 1102-000:銀行存款::11:0.00:0.00 "
                           "2101-000:應付帳款:-:21:0.00:0.00 3101-000:資本:-:31:0.00:1000.00 "
                           "5101-000:銷貨成本::51:0.00:0.00";

class ItemsWindow : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        account(u"1101-000"_s, u"現金"_s, "1000");
        account(u"1102-000"_s, u"銀行存款"_s);
        account(u"2101-000"_s, u"應付帳款"_s, "0", "0", {}, u"-"_s);
        account(u"3101-000"_s, u"資本"_s, "0", "1000", {}, u"-"_s);
        account(u"5101-000"_s, u"銷貨成本"_s);
    }
    items *open()
    {
        auto *w = testsupport::openFromMenu<items>(u"mmenu"_s, u"會計科目管理系統"_s);
        EXPECT_TRUE(w);
        return w;
    }
    static framework::sgrid *grid(items *w) { return w->xbrowse1()->grid1(); }
    static QString cell(items *w, int row, int column) { return w->xbrowse1()->model()->text(row, column).trimmed(); }
    // Edit, with the range prompt answered: the preset range as it is, or the to code typed over.
    static void edit(const QString &to = QString())
    {
        testsupport::whenModalShows([to](QWidget *prompt) {
            auto *range = prompt->findChild<framework::pchoice_w *>();
            ASSERT_TRUE(range);
            if (!to.isNull())
                testsupport::retype(range->xendno(), to);
            testsupport::click(prompt->findChild<QAbstractButton *>(u"okbtn"_s));
        });
        testsupport::alt('E');
    }
};

TEST_F(ItemsWindow, AClerkMovesAnOpeningBalanceAndARaiseAloneIsRefused)
{
    items *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"科目基本資料管理系統"_s);
    EXPECT_EQ(w->fhelp1()->ptopic, u"CH20"_s);
    EXPECT_FALSE(w->cmdmenu1()->button(framework::cmdmenu2::Adjust)->isVisibleTo(w));
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(w->xbrowse1()->model()->rowCount(), 5);
    EXPECT_EQ(cell(w, 0, items::ColKindName), u"流動資產"_s);
    EXPECT_EQ(w->debitTotal()->text(), u"1000"_s);
    EXPECT_EQ(w->creditTotal()->text(), u"1000"_s);

    edit();
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_FALSE(w->addButton()->isEnabled());
    EXPECT_TRUE(w->xbrowse1()->scmdbtn1()->isEnabled());
    typeInto(grid(w), 0, items::ColDebit, u"0"_s);
    typeInto(grid(w), 1, items::ColDebit, u"1000"_s);
    EXPECT_EQ(w->debitTotal()->text(), u"1000"_s);
    testsupport::alt('S');
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing) << m_ui.texts().join(u'|').toStdString();
    EXPECT_TRUE(w->addButton()->isEnabled());
    const std::string moved = "1101-000:現金::11:0.00:0.00 1102-000:銀行存款::11:1000.00:0.00 "
                              "2101-000:應付帳款:-:21:0.00:0.00 3101-000:資本:-:31:0.00:1000.00 "
                              "5101-000:銷貨成本::51:0.00:0.00";
    EXPECT_EQ(chart(), moved);
    QStringList notices;
    for (const auto &n : m_ui.notices())
        notices << n.text;
    EXPECT_EQ(notices, (QStringList{u"科目重複檢查--->餘額借貸檢查--->科目資料回存中!"_s,
                                    u"科目重複檢查-OK-餘額借貸檢查--->科目資料回存中!"_s,
                                    u"科目重複檢查-ok-餘額借貸檢查-ok-科目資料回存中!"_s}));
    EXPECT_TRUE(m_ui.currentNotice().isEmpty()) << "the notice goes with the save";

    // A raise of one debit alone: refused, nothing written, the window still editing with the focus on the code.
    edit();
    typeInto(grid(w), 0, items::ColDebit, u"1000"_s);
    EXPECT_EQ(w->debitTotal()->text(), u"2000"_s);
    testsupport::alt('S');
    EXPECT_EQ(m_ui.texts(), QStringList{u"W期初餘額借貸不平衡,無法存檔,請修正!!"_s});
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_EQ(grid(w)->activeColumn(), int(items::ColCode));
    EXPECT_EQ(chart(), moved);

    // Undo: the chart as stored.
    testsupport::alt('U');
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(cell(w, 0, items::ColDebit), u"0.00"_s);
    EXPECT_EQ(w->debitTotal()->text(), u"1000"_s);
}

// The chart's edge cases, each on the whole chart edited: what the clerk does in the grid, the messages, the chart
// stored afterwards and whether the window went back to browsing.
struct EditCase
{
    const char *name;
    std::function<void(items *)> steps;
    QStringList messages;
    std::string stored; // empty: unchanged
    bool saved;
};

class ItemsEditCases : public ItemsWindow, public ::testing::WithParamInterface<EditCase>
{
};

void PrintTo(const EditCase &c, std::ostream *os)
{
    *os << c.name;
}

void insertRow(items *w)
{
    testsupport::click(w->xbrowse1()->scmdbtn1());
}

const EditCase kEditCases[] = {
    {"a raise of 1,000 alone",
     [](items *w) { typeInto(w->xbrowse1()->grid1(), 0, items::ColDebit, u"2000"_s); },
     {u"W期初餘額借貸不平衡,無法存檔,請修正!!"_s},
     "",
     false},
    {"two rows of 1101-001",
     [](items *w) {
         insertRow(w);
         typeInto(w->xbrowse1()->grid1(), 5, items::ColCode, u"1101-001"_s);
         insertRow(w);
         typeInto(w->xbrowse1()->grid1(), 6, items::ColCode, u"1101-001"_s);
     },
     {u"S科目代號[1101-001]重覆,請修正!!"_s},
     "",
     false},
    {"4101-000 typed into a new row takes class 41",
     [](items *w) {
         insertRow(w);
         typeInto(w->xbrowse1()->grid1(), 5, items::ColCode, u"4101-000"_s);
         EXPECT_EQ(w->xbrowse1()->model()->text(5, items::ColKind).trimmed(), u"41"_s);
         EXPECT_EQ(w->xbrowse1()->model()->text(5, items::ColKindName).trimmed(), u"營業收入"_s);
     },
     {},
     "1101-000:現金::11:1000.00:0.00 1102-000:銀行存款::11:0.00:0.00 2101-000:應付帳款:-:21:0.00:0.00 "
     "3101-000:資本:-:31:0.00:1000.00 4101-000:::41:0.00:0.00 5101-000:銷貨成本::51:0.00:0.00",
     true},
    {"a sign x is cleared with its message, a minus taken",
     [](items *w) {
         typeInto(w->xbrowse1()->grid1(), 1, items::ColSign, u"x"_s);
         EXPECT_EQ(w->xbrowse1()->model()->text(1, items::ColSign).trimmed(), QString());
         typeInto(w->xbrowse1()->grid1(), 1, items::ColSign, u"-"_s);
     },
     {u"S請以 + 或空白表示借方科目,以 - 表示貸方科目"_s},
     "1101-000:現金::11:1000.00:0.00 1102-000:銀行存款:-:11:0.00:0.00 2101-000:應付帳款:-:21:0.00:0.00 "
     "3101-000:資本:-:31:0.00:1000.00 5101-000:銷貨成本::51:0.00:0.00",
     true},
    {"a class not in KIND is refused, one in it taken",
     [](items *w) {
         typeInto(w->xbrowse1()->grid1(), 4, items::ColKind, u"99"_s);
         EXPECT_EQ(w->xbrowse1()->model()->text(4, items::ColKind).trimmed(), u"51"_s);
         typeInto(w->xbrowse1()->grid1(), 4, items::ColKind, u"56"_s);
     },
     {u"S此資料不在檔內"_s},
     "1101-000:現金::11:1000.00:0.00 1102-000:銀行存款::11:0.00:0.00 2101-000:應付帳款:-:21:0.00:0.00 "
     "3101-000:資本:-:31:0.00:1000.00 5101-000:銷貨成本::56:0.00:0.00",
     true},
    {"an account deleted from the grid is deleted from the chart",
     [](items *w) {
         w->xbrowse1()->grid1()->activateCell(1, items::ColCode);
         testsupport::click(w->xbrowse1()->scmdbtn2());
     },
     {},
     "1101-000:現金::11:1000.00:0.00 2101-000:應付帳款:-:21:0.00:0.00 3101-000:資本:-:31:0.00:1000.00 "
     "5101-000:銷貨成本::51:0.00:0.00",
     true},
    {"a row left without a code is no account",
     [](items *w) {
         insertRow(w);
         typeInto(w->xbrowse1()->grid1(), 5, items::ColName, u"無代號"_s);
     },
     {},
     kChart,
     true},
};

TEST_P(ItemsEditCases, SavedOrRefusedWithTheChartAsItShouldBe)
{
    const EditCase &c = GetParam();
    items *w = open();
    ASSERT_TRUE(w);
    edit();
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    c.steps(w);
    testsupport::alt('S');
    EXPECT_EQ(m_ui.texts(), c.messages);
    EXPECT_EQ(chart(), c.stored.empty() ? std::string(kChart) : c.stored);
    EXPECT_EQ(w->pcondflag(), c.saved ? framework::CondBrowsing : framework::CondEditing);
    if (c.saved) {
        EXPECT_EQ(w->xbrowse1()->model()->rowCount(), int(count(u"SELECT count(*) FROM ITEMS"_s)));
    }
}

INSTANTIATE_TEST_SUITE_P(Chart, ItemsEditCases, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase> &i) { return std::to_string(i.index); });

// A code that an account outside the edited range holds would be written over it: refused, nothing written.
TEST_F(ItemsWindow, ACodeHeldOutsideTheRangeIsRefusedAsARepeat)
{
    items *w = open();
    ASSERT_TRUE(w);
    edit(u"1102-000"_s);
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    ASSERT_EQ(w->xbrowse1()->model()->rowCount(), 2) << "only the range is edited";
    typeInto(grid(w), 1, items::ColCode, u"3101-000"_s);
    testsupport::alt('S');
    EXPECT_EQ(m_ui.texts(), QStringList{u"S科目代號[3101-000]重覆,請修正!!"_s});
    EXPECT_EQ(chart(), kChart);

    // The range's balances count with those outside it: 1,000 moved inside the range saves.
    m_ui.reset();
    typeInto(grid(w), 1, items::ColCode, u"1102-000"_s);
    typeInto(grid(w), 0, items::ColDebit, u"400"_s);
    typeInto(grid(w), 1, items::ColDebit, u"600"_s);
    testsupport::alt('S');
    EXPECT_EQ(m_ui.texts(), QStringList{});
    EXPECT_EQ(chart(), "1101-000:現金::11:400.00:0.00 1102-000:銀行存款::11:600.00:0.00 "
                       "2101-000:應付帳款:-:21:0.00:0.00 3101-000:資本:-:31:0.00:1000.00 "
                       "5101-000:銷貨成本::51:0.00:0.00");
}

// Amounts are checked and stored at the stored two decimals, also when the ledger shows four.
TEST_F(ItemsWindow, AmountsCountAtTheirStoredTwoDecimals)
{
    runtime::Settings::instance().setMark(u'3', 242, 1, u"4"_s);
    items *w = open();
    ASSERT_TRUE(w);
    edit();
    typeInto(grid(w), 0, items::ColDebit, u"1000.004"_s);
    testsupport::alt('S');
    EXPECT_EQ(m_ui.texts(), QStringList{});
    EXPECT_EQ(chart(), kChart);
    EXPECT_EQ(w->debitTotal()->text(), u"1000.0000"_s);
}

// A write that fails rolls back and keeps every entry in the grid, still editing; the next save stores them.
TEST_F(ItemsWindow, AFailedSaveKeepsTheEntries)
{
    ASSERT_TRUE(
        db().exec(u"CREATE TEMP TRIGGER refuse BEFORE UPDATE ON ga.ITEMS BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    items *w = open();
    ASSERT_TRUE(w);
    edit();
    typeInto(grid(w), 1, items::ColName, u"台灣銀行"_s);
    insertRow(w);
    typeInto(grid(w), 5, items::ColCode, u"1103-000"_s);
    testsupport::alt('S');
    EXPECT_EQ(m_ui.texts(), QStringList{u"S存檔不成功,請重存!"_s});
    EXPECT_EQ(chart(), kChart);
    EXPECT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_EQ(cell(w, 1, items::ColName), u"台灣銀行"_s);
    EXPECT_EQ(cell(w, 5, items::ColCode), u"1103-000"_s);

    m_ui.reset();
    ASSERT_TRUE(db().exec(u"DROP TRIGGER refuse"_s));
    testsupport::alt('S');
    EXPECT_EQ(m_ui.texts(), QStringList{});
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(db().scalar(u"SELECT itemname FROM ITEMS WHERE itemno = '1102-000'"_s).toString(), u"台灣銀行"_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM ITEMS WHERE itemno = '1103-000' AND kindno = '11'"_s), 1);
}

// Search: the account query finds the accounts that begin with the typed text; the grid goes to the first.
TEST_F(ItemsWindow, SearchGoesToTheFirstAccountBeginningWithTheTypedText)
{
    items *w = open();
    ASSERT_TRUE(w);
    testsupport::answerSearch(u"31"_s);
    testsupport::alt('R');
    EXPECT_EQ(m_ui.texts(), QStringList{});
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_EQ(grid(w)->activeRow(), 3);
    EXPECT_EQ(grid(w)->activeColumn(), int(items::ColCode));

    // Nothing begins with the text: the query says so and stays open; its quit leaves the grid where it is.
    testsupport::whenModalShows([](QWidget *query) {
        testsupport::click(query->findChild<framework::fgetkey *>()->text1());
        testsupport::type(u"9"_s);
        testsupport::click(query->findChild<QAbstractButton *>(u"okbtn"_s));
        EXPECT_TRUE(query->isVisible());
        testsupport::click(query->findChild<QAbstractButton *>(u"quitbtn"_s));
    });
    testsupport::alt('R');
    EXPECT_EQ(m_ui.texts(), QStringList{u"S無此查詢資料"_s});
    EXPECT_EQ(grid(w)->activeRow(), 0);
}

// 新增 (Alt+A): the add window opens with the focus in its code box of eight blanks, and the code typed there is
// taken whole and stored with the name typed after it.
TEST_F(ItemsWindow, TheAddWindowTakesTheCodeTypedIntoItsBlankCodeBox)
{
    items *w = open();
    ASSERT_TRUE(w);
    m_ui.answer({runtime::AnswerNo}); // "Y存檔完成,是否繼續新增?"
    QString typed;
    testsupport::whenModalShows([&typed](QWidget *add) {
        ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s)) << "the code box has the focus";
        testsupport::settle();
        testsupport::type(u"1103-000"_s);
        typed = testsupport::boxText(add, u"fgetkey1"_s);
        testsupport::key(Qt::Key_Return);
        testsupport::enter(u"定期存款"_s);
        testsupport::click(add->findChild<QAbstractButton *>(u"okbtn"_s));
    });
    testsupport::alt('A');
    EXPECT_EQ(typed.trimmed(), u"1103-000"_s);
    EXPECT_EQ(m_ui.texts(), QStringList{u"Y存檔完成,是否繼續新增?"_s});
    EXPECT_NE(chart().find("1103-000:定期存款::"), std::string::npos) << chart();
}

// The clerk's walk through the chart in its grid: Edit, a row added by the insert button and entered by keys (the
// code proposing its class, the class then chosen by F2 in the class picker, the sign, the balances), saved; Edit,
// the row deleted by the delete button, saved. The chart checked in ITEMS after each save.
TEST_F(ItemsWindow, ARowAddedInTheGridWithItsClassPickedAndDeleted)
{
    items *w = open();
    ASSERT_TRUE(w);
    edit();
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    testsupport::click(w->xbrowse1()->scmdbtn1());
    ASSERT_EQ(w->xbrowse1()->model()->rowCount(), 6) << "the insert button adds the blank row after the last";
    typeInto(grid(w), 5, items::ColCode, u"1103-000"_s);
    EXPECT_EQ(cell(w, 5, items::ColKind), u"11"_s) << "the code proposes its class";
    typeInto(grid(w), 5, items::ColName, u"定期存款"_s);
    // F2 in the class cell: the picker lists from the class the row has; Down and Enter take the next one.
    QString listed;
    testsupport::whenModalShows([&listed](QWidget *picker) {
        testsupport::key(Qt::Key_Down);
        auto *list = picker->findChild<QAbstractItemView *>();
        ASSERT_TRUE(list);
        listed = list->model()->index(list->currentIndex().row(), 0).data().toString().trimmed();
        testsupport::key(Qt::Key_Return);
    });
    grid(w)->activateCell(5, items::ColKind);
    testsupport::key(Qt::Key_F2);
    ASSERT_TRUE(testsupport::waitFor([&listed] { return !listed.isEmpty(); }));
    EXPECT_NE(listed, u"11"_s);
    EXPECT_EQ(cell(w, 5, items::ColKind), listed);
    typeInto(grid(w), 5, items::ColDebit, u"0"_s);
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << m_ui.texts().join(u'|').toStdString();
    const std::string added = "1103-000:定期存款::" + listed.toStdString() + ":0.00:0.00";
    EXPECT_NE(chart().find(added), std::string::npos) << chart();

    // Edit, the new row deleted by the delete button on it, saved: the chart as it was.
    edit();
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    const int row = [&] {
        for (int r = 0; r < w->xbrowse1()->model()->rowCount(); ++r)
            if (cell(w, r, items::ColCode) == u"1103-000"_s)
                return r;
        return -1;
    }();
    ASSERT_GE(row, 0);
    grid(w)->activateCell(row, items::ColName);
    testsupport::click(w->xbrowse1()->scmdbtn2());
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(chart(), kChart);
}

// Edit with both range boxes cleared is refused; the window stays browsing.
TEST_F(ItemsWindow, EditWithAnEmptyRangeIsRefused)
{
    items *w = open();
    ASSERT_TRUE(w);
    testsupport::whenModalShows([](QWidget *prompt) {
        auto *range = prompt->findChild<framework::pchoice_w *>();
        testsupport::retype(range->xbeginno(), QString());
        testsupport::retype(range->xendno(), QString());
        testsupport::click(prompt->findChild<QAbstractButton *>(u"okbtn"_s));
    });
    testsupport::alt('E');
    EXPECT_EQ(m_ui.texts(), QStringList{u"W請選擇欲查詢或修改之科目代號!"_s});
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
}

} // namespace
