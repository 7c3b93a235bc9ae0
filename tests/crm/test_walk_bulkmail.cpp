// The bulk mail windows walked by keys from the menu: the query by its bound conditions, tick-all both ways, a code
// typed into a new row, Send dropping the rows it cannot mail, one message per row at the test mail server with
// the body's lines ending in CR LF and the address edited in the list, the account checked before the first row,
// and "結束作業" leaving no work table behind.

#include "messagingfixture.h"

#include "crm/bulklist.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "support/keyboard.h"

namespace {

using namespace crmtest;
using testsupport::click;
using testsupport::type;

class BulkMailWalk : public MessagingTest
{
protected:
    void SetUp() override
    {
        MessagingTest::SetUp();
        add(u"SALES"_s, {{u"salesno"_s, u"S1"_s}, {u"salesname"_s, u"王業務"_s}});
        add(u"SALES"_s, {{u"salesno"_s, u"S2"_s}, {u"salesname"_s, u"李業務"_s}});
        customer(u"C001"_s, u"台北市中山區", u"a@x.tw", u"S1", u"104");
        customer(u"C002"_s, u"新北市板橋區", u"b@x.tw", u"S2", u"220");
        customer(u"C003"_s, u"台北市大安區", u"", u"S1", u"106");
        customer(u"C004"_s, u"Taipei 101", u"d@x.tw", u"S1", u"110");
        add(u"SUP"_s, {{u"supno"_s, u"V001"_s},
                       {u"supname"_s, u"甲乙公司"_s},
                       {u"email"_s, u"v@y.tw"_s},
                       {u"addressc"_s, u"台中市"_s}});
    }
    void customer(const QString &code, const char16_t *address, const char16_t *email, const char16_t *sales,
                  const char16_t *area)
    {
        add(u"CTM"_s, {{u"ctmno"_s, code},
                       {u"ctmname"_s, u"客戶"_s + code},
                       {u"addressc"_s, QString::fromUtf16(address)},
                       {u"email"_s, QString::fromUtf16(email)},
                       {u"salesno"_s, QString::fromUtf16(sales)},
                       {u"areano"_s, QString::fromUtf16(area)}});
    }
    static QStringList codes(crm::BulkListWindow *w)
    {
        QStringList out;
        for (const QVariantMap &r : w->listedRows())
            out << r.value(w->design().codeField).toString().trimmed();
        return out;
    }
    static QStringList ticks(crm::BulkListWindow *w)
    {
        QStringList out;
        for (const QVariantMap &r : w->listedRows())
            out << r.value(u"sendmark"_s).value<engine::Decimal>().toString();
        return out;
    }
    static void retypeLine(crm::BulkListWindow *w, QLineEdit *box, const QString &text)
    {
        ASSERT_TRUE(testsupport::activate(w));
        click(box);
        box->selectAll();
        testsupport::key(Qt::Key_Delete);
        type(text);
    }
    static void press(crm::BulkListWindow *w, QPushButton *button)
    {
        ASSERT_TRUE(testsupport::activate(w));
        click(button);
    }

    testsupport::RealMessageBoxes boxes;
};

TEST_F(BulkMailWalk, TheQueryTakesItsBoundConditionsAndBlankToBlankSelectsNothing)
{
    auto *w = testsupport::openFromMenu<crm::BulkListWindow>(u"mmenu"_s, u"客戶整批郵件發送"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"客戶整批郵件發送"_s);
    EXPECT_EQ(w->range()->xbeginno()->text().trimmed(), u"C001"_s);
    EXPECT_EQ(w->range()->xendno()->text().trimmed(), u"C004"_s);
    struct Case
    {
        QString from, to, sales, postal, address;
        QStringList listed;
    };
    const Case cases[] = {
        {u"C001"_s, u"C004"_s, {}, {}, {}, {u"C001"_s, u"C002"_s, u"C003"_s, u"C004"_s}},
        {u"C002"_s, u"C003"_s, {}, {}, {}, {u"C002"_s, u"C003"_s}},
        {u"C001"_s, u"C004"_s, u"S1"_s, {}, {}, {u"C001"_s, u"C003"_s, u"C004"_s}},
        {u"C001"_s, u"C004"_s, u"S1"_s, u"106"_s, {}, {u"C003"_s}},
        {u"C001"_s, u"C004"_s, {}, {}, u"台北市"_s, {u"C001"_s, u"C003"_s}},
        {u"C001"_s, u"C004"_s, {}, {}, u"Taipei"_s, {u"C004"_s}},
        {u"C001"_s, u"C004"_s, {}, {}, u"taipei"_s, {}}, // letter case counts
        {u"C001"_s, u"C004"_s, {}, {}, u"%"_s, {}},      // a plain character, never a pattern
        {QString(), QString(), {}, {}, {}, {}},          // blank to blank
    };
    for (const Case &c : cases) {
        boxes.answer({});
        retypeLine(w, w->range()->xbeginno(), c.from);
        retypeLine(w, w->range()->xendno(), c.to);
        retypeLine(w, w->salesBox()->lineEdit(), c.sales);
        retypeLine(w, w->postalBox()->text1(), c.postal);
        retypeLine(w, w->addressBox()->text1(), c.address);
        const int before = boxes.count();
        press(w, w->queryButton());
        EXPECT_EQ(codes(w), c.listed) << c.address.toStdString() << c.sales.toStdString();
        if (c.listed.isEmpty()) {
            ASSERT_EQ(boxes.count(), before + 1);
            EXPECT_EQ(boxes.texts().last(), u"無此期間資料"_s);
            ASSERT_TRUE(testsupport::activate(w));
            EXPECT_EQ(testsupport::focused(), w->exitButton());
        } else {
            EXPECT_EQ(boxes.count(), before);
            EXPECT_EQ(ticks(w), QStringList(c.listed.size(), u"0"_s));
        }
    }
}

TEST_F(BulkMailWalk, TickAllANewRowAndSendOneMessagePerRowWithCrLfLines)
{
    smtptest::Server server(mailOptions(8));
    useMailServer(server);
    auto *w = testsupport::openFromMenu<crm::BulkListWindow>(u"mmenu"_s, u"客戶整批郵件發送"_s);
    ASSERT_TRUE(w);
    retypeLine(w, w->range()->xendno(), u"C003"_s);
    press(w, w->queryButton());
    ASSERT_EQ(codes(w), QStringList({u"C001"_s, u"C002"_s, u"C003"_s}));
    framework::sgrid *grid = w->browse()->grid1();

    // Tick-all follows the first row: unticked, all ticked; ticked, all unticked; then all ticked again.
    press(w, w->tickAllButton());
    EXPECT_EQ(ticks(w), QStringList({u"1"_s, u"1"_s, u"1"_s}));
    press(w, w->tickAllButton());
    EXPECT_EQ(ticks(w), QStringList({u"0"_s, u"0"_s, u"0"_s}));
    testsupport::clickCell(grid, 0, 6);
    press(w, w->tickAllButton());
    EXPECT_EQ(ticks(w), QStringList({u"0"_s, u"0"_s, u"0"_s}));
    press(w, w->tickAllButton());

    // A code typed into a new row fills it from the master; the row is mailed once ticked.
    testsupport::clickCell(grid, 2, 0);
    testsupport::key(Qt::Key_Down);
    ASSERT_EQ(w->listedRows().size(), 4);
    testsupport::enter(u"C004"_s);
    ASSERT_EQ(codes(w).last(), u"C004"_s);
    EXPECT_EQ(w->listedRows().last().value(u"addressc"_s).toString().trimmed(), u"Taipei 101"_s);
    EXPECT_EQ(w->listedRows().last().value(u"email"_s).toString().trimmed(), u"d@x.tw"_s);
    EXPECT_EQ(ticks(w).last(), u"0"_s);
    testsupport::clickCell(grid, 3, 6);
    // The address edited in the list is the one used; the master keeps its own.
    testsupport::doubleClickCell(grid, 1, 5);
    QWidget *editor = testsupport::cellEditor(grid);
    ASSERT_TRUE(editor);
    qobject_cast<QLineEdit *>(editor)->selectAll();
    testsupport::enter(u"b2@x.tw"_s);

    retypeLine(w, w->subjectBox()->text1(), u"年終特賣"_s);
    ASSERT_TRUE(testsupport::activate(w));
    click(w->textBox());
    type(u"第一行"_s);
    testsupport::key(Qt::Key_Return);
    type(u"第二行"_s);
    press(w, w->sendButton());

    // C003 has no address: dropped. The rest one message each, to the address shown only.
    EXPECT_EQ(codes(w), QStringList({u"C001"_s, u"C002"_s, u"C004"_s}));
    const QList<smtptest::Session> sessions = server.sessions();
    ASSERT_EQ(sessions.size(), 3);
    EXPECT_EQ(sessions.at(0).rcptTo, QList<QByteArray>{"a@x.tw"});
    EXPECT_EQ(sessions.at(1).rcptTo, QList<QByteArray>{"b2@x.tw"});
    EXPECT_EQ(sessions.at(2).rcptTo, QList<QByteArray>{"d@x.tw"});
    for (const smtptest::Session &s : sessions) {
        EXPECT_TRUE(s.delivered);
        EXPECT_TRUE(s.data.contains(u"第一行\r\n第二行"_s.toUtf8().toBase64())) << s.data.toStdString();
    }
    EXPECT_EQ(cell(u"SELECT email FROM CTM WHERE ctmno = 'C002'"_s), u"b@x.tw"_s);
    // Sent rows are unticked with their outcome; one message at the end.
    EXPECT_EQ(ticks(w), QStringList({u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(w->listedRows().first().value(u"sendnote"_s).toString().trimmed(), u"已傳送"_s);
    EXPECT_EQ(boxes.texts(), QStringList({u"通知郵件傳送完成! 成功 3 筆, 失敗 0 筆"_s}));

    // Nothing ticked now: nothing to send.
    press(w, w->sendButton());
    EXPECT_EQ(boxes.texts().last(), u"傳送資料未建立!"_s);
    EXPECT_TRUE(w->listedRows().isEmpty());

    press(w, w->exitButton());
    EXPECT_FALSE(framework::stdforms::openWindow(u"mailctm"_s));
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(u' ').toStdString();
}

TEST_F(BulkMailWalk, WithoutAMailServerAccountTheRunRefusesBeforeTheFirstRow)
{
    auto *w = testsupport::openFromMenu<crm::BulkListWindow>(u"mmenu"_s, u"廠商整批郵件發送"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), u"廠商整批郵件發送"_s);
    EXPECT_FALSE(w->salesBox());
    press(w, w->queryButton());
    ASSERT_EQ(codes(w), QStringList{u"V001"_s});
    press(w, w->tickAllButton());
    press(w, w->sendButton());
    EXPECT_EQ(boxes.texts(), QStringList({u"郵件精靈參數設定未完成: 郵件伺服器未設定"_s}));
    EXPECT_EQ(ticks(w), QStringList{u"1"_s});
    press(w, w->exitButton());
    EXPECT_TRUE(tempFiles().isEmpty());
}

// The passing notice of each row and a row the mail server refuses: shown failed on its row, the run going on,
// no box but the one at the end.
class BulkMailRun : public MessagingTest
{
};

TEST_F(BulkMailRun, EachRowHasItsNoticeAndARefusedRowIsShownFailed)
{
    for (const char16_t *code : {u"C001", u"C002", u"C003"})
        add(u"CTM"_s, {{u"ctmno"_s, QString::fromUtf16(code)}, {u"email"_s, QString::fromUtf16(code) + u"@x.tw"_s}});
    smtptest::Server::Options options = mailOptions(8);
    options.rejectRcpt = {"C002@x.tw"};
    smtptest::Server server(options);
    useMailServer(server);
    auto *w = open<crm::BulkListWindow>(u"mailctm"_s, {14, 11});
    ASSERT_TRUE(w);
    w->query();
    w->tickAll();
    w->send();
    QStringList notices;
    for (const auto &n : m_ui.notices())
        notices << n.text;
    EXPECT_EQ(notices, QStringList({u"傳送郵件中,共    3筆/目前第    1筆"_s, u"傳送郵件中,共    3筆/目前第    2筆"_s,
                                    u"傳送郵件中,共    3筆/目前第    3筆"_s}));
    EXPECT_EQ(m_ui.texts(), QStringList({u"S通知郵件傳送完成! 成功 2 筆, 失敗 1 筆"_s}));
    QStringList marks, notes;
    for (const QVariantMap &r : w->listedRows()) {
        marks << r.value(u"sendmark"_s).value<engine::Decimal>().toString();
        notes << r.value(u"sendnote"_s).toString().trimmed().left(5);
    }
    EXPECT_EQ(marks, QStringList({u"0"_s, u"1"_s, u"0"_s}));
    EXPECT_EQ(notes, QStringList({u"已傳送"_s, u"傳送失敗:"_s, u"已傳送"_s}));
    int delivered = 0;
    for (const smtptest::Session &s : server.sessions())
        delivered += s.delivered ? 1 : 0;
    EXPECT_EQ(delivered, 2);
}

} // namespace
