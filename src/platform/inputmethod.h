#pragma once

#include "runtime/osservices.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QString>

namespace platform {

// The desktop's input-method frameworks over D-Bus, as the keyboard-layout switch of the input boxes:
// - fcitx5, on the session bus (org.fcitx.Fcitx5, its controller /controller, org.fcitx.Fcitx.Controller1):
//   Activate turns its input method on, Deactivate turns it off (the keyboard layout);
// - else IBus, on its own bus (org.freedesktop.IBus): the global engine becomes the Traditional Chinese
//   phonetic engine (kIbusPhoneticEngine) or the US keyboard (kIbusUsEngine);
// - neither: nothing is switched.
// Calls are sent without waiting for an answer (a box never waits for the desktop) and never start a
// framework that is not running.
class DesktopInputMethod : public runtime::InputMethodSwitch
{
public:
    enum class Framework { None, Fcitx5, IBus };

    // The user's session bus and IBus's own bus (ibusAddress()).
    DesktopInputMethod();
    // The given buses (tests: a private bus); a connection that is not connected counts as absent.
    DesktopInputMethod(const QDBusConnection &session, const QDBusConnection &ibus);
    ~DesktopInputMethod() override;

    // Looks for fcitx5, then IBus, and keeps what it found for activate().
    bool found() override;
    bool activate(quint32 layout) override;
    Framework framework() const { return m_framework; }

private:
    QDBusConnection m_session;
    QDBusConnection m_ibus;
    Framework m_framework = Framework::None;
};

inline constexpr char kIbusPhoneticEngine[] = "chewing";
inline constexpr char kIbusUsEngine[] = "xkb:us::eng";

// IBus's bus address as its own clients find it: IBUS_ADDRESS; else the "IBUS_ADDRESS=" line of the file
// that IBUS_ADDRESS_FILE names, or of the file the daemon writes for this machine and display
// (ibusAddressFileName in $XDG_CONFIG_HOME/ibus/bus, ~/.config by default); empty when there is none.
QString ibusAddress();
// The name of that file: "<machine id>-unix-<Wayland display>" under Wayland, else
// "<machine id>-<host, unix when none>-<display number>" ("DISPLAY=:1.0" gives "<id>-unix-1").
QString ibusAddressFileName(const QString &machineId, const QString &display, const QString &waylandDisplay);
// The address in such a file's text (its "IBUS_ADDRESS=" line), empty when it has none.
QString ibusAddressIn(const QByteArray &fileText);

// The start-up's step when 0/129 is "!": installs the desktop's switch for the rest of the run and loads
// the layouts (runtime::decl_activekb); true when an input-method framework was found.
bool installDesktopInputMethod();

} // namespace platform
