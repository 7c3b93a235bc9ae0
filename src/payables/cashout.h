#pragma once

#include "documents/settlementwindow.h"

namespace payables {

// The payment window's side: CASHOUT with its settled purchases CASHOTRA and offset purchase returns CASHOTRB of
// a supplier, numbered by positions 244 and 289, its captions and grid columns.
const documents::SettlementSideTexts &paymentSide();

class cashout : public documents::SettlementWindow
{
    Q_OBJECT
public:
    cashout();
};

// Registers the window under its name.
void registerCashoutWindow();

} // namespace payables
