#pragma once

namespace app {

// Registers every window of the program under the names the menus, launchers and windows open them by, and
// wires the launcher's backup button: the one place where the layers' windows meet.
void registerWindows();

} // namespace app
