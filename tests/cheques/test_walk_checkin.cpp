// The clerk's walk through the notes receivable window, by keys: a new cheque whose number a receipt brought in is
// refused, another one typed and saved; the expected cashing date from the due date and the days, which a calendar
// pick leaves alone; the cheque edited to bounced; the query by period, bank and customer and the browse list, each
// handing back the cheque the window then shows; the table checked after each step.

#include "chequesfixture.h"

#include "cheques/checkin.h"
#include "cheques/chequefinders.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/showgrid.h"
#include "runtime/dates.h"
#include "support/whenopen.h"

#include <QCalendarWidget>
#include <QPushButton>

namespace chequestest {
namespace {

using testsupport::enter;

class CheckinWalk : public ChequesTest
{
protected:
    void SetUp() override
    {
        ChequesTest::SetUp();
        // A cheque a receipt brought in.
        add(u"CHECKIN"_s, {{u"cashino"_s, u"R1"_s}, {u"checkno"_s, u"K100"_s}, {u"outchk"_s, num("1")}});
    }
    std::string cheques()
    {
        return stored(u"CHECKIN"_s, {u"checkno"_s, u"cashino"_s, u"ctmno"_s, u"amount"_s, u"outchk"_s, u"cashday"_s});
    }
    QString storedDate(const char *field, const char *checkno)
    {
        return cell(u"SELECT %1 FROM CHECKIN WHERE checkno = ?"_s.arg(QString::fromLatin1(field)),
                    {QString::fromLatin1(checkno)});
    }
    static QLineEdit *box(cheques::NotesWindow *w, const QString &field)
    {
        return w->findChild<framework::getkey *>(u"get"_s + field)->text1();
    }
};

TEST_F(CheckinWalk, NewCheckedSavedDatedAndBounced)
{
    auto *w = testsupport::openFromMenu<cheques::NotesWindow>(u"mmenu"_s, u"應收票據處理系統"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"應收票據處理"_s);
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"K100"_s);

    // New: state 1 and "0000"; the number a receipt brought in is refused and keeps the focus.
    testsupport::alt('A');
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s));
    EXPECT_EQ(w->stateBox()->value(), 1);
    EXPECT_EQ(box(w, u"cashino"_s)->text(), u"0000"_s);
    enter(u"K100"_s);
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"此編號已存在檔內"_s);
    EXPECT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s));
    testsupport::retype(w->codeBox()->text1(), u"K200"_s);
    testsupport::key(Qt::Key_Return);

    // The due date takes the working date when entered empty; 10 January and 3 days give 13 January.
    testsupport::click(box(w, u"cashdate"_s));
    EXPECT_EQ(box(w, u"cashdate"_s)->text(), runtime::dtoc(QDate(2025, 3, 15)));
    testsupport::retype(box(w, u"cashdate"_s), runtime::dtoc(QDate(2025, 1, 10)));
    testsupport::key(Qt::Key_Return);
    testsupport::retype(box(w, u"amount"_s), u"5000"_s);
    testsupport::key(Qt::Key_Return);
    testsupport::retype(w->partnerBox()->text1(), u"C001"_s);
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(w->partnerNameBox()->text(), u"大華商行"_s);
    testsupport::retype(box(w, u"cashday"_s), u"3"_s);
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(box(w, u"pcashdate"_s)->text(), runtime::dtoc(QDate(2025, 1, 13)));

    // A due date picked in the calendar leaves the expected date as it was.
    testsupport::whenOpen(u"qvcalendar"_s, [](framework::stdforms *c) {
        c->findChild<QCalendarWidget *>(u"calendar1"_s)->setSelectedDate(QDate(2025, 1, 20));
        c->findChild<QPushButton *>(u"okbtn"_s)->click();
    });
    testsupport::click(w->findChild<QPushButton *>(u"cal2"_s));
    EXPECT_EQ(box(w, u"cashdate"_s)->text(), runtime::dtoc(QDate(2025, 1, 20)));
    EXPECT_EQ(box(w, u"pcashdate"_s)->text(), runtime::dtoc(QDate(2025, 1, 13)));

    // Alt+S, no next cheque: stored in state 1 with "0000".
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(cheques(), "K100:R1::0:1:0 K200:0000:C001:5000:1:3");
    EXPECT_EQ(storedDate("cashdate", "K200"), u"2025-01-20"_s);
    EXPECT_EQ(storedDate("pcashdate", "K200"), u"2025-01-13"_s);

    // Edit to bounced and save: the state alone changes.
    testsupport::alt('E');
    ASSERT_EQ(w->pcondflag(), framework::CondEditing);
    EXPECT_FALSE(w->codeBox()->text1()->isEnabled() && !w->codeBox()->text1()->isReadOnly())
        << "the number is fixed once stored";
    // Enter walks the boxes to the state buttons; Down twice picks the third.
    ASSERT_TRUE(testsupport::enterTo(u"Option1"_s));
    testsupport::keys({Qt::Key_Down, Qt::Key_Down});
    EXPECT_EQ(w->stateBox()->value(), 3);
    EXPECT_EQ(w->stateBox()->button(3)->text(), u"退票"_s);
    boxes.answer({{Qt::Key_Escape}});
    testsupport::alt('S');
    ASSERT_EQ(w->pcondflag(), framework::CondBrowsing) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(cheques(), "K100:R1::0:1:0 K200:0000:C001:5000:3:3");
}

// The query by keys: the issue-date mode chosen by an arrow key resets the period to the issue dates on file (an
// empty one read as today), a
// period, a bank and a customer typed; the result list by due date, Down and Enter pick the second, which the window
// shows. The browse list from its navigation key: by number, Down twice and Enter; the quick seek and Enter.
TEST_F(CheckinWalk, QueryByPeriodBankAndCustomerThenBrowse)
{
    add(u"CTM"_s, {{u"ctmno"_s, u"C002"_s}, {u"ctmname"_s, u"小明商店"_s}});
    add(u"ACCOUNT"_s, {{u"accno"_s, u"A2"_s}, {u"accname"_s, u"土地銀行"_s}});
    const auto cheque = [&](const char *no, QDate issued, QDate due, const char *acc, const char *ctm) {
        add(u"CHECKIN"_s, {{u"checkno"_s, QString::fromLatin1(no)},
                           {u"datadate"_s, issued},
                           {u"cashdate"_s, due},
                           {u"accno"_s, QString::fromLatin1(acc)},
                           {u"ctmno"_s, QString::fromLatin1(ctm)},
                           {u"outchk"_s, num("1")}});
    };
    //     number  received             due                  bank   customer
    cheque("K301", QDate(2025, 1, 5), QDate(2025, 2, 10), "A1", "C001");
    cheque("K302", QDate(2025, 1, 25), QDate(2025, 2, 20), "A1", "C002"); // another customer
    cheque("K303", QDate(2025, 1, 10), QDate(2025, 3, 5), "A2", "C001");  // another bank
    cheque("K304", QDate(2025, 2, 1), QDate(2025, 2, 15), "A1", "C001");  // received after the period
    cheque("K305", QDate(2025, 1, 20), QDate(2025, 2, 1), "A1", "C001");  // due first
    auto *w = testsupport::openFromMenu<cheques::NotesWindow>(u"mmenu"_s, u"應收票據處理系統"_s);
    ASSERT_TRUE(w);

    QStringList listed;
    testsupport::whenOpen(u"chkinsfmt"_s, [&](framework::stdforms *f) {
        auto *q = qobject_cast<cheques::chequequery *>(f);
        ASSERT_TRUE(q);
        ASSERT_TRUE(testsupport::waitForFocus(u"Fgetkey1"_s));
        testsupport::key(Qt::Key_Tab);
        ASSERT_TRUE(testsupport::waitForFocus(u"Option1"_s));
        testsupport::key(Qt::Key_Down);
        EXPECT_EQ(q->modeOption()->value(), 2);
        // The earliest issue date is K100's empty one: today instead.
        EXPECT_EQ(runtime::ctod(q->period()->xbeginno()->text()), QDate(2025, 3, 15));
        EXPECT_EQ(runtime::ctod(q->period()->xendno()->text()), QDate(2025, 2, 1));
        testsupport::key(Qt::Key_Tab);
        ASSERT_TRUE(testsupport::waitForFocus(u"xbeginno"_s));
        testsupport::retype(q->period()->xbeginno(), runtime::dtoc(QDate(2025, 1, 1)), testsupport::Reach::Focus);
        testsupport::key(Qt::Key_Tab);
        testsupport::retype(q->period()->xendno(), runtime::dtoc(QDate(2025, 1, 31)), testsupport::Reach::Focus);
        testsupport::key(Qt::Key_Tab);
        ASSERT_TRUE(testsupport::waitForFocus(u"Combo1"_s));
        testsupport::type(u"A1"_s);
        testsupport::key(Qt::Key_Tab);
        ASSERT_TRUE(testsupport::waitForFocus(u"Fgetkey2"_s));
        testsupport::type(u"C001"_s);
        testsupport::key(Qt::Key_Tab);
        EXPECT_EQ(q->partnerName()->text(), u"大華商行"_s);
        testsupport::whenClassShown<cheques::chequelist>([&](cheques::chequelist *l) {
            auto *list = l->showgrid1();
            for (int r = 0; r < list->model()->rowCount(); ++r)
                listed << list->model()->value(r, u"checkno"_s).toString().trimmed();
            testsupport::key(Qt::Key_Down);
            testsupport::key(Qt::Key_Return);
        });
        testsupport::click(q->okButton());
    });
    testsupport::alt('R');
    EXPECT_EQ(listed, (QStringList{u"K305"_s, u"K301"_s}));
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"K301"_s);
    EXPECT_EQ(w->partnerNameBox()->text(), u"大華商行"_s);

    // The browse list starts on the first number: Down twice and Enter show the third.
    testsupport::whenClassShown<cheques::chequebrowse>([&](cheques::chequebrowse *b) {
        EXPECT_EQ(b->caption(), u"應收票據資料瀏覽"_s);
        ASSERT_TRUE(testsupport::waitForFocus(u"Grid1"_s));
        testsupport::keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    });
    testsupport::alt('M');
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"K302"_s);
    EXPECT_EQ(w->partnerNameBox()->text(), u"小明商店"_s);
    // The quick seek: the number typed and the box left put the list on it; Enter shows it.
    testsupport::whenClassShown<cheques::chequebrowse>([&](cheques::chequebrowse *b) {
        testsupport::retype(b->seekBox()->text1(), u"K304"_s);
        testsupport::key(Qt::Key_Tab);
        ASSERT_TRUE(testsupport::waitForFocus(u"Grid1"_s));
        testsupport::key(Qt::Key_Return);
    });
    testsupport::alt('M');
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"K304"_s);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

// The number is checked again inside the save's transaction: one another workstation stored since the box was left
// refuses the save and keeps every entry; a blank number is refused before anything is written.
TEST_F(CheckinWalk, ARepeatedOrBlankNumberIsRefusedAtTheSaveAndTheEntriesKept)
{
    auto *w = testsupport::openFromMenu<cheques::NotesWindow>(u"mmenu"_s, u"應收票據處理系統"_s);
    ASSERT_TRUE(w);
    testsupport::alt('A');
    ASSERT_TRUE(testsupport::waitForFocus(u"fgetkey1"_s));
    enter(u"K300"_s);
    testsupport::retype(box(w, u"amount"_s), u"800"_s);
    testsupport::key(Qt::Key_Return);
    auto other = m_folder.openAnother();
    exec(*other, u"INSERT INTO CHECKIN (checkno, cashino, outchk) VALUES ('K300', 'R9', 1)"_s);
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"此編號已存在檔內"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(box(w, u"amount"_s)->text(), u"800"_s);
    EXPECT_EQ(stored(u"CHECKIN"_s, {u"checkno"_s, u"cashino"_s}), "K100:R1 K300:R9");

    testsupport::retype(w->codeBox()->text1(), QString());
    testsupport::key(Qt::Key_Return);
    testsupport::alt('S');
    ASSERT_TRUE(boxes.waitForBoxes(2));
    EXPECT_EQ(boxes.texts().last().trimmed(), u"支票號碼無法為空白,故不可存檔"_s);
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(stored(u"CHECKIN"_s, {u"checkno"_s, u"cashino"_s}), "K100:R1 K300:R9");
}

} // namespace
} // namespace chequestest
