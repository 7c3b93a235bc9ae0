#pragma once

#include <functional>

namespace maintenance {

// Registers the maintenance windows under the names the menus open them by: "autondx" (re-index and
// structure update), "pbackup" and "preduce" (backup and restore), "chgtradeno" (counter adjustment), "chkall",
// "chkcashin" and "chkcashout" (settlement checks), "pusermark" (user print). The start-up calls it once.
void registerWindows();

// Asks the program to end through its orderly exit (the main window asks the open windows first). Tests put
// their own in place; an empty one restores the main window's.
void requestProgramExit();
void setProgramExitRequest(std::function<void()> request);

} // namespace maintenance
