#pragma once

// The dialogs the purchase window opens from a line: the supplier's latest purchase prices of the line's goods
// (`lookiprice`, the kit's recent-price list over IPITEM) and the line remark (`inprem`, the kit's remark dialog
// over `ipitem_v.rem`, 20 characters). Both work in the purchase window's session.
namespace purchasing {

// The remark dialog's kind: `inprem` over the purchase lines' `rem`.
inline constexpr int kLineRemarkWidth = 20;

// Registers `lookiprice` and `inprem`.
void registerPurchaseLineAids();

} // namespace purchasing
