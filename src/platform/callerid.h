#pragma once

// The caller-ID box: a USB box with up to four outside lines that reports the calling number of each line.
// The launcher initialises it, the one-second caller-ID timer reads and clears the lines, and the exit frees
// it. The calls and their results are the box library's (`AD101_…`); a driver for a real box implements this
// interface and is installed with setCallerIdDeviceFactory(). This machine has no such box, so the default
// device is SimulatedCallerIdDevice, fed by a test or by a text file.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <deque>
#include <functional>
#include <memory>

namespace platform {

class CallerIdDevice
{
public:
    virtual ~CallerIdDevice() = default;

    // Opens the box for a window (its native handle; 0 when there is none); 1 on success.
    virtual int AD101_InitDevice(quintptr windowHandle) = 0;
    // Starts the box after a successful initialisation; the result is not used.
    virtual int AD101_GetDevice() = 0;
    // The state of a line (0-3); not used by the system.
    virtual int AD101_GetLineState(int line) = 0;
    // Reads line 0-3 into the three buffers (number, name, time), which the caller hands in blank-filled; the
    // result is the length of the number, greater than 0 when a number is waiting on the line.
    virtual int AD101_GetCallerID(int line, QByteArray &number, QByteArray &name, QByteArray &time) = 0;
    // Forgets the number waiting on a line; the result is not used.
    virtual int AD101_ClearCallerID(int line) = 0;
    // Releases the box; the result is not used.
    virtual int AD101_FreeDevice() = 0;
};

// A box without hardware. Numbers wait per line until cleared, as on the box: reading a line gives the same
// number again until AD101_ClearCallerID. Numbers come from queueCall() or from the feed file: each line
// "<line 1-4> <number>" (blank-separated, "#" starts a comment) is queued when the file is read, and the file
// is then removed, so a tester or another program drops a file to make the phone ring.
class SimulatedCallerIdDevice : public CallerIdDevice
{
public:
    explicit SimulatedCallerIdDevice(QString feedFile = QString());

    // What AD101_InitDevice answers (1 connected; anything else: not connected).
    void setInitResult(int result) { m_initResult = result; }
    // A call on line 1-4 (a number as the box gives it, possibly with a trailing non-digit).
    void queueCall(int line, const QString &number);
    // Every call made, in order ("AD101_GetCallerID 0" …), for tests.
    const QStringList &calls() const { return m_calls; }
    bool isOpen() const { return m_open; }

    int AD101_InitDevice(quintptr windowHandle) override;
    int AD101_GetDevice() override;
    int AD101_GetLineState(int line) override;
    int AD101_GetCallerID(int line, QByteArray &number, QByteArray &name, QByteArray &time) override;
    int AD101_ClearCallerID(int line) override;
    int AD101_FreeDevice() override;

private:
    void readFeed();

    QString m_feed;
    int m_initResult = 1;
    bool m_open = false;
    std::array<std::deque<QByteArray>, 4> m_waiting;
    QStringList m_calls;
};

// How the program gets its box: a real driver installs its factory; without one, a simulated box fed from
// `feedFile` is made.
using CallerIdDeviceFactory = std::function<std::unique_ptr<CallerIdDevice>()>;
void setCallerIdDeviceFactory(CallerIdDeviceFactory factory);
std::unique_ptr<CallerIdDevice> createCallerIdDevice(const QString &feedFile);

} // namespace platform
