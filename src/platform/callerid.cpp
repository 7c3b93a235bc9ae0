#include "platform/callerid.h"

#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace platform {

namespace {
CallerIdDeviceFactory &factory()
{
    static CallerIdDeviceFactory f;
    return f;
}
bool validLine(int line)
{
    return line >= 0 && line < 4;
}
} // namespace

SimulatedCallerIdDevice::SimulatedCallerIdDevice(QString feedFile) : m_feed(std::move(feedFile)) {}

void SimulatedCallerIdDevice::queueCall(int line, const QString &number)
{
    if (validLine(line - 1))
        m_waiting[size_t(line - 1)].push_back(number.toLatin1());
}

void SimulatedCallerIdDevice::readFeed()
{
    if (m_feed.isEmpty() || !QFile::exists(m_feed))
        return;
    QFile f(m_feed);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = f.readAll().split('\n');
    f.close();
    QFile::remove(m_feed);
    for (const QByteArray &line : lines) {
        // A word that starts with "#" starts a comment; a "#" inside the number is the box's own end-of-number
        // character and reaches the number cleaning as the box sends it.
        QList<QByteArray> parts = line.simplified().split(' ');
        const auto comment =
            std::find_if(parts.begin(), parts.end(), [](const QByteArray &w) { return w.startsWith('#'); });
        parts.erase(comment, parts.end());
        if (parts.size() < 2)
            continue;
        bool ok = false;
        const int n = parts.at(0).toInt(&ok);
        if (ok)
            queueCall(n, QString::fromLatin1(parts.at(1)));
    }
}

int SimulatedCallerIdDevice::AD101_InitDevice(quintptr)
{
    m_calls << u"AD101_InitDevice"_s;
    m_open = m_initResult == 1;
    return m_initResult;
}

int SimulatedCallerIdDevice::AD101_GetDevice()
{
    m_calls << u"AD101_GetDevice"_s;
    return m_open ? 1 : 0;
}

int SimulatedCallerIdDevice::AD101_GetLineState(int line)
{
    m_calls << u"AD101_GetLineState %1"_s.arg(line);
    return validLine(line) && !m_waiting[size_t(line)].empty() ? 1 : 0;
}

int SimulatedCallerIdDevice::AD101_GetCallerID(int line, QByteArray &number, QByteArray &name, QByteArray &time)
{
    m_calls << u"AD101_GetCallerID %1"_s.arg(line);
    if (!m_open || !validLine(line))
        return 0;
    readFeed();
    const auto &waiting = m_waiting[size_t(line)];
    if (waiting.empty())
        return 0;
    const QByteArray &n = waiting.front();
    // The box fills the buffers in place, blank-padded to their size, and never past it: a longer number is
    // cut to the buffer the caller gave.
    const qsizetype room = number.size();
    number = n.left(room).leftJustified(room, ' ');
    name.fill(' ');
    time.fill(' ');
    return int(qMin(n.size(), room));
}

int SimulatedCallerIdDevice::AD101_ClearCallerID(int line)
{
    m_calls << u"AD101_ClearCallerID %1"_s.arg(line);
    if (validLine(line) && !m_waiting[size_t(line)].empty())
        m_waiting[size_t(line)].pop_front();
    return 1;
}

int SimulatedCallerIdDevice::AD101_FreeDevice()
{
    m_calls << u"AD101_FreeDevice"_s;
    m_open = false;
    return 1;
}

void setCallerIdDeviceFactory(CallerIdDeviceFactory f)
{
    factory() = std::move(f);
}

std::unique_ptr<CallerIdDevice> createCallerIdDevice(const QString &feedFile)
{
    if (factory())
        return factory()();
    return std::make_unique<SimulatedCallerIdDevice>(feedFile);
}

} // namespace platform
