#pragma once

// The inventory subsystem's windows, registered under the names the menus, launchers and document windows call.
namespace inventory {

void registerWindows();

} // namespace inventory
