#pragma once

namespace payables {

// Registers the windows of supplier payments under their names.
void registerWindows();

} // namespace payables
