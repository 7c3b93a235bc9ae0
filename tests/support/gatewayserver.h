#pragma once

// A small HTTP server on 127.0.0.1 standing in for the SMS gateway: it records each request (its request line and
// whole head) and answers with a status and a body, or not at all (to show the time limit), or by dropping the
// connection. It lives in the thread that makes it: the client under test runs that thread's event loop while it
// waits.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

namespace testsupport {

class GatewayServer : public QObject
{
public:
    enum class Mode { Answer, Silent, Drop };

    GatewayServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                m_sockets.append(socket);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

    void answer(int status, const QByteArray &body)
    {
        m_mode = Mode::Answer;
        m_status = status;
        m_body = body;
    }
    void setMode(Mode mode) { m_mode = mode; }
    // The status of each request by its number (0 the first), in place of the one status of answer().
    void answerEach(std::function<int(int request)> status) { m_statusOf = std::move(status); }
    // Called with each request's number once it is recorded, before it is answered.
    void onRequest(std::function<void(int request)> hook) { m_hook = std::move(hook); }
    // The request lines received ("GET /SmQueryGet.asp?… HTTP/1.1").
    const QList<QByteArray> &requests() const { return m_requests; }
    // The heads received, request line and header lines, up to the blank line.
    const QList<QByteArray> &heads() const { return m_heads; }

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        m_requests.append(buffer.left(buffer.indexOf("\r\n")));
        m_heads.append(buffer.left(buffer.indexOf("\r\n\r\n")));
        buffer.clear();
        const int index = int(m_requests.size()) - 1;
        if (m_hook)
            m_hook(index);
        switch (m_mode) {
        case Mode::Answer: {
            const int status = m_statusOf ? m_statusOf(index) : m_status;
            const QByteArray reason = status == 200 ? "OK" : "Error";
            socket->write("HTTP/1.1 " + QByteArray::number(status) + " " + reason +
                          "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                          QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
            socket->disconnectFromHost();
            break;
        }
        case Mode::Drop:
            socket->abort();
            break;
        case Mode::Silent:
            break;
        }
    }

    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_sockets;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QByteArray> m_requests;
    QList<QByteArray> m_heads;
    Mode m_mode = Mode::Answer;
    int m_status = 200;
    QByteArray m_body;
    std::function<int(int)> m_statusOf;
    std::function<void(int)> m_hook;
};

} // namespace testsupport
