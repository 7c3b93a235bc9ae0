#pragma once

#include "posting/postingrun.h"

namespace posting {

// The sales-side members of the posting run beside the sales run (salesMember(), postingrun.h): the sales-return
// run `outbacc` over OUTBACK and the receipt run `cashiacc` over CASHIN.
const RunMember &returnMember();
const RunMember &receiptMember();

// The memo forms of the three members, by kind.
QString salesMemo(const MemoParts &p);
QString returnMemo(const MemoParts &p);
QString receiptMemo(const MemoParts &p);

} // namespace posting
