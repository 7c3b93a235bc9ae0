#pragma once

// The dialogs the purchase window opens from a line: the supplier's latest purchase prices of the line's goods
// (`lookiprice`, the kit's recent-price list over IPITEM) and the line remark (`inprem`, the kit's remark dialog
// over `ipitem_v.rem`, 20 characters); the return window's line remark (`inpbrem`, over `ibitem_v.rem`, 20
// characters). Each works in its window's session.
namespace purchasing {

// The width of the remark dialogs' field: `rem` of the purchase and the return lines.
inline constexpr int kLineRemarkWidth = 20;

// Registers `lookiprice`, `inprem` and `inpbrem`.
void registerPurchaseLineAids();

} // namespace purchasing
