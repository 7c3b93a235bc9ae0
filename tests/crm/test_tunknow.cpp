// The unidentified-caller window's search, phone group and new partner, and the message rules every call window
// shares: a handed-in row deleted meanwhile gets a message of its own, a phone group grows by one relative update.

#include "callfixture.h"

#include "crm/callrecords.h"
#include "crm/tunknow.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/keyboxes.h"
#include "framework/showgrid.h"
#include "masters/partner.h"
#include "masters/seekwindows.h"
#include "support/whenopen.h"

#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;
using testsupport::click;
using testsupport::Reach;

// These tests type into the four boxes of the tunknow window, press its buttons and compare the
// look-up list, the messages shown and the rows left in the database. A search must come first
// when a number is to join a phone group, because the group button works on the partner that was
// found. Creating a partner instead starts from a code not yet in use. The last test leaves the
// window out and calls the message functions directly on the default session.
class UnknownCallerTest : public calltest::CallTest
{
protected:
    // args goes to open() as it stands: the caller's number first, then, if there is one, the
    // number of the message being handled.
    crm::tunknow *openUnknown(const QVariantList &args)
    {
        auto *w = qobject_cast<crm::tunknow *>(framework::createWindow(u"tunknow"_s));
        EXPECT_TRUE(w && w->open(args));
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
        return w;
    }
    static void press(crm::tunknow *w, const char16_t *button)
    {
        click(w->findChild<QPushButton *>(QString::fromUtf16(button)));
    }
    // The codes the look-up list showed, and its first row chosen (or the list quit).
    QString listedThenChoose(crm::tunknow *w, const char16_t *button, bool choose = true)
    {
        QString listed;
        // The handler is set before the button is pressed, because the list opens, is read and
        // closes while that press is still running.
        auto look = testsupport::whenOpen(u"lookctm"_s, [&](framework::stdforms *l) {
            auto *list = static_cast<masters::looklist *>(l);
            engine::Cursor *c = l->session()->cursor(list->showgrid1()->recordSource());
            for (bool more = c && c->first(); more; more = c->next())
                listed += c->value(u"ctmno"_s).toString().trimmed() + u' ';
            // The loop above leaves the cursor past the last row, so it returns to the first
            // before a row is chosen.
            c->first();
            choose ? list->showgrid1()->choose() : list->showgrid1()->quit();
        });
        press(w, button);
        // When nothing matches, a message appears instead of the list. The waiting handler is then
        // withdrawn, or it would act on the list of a later search.
        if (!look.ran())
            look.cancel();
        return listed.trimmed();
    }
    testsupport::RealMessageBoxes boxes;
};

TEST_F(UnknownCallerTest, SearchesOnEveryTypedConditionBound)
{
    // The name holds a percent sign so that a search for "%" can tell plain text from a wildcard:
    // as a wildcard it would list every customer.
    add(u"CTM"_s,
        {{u"ctmno"_s, u"C003"_s}, {u"ctmname"_s, u"大華%行"_s}, {u"tel2"_s, u"02-2345"_s}, {u"addressc"_s, u"新竹"_s}});
    crm::tunknow *w = openUnknown({u"0299"_s});
    ASSERT_TRUE(w);
    EXPECT_EQ(runtime::env()._xtelstatus, u"1"_s);
    struct Case
    {
        const char *name;
        QString code, nameText, tel, address, listed;
    };
    // Filled boxes are joined by AND. "2345" finds C001 through 02-2345-6789 in its group and C003
    // through tel2; adding 大華商 leaves C001, since C003 is named 大華%行. C002 with 大華 matches nobody,
    // and four empty boxes give 查無資料, not the whole table.
    const Case cases[] = {
        {"the telephone in tel1, tel2 or the group, as typed", {}, {}, u"2345"_s, {}, u"C001 C003"_s},
        {"the telephone and the name together", {}, u"大華商"_s, u"2345"_s, {}, u"C001"_s},
        {"a name with a percent sign is plain text", {}, u"%"_s, {}, {}, u"C003"_s},
        {"the address alone", {}, {}, {}, u"台北"_s, u"C001"_s},
        {"the code equal", u"C002"_s, {}, {}, {}, u"C002"_s},
        {"no match", u"C002"_s, u"大華"_s, {}, {}, {}},
        {"no condition", {}, {}, {}, {}, {}},
    };
    for (const Case &c : cases) {
        const QString typed[] = {c.code, c.nameText, c.tel, c.address};
        // All four boxes are retyped for each case, the empty ones too, so no condition is carried
        // over from the case before.
        for (int i = 0; i < 4; ++i)
            testsupport::retype(w->box(i), typed[i], Reach::Focus);
        boxes.answer({});
        const int before = boxes.count();
        EXPECT_EQ(listedThenChoose(w, u"ctmbtn", false), c.listed) << c.name;
        // The message and the list exclude each other: a message box is expected exactly when no
        // code was listed.
        EXPECT_EQ(boxes.count() > before, c.listed.isEmpty()) << c.name;
        if (c.listed.isEmpty()) {
            EXPECT_EQ(boxes.texts().last().trimmed(), u"查無資料"_s) << c.name;
        }
        // Quitting the list changes nothing.
        EXPECT_EQ(w->box(1)->text(), c.nameText) << c.name;
    }
    EXPECT_EQ(w->pstemp(), 1);
    // Choosing fills the boxes from the partner.
    testsupport::retype(w->box(0), u"C001"_s, Reach::Focus);
    testsupport::retype(w->box(1), QString(), Reach::Focus);
    EXPECT_EQ(listedThenChoose(w, u"ctmbtn"), u"C001"_s);
    EXPECT_EQ(w->box(1)->text(), u"大華商行"_s);
    // The telephone box takes tel1, even where a search matched a number in the group.
    EXPECT_EQ(w->box(2)->text(), u"02-1111"_s);
    EXPECT_EQ(w->box(3)->text(), u"台北市"_s);
    press(w, u"exitbtn");
    EXPECT_EQ(flags(), u"0000/0"_s);
}

TEST_F(UnknownCallerTest, TheNumberJoinsAPhoneGroupEachTimeByOneRelativeUpdate)
{
    // Before any search: only the general refusal.
    crm::tunknow *w = openUnknown({u"0912"_s, u"M77"_s});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    // No partner has been looked up yet, so there is no row to add the number to.
    press(w, u"groupbtn");
    EXPECT_EQ(boxes.texts().join(u'|'), u"未輸入客戶或廠商資料,故無法加入電話群組"_s);
    // Another workstation adds a number after the window read the customer: it stays.
    testsupport::retype(w->box(0), u"C001"_s, Reach::Focus);
    listedThenChoose(w, u"ctmbtn");
    QString err;
    // This changes the row behind the window's back. The value expected below keeps 04-1 only if
    // the button appends to what the database holds now; writing back the list as the window read
    // it would lose that number.
    ASSERT_TRUE(db().exec(u"UPDATE CTM SET tellist = tellist || '04-1,' WHERE ctmno = 'C001'"_s, {}, &err));
    press(w, u"groupbtn");
    // With the message number the customer window opens modeless on it.
    auto *ctm = qobject_cast<masters::PartnerWindow *>(testsupport::waitForWindow(u"ctm"_s));
    ASSERT_TRUE(ctm);
    EXPECT_EQ(ctm->pmsgtno(), u"M77"_s);
    EXPECT_EQ(cell(u"SELECT tellist FROM CTM WHERE ctmno = 'C001'"_s), u"02-2345-6789,04-1,0912,"_s);
    // Added again by the rule, the same number twice; a code no customer has is refused with both messages.
    EXPECT_EQ(crm::addToPhoneGroup(db(), crm::CallerSide::Customer, u"C001"_s, u" 0912 "_s, &err), true);
    EXPECT_EQ(cell(u"SELECT tellist FROM CTM WHERE ctmno = 'C001'"_s), u"02-2345-6789,04-1,0912,0912,"_s);
    EXPECT_EQ(crm::addToPhoneGroup(db(), crm::CallerSide::Supplier, u"NOPE"_s, u"0912"_s, &err), false);
}

TEST_F(UnknownCallerTest, ANewCustomerNeedsAFreeCode)
{
    crm::tunknow *w = openUnknown({u"0912"_s});
    ASSERT_TRUE(w);
    struct Case
    {
        const char *name;
        QString code, message;
    };
    // A code of blanks counts as none, and an existing one is pointed to the group button. Neither
    // may write, which the row count after the loop confirms.
    const Case cases[] = {
        {"blank", u"  "_s, u"請輸入新客戶的代號"_s},
        {"existing", u"C001"_s, u"此客戶已存在,請改點加入電話群組"_s},
    };
    for (const Case &c : cases) {
        testsupport::retype(w->box(0), c.code, Reach::Focus);
        boxes.answer({});
        press(w, u"newctmbtn");
        EXPECT_EQ(boxes.texts().last().trimmed(), c.message) << c.name;
    }
    EXPECT_EQ(rows(u"CTM"_s), 2);
    testsupport::retype(w->box(0), u"C009"_s, Reach::Focus);
    testsupport::retype(w->box(1), u"新客"_s, Reach::Focus);
    // This differs from the caller's 0912 on purpose, so the row read back shows which of the two
    // became tel1.
    testsupport::retype(w->box(2), u"07-7"_s, Reach::Focus);
    testsupport::retype(w->box(3), u"高雄"_s, Reach::Focus);
    QString opened;
    // Without a message number the customer window opens and must close within the press, so the
    // handler closes it from its own toolbar after noting the code it opened on.
    auto ctm = testsupport::whenOpen(u"ctm"_s, [&](framework::stdforms *p) {
        opened = static_cast<masters::PartnerWindow *>(p)->codeBox()->value().trimmed();
        static_cast<masters::PartnerWindow *>(p)->toolbar()->click(framework::cmdmenu::Close);
    });
    press(w, u"newctmbtn");
    EXPECT_TRUE(ctm.ran());
    EXPECT_EQ(boxes.texts().last().trimmed(), u"新增完成"_s);
    EXPECT_EQ(opened, u"C009"_s);
    // The incoming number, not the telephone box, is its first telephone.
    EXPECT_EQ(cell(u"SELECT ctmname || '|' || tel1 || '|' || addressc || '|' || tel2 FROM CTM WHERE ctmno = 'C009'"_s),
              u"新客|0912|高雄|"_s);
    // The code checked again inside the write's transaction.
    QString err;
    // Calling the function directly skips the window's own check, so the answer Exists comes from
    // the write itself.
    EXPECT_EQ(crm::addPartner(db(), crm::CallerSide::Customer, u"C009"_s, u"x"_s, {}, {}, &err),
              crm::NewPartner::Exists);
}

TEST_F(UnknownCallerTest, AHandedInRowDeletedMeanwhileGetsAMessageOfItsOwn)
{
    engine::DataSession &s = db().defaultSession();
    const QString number = crm::recordMissedCall(s, crm::CallerKind::Unknown, {}, u"0911"_s, {}, {}, nullptr);
    ASSERT_EQ(number, u"M00001"_s);
    // The two lists carry different texts to show which was used: the first completes a row that
    // is still there, the second fills a new row when the old one is gone.
    const std::vector<crm::FieldValue> completion{{u"askmemo"_s, u"補上"_s}}, fresh{{u"askmemo"_s, u"新的"_s}};
    crm::MessageWrite w = crm::writeMessage(s, number, completion, fresh);
    EXPECT_EQ(w.outcome, crm::MessageWrite::Completed);
    QString err;
    ASSERT_TRUE(db().exec(u"DELETE FROM SVEVENT"_s, {}, &err));
    w = crm::writeMessage(s, number, completion, fresh);
    EXPECT_EQ(w.outcome, crm::MessageWrite::Appended);
    // The table was empty by now, yet the number moves on to M00002: it does not come from the
    // rows present, so a deleted message's number is not given out again.
    EXPECT_EQ(w.number, u"M00002"_s);
    EXPECT_EQ(messages(), "M00002:::新的::2026-12-21:10:15::::::");
    // Typed numbering: nothing written, nothing to say.
    mark(u'5', 49, u"1"_s);
    // With typed numbering no number can be made up, so the write reports NoNumber and the missed
    // call returns an empty number.
    EXPECT_EQ(crm::writeMessage(s, QString(), completion, fresh).outcome, crm::MessageWrite::NoNumber);
    EXPECT_EQ(crm::recordMissedCall(s, crm::CallerKind::Customer, u"C001"_s, u"1"_s, {}, {}, nullptr), QString());
}

} // namespace
