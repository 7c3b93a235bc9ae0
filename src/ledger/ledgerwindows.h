#pragma once

namespace ledger {

// Registers the general ledger's windows under the names the menus and the account boxes open them by: the chart
// of accounts `items` with its print `pitems`, the pickers `seekitem`, `seekitem1`, `seekkind`, the account query
// `itemsfmt` with its list `lookitems`, the range prompt `itemsqry`, the quick creation `additems`, and the stock
// value by date `totst`.
void registerWindows();

} // namespace ledger
