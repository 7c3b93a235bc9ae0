#pragma once

// A small SMTP server of the tests on 127.0.0.1: it runs in a thread of its own (the sender blocks while it
// talks), speaks enough SMTP for one client at a time (EHLO, STARTTLS with a certificate it is given, AUTH
// PLAIN, MAIL, RCPT, DATA, RSET, NOOP, QUIT), records what it was told and stops by itself after a bounded
// time.

#include <QByteArray>
#include <QHostAddress>
#include <QMutex>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>

namespace smtptest {

struct Session
{
    QByteArray ehlo;
    QByteArray authUser, authPassword; // from AUTH PLAIN
    QByteArray mailFrom;
    QList<QByteArray> rcptTo;
    QByteArray data; // the message as received, dot-stuffing undone
    bool delivered = false;
    bool tls = false;          // STARTTLS completed
    bool authUnderTls = false; // the credentials came inside TLS
};

// Hands out TLS-capable sockets, so a plain session can be upgraded by STARTTLS.
class TlsCapableServer : public QTcpServer
{
protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket;
        if (socket->setSocketDescriptor(descriptor))
            addPendingConnection(socket);
        else
            delete socket;
    }
};

class Server : public QThread
{
public:
    struct Options
    {
        QByteArray user, password;    // non-empty: AUTH PLAIN is offered and these are accepted
        QList<QByteArray> rejectRcpt; // recipients answered 550
        int maxSessions = 4;
        int idleMs = 8000;
        QByteArray certificatePem, keyPem; // non-empty: STARTTLS is offered with this certificate
        bool implicitTls = false;          // with the certificate: TLS from the first byte instead
    };

    explicit Server(Options options) : m_options(std::move(options))
    {
        start();
        m_ready.acquire();
    }
    ~Server() override
    {
        m_stop = true;
        wait();
    }
    quint16 port() const { return m_port; }
    QList<Session> sessions() const
    {
        QMutexLocker lock(&m_mutex);
        return m_sessions;
    }
    int connections() const { return m_connections; }

protected:
    void run() override
    {
        TlsCapableServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        m_ready.release();
        for (int served = 0; served < m_options.maxSessions && !m_stop;) {
            if (!server.waitForNewConnection(100))
                continue;
            QTcpSocket *socket = server.nextPendingConnection();
            // Answers of several lines go out at once, not held back for the client's acknowledgement.
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            ++m_connections;
            ++served;
            serve(*socket);
            delete socket;
        }
    }

private:
    bool readLine(QTcpSocket &s, QByteArray *line)
    {
        for (int waited = 0; !s.canReadLine(); waited += 100) {
            if (m_stop || waited > m_options.idleMs || s.state() != QAbstractSocket::ConnectedState)
                return false;
            s.waitForReadyRead(100);
        }
        *line = s.readLine();
        if (line->endsWith("\r\n"))
            line->chop(2);
        else if (line->endsWith('\n'))
            line->chop(1);
        return true;
    }
    // Publishes what the session was told so far, then answers: the client sees an answer only after the
    // test can see what led to it.
    void reply(QTcpSocket &s, const QByteArray &text)
    {
        {
            QMutexLocker lock(&m_mutex);
            m_sessions[m_index] = m_session;
        }
        s.write(text + "\r\n");
        s.flush();
        s.waitForBytesWritten(1000);
    }
    static QByteArray argument(const QByteArray &line)
    {
        const int lt = line.indexOf('<'), gt = line.lastIndexOf('>');
        return lt >= 0 && gt > lt ? line.mid(lt + 1, gt - lt - 1) : QByteArray();
    }
    bool checkPlain(const QByteArray &b64, Session &session)
    {
        const QList<QByteArray> parts = QByteArray::fromBase64(b64).split('\0');
        if (parts.size() != 3)
            return false;
        session.authUser = parts.at(1);
        session.authPassword = parts.at(2);
        return parts.at(1) == m_options.user && parts.at(2) == m_options.password;
    }

    bool startTls(QTcpSocket &s)
    {
        auto *tls = qobject_cast<QSslSocket *>(&s);
        tls->setLocalCertificate(QSslCertificate(m_options.certificatePem, QSsl::Pem));
        tls->setPrivateKey(QSslKey(m_options.keyPem, QSsl::Ec, QSsl::Pem));
        tls->startServerEncryption();
        return tls->waitForEncrypted(5000);
    }

    void serve(QTcpSocket &s)
    {
        m_session = Session();
        {
            QMutexLocker lock(&m_mutex);
            m_index = int(m_sessions.size());
            m_sessions.append(m_session);
        }
        Session &session = m_session;
        if (m_options.implicitTls && !startTls(s))
            return;
        session.tls = m_options.implicitTls;
        reply(s, "220 localhost test ESMTP");
        QByteArray line;
        bool authed = m_options.user.isEmpty();
        while (readLine(s, &line)) {
            const QByteArray verb = line.left(4).toUpper();
            if (verb == "EHLO" || verb == "HELO") {
                session.ehlo = line.mid(5);
                QList<QByteArray> lines{"localhost"};
                if (!m_options.certificatePem.isEmpty() && !session.tls)
                    lines.append("STARTTLS");
                if (!m_options.user.isEmpty())
                    lines.append("AUTH PLAIN");
                for (int i = 0; i < lines.size(); ++i)
                    reply(s, (i + 1 < lines.size() ? "250-" : "250 ") + lines.at(i));
            } else if (line.toUpper() == "STARTTLS" && !m_options.certificatePem.isEmpty() && !session.tls) {
                reply(s, "220 2.0.0 Ready to start TLS");
                if (!startTls(s))
                    break;
                session.tls = true;
            } else if (verb == "AUTH") {
                QList<QByteArray> words = line.split(' ');
                QByteArray response = words.size() > 2 ? words.at(2) : QByteArray();
                if (response.isEmpty()) {
                    reply(s, "334 ");
                    if (!readLine(s, &response))
                        break;
                }
                authed = checkPlain(response, session);
                session.authUnderTls = session.tls;
                reply(s, authed ? "235 2.7.0 Authentication successful" : "535 5.7.8 Authentication failed");
            } else if (verb == "MAIL") {
                if (!authed) {
                    reply(s, "530 5.7.0 Authentication required");
                    continue;
                }
                session.mailFrom = argument(line);
                reply(s, "250 OK");
            } else if (verb == "RCPT") {
                const QByteArray to = argument(line);
                if (m_options.rejectRcpt.contains(to)) {
                    reply(s, "550 5.1.1 No such user");
                } else {
                    session.rcptTo.append(to);
                    reply(s, "250 OK");
                }
            } else if (verb == "DATA") {
                reply(s, "354 End data with <CR><LF>.<CR><LF>");
                QByteArray data;
                bool ended = false;
                while (readLine(s, &line)) {
                    if (line == ".") {
                        ended = true;
                        break;
                    }
                    data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
                }
                if (!ended)
                    break;
                session.data = data;
                session.delivered = true;
                reply(s, "250 OK queued");
            } else if (verb == "RSET" || verb == "NOOP") {
                reply(s, "250 OK");
            } else if (verb == "QUIT") {
                reply(s, "221 Bye");
                break;
            } else {
                reply(s, "502 Command not implemented");
            }
        }
        s.disconnectFromHost();
        QMutexLocker lock(&m_mutex);
        m_sessions[m_index] = m_session;
    }

    Options m_options;
    QSemaphore m_ready;
    std::atomic<quint16> m_port{0};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable QMutex m_mutex;
    QList<Session> m_sessions;
    Session m_session; // the one being served (the server's thread only)
    int m_index = 0;
};

} // namespace smtptest
