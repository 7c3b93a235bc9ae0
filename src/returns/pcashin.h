#pragma once

#include "documents/settlementprint.h"

#include <QList>

namespace documents {
struct AdjustMember;
} // namespace documents

namespace returns {

// The receipt print `pcashin` "應收沖帳資料列印" on the kit's settlement print: the receipt's sales and returns on
// `rpcashin`, every amount a whole number right-aligned in 10; the number box refuses a receipt not on file.
const documents::SettlementPrintTexts &receiptPrint();

// The adjustment windows of the return window, its print, the receipt window and its print, in the order they
// are registered: `scr_outpback` (the return layout by the return print format at OK, the screen program),
// `scr_poutpback` (the export program of poutpback, the screen program chosen at opening), `scr_cashin` (two
// items, both the screen program), `scr_pcashin` (rpcashin, screen, export).
QList<documents::AdjustMember> adjustMembers();

// Registers the receipt print and the four adjustment windows.
void registerReceiptPrintWindows();

} // namespace returns
