#include "navigation/navigation.h"

#include "framework/mainframe.h"
#include "framework/stdforms.h"
#include "framework/versview.h"
#include "navigation/funstga.h"
#include "navigation/helpqv.h"
#include "navigation/menus.h"
#include "navigation/scr_funstga.h"
#include "platform/callerid.h"
#include "runtime/env.h"
#include "runtime/settings.h"

#include <QDebug>
#include <QDir>
#include <QMdiArea>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace navigation {

namespace {

// Keeps the caller-ID box as long as the launcher that uses it (a child of the launcher, so it goes after
// the launcher has freed it).
class DeviceHolder : public QObject
{
public:
    DeviceHolder(std::unique_ptr<platform::CallerIdDevice> device, QObject *parent)
        : QObject(parent), m_device(std::move(device))
    {
    }
    platform::CallerIdDevice *device() const { return m_device.get(); }

private:
    std::unique_ptr<platform::CallerIdDevice> m_device;
};

} // namespace

void registerWindows()
{
    registerLaunchers();
    framework::registerWindow(u"scr_funstga"_s, [] { return new scr_funstga; });
    framework::registerWindow(u"helpqv"_s, [] { return new helpqv; });
    // The about window under its name, unless a window of its own was registered there first.
    if (framework::isWindowRegistered(u"versview"_s))
        return;
    framework::registerWindow(u"versview"_s, [] {
        auto *w = new framework::versview;
        w->setWindowModality(Qt::ApplicationModal);
        return w;
    });
}

funstga *openLauncher(const QString &layoutCode, framework::MainFrame *frame)
{
    const bool full = layoutCode == u"001"_s;
    if (!full && layoutCode != u"010"_s)
        return nullptr;
    registerLaunchers();
    auto *launcher = qobject_cast<funstga *>(framework::createWindow(full ? u"funcsga8x6"_s : u"funcs8x6"_s));
    if (!launcher)
        return nullptr;
    if (runtime::getNmark(u'5', 1, 1) == u"2"_s) {
        const QString feed = QDir(runtime::env().programFolder()).filePath(u"callerid.sim"_s);
        auto *holder = new DeviceHolder(platform::createCallerIdDevice(feed), launcher);
        launcher->setCallerIdDevice(holder->device());
    }
    if (frame && frame->mdiArea())
        launcher->setParent(frame->mdiArea()->viewport());
    if (!launcher->open())
        return nullptr;
    if (frame)
        installMenu(frame->menuBar(), *menuDef(full ? u"mmenu"_s : u"mmenu1"_s));
    return launcher;
}

QStringList navigationWindowNames()
{
    QStringList out;
    const auto add = [&](const QString &n) {
        if (!out.contains(n))
            out << n;
    };
    for (const QString &m : menuNames())
        for (const QString &n : windowNames(*menuDef(m)))
            add(n);
    for (const HotSpot &h : hotSpots())
        add(h.window);
    for (const char16_t *n : {u"wkregistry", u"addmail", u"addmsg2", u"registry", u"tunknow", u"opentel1", u"opentel2",
                              u"opentel3", u"opentel4", u"funcsga8x6", u"funcs8x6"})
        add(QString::fromUtf16(n));
    return out;
}

QStringList missingNavigationWindows()
{
    return framework::missingWindows(navigationWindowNames());
}

} // namespace navigation
