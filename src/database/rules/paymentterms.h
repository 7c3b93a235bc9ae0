#pragma once

#include <QString>

namespace database::rules {

// The payment text a document takes from its customer when the customer is entered (quotations, sales):
// "貨到" for paytype 1 and "月結" otherwise, payday right-aligned in three characters, "天", the trimmed paytrem
// ("期票" when blank), ",結帳日:" and debtday without leading blanks. A field narrower than the text (the sale's
// payment is C(30)) keeps its first bytes when the value is written.
QString customerPaymentText(int paytype, int payday, const QString &paytrem, int debtday);

// The payment text of requisitions and purchases, from their supplier: "貨到" for paytype 1 and "月結" otherwise,
// payday right-aligned in three characters and " 天內期票" ("月結  0 天內期票" for a supplier with nothing set).
QString supplierPaymentText(int paytype, int payday);

} // namespace database::rules
