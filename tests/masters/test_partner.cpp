// The customer and supplier windows driven as the user works them: opening, adding, editing, deleting, the
// address keys and pad, copying, dialling and the save that another workstation can overtake.

#include "masterfixture.h"

#include "framework/fpointer.h"
#include "framework/inputboxes.h"
#include "masters/partner.h"
#include "runtime/dates.h"

#include <QPushButton>
#include <QTimer>

namespace mastertest {
namespace {

using masters::PartnerWindow;

// Two customers and two suppliers are stored, with the higher code first, so a window that opens
// on C001 or S001 shows that it goes by code and not by order of entry.
class PartnerTest : public MasterTest
{
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        // C002 carries fields that copying takes over, such as tel1 and credit, and fields that it
        // leaves out, such as salesno, paytrem and ectmname, so the copy test can tell the two
        // apart.
        add(u"CTM"_s, {{u"ctmno"_s, u"C002"_s},
                       {u"ctmname"_s, u"乙公司"_s},
                       {u"salesno"_s, u"S1"_s},
                       {u"tel1"_s, u"02-1111"_s},
                       {u"addressc"_s, u"台北市"_s},
                       {u"areano"_s, u"100"_s},
                       {u"paytrem"_s, u"現金"_s},
                       {u"usecredit"_s, dec(u"500"_s)},
                       {u"udcname1"_s, u"甲"_s},
                       {u"credit"_s, dec(u"9000"_s)},
                       {u"ectmname"_s, u"B Co"_s}});
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"甲公司"_s}});
        add(u"SUP"_s, {{u"supno"_s, u"S002"_s},
                       {u"supname"_s, u"丙廠"_s},
                       {u"areano"_s, u"300"_s},
                       {u"curtype"_s, u"USD"_s},
                       {u"datadate"_s, QDate(2020, 1, 2)},
                       {u"addressc"_s, u"新竹市"_s}});
        add(u"SUP"_s, {{u"supno"_s, u"S001"_s}, {u"supname"_s, u"丁廠"_s}});
    }

    // Of the arguments, the third is the code to show and the fourth a message number. Without
    // arguments the window opens on the first code.
    PartnerWindow *openCtm(const QVariantList &args = {}) { return openNamed<PartnerWindow>(u"ctm"_s, args); }
    PartnerWindow *openSup(const QVariantList &args = {}) { return openNamed<PartnerWindow>(u"sup"_s, args); }
    // Gives null for a field without a control, so a caller that uses the result directly must
    // name an existing field.
    static QLineEdit *box(PartnerWindow *w, const QString &field)
    {
        auto *b = w->findChild<framework::getkey *>(u"get"_s + field);
        return b ? b->text1() : nullptr;
    }
    static void click(PartnerWindow *w, framework::cmdmenu::Button b) { w->toolbar()->click(b); }
};

// Opens the window with different argument lists and follows the shared telephone state from
// before the opening until after the close.
TEST_F(PartnerTest, OpeningArgumentsChooseRowModalityAndMessageNumber)
{
    struct Case
    {
        QVariantList args;
        QString shown;
        bool modal;
        QString pmsgtno;
    };
    // A code that is not on file falls back to the first one, so NOPE shows C001, and blanks
    // around a code are ignored. With a leading 3 the window is modal, except when a message
    // number is given.
    const QList<Case> cases{
        {{}, u"C001"_s, false, {}},
        {{3, 1, u"C002"_s}, u"C002"_s, true, {}},
        {{3, 1, u"NOPE"_s}, u"C001"_s, true, {}},
        {{3, 1, u" C002 "_s, u"M0001"_s}, u"C002"_s, false, u"M0001"_s},
        {{5, 1, u"   "_s}, u"C001"_s, false, {}},
    };
    QStringList numbers;
    // Records the number handed over on each call, so that two calls in a row can be compared.
    standIn(u"addmsg"_s, [&](StandIn *, const QVariantList &args) {
        numbers << args.value(0).toString();
        return QString();
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.value(2).toString().toStdString());
        // Set to 0 with call numbers present, so that opening has to raise the flag and closing
        // has to clear both. Starting from the final values would prove nothing.
        runtime::env()._xtelstatus = u"0"_s;
        runtime::env()._xcallids = {1, 1, 0, 1};
        PartnerWindow *w = openCtm(c.args);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->codeBox()->value().trimmed(), c.shown);
        EXPECT_EQ(w->windowModality() != Qt::NonModal, c.modal);
        EXPECT_EQ(w->pmsgtno(), c.pmsgtno);
        EXPECT_EQ(runtime::env()._xtelstatus, u"1"_s);
        // The message number goes to the message window once.
        numbers.clear();
        w->message();
        w->message();
        // The first call passes the number and the second an empty text, so the number is used up
        // by the first.
        EXPECT_EQ(numbers, QStringList({c.pmsgtno, QString()}));
        click(w, framework::cmdmenu::Close);
        // A closed window waits for deferred deletion, which Qt carries out from an event loop.
        // The test runs none here, so the deletion is forced before the next case opens the same
        // window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(runtime::env()._xtelstatus, u"0"_s);
        EXPECT_EQ(runtime::env()._xcallids, (std::array<qint64, 4>{0, 0, 0, 0}));
    }
}

// One customer goes through New, Edit and Delete in a single window, with the stored row checked
// after each step.
TEST_F(PartnerTest, CustomerAddedEditedAndDeletedAsTheUserWorks)
{
    PartnerWindow *w = openCtm();
    ASSERT_TRUE(w);
    click(w, framework::cmdmenu::New);
    ASSERT_EQ(w->pcondflag(), framework::CondAdding);
    // The address buttons follow the state: enabled while adding, disabled again after the save.
    EXPECT_TRUE(w->button(u"addrbtn1"_s)->isEnabled());
    retype(w->codeBox()->text1(), u"C100"_s, Reach::Focus);
    retype(box(w, u"ctmname"_s), u"新的客戶股份有限公司"_s, Reach::Focus);
    retype(box(w, u"tel1"_s), u"03-555"_s, Reach::Focus);
    box(w, u"idno"_s)->setFocus(); // leaving the name fills the blank short name with eight bytes
    // Four double-byte characters fill the eight bytes, so the rest of the ten-character name is
    // cut off.
    EXPECT_EQ(box(w, u"shortname"_s)->text(), u"新的客戶"_s);
    click(w, framework::cmdmenu::Save);
    EXPECT_EQ(w->pcondflag(), framework::CondBrowsing);
    EXPECT_FALSE(w->button(u"addrbtn1"_s)->isEnabled());
    EXPECT_EQ(stored(u"SELECT shortname FROM ctm WHERE ctmno = 'C100'"_s), u"新的客戶"_s);
    EXPECT_EQ(stored(u"SELECT tel1 FROM ctm WHERE ctmno = 'C100'"_s), u"03-555"_s);
    // A new customer gets no creation date, unlike a new supplier, which takes the working date.
    EXPECT_TRUE(stored(u"SELECT datadate FROM ctm WHERE ctmno = 'C100'"_s).isEmpty());

    // Renaming keeps the short name.
    click(w, framework::cmdmenu::Edit);
    retype(box(w, u"ctmname"_s), u"改名公司"_s, Reach::Focus);
    box(w, u"idno"_s)->setFocus();
    click(w, framework::cmdmenu::Save);
    EXPECT_EQ(stored(u"SELECT ctmname FROM ctm WHERE ctmno = 'C100'"_s), u"改名公司"_s);
    EXPECT_EQ(stored(u"SELECT shortname FROM ctm WHERE ctmno = 'C100'"_s), u"新的客戶"_s);

    // Delete removes the master row only: a document under the code stays.
    add(u"OUTP"_s, {{u"tradeno"_s, u"A001"_s}, {u"ctmno"_s, u"C100"_s}});
    // Queued before the click because Delete asks for confirmation while the click is being
    // handled.
    ui.answer({runtime::AnswerYes});
    click(w, framework::cmdmenu::Delete);
    EXPECT_EQ(count(u"SELECT count(*) FROM ctm WHERE ctmno = 'C100'"_s), 0);
    EXPECT_EQ(count(u"SELECT count(*) FROM outp WHERE ctmno = 'C100'"_s), 1);
    // The two customers of the fixture remain, so just the one row was removed.
    EXPECT_EQ(count(u"SELECT count(*) FROM ctm"_s), 2);
}

TEST_F(PartnerTest, SaveRefusesBlankAndExistingCodes)
{
    // Both windows are opened before the first pass begins, and kind() supplies the names and
    // messages that differ between them.
    for (PartnerWindow *w : {openCtm(), openSup()}) {
        ASSERT_TRUE(w);
        const bool customer = w->kind().customer;
        click(w, framework::cmdmenu::New);
        retype(box(w, w->kind().nameField), u"無代號"_s, Reach::Focus);
        // Closing the customer window at the end of the first pass clears this shared flag, so it
        // is raised again for the supplier.
        runtime::env()._xtelstatus = u"1"_s;
        ui.reset();
        click(w, framework::cmdmenu::Save);
        EXPECT_EQ(ui.texts(),
                  QStringList({customer ? u"S客戶代號無法為空白,故不可存檔"_s : u"S廠商代號無法為空白,故不可存檔"_s}));
        EXPECT_EQ(w->pcondflag(), framework::CondAdding);
        // The typed name must survive the refusal, because the user goes on from the same entries.
        EXPECT_EQ(box(w, w->kind().nameField)->text(), u"無代號"_s);
        EXPECT_EQ(runtime::env()._xtelstatus, u"1"_s); // a refused save leaves the flag
        EXPECT_TRUE(w->button(u"addrbtn1"_s)->isEnabled());

        // An existing code is refused when the box is left.
        ui.reset();
        retype(w->codeBox()->text1(), customer ? u"C001"_s : u"S001"_s, Reach::Focus);
        // The check is called directly to read its result. Its false return and its single message
        // belong together.
        EXPECT_FALSE(w->codeBox()->valid());
        EXPECT_EQ(ui.texts(), QStringList({u"W此編號已存在檔內"_s}));
        // Also when the code comes from the search window.
        standIn(w->kind().seekForm,
                [customer](StandIn *, const QVariantList &) { return customer ? u"C002      "_s : u"S002      "_s; });
        retype(w->codeBox()->text1(), QString(), Reach::Focus);
        w->codeBox()->openSearch();
        ui.reset();
        EXPECT_FALSE(w->codeBox()->valid());
        EXPECT_EQ(ui.texts(), QStringList({u"W此編號已存在檔內"_s}));
        // The entry is abandoned before closing, so the window is not closed in the middle of
        // adding.
        click(w, framework::cmdmenu::Undo);
        click(w, framework::cmdmenu::Close);
    }
}

// The check at the box cannot see a row that is stored later, so the save has to look again. This
// test places the other workstation's save exactly between the two.
TEST_F(PartnerTest, SecondWorkstationAddingTheSameCodeIsRefusedAtSave)
{
    // A second connection to the same data folder acts as the other workstation.
    std::unique_ptr<engine::Database> other = m_folder.openAnother();
    ASSERT_TRUE(other);
    PartnerWindow *w = openCtm();
    click(w, framework::cmdmenu::New);
    retype(w->codeBox()->text1(), u"C900"_s, Reach::Focus);
    EXPECT_TRUE(w->codeBox()->valid()); // not on file yet when the box is left
    retype(box(w, u"ctmname"_s), u"第二家"_s, Reach::Focus);
    {
        // Meanwhile another workstation saves a customer under the same code.
        engine::DataSession s(*other);
        engine::TableCursor *t = s.useTable(u"CTM"_s);
        // Row and values are written through the second connection, and its session ends with this
        // block, before the first window saves.
        ASSERT_TRUE(t && t->appendBlank() && t->replace({{u"ctmno"_s, u"C900"_s}, {u"ctmname"_s, u"第一家"_s}}));
    }
    ui.reset();
    click(w, framework::cmdmenu::Save);
    // The same text as at the box, so the user sees the ordinary duplicate message and not a
    // database error.
    EXPECT_EQ(ui.texts(), QStringList({u"W此編號已存在檔內"_s}));
    EXPECT_EQ(w->pcondflag(), framework::CondAdding);
    EXPECT_EQ(box(w, u"ctmname"_s)->text(), u"第二家"_s);
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"C900"_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM ctm WHERE ctmno = 'C900'"_s), 1);
    // The row of the other workstation keeps its name; the refused save has not overwritten it.
    EXPECT_EQ(stored(u"SELECT ctmname FROM ctm WHERE ctmno = 'C900'"_s), u"第一家"_s);
    // Another code is then saved from the same entries.
    retype(w->codeBox()->text1(), u"C901"_s, Reach::Focus);
    click(w, framework::cmdmenu::Save);
    // The name was typed before the refusal and not again, so it reaches the database from the
    // entries that were kept.
    EXPECT_EQ(stored(u"SELECT ctmname FROM ctm WHERE ctmno = 'C901'"_s), u"第二家"_s);
}

TEST_F(PartnerTest, AddressKeysReplaceTheFunctionKeysOfEachBox)
{
    // The box number counts from 0. A customer has invoice, company and three delivery addresses,
    // a supplier has invoice, company and factory, so after holds five texts or three.
    struct Case
    {
        bool customer;
        int box;
        Qt::Key key;
        // F4 copies the current box into blank ones: from box 4, D3 goes to boxes 1 and 2. F5
        // brings the invoice address into the current box, F8 the second delivery address and F9
        // the third. F8 in box 0 replaces A by D2, so these overwrite existing text.
        QStringList after; // the address boxes afterwards
    };
    // Start: invoice "A", company blank, delivery 1 blank, delivery 2 "D2", delivery 3 "D3" (supplier:
    // invoice "A", company blank, factory blank).
    const QList<Case> cases{
        {true, 4, Qt::Key_F4, {u"A"_s, u"D3"_s, u"D3"_s, u"D2"_s, u"D3"_s}}, // never delivery 2
        {true, 1, Qt::Key_F5, {u"A"_s, u"A"_s, u""_s, u"D2"_s, u"D3"_s}},
        {true, 0, Qt::Key_F8, {u"D2"_s, u""_s, u""_s, u"D2"_s, u"D3"_s}},
        {true, 2, Qt::Key_F9, {u"A"_s, u""_s, u"D3"_s, u"D2"_s, u"D3"_s}},
        {true, 2, Qt::Key_F3, {u"A"_s, u""_s, u""_s, u"D2"_s, u"D3"_s}}, // not the save key here
        {false, 0, Qt::Key_F4, {u"A"_s, u"A"_s, u"A"_s}},
        {false, 2, Qt::Key_F5, {u"A"_s, u""_s, u"A"_s}},
        {false, 1, Qt::Key_F8, {u"A"_s, u""_s, u""_s}}, // F8, F9 mean nothing in a supplier box
        {false, 1, Qt::Key_F9, {u"A"_s, u""_s, u""_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.customer << " box " << c.box << " key " << c.key);
        PartnerWindow *w = c.customer ? openCtm() : openSup();
        click(w, framework::cmdmenu::New);
        retype(w->codeBox()->text1(), u"NEW1"_s, Reach::Focus);
        const QStringList start =
            c.customer ? QStringList{u"A"_s, u""_s, u""_s, u"D2"_s, u"D3"_s} : QStringList{u"A"_s, u""_s, u""_s};
        // Blank start values are not typed, so those boxes stay as New left them.
        for (int i = 0; i < start.size(); ++i)
            if (!start.at(i).isEmpty())
                retype(w->addressBox(i), start.at(i), Reach::Focus);
        w->addressBox(c.box)->setFocus();
        QTest::keyClick(w->addressBox(c.box), c.key);
        // Shows above all for F3 that the key did not save the record, since a save would have
        // ended the adding state.
        EXPECT_EQ(w->pcondflag(), framework::CondAdding);
        QStringList after;
        for (int i = 0; i < start.size(); ++i)
            after << w->addressBox(i)->text();
        EXPECT_EQ(after, c.after);
        click(w, framework::cmdmenu::Undo);
        click(w, framework::cmdmenu::Close);
        // Removes the closed window now, so the next case starts with a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Checks both results of the pad: the text appended to the address and the postal code taken from
// its first three digits.
TEST_F(PartnerTest, CompanyAddressPadFillsABlankPostalCode)
{
    struct Case
    {
        QString typedPostal, answer, postal, address;
    };
    // From 30012 the first three digits give 300, but 000 is not taken as a postal code and a text
    // without digits gives none. A postal code already typed, here 999, stays. Blanks within the
    // answer are kept, as in the case of 104.
    const QList<Case> cases{
        {{}, u"30012新竹市東區"_s, u"300"_s, u"舊址30012新竹市東區"_s},
        {{}, u"000台北"_s, {}, u"舊址000台北"_s},
        {{}, u"台北市"_s, {}, u"舊址台北市"_s},
        {u"999"_s, u"30012新竹市"_s, u"999"_s, u"舊址30012新竹市"_s},
        {{}, {}, {}, u"舊址"_s},
        {{}, u"104  台北市"_s, u"104"_s, u"舊址104  台北市"_s},
    };
    QString answer;
    standIn(u"getaddr"_s, [&](StandIn *, const QVariantList &) { return answer; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        PartnerWindow *w = openCtm();
        click(w, framework::cmdmenu::New);
        retype(w->codeBox()->text1(), u"NEW2"_s, Reach::Focus);
        if (!c.typedPostal.isEmpty())
            retype(box(w, u"areano"_s), c.typedPostal, Reach::Focus);
        // The blanks on both sides have to disappear before the answer is appended, so the result
        // starts with the old address and continues without a gap. The trimming happens with an
        // empty answer too.
        retype(w->addressBox(1), u"  舊址  "_s, Reach::Focus);
        answer = c.answer;
        w->button(u"addrbtn2"_s)->click();
        EXPECT_EQ(box(w, u"areano"_s)->text(), c.postal);
        EXPECT_EQ(w->addressBox(1)->text(), c.address);
        // The invoice address never takes a postal code.
        retype(box(w, u"areano"_s), QString(), Reach::Focus);
        // The postal box was emptied just before, so a code appearing in it now could only come
        // from the invoice pad.
        w->button(u"addrbtn1"_s)->click();
        EXPECT_EQ(box(w, u"areano"_s)->text(), QString());
        click(w, framework::cmdmenu::Save);
        EXPECT_EQ(stored(u"SELECT addressc FROM ctm WHERE ctmno = 'NEW2'"_s), c.address);
        ui.answer({runtime::AnswerYes});
        // The row is deleted again because each pass adds the same code NEW2, which would be
        // refused as a duplicate.
        click(w, framework::cmdmenu::Delete);
        click(w, framework::cmdmenu::Close);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Copies C002 and S002 into new records and checks three groups: fields taken over, fields left
// blank, and entries typed beforehand that must survive.
TEST_F(PartnerTest, CopyTakesTheListedFieldsAndKeepsTheRest)
{
    standIn(u"ctmcopy"_s, [](StandIn *, const QVariantList &) { return u"C002      "_s; });
    standIn(u"supcopy"_s, [](StandIn *, const QVariantList &) { return u"S002      "_s; });
    {
        PartnerWindow *w = openCtm();
        w->copy(); // browsing: nothing
        EXPECT_TRUE(ui.texts().isEmpty());
        click(w, framework::cmdmenu::New);
        ui.reset();
        // While adding, a blank code is refused with a message before anything is copied.
        w->copy();
        EXPECT_EQ(ui.texts(), QStringList({u"S客戶代號無法為空白"_s}));
        retype(w->codeBox()->text1(), u"C300"_s, Reach::Focus);
        // The source has a different payment text and user field, so finding the typed ones after
        // the copy shows that these two fields are not taken over.
        retype(box(w, u"paytrem"_s), u"期票"_s, Reach::Focus);
        retype(box(w, u"udcname1"_s), u"自己"_s, Reach::Focus);
        w->copy();
        EXPECT_EQ(box(w, u"ctmname"_s)->text(), u"乙公司"_s);
        EXPECT_EQ(box(w, u"areano"_s)->text(), u"100"_s);
        click(w, framework::cmdmenu::Save);
        const QString row = u"SELECT %1 FROM ctm WHERE ctmno = 'C300'"_s;
        EXPECT_EQ(stored(row.arg(u"ctmname"_s)), u"乙公司"_s);
        EXPECT_EQ(stored(row.arg(u"tel1"_s)), u"02-1111"_s);
        EXPECT_EQ(stored(row.arg(u"areano"_s)), u"100"_s);
        // Compared with the source as it is stored, so the check does not depend on how many
        // decimals the column keeps.
        EXPECT_EQ(stored(row.arg(u"credit"_s)), stored(u"SELECT credit FROM ctm WHERE ctmno = 'C002'"_s));
        EXPECT_EQ(stored(row.arg(u"salesno"_s)), QString());
        EXPECT_EQ(stored(row.arg(u"paytrem"_s)), u"期票"_s);
        // count() reads the number in the column here, not a number of rows: 0 instead of the 500
        // of C002.
        EXPECT_EQ(count(row.arg(u"usecredit"_s)), 0);
        EXPECT_EQ(stored(row.arg(u"udcname1"_s)), u"自己"_s);
        EXPECT_EQ(stored(row.arg(u"ectmname"_s)), QString());
        click(w, framework::cmdmenu::Close);
    }
    {
        PartnerWindow *w = openSup();
        click(w, framework::cmdmenu::New);
        retype(w->codeBox()->text1(), u"S300"_s, Reach::Focus);
        w->copy();
        // Clears earlier messages so that the save is shown to raise none of its own.
        ui.reset();
        click(w, framework::cmdmenu::Save);
        EXPECT_EQ(ui.texts(), QStringList());
        const QString row = u"SELECT %1 FROM sup WHERE supno = 'S300'"_s;
        EXPECT_EQ(stored(row.arg(u"supname"_s)), u"丙廠"_s);
        EXPECT_EQ(stored(row.arg(u"curtype"_s)), u"USD"_s);
        EXPECT_EQ(stored(row.arg(u"addressc"_s)), u"新竹市"_s);
        // The supplier copy leaves the postal code out although S002 has 300, whereas the customer
        // copy takes it.
        EXPECT_EQ(stored(row.arg(u"areano"_s)), QString());
        // The creation date is the working date of New, not the source's.
        EXPECT_EQ(db().scalar(row.arg(u"datadate"_s)).toString(), u"2026-03-07"_s);
    }
}

TEST_F(PartnerTest, DialListsEachNumberEndedByAComma)
{
    QStringList dialled;
    standIn(u"callout"_s, [&](StandIn *s, const QVariantList &) {
        engine::TableCursor *t = s->session()->tableCursor(runtime::env()._xalias);
        EXPECT_TRUE(t);
        for (bool more = t && t->first(); more; more = t->next())
            dialled << t->value(u"tel"_s).toString().trimmed();
        return QString();
    });
    // The last number, 05-9, has no comma after it and is therefore missing from the expected
    // list, while 03-7 and 04-8 are present. The blanks around 02-1 are there to be removed.
    add(u"CTM"_s, {{u"ctmno"_s, u"C500"_s},
                   {u"tel1"_s, u" 02-1 "_s},
                   {u"mobtel"_s, u"0912"_s},
                   {u"tellist"_s, u"03-7,04-8,05-9"_s}});
    add(u"CTM"_s, {{u"ctmno"_s, u"C501"_s}});
    PartnerWindow *w = openCtm();
    // With this mark at 1 the button gives one message and dials nothing. The test then sets it to
    // 3, under which the list is handed over.
    runtime::Settings::instance().setMark(u'5', 1, 1, u"1"_s);
    w->dial();
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(dialled.isEmpty());
    runtime::Settings::instance().setMark(u'5', 1, 1, u"3"_s);
    // The window opened on C001, which has no numbers, so it has to be moved first.
    ASSERT_TRUE(w->moveToCode(u"C500"_s));
    w->dial();
    EXPECT_EQ(dialled, QStringList({u"02-1"_s, u"0912"_s, u"03-7"_s, u"04-8"_s}));
    ASSERT_TRUE(w->moveToCode(u"C501"_s));
    ui.reset();
    w->dial();
    EXPECT_EQ(ui.texts(), QStringList({u"S未輸入任何電話可以撥號"_s}));
}

// Goes through the search, the browse list and the transfer to sales, with one variable deciding
// what the replaced windows return.
TEST_F(PartnerTest, SearchBrowseAndSalesFollowTheState)
{
    QString chosen;
    standIn(u"ctmsfmt"_s, [&](StandIn *, const QVariantList &args) {
        EXPECT_EQ(args.value(0).toString(), QString(10, u' ')); // the preset code
        return chosen;
    });
    standIn(u"lookctmbrs"_s, [&](StandIn *s, const QVariantList &args) {
        // The browse copy of every customer, and the preset code.
        const QString file = args.value(0).toString();
        EXPECT_EQ(s->session()->database().scalar(u"SELECT COUNT(*) FROM \"%1\""_s.arg(file)).toInt(), 2);
        EXPECT_EQ(args.value(1).toString(), QString(10, u' '));
        return chosen;
    });
    QVariantList salesArgs;
    standIn(u"output"_s, [&](StandIn *, const QVariantList &args) {
        salesArgs = args;
        return QString();
    });
    PartnerWindow *w = openCtm();
    chosen = u"C002"_s;
    click(w, framework::cmdmenu::Search);
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"C002"_s);
    chosen = u"          "_s;
    click(w, framework::cmdmenu::Search);
    // A blank answer from the search moves to the first customer, whereas the same answer from the
    // browse list leaves the window where it is.
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"C001"_s);
    chosen = u"C002"_s;
    w->pointer()->click(framework::fpointer::Browse);
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"C002"_s);
    // A browse quit (or closed by its close box) chose nothing: the window stays where it was.
    chosen = u"          "_s;
    w->pointer()->click(framework::fpointer::Browse);
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"C002"_s);
    // Goes back to C001 so that the code handed to the sales window is known.
    w->pointer()->click(framework::fpointer::Top);

    w->toSales();
    EXPECT_EQ(salesArgs.value(2).toString().trimmed(), u"C001"_s);
    click(w, framework::cmdmenu::Edit);
    // Emptied so that a sales window opened during editing would show up as new arguments.
    salesArgs.clear();
    ui.reset();
    w->toSales();
    EXPECT_TRUE(salesArgs.isEmpty());
    EXPECT_EQ(ui.texts(), QStringList({u"S查詢狀態下才可轉銷貨"_s}));
}

// A version without the mail or SMS window says so, as every button of a missing function does.
TEST_F(PartnerTest, MailAndSmsWithoutTheirWindowsSayTheFunctionIsMissing)
{
    framework::unregisterWindow(u"addmail"_s);
    framework::unregisterWindow(u"addmsg2"_s);
    add(u"CTM"_s, {{u"ctmno"_s, u"C003"_s}, {u"email"_s, u"a@b.tw"_s}, {u"mobtel"_s, u"0911"_s}});
    // C003 has both a mail address and a mobile number, so the two messages cannot be about
    // missing data.
    PartnerWindow *w = openCtm({3, 1, u"C003"_s});
    ASSERT_TRUE(w);
    ui.reset();
    w->mail();
    w->sms();
    EXPECT_EQ(ui.texts(), QStringList({framework::missingWindowText(), framework::missingWindowText()}));
}

TEST_F(PartnerTest, MailAndSmsOnlyWhileBrowsingCounterStockListsTheCustomersRows)
{
    QStringList opened;
    for (const QString &name : {u"addmail"_s, u"addmsg2"_s})
        standIn(name, [&opened, name](StandIn *s, const QVariantList &args) {
            // The two windows get their data in different ways: the mail address through a session
            // variable, the mobile number as first argument.
            opened << name + u":"_s +
                          (name == u"addmail"_s ? s->session()->variable(u"cEmail"_s).toString()
                                                : args.value(0).toString())
                              .trimmed();
            return QString();
        });
    // The counter-stock list is handed the customer's CGOODS rows as a cursor of their own.
    standIn(u"lookcqty"_s, [&opened](StandIn *s, const QVariantList &) {
        // The cursor's alias is itself passed in a session variable, so the rows are found in two
        // steps.
        engine::TableCursor *rows = s->session()->tableCursor(s->session()->variable(u"cSelectedAlias"_s).toString());
        EXPECT_TRUE(rows);
        QStringList listed;
        if (rows)
            rows->scan([&](const engine::TableCursor &r) {
                listed << r.text(u"goodno"_s) + u"="_s + r.value(u"tradeqty"_s).value<engine::Decimal>().toString();
                return true;
            });
        opened << u"lookcqty:"_s + listed.join(u',');
        return QString();
    });
    add(u"CTM"_s, {{u"ctmno"_s, u"C003"_s}, {u"email"_s, u"a@b.tw"_s}, {u"mobtel"_s, u"0911"_s}});
    PartnerWindow *w = openCtm({3, 1, u"C003"_s});
    w->mail();
    w->sms();
    click(w, framework::cmdmenu::Edit);
    w->mail();
    w->sms();
    // Still two entries after the calls made while editing, so both buttons did nothing in that
    // state.
    EXPECT_EQ(opened, QStringList({u"addmail:a@b.tw"_s, u"addmsg2:0911"_s}));
    // Without counter stock the button says so and opens nothing; with it the list shows the customer's rows.
    ui.reset();
    w->counterStock();
    EXPECT_EQ(ui.texts(), QStringList{u"S無寄售庫存"_s});
    EXPECT_EQ(opened.size(), 2);
    // G2 is stored before G1, and the row of C004 belongs to another customer, so the result shows
    // both the sorting and the selection.
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C003"_s}, {u"goodno"_s, u"G2"_s}, {u"tradeqty"_s, dec(u"2"_s)}});
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C004"_s}, {u"goodno"_s, u"G1"_s}, {u"tradeqty"_s, dec(u"9"_s)}});
    add(u"CGOODS"_s, {{u"ctmno"_s, u"C003"_s}, {u"goodno"_s, u"G1"_s}, {u"tradeqty"_s, dec(u"5.5"_s)}});
    ui.reset();
    w->counterStock();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
    // Listed by goods code and with three decimals: 5.5 reads 5.500, and the 9 of C004 is absent.
    EXPECT_EQ(opened.value(2), u"lookcqty:G1=5.500,G2=2.000"_s);
}

// The same window is used twice, first browsing and then editing, with the same typing on the
// second page.
TEST_F(PartnerTest, SecondPageTakesInputOnlyWhileEditing)
{
    PartnerWindow *w = openCtm({3, 1, u"C002"_s, u"M1"_s});
    for (const bool editing : {false, true}) {
        if (editing)
            click(w, framework::cmdmenu::Edit);
        // Queued before more(), which opens the page, so that the typing happens while the page is
        // up.
        QTimer::singleShot(0, [] {
            auto *page = qobject_cast<masters::RowPage *>(framework::stdforms::openWindow(u"ctmm"_s));
            ASSERT_TRUE(page);
            EXPECT_EQ(page->box(u"ectmname"_s)->text(), u"B Co"_s);
            retype(page->box(u"website"_s), u"www.b.tw"_s, Reach::Focus);
            page->findChild<QPushButton *>(u"okbtn"_s)->click();
        });
        w->more();
        // While browsing the typed address must not reach the record. While editing it is in the
        // window's row at this point but goes to the database with the save that follows.
        EXPECT_EQ(w->text(u"website"_s).trimmed(), editing ? u"www.b.tw"_s : QString());
    }
    click(w, framework::cmdmenu::Save);
    EXPECT_EQ(stored(u"SELECT website FROM ctm WHERE ctmno = 'C002'"_s), u"www.b.tw"_s);
}

TEST_F(PartnerTest, UserFieldsFollowTheirSwitchesAndCaptions)
{
    struct Case
    {
        bool customer;
        int switchPos, captionPos;
    };
    // Customers and suppliers keep their switches and captions at different positions, so both are
    // run through the same checks.
    for (const Case &c : {Case{true, 296, 256}, Case{false, 341, 301}}) {
        // Five switches in a row: 10100 shows the first and third user field and hides the others.
        runtime::Settings::instance().setMark(u'2', c.switchPos, 5, u"10100"_s);
        runtime::Settings::instance().setMark(u'2', c.captionPos, 8, u"統編二  "_s);
        // Captions are eight wide, so the third one starts 16 further on: 272 for customers and
        // 317 for suppliers.
        runtime::Settings::instance().setMark(u'2', c.captionPos + 16, 8, QString(8, u' ')); // blank: the default
        PartnerWindow *w = c.customer ? openCtm() : openSup();
        QStringList shown;
        for (int i = 1; i <= 5; ++i) {
            auto *b = w->findChild<framework::getkey *>(u"getudcname%1"_s.arg(i));
            // A hidden field is recorded as a dash, so one comparison covers both the visibility
            // and the captions.
            shown << (b->isVisibleTo(w) ? b->caption() : u"-"_s);
        }
        EXPECT_EQ(shown, QStringList({u"統編二  "_s, u"-"_s, u"自定(C3)"_s, u"-"_s, u"-"_s}));
        click(w, framework::cmdmenu::Close);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// C002 carries the code S1 and C001 none, so moving between them shows the name being filled and
// then emptied.
TEST_F(PartnerTest, SalespersonNameFollowsTheCode)
{
    add(u"SALES"_s, {{u"salesno"_s, u"S1"_s}, {u"salesname"_s, u"王小明"_s}});
    PartnerWindow *w = openCtm({5, 1, u"C002"_s});
    auto *name = w->findChild<framework::getkey *>(u"getsalesname"_s);
    EXPECT_EQ(name->value(), u"王小明"_s);
    ASSERT_TRUE(w->moveToCode(u"C001"_s));
    EXPECT_EQ(name->value(), QString());
}

TEST_F(PartnerTest, SupplierSaveClearsTheCallerFlagAndNewTakesTheWorkingDate)
{
    PartnerWindow *w = openSup();
    EXPECT_EQ(runtime::env()._xtelstatus, u"1"_s);
    click(w, framework::cmdmenu::New);
    EXPECT_EQ(box(w, u"datadate"_s)->text(), runtime::dtoc(QDate(2026, 3, 7)));
    retype(w->codeBox()->text1(), u"S700"_s, Reach::Focus);
    click(w, framework::cmdmenu::Save);
    // A successful save clears the flag that opening raised, whereas a refused save leaves it
    // standing.
    EXPECT_EQ(runtime::env()._xtelstatus, u"0"_s);
    EXPECT_EQ(db().scalar(u"SELECT datadate FROM sup WHERE supno = 'S700'"_s).toString(), u"2026-03-07"_s);
    EXPECT_EQ(w->findChild<framework::getkey *>(u"getaddresss"_s)->caption(), u"工廠地址"_s);

    // The navigation bar moves in code order; Delete removes the supplier row only.
    w->pointer()->click(framework::fpointer::Top);
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"S001"_s);
    w->pointer()->click(framework::fpointer::Next);
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"S002"_s);
    // This goods row refers to S002 and must still be there after the supplier is deleted.
    add(u"GOODS"_s, {{u"goodno"_s, u"G1"_s}, {u"supno"_s, u"S002"_s}});
    ui.answer({runtime::AnswerYes});
    click(w, framework::cmdmenu::Delete);
    EXPECT_EQ(count(u"SELECT count(*) FROM sup WHERE supno = 'S002'"_s), 0);
    EXPECT_EQ(count(u"SELECT count(*) FROM goods WHERE supno = 'S002'"_s), 1);
    // After the deletion the window moves on to the next code, S700, and not back to S001.
    EXPECT_EQ(w->codeBox()->value().trimmed(), u"S700"_s);
}

} // namespace
} // namespace mastertest
