#include "platform/inputmethod.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kFcitxService = u"org.fcitx.Fcitx5"_s;
const QString kFcitxPath = u"/controller"_s;
const QString kFcitxInterface = u"org.fcitx.Fcitx.Controller1"_s;
const QString kIbusService = u"org.freedesktop.IBus"_s;
const QString kIbusPath = u"/org/freedesktop/IBus"_s;
const QString kIbusInterface = u"org.freedesktop.IBus"_s;
const QString kIbusConnectionName = u"veziz-ibus"_s;

bool hasOwner(const QDBusConnection &bus, const QString &name)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> reply = bus.interface()->isServiceRegistered(name);
    return reply.isValid() && reply.value();
}

bool sendCall(const QDBusConnection &bus, const QString &service, const QString &path, const QString &interface,
              const QString &method, const QVariantList &arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    call.setAutoStartService(false); // a framework the user does not run is not started for a box
    return bus.send(call);
}

QString firstLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readLine()).trimmed();
}

} // namespace

DesktopInputMethod::DesktopInputMethod()
    : DesktopInputMethod(QDBusConnection::sessionBus(), QDBusConnection(kIbusConnectionName))
{
    const QString address = ibusAddress();
    if (!address.isEmpty())
        m_ibus = QDBusConnection::connectToBus(address, kIbusConnectionName);
}

DesktopInputMethod::DesktopInputMethod(const QDBusConnection &session, const QDBusConnection &ibus)
    : m_session(session), m_ibus(ibus)
{
}

DesktopInputMethod::~DesktopInputMethod() = default;

bool DesktopInputMethod::found()
{
    if (hasOwner(m_session, kFcitxService))
        m_framework = Framework::Fcitx5;
    else if (hasOwner(m_ibus, kIbusService))
        m_framework = Framework::IBus;
    else
        m_framework = Framework::None;
    return m_framework != Framework::None;
}

bool DesktopInputMethod::activate(quint32 layout)
{
    if (layout != runtime::kPhoneticLayout && layout != runtime::kUsEnglishLayout)
        return false;
    const bool chinese = layout == runtime::kPhoneticLayout;
    switch (m_framework) {
    case Framework::Fcitx5:
        return sendCall(m_session, kFcitxService, kFcitxPath, kFcitxInterface,
                        chinese ? u"Activate"_s : u"Deactivate"_s);
    case Framework::IBus:
        return sendCall(m_ibus, kIbusService, kIbusPath, kIbusInterface, u"SetGlobalEngine"_s,
                        {QString::fromLatin1(chinese ? kIbusPhoneticEngine : kIbusUsEngine)});
    case Framework::None:
        break;
    }
    return false;
}

QString ibusAddressFileName(const QString &machineId, const QString &display, const QString &waylandDisplay)
{
    if (!waylandDisplay.isEmpty())
        return machineId + u"-unix-"_s + waylandDisplay;
    const qsizetype colon = display.indexOf(u':');
    QString host = colon < 0 ? display : display.left(colon);
    QString number = colon < 0 ? QString() : display.mid(colon + 1).section(u'.', 0, 0);
    if (host.isEmpty())
        host = u"unix"_s;
    if (number.isEmpty())
        number = u"0"_s;
    return machineId + u'-' + host + u'-' + number;
}

QString ibusAddressIn(const QByteArray &fileText)
{
    for (const QByteArray &line : fileText.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.startsWith("IBUS_ADDRESS="))
            return QString::fromUtf8(l.mid(13));
    }
    return QString();
}

QString ibusAddress()
{
    const QString address = qEnvironmentVariable("IBUS_ADDRESS");
    if (!address.isEmpty())
        return address;
    QString file = qEnvironmentVariable("IBUS_ADDRESS_FILE");
    if (file.isEmpty()) {
        QString machineId = firstLine(u"/var/lib/dbus/machine-id"_s);
        if (machineId.isEmpty())
            machineId = firstLine(u"/etc/machine-id"_s);
        QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (!QDir::isAbsolutePath(config))
            config = QDir::homePath() + u"/.config"_s;
        if (machineId.isEmpty())
            return QString();
        file = config + u"/ibus/bus/"_s +
               ibusAddressFileName(machineId, qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"));
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return ibusAddressIn(f.readAll());
}

namespace {

// Keeps the desktop's switch for the run; it goes with the application object, while D-Bus is still there.
class DesktopInputMethodHolder : public QObject
{
public:
    explicit DesktopInputMethodHolder(QObject *app) : QObject(app) {}
    ~DesktopInputMethodHolder() override { runtime::setInputMethodSwitch(nullptr); }
    DesktopInputMethod inputMethods;
};

} // namespace

bool installDesktopInputMethod()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    static QPointer<DesktopInputMethodHolder> holder;
    if (!holder)
        holder = new DesktopInputMethodHolder(app);
    runtime::setInputMethodSwitch(&holder->inputMethods);
    return runtime::decl_activekb();
}

} // namespace platform
