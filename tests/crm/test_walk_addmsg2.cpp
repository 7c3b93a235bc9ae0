// The single SMS window walked by keys: opened from the launcher with a blank number and from the customer window
// with the customer's mobile number; the refusals before any request; a message reported sent only on the
// gateway's answer, a refusal or silence shown as a failure with the entries kept and the password in no log.

#include "messagingfixture.h"

#include "crm/addmsg2.h"
#include "crm/messaging.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/mainframe.h"
#include "masters/partner.h"
#include "navigation/funstga.h"
#include "navigation/navigation.h"
#include "support/keyboard.h"

#include <QMessageBox>
#include <QToolButton>

namespace {

using namespace crmtest;
using testsupport::click;
using testsupport::type;

class Addmsg2Walk : public MessagingTest
{
protected:
    void SetUp() override
    {
        MessagingTest::SetUp();
        crm::addmsg2::setAnswerWait(400);
        useGateway(m_server);
        m_server.answer(200, "ok");
    }
    void TearDown() override
    {
        crm::addmsg2::setAnswerWait(crm::kSmsAnswerWaitMs);
        MessagingTest::TearDown();
    }
    // Types the text into the text box (Tab from the number box) and presses "傳送".
    static void typeAndSend(crm::addmsg2 *w, const QString &text)
    {
        // Back in front once the box before has closed.
        ASSERT_TRUE(testsupport::activate(w));
        click(w->textBox());
        w->textBox()->selectAll();
        type(text);
        click(w->sendButton());
    }

    GatewayServer m_server;
    testsupport::RealMessageBoxes boxes;
};

TEST_F(Addmsg2Walk, FromTheLauncherABlankNumberIsTypedAndTheMessageSentOnTheGatewaysAnswer)
{
    framework::MainFrame frame;
    frame.resize(1200, 800);
    frame.show();
    navigation::funstga *launcher = navigation::openLauncher(u"001"_s, &frame);
    ASSERT_TRUE(launcher);
    bool ran = false;
    testsupport::whenModalShows([&](QWidget *window) {
        ran = true;
        auto *w = qobject_cast<crm::addmsg2 *>(window);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->caption(), u"發送簡訊視窗"_s);
        EXPECT_TRUE(w->numberBox()->value().isEmpty());
        EXPECT_EQ(testsupport::focused(), w->numberBox()->text1());
        // Nothing typed, then only blanks: refused as empty.
        click(w->sendButton());
        ASSERT_TRUE(testsupport::activate(w));
        click(w->numberBox()->text1());
        type(u"0912-345 678  "_s);
        typeAndSend(w, u"   "_s);
        // 161 bytes: refused by length, nothing sent.
        typeAndSend(w, QString(80, u'甲') + u"a"_s);
        EXPECT_TRUE(m_server.requests().isEmpty());
        typeAndSend(w, u"明天 10:00 取貨 & 付款"_s);
        if (w->isOpen()) {
            ADD_FAILURE() << "still open after: " << boxes.texts().join(u'|').toStdString();
            w->release();
        }
    });
    QTest::mouseClick(launcher->findChild<QToolButton *>(u"module5"_s), Qt::LeftButton);
    EXPECT_TRUE(ran);
    EXPECT_EQ(boxes.texts(), QStringList({u"手機號碼或是簡訊內容未輸入"_s, u"手機號碼或是簡訊內容未輸入"_s,
                                          u"簡訊長度不可超過70個中文字或160個英數字"_s, u"已成功傳送"_s}));
    ASSERT_EQ(m_server.requests().size(), 1);
    EXPECT_EQ(m_server.requests().first(),
              "GET /SmSendGet.asp?username=acct01&password=pw%26%3D1%20%AF%B5&dstaddr=0912-345%20678&DestName="
              "&dlvtime=&vldtime=&smbody=%A9%FA%A4%D1%2010%3A00%20%A8%FA%B3f%20%26%20%A5I%B4%DA&response= HTTP/1.1");
    EXPECT_FALSE(framework::stdforms::openWindow(u"addmsg2"_s));
    launcher->release();
}

TEST_F(Addmsg2Walk, ARefusalOrSilenceIsAFailureTheEntriesStayAndThePasswordIsInNoLog)
{
    add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"大華商行"_s}, {u"mobtel"_s, u"0911222333"_s}});
    auto *ctm = testsupport::openFromMenu<masters::PartnerWindow>(u"mmenu"_s, u"客戶基本資料管理系統"_s);
    ASSERT_TRUE(ctm);
    LogRecorder log;
    int step = 0;
    testsupport::whenModalShows([&](QWidget *window) {
        auto *w = qobject_cast<crm::addmsg2 *>(window);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->numberBox()->value(), u"0911222333"_s);
        m_server.answer(500, "error");
        typeAndSend(w, u"您好"_s);
        ++step;
        m_server.setMode(GatewayServer::Mode::Silent);
        ASSERT_TRUE(testsupport::activate(w));
        click(w->sendButton());
        ++step;
        // The window stays with the number and the text as typed.
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(w->numberBox()->value(), u"0911222333"_s);
        EXPECT_EQ(w->textBox()->toPlainText(), u"您好"_s);
        ASSERT_TRUE(testsupport::activate(w));
        click(w->findChild<QPushButton *>(u"exitbtn"_s));
    });
    click(ctm->findChild<QPushButton *>(u"smsbtn"_s));
    EXPECT_EQ(step, 2);
    EXPECT_EQ(boxes.texts(), QStringList({u"傳送有誤,請檢查"_s, u"傳送有誤,請檢查"_s}));
    EXPECT_EQ(m_server.requests().size(), 2);
    for (const QString &line : LogRecorder::lines()) {
        EXPECT_FALSE(line.contains(u"pw&=1"_s)) << line.toStdString();
        EXPECT_FALSE(line.contains(u"pw%26"_s)) << line.toStdString();
    }
}

TEST_F(Addmsg2Walk, AGatewayChoiceWithoutARequestSaysSoAndSendsNothing)
{
    mark(u'5', 52, u"1"_s);
    framework::stdforms *w = framework::createWindow(u"addmsg2"_s);
    ASSERT_TRUE(w);
    testsupport::whenModalShows([&](QWidget *window) {
        auto *m = qobject_cast<crm::addmsg2 *>(window);
        typeAndSend(m, u"hi"_s);
        EXPECT_TRUE(m->isOpen());
        m->release();
    });
    w->exec({u"0911"_s});
    EXPECT_EQ(boxes.texts(), QStringList({u"此簡訊ISP尚無傳送方式,請於簡訊精靈參數設定選擇ISP1"_s}));
    EXPECT_TRUE(m_server.requests().isEmpty());
}

} // namespace
