// Quick creation of customers and goods from a document window's code box: the caller's look-up, offer and
// question, and the two dialogs driven as a user does, over a real database.

#include "masterfixture.h"

#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "masters/newmaster.h"
#include "masters/searchwindows.h"
#include "support/toolbox.h"
#include "support/whenopen.h"

#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;
using masters::QuickBox;
using masters::QuickResult;
using testsupport::mark;
using testsupport::Reach;
using testsupport::retype;

namespace {

// A document window: its own session with the full master views, as a sales or purchase window opens them.
class DocOpener : public framework::stdforms
{
public:
    // The window keeps a reference to the database and does not own it, so the database has to
    // outlive the window.
    explicit DocOpener(engine::Database &db) : stdforms(u"docopener"_s), m_db(db) {}

protected:
    // The private session has to exist before the two views are opened, because they are opened
    // through session() and the tests later look them up there by alias.
    void load() override
    {
        usePrivateSession(&m_db);
        session()->useView(u"CTM_UV"_s, u"ctm_uv"_s, engine::Buffering::Table);
        session()->useView(u"GOODS_UV"_s, u"goods_uv"_s, engine::Buffering::Table);
    }

private:
    engine::Database &m_db;
};

// Each test gets a database with one customer, one goods row and one salesperson, plus an open
// document window from which the quick creation is called. The tests count on exactly these rows:
// one row before a creation, two after it.
class NewMasterTest : public mastertest::MasterTest
{
protected:
    // The base fixture comes first because add() and db() work on what it prepares. The rows are
    // stored before the window opens, so its views already hold C001 and G001 when a test begins.
    void SetUp() override
    {
        MasterTest::SetUp();
        freshSettings();
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"既有客戶"_s}});
        add(u"GOODS"_s, {{u"goodno"_s, u"G001"_s}, {u"goodname"_s, u"既有貨品"_s}, {u"gbarcode"_s, u"4710001"_s}});
        add(u"SALES"_s, {{u"salesno"_s, u"S01"_s}, {u"salesname"_s, u"王業務"_s}});
        opener = new DocOpener(db());
        ASSERT_TRUE(opener->open());
    }
    // Creation offered everywhere unless a case says otherwise; goods matched by code; no login.
    void freshSettings()
    {
        // Messages and answers left from an earlier case are dropped here, since the table-driven
        // tests compare the complete list of messages for each case.
        ui.reset();
        // The defaults come back before the marks are set, otherwise a mark changed by one case
        // would carry over into the next.
        runtime::Settings::instance().resetToDefaults();
        runtime::Settings::instance().setMark(u'1', 113, 1, u"1"_s);
        // The cases below show what these marks steer: 338 offers customers, 166 in group 2 offers
        // goods, 334 offers goods in a count, 325 and 248 switch on barcode matching for the count
        // and the document, and 40 is the login.
        mark(u'1', 338, u"1"_s);
        mark(u'2', 166, u"1"_s);
        mark(u'1', 334, u"1"_s);
        mark(u'1', 325, u"0"_s);
        mark(u'1', 248, u"0"_s);
        mark(u'1', 40, u"0"_s);
    }

    // Leaves the code box with `typed`; `drive` acts in the dialog if one opens (quit when it leaves it open).
    QuickResult offer(QuickBox box, const QString &typed,
                      const std::function<void(masters::QuickMasterDialog *)> &drive = {})
    {
        // Cleared on each call because several tests call offer() in a loop and then check whether
        // this particular call opened a dialog.
        dialogSeen = false;
        // The timer is queued before the call below, which does not return while a dialog is open,
        // so the lambda runs inside the dialog's own event loop. It takes a copy of drive, so it
        // does not depend on the caller's temporary still being there, and opener as context
        // cancels it if that window is destroyed.
        QTimer::singleShot(0, opener, [this, drive] {
            for (framework::stdforms *w : framework::stdforms::openWindows()) {
                auto *d = qobject_cast<masters::QuickMasterDialog *>(w);
                // The list holds the document window too, which the cast rules out, and a dialog
                // that is already released must not be driven again.
                if (!d || d->isReleased())
                    continue;
                dialogSeen = true;
                // Qt delivers focus events only within the active window, and the checks that run
                // when a box is left depend on them.
                QApplication::setActiveWindow(d);
                if (drive)
                    drive(d);
                // A drive that leaves the dialog open, or stops early at a failed assertion, would
                // otherwise keep the call below from returning.
                if (d->isOpen())
                    d->quitButton()->click();
            }
        });
        return masters::offerQuickCreation(box, typed, opener);
    }
    // The caller's own view, used to see whether a creation left rows or pending changes behind in
    // the document window.
    engine::ViewCursor *view(const QString &alias) { return opener->session()->viewCursor(alias); }
    // Finds the edit line of a field by control name: tel1 is looked up as gettel1. The field must
    // exist in the dialog, as the result of the search is used directly.
    static QLineEdit *box(QWidget *d, const QString &field)
    {
        return d->findChild<framework::getkey *>(u"get"_s + field)->text1();
    }
    static QLineEdit *codeBox(masters::QuickMasterDialog *d) { return d->codeBox()->text1(); }

    // The pointer becomes null when the window is destroyed, so it does not dangle if the window
    // goes before the fixture.
    QPointer<DocOpener> opener;
    // Set by the timer in offer() and read by the tests after offer() has returned.
    bool dialogSeen = false;
};

// The caller's side before any dialog: what is found, what is refused and with which message.
TEST_F(NewMasterTest, CallerLooksUpOffersAndAsks)
{
    // The marks are laid over freshSettings(), so a case names only what differs from it. The
    // answers are queued for the questions, and messages is the full expected list in order, empty
    // when nothing may be said.
    struct Case
    {
        const char *name;
        QuickBox box;
        QList<std::tuple<QChar, int, QString>> marks;
        QString typed;
        QList<int> answers;
        QuickResult::Outcome outcome;
        QString code;
        QStringList messages;
    };
    const QString notFound = u"S資料不存在,請重新輸入"_s, ask = u"Y資料不在檔內,是否新增?"_s;
    // A found code comes back padded to its column width, not as typed: C001 becomes ten
    // characters and G001 twenty. In barcode mode 4710001 also comes back as G001, while in code
    // mode the same text is refused.
    const QList<Case> cases{
        {"customer on file", QuickBox::DocumentCustomer, {}, u"C001"_s, {}, QuickResult::Found, u"C001      "_s, {}},
        {"goods on file",
         QuickBox::DocumentGoods,
         {},
         u"G001"_s,
         {},
         QuickResult::Found,
         u"G001"_s.leftJustified(20),
         {}},
        {"customer not offered",
         QuickBox::DocumentCustomer,
         {{u'1', 338, u"0"_s}},
         u"C999"_s,
         {},
         QuickResult::Refused,
         {},
         {notFound}},
        {"goods not offered",
         QuickBox::DocumentGoods,
         {{u'2', 166, u"0"_s}},
         u"G999"_s,
         {},
         QuickResult::Refused,
         {},
         {notFound}},
        {"count: not offered by its switch",
         QuickBox::CountGoods,
         {{u'1', 334, u"0"_s}},
         u"G999"_s,
         {},
         QuickResult::Refused,
         {},
         {notFound}},
        {"count: not offered when matched by barcode",
         QuickBox::CountGoods,
         {{u'1', 325, u"1"_s}},
         u"G999"_s,
         {},
         QuickResult::Refused,
         {},
         {notFound}},
        {"count in barcode mode: a scanned barcode gives its goods code",
         QuickBox::CountGoods,
         {{u'1', 325, u"1"_s}},
         u"4710001"_s,
         {},
         QuickResult::Found,
         u"G001"_s.leftJustified(20),
         {}},
        {"count in barcode mode: a code still found by code",
         QuickBox::CountGoods,
         {{u'1', 325, u"1"_s}},
         u"G001"_s,
         {},
         QuickResult::Found,
         u"G001"_s.leftJustified(20),
         {}},
        {"count by code only: a barcode is not a code",
         QuickBox::CountGoods,
         {{u'1', 325, u"0"_s}, {u'1', 334, u"0"_s}},
         u"4710001"_s,
         {},
         QuickResult::Refused,
         {},
         {notFound}},
        {"declined", QuickBox::DocumentCustomer, {}, u"C999"_s, {runtime::AnswerNo}, QuickResult::Refused, {}, {ask}},
        {"barcode mode: a scanned barcode gives its goods code",
         QuickBox::DocumentGoods,
         {{u'1', 248, u"1"_s}},
         u"4710001"_s,
         {},
         QuickResult::Found,
         u"G001"_s.leftJustified(20),
         {}},
        {"barcode mode: a code still found by code",
         QuickBox::DocumentGoods,
         {{u'1', 248, u"1"_s}},
         u"G001"_s,
         {},
         QuickResult::Found,
         u"G001"_s.leftJustified(20),
         {}},
        // A text wider than the code, whose first bytes are a code or barcode on file, is neither found nor offered
        // for creation (its code would be cut).
        {"customer wider than its code",
         QuickBox::DocumentCustomer,
         {},
         u"C001"_s.leftJustified(10) + u"X"_s,
         {},
         QuickResult::Refused,
         {},
         {notFound}},
        {"goods wider than its code",
         QuickBox::DocumentGoods,
         {},
         u"G001"_s.leftJustified(20) + u"X"_s,
         {},
         QuickResult::Refused,
         {},
         {notFound}},
        {"barcode mode: a scan wider than a barcode",
         QuickBox::DocumentGoods,
         {{u'1', 248, u"1"_s}},
         u"4710001"_s.leftJustified(25) + u"X"_s,
         {},
         QuickResult::Refused,
         {},
         {notFound}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's marks and messages must be gone before this case adds its own, so
        // the order of reset, marks and answers matters.
        freshSettings();
        for (const auto &[key, pos, value] : c.marks)
            mark(key, pos, value);
        // The question is asked during offer(), so its answer has to be waiting beforehand.
        for (int a : c.answers)
            ui.answer({a});
        // Counted before the call so that the comparison at the end shows whether a refused or
        // found code left an extra row in the caller's views.
        const qint64 ctmRows = view(u"ctm_uv"_s)->rowCount(), goodsRows = view(u"goods_uv"_s)->rowCount();
        const QuickResult r = offer(c.box, c.typed);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(ui.texts(), c.messages);
        // None of these cases answers Yes, so a dialog here would mean that creation went on
        // without consent.
        EXPECT_FALSE(dialogSeen);
        EXPECT_EQ(view(u"ctm_uv"_s)->rowCount(), ctmRows); // no blank row left behind
        EXPECT_EQ(view(u"goods_uv"_s)->rowCount(), goodsRows);
    }
}

// Follows one customer from the typed code to the stored row. Values seen in the dialog are copied
// into locals and checked afterwards, and the stored columns are read back from the database
// instead of from the view.
TEST_F(NewMasterTest, CustomerCreatedAsTypedWithSharedAddressAndSalespersonPieces)
{
    // The two characters fill positions 296 and 297, one switch for each user field: 1 shows the
    // first and 0 hides the second.
    runtime::Settings::instance().setMark(u'2', 296, 2, u"10"_s); // user field 1 shown, 2 hidden
    // A caption takes eight bytes. Three double-byte characters make six, and the two trailing
    // blanks fill up the rest.
    runtime::Settings::instance().setMark(u'2', 256, 8, u"統編二  "_s);
    // The address pad is replaced by a fixed answer whose leading 300 is later expected as the
    // postal code, while the address keeps the whole text.
    standIn(u"getaddr"_s, [](mastertest::StandIn *, const QVariantList &) { return u"300新竹市東區"_s; });
    ui.answer({runtime::AnswerYes});
    QString shownCode, caption, shortName, userCaption;
    // Both start at the opposite of what is expected, so the checks fail if the dialog was never
    // driven.
    bool user1 = false, user2 = true;
    const QuickResult r = offer(QuickBox::DocumentCustomer, u"c777"_s, [&](masters::QuickMasterDialog *d) {
        auto *w = qobject_cast<masters::QuickCustomerDialog *>(d);
        // A failed assertion leaves only this lambda. offer() then quits the dialog that is still
        // open, so the test ends instead of hanging.
        ASSERT_TRUE(w);
        caption = w->caption();
        shownCode = codeBox(w)->text();
        // The short name holds eight bytes, so this ten-character name is expected to give its
        // first four double-byte characters.
        retype(box(w, u"ctmname"_s), u"新竹科技股份有限公司"_s, Reach::Focus);
        box(w, u"idno"_s)->setFocus(); // leaving the name fills the blank short name
        shortName = box(w, u"shortname"_s)->text();
        // The company-address pad: its postal code fills the blank postal-code box.
        w->findChild<QPushButton *>(u"addrbtn2"_s)->click();
        // Box 3 is the second delivery address. The boxes count from 0: invoice, company, then the
        // three delivery addresses. The company box is already filled by the pad, so F4 has to
        // leave it alone.
        retype(w->addressBox(3), u"新竹市光復路一段1號"_s, Reach::Focus);
        QTest::keyClick(w->addressBox(3), Qt::Key_F4);
        user1 = w->findChild<framework::getkey *>(u"getudcname1"_s)->isVisibleTo(w);
        user2 = w->findChild<framework::getkey *>(u"getudcname2"_s)->isVisibleTo(w);
        userCaption = w->findChild<framework::getkey *>(u"getudcname1"_s)->caption();
        retype(box(w, u"tel1"_s), u"03-5551234"_s, Reach::Focus);
        // The salesperson code is a combo found under the bare field name, without the get prefix
        // that box() adds.
        auto *sales = w->findChild<framework::combo *>(u"salesno"_s);
        sales->setFocus();
        sales->setCurrentIndex(sales->findText(u"S01"_s));
        // Moving the focus away from the combo comes before the name is read, as a user would
        // leave it after choosing.
        box(w, u"tel2"_s)->setFocus();
        EXPECT_EQ(w->salesNameBox()->text(), u"王業務"_s);
        w->confirmButton()->click();
    });
    EXPECT_EQ(caption, u"客戶資料線上新增"_s);
    EXPECT_EQ(shownCode.trimmed(), u"c777"_s);
    EXPECT_EQ(shortName, u"新竹科技"_s);
    EXPECT_EQ(r.outcome, QuickResult::Created);
    // The lower-case c is kept and the code is padded to ten characters, the form in which the
    // caller receives a found code too.
    EXPECT_EQ(r.code, u"c777      "_s);
    // The question is the only message, so the confirmation itself went through without a word.
    EXPECT_EQ(ui.texts(), QStringList({u"Y資料不在檔內,是否新增?"_s}));
    EXPECT_EQ(stored(u"SELECT shortname FROM ctm WHERE ctmno = 'c777'"_s), u"新竹科技"_s);
    EXPECT_EQ(stored(u"SELECT tel1 FROM ctm WHERE ctmno = 'c777'"_s).trimmed(), u"03-5551234"_s);
    EXPECT_EQ(stored(u"SELECT salesno FROM ctm WHERE ctmno = 'c777'"_s).trimmed(), u"S01"_s);
    EXPECT_EQ(stored(u"SELECT addressc FROM ctm WHERE ctmno = 'c777'"_s).trimmed(), u"300新竹市東區"_s);
    // F4 in the second delivery address fills the blank invoice and first delivery addresses, not the third.
    for (const QString &f : {u"addressr"_s, u"addresss"_s, u"addresss2"_s})
        EXPECT_EQ(stored(u"SELECT %1 FROM ctm WHERE ctmno = 'c777'"_s.arg(f)).trimmed(), u"新竹市光復路一段1號"_s)
            << f.toStdString();
    EXPECT_EQ(stored(u"SELECT addresss3 FROM ctm WHERE ctmno = 'c777'"_s).trimmed(), QString());
    EXPECT_EQ(stored(u"SELECT areano FROM ctm WHERE ctmno = 'c777'"_s).trimmed(), u"300"_s);
    EXPECT_TRUE(user1);
    EXPECT_FALSE(user2);
    EXPECT_EQ(userCaption.trimmed(), u"統編二"_s);
    // The caller's view was read again and now holds the stored row as its only new one.
    EXPECT_EQ(view(u"ctm_uv"_s)->rowCount(), 2);
    // A view still marked as modified would mean that the new row is waiting to be written a
    // second time by the document window.
    EXPECT_FALSE(view(u"ctm_uv"_s)->isModified());
}

// Quit stores nothing, for both dialogs. A commit the database refuses keeps the dialog open, adding, with
// what the user typed: confirmed again once the database takes it, the row is stored once; quit after it
// stores nothing.
TEST_F(NewMasterTest, QuitStoresNothingAndARefusedCommitKeepsTheEntries)
{
    // failCommit makes the database refuse the first confirmation. confirmAgain matters only
    // together with it and decides whether the dialog is then confirmed or quit.
    struct Case
    {
        const char *name;
        QuickBox box;
        QString table, alias, typed;
        bool failCommit, confirmAgain;
        QStringList messages;
    };
    const QString ask = u"Y資料不在檔內,是否新增?"_s, failed = u"S存檔不成功,請重試!"_s;
    // The confirming cases come last for each table, because their rows stay in the database and
    // the earlier cases expect a row count of 1. CountGoods appears once so that the goods box of
    // a count is covered as well.
    const QList<Case> cases{
        {"customer quit", QuickBox::DocumentCustomer, u"ctm"_s, u"ctm_uv"_s, u"C500"_s, false, false, {ask}},
        {"goods quit", QuickBox::DocumentGoods, u"goods"_s, u"goods_uv"_s, u"G500"_s, false, false, {ask}},
        {"customer refused, quit",
         QuickBox::DocumentCustomer,
         u"ctm"_s,
         u"ctm_uv"_s,
         u"C500"_s,
         true,
         false,
         {ask, failed}},
        {"goods refused, quit", QuickBox::CountGoods, u"goods"_s, u"goods_uv"_s, u"G500"_s, true, false, {ask, failed}},
        {"customer refused, confirmed again",
         QuickBox::DocumentCustomer,
         u"ctm"_s,
         u"ctm_uv"_s,
         u"C501"_s,
         true,
         true,
         {ask, failed}},
        {"goods refused, confirmed again",
         QuickBox::DocumentGoods,
         u"goods"_s,
         u"goods_uv"_s,
         u"G501"_s,
         true,
         true,
         {ask, failed}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshSettings();
        const QString nameField = c.table == u"ctm"_s ? u"ctmname"_s : u"goodname"_s;
        if (c.failCommit) {
            // The trigger aborts an insert inside SQLite itself, so the dialog meets a real failed
            // commit and not a simulated one.
            ASSERT_TRUE(db().exec(
                u"CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END"_s.arg(c.table)));
        }
        ui.answer({runtime::AnswerYes});
        const QuickResult r = offer(c.box, c.typed, [&](masters::QuickMasterDialog *d) {
            retype(box(d, nameField), u"名稱"_s, Reach::Focus);
            (c.failCommit ? d->confirmButton() : d->quitButton())->click();
            // Checked right after the click, while still inside the dialog: quitting releases it
            // at once, a refused commit does not.
            EXPECT_EQ(d->isReleased(), !c.failCommit);
            if (!c.failCommit)
                return;
            // The dialog must still be adding, with the name and code untouched, or a second
            // confirmation could not store the same entries.
            EXPECT_EQ(d->pcondflag(), framework::CondAdding);
            EXPECT_EQ(box(d, nameField)->text(), u"名稱"_s);
            EXPECT_EQ(codeBox(d)->text().trimmed(), c.typed);
            // Dropped even when the case quits afterwards, because a later case creates a trigger
            // of the same name.
            ASSERT_TRUE(db().exec(u"DROP TRIGGER refuse"_s));
            if (c.confirmAgain)
                d->confirmButton()->click();
        });
        EXPECT_TRUE(dialogSeen);
        EXPECT_EQ(ui.texts(), c.messages);
        EXPECT_EQ(r.outcome, c.confirmAgain ? QuickResult::Created : QuickResult::Refused);
        EXPECT_EQ(r.code.trimmed(), c.confirmAgain ? c.typed : QString());
        // For a customer this becomes a count over ctm with ctmno and ctmname as the two
        // conditions, so code and name must sit in the same row.
        const QString stored = u"SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ?"_s.arg(
            c.table, c.table == u"ctm"_s ? u"ctmno"_s : u"goodno"_s, nameField);
        EXPECT_EQ(count(stored, {c.typed, u"名稱"_s}), c.confirmAgain ? 1 : 0);
        // The fixture's own row accounts for 1. A total of 2 also rules out a second row stored by
        // the confirmation that was refused first.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM %1"_s.arg(c.table)), c.confirmAgain ? 2 : 1);
        EXPECT_EQ(view(c.alias)->rowCount(), c.confirmAgain ? 2 : 1);
        EXPECT_FALSE(view(c.alias)->isModified());
    }
}

// The customer list's hidden add button opens the real quick customer window on a row the list prepares in
// the session's customer view, and hands back the code stored there.
TEST_F(NewMasterTest, TheCustomerListsAddButtonCreatesTheCustomer)
{
    masters::registerSearchWindows();
    // The list receives its rows through a query opened in the caller's session, and the name
    // found is the argument by which it is told which one to show.
    engine::ViewDef all;
    all.sql = u"SELECT * FROM CTM ORDER BY ctmno"_s;
    ASSERT_TRUE(opener->session()->useQuery(all, u"found"_s));
    opener->session()->close(u"ctm_uv"_s); // the list's opener need not have the customer view open
    bool added = false;
    testsupport::whenOpen(u"lookctm"_s, [&](framework::stdforms *list) {
        // The inner handler has to be registered before the add button is clicked, since the click
        // opens the second window.
        testsupport::whenOpen(u"newctm"_s, [&](framework::stdforms *w) {
            auto *d = qobject_cast<masters::QuickMasterDialog *>(w);
            ASSERT_TRUE(d);
            retype(codeBox(d), u"C700"_s, Reach::Focus);
            retype(box(d, u"ctmname"_s), u"新客戶"_s, Reach::Focus);
            d->confirmButton()->click();
            added = d->isReleased();
        });
        list->findChild<QPushButton *>(u"addbtn"_s)->click(); // hidden: nothing in the system shows it
    });
    // A list closed without a choice gives an empty text here, which fails the comparison below
    // instead of going unnoticed.
    const QString got = framework::callWindow(u"lookctm"_s, {u"found"_s}, opener).value_or(QString());
    EXPECT_TRUE(added);
    EXPECT_EQ(got, u"C700      "_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ctm WHERE ctmno = 'C700' AND ctmname = ?"_s, {u"新客戶"_s}), 1);
}

// A code on file is refused where it is typed and again inside the commit (another workstation may have
// stored it since); a cleared code is refused. The dialog stays open each time.
TEST_F(NewMasterTest, ExistingOrClearedCodeKeepsTheDialogOpen)
{
    ui.answer({runtime::AnswerYes});
    QStringList seen;
    bool openAfterTyped = false, openAfterRace = false, openAfterClear = false;
    const QuickResult r = offer(QuickBox::DocumentCustomer, u"C600"_s, [&](masters::QuickMasterDialog *d) {
        // Drops the creation question, so that seen collects just the messages raised inside the
        // dialog.
        ui.reset();
        retype(codeBox(d), u"C001"_s, Reach::Focus);
        box(d, u"ctmname"_s)->setFocus();
        seen << ui.texts();
        openAfterTyped = d->isOpen();
        ui.reset();
        retype(codeBox(d), u"C600"_s, Reach::Focus);
        // Leaving the code box runs its check while C600 is still free. It passes here, which
        // leaves the commit as the place where the duplicate is caught.
        box(d, u"ctmname"_s)->setFocus();
        // Another workstation stores C600 now.
        add(u"CTM"_s, {{u"ctmno"_s, u"C600"_s}, {u"ctmname"_s, u"別的工作站"_s}});
        d->confirmButton()->click();
        seen << ui.texts();
        openAfterRace = d->isOpen();
        ui.reset();
        retype(codeBox(d), QString(), Reach::Focus);
        d->confirmButton()->click();
        seen << ui.texts();
        openAfterClear = d->isOpen();
        ui.reset();
        retype(codeBox(d), u"C601"_s, Reach::Focus);
        box(d, u"ctmname"_s)->setFocus();
        d->confirmButton()->click();
    });
    // One message for each of the three attempts: C001 when the box was left, C600 at the commit,
    // and the blank code at the commit.
    EXPECT_EQ(seen, QStringList({u"W此編號已存在檔內"_s, u"W此編號已存在檔內"_s, u"S客戶代號無法為空白,故不可存檔"_s}));
    EXPECT_TRUE(openAfterTyped);
    EXPECT_TRUE(openAfterRace);
    EXPECT_TRUE(openAfterClear);
    // The user replaced the code by another new one: that code comes back.
    EXPECT_EQ(r.outcome, QuickResult::Created);
    EXPECT_EQ(r.code, u"C601      "_s);
    // The single C600 row is the one from the other workstation; the dialog added none beside it.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ctm WHERE ctmno = 'C600'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ctm WHERE ctmno = 'C601'"_s), 1);
}

TEST_F(NewMasterTest, GoodsFromAScannedBarcodeAndCostsHiddenByRights)
{
    struct Case
    {
        QString login, costmark;
        bool costs;
    };
    // The login is on in both passes and the cost mark alone changes, so a difference in the
    // visible cost boxes comes from that mark.
    for (const Case &c : QList<Case>{{u"1"_s, u"0"_s, false}, {u"1"_s, u"1"_s, true}}) {
        SCOPED_TRACE(c.costmark.toStdString());
        freshSettings();
        mark(u'1', 248, u"1"_s);
        mark(u'1', 40, c.login);
        // freshSettings() does not touch this environment value, so each pass sets it itself.
        runtime::env()._xcostmark = c.costmark;
        ui.answer({runtime::AnswerYes});
        QString caption, shownBarcode;
        // Starts at the opposite of the expected value, so a dialog that was never driven cannot
        // pass.
        bool costShown = !c.costs, scostShown = !c.costs;
        // Gives 4719990 and then 4719991. With the same barcode the second pass would find the
        // goods of the first and open no dialog.
        const QString scanned = u"471999"_s + c.costmark;
        const QuickResult r = offer(QuickBox::DocumentGoods, scanned, [&](masters::QuickMasterDialog *d) {
            caption = d->caption();
            shownBarcode = box(d, u"gbarcode"_s)->text();
            costShown = box(d, u"cost"_s)->isVisibleTo(d);
            scostShown = box(d, u"scost"_s)->isVisibleTo(d);
            retype(box(d, u"goodname"_s), u"掃描貨品"_s, Reach::Focus);
            d->confirmButton()->click();
        });
        EXPECT_EQ(caption, u"貨品資料線上新增"_s);
        EXPECT_EQ(shownBarcode, scanned);
        EXPECT_EQ(costShown, c.costs);
        EXPECT_EQ(scostShown, c.costs);
        EXPECT_EQ(r.outcome, QuickResult::Created);
        // The scanned text has become the goods code as well, padded to twenty, and the same text
        // is stored as barcode.
        EXPECT_EQ(r.code, scanned.leftJustified(20));
        EXPECT_EQ(stored(u"SELECT gbarcode FROM goods WHERE goodno = ?"_s, {scanned}).trimmed(), scanned);
        EXPECT_EQ(stored(u"SELECT goodname FROM goods WHERE goodno = ?"_s, {scanned}).trimmed(), u"掃描貨品"_s);
    }
}

} // namespace
