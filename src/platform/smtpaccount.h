#pragma once

#include "runtime/smtpmail.h"

#include <QString>

namespace platform {

// The installation's mail server account, for the windows that send mail straight to an SMTP server (the single
// mail window when it shows no mail client, the bulk mail runs). The server, port, TLS choice, account name and
// sender are settings positions of the fifth string, set on the mail page of the module settings; the password is
// a secret and lives in a file of its own beside the settings file (smtpPasswordPath), never in the strings.

constexpr int kSmtpHostPos = 219, kSmtpHostWidth = 40;
constexpr int kSmtpPortPos = 259, kSmtpPortWidth = 5;
constexpr int kSmtpTlsPos = 264;                             // "1": TLS from the first byte; other: STARTTLS
constexpr int kSmtpAccountPos = 401, kSmtpAccountWidth = 50; // empty: no log-in
constexpr int kSmtpSenderPos = 451, kSmtpSenderWidth = 50;
constexpr int kSmtpDefaultPort = 587;

// `sysinit.smtp` beside the settings file.
QString smtpPasswordPath();
QString readSmtpPassword();
// As writeSmsPassword: atomically, mode 0600, an empty password removes the file; the message never holds it.
bool writeSmtpPassword(const QString &password, QString *error = nullptr);

struct SmtpAccount
{
    runtime::SmtpServer server;
    QString sender;
};

// The stored account, the password read from its file; a blank port is kSmtpDefaultPort (465 with TLS from the
// first byte).
SmtpAccount smtpAccount();
// The name of the first setting the account lacks to send anything ("郵件伺服器", "寄件者地址", "郵件帳號密碼"), as the
// mail page labels it; empty when complete.
QString missingSmtpSetting(const SmtpAccount &account);

} // namespace platform
