#pragma once

#include "engine/decimal.h"

#include <QString>

#include <optional>

namespace framework {
class stdforms;
}

namespace purchasing {

// Tax and total of a purchasing document whose tax is added on top: tax = rate ÷ 100 × subtotal in whole units,
// total = subtotal + tax. `storedRate` is the header's rate; the computation uses the rate in effect
// (database::rules::effectiveTaxRate: 5 when rates are not kept per document or the stored rate is 0), as the
// save does, so the screen never shows another tax than the one stored.
struct AddedTax
{
    engine::Decimal tax;
    engine::Decimal total;
};
AddedTax addedTax(const engine::Decimal &subtotal, const engine::Decimal &storedRate);

// The rate button "..." of a requisition, purchase or purchase return window: only while `window` adds or edits,
// opens the rate dialog `dialog` (getpotax, getitax, getibtax) over the header view `headerView` (its `taxrate`)
// with the window's state. When the header's tax kind is 1 and the dialog was confirmed, the header's `tax` and
// `tamount` are recomputed from its `amount` at once (addedTax); other kinds, and a quit, leave them to the save.
// Returns whether they were recomputed.
bool askTaxRate(const QString &dialog, const QString &headerView, framework::stdforms *window);

} // namespace purchasing
