#pragma once

namespace settings {

// Registers the settings windows under the names the menus open them by: "setstmark" (consignment settings),
// "advmark" (advanced settings), "settitle" (company letterhead), "setpass" (system password) and
// "setgamark" (ledger settings). The start-up calls it once.
void registerWindows();

} // namespace settings
