#pragma once

#include "touchkit/display/polebytes.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// The serial-port controls of a touch host's form that drive the customer displays (`qvmscom` the text display,
// `qvmscom2` the numeric one), as the tiles use them: the port number, the handshaking, opening and closing, and
// writing bytes. A display write never shows a message: a port that does not open or write sends nothing more and
// the touch goes on.
namespace touchkit {

class CustomerDisplayPort
{
public:
    virtual ~CustomerDisplayPort() = default;
    // `commport`: the port number n; the device is the n-th the settings file names (runtime::env()._xcomports).
    virtual void setCommPort(int port) = 0;
    virtual int commPort() const = 0;
    // `handshaking`: 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both.
    virtual int handshaking() const = 0;
    virtual void setHandshaking(int handshaking) = 0;
    // `portopen`: false when the port cannot be opened.
    virtual bool setPortOpen(bool open) = 0;
    virtual bool portOpen() const = 0;
    // `Output`: the bytes written whole; false when they could not be.
    virtual bool output(const QByteArray &bytes) = 0;
};

// The device of port n: the n-th entry of `_xcomports` (entries separated by ";"), which must name a device under
// /dev; empty for a port the settings name none for or a path outside /dev.
QString serialDevice(int port);

// The real port: QSerialPort on the device of its number, 9600 baud, 8 data bits, no parity, 1 stop bit.
std::unique_ptr<CustomerDisplayPort> newSerialDisplayPort();

// What makes the host's display ports: the serial port, or the recording fake a test installs (empty: serial).
using DisplayPortFactory = std::function<std::unique_ptr<CustomerDisplayPort>()>;
void setDisplayPortFactory(DisplayPortFactory factory);
std::unique_ptr<CustomerDisplayPort> newDisplayPort();

// A text display write: commport = `port`, handshaking saved and set to 0, the port opened, the form feed, each text
// of the layout, the handshaking put back, the port closed. False (nothing more sent) when the port did not open or
// a write failed.
bool writeTextDisplay(CustomerDisplayPort &qvmscom, int port, const QList<QByteArray> &texts);
bool writeLayout(CustomerDisplayPort &qvmscom, int port, pole::Layout layout, const pole::Values &values);
// The port test: whether the port of that number opens (it is closed again at once).
bool testDisplayPort(CustomerDisplayPort &qvmscom, int port);
// A numeric display write on the port the host keeps open: the two commands; false when it is not open or a write
// failed.
bool writeNumericDisplay(CustomerDisplayPort &qvmscom2, const QString &valueText, char indicator);

} // namespace touchkit
