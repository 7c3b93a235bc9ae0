#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QString>
#include <QUrl>

#include <optional>

namespace platform {

// The outside SMS gateway: one host of the installation, reached by plain HTTP GET requests on port 9600
// (`SmQueryGet.asp` for the account's balance, `SmSendGet.asp` to send). The account name is a settings
// position (getNmark('5',53,20)); the password is a secret and lives in a file of its own beside the settings
// file (smsPasswordPath), never in the settings strings; the gateway address is getNmark('5',301,60).

constexpr int kSmsGatewayPort = 9600;
constexpr int kSmsGatewayAddressPos = 301; // position in the fifth settings string
constexpr int kSmsGatewayAddressWidth = 60;
constexpr qint64 kGatewayReplyLimit = 64 * 1024; // what is read of a gateway's page at most

// --- the account's password ------------------------------------------------------------------------------

// `sysinit.sms` beside the settings file.
QString smsPasswordPath();
// The stored password; empty when none is stored or the file cannot be read. A file that others could read
// is narrowed to the owner first.
QString readSmsPassword();
// Replaces the stored password atomically (a new file beside the old one, flushed, renamed over it), the file
// readable and writable by the program's user only (mode 0600). An empty password removes the file. False
// with a message for the user (which never holds the password) when it cannot be written; the old file stays.
bool writeSmsPassword(const QString &password, QString *error = nullptr);

// --- requests ----------------------------------------------------------------------------------------------

// A value as the gateway reads it: the Big5 bytes of the text, every byte other than A-Z, a-z, 0-9 and
// "-", ".", "_", "~" written as "%" and two upper-case hexadecimal digits.
QByteArray percentEncodeBig5(const QString &value);

// The gateway address of the settings (getNmark('5',301,60), trimmed): a host name, optionally with a scheme
// ("http://") and a port; empty when not set.
QString gatewayAddress();
// The base URL of a gateway address: scheme http unless another is given, port 9600 unless one is given;
// nullopt for a blank or unusable address.
std::optional<QUrl> gatewayBase(const QString &address);

// The balance request for the account and password (trimmed), or nullopt for an unusable address.
std::optional<QUrl> balanceQueryUrl(const QString &address, const QString &account, const QString &password);

// The send request of one text to one mobile number: `/SmSendGet.asp` with username, password, dstaddr,
// DestName, dlvtime, vldtime, smbody and response in this order, every key present, the account, password,
// number and text trimmed of blanks (line breaks are not blanks, and the number keeps its inner blanks and
// dashes) and percent-encoded; nullopt for an unusable address.
std::optional<QUrl> sendRequestUrl(const QString &address, const QString &account, const QString &password,
                                   const QString &number, const QString &text);

// The longest text the gateway takes, in Big5 bytes after trimming (a Chinese character counts two).
constexpr int kSmsTextLimit = 160;
// The text as the gateway measures it: trimmed of blanks, not of line breaks.
QString trimmedSmsText(const QString &text);
// The first character of `text` that the Big5 code page lacks (it would reach the gateway as "??"); empty when
// every character has its Big5 bytes.
QString firstCharacterOutsideBig5(const QString &text);

struct BalanceResult
{
    enum class Status {
        Ok,        // the page was read; `count` holds the balance (empty when the page has no "AccountPoint")
        NoAddress, // no usable gateway address in the settings
        Failed,    // no answer, an error answer, or no answer within the time limit
    };
    Status status = Status::Failed;
    QString excerpt; // "AccountPoint" and the 99 characters after it (empty when the page has none)
    QString count;   // what follows "AccountPoint=" in the excerpt, line breaks removed
};

// Takes the balance from a page: `excerpt` and `count` as BalanceResult describes them.
BalanceResult balanceFromPage(const QString &page);

// What became of one send request.
struct SendResult
{
    enum class Status {
        Sent,      // the gateway answered with a 2xx status
        Refused,   // the gateway answered with another status (`httpStatus`)
        Failed,    // no connection, a dropped one, or no answer within the time limit
        NoAddress, // no usable gateway address in the settings
    };
    Status status = Status::Failed;
    int httpStatus = 0;
    // Why it was not sent, for the clerk (empty when sent): never the request, which carries the password.
    QString reason;
};

// Sends one text to one number for the stored account (getNmark('5',53,20)) and password (its file) to the
// stored gateway address and waits for the gateway's answer at most `timeoutMs`, running the event loop with
// `wait` (the bulk runs let the clerk press their stop button meanwhile). The reply's page is not read. Nothing
// is logged.
SendResult sendSms(const QString &number, const QString &text, int timeoutMs,
                   QEventLoop::ProcessEventsFlags wait = QEventLoop::ExcludeUserInputEvents);
// The same against a given address, account and password.
SendResult sendSms(const QString &address, const QString &account, const QString &password, const QString &number,
                   const QString &text, int timeoutMs,
                   QEventLoop::ProcessEventsFlags wait = QEventLoop::ExcludeUserInputEvents);

// Sends the balance query for the stored account and password to the stored gateway address and waits for
// the page (running the event loop) at most `timeoutMs`; only the first kGatewayReplyLimit bytes of the page are
// read. The password is never logged.
BalanceResult queryBalance(int timeoutMs = 10000);
// The same against a given address, account and password.
BalanceResult queryBalance(const QString &address, const QString &account, const QString &password, int timeoutMs);

} // namespace platform
