#pragma once

#include <QString>
#include <QStringList>

namespace runtime {

// Mail sent straight to an SMTP server (not through the workstation's mail client), for the site programs of
// an installation. The server and the account come from the caller.
struct SmtpServer
{
    QString host;
    // 465: TLS from the first byte (smtps). Any other port: plain SMTP upgraded with STARTTLS where the server
    // offers it; TLS is required whenever a password would cross the network (any host but this workstation's
    // loopback), so a password is never sent in the clear.
    int port = 465;
    bool implicitTls = false; // TLS from the first byte on another port than 465 as well
    QString account;          // empty: no log-in (a server that accepts the workstation without one)
    QString password;         // never logged or shown
    QString caFile;           // certificates to trust besides the system's (a site's own authority); empty: none
    int timeoutSeconds = 60;
};

// The outcome of one sending. `errorLine` is the step that failed: 1 the server and account, 2 the addresses
// and the message, 3 an attachment that exists but cannot be read, 4 the exchange with the server.
struct MailOutcome
{
    bool ok = false;
    int errorNumber = 0; // the transfer library's code at step 4; -1 for the earlier steps
    int errorLine = 0;
    QString errorText;
    QStringList attached; // the files attached, in order
};

// Sends one e-mail: from `sender` to the recipients (separated by "," or ";"), a blind copy to the sender,
// the subject, the body in UTF-8 (as HTML when its first six characters are "<HTML>" in any case, otherwise as
// plain text), and the attachments: a list divided by ";" ends at its first empty name, a name of a missing
// file is passed over. Success shows "傳送成功" with "郵件已傳送成功至" and the recipients; a failure sends
// nothing and shows "傳送失敗" with the error number, the step and the error text. Returns what happened.
MailOutcome SendMailByGmail(const SmtpServer &server, const QString &sender, const QString &recipients,
                            const QString &subject, const QString &body, const QString &attachments);

// The sending of SendMailByGmail without its boxes and its log line, for the callers that report the outcome
// themselves (a bulk run shows it on its row). `copyToSender` false: the recipients are the envelope's only ones.
MailOutcome sendMail(const SmtpServer &server, const QString &sender, const QString &recipients, const QString &subject,
                     const QString &body, const QString &attachments, bool copyToSender);

// The files an attachment text names, in order, before checking that they exist.
QStringList attachmentNames(const QString &attachments);
// Whether a password to this host must travel inside TLS (every host but the loopback).
bool tlsRequired(const SmtpServer &server);

// Fills every element of `array` (its size unchanged) with the pieces of `text` between the separators: the
// separator is trimmed (empty: one blank) and may be longer than one character; once the pieces are used up
// the further elements get the empty text, pieces beyond the array's size are dropped.
void M_Carray(const QString &text, const QString &separator, QStringList &array);

} // namespace runtime
