#pragma once

namespace framework {

// Lets the clerk stop the repeats of a server look-up with Tab (runtime::setSqlRetryBreak): while the look-up
// asks whether Tab was pressed, the events waiting are handled with every key press and mouse button swallowed,
// so nothing else of the window runs in the middle of the look-up; a Tab among them stops the repeats.
void installSqlRetryBreak();

} // namespace framework
