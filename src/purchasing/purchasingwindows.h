#pragma once

// The purchasing subsystem's windows, registered under the names the menus, launchers and line grids call.
namespace purchasing {

void registerWindows();

} // namespace purchasing
