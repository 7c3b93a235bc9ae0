#pragma once

namespace masters {

// Registers the master-data windows of this layer under their names: the code tables (gkind, stock, curtype,
// sales, gunit, unitchg), the unit-conversion pickers (lookunitchg, lookunchg), the copy dialogs (ctmcopy,
// supcopy, goodref) and the adjustment windows (scr_ctm, scr_goods, scr_sup).
void registerCodeTableWindows();

} // namespace masters
