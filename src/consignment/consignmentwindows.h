#pragma once

// The consignment subsystem's windows, registered under the names the menus, launchers and line grids call.
namespace consignment {

void registerWindows();

} // namespace consignment
