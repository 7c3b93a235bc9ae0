#include "support/privatebus.h"

#include "support/keyboard.h"

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

// The slot names are the D-Bus method names, hence the capitals. The list is borrowed and must
// outlive the object.
class FcitxController : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.fcitx.Fcitx.Controller1")
public:
    explicit FcitxController(QStringList *calls) : m_calls(calls) {}
public Q_SLOTS:
    void Activate() { m_calls->append(u"Activate"_s); }
    void Deactivate() { m_calls->append(u"Deactivate"_s); }

private:
    QStringList *m_calls;
};

class IBusObject : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.IBus")
public:
    explicit IBusObject(QStringList *calls) : m_calls(calls) {}
public Q_SLOTS:
    void SetGlobalEngine(const QString &engine) { m_calls->append(u"SetGlobalEngine(%1)"_s.arg(engine)); }

private:
    QStringList *m_calls;
};

} // namespace

PrivateBus::PrivateBus()
{
    // --nofork keeps the daemon as this very child, so that processId() and terminate() reach it.
    m_daemon.start(u"dbus-daemon"_s, {u"--session"_s, u"--print-address"_s, u"--nofork"_s});
    if (!m_daemon.waitForStarted(kEventTimeoutMs)) {
        m_error = u"dbus-daemon does not start: "_s + m_daemon.errorString();
        return;
    }
    // The address may arrive in pieces, so this waits for a whole line, or until a wait times out
    // or the daemon ends.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(kEventTimeoutMs)) {
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty())
        m_error = u"dbus-daemon gave no address: "_s + QString::fromUtf8(m_daemon.readAllStandardError());
}

PrivateBus::~PrivateBus()
{
    for (const QString &name : m_names)
        QDBusConnection::disconnectFromBus(name);
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(kEventTimeoutMs))
            m_daemon.kill();
        m_daemon.waitForFinished(kEventTimeoutMs);
    }
}

// With daemon 4242, "app" becomes "app@4242". Asking again for a name returns the connection
// already open, so it is listed once.
QDBusConnection PrivateBus::connect(const QString &name)
{
    // Named after the daemon too, so a bus of a later test never finds this one's connection.
    const QString unique = name + u'@' + QString::number(m_daemon.processId());
    if (!m_names.contains(unique))
        m_names.append(unique);
    return QDBusConnection::connectToBus(m_address, unique);
}

InputMethodStandIns::InputMethodStandIns(QDBusConnection connection)
    : m_connection(std::move(connection)), m_fcitx(new FcitxController(&m_calls)), m_ibus(new IBusObject(&m_calls))
{
}

InputMethodStandIns::~InputMethodStandIns()
{
    // Names go before objects, so no client finds a service with nothing behind it.
    for (const QString &service : m_services)
        m_connection.unregisterService(service);
    m_connection.unregisterObject(u"/controller"_s);
    m_connection.unregisterObject(u"/org/freedesktop/IBus"_s);
}

// The object is registered first, so whoever sees the service name can call it at once; if that
// fails, the name is not claimed.
bool InputMethodStandIns::offerFcitx5()
{
    m_services.append(u"org.fcitx.Fcitx5"_s);
    return m_connection.registerObject(u"/controller"_s, m_fcitx.get(), QDBusConnection::ExportAllSlots) &&
           m_connection.registerService(u"org.fcitx.Fcitx5"_s);
}

bool InputMethodStandIns::offerIBus()
{
    m_services.append(u"org.freedesktop.IBus"_s);
    return m_connection.registerObject(u"/org/freedesktop/IBus"_s, m_ibus.get(), QDBusConnection::ExportAllSlots) &&
           m_connection.registerService(u"org.freedesktop.IBus"_s);
}

} // namespace testsupport

#include "privatebus.moc"
