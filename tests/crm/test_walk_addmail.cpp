// The single mail window walked by keys: opened from the customer window with the customer handed over in the
// session, and from the launcher with every box empty; 5/94 "1" hands the message to the mail client, any other
// value sends it by the mail server of the settings with the attachment chosen; headers that could break the mail
// are refused first, and a failure keeps everything typed.

#include "messagingfixture.h"

#include "crm/addmail.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/mainframe.h"
#include "framework/msmail.h"
#include "masters/partner.h"
#include "navigation/funstga.h"
#include "navigation/navigation.h"
#include "runtime/mail.h"
#include "support/keyboard.h"

#include <QClipboard>
#include <QFile>
#include <QToolButton>

namespace {

using namespace crmtest;
using testsupport::click;
using testsupport::type;

// Mail is caught at both ways out: this launcher notes the command meant for the mail client, and
// a local SMTP server records what is delivered to it. The fixture installs the launcher, and its
// helpers open the mail window, type into its boxes and press send. Setting 5/94 decides which way
// a message takes, so each test that depends on it sets it before the window opens. The tests then
// compare the recorded command or SMTP session with what was typed, and the message boxes with the
// failures expected.
class RecordingLauncher : public runtime::MailLauncher
{
public:
    explicit RecordingLauncher(QList<QStringList> *calls) : m_calls(calls) {}
    runtime::LaunchOutcome launch(const QString &program, const QStringList &arguments) override
    {
        m_calls->append(QStringList{program} + arguments);
        // A default outcome counts as success for the window, which then shows no message.
        return {};
    }

private:
    // Not owned: the list belongs to the fixture and must outlive the launcher.
    QList<QStringList> *m_calls;
};

class AddmailWalk : public MessagingTest
{
protected:
    void SetUp() override
    {
        MessagingTest::SetUp();
        runtime::setMailLauncher(std::make_unique<RecordingLauncher>(&m_launched));
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"大華商行"_s}, {u"email"_s, u"buyer@dahua.tw"_s}});
    }
    void TearDown() override
    {
        // The recording launcher points into this fixture, so it is taken out before the fixture
        // goes away.
        runtime::setMailLauncher(nullptr);
        MessagingTest::TearDown();
    }
    // Opens the customer window from the menu and presses its "傳郵件"; `walk` drives the mail window.
    void fromCustomer(std::function<void(crm::addmail *)> walk)
    {
        auto *ctm = testsupport::openFromMenu<masters::PartnerWindow>(u"mmenu"_s, u"客戶基本資料管理系統"_s);
        ASSERT_TRUE(ctm);
        bool ran = false;
        // Set before the click, because the click does not return until the modal window has
        // closed. If no window came up, the walk would be skipped silently, hence the check of ran
        // at the end.
        testsupport::whenModalShows([&](QWidget *window) {
            ran = true;
            auto *w = qobject_cast<crm::addmail *>(window);
            if (!w) {
                ADD_FAILURE() << "not the mail window";
                return;
            }
            walk(w);
            // A walk may close the window itself. One left open must be closed here, or the modal
            // loop and the click that started it would never end.
            if (w->isOpen())
                click(w->findChild<QPushButton *>(u"exitbtn"_s));
        });
        click(ctm->findChild<QPushButton *>(u"mailbtn"_s));
        EXPECT_TRUE(ran);
    }
    static QString value(crm::addmail *w, const QString &field) { return w->box(field)->value(); }
    static void retypeBox(crm::addmail *w, const QString &field, const QString &text)
    {
        ASSERT_TRUE(testsupport::activate(w));
        click(w->box(field)->text1());
        // Selecting everything makes the typed text replace the old. With an empty text nothing is
        // typed and the old text stays selected, ready for a paste to replace it.
        w->box(field)->text1()->selectAll();
        type(text);
    }
    static void send(crm::addmail *w)
    {
        ASSERT_TRUE(testsupport::activate(w));
        click(w->mailPanel()->scmdbtn1());
    }

    QList<QStringList> m_launched;
    testsupport::RealMessageBoxes boxes;
};

TEST_F(AddmailWalk, FromTheCustomerTheMailClientTakesTheMessageWhen594IsOne)
{
    mark(u'5', 94, u"1"_s);
    fromCustomer([&](crm::addmail *w) {
        EXPECT_EQ(w->caption(), u"郵件傳送視窗"_s);
        EXPECT_EQ(value(w, u"tno"_s), u"C001"_s);
        EXPECT_EQ(value(w, u"ttype"_s), u"客戶"_s);
        EXPECT_EQ(value(w, u"tname"_s), u"大華商行"_s);
        EXPECT_EQ(value(w, u"email"_s), u"buyer@dahua.tw"_s);
        // The customer's code was handed over and is not open to typing.
        EXPECT_FALSE(w->box(u"tno"_s)->isEnabled());
        EXPECT_TRUE(value(w, u"attach"_s).isEmpty());
        retypeBox(w, u"subject"_s, u"報價單"_s);
        click(w->textBox());
        type(u"請查收"_s);
        send(w);
        // Success says nothing and the window stays.
        EXPECT_TRUE(w->isOpen());
    });
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    ASSERT_EQ(m_launched.size(), 1);
    // Each part is an argument of its own, so blanks or quotes in a subject need no quoting, and
    // the address comes last as a mailto: target.
    EXPECT_EQ(m_launched.first(), QStringList({u"xdg-email"_s, u"--utf8"_s, u"--subject"_s, u"報價單"_s, u"--body"_s,
                                               u"請查收"_s, u"mailto:buyer@dahua.tw"_s}));
}

TEST_F(AddmailWalk, OtherwiseTheMailServerSendsOneMessageWithTheAttachmentToTheAddressShown)
{
    smtptest::Server server(mailOptions());
    useMailServer(server);
    mark(u'5', 94, u"0"_s);
    const QString file = m_program.filePath(u"報價.txt"_s);
    {
        // The inner block closes the file before the window reads it, so the bytes are on disk by
        // then.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("QUOTE-42");
    }
    // The answer is laid ready before the walk, since the file button asks the chooser and gets
    // this path at once.
    m_chooser.answer = file;
    fromCustomer([&](crm::addmail *w) {
        retypeBox(w, u"subject"_s, u"Quote 42"_s);
        click(w->textBox());
        type(u"Dear buyer"_s);
        ASSERT_TRUE(testsupport::activate(w));
        click(w->fileButton());
        EXPECT_EQ(value(w, u"attach"_s), file);
        send(w);
    });
    EXPECT_EQ(m_chooser.caption, u"請選擇檔案:"_s);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    const QList<smtptest::Session> sessions = server.sessions();
    ASSERT_EQ(sessions.size(), 1);
    const smtptest::Session &s = sessions.first();
    EXPECT_TRUE(s.delivered);
    // Login and sender come from the mail settings; only the recipient comes from the window's
    // address box.
    EXPECT_EQ(s.authUser, "clerk");
    EXPECT_EQ(s.authPassword, kSmtpPassword.toUtf8());
    EXPECT_EQ(s.mailFrom, "office@firm.tw");
    EXPECT_EQ(s.rcptTo, QList<QByteArray>{"buyer@dahua.tw"});
    EXPECT_TRUE(s.data.contains("Subject: Quote 42\r\n"));
    // Body and attachment travel in base64, so the encoded form is looked for. The plain words
    // would not be found in the data.
    EXPECT_TRUE(s.data.contains(QByteArray("Dear buyer").toBase64()));
    EXPECT_TRUE(s.data.contains(QByteArray("QUOTE-42").toBase64()));
    // The file name 報價.txt is not ASCII, so it needs the extended parameter form that names its
    // character set.
    EXPECT_TRUE(s.data.contains("filename*=UTF-8''"));
}

TEST_F(AddmailWalk, BrokenHeadersAreRefusedAndAFailureKeepsEverythingTyped)
{
    smtptest::Server server(mailOptions());
    useMailServer(server);
    // A master's address holding a line break and a second header.
    db().exec(u"UPDATE CTM SET email = ? WHERE ctmno = 'C001'"_s, {u"buyer@dahua.tw\r\nBcc: spy@x.tw"_s});
    fromCustomer([&](crm::addmail *w) {
        retypeBox(w, u"subject"_s, u"Quote"_s);
        send(w);
        // A subject pasted with a line break.
        retypeBox(w, u"email"_s, u"buyer@dahua.tw"_s);
        QApplication::clipboard()->setText(u"Quote\r\nBcc: spy@x.tw"_s);
        // This leaves the old subject selected and the paste below replaces it. The line break
        // survives in the box, so it has to be refused at sending.
        retypeBox(w, u"subject"_s, QString());
        testsupport::key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(value(w, u"subject"_s), u"Quote\r\nBcc: spy@x.tw"_s);
        send(w);
        // Two addresses.
        retypeBox(w, u"subject"_s, u"Quote"_s);
        retypeBox(w, u"email"_s, u"a@b.tw,c@d.tw"_s);
        send(w);
        // The server gone: the failure message, the entries kept.
        retypeBox(w, u"email"_s, u"buyer@dahua.tw"_s);
        // The port changes while the window is open and the next send already fails, so the
        // settings are read at sending and not when the window opens.
        mark(u'5', platform::kSmtpPortPos, u"1"_s, platform::kSmtpPortWidth);
        send(w);
        EXPECT_EQ(value(w, u"email"_s), u"buyer@dahua.tw"_s);
        EXPECT_EQ(value(w, u"subject"_s), u"Quote"_s);
    });
    // Four sends, four messages in that order: each refusal stops its own send and leaves the
    // window usable for the next.
    EXPECT_EQ(boxes.texts(), QStringList({u"郵件地址不可含控制字元"_s, u"郵件主旨不可含控制字元"_s,
                                          u"郵件地址只可一個"_s, u"電子郵件服務程式未安裝完整,請洽硬體資訊人員"_s}));
    // The server was still running for the first three sends, so an empty list shows they were
    // refused before any connection delivered or began a session.
    EXPECT_TRUE(server.sessions().isEmpty());
}

TEST_F(AddmailWalk, FromTheLauncherEveryBoxIsEmptyAndTheTypedAddressIsUsed)
{
    mark(u'5', 94, u"1"_s);
    framework::MainFrame frame;
    frame.resize(1200, 800);
    frame.show();
    navigation::funstga *launcher = navigation::openLauncher(u"001"_s, &frame);
    ASSERT_TRUE(launcher);
    // A partner handed over earlier in that session is not handed again.
    launcher->session()->setVariable(u"cEmail"_s, u"old@b.tw"_s);
    bool ran = false;
    testsupport::whenModalShows([&](QWidget *window) {
        ran = true;
        auto *w = qobject_cast<crm::addmail *>(window);
        ASSERT_TRUE(w);
        for (const QString &f : {u"tno"_s, u"ttype"_s, u"tname"_s, u"email"_s, u"subject"_s, u"attach"_s})
            EXPECT_TRUE(value(w, f).isEmpty()) << f.toStdString();
        retypeBox(w, u"email"_s, u"new@b.tw"_s);
        send(w);
        // This test does not use fromCustomer, so it has to close the modal window itself for the
        // launcher's click to return.
        click(w->findChild<QPushButton *>(u"exitbtn"_s));
    });
    QTest::mouseClick(launcher->findChild<QToolButton *>(u"module4"_s), Qt::LeftButton);
    EXPECT_TRUE(ran);
    ASSERT_EQ(m_launched.size(), 1);
    // The address is the last argument of the recorded command, and it is the typed one, not the
    // one left in the session.
    EXPECT_EQ(m_launched.first().last(), u"mailto:new@b.tw"_s);
    launcher->release();
}

} // namespace
