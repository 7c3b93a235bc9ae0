#include "touchkit/display/displayport.h"

#include "runtime/env.h"

#include <QDir>
#include <QSerialPort>

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

class SerialDisplayPort : public CustomerDisplayPort
{
public:
    void setCommPort(int port) override { m_number = port; }
    int commPort() const override { return m_number; }
    int handshaking() const override { return m_handshaking; }
    void setHandshaking(int handshaking) override
    {
        m_handshaking = handshaking;
        m_port.setFlowControl(flowOf(handshaking));
    }
    bool setPortOpen(bool open) override
    {
        if (!open) {
            if (m_port.isOpen()) {
                m_port.flush();
                m_port.close();
            }
            return true;
        }
        if (m_port.isOpen())
            return true;
        const QString device = serialDevice(m_number);
        if (device.isEmpty())
            return false;
        m_port.setPortName(device);
        m_port.setBaudRate(QSerialPort::Baud9600);
        m_port.setDataBits(QSerialPort::Data8);
        m_port.setParity(QSerialPort::NoParity);
        m_port.setStopBits(QSerialPort::OneStop);
        m_port.setFlowControl(flowOf(m_handshaking));
        return m_port.open(QIODevice::WriteOnly);
    }
    bool portOpen() const override { return m_port.isOpen(); }
    bool output(const QByteArray &bytes) override
    {
        if (!m_port.isOpen() || m_port.write(bytes) != bytes.size())
            return false;
        // A display line is short; wait until it has left, so a close right after loses nothing.
        return m_port.waitForBytesWritten(1000) || m_port.bytesToWrite() == 0;
    }

private:
    static QSerialPort::FlowControl flowOf(int handshaking)
    {
        switch (handshaking) {
        case 1:
            return QSerialPort::SoftwareControl;
        case 2:
        case 3:
            return QSerialPort::HardwareControl;
        default:
            return QSerialPort::NoFlowControl;
        }
    }

    QSerialPort m_port;
    int m_number = 0;
    int m_handshaking = 0;
};

DisplayPortFactory &factory()
{
    static DisplayPortFactory f;
    return f;
}

} // namespace

QString serialDevice(int port)
{
    const QStringList devices = runtime::env()._xcomports.split(u';');
    if (port < 1 || port > devices.size())
        return QString();
    const QString device = QDir::cleanPath(devices.at(port - 1).trimmed());
    return device.startsWith(u"/dev/"_s) ? device : QString();
}

std::unique_ptr<CustomerDisplayPort> newSerialDisplayPort()
{
    return std::make_unique<SerialDisplayPort>();
}

void setDisplayPortFactory(DisplayPortFactory f)
{
    factory() = std::move(f);
}

std::unique_ptr<CustomerDisplayPort> newDisplayPort()
{
    return factory() ? factory()() : newSerialDisplayPort();
}

bool writeTextDisplay(CustomerDisplayPort &qvmscom, int port, const QList<QByteArray> &texts)
{
    qvmscom.setCommPort(port);
    const int saved = qvmscom.handshaking();
    qvmscom.setHandshaking(0);
    bool sent = qvmscom.setPortOpen(true) && qvmscom.output(QByteArray(1, pole::kFormFeed));
    for (const QByteArray &text : texts) {
        if (!sent)
            break;
        sent = qvmscom.output(text);
    }
    qvmscom.setHandshaking(saved);
    qvmscom.setPortOpen(false);
    return sent;
}

bool writeLayout(CustomerDisplayPort &qvmscom, int port, pole::Layout layout, const pole::Values &values)
{
    return writeTextDisplay(qvmscom, port, pole::layoutTexts(layout, values));
}

bool testDisplayPort(CustomerDisplayPort &qvmscom, int port)
{
    qvmscom.setCommPort(port);
    if (!qvmscom.setPortOpen(true) || !qvmscom.portOpen())
        return false;
    qvmscom.setPortOpen(false);
    return true;
}

bool writeNumericDisplay(CustomerDisplayPort &qvmscom2, const QString &valueText, char indicator)
{
    if (!qvmscom2.portOpen())
        return false;
    for (const QByteArray &text : pole::numericTexts(valueText, indicator))
        if (!qvmscom2.output(text))
            return false;
    return true;
}

} // namespace touchkit
