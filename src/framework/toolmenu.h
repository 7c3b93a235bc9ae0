#pragma once

namespace framework {

// The model edit menu of the procedure library: the edit menu (cut, copy, paste, select all) on the box that
// has the focus, at the mouse position; returns when an entry is chosen or the menu is left.
void tool_menu_model();

} // namespace framework
