// The gateway's send request as it arrives, over a table of texts, and the texts refused before any request.

#include "crm/messaging.h"
#include "platform/smsgateway.h"
#include "support/gatewayserver.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using platform::SendResult;
using testsupport::GatewayServer;

// Expected request lines are built here by hand from values already percent-encoded, so the
// encoding under test never supplies its own answer. The first test sends each text through
// platform::sendSms to a local GatewayServer and compares what arrived. The second calls only
// crm::smsTextRefusal and needs no server. The third changes the server's behaviour between sends
// and checks that each kind of failure has a status of its own.
QByteArray requestLine(const QByteArray &number, const QByteArray &body)
{
    return "GET /SmSendGet.asp?username=acct01&password=pw%26%3D1%20%AF%B5&dstaddr=" + number +
           "&DestName=&dlvtime=&vldtime=&smbody=" + body + "&response= HTTP/1.1";
}

TEST(SmsSendRequest, TheRequestLineCarriesEveryTextWholeInOneValue)
{
    const QString eighty = QString(80, u'甲');
    QByteArray eightyEncoded;
    // In Big5 this character is the two bytes A5 D2, so 80 of them make 160 bytes and the longest
    // text still accepted.
    for (int i = 0; i < 80; ++i)
        eightyEncoded += "%A5%D2";
    struct Case
    {
        QString number, text;
        QByteArray dstaddr, smbody;
    };
    // Characters that end a value or start a new parameter (&, =, #) must arrive encoded, or the
    // gateway would cut the text short. Outer spaces are dropped from number and text, while the
    // space inside "0912-345 678" becomes %20 and the newlines around 價格 stay as %0A.
    const Case cases[] = {
        {u"0912345678"_s, u"Hello-1.2_3~"_s, "0912345678", "Hello-1.2_3~"},
        {u"0912345678"_s, eighty, "0912345678", eightyEncoded},
        {u"0912345678"_s, u"a&b=c#d e\r\nf\ng"_s, "0912345678", "a%26b%3Dc%23d%20e%0D%0Af%0Ag"},
        {u"  0912345678   "_s, u"  hi  "_s, "0912345678", "hi"},
        {u"0912-345 678"_s, u"x"_s, "0912-345%20678", "x"},
        {u"0912345678"_s, u"\n價格\n"_s, "0912345678", "%0A%BB%F9%AE%E6%0A"},
    };
    GatewayServer server;
    server.answer(200, "ok");
    for (const Case &c : cases) {
        ASSERT_TRUE(crm::smsTextRefusal(c.text).isEmpty()) << c.text.toStdString();
        const SendResult r = platform::sendSms(server.address(), u" acct01 "_s, u"pw&=1 秘"_s, c.number, c.text, 5000);
        EXPECT_EQ(r.status, SendResult::Status::Sent) << c.text.toStdString();
        ASSERT_FALSE(server.requests().isEmpty());
        EXPECT_EQ(server.requests().last(), requestLine(c.dstaddr, c.smbody)) << c.text.toStdString();
        // No body and no cookie of the system's own.
        const QByteArray head = server.heads().last().toLower();
        EXPECT_FALSE(head.contains("cookie:")) << head.toStdString();
        EXPECT_FALSE(head.contains("content-length:")) << head.toStdString();
    }
    // One request for each case: a send repeated unasked would charge or deliver twice and shows
    // up here.
    EXPECT_EQ(server.requests().size(), qsizetype(std::size(cases)));
}

TEST(SmsSendRequest, LongTextsAndCharactersBig5LacksAreRefusedBeforeAnyRequest)
{
    // Length is measured in Big5 bytes: 80 Chinese characters are 160 and pass, one added "a"
    // makes 161 and is refused.
    const std::pair<QString, QString> cases[] = {
        {QString(160, u'a'), QString()},
        {QString(80, u'甲') + u"   "_s, QString()}, // trailing blanks are not measured
        {QString(161, u'a'), u"S 簡訊長度不可超過70個中文字或160個英數字"_s},
        {QString(80, u'甲') + u"a"_s, u"S 簡訊長度不可超過70個中文字或160個英數字"_s},
        {u"smile 😀"_s, u"S 簡訊內容含有無法傳送的字元「😀」(U+1F600),請修改"_s},
        {u"why?"_s, QString()}, // a question mark of its own is sent as one
    };
    for (const auto &[text, refusal] : cases)
        EXPECT_EQ(crm::smsTextRefusal(text), refusal) << text.toStdString();
}

TEST(SmsSendRequest, RefusalsSilenceAndNoAddressAreToldApart)
{
    GatewayServer server;
    server.answer(500, "error");
    SendResult r = platform::sendSms(server.address(), u"a"_s, u"p"_s, u"09"_s, u"x"_s, 5000);
    EXPECT_EQ(r.status, SendResult::Status::Refused);
    EXPECT_EQ(r.httpStatus, 500);
    server.setMode(GatewayServer::Mode::Drop);
    EXPECT_EQ(platform::sendSms(server.address(), u"a"_s, u"p"_s, u"09"_s, u"x"_s, 5000).status,
              SendResult::Status::Failed);
    // A server that accepts but stays silent ends only by the time limit, so this call passes 300
    // instead of 5000.
    server.setMode(GatewayServer::Mode::Silent);
    r = platform::sendSms(server.address(), u"a"_s, u"p"_s, u"09"_s, u"x"_s, 300);
    EXPECT_EQ(r.status, SendResult::Status::Failed);
    EXPECT_EQ(r.reason, u"簡訊主機未回應"_s);
    EXPECT_EQ(platform::sendSms(QString(), u"a"_s, u"p"_s, u"09"_s, u"x"_s, 300).status, SendResult::Status::NoAddress);
}

} // namespace
