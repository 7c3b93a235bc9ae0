// Batch cashing of due cheques, opened from the menu and driven as a clerk does: the date typed, Search, a tick
// clicked off, Save. Only cheques still in state 1 are listed and cashed; one changed by another connection after the
// search keeps its state and is named; a failing commit changes nothing and keeps the ticks; a row another connection
// holds locked is waited for with the lock message, which gives the save up or lets it go on.

#include "masters/windowfixture.h"

#include "cheques/chequeswindows.h"
#include "cheques/ckcash.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "runtime/dates.h"
#include "runtime/tables.h"
#include "support/keyboard.h"

#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;
using cheques::ckcash;

class CkcashTest : public masterstest::WindowTest
{
public:
    void SetUp() override
    {
        WindowTest::SetUp();
        cheques::registerWindows();
        add(u"CTM"_s, {{u"ctmno"_s, u"C1"_s}, {u"ctmname"_s, u"甲客戶"_s}});
        add(u"ACCOUNT"_s, {{u"accno"_s, u"B1"_s}, {u"accname"_s, u"一銀"_s}});
        //      number   due                   state
        cheque(u"A1"_s, QDate(2024, 5, 10), 1);                  // due on the date
        cheque(u"A2"_s, QDate(2024, 5, 11), 1);                  // the day after
        cheque(u"A3"_s, QDate(2024, 5, 1), 2);                   // cashed
        cheque(u"A4"_s, QDate(2024, 5, 1), 3);                   // bounced
        cheque(u"A5"_s, QDate(2024, 5, 2), 1, u"C9"_s, u"B9"_s); // customer and account not on file
        cheque(u"A6"_s, QDate(2024, 5, 3), 1);
        cheque(u"A6"_s, QDate(2024, 6, 3), 1); // a second row of the number
    }
    void cheque(const QString &no, const QDate &due, int state, const QString &ctm = u"C1"_s,
                const QString &acc = u"B1"_s)
    {
        add(u"CHECKIN"_s, {{u"checkno"_s, no},
                           {u"cashdate"_s, due},
                           {u"outchk"_s, state},
                           {u"ctmno"_s, ctm},
                           {u"accno"_s, acc},
                           {u"amount"_s, testsupport::num("100")}});
    }
    // "number:state" of every CHECKIN row in file order.
    QString states()
    {
        return cell(u"SELECT group_concat(s, ' ') FROM (SELECT checkno || ':' || outchk AS s FROM CHECKIN "
                    "ORDER BY recno)"_s);
    }
    // The listed numbers with their ticks and names, in the list's order.
    QStringList listed(ckcash *w)
    {
        QStringList out;
        engine::Cursor *c = w->session()->cursor(w->listAlias());
        for (bool more = c->first(); more && !c->eof(); more = c->next())
            out << (c->value(u"checkno"_s).toString().trimmed() + u'/' + c->value(u"ctmname"_s).toString().trimmed() +
                    u'/' + c->value(u"accname"_s).toString().trimmed() +
                    (c->value(u"outchk"_s).toBool() ? u" v"_s : u" -"_s));
        c->first();
        return out;
    }
    ckcash *openAndSearch(const QDate &date)
    {
        auto *w = testsupport::openFromMenu<ckcash>(u"mmenu"_s, u"應收票據兌現處理"_s);
        if (!w)
            return nullptr;
        EXPECT_EQ(w->caption(), u"應收票據兌現處理"_s);
        EXPECT_FALSE(w->saveButton()->isEnabled());
        testsupport::retype(w->dateBox()->text1(), runtime::dtoc(date));
        testsupport::click(w->searchButton());
        return w;
    }
};

// The date is a boundary (due on it listed, the day after not), states 2 and 3 never listed, missing names blank,
// every row ticked; one tick clicked off; a cheque bounced by another connection after the search stays bounced and
// is named; both rows of a ticked number are cashed; Yes empties the list and disables Save.
TEST_F(CkcashTest, CashesTheTickedChequesStillUncashed)
{
    ckcash *w = openAndSearch(QDate(2024, 5, 10));
    ASSERT_TRUE(w);
    EXPECT_EQ(listed(w), (QStringList{u"A5// v"_s, u"A6/甲客戶/一銀 v"_s, u"A1/甲客戶/一銀 v"_s}));
    EXPECT_TRUE(w->saveButton()->isEnabled());
    EXPECT_EQ(w->grid()->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"支票號碼"_s);
    // A5 unticked by a click on its tick.
    testsupport::clickCell(w->grid(), 0, 7);
    EXPECT_EQ(listed(w).first(), u"A5// -"_s);
    // Another workstation bounces A1 meanwhile.
    std::unique_ptr<engine::Database> other = m_folder.openAnother();
    ASSERT_TRUE(other->exec(u"UPDATE CHECKIN SET outchk = 3 WHERE checkno = 'A1'"_s));
    m_ui.answer({runtime::AnswerOk, runtime::AnswerYes});
    testsupport::click(w->saveButton());
    ASSERT_EQ(m_ui.texts().size(), 2) << m_ui.texts().join(u'|').toStdString();
    EXPECT_TRUE(m_ui.texts().at(0).contains(u"A1"_s)) << m_ui.texts().at(0).toStdString();
    EXPECT_EQ(m_ui.texts().at(1), u"Y存檔完成,是否繼續"_s);
    EXPECT_EQ(states(), u"A1:3 A2:1 A3:2 A4:3 A5:1 A6:2 A6:2"_s);
    EXPECT_TRUE(listed(w).isEmpty());
    EXPECT_FALSE(w->saveButton()->isEnabled());
    EXPECT_TRUE(w->isOpen());
    // A new search lists only what is still uncashed; No after a save closes the window.
    testsupport::click(w->searchButton());
    EXPECT_EQ(listed(w), QStringList{u"A5// v"_s});
    m_ui.answer({runtime::AnswerNo});
    testsupport::click(w->saveButton());
    EXPECT_EQ(states(), u"A1:3 A2:1 A3:2 A4:3 A5:2 A6:2 A6:2"_s);
    EXPECT_FALSE(w->isOpen());
}

// Nothing due: "W無此期間資料", Save stays disabled. A failing commit: "S存檔不成功,請重存!", no cheque changes, the
// ticks stay and Save is disabled until the next search.
TEST_F(CkcashTest, NothingDueAndAFailingCommit)
{
    ckcash *w = openAndSearch(QDate(2024, 4, 30));
    ASSERT_TRUE(w);
    EXPECT_EQ(m_ui.texts(), QStringList{u"W無此期間資料"_s});
    EXPECT_TRUE(listed(w).isEmpty());
    EXPECT_FALSE(w->saveButton()->isEnabled());

    testsupport::retype(w->dateBox()->text1(), runtime::dtoc(QDate(2024, 5, 2)));
    testsupport::click(w->searchButton());
    ASSERT_EQ(listed(w), QStringList{u"A5// v"_s});
    ASSERT_TRUE(db().exec(u"CREATE TEMP TRIGGER refuse BEFORE UPDATE OF outchk ON ck.CHECKIN "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    const QString before = states();
    testsupport::click(w->saveButton());
    EXPECT_EQ(m_ui.texts().last(), u"S存檔不成功,請重存!"_s);
    EXPECT_EQ(states(), before);
    EXPECT_EQ(listed(w), QStringList{u"A5// v"_s});
    EXPECT_FALSE(w->saveButton()->isEnabled());
    EXPECT_TRUE(w->isOpen());
}

// The lock message shows at the first refused attempt for the test's length.
class LockMessageAtOnce
{
public:
    LockMessageAtOnce() : m_previous(runtime::setLockMessageInterval(1)) {}
    ~LockMessageAtOnce() { runtime::setLockMessageInterval(m_previous); }

private:
    int m_previous;
};

// Another connection holds A1's row locked. The save waits with the lock message as a Retry/Cancel box: Cancel gives
// the whole save up (A5 and A6, listed before A1, stay uncashed too), "S存檔不成功,請重存!", the ticks kept. After a
// new search, Retry once the other connection has let go saves every ticked cheque.
TEST_F(CkcashTest, ALockedChequeIsWaitedForAndCanBeGivenUp)
{
    LockMessageAtOnce atOnce;
    ckcash *w = openAndSearch(QDate(2024, 5, 10));
    ASSERT_TRUE(w);
    testsupport::clickCell(w->grid(), 0, 7); // A5 unticked
    const QStringList ticks{u"A5// -"_s, u"A6/甲客戶/一銀 v"_s, u"A1/甲客戶/一銀 v"_s};
    ASSERT_EQ(listed(w), ticks);
    std::unique_ptr<engine::Database> other = m_folder.openAnother();
    const qint64 a1 = cell(u"SELECT recno FROM CHECKIN WHERE checkno = 'A1'"_s).toLongLong();
    ASSERT_TRUE(other->lockRecord(u"CHECKIN"_s, a1, {}));
    const QString before = states();

    m_ui.answer({runtime::AnswerCancel});
    testsupport::click(w->saveButton());
    EXPECT_EQ(m_ui.texts(),
              (QStringList{u"R目前記錄被鎖定,請重試"_s, u"S目前記錄被鎖定,請重試"_s, u"S存檔不成功,請重存!"_s}));
    ASSERT_FALSE(m_ui.messages().isEmpty());
    EXPECT_EQ(m_ui.messages().first().buttons, (QList<int>{runtime::AnswerRetry, runtime::AnswerCancel}));
    EXPECT_EQ(states(), before);
    EXPECT_EQ(listed(w), ticks);
    EXPECT_FALSE(w->saveButton()->isEnabled());
    EXPECT_TRUE(w->isOpen());

    testsupport::click(w->searchButton());
    testsupport::clickCell(w->grid(), 0, 7);
    ASSERT_EQ(listed(w), ticks);
    m_ui.reset();
    m_ui.onAnswered = [&](const testsupport::FakeMessageUi::Message &m) {
        if (m.kind == u'R')
            other->unlockTable(u"CHECKIN"_s);
    };
    m_ui.answer({runtime::AnswerRetry, runtime::AnswerYes});
    testsupport::click(w->saveButton());
    EXPECT_EQ(m_ui.texts(), (QStringList{u"R目前記錄被鎖定,請重試"_s, u"Y存檔完成,是否繼續"_s}));
    EXPECT_EQ(states(), u"A1:2 A2:1 A3:2 A4:3 A5:1 A6:2 A6:2"_s);
    m_ui.onAnswered = nullptr;
}

} // namespace
