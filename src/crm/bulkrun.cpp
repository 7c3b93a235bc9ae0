/*
 * Sends one message per recipient by handing the rows, in list order, to a sender function and
 * counting the outcomes. The two factories build such senders: mail goes out on a worker thread
 * while a local event loop spins here, and SMS goes through a gateway call told to process all
 * events. Those loops let a stop request arrive in mid-row, and run() looks at it before the next
 * row.
 */
#include "crm/bulkrun.h"

#include "crm/messaging.h"
#include "platform/smsgateway.h"
#include "runtime/smtpmail.h"

#include <QEventLoop>
#include <QThread>

using namespace Qt::StringLiterals;

namespace crm {

BulkRun::BulkRun(QList<BulkRecipient> rows, Sender sender) : m_rows(std::move(rows)), m_sender(std::move(sender)) {}

BulkRun::Summary BulkRun::run()
{
    Summary s;
    const int total = int(m_rows.size());
    for (int i = 0; i < total; ++i) {
        // Tested only before a row, so a stop arriving during the last one leaves `stopped` false.
        // A stop during the third of 10 rows gives i = 3 and left = 7.
        if (m_stop) {
            s.stopped = true;
            s.left = total - i;
            break;
        }
        Q_EMIT rowStarting(i, total);
        const RowOutcome o = m_sender(m_rows.at(i));
        ++(o.sent ? s.sent : s.failed);
        Q_EMIT rowDone(i, o);
    }
    return s;
}

// A CR LF pair counts as one break, so text with CR LF, then a lone CR, then a lone LF comes out
// with three breaks, not four.
QString mailBody(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 20);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out += u"\r\n"_s;
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += u"\r\n"_s;
        } else {
            out += c;
        }
    }
    return out;
}

BulkRun::Sender BulkRun::mailSender(const platform::SmtpAccount &account, const QString &subject, const QString &body)
{
    const QString text = mailBody(body);
    return [account, subject, text](const BulkRecipient &row) {
        const QString address = row.address.trimmed();
        if (const QString refusal = mailHeaderRefusal(subject, address); !refusal.isEmpty())
            return RowOutcome{false, refusal};
        // The mail server's exchange blocks: it runs beside the window, which keeps answering meanwhile.
        runtime::MailOutcome outcome;
        QEventLoop loop;
        QThread *worker = QThread::create([&] {
            outcome = runtime::sendMail(account.server, account.sender, address, subject, text, QString(), false);
        });
        // The loop lives in this thread, so quit is queued here: a thread that finishes between
        // the check below and exec() still ends the loop.
        QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
        worker->start();
        if (!worker->isFinished())
            loop.exec();
        // The thread writes `outcome` by reference, so it must have ended before that local is
        // read and the thread object deleted.
        worker->wait();
        delete worker;
        if (outcome.ok)
            return RowOutcome{true, {}};
        return RowOutcome{false, outcome.errorText};
    };
}

BulkRun::Sender BulkRun::smsSender(const QString &text, int answerWaitMs)
{
    return [text, answerWaitMs](const BulkRecipient &row) {
        const platform::SendResult r =
            platform::sendSms(row.address.trimmed(), text, answerWaitMs, QEventLoop::AllEvents);
        return r.status == platform::SendResult::Status::Sent ? RowOutcome{true, {}} : RowOutcome{false, r.reason};
    };
}

} // namespace crm
