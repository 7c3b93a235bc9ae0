/*
 * Checks the balance query to the SMS gateway step by step, then the file that holds its password.
 * The request tests cover plain text work: encoding values, building the address and reading the
 * reply page. The query tests run queryBalance() against a GatewayServer of their own, whose
 * answer or mode is set before the call that depends on it. The password tests use the settings
 * fixture, because the file's place follows the program folder in runtime::env().
 */
#include "support/gatewayserver.h"
#include "settingsfixture.h"

#include "platform/smsgateway.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <sys/stat.h>

using namespace settingstest;
using testsupport::GatewayServer;
using platform::BalanceResult;

namespace {

TEST(SmsGatewayRequest, ValuesArePercentEncodedFromTheirBig5Bytes)
{
    // A blank becomes %20, not +, and 甲 gives two escapes because it is two bytes in Big5. An & or
    // = left as it is would split the query string.
    const std::pair<QString, QByteArray> cases[] = {
        {u"abcXYZ019-._~"_s, "abcXYZ019-._~"},
        {u"a b&c=d#"_s, "a%20b%26c%3Dd%23"},
        {u"/+?%"_s, "%2F%2B%3F%25"},
        {u"甲"_s, "%A5%D2"},
        {u"x\ny"_s, "x%0Ay"},
    };
    for (const auto &[value, encoded] : cases)
        EXPECT_EQ(platform::percentEncodeBig5(value), encoded) << value.toStdString();
}

TEST(SmsGatewayRequest, AddressesTakeTheGatewayPortUnlessTheyNameOne)
{
    // Outer blanks, path and query are dropped. A missing scheme becomes http and a missing port
    // 9600, while https and a given port stay. An empty address or an ftp one gives no URL,
    // written here as an empty string.
    const std::pair<QString, QString> cases[] = {
        {u"sms.example.com"_s, u"http://sms.example.com:9600"_s},
        {u" http://sms.example.com "_s, u"http://sms.example.com:9600"_s},
        {u"https://gw.example.com:8443/old?x=1"_s, u"https://gw.example.com:8443"_s},
        {u"127.0.0.1:8080"_s, u"http://127.0.0.1:8080"_s},
        {QString(), QString()},
        {u"ftp://files.example.com"_s, QString()},
    };
    for (const auto &[address, base] : cases) {
        const std::optional<QUrl> url = platform::gatewayBase(address);
        EXPECT_EQ(url ? url->toString() : QString(), base) << address.toStdString();
    }
    const std::optional<QUrl> query = platform::balanceQueryUrl(u"sms.example.com"_s, u" acct "_s, u"p w"_s);
    ASSERT_TRUE(query);
    // Compared in encoded form, since toString() would show %20 as a blank again.
    EXPECT_EQ(query->toEncoded(),
              QByteArray("http://sms.example.com:9600/SmQueryGet.asp?username=acct&password=p%20w"));
}

TEST(SmsGatewayRequest, TheBalanceIsReadAfterAccountPoint)
{
    struct Case
    {
        QString page, excerpt, count;
    };
    // The excerpt starts at AccountPoint and ends after 111 characters at most: 13 for the name
    // and its =, then 98 of the 120 nines. The count is taken from the excerpt, so it is cut as
    // well, and it leaves out the line end.
    const Case cases[] = {
        {u"Status=0\r\nAccountPoint=123\r\n"_s, u"AccountPoint=123\r\n"_s, u"123"_s},
        {u"AccountPoint=45"_s, u"AccountPoint=45"_s, u"45"_s},
        {u"<html>error</html>"_s, QString(), QString()},
        {u"AccountPoint: 7"_s, u"AccountPoint: 7"_s, QString()}, // no "=": nothing to show
        {u"AccountPoint="_s + QString(120, u'9'), u"AccountPoint="_s + QString(98, u'9'), QString(98, u'9')},
    };
    for (const Case &c : cases) {
        const BalanceResult r = platform::balanceFromPage(c.page);
        EXPECT_EQ(r.excerpt, c.excerpt) << c.page.toStdString();
        EXPECT_EQ(r.count, c.count) << c.page.toStdString();
    }
}

TEST(SmsGatewayQuery, AsksTheGatewayAndReadsItsAnswer)
{
    GatewayServer server;
    server.answer(200, "Status=0\r\nAccountPoint=88\r\n");
    const BalanceResult r = platform::queryBalance(server.address(), u"user 1"_s, u"p&ss甲"_s, 5000);
    EXPECT_EQ(r.status, BalanceResult::Status::Ok);
    EXPECT_EQ(r.count, u"88"_s);
    ASSERT_EQ(server.requests().size(), 1);
    // The & inside the password arrives as %26, so the request still has two parameters, not
    // three.
    EXPECT_EQ(server.requests().first(),
              QByteArray("GET /SmQueryGet.asp?username=user%201&password=p%26ss%A5%D2 HTTP/1.1"));
}

TEST(SmsGatewayQuery, OnlyTheTopOfTheReplyIsRead)
{
    GatewayServer server;
    // A balance at the top of an endless page is read; one past the bound is never reached.
    const QByteArray filler(8 * 1024 * 1024, '\n');
    server.answer(200, "Status=0\r\nAccountPoint=88\r\n" + filler);
    BalanceResult r = platform::queryBalance(server.address(), u"u"_s, u"p"_s, 5000);
    EXPECT_EQ(r.status, BalanceResult::Status::Ok);
    EXPECT_EQ(r.count, u"88"_s);
    // The blanks fill the limit exactly, so the text with the balance begins at the first byte
    // beyond it.
    server.answer(200, QByteArray(platform::kGatewayReplyLimit, ' ') + "AccountPoint=99\r\n");
    r = platform::queryBalance(server.address(), u"u"_s, u"p"_s, 5000);
    EXPECT_EQ(r.count, QString());
}

TEST(SmsGatewayQuery, ErrorsSilenceAndDroppedConnectionsFail)
{
    GatewayServer server;
    // The page holds a readable balance, but the 500 status makes the query fail all the same.
    server.answer(500, "AccountPoint=1");
    EXPECT_EQ(platform::queryBalance(server.address(), u"u"_s, u"p"_s, 5000).status, BalanceResult::Status::Failed);
    server.setMode(GatewayServer::Mode::Drop);
    EXPECT_EQ(platform::queryBalance(server.address(), u"u"_s, u"p"_s, 5000).status, BalanceResult::Status::Failed);
    server.setMode(GatewayServer::Mode::Silent);
    QElapsedTimer clock;
    clock.start();
    // A silent server sends nothing, so the 300 ms limit has to end this call; the bound of 4000
    // leaves slack for a slow machine.
    EXPECT_EQ(platform::queryBalance(server.address(), u"u"_s, u"p"_s, 300).status, BalanceResult::Status::Failed);
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(platform::queryBalance(QString(), u"u"_s, u"p"_s, 300).status, BalanceResult::Status::NoAddress);
}

class SmsPasswordFile : public SettingsWindowTest
{
protected:
    // Gives the permission bits without the file type, or 0 when stat() fails, so a missing file
    // cannot pass for 0600.
    static unsigned mode(const QString &path)
    {
        struct stat st
        {
        };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0;
    }
};

TEST_F(SmsPasswordFile, KeptBesideTheSettingsFileForTheOwnerOnly)
{
    const QString path = platform::smsPasswordPath();
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(runtime::env().settingsFilePath()).absolutePath());
    EXPECT_TRUE(platform::readSmsPassword().isEmpty());
    ::umask(0); // even a permissive umask gives the owner only
    QString error;
    // With a umask of 0 nothing is masked out, so the 0600 found below must come from the writer
    // itself.
    ASSERT_TRUE(platform::writeSmsPassword(u"s3cret"_s, &error)) << error.toStdString();
    ::umask(022);
    EXPECT_EQ(mode(path), 0600u);
    EXPECT_EQ(platform::readSmsPassword(), u"s3cret"_s);
    ASSERT_TRUE(platform::writeSmsPassword(u"密碼2"_s, &error));
    EXPECT_EQ(platform::readSmsPassword(), u"密碼2"_s);
    // Hidden files are listed too, so a temporary file left behind by either write would show up
    // here.
    EXPECT_EQ(QDir(m_program.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"sysinit.sms"_s});

    // A file that others could read is narrowed before it is read.
    ::chmod(QFile::encodeName(path).constData(), 0644);
    EXPECT_EQ(platform::readSmsPassword(), u"密碼2"_s);
    EXPECT_EQ(mode(path), 0600u);

    // Storing an empty password removes the file, which readSmsPassword() reports as empty, as at
    // the start.
    ASSERT_TRUE(platform::writeSmsPassword(QString(), &error));
    EXPECT_FALSE(QFileInfo::exists(path));

    // A folder that cannot take the file: refused with a message that does not carry the password.
    runtime::env().setProgramFolder(m_program.path() + u"/missing"_s);
    EXPECT_FALSE(platform::writeSmsPassword(u"topsecret"_s, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(u"topsecret"_s));
}

} // namespace
