// The account pickers, the account query and list, the range prompt and the quick account creation, each opened
// as its caller opens it and used by keys and clicks; what each hands back, and what the chart holds afterwards.

#include "ledgerfixture.h"

#include "database/indexga.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/showgrid.h"
#include "ledger/additems.h"
#include "ledger/chart.h"
#include "ledger/itemsfmt.h"

#include <QAbstractButton>
#include <QComboBox>

using namespace Qt::StringLiterals;
using ledgertest::LedgerTest;
using ledgertest::typeInto;

namespace {

class AccountPickers : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        account(u"1101-000"_s, u"現金"_s);
        account(u"1101-001"_s, u"零用金"_s);
        account(u"1102-000"_s, u"銀行存款"_s);
        account(u"4101-000"_s, u"銷貨收入"_s);
        // The receipts-and-payments documents, accounts and prepayments of RC.
        engine::DataSession &s = session();
        for (const char *no : {"R000000002", "R000000001"})
            ASSERT_TRUE(s.useTable(u"CASH"_s)->append({QString::fromLatin1(no)}));
        for (const auto &[code, name] : {std::pair{u"6101-000"_s, u"薪資支出"_s}, {u"1101-000"_s, u"現金"_s}})
            ASSERT_TRUE(s.useTable(u"COSTI"_s)->append({code, name}));
        ASSERT_TRUE(s.useTable(u"PAYCHARGE"_s)->append({u"P000000001"_s}));
        s.closeAll();
    }
    engine::DataSession &session() { return db().defaultSession(); }
    QString itemno() { return session().variable(QString::fromUtf16(ledger::kItemnoVariable)).toString(); }
    // Opens a window as its caller does, with `user` acting in it once it is in front; what it handed back.
    std::optional<QString> call(const QString &name, const QVariantList &args, std::function<void(QWidget *)> user)
    {
        testsupport::whenModalShows(std::move(user));
        return framework::callWindow(name, args, nullptr);
    }
    static QStringList listed(QWidget *picker)
    {
        auto *list = picker->findChild<framework::showgrid *>();
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out << list->model()->text(r, 0).trimmed();
        return out;
    }
    static void clickButton(QWidget *window, const QString &name)
    {
        auto *b = window->findChild<QAbstractButton *>(name);
        ASSERT_TRUE(b) << name.toStdString();
        testsupport::click(b);
    }
};

// The pickers (the chart's, the classes', and RC's documents, accounts and prepayments) list from the start value in
// code order; Enter hands back the code of the row, quit "NOSHOW".
TEST_F(AccountPickers, PickersListFromTheStartValueAndHandBackTheCode)
{
    struct Case
    {
        const char *picker, *start;
        QStringList listed;
        bool quit;
        const char *answer;
    };
    const Case cases[] = {
        {"seekitem", "11", {u"1101-000"_s, u"1101-001"_s, u"1102-000"_s, u"4101-000"_s}, false, "1101-000"},
        {"seekitem", "1102", {u"1102-000"_s, u"4101-000"_s}, true, "NOSHOW"},
        {"seekitem1", "", {u"1101-000"_s, u"1102-000"_s, u"4101-000"_s}, false, "1101-000"},
        {"seekkind", "", {}, false, "11"},
        {"seekkind",
         "51",
         {u"51"_s, u"56"_s, u"57"_s, u"59"_s, u"61"_s, u"62"_s, u"71"_s, u"73"_s, u"81"_s},
         false,
         "51"},
        {"seekkind", "82", {}, true, "NOSHOW"},
        {"seekcash", "", {u"R000000001"_s, u"R000000002"_s}, false, "R000000001"},
        {"seekcash", "R000000002", {u"R000000002"_s}, true, "NOSHOW"},
        {"seekcosti", "2", {u"6101-000"_s}, false, "6101-000"},
        {"seekpaycha", "", {u"P000000001"_s}, false, "P000000001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.picker) + " " + c.start);
        QStringList seen;
        const std::optional<QString> got =
            call(QString::fromLatin1(c.picker), {QString::fromLatin1(c.start), 5, 20}, [&](QWidget *picker) {
                seen = listed(picker);
                if (c.quit)
                    clickButton(picker, u"Command2"_s);
                else
                    testsupport::key(Qt::Key_Return);
            });
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->trimmed(), QString::fromLatin1(c.answer));
        if (!c.listed.isEmpty()) {
            EXPECT_EQ(seen, c.listed);
        } else if (std::string(c.picker) == "seekkind" && !*c.start) {
            EXPECT_EQ(seen.size(), database::shippedAccountClasses().size()) << "a blank start lists every class";
        }
    }
}

// The account query: the typed text trimmed; one account beginning with it keeps the text, several open the
// list (a choice there gives its code, a quit keeps the text), none says so and stays open; quit "NOSHOW  ".
TEST_F(AccountPickers, TheAccountQueryHandsBackTheTextOrTheChosenCode)
{
    struct Case
    {
        const char *typed;
        const char *inList; // "": no list expected; "quit": quit the list; else the code picked there
        const char *handed;
    };
    const Case cases[] = {
        {"1102-0", "", "1102-0"},     {" 4101 ", "", "4101"},   {"1101", "1101-001", "1101-001"},
        {"", "1102-000", "1102-000"}, {"1101", "quit", "1101"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        m_ui.reset();
        session().setVariable(QString::fromUtf16(ledger::kItemnoVariable), QString(10, u' '));
        bool listShown = false;
        QStringList listRows;
        call(u"itemsfmt"_s, {}, [&](QWidget *query) {
            EXPECT_EQ(query->windowTitle(), u"科目代號查詢視窗"_s);
            if (*c.inList)
                testsupport::whenModalShows([&](QWidget *list) {
                    listShown = true;
                    EXPECT_EQ(list->windowTitle(), u"會計科目資料瀏覽視窗"_s);
                    listRows = listed(list);
                    if (std::string(c.inList) == "quit") {
                        clickButton(list, u"Command2"_s);
                        return;
                    }
                    auto *grid = list->findChild<framework::showgrid *>()->grid1();
                    grid->activateCell(int(listRows.indexOf(QString::fromLatin1(c.inList))), 0);
                    clickButton(list, u"Command1"_s);
                });
            testsupport::click(query->findChild<framework::fgetkey *>()->text1());
            testsupport::type(QString::fromLatin1(c.typed));
            testsupport::key(Qt::Key_Return); // the default button
        });
        EXPECT_EQ(listShown, *c.inList != 0);
        if (listShown && std::string(c.typed).empty()) {
            EXPECT_EQ(listRows.size(), 4) << "an empty text lists every account";
        }
        EXPECT_EQ(itemno(), std::string(c.inList).empty() || std::string(c.inList) == "quit"
                                ? QString::fromLatin1(c.handed)
                                : QString::fromLatin1(c.handed).leftJustified(8));
        EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
    }

    // No account begins with the text: the message, and the query stays open until quit.
    bool stillOpen = false;
    call(u"itemsfmt"_s, {}, [&](QWidget *query) {
        testsupport::click(query->findChild<framework::fgetkey *>()->text1());
        testsupport::type(u"9"_s);
        clickButton(query, u"okbtn"_s);
        stillOpen = query->isVisible();
        clickButton(query, u"quitbtn"_s);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S無此查詢資料"_s});
    EXPECT_EQ(itemno(), u"NOSHOW  "_s);
}

// The range prompt: preset with the lowest and highest code, sixteen characters back, a blank from box as eight
// blanks; a code not in the chart is refused by its box.
TEST_F(AccountPickers, TheRangePromptHandsBackSixteenCharacters)
{
    auto prompt = [&](const std::function<void(framework::pchoice_w *)> &user) {
        return call(u"itemsqry"_s, {}, [&](QWidget *w) {
            EXPECT_EQ(w->windowTitle(), u"請選擇欲查詢之科目代號"_s);
            user(w->findChild<framework::pchoice_w *>());
            clickButton(w, u"okbtn"_s);
        });
    };
    std::optional<QString> got = prompt([](framework::pchoice_w *range) {
        EXPECT_EQ(range->xbeginno()->text().trimmed(), u"1101-000"_s);
        EXPECT_EQ(range->xendno()->text().trimmed(), u"4101-000"_s);
    });
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, u"1101-0004101-000"_s);
    got = prompt([](framework::pchoice_w *range) { testsupport::retype(range->xbeginno(), QString()); });
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, u"        4101-000"_s);
    EXPECT_EQ(got->size(), 16);

    // A code not in the chart: refused, the prompt stays until quit.
    bool stayed = false;
    got = call(u"itemsqry"_s, {}, [&](QWidget *w) {
        testsupport::retype(w->findChild<framework::pchoice_w *>()->xendno(), u"9999-000"_s);
        clickButton(w, u"okbtn"_s);
        stayed = w->isVisible();
        clickButton(w, u"quitbtn"_s);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(got, u"NOSHOW"_s);
    EXPECT_EQ(m_ui.texts(), QStringList{u"S此資料不在檔內"_s});

    // An empty chart: both boxes blank.
    ASSERT_TRUE(db().exec(u"DELETE FROM ITEMS"_s));
    got = prompt([](framework::pchoice_w *range) {
        EXPECT_EQ(range->xbeginno()->text().trimmed(), QString());
        EXPECT_EQ(range->xendno()->text().trimmed(), QString());
    });
    EXPECT_EQ(got, QString(16, u' '));
}

// The quick creation: a code on file (compared whole) or blank is refused with the entries kept; a new code is
// stored with zero balances and Yes clears the form for the next; No closes.
TEST_F(AccountPickers, TheQuickCreationAddsNewCodesOnly)
{
    struct Step
    {
        const char *code, *name, *sign;
        int kindRow; // row of the class list (0: none)
        QStringList messages;
        int answer; // to "Y存檔完成,是否繼續新增?"
    };
    const Step steps[] = {
        {"1101-000", "重複", "+", 1, {u"S此科目代號已存在無法新增,請修正!"_s}, 0},
        {"", "沒有代號", "", 0, {u"S科目代號空白,無法新增,請修正!"_s}, 0},
        {"1101", "部分代號", "+", 1, {u"Y存檔完成,是否繼續新增?"_s}, runtime::AnswerYes},
        {"2101-000", "應付帳款", "-", 7, {u"Y存檔完成,是否繼續新增?"_s}, runtime::AnswerNo},
    };
    call(u"additems"_s, {}, [&](QWidget *window) {
        auto *w = qobject_cast<ledger::additems *>(window);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), u"新增會計科目視窗"_s);
        for (const Step &s : steps) {
            SCOPED_TRACE(s.code);
            m_ui.reset();
            if (s.answer)
                m_ui.answer({s.answer});
            testsupport::retype(w->codeBox()->text1(), QString::fromUtf8(s.code));
            testsupport::retype(w->nameBox()->text1(), QString::fromUtf8(s.name));
            testsupport::retype(w->signBox()->text1(), QString::fromUtf8(s.sign));
            w->kindBox()->setCurrentIndex(s.kindRow);
            EXPECT_EQ(w->kindNameBox()->text(), s.kindRow == 1   ? u"流動資產"_s
                                                : s.kindRow == 7 ? u"流動負債"_s
                                                                 : QString());
            testsupport::click(w->okButton());
            EXPECT_EQ(m_ui.texts(), s.messages);
            if (s.answer == runtime::AnswerYes) {
                EXPECT_EQ(w->codeBox()->value(), u"        "_s) << "the form is empty again";
                EXPECT_EQ(w->nameBox()->value(), QString());
                EXPECT_EQ(w->kindBox()->currentIndex(), 0);
            } else if (!s.answer) {
                EXPECT_EQ(w->nameBox()->value(), QString::fromUtf8(s.name)) << "the entries stay";
            }
        }
    });
    EXPECT_EQ(chart(), "1101:部分代號:+:11:0.00:0.00 1101-000:現金::11:0.00:0.00 1101-001:零用金::11:0.00:0.00 "
                       "1102-000:銀行存款::11:0.00:0.00 2101-000:應付帳款:-:21:0.00:0.00 "
                       "4101-000:銷貨收入::41:0.00:0.00");
}

TEST_F(AccountPickers, AFailedCreationKeepsTheEntries)
{
    ASSERT_TRUE(
        db().exec(u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON ga.ITEMS BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    call(u"additems"_s, {}, [&](QWidget *window) {
        auto *w = qobject_cast<ledger::additems *>(window);
        testsupport::retype(w->codeBox()->text1(), u"1103-000"_s);
        testsupport::retype(w->nameBox()->text1(), u"定期存款"_s);
        testsupport::click(w->okButton());
        EXPECT_EQ(m_ui.texts(), QStringList{u"S存檔不成功,請重存!"_s});
        EXPECT_EQ(w->codeBox()->value(), u"1103-000"_s);
        EXPECT_EQ(w->nameBox()->value(), u"定期存款"_s);
        clickButton(w, u"quitbtn"_s);
    });
    EXPECT_EQ(count(u"SELECT count(*) FROM ITEMS"_s), 4);
}

TEST_F(AccountPickers, GetitemsvSumsTheRowsOfACursorAndLeavesItAtTheFirst)
{
    engine::DataSession s(db());
    engine::ViewCursor *v = s.useView(u"ITEMS_V"_s, u"items_v"_s, engine::Buffering::Table);
    ASSERT_TRUE(v);
    EXPECT_EQ(ledger::getitemsv(s, u"items_v"_s, u"remaina"_s), engine::Decimal());
    ASSERT_TRUE(v->goPosition(1));
    v->setValue(u"remaina"_s, ledgertest::dec("12.5"));
    v->last();
    v->setValue(u"remaina"_s, ledgertest::dec("0.25"));
    v->deleteRow();
    ASSERT_TRUE(v->goPosition(2));
    EXPECT_EQ(ledger::getitemsv(s, u"items_v"_s, u"remaina"_s), engine::Decimal::fromString(u"12.5"_s));
    EXPECT_EQ(v->position(), 0);
    EXPECT_EQ(ledger::getitemsv(s, u"nothing"_s, u"remaina"_s), engine::Decimal());
}

} // namespace
