/*
 * Builds the mail account from two stores: the settings strings for server, port, sender and
 * account name, and a secret file beside the settings file for the password. smtpAccount reads
 * both anew on each call, and missingSmtpSetting then tells whether the result can send.
 */
#include "platform/smtpaccount.h"

#include "platform/secretfile.h"
#include "runtime/env.h"
#include "runtime/settings.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace platform {

QString smtpPasswordPath()
{
    return QFileInfo(runtime::env().settingsFilePath()).dir().filePath(u"sysinit.smtp"_s);
}

QString readSmtpPassword()
{
    return readSecretFile(smtpPasswordPath());
}

bool writeSmtpPassword(const QString &password, QString *error)
{
    return writeSecretFile(smtpPasswordPath(), password, u"郵件密碼檔"_s, error);
}

SmtpAccount smtpAccount()
{
    SmtpAccount a;
    a.server.host = runtime::getNmark(u'5', kSmtpHostPos, kSmtpHostWidth).trimmed();
    a.server.implicitTls = runtime::getNmark(u'5', kSmtpTlsPos, 1) == u"1"_s;
    bool ok = false;
    const int port = runtime::getNmark(u'5', kSmtpPortPos, kSmtpPortWidth).trimmed().toInt(&ok);
    // A blank port or one that is not a number, such as "58a", leaves ok false, which gives 465
    // when the TLS setting is "1" and 587 otherwise.
    a.server.port = ok ? port : (a.server.implicitTls ? 465 : kSmtpDefaultPort);
    a.server.account = runtime::getNmark(u'5', kSmtpAccountPos, kSmtpAccountWidth).trimmed();
    if (!a.server.account.isEmpty())
        a.server.password = readSmtpPassword();
    a.sender = runtime::getNmark(u'5', kSmtpSenderPos, kSmtpSenderWidth).trimmed();
    return a;
}

QString missingSmtpSetting(const SmtpAccount &account)
{
    if (account.server.host.isEmpty())
        return u"郵件伺服器"_s;
    if (account.sender.isEmpty())
        return u"寄件者地址"_s;
    // An empty account name means no log-in, so a password is missed only when a name is set.
    if (!account.server.account.isEmpty() && account.server.password.isEmpty())
        return u"郵件帳號密碼"_s;
    return QString();
}

} // namespace platform
