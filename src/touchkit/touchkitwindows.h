#pragma once

#include <QString>
#include <QStringList>

class QMenu;
class QMenuBar;

namespace touchkit {

// Registers the windows of the touch counter kit by name (the demo hosts).
void registerWindows();

// The demo touch hosts, each registered under its name, in the order the 觸控 pad lists them.
struct DemoHost
{
    QString name, prompt;
};
const QList<DemoHost> &demoHosts();

// Adds the pad 觸控 to the main frame's menu bar (after the launcher has installed its menu, which replaces every
// pad): one bar per demo host, opening it by name, and a bar that loads the sample menu into an empty touch menu.
// No rights cell governs it. Returns the pad.
QMenu *installTouchMenu(QMenuBar *menuBar);

} // namespace touchkit
