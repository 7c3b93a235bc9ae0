#pragma once

namespace masters {

// Registers the master list prints, their adjustment windows, the document footers, the address book's
// maintenance and the master imports under the names the menus open them by.
void registerListWindows();

} // namespace masters
