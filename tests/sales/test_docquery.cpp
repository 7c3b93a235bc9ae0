/*
 * Opens the sales, quotation and customer query windows over a few stored records and checks the
 * string each hands back, the rows its list showed and the messages raised. The fixtures store the
 * records; a test then passes a lambda to query, call or search that works the open window as a
 * user would. What a lambda reads from the window goes into locals, because the window is finished
 * by the time the answer is compared. Replies are fixed-width text in which blanks count: "NOSHOW"
 * padded to ten characters means cancelled, while the bare six characters mean that no sale
 * matched.
 */
#include "docsearchfixture.h"

#include "documents/docsearch.h"
#include "documents/docsearchwindows.h"
#include "documents/outpcsfmt.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "runtime/dates.h"

using namespace Qt::StringLiterals;

namespace {

using docsearchtest::dec;
using docsearchtest::DocSearchTest;

// The date boxes are expected to open on this date, so it has to agree with the day the windows
// take as today. Sales dated otherwise are found only when a test widens the range.
const QDate kToday(2026, 3, 14);

class DocQueryTest : public DocSearchTest
{
protected:
    // The records are chosen so that a wrong comparison shows. C0011 begins with C001, so a prefix
    // match on the customer would list one sale too many, and only C001 has the two addresses that
    // the "#1" and "#2" shortcut needs.
    void SetUp() override
    {
        // The base goes first because customer and sale, used below, are its helpers.
        DocSearchTest::SetUp();
        customer(u"C001"_s, u"大同公司"_s, {{u"addresss"_s, u"台北市一路"_s}, {u"addresss2"_s, u"台北市二路"_s}});
        customer(u"C0011"_s, u"大同分公司"_s);
        customer(u"C002"_s, u"小林商行"_s);
        // A0005 is stored first so that a list in number order cannot come from the order of
        // entry. A0003 is the one sale outside today, and the % in A0005's address is there to be
        // searched for literally.
        const struct
        {
            const char16_t *no;
            QDate date;
            const char16_t *ctm, *addr, *remark, *recp, *udf1;
        } docs[] = {
            {u"A0005", kToday, u"C002", u"50%折扣區", u"", u"", u""},
            {u"A0001", kToday, u"C001", u"台北市中山路", u"急件 Rush", u"AB123", u"紅色"},
            {u"A0002", kToday, u"C0011", u"台北市", u"", u"", u""},
            {u"A0003", QDate(2026, 3, 10), u"C001", u"", u"", u"", u""},
            {u"A0004", kToday, u"C999", u"", u"", u"", u""}, // customer not on file
        };
        for (const auto &d : docs)
            sale(QString::fromUtf16(d.no), d.date, QString::fromUtf16(d.ctm),
                 {{u"addresss"_s, QString::fromUtf16(d.addr)},
                  {u"remark"_s, QString::fromUtf16(d.remark)},
                  {u"recpno"_s, QString::fromUtf16(d.recp)},
                  {u"udfkey1"_s, QString::fromUtf16(d.udf1)},
                  {u"tamount"_s, dec("105")}});
    }
};

// The sales query's conditions: every one a bound value, contains as a plain substring in the stored case,
// the invoice number in full, the customer compared in full.
TEST_F(DocQueryTest, TheSalesQueryConditions)
{
    // Mark 101 switches on user field box 0 and mark 102 holds its caption. Box 1 has the same
    // pair nine places further on, at 110 and 111, as the next test shows. Without the first mark
    // the box stays hidden and the last case could not use it.
    runtime::Settings::instance().setMark(u'5', 101, 1, u"1"_s);
    runtime::Settings::instance().setMark(u'5', 102, 8, u"顏色"_s);
    struct Case
    {
        const char *name;
        // Runs in the open window before the query is carried out. It changes only what the case
        // is about, so every other box keeps its opening value.
        std::function<void(documents::docquery *)> fill;
        QStringList listed; // empty: no sale matched
    };
    // Both dates stay at 14 March unless a case changes them. That is why C001 alone finds A0001
    // but not A0003 of 10 March. A0004 is in no expected list, even with the dates untouched,
    // because its customer C999 is not on file.
    const Case cases[] = {
        {"nothing changed: today's sales of customers on file, by date and number",
         [](documents::docquery *) {},
         {u"A0001"_s, u"A0002"_s, u"A0005"_s}},
        {"a customer in full, not those beginning with it",
         [](documents::docquery *q) { enter(q->customerBox()->text1(), u"C001"_s); },
         {u"A0001"_s}},
        {"a date range with the customer",
         [](documents::docquery *q) {
             // Only the start moves, so the range runs from 1 to 14 March. A0003 of the 10th then
             // comes before A0001 of the 14th, which shows that the date sorts ahead of the
             // number.
             enter(q->fromBox(), runtime::dtoc(QDate(2026, 3, 1)));
             enter(q->customerBox()->text1(), u"C001"_s);
         },
         {u"A0003"_s, u"A0001"_s}},
        {"an empty start date lets every date through",
         [](documents::docquery *q) {
             q->fromBox()->clear();
             enter(q->customerBox()->text1(), u"C001"_s);
         },
         {u"A0003"_s, u"A0001"_s}},
        {"an empty end date matches nothing", [](documents::docquery *q) { q->toBox()->clear(); }, {}},
        {"a start date above the end date selects nothing",
         [](documents::docquery *q) { enter(q->fromBox(), runtime::dtoc(QDate(2026, 3, 15))); },
         {}},
        {"the address contains the text",
         [](documents::docquery *q) { enter(q->addressBox()->text1(), u" 中山 "_s); },
         {u"A0001"_s}},
        {"a typed % matches itself",
         [](documents::docquery *q) { enter(q->addressBox()->text1(), u"%"_s); },
         {u"A0005"_s}},
        {"a typed _ matches itself", [](documents::docquery *q) { enter(q->addressBox()->text1(), u"台_市"_s); }, {}},
        {"the remark in the stored case",
         [](documents::docquery *q) { enter(q->remarkBox()->text1(), u"Rush"_s); },
         {u"A0001"_s}},
        {"the remark in another case", [](documents::docquery *q) { enter(q->remarkBox()->text1(), u"rush"_s); }, {}},
        {"the invoice number in full",
         [](documents::docquery *q) { enter(q->invoiceBox()->text1(), u"AB123"_s); },
         {u"A0001"_s}},
        {"only the start of the invoice number",
         [](documents::docquery *q) { enter(q->invoiceBox()->text1(), u"AB12"_s); },
         {}},
        {"a user field switched on",
         [](documents::docquery *q) { enter(q->userFieldBox(0)->text1(), u"紅"_s); },
         {u"A0001"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Messages of the case before would otherwise still be in the texts compared below, and a
        // case that should raise none would fail.
        ui.reset();
        QStringList listed;
        const std::optional<QString> got = query(u"outpsfmt"_s, c.fill, &listed);
        // With no match the window gives the answer itself and no list is used: the six-character
        // "NOSHOW" and one message. Comparing the whole list of texts also catches a second
        // message.
        if (c.listed.isEmpty()) {
            EXPECT_EQ(got.value_or(QString()), u"NOSHOW"_s);
            EXPECT_EQ(ui.texts(), QStringList{u"W查無此銷貨資料"_s});
        } else {
            // No list action is passed to query, so the list is quit without a choice, and that
            // comes back as ten blanks and not as "NOSHOW".
            EXPECT_EQ(got.value_or(QString()), QString(10, u' ')) << "the list was quit";
            EXPECT_EQ(listed, c.listed);
            EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
        }
        // Checked after both branches, so a search that found nothing must not leave its result
        // open either. Joining the aliases lets one test cover them all.
        EXPECT_FALSE(session().aliases().join(u',').contains(u"_x"_s)) << "the result goes with the list";
    }
}

TEST_F(DocQueryTest, TheWindowsBoxesCaptionsAndTheUserFieldsShownBySettings)
{
    // Only the marks of box 1 are set, so box 0 has to stay hidden. This shows that each user
    // field follows its own pair of marks.
    runtime::Settings::instance().setMark(u'5', 110, 1, u"1"_s);
    runtime::Settings::instance().setMark(u'5', 111, 8, u"尺寸"_s);
    call(u"outpsfmt"_s, {QString(10, u' ')}, [&](framework::stdforms *w) {
        auto *q = static_cast<documents::docquery *>(w);
        EXPECT_EQ(w->caption(), u"客戶銷貨查詢處理"_s);
        EXPECT_EQ(w->pcondflag(), framework::CondEditing);
        EXPECT_EQ(q->fromBox()->text(), runtime::dtoc(kToday));
        EXPECT_EQ(q->toBox()->text(), runtime::dtoc(kToday));
        EXPECT_FALSE(q->customerName()->isEnabled());
        EXPECT_EQ(q->customerQueryButton()->toolTip(), u"按右鍵由客戶訂單抓取資料"_s);
        // isVisibleTo asks whether the box would show if the window did, so the answer does not
        // depend on the window really being on screen.
        EXPECT_FALSE(q->userFieldBox(0)->isVisibleTo(q));
        EXPECT_TRUE(q->userFieldBox(1)->isVisibleTo(q));
        EXPECT_EQ(q->userFieldBox(1)->caption(), u"尺寸"_s);
        EXPECT_EQ(q->okButton()->text(), u"確定"_s);
        EXPECT_EQ(q->cancelButton()->text(), u"取消"_s);
        q->cancelButton()->click();
    });
    call(u"quosfmt"_s, {QString(10, u' ')}, [&](framework::stdforms *w) {
        auto *q = static_cast<documents::docquery *>(w);
        EXPECT_EQ(w->caption(), u"客戶報價查詢處理"_s);
        EXPECT_EQ(q->numberBox()->caption(), u"報價單號"_s);
        // The quotation window has no address box and returns null here, so a lambda written for
        // the sales query must not reach for it in this window.
        EXPECT_FALSE(q->addressBox());
        EXPECT_EQ(q->customerQueryButton()->toolTip(), u"按右鍵可查詢客戶資料"_s);
        EXPECT_TRUE(q->okButton()->text().isEmpty());
        q->cancelButton()->click();
    });
}

// A typed number is the only condition; it fills the customer and the dates from its sale and disables them,
// blanking it enables them again with those values, which then count.
TEST_F(DocQueryTest, ANumberIsTheOnlyConditionAndFillsTheOthers)
{
    // The number box acts when it loses focus, not while it is typed in. Each step therefore moves
    // the focus to the address box before it looks at the customer and the dates.
    QStringList listed;
    bool disabled = false, enabledAgain = false;
    QString name, from;
    const std::optional<QString> byNumber = query(u"outpsfmt"_s, [&](documents::docquery *q) {
        // No sale has this invoice number. If the box still counted, nothing would match, so
        // getting A0003 back proves that the number overrides it.
        enter(q->invoiceBox()->text1(), u"NOPE"_s);
        enter(q->numberBox()->text1(), u"A0003"_s);
        q->addressBox()->text1()->setFocus(); // leaving the number box
        disabled = !q->customerBox()->isEnabled() && !q->fromBox()->isEnabled() && !q->toBox()->isEnabled();
        name = q->customerName()->text();
        from = q->fromBox()->text();
    });
    // The number comes back padded to ten characters, here A0003 and five blanks. A caller that
    // compares it with the bare number has to allow for that.
    EXPECT_EQ(byNumber.value_or(QString()), u"A0003     "_s);
    EXPECT_TRUE(disabled);
    EXPECT_EQ(name, u"大同公司"_s);
    EXPECT_EQ(from, runtime::dtoc(QDate(2026, 3, 10)));

    // The customer and the dates filled from A0003 stay after the number is blanked, so the search
    // runs for C001 from 10 to 10 March. Had the dates gone back to today, A0001 would be listed
    // in place of A0003.
    const std::optional<QString> blanked = query(
        u"outpsfmt"_s,
        [&](documents::docquery *q) {
            enter(q->numberBox()->text1(), u"A0003"_s);
            q->addressBox()->text1()->setFocus();
            enter(q->numberBox()->text1(), QString());
            q->addressBox()->text1()->setFocus();
            enabledAgain = q->customerBox()->isEnabled() && q->fromBox()->isEnabled();
        },
        &listed);
    EXPECT_TRUE(enabledAgain);
    EXPECT_EQ(listed, QStringList{u"A0003"_s}) << "C001 on 10 March only";
    EXPECT_EQ(blanked.value_or(QString()), QString(10, u' '));

    // A number not on file is pointed out once and handed back all the same; its customer and dates empty.
    ui.reset();
    // Holds the customer and the start date with a bar between them. An empty customer leaves
    // nothing before the bar, and an empty date shows as the text dtoc gives for a null date.
    QString emptied;
    const std::optional<QString> missing = query(u"outpsfmt"_s, [&](documents::docquery *q) {
        enter(q->numberBox()->text1(), u"Z9"_s);
        q->addressBox()->text1()->setFocus();
        emptied = q->customerBox()->value() + u'|' + q->fromBox()->displayText();
    });
    // The first character of a message marks its kind and is cut off. The texts are joined first,
    // so being told twice would make the string longer and fail.
    EXPECT_EQ(ui.texts().join(u'|').mid(1), u"此資料不在檔內"_s);
    EXPECT_EQ(emptied, u"|"_s + runtime::dtoc(QDate()));
    EXPECT_EQ(missing.value_or(QString()), u"Z9        "_s);
}

// F2 in the number box opens the sales search from the box's text; the number picked there fills the customer
// and the dates when the box is left, and goes back as the answer.
TEST_F(DocQueryTest, TheNumberBoxOpensTheSalesSearch)
{
    QStringList searched;
    QString customer;
    const std::optional<QString> got = query(u"outpsfmt"_s, [&](documents::docquery *q) {
        enter(q->numberBox()->text1(), u"A0002"_s);
        // Queued before the key press because F2 does not return until the search window has been
        // answered. The timer fires while that window is open, and the window opened last is the
        // search.
        QTimer::singleShot(0, [&] {
            framework::stdforms *seek = framework::stdforms::openWindows().last();
            EXPECT_EQ(seek->caption(), u"客戶銷貨單查詢視窗"_s);
            // The search starts at A0002 and runs on in number order. A0004 is among the rows
            // although its customer is not on file, unlike in the query's own list.
            searched = shownCodes(listOf(seek));
            // Moves from A0002 to A0003, so the number picked differs from the one typed. C001 in
            // the customer box can then only come from the picked sale, since A0002 belongs to
            // C0011.
            QTest::keyClick(listOf(seek)->grid1(), Qt::Key_Down);
            pressEnter(listOf(seek));
        });
        QTest::keyClick(q->numberBox()->text1(), Qt::Key_F2);
        // Qt gives keyboard focus only within the active window. Without this the next line would
        // not make the number box lose focus, and the customer would not be filled.
        QApplication::setActiveWindow(q); // back from the search window
        q->addressBox()->text1()->setFocus();
        customer = q->customerBox()->value();
    });
    EXPECT_EQ(searched, (QStringList{u"A0002"_s, u"A0003"_s, u"A0004"_s, u"A0005"_s}));
    EXPECT_EQ(customer, u"C001"_s);
    EXPECT_EQ(got.value_or(QString()), u"A0003     "_s);
}

// With typed letters turned into capitals, the number boxes obey and the customer boxes keep the case typed.
TEST_F(DocQueryTest, OnlyTheNumberBoxTurnsLettersIntoCapitals)
{
    // This mark turns on capitals for typed letters. It is set before the windows open, and the
    // customer query opened from the button is checked under it as well.
    runtime::Settings::instance().setMark(u'1', 80, 1, u"1"_s);
    QString number, customer, code;
    call(u"outpsfmt"_s, {QString(10, u' ')}, [&](framework::stdforms *w) {
        auto *q = static_cast<documents::docquery *>(w);
        enter(q->numberBox()->text1(), u"a0001"_s);
        number = q->numberBox()->value();
        // Emptied before going on: a number still in the box when it is left fills the customer
        // from its sale and disables the customer box, which is the next one typed in.
        q->numberBox()->text1()->clear();
        enter(q->customerBox()->text1(), u"c001"_s);
        customer = q->customerBox()->value();
        q->customerBox()->text1()->clear();
        // The button's click returns only when the customer query has closed, so the work in that
        // window is queued ahead of it.
        QTimer::singleShot(0, [&] {
            auto *cs = qobject_cast<documents::outpcsfmt *>(framework::stdforms::openWindows().last());
            ASSERT_TRUE(cs);
            enter(cs->boxText(0), u"c001"_s);
            code = cs->boxText(0)->text();
            cs->quitButton()->click();
        });
        q->customerQueryButton()->click();
        q->cancelButton()->click();
    });
    EXPECT_EQ(number, u"A0001"_s);
    EXPECT_EQ(customer, u"c001"_s);
    EXPECT_EQ(code, u"c001"_s);
}

TEST_F(DocQueryTest, CancelQuitPickAndTheAddressShortcut)
{
    // Cancel pads "NOSHOW" to ten characters. The blanks are what tell it from a search that found
    // nothing, so they are compared too.
    EXPECT_EQ(call(u"outpsfmt"_s, {QString(10, u' ')},
                   [](framework::stdforms *w) { static_cast<documents::docquery *>(w)->cancelButton()->click(); })
                  .value_or(QString()),
              u"NOSHOW    "_s);
    // A single match is still listed and chosen there (the date column picks as the number does).
    QStringList listed;
    const std::optional<QString> picked = query(
        u"outpsfmt"_s, [](documents::docquery *q) { enter(q->customerBox()->text1(), u"C002"_s); }, &listed,
        [](framework::stdforms *l) {
            EXPECT_EQ(l->caption(), u"銷貨單據瀏覽"_s);
            doubleClick(listOf(l), 0, 1);
        });
    EXPECT_EQ(listed, QStringList{u"A0005"_s});
    EXPECT_EQ(picked.value_or(QString()), u"A0005     "_s);

    // "#2" stands for the customer's second address. A customer without that address, or no
    // customer at all, turns the shortcut into empty text, while "#9" and "#x" are no shortcuts
    // and stay as typed.
    struct Shortcut
    {
        const char16_t *customer, *typed, *becomes;
    } shortcuts[] = {{u"C001", u"#2", u"台北市二路"}, {u"C001", u"#1", u"台北市一路"},
                     {u"C002", u"#2", u""},           {u"", u"#1", u""},
                     {u"C001", u"#9", u"#9"},         {u"C001", u"#x", u"#x"}};
    for (const Shortcut &s : shortcuts) {
        SCOPED_TRACE(QString::fromUtf16(s.typed).toStdString());
        QString address;
        call(u"outpsfmt"_s, {QString(10, u' ')}, [&](framework::stdforms *w) {
            auto *q = static_cast<documents::docquery *>(w);
            enter(q->customerBox()->text1(), QString::fromUtf16(s.customer));
            enter(q->addressBox()->text1(), QString::fromUtf16(s.typed));
            // The shortcut is replaced when the address box is left, so the focus has to move on
            // before the value is read.
            q->remarkBox()->text1()->setFocus();
            address = q->addressBox()->value();
            q->cancelButton()->click();
        });
        EXPECT_EQ(address, QString::fromUtf16(s.becomes));
    }
}

TEST_F(DocQueryTest, ACustomerNotOnFileIsRefusedAndTheButtonFillsTheCustomerBox)
{
    // C77 is not on file, so OK has to raise the message and leave the window open. The same
    // window then goes on to the customer query, which shows that the refusal does not block it.
    ui.reset();
    bool stayed = false;
    QString filled, name;
    const std::optional<QString> got = call(u"outpsfmt"_s, {QString(10, u' ')}, [&](framework::stdforms *w) {
        auto *q = static_cast<documents::docquery *>(w);
        enter(q->customerBox()->text1(), u"C77"_s);
        q->okButton()->click();
        // isReleased stays false as long as the window has not been finished, which is how a
        // refused OK is told from an accepted one.
        stayed = !q->isReleased();
        // The customer query: a telephone search, its list answered with the second customer.
        q->customerBox()->text1()->clear();
        QTimer::singleShot(0, q, [&] {
            auto *cs = qobject_cast<documents::outpcsfmt *>(framework::stdforms::openWindows().last());
            ASSERT_TRUE(cs);
            // Box 3 searches by name. Only C002's name contains this text, so the list has a
            // single row and its OK button takes that one.
            enter(cs->boxText(3), u"小林"_s);
            // The answer to the list is arranged before OK is clicked, because the click is what
            // opens the list.
            answerNext(cs, nullptr, [](framework::stdforms *l) { listOf(l)->command1()->click(); });
            cs->okButton()->click();
        });
        q->customerQueryButton()->click();
        // The code keeps the padding of the customer query's reply, C002 and six blanks, and the
        // name is filled along with it. Cancelling afterwards still answers as cancelled.
        filled = q->customerBox()->value();
        name = q->customerName()->text();
        q->cancelButton()->click();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(ui.texts().value(0).mid(1), u"此資料不在檔內"_s);
    EXPECT_EQ(filled, u"C002      "_s);
    EXPECT_EQ(name, u"小林商行"_s);
    EXPECT_EQ(got.value_or(QString()), u"NOSHOW    "_s);
}

TEST_F(DocQueryTest, TheQuotationQueryListsEvenNothingAndRefusesANumberNotOnFile)
{
    // Q0002 is the only quotation that is both of today and for a customer on file. Q0001 is
    // older, and Q0003 belongs to C999, which is not on file.
    quotation(u"Q0002"_s, kToday, u"C001"_s, {{u"vaidity"_s, u"三十天"_s}, {u"tamount"_s, dec("50")}});
    quotation(u"Q0001"_s, QDate(2026, 3, 1), u"C001"_s);
    quotation(u"Q0003"_s, kToday, u"C999"_s);
    QStringList listed;
    QString caption, validity;
    const std::optional<QString> today = query(
        u"quosfmt"_s, [](documents::docquery *) {}, &listed,
        [&](framework::stdforms *l) {
            caption = l->caption();
            // Column 5 shows the validity, taken from the field stored as vaidity above.
            validity = listOf(l)->model()->text(0, 5);
            // OK in the list takes the row it stands on, here the only one, so Q0002 comes back
            // without a double click.
            listOf(l)->command1()->click();
        });
    EXPECT_EQ(caption, u"報價單據瀏覽"_s);
    EXPECT_EQ(listed, QStringList{u"Q0002"_s});
    EXPECT_EQ(validity, u"三十天"_s);
    EXPECT_EQ(today.value_or(QString()), u"Q0002     "_s);
    // From 1 January the range takes in Q0001 of 1 March, which comes before Q0002 of the 14th.
    // Q0003 stays out, so the wider dates do not lift the rule about customers.
    const std::optional<QString> range = query(
        u"quosfmt"_s, [](documents::docquery *q) { enter(q->fromBox(), runtime::dtoc(QDate(2026, 1, 1))); }, &listed);
    EXPECT_EQ(listed, (QStringList{u"Q0001"_s, u"Q0002"_s}));
    EXPECT_EQ(range.value_or(QString()), QString(10, u' '));
    // Nothing matched: the list opens empty; OK in it hands back a blank number.
    const std::optional<QString> none = query(
        u"quosfmt"_s, [](documents::docquery *q) { enter(q->customerBox()->text1(), u"C002"_s); }, &listed,
        [](framework::stdforms *l) { listOf(l)->command1()->click(); });
    EXPECT_TRUE(listed.isEmpty());
    // A missing answer is replaced by a question mark, which is not blank and so cannot pass for
    // the blank number expected here.
    EXPECT_EQ(documents::readQueryReply(none.value_or(u"?"_s)).kind, documents::QueryReply::Nothing);
    // A quotation number not on file is refused by its box.
    ui.reset();
    bool stayed = false;
    // This differs from the sales query, which hands back a number not on file after one message.
    // Here OK leaves the window open until the number is changed or the query is cancelled.
    call(u"quosfmt"_s, {QString(10, u' ')}, [&](framework::stdforms *w) {
        auto *q = static_cast<documents::docquery *>(w);
        enter(q->numberBox()->text1(), u"Q9"_s);
        q->okButton()->click();
        stayed = !q->isReleased();
        q->cancelButton()->click();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(ui.texts().value(0).mid(1), u"此資料不在檔內"_s);
}

// The width carries meaning: "NOSHOW" with four blanks is Cancelled, without them NoMatch. A reply
// must therefore not be trimmed or padded before it is read.
TEST(DocQueryReply, TheFixedWidthRepliesRead)
{
    const struct
    {
        QString reply;
        documents::QueryReply::Kind kind;
    } cases[] = {{u"A0001     "_s, documents::QueryReply::Chosen},
                 {QString(10, u' '), documents::QueryReply::Nothing},
                 {u"NOSHOW    "_s, documents::QueryReply::Cancelled},
                 {u"NOSHOW"_s, documents::QueryReply::NoMatch}};
    for (const auto &c : cases)
        EXPECT_EQ(documents::readQueryReply(c.reply).kind, c.kind) << c.reply.toStdString();
    // A short number is padded to the ten characters of the stored form, so A1 becomes A1 and
    // eight blanks.
    EXPECT_EQ(documents::readQueryReply(u"A1"_s).number, u"A1        "_s);
}

// --- the customer query ------------------------------------------------------------------------------------

class CustomerQueryTest : public DocSearchTest
{
protected:
    // K05 is stored before K01 with the same tax id, so the first entered is not the first by
    // code. K03 has a tax id with a leading blank and a mobile number beginning with 02, and K04
    // has Taipei only in its third address, so a search that skips a field misses a row.
    void SetUp() override
    {
        DocSearchTest::SetUp();
        const struct
        {
            const char16_t *no, *id, *tel1, *mob, *name, *addr, *addr3;
        } ctm[] = {
            {u"K05", u"12345678", u"02-2345", u"", u"大同公司", u"台北市中山區", u""},
            {u"K01", u"12345678", u"03-1111", u"", u"小林商行", u"桃園市", u""},
            {u"K03", u" 2345678", u"04-2222", u"0212-555", u"abc 貿易", u"台中市", u""},
            {u"K04", u"", u"05-3333", u"", u"ABC 貿易", u"高雄市", u"台北市大安區"},
            {u"K02", u"", u"06-4444", u"", u"A%B 實業", u"高雄市", u""},
        };
        for (const auto &c : ctm)
            customer(QString::fromUtf16(c.no), QString::fromUtf16(c.name),
                     {{u"idno"_s, QString::fromUtf16(c.id)},
                      {u"tel1"_s, QString::fromUtf16(c.tel1)},
                      {u"mobtel"_s, QString::fromUtf16(c.mob)},
                      {u"addressc"_s, QString::fromUtf16(c.addr)},
                      {u"addresss3"_s, QString::fromUtf16(c.addr3)}});
    }

    // Types into the boxes (0 code … 4 address) and presses OK; the customer list, when it opens, records its
    // rows and is quit, or answered by `list`.
    std::optional<QString> search(const QList<std::pair<int, QString>> &typed, QStringList *listed,
                                  const std::function<void(framework::stdforms *)> &list = {},
                                  bool *listOpened = nullptr)
    {
        return call(u"outpcsfmt"_s, {QString(10, u' ')}, [&](framework::stdforms *w) {
            auto *f = static_cast<documents::outpcsfmt *>(w);
            // Typing in one box disables the others, so a box that is already disabled is passed
            // over instead of typed in.
            for (const auto &[box, text] : typed)
                if (f->box(box)->isEnabled())
                    enter(f->boxText(box), text);
            // Emptied here because a search answered without a list never writes to it, and rows
            // from an earlier search would remain.
            listed->clear();
            QString caption;
            // Must come before the click on OK, which opens the list. If no list opens, the
            // caption stays empty and listOpened becomes false.
            answerNext(f, listed, list, &caption);
            f->okButton()->click();
            if (listOpened)
                *listOpened = caption == u"客戶資料瀏覽視窗"_s;
        });
    }
};

TEST_F(CustomerQueryTest, ThePrecedenceOfTheBoxesAndWhatEachFinds)
{
    struct Case
    {
        const char *name;
        QList<std::pair<int, QString>> typed;
        QString expected;
        bool list;
        QStringList listed;
    };
    const QString blank(10, u' ');
    // A code or a tax id answers at once without a list, while telephone, name and address always
    // open one. A leading blank counts in a tax id but not in a telephone: " 02" finds K05 by its
    // first number and K03 by its mobile number.
    const Case cases[] = {
        {"no box filled", {}, blank, false, {}},
        {"a code", {{0, u"K04"_s}}, u"K04       "_s, false, {}},
        {"a tax id of two customers: the one entered first, no list", {{1, u"12345678"_s}}, u"K05       "_s, false, {}},
        {"a tax id with a leading blank compared as typed", {{1, u" 2345678"_s}}, u"K03       "_s, false, {}},
        {"the same digits without the blank", {{1, u"2345678"_s}}, blank, false, {}},
        {"a telephone beginning, over every number, by telephone", {{2, u" 02"_s}}, blank, true, {u"K05"_s, u"K03"_s}},
        {"a name in its case", {{3, u"abc"_s}}, blank, true, {u"K03"_s}},
        {"a typed % matches itself", {{3, u"%"_s}}, blank, true, {u"K02"_s}},
        {"an address over all five", {{4, u"台北市"_s}}, blank, true, {u"K05"_s, u"K04"_s}},
        {"nothing found still lists", {{3, u"不存在"_s}}, blank, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList listed;
        bool opened = false;
        const std::optional<QString> got = search(c.typed, &listed, {}, &opened);
        // When a list opened, blank means that it was quit. A missing answer turns into a question
        // mark and cannot be mistaken for it.
        EXPECT_EQ(got.value_or(u"?"_s), c.expected);
        EXPECT_EQ(opened, c.list);
        EXPECT_EQ(listed, c.listed);
    }
    QStringList listed;
    // Row 1 is the second row, K03, so the pick cannot be mixed up with the row the list opens on.
    const std::optional<QString> picked =
        search({{3, u"貿易"_s}}, &listed, [](framework::stdforms *l) { doubleClick(listOf(l), 1, 1); });
    EXPECT_EQ(listed, (QStringList{u"K04"_s, u"K03"_s})) << "by name: A before a";
    EXPECT_EQ(picked.value_or(QString()), u"K03       "_s);
}

TEST_F(CustomerQueryTest, OneTypedBoxDisablesTheOthersAndACodeFromTheSearchWindowWins)
{
    QList<bool> typing, cleared;
    QString caption;
    const std::optional<QString> got = call(u"outpcsfmt"_s, {QString(10, u' ')}, [&](framework::stdforms *w) {
        auto *f = static_cast<documents::outpcsfmt *>(w);
        caption = w->caption();
        enter(f->boxText(3), u"林"_s);
        // Read while the name box holds text, and again once it is empty, to show that clearing
        // the box gives the others back.
        for (int i = 0; i < 5; ++i)
            typing << f->box(i)->isEnabled();
        enter(f->boxText(3), QString());
        for (int i = 0; i < 5; ++i)
            cleared << f->box(i)->isEnabled();
        // The code picked in the code box's search window disables nothing; a tax id typed after it loses.
        QTimer::singleShot(0, [] {
            framework::stdforms *seek = framework::stdforms::openWindows().last();
            listOf(seek)->command1()->click();
        });
        // The value set here is where the search window starts, so its OK takes K03. Only typing
        // disables the other boxes, which leaves the tax id box open for the next step.
        f->codeBox()->setValue(u"K03"_s);
        f->codeBox()->openSearch();
        // This tax id alone would find K05, so K03 as the answer shows that the code goes before
        // it.
        enter(f->boxText(1), u"12345678"_s);
        f->okButton()->click();
    });
    EXPECT_EQ(caption, u"客戶資料查詢視窗"_s);
    EXPECT_EQ(typing, (QList<bool>{false, false, false, true, false}));
    EXPECT_EQ(cleared, (QList<bool>{true, true, true, true, true}));
    EXPECT_EQ(got.value_or(QString()), u"K03       "_s);
    // Quit hands the preset back.
    EXPECT_EQ(call(u"outpcsfmt"_s, {u"PRESET"_s},
                   [](framework::stdforms *w) { static_cast<documents::outpcsfmt *>(w)->quitButton()->click(); })
                  .value_or(QString()),
              u"PRESET"_s);
}

} // namespace
