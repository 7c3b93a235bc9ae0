#include "platform/inputmethod.h"
#include "runtime/osservices.h"
#include "support/keyboard.h"
#include "support/privatebus.h"
#include "support/scopedenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::DesktopInputMethod;

namespace {

TEST(IbusAddress, TheDaemonsFileForThisDisplay)
{
    struct Case
    {
        QString display, wayland, name;
    };
    // The screen number is dropped, so :1.0 gives 1, and a display without a host counts as unix.
    // An empty display is read as display 0, and a Wayland name, where there is one, takes the
    // place of the X display.
    const Case cases[] = {
        {u":0"_s, {}, u"abc-unix-0"_s},
        {u":1.0"_s, {}, u"abc-unix-1"_s},
        {u"host:2.1"_s, {}, u"abc-host-2"_s},
        {{}, {}, u"abc-unix-0"_s},
        {u":0"_s, u"wayland-0"_s, u"abc-unix-wayland-0"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::ibusAddressFileName(u"abc"_s, c.display, c.wayland), c.name) << c.display.toStdString();

    // The address contains equals signs itself, so the value runs from the first one to the end of
    // the line.
    EXPECT_EQ(platform::ibusAddressIn("# written by ibus-daemon\nIBUS_ADDRESS=unix:abstract=/tmp/x,guid=12\n"
                                      "IBUS_DAEMON_PID=42\n"),
              u"unix:abstract=/tmp/x,guid=12"_s);
    EXPECT_EQ(platform::ibusAddressIn("IBUS_DAEMON_PID=42\n"), QString());
}

TEST(IbusAddress, TheVariableBeforeTheFile)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(u"bus"_s);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("IBUS_ADDRESS=unix:path=/run/ibus-from-file\n");
    // Closed before the address is looked up, so the line is in the file and no longer in the
    // buffer.
    f.close();

    testsupport::ScopedEnvironment env;
    env.set("IBUS_ADDRESS", {});
    env.set("IBUS_ADDRESS_FILE", QFile::encodeName(file));
    EXPECT_EQ(platform::ibusAddress(), u"unix:path=/run/ibus-from-file"_s);
    env.set("IBUS_ADDRESS", "unix:path=/run/ibus-from-variable");
    EXPECT_EQ(platform::ibusAddress(), u"unix:path=/run/ibus-from-variable"_s);
    env.set("IBUS_ADDRESS", {});
    // A file that is not there gives an empty address, not an error.
    env.set("IBUS_ADDRESS_FILE", QFile::encodeName(file + u".missing"_s));
    EXPECT_EQ(platform::ibusAddress(), QString());
}

// The stand-ins that answer decide which framework is used and what each layout sends to it.
TEST(DesktopInputMethod, FindsFcitx5BeforeIBusAndSendsItsCalls)
{
    struct Case
    {
        const char *name;
        bool fcitx5, ibus;
        DesktopInputMethod::Framework found;
        std::string calls; // phonetic, then US English
    };
    const Case cases[] = {
        {"fcitx5 alone", true, false, DesktopInputMethod::Framework::Fcitx5, "Activate Deactivate"},
        {"both", true, true, DesktopInputMethod::Framework::Fcitx5, "Activate Deactivate"},
        {"IBus alone", false, true, DesktopInputMethod::Framework::IBus,
         "SetGlobalEngine(chewing) SetGlobalEngine(xkb:us::eng)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a bus of its own, so a framework offered in one case cannot be found in
        // the next.
        testsupport::PrivateBus bus;
        ASSERT_TRUE(bus.ok()) << bus.error().toStdString();
        testsupport::InputMethodStandIns standIns(bus.connect(u"standins"_s));
        if (c.fcitx5) {
            ASSERT_TRUE(standIns.offerFcitx5());
        }
        if (c.ibus) {
            ASSERT_TRUE(standIns.offerIBus());
        }
        // The first connection is the one searched for Fcitx5, the second is for IBus; here both
        // lead to the same bus.
        DesktopInputMethod ime(bus.connect(u"client"_s), bus.connect(u"client"_s));
        ASSERT_TRUE(ime.found());
        EXPECT_EQ(ime.framework(), c.found);
        EXPECT_FALSE(ime.activate(0x04110411)); // a layout the boxes never ask for sends nothing
        EXPECT_TRUE(ime.activate(runtime::kPhoneticLayout));
        EXPECT_TRUE(ime.activate(runtime::kUsEnglishLayout));
        // The calls travel over the bus and may arrive after activate() has returned, so the log
        // is compared once two have come in. A call sent for the unknown layout would stand first
        // in it.
        EXPECT_TRUE(testsupport::waitFor([&] { return standIns.calls().size() >= 2; }));
        EXPECT_EQ(standIns.log(), c.calls);
    }
}

TEST(DesktopInputMethod, NothingIsFoundOrSentWithoutAFramework)
{
    testsupport::PrivateBus bus;
    ASSERT_TRUE(bus.ok()) << bus.error().toStdString();
    testsupport::InputMethodStandIns standIns(bus.connect(u"standins"_s));
    // Qt gives an unconnected connection for a name it does not know, which stands here for a
    // missing IBus.
    DesktopInputMethod ime(bus.connect(u"client"_s), QDBusConnection(u"no such bus"_s));
    EXPECT_FALSE(ime.found());
    EXPECT_EQ(ime.framework(), DesktopInputMethod::Framework::None);
    EXPECT_FALSE(ime.activate(runtime::kPhoneticLayout));

    // Not connected at all (no session bus): nothing either.
    DesktopInputMethod offline(QDBusConnection(u"no such bus"_s), QDBusConnection(u"no such bus"_s));
    EXPECT_FALSE(offline.found());
    EXPECT_FALSE(offline.activate(runtime::kUsEnglishLayout));

    // A framework that comes later is found by the next look, and what it receives is only what came after.
    ASSERT_TRUE(standIns.offerFcitx5());
    // The same object found nothing before, so found() has to look again and not keep its first
    // answer.
    ASSERT_TRUE(ime.found());
    EXPECT_TRUE(ime.activate(runtime::kPhoneticLayout));
    EXPECT_TRUE(testsupport::waitFor([&] { return !standIns.calls().isEmpty(); }));
    EXPECT_EQ(standIns.log(), "Activate");
}

// The start-up's step as the program runs it: the session bus of the environment, and no IBus.
TEST(DesktopInputMethod, TheStartUpFindsTheFrameworkOnTheSessionBus)
{
    testsupport::PrivateBus bus;
    ASSERT_TRUE(bus.ok()) << bus.error().toStdString();
    testsupport::InputMethodStandIns standIns(bus.connect(u"standins"_s));
    ASSERT_TRUE(standIns.offerFcitx5());
    testsupport::ScopedEnvironment env;
    // The environment must be complete before the install step below, which takes the bus address
    // from it.
    env.set("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    env.set("IBUS_ADDRESS", {});
    // Points to a file that does not exist, so an IBus running on the desktop of whoever runs the
    // tests is not picked up.
    env.set("IBUS_ADDRESS_FILE", "/nonexistent/veziz-test-ibus");

    ASSERT_TRUE(platform::installDesktopInputMethod());
    EXPECT_TRUE(runtime::activateKeyboardLayout(runtime::kPhoneticLayout));
    EXPECT_TRUE(testsupport::waitFor([&] { return !standIns.calls().isEmpty(); }));
    EXPECT_EQ(standIns.log(), "Activate");
    // The switch is set for the whole process, while the bus it talks to ends with this test.
    runtime::setInputMethodSwitch(nullptr);
}

} // namespace
