/*
 * Drives the advanced-settings window through its own controls and checks the bytes it leaves
 * behind. Settings travel from a control through the window's binder into the numbered settings
 * strings and from there into the settings file, so the saving test compares them in memory, after
 * a reload and in a reopened window. Counter boxes and the two passwords bypass that path:
 * counters go to database rows as soon as a box is left, passwords to files of their own. The
 * balance query runs against a local gateway server and reads the stored account, not the boxes.
 */
#include "settingsfixture.h"
#include "support/gatewayserver.h"

#include "framework/inputboxes.h"
#include "platform/smsgateway.h"
#include "platform/smtpaccount.h"
#include "settings/advmark.h"

#include <QFileInfo>

using namespace settingstest;
using settings::advmark;
using testsupport::GatewayServer;

namespace {

class AdvmarkTest : public SettingsWindowTest
{
protected:
    void SetUp() override
    {
        SettingsWindowTest::SetUp();
        // Must follow the base SetUp, which builds the database: it adds CSSEQNO where that is
        // lacking and requires CRSEQNO, both of which the counter boxes write to.
        createCounterTables();
    }
    // The first two arguments are the menu's pad and bar; a third, where a test gives one, is the
    // page to open on, counted from 1.
    advmark *open(const QVariantList &args = {14, 1}) { return openWindow<advmark>(u"advmark"_s, args); }
};

TEST_F(AdvmarkTest, EveryPageSavesByTheStoringRules)
{
    // An option is stored as its number less one, so option 2 leaves "1" and option 10 leaves "9",
    // which keeps it in one byte. Text loses its leading blanks, is cut to the width and padded:
    // "801234" in five positions leaves "80123". Widths count Big5 bytes, so the two characters
    // typed at 5/102 take four of the eight and four blanks follow.
    const MarkCase cases[] = {
        {u'4', 2, 1, u"2"_s, u"1"_s},
        // caller ID
        {u'5', 1, 1, u"3"_s, u"2"_s},
        {u'5', 2, 40, u" Z:\\ZODIZ\\DATA\\"_s, engine::big5::pad(u"Z:\\ZODIZ\\DATA\\"_s, 40)},
        {u'5', 43, 5, u"801234"_s, u"80123"_s},
        {u'5', 146, 1, u"0"_s, u"1"_s}, // no lines is one line
        {u'5', 146 + 1, 2, u"3"_s, u"3 "_s},
        {u'5', 49, 1, u"4"_s, u"3"_s},
        {u'5', 50, 1, u"M"_s, u"M"_s},
        // SMS, mail, to-do
        {u'5', 52, 1, u"2"_s, u"1"_s},
        {u'5', 53, 20, u"acct01"_s, u"acct01"_s + QString(14, u' ')},
        {u'5', 94, 1, u"2"_s, u"1"_s},
        {u'5', 97, 1, u"3"_s, u"2"_s},
        // user-defined sales fields
        {u'5', 102, 8, u"  色號"_s, u"色號    "_s},
        {u'5', 101, 1, u"1"_s, u"1"_s},
        {u'5', 137, 1, u"1"_s, u"1"_s},
        // counts, count import, transfers
        {u'5', 152, 1, u"2"_s, u"1"_s},
        {u'8', 373, 1, u"4"_s, u"3"_s},
        {u'8', 375, 1, u"9"_s, u"8"_s},
        {u'5', 154, 3, u"5"_s, u"5  "_s},
        {u'5', 174, 1, u"1"_s, u"1"_s},
        {u'5', 179, 1, u"2"_s, u"1"_s},
        {u'5', 180, 1, u"T"_s, u"T"_s},
        // sales
        {u'1', 241, 1, u"5"_s, u"4"_s},
        {u'1', 243, 1, u"2"_s, u"1"_s},
        {u'1', 271, 1, u"2"_s, u"1"_s},
        {u'1', 247, 1, u"1"_s, u"0"_s},
        {u'1', 282, 1, u"10"_s, u"9"_s},
        {u'2', 348, 2, u"5"_s, u"5 "_s},
        {u'2', 163, 1, u"4"_s, u"3"_s},
        {u'2', 161, 1, u"2"_s, u"1"_s},
        {u'8', 41, 1, u"2"_s, u"1"_s},
        {u'3', 37, 2, u"12"_s, u"12"_s},
        {u'1', 104, 1, u"2"_s, u"1"_s},
    };
    advmark *w = open();
    ASSERT_TRUE(w);
    enterAll(w, cases);
    w->confirmButton()->click();
    EXPECT_EQ(m_ui.texts(), QStringList{u"S進階參數更新完成,請關閉本系統,重新進入"_s});
    EXPECT_TRUE(w->isReleased());
    expectStored(cases, "in memory");
    // The reload first resets the strings to their defaults, so a value that is right afterwards
    // must have come from the file.
    reloadFromFile();
    expectStored(cases, "in the file");
    advmark *again = open();
    ASSERT_TRUE(again);
    // This compares what the reopened window would write back, not the text on screen, so loading
    // and storing have to be each other's inverse for these inputs.
    expectShown(again, cases);
}

TEST_F(AdvmarkTest, WritesOnlyTheStretchesItOwns)
{
    // Positions count from 1 and ranges include both ends. A control added to the window, or one
    // whose place or width changes, needs its list here changed as well.
    const Owned owned{
        {u'1', u"104;241;243;245;247;248;263;271;272;280;282;283;284;285;290;338;372;373"_s},
        {u'2', u"161;163;348-355;358"_s},
        {u'3', u"37-38"_s},
        {u'4', u"2"_s},
        {u'5', u"1-50;52-92;94;97;98;101-148;152-174;179;180;219-264;301-360;401-500"_s},
        {u'8', u"41;373-375"_s},
    };
    // "x" is neither a digit nor a blank, so a position the save overwrites with a default or with
    // padding stands out from one it left alone.
    fillStrings(u'x', u"123458"_s);
    advmark *w = open();
    ASSERT_TRUE(w);
    // Positions 73 to 92 belong to no bound control, because the window blanks them itself. They
    // are passed as extra positions; without them the bound set would fall short of the owned list
    // for string 5.
    std::vector<std::pair<QChar, int>> passwordPlace; // the password's old place, written blank
    for (int p = 73; p <= 92; ++p)
        passwordPlace.push_back({u'5', p});
    expectBoundAsOwned(w->binder(), owned, passwordPlace);
    w->confirmButton()->click();
    ASSERT_TRUE(w->isReleased());
    expectOthersKept(owned, [](QChar) { return 500; });
    EXPECT_EQ(mark(u'5', 146, 1), u"1"_s); // a line count that was no digit comes back as one line
    // An "x" is no option digit, so the group opens on its first option and stores "0".
    EXPECT_EQ(mark(u'5', 1, 1), u"0"_s);
    EXPECT_EQ(mark(u'5', 73, 20), QString(20, u' '));
}

TEST_F(AdvmarkTest, OpensOnThePageTheMenuPasses)
{
    // Page 3 of the menu's counting is tab index 2.
    advmark *onSms = open({14, 14, 3});
    ASSERT_TRUE(onSms);
    EXPECT_EQ(onSms->pages()->currentIndex(), 2);
    EXPECT_EQ(onSms->pages()->tabText(2), u"簡訊精靈"_s);
    EXPECT_EQ(onSms->puserright(), u"1111111111"_s);
    EXPECT_EQ(onSms->pages()->count(), 16);
    onSms->quitButton()->click();
    // With no third argument the window opens on the first page.
    advmark *todo = open({9, 18});
    ASSERT_TRUE(todo);
    EXPECT_EQ(todo->pages()->currentIndex(), 0);
    EXPECT_EQ(todo->pcondflag(), framework::CondEditing);
}

TEST_F(AdvmarkTest, CounterBoxesWriteTheirRowsWhenLeft)
{
    // Table and field of each counter, in the order typed. The order matters: the value expected
    // in a field comes from its place in this list.
    const std::pair<const char16_t *, const char16_t *> counters[] = {
        {u"CRSEQNO", u"sveventno"}, {u"CRSEQNO", u"wkmsgno"},  {u"SEQNO", u"chkstockno"},
        {u"CSSEQNO", u"ckseqno"},   {u"STSEQNO", u"outseqno"}, {u"STSEQNO", u"transeqno"},
    };
    advmark *w = open();
    ASSERT_TRUE(w);
    int n = 0;
    for (const auto &[table, field] : counters) {
        framework::stextbox *box = w->counterBox(QString::fromUtf16(field));
        ASSERT_TRUE(box && box->isEnabled()) << QString::fromUtf16(field).toStdString();
        // Pads the running number to five digits, giving A00001 for sveventno up to A00006 for
        // transeqno.
        retype(box, u"A%1"_s.arg(++n, 5, 10, QChar(u'0')), Reach::Focus);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // No Return follows here, so the box still holds the focus when quit is clicked. A click made
    // from code moves no focus by itself, so closing the window has to write the value.
    retype(w->counterBox(u"quoseqno"_s), u"Q00042"_s, Reach::Focus);
    w->quitButton()->click(); // leaving the window leaves the box too
    n = 0;
    for (const auto &[table, field] : counters)
        EXPECT_EQ(counterValue(QString::fromUtf16(table), QString::fromUtf16(field)),
                  u"A%1"_s.arg(++n, 5, 10, QChar(u'0')))
            << QString::fromUtf16(field).toStdString();
    EXPECT_EQ(counterValue(u"STSEQNO"_s, u"quoseqno"_s), u"Q00042"_s);
    // The counters are in the database although the window was never confirmed, and no settings
    // file has appeared.
    EXPECT_FALSE(QFileInfo::exists(programFile(u"sysinit.ovl"_s)));
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM STSEQNO"_s).toInt(), 1); // one counter row, not one per box

    advmark *again = open();
    // chkstockno is third in the list, hence A00003.
    EXPECT_EQ(again->counterBox(u"chkstockno"_s)->text(), u"A00003"_s);
}

// The SMS password is not kept in the settings strings: an older plain one moves into the password file.
TEST_F(AdvmarkTest, SmsPasswordLivesInItsOwnFileAndShowsMasked)
{
    // Sets up the older layout: a plain password in the twenty positions from 73 of string 5.
    setMark(u'5', 73, engine::big5::pad(u"oldpass"_s, 20));
    advmark *w = open({14, 14, 3});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->smsPasswordBox()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->smsPasswordBox()->text(), u"oldpass"_s);
    w->confirmButton()->click();
    EXPECT_EQ(mark(u'5', 73, 20), QString(20, u' '));
    EXPECT_EQ(platform::readSmsPassword(), u"oldpass"_s);
    QFile file(runtime::env().settingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("oldpass"));
    // Masks out the read and write bits of the owner and the current user; any bit left over, such
    // as group or other access, fails the comparison.
    EXPECT_EQ(QFileInfo(platform::smsPasswordPath()).permissions() &
                  ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFileDevice::Permissions());

    // The strings are blank by now, so the text shown has to come from the password file.
    advmark *again = open({14, 14, 3});
    EXPECT_EQ(again->smsPasswordBox()->text(), u"oldpass"_s);
    // The outer blanks are dropped on saving: " n3w " is kept as "n3w".
    retype(again->smsPasswordBox(), u" n3w "_s, Reach::Focus);
    again->confirmButton()->click();
    EXPECT_EQ(platform::readSmsPassword(), u"n3w"_s);
}

// The mail server account of the mail page: its settings in positions of the fifth string, its password masked and
// kept in a file of its own, never in the strings.
TEST_F(AdvmarkTest, MailServerAccountIsSetOnTheMailPageItsPasswordInItsOwnFile)
{
    advmark *w = open({14, 10, 4});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->pages()->currentIndex(), 3);
    EXPECT_EQ(w->smtpPasswordBox()->echoMode(), QLineEdit::Password);
    // The positions come from the platform's constants, the ones its mail code goes by, so window
    // and reader are checked against the same layout.
    const std::pair<int, QString> typed[] = {{platform::kSmtpHostPos, u"smtp.firm.tw"_s},
                                             {platform::kSmtpPortPos, u"465"_s},
                                             {platform::kSmtpAccountPos, u"clerk@firm.tw"_s},
                                             {platform::kSmtpSenderPos, u"office@firm.tw"_s}};
    for (const auto &[pos, text] : typed)
        retype(qobject_cast<QLineEdit *>(w->markControl(u'5', pos)), text, Reach::Focus);
    // The blank inside the password has to survive; the account read back below still contains it.
    retype(w->smtpPasswordBox(), u"s3cret pass"_s, Reach::Focus);
    w->confirmButton()->click();

    const platform::SmtpAccount a = platform::smtpAccount();
    EXPECT_EQ(a.server.host, u"smtp.firm.tw"_s);
    EXPECT_EQ(a.server.port, 465);
    EXPECT_EQ(a.server.account, u"clerk@firm.tw"_s);
    EXPECT_EQ(a.server.password, u"s3cret pass"_s);
    EXPECT_EQ(a.sender, u"office@firm.tw"_s);
    // An empty result means that no setting is missing.
    EXPECT_EQ(platform::missingSmtpSetting(a), QString());
    QFile file(runtime::env().settingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("s3cret"));
    EXPECT_EQ(QFileInfo(platform::smtpPasswordPath()).permissions() &
                  ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFileDevice::Permissions());
    // A new installation has the server and port blank, not zeros: nothing to send by.
    runtime::Settings::instance().resetToDefaults();
    EXPECT_EQ(platform::missingSmtpSetting(platform::smtpAccount()), u"郵件伺服器"_s);
    // A blank port reads as the default port, not as 0.
    EXPECT_EQ(platform::smtpAccount().server.port, platform::kSmtpDefaultPort);
}

TEST_F(AdvmarkTest, BalanceQueryUsesTheStoredAccountAgainstTheGateway)
{
    GatewayServer server;
    server.answer(200, "Status=0\r\nAccountPoint=250\r\n");
    setMark(u'5', 52, u"0"_s);
    // The padding must not reach the request, while the inner blank must: it appears as %20 in the
    // query below. The "&" of the password becomes %26, since a bare one would start another
    // parameter.
    setMark(u'5', 53, u"acct 01             "_s);
    setMark(u'5', platform::kSmsGatewayAddressPos, engine::big5::pad(server.address(), 60));
    ASSERT_TRUE(platform::writeSmsPassword(u"pw&1"_s));
    advmark *w = open({14, 14, 3});
    ASSERT_TRUE(w);
    retype(qobject_cast<QLineEdit *>(w->markControl(u'5', 53)), u"typed"_s, Reach::Focus); // not confirmed: not used
    w->balanceButton()->click();
    EXPECT_EQ(m_ui.texts(), QStringList{u"S目前簡訊剩餘250通"_s});
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first(), QByteArray("GET /SmQueryGet.asp?username=acct%2001&password=pw%261 HTTP/1.1"));
    EXPECT_TRUE(w->textget1()->toPlainText().startsWith(u"AccountPoint=250"_s));
    EXPECT_GE(m_ui.clearCount(), 1); // the wait notice goes once the page is read

    struct Case
    {
        QString provider;
        GatewayServer::Mode mode;
        QStringList texts;
        int requests;
    };
    // Shortened so that the silent server does not hold up the run. The value is static and
    // outlives this window, so it is put back at the end of the test.
    advmark::setBalanceTimeout(300);
    const Case cases[] = {
        {u"1"_s, GatewayServer::Mode::Answer, {}, 0}, // ISP2 has no query
        {u"0"_s, GatewayServer::Mode::Silent, {u"S查詢簡訊主機失敗,請檢查是否可上網或是稍候再查詢"_s}, 1},
        {u"0"_s, GatewayServer::Mode::Drop, {u"S查詢簡訊主機失敗,請檢查是否可上網或是稍候再查詢"_s}, 1},
    };
    for (const Case &c : cases) {
        m_ui.reset();
        // The window stays open while the strings change under it; the button reads the provider
        // anew at each press.
        setMark(u'5', 52, c.provider);
        server.setMode(c.mode);
        // The server's list of requests keeps growing, so only the difference counts for a case.
        const auto before = server.requests().size();
        w->balanceButton()->click();
        EXPECT_EQ(m_ui.texts(), c.texts) << c.provider.toStdString() << int(c.mode);
        EXPECT_GE(server.requests().size() - before, c.requests); // a dropped GET may be tried once more
        // The lower bound above would accept any number here, so no request at all is checked
        // separately.
        if (c.requests == 0) {
            EXPECT_EQ(server.requests().size(), before);
        }
    }
    // A page without the balance shows nothing.
    m_ui.reset();
    setMark(u'5', 52, u"0"_s);
    server.answer(200, "<html>maintenance</html>");
    w->balanceButton()->click();
    EXPECT_TRUE(m_ui.texts().isEmpty());
    // No gateway address set.
    setMark(u'5', platform::kSmsGatewayAddressPos, QString(60, u' '));
    // With sixty blanks for an address the user is told to set one, instead of getting the message
    // of a failed query.
    w->balanceButton()->click();
    EXPECT_EQ(m_ui.texts(), QStringList{u"S請先設定簡訊主機位址"_s});
    advmark::setBalanceTimeout(10000);
}

} // namespace
