#pragma once

#include <QString>

// The line dialogs of the sales and quotation windows, made of the document kit's dialogs
// (documents/qtycalculator.h, taxrate.h, remark.h) under the names the sales windows open.
namespace sales {

// The calculator the sales windows open: `getoqtyw` in the multiplication style, else `getoqty`.
QString salesQtyCalculatorName();

// Registers `getoqty`, `getoqtyw` and `getqtqty`.
void registerQtyCalculators();
// Registers `getotax`, `getqtax`, `getotax1` and `getquottax`.
void registerTaxRateDialogs();
// Registers `outrem` and `quotrem`.
void registerRemarkDialogs();

} // namespace sales
