#pragma once

namespace masters {

// Registers the master search windows, look-up lists, browse grids and search-condition windows under their
// names (seekctm … seekgunit, lookctm … lookcsales, lookctmbrs … lookgoodbrs, ctmsfmt, goodsfmt, supssfmt).
void registerSearchWindows();

} // namespace masters
