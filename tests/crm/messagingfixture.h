#pragma once

// Fixture of the SMS and mail tests: a data folder and a program folder (settings file, password files and the
// temporary folder), the windows of customer relations and the masters registered, the gateway and the mail server
// of the tests on 127.0.0.1 set in the settings as the mail and SMS pages would set them.

#include "masters/windowfixture.h"
#include "support/logrecorder.h"

#include "crm/crmwindows.h"
#include "masters/masterwindows.h"
#include "masters/searchwindows.h"
#include "platform/smsgateway.h"
#include "platform/smtpaccount.h"
#include "support/gatewayserver.h"
#include "support/smtptestserver.h"

#include <QDir>
#include <QTemporaryDir>

namespace crmtest {

using namespace Qt::StringLiterals;
using testsupport::GatewayServer;

inline const QString kSmsPassword = u"pw&=1 秘"_s;
inline const QString kSmtpPassword = u"mail-secret-9"_s;

class MessagingTest : public masterstest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(testsupport::useProgramFolder(m_program, {"tmp"}));
        masters::registerSearchWindows();
        masters::registerMasterWindows();
        crm::registerWindows();
    }
    void useGateway(const GatewayServer &server)
    {
        mark(u'5', 52, u"0"_s);
        mark(u'5', 53, u"acct01"_s, 20);
        mark(u'5', platform::kSmsGatewayAddressPos, server.address(), platform::kSmsGatewayAddressWidth);
        QString error;
        ASSERT_TRUE(platform::writeSmsPassword(kSmsPassword, &error)) << error.toStdString();
    }
    void useMailServer(const smtptest::Server &server)
    {
        mark(u'5', platform::kSmtpHostPos, u"127.0.0.1"_s, platform::kSmtpHostWidth);
        mark(u'5', platform::kSmtpPortPos, QString::number(server.port()), platform::kSmtpPortWidth);
        mark(u'5', platform::kSmtpTlsPos, u"0"_s);
        mark(u'5', platform::kSmtpAccountPos, u"clerk"_s, platform::kSmtpAccountWidth);
        mark(u'5', platform::kSmtpSenderPos, u"office@firm.tw"_s, platform::kSmtpSenderWidth);
        QString error;
        ASSERT_TRUE(platform::writeSmtpPassword(kSmtpPassword, &error)) << error.toStdString();
    }
    static smtptest::Server::Options mailOptions(int sessions = 4)
    {
        smtptest::Server::Options o;
        o.user = "clerk";
        o.password = kSmtpPassword.toUtf8();
        o.maxSessions = sessions;
        return o;
    }
    // The files of the temporary folder (work tables leave none behind).
    QStringList tempFiles() const { return QDir(runtime::env()._xtemppath).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_program;
};

using testsupport::LogRecorder;

} // namespace crmtest
