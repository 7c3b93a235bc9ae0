#include "runtime/mail.h"

#include "runtime/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

// How long the hand-off program is waited for before it is taken as handed off and left running.
constexpr int HandOffWaitMs = 5000;
constexpr int StartWaitMs = 5000;
constexpr qsizetype DetailLimit = 400;

std::unique_ptr<MailLauncher> &launcherSlot()
{
    static std::unique_ptr<MailLauncher> slot;
    return slot;
}

} // namespace

MailLauncher::~MailLauncher() = default;

LaunchOutcome ProcessMailLauncher::launch(const QString &program, const QStringList &arguments)
{
    const QString path = QFileInfo(program).isAbsolute() ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty() || !QFileInfo(path).isExecutable())
        return {LaunchOutcome::Status::NotFound,
                program + u" was not found on this workstation: no mail client hand-off is installed"_s};

    // Not parented: a mail client still open when the program ends must not be killed with it.
    auto *process = new QProcess;
    process->setProgram(path);
    process->setArguments(arguments);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(StartWaitMs)) {
        LaunchOutcome outcome{LaunchOutcome::Status::Failed,
                              program + u" could not be started: "_s + process->errorString()};
        delete process;
        return outcome;
    }
    if (!process->waitForFinished(HandOffWaitMs)) {
        // The mail client holds the starter while its window is open: the message is handed off.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return {};
    }
    LaunchOutcome outcome;
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
        QString err = QString::fromLocal8Bit(process->readAllStandardError()).trimmed().left(DetailLimit);
        outcome.status = LaunchOutcome::Status::Failed;
        outcome.detail = program + u" ended with code "_s + QString::number(process->exitCode());
        if (process->exitStatus() != QProcess::NormalExit)
            outcome.detail = program + u" crashed"_s;
        if (!err.isEmpty())
            outcome.detail += u": "_s + err;
    }
    delete process;
    return outcome;
}

QString mailProgram()
{
    return u"xdg-email"_s;
}

QStringList mailArguments(const MailMessage &message)
{
    QStringList args{u"--utf8"_s};
    if (!message.subject.trimmed().isEmpty())
        args << u"--subject"_s << message.subject;
    if (!message.text.trimmed().isEmpty())
        args << u"--body"_s << message.text;
    if (!message.attachment.trimmed().isEmpty())
        args << u"--attach"_s << QFileInfo(message.attachment.trimmed()).absoluteFilePath();
    // The recipient goes in as a mailto address, so no text of it can be read as an option.
    const QString address = message.address.trimmed();
    if (!address.isEmpty())
        args << u"mailto:"_s + QString::fromLatin1(QUrl::toPercentEncoding(address, "@,+"));
    return args;
}

QString mailFailureMessage()
{
    if (getNmark(u'0', 97, 1) == u"!"_s)
        return u"W The e-mail service is not install the full Please contact hardware information staff"_s;
    return u"W電子郵件服務程式未安裝完整,請洽硬體資訊人員"_s;
}

void setMailLauncher(std::unique_ptr<MailLauncher> launcher)
{
    launcherSlot() = std::move(launcher);
}

MailLauncher &mailLauncher()
{
    std::unique_ptr<MailLauncher> &slot = launcherSlot();
    if (!slot)
        slot = std::make_unique<ProcessMailLauncher>();
    return *slot;
}

MailResult qvmail(const MailMessage &message)
{
    MailResult result;
    const QString attachment = message.attachment.trimmed();
    if (!attachment.isEmpty() && !QFileInfo(attachment).isFile()) {
        result.message = mailFailureMessage();
        result.detail = u"attachment not found: "_s + QDir::toNativeSeparators(attachment);
        return result;
    }
    const LaunchOutcome outcome = mailLauncher().launch(mailProgram(), mailArguments(message));
    switch (outcome.status) {
    case LaunchOutcome::Status::Done:
        result.ok = true;
        return result;
    case LaunchOutcome::Status::NotFound:
        result.detail =
            outcome.detail.isEmpty() ? u"no mail client hand-off (xdg-email) is installed"_s : outcome.detail;
        break;
    case LaunchOutcome::Status::Failed:
        result.detail = outcome.detail.isEmpty() ? u"the mail client hand-off failed"_s : outcome.detail;
        break;
    }
    result.message = mailFailureMessage();
    return result;
}

MailResult qvmail(const QString &address, const QString &subject, const QString &text, const QString &attachment)
{
    return qvmail(MailMessage{address, subject, text, attachment});
}

} // namespace runtime
