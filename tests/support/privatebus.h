#pragma once

// A D-Bus of a test's own: a dbus-daemon started for the test (never the user's session bus), and stand-ins
// for the desktop's input-method frameworks that record the calls they receive.
//
//     testsupport::PrivateBus bus;
//     ASSERT_TRUE(bus.ok()) << bus.error().toStdString();
//     testsupport::InputMethodStandIns standIns(bus.connect(u"standins"_s));
//     ASSERT_TRUE(standIns.offerFcitx5());
//     platform::DesktopInputMethod ime(bus.connect(u"client"_s), bus.connect(u"client"_s));
//     ...
//     EXPECT_TRUE(testsupport::waitFor([&] { return standIns.calls().size() == 1; }));
//     EXPECT_EQ(standIns.log(), "Activate");

#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

namespace testsupport {

// Starts `dbus-daemon --session --print-address --nofork` and stops it at the end; the connections made by
// connect() are closed first.
class PrivateBus
{
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    bool ok() const { return !m_address.isEmpty(); }
    QString error() const { return m_error; }
    QString address() const { return m_address; }
    // A connection of its own to the bus under a name unique to this bus (the same name: the same connection).
    QDBusConnection connect(const QString &name);

private:
    QProcess m_daemon;
    QString m_address;
    QString m_error;
    QStringList m_names;
};

// The fcitx5 controller and the IBus object on one connection, each answering to its framework's name once
// offered. Every call lands in one list, in the order received: "Activate", "Deactivate",
// "SetGlobalEngine(chewing)".
class InputMethodStandIns
{
public:
    explicit InputMethodStandIns(QDBusConnection connection);
    ~InputMethodStandIns();
    bool offerFcitx5();
    bool offerIBus();
    QStringList calls() const { return m_calls; }
    // The calls joined by blanks, as a test compares and prints them.
    std::string log() const { return m_calls.join(u' ').toStdString(); }

private:
    QDBusConnection m_connection;
    QStringList m_calls;
    std::unique_ptr<QObject> m_fcitx;
    std::unique_ptr<QObject> m_ibus;
    QStringList m_services;
};

} // namespace testsupport
