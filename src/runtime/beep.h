#pragma once

#include <functional>

namespace runtime {

// The warning sound of the system (the navigation bar at the first or last row, refused keys …). The runtime
// has no windows of its own: the framework installs the platform's beep at start-up (installWindowServices),
// and tests install a counter to see the beeps. With no handler installed a beep is silent.
using BeepHandler = std::function<void()>;
void setBeepHandler(BeepHandler handler); // empty: silent
void beep();

} // namespace runtime
