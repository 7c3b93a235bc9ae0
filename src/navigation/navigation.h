#pragma once

// The roads to every function: the system menu of the layout, the launcher behind the other windows and
// its caller-ID timer. The start-up calls openLauncher() through its launcher seam.

#include <QString>
#include <QStringList>

namespace framework {
class MainFrame;
}

namespace navigation {

class funstga;

// Registers the windows of this layer under their names: the two launchers, the launcher's adjustment
// window `scr_funstga`, the system help `helpqv` and the about window `versview`.
void registerWindows();

// Opens the launcher of the layout code ("001" `funcsga8x6` with the menu `mmenu`, "010" `funcs8x6` with
// `mmenu1`) in the frame's work area and installs the menu; any other code opens neither. In caller-ID
// mode "2" the launcher gets the caller-ID box (platform::createCallerIdDevice, a simulated box fed from
// "callerid.sim" in the program folder unless a driver is installed). Returns the launcher, or null.
funstga *openLauncher(const QString &layoutCode, framework::MainFrame *frame);

// Every window name that the menus, pop-ups and launchers open, each once, and those no window is
// registered under yet.
QStringList navigationWindowNames();
QStringList missingNavigationWindows();

} // namespace navigation
