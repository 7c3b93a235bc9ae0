// The finders of the notes windows driven by keys: the number search from a start key, the query (a typed number
// disables the other conditions; whole codes; results by due date) with its result list, and the browse list's
// sort and quick seek. Each hands the number back in cCheckno.

#include "masters/windowfixture.h"

#include "cheques/chequefinders.h"
#include "cheques/chequeswindows.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/browsegrids.h"
#include "masters/searchwindows.h"
#include "masters/seekwindows.h"
#include "support/keyboard.h"
#include "support/whenopen.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using namespace Qt::StringLiterals;
using testsupport::num;

class ChequeFindersTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        masters::registerSearchWindows();
        cheques::registerWindows();
        add(u"CTM"_s, {{u"ctmno"_s, u"C1"_s}, {u"ctmname"_s, u"甲客戶"_s}});
        add(u"CTM"_s, {{u"ctmno"_s, u"C10"_s}, {u"ctmname"_s, u"乙客戶"_s}});
        add(u"ACCOUNT"_s, {{u"accno"_s, u"B1"_s}, {u"accname"_s, u"一銀"_s}});
        add(u"ACCOUNT"_s, {{u"accno"_s, u"B10"_s}, {u"accname"_s, u"十銀"_s}});
        cheque("K3", QDate(2024, 5, 1), QDate(2024, 3, 1), "C1", "B1", 3);
        cheque("K1", QDate(2024, 6, 1), QDate(2024, 3, 5), "C10", "B10", 2);
        cheque("K2", QDate(2024, 4, 1), QDate(2024, 3, 9), "C1", "B10", 1);
    }
    void cheque(const char *no, QDate due, QDate received, const char *ctm, const char *acc, int state)
    {
        add(u"CHECKIN"_s, {{u"checkno"_s, QString::fromLatin1(no)},
                           {u"cashdate"_s, due},
                           {u"datadate"_s, received},
                           {u"ctmno"_s, QString::fromLatin1(ctm)},
                           {u"accno"_s, QString::fromLatin1(acc)},
                           {u"outchk"_s, state},
                           {u"amount"_s, num("10")}});
    }
    QString answer() { return db().defaultSession().variable(u"cCheckno"_s).toString(); }
    // The numbers a list shows, in its order.
    static QStringList numbers(framework::showgrid *list)
    {
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out << list->model()->value(r, u"checkno"_s).toString().trimmed();
        return out;
    }
};

// The search window from a start key lists the numbers from it on; Enter hands the number back at ten characters.
TEST_F(ChequeFindersTest, SeekFromTheStartKey)
{
    QStringList shown;
    testsupport::whenClassShown<masters::seekmaster>([&](masters::seekmaster *w) {
        EXPECT_EQ(w->caption(), u"應收票據瀏覽"_s);
        auto *list = w->findChild<framework::showgrid *>();
        shown = numbers(list);
        EXPECT_EQ(list->model()->text(0, 4), u"甲客戶"_s);
        testsupport::key(Qt::Key_Return);
    });
    const auto got = framework::callWindow(u"seekchkin"_s, {u"K2"_s, 1, 1}, nullptr);
    EXPECT_EQ(shown, (QStringList{u"K2"_s, u"K3"_s}));
    EXPECT_EQ(got.value_or(QString()), u"K2        "_s);
}

// OK with nothing changed lists every cheque by due date; Down and Enter pick the second. A bank and a customer are
// whole codes: B1 is not B10, C1 not C10. A typed number disables the other conditions and is handed back as it is.
TEST_F(ChequeFindersTest, QueryListsByDueDateAndComparesWholeCodes)
{
    QStringList listed;
    testsupport::whenOpen(u"chkinsfmt"_s, [&](framework::stdforms *f) {
        auto *w = qobject_cast<cheques::chequequery *>(f);
        ASSERT_TRUE(w);
        testsupport::whenClassShown<cheques::chequelist>([&](cheques::chequelist *l) {
            EXPECT_EQ(l->caption(), u"應收票據流覽"_s);
            listed = numbers(l->findChild<framework::showgrid *>());
            testsupport::key(Qt::Key_Down);
            testsupport::key(Qt::Key_Return);
        });
        testsupport::click(w->okButton());
    });
    const auto got = framework::callWindow(u"chkinsfmt"_s, {}, nullptr);
    EXPECT_EQ(listed, (QStringList{u"K2"_s, u"K3"_s, u"K1"_s}));
    EXPECT_EQ(answer().trimmed(), u"K3"_s);
    EXPECT_EQ(got.value_or(QString()).trimmed(), u"K3"_s);

    testsupport::whenOpen(u"chkinsfmt"_s, [&](framework::stdforms *f) {
        auto *w = qobject_cast<cheques::chequequery *>(f);
        ASSERT_TRUE(w);
        testsupport::retype(w->bankBox()->lineEdit(), u"B1"_s);
        testsupport::retype(w->partnerBox()->text1(), u"C1"_s);
        testsupport::key(Qt::Key_Tab);
        EXPECT_EQ(w->partnerName()->text(), u"甲客戶"_s);
        testsupport::whenClassShown<cheques::chequelist>([&](cheques::chequelist *l) {
            listed = numbers(l->findChild<framework::showgrid *>());
            testsupport::key(Qt::Key_Escape);
        });
        testsupport::click(w->okButton());
    });
    framework::callWindow(u"chkinsfmt"_s, {}, nullptr);
    EXPECT_EQ(listed, QStringList{u"K3"_s});
    EXPECT_EQ(answer(), QString(10, u' ')) << "quitting the list leaves ten blanks";

    testsupport::whenOpen(u"chkinsfmt"_s, [&](framework::stdforms *f) {
        auto *w = qobject_cast<cheques::chequequery *>(f);
        ASSERT_TRUE(w);
        testsupport::retype(w->numberBox()->text1(), u"ZZ9"_s);
        EXPECT_FALSE(w->period()->isEnabled());
        EXPECT_FALSE(w->partnerBox()->isEnabled());
        testsupport::click(w->okButton());
    });
    framework::callWindow(u"chkinsfmt"_s, {}, nullptr);
    EXPECT_EQ(answer(), u"ZZ9       "_s);
}

// The browse list starts by number with its state words; typing a sort text sorts by it and marks its column; the
// quick seek goes to the first key at or after the text; OK hands the number back.
TEST_F(ChequeFindersTest, BrowseSortsSeeksAndPicks)
{
    engine::DataSession &s = db().defaultSession();
    const QString cursor = cheques::makeChequeBrowseCursor(s, cheques::receivableKind());
    ASSERT_FALSE(cursor.isEmpty());
    testsupport::whenClassShown<cheques::chequebrowse>([&](cheques::chequebrowse *w) {
        EXPECT_EQ(w->caption(), u"應收票據資料瀏覽"_s);
        EXPECT_EQ(numbers(w->showgrid1()), (QStringList{u"K1"_s, u"K2"_s, u"K3"_s}));
        EXPECT_EQ(w->showgrid1()->model()->text(0, 12), u"已兌"_s);
        EXPECT_EQ(w->showgrid1()->model()->text(2, 12), u"退票"_s);
        EXPECT_EQ(w->showgrid1()->model()->text(0, 8), u"乙客戶"_s);
        EXPECT_EQ(w->sortColumn(), 0);
        testsupport::retype(w->sortBox()->lineEdit(), u"兌現日期"_s);
        testsupport::key(Qt::Key_Tab);
        EXPECT_EQ(w->sortColumn(), 2);
        EXPECT_EQ(numbers(w->showgrid1()), (QStringList{u"K2"_s, u"K3"_s, u"K1"_s}));
        testsupport::retype(w->sortBox()->lineEdit(), u"客戶代號"_s);
        testsupport::key(Qt::Key_Tab);
        EXPECT_EQ(w->sortColumn(), 7);
        testsupport::retype(w->seekBox()->text1(), u"C10"_s);
        testsupport::key(Qt::Key_Tab);
        EXPECT_EQ(w->showgrid1()->model()->currentRow(), 2);
        // Enter picks on the number column only; OK picks the current row.
        testsupport::click(w->showgrid1()->command1());
    });
    const auto got = framework::callWindow(u"lookchkinbrs"_s, {cursor, QString(10, u' ')}, nullptr);
    masters::closeBrowseCursor(s, cursor);
    EXPECT_EQ(answer().trimmed(), u"K1"_s);
    EXPECT_EQ(got.value_or(QString()).trimmed(), u"K1"_s);
}

// A double-click on any column of the browse list or of the query's result list chooses that row's cheque: the
// number, a name, the state, the remark (the last column) alike.
TEST_F(ChequeFindersTest, ADoubleClickOnAnyColumnChoosesTheCheque)
{
    engine::DataSession &s = db().defaultSession();
    for (int column : {0, 1, 8, 12, 16}) {
        SCOPED_TRACE(column);
        const QString cursor = cheques::makeChequeBrowseCursor(s, cheques::receivableKind());
        ASSERT_FALSE(cursor.isEmpty());
        testsupport::whenClassShown<cheques::chequebrowse>(
            [&](cheques::chequebrowse *w) { testsupport::chooseByDoubleClick(w, w->showgrid1(), 1, column); });
        const auto got = framework::callWindow(u"lookchkinbrs"_s, {cursor, QString(10, u' ')}, nullptr);
        masters::closeBrowseCursor(s, cursor);
        EXPECT_EQ(got.value_or(QString()).trimmed(), u"K2"_s);
    }
    for (int column : {0, 3, 5}) {
        SCOPED_TRACE(column);
        testsupport::whenOpen(u"chkinsfmt"_s, [&](framework::stdforms *f) {
            auto *w = qobject_cast<cheques::chequequery *>(f);
            ASSERT_TRUE(w);
            testsupport::whenClassShown<cheques::chequelist>(
                [&](cheques::chequelist *l) { testsupport::chooseByDoubleClick(l, l->showgrid1(), 2, column); });
            testsupport::click(w->okButton());
        });
        framework::callWindow(u"chkinsfmt"_s, {}, nullptr);
        EXPECT_EQ(answer().trimmed(), u"K1"_s);
    }
}

} // namespace
