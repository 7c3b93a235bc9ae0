#pragma once

namespace receivables {

// Registers the windows of customer statements and receivables analyses under their names.
void registerWindows();

} // namespace receivables
