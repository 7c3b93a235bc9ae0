#pragma once

#include "posting/postingrun.h"

namespace posting {

// The purchase-side members of the posting run: purchases `inpacc` over INP, purchase returns `inpbacc` over
// INPBACK and payments `cashoacc` over CASHOUT, each posting to the supplier's accounts (SUPITEM).
const RunMember &purchaseMember();
const RunMember &purchaseReturnMember();
const RunMember &paymentMember();

// The memo forms of the purchases and the purchase returns, by kind (the payments' is the receipts' form).
QString purchaseMemo(const MemoParts &p);
QString purchaseReturnMemo(const MemoParts &p);

} // namespace posting
