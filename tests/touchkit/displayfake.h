#pragma once

// A customer display port that records what the framing does to it, for tests: every property change and write in
// order, and whether it opens at all.
#include "touchkit/display/displayport.h"

#include <QStringList>

namespace touchtest {

class RecordingDisplayPort : public touchkit::CustomerDisplayPort
{
public:
    explicit RecordingDisplayPort(bool opens = true, int handshaking = 2) : m_opens(opens), m_handshaking(handshaking)
    {
    }
    void setCommPort(int port) override
    {
        m_port = port;
        events << QStringLiteral("commport %1").arg(port);
    }
    int commPort() const override { return m_port; }
    int handshaking() const override { return m_handshaking; }
    void setHandshaking(int h) override
    {
        m_handshaking = h;
        events << QStringLiteral("handshaking %1").arg(h);
    }
    bool setPortOpen(bool open) override
    {
        events << (open ? QStringLiteral("open") : QStringLiteral("close"));
        if (open && !m_opens)
            return false;
        m_open = open;
        return true;
    }
    bool portOpen() const override { return m_open; }
    bool output(const QByteArray &bytes) override
    {
        if (!m_open)
            return false;
        writes << bytes;
        events << QStringLiteral("output");
        return true;
    }
    QByteArray all() const { return writes.join(); }

    QStringList events;
    QList<QByteArray> writes;

private:
    bool m_opens;
    int m_handshaking;
    int m_port = 0;
    bool m_open = false;
};

} // namespace touchtest
