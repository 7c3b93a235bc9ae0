#pragma once

namespace maintenance {

// Registers the users and rights windows under the names the menus and key boxes open them by: "usermark"
// (the editor), "seekuser" (its user search) and "lookusermarkbrs" (its browse). The start-up calls it once.
void registerUserWindows();

} // namespace maintenance
