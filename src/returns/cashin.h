#pragma once

#include "documents/settlementwindow.h"

namespace returns {

// The receipt window's side: CASHIN with its settled sales CASHTRA and offset returns CASHTRB of a customer,
// numbered by positions 243 and 285, its captions and grid columns.
const documents::SettlementSideTexts &receiptSide();

class cashin : public documents::SettlementWindow
{
    Q_OBJECT
public:
    cashin();
};

// Registers the window under its name.
void registerCashinWindow();

} // namespace returns
