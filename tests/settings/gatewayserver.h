#pragma once

// A small HTTP server on 127.0.0.1 standing in for the SMS gateway: it records each request line and answers
// with a status and a body, or not at all (to show the time limit), or by dropping the connection.

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace settingstest {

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
    // The request lines received ("GET /SmQueryGet.asp?… HTTP/1.1").
    const QList<QByteArray> &requests() const { return m_requests; }

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        m_requests.append(buffer.left(buffer.indexOf("\r\n")));
        buffer.clear();
        switch (m_mode) {
        case Mode::Answer: {
            const QByteArray reason = m_status == 200 ? "OK" : "Error";
            socket->write("HTTP/1.1 " + QByteArray::number(m_status) + " " + reason +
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
    Mode m_mode = Mode::Answer;
    int m_status = 200;
    QByteArray m_body;
};

} // namespace settingstest
