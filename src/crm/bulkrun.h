#pragma once

#include "platform/smtpaccount.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The sending run of the bulk mail and SMS windows, without widgets: one message per listed partner, in list order,
// each row's outcome read (sent, or failed with the reason) and told at once, a stop honoured after the current row.
namespace crm {

struct BulkRecipient
{
    QString code;
    QString address; // the e-mail address or the mobile number, as the list shows it
};

struct RowOutcome
{
    bool sent = false;
    QString reason; // why it failed; empty when sent
};

class BulkRun : public QObject
{
    Q_OBJECT
public:
    using Sender = std::function<RowOutcome(const BulkRecipient &)>;
    BulkRun(QList<BulkRecipient> rows, Sender sender);

    struct Summary
    {
        int sent = 0;
        int failed = 0;
        int left = 0; // not tried: the run was stopped before them
        bool stopped = false;
    };
    // Sends every row in order until stopped. The event loop runs while a row waits for its answer (the window's
    // stop button works meanwhile).
    Summary run();
    // Ends the run after the current row.
    void stop() { m_stop = true; }
    bool stopRequested() const { return m_stop; }

    // The senders of one row: a mail by the mail server (subject and body the same for every row, the body's line
    // breaks as CR LF), and a text message through the gateway of the settings.
    static Sender mailSender(const platform::SmtpAccount &account, const QString &subject, const QString &body);
    static Sender smsSender(const QString &text, int answerWaitMs);

Q_SIGNALS:
    // Before row `index` (0-based) of `total` is sent.
    void rowStarting(int index, int total);
    void rowDone(int index, const crm::RowOutcome &outcome);

private:
    QList<BulkRecipient> m_rows;
    Sender m_sender;
    bool m_stop = false;
};

// The body of a bulk mail: a line feed after every carriage return, and a carriage return before every line feed
// that has none, so every line ends in CR LF.
QString mailBody(const QString &text);

} // namespace crm
