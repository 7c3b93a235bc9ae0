#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace runtime {

// Mail hand-off: a new message is handed to the workstation's mail client, which opens its window for the user
// to complete and send (or discard). On Linux the hand-off goes through `xdg-email`, started with an argument
// list (never through a shell).

struct MailMessage
{
    QString address;    // recipient; blank: none
    QString subject;    // blank: none
    QString text;       // message body; blank: none
    QString attachment; // path of a file to attach; blank: none
};

// What a launcher reports about one run of the hand-off program.
struct LaunchOutcome
{
    enum class Status { Done, NotFound, Failed };
    Status status = Status::Done;
    QString detail; // why it failed, for the caller's log: never the message body
};

// Starts the hand-off program. Replaceable so that tests do not open a mail client.
class MailLauncher
{
public:
    virtual ~MailLauncher();
    virtual LaunchOutcome launch(const QString &program, const QStringList &arguments) = 0;
};

// Runs the program as a process. A program that has not ended after a short wait is taken as handed off (some
// mail clients keep the starter waiting while the message is open) and is left to run.
class ProcessMailLauncher : public MailLauncher
{
public:
    LaunchOutcome launch(const QString &program, const QStringList &arguments) override;
};

struct MailResult
{
    bool ok = false;
    QString message; // on failure: the message for msgbox, with its kind letter
    QString detail;  // on failure: the technical reason
};

// The program and arguments of the hand-off for a message.
QString mailProgram(); // "xdg-email"
QStringList mailArguments(const MailMessage &message);

// The failure message the callers show ("W電子郵件服務程式未安裝完整,請洽硬體資訊人員"), in English when the
// English option (getNmark('0',97,1) = "!") is set.
QString mailFailureMessage();

// The launcher qvmail uses; a ProcessMailLauncher unless replaced. Passing nullptr puts the default back.
void setMailLauncher(std::unique_ptr<MailLauncher> launcher);
MailLauncher &mailLauncher();

// Hands the message to the mail client. Fails with mailFailureMessage() when no mail client is there
// (xdg-email missing or failing) or the attachment does not exist.
MailResult qvmail(const MailMessage &message);
MailResult qvmail(const QString &address, const QString &subject, const QString &text, const QString &attachment);

} // namespace runtime
