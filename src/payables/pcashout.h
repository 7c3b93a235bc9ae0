#pragma once

#include "documents/settlementprint.h"

namespace payables {

// The payment print `pcashout` "應付沖帳資料列印" on the kit's settlement print: the payment's purchases and
// purchase returns on `rpcashout`, the amounts with the amount decimals; a number not on file prints nothing.
const documents::SettlementPrintTexts &paymentPrint();

// Registers the payment print.
void registerPaymentPrintWindow();

} // namespace payables
